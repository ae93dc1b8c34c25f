// The real program, ended by SIGTERM, SIGHUP or SIGINT (a logout, a closed terminal, Ctrl+C),
// writes the work it holds and ends with 0, also while a message box waits for an answer. On
// the headless platform no input comes, so the one-second save never starts and only the end
// can write the file; on an X server of its own a click opens a window just before the signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kept/document.h"
#include "kept_fixture.h"
#include "shell_output.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string contentsOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program started on the headless platform with its state under `stateHome`; it writes
// "painted" to its standard output once its first window is on the screen.
class Program {
public:
    // `settings`: more variables, NAME=value, over the headless platform and the rest.
    explicit Program(const std::string& stateHome, std::vector<std::string> settings = {})
    {
        std::vector<std::string> env = std::move(settings);
        env.insert(env.end(), {"XDG_STATE_HOME=" + stateHome, "QT_QPA_PLATFORM=offscreen", "VANTOREL_STARTUP_MARKS=1"});
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        // The first of a name counts.
        std::vector<std::string> seen;
        std::erase_if(env, [&seen](const std::string& entry) {
            const std::string name = entry.substr(0, entry.find('='));
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                return true;
            seen.push_back(name);
            return false;
        });
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char program[] = VANTOREL_PROGRAM;
        char* argv[] = {program, nullptr};
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execve(program, argv, envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = out[0];
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            ::close(output_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads its output until `mark` shows, for at most `limit`.
    bool waitFor(const std::string& mark, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::string read;
        while (read.find(mark) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[256];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            read.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    void send(int signal) const { ::kill(pid_, signal); }

    // How it ended, or nullopt if it still runs after `limit`.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// A virtual X server of its own, for a user's clicks; empty display when it does not
// start.
class XServer {
public:
    XServer()
    {
        int number[2];
        if (::pipe(number) != 0)
            return;
        const std::string fd = std::to_string(number[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(number[0]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(number[1]);
        std::string read;
        char c = 0;
        pollfd p{number[0], POLLIN, 0};
        while (pid_ > 0 && ::poll(&p, 1, 20000) > 0 && ::read(number[0], &c, 1) == 1 && c != '\n')
            read += c;
        ::close(number[0]);
        if (!read.empty())
            display_ = ":" + read;
    }
    ~XServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Case {
    const char* name;
    int signal;
    // A file that cannot be read: the start's message box is open when the signal comes.
    bool boxOpen;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EndedBySignal : public testing::TestWithParam<Case> {};

TEST_P(EndedBySignal, TheWorkIsWrittenAndTheRunEndsWithZero)
{
    const Case c = GetParam();
    kepttest::TempFolder t;
    const fs::path folder = fs::path(t.path()) / "vantorel";
    const std::string unreadable = "{ this is no kept work";
    if (c.boxOpen) {
        fs::create_directories(folder);
        std::ofstream(folder / "work.json", std::ios::binary) << unreadable;
    }
    Program program(t.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("painted", 60s)) << "the program did not show its window";
    // The work of this run was never written: only the end can write it now.
    if (!c.boxOpen) {
        ASSERT_FALSE(fs::exists(folder / "work.json"));
    }
    program.send(c.signal);
    const std::optional<int> status = program.waitForEnd(30s);
    ASSERT_TRUE(status) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    ASSERT_TRUE(fs::exists(folder / "work.json"));
    const std::string written = contentsOf(folder / "work.json");
    EXPECT_EQ(kept::windowsOf(written), kept::windowsOf(kepttest::ProgramRun().kept())) << written;
    if (c.boxOpen) {
        std::vector<std::string> aside;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != "work.json")
                aside.push_back(contentsOf(e.path()));
        EXPECT_EQ(aside, std::vector<std::string>{unreadable});
    }
}

// A user opens a window from the launcher, and the signal comes before the one-second save.
class UserChangeThenSignal : public testing::TestWithParam<Case> {};

TEST_P(UserChangeThenSignal, TheChangeIsWritten)
{
    const Case c = GetParam();
    if (outputOf("command -v Xvfb && command -v xdotool").find("xdotool") == std::string::npos)
        GTEST_SKIP() << "needs Xvfb and xdotool";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    kepttest::TempFolder t;
    const fs::path file = fs::path(t.path()) / "vantorel" / "work.json";
    // The X libraries' own allocations count as leaks at the end; the ends tested here are ours.
    Program program(t.path(), {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("painted", 60s)) << "the program did not show its window";
    const std::string xdotool = "DISPLAY=" + x.display() + " xdotool search --onlyvisible --pid " +
                                std::to_string(program.pid()) + " --name .";
    // "Unit Conver.", the launcher's button at 0,360 twips, 1935 by 375: at 96 dots an inch.
    outputOf(xdotool + " mousemove --window %1 64 37 click 1");
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    for (int i = 0; i < 200 && lines(outputOf(xdotool)) < 2; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(lines(outputOf(xdotool)), 2) << "the click opened no window";
    // A busy machine may let the one-second save come first: the signal would then prove nothing.
    if (fs::exists(file))
        GTEST_SKIP() << "the one-second save came before the signal";
    program.send(c.signal);
    const std::optional<int> status = program.waitForEnd(30s);
    ASSERT_TRUE(status) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(kept::windowsOf(contentsOf(file)).contains("frmConver")) << contentsOf(file);
}

INSTANTIATE_TEST_SUITE_P(Signals, UserChangeThenSignal,
                         testing::Values(Case{"Term", SIGTERM, false}, Case{"Hangup", SIGHUP, false},
                                         Case{"Interrupt", SIGINT, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(Case{"Term", SIGTERM, false}, Case{"Hangup", SIGHUP, false},
                                         Case{"Interrupt", SIGINT, false}, Case{"TermWhileABoxIsOpen", SIGTERM, true},
                                         Case{"HangupWhileABoxIsOpen", SIGHUP, true},
                                         Case{"InterruptWhileABoxIsOpen", SIGINT, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
