// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies of the program running at once on one kept file: each a process of its own with
// the real windows, changing the same and different windows and saving in an order the test
// draws. Whatever the order, no change is lost silently: each copy's last figure in each place
// ends in the final file or in a file kept aside, and a copy that kept one aside told its user.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/calc_keys.h"
#include "kept/document.h"
#include "kept_fixture.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"
#include "statistics/frmStatistics.h"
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

void setDatum(ProgramRun& r, int row, long value)
{
    auto& s = r.window<statistics::frmStatistics>(window::frmStatistics);
    r.d.type(s.txtBBB[static_cast<size_t>(row)], std::to_string(value), &s.cmdCalc);
}

void setCell(ProgramRun& r, int cell, long value)
{
    auto& s = r.window<sumchart::KavoSum>(window::KavoSum);
    r.d.type(s.txtAAA[cell], std::to_string(value));
    r.d.click(s.cmdCalc);
}

// A copy of the program in a child process, driven through a pipe line by line: "m slot value"
// (a memory), "c cell value" (the chart), "s row value" (the statistics), "h value" (a
// calculation into the history), "f value" (a saved formula), "save", "end" (save, answer what
// it told, leave). It answers each line once done, with the row a calculation or formula added.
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
        if (answer() != "ready\n")
            ADD_FAILURE() << "the copy did not start";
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
    struct Told {
        int keptOwn = -1, otherKept = -1, lastRun = -1, other = -1;
    };
    // The end: the copy saves and leaves; what it told its user.
    Told end()
    {
        send("end");
        const std::string told = answer();
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy failed: " << status;
        Told out;
        std::istringstream(told.substr(told.find(' ') + 1)) >> out.keptOwn >> out.otherKept >> out.lastRun >> out.other;
        return out;
    }
    // Killed at once, as by a crash: what it did not save is lost.
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    static int run(const std::string& folder, int in, int out)
    {
        FILE* commands = ::fdopen(in, "r");
        FILE* answers = ::fdopen(out, "w");
        ProgramRun r;
        app::KeptWork work(r.d.desktop, folder, false);
        work.start(0);
        // Started: what it read is what the file held before the next line.
        std::fputs("ready\n", answers);
        std::fflush(answers);
        char line[256];
        while (std::fgets(line, sizeof line, commands)) {
            std::istringstream words(line);
            std::string what;
            words >> what;
            int place = 0;
            long value = 0;
            std::string shown;  // the row a calculation or a formula added
            if (what == "m" && words >> place >> value) {
                setMemory(r, place, value);
            } else if (what == "c" && words >> place >> value) {
                setCell(r, place, value);
            } else if (what == "s" && words >> place >> value) {
                setDatum(r, place, value);
            } else if (what == "h" && words >> value) {
                auto& k = r.window<calc::KavoCalc>(window::KavoCalc);
                calctest::press(k, calctest::keyList(std::to_string(value) + " + 1 = CA"));
                shown = k.engine.state().CalcText[1];
            } else if (what == "f" && words >> value) {
                auto& k = r.window<calc::KavoCalc>(window::KavoCalc);
                calctest::press(k, calctest::keyList("Eqn Y=f(T) T + " + std::to_string(value) + " = Eqn"));
                shown = k.engine.state().EntryText[1];
            } else if (what == "save" || what == "end") {
                // Whether it wrote, and what it wrote: which of two saves at once wrote last.
                const std::string before = work.written();
                work.saveIfChanged();
                shown = std::string(work.written() != before ? "wrote " : "kept ") + work.written();
            }
            if (what == "end") {
                // How many times it told that it kept its own figures, that the other copy kept
                // its own, and anything else.
                int keptOwn = 0, otherKept = 0, lastRun = 0, other = 0;
                for (const std::string& text : r.d.messageTexts())
                    ++(text.find("changed the same figures as this one and kept its own") != std::string::npos ? otherKept
                       : text.find("changed the same figures as this one:") != std::string::npos             ? keptOwn
                       : text.find("When Vantorel last ran, two copies") != std::string::npos                ? lastRun
                                                                                                              : other);
                std::fprintf(answers, "told %d %d %d %d\n", keptOwn, otherKept, lastRun, other);
                std::fflush(answers);
                return 0;
            }
            std::fprintf(answers, "done %s\n", shown.c_str());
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

// Two copies in one process, step by step: a field only one copy changed keeps that copy's
// figure in the file, and one both changed keeps the last writer's, with the other's figure
// kept aside in a file of its own and both users told.
TEST(TwoCopiesInTurn, EachKeepsTheOthersFiguresAndTheSameFigureIsKeptAside)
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
    // Different memories of one window, and another window: every change ends in the file.
    setMemory(a, 2, 20);
    inA.saveIfChanged();
    setMemory(b, 3, 30);
    setCell(b, 2, 30);
    inB.saveIfChanged();
    EXPECT_EQ(memoryInFile(path, 2), 20);
    EXPECT_EQ(memoryInFile(path, 3), 30);
    EXPECT_EQ(cellIn(kept::windowsOf(contentsOf(path)), 2), numeric::Decimal(30));
    // A calculation that touches no memory writes none back as it was.
    calctest::press(a.window<calc::KavoCalc>(window::KavoCalc), calctest::keyList("2 + 3 ="));
    inA.saveIfChanged();
    EXPECT_EQ(memoryInFile(path, 3), 30);
    EXPECT_EQ(cellIn(kept::windowsOf(contentsOf(path)), 2), numeric::Decimal(30));
    EXPECT_EQ(namesIn(t.path()), std::vector<std::string>{"work.json"});
    EXPECT_TRUE(a.d.messages().empty());
    EXPECT_TRUE(b.d.messages().empty());

    // The same memory: B's figure is written, A's alone kept aside, and B's user told.
    setMemory(a, 4, 60);
    inA.saveIfChanged();
    setMemory(b, 4, 70);
    setMemory(b, 1, 9);
    // The message box waits for the user with the lock let go, so that A saves meanwhile.
    std::vector<bool> freeWhileTold;
    b.d.dialogs.whileOpen = [&](const ui::Message&) { freeWhileTold.push_back(lockFree(t.path())); };
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 2, when.tm_mday = 4, when.tm_hour = 5, when.tm_min = 6, when.tm_sec = 7;
    when.tm_isdst = -1;
    inB.saveIfChanged(std::mktime(&when));
    const std::string aside = t.path() + "/work-other-copy-2026-03-04-050607.json";
    EXPECT_EQ(namesIn(t.path()), (std::vector<std::string>{"work-other-copy-2026-03-04-050607.json", "work.json"}));
    EXPECT_EQ(memoryInFile(path, 4), 70);
    EXPECT_EQ(memoryInFile(path, 1), 9);
    EXPECT_EQ(memoryInFile(path, 2), 20);
    const kept::Tree keptAside = kept::Tree::parse(contentsOf(aside));
    ASSERT_EQ(keptAside["fields"].size(), 1u) << keptAside.dump();
    EXPECT_EQ(keptAside["fields"][0]["window"], "Kavo Orlenta");
    EXPECT_EQ(keptAside["fields"][0]["field"], "memory 4");
    numeric::Variant theirs;
    kept::fromTree(keptAside["fields"][0]["value"][0], theirs);
    EXPECT_EQ(theirs.number(), 60);
    const std::vector<std::string> fields{"Kavo Orlenta: memory 4"};
    ASSERT_EQ(b.d.messageTexts(), std::vector<std::string>{app::otherCopyMessage(fields, aside)});
    EXPECT_EQ(b.d.messageTexts()[0],
              "Another copy of Vantorel changed the same figures as this one: Kavo Orlenta: memory 4. This copy's "
              "figures are kept; the other copy's were kept in " + aside + ".");
    EXPECT_EQ(b.d.messages()[0].title, "Vantorel");
    EXPECT_EQ(freeWhileTold, std::vector<bool>{true});
    // A's user is told too, once, when A next looks at the file; A's next change keeps B's figure.
    inA.look();
    inA.look();
    EXPECT_EQ(a.d.messageTexts(), std::vector<std::string>{app::otherCopyKeptMessage(fields, aside)});
    setMemory(a, 2, 80);
    inA.saveIfChanged();
    EXPECT_EQ(memoryInFile(path, 4), 70);
    EXPECT_EQ(memoryInFile(path, 2), 80);
    EXPECT_EQ(a.d.messages().size(), 1u);
    EXPECT_EQ(b.d.messages().size(), 1u);
}

// A copy that only opens windows changes nothing, even one that started before the other
// stored anything; the other's memories come back at the next start.
TEST(TwoCopiesInTurn, OpeningWindowsChangesNothing)
{
    kepttest::TempFolder t;
    ProgramRun a, b;
    app::KeptWork inA(a.d.desktop, t.path(), false), inB(b.d.desktop, t.path(), false);
    inB.start(0);
    inA.start(0);
    setMemory(a, 1, 11);
    setCell(a, 1, 4);
    inA.saveIfChanged();
    // The figures; the file also names the copy that wrote it last.
    const kept::Tree written = kept::windowsOf(contentsOf(t.path() + "/work.json"));
    for (const app::KeptWindow& w : app::keptWindows()) {
        b.d.desktop.show(w.name);
        inB.saveIfChanged();
        EXPECT_TRUE(kept::windowsOf(contentsOf(t.path() + "/work.json")) == written) << "opening " << w.name;
    }
    EXPECT_TRUE(b.d.messages().empty());
    ProgramRun next;
    app::KeptWork inNext(next.d.desktop, t.path(), false);
    inNext.start(0);
    EXPECT_EQ(next.window<calc::KavoCalc>(window::KavoCalc).engine.state().Memories[1], 11);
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

// A place a copy changes: a memory (1 to 4), a chart cell (1 to 3) or a statistics value (1 to 3).
struct Place {
    char kind;
    int n;
    auto operator<=>(const Place&) const = default;
    // Its field as a file kept aside names it.
    std::string field() const { return (kind == 'm' ? "memory " : kind == 'c' ? "cell " : "value ") + std::to_string(n); }
};

// What a file holds in a place.
std::optional<double> figureIn(const kept::Tree& windows, const Place& p)
{
    if (p.kind == 'm')
        return memoryIn(windows, p.n);
    if (p.kind == 'c') {
        const std::optional<numeric::Decimal> d = cellIn(windows, p.n);
        return d ? std::optional(d->toDouble()) : std::nullopt;
    }
    const auto w = windows.find(window::frmStatistics);
    if (w == windows.end())
        return std::nullopt;
    return w->at("CellValue").at(static_cast<size_t>(p.n)).get<double>();
}

// The figure a file kept aside holds for a place, read as the program wrote it.
bool keptAsideIn(const kept::Tree& aside, const Place& p, long value)
{
    for (const kept::Tree& f : aside.at("fields")) {
        if (f.at("field") != p.field())
            continue;
        const kept::Tree& v = f.at("value").at(0);
        double figure = 0;
        if (p.kind == 'm') {
            numeric::Variant m;
            kept::fromTree(v, m);
            figure = m.number();
        } else if (p.kind == 'c') {
            numeric::Decimal d;
            kept::fromTree(v, d);
            figure = d.toDouble();
        } else {
            figure = v.get<double>();
        }
        if (figure == static_cast<double>(value))
            return true;
    }
    return false;
}

// Two copies as processes of their own, each making random changes to memories, the chart, the
// statistics, the history and the saved formulas, saving, ending or being killed at random. The
// test keeps its own account of the rule: a place ends with the last saved change to it; a
// change another copy replaced without having read it is kept aside and both users are told;
// every saved calculation and formula is in the file.
TEST_P(TwoCopies, EveryChangeIsKeptOrKeptAsideAndTold)
{
    kepttest::TempFolder t;
    {
        ProgramRun first;
        app::KeptWork work(first.d.desktop, t.path(), false);
        work.start(0);
        setMemory(first, 1, 5);
        setCell(first, 1, 5);
        work.saveIfChanged();
    }
    std::mt19937 random(GetParam());
    std::unique_ptr<Copy> copies[2] = {std::make_unique<Copy>(t.path()), std::make_unique<Copy>(t.path())};
    for (const auto& c : copies)
        ASSERT_TRUE(c->running());

    struct Change {
        int who;  // the copy: 0 or 1, and 2 or 3 for their restarts and so on
        long value;
        int savedAt;
        int knewUpTo;  // the step of the copy's read before it saved the change
    };
    std::map<Place, std::vector<Change>> saved;     // in the order saved
    std::map<Place, long> pending[2];                // changed and not saved, per copy slot
    std::vector<std::string> rows, pendingRows[2];  // calculations and formulas shown
    int copyOf[2] = {0, 1}, lastRead[2] = {0, 0};
    struct Life {
        int from, to = 1 << 30;
        bool ended = false;
    };
    std::map<int, Life> lives{{0, {0}}, {1, {0}}};
    std::map<int, int> conflictSaves;                // per copy, how many saves kept an other's figure aside
    std::vector<std::pair<int, int>> conflictsAt;    // (step, copy) of each
    long next = 100;

    // A save's answer: whether the copy wrote (and so read) the file, and the file it wrote.
    struct Saved {
        bool wrote;
        std::string inode;
    };
    auto savedBy = [](const std::string& answer) {
        EXPECT_EQ(answer.rfind("done ", 0), 0u) << answer;
        const size_t blank = answer.find_last_of(' ');
        return Saved{answer.rfind("done wrote ", 0) == 0, answer.substr(blank + 1, answer.size() - blank - 2)};
    };
    auto saveAt = [&](int slot, int step, bool wrote) {
        if (!wrote) {  // nothing changed, as the copy sees it: it looked and took the other's figures
            EXPECT_TRUE(pending[slot].empty() && pendingRows[slot].empty()) << "copy " << copyOf[slot] << " saved nothing";
            lastRead[slot] = step;
            return;
        }
        bool conflict = false;
        for (const auto& [place, value] : pending[slot]) {
            const std::vector<Change>& before = saved[place];
            // The other copy's last saved change, which this copy never read, is replaced.
            if (!before.empty() && before.back().who != copyOf[slot] && before.back().savedAt > lastRead[slot])
                conflict = true;
            saved[place].push_back({copyOf[slot], value, step, lastRead[slot]});
        }
        if (conflict) {
            ++conflictSaves[copyOf[slot]];
            conflictsAt.emplace_back(step, copyOf[slot]);
        }
        rows.insert(rows.end(), pendingRows[slot].begin(), pendingRows[slot].end());
        pending[slot].clear();
        pendingRows[slot].clear();
        lastRead[slot] = step;
    };

    const int steps = testsupport::actions(60);
    int restarts = 0;
    for (int step = 1; step <= steps; ++step) {
        const int who = testsupport::uniformInt(random, 0, 1);
        const int what = testsupport::uniformInt(random, 0, 19);
        Copy& c = *copies[who];
        const long value = ++next;
        std::optional<Place> place;
        bool addsRow = false;
        if (what < 5)
            place = Place{'m', testsupport::uniformInt(random, 1, 4)};
        else if (what < 8)
            place = Place{'c', testsupport::uniformInt(random, 1, 3)};
        else if (what < 11)
            place = Place{'s', testsupport::uniformInt(random, 1, 3)};
        if (place) {
            c.send(std::string(1, place->kind) + " " + std::to_string(place->n) + " " + std::to_string(value));
            pending[who][*place] = value;
        } else if (what < 13 && rows.size() + pendingRows[0].size() + pendingRows[1].size() < 30) {
            c.send((what == 11 ? "h " : "f ") + std::to_string(value));
            addsRow = true;
        } else if (what < 17) {
            c.send("save");
            saveAt(who, 2 * step, savedBy(c.answer()).wrote);
            continue;
        } else if (what < 18) {
            // Both at once: the folder's lock keeps their reads and writes apart; the account
            // takes them in the order they wrote: the last wrote the file that is there.
            copies[1 - who]->send("save");
            c.send("save");
            const Saved other = savedBy(copies[1 - who]->answer()), own = savedBy(c.answer());
            struct stat st {};
            ASSERT_EQ(::stat((t.path() + "/work.json").c_str(), &st), 0);
            const bool otherFirst = !other.wrote || own.inode == std::to_string(st.st_ino);
            saveAt(otherFirst ? 1 - who : who, 2 * step, otherFirst ? other.wrote : own.wrote);
            saveAt(otherFirst ? who : 1 - who, 2 * step + 1, otherFirst ? own.wrote : other.wrote);
            continue;
        } else if (what < 19 && restarts < 3) {
            // Killed, then started again: its unsaved changes are lost, as a crash loses them.
            c.kill();
            lives[copyOf[who]].to = 2 * step;
            pending[who].clear();
            pendingRows[who].clear();
            copies[who] = std::make_unique<Copy>(t.path());
            ASSERT_TRUE(copies[who]->running());
            copyOf[who] = 2 + restarts++;
            lives[copyOf[who]] = {2 * step};
            lastRead[who] = 2 * step;
            continue;
        } else {
            continue;
        }
        const std::string answer = c.answer();
        ASSERT_EQ(answer.rfind("done ", 0), 0u) << "step " << step << ": " << answer;
        if (addsRow) {
            const std::string row = answer.substr(5, answer.size() - 6);
            if (!row.empty())
                pendingRows[who].push_back(row);
        }
    }
    const int first = testsupport::uniformInt(random, 0, 1);
    std::map<int, Copy::Told> told;
    for (const int slot : {first, 1 - first}) {
        const int step = 2 * (steps + 1 + (slot == first ? 0 : 1));
        copies[slot]->send("save");
        saveAt(slot, step, savedBy(copies[slot]->answer()).wrote);
        told[copyOf[slot]] = copies[slot]->end();
        lives[copyOf[slot]].to = step;
        lives[copyOf[slot]].ended = true;
    }
    ASSERT_FALSE(HasFailure());

    kept::Tree final;
    std::vector<kept::Tree> aside;
    for (const auto& e : fs::directory_iterator(t.path())) {
        const std::string name = e.path().filename().string();
        if (name == "work.json")
            final = kept::documentOf(contentsOf(e.path())).windows;
        else if (name.rfind("work-other-copy-", 0) == 0)
            aside.push_back(kept::Tree::parse(contentsOf(e.path())));
        else
            ADD_FAILURE() << "a file of no use beside: " << name;
    }
    ASSERT_TRUE(final.is_object()) << "no work.json";
    for (const auto& [place, changes] : saved) {
        EXPECT_EQ(figureIn(final, place), static_cast<double>(changes.back().value)) << place.field();
        for (size_t i = 0; i + 1 < changes.size(); ++i) {
            const Change &c = changes[i], &later = changes[i + 1];
            if (later.who != c.who && later.knewUpTo < c.savedAt) {
                EXPECT_TRUE(std::any_of(aside.begin(), aside.end(),
                                        [&](const kept::Tree& a) { return keptAsideIn(a, place, c.value); }))
                    << "copy " << c.who << "'s " << c.value << " in " << place.field() << " is lost";
            }
        }
    }
    const kept::Tree& calc = final.at(window::KavoCalc);
    for (const std::string& row : rows) {
        const bool inHistory = std::find(calc.at("CalcText").begin(), calc.at("CalcText").end(), row) != calc.at("CalcText").end();
        const bool inFormulas = std::find(calc.at("EntryText").begin(), calc.at("EntryText").end(), row) != calc.at("EntryText").end();
        EXPECT_TRUE(inHistory || inFormulas) << row << " is lost";
    }
    // One file kept aside for each save that replaced another's figure, told to the copy that
    // saved, and to the other copy when it was running then and ended as it should.
    EXPECT_EQ(aside.size(), conflictsAt.size());
    // Only the places the account knows are ever kept aside.
    std::set<std::string> places;
    for (const auto& [place, changes] : saved)
        places.insert(place.field());
    for (const kept::Tree& a : aside)
        for (const kept::Tree& f : a.at("fields"))
            EXPECT_TRUE(places.count(f.at("field").get<std::string>())) << f.dump().substr(0, 300);
    for (const auto& [copy, t] : told) {
        EXPECT_EQ(t.other, 0) << "copy " << copy;
        EXPECT_EQ(t.keptOwn, conflictSaves[copy]) << "copy " << copy;
        int othersWhileRunning = 0;
        for (const auto& [step, by] : conflictsAt)
            othersWhileRunning += by != copy && step > lives[copy].from && step <= lives[copy].to;
        EXPECT_EQ(t.otherKept, othersWhileRunning) << "copy " << copy;
        // What a copy killed since was owed, or had been told without its mark reaching the
        // file: told at a start, so only a copy that followed a kill hears it.
        if (copy < 2) {
            EXPECT_EQ(t.lastRun, 0) << "copy " << copy;
        }
        EXPECT_LE(t.lastRun, static_cast<int>(conflictsAt.size())) << "copy " << copy;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoCopies, testsupport::seeds(), testsupport::seedName);

}  // namespace
