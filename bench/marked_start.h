// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program started by path with its start-up marks asked for: they come on the pipe read
// through `marks`, one "<what> <monotonic ns>" a line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace benchsupport {

struct MarkedStart {
    pid_t pid = 0;
    FILE* marks = nullptr;  // null when the program did not start
};

inline MarkedStart startWithMarks(const char* program)
{
    setenv("VANTOREL_STARTUP_MARKS", "1", 1);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};
    MarkedStart started;
    const int failed = posix_spawn(&started.pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return {};
    }
    started.marks = fdopen(out[0], "r");
    return started;
}

}  // namespace benchsupport
