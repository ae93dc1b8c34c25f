// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/x_selection.h"

#ifdef VANTOREL_HAVE_XCB

#include <QString>
#include <xcb/xcb.h>

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>

namespace ui::qt {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

class Connection {
public:
    Connection() : c_(xcb_connect(nullptr, &screen_)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { xcb_disconnect(c_); }
    xcb_connection_t* get() const { return c_; }
    bool ok() const { return !xcb_connection_has_error(c_); }
    const xcb_screen_t* screen() const
    {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i)
            if (i == screen_)
                return it.data;
        return nullptr;
    }

private:
    int screen_ = 0;
    xcb_connection_t* c_;
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> r{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr)};
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event, waiting until the deadline at most; the server, not the owner, sends it.
Reply<xcb_generic_event_t> nextEvent(xcb_connection_t* c, Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* e = xcb_poll_for_event(c))
            return Reply<xcb_generic_event_t>{e};
        if (xcb_connection_has_error(c))
            return nullptr;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return nullptr;
    }
}

struct Reader {
    xcb_connection_t* c;
    xcb_window_t window;
    xcb_atom_t property;
    Clock::duration patience;
    Clock::time_point end;
    qsizetype limit;

    // Until when the owner's next answer is awaited.
    Clock::time_point deadline() const { return std::min(Clock::now() + patience, end); }

    // The owner's answer to a conversion to `target`: whether it gave the text in our property.
    std::optional<bool> convert(xcb_atom_t selection, xcb_atom_t target) const
    {
        xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        const Clock::time_point until = deadline();
        while (Reply<xcb_generic_event_t> e = nextEvent(c, until)) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e.get());
            if (notify->requestor == window && notify->selection == selection)
                return notify->property != XCB_ATOM_NONE && notify->target == target;
        }
        return std::nullopt;
    }

    // Takes the property's bytes off the window, which tells an incremental owner to go on.
    std::optional<QByteArray> take(xcb_atom_t& type) const
    {
        const auto units = static_cast<uint32_t>(limit / 4 + 1);
        const Reply<xcb_get_property_reply_t> r{
            xcb_get_property_reply(c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr)};
        if (!r || r->bytes_after > 0)
            return std::nullopt;
        const int length = xcb_get_property_value_length(r.get());
        type = r->type;
        if (length > limit)
            return std::nullopt;
        return QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())), length);
    }

    // The chunks of an incremental transfer, each announced by a new value of the property,
    // up to the empty one that ends it.
    std::optional<QByteArray> incremental() const
    {
        QByteArray whole;
        Clock::time_point until = deadline();
        while (Reply<xcb_generic_event_t> e = nextEvent(c, until)) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
            if (change->window != window || change->atom != property || change->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            xcb_atom_t type = XCB_ATOM_NONE;
            const std::optional<QByteArray> chunk = take(type);
            if (!chunk || whole.size() + chunk->size() > limit)
                return std::nullopt;
            if (chunk->isEmpty())
                return whole;
            whole += *chunk;
            until = deadline();
        }
        return std::nullopt;
    }
};

}  // namespace

std::optional<QByteArray> readXSelection(bool primary, Clock::duration patience, Clock::time_point end,
                                         qsizetype limit)
{
    const Connection connection;
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = connection.ok() ? connection.screen() : nullptr;
    if (!screen)
        return std::nullopt;
    const xcb_atom_t selection = primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING"), incr = atom(c, "INCR");
    Reader reader{c, xcb_generate_id(c), atom(c, "VANTOREL_PASTE"), patience, end, limit};
    if (selection == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE || incr == XCB_ATOM_NONE || reader.property == XCB_ATOM_NONE)
        return std::nullopt;
    const Reply<xcb_get_selection_owner_reply_t> owner{
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)};
    if (!owner)
        return std::nullopt;
    if (owner->owner == XCB_WINDOW_NONE)
        return QByteArray();
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, reader.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    for (const xcb_atom_t target : {utf8, xcb_atom_t{XCB_ATOM_STRING}}) {
        const std::optional<bool> given = reader.convert(selection, target);
        if (!given)
            return std::nullopt;
        if (!*given)
            continue;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::optional<QByteArray> text = reader.take(type);
        if (text && type == incr)
            text = reader.incremental();
        if (text && target == XCB_ATOM_STRING)
            text = QString::fromLatin1(*text).toUtf8();
        return text;
    }
    return QByteArray();  // the owner offers no text
}

}  // namespace ui::qt

#else

namespace ui::qt {

std::optional<QByteArray> readXSelection(bool, std::chrono::steady_clock::duration, std::chrono::steady_clock::time_point,
                                         qsizetype)
{
    return std::nullopt;
}

}  // namespace ui::qt

#endif
