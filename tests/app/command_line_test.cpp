// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as read before the toolkit starts: the program's options only as the help
// names them, the toolkit's with one dash or two and their values, and the first argument that
// answers or is refused deciding. What it asks for is then answered by the program itself,
// without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern char** environ;

namespace {

using app::CommandLine;
using Action = CommandLine::Action;

struct Row {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    CommandLine expected;
};

const CommandLine Run{Action::Run, false, 0}, Fresh{Action::Run, true, 0}, Help{Action::Help, false, 0},
    Version{Action::Version, false, 0};
constexpr CommandLine refused(int index) { return {Action::Refuse, false, index}; }

const Row Rows[] = {
    {"Nothing", {}, Run},
    {"Fresh", {"--fresh"}, Fresh},
    {"FreshTwice", {"--fresh", "--fresh"}, Fresh},
    {"ToolkitValueApart", {"-platform", "offscreen"}, Run},
    {"ToolkitValueApartTwoDashes", {"--platform", "offscreen", "--fresh"}, Fresh},
    {"ToolkitValueAfterEquals", {"-platform=offscreen", "--fresh"}, Fresh},
    {"ToolkitValueAfterEqualsTwoDashes", {"--style=Fusion", "--fresh"}, Fresh},
    {"ToolkitEmptyValueAfterEquals", {"-qwindowtitle=", "--fresh"}, Fresh},
    {"ToolkitValueWithBlanks", {"-title", "two words", "--fresh"}, Fresh},
    {"EveryToolkitOptionWithAValue",
     {"-platform", "a", "-platformpluginpath", "b", "-platformtheme", "c", "-plugin", "d", "-qwindowgeometry", "e",
      "-qwindowicon", "f", "-qwindowtitle", "g", "-session", "h", "-style", "i", "-stylesheet", "j", "-display", "k",
      "-geometry", "l", "-name", "m", "-title", "n", "--fresh"},
     Fresh},
    {"EveryToolkitOptionAlone", {"-reverse", "--widgetcount", "-nograb", "--dograb", "-sync", "--fresh"}, Fresh},
    {"ToolkitOptionAloneGivenAValue", {"-reverse=1", "--fresh"}, Fresh},
    // A value that looks like an option is the toolkit option's value.
    {"ValueLooksLikeFresh", {"-name", "--fresh"}, Run},
    {"ValueLooksLikeHelp", {"-style", "--help"}, Run},
    {"ValueLooksLikeVersion", {"--platform", "--version"}, Run},
    {"ValueLooksUnknown", {"-display", "--bogus", "--fresh"}, Fresh},
    {"ToolkitValueMissingAtTheEnd", {"--fresh", "-session"}, Fresh},

    {"Help", {"--help"}, Help},
    {"HelpShort", {"-h"}, Help},
    {"Version", {"--version"}, Version},
    {"HelpAfterFresh", {"--fresh", "--help"}, Help},
    {"VersionAfterToolkitOption", {"-platform", "xcb", "--version"}, Version},
    {"HelpBeforeVersion", {"--help", "--version"}, Help},
    {"VersionBeforeHelp", {"--version", "-h"}, Version},
    {"HelpBeforeUnknown", {"--help", "--bogus"}, Help},
    {"VersionBeforeAWord", {"--version", "file.txt"}, Version},

    {"UnknownLong", {"--frseh"}, refused(1)},
    {"UnknownShort", {"-x"}, refused(1)},
    {"UnknownAfterFresh", {"--fresh", "--verbose"}, refused(2)},
    {"AWord", {"file.txt"}, refused(1)},
    {"AWordAfterAToolkitValue", {"-platform", "xcb", "file.txt"}, refused(3)},
    {"UnknownBeforeHelp", {"--bogus", "--help"}, refused(1)},
    {"UnknownBeforeVersion", {"-x", "--version"}, refused(1)},
    {"FreshWithOneDash", {"-fresh"}, refused(1)},
    {"HelpWithOneDash", {"-help"}, refused(1)},
    {"VersionWithOneDash", {"-version"}, refused(1)},
    {"ShortHelpWithTwoDashes", {"--h"}, refused(1)},
    {"FreshGivenAValue", {"--fresh=yes"}, refused(1)},
    {"HelpGivenAValue", {"--help=all"}, refused(1)},
    {"VersionGivenAValue", {"--version=1"}, refused(1)},
    {"ShortHelpRunOn", {"-hx"}, refused(1)},
    {"EndOfOptions", {"--"}, refused(1)},
    {"EndOfOptionsBeforeAWord", {"--fresh", "--", "file.txt"}, refused(2)},
    {"ADash", {"-"}, refused(1)},
    {"Empty", {""}, refused(1)},
    {"ThreeDashes", {"---platform", "xcb"}, refused(1)},
    {"ToolkitNameRunOn", {"-platformx"}, refused(1)},
    {"ToolkitNameInCapitals", {"-Platform", "xcb"}, refused(1)},
    {"ToolkitNameCut", {"-plat", "xcb"}, refused(1)},
    {"NotUtf8", {"--fresh", "\xff\xfe"}, refused(2)},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::vector<const char*> argvOf(const Row& row)
{
    std::vector<const char*> argv{"vantorel"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    argv.push_back(nullptr);
    return argv;
}

class CommandLineRows : public testing::TestWithParam<Row> {};

TEST_P(CommandLineRows, Read)
{
    const std::vector<const char*> argv = argvOf(GetParam());
    const CommandLine line = app::readCommandLine(int(argv.size()) - 1, argv.data());
    EXPECT_EQ(int(line.action), int(GetParam().expected.action));
    EXPECT_EQ(line.fresh, GetParam().expected.fresh);
    EXPECT_EQ(line.refused, GetParam().expected.refused);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineRows, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

struct Ended {
    int status = -1;  // the exit code, or -1 when it did not exit
    std::string out, err;
};

// The program with the row's arguments, on the X platform with no display named.
Ended runProgram(const Row& row)
{
    std::vector<std::string> strings{VANTOREL_PROGRAM};
    strings.insert(strings.end(), row.arguments.begin(), row.arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings{"QT_QPA_PLATFORM=xcb"};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("DISPLAY=") && !std::string_view(*e).starts_with("WAYLAND_DISPLAY=") &&
            !std::string_view(*e).starts_with("QT_QPA_PLATFORM="))
            settings.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& s : settings)
        env.push_back(s.data());
    env.push_back(nullptr);
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), env.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Ended ended;
    pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[] = {&ended.out, &ended.err};
    for (int open = 2; open > 0 && ::poll(fds, 2, 20000) > 0;)
        for (int i = 0; i < 2; ++i)
            if (fds[i].fd >= 0 && fds[i].revents) {
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    into[i]->append(buffer, size_t(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    int waited = 0;
    if (pid > 0 && ::waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
        ended.status = WEXITSTATUS(waited);
    return ended;
}

// Rows as the program answers them: help and version on standard output with 0, the refused
// argument named as it was given on standard error with 2. One start costs a second under the
// sanitizers, so a few rows: each answer, the order deciding, and arguments hard to print back.
TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    for (const std::string_view name : {"HelpShort", "VersionBeforeHelp", "HelpBeforeUnknown", "UnknownBeforeHelp",
                                        "AWordAfterAToolkitValue", "FreshWithOneDash", "EndOfOptions", "Empty",
                                        "NotUtf8"}) {
        SCOPED_TRACE(name);
        const Row* row = std::find_if(std::begin(Rows), std::end(Rows), [&](const Row& r) { return r.name == name; });
        ASSERT_NE(row, std::end(Rows));
        const Ended ended = runProgram(*row);
        switch (row->expected.action) {
        case Action::Help:
            EXPECT_EQ(ended.status, 0);
            EXPECT_TRUE(ended.out.starts_with("Usage: vantorel [--fresh] [--help] [--version]\n\n  --fresh ")) << ended.out;
            EXPECT_EQ(ended.err, "");
            break;
        case Action::Version:
            EXPECT_EQ(ended.status, 0);
            EXPECT_EQ(ended.out, "Vantorel " VANTOREL_VERSION "\nCopyright (C) 2026 Vantorel developers\n"
                                 "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                                 "This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n");
            EXPECT_EQ(ended.err, "");
            break;
        case Action::Refuse:
            EXPECT_EQ(ended.status, 2);
            EXPECT_EQ(ended.out, "");
            EXPECT_EQ(ended.err, std::string("vantorel: unknown option ") +
                                     row->arguments[size_t(row->expected.refused) - 1] +
                                     "\nUsage: vantorel [--fresh] [--help] [--version]\n");
            break;
        case Action::Run:
            ADD_FAILURE() << "a row the program runs with";
            break;
        }
    }
}

}  // namespace
