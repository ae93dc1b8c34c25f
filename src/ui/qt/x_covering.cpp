// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/x_covering.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <cstdlib>
#include <utility>

#ifdef VANTOREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace ui::qt {

namespace {

#ifdef VANTOREL_HAVE_XCB
xcb_connection_t* connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

}  // namespace

CoveringWatch::CoveringWatch(std::function<void(unsigned long long, bool)> changed) : changed_(std::move(changed))
{
    if (available())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

CoveringWatch::~CoveringWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CoveringWatch::available()
{
#ifdef VANTOREL_HAVE_XCB
    return QGuiApplication::platformName() == QLatin1String("xcb") && connection();
#else
    return false;
#endif
}

void CoveringWatch::watch(QWidget* window) const
{
#ifdef VANTOREL_HAVE_XCB
    xcb_connection_t* c = available() ? connection() : nullptr;
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Qt's own choice of events stays; the visibility changes are added to it.
    xcb_get_window_attributes_reply_t* now = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!now)
        return;
    const uint32_t mask = now->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    const bool asked = (now->your_event_mask & XCB_EVENT_MASK_VISIBILITY_CHANGE) != 0;
    std::free(now);
    if (!asked) {
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
#else
    (void)window;
#endif
}

bool CoveringWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    (void)result;
#ifdef VANTOREL_HAVE_XCB
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_VISIBILITY_NOTIFY) {
        const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
        changed_(visibility->window, visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;  // Qt sees it too
}

}  // namespace ui::qt
