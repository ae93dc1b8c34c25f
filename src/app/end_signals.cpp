// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/end_signals.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The one state a signal handler may reach: [0] the handler writes, [1] the event loop reads.
int ends[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(ends[0], &byte, 1);
    errno = saved;
}

void setAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : EndingSignals)
        ::sigaction(s, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd))
{
    // Without the pair the signals end the program at once, as they would anyway.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(ends[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { handle(); });
    setAction(&onSignal);
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    setAction(SIG_DFL);
    notifier_.reset();
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
}

void EndSignals::handle()
{
    char bytes[16];
    while (::read(ends[1], bytes, sizeof bytes) > 0) {
    }
    if (received_)
        return;
    received_ = true;
    // A second signal, should the end hang, ends the program at once.
    setAction(SIG_DFL);
    onEnd_();
}

}  // namespace app
