// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A start on a machine without a session (no XDG_RUNTIME_DIR: over ssh, under su) prints
// nothing on the terminal: neither the toolkit nor the program has anything to say when
// nothing is wrong. A second start, handed over, is as quiet, and so is the running program
// on X; on the headless platform, which cannot bring a window to the front, Qt says so.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "kept_fixture.h"
#include "program_process.h"
#include "shell_output.h"

namespace {

using namespace std::chrono_literals;
using kepttest::Program;
using kepttest::TempFolder;

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

struct Platform {
    const char* name;
    bool onX;
    bool secondStart;
};

class QuietStart : public testing::TestWithParam<Platform> {};

TEST_P(QuietStart, PrintsNothingWithoutASession)
{
    if (GetParam().onX && outputOf("command -v Xvfb").empty())
        GTEST_SKIP() << "needs Xvfb";
    std::optional<kepttest::XServer> x;
    // An empty value is no folder to Qt and to the program alike.
    std::vector<std::string> settings = {"XDG_RUNTIME_DIR="};
    if (GetParam().onX) {
        x.emplace();
        ASSERT_FALSE(x->display().empty()) << "Xvfb did not start";
        // The X libraries' own allocations count as leaks at the end; the ends tested here are ours.
        settings.insert(settings.end(), {"DISPLAY=" + x->display(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
    }
    TempFolder t;
    const std::string firstErrors = t.path() + "/first.err";
    const std::string secondErrors = t.path() + "/second.err";
    Program first(t.path(), settings, {}, firstErrors);
    ASSERT_TRUE(first.waitFor("painted", 60s)) << "the program did not show its window";
    if (GetParam().secondStart) {
        Program second(t.path(), settings, {}, secondErrors);
        const std::optional<int> handedOver = second.waitForEnd(30s);
        ASSERT_TRUE(handedOver.has_value()) << "the second start did not end";
        EXPECT_TRUE(WIFEXITED(*handedOver) && WEXITSTATUS(*handedOver) == 0) << *handedOver;
    }
    first.send(SIGTERM);
    const std::optional<int> ended = first.waitForEnd(30s);
    ASSERT_TRUE(ended.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << *ended;
    EXPECT_EQ(contentsOf(firstErrors), "");
    if (GetParam().secondStart) {
        EXPECT_EQ(contentsOf(secondErrors), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, QuietStart,
                         testing::Values(Platform{"Headless", false, false}, Platform{"X", true, true}),
                         [](const testing::TestParamInfo<Platform>& p) { return std::string(p.param.name); });

}  // namespace
