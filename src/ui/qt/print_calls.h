// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Calls into the print system, made on a thread of their own: a print server that takes the
// connection and never answers (a stopped scheduler, a mute remote one) holds up no window.
// The caller waits with the events handled, for a bounded time; a call still running then is
// left to end alone, and until it does the print system counts as silent.
//
// Qt's printer classes and its printer support plug-in are not reentrant: one thread at a time
// may be inside them. While a call left running has not ended, no other call starts, in this
// PrintCalls or any other, and what a refused call holds is dropped on the thread of the call
// left running, after it, never on the caller's thread beside it.
#pragma once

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

    PrintCalls() = default;
    PrintCalls(const PrintCalls&) = delete;
    PrintCalls& operator=(const PrintCalls&) = delete;
    // Ends the thread when it is idle; one left running a call goes on alone, owning all it uses.
    ~PrintCalls();

    // Runs `call` on the thread (the same one for every call until a call is left running)
    // and waits for it. On the application's thread the events are handled meanwhile: the
    // windows repaint and answer the desktop; the user's clicks and keys wait for the answer,
    // as under a message box, since one could start a second printout into the page being
    // drawn. False when the print system is silent, or when a bounded call has not ended
    // within Patience: it is then left running. `call` must own all it uses (copies, shared
    // pointers, no references to the caller's objects), as it may outlive the caller; when it
    // is not run, it is dropped where it would have run.
    bool run(std::function<void()> call, bool bounded = true);

    // run() for an answer, kept by the call until it is handed over; nullopt when there is none
    // in time, and an answer that comes later is dropped with the call.
    template <class T>
    std::optional<T> ask(std::function<T()> call, bool bounded = true)
    {
        auto answer = std::make_shared<std::optional<T>>();
        if (!run([answer, call = std::move(call)] { *answer = call(); }, bounded))
            return std::nullopt;
        return std::move(*answer);
    }

    // A call left running, here or by any other PrintCalls, has not ended yet: the print
    // server does not answer, and nothing else may enter Qt's printer support meanwhile.
    static bool silent();

    // Waits up to `patience` for the calls left running to end; true when none runs. The
    // application's end does so before Qt frees its printer support, and leaves at once,
    // freeing nothing, when a call still runs then.
    static bool settle(std::chrono::milliseconds patience = Patience);

private:
    struct Line;
    static void serve(const std::shared_ptr<Line>& line);
    std::shared_ptr<Line> line_;
    std::thread thread_;
    bool waiting_ = false;
};

}  // namespace ui::qt
