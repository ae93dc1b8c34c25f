// Many values of one saved formula at once: each evaluation replays in its own copy of the
// engine and depends on nothing but T, so they are shared out among the processor's cores.
#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "calc/engine/key_engine.h"

namespace calc {

namespace {

// Below this many evaluations a thread costs more than it saves.
constexpr size_t PerThread = 8;
constexpr unsigned MaxThreads = 8;

}  // namespace

std::vector<KeyEngine::Evaluated> KeyEngine::evaluateAll(size_t row, std::span<const double> ts) const
{
    std::vector<Evaluated> out(ts.size());
    const size_t threads = std::clamp<size_t>(std::min(std::thread::hardware_concurrency(), MaxThreads), 1,
                                              std::max<size_t>(ts.size() / PerThread, 1));
    // Each part works in a copy of its own: nothing is written that another reads.
    const auto part = [&](size_t first, size_t last) {
        const KeyEngine engine(*this);
        for (size_t i = first; i < last; ++i)
            out[i].value = engine.evaluate(row, ts[i], &out[i].after);
    };
    const auto bound = [&](size_t t) { return ts.size() * t / threads; };
    std::vector<std::exception_ptr> failures(threads);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads);
        size_t started = 1;
        try {
            for (; started < threads; ++started)
                helpers.emplace_back([&, t = started] {
                    try {
                        part(bound(t), bound(t + 1));
                    } catch (...) {
                        failures[t] = std::current_exception();
                    }
                });
        } catch (const std::system_error&) {
            // The system has no thread to spare: this one does the parts left.
        }
        part(bound(0), bound(1));
        for (size_t t = started; t < threads; ++t)
            part(bound(t), bound(t + 1));
    }
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return out;
}

}  // namespace calc
