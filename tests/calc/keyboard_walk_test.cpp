// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator worked with the keyboard alone, from its opening to the answer: Tab to a key
// and Space or Enter on it, characters typed for the keys the keyboard map has. Equation mode,
// the graph page and every calculus aid; the answers come from closed forms worked out here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;
using calc::KavoCalc;
constexpr double Pi = std::numbers::pi;

// A user without a mouse: keys without a character are reached by Tab and pressed with Space
// (Return on the keypad is "="); the others are typed.
class KeyboardUser {
public:
    explicit KeyboardUser(Session& s) : s_(s) {}

    testing::AssertionResult press(ui::Control& key)
    {
        KavoCalc& k = s_.k();
        for (size_t i = 0; i < 2 * k.controls().size() && !key.hasFocus(); ++i)
            ui::input::tab(k);
        if (!key.hasFocus())
            return testing::AssertionFailure() << "Tab never reaches " << key.name();
        ui::input::keyPress(k, ui::keys::Space);
        return testing::AssertionSuccess();
    }
    void type(std::string_view text) { s_.d.keys(s_.k(), text); }

private:
    Session& s_;
};

double shown(Session& s) { return numeric::CDbl(s.display()).value_or(NAN); }

}  // namespace

// T X T - 2 typed in equation mode: T = 1 gives 1 - 2 = -1; solve, starting at 1, finds √2
// upward and -√2 downward.
TEST(KeyboardWalk, EquationModeFromOpeningToTheRoots)
{
    Session s;
    KavoCalc& k = s.k();
    KeyboardUser user(s);
    ASSERT_TRUE(user.press(k.cmdTeqn));
    ASSERT_TRUE(k.engine.state().EqnOpen);
    ASSERT_TRUE(user.press(k.cmdTform));
    ASSERT_TRUE(user.press(k.cmdT));
    user.type("*");
    ASSERT_TRUE(user.press(k.cmdT));
    user.type("-2=");
    ASSERT_TRUE(user.press(k.cmdTvalue));
    user.type("1=");
    EXPECT_EQ(s.display(), "-1");
    EXPECT_EQ(k.cmdTvalue.Caption(), "T=1");
    ASSERT_TRUE(k.cmdTsolve.Enabled());
    ASSERT_TRUE(user.press(k.cmdTsolve));
    const double root = static_cast<double>(std::sqrt(2.0L));
    EXPECT_NEAR(k.engine.state().Memories[1].number(), root, 1e-13);
    EXPECT_NEAR(k.engine.state().Memories[2].number(), -root, 1e-13);
    EXPECT_EQ(k.engine.state().Memories[3], 0.0);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// The graph page from the keyboard gives what the same keys clicked give: Next, Prior, the
// zoom, the pan and Exit.
TEST(KeyboardWalk, TheGraphPageFromOpeningToExit)
{
    Session typed, clicked;
    KeyboardUser user(typed);
    KavoCalc& k = typed.k();
    KavoCalc& m = clicked.k();
    const std::vector<ui::Button KavoCalc::*> keys = {&KavoCalc::cmdGraph,    &KavoCalc::cmdGoNext,   &KavoCalc::cmdGoNext,
                                                      &KavoCalc::cmdPrior,    &KavoCalc::cmdZoomPlus, &KavoCalc::cmdZoomMinus,
                                                      &KavoCalc::cmdZoomMinus, &KavoCalc::cmdYaxLeft, &KavoCalc::cmdYaxRite,
                                                      &KavoCalc::cmdYaxRite};
    for (auto key : keys) {
        SCOPED_TRACE((k.*key).name());
        ASSERT_TRUE(user.press(k.*key));
        clicked.d.click(m.*key);
        ASSERT_TRUE(k.picGraph.Visible());
        EXPECT_EQ(k.graph.DemoNumber, m.graph.DemoNumber);
        EXPECT_EQ(k.graph.GraphScale, m.graph.GraphScale);
        EXPECT_EQ(k.graph.GraphOriginX, m.graph.GraphOriginX);
        EXPECT_EQ(k.lblDemoNbr.Caption(), m.lblDemoNbr.Caption());
    }
    EXPECT_EQ(k.graph.DemoNumber, 2);
    ASSERT_TRUE(user.press(k.cmdExitGraph));
    EXPECT_FALSE(k.picGraph.Visible());
    ASSERT_NE(k.ActiveControl(), nullptr);
    EXPECT_TRUE(k.ActiveControl()->inView());
    EXPECT_EQ(typed.messages(), clicked.messages());
}

// Every aid of the Assist panel, from the opening: the interval typed and added into memories 1
// and 2 with their keys, the formula typed in equation mode, the panel opened and the aid's key
// pressed, all from the keyboard.
TEST(KeyboardWalk, EveryAidFromOpeningToItsAnswer)
{
    struct Formula {
        const char* typedBefore;  // after Y=f(T), before T
        std::vector<ui::Button KavoCalc::*> keys;  // T, then the function keys
        const char* typedAfter;
    };
    const Formula square{"", {&KavoCalc::cmdT, &KavoCalc::Squar}, "="};
    const Formula cube{"", {&KavoCalc::cmdT, &KavoCalc::Cubi}, "="};
    const Formula root{"", {&KavoCalc::cmdT, &KavoCalc::SqRt}, "="};
    const struct {
        const char* name;
        Formula formula;
        const char* m1;
        const char* m2;
        ui::Button KavoCalc::*aid;
        double exact;
        double tolerance;  // relative
    } cases[] = {
        // ∫ T² from 0 to 3 = 9; the length of T² from 0 to 1 = (2√5 + asinh 2)/4.
        {"integral", square, "0", "3", &KavoCalc::cmdIntegral, 9, 1e-9},
        {"length", square, "0", "1", &KavoCalc::cmdLength, (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4, 1e-6},
        // π ∫ (√T)² from 0 to 2 = 2π; y = T³ about the Y axis from 0 to 1: 3π/5.
        {"volume about X", root, "0", "2", &KavoCalc::cmdXCyl, 2 * Pi, 1e-6},
        {"volume about Y", cube, "0", "1", &KavoCalc::cmdYCol, 3 * Pi / 5, 1e-5},
        // Surfaces: T³ about X, π/27 (10^1.5 - 1); T² about Y, π/6 (5^1.5 - 1).
        {"surface about X", cube, "0", "1", &KavoCalc::cmdXsurf, Pi / 27 * (std::pow(10.0, 1.5) - 1), 1e-5},
        {"surface about Y", square, "0", "1", &KavoCalc::cmdYsurf, Pi / 6 * (std::pow(5.0, 1.5) - 1), 1e-5},
        // T² on [0, 3]: the lowest point (0, 0), the highest (3, 9); the display shows 9.
        {"min and max", square, "0", "3", &KavoCalc::cmdMinMax, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        KavoCalc& k = s.k();
        KeyboardUser user(s);
        user.type(c.m1);
        ASSERT_TRUE(user.press(k.MMMin[1]));
        user.type("c");
        user.type(c.m2);
        ASSERT_TRUE(user.press(k.MMMin[2]));
        user.type("c");
        ASSERT_TRUE(user.press(k.cmdTeqn));
        ASSERT_TRUE(user.press(k.cmdTform));
        user.type(c.formula.typedBefore);
        for (auto key : c.formula.keys)
            ASSERT_TRUE(user.press(k.*key));
        user.type(c.formula.typedAfter);
        ASSERT_TRUE(user.press(k.cmdAssist));
        ASSERT_TRUE(k.frameAssist.Visible());
        ASSERT_TRUE(user.press(k.*c.aid));
        EXPECT_NEAR(shown(s), c.exact, std::abs(c.exact) * c.tolerance);
        EXPECT_EQ(s.messages().size(), 1u);
        if (c.aid == &KavoCalc::cmdMinMax) {
            EXPECT_EQ(k.engine.state().Memories[3], 0.0);
            EXPECT_EQ(k.engine.state().Memories[4], 0.0);
            EXPECT_EQ(k.engine.state().Memories[5], 3.0);
            EXPECT_EQ(k.engine.state().Memories[6], 9.0);
        } else {
            EXPECT_EQ(k.engine.state().Memories[3], shown(s));
        }
    }
}

// The slope asks for X in an input box: T² at 3 has the slope 2 · 3.
TEST(KeyboardWalk, TheSlopeFromOpeningToItsAnswer)
{
    Session s;
    KavoCalc& k = s.k();
    KeyboardUser user(s);
    ASSERT_TRUE(user.press(k.cmdTeqn));
    ASSERT_TRUE(user.press(k.cmdTform));
    ASSERT_TRUE(user.press(k.cmdT));
    ASSERT_TRUE(user.press(k.Squar));
    user.type("=");
    ASSERT_TRUE(user.press(k.cmdAssist));
    s.d.dialogs.inputs.push_back("3");
    ASSERT_TRUE(user.press(k.cmdSlope));
    EXPECT_EQ(s.d.dialogs.inputBoxes.size(), 1u);
    EXPECT_EQ(s.display(), "6");
    EXPECT_EQ(k.engine.state().Memories[3], 6.0);
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Slope at Memory 3. "});
}
