// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/print_calls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace ui::qt {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

using Calls = std::vector<std::function<void()>>;

// The calls left running in the whole program. Never freed: a call left running may end while
// the program's statics are being destroyed, and still counts itself out here.
struct LateCalls {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    Calls refused;  // dropped by the call left running, after it, before the silence ends
    // The threads of the calls left running, joined once their calls have ended, so that none
    // is still ending (its thread's own data going) as the program ends.
    std::vector<std::thread> threads;
};

LateCalls& lateCalls()
{
    static LateCalls* const late = new LateCalls;
    return *late;
}

// Drops `calls` (taken under `lock`) without the lock held: what they own may take a while to
// let go of (a print job is aborted).
void dropAll(Calls& calls, std::unique_lock<std::mutex>& lock)
{
    while (!calls.empty()) {
        Calls taken = std::move(calls);
        calls.clear();
        lock.unlock();
        taken.clear();
        lock.lock();
    }
}

// Joins the threads whose calls have ended; `lock` holds the late calls' mutex, with none
// running.
void joinEnded(LateCalls& late, std::unique_lock<std::mutex>& lock)
{
    std::vector<std::thread> ended = std::move(late.threads);
    late.threads.clear();
    lock.unlock();
    for (std::thread& thread : ended)
        thread.join();
    lock.lock();
}

// Run as the application ends, before Qt frees its printer support (a routine added later
// runs earlier). A call still running past the patience uses that support, Qt's fonts and the
// module: the program leaves at once, freeing nothing under it. The work is saved by then, and
// a print server that does not answer at the end is no failure of the run.
void endWithLateCalls()
{
    if (PrintCalls::settle())
        return;
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace

struct PrintCalls::Line {
    std::mutex mutex;
    std::condition_variable wake;   // the thread: a call, or the end
    std::condition_variable ended;  // the caller: the call is done
    std::function<void()> call;
    Calls refused;  // calls refused while this one ran, dropped here after it
    bool busy = false;
    bool closing = false;
    bool leftRunning = false;
};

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

bool PrintCalls::silent()
{
    LateCalls& late = lateCalls();
    const std::lock_guard lock(late.mutex);
    return late.running > 0;
}

bool PrintCalls::settle(std::chrono::milliseconds patience)
{
    LateCalls& late = lateCalls();
    std::unique_lock lock(late.mutex);
    if (!late.ended.wait_for(lock, patience, [&] { return late.running == 0; }))
        return false;
    joinEnded(late, lock);
    return true;
}

bool PrintCalls::run(std::function<void()> call, bool bounded)
{
    // A call while one waits comes from an event handled meanwhile: it cannot be served. What
    // it holds may be the print system's (a job's printer): dropped on the thread, after.
    if (waiting_) {
        const std::lock_guard lock(line_->mutex);
        line_->refused.push_back(std::move(call));
        return false;
    }
    {
        LateCalls& late = lateCalls();
        std::unique_lock lock(late.mutex);
        if (late.running > 0) {
            late.refused.push_back(std::move(call));
            return false;
        }
        joinEnded(late, lock);
    }
    if (!line_) {
        line_ = std::make_shared<Line>();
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
    // Left running: the thread ends once the call returns, and the print system counts as
    // silent until then.
    line->leftRunning = true;
    line->closing = true;
    {
        LateCalls& late = lateCalls();
        const std::lock_guard lateLock(late.mutex);
        ++late.running;
        late.threads.push_back(std::move(thread_));
    }
    lock.unlock();
    line_.reset();
    // Added now, after Qt's printer support was loaded (the print module loads it before any
    // call), so that it runs before the support is freed.
    qAddPostRoutine(endWithLateCalls);
    return false;
}

void PrintCalls::serve(const std::shared_ptr<Line>& line)
{
    std::unique_lock lock(line->mutex);
    for (;;) {
        line->wake.wait(lock, [&] { return line->call || line->closing; });
        if (!line->call)
            break;
        std::function<void()> call = std::move(line->call);
        line->call = nullptr;
        lock.unlock();
        call();
        call = nullptr;  // what it owned goes here, on the thread that used it
        lock.lock();
        dropAll(line->refused, lock);
        line->busy = false;
        if (line->leftRunning)
            break;
        line->ended.notify_all();
    }
    dropAll(line->refused, lock);
    const bool wasLeft = line->leftRunning;
    lock.unlock();
    if (!wasLeft)
        return;
    // What was refused during the silence goes first, so that no new call enters the print
    // system beside it.
    LateCalls& late = lateCalls();
    std::unique_lock lateLock(late.mutex);
    dropAll(late.refused, lateLock);
    --late.running;
    late.ended.notify_all();
}

}  // namespace ui::qt
