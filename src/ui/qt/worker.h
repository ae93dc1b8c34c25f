// The windows' long work on a thread pool of its own; each result comes back through the
// event loop, on the windows' thread.
#pragma once

#include <QObject>
#include <QThreadPool>

#include "ui/services.h"

namespace ui::qt {

class QtWorker : public QObject, public ui::Worker {
public:
    QtWorker();
    QtWorker(const QtWorker&) = delete;
    QtWorker& operator=(const QtWorker&) = delete;
    // Waits for the jobs under way; their results are not delivered.
    ~QtWorker() override;

    void run(std::function<void()> job, std::function<void()> done) override;

private:
    QThreadPool pool_;
};

}  // namespace ui::qt
