// Many values of one saved formula at once: each evaluation replays in a copy of the engine and
// depends on nothing but T, so they are shared out among the processor's cores. A graph trace
// tells a few dozen values at a time, too few to start threads and build engines for each
// time: the threads and their engines are kept for the program's life.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "calc/engine/key_engine.h"

namespace calc {

namespace {

// Below this many evaluations a thread costs more than it saves.
constexpr size_t PerThread = 8;
constexpr unsigned MaxThreads = 8;

// Threads that wait for parts of a job; the caller takes part 0.
class Workers {
public:
    static Workers& shared()
    {
        static Workers workers;
        return workers;
    }

    size_t parts() const { return threads_.size() + 1; }

    // job(p) for p in [0, n), n at most parts(); returns when every part is done, with the
    // first failure of any part.
    void run(size_t n, const std::function<void(size_t)>& job)
    {
        if (n <= 1) {
            job(0);
            return;
        }
        const std::lock_guard one(running_);  // one job at a time
        std::vector<std::exception_ptr> failures(n);
        {
            const std::lock_guard lock(mutex_);
            job_ = &job;
            failures_ = &failures;
            parts_ = n;
            left_ = n - 1;
            ++round_;
        }
        start_.notify_all();
        try {
            job(0);
        } catch (...) {
            failures[0] = std::current_exception();
        }
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return left_ == 0; });
            job_ = nullptr;
        }
        for (const auto& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
    }

private:
    Workers()
    {
        const unsigned wanted = std::min(std::thread::hardware_concurrency(), MaxThreads);
        try {
            for (unsigned t = 1; t < wanted; ++t)
                threads_.emplace_back([this, t](std::stop_token stop) { serve(t, stop); });
        } catch (const std::system_error&) {
            // The system has no thread to spare: fewer parts.
        }
    }
    ~Workers()
    {
        {
            // Under the lock, so that no thread checks for a stop between this and its wait.
            const std::lock_guard lock(mutex_);
            for (auto& t : threads_)
                t.request_stop();
        }
        start_.notify_all();
    }

    void serve(size_t part, std::stop_token stop)
    {
        uint64_t seen = 0;
        for (;;) {
            const std::function<void(size_t)>* job = nullptr;
            std::vector<std::exception_ptr>* failures = nullptr;
            {
                std::unique_lock lock(mutex_);
                start_.wait(lock, [&] { return stop.stop_requested() || round_ != seen; });
                if (stop.stop_requested())
                    return;
                seen = round_;
                if (part >= parts_)
                    continue;
                job = job_;
                failures = failures_;
            }
            try {
                (*job)(part);
            } catch (...) {
                (*failures)[part] = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                --left_;
            }
            done_.notify_one();
        }
    }

    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    uint64_t round_ = 0;
    size_t parts_ = 0, left_ = 0;
    const std::function<void(size_t)>* job_ = nullptr;
    std::vector<std::exception_ptr>* failures_ = nullptr;
    std::vector<std::jthread> threads_;  // last: stopped and joined first
};

}  // namespace

std::vector<KeyEngine::Evaluated> KeyEngine::evaluateAll(size_t row, std::span<const double> ts) const
{
    std::vector<Evaluated> out(ts.size());
    Workers& workers = Workers::shared();
    const size_t parts = std::clamp<size_t>(ts.size() / PerThread, 1, workers.parts());
    workers.run(parts, [&](size_t p) {
        // Each thread keeps an engine to copy this one into, reusing the room it took: nothing is
        // written that another thread reads.
        thread_local std::unique_ptr<KeyEngine> engine;
        if (!engine)
            engine = std::make_unique<KeyEngine>(*this);
        else
            *engine = *this;
        for (size_t i = ts.size() * p / parts; i < ts.size() * (p + 1) / parts; ++i)
            out[i].value = engine->evaluate(row, ts[i], &out[i].after);
    });
    return out;
}

}  // namespace calc
