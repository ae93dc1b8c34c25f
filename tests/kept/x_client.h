// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An X client of the test's own on a virtual display, standing in for the desktop: it hears the
// start-up notification messages sent to the root window and pieces them together as the
// freedesktop.org protocol has it, reads the server's time, a window's properties and the input
// focus, asks a window to close as a window manager does, and may hear requests to activate a
// window as a window manager does.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <vector>

namespace kepttest {

class XClient {
public:
    explicit XClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // The messages come to the root window for whoever listens to its property changes.
        const uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
        own_ = xcb_generate_id(c_);
        const uint32_t ownMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, 0, own_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &ownMask);
        begin_ = atom("_NET_STARTUP_INFO_BEGIN");
        more_ = atom("_NET_STARTUP_INFO");
        xcb_flush(c_);
    }
    ~XClient() { xcb_disconnect(c_); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return root_ != XCB_WINDOW_NONE && !xcb_connection_has_error(c_); }

    // The server's time now, as the notice of a property changed on a window of its own tells.
    std::optional<uint32_t> serverTime()
    {
        time_.reset();
        const xcb_atom_t stamp = atom("VANTOREL_TEST_TIME");
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, own_, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c_);
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             !time_ && std::chrono::steady_clock::now() < until;)
            read(std::chrono::milliseconds(100));
        return time_;
    }

    // The start-up messages heard whole, after listening for `wait` more.
    const std::vector<std::string>& messages(std::chrono::milliseconds wait)
    {
        for (const auto until = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < until;)
            read(std::chrono::milliseconds(50));
        return heard_;
    }

    xcb_window_t focus()
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t window = reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
        std::free(reply);
        return window;
    }

    // The items of a CARDINAL property of `window`; none when it has no such property.
    std::vector<uint32_t> cardinals(xcb_window_t window, const char* name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atom(name), XCB_ATOM_CARDINAL, 0, UINT32_MAX / 4), nullptr);
        std::vector<uint32_t> items;
        if (reply && reply->format == 32) {
            const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            items.assign(first, first + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return items;
    }
    // A CARDINAL property of one item, when `window` has it.
    std::optional<uint32_t> cardinal(xcb_window_t window, const char* name)
    {
        const std::vector<uint32_t> items = cardinals(window, name);
        return items.size() == 1 ? std::optional<uint32_t>(items[0]) : std::nullopt;
    }

    // Says, as a window manager does, that it takes requests to activate a window, and hears them.
    void offerActivation()
    {
        active_ = atom("_NET_ACTIVE_WINDOW");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1, &active_);
        const uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
        xcb_flush(c_);
    }
    struct ActivationRequest {
        xcb_window_t window;
        uint32_t source, time;
        bool operator==(const ActivationRequest&) const = default;
    };
    // The requests to activate a window heard so far.
    const std::vector<ActivationRequest>& activationRequests() const { return requests_; }

    // Asks `window` to close, as a window manager's close box does.
    void close(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    }

    // Takes in the events that come within `limit`.
    void read(std::chrono::milliseconds limit)
    {
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(limit.count()));
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            take(*event);
            std::free(event);
        }
    }

    void take(const xcb_generic_event_t& event)
    {
        // Sent by a client: the high bit says so.
        switch (event.response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto& notice = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (notice.window == own_)
                time_ = notice.time;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.format == 32 && message.type == active_ && active_ != XCB_ATOM_NONE)
                requests_.push_back({message.window, message.data.data32[0], message.data.data32[1]});
            if (message.format != 8 || (message.type != begin_ && message.type != more_))
                break;
            // The window field tells whose message a piece belongs to; a beginning starts it anew,
            // and a piece of a message not begun is dropped.
            if (message.type == begin_)
                partial_[message.window].clear();
            const auto it = partial_.find(message.window);
            if (it == partial_.end())
                break;
            const auto* bytes = reinterpret_cast<const char*>(message.data.data8);
            const size_t length = strnlen(bytes, 20);
            it->second.append(bytes, length);
            if (length < 20) {
                heard_.push_back(it->second);
                partial_.erase(it);
            }
            break;
        }
        default:
            break;
        }
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_WINDOW_NONE, own_ = XCB_WINDOW_NONE;
    xcb_atom_t begin_ = XCB_ATOM_NONE, more_ = XCB_ATOM_NONE, active_ = XCB_ATOM_NONE;
    std::vector<ActivationRequest> requests_;
    std::optional<uint32_t> time_;
    std::map<xcb_window_t, std::string> partial_;
    std::vector<std::string> heard_;
};

// The value of `key` in a start-up message of type `type` ("remove: ID=..."), parsed as the
// protocol has it: a double quote starts and ends a quoted stretch, a backslash takes the
// next byte as it is, and outside quotes a space ends the value. Nullopt for another type,
// another key, or a message that ends inside quotes or after a backslash.
inline std::optional<std::string> startupValue(const std::string& message, const std::string& type, const std::string& key)
{
    const size_t colon = message.find(':');
    if (colon == std::string::npos || message.compare(0, colon, type) != 0)
        return std::nullopt;
    size_t at = message.find_first_not_of(' ', colon + 1);
    while (at != std::string::npos && at < message.size()) {
        const size_t equals = message.find('=', at);
        if (equals == std::string::npos)
            return std::nullopt;
        const std::string name = message.substr(at, equals - at);
        std::string value;
        bool quoted = false, escaped = false;
        for (at = equals + 1; at < message.size(); ++at) {
            const char c = message[at];
            if (escaped) {
                value += c;
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ' ' && !quoted) {
                break;
            } else {
                value += c;
            }
        }
        if (quoted || escaped)
            return std::nullopt;
        if (name == key)
            return value;
        at = message.find_first_not_of(' ', at);
    }
    return std::nullopt;
}

}  // namespace kepttest
