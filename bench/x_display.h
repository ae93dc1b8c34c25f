// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X display as a user's harness sees it from outside the program: its own virtual server
// when asked, the pointer and keys sent through XTest, and every drawing into a top-level
// window reported as a DAMAGE event with the time it arrived.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace xbench {

inline long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline double ms(long long ns) { return static_cast<double>(ns) / 1e6; }

// A virtual X server of the harness's own, on the first free display number.
class VirtualServer {
public:
    bool start()
    {
        int fd[2];
        if (pipe(fd) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fd[0]);
        const std::string displayFd = std::to_string(fd[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", displayFd, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fd[1]);
        if (failed != 0) {
            close(fd[0]);
            pid_ = 0;
            return false;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        char ch = 0;
        pollfd p{fd[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fd[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fd[0]);
        if (number.empty())
            return false;
        display_ = ":" + number;
        return true;
    }
    ~VirtualServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// A top-level window created since the watch began, and what was drawn into it.
struct Window {
    bool overrideRedirect = false;
    long long createdNs = -1, mappedNs = -1, firstDamageNs = -1, lastDamageNs = -1;
    int mapOrder = -1;
    long long damages = 0;  // DAMAGE events, one per drawing request
    int x = 0, y = 0, width = 0, height = 0;
};

class Display {
public:
    explicit Display(const char* name)
    {
        c_ = xcb_connect(name, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            return;
        damageEvent_ = damage->first_event;
        std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &events);
        loadKeymap();
        xcb_flush(c_);
        ok_ = true;
    }
    ~Display()
    {
        if (c_)
            xcb_disconnect(c_);
    }
    bool ok() const { return ok_; }
    xcb_connection_t* connection() const { return c_; }

    // Forgets the windows seen so far: what comes next belongs to a new measurement.
    void forget()
    {
        pump(0);
        windows_.clear();
        maps_ = 0;
    }
    const std::map<xcb_window_t, Window>& windows() const { return windows_; }
    long long lastDamageNs() const { return lastDamage_; }
    // A window seen since forget(), or null once it is gone.
    const Window* window(xcb_window_t id) const
    {
        const auto found = windows_.find(id);
        return found == windows_.end() ? nullptr : &found->second;
    }

    // The n-th top-level window mapped since forget() that is no tooltip or menu.
    xcb_window_t mapped(int n) const
    {
        for (const auto& [id, w] : windows_)
            if (!w.overrideRedirect && w.mapOrder == n)
                return id;
        return XCB_NONE;
    }

    // Handles what the server sent, waiting at most `timeoutMs` for the first of it; also
    // wakes for `otherFd` (the program's marks), which the caller then reads.
    void pump(int timeoutMs, int otherFd = -1)
    {
        pollfd p[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {otherFd, POLLIN, 0}};
        handleQueued();
        if (timeoutMs > 0)
            poll(p, otherFd >= 0 ? 2 : 1, timeoutMs);
        handleQueued();
    }

    // Waits until no window was drawn for `quietMs`, or `limitMs` passed; false then.
    bool waitQuiet(int quietMs, int limitMs, int otherFd = -1)
    {
        const long long end = nowNs() + static_cast<long long>(limitMs) * 1000000;
        long long since = std::max(lastDamage_, nowNs());
        while (nowNs() < end) {
            pump(5, otherFd);
            since = std::max(since, lastDamage_);
            if (nowNs() - since >= static_cast<long long>(quietMs) * 1000000)
                return true;
        }
        return false;
    }

    void movePointer(int x, int y)
    {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        xcb_flush(c_);
    }
    // A left click at where the pointer is: press and release, as one user's click.
    void click()
    {
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }
    // A key typed: the key of `keysym` pressed and released, with Shift where it needs it.
    bool type(uint32_t keysym)
    {
        const auto found = keys_.find(keysym);
        if (found == keys_.end())
            return false;
        const auto [code, shifted] = found->second;
        if (shifted)
            xcb_test_fake_input(c_, XCB_KEY_PRESS, shiftCode_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (shifted)
            xcb_test_fake_input(c_, XCB_KEY_RELEASE, shiftCode_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
        return true;
    }
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }
    // A plain window of the harness's own, for the program to lose the focus to.
    xcb_window_t ownWindow(int x, int y)
    {
        const xcb_window_t w = xcb_generate_id(c_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const uint32_t values[] = {screen->white_pixel, 1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, static_cast<int16_t>(x), static_cast<int16_t>(y), 200, 100,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c_, w);
        xcb_flush(c_);
        return w;
    }

private:
    void handleQueued()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            handle(e);
            std::free(e);
        }
    }

    void handle(xcb_generic_event_t* e)
    {
        const long long at = nowNs();
        const uint8_t type = e->response_type & 0x7f;
        if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const auto w = windows_.find(d->drawable);
            if (w == windows_.end())
                return;
            if (w->second.firstDamageNs < 0)
                w->second.firstDamageNs = at;
            w->second.lastDamageNs = at;
            ++w->second.damages;
            lastDamage_ = at;
        } else if (type == XCB_CREATE_NOTIFY) {
            const auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (n->parent != root_)
                return;
            Window& w = windows_[n->window];
            w.overrideRedirect = n->override_redirect;
            w.createdNs = at;
            w.x = n->x, w.y = n->y, w.width = n->width, w.height = n->height;
            // Asked before the program can draw into it: it waits for its first expose.
            // An input-only window refuses, and that error is dropped with the other events.
            xcb_damage_create(c_, xcb_generate_id(c_), n->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(c_);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* n = reinterpret_cast<xcb_map_notify_event_t*>(e);
            const auto w = windows_.find(n->window);
            if (w != windows_.end() && w->second.mappedNs < 0) {
                w->second.mappedNs = at;
                w->second.overrideRedirect = n->override_redirect;
                if (!n->override_redirect)
                    w->second.mapOrder = maps_++;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            const auto w = windows_.find(n->window);
            if (w != windows_.end())
                w->second.x = n->x, w->second.y = n->y, w->second.width = n->width, w->second.height = n->height;
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
        }
    }

    void loadKeymap()
    {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const uint8_t first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, first, static_cast<uint8_t>(count)), nullptr);
        if (!map)
            return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int per = map->keysyms_per_keycode;
        for (int k = 0; k < count; ++k)
            for (int level = 0; level < std::min(per, 2); ++level) {
                const xcb_keysym_t sym = syms[k * per + level];
                if (sym != 0 && !keys_.count(sym))
                    keys_[sym] = {static_cast<uint8_t>(first + k), level == 1};
                if (sym == 0xffe1 && shiftCode_ == 0)  // Shift_L
                    shiftCode_ = static_cast<uint8_t>(first + k);
            }
        std::free(map);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
    bool ok_ = false;
    std::map<xcb_window_t, Window> windows_;
    int maps_ = 0;
    long long lastDamage_ = -1;
    std::map<xcb_keysym_t, std::pair<uint8_t, bool>> keys_;
    uint8_t shiftCode_ = 0;
};

}  // namespace xbench
