// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a window is covered whole by others, as the X server tells it: Qt itself does not
// ask, and a covered window's timers should rest as a minimised one's do. Off X nothing is told.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <functional>

class QWidget;

namespace ui::qt {

class CoveringWatch : public QAbstractNativeEventFilter {
public:
    // `changed(window id, covered)` for each window watched, each time it is covered whole or
    // comes partly or wholly into view again.
    explicit CoveringWatch(std::function<void(unsigned long long, bool)> changed);
    ~CoveringWatch() override;
    CoveringWatch(const CoveringWatch&) = delete;
    CoveringWatch& operator=(const CoveringWatch&) = delete;

    // Whether the program runs on X, where the server can tell.
    static bool available();
    // Asks the server to tell of the window's covering, besides what Qt asks of it.
    void watch(QWidget* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(unsigned long long, bool)> changed_;
};

}  // namespace ui::qt
