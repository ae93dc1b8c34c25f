// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies of the real program on one kept folder, as two users at two displays of one home
// meet them: each stores into the calculator's memories and calculates through its window, at
// a user's pace, and either may be ended or killed and started again. Whatever the order, no
// figure is lost silently: the last figure each copy stored in a memory is in the file or in a
// file kept aside, unless the other copy showed it before storing over it; a figure kept aside
// is told to both users, each once; and a copy that did not change a memory shows the other's
// figure soon after the other saved it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "support/seeds.h"
#include "support/uniform.h"
#include "two_programs.h"

namespace {

using namespace twoprograms;
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int Slots = 4;  // the memories in view
// The calculator's title as its users know it: what the kept-aside file and the messages name.
const std::string Calculator = "Kavo Orlenta";
// A copy takes in the other's figure within about a second and a half of the other's save; the
// harness looks at the file every few hundredths of a second.
constexpr auto TakenWithin = 1500ms, Looking = 100ms;
// A change is saved a second after the input that began it; a message waits for two seconds
// without input.
constexpr auto Saved = 1s, Quiet = 2s;
constexpr long long Changing = -1;  // a memory a copy is storing into, its figure not known yet

// A kept figure as the file writes it: {"i": 3}, {"d": 3.0}, {"m": "3"}, null for none.
std::optional<long long> figureOf(const Json& value)
{
    const Json& v = value.is_array() && value.size() == 1 ? value[0] : value;
    if (v.is_null())
        return 0;
    if (!v.is_object() || v.size() != 1)
        return std::nullopt;
    const Json& inside = v.begin().value();
    if (inside.is_number())
        return static_cast<long long>(inside.get<double>());
    if (inside.is_string())
        return shownNumber(inside.get<std::string>());
    return std::nullopt;
}

std::string textOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The calculator's part of work.json, as the test reads it.
struct Work {
    std::array<long long, Slots + 1> memories{};
    std::vector<std::pair<std::string, std::string>> calculations;  // text, result
};
std::optional<Work> workIn(const std::string& path)
{
    Work w;
    try {
        const Json file = Json::parse(textOf(path));
        const auto calc = file.at("windows").find("KavoCalc");
        if (calc == file.at("windows").end())
            return w;
        for (int s = 1; s <= Slots; ++s) {
            const std::optional<long long> v = figureOf(calc->at("Memories").at(static_cast<size_t>(s)));
            if (!v)
                return std::nullopt;
            w.memories[static_cast<size_t>(s)] = *v;
        }
        const Json& texts = calc->at("CalcText");
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].get<std::string>().empty())
                w.calculations.emplace_back(texts[i], calc->at("CalcResult").at(i));
    } catch (const std::exception&) {  // not there, or caught between writes
        return std::nullopt;
    }
    return w;
}

// A file kept aside: the figures of the other copy that a save replaced.
struct Aside {
    std::string name;
    struct Field {
        std::string window, field;
        std::optional<long long> value;
    };
    std::vector<Field> fields;
    Clock::time_point seen;
};

// What a message box told, by the texts the users read: to the copy that kept its own figures,
// to the copy whose figures went aside, or at a later start, to either.
struct Message {
    enum Kind { KeptOwn, OtherKept, LastRun, Other } kind = Other;
    std::string fields;  // "Kavo Orlenta: memory 2"
    std::string file;    // the name of the file kept aside
};
Message messageOf(const std::string& told)
{
    struct Text {
        Message::Kind kind;
        const char* start;
        const char* rest;
    };
    static const Text texts[] = {
        {Message::OtherKept, "Vantorel: Another copy of Vantorel changed the same figures as this one and kept its own: ",
         ". The figures of this copy were kept in "},
        {Message::KeptOwn, "Vantorel: Another copy of Vantorel changed the same figures as this one: ",
         ". This copy's figures are kept; the other copy's were kept in "},
        {Message::LastRun, "Vantorel: When Vantorel last ran, two copies of it changed the same figures: ",
         ". The figures of the copy that saved last are kept; the other copy's were kept in "},
    };
    for (const Text& t : texts) {
        const std::string start = t.start, rest = t.rest;
        const size_t middle = told.find(rest);
        if (!told.starts_with(start) || middle == std::string::npos || !told.ends_with("."))
            continue;
        const std::string path = told.substr(middle + rest.size(), told.size() - 1 - middle - rest.size());
        return {t.kind, told.substr(start.size(), middle - start.size()), fs::path(path).filename().string()};
    }
    return {};
}

// Two copies on one home, and the test's own account of what their users did.
class TwoPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = (fs::temp_directory_path() / "vantorel-two-programs-XXXXXX").string();
        if (!::mkdtemp(root_.data()))
            FAIL() << "no temporary folder";
        fs::create_directories(root_ + "/state");
        for (int i = 0; i < 2; ++i)
            copies_[i] = std::make_unique<Copy>(i == 0 ? "A" : "B", root_ + "/state", root_ + "/run-" + "AB"[i]);
        if (!copies_[0]->displayUp() || !copies_[1]->displayUp())
            GTEST_SKIP() << "Xvfb did not start";
    }
    void TearDown() override
    {
        if (HasFailure() && !actions_.empty())
            std::fprintf(stderr, "--- the actions: %s\n", actions_.c_str());
        if (HasFailure())
            for (const auto& c : copies_)
                if (c) {
                    std::string errors = c->errors();
                    if (errors.size() > 4000)
                        errors = "..." + errors.substr(errors.size() - 4000);
                    std::fprintf(stderr, "--- %s's output:\n%s--- its standard error:\n%s\n", c->label().c_str(),
                                 c->transcript().c_str(), errors.c_str());
                }
        for (auto& c : copies_)
            c.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A new home and new copies, for another scenario.
    void fresh()
    {
        TearDown();
        accounts_ = {};
        calculations_.clear();
        opened_ = {};
        took_ = {};
        late_ = {};
        work_ = {};
        asides_.clear();
        restarted_ = {};
        actions_.clear();
        SetUp();
    }

    Copy& copy(int who) { return *copies_[static_cast<size_t>(who)]; }
    std::string folder() const { return root_ + "/state/vantorel"; }
    std::string path() const { return folder() + "/work.json"; }

    // Both copies started side by side, their calculators open and their first saves done.
    void begin()
    {
        launchBoth();
        watch(Saved + 500ms);
    }

    // Both copies started side by side, each with its calculator open.
    void launchBoth()
    {
        copy(0).launch();
        copy(1).launch();
        for (int who : {0, 1}) {
            copy(who).ready();
            copy(who).openCalculator();
            opened_[who] = Clock::now();
        }
    }

    // ---- the users' actions, each through the window's keys ----------------------------------

    // The keys a user presses for one action, in turn.
    struct Plan {
        int who = 0;
        std::vector<std::string> keys;
        std::optional<long long> sum;  // what "=" shows
        std::function<void()> begin;   // before the first key
        size_t next = 0, toldAt = 0;
        bool done() const { return next == keys.size(); }
    };

    // Presses the plan's next key and waits for its effect. A message box that came up took the
    // click away: it is answered, and the plan starts again from its first key.
    void step(Plan& p)
    {
        Copy& c = copy(p.who);
        if (p.next == 0) {
            watch(0ms);  // what the screens show before the user acts
            p.toldAt = c.told().size();
            if (p.begin)
                p.begin();
        }
        const std::string key = p.keys[p.next];
        const std::function<bool()> taken = effect(c, p.keys, p.next, p.sum);
        c.press(key);
        for (const auto until = Clock::now() + 10s; !taken();) {
            if (c.toldSince(p.toldAt) && !taken()) {
                c.answerMessages();
                p.next = 0;
                return;
            }
            if (Clock::now() > until)
                throw Trouble(c.label() + ": the key " + key + " had no effect; the display shows " + c.display());
            std::this_thread::sleep_for(10ms);
        }
        ++p.next;
    }
    void run(std::vector<Plan*> plans)
    {
        for (bool left = true; left;) {
            left = false;
            for (Plan* p : plans)
                if (!p->done()) {
                    step(*p);
                    left = left || !p->done();
                }
        }
    }

    static std::vector<std::string> digitKeys(long long value)
    {
        std::vector<std::string> keys;
        for (const char d : std::to_string(value))
            keys.emplace_back(1, d);
        return keys;
    }
    // What shows once a key is taken, read before the click: CA clears the display, a digit
    // shows what was typed so far, M+ changes the memory, = shows the sum; + and Mc show in the
    // effects of the keys after them.
    static std::function<bool()> effect(Copy& c, const std::vector<std::string>& keys, size_t at,
                                        std::optional<long long> sum)
    {
        const std::string& key = keys[at];
        const auto digit = [](const std::string& k) { return k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0])); };
        if (key == "CA")
            return [&c] { return shownNumber(c.display()) == 0; };
        if (key == "=")
            return [&c, sum] { return shownNumber(c.display()) == sum; };
        if (key.starts_with("M+")) {
            const int slot = key[2] - '0';
            return [&c, slot, before = c.memory(slot)] { return c.memory(slot) != before; };
        }
        if (digit(key)) {
            std::string typed;
            for (size_t i = at + 1; i-- > 0 && digit(keys[i]);)
                typed.insert(0, keys[i]);
            return [&c, typed] {
                std::string shown = c.display();
                std::erase(shown, ',');
                return shown == typed;
            };
        }
        return [] { return true; };
    }

    // A store into a memory: CA, the figure, then Store/add (`add`), or Mc and Store/add, which
    // puts the figure in place of the memory's.
    // What a memory showed before the user's first key, and when.
    struct Before {
        std::optional<long long> shown;
        Clock::time_point at;
    };
    Plan storePlan(int who, int slot, long long value, bool add, Before& before)
    {
        Plan p;
        p.who = who;
        p.keys = {"CA"};
        for (const std::string& d : digitKeys(value))
            p.keys.push_back(d);
        if (!add)
            p.keys.push_back("Mc" + std::to_string(slot));
        p.keys.push_back("M+" + std::to_string(slot));
        // Read once: a message box may take a later key away and the plan start again.
        p.begin = [this, who, slot, &before] {
            if (!before.shown)
                before = {copy(who).memory(slot), Clock::now()};
            accounts_[who].pending[slot] = Changing;
        };
        return p;
    }

    // What the copy shows after its store, against the test's account: the figure, or the sum
    // with what it showed. The other copy's figure may come in between the read and the key,
    // as it may under a user's finger: then the figure is that one's and the other's.
    void stored(int who, int slot, long long value, bool add, const Before& before)
    {
        const std::optional<long long>& shownBefore = before.shown;
        Copy& c = copy(who);
        Account& mine = accounts_[who];
        Account& theirs = accounts_[1 - who];
        const std::optional<long long> now = c.memory(slot);
        const long long expected = (add ? shownBefore.value_or(0) : 0) + value;
        std::optional<long long> saw = shownBefore;
        Clock::time_point sawAt = before.at;
        if (now != expected) {
            const std::vector<long long>& other = theirs.figures[static_cast<size_t>(slot)];
            if (now && std::find(other.begin(), other.end(), *now - value) != other.end())
                saw = *now - value, sawAt = Clock::now();
            else
                ADD_FAILURE() << c.label() << " stored " << value << (add ? " with Store/add" : "") << " in memory "
                              << slot << " showing " << shownBefore.value_or(-1) << ", and then showed "
                              << now.value_or(-1) << " instead of " << expected;
        }
        // The other's figure that this copy showed, and stored over, its user saw.
        Figure* last = theirs.last(slot);
        if (last && saw && last->value == *saw && last->at < sawAt)
            last->seenByOther = true;
        const long long figure = now.value_or(expected);
        mine.lastBySlot[slot] = {figure, Clock::now()};
        mine.figures[static_cast<size_t>(slot)].push_back(figure);
        mine.pending[slot] = figure;
        watch(0ms);
    }

    // What the memory showed before the store.
    std::optional<long long> store(int who, int slot, long long value, bool add)
    {
        Before before;
        Plan p = storePlan(who, slot, value, add, before);
        run({&p});
        stored(who, slot, value, add, before);
        return before.shown;
    }

    // Both copies store into one memory at once, each pressing its keys in turn with the other's.
    void storeTogether(int slot, long long a, long long b)
    {
        Before beforeA, beforeB;
        Plan pa = storePlan(0, slot, a, false, beforeA), pb = storePlan(1, slot, b, false, beforeB);
        run({&pa, &pb});
        stored(0, slot, a, false, beforeA);
        stored(1, slot, b, false, beforeB);
    }

    // A calculation: CA, a, +, b, =; the display shows the sum.
    void calculate(int who, long long a, long long b)
    {
        Plan p;
        p.who = who;
        p.keys = {"CA"};
        for (const std::string& d : digitKeys(a))
            p.keys.push_back(d);
        p.keys.push_back("+");
        for (const std::string& d : digitKeys(b))
            p.keys.push_back(d);
        p.keys.push_back("=");
        p.sum = a + b;
        run({&p});
        calculations_.push_back({who, a, b, Clock::now(), true});
        watch(0ms);
    }

    // Ends a copy: SIGTERM writes its work; SIGKILL loses what it had not saved.
    void end(int who, int signal)
    {
        const int status = copy(who).end(signal);
        Account& a = accounts_[who];
        if (signal == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << copy(who).label() << " ended with " << status;
        } else {
            // What it had not written yet is lost with it, as its user expects of a crash.
            for (const auto& [slot, figure] : a.pending)
                if (Figure* f = a.last(slot); f && f->value == figure)
                    f->required = false;
            for (Calculation& k : calculations_)
                if (k.who == who && Clock::now() - k.at < Saved + 1s)
                    k.required = false;
            a.killedAt = Clock::now();
        }
        a.pending.clear();
        watch(0ms);
    }
    void restart(int who)
    {
        copy(who).start();
        copy(who).openCalculator();
        opened_[who] = Clock::now();
    }

    // ---- watching, as time passes ------------------------------------------------------------

    // Lets `time` pass: the file is looked at, message boxes are answered as they come, and
    // each copy with its calculator open must show every memory it has not changed itself as
    // the file holds it, from a little after the file took it.
    void watch(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        do {
            lookAtFile();
            for (int who : {0, 1})
                if (copy(who).running()) {
                    copy(who).answerMessages();
                    if (copy(who).calculatorOpen())
                        lookAtScreen(who);
                }
            if (Clock::now() < until)
                std::this_thread::sleep_for(std::min<Clock::duration>(Looking / 2, until - Clock::now()));
        } while (Clock::now() < until);
    }
    // Until `holds`, watching; false after `limit`.
    bool watchFor(const std::function<bool()>& holds, std::chrono::milliseconds limit)
    {
        for (const auto until = Clock::now() + limit; Clock::now() < until;) {
            if (holds())
                return true;
            watch(20ms);
        }
        return holds();
    }

    void lookAtFile()
    {
        const std::optional<Work> w = workIn(path());
        if (!w)
            return;
        for (int s = 1; s <= Slots; ++s) {
            const long long v = w->memories[static_cast<size_t>(s)];
            if (!took_[s] || took_[s]->first != v)
                took_[s] = {v, Clock::now()};
            // A copy's own change is saved once the file holds it.
            for (Account& a : accounts_)
                if (const auto p = a.pending.find(s); p != a.pending.end() && p->second == v)
                    a.pending.erase(p);
        }
        work_ = *w;
        for (const auto& entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("work-other-copy-") || !name.ends_with(".json") || asides_.count(name))
                continue;
            Aside a{name, {}, Clock::now()};
            try {
                const Json kept = Json::parse(textOf(entry.path()));
                EXPECT_EQ(kept.at("format"), "vantorel-other-copy") << name;
                for (const Json& f : kept.at("fields"))
                    a.fields.push_back({f.at("window").get<std::string>(), f.at("field").get<std::string>(), figureOf(f.at("value"))});
            } catch (const std::exception&) {  // caught while it is written
                continue;
            }
            asides_[name] = a;
        }
    }

    void lookAtScreen(int who)
    {
        const auto since = [&](int s) { return std::max(took_[s]->second, opened_[who]); };
        for (int s = 1; s <= Slots; ++s) {
            if (!took_[s] || accounts_[who].pending.count(s) || Clock::now() - since(s) < TakenWithin + Looking)
                continue;
            const std::optional<long long> shown = copy(who).memory(s);
            auto& told = late_[who];
            if (shown != took_[s]->first && told.insert({s, took_[s]->first}).second)
                ADD_FAILURE() << copy(who).label() << "'s memory " << s << " shows " << shown.value_or(-1) << ", "
                              << secondsSince(since(s)) << " s after the file took " << took_[s]->first << " (a figure "
                              << copy(who).label() << " has not changed since it last saved)";
        }
    }

    // Until neither user has given input for a while and the file has not changed for a while:
    // every save is done, every figure taken in and every message shown and answered.
    void settle()
    {
        const bool settled = watchFor(
            [&] {
                for (int who : {0, 1})
                    if (copy(who).running() && Clock::now() - copy(who).lastInput() < Saved + Quiet + 500ms)
                        return false;
                for (int s = 1; s <= Slots; ++s)
                    if (took_[s] && Clock::now() - took_[s]->second < TakenWithin + Quiet + 2 * Looking)
                        return false;
                return true;
            },
            60s);
        if (!settled)
            throw Trouble("the copies did not settle: a message box came up again and again");
    }

    // ---- the end of a scenario, and the rule -------------------------------------------------

    // Both copies settled and ended with SIGTERM; both started again, each calculator showing
    // the file's memories and any message still owed shown; then ended again, and the rule
    // checked on the file, the files kept aside and the messages.
    void finish()
    {
        settle();
        for (int who : {0, 1}) {
            if (!copy(who).calculatorOpen())
                continue;
            for (int s = 1; s <= Slots; ++s) {
                EXPECT_EQ(copy(who).memory(s), work_.memories[static_cast<size_t>(s)])
                    << copy(who).label() << "'s memory " << s << ", all saved and quiet";
            }
        }
        for (int who : {0, 1})
            if (copy(who).running())
                end(who, SIGTERM);
        lookAtFile();
        const Work ended = work_;
        launchBoth();
        for (int who : {0, 1}) {
            for (int s = 1; s <= Slots; ++s) {
                restarted_[who][static_cast<size_t>(s)] = copy(who).memory(s).value_or(-1);
                EXPECT_EQ(restarted_[who][static_cast<size_t>(s)], ended.memories[static_cast<size_t>(s)])
                    << copy(who).label() << "'s memory " << s << " at its next start";
            }
        }
        settle();
        for (int who : {0, 1})
            end(who, SIGTERM);
        lookAtFile();
        checkTheRule();
    }

    void checkTheRule()
    {
        const Work& w = work_;
        // Each memory holds a figure one of the copies stored, or none.
        for (int s = 1; s <= Slots; ++s) {
            std::set<long long> stored = {0};
            for (const Account& a : accounts_)
                stored.insert(a.figures[static_cast<size_t>(s)].begin(), a.figures[static_cast<size_t>(s)].end());
            EXPECT_TRUE(stored.count(w.memories[static_cast<size_t>(s)]))
                << "memory " << s << " holds " << w.memories[static_cast<size_t>(s)] << ", which no copy stored";
        }
        // The last figure of each copy in each memory is in the file or kept aside, unless the
        // other copy showed it before storing over it.
        for (int who : {0, 1})
            for (const auto& [slot, f] : accounts_[who].lastBySlot) {
                if (!f.required || f.seenByOther || w.memories[static_cast<size_t>(slot)] == f.value)
                    continue;
                const bool aside = std::any_of(asides_.begin(), asides_.end(), [&](const auto& a) {
                    return std::any_of(a.second.fields.begin(), a.second.fields.end(), [&](const Aside::Field& k) {
                        return k.window == Calculator && k.field == "memory " + std::to_string(slot) && k.value == f.value;
                    });
                });
                EXPECT_TRUE(aside) << copy(who).label() << "'s last figure in memory " << slot << ", " << f.value
                                   << ", was lost silently: the file holds " << w.memories[static_cast<size_t>(slot)]
                                   << " and no file kept it aside, and " << copy(1 - who).label()
                                   << " did not show it before storing over it";
            }
        // A file kept aside holds figures a copy stored, and both users are told of it, each once:
        // the one that kept its own figures, and the one whose figures went aside.
        std::vector<Message> messages[2];
        for (int who : {0, 1})
            for (const Told& t : copy(who).told()) {
                messages[who].push_back(messageOf(t.text));
                EXPECT_NE(messages[who].back().kind, Message::Other) << copy(who).label() << " told: " << t.text;
                EXPECT_TRUE(asides_.count(messages[who].back().file))
                    << copy(who).label() << " told of a file that was not kept aside: " << t.text;
            }
        for (const auto& [name, a] : asides_) {
            std::string fields;
            for (const Aside::Field& f : a.fields) {
                fields += (fields.empty() ? "" : ", ") + f.window + ": " + f.field;
                EXPECT_EQ(f.window, Calculator) << name;
                const int slot = f.field.starts_with("memory ") ? std::atoi(f.field.c_str() + 7) : 0;
                ASSERT_TRUE(slot >= 1 && slot <= Slots) << name << " keeps aside " << f.field;
                std::set<long long> stored;
                for (const Account& acc : accounts_)
                    stored.insert(acc.figures[static_cast<size_t>(slot)].begin(), acc.figures[static_cast<size_t>(slot)].end());
                EXPECT_TRUE(f.value && stored.count(*f.value))
                    << name << " keeps " << f.value.value_or(-1) << " for " << f.field << ", which no copy stored";
            }
            std::vector<Message::Kind> kinds;
            for (int who : {0, 1}) {
                std::vector<Message> about;
                for (const Message& m : messages[who])
                    if (m.file == name)
                        about.push_back(m);
                // A copy killed at once may take a message it had not shown yet with it.
                const bool mayHaveLost = accounts_[who].killedAt && *accounts_[who].killedAt > a.seen;
                EXPECT_TRUE(about.size() == 1 || (about.empty() && mayHaveLost))
                    << copy(who).label() << " was told " << about.size() << " times of " << name << " (" << fields << ")";
                for (const Message& m : about) {
                    kinds.push_back(m.kind);
                    EXPECT_EQ(m.fields, fields) << copy(who).label() << " was told of " << name;
                }
            }
            if (kinds.size() == 2 && kinds[0] != Message::LastRun && kinds[1] != Message::LastRun) {
                EXPECT_NE(kinds[0], kinds[1]) << "both copies were told of " << name << " as if each were the same one";
            }
        }
        // Every calculation is kept with its sum, whoever made it.
        for (const Calculation& k : calculations_) {
            if (!k.required)
                continue;
            const std::string text = " " + std::to_string(k.a) + " + " + std::to_string(k.b) + " =";
            EXPECT_TRUE(std::any_of(w.calculations.begin(), w.calculations.end(), [&](const auto& row) {
                return row.first == text && shownNumber(row.second) == k.a + k.b;
            })) << copy(k.who).label() << "'s calculation" << text << " " << k.a + k.b << " is not in the history";
        }
    }

    // ---- the test's account ------------------------------------------------------------------

    struct Figure {
        long long value = 0;
        Clock::time_point at;
        bool required = true;     // false: lost with a copy killed before it saved
        bool seenByOther = false; // the other copy showed it, then stored over it
    };
    struct Account {
        std::map<int, Figure> lastBySlot;
        std::array<std::vector<long long>, Slots + 1> figures;  // every figure stored, by memory
        std::map<int, long long> pending;                       // stored, not in the file yet
        std::optional<Clock::time_point> killedAt;
        Figure* last(int slot)
        {
            const auto it = lastBySlot.find(slot);
            return it == lastBySlot.end() ? nullptr : &it->second;
        }
    };
    struct Calculation {
        int who;
        long long a, b;
        Clock::time_point at;
        bool required;
    };

    std::string root_;
    std::array<std::unique_ptr<Copy>, 2> copies_;
    std::array<Account, 2> accounts_;
    std::vector<Calculation> calculations_;
    std::array<Clock::time_point, 2> opened_{};
    // Per memory, the figure the file holds and since when the test has seen it there.
    std::array<std::optional<std::pair<long long, Clock::time_point>>, Slots + 1> took_;
    std::array<std::set<std::pair<int, long long>>, 2> late_;  // lateness told once
    Work work_;
    std::map<std::string, Aside> asides_;
    std::array<std::array<long long, Slots + 1>, 2> restarted_{};  // the memories at the next start
    std::string actions_;  // a random scenario's, for a failure's report

    const Aside* onlyAside() const { return asides_.size() == 1 ? &asides_.begin()->second : nullptr; }
};

// A stores 3 in memory 2; two and a half seconds later B stores 9 in its place. Where B showed
// the 3 by then, its store is its own change on the figure its user saw: the file holds 9 and
// nobody is told. Where B still showed 0, it stored before it could see the 3: the 3 is kept
// aside and both users are told.
TEST_F(TwoPrograms, AStoreOverTheOtherCopysSavedFigureIsSeenFirstOrKeptAside)
{
    begin();
    store(0, 2, 3, true);  // memory 2 showed 0: Store/add makes it 3
    const auto storedAt = Clock::now();
    watch(std::chrono::duration_cast<std::chrono::milliseconds>(storedAt + 2500ms - Clock::now()));
    const std::optional<long long> before = store(1, 2, 9, false);
    finish();

    EXPECT_EQ(work_.memories[2], 9);
    if (before == 3) {
        EXPECT_TRUE(asides_.empty()) << "B stored over the 3 it showed: nothing to keep aside";
        EXPECT_TRUE(copy(0).told().empty() && copy(1).told().empty()) << "nothing to tell";
    } else {
        EXPECT_EQ(before, 0) << "B's memory 2 before its store";
        const Aside* a = onlyAside();
        ASSERT_NE(a, nullptr) << "B stored over a 3 it had not shown: A's 3 must be kept aside";
        ASSERT_EQ(a->fields.size(), 1u);
        EXPECT_EQ(a->fields[0].field, "memory 2");
        EXPECT_EQ(a->fields[0].value, 3);
    }
}

// A adds 98 to memory 2; B calculates; then B adds 56 to its memory 2. At the next start
// memory 2 holds 154 (B added to the 98 it showed), or 56 with the 98 kept aside and both
// users told; never 56 alone.
TEST_F(TwoPrograms, AnAddToAMemoryTheOtherCopyChangedKeepsBothFigures)
{
    begin();
    store(0, 2, 98, true);
    watch(2s);
    calculate(1, 907, 314);
    watch(2s);
    store(1, 2, 56, true);
    finish();

    for (int who : {0, 1})
        EXPECT_TRUE(restarted_[who][2] == 154 || restarted_[who][2] == 56)
            << copy(who).label() << "'s memory 2 at the next start: " << restarted_[who][2];
    if (work_.memories[2] == 56) {
        const Aside* a = onlyAside();
        ASSERT_NE(a, nullptr) << "56 in memory 2, and A's 98 not kept aside";
        ASSERT_EQ(a->fields.size(), 1u);
        EXPECT_EQ(a->fields[0].value, 98);
    } else {
        EXPECT_EQ(work_.memories[2], 154);
    }
}

// Both copies store into memory 1 at once: the later save finds the conflict. One copy is then
// ended by SIGTERM before its quiet moment: the message it was owed comes at its next start.
class ToldAfterTheEnd : public TwoPrograms, public ::testing::WithParamInterface<bool> {};

TEST_P(ToldAfterTheEnd, TheMessageOwedToACopyEndedBeforeItsQuietMomentComesAtItsNextStart)
{
    const bool endTheFinder = GetParam();
    begin();
    storeTogether(1, 5, 7);
    ASSERT_TRUE(watchFor([&] { return !asides_.empty(); }, 6s)) << "two stores at once into memory 1 made no conflict";
    const Aside& a = asides_.begin()->second;
    ASSERT_EQ(a.fields.size(), 1u);
    // The copy whose figure went aside saved first; the other found the conflict.
    const int aside = a.fields[0].value == 5 ? 0 : 1, finder = 1 - aside;
    const int ended = endTheFinder ? finder : aside;
    const size_t toldBefore = copy(ended).told().size();
    end(ended, SIGTERM);
    ASSERT_EQ(copy(ended).told().size(), toldBefore) << "the message came before the end; nothing was left owed";
    watch(Quiet + 1s);
    restart(ended);
    watch(Quiet + 1s);
    finish();

    const auto& told = copy(ended).told();
    ASSERT_GT(told.size(), toldBefore) << copy(ended).label() << " was never told of " << a.name;
    const Message m = messageOf(told[toldBefore].text);
    EXPECT_EQ(m.file, a.name);
    EXPECT_TRUE(m.kind == Message::LastRun || m.kind == (ended == finder ? Message::KeptOwn : Message::OtherKept))
        << told[toldBefore].text;
}
INSTANTIATE_TEST_SUITE_P(TwoPrograms, ToldAfterTheEnd, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheCopyThatFoundIt" : "TheCopyWhoseFigureWentAside";
                         });

// Users at their own pace: stores, adds and calculations into the calculator of either copy,
// sometimes both at once, with ends, kills and starts between them, 0 to 3 seconds apart.
using RandomUsers = testsupport::Seeded<TwoPrograms>;

TEST_P(RandomUsers, NoFigureIsLostSilently)
{
    std::mt19937 random(GetParam());
    const auto draw = [&random](int lo, int hi) { return testsupport::uniformInt(random, lo, hi); };
    const int scenarios = testsupport::actions(1);
    for (int scenario = 0; scenario < scenarios; ++scenario) {
        if (scenario > 0)
            fresh();
        SCOPED_TRACE("scenario " + std::to_string(scenario + 1));
        begin();
        actions_.clear();
        const int count = draw(6, 9);
        for (int i = 0; i < count; ++i) {
            watch(std::chrono::milliseconds(draw(0, 3000)));
            const int kind = draw(0, 99), who = draw(0, 1), slot = draw(1, Slots);
            const long long value = draw(1, 999), more = draw(1, 999);
            std::string what = std::string(1, "AB"[who]) + ": ";
            if (kind < 30) {
                what += "store " + std::to_string(value) + " in memory " + std::to_string(slot);
                store(who, slot, value, false);
            } else if (kind < 50) {
                what += "add " + std::to_string(value) + " to memory " + std::to_string(slot);
                store(who, slot, value, true);
            } else if (kind < 64) {
                what += std::to_string(value) + " + " + std::to_string(more) + " =";
                calculate(who, value, more);
            } else if (kind < 76) {
                what = "both store in memory " + std::to_string(slot) + ": A " + std::to_string(value) + ", B " +
                       std::to_string(more);
                storeTogether(slot, value, more);
            } else if (kind < 88) {
                what += "ended and started";
                end(who, SIGTERM);
                restart(who);
            } else {
                what += "killed and started";
                end(who, SIGKILL);
                restart(who);
            }
            actions_ += what + "; ";
        }
        finish();
        if (HasFailure())
            break;
    }
}
INSTANTIATE_TEST_SUITE_P(TwoPrograms, RandomUsers, testsupport::seeds(), testsupport::seedName);

}  // namespace

// QtDBus, which reads the programs' windows, wants an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
