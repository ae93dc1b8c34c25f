// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard output of a shell command, and the status it ended with, for the tests that run the
// program itself.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

inline std::string outputOf(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int waited = ::pclose(pipe);
    if (status)
        *status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return out;
}
