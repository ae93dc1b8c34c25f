// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hears every input the user gives any window, so that the work is written soon after it
// changes and never while nothing happens, and no message opens under the user's keys or mouse.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <functional>
#include <utility>

namespace app {

class KeptInput : public QObject {
public:
    KeptInput(QApplication& application, std::function<void()> onInput)
        : application_(application), onInput_(std::move(onInput))
    {
        application_.installEventFilter(this);
    }
    ~KeptInput() override { application_.removeEventFilter(this); }
    KeptInput(const KeptInput&) = delete;
    KeptInput& operator=(const KeptInput&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::Shortcut:
        case QEvent::Drop:
        case QEvent::Close:
            onInput_();
            break;
        case QEvent::MouseMove:  // a drag, as of a slider's thumb
            if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
                onInput_();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QApplication& application_;
    std::function<void()> onInput_;
};

}  // namespace app
