#include "app/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "kept/state_file.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "window_names.h"

namespace app {

namespace {

// A hand-over: its length in four bytes (most significant first), then this mark and each
// argument ended by a zero byte. The answer is one byte.
const QByteArray Mark = QByteArrayLiteral("vantorel hand-over 1\n");
constexpr char Taken = 'k';

bool privateFolder(const QByteArray& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QByteArray messageOf(const QStringList& arguments)
{
    QByteArray body = Mark;
    for (const QString& a : arguments)
        body += a.toUtf8().replace('\0', QByteArray()) + '\0';
    QByteArray message(4, '\0');
    const auto size = static_cast<quint32>(body.size());
    for (int i = 0; i < 4; ++i)
        message[i] = static_cast<char>((size >> (8 * (3 - i))) & 0xff);
    return message + body;
}

// The arguments once the whole message is in `read`; nullopt while it is not, and then `bad`
// when it can never be one.
std::optional<QStringList> argumentsOf(const QByteArray& read, bool& bad)
{
    bad = false;
    if (read.size() < 4)
        return std::nullopt;
    quint32 size = 0;
    for (int i = 0; i < 4; ++i)
        size = (size << 8) | static_cast<unsigned char>(read[i]);
    if (size < static_cast<quint32>(Mark.size()) || size > SingleInstance::MaxMessage) {
        bad = true;
        return std::nullopt;
    }
    if (read.size() < 4 + static_cast<qsizetype>(size))
        return std::nullopt;
    const QByteArray body = read.mid(4, size);
    if (!body.startsWith(Mark) || (body.size() > Mark.size() && !body.endsWith('\0'))) {
        bad = true;
        return std::nullopt;
    }
    QStringList arguments;
    for (qsizetype from = Mark.size(); from < body.size();) {
        const qsizetype end = body.indexOf('\0', from);
        arguments.append(QString::fromUtf8(body.mid(from, end - from)));
        from = end + 1;
    }
    return arguments;
}

}  // namespace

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

QString socketPathForThisRun()
{
    QString x11Display = qEnvironmentVariable("DISPLAY");
    // The toolkit's -display option names the X display over DISPLAY.
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) {
        const QString& a = given[i];
        if ((a == QLatin1String("-display") || a == QLatin1String("--display")) && i + 1 < given.size())
            x11Display = given[i + 1];
        else if (a.startsWith(QLatin1String("-display=")) || a.startsWith(QLatin1String("--display=")))
            x11Display = a.mid(a.indexOf(QLatin1Char('=')) + 1);
    }
    const QString display =
        displayKey(QGuiApplication::platformName(), x11Display, qEnvironmentVariable("WAYLAND_DISPLAY"));
    return socketPath(socketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()),
                      instanceName(::geteuid(), display, kept::stateFolder()));
}

SingleInstance::SingleInstance() = default;

// The server goes with context_, and with it the socket's file.
SingleInstance::~SingleInstance() = default;

SingleInstance::Reply SingleInstance::handOver(const QString& path, const QStringList& arguments)
{
    const QDeadlineTimer deadline(PatienceMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return socket.error() == QLocalSocket::ServerNotFoundError ||
                       socket.error() == QLocalSocket::ConnectionRefusedError
                   ? Reply::NoServer
                   : Reply::NoAnswer;
    socket.write(messageOf(arguments));
    // A program that hangs still accepts connections (the system does): only its answer counts.
    while (socket.bytesAvailable() < 1 && !deadline.hasExpired() && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Taken ? Reply::Taken : Reply::NoAnswer;
}

SingleInstance::Outcome SingleInstance::claim(const QString& path, const QStringList& arguments)
{
    if (path.isEmpty())
        return Outcome::OnItsOwn;
    // The first start finds no socket at once; a start after a killed program finds its socket
    // refusing.
    switch (handOver(path, arguments)) {
    case Reply::Taken: return Outcome::HandedOver;
    case Reply::NoAnswer: return Outcome::OnItsOwn;
    case Reply::NoServer: break;
    }
    // Two starts at once: one listens, and the other, let in after it, hands over. Listening
    // puts a new socket over whatever has its name, so no one listens without the lock.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(2 * PatienceMs);
    if (!lock.tryLock(PatienceMs))
        return Outcome::OnItsOwn;
    switch (handOver(path, arguments)) {
    case Reply::Taken: return Outcome::HandedOver;
    case Reply::NoAnswer: return Outcome::OnItsOwn;
    case Reply::NoServer: break;
    }
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(&context_);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return Outcome::OnItsOwn;
    }
    server_ = server;
    QObject::connect(server_, &QLocalServer::newConnection, &context_, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            take(socket);
    });
    return Outcome::Listening;
}

void SingleInstance::take(QLocalSocket* socket)
{
    // One that says nothing, or not enough, is let go after a while.
    QTimer::singleShot(1000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    struct Read {
        QByteArray bytes;
        bool answered = false;  // what more comes is not read
    };
    auto read = std::make_shared<Read>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, read] {
        if (read->answered)
            return;
        read->bytes.append(socket->readAll());
        bool bad = false;
        const std::optional<QStringList> arguments = argumentsOf(read->bytes, bad);
        if (bad) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (!arguments)
            return;
        read->answered = true;
        socket->write(&Taken, 1);
        socket->flush();
        socket->disconnectFromServer();
        // The sender is on its way out; the launcher comes forward from the event loop, where a
        // message box it may open leaves later hand-overs their turn.
        QTimer::singleShot(0, &context_, [this, arguments = *arguments] {
            if (onArrival)
                onArrival(arguments);
        });
    });
}

void Welcome::operator()(const QStringList& arguments)
{
    ui::Form* launcher = desktop_.existing(window::frmMain);
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        desktop_.show(window::frmMain);
        binder_.sync();
    } else {
        // A box waits for its answer inside a handler: the windows' models stay as they are,
        // and the launcher, when open, comes forward with the box over it.
        if (QWidget* window = launcher ? binder_.window(*launcher) : nullptr) {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
        }
        modal->raise();
        modal->activateWindow();
    }
    if (arguments.contains(QStringLiteral("--fresh")))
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
