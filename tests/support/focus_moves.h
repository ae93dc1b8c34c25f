// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The moves of the keyboard focus, as the widgets hear them: while one lives, every FocusIn
// Qt sends, in order. A listener hears a focus event for each.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace testsupport {

class FocusMoves : public QObject {
public:
    FocusMoves() { qApp->installEventFilter(this); }
    ~FocusMoves() override { qApp->removeEventFilter(this); }
    FocusMoves(const FocusMoves&) = delete;
    FocusMoves& operator=(const FocusMoves&) = delete;

    // The widgets that took the focus since the last look, in order.
    std::vector<QWidget*> take()
    {
        std::vector<QWidget*> moves;
        for (const QPointer<QWidget>& w : std::exchange(moves_, {}))
            moves.push_back(w.data());
        return moves;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* w = qobject_cast<QWidget*>(watched))
                moves_.emplace_back(w);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> moves_;
};

}  // namespace testsupport
