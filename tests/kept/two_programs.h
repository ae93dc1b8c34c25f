// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies of the real program as two users meet them: each on an X display and a desktop
// session (D-Bus) of its own, one home between them. Clicks go in through XTest; what a window
// shows is read as a screen reader reads it, over AT-SPI; a message box is seen by the
// program's message marks and answered with a click on its OK.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "program_process.h"

extern char** environ;

namespace twoprograms {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the harness could not do: the test fails with it, loudly.
struct Trouble : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A figure as the program shows it ("72,345", "1,221.") as a whole number; nullopt for any other text.
inline std::optional<long long> shownNumber(std::string text)
{
    std::erase(text, ',');
    std::erase(text, ' ');
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (text.empty() || text.size() > 15 || text.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// A desktop session's D-Bus, as a login starts one. Its accessibility bus comes from the
// session's own service (at-spi2-core), started when first asked for, as on a desktop.
class Session {
public:
    explicit Session(const std::string& runtimeFolder) : name_(QString::fromStdString("session " + runtimeFolder))
    {
        int address[2];
        if (::pipe(address) != 0)
            throw Trouble("no pipe");
        std::string listen = "--address=unix:path=" + runtimeFolder + "/bus";
        std::string print = "--print-address=" + std::to_string(address[1]);
        // Not on the X display: the accessibility bus would be named on its root window, where the
        // toolkit finds it before it listens.
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtimeFolder};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "XDG_RUNTIME_DIR" && name != "DISPLAY" && name != "DBUS_SESSION_BUS_ADDRESS" &&
                name != "AT_SPI_BUS_ADDRESS" && name != "WAYLAND_DISPLAY")
                env.push_back(entry);
        }
        std::vector<char*> argv{const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                                const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"), listen.data(),
                                print.data(), nullptr};
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(address[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::execvpe("dbus-daemon", argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(address[1]);
        std::string line;
        char c = 0;
        pollfd p{address[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(address[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(address[0]);
        if (line.empty()) {
            stop();
            throw Trouble("dbus-daemon did not start a session bus (Debian package dbus-daemon)");
        }
        address_ = line;
        const QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address_), name_);
        QDBusMessage reply = bus.call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"), QDBus::Block,
            20000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            stop();
            throw Trouble("the session has no accessibility bus (Debian package at-spi2-core): " +
                          reply.errorMessage().toStdString());
        }
        accessibility_ = reply.arguments().first().toString();
    }
    ~Session() { stop(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& address() const { return address_; }
    const QString& accessibility() const { return accessibility_; }

private:
    void stop()
    {
        QDBusConnection::disconnectFromBus(name_);
        if (pid_ > 0) {
            // The accessibility bus and its registry end with the session.
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    QString name_;
    pid_t pid_ = -1;
    std::string address_;
    QString accessibility_;
};

// One object a screen reader sees: its name, role and place on the screen.
struct Seen {
    QString path;
    QString name;
    QString description;
    uint role = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool showing = false;
};
constexpr uint LabelRole = 29, PushButtonRole = 43;  // AT-SPI's numbers

// A program's windows as AT-SPI gives them, from its accessibility bus.
class Reader {
public:
    Reader(const QString& bus, const std::string& id) : name_(QString::fromStdString("reader " + id))
    {
        connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus, name_));
        if (!connection_->isConnected())
            throw Trouble("cannot reach the accessibility bus");
    }
    ~Reader()
    {
        connection_.reset();
        QDBusConnection::disconnectFromBus(name_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The program `pid` on the bus, once it has joined.
    bool find(pid_t pid)
    {
        const QDBusMessage names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames");
        if (names.type() != QDBusMessage::ReplyMessage || names.arguments().isEmpty())
            return false;
        for (const QString& n : names.arguments().first().toStringList()) {
            if (!n.startsWith(u':'))
                continue;
            const QDBusMessage owner = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            "GetConnectionUnixProcessID", {n});
            if (owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty() &&
                owner.arguments().first().toUInt() == static_cast<uint>(pid)) {
                program_ = n;
                return !children(Root).empty();
            }
        }
        return false;
    }

    static inline const QString Root = QStringLiteral("/org/a11y/atspi/accessible/root");

    std::vector<QString> children(const QString& path)
    {
        std::vector<QString> out;
        const QDBusMessage reply = call(program_, path, Accessible, "GetChildren");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return out;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath child;
            list.beginStructure();
            list >> service >> child;
            list.endStructure();
            out.push_back(child.path());
        }
        list.endArray();
        return out;
    }

    // Its name, as read now; nullopt when the object is gone.
    std::optional<QString> name(const QString& path) { return text(path, "Name"); }

    Seen seen(const QString& path)
    {
        Seen s{path, name(path).value_or(QString()), text(path, "Description").value_or(QString())};
        const QDBusMessage role = call(program_, path, Accessible, "GetRole");
        if (role.type() == QDBusMessage::ReplyMessage && !role.arguments().isEmpty())
            s.role = role.arguments().first().toUInt();
        const QDBusMessage state = call(program_, path, Accessible, "GetState");
        if (state.type() == QDBusMessage::ReplyMessage && !state.arguments().isEmpty()) {
            const QDBusArgument words = state.arguments().first().value<QDBusArgument>();
            QList<uint> bits;
            words >> bits;
            constexpr uint Showing = 25;  // AT-SPI's state number
            s.showing = !bits.isEmpty() && (bits.first() >> Showing & 1u);
        }
        const QDBusMessage extents = call(program_, path, "org.a11y.atspi.Component", "GetExtents", {0u});
        if (extents.type() == QDBusMessage::ReplyMessage && !extents.arguments().isEmpty()) {
            const QDBusArgument box = extents.arguments().first().value<QDBusArgument>();
            box.beginStructure();
            box >> s.x >> s.y >> s.width >> s.height;
            box.endStructure();
        }
        return s;
    }

    // Puts the focus on the object, as a reader's "focus" command does.
    bool grabFocus(const QString& path)
    {
        const QDBusMessage reply = call(program_, path, "org.a11y.atspi.Component", "GrabFocus");
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
               reply.arguments().first().toBool();
    }

    std::vector<Seen> subtree(const QString& path)
    {
        std::vector<Seen> out;
        std::vector<QString> open = {path};
        while (!open.empty()) {
            const QString next = open.back();
            open.pop_back();
            out.push_back(seen(next));
            for (const QString& c : children(next))
                open.push_back(c);
        }
        return out;
    }

private:
    static inline const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");

    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const char* method,
                      const QList<QVariant>& arguments = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, QString::fromLatin1(method));
        m.setArguments(arguments);
        return connection_->call(m, QDBus::Block, 5000);
    }

    std::optional<QString> text(const QString& path, const char* property)
    {
        const QDBusMessage reply = call(program_, path, "org.freedesktop.DBus.Properties", "Get",
                                        {Accessible, QString::fromLatin1(property)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    QString name_, program_;
    std::unique_ptr<QDBusConnection> connection_;
};

// The pointer of one display, clicked as a user clicks: XTest, as the X server takes a mouse's.
class Pointer {
public:
    explicit Pointer(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(c_)) {
            xcb_disconnect(c_);
            throw Trouble("cannot connect to " + display);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~Pointer() { xcb_disconnect(c_); }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    void click(int x, int y)
    {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // A round trip: the server has taken the click before the harness looks for its effect.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_NONE;
};

// The message boxes' texts as the program's marks give them.
struct Told {
    std::string text;
    Clock::time_point at;
};

// One copy of the program: its display, session and runtime folder stay across its restarts;
// the home is shared with the other copy.
class Copy {
public:
    // `home`: the state folder both copies keep their work in; `runtime`: this copy's own.
    Copy(std::string label, std::string home, std::string runtime)
        : label_(std::move(label)), home_(std::move(home)), runtime_(std::move(runtime))
    {
        std::filesystem::create_directories(runtime_);
        ::chmod(runtime_.c_str(), 0700);
    }
    ~Copy() { stopProgram(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool displayUp() const { return !x_.display().empty(); }
    const std::string& label() const { return label_; }
    bool running() const { return program_ != nullptr; }
    bool calculatorOpen() const { return running() && !memoryPaths_.empty(); }
    Clock::time_point lastInput() const { return lastInput_; }
    const std::vector<Told>& told() const { return told_; }
    // What its runs wrote to their standard output.
    const std::string& transcript() const { return transcript_; }
    // Its standard error so far, for a failure's report.
    std::string errors() const
    {
        std::ifstream in(errorsPath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts the program; ready() waits for its launcher, so that two start side by side.
    void launch()
    {
        if (!session_)
            session_ = std::make_unique<Session>(runtime_);
        if (!pointer_)
            pointer_ = std::make_unique<Pointer>(x_.display());
        ++runs_;
        program_ = std::make_unique<kepttest::Program>(
            home_,
            std::vector<std::string>{"DISPLAY=" + x_.display(), "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtime_,
                                     "DBUS_SESSION_BUS_ADDRESS=" + session_->address(), "AT_SPI_BUS_ADDRESS=",
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
                                     // The X and D-Bus libraries' own allocations count as leaks at the end,
                                     // and the X library reads strings past their end.
                                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
            std::vector<std::string>{}, errorsPath());
        if (!program_->started())
            throw Trouble(label_ + " did not start");
        read_ = 0;
        transcript_ += "(started)\n";
        calculator_.clear();
        memoryPaths_.clear();
        calculatorButton_ = {0, 0};
        reader_ = std::make_unique<Reader>(session_->accessibility(), label_ + std::to_string(runs_));
    }
    void ready()
    {
        const auto until = Clock::now() + 90s;
        // A message at the start comes up before the launcher is painted, and waits for its answer.
        for (bool joined = false, painted = false; !joined || !painted || answered_ < told_.size();) {
            painted = program_->waitFor("painted", 100ms);
            joined = joined || reader_->find(program_->pid());
            if (joined)
                answerMessages();
            if (Clock::now() > until)
                throw Trouble(label_ + "'s launcher was not shown, or it did not join its accessibility bus:\n" +
                              program_->output() + errors());
        }
        // The launcher's key to the calculator, as a screen reader names it.
        while (calculatorButton_.first == 0) {
            for (const QString& window : reader_->children(Reader::Root))
                for (const Seen& s : reader_->subtree(window))
                    if (s.role == PushButtonRole && s.width > 0 && s.name.endsWith("scientific calculator"))
                        calculatorButton_ = {s.x + s.width / 2, s.y + s.height / 2};
            if (Clock::now() > until)
                throw Trouble(label_ + ": the launcher has no key to the calculator");
            answerMessages();
        }
    }
    void start()
    {
        launch();
        ready();
    }

    // Opens the calculator from the launcher and finds its keys.
    void openCalculator()
    {
        answerMessages();
        click(calculatorButton_.first, calculatorButton_.second);
        const auto until = Clock::now() + 30s;
        while (memoryPaths_.empty()) {
            if (Clock::now() > until)
                throw Trouble(label_ + "'s calculator did not open");
            std::this_thread::sleep_for(100ms);
            answerMessages();
            for (const QString& window : reader_->children(Reader::Root))
                if (mapCalculator(reader_->subtree(window)))
                    calculator_ = window;
        }
    }

    // Sends a signal, and waits for the end: its exit status.
    int end(int signal)
    {
        answerMessages();
        program_->send(signal);
        const std::optional<int> status = program_->waitForEnd(30s);
        if (!status)
            throw Trouble(label_ + " did not end after signal " + std::to_string(signal));
        drain();
        stopProgram();
        return *status;
    }

    // What the calculator shows.
    std::optional<long long> memory(int slot)
    {
        const std::optional<QString> name = reader_->name(memoryPaths_.at(static_cast<size_t>(slot)));
        const QString tail = QStringLiteral(", Recall Memory %1").arg(slot);
        if (!name || !name->endsWith(tail))
            throw Trouble(label_ + ": memory " + std::to_string(slot) + " reads \"" + name.value_or("").toStdString() + "\"");
        return shownNumber(name->chopped(tail.size()).toStdString());
    }
    std::string display() { return reader_->name(displayPath_).value_or(QString()).toStdString(); }

    // A key of the calculator: "0".."9", "+", "=", "CA", "M+1", "Mc1".
    void press(const std::string& key)
    {
        const auto it = keys_.find(key);
        if (it == keys_.end())
            throw Trouble(label_ + ": no key " + key);
        click(it->second.first, it->second.second);
    }

    // Reads the marks that came; a message box that came up is answered.
    void answerMessages()
    {
        drain();
        for (; answered_ < told_.size(); ++answered_)
            answerBox();
    }
    // Whether a message came since `since` (as counted by told().size()).
    bool toldSince(size_t since)
    {
        drain();
        return told_.size() > since;
    }

private:
    void click(int x, int y)
    {
        pointer_->click(x, y);
        lastInput_ = Clock::now();
    }

    void drain()
    {
        if (!program_)
            return;
        program_->waitFor("\x01", 2ms);  // reads what came; a wait under 1 ms would read nothing
        const std::string& out = program_->output();
        size_t end = 0;
        while ((end = out.find('\n', read_)) != std::string::npos) {
            const std::string line = out.substr(read_, end - read_);
            read_ = end + 1;
            transcript_ += line + "\n";
            if (line.starts_with("message: "))
                told_.push_back({line.substr(9), Clock::now()});
        }
    }

    // Clicks the OK of the message box that is up, and waits for it to go. A box a click meant
    // for a key under it answered is gone already.
    void answerBox()
    {
        for (const auto until = Clock::now() + 2s; Clock::now() < until; std::this_thread::sleep_for(50ms))
            for (const QString& window : reader_->children(Reader::Root)) {
                if (window == calculator_)
                    continue;
                for (const Seen& s : reader_->subtree(window)) {
                    if (s.role != PushButtonRole || s.name != "OK" || s.width <= 0)
                        continue;
                    click(s.x + s.width / 2, s.y + s.height / 2);
                    for (const auto gone = Clock::now() + 10s; Clock::now() < gone; std::this_thread::sleep_for(20ms)) {
                        const std::vector<QString> now = reader_->children(Reader::Root);
                        if (std::find(now.begin(), now.end(), window) == now.end() || !reader_->name(s.path))
                            return;
                    }
                    throw Trouble(label_ + ": the message box (" + told_.back().text + ") did not go when its OK was clicked");
                }
            }
    }

    bool mapCalculator(const std::vector<Seen>& window)
    {
        std::vector<QString> memories(5);
        std::map<std::string, std::pair<int, int>> keys;
        QString display;
        for (const Seen& s : window) {
            const std::string name = s.name.toStdString();
            const std::pair<int, int> middle{s.x + s.width / 2, s.y + s.height / 2};
            for (int slot = 1; slot <= 4; ++slot) {
                const std::string n = std::to_string(slot);
                if (name.ends_with(", Recall Memory " + n))
                    memories[static_cast<size_t>(slot)] = s.path;
                else if (name == n + ", Store/add Display to Memory " + n)
                    keys["M+" + n] = middle;
                else if (name == "Clear Memory " + n)
                    keys["Mc" + n] = middle;
            }
            if (s.role == PushButtonRole && s.width > 0 &&
                ((name.size() == 1 && std::string("0123456789+=").find(name[0]) != std::string::npos) || name == "CA"))
                keys[name] = middle;
            if (s.role == LabelRole && s.description == "Display Window")
                display = s.path;
        }
        if (keys.size() == 12 + 1 + 8 && !display.isEmpty() &&
            std::all_of(memories.begin() + 1, memories.end(), [](const QString& p) { return !p.isEmpty(); })) {
            keys_ = std::move(keys);
            displayPath_ = display;
            memoryPaths_ = std::move(memories);
            return true;
        }
        return false;
    }

    std::string errorsPath() const { return runtime_ + "/errors-" + std::to_string(runs_) + ".txt"; }

    void stopProgram()
    {
        reader_.reset();
        program_.reset();
        calculator_.clear();
        memoryPaths_.clear();
    }

    std::string label_, home_, runtime_;
    kepttest::XServer x_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<kepttest::Program> program_;
    std::unique_ptr<Reader> reader_;
    int runs_ = 0;
    size_t read_ = 0, answered_ = 0;
    QString calculator_;
    std::pair<int, int> calculatorButton_{0, 0};
    std::map<std::string, std::pair<int, int>> keys_;
    QString displayPath_;
    std::vector<QString> memoryPaths_;
    std::vector<Told> told_;
    std::string transcript_;
    Clock::time_point lastInput_ = Clock::now();
};

}  // namespace twoprograms
