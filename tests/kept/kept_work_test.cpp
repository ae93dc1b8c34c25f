// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file in the user's hands: where it lives, what happens when it cannot be read or
// written, and a run that leaves it alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "calc/calc_keys.h"
#include "kept_fixture.h"
#include "support/engine_access.h"

namespace {

namespace fs = std::filesystem;
using kepttest::ProgramRun;
using kepttest::TempFolder;

std::string contentsOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

calc::KavoCalc& calculator(ProgramRun& r) { return r.window<calc::KavoCalc>(window::KavoCalc); }

void storeInMemoryOne(ProgramRun& r, const std::string& value)
{
    calctest::press(calculator(r), calctest::keyList(value + " M+1 CA"));
}

std::vector<fs::path> filesIn(const std::string& folder)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(KeptWork, TheNextRunFindsTheWorkAndNothingIsSaid)
{
    TempFolder t;
    const std::string folder = t.path() + "/state/vantorel";  // not there yet
    {
        ProgramRun a;
        app::KeptWork work(a.d.desktop, folder, false);
        work.start(0);
        storeInMemoryOne(a, "42");
        work.saveIfChanged();
        EXPECT_EQ(work.path(), folder + "/work.json");
        EXPECT_TRUE(a.d.messages().empty());
    }
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"work.json"});
    ProgramRun b;
    app::KeptWork work(b.d.desktop, folder, false);
    work.start(0);
    EXPECT_EQ(calculator(b).engine.state().Memories[1], 42);
    EXPECT_EQ(calculator(b).MMMout[1].Caption(), "42");
    EXPECT_TRUE(b.d.messages().empty());
}

TEST(KeptWork, NothingIsWrittenWhileNothingChanged)
{
    TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    work.start(0);
    storeInMemoryOne(a, "5");
    work.saveIfChanged();
    fs::remove(work.path());
    work.saveIfChanged();
    EXPECT_FALSE(fs::exists(work.path()));
    storeInMemoryOne(a, "6");
    work.saveIfChanged();
    EXPECT_TRUE(fs::exists(work.path()));
}

TEST(KeptWork, AnUnreadableFileIsSetAsideUnderADatedNameAndTheRunStartsFresh)
{
    TempFolder t;
    const std::string damaged = "{\"format\": \"vantorel-work\", \"version\": 1, \"windows\": {\"KavoCalc\": {\"Memo";
    std::ofstream(t.path() + "/work.json") << damaged;
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    // 2026-03-04 05:06:07 local time.
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 2, when.tm_mday = 4, when.tm_hour = 5, when.tm_min = 6, when.tm_sec = 7;
    when.tm_isdst = -1;
    work.start(std::mktime(&when));
    const std::string aside = t.path() + "/work-unreadable-2026-03-04-050607.json";
    ASSERT_EQ(b.d.messageTexts(),
              std::vector<std::string>{app::unreadableMessage({app::NotTaken::Kind::Damaged, "", ""}, aside)});
    EXPECT_EQ(b.d.messageTexts()[0],
              "Your work from the last time could not be read, so Vantorel starts without it. The file is damaged. "
              "The file was kept as " + aside + ".");
    EXPECT_EQ(b.d.messages()[0].title, "Vantorel");
    EXPECT_EQ(contentsOf(aside), damaged);
    EXPECT_FALSE(fs::exists(t.path() + "/work.json"));
    EXPECT_EQ(calculator(b).engine.state().Memories[1], 0);
    // The run's own work is kept again.
    storeInMemoryOne(b, "3");
    work.saveIfChanged();
    EXPECT_TRUE(fs::exists(t.path() + "/work.json"));
    EXPECT_EQ(b.d.messages().size(), 1u);
}

TEST(KeptWork, TwoUnreadableFilesInOneSecondAreBothKept)
{
    TempFolder t;
    for (const char* text : {"first", "second"}) {
        std::ofstream(t.path() + "/work.json") << text;
        ProgramRun b;
        app::KeptWork work(b.d.desktop, t.path(), false);
        work.start(1000000);
    }
    const auto files = filesIn(t.path());
    ASSERT_EQ(files.size(), 2u);
    std::set<std::string> contents;
    for (const auto& f : files)
        contents.insert(contentsOf(t.path() / f));
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST(KeptWork, AFreshRunNeitherReadsNorWritesTheFile)
{
    TempFolder t;
    {
        ProgramRun a;
        app::KeptWork work(a.d.desktop, t.path(), false);
        work.start(0);
        storeInMemoryOne(a, "8");
        work.saveIfChanged();
    }
    const std::string kept = contentsOf(t.path() + "/work.json");
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), true);
    work.start(0);
    EXPECT_EQ(calculator(b).engine.state().Memories[1], 0);
    storeInMemoryOne(b, "9");
    work.saveIfChanged();
    EXPECT_EQ(contentsOf(t.path() + "/work.json"), kept);
    EXPECT_TRUE(b.d.messages().empty());
}

// A folder where no file can be made: read-only for a user; for root, which writes anywhere
// the permissions say, a folder under /proc.
std::string unwritableFolder(const TempFolder& t)
{
    if (::geteuid() == 0)
        return "/proc/self/vantorel-kept-test";
    const std::string folder = t.path() + "/readonly";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return folder;
}

TEST(KeptWork, AFolderThatTakesNoFileIsToldOnceAndTheProgramWorks)
{
    TempFolder t;
    const std::string folder = unwritableFolder(t);
    ProgramRun a;
    app::KeptWork work(a.d.desktop, folder, false);
    work.start(0);
    ASSERT_EQ(a.d.messages().size(), 1u);
    EXPECT_EQ(a.d.messageTexts()[0].rfind("Vantorel cannot keep your work for the next time in " + folder + " (", 0), 0u)
        << a.d.messageTexts()[0];
    EXPECT_NE(a.d.messageTexts()[0].find("Everything else works as usual."), std::string::npos);
    EXPECT_TRUE(work.toldCannotKeep());
    for (const char* value : {"1", "2", "3"}) {
        storeInMemoryOne(a, value);
        work.saveIfChanged();
    }
    EXPECT_EQ(a.d.messages().size(), 1u);
    EXPECT_EQ(calculator(a).engine.state().Memories[1], 1 + 2 + 3);  // M+ adds
}

TEST(KeptWork, AFolderThatStopsTakingFilesIsToldOnce)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    work.start(0);
    fs::permissions(t.path(), fs::perms::owner_read | fs::perms::owner_exec);
    for (const char* value : {"1", "2"}) {
        storeInMemoryOne(a, value);
        work.saveIfChanged();
    }
    EXPECT_EQ(a.d.messages().size(), 1u);
}

// Each text goes to the teller given instead of a box, once the folder's lock is let go: the
// other copy may save while this one's user reads.
TEST(KeptWork, TheTellerHearsEachTextWithTheLockLetGo)
{
    TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    std::vector<std::string> told;
    std::vector<bool> lockFree;
    work.setTeller([&](const std::string& text, const std::function<void()>&) {
        told.push_back(text);
        lockFree.push_back(kept::StateFile(t.path()).lock().state() == kept::StateFile::Lock::State::Held);
    });
    work.file().setWriteCall(&kepttest::writeUnlessFull);
    work.start(0);
    kepttest::diskFull = true;
    storeInMemoryOne(a, "1");
    work.saveIfChanged();
    EXPECT_TRUE(work.failing());
    kepttest::diskFull = false;
    work.saveIfChanged();
    EXPECT_FALSE(work.failing());
    EXPECT_EQ(told, (std::vector<std::string>{
                        app::cannotKeepMessage(t.path(), "cannot write the file: No space left on device"),
                        app::keptAgainMessage(t.path())}));
    EXPECT_EQ(lockFree, (std::vector<bool>{true, true}));
    EXPECT_TRUE(a.d.messages().empty());
}

TEST(KeptWork, NoFolderAtAllIsToldOnce)
{
    ProgramRun a;
    app::KeptWork work(a.d.desktop, "", false);
    work.start(0);
    storeInMemoryOne(a, "4");
    work.saveIfChanged();
    EXPECT_EQ(a.d.messages().size(), 1u);
    EXPECT_FALSE(work.failing());  // nothing a later try could change
}

TEST(KeptWork, TheFolderFollowsXdgStateHomeThenHome)
{
    EXPECT_EQ(kept::stateFolder("/var/lib/somewhere", "/home/user"), "/var/lib/somewhere/vantorel");
    // A relative path is no place for it.
    EXPECT_EQ(kept::stateFolder("relative/path", "/home/user"), "/home/user/.local/state/vantorel");
    EXPECT_EQ(kept::stateFolder(nullptr, "/home/user"), "/home/user/.local/state/vantorel");
    EXPECT_EQ(kept::stateFolder("", "/home/user"), "/home/user/.local/state/vantorel");
    EXPECT_EQ(kept::stateFolder(nullptr, nullptr), "");
}

TEST(KeptWork, FilesLeftHalfWrittenByAnEarlierRunAreRemoved)
{
    TempFolder t;
    std::ofstream(t.path() + "/work.json.a1B2c3") << "{\"format\": \"vant";
    std::ofstream(t.path() + "/notes.txt") << "mine";
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(0);
    EXPECT_EQ(filesIn(t.path()), std::vector<fs::path>{"notes.txt"});
}

}  // namespace
