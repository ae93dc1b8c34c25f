// One running program per user, display and kept-work folder: a second start hands over to the
// running program and ends with 0, a --fresh it cannot honour is told, a socket left by a killed
// program or a program that does not answer never stops a start, and another kept-work folder
// runs a copy of its own. Real processes on the headless platform, each test with state
// folders of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/single_instance.h"
#include "kept/state_file.h"
#include "kept_fixture.h"
#include "program_process.h"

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

TEST(SecondStart, TwoStartsAtOnceLeaveOneRunning)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder t;
        const SocketRemoved removed{socketOf(t.path())};
    const SocketRemoved removed{socketOf(t.path())};
        Program one(t.path()), two(t.path());
        std::optional<int> oneEnded, twoEnded;
        for (const auto until = std::chrono::steady_clock::now() + 60s;
             !oneEnded && !twoEnded && std::chrono::steady_clock::now() < until;) {
            oneEnded = one.waitForEnd(0ms);
            twoEnded = two.waitForEnd(0ms);
        }
        ASSERT_NE(oneEnded.has_value(), twoEnded.has_value()) << "not one of them ended";
        const int status = oneEnded ? *oneEnded : *twoEnded;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        Program& running = oneEnded ? two : one;
        EXPECT_TRUE(running.waitFor("painted", 60s)) << "the one left showed no window";
        EXPECT_TRUE(stillRuns(running));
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
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::write(fd, row.bytes.data(), row.bytes.size()), static_cast<ssize_t>(row.bytes.size()));
        Program b(t.path());
        EXPECT_TRUE(endedWithZero(b));
        ::close(fd);
    }
    EXPECT_TRUE(stillRuns(a));
    EXPECT_EQ(runningWith(t.path()), 1);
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
