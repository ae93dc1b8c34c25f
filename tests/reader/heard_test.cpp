// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a blind user hears: the real program and the desktop's screen reader (Orca) on an X
// display and a desktop session of their own, the program driven by the keyboard as its user
// drives it, and what the reader says read from its debug file, where each phrase it speaks
// stands on a line "SPEECH OUTPUT: '...'". Each window's main action must be heard with its
// result, once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>

#include "two_programs.h"

namespace {

using namespace twoprograms;
namespace fs = std::filesystem;

// How long a result may take to be spoken after the key that made it.
constexpr auto HeardWithin = 10s;  // Orca, logging every event, lags most on a busy machine
constexpr uint TextRole = 61;  // AT-SPI's number

std::string text(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output)
{
    std::vector<std::string> entries = env;
    for (char** e = environ; *e; ++e)
        entries.push_back(*e);
    std::vector<std::string> seen;
    std::erase_if(entries, [&seen](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return true;
        seen.push_back(name);
        return false;
    });
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The screen reader, with a settings folder of its own and its debug file.
class Orca {
public:
    Orca(const std::string& display, const Session& session, const fs::path& folder)
        : log_(folder / "orca-debug.txt")
    {
        const fs::path home = folder / "orca-home";
        fs::create_directories(home);
        // Orca writes its debug file through a block buffer, which would hold its last phrases
        // back until thousands more bytes follow: it is started with that file line-buffered.
        // It also refuses to start beside another Orca of the same user, or ends it: here each
        // has a desktop session of its own, so the readers of tests run side by side let each
        // other be.
        const std::string started =
            "import builtins, sys\n"
            "plain = builtins.open\n"
            "def opened(name, mode='r', *args, **kwargs):\n"
            "    if name == sys.argv[-1] and mode == 'w':\n"
            "        kwargs['buffering'] = 1\n"
            "    return plain(name, mode, *args, **kwargs)\n"
            "builtins.open = opened\n"
            "sys.argv[0] = '/usr/bin/orca'\n"
            "orca = {'__name__': 'orca_started', '__file__': '/usr/bin/orca'}\n"
            "exec(compile(plain('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), orca)\n"
            "orca['otherOrcas'] = lambda: []\n"
            "sys.exit(orca['main']())\n";
        pid_ = spawn({"/usr/bin/python3", "-c", started, "--debug-file", log_.string()},
                     {"DISPLAY=" + display, "DBUS_SESSION_BUS_ADDRESS=" + session.address(), "AT_SPI_BUS_ADDRESS=",
                      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                      "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string()},
                     (folder / "orca-output.txt").string());
        if (pid_ <= 0 || !waitFor("Screen reader on.", 0, 60s))
            throw Trouble("Orca did not start (Debian package orca):\n" + text(folder / "orca-output.txt"));
    }
    ~Orca()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(20ms);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Orca(const Orca&) = delete;
    Orca& operator=(const Orca&) = delete;

    // Every phrase spoken so far, in order.
    std::vector<std::string> said() const
    {
        std::vector<std::string> out;
        const std::string all = text(log_);
        const std::string start = "SPEECH OUTPUT: '";
        for (size_t at = all.find(start); at != std::string::npos; at = all.find(start, at)) {
            at += start.size();
            // The phrase ends before the voice that follows it; the phrase may hold quotes and lines.
            size_t end = all.find("'{", at);
            const size_t spaced = all.find("' {", at);
            end = std::min(end, spaced);
            if (end == std::string::npos)
                break;
            std::string phrase = all.substr(at, end - at);
            std::replace(phrase.begin(), phrase.end(), '\n', ' ');
            out.push_back(phrase);
            at = end;
        }
        return out;
    }
    size_t mark() const { return said().size(); }
    // Phrases since `since` (a mark) that contain `part`.
    std::vector<std::string> saidSince(size_t since, const std::string& part = {}) const
    {
        std::vector<std::string> all = said(), out;
        for (size_t i = since; i < all.size(); ++i)
            if (all[i].find(part) != std::string::npos)
                out.push_back(all[i]);
        return out;
    }
    bool waitFor(const std::string& part, size_t since, std::chrono::milliseconds limit) const
    {
        for (const auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(50ms))
            if (!saidSince(since, part).empty())
                return true;
        return false;
    }
    // Waits until the reader is idle: its debug file, where it writes each event it takes, has
    // not grown for `quiet`. It may lag the program by seconds after a window opens.
    void settle(std::chrono::milliseconds quiet = 700ms) const
    {
        std::error_code error;
        auto last = fs::file_size(log_, error);
        auto since = Clock::now();
        for (const auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
            if (const auto now = fs::file_size(log_, error); now != last) {
                last = now;
                since = Clock::now();
            } else if (Clock::now() - since >= quiet) {
                return;
            }
        }
    }
    std::string transcript(size_t since) const
    {
        std::string out;
        for (const std::string& s : saidSince(since))
            out += "  '" + s + "'\n";
        return out;
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
};

// A user at the program: its display, session, the program and the reader.
class Heard : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("vantorel-heard-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "runtime");
        ::chmod((folder_ / "runtime").c_str(), 0700);
        if (x_.display().empty())
            GTEST_FAIL() << "no X display (Debian package xvfb)";
        session_ = std::make_unique<Session>((folder_ / "runtime").string());
        pointer_ = std::make_unique<Pointer>(x_.display());
        program_ = std::make_unique<kepttest::Program>(
            (folder_ / "home").string(),
            std::vector<std::string>{"DISPLAY=" + x_.display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
                                     "DBUS_SESSION_BUS_ADDRESS=" + session_->address(), "AT_SPI_BUS_ADDRESS=",
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "LANGUAGE=en", "LC_ALL=C.UTF-8",
                                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
            std::vector<std::string>{}, (folder_ / "errors.txt").string());
        reader_ = std::make_unique<Reader>(session_->accessibility(), "heard");
        const auto until = Clock::now() + 90s;
        while (!program_->waitFor("painted", 100ms) || !reader_->find(program_->pid()))
            if (Clock::now() > until)
                GTEST_FAIL() << "the launcher did not show or join the accessibility bus\n" << text(folder_ / "errors.txt");
        orca_ = std::make_unique<Orca>(x_.display(), *session_, folder_);
        orca_->settle();
    }
    void TearDown() override
    {
        if (HasFailure() && orca_)
            std::cerr << "The reader said:\n" << orca_->transcript(0);
        orca_.reset();
        reader_.reset();
        program_.reset();
        pointer_.reset();
        session_.reset();
        if (HasFailure())
            std::cerr << "The reader's debug file stays in " << folder_ << "\n";
        else
            fs::remove_all(folder_);
    }

    // The object named `name`, else the first whose name starts with it, among the program's
    // showing objects; in `window` (a window's path) when given.
    std::optional<Seen> find(const std::string& name, const QString& window = {}, uint role = 0)
    {
        const std::vector<QString> windows = window.isEmpty() ? reader_->children(Reader::Root) : std::vector{window};
        const QString wanted = QString::fromStdString(name);
        std::optional<Seen> first;
        for (const QString& w : windows)
            for (const Seen& s : reader_->subtree(w)) {
                if (!s.name.startsWith(wanted) || !s.showing || s.width <= 0 || (role != 0 && s.role != role))
                    continue;
                if (s.name == wanted)
                    return s;
                if (!first)
                    first = s;
            }
        return first;
    }
    Seen wait(const std::string& name, const QString& window = {}, uint role = 0)
    {
        for (const auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(100ms))
            if (std::optional<Seen> s = find(name, window, role))
                return *s;
        throw Trouble("nothing named \"" + name + "\" shows");
    }

    // Opens a window from the launcher's key named `key` and makes it the active window, as a
    // click on its background does: the new window's path.
    QString open(const std::string& key)
    {
        const std::vector<QString> before = reader_->children(Reader::Root);
        const Seen button = wait(key, {}, PushButtonRole);
        pointer_->click(button.x + button.width / 2, button.y + button.height / 2);
        for (const auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(100ms))
            for (const QString& w : reader_->children(Reader::Root)) {
                if (std::find(before.begin(), before.end(), w) != before.end() || reader_->subtree(w).size() < 2)
                    continue;
                const Seen frame = reader_->seen(w);
                const size_t since = orca_->mark();
                pointer_->click(frame.x + 3, frame.y + 3);
                if (!orca_->waitFor("frame", since, 10s))
                    throw Trouble("the reader did not hear the window " + frame.name.toStdString() + " come");
                orca_->settle();
                opened_ = since;
                return w;
            }
        throw Trouble("the launcher's key " + key + " opened no window");
    }
    // Clicks the control, which takes the focus as a click gives it, and waits for the reader
    // to say so.
    void clickOn(const Seen& s)
    {
        const size_t since = orca_->mark();
        pointer_->click(s.x + s.width / 2, s.y + s.height / 2);
        if (!orca_->waitFor(s.name.simplified().left(12).toStdString(), since, 10s))
            throw Trouble("the reader did not follow the click on " + s.name.toStdString());
        orca_->settle();
    }
    // The focus put on the control, as a reader's user moves it there.
    void focus(const Seen& s)
    {
        const size_t since = orca_->mark();
        if (!reader_->grabFocus(s.path))
            throw Trouble("no focus for " + s.name.toStdString());
        // Where the focus was already, nothing new is said.
        const std::string name = s.name.simplified().left(12).toStdString();
        if (!orca_->waitFor(name, since, 20s) && orca_->saidSince(opened_, name).empty())
            throw Trouble("the reader did not follow the focus to " + s.name.toStdString());
        orca_->settle();
    }
    // Each value typed into the focused cell and entered, cell after cell.
    void enterInTurn(std::initializer_list<const char*> values)
    {
        for (const char* value : values) {
            type(value);
            key("Return");
        }
        orca_->settle();
    }
    // Space on the window's button named `name`, the focus put there first: where the reader
    // stood before the press.
    size_t press(const QString& window, const std::string& name)
    {
        focus(wait(name, window, PushButtonRole));
        const size_t since = orca_->mark();
        key("space");
        return since;
    }
    // Keys as xdotool names them ("Return", "Tab", "space"), or text typed.
    void key(const std::string& name) { xdotool({"key", "--delay", "120", name}); }
    void type(const std::string& text) { xdotool({"type", "--delay", "120", "--", text}); }

    // Waits for a phrase holding `part` after `since`; fails with what was said.
    void expectHeard(const std::string& part, size_t since)
    {
        EXPECT_TRUE(orca_->waitFor(part, since, HeardWithin))
            << "not heard: \"" << part << "\"; the reader said:\n" << orca_->transcript(since);
    }
    // Heard once after `since`, not twice, once the reader has settled.
    void expectHeardOnce(const std::string& part, size_t since)
    {
        expectHeard(part, since);
        orca_->settle();
        EXPECT_EQ(orca_->saidSince(since, part).size(), 1u) << "heard other than once: \"" << part << "\"\n"
                                                            << orca_->transcript(since);
    }

    fs::path folder_;
    kepttest::XServer x_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<kepttest::Program> program_;
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<Orca> orca_;
    size_t opened_ = 0;  // where the reader began to speak of the window opened last

private:
    void xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        const pid_t pid = spawn(args, {"DISPLAY=" + x_.display()}, (folder_ / "xdotool.txt").string());
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw Trouble("xdotool failed (Debian package xdotool)");
    }
};

// Money as the windows show it: grouped, rounded to cents; the loan drops trailing zeros of them.
std::string money(double amount, bool trimmed = false)
{
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", amount);
    std::string s = shown;
    if (trimmed) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    for (size_t i = std::min(s.find('.'), s.size()); i > 3; i -= 3)
        s.insert(i - 3, ",");
    return s;
}

// A loan's monthly payment: the annuity formula.
double payment(double amount, double annualPercent, int months)
{
    const double r = annualPercent / 1200;
    return amount * r / (1 - std::pow(1 + r, -months));
}

TEST_F(Heard, TheCalculatorsEqualsGivesItsResult)
{
    const QString window = open("Orlenta");
    size_t since = orca_->mark();
    type("12+3");
    key("Return");
    expectHeardOnce("15", since);

    // After a function key the display already shows the value: "=" still tells it.
    since = orca_->mark();
    type("2");
    // Named as it shows, or as a reader speaks it.
    std::optional<Seen> square;
    for (const auto until = Clock::now() + 10s; !square && Clock::now() < until;)
        for (const char* name : {"x squared", "X²", "Square"})
            if (!square)
                square = find(name, window, PushButtonRole);
    ASSERT_TRUE(square);
    pointer_->click(square->x + square->width / 2, square->y + square->height / 2);
    expectHeard("4", since);
    orca_->settle();
    since = orca_->mark();
    key("Return");
    expectHeard("4", since);
}

TEST_F(Heard, TheLoanTellsItsPaymentAfterTabAndAfterCalculate)
{
    const QString window = open("Loan");
    focus(wait("Annual Rate", window, TextRole));
    type("6.5");
    focus(wait("Loan Amount", window, TextRole));
    size_t since = orca_->mark();
    type("100000");
    key("Tab");
    const std::string expected = "Monthly Payment " + money(payment(100000, 6.5, 36), true);
    expectHeardOnce(expected, since);

    expectHeardOnce(expected, press(window, "Calculate"));
}

TEST_F(Heard, StatisticsTellsCountAverageAndDeviationOnCalculate)
{
    const QString window = open("Statistics");
    focus(wait("Data 1", window, TextRole));
    // Mean 5, population deviation 2 (the squares of the differences sum to 32 over 8 values).
    enterInTurn({"2", "4", "4", "4", "5", "5", "7", "9"});
    const size_t since = press(window, "Calculate");
    expectHeardOnce("Count 8", since);
    for (const char* part : {"Sum 40", "Average 5", "Deviation 2"})
        EXPECT_EQ(orca_->saidSince(since, part).size(), 1u) << part << "\n" << orca_->transcript(since);
}

TEST_F(Heard, TheUnitsTellTheConvertedFigureWithItsUnit)
{
    const QString window = open("Unit Conver.");
    // The cell chooses pounds and kilograms and shows 1 lb in kilograms.
    size_t since = orca_->mark();
    clickOn(wait("lb=0.4536 kg", window));
    expectHeardOnce("0.4535", since);
    focus(wait("lb", window, TextRole));
    since = orca_->mark();
    type("10");
    key("Return");
    // 10 lb is 4.5359237 kg exactly.
    expectHeardOnce("4.53", since);
}

TEST_F(Heard, TheSummationChartTellsItsTotalsOnCalc)
{
    const QString window = open("Kavo Sum");
    focus(wait("AAA 1", window, TextRole));
    enterInTurn({"125", "250", "1000"});
    expectHeardOnce("1,375", press(window, "Calc."));
}

TEST_F(Heard, EquationsTellTheirRoots)
{
    const QString window = open("Equations");
    focus(wait("a", window, TextRole));
    // X² - 5X + 6 = 0 has the roots 2 and 3.
    type("1");
    focus(wait("b", window, TextRole));
    type("-5");
    focus(wait("c", window, TextRole));
    type("6");
    const size_t since = press(window, "Solve");
    expectHeardOnce("X1 3", since);
    expectHeardOnce("X2 2", since);
}

// The finance windows past the loan: a figure typed and left by Tab tells what follows from it.
class HeardFinance : public Heard {
protected:
    QString openFinance(const std::string& key)
    {
        if (!find(key, {}, PushButtonRole)) {
            const Seen more = wait("Finance", {}, PushButtonRole);
            pointer_->click(more.x + more.width / 2, more.y + more.height / 2);
        }
        return open(key);
    }
    // Types each figure into its box, by name, and leaves the last by Tab: what was said since.
    size_t enter(const QString& window, const std::vector<std::pair<std::string, std::string>>& figures)
    {
        size_t since = 0;
        for (const auto& [box, figure] : figures) {
            focus(wait(box, window, TextRole));
            since = orca_->mark();
            type(figure);
        }
        key("Tab");
        return since;
    }
};

TEST_F(HeardFinance, ThePresentAmountOfMonthlyPayments)
{
    const QString window = openFinance("Present Amt.");
    const size_t since = enter(window, {{"Annual P. Rate", "6"}, {"Monthly Payment", "250"}});
    // Paid at the start of each of 120 months at 0.5 % a month.
    const double i = 0.005;
    expectHeardOnce("Present Amount " + money(250 * (1 - std::pow(1 + i, -120)) / i * (1 + i)), since);
}

TEST_F(HeardFinance, TheFutureAmountOfMonthlyDeposits)
{
    const QString window = openFinance("Annuity");
    const size_t since = enter(window, {{"Annual P. Rate", "12"}, {"Monthly Payment", "100"}});
    // Deposited at the start of each of 36 months at 1 % a month.
    const double i = 0.01;
    expectHeardOnce("Future Amount " + money(100 * (std::pow(1 + i, 36) - 1) / i * (1 + i)), since);
}

// A value that is no number: the message box's text is read out.
TEST_F(Heard, AMessageIsHeard)
{
    const QString window = open("Statistics");
    focus(wait("Data 1", window, TextRole));
    const size_t since = orca_->mark();
    type("1.2.3");
    key("Return");
    expectHeard("Please Enter Number Only", since);
    key("Return");
}

}  // namespace

// QtDBus, which reads the program's windows, wants an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
