// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/worker.h"

#include <utility>

namespace ui::qt {

QtWorker::QtWorker() : thread_([this](std::stop_token stop) { work(stop); }) {}

QtWorker::~QtWorker()
{
    thread_.request_stop();
    thread_.join();
}

void QtWorker::run(std::function<void(std::stop_token)> job, std::function<void()> done)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), std::move(done)});
    }
    wake_.notify_one();
}

void QtWorker::work(std::stop_token stop)
{
    for (;;) {
        Job next;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); }))
                return;
            next = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            next.job(stop);
        } catch (...) {
            // Whoever gave the job hears of its end through `done`: the thread goes on.
        }
        if (stop.stop_requested())
            return;
        {
            const std::lock_guard lock(mutex_);
            results_.push_back(std::move(next.done));
        }
        // Posted to this object, which lives on the windows' thread: a call still queued when
        // it goes is dropped with it. A member rather than a lambda: the call carries nothing of
        // this thread's besides what the mutex hands over.
        QMetaObject::invokeMethod(this, &QtWorker::deliver, Qt::QueuedConnection);
    }
}

void QtWorker::deliver()
{
    std::function<void()> done;
    {
        const std::lock_guard lock(mutex_);
        if (results_.empty())
            return;
        done = std::move(results_.front());
        results_.pop_front();
    }
    done();
}

}  // namespace ui::qt
