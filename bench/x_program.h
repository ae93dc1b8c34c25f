// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program started fresh for the X harness: its own state and cache folders, its start-up
// and control marks read from its standard output as they come, and its processor time and
// wake-ups read from /proc while it runs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "x_display.h"

extern char** environ;

namespace xbench {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int midX() const { return x + width / 2; }
    int midY() const { return y + height / 2; }
};

class Program {
public:
    // `keptFrom`: a state folder whose contents the run starts with (its kept work).
    // `cache`: the cache folder the run shares with others; by default one of its own.
    Program(const std::string& path, const std::string& display, const std::string& keptFrom = {},
            const std::string& cache = {})
    {
        folder_ = (std::filesystem::temp_directory_path() / "vantorel-xbench-XXXXXX").string();
        if (!mkdtemp(folder_.data())) {
            folder_.clear();
            return;
        }
        std::filesystem::create_directories(statePath());
        std::filesystem::create_directories(folder_ + "/cache");
        std::error_code ignored;
        if (!keptFrom.empty())
            std::filesystem::copy(keptFrom, statePath(), std::filesystem::copy_options::recursive, ignored);
        std::vector<std::string> env = {"XDG_STATE_HOME=" + statePath(),
                                        "XDG_CACHE_HOME=" + (cache.empty() ? folder_ + "/cache" : cache),
                                        "DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "VANTOREL_STARTUP_MARKS=1",
                                        "VANTOREL_CONTROL_MARKS=1"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('='));
            if (name != "XDG_STATE_HOME" && name != "XDG_CACHE_HOME" && name != "DISPLAY" && name != "QT_QPA_PLATFORM" &&
                name != "WAYLAND_DISPLAY")
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = path;
        char* argv[] = {program.data(), nullptr};
        startedNs_ = nowNs();
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed != 0) {
            close(out[0]);
            pid_ = 0;
            return;
        }
        marks_ = out[0];
        fcntl(marks_, F_SETFL, O_NONBLOCK);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program()
    {
        end(SIGKILL);
        if (marks_ >= 0)
            close(marks_);
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    int marksFd() const { return marks_; }
    long long startedNs() const { return startedNs_; }
    std::string statePath() const { return folder_ + "/state"; }

    // Ends it with `signal` and waits for it; SIGTERM lets it write its kept work.
    void end(int signal)
    {
        if (pid_ <= 0)
            return;
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // Reads the marks that came; the time a mark was read and the processor time then.
    void readMarks()
    {
        char buffer[4096];
        ssize_t n = 0;
        while (marks_ >= 0 && (n = read(marks_, buffer, sizeof buffer)) > 0) {
            pending_.append(buffer, static_cast<size_t>(n));
            size_t end = 0;
            while ((end = pending_.find('\n')) != std::string::npos) {
                line(pending_.substr(0, end));
                pending_.erase(0, end + 1);
            }
        }
    }
    long long paintedNs() const { return paintedNs_; }      // when the harness read it
    long long paintedMarkNs() const { return paintedAt_; }  // the program's own clock
    long long mappedMarkNs() const { return mappedAt_; }
    long long cpuAtPaintedNs() const { return cpuAtPainted_; }
    const std::map<std::string, Rect>& controls() const { return controls_; }

    // Processor time of all its threads so far, from the scheduler's own account.
    long long cpuNs() const { return sumOverThreads("schedstat", [](std::istream& in) {
        long long onCpu = 0;
        in >> onCpu;
        return onCpu;
    }); }
    // Its threads' context switches so far: each voluntary one is a sleep, so a wake-up after.
    long long voluntarySwitches() const { return sumOverThreads("status", [](std::istream& in) {
        std::string key;
        long long value = 0;
        while (in >> key) {
            if (key == "voluntary_ctxt_switches:" && in >> value)
                return value;
            in.ignore(1 << 20, '\n');
        }
        return 0LL;
    }); }

private:
    void line(const std::string& text)
    {
        std::istringstream in(text);
        std::string what;
        in >> what;
        if (what == "painted") {
            in >> paintedAt_;
            paintedNs_ = nowNs();
            cpuAtPainted_ = cpuNs();
        } else if (what == "mapped") {
            in >> mappedAt_;
        } else if (what == "control") {
            std::string name;
            Rect r;
            if (in >> name >> r.x >> r.y >> r.width >> r.height)
                controls_[name] = r;
        }
    }

    template <class Read>
    long long sumOverThreads(const char* file, Read read) const
    {
        long long sum = 0;
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        DIR* dir = opendir(tasks.c_str());
        if (!dir)
            return -1;
        while (const dirent* d = readdir(dir)) {
            if (d->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + d->d_name + "/" + file);
            if (in)
                sum += read(in);
        }
        closedir(dir);
        return sum;
    }

    pid_t pid_ = 0;
    int marks_ = -1;
    std::string folder_, pending_;
    long long startedNs_ = 0, paintedNs_ = -1, paintedAt_ = -1, mappedAt_ = -1, cpuAtPainted_ = -1;
    std::map<std::string, Rect> controls_;
};

}  // namespace xbench
