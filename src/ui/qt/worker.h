// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' long work on a thread of its own; each result comes back through the event loop,
// on the windows' thread. The jobs and their results pass under a standard mutex, so that a
// thread checker sees each hand-over.
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "ui/services.h"

namespace ui::qt {

class QtWorker : public QObject, public ui::Worker {
public:
    QtWorker();
    QtWorker(const QtWorker&) = delete;
    QtWorker& operator=(const QtWorker&) = delete;
    // Asks the job under way to stop and waits for it to end; no result is delivered afterwards,
    // and the jobs not yet started are dropped.
    ~QtWorker() override;

    // The jobs run one after another, in the order they came. A job that throws ends there, and
    // its `done` runs as after any other end.
    using ui::Worker::run;
    void run(std::function<void(std::stop_token)> job, std::function<void()> done) override;

private:
    void work(std::stop_token stop);
    void deliver();

    struct Job {
        std::function<void(std::stop_token)> job;
        std::function<void()> done;
    };
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    std::deque<std::function<void()>> results_;
    std::jthread thread_;  // last: it starts once the rest is in place, and goes first
};

}  // namespace ui::qt
