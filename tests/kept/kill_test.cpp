// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program killed at any moment while it writes its file leaves the old file or the new one,
// whole: a child writes two different files in turn as fast as it can and is killed with
// SIGKILL after a random wait, again and again.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kept/document.h"
#include "kept/state_file.h"
#include "kept_fixture.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

// A whole file whose windows hold `cells` texts of `fill`.
std::string fileOf(char fill, size_t cells)
{
    kept::Tree windows = kept::Tree::object();
    kept::Tree texts = kept::Tree::array();
    for (size_t i = 0; i < cells; ++i)
        texts.push_back(std::string(40, fill));
    windows["frmTest"] = kept::Tree{{"CellText", texts}};
    return kept::compose(windows);
}

// A child writes `file` over and over, a large file and a small one so that a kill lands in
// every step of either, and is killed after a random wait, again and again: each time the file
// is one of them whole. Then the next run clears what the killed writes left, and each of
// `folders` holds one name again.
void killWhileWriting(unsigned seed, kept::StateFile& file, const std::vector<std::string>& folders)
{
    const std::string first = fileOf('a', 1), large = fileOf('b', 20000), small = fileOf('c', 3);
    ASSERT_EQ(file.write(first), std::nullopt);
    const std::set<std::string> whole = {first, large, small};

    std::mt19937 random(seed);
    std::set<std::string> found;
    for (int kill = 0; kill < testsupport::actions(12); ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned n = 0;; ++n)
                if (file.write(n % 2 ? large : small))
                    ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(testsupport::uniformInt(random, 0, 30000)));  // microseconds
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped writing by itself";
        const kept::StateFile::Contents read = file.read();
        ASSERT_EQ(read.status, kept::StateFile::Contents::Status::Read);
        ASSERT_EQ(whole.count(read.text), 1u) << "a file of " << read.text.size() << " bytes after kill " << kill;
        EXPECT_NO_THROW(kept::windowsOf(read.text));
        found.insert(read.text);
    }
    file.removeLeftovers();
    EXPECT_EQ(file.write(first), std::nullopt);
    for (const std::string& folder : folders) {
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
            ++files;
        EXPECT_EQ(files, 1u) << folder;
    }
    EXPECT_EQ(file.read().text, first);
}

class KilledWhileWriting : public testsupport::Seeded<> {};

TEST_P(KilledWhileWriting, TheFileIsTheOldOrTheNewOneWhole)
{
    kepttest::TempFolder t;
    kept::StateFile file(t.path());
    killWhileWriting(GetParam(), file, {t.path()});
}

// Written through a link, the file it leads to is replaced as whole in its own folder, and the
// link stays.
TEST_P(KilledWhileWriting, ThroughALinkTheFileItLeadsToIsTheOldOrTheNewOneWhole)
{
    kepttest::TempFolder t;
    const std::string state = t.path() + "/state", dotfiles = t.path() + "/dotfiles";
    std::filesystem::create_directory(state);
    std::filesystem::create_directory(dotfiles);
    std::ofstream(dotfiles + "/vantorel.json") << "mine";
    std::filesystem::create_symlink("../dotfiles/vantorel.json", state + "/work.json");
    kept::StateFile file(state);
    killWhileWriting(GetParam(), file, {state, dotfiles});
    EXPECT_TRUE(std::filesystem::is_symlink(state + "/work.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dotfiles + "/vantorel.json"));
}

// A disk that fills up while the file is written: the write fails, says so, and the old file
// stays whole with nothing left beside it. A child whose files may not grow past 64 KiB plays
// the full disk.
TEST(FullDisk, TheOldFileStaysWholeAndTheWriteSaysItFailed)
{
    kepttest::TempFolder t;
    kept::StateFile file(t.path());
    const std::string old = fileOf('a', 10), large = fileOf('b', 20000);
    ASSERT_EQ(file.write(old), std::nullopt);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<std::string> failed = file.write(large);
        ::_exit(failed && failed->find("cannot write the file") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not say it failed";
    EXPECT_EQ(file.read().text, old);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KilledWhileWriting, testsupport::seeds(), testsupport::seedName);

}  // namespace
