// Two copies of the program running at once on one kept file: each a process of its own with
// the real windows, changing the same and different windows and saving in an order the test
// draws. Whatever the order, no change is lost silently: each copy's last figure in each place
// ends in the final file or in a file kept aside, and a copy that kept one aside told its user.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/calc_keys.h"
#include "kept/document.h"
#include "kept_fixture.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"
#include "sumchart/KavoSum.h"

namespace {

using kepttest::contentsOf;
using kepttest::namesIn;

namespace fs = std::filesystem;
using kepttest::ProgramRun;

// The places a copy changes: the calculator's memories 1 to 4, the summation chart's cells 1
// to 3.
constexpr int Memories = 4, Cells = 3;

void setMemory(ProgramRun& r, int slot, long value)
{
    auto& k = r.window<calc::KavoCalc>(window::KavoCalc);
    const std::string n = std::to_string(slot);
    calctest::press(k, calctest::keyList("Mc" + n + " " + std::to_string(value) + " M+" + n + " CA"));
}

void setCell(ProgramRun& r, int cell, long value)
{
    auto& s = r.window<sumchart::KavoSum>(window::KavoSum);
    r.d.type(s.txtAAA[cell], std::to_string(value));
    r.d.click(s.cmdCalc);
}

// A copy of the program in a child process, driven through a pipe line by line: "m slot value",
// "c cell value", "save", "end" (save, answer how many times it told of another copy, leave).
// It answers each line once done.
class Copy {
public:
    explicit Copy(const std::string& folder)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::_exit(run(folder, toChild[0], fromChild[1]));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(fromChild[0], "r");
        out_ = ::fdopen(toChild[1], "w");
    }
    ~Copy()
    {
        if (out_)
            std::fclose(out_);
        if (in_)
            std::fclose(in_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool running() const { return pid_ > 0 && in_ && out_; }
    void send(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), out_);
        std::fflush(out_);
    }
    std::string answer()
    {
        char line[256] = {};
        return std::fgets(line, sizeof line, in_) ? std::string(line) : std::string("(no answer)");
    }
    // The end: the copy saves and leaves; how many times it told of another copy's file.
    int end()
    {
        send("end");
        const std::string told = answer();
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy failed: " << status;
        return told.rfind("told ", 0) == 0 ? std::stoi(told.substr(5)) : -1;
    }

private:
    static int run(const std::string& folder, int in, int out)
    {
        FILE* commands = ::fdopen(in, "r");
        FILE* answers = ::fdopen(out, "w");
        ProgramRun r;
        app::KeptWork work(r.d.desktop, folder, false);
        work.start(0);
        char line[256];
        while (std::fgets(line, sizeof line, commands)) {
            std::istringstream words(line);
            std::string what;
            words >> what;
            int place = 0;
            long value = 0;
            if (what == "m" && words >> place >> value)
                setMemory(r, place, value);
            else if (what == "c" && words >> place >> value)
                setCell(r, place, value);
            else if (what == "save" || what == "end")
                work.saveIfChanged();
            if (what == "end") {
                int told = 0, other = 0;
                for (const std::string& text : r.d.messageTexts())
                    ++(text.rfind("Another copy of Vantorel", 0) == 0 ? told : other);
                std::fprintf(answers, "told %d\n", other ? -100 : told);
                std::fflush(answers);
                return 0;
            }
            std::fputs("done\n", answers);
            std::fflush(answers);
        }
        return 1;
    }

    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// The figure a file holds in a place: a memory or a cell; nullopt when the window is not there.
std::optional<double> memoryIn(const kept::Tree& windows, int slot)
{
    const auto w = windows.find(window::KavoCalc);
    if (w == windows.end())
        return std::nullopt;
    numeric::Variant v;
    kept::fromTree(w->at("Memories").at(static_cast<size_t>(slot)), v);
    return v.number();
}
std::optional<numeric::Decimal> cellIn(const kept::Tree& windows, int cell)
{
    const auto w = windows.find(window::KavoSum);
    if (w == windows.end())
        return std::nullopt;
    numeric::Decimal d;
    kept::fromTree(w->at("CellVal").at(static_cast<size_t>(cell)), d);
    return d;
}

// Whether the folder's lock is free: no copy holds it.
bool lockFree(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

std::optional<double> memoryInFile(const std::string& path, int slot)
{
    return memoryIn(kept::windowsOf(contentsOf(path)), slot);
}

// Two copies in one process, step by step: a window only one copy changed keeps that copy's
// record in the file, and one both changed keeps the last writer's with the other's file kept
// aside and told.
TEST(TwoCopiesInTurn, EachKeepsTheOthersWindowsAndTheSameWindowIsKeptAside)
{
    kepttest::TempFolder t;
    const std::string path = t.path() + "/work.json";
    {
        ProgramRun first;
        app::KeptWork work(first.d.desktop, t.path(), false);
        work.start(0);
        setMemory(first, 1, 5);
        setCell(first, 1, 5);
        work.saveIfChanged();
    }
    ProgramRun a, b;
    app::KeptWork inA(a.d.desktop, t.path(), false), inB(b.d.desktop, t.path(), false);
    inA.start(0);
    inB.start(0);
    // Different windows: both changes end in the file.
    setMemory(a, 2, 20);
    inA.saveIfChanged();
    setCell(b, 2, 30);
    inB.saveIfChanged();
    EXPECT_EQ(memoryInFile(path, 2), 20);
    EXPECT_EQ(cellIn(kept::windowsOf(contentsOf(path)), 2), numeric::Decimal(30));
    // A's calculator is not written back as it was by B's next save, nor by A's of another window.
    setCell(b, 3, 40);
    inB.saveIfChanged();
    EXPECT_EQ(memoryInFile(path, 2), 20);
    EXPECT_EQ(namesIn(t.path()), std::vector<std::string>{"work.json"});
    EXPECT_TRUE(a.d.messages().empty());
    EXPECT_TRUE(b.d.messages().empty());

    // The same window: B's record is written, A's file kept aside whole, and B's user told.
    const std::string beforeB = contentsOf(path);
    setMemory(b, 3, 50);
    // The message box waits for the user with the lock let go, so that A saves meanwhile.
    std::vector<bool> freeWhileTold;
    b.d.dialogs.whileOpen = [&](const ui::Message&) { freeWhileTold.push_back(lockFree(t.path())); };
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 2, when.tm_mday = 4, when.tm_hour = 5, when.tm_min = 6, when.tm_sec = 7;
    when.tm_isdst = -1;
    inB.saveIfChanged(std::mktime(&when));
    const std::string aside = t.path() + "/work-other-copy-2026-03-04-050607.json";
    EXPECT_EQ(namesIn(t.path()), (std::vector<std::string>{"work-other-copy-2026-03-04-050607.json", "work.json"}));
    EXPECT_EQ(contentsOf(aside), beforeB);
    EXPECT_EQ(memoryInFile(path, 3), 50);
    EXPECT_EQ(memoryInFile(path, 2), 0);  // B's own calculator, in which 2 was never stored
    EXPECT_EQ(memoryInFile(aside, 2), 20);
    ASSERT_EQ(b.d.messageTexts(), std::vector<std::string>{app::otherCopyMessage(aside)});
    EXPECT_EQ(b.d.messageTexts()[0],
              "Another copy of Vantorel changed some of the windows this one changed. The work of this copy is kept; "
              "the other copy's file was kept as " + aside + ", and should that happen again, its files are kept "
              "beside it.");
    EXPECT_EQ(b.d.messages()[0].title, "Vantorel");
    EXPECT_EQ(freeWhileTold, std::vector<bool>{true});
    // Once a run: a second time keeps the file aside without a word.
    setMemory(a, 4, 60);
    inA.saveIfChanged(std::mktime(&when));
    setMemory(b, 4, 70);
    inB.saveIfChanged(std::mktime(&when));
    EXPECT_EQ(namesIn(t.path()).size(), 4u);
    EXPECT_EQ(b.d.messages().size(), 1u);
    EXPECT_EQ(a.d.messages().size(), 1u);
}

// A copy that holds the folder's lock past the short wait: the save waits for a later call, as
// a failed one does, and is then written with the others' work merged.
TEST(TwoCopiesInTurn, ASaveWhileTheLockIsHeldIsTriedAgain)
{
    kepttest::TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    work.start(0);
    const int held = ::open(t.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    setMemory(a, 1, 8);
    work.saveIfChanged();
    EXPECT_FALSE(fs::exists(work.path()));
    EXPECT_EQ(a.d.messageTexts(), std::vector<std::string>{app::cannotKeepMessage(t.path(), app::LockBusy)});
    ::close(held);
    work.saveIfChanged();
    EXPECT_EQ(memoryInFile(work.path(), 1), 8);
    EXPECT_EQ(a.d.messageTexts().back(), app::keptAgainMessage(t.path()));
}

// The file replaced while a copy runs by one it cannot read: kept aside whole before the copy
// writes its work, and told.
TEST(TwoCopiesInTurn, AFileReplacedByOneThatCannotBeReadIsKeptAside)
{
    kepttest::TempFolder t;
    ProgramRun a;
    app::KeptWork work(a.d.desktop, t.path(), false);
    work.start(0);
    setMemory(a, 1, 8);
    work.saveIfChanged();
    std::ofstream(work.path()) << "{\"format\": \"vantorel-work\", \"version\": 99, \"windows\": {}}";
    setMemory(a, 2, 9);
    work.saveIfChanged(0);
    const std::vector<std::string> names = namesIn(t.path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind("work-unreadable-", 0), 0u);
    EXPECT_EQ(contentsOf(t.path() + "/" + names[0]), "{\"format\": \"vantorel-work\", \"version\": 99, \"windows\": {}}");
    EXPECT_EQ(memoryInFile(work.path(), 2), 9);
    EXPECT_EQ(a.d.messageTexts(), std::vector<std::string>{app::changedUnreadableMessage(t.path() + "/" + names[0])});
}

class TwoCopies : public testsupport::Seeded<> {};

TEST_P(TwoCopies, NoChangeIsLostSilently)
{
    kepttest::TempFolder t;
    // Work from an earlier run in both windows, which both copies take back.
    {
        ProgramRun first;
        app::KeptWork work(first.d.desktop, t.path(), false);
        work.start(0);
        setMemory(first, 1, 5);
        setCell(first, 1, 5);
        work.saveIfChanged();
    }
    std::mt19937 random(GetParam());
    Copy copies[2] = {Copy(t.path()), Copy(t.path())};
    for (Copy& c : copies)
        ASSERT_TRUE(c.running());
    // Each copy's last figure in each place: [copy][place], memories first.
    std::map<std::pair<int, int>, long> last;
    long next = 100;
    for (int step = 0; step < testsupport::actions(40); ++step) {
        const int who = testsupport::uniformInt(random, 0, 1);
        const int what = testsupport::uniformInt(random, 0, 9);
        // Unique figures, so that each tells which copy set it and when.
        const long value = ++next * 10 + who;
        if (what < 4) {
            const int slot = testsupport::uniformInt(random, 1, Memories);
            copies[who].send("m " + std::to_string(slot) + " " + std::to_string(value));
            last[{who, slot}] = value;
        } else if (what < 7) {
            const int cell = testsupport::uniformInt(random, 1, Cells);
            copies[who].send("c " + std::to_string(cell) + " " + std::to_string(value));
            last[{who, Memories + cell}] = value;
        } else if (what < 9) {
            copies[who].send("save");
        } else {
            // Both at once: the folder's lock keeps their reads and writes apart.
            copies[1 - who].send("save");
            copies[who].send("save");
            ASSERT_EQ(copies[1 - who].answer(), "done\n");
        }
        ASSERT_EQ(copies[who].answer(), "done\n") << "step " << step;
    }
    const int first = testsupport::uniformInt(random, 0, 1);
    const int toldFirst = copies[first].end(), toldSecond = copies[1 - first].end();
    ASSERT_FALSE(HasFailure());

    kept::Tree final;
    std::vector<kept::Tree> aside;
    for (const auto& e : fs::directory_iterator(t.path())) {
        const std::string name = e.path().filename().string();
        if (name == "work.json")
            final = kept::windowsOf(contentsOf(e.path()));
        else if (name.rfind("work-other-copy-", 0) == 0)
            aside.push_back(kept::windowsOf(contentsOf(e.path())));
        else
            ADD_FAILURE() << "a file of no use beside: " << name;
    }
    ASSERT_TRUE(final.is_object()) << "no work.json";
    for (const auto& [where, value] : last) {
        const auto [who, place] = where;
        auto holds = [&, place = place, value = value](const kept::Tree& windows) {
            if (place <= Memories)
                return memoryIn(windows, place) == static_cast<double>(value);
            return cellIn(windows, place - Memories) == numeric::Decimal(value);
        };
        const bool inFinal = holds(final);
        const bool inAside = std::any_of(aside.begin(), aside.end(), holds);
        EXPECT_TRUE(inFinal || inAside) << "copy " << who << "'s " << value << " in place " << place << " is lost";
    }
    // A file kept aside was told of, once a run at most.
    EXPECT_GE(toldFirst, 0);
    EXPECT_GE(toldSecond, 0);
    EXPECT_LE(toldFirst, 1);
    EXPECT_LE(toldSecond, 1);
    EXPECT_EQ(!aside.empty(), toldFirst + toldSecond > 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoCopies, testsupport::seeds(), testsupport::seedName);

}  // namespace
