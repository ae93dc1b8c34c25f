// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running program per user, display and kept-work folder: a second start hands its
// arguments to the running program over a local socket and ends, and the running program
// brings its launcher to the front.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace ui {
class Desktop;
}
namespace ui::qt {
class Binder;
}

namespace app {

// The display a program shows on: the platform and, where it has one, its display
// ("xcb::0", "wayland:wayland-0", "offscreen"). `x11Display` counts for xcb, `waylandDisplay`
// for wayland; ":0.0" and ":0" are the same display.
QString displayKey(const QString& platform, const QString& x11Display, const QString& waylandDisplay);
// A short name for one user, display and kept-work folder: "vantorel-" and 16 hex digits.
QString instanceName(uid_t user, const QString& display, const std::string& stateFolder);
// Where the sockets go: the runtime folder when it is this user's alone, else a folder of the
// user's own in `temporary`, made when missing; empty when neither will do.
QString socketFolder(const QString& runtime, const QString& temporary);
// The socket's path; empty when it would be too long for a socket's address.
QString socketPath(const QString& folder, const QString& name);
// The X display the toolkit connects to: its -display option, else `environment` (DISPLAY).
// Read before the toolkit takes its options out of the arguments.
QString x11DisplayOf(int argc, const char* const* argv, const QString& environment);
// The socket's path for this run, as the environment and the platform in use give it.
QString socketPathForThisRun(const QString& x11Display);

// What a second start hands to the running program: its arguments, and the desktop's start-up
// id or activation token for the platform in use (launchTokenFor), empty when it had none.
struct HandOver {
    QStringList arguments;
    QByteArray token;
    bool operator==(const HandOver&) const = default;
};
// A hand-over as it goes over the socket: its length in four bytes (most significant first),
// then a mark with the format's version, the token and each argument, each ended by a zero
// byte. A token that is not plain (plainLaunchToken) goes as none.
QByteArray handOverMessage(const HandOver& handOver);
// The hand-over once the whole message is in `read`; nullopt while it is not, and then `bad`
// when it can never be one (another version's mark among them). A token that is not plain is
// dropped; the arguments still count.
std::optional<HandOver> handOverIn(const QByteArray& read, bool& bad);

class StartLock;

class SingleInstance {
public:
    enum class Outcome {
        Listening,   // the running program: later starts hand over to it
        HandedOver,  // another program took the arguments: this start ends
        OnItsOwn,    // a copy of its own (nowhere to listen, or a running copy that does not answer)
    };
    // How long a running program may take to answer a hand-over.
    static constexpr int PatienceMs = 300;
    // How long a start waits for a program that is still starting.
    static constexpr int StartingPatienceMs = 10000;
    // The longest hand-over taken, its length and arguments and all. What the toolkit leaves of
    // a command line is --fresh and a few options, whose longest value is a path of at most 4 KiB
    // (PATH_MAX): twice that holds one with everything else to spare.
    static constexpr int MaxMessage = 8 * 1024;
    // The connections served at once; one more is closed as it comes, unless it brings a whole
    // hand-over with it, which is answered at once.
    static constexpr int MaxConnections = 8;
    // How long a connection is given to bring its hand-over, from the moment it is taken.
    static constexpr int ConnectionMs = 2000;

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Hands `handOver` to the program listening at `path`, or listens there when none does.
    // An empty path: a copy of its own.
    Outcome claim(const QString& path, const HandOver& handOver);

    // Runs with each hand-over once its sender has its answer, from the event loop.
    std::function<void(const HandOver&)> onArrival;

private:
    enum class Reply { Taken, NoServer, NoAnswer };
    class Client;
    struct Connection;
    // Connects `client` to `path` and sends `message`: NoAnswer leaves it connected when it could.
    static Reply send(Client& client, const QByteArray& path, const QByteArray& message);
    static bool answered(Client& client, int withinMs);
    void acceptSome();
    void take(int fd);
    // Reads what `connection` brought and answers a whole hand-over; false while more may come.
    bool serve(Connection& connection);

    // The connections open, counted as their sockets close: it outlives `context_`, which
    // closes the last of them.
    int open_ = 0;
    // Plain sockets rather than the toolkit's network module, whose libraries would all be
    // loaded and linked before the first window.
    QObject context_;
    int server_ = -1;
    QByteArray serverPath_;
    QSocketNotifier* serverNotifier_ = nullptr;
    // Held from before listening until the event loop runs.
    std::unique_ptr<StartLock> startingLock_;
};

// The texts the user reads.
inline constexpr const char* SingleInstanceTitle = "Vantorel";
inline constexpr const char* FreshRefusedMessage =
    "Vantorel is already running, so --fresh cannot take effect. Quit Vantorel first, then start it with "
    "--fresh.";

// What the running program does for a second start: its launcher comes to the front, shown
// again if it was closed or minimised, and active as the start's token allows (a box that waits
// for an answer stays in front of it); a --fresh it cannot honour is told to the user.
class Welcome {
public:
    Welcome(ui::Desktop& desktop, ui::qt::Binder& binder) : desktop_(desktop), binder_(binder) {}
    void operator()(const HandOver& handOver);

private:
    void tellFresh();

    ui::Desktop& desktop_;
    ui::qt::Binder& binder_;
    QObject context_;
    // The --fresh message is up or waits its turn: another --fresh adds no second box.
    bool telling_ = false;
};

}  // namespace app
