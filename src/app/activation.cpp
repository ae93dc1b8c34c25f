// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#ifdef VANTOREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace app {

namespace {

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

#ifdef VANTOREL_HAVE_XCB
namespace x11 {

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

constexpr xcb_window_t NoWindow = XCB_WINDOW_NONE;
constexpr xcb_atom_t NoAtom = XCB_ATOM_NONE;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

xcb_connection_t* connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atoms of `names`, asked for all at once; none for one the server would not make.
std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names)
{
    std::vector<xcb_intern_atom_cookie_t> asked;
    for (const char* name : names)
        asked.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> out;
    for (const xcb_intern_atom_cookie_t& cookie : asked) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        out.push_back(reply ? reply->atom : NoAtom);
    }
    return out;
}

// The root window of the screen `window` is on; none when the window is gone.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? geometry->root : NoWindow;
}

// A property's 32-bit items when it has `type`.
std::vector<uint32_t> items(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

// A request whose failure (the window gone meanwhile) is ours to drop, not Qt's to print.
void quietly(xcb_connection_t* c, xcb_void_cookie_t cookie) { std::free(xcb_request_check(c, cookie)); }

bool activate(const QWidget& window, uint32_t time)
{
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = c ? rootOf(c, id) : NoWindow;
    if (root == NoWindow)
        return false;
    const std::vector<xcb_atom_t> a =
        atoms(c, {"_NET_WM_USER_TIME", "_NET_WM_USER_TIME_WINDOW", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTED"});
    const xcb_atom_t userTime = a[0], userTimeWindow = a[1], activeWindow = a[2], supported = a[3];
    // The window's last user action is the launch's: a window manager that keeps windows from
    // taking the focus lets it through. Qt may keep that time on a window of its own.
    const std::vector<uint32_t> timeHolder = items(c, id, userTimeWindow, XCB_ATOM_WINDOW);
    quietly(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, timeHolder.empty() ? id : timeHolder[0], userTime,
                                           XCB_ATOM_CARDINAL, 32, 1, &time));
    const std::vector<uint32_t> features = items(c, root, supported, XCB_ATOM_ATOM);
    if (std::find(features.begin(), features.end(), activeWindow) != features.end()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = activeWindow;
        event.data.data32[0] = 1;  // asked by an application
        event.data.data32[1] = time;
        const QWindow* focus = QGuiApplication::focusWindow();
        event.data.data32[2] = focus ? static_cast<uint32_t>(focus->winId()) : NoWindow;
        quietly(c, xcb_send_event_checked(c, 0, root,
                                          XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                          reinterpret_cast<const char*>(&event)));
    } else {
        // No window manager to ask: the focus goes as the user's action would have sent it.
        quietly(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, id, time));
    }
    return true;
}

// Sends `message` to every client listening on the root window, twenty bytes at a time, the
// first as a message's beginning; a window made for it alone tells whose pieces belong together.
void broadcast(const QWidget& window, const QByteArray& message)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c, static_cast<xcb_window_t>(window.winId())) : NoWindow;
    if (root == NoWindow)
        return;
    const std::vector<xcb_atom_t> a = atoms(c, {"_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"});
    const xcb_window_t sender = xcb_generate_id(c);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(c, 0, sender, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // The zero byte ends the message.
    const QByteArray bytes = message + '\0';
    for (qsizetype from = 0; from < bytes.size(); from += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = from == 0 ? a[0] : a[1];
        std::memcpy(event.data.data8, bytes.constData() + from, static_cast<size_t>(std::min<qsizetype>(20, bytes.size() - from)));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(c, sender);
    xcb_flush(c);
}

}  // namespace x11
#endif

}  // namespace

bool plainLaunchToken(QByteArrayView token)
{
    return !token.isEmpty() && token.size() <= MaxLaunchToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

QByteArray launchTokenFor(const QString& platform, const QByteArray& startupId, const QByteArray& activationToken)
{
    QByteArray token;
    if (platform == QLatin1String("xcb"))
        token = startupId;
    else if (platform.startsWith(QLatin1String("wayland")))
        token = activationToken;
    return plainLaunchToken(token) ? token : QByteArray();
}

std::optional<std::uint32_t> startupTime(QByteArrayView id)
{
    const std::string_view text(id.data(), static_cast<size_t>(id.size()));
    const size_t mark = text.rfind("_TIME");
    if (mark == std::string_view::npos)
        return std::nullopt;
    // The digits that follow, as desktops read them: whatever comes after them does not count.
    std::uint64_t time = 0;
    size_t at = mark + 5;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if ((time = time * 10 + static_cast<std::uint64_t>(text[at] - '0')) > UINT32_MAX)
            return std::nullopt;
    if (at == mark + 5 || time == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(time);
}

QByteArray startupRemoval(QByteArrayView id)
{
    QByteArray message = QByteArrayLiteral("remove: ID=");
    // Unquoted, a space would end the value and a quote or backslash would be read as one.
    if (!id.isEmpty() && std::none_of(id.begin(), id.end(), [](char c) { return c == ' ' || c == '"' || c == '\\'; }))
        return message.append(id);
    message += '"';
    for (const char c : id) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    return message + '"';
}

void Launch::activate(QWidget& window) const
{
#ifdef VANTOREL_HAVE_XCB
    if (carriesToken() && x11::onX())
        if (const std::optional<std::uint32_t> time = startupTime(token_); time && x11::activate(window, *time))
            return;
#endif
    if (carriesToken() && onWayland()) {
        // Qt reads the token from the environment when a shown window asks to be activated and
        // the compositor offers activation, and then takes it out; else it stays: out it goes
        // here either way, so that no later start of a helper program inherits it.
        qputenv("XDG_ACTIVATION_TOKEN", token_);
        window.activateWindow();
        qunsetenv("XDG_ACTIVATION_TOKEN");
        return;
    }
    window.activateWindow();
}

void Launch::complete([[maybe_unused]] const QWidget& window) const
{
#ifdef VANTOREL_HAVE_XCB
    if (carriesToken() && x11::onX())
        x11::broadcast(window, startupRemoval(token_));
#endif
}

}  // namespace app
