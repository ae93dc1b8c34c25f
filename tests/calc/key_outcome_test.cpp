// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What an action on the engine hands the window: one outcome, taken whole, whichever path raised
// it; "=" that needs a solve waits for it as a state of the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc_keys.h"

using calc::KavoCalc;
using calc::KeyEngine;
using calc::KeyOutcome;
using calctest::Session;
namespace column = calc::column;

namespace {

const char* const DivideByZero = "Can't divide by zero";

// The engine as the window holds it, copied, with the window's facts given: an action on it
// stands for the same action through the window, without the window taking its outcome.
KeyEngine engineOf(KavoCalc& k)
{
    KeyEngine e = k.engine;
    e.setWindowFacts(k.facts());
    return e;
}

// "=" of a new T reached by the operator key's click and by the replay of its code: the solve it
// asks runs either way, and "=" ends.
TEST(KeyOutcome, TheSolveOfEqualsRunsWhicheverPathPressedIt)
{
    const double root = std::sqrt(5.0);  // T² - 5 changes sign between T = 1 and T = 3
    const struct {
        const char* path;
        std::function<void(Session&)> equals;
    } paths[] = {
        {"click", [](Session& s) { s.d.click(s.k().Operator[calc::op::Equals]); }},
        {"replay", [](Session& s) {
             const int16_t code = calctest::findKey(s.k(), "=").code;
             s.k().act([code](KeyEngine& e) { e.runCode(code); });
         }},
    };
    std::vector<KeyEngine> left;
    for (const auto& p : paths) {
        Session s;
        KavoCalc& k = s.k();
        calctest::typeFormula(s, "T x2 - 5");
        s.press("T= 3");
        p.equals(s);
        EXPECT_FALSE(k.engine.awaitsSolve()) << p.path;
        EXPECT_NEAR(k.engine.state().Memories[1].number(), root, 1e-13 * root) << p.path;
        EXPECT_EQ(k.engine.state().EntryTable[1][column::AnswerCount], 1) << p.path;
        EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete) << p.path;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << p.path;
        left.push_back(k.engine);
    }
    EXPECT_TRUE(left[0] == left[1]);
}

// "=" of a new T asks for the solve at T with f there, and waits: what a solve does to the engine
// meanwhile (its silent and shown evaluations, a CA of a refusal, the memory keys that store a
// root, the outcome taken) leaves it waiting; finishing the solve runs the rest of "=" once.
TEST(KeyOutcome, EqualsWaitsForItsSolveUntilTheSolveIsFinished)
{
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "T x2 - 5");
    s.press("T= 3");
    KeyEngine e = engineOf(k);
    ASSERT_FALSE(e.awaitsSolve());
    e.Operator_Click(calc::op::Equals);
    const KeyOutcome asked = e.takeOutcome();
    ASSERT_TRUE(asked.solve.has_value());
    EXPECT_EQ(*asked.solve, (calc::SolveRequest{1, 3.0 * 3.0 - 5}));
    EXPECT_FALSE(asked.cleared);
    // "=" has not ended: its key log has not started afresh.
    EXPECT_GT(e.state().OrderCount, 3);

    const std::function<void(KeyEngine&)> meanwhile[] = {
        [](KeyEngine& w) { (void)w.takeOutcome(); },
        [](KeyEngine& w) { EXPECT_EQ(w.evaluate(1, 2, {}), 2.0 * 2.0 - 5); },
        [](KeyEngine& w) { (void)w.evaluateShown(1, 2, calc::eqn::Calculating); },
        [](KeyEngine& w) { w.Cancel_Click(); },
        [](KeyEngine& w) {
            w.MMMsub_Click(2);
            w.MMMin_Click(2);
        },
    };
    for (const auto& step : meanwhile) {
        KeyEngine w = e;
        step(w);
        EXPECT_TRUE(w.awaitsSolve());
        EXPECT_FALSE(w.takeOutcome().solve.has_value());  // asked once
    }

    KeyEngine finished = e;
    finished.solveFinished();
    EXPECT_FALSE(finished.awaitsSolve());
    EXPECT_EQ(finished.state().OrderCount, 3);
    KeyEngine again = finished;
    again.solveFinished();
    EXPECT_TRUE(again == finished);
}

// While the solve is out on the worker the window refuses the user's keys, CA and "=" among them,
// and "=" waits; the solve's result ends it.
TEST(KeyOutcome, WhileTheSolveIsOutEqualsWaitsWhateverTheUserPresses)
{
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "T x2 - 5");
    s.press("T= 3");
    s.d.worker.hold = true;
    s.d.click(k.Operator[calc::op::Equals]);
    ASSERT_EQ(s.d.worker.held(), 1u);
    EXPECT_TRUE(k.engine.awaitsSolve());
    for (ui::Control* key : std::initializer_list<ui::Control*>{&k.Cancel, &k.Operator[calc::op::Equals], &k.Number[7],
                                                               &k.cmdTvalue, &k.cmdTsolve})
        s.d.click(*key);
    s.d.keys(k, "C=");
    EXPECT_TRUE(k.engine.awaitsSolve());
    s.d.worker.release();
    EXPECT_FALSE(k.engine.awaitsSolve());
    EXPECT_NEAR(k.engine.state().Memories[1].number(), std::sqrt(5.0), 1e-13 * std::sqrt(5.0));
    EXPECT_EQ(k.engine.state().OrderCount, 3);
}

// Where the solve finds nothing to do, the window finishes it at once: the engine then stands
// where "=" pressed and finished by hand leaves it, and only then.
TEST(KeyOutcome, FinishingTheSolveIsTheRestOfEquals)
{
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "T x2 + 1");  // no root: f keeps its sign at every T
    s.press("T= 3");
    KeyEngine e = engineOf(k);
    s.press("=");
    ASSERT_FALSE(k.engine.awaitsSolve());

    e.Operator_Click(calc::op::Equals);
    ASSERT_EQ(e.takeOutcome().solve, (calc::SolveRequest{1, 3.0 * 3.0 + 1}));
    EXPECT_FALSE(e == k.engine);
    e.solveFinished();
    (void)e.takeOutcome();
    EXPECT_TRUE(e == k.engine);
}

// CA is reported in the outcome, whether pressed or run by a refusal; a shown evaluation's own
// CA is not the user's. The window ends the solve in hand on it.
TEST(KeyOutcome, CaIsReportedAndEndsTheSolveInHand)
{
    const struct {
        const char* before;
        const char* keys;
        bool cleared;
        std::vector<std::string> messages;
    } cases[] = {
        {"12 +", "CA", true, {}},
        {"12 +", "CE", false, {}},
        {"12 +", "5", false, {}},
        {"12 /", "0 =", true, {DivideByZero}},
        // "=" of T = 0 evaluates 1 / T on the display: its division refuses there, as when typed.
        {"Eqn Y=f(T) 1 / T = T= 2 =", "T= 0 =", false, {DivideByZero}},
    };
    for (const auto& c : cases) {
        Session s;
        KavoCalc& k = s.k();
        s.press(c.before);
        s.d.dialogs.messages.clear();
        k.solver.PrecisionRuns = 7;
        s.press(c.keys, calctest::Reach::Keyboard);
        EXPECT_EQ(k.solver.PrecisionRuns, c.cleared ? 0 : 7) << c.before << " | " << c.keys;
        EXPECT_EQ(s.messages(), c.messages) << c.before << " | " << c.keys;
    }

    // The engine's own outcome of a refusal: its message with the display it came with, and CA.
    Session s;
    s.press("12 / 0");
    KeyEngine e = engineOf(s.k());
    e.Operator_Click(calc::op::Equals);
    const KeyOutcome refused = e.takeOutcome();
    EXPECT_TRUE(refused.cleared);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].text, DivideByZero);
    EXPECT_FALSE(e.takeOutcome().cleared);  // handed over once
}

}  // namespace
