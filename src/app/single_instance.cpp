// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "app/activation.h"
#include "kept/state_file.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "window_names.h"

namespace app {

namespace {

// The mark's number is the format's version: a start of another version is let go unanswered
// and runs as a copy of its own, as with a program that does not answer.
const QByteArray Mark = QByteArrayLiteral("vantorel hand-over 2\n");
// The answer to a hand-over taken: one byte.
constexpr char Taken = 'k';

bool privateFolder(const QByteArray& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

QByteArray handOverMessage(const HandOver& handOver)
{
    QByteArray body = Mark + (plainLaunchToken(handOver.token) ? handOver.token : QByteArray()) + '\0';
    for (const QString& a : handOver.arguments)
        body += a.toUtf8().replace('\0', QByteArray()) + '\0';
    QByteArray message(4, '\0');
    const auto size = static_cast<quint32>(body.size());
    for (int i = 0; i < 4; ++i)
        message[i] = static_cast<char>((size >> (8 * (3 - i))) & 0xff);
    return message + body;
}

std::optional<HandOver> handOverIn(const QByteArray& read, bool& bad)
{
    bad = false;
    if (read.size() < 4)
        return std::nullopt;
    quint32 size = 0;
    for (int i = 0; i < 4; ++i)
        size = (size << 8) | static_cast<unsigned char>(read[i]);
    if (size <= static_cast<quint32>(Mark.size()) || size > SingleInstance::MaxMessage - 4) {
        bad = true;
        return std::nullopt;
    }
    if (read.size() < 4 + static_cast<qsizetype>(size))
        return std::nullopt;
    const QByteArray body = read.mid(4, size);
    if (!body.startsWith(Mark) || !body.endsWith('\0')) {
        bad = true;
        return std::nullopt;
    }
    HandOver handOver;
    const qsizetype tokenEnd = body.indexOf('\0', Mark.size());
    if (const QByteArray token = body.mid(Mark.size(), tokenEnd - Mark.size()); plainLaunchToken(token))
        handOver.token = token;
    for (qsizetype from = tokenEnd + 1; from < body.size();) {
        const qsizetype end = body.indexOf('\0', from);
        handOver.arguments.append(QString::fromUtf8(body.mid(from, end - from)));
        from = end + 1;
    }
    return handOver;
}

// A lock on a file beside the socket, which the system lets go when its holder ends however it
// ends. Its holder removes the file as it lets go, so none is left behind; a lock taken on a file
// removed meanwhile does not count.
class StartLock {
public:
    explicit StartLock(QByteArray path) : path_(std::move(path)) { open(); }
    ~StartLock()
    {
        if (held_)
            ::unlink(path_.constData());
        if (fd_ >= 0)
            ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool opened() const { return fd_ >= 0; }
    bool tryNow()
    {
        if (held_)
            return true;
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
            return false;
        struct stat locked {}, named {};
        if (::fstat(fd_, &locked) == 0 && ::stat(path_.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino)
            return held_ = true;
        ::close(fd_);
        open();
        return false;
    }
    bool within(int ms)
    {
        for (const QDeadlineTimer deadline(ms);;) {
            if (tryNow())
                return true;
            if (deadline.hasExpired() || fd_ < 0)
                return false;
            QThread::msleep(10);
        }
    }

private:
    void open() { fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); }

    QByteArray path_;
    int fd_ = -1;
    bool held_ = false;
};

QString displayKey(const QString& platform, const QString& x11Display, const QString& waylandDisplay)
{
    if (platform == QLatin1String("xcb")) {
        QString display = x11Display;
        // The screen after the dot is one display's screen.
        const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
        const qsizetype dot = display.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
        return platform + QLatin1Char(':') + display;
    }
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("wayland:") + (waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
    return platform;
}

QString instanceName(uid_t user, const QString& display, const std::string& stateFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(static_cast<qulonglong>(user)) + '\0');
    hash.addData(display.toUtf8() + '\0');
    hash.addData(QByteArray::fromStdString(stateFolder));
    return QStringLiteral("vantorel-") + QString::fromLatin1(hash.result().toHex().left(16));
}

QString socketFolder(const QString& runtime, const QString& temporary)
{
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && privateFolder(QFile::encodeName(QDir::cleanPath(runtime))))
        return QDir::cleanPath(runtime);
    if (temporary.isEmpty() || !QDir::isAbsolutePath(temporary))
        return {};
    // The temporary folder is everyone's: a folder there is taken only when it is this user's
    // alone, whoever made it.
    const QString own = QDir::cleanPath(temporary) + QStringLiteral("/vantorel-%1").arg(::geteuid());
    const QByteArray encoded = QFile::encodeName(own);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return privateFolder(encoded) ? own : QString();
}

QString socketPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    return static_cast<size_t>(QFile::encodeName(path).size()) < sizeof(sockaddr_un{}.sun_path) ? path : QString();
}

QString x11DisplayOf(int argc, const char* const* argv, const QString& environment)
{
    QString display = environment;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            display = QString::fromLocal8Bit(argv[i + 1]);
    return display;
}

QString socketPathForThisRun(const QString& x11Display)
{
    const QString display =
        displayKey(QGuiApplication::platformName(), x11Display, qEnvironmentVariable("WAYLAND_DISPLAY"));
    return socketPath(socketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()),
                      instanceName(::geteuid(), display, kept::stateFolder()));
}

// One end of a hand-over: a socket the sender reads its answer from. Blocking calls wait with
// poll, each within its deadline.
class SingleInstance::Client {
public:
    Client() = default;
    ~Client() { close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // 0 when connected, else the reason (errno).
    int connect(const QByteArray& path, const QDeadlineTimer& deadline)
    {
        close();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
            return ENAMETOOLONG;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        // A listener whose queue is full (a flood, or a program that hangs) is waited for until
        // the deadline, in the system's queue with whoever else waits; reads and writes never block.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return errno;
        int result = 0;
        do {
            const qint64 ms = std::max<qint64>(deadline.remainingTime(), 1);
            const timeval patience{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
            ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            result = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        } while (result != 0 && errno == EINTR && !deadline.hasExpired());
        if (result == 0)
            return 0;
        const int why = errno;
        close();
        return why;
    }
    // Waits for `events` on the socket until `deadline`; false when it expired first.
    bool wait(short events, const QDeadlineTimer& deadline) const
    {
        for (;;) {
            pollfd one{fd_, events, 0};
            const int ready = ::poll(&one, 1, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
            if (ready > 0)
                return true;
            if (ready == 0 || errno != EINTR)
                return false;
        }
    }
    bool writeAll(const QByteArray& bytes, const QDeadlineTimer& deadline)
    {
        for (qsizetype from = 0; from < bytes.size();) {
            if (fd_ < 0 || !wait(POLLOUT, deadline))
                return false;
            const ssize_t n = ::send(fd_, bytes.constData() + from, static_cast<size_t>(bytes.size() - from),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                from += n;
            else if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
                close();
                return false;
            }
        }
        return true;
    }

private:
    int fd_ = -1;
};

SingleInstance::SingleInstance() = default;

// The socket's file goes with the program that listened there.
SingleInstance::~SingleInstance()
{
    delete serverNotifier_;
    if (server_ >= 0) {
        ::close(server_);
        ::unlink(serverPath_.constData());
    }
}

SingleInstance::Reply SingleInstance::send(Client& client, const QByteArray& path, const QByteArray& message)
{
    if (const int why = client.connect(path, QDeadlineTimer(PatienceMs)); why != 0)
        return why == ENOENT || why == ECONNREFUSED ? Reply::NoServer : Reply::NoAnswer;
    if (!client.writeAll(message, QDeadlineTimer(PatienceMs)))
        return Reply::NoAnswer;
    return answered(client, PatienceMs) ? Reply::Taken : Reply::NoAnswer;
}

bool SingleInstance::answered(Client& client, int withinMs)
{
    // A program that hangs still accepts connections (the system does): only its answer counts.
    if (!client.connected() || !client.wait(POLLIN, QDeadlineTimer(withinMs)))
        return false;
    char answer = 0;
    const ssize_t n = ::recv(client.fd(), &answer, 1, MSG_DONTWAIT);
    // Closed without an answer: no more can come.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        client.close();
    return n == 1 && answer == Taken;
}

SingleInstance::Outcome SingleInstance::claim(const QString& path, const HandOver& handOver)
{
    if (path.isEmpty())
        return Outcome::OnItsOwn;
    const QByteArray message = handOverMessage(handOver);
    const QByteArray encoded = QFile::encodeName(path);
    // The first start finds no socket at once; a start after a killed program finds its socket
    // refusing.
    Client socket;
    const Reply reply = send(socket, encoded, message);
    if (reply == Reply::Taken)
        return Outcome::HandedOver;
    // The program that listens holds the lock from before it listens until its event loop
    // runs, so that two starts at once make one program, and a start that comes while the
    // program is still starting waits for its answer.
    auto lock = std::make_unique<StartLock>(QFile::encodeName(path + QStringLiteral(".lock")));
    if (!lock->opened())
        return Outcome::OnItsOwn;
    if (reply == Reply::NoAnswer && socket.connected()) {
        // A program that holds no lock and does not answer hangs: this start runs on its own.
        bool waited = false;
        for (const QDeadlineTimer deadline(StartingPatienceMs);; waited = true) {
            // Its event loop runs now: the answer comes at once, if at all.
            if (lock->tryNow())
                return waited && answered(socket, PatienceMs) ? Outcome::HandedOver : Outcome::OnItsOwn;
            if (answered(socket, 50))
                return Outcome::HandedOver;
            if (deadline.hasExpired() || !socket.connected())
                return Outcome::OnItsOwn;
        }
    }
    if (!lock->within(StartingPatienceMs))
        return Outcome::OnItsOwn;
    // Another start may have listened meanwhile.
    Client again;
    switch (send(again, encoded, message)) {
    case Reply::Taken: return Outcome::HandedOver;
    case Reply::NoAnswer: return Outcome::OnItsOwn;
    case Reply::NoServer: break;
    }
    ::unlink(encoded.constData());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(encoded.size()) >= sizeof address.sun_path)
        return Outcome::OnItsOwn;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0)
        return Outcome::OnItsOwn;
    // The folder is the user's alone already; the socket is too.
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(server);
        return Outcome::OnItsOwn;
    }
    if (::chmod(encoded.constData(), 0600) != 0 || ::listen(server, 50) != 0) {
        ::close(server);
        ::unlink(encoded.constData());
        return Outcome::OnItsOwn;
    }
    server_ = server;
    serverPath_ = encoded;
    serverNotifier_ = new QSocketNotifier(server_, QSocketNotifier::Read);
    QObject::connect(serverNotifier_, &QSocketNotifier::activated, &context_, [this] { acceptSome(); });
    startingLock_ = std::move(lock);
    QTimer::singleShot(0, &context_, [this] { startingLock_.reset(); });
    return Outcome::Listening;
}

// A connection as it comes in, counted among the open ones while its socket is.
struct SingleInstance::Connection {
    Connection(int fd, int& open) : fd(fd), open(open) { ++open; }
    ~Connection()
    {
        ::close(fd);
        --open;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd;
    int& open;
    QByteArray bytes;
};

void SingleInstance::acceptSome()
{
    // A few at a time: a flood of connections leaves the window its turn between them.
    for (int i = 0; i < 4 * MaxConnections; ++i) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0)
            take(fd);
        else if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}

void SingleInstance::take(int fd)
{
    auto connection = std::make_shared<Connection>(fd, open_);
    // A second start has sent its hand-over by the time it is taken, most often: answered at
    // once, it takes none of the places, which a flood may hold.
    if (serve(*connection) || open_ > MaxConnections)
        return;
    // The socket closes when the last of its notifier's handlers goes.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &context_);
    const auto letGo = [notifier] {
        notifier->setEnabled(false);
        notifier->deleteLater();
    };
    QTimer::singleShot(ConnectionMs, notifier, letGo);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, connection, letGo] {
        if (serve(*connection))
            letGo();
    });
}

bool SingleInstance::serve(Connection& connection)
{
    // Reads no more than a hand-over can be; what a sender sends past it stays unread.
    char chunk[4096];
    while (connection.bytes.size() < MaxMessage) {
        const qsizetype room = MaxMessage - connection.bytes.size();
        const ssize_t n = ::recv(connection.fd, chunk, static_cast<size_t>(std::min<qsizetype>(room, sizeof chunk)), 0);
        if (n > 0) {
            connection.bytes.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Gone, or nothing more for now.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return true;
        break;
    }
    bool bad = false;
    const std::optional<HandOver> handOver = handOverIn(connection.bytes, bad);
    // A hand-over fits within the limit: one that has not come whole by then is let go.
    if (!handOver)
        return bad || connection.bytes.size() == MaxMessage;
    [[maybe_unused]] const ssize_t sent = ::send(connection.fd, &Taken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // The sender is on its way out; the launcher comes forward from the event loop, where a
    // message box it may open leaves later hand-overs their turn.
    QTimer::singleShot(0, &context_, [this, handOver = *handOver] {
        if (onArrival)
            onArrival(handOver);
    });
    return true;
}

void Welcome::operator()(const HandOver& handOver)
{
    const Launch launch(handOver.token);
    ui::Form* launcher = desktop_.existing(window::frmMain);
    QWidget* modal = QApplication::activeModalWidget();
    // The window that ends up in front: a box that waits for an answer, else the launcher.
    QWidget* front = modal;
    // An open launcher comes forward as its window alone: the hand-over may come while a handler
    // waits for a box or a printer, and the windows' models stay as that handler left them.
    if (QWidget* window = launcher && launcher->Visible() ? binder_.window(*launcher) : nullptr) {
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        if (!modal)
            front = window;
    } else if (!modal) {
        desktop_.show(window::frmMain);
        binder_.sync();
        // A window shown anew is the window manager's to activate, unless the launch tells when
        // the user asked for it.
        if (ui::Form* shown = desktop_.existing(window::frmMain); shown && launch.carriesToken())
            front = binder_.window(*shown);
    }
    if (modal)
        modal->raise();
    if (front) {
        launch.activate(*front);
        launch.complete(*front);
    }
    if (handOver.arguments.contains(QStringLiteral("--fresh")))
        tellFresh();
}

void Welcome::tellFresh()
{
    if (telling_)
        return;
    // The user answers the box that is up first; the message follows it.
    if (QApplication::activeModalWidget()) {
        telling_ = true;
        QTimer::singleShot(250, &context_, [this] {
            telling_ = false;
            tellFresh();
        });
        return;
    }
    telling_ = true;
    desktop_.dialogs().MsgBox({FreshRefusedMessage, SingleInstanceTitle, ui::MsgIcon::Information, ui::MsgButtons::OK});
    telling_ = false;
    binder_.sync();
}

}  // namespace app
