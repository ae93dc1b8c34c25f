// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A saved formula is evaluated in a copy of the calculator's engine: on any state the user may
// have left, the evaluations that the solve, the graph page and the aids make change no field
// of the user's engine and no control of the window. They run on the thread that asks for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"

namespace {

using calc::KavoCalc;
using calc::KeyEngine;
using calctest::Session;
using Fields = std::map<std::string, std::string>;

// Every control of the window as a user sees it.
Fields controlsOf(const KavoCalc& k)
{
    Fields f;
    for (const ui::Control* c : k.controls()) {
        const auto* bar = dynamic_cast<const ui::ScrollBar*>(c);
        std::ostringstream os;
        os << '\'' << c->Caption() << "' " << c->Visible() << c->Enabled() << ' ' << c->ForeColor() << ' '
           << c->BackColor() << ' ' << c->Left() << ',' << c->Top() << ' ' << c->Width() << 'x' << c->Height() << ' '
           << c->font().Size << ' ' << (bar ? bar->Value() : 0);
        f[c->name() + "(" + std::to_string(c->index()) + ")"] = os.str();
    }
    f["(window)"] = std::to_string(k.BackColor()) + " " + std::to_string(k.Width());
    return f;
}

void expectSame(const Fields& after, const Fields& before, const std::string& what)
{
    ASSERT_EQ(after.size(), before.size()) << what;
    for (const auto& [name, value] : before)
        EXPECT_EQ(after.at(name), value) << name << " after " << what;
}

// Keys a user may leave the calculator with: a calculation in hand, open parentheses, an
// armed Hyp or Arc, the other angle unit, a memory stored, a review scrolled.
const char* const UserKeys[] = {"1", "2", "7", ".", "+", "-", "X", "/", "(", ")", "sin", "cos", "x2", "sqrt", "1/x",
                                "M+1", "M+2", "MR1", "Hyp", "Arc", "Rad", "Deg", "+/-", "CA", "=", "pi", "ln"};

class EngineCopy : public ::testing::TestWithParam<unsigned> {
protected:
    // The formula typed in the angle unit the seed picks.
    void type(const char* formula)
    {
        s.press(random() % 2 ? "Rad" : "Deg");
        calctest::typeFormula(s, formula);
    }

    std::mt19937 random{GetParam()};
    Session s;
    KavoCalc& k = s.k();
};

TEST_P(EngineCopy, EvaluationsLeaveTheUsersEngineAndEveryControlAsTheyWere)
{
    // A formula that works for some T and fails for others (the root of a negative), then the
    // user's own work in hand.
    type("( T x2 - 2 ) sqrt + T sin / T");
    std::vector<std::string> keys;
    for (unsigned n = 5 + random() % 30; n > 0; --n)
        keys.emplace_back(UserKeys[random() % std::size(UserKeys)]);
    s.press(keys, calctest::Reach::Replay);
    s.d.dialogs.messages.clear();

    const KeyEngine engine = k.engine;
    const Fields controls = controlsOf(k);
    std::string what;
    for (const std::string& key : keys)
        what += key + " ";

    // The silent evaluations of the solve, the graph tracer and the aids, at T inside and
    // outside the formula's domain.
    for (int i = 0; i < 20; ++i) {
        const double t = (static_cast<double>(random() % 2001) - 1000) / 100;
        (void)k.evaluate(1, t);
    }
    // The stand-in search of a formula being typed, and the domain analysis's replays.
    std::vector<int16_t> codes;
    for (int p = 0; p <= calc::lastCodePosition(k.engine.state().EntryTable[1]); ++p)
        codes.push_back(calc::codeAt(k.engine.state().EntryTable[1], p));
    (void)k.engine.workingT(codes);
    KeyEngine analysis(k.engine);
    calctest::state(analysis).EntryIndex = 1;
    calctest::state(analysis).EqnState = calc::eqn::Silent;
    (void)analysis.replaySpan(3, static_cast<int>(codes.size()) - 2, -3, true);
    analysis.replayUpTo(static_cast<int>(codes.size()));

    EXPECT_TRUE(k.engine == engine) << what;
    expectSame(controlsOf(k), controls, what);
    EXPECT_TRUE(s.messages().empty()) << what;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineCopy, testsupport::seeds(), testsupport::seedName);

// What the keys change of the window's own state follows the engine they ran in: the CA of a
// silent evaluation stays in its copy, while the CA of calcu's replay, whose calculation becomes
// the user's, resets the root memory the solve fills next, as the user's CA while silent does.
TEST(EngineCopyWindowState, OnlyTheShownEvaluationsClearingReachesTheWindow)
{
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "1 / T");
    s.press("T= 0 =");
    k.solver.AnswerMem = 5;

    KeyEngine::Aftermath after;
    EXPECT_FALSE(k.engine.evaluate(1, 0, k.aids.QuarticCoef, &after));
    EXPECT_TRUE(after.cleared);  // the division by 0 is refused with CA
    EXPECT_FALSE(k.evaluate(1, 0));
    EXPECT_EQ(k.solver.AnswerMem, 5);

    k.ScrForm.setValue(1);  // back to the formula, from the work in hand the refusal left
    s.d.dialogs.messages.clear();
    s.press("calcu");  // at T = 0: refused without a message, with CA
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    EXPECT_EQ(k.solver.AnswerMem, 999);
}

// The threads of this process, as the kernel lists them.
size_t threadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// An aid's numeric method, a drawing and a solve with its polish each ask for hundreds of values:
// none leaves a thread behind.
TEST(EvaluationThreads, AnAidADrawingAndASolveLeaveNoThreadBehind)
{
    Session s;
    KavoCalc& k = s.k();
    const size_t before = threadCount();
    ASSERT_GE(before, 1u);
    // e^(-T²) - 0.5 over 0..1 follows no standard form; its roots are ±√(ln 2).
    s.press("1 M+2 CA");
    calctest::typeFormula(s, "T x2 +/- e^x - 0.5");
    s.d.click(k.cmdAssist);
    s.d.click(k.cmdIntegral);
    ASSERT_EQ(k.aids.FormCode, calc::NoForm);
    EXPECT_EQ(threadCount(), before) << "integral";
    s.d.click(k.cmdGraph);
    EXPECT_EQ(threadCount(), before) << "graph";
    s.d.click(k.cmdExitGraph);
    s.press("solve");
    ASSERT_EQ(k.engine.state().EntryTable[1][calc::column::AnswerCount], 2);
    EXPECT_EQ(threadCount(), before) << "solve";
}

}  // namespace
