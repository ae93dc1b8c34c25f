#include "ui/qt/print_calls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace ui::qt {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct PrintCalls::Line {
    std::mutex mutex;
    std::condition_variable wake;   // the thread: a call, or the end
    std::condition_variable ended;  // the caller: the call is done
    std::function<void()> call;
    bool busy = false;
    bool closing = false;
    bool leftRunning = false;
    std::shared_ptr<std::atomic<int>> stuck;
};

PrintCalls::PrintCalls() : stuck_(std::make_shared<std::atomic<int>>(0)) {}

PrintCalls::~PrintCalls()
{
    if (!line_)
        return;
    {
        const std::lock_guard lock(line_->mutex);
        line_->closing = true;
    }
    line_->wake.notify_one();
    thread_.join();
}

bool PrintCalls::run(std::function<void()> call, bool bounded)
{
    // A call while one waits comes from an event handled meanwhile: it cannot be served.
    if (silent() || waiting_)
        return false;
    if (!line_) {
        line_ = std::make_shared<Line>();
        line_->stuck = stuck_;
        thread_ = std::thread([line = line_] { serve(line); });
    }
    const Clock::time_point deadline = Clock::now() + Patience;
    const QCoreApplication* app = QCoreApplication::instance();
    const bool events = app != nullptr && QThread::currentThread() == app->thread();
    const std::shared_ptr<Line> line = line_;
    std::unique_lock lock(line->mutex);
    line->call = std::move(call);
    line->busy = true;
    line->wake.notify_one();
    waiting_ = true;
    while (line->busy && (!bounded || Clock::now() < deadline)) {
        const Clock::duration slice = events    ? Clock::duration(5ms)
                                      : bounded ? deadline - Clock::now()
                                                : Clock::duration(1h);
        line->ended.wait_for(lock, slice, [&] { return !line->busy; });
        if (line->busy && events) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
    }
    waiting_ = false;
    if (!line->busy)
        return true;
    // Left running: the thread ends once the call returns, and counts as stuck until then.
    line->leftRunning = true;
    line->closing = true;
    ++*stuck_;
    lock.unlock();
    thread_.detach();
    line_.reset();
    return false;
}

void PrintCalls::serve(const std::shared_ptr<Line>& line)
{
    std::unique_lock lock(line->mutex);
    for (;;) {
        line->wake.wait(lock, [&] { return line->call || line->closing; });
        if (!line->call)
            return;
        std::function<void()> call = std::move(line->call);
        line->call = nullptr;
        lock.unlock();
        call();
        call = nullptr;  // what it owned goes here, on the thread that used it
        lock.lock();
        line->busy = false;
        if (line->leftRunning) {
            --*line->stuck;
            return;
        }
        line->ended.notify_all();
    }
}

}  // namespace ui::qt
