// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A headless Wayland compositor of the test's own: weston on its headless backend, on a socket in
// a private runtime folder, with a seat and a report of where its windows stand (seat_module.cpp).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace waylandtest {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(const Rect& r) const
    {
        return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
    }
};

// What the compositor shows: its outputs, and each mapped window with its client's process and
// the app id the client gave it ("-" for none); and each activation asked of it, in order.
struct Views {
    std::vector<Rect> outputs;
    struct View {
        pid_t pid;
        Rect at;
        std::string appId;
    };
    std::vector<View> views;
    struct Activation {
        pid_t pid;
        std::string token;
    };
    std::vector<Activation> activations;

    std::vector<Rect> of(pid_t pid) const
    {
        std::vector<Rect> out;
        for (const View& v : views)
            if (v.pid == pid)
                out.push_back(v.at);
        return out;
    }
};

// A program on PATH, as the shell finds it.
inline bool onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + '/' + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

class Compositor {
public:
    // `seatModule`: the module's file. Waits up to `limit` for the compositor and its shell.
    Compositor(const std::string& seatModule, int width, int height, std::chrono::milliseconds limit)
    {
        char folder[] = "/tmp/vantorel-wayland-XXXXXX";  // mkdtemp makes it 0700, as the runtime folder must be
        if (!::mkdtemp(folder)) {
            why_ = "no temporary folder for the runtime folder";
            return;
        }
        runtimeDir_ = folder;
        socket_ = "wayland-vantorel";
        viewsFile_ = runtimeDir_ + "/views";
        const std::string log = runtimeDir_ + "/weston.log";
        const std::string size[] = {"--width=" + std::to_string(width), "--height=" + std::to_string(height)};
        const std::string socketArg = "--socket=" + socket_, modules = "--modules=" + seatModule, logArg = "--log=" + log;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
            ::setenv("VANTOREL_VIEWS_FILE", viewsFile_.c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("WAYLAND_SOCKET");
            ::execlp("weston", "weston", "--backend=headless-backend.so", "--no-config", "--idle-time=0",
                     socketArg.c_str(), size[0].c_str(), size[1].c_str(), modules.c_str(), logArg.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) {
            why_ = "cannot start weston";
            return;
        }
        // Up when its socket is there and its shell has drawn the background and the panel (the
        // panel changes where the shell puts windows).
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (ended()) {
                why_ = "weston ended at its start: " + contents(log);
                return;
            }
            if (std::filesystem::exists(runtimeDir_ + '/' + socket_))
                if (const std::optional<Views> v = views(); v && !v->outputs.empty() && v->views.size() >= 2) {
                    running_ = true;
                    return;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        why_ = "weston did not come up in time: " + contents(log);
    }

    ~Compositor()
    {
        if (pid_ > 0 && !ended()) {
            ::kill(pid_, SIGTERM);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!ended() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!ended()) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        if (!runtimeDir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(runtimeDir_, ignored);
        }
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    bool running() const { return running_; }
    const std::string& why() const { return why_; }
    const std::string& runtimeDir() const { return runtimeDir_; }
    const std::string& socket() const { return socket_; }

    // Its latest report; nullopt before the first.
    std::optional<Views> views() const
    {
        std::ifstream in(viewsFile_);
        if (!in)
            return std::nullopt;
        Views out;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "output") {
                Rect r;
                if (words >> r.x >> r.y >> r.width >> r.height)
                    out.outputs.push_back(r);
            } else if (kind == "view") {
                Views::View v{};
                // The app id is the rest of the line, whatever it holds.
                if (words >> v.pid >> v.at.x >> v.at.y >> v.at.width >> v.at.height >> std::ws &&
                    std::getline(words, v.appId))
                    out.views.push_back(v);
            } else if (kind == "activate") {
                Views::Activation a{};
                if (words >> a.pid >> std::ws && std::getline(words, a.token))
                    out.activations.push_back(a);
            }
        }
        return out;
    }

    // Polls its report until `holds` is true of it, for at most `limit`; the last report.
    template <class Condition>
    std::optional<Views> waitForViews(Condition holds, std::chrono::milliseconds limit) const
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::optional<Views> v;
        do {
            v = views();
            if (v && holds(*v))
                return v;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < until);
        return v;
    }

private:
    bool ended()
    {
        if (pid_ <= 0)
            return true;
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        return false;
    }
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    pid_t pid_ = -1;
    bool running_ = false;
    std::string why_, runtimeDir_, socket_, viewsFile_;
};

}  // namespace waylandtest
