// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running program per user, display and kept-work folder: a second start hands over to the
// running program and ends with 0, a --fresh it cannot honour is told, a socket left by a killed
// program or a program that does not answer never stops a start, and another kept-work folder
// runs a copy of its own. Real processes on the headless platform, each test with state
// folders of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <algorithm>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/activation.h"
#include "app/single_instance.h"
#include "kept/document.h"
#include "kept/state_file.h"
#include "kept_fixture.h"
#include "program_process.h"
#include "shell_output.h"
#include "x_client.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kepttest::Program;
using kepttest::TempFolder;

const std::string FreshMessage =
    "message: Vantorel: Vantorel is already running, so --fresh cannot take effect. Quit Vantorel first, then "
    "start it with --fresh.";

// The socket a program on the headless platform with its state under `stateHome` listens on.
std::string socketOf(const std::string& stateHome)
{
    const QString folder = app::socketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
    return app::socketPath(folder, app::instanceName(::geteuid(), QStringLiteral("offscreen"),
                                                     kept::stateFolder(stateHome.c_str(), nullptr)))
        .toStdString();
}

// A program killed at the end of a test leaves its socket: it goes with the test.
struct SocketRemoved {
    std::string path;
    ~SocketRemoved() { ::unlink(path.c_str()); }
};

// The program's processes running with their state under `stateHome`.
int runningWith(const std::string& stateHome)
{
    const fs::path program = fs::canonical(VANTOREL_PROGRAM);
    const std::string setting = "XDG_STATE_HOME=" + stateHome;
    int found = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        if (fs::read_symlink(entry.path() / "exe", ignored) != program)
            continue;
        std::ifstream in(entry.path() / "environ", std::ios::binary);
        const std::string env((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t from = 0; from < env.size();) {
            const size_t end = std::min(env.find('\0', from), env.size());
            if (env.compare(from, end - from, setting) == 0) {
                ++found;
                break;
            }
            from = end + 1;
        }
    }
    return found;
}

// It ended by itself with 0.
::testing::AssertionResult endedWithZero(Program& p)
{
    const std::optional<int> status = p.waitForEnd(60s);
    if (!status)
        return ::testing::AssertionFailure() << "it still runs";
    if (!WIFEXITED(*status))
        return ::testing::AssertionFailure() << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    if (WEXITSTATUS(*status) != 0)
        return ::testing::AssertionFailure() << "ended with " << WEXITSTATUS(*status);
    return ::testing::AssertionSuccess();
}

bool stillRuns(Program& p) { return !p.waitForEnd(0ms); }

// A connection to the socket at `path`, or -1; while the listener's queue is full it waits for
// room, a second at most.
int connectTo(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const timeval second{1, 0};
    if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second) == 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

const std::string Mark = "vantorel hand-over 2\n";

// A hand-over as a second start sends it: its length in four bytes, the mark, the token and each
// argument, each ended by a zero byte.
std::string handOverBytes(const std::string& token, const std::vector<std::string>& arguments,
                          const std::string& mark = Mark)
{
    std::string body = mark + token + '\0';
    for (const std::string& a : arguments)
        body += a + '\0';
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((body.size() >> (8 * (3 - i))) & 0xff);
    return bytes + body;
}

// A hand-over of `size` bytes: no token, and one argument of a's.
std::string handOverOf(size_t size) { return handOverBytes("", {std::string(size - 4 - Mark.size() - 2, 'a')}); }

// The handles a process holds open; those of a kind ("socket:") where one is named.
int handlesOf(pid_t pid, const std::string& kind = {})
{
    std::error_code ignored;
    const fs::directory_iterator folder("/proc/" + std::to_string(pid) + "/fd", ignored);
    return static_cast<int>(std::count_if(fs::begin(folder), fs::end(folder), [&kind](const fs::directory_entry& e) {
        std::error_code gone;
        return fs::read_symlink(e.path(), gone).string().starts_with(kind);
    }));
}

enum class Heard { Taken, LetGo, Nothing };

// What the program did with a connection within `limit`: answered it, or let it go unanswered.
// Every 100 ms meanwhile `meanwhile` runs (a trickle's next byte).
Heard heardOn(int fd, std::chrono::milliseconds limit, const std::function<void()>& meanwhile = {})
{
    for (const auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            if (meanwhile)
                meanwhile();
            continue;
        }
        char answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, MSG_DONTWAIT);
        if (n == 1)
            return answer == 'k' ? Heard::Taken : Heard::LetGo;
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Heard::LetGo;
    }
    return Heard::Nothing;
}

std::string nameOf(Heard h) { return h == Heard::Taken ? "taken" : h == Heard::LetGo ? "let go" : "nothing"; }

// A local process flooding the socket from threads of its own while it lives, each opening
// connections in a loop and holding them open until the program lets them go, its oldest closed
// past a hundred; every tenth trickles a hand-over a byte at a time, and every tenth sends far
// more than a hand-over can be. It notes the most handles the program held meanwhile.
class Flood {
public:
    static constexpr size_t Threads = 4, Held = 100;

    Flood(std::string path, pid_t program) : path_(std::move(path)), program_(program)
    {
        for (size_t i = 0; i < Threads; ++i)
            threads_.emplace_back([this] { run(); });
    }
    ~Flood()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    // Waits, for at most `limit`, until it has opened `count` connections.
    bool opened(int count, std::chrono::milliseconds limit) const
    {
        for (const auto until = std::chrono::steady_clock::now() + limit; opened_ < count;) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    int mostHandles() const { return most_; }

private:
    struct Connection {
        int fd;
        enum { Silent, Trickles, TooMuch } kind;
        size_t sent = 0;
    };

    void run()
    {
        const std::string trickled = handOverOf(app::SingleInstance::MaxMessage);
        // A length at the limit, then bytes without end.
        const std::string junk(64 * 1024, 'x'), tooMuch = trickled.substr(0, 4) + junk;
        std::deque<Connection> held;
        auto lastRound = std::chrono::steady_clock::now();
        while (!stop_) {
            if (const int fd = connectTo(path_); fd >= 0) {
                const int n = ++opened_;
                held.push_back({fd, n % 10 == 0 ? Connection::Trickles : n % 10 == 1 ? Connection::TooMuch : Connection::Silent});
            } else {
                std::this_thread::sleep_for(100us);  // refused
            }
            // Those the program let go make room; those it keeps are held while there is room.
            if (held.size() > Held)
                std::erase_if(held, [](const Connection& c) {
                    pollfd p{c.fd, 0, 0};
                    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR)) && ::close(c.fd) == 0;
                });
            if (held.size() > Held) {
                ::close(held.front().fd);
                held.pop_front();
            }
            if (std::chrono::steady_clock::now() - lastRound < 10ms)
                continue;
            lastRound = std::chrono::steady_clock::now();
            for (Connection& c : held) {
                ssize_t n = 0;
                if (c.kind == Connection::Trickles && c.sent < trickled.size())
                    n = ::send(c.fd, &trickled[c.sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (c.kind == Connection::TooMuch) {
                    const std::string& next = c.sent == 0 ? tooMuch : junk;
                    n = ::send(c.fd, next.data(), next.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                c.sent += static_cast<size_t>(std::max<ssize_t>(n, 0));
            }
            for (int now = handlesOf(program_), most = most_; now > most && !most_.compare_exchange_weak(most, now);) {
            }
        }
        for (const Connection& c : held)
            ::close(c.fd);
    }

    const std::string path_;
    const pid_t program_;
    std::atomic<bool> stop_{false};
    std::atomic<int> opened_{0}, most_{0};
    std::vector<std::thread> threads_;
};

TEST(SecondStart, HandsOverToTheRunningProgramAndEnds)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    Program b(t.path());
    ASSERT_TRUE(b.started());
    EXPECT_TRUE(endedWithZero(b));
    EXPECT_FALSE(b.waitFor("painted", 5s)) << "the second start showed a window of its own";
    EXPECT_TRUE(stillRuns(a));
    EXPECT_EQ(runningWith(t.path()), 1);
}

// The message box waits for its answer while later starts still hand over.
TEST(SecondStart, FreshIsToldAndLaterStartsStillHandOver)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    Program fresh(t.path(), {}, {"--fresh"});
    EXPECT_TRUE(endedWithZero(fresh));
    ASSERT_TRUE(a.waitFor(FreshMessage, 30s)) << a.output();
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--fresh"}}) {
        Program later(t.path(), {}, arguments);
        EXPECT_TRUE(endedWithZero(later)) << (arguments.empty() ? "without options" : "with --fresh");
    }
    EXPECT_TRUE(stillRuns(a));
    EXPECT_EQ(runningWith(t.path()), 1);
}

TEST(SecondStart, TheSocketOfAKilledProgramDoesNotStopTheNext)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    {
        Program killed(t.path());
        ASSERT_TRUE(killed.waitFor("painted", 60s)) << "the program did not show its window";
        killed.send(SIGKILL);
        ASSERT_TRUE(killed.waitForEnd(30s));
    }
    ASSERT_TRUE(fs::is_socket(socketOf(t.path()))) << "the killed program left no socket behind";
    Program c(t.path());
    ASSERT_TRUE(c.waitFor("painted", 60s)) << "the start after the killed program showed no window";
    Program d(t.path());
    EXPECT_TRUE(endedWithZero(d));
    EXPECT_TRUE(stillRuns(c));
    EXPECT_EQ(runningWith(t.path()), 1);
}

TEST(SecondStart, AnotherKeptWorkFolderRunsACopyOfItsOwn)
{
    TempFolder t1, t2;
    const SocketRemoved removed1{socketOf(t1.path())}, removed2{socketOf(t2.path())};
    Program a(t1.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    Program b(t2.path());
    EXPECT_TRUE(b.waitFor("painted", 60s)) << "the start with another folder showed no window";
    EXPECT_TRUE(stillRuns(a));
    EXPECT_TRUE(stillRuns(b));
}

// A program stopped (SIGSTOP) takes connections through the system but answers none.
TEST(SecondStart, AProgramThatDoesNotAnswerLeavesTheStartToRunOnItsOwn)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    a.send(SIGSTOP);
    Program b(t.path());
    const bool shown = b.waitFor("painted", 60s);
    a.send(SIGCONT);
    ASSERT_TRUE(shown) << "the start waited for a program that does not answer";
    EXPECT_TRUE(stillRuns(b));
    // The copy did not take the socket: the next start still hands over to the first.
    b.send(SIGKILL);
    ASSERT_TRUE(b.waitForEnd(30s));
    Program c(t.path());
    EXPECT_TRUE(endedWithZero(c));
    EXPECT_TRUE(stillRuns(a));
    EXPECT_EQ(runningWith(t.path()), 1);
}

TEST(SecondStart, StartsAtOnceLeaveOneRunning)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder t;
        const SocketRemoved removed{socketOf(t.path())};
        std::vector<std::unique_ptr<Program>> starts;
        for (int i = 0; i < 3; ++i)
            starts.push_back(std::make_unique<Program>(t.path()));
        std::vector<std::optional<int>> ended(starts.size());
        const auto endedCount = [&ended] { return std::count_if(ended.begin(), ended.end(), [](auto& e) { return e.has_value(); }); };
        for (const auto until = std::chrono::steady_clock::now() + 60s;
             endedCount() < 2 && std::chrono::steady_clock::now() < until;)
            for (size_t i = 0; i < starts.size(); ++i)
                if (!ended[i])
                    ended[i] = starts[i]->waitForEnd(0ms);
        ASSERT_EQ(endedCount(), 2) << "not all but one ended";
        for (size_t i = 0; i < starts.size(); ++i) {
            if (ended[i]) {
                EXPECT_TRUE(WIFEXITED(*ended[i]) && WEXITSTATUS(*ended[i]) == 0) << "status " << *ended[i];
                continue;
            }
            EXPECT_TRUE(starts[i]->waitFor("painted", 60s)) << "the one left showed no window";
            EXPECT_TRUE(stillRuns(*starts[i]));
        }
        EXPECT_EQ(runningWith(t.path()), 1);
    }
}

// Whatever else reaches the socket (only the user's own programs can) is let go.
TEST(SecondStart, ConnectionsThatSayNothingUsefulDoNotStopAHandOver)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    const std::string path = socketOf(t.path());
    ASSERT_LT(path.size(), sizeof(sockaddr_un{}.sun_path));
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"nothing", ""},
        {"not a hand-over", "GET / HTTP/1.0\r\n\r\n"},
        {"a length past the limit", std::string("\xff\xff\xff\xff", 4)},
        {"a hand-over cut short", std::string("\0\0\0\x40vantorel", 12)},
        {"another mark", std::string("\0\0\0\x05hello", 9)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int fd = connectTo(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, row.bytes.data(), row.bytes.size()), static_cast<ssize_t>(row.bytes.size()));
        Program b(t.path());
        EXPECT_TRUE(endedWithZero(b));
        ::close(fd);
    }
    EXPECT_TRUE(stillRuns(a));
    EXPECT_EQ(runningWith(t.path()), 1);
}

// Each connection is given what a hand-over can need, and no more: the longest is answered, one a
// byte longer is let go, and one that stops short or keeps trickling is let go once its time is
// up. Generous limits: the outcomes count, not how soon they come.
TEST(SecondStart, AConnectionIsGivenWhatAHandOverNeedsAndNoMore)
{
    TempFolder t;
    const SocketRemoved removed{socketOf(t.path())};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    const size_t longest = app::SingleInstance::MaxMessage;
    const struct {
        const char* name;
        std::string bytes;
        bool trickled;  // one byte each 100 ms, far slower than its time allows
        Heard heard;
    } rows[] = {
        {"the longest hand-over", handOverOf(longest), false, Heard::Taken},
        {"a hand-over a byte longer", handOverOf(longest + 1), false, Heard::LetGo},
        {"a hand-over that stops short", handOverOf(100).substr(0, 99), false, Heard::LetGo},
        {"a hand-over trickled", handOverOf(longest), true, Heard::LetGo},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int fd = connectTo(socketOf(t.path()));
        ASSERT_GE(fd, 0);
        size_t sent = row.trickled ? 1 : row.bytes.size();
        ASSERT_EQ(::send(fd, row.bytes.data(), sent, MSG_NOSIGNAL), static_cast<ssize_t>(sent));
        const Heard heard = heardOn(fd, 60s, [&] {
            if (row.trickled && ::send(fd, &row.bytes[sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                ++sent;
        });
        EXPECT_EQ(nameOf(heard), nameOf(row.heard)) << "after " << sent << " bytes";
        ::close(fd);
    }
    EXPECT_TRUE(stillRuns(a));
}

// A local process connecting in a loop: the program holds a few of its connections at a time,
// a second start during the flood is handed over, the program takes hand-overs as before once
// it ends, and a save during another flood is written as the program ends.
TEST(SecondStart, AFloodOfConnectionsHoldsFewHandlesAndStopsNoHandOverNorSave)
{
    TempFolder t;
    const fs::path file = fs::path(t.path()) / "vantorel" / "work.json";
    const std::string path = socketOf(t.path());
    const SocketRemoved removed{path};
    Program a(t.path());
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    const int before = handlesOf(a.pid()), socketsBefore = handlesOf(a.pid(), "socket:");
    // The flood's own, and a few for the save and whatever else the program opens meanwhile.
    const int bound = before + app::SingleInstance::MaxConnections + 16;
    {
        const Flood flood(path, a.pid());
        ASSERT_TRUE(flood.opened(2000, 60s)) << "the flood did not get going";
        for (int start = 0; start < 3; ++start) {
            Program b(t.path());
            EXPECT_TRUE(endedWithZero(b)) << "start " << start << " during the flood was not handed over";
        }
        EXPECT_LE(flood.mostHandles(), bound) << before << " before the flood";
    }
    // Its connections all let go, a hand-over that comes in two pieces has its place again.
    for (int i = 0; i < 1000 && handlesOf(a.pid(), "socket:") > socketsBefore; ++i)
        std::this_thread::sleep_for(10ms);
    const std::string twoPieces = handOverOf(100);
    const int fd = connectTo(path);
    ASSERT_GE(fd, 0);
    ::send(fd, twoPieces.data(), 50, MSG_NOSIGNAL);
    std::this_thread::sleep_for(50ms);
    ::send(fd, twoPieces.data() + 50, 50, MSG_NOSIGNAL);
    EXPECT_EQ(nameOf(heardOn(fd, 60s)), nameOf(Heard::Taken)) << "a hand-over in two pieces after the flood";
    ::close(fd);
    Program c(t.path());
    EXPECT_TRUE(endedWithZero(c)) << "a start after the flood was not handed over";

    // The program's work was never written: only the end's save can write it now.
    ASSERT_FALSE(fs::exists(file));
    {
        const Flood flood(path, a.pid());
        ASSERT_TRUE(flood.opened(2000, 60s)) << "the flood did not get going";
        a.send(SIGTERM);
        EXPECT_TRUE(endedWithZero(a)) << "the end during the flood";
        EXPECT_LE(flood.mostHandles(), bound) << before << " before the flood";
    }
    ASSERT_TRUE(fs::exists(file)) << "the save during the flood wrote nothing";
    EXPECT_NO_THROW(kept::windowsOf(kepttest::contentsOf(file)));
}

// On an X server of its own with no window manager, where the stacking order shows what is in
// front: the program with another of its windows over the launcher.
class LauncherOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (outputOf("command -v Xvfb && command -v xdotool && command -v xwininfo").find("xwininfo") == std::string::npos)
            GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo";
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        removed.path = app::socketPath(app::socketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()),
                                       app::instanceName(::geteuid(), app::displayKey("xcb", QString::fromStdString(x.display()), {}),
                                                         kept::stateFolder(t.path().c_str(), nullptr)))
                           .toStdString();
        a = std::make_unique<Program>(t.path(), onX());
        ASSERT_TRUE(a->waitFor("painted", 60s)) << "the program did not show its window";
        // "Unit Conver.", the launcher's button at 0,360 twips, 1935 by 375: at 96 dots an inch.
        outputOf(search() + " mousemove --window %1 64 37 click 1");
        for (int i = 0; i < 200 && windows().size() < 2; ++i)
            std::this_thread::sleep_for(5ms);
        ASSERT_EQ(windows().size(), 2u) << "the click opened no window";
        launcher = shownLauncher();
        other = windows()[0] == launcher ? windows()[1] : windows()[0];
        outputOf(on() + "xdotool windowraise " + std::to_string(other));
        ASSERT_EQ(inFront(), other) << "the other window did not come over the launcher";
    }

    // The program's settings on this display; `more` besides.
    std::vector<std::string> onX(std::vector<std::string> more = {}) const
    {
        // The X libraries' own allocations count as leaks at the end; the ends tested here are ours.
        more.insert(more.end(), {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
        return more;
    }
    std::string on() const { return "DISPLAY=" + x.display() + " "; }
    std::string search() const { return on() + "xdotool search --onlyvisible --pid " + std::to_string(a->pid()) + " --name ."; }
    // The program's windows on the screen.
    std::vector<unsigned long> windows() const
    {
        std::vector<unsigned long> ids;
        std::istringstream in(outputOf(search()));
        for (unsigned long id = 0; in >> id;)
            ids.push_back(id);
        return ids;
    }
    // The launcher's window on the screen, or 0. Its title names the program (xdotool takes any
    // one condition unless told all).
    unsigned long shownLauncher() const
    {
        std::istringstream in(outputOf(on() + "xdotool search --all --onlyvisible --pid " + std::to_string(a->pid()) +
                                       " --name 'Vantorel'"));
        unsigned long id = 0;
        return in >> id ? id : 0;
    }
    // The program's top-level window in front: xwininfo names the root's children from the top down.
    unsigned long inFront() const
    {
        const std::vector<unsigned long> ours = windows();
        std::istringstream in(outputOf(on() + "xwininfo -root -children"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string id;
            words >> id;
            if (id.starts_with("0x"))
                if (const unsigned long window = std::stoul(id, nullptr, 16); std::ranges::find(ours, window) != ours.end())
                    return window;
        }
        return 0;
    }
    // Waits a while for `holds`.
    template <class Condition>
    static bool soon(Condition holds)
    {
        for (int i = 0; i < 400 && !holds(); ++i)
            std::this_thread::sleep_for(5ms);
        return holds();
    }

    kepttest::XServer x;
    TempFolder t;
    SocketRemoved removed;
    std::unique_ptr<Program> a;
    unsigned long launcher = 0, other = 0;
};

TEST_F(LauncherOnX, TheLauncherComesToTheFrontOnAnXDisplay)
{
    Program b(t.path(), onX());
    EXPECT_TRUE(endedWithZero(b));
    EXPECT_TRUE(soon([this] { return inFront() == launcher; }));
    EXPECT_EQ(inFront(), launcher);
    EXPECT_TRUE(stillRuns(*a));
}

// A second start as a desktop makes it, with a start-up id that carries the time of the user's
// action: the running program ends the launch once, and the launcher is in front with the
// keyboard, its last user action the launch's. The launcher open behind another window, or
// closed (then shown anew); an id that needs quoting in the message, or not.
TEST_F(LauncherOnX, AStartUpIdIsCompletedOnceAndItsTimeActivatesTheLauncher)
{
    kepttest::XClient desktop(x.display());
    ASSERT_TRUE(desktop.connected());
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "the launcher closed" : "the launcher behind another window");
        if (closed) {
            desktop.close(static_cast<xcb_window_t>(launcher));
            ASSERT_TRUE(soon([this] { return windows().size() == 1; })) << "the launcher did not close";
            ASSERT_EQ(shownLauncher(), 0u);
        }
        // Taken after the launcher closed: the server takes no focus change older than the last.
        const std::optional<uint32_t> time = desktop.serverTime();
        ASSERT_TRUE(time.has_value());
        const std::string id = (closed ? std::string("test \"launch\" 2") : std::string("test-launch-1")) + "_TIME" +
                               std::to_string(*time);
        const size_t heardBefore = desktop.messages(0ms).size();
        Program b(t.path(), onX({"DESKTOP_STARTUP_ID=" + id}));
        EXPECT_TRUE(endedWithZero(b));
        ASSERT_TRUE(soon([this] { return shownLauncher() != 0 && inFront() == shownLauncher(); }))
            << "the launcher did not come to the front";
        const auto shown = static_cast<xcb_window_t>(shownLauncher());
        EXPECT_TRUE(soon([&] { return desktop.focus() == shown; })) << "the launcher does not have the keyboard";
        EXPECT_EQ(desktop.cardinal(shown, "_NET_WM_USER_TIME"), time);
        // Whatever else comes has a second to come.
        const std::vector<std::string>& heard = desktop.messages(1000ms);
        ASSERT_EQ(heard.size(), heardBefore + 1) << (heard.empty() ? "" : heard.back());
        EXPECT_EQ(kepttest::startupValue(heard.back(), "remove", "ID"), std::optional<std::string>(id)) << heard.back();
        EXPECT_TRUE(stillRuns(*a));
    }
}

// Where a window manager takes requests to activate a window, the running program asks it for
// the launcher with the time of the user's action, as a program asking for itself.
TEST_F(LauncherOnX, AWindowManagerIsAskedToActivateTheLauncherWithTheLaunchsTime)
{
    kepttest::XClient desktop(x.display());
    ASSERT_TRUE(desktop.connected());
    desktop.offerActivation();
    const std::optional<uint32_t> time = desktop.serverTime();
    ASSERT_TRUE(time.has_value());
    const std::string id = "test-launch-3_TIME" + std::to_string(*time);
    Program b(t.path(), onX({"DESKTOP_STARTUP_ID=" + id}));
    EXPECT_TRUE(endedWithZero(b));
    const kepttest::XClient::ActivationRequest asked{static_cast<xcb_window_t>(launcher), 1, *time};
    EXPECT_TRUE(soon([&] {
        const auto& requests = (desktop.messages(10ms), desktop.activationRequests());
        return std::ranges::find(requests, asked) != requests.end();
    })) << desktop.activationRequests().size() << " requests, none for the launcher with the launch's time";
    EXPECT_EQ(desktop.cardinal(static_cast<xcb_window_t>(launcher), "_NET_WM_USER_TIME"), time);
    const std::vector<std::string>& heard = desktop.messages(1000ms);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(kepttest::startupValue(heard[0], "remove", "ID"), std::optional<std::string>(id)) << heard[0];
}

TEST(SocketName, TheDisplayCountsAsThePlatformShowsIt)
{
    const struct {
        const char* platform;
        const char* x11;
        const char* wayland;
        const char* key;
    } rows[] = {
        {"xcb", ":0", "", "xcb::0"},
        {"xcb", ":0.0", "wayland-0", "xcb::0"},
        {"xcb", ":1", "", "xcb::1"},
        {"xcb", "localhost:10.0", "", "xcb:localhost:10"},
        {"wayland", ":0", "wayland-1", "wayland:wayland-1"},
        {"wayland", "", "", "wayland:wayland-0"},
        {"offscreen", ":0", "wayland-0", "offscreen"},
        {"minimal", "", "", "minimal"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(app::displayKey(row.platform, row.x11, row.wayland).toStdString(), row.key)
            << row.platform << " " << row.x11 << " " << row.wayland;
}

TEST(SocketName, TheToolkitsDisplayOptionNamesTheXDisplay)
{
    const struct {
        std::vector<const char*> argv;
        const char* display;
    } rows[] = {
        {{"vantorel"}, ":0"},
        {{"vantorel", "-display", ":3"}, ":3"},
        {{"vantorel", "--display", "host:1.0", "--fresh"}, "host:1.0"},
        {{"vantorel", "--fresh", "-display"}, ":0"},
        {{"vantorel", "-platform", "xcb", "-style", "fusion"}, ":0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(app::x11DisplayOf(static_cast<int>(row.argv.size()), row.argv.data(), ":0").toStdString(), row.display)
            << row.argv.size() << " arguments";
}

// The expected names: the first 16 hex digits of SHA-256 over "uid\0display\0folder", worked
// out with another tool.
TEST(SocketName, IsAShortHashOfUserDisplayAndFolder)
{
    EXPECT_EQ(app::instanceName(1000, "offscreen", "/home/someone/.local/state/vantorel").toStdString(),
              "vantorel-591d6f9eb4e86149");
    EXPECT_EQ(app::instanceName(0, "xcb::0", "/srv/state/vantorel").toStdString(), "vantorel-539849731a748ec2");
    const QString base = app::instanceName(1000, "xcb::0", "/a/vantorel");
    EXPECT_NE(app::instanceName(1001, "xcb::0", "/a/vantorel"), base);
    EXPECT_NE(app::instanceName(1000, "xcb::1", "/a/vantorel"), base);
    EXPECT_NE(app::instanceName(1000, "xcb::0", "/b/vantorel"), base);
    EXPECT_NE(app::instanceName(1000, "xcb::0", ""), base);
}

TEST(SocketName, APathTooLongForASocketIsNone)
{
    const QString name = app::instanceName(1000, "offscreen", "/x");
    const QString shortFolder = QStringLiteral("/run/user/1000");
    EXPECT_EQ(app::socketPath(shortFolder, name), shortFolder + "/" + name);
    // 107 bytes and its end: the most an address holds.
    const QString longest = QStringLiteral("/") + QString(106 - 1 - name.size(), QLatin1Char('f'));
    EXPECT_EQ(app::socketPath(longest, name).size(), 107);
    EXPECT_TRUE(app::socketPath(longest + "f", name).isEmpty());
    EXPECT_TRUE(app::socketPath(QString(), name).isEmpty());
}

// The token goes with the arguments when it is plain printable text of at most 512 bytes;
// anything else is dropped by the receiver, and by the sender too, while the arguments come.
TEST(HandOver, CarriesAPlainTokenWithTheArguments)
{
    const std::string longest(512, 'x');
    const struct {
        const char* name;
        std::string token;
        std::vector<std::string> arguments;
        bool plain;
    } rows[] = {
        {"a start-up id", "lxpanel/vantorel/4123-0-host_TIME23456789", {"--fresh"}, true},
        {"an activation token", "3b2f0c1e-7d5a-4c1b-9a7e-2f9d1c0b8a6e", {}, true},
        {"a token with spaces and quotes", "id \"with\" \\spaces_TIME7", {"-style", "fusion"}, true},
        {"the longest token", longest, {"--fresh"}, true},
        {"no token", "", {"--fresh", "-name", "x"}, false},
        {"a token a byte too long", longest + "x", {"--fresh"}, false},
        {"a token with a control byte", "abc\x01" "def", {"--fresh"}, false},
        {"a token with a tab", "abc\tdef", {}, false},
        {"a token with a newline", "abc\n", {"--fresh"}, false},
        {"a token with a delete byte", "abc\x7f", {"--fresh"}, false},
        {"a token in UTF-8", "caf\xc3\xa9", {"--fresh"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool bad = true;
        const std::optional<app::HandOver> in = app::handOverIn(QByteArray::fromStdString(handOverBytes(row.token, row.arguments)), bad);
        EXPECT_FALSE(bad);
        ASSERT_TRUE(in.has_value());
        EXPECT_EQ(in->token.toStdString(), row.plain ? row.token : "");
        QStringList arguments;
        for (const std::string& a : row.arguments)
            arguments.append(QString::fromStdString(a));
        EXPECT_EQ(in->arguments, arguments);
        // The sender sends only a plain token.
        const QByteArray sent = app::handOverMessage({arguments, QByteArray::fromStdString(row.token)});
        EXPECT_EQ(sent.toStdString(), handOverBytes(row.plain ? row.token : "", row.arguments));
    }
}

TEST(HandOver, WhatIsNoWholeHandOverIsNone)
{
    const std::string whole = handOverBytes("id_TIME1", {"--fresh"});
    std::string unended = whole;
    unended.back() = 'x';
    const struct {
        const char* name;
        std::string bytes;
        bool bad;  // can never be one; else more may come
    } rows[] = {
        {"the former version", handOverBytes("--fresh", {}, "vantorel hand-over 1\n"), true},
        {"the mark alone, no token", std::string("\0\0\0\x15", 4) + Mark, true},
        {"its last byte still to come", whole.substr(0, whole.size() - 1), false},
        {"not ended by a zero byte", unended, true},
        {"a length past the limit", std::string("\0\0\x20\0", 4) + Mark, true},
        {"the length alone", whole.substr(0, 4), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool bad = !row.bad;
        EXPECT_FALSE(app::handOverIn(QByteArray::fromStdString(row.bytes), bad).has_value());
        EXPECT_EQ(bad, row.bad);
    }
}

// The start-up id counts on X and the activation token on Wayland, read by the second start on
// the platform both programs share.
TEST(HandOver, TheTokenIsThePlatformsOwn)
{
    const struct {
        const char* platform;
        const char* startupId;
        const char* activationToken;
        const char* token;
    } rows[] = {
        {"xcb", "id_TIME5", "token", "id_TIME5"},
        {"xcb", "", "token", ""},
        {"xcb", "id\x01", "token", ""},
        {"wayland", "id_TIME5", "token", "token"},
        {"wayland-egl", "", "token", "token"},
        {"wayland", "id_TIME5", "", ""},
        {"offscreen", "id_TIME5", "token", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(app::launchTokenFor(row.platform, row.startupId, row.activationToken).toStdString(), row.token)
            << row.platform << " " << row.startupId << " " << row.activationToken;
}

// The X server's time in a start-up id: the digits after its last "_TIME", as desktops read
// them, and only a time the server can have (32 bits, not 0, which it takes for "now").
TEST(StartupNotification, TheIdCarriesTheTimeOfTheUsersAction)
{
    const struct {
        const char* id;
        std::optional<uint32_t> time;
    } rows[] = {
        {"lxpanel/vantorel/4123-0-host_TIME23456789", 23456789u},
        {"kwin-4123_TIME1", 1u},
        {"a_TIME12_TIME34", 34u},
        {"a_TIME56+1", 56u},
        {"a_TIME4294967295", 4294967295u},
        {"a_TIME4294967296", std::nullopt},
        {"a_TIME99999999999999999999999", std::nullopt},
        {"a_TIME0", std::nullopt},
        {"a_TIME", std::nullopt},
        {"a_TIMEx12", std::nullopt},
        {"a_time12", std::nullopt},
        {"3b2f0c1e-7d5a-4c1b-9a7e-2f9d1c0b8a6e", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(app::startupTime(row.id), row.time) << row.id;
}

// The message that ends a launch: its value as it is where that reads back whole, quoted
// where a space, quote or backslash would otherwise end it or be taken for quoting; read back
// by the start-up notification protocol's own rules, it is the id.
TEST(StartupNotification, TheRemovalQuotesTheIdWhereItMust)
{
    const struct {
        const char* id;
        const char* message;
    } rows[] = {
        {"kwin-4123_TIME1", "remove: ID=kwin-4123_TIME1"},
        {"a=b:c_TIME1", "remove: ID=a=b:c_TIME1"},
        {"two words_TIME1", "remove: ID=\"two words_TIME1\""},
        {"say \"hi\"", "remove: ID=\"say \\\"hi\\\"\""},
        {"back\\slash", "remove: ID=\"back\\\\slash\""},
        {"", "remove: ID=\"\""},
    };
    for (const auto& row : rows) {
        const std::string message = app::startupRemoval(row.id).toStdString();
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(kepttest::startupValue(message, "remove", "ID"), std::optional<std::string>(row.id)) << message;
    }
}

TEST(SocketFolder, TheRuntimeFolderWhenPrivateElseOneOfTheUsersOwn)
{
    TempFolder runtime, temporary;
    const QString r = QString::fromStdString(runtime.path()), tmp = QString::fromStdString(temporary.path());
    const QString own = tmp + QStringLiteral("/vantorel-%1").arg(::geteuid());
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    EXPECT_EQ(app::socketFolder(r, tmp), r);
    EXPECT_EQ(app::socketFolder(r + "/", tmp), r);

    // Others may enter it, or there is none: the user's own folder in the temporary one, made
    // for others to stay out.
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0755), 0);
    EXPECT_EQ(app::socketFolder(r, tmp), own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(app::socketFolder(QString(), tmp), own);
    EXPECT_EQ(app::socketFolder(QStringLiteral("relative/run"), tmp), own);

    // A folder of that name that others may enter, or a link, is not taken.
    ASSERT_EQ(::chmod(own.toLocal8Bit().constData(), 0755), 0);
    EXPECT_TRUE(app::socketFolder(QString(), tmp).isEmpty());
    ASSERT_EQ(::rmdir(own.toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(runtime.path().c_str(), own.toLocal8Bit().constData()), 0);
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    EXPECT_TRUE(app::socketFolder(QString(), tmp).isEmpty());
    EXPECT_TRUE(app::socketFolder(QString(), QString()).isEmpty());
}

}  // namespace
