// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: --help names the file the work is kept in and every option,
// --version names the program and the version the windows' titles show, and an unknown option
// is refused with the usage line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/windows.h"
#include "shell_output.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace {

TEST(Help, SaysWhereTheWorkIsKeptAndWhatFreshDoes)
{
    const std::string out =
        outputOf("env XDG_STATE_HOME=/srv/state HOME=/home/someone '" VANTOREL_PROGRAM "' --help");
    EXPECT_NE(out.find("Your work is kept from one run to the next in /srv/state/vantorel/work.json"), std::string::npos)
        << out;
    EXPECT_NE(out.find("--fresh"), std::string::npos) << out;
    const std::string home = outputOf("env -u XDG_STATE_HOME HOME=/home/someone '" VANTOREL_PROGRAM "' --help");
    EXPECT_NE(home.find("/home/someone/.local/state/vantorel/work.json"), std::string::npos) << home;
}

// Without a display: the answers come before the toolkit starts.
TEST(CommandLine, VersionHelpAndUnknownOptionsAnswerAndExit)
{
    const std::string program = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" VANTOREL_PROGRAM "'";
    int status = -1;
    const std::string version = outputOf(program + " --version 2>&1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_search(version, std::regex("^Vantorel [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << version;
    // The version on the first line, the licence on the last ones, as GNU programs say it.
    EXPECT_EQ(version, std::string("Vantorel ") + VANTOREL_VERSION +
                           "\nCopyright (C) 2026 Vantorel developers\n"
                           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");

    const std::string help = outputOf(program + " --help 2>&1", &status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--fresh", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;

    const struct {
        const char* args;
        const char* named;
    } unknown[] = {{"--frseh", "--frseh"}, {"-x", "-x"}, {"--fresh --verbose", "--verbose"}, {"file.txt", "file.txt"}};
    for (const auto& u : unknown) {
        const std::string out = outputOf(program + " " + u.args + " 2>/dev/null", &status);
        EXPECT_EQ(status, 2) << u.args;
        EXPECT_EQ(out, "") << u.args;  // nothing on standard output
        const std::string err = outputOf(program + " " + u.args + " 2>&1 >/dev/null", &status);
        EXPECT_NE(err.find(std::string("unknown option ") + u.named), std::string::npos) << err;
        EXPECT_NE(err.find("Usage: vantorel"), std::string::npos) << err;
    }
}

// The launcher's and the calculator's titles name the version --version gives, in the places
// and with the blanks they have always had.
TEST(CommandLine, WindowTitlesNameTheVersionTheProgramGives)
{
    const std::string said =
        outputOf("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" VANTOREL_PROGRAM "' --version");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(said, match, std::regex("^Vantorel ([0-9]+\\.[0-9]+(\\.[0-9]+)?)\n"))) << said;
    const std::string version = match[1];

    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    d.desktop.show(window::frmMain);
    d.desktop.show(window::KavoCalc);
    EXPECT_EQ(d.desktop.existing(window::frmMain)->Caption(), "  Vantorel    V " + version + " ");
    const std::string calculator = d.desktop.existing(window::KavoCalc)->Caption();
    const std::string head = " Kavo Orlenta" + std::string(18, ' ') + "V" + version + " ";
    EXPECT_EQ(calculator.substr(0, head.size()), head);
    EXPECT_EQ(calculator.size(), 88u);
    EXPECT_TRUE(calculator.ends_with("  (15 digits) ")) << calculator;
    EXPECT_EQ(calculator.find_first_not_of(' ', head.size()), calculator.size() - 12) << calculator;
}

}  // namespace
