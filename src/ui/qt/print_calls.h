// Calls into the print system, made on a thread of their own: a print server that takes the
// connection and never answers (a stopped scheduler, a mute remote one) holds up no window.
// The caller waits with the events handled, for a bounded time; a call still running then is
// left to end alone, and until it does the print system counts as silent.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace ui::qt {

class PrintCalls {
public:
    // How long a call into the print system may take before its server counts as silent.
    static constexpr std::chrono::milliseconds Patience{2000};

    PrintCalls();
    PrintCalls(const PrintCalls&) = delete;
    PrintCalls& operator=(const PrintCalls&) = delete;
    // Ends the thread when it is idle; one left running a call goes on alone.
    ~PrintCalls();

    // Runs `call` on the thread (the same one for every call until a call is left running)
    // and waits for it. On the application's thread the events are handled meanwhile: the
    // windows repaint and answer the desktop; the user's clicks and keys wait for the answer,
    // as under a message box, since one could start a second printout into the page being
    // drawn. False when the print system is silent, or when a bounded call has not ended
    // within Patience: it is then left running. `call` must own all it uses, as it may
    // outlive the caller.
    bool run(std::function<void()> call, bool bounded = true);

    // run() for an answer; nullopt when there is none in time.
    template <class T>
    std::optional<T> ask(std::function<T()> call, bool bounded = true)
    {
        auto answer = std::make_shared<std::optional<T>>();
        if (!run([answer, call = std::move(call)] { *answer = call(); }, bounded))
            return std::nullopt;
        return std::move(*answer);
    }

    // A call left running has not ended yet: the print server does not answer.
    bool silent() const { return *stuck_ > 0; }

private:
    struct Line;
    static void serve(const std::shared_ptr<Line>& line);
    std::shared_ptr<Line> line_;
    std::thread thread_;
    std::shared_ptr<std::atomic<int>> stuck_;
    bool waiting_ = false;
};

}  // namespace ui::qt
