// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whatever is found in the kept file's place: only a regular file of a bounded size is read;
// anything else is moved aside under a dated name with one message, or left untouched when it
// cannot be moved. A write that fails is tried again, and half-written files of a copy still
// running are left alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/calc_keys.h"
#include "kept_fixture.h"
#include "support/engine_access.h"

namespace {

using kepttest::contentsOf;
using kepttest::diskFull;
using kepttest::namesIn;
using kepttest::writeUnlessFull;

namespace fs = std::filesystem;
using kepttest::ProgramRun;
using kepttest::TempFolder;
constexpr auto Unreadable = app::NotTaken::Kind::Unreadable;

calc::KavoCalc& calculator(ProgramRun& r) { return r.window<calc::KavoCalc>(window::KavoCalc); }

void storeInMemoryOne(ProgramRun& r, const std::string& value)
{
    calctest::press(calculator(r), calctest::keyList(value + " M+1 CA"));
}

// 2026-03-04 05:06:07 local time, and the name a thing set aside then gets.
std::time_t startTime()
{
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 2, when.tm_mday = 4, when.tm_hour = 5, when.tm_min = 6, when.tm_sec = 7;
    when.tm_isdst = -1;
    return std::mktime(&when);
}
constexpr const char* AsideName = "work-unreadable-2026-03-04-050607.json";

bool isType(const std::string& path, mode_t type)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

struct Thing {
    const char* name;
    std::function<void(const std::string& path)> make;
    mode_t type;                 // what is found under the dated name afterwards
    const char* readError;       // what StateFile::read says of it
};

const std::vector<Thing>& things()
{
    static const std::vector<Thing> all = {
        {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, S_IFIFO, "it is not a file"},
        {"Folder",
         [](const std::string& p) {
             fs::create_directory(p);
             std::ofstream(p + "/inside.txt") << "mine";
         },
         S_IFDIR, "it is not a file"},
        {"SymlinkLoop", [](const std::string& p) { fs::create_symlink("work.json", p); }, S_IFLNK,
         "cannot open it: Too many levels of symbolic links"},
        {"Socket",
         [](const std::string& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.size(), sizeof address.sun_path);
             std::copy(p.begin(), p.end(), address.sun_path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         S_IFSOCK, "it is not a file"},
        // Sixteen times what the program may write, all holes: refused before any byte is read.
        {"HugeFile",
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{64} << 20), 0);
             ::close(fd);
         },
         S_IFREG, "it is too large"},
    };
    return all;
}

class InThePlace : public ::testing::TestWithParam<Thing> {};

TEST_P(InThePlace, IsNotReadIsMovedAsideWithOneMessageAndTheRunIsKept)
{
    TempFolder t;
    const std::string path = t.path() + "/work.json";
    GetParam().make(path);
    if (::testing::Test::HasFatalFailure())
        return;

    const kept::StateFile::Contents read = kept::StateFile(t.path()).read();
    EXPECT_EQ(read.status, kept::StateFile::Contents::Status::Unreadable);
    EXPECT_EQ(read.error, GetParam().readError);
    EXPECT_TRUE(read.text.empty());

    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(startTime());
    const std::string aside = t.path() + "/" + AsideName;
    EXPECT_EQ(b.d.messageTexts(),
              std::vector<std::string>{app::unreadableMessage({Unreadable, "", GetParam().readError}, aside)});
    EXPECT_TRUE(isType(aside, GetParam().type));
    EXPECT_EQ(calculator(b).engine.state().Memories[1], 0);

    // The run's own work is kept in the file's place, and the next run finds it.
    storeInMemoryOne(b, "7");
    work.saveIfChanged();
    EXPECT_EQ(b.d.messages().size(), 1u);
    EXPECT_TRUE(isType(path, S_IFREG));
    EXPECT_EQ(namesIn(t.path()), (std::vector<std::string>{AsideName, "work.json"}));
    ProgramRun c;
    app::KeptWork next(c.d.desktop, t.path(), false);
    next.start(startTime());
    EXPECT_EQ(calculator(c).engine.state().Memories[1], 7);
    EXPECT_TRUE(c.d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Things, InThePlace, ::testing::ValuesIn(things()),
                         [](const ::testing::TestParamInfo<Thing>& info) { return std::string(info.param.name); });

TEST(KeptPlace, AFolderInThePlaceKeepsWhatItHolds)
{
    TempFolder t;
    fs::create_directory(t.path() + "/work.json");
    std::ofstream(t.path() + "/work.json/inside.txt") << "mine";
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(startTime());
    EXPECT_EQ(contentsOf(t.path() + "/" + AsideName + "/inside.txt"), "mine");
}

TEST(KeptPlace, AFileTheUserCannotReadIsMovedAsideWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    TempFolder t;
    const std::string path = t.path() + "/work.json";
    std::ofstream(path) << "someone's work";
    fs::permissions(path, fs::perms::none);
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(startTime());
    const std::string aside = t.path() + "/" + AsideName;
    EXPECT_EQ(b.d.messageTexts(), std::vector<std::string>{app::unreadableMessage(
                                      {Unreadable, "", "cannot open it: Permission denied"}, aside)});
    storeInMemoryOne(b, "7");
    work.saveIfChanged();
    fs::permissions(aside, fs::perms::owner_read);
    EXPECT_EQ(contentsOf(aside), "someone's work");
    EXPECT_EQ(b.d.messages().size(), 1u);
}

// As root: the file belongs to root and the run is another user's, who owns the folder. A hard
// link to it would be refused where protected hard links are on; a rename is not.
TEST(KeptPlace, AnotherUsersFileIsMovedAsideWholeInARunOfTheFoldersOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    TempFolder t;
    const std::string path = t.path() + "/work.json";
    std::ofstream(path) << "someone's work";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(t.path().c_str(), nobody, nobody), 0);
    const std::string aside = t.path() + "/" + AsideName;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ProgramRun b;
        app::KeptWork work(b.d.desktop, t.path(), false);
        work.start(startTime());
        const bool told = b.d.messageTexts() == std::vector<std::string>{app::unreadableMessage(
                                                    {Unreadable, "", "cannot open it: Permission denied"}, aside)};
        storeInMemoryOne(b, "7");
        work.saveIfChanged();
        ::_exit(told && b.d.messages().size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not one message as expected; 2: could not become another user";
    EXPECT_EQ(contentsOf(aside), "someone's work");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);  // the run's own work, in the file's place
}

// Every dated name already taken: the damaged file cannot be moved, so it stays as it is and
// nothing of this run is written over it.
TEST(KeptPlace, WhatCannotBeMovedIsLeftUntouchedWithOneMessage)
{
    TempFolder t;
    const std::string path = t.path() + "/work.json";
    std::ofstream(path) << "damaged";
    std::ofstream(t.path() + "/" + AsideName) << "earlier";
    for (int n = 1; n < 100; ++n)
        std::ofstream(t.path() + "/work-unreadable-2026-03-04-050607-" + std::to_string(n) + ".json") << "earlier";
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(startTime());
    EXPECT_EQ(b.d.messageTexts(), std::vector<std::string>{app::leftInPlaceMessage(path)});
    EXPECT_EQ(b.d.messageTexts()[0], "Your work from the last time could not be read, so Vantorel starts without it. "
                                      "The file was left as it is at " + path + ", and the work of this run is not kept.");
    for (const char* value : {"1", "2"}) {
        storeInMemoryOne(b, value);
        work.saveIfChanged();
    }
    EXPECT_EQ(contentsOf(path), "damaged");
    EXPECT_EQ(namesIn(t.path()).size(), 101u);
    EXPECT_EQ(b.d.messages().size(), 1u);
    EXPECT_FALSE(work.failing());  // no save is tried to retry
}

TEST(KeptPlace, AWriteThatFailedIsTriedAgainUntilItWorks)
{
    TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    work.file().setWriteCall(&writeUnlessFull);
    work.start(startTime());
    diskFull = true;
    storeInMemoryOne(a, "1");
    work.saveIfChanged();
    storeInMemoryOne(a, "2");
    work.saveIfChanged();
    const std::string full = app::cannotKeepMessage(t.path(), "cannot write the file: No space left on device");
    EXPECT_EQ(a.d.messageTexts(), std::vector<std::string>{full});
    EXPECT_TRUE(namesIn(t.path()).empty());  // nothing half-written left beside
    // Space again; no further change: the call at the end keeps the work.
    diskFull = false;
    work.saveIfChanged();
    EXPECT_EQ(a.d.messageTexts(), (std::vector<std::string>{full, app::keptAgainMessage(t.path())}));
    EXPECT_EQ(a.d.messageTexts()[1], "Vantorel keeps your work for the next time in " + t.path() + " again.");
    EXPECT_FALSE(work.toldCannotKeep());
    storeInMemoryOne(a, "4");
    work.saveIfChanged();
    EXPECT_EQ(a.d.messages().size(), 2u);
    ProgramRun b;
    app::KeptWork next(b.d.desktop, t.path(), false);
    next.start(startTime());
    EXPECT_EQ(calculator(b).engine.state().Memories[1], 1 + 2 + 4);
}

// The start clears the half-written files of runs that ended, and of its own process, but not
// those of a copy still running.
TEST(KeptPlace, OnlyLeftoversOfEndedRunsAreRemoved)
{
    TempFolder t;
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string running = "work.json." + std::to_string(::getppid()) + ".Qw3rTy";
    for (const std::string& name : {"work.json." + std::to_string(ended) + ".a1B2c3",
                                   "work.json." + std::to_string(::getpid()) + ".x9Y8z7", running})
        std::ofstream(t.path() + "/" + name) << "{\"format\": \"vant";
    std::ofstream(t.path() + "/notes.txt") << "mine";
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(startTime());
    EXPECT_EQ(namesIn(t.path()), (std::vector<std::string>{"notes.txt", running}));
}

}  // namespace
