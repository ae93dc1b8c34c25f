// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A symbolic link in the kept file's place, as dotfile managers keep them: a link to a regular
// file of this user is read and written through, and stays a link; a link to anything else is
// moved aside with one message, as a damaged file is, and the work is then kept as a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/calc_keys.h"
#include "kept_fixture.h"
#include "support/engine_access.h"

namespace {

namespace fs = std::filesystem;
using kepttest::contentsOf;
using kepttest::namesIn;
using kepttest::ProgramRun;
using kepttest::TempFolder;

calc::KavoCalc& calculator(ProgramRun& r) { return r.window<calc::KavoCalc>(window::KavoCalc); }

numeric::Variant memoryOne(ProgramRun& r) { return calculator(r).engine.state().Memories[1]; }

void storeInMemoryOne(ProgramRun& r, const std::string& value)
{
    calctest::press(calculator(r), calctest::keyList(value + " M+1 CA"));
}

// A kept file whose memory 1 holds `value`, as a run of the program writes it.
std::string fileWithMemoryOne(const std::string& value)
{
    ProgramRun a;
    storeInMemoryOne(a, value);
    return a.kept();
}

// What memory 1 holds in a kept file, read by a run of its own.
numeric::Variant memoryOneIn(const std::string& text)
{
    ProgramRun r;
    EXPECT_EQ(app::restoreKept(r.d.desktop, text), std::nullopt);
    return memoryOne(r);
}

// What memory 1 holds at the next start of the program on `state`, which tells the user nothing.
numeric::Variant memoryOneAtTheNextStart(const std::string& state)
{
    ProgramRun c;
    app::KeptWork next(c.d.desktop, state, false);
    next.start(0);
    EXPECT_TRUE(c.d.messages().empty());
    return memoryOne(c);
}

// The state folder, the user's dotfiles and a folder of further links, side by side.
struct Folders {
    Folders()
    {
        for (const std::string& f : {state, dotfiles, links})
            fs::create_directory(f);
    }
    TempFolder root;
    std::string state = root.path() + "/state";
    std::string dotfiles = root.path() + "/dotfiles";
    std::string links = root.path() + "/links";
    std::string workFile = state + "/work.json";
    std::string target = dotfiles + "/vantorel.json";
};

// A run of the program on a state folder whose work.json links to the user's file, which holds
// memory 1 = 7.
struct LinkedRun : Folders {
    LinkedRun()
    {
        std::ofstream(target) << fileWithMemoryOne("7");
        fs::create_symlink(target, workFile);
    }
    ProgramRun b;
    app::KeptWork work{b.d.desktop, state, false};
};

// Everything under `folder` as it is: each name with what it is, a link with the text it
// holds, a file with its bytes. Links are not followed.
std::map<std::string, std::string> everything(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().lexically_relative(folder).string();
        const fs::file_type type = e.symlink_status().type();
        if (type == fs::file_type::symlink)
            out[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (type == fs::file_type::regular)
            out[name] = "file " + contentsOf(e.path());
        else
            out[name] = "other";
    }
    return out;
}

std::string linkText(const std::string& path)
{
    std::error_code error;
    return fs::read_symlink(path, error).string();
}

bool isType(const std::string& path, mode_t type)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// The folder the new file is written in, as the system names the open file.
std::string writtenIn;
ssize_t recordingWrite(int fd, const void* bytes, size_t count)
{
    std::error_code error;
    writtenIn = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).parent_path().string();
    return ::write(fd, bytes, count);
}

struct Shape {
    const char* name;
    std::function<void(const Folders& f)> make;  // work.json in the state folder leads to `target`
};

const Shape Shapes[] = {
    {"Absolute", [](const Folders& f) { fs::create_symlink(f.target, f.workFile); }},
    {"Relative", [](const Folders& f) { fs::create_symlink("../dotfiles/vantorel.json", f.workFile); }},
    // The second link relative to its own folder, not to the state folder.
    {"ChainOfTwo",
     [](const Folders& f) {
         fs::create_symlink(f.links + "/work.json", f.workFile);
         fs::create_symlink("../dotfiles/vantorel.json", f.links + "/work.json");
     }},
};

class ThroughALink : public ::testing::TestWithParam<Shape> {};

TEST_P(ThroughALink, TheWorkIsReadAndWrittenThereAndTheLinkStays)
{
    Folders f;
    std::ofstream(f.target) << fileWithMemoryOne("7");
    GetParam().make(f);
    const std::map<std::string, std::string> before = everything(f.root.path());

    ProgramRun b;
    app::KeptWork work(b.d.desktop, f.state, false);
    work.file().setWriteCall(&recordingWrite);
    work.start(0);
    EXPECT_EQ(memoryOne(b), 7);
    writtenIn.clear();
    storeInMemoryOne(b, "5");
    work.saveIfChanged();

    EXPECT_TRUE(b.d.messages().empty());
    EXPECT_EQ(memoryOneIn(contentsOf(f.target)), 12);
    // The new file was made beside the one it replaced: a rename within that folder.
    EXPECT_EQ(writtenIn, fs::canonical(f.dotfiles).string());
    // The links as they were, and nothing else left in any folder.
    std::map<std::string, std::string> after = everything(f.root.path());
    EXPECT_EQ(after.at("dotfiles/vantorel.json"), "file " + contentsOf(f.target));
    after["dotfiles/vantorel.json"] = before.at("dotfiles/vantorel.json");
    EXPECT_EQ(after, before);

    EXPECT_EQ(memoryOneAtTheNextStart(f.state), 12);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThroughALink, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// The user points the link elsewhere while the program runs: the next save goes there.
TEST(KeptLink, IsFollowedAfreshAtEverySave)
{
    LinkedRun r;
    r.work.start(0);
    storeInMemoryOne(r.b, "5");
    r.work.saveIfChanged();
    const std::string other = r.dotfiles + "/other.json";
    fs::copy_file(r.target, other);
    fs::remove(r.workFile);
    fs::create_symlink(other, r.workFile);
    storeInMemoryOne(r.b, "1");
    r.work.saveIfChanged();
    EXPECT_EQ(memoryOneIn(contentsOf(r.target)), 12);
    EXPECT_EQ(memoryOneIn(contentsOf(other)), 13);
    EXPECT_EQ(linkText(r.workFile), other);
    EXPECT_TRUE(r.b.d.messages().empty());
}

// What a link leads to that is no file of this user.
struct BadLink {
    const char* name;
    std::function<void(const Folders& f)> make;  // makes work.json in the state folder such a link
    const char* readError;                       // what StateFile::read says of it
};

const std::vector<BadLink>& badLinks()
{
    static const std::vector<BadLink> all = {
        {"Dangling", [](const Folders& f) { fs::create_symlink(f.target, f.workFile); },
         "it links to a file that is missing"},
        {"DanglingAtTheEndOfAChain",
         [](const Folders& f) {
             fs::create_symlink(f.links + "/work.json", f.workFile);
             fs::create_symlink("../dotfiles/vantorel.json", f.links + "/work.json");
         },
         "it links to a file that is missing"},
        {"AFolder",
         [](const Folders& f) {
             std::ofstream(f.dotfiles + "/inside.txt") << "mine";
             fs::create_symlink(f.dotfiles, f.workFile);
         },
         "it is not a file"},
        {"APipe",
         [](const Folders& f) {
             ASSERT_EQ(::mkfifo(f.target.c_str(), 0600), 0);
             fs::create_symlink(f.target, f.workFile);
         },
         "it is not a file"},
        {"ADevice", [](const Folders& f) { fs::create_symlink("/dev/null", f.workFile); }, "it is not a file"},
        {"ALoopOfTwo",
         [](const Folders& f) {
             fs::create_symlink(f.links + "/work.json", f.workFile);
             fs::create_symlink(f.workFile, f.links + "/work.json");
         },
         "cannot open it: Too many levels of symbolic links"},
        // A file of the system's own as any other user runs the test; as root, one made for it.
        {"AnotherUsersFile",
         [](const Folders& f) {
             std::string other = "/etc/passwd";
             if (::geteuid() == 0) {
                 other = f.target;
                 std::ofstream(other) << fileWithMemoryOne("3");
                 ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
             }
             struct stat st {};
             ASSERT_EQ(::stat(other.c_str(), &st), 0);
             ASSERT_NE(st.st_uid, ::geteuid());
             fs::create_symlink(other, f.workFile);
         },
         "it links to another user's file"},
    };
    return all;
}

class BadLinks : public ::testing::TestWithParam<BadLink> {
protected:
    void SetUp() override
    {
        GetParam().make(f);
        link = linkText(f.workFile);
        outside = everything(f.root.path());
        outside.erase("state/work.json");
    }
    // The state folder aside, everything as it was; the link's own text unchanged.
    void expectUntouched()
    {
        std::map<std::string, std::string> now = everything(f.root.path());
        for (const std::string& name : namesIn(f.state))
            now.erase("state/" + name);
        EXPECT_EQ(now, outside);
    }
    Folders f;
    std::string link;
    std::map<std::string, std::string> outside;
};

TEST_P(BadLinks, AreSetAsideWithOneMessageAndTheWorkIsThenKeptAsAFile)
{
    ASSERT_FALSE(link.empty());
    const kept::StateFile::Contents read = kept::StateFile(f.state).read();
    EXPECT_EQ(read.status, kept::StateFile::Contents::Status::Unreadable);
    EXPECT_EQ(read.error, GetParam().readError);
    EXPECT_TRUE(read.text.empty());

    ProgramRun b;
    app::KeptWork work(b.d.desktop, f.state, false);
    work.start(0);
    std::vector<std::string> names = namesIn(f.state);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(names[0].rfind("work-unreadable-", 0), 0u) << names[0];
    const std::string aside = f.state + "/" + names[0];
    EXPECT_EQ(b.d.messageTexts(), std::vector<std::string>{app::unreadableMessage(
                                      {app::NotTaken::Kind::Unreadable, "", GetParam().readError}, aside)});
    EXPECT_EQ(memoryOne(b), 0);
    // The link itself moved, what it leads to left alone.
    EXPECT_TRUE(isType(aside, S_IFLNK));
    EXPECT_EQ(linkText(aside), link);
    expectUntouched();

    storeInMemoryOne(b, "7");
    work.saveIfChanged();
    EXPECT_EQ(b.d.messages().size(), 1u);
    EXPECT_TRUE(isType(f.workFile, S_IFREG));
    EXPECT_EQ(namesIn(f.state), (std::vector<std::string>{names[0], "work.json"}));
    expectUntouched();
    EXPECT_EQ(memoryOneAtTheNextStart(f.state), 7);
}

// The link may go bad between the read and the write: nothing is written through it.
TEST_P(BadLinks, AreNeverWrittenThrough)
{
    kept::StateFile file(f.state);
    EXPECT_EQ(file.write(fileWithMemoryOne("7")), GetParam().readError);
    EXPECT_EQ(linkText(f.workFile), link);
    EXPECT_EQ(namesIn(f.state), std::vector<std::string>{"work.json"});
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Links, BadLinks, ::testing::ValuesIn(badLinks()),
                         [](const ::testing::TestParamInfo<BadLink>& info) { return std::string(info.param.name); });

// The file the link leads to is removed while the program runs: the link is moved aside at the
// next save, the user told once, and the work kept as a file.
TEST(KeptLink, ThatGoesBadWhileTheProgramRunsIsSetAsideOnce)
{
    LinkedRun r;
    r.work.start(0);
    fs::remove(r.target);
    for (const char* value : {"1", "2"}) {
        storeInMemoryOne(r.b, value);
        r.work.saveIfChanged();
    }
    const std::vector<std::string> names = namesIn(r.state);
    ASSERT_EQ(names.size(), 2u);
    const std::string aside = r.state + "/" + names[0];
    EXPECT_EQ(r.b.d.messageTexts(), std::vector<std::string>{app::changedUnreadableMessage(aside)});
    EXPECT_EQ(linkText(aside), r.target);
    EXPECT_TRUE(isType(r.workFile, S_IFREG));
    EXPECT_EQ(memoryOneIn(contentsOf(r.workFile)), 7 + 1 + 2);
    EXPECT_TRUE(namesIn(r.dotfiles).empty());
}

pid_t endedProcess()
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return ended;
}

// The new files of ended runs beside the file a link leads to are cleared at the start, as in
// the state folder; a running copy's are not, nor any other file of the user's there.
TEST(KeptLink, LeftoversBesideTheLinkedFileOfEndedRunsAreRemoved)
{
    LinkedRun r;
    const std::string running = "vantorel.json." + std::to_string(::getppid()) + ".Qw3rTy";
    for (const std::string& name : {"vantorel.json." + std::to_string(endedProcess()) + ".a1B2c3",
                                   "vantorel.json." + std::to_string(::getpid()) + ".x9Y8z7", running,
                                   std::string("vantorel.json.backup"), std::string("notes.txt")})
        std::ofstream(r.dotfiles + "/" + name) << "{\"format\": \"vant";
    r.work.start(0);
    EXPECT_EQ(namesIn(r.dotfiles),
              (std::vector<std::string>{"notes.txt", "vantorel.json", running, "vantorel.json.backup"}));
    EXPECT_EQ(memoryOne(r.b), 7);
}

// A link to a file in the state folder whose name a leftover could have: that file stays.
TEST(KeptLink, TheLinkedFileIsNeverTakenForALeftover)
{
    for (const std::string& name :
         {std::string("work.json.backup"), "work.json." + std::to_string(endedProcess()) + ".a1B2c3"}) {
        Folders f;
        std::ofstream(f.state + "/" + name) << fileWithMemoryOne("7");
        fs::create_symlink(name, f.workFile);
        ProgramRun b;
        app::KeptWork work(b.d.desktop, f.state, false);
        work.start(0);
        EXPECT_EQ(memoryOne(b), 7) << name;
        EXPECT_EQ(namesIn(f.state), (std::vector<std::string>{"work.json", name})) << name;
        EXPECT_TRUE(b.d.messages().empty()) << name;
    }
}

}  // namespace
