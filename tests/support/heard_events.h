// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the widgets tell assistive tools, as the platform's bridge to them hears it. Qt hands its
// events to an update handler only while a screen reader listens, which never happens on the
// offscreen platform; a bridge is told every event all the same, so the tests listen as one.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <vector>

namespace testsupport {

class HeardEvents {
public:
    struct Heard {
        QPointer<QObject> object;
        QAccessible::Event type;
        int caret;  // for a caret move, where the caret went; else -1
    };

    // Listens from here on; one listener at a time.
    HeardEvents();
    ~HeardEvents();
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    // The events heard since the last look, in order.
    std::vector<Heard> take();
    // The caret moves told for `object` since the last look, in order; the other events go.
    std::vector<int> caretMoves(const QObject* object);

    // Called by the bridge.
    static void hear(QAccessibleEvent* event);

private:
    std::vector<Heard> heard_;
};

}  // namespace testsupport
