// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/heard_events.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>
#include <utility>

namespace testsupport {

namespace {

HeardEvents* listening = nullptr;

class Bridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override { HeardEvents::hear(event); }
};

}  // namespace

HeardEvents::HeardEvents()
{
    Q_ASSERT(!listening);
    listening = this;
}

HeardEvents::~HeardEvents() { listening = nullptr; }

std::vector<HeardEvents::Heard> HeardEvents::take() { return std::exchange(heard_, {}); }

std::vector<int> HeardEvents::caretMoves(const QObject* object)
{
    std::vector<int> moves;
    for (const Heard& h : take())
        if (h.type == QAccessible::TextCaretMoved && h.object == object)
            moves.push_back(h.caret);
    return moves;
}

void HeardEvents::hear(QAccessibleEvent* event)
{
    if (!listening)
        return;
    const int caret = event->type() == QAccessible::TextCaretMoved
                          ? static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()
                          : -1;
    listening->heard_.push_back({event->object(), event->type(), caret});
}

}  // namespace testsupport

// Qt loads the bridges of assistive tools from plugins; this one is built into the tests.
class HeardEventsBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE "heard_events.json")
public:
    QAccessibleBridge* create(const QString&) override { return new testsupport::Bridge; }
};

Q_IMPORT_PLUGIN(HeardEventsBridgePlugin)

#include "heard_events.moc"
