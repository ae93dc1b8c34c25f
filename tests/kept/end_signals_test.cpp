// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, ended by SIGTERM, SIGHUP or SIGINT (a logout, a closed terminal, Ctrl+C),
// writes the work it holds and ends with 0, also while a message box waits for an answer. On
// the headless platform no input comes, so the one-second save never starts and only the end
// can write the file; on an X server of its own a click opens a window just before the signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kept/document.h"
#include "kept_fixture.h"
#include "program_process.h"
#include "shell_output.h"

namespace {

using kepttest::contentsOf;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kepttest::Program;
using kepttest::XServer;

struct Case {
    const char* name;
    int signal;
    // A file that cannot be read: the start's message box is open when the signal comes.
    bool boxOpen;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EndedBySignal : public testing::TestWithParam<Case> {};

TEST_P(EndedBySignal, TheWorkIsWrittenAndTheRunEndsWithZero)
{
    const Case c = GetParam();
    kepttest::TempFolder t;
    const fs::path folder = fs::path(t.path()) / "vantorel";
    const std::string unreadable = "{ this is no kept work";
    if (c.boxOpen) {
        fs::create_directories(folder);
        std::ofstream(folder / "work.json", std::ios::binary) << unreadable;
    }
    Program program(t.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("painted", 60s)) << "the program did not show its window";
    // The work of this run was never written: only the end can write it now.
    if (!c.boxOpen) {
        ASSERT_FALSE(fs::exists(folder / "work.json"));
    }
    program.send(c.signal);
    const std::optional<int> status = program.waitForEnd(30s);
    ASSERT_TRUE(status) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    ASSERT_TRUE(fs::exists(folder / "work.json"));
    const std::string written = contentsOf(folder / "work.json");
    EXPECT_EQ(kept::windowsOf(written), kept::windowsOf(kepttest::ProgramRun().kept())) << written;
    if (c.boxOpen) {
        std::vector<std::string> aside;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != "work.json")
                aside.push_back(contentsOf(e.path()));
        EXPECT_EQ(aside, std::vector<std::string>{unreadable});
    }
}

// A user opens a window from the launcher, and the signal comes before the one-second save.
class UserChangeThenSignal : public testing::TestWithParam<Case> {};

TEST_P(UserChangeThenSignal, TheChangeIsWritten)
{
    const Case c = GetParam();
    if (outputOf("command -v Xvfb && command -v xdotool").find("xdotool") == std::string::npos)
        GTEST_SKIP() << "needs Xvfb and xdotool";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    kepttest::TempFolder t;
    const fs::path file = fs::path(t.path()) / "vantorel" / "work.json";
    // The X libraries' own allocations count as leaks at the end; the ends tested here are ours.
    Program program(t.path(), {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("painted", 60s)) << "the program did not show its window";
    const std::string xdotool = "DISPLAY=" + x.display() + " xdotool search --onlyvisible --pid " +
                                std::to_string(program.pid()) + " --name .";
    // "Unit Conver.", the launcher's button at 0,360 twips, 1935 by 375: at 96 dots an inch.
    outputOf(xdotool + " mousemove --window %1 64 37 click 1");
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    for (int i = 0; i < 200 && lines(outputOf(xdotool)) < 2; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(lines(outputOf(xdotool)), 2) << "the click opened no window";
    // A busy machine may let the one-second save come first: the signal would then prove nothing.
    if (fs::exists(file))
        GTEST_SKIP() << "the one-second save came before the signal";
    program.send(c.signal);
    const std::optional<int> status = program.waitForEnd(30s);
    ASSERT_TRUE(status) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(kept::windowsOf(contentsOf(file)).contains("frmConver")) << contentsOf(file);
}

INSTANTIATE_TEST_SUITE_P(Signals, UserChangeThenSignal,
                         testing::Values(Case{"Term", SIGTERM, false}, Case{"Hangup", SIGHUP, false},
                                         Case{"Interrupt", SIGINT, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(Case{"Term", SIGTERM, false}, Case{"Hangup", SIGHUP, false},
                                         Case{"Interrupt", SIGINT, false}, Case{"TermWhileABoxIsOpen", SIGTERM, true},
                                         Case{"HangupWhileABoxIsOpen", SIGHUP, true},
                                         Case{"InterruptWhileABoxIsOpen", SIGINT, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
