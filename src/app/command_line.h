// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, read before the toolkit starts, so that --help and --version
// answer without a display.
#pragma once

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    bool fresh = false;
    int refused = 0;  // with Refuse, the index in argv of the argument refused

    bool operator==(const CommandLine&) const = default;
};

// Reads the arguments from the left; the first that asks for help or the version, or that is
// neither the program's option nor the toolkit's, decides.
CommandLine readCommandLine(int argc, const char* const* argv);

// Prints the help, the version or the refusal, and returns the exit code: 0, or 2 for a refusal.
int answer(const CommandLine& line, const char* const* argv);

}  // namespace app
