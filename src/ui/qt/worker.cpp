#include "ui/qt/worker.h"

#include <utility>

namespace ui::qt {

QtWorker::QtWorker()
{
    // The jobs run one after another, in the order they came.
    pool_.setMaxThreadCount(1);
}

QtWorker::~QtWorker() { pool_.waitForDone(); }

void QtWorker::run(std::function<void()> job, std::function<void()> done)
{
    pool_.start([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        // Posted to this object, which lives on the windows' thread: a result still queued
        // when it goes is dropped with it.
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
    });
}

}  // namespace ui::qt
