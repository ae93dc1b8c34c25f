// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program as a process of its own, for the tests that start it: on the headless
// platform with its state and cache under a folder of the test's, its output read for the marks it
// writes; and a virtual X server of its own for the tests that click.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kepttest {

// The program started on the headless platform with its state under `stateHome`; it writes
// "painted" to its standard output once its first window is on the screen, and a line for
// each message box that comes up.
class Program {
public:
    // `settings`: more variables, NAME=value, over the headless platform and the rest.
    // `errors`: a file its standard error goes to, instead of the test's.
    explicit Program(const std::string& stateHome, std::vector<std::string> settings = {},
                     std::vector<std::string> arguments = {}, const std::string& errors = {})
    {
        std::vector<std::string> env = std::move(settings);
        env.insert(env.end(), {"XDG_STATE_HOME=" + stateHome, "XDG_CACHE_HOME=" + stateHome + "/cache", "QT_QPA_PLATFORM=offscreen", "VANTOREL_STARTUP_MARKS=1",
                               "VANTOREL_MESSAGE_MARKS=1"});
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        // The first of a name counts.
        std::vector<std::string> seen;
        std::erase_if(env, [&seen](const std::string& entry) {
            const std::string name = entry.substr(0, entry.find('='));
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                return true;
            seen.push_back(name);
            return false;
        });
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char program[] = VANTOREL_PROGRAM;
        std::vector<char*> argv{program};
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!errors.empty()) {
                const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0)
                    ::_exit(127);
                ::close(fd);
            }
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execve(program, argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = out[0];
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            ::close(output_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads its output until `mark` shows, for at most `limit`.
    bool waitFor(const std::string& mark, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (read_.find(mark) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[256];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            read_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // What it wrote so far, as far as waitFor() read.
    const std::string& output() const { return read_; }

    void send(int signal) const { ::kill(pid_, signal); }

    // How it ended, or nullopt if it still runs after `limit`.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        do {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < until);
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string read_;
};

// A virtual X server of its own, for a user's clicks; empty display when it does not
// start.
class XServer {
public:
    XServer()
    {
        int number[2];
        if (::pipe(number) != 0)
            return;
        const std::string fd = std::to_string(number[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(number[0]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(number[1]);
        std::string read;
        char c = 0;
        pollfd p{number[0], POLLIN, 0};
        while (pid_ > 0 && ::poll(&p, 1, 20000) > 0 && ::read(number[0], &c, 1) == 1 && c != '\n')
            read += c;
        ::close(number[0]);
        if (!read.empty())
            display_ = ":" + read;
    }
    ~XServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace kepttest
