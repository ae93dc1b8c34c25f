// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SIGTERM, SIGHUP and SIGINT (a logout or shutdown, a closed terminal, Ctrl+C) end the run
// the normal way instead of at once, so that the user's work is written: the handler only
// writes a byte to a socket pair, and the event loop, reading it, calls `onEnd`.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace app {

class EndSignals {
public:
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // A signal was handled: the run ends, even one whose event loop has not started yet.
    bool received() const { return received_; }

private:
    void handle();

    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool received_ = false;
};

}  // namespace app
