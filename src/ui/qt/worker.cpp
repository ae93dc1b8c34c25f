// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/worker.h"

#include <utility>

namespace ui::qt {

QtWorker::QtWorker() : thread_([this] { work(); }) {}

QtWorker::~QtWorker()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void QtWorker::run(std::function<void()> job, std::function<void()> done)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), std::move(done)});
    }
    wake_.notify_one();
}

void QtWorker::work()
{
    for (;;) {
        Job next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (ending_)
                return;
            next = std::move(jobs_.front());
            jobs_.pop_front();
        }
        next.job();
        {
            const std::lock_guard lock(mutex_);
            results_.push_back(std::move(next.done));
        }
        // Posted to this object, which lives on the windows' thread: a call still queued when
        // it goes is dropped with it.
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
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
