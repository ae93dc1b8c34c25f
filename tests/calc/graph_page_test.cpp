// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page driven with the keys: opening it on a formula or the gallery, zoom and pan
// within their limits, the gallery's walk and tables, the annotations and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/solver/graph_tracer.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"

namespace {

using calctest::Session;
using calctest::typeFormula;
namespace column = calc::column;

const double Pi = std::acos(-1.0);
const std::string NotAtInitialT = "  Not work with Initial T value  - better adjust it ???  ";

class GraphPage : public ::testing::Test {
protected:
    calc::KavoCalc& k() { return s.k(); }
    void click(ui::Control& c) { s.d.click(c); }
    void openGraph() { click(k().cmdGraph); }

    // The curve's segments and the root circles on the page.
    std::vector<ui::LineOp> curve()
    {
        std::vector<ui::LineOp> out;
        for (const ui::DrawOp& op : k().picGraph.ops())
            if (const auto* l = std::get_if<ui::LineOp>(&op); l && l->color == 0xFF0000)
                out.push_back(*l);
        return out;
    }
    std::vector<ui::CircleOp> circles()
    {
        std::vector<ui::CircleOp> out;
        for (const ui::DrawOp& op : k().picGraph.ops())
            if (const auto* c = std::get_if<ui::CircleOp>(&op))
                out.push_back(*c);
        return out;
    }
    // A mark on the page that only a new drawing clears.
    void mark() { k().picGraph.PSet(1, 1, 0x123456); }
    bool marked()
    {
        return std::any_of(k().picGraph.ops().begin(), k().picGraph.ops().end(), [](const ui::DrawOp& op) {
            const auto* p = std::get_if<ui::PointOp>(&op);
            return p && p->color == 0x123456;
        });
    }
    // Every end of a segment whose Y the page did not clip lies on f within `slack` twips, beside
    // the truncation of both its X and Y.
    template <class F>
    void expectOnCurve(F f, double scale, double originX, double slack)
    {
        ASSERT_FALSE(curve().empty());
        for (const auto& l : curve())
            for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
                if (y <= 0 || y >= 5130)
                    continue;
                const double t = (x - originX) / scale;
                EXPECT_NEAR(y, 3000 - scale * f(t), slack + 1 + scale * std::abs(f(t + 1 / scale) - f(t)))
                    << "T " << t;
            }
    }
    void walkTo(int curve)
    {
        while (k().graph.DemoNumber.number() != curve)
            click(k().cmdGoNext);
    }

    Session s;
};

TEST_F(GraphPage, TheFirstGraphPressDrawsCurveOneWithGoDemoHidden)
{
    openGraph();
    EXPECT_TRUE(k().picGraph.Visible());
    EXPECT_EQ(k().graph.GraphShown, 5);
    EXPECT_EQ(k().graph.GraphMode, 2);
    EXPECT_EQ(k().graph.DemoNumber, 1);
    EXPECT_EQ(k().engine.state().EntryIndex, 33);
    EXPECT_EQ(k().lblDemoNbr.Caption(), " Demo # 1");
    EXPECT_EQ(k().lblEqX.Caption(), " Y =   T ");
    EXPECT_FALSE(k().cmdGoDemo.Visible());
    EXPECT_TRUE(k().cmdGoNext.Visible());
    EXPECT_TRUE(k().cmdPrior.Visible());
    EXPECT_EQ(k().Width(), 11640);
    // Row 33 holds the curve's keys after a fresh header: T and "=".
    const auto& row = k().engine.state().EntryTable[33];
    EXPECT_EQ(row[column::LastCode], 4);
    EXPECT_EQ(row[33], 33);
    EXPECT_EQ(row[34], 22);
    EXPECT_EQ(row[column::InitialT], 0.1);
    // f = T, drawn in both directions from 0.1 until it leaves the page at the top and bottom.
    expectOnCurve([](double t) { return t; }, 900, 5000, 1);
    double left = 1e9, right = -1e9;
    for (const auto& l : curve()) {
        left = std::min({left, l.x1, l.x2});
        right = std::max({right, l.x1, l.x2});
    }
    EXPECT_NEAR(left, 5000 - 2130, 21);  // Y 5130
    EXPECT_NEAR(right, 5000 + 3000, 21); // Y 0
    EXPECT_TRUE(s.messages().empty());
    EXPECT_TRUE(k().picGraph.hasFocus());
}

TEST_F(GraphPage, ZoomKeysStepByOneAndAHalfWithinTheirLimits)
{
    openGraph();
    for (double want : {1350.0, 2025.0, 2880.0}) {
        mark();
        click(k().cmdZoomPlus);
        EXPECT_EQ(k().graph.GraphScale, want);
        EXPECT_FALSE(marked()) << "one drawing at " << want;
        expectOnCurve([](double t) { return t; }, want, 5000, 1);
    }
    mark();
    click(k().cmdZoomPlus);
    EXPECT_FALSE(k().cmdZoomPlus.Enabled());
    EXPECT_EQ(k().graph.GraphScale, 2880);
    EXPECT_TRUE(marked()) << "no drawing";

    click(k().cmdGoNext);  // back to 900, every zoom key enabled
    click(k().cmdPrior);
    EXPECT_TRUE(k().cmdZoomPlus.Enabled());
    EXPECT_EQ(k().graph.GraphScale, 900);
    const struct {
        double scale;
        const char* square;
    } out[] = {{600, "1,1"}, {400, "1,1"}, {266.67, "1,1"}, {177.78, "1,1"},
               {118.52, "10,10"}, {79.01, "10,10"}, {70, "10,10"}};
    double exact = 900;
    for (const auto& o : out) {
        click(k().cmdZoomMinus);
        exact = std::max(exact / 1.5, 70.0);
        EXPECT_EQ(k().graph.GraphScale, exact);  // unrounded
        EXPECT_NEAR(k().graph.GraphScale.number(), o.scale, 0.005);
        EXPECT_EQ(k().lblSq.Caption(), o.square) << o.scale;
    }
    mark();
    click(k().cmdZoomMinus);
    EXPECT_FALSE(k().cmdZoomMinus.Enabled());
    EXPECT_TRUE(marked());
}

TEST_F(GraphPage, PanKeysMoveTheAxisByAThousandWithinTheirLimits)
{
    openGraph();
    for (double want : {4000.0, 3000.0, 2000.0, 1000.0}) {
        click(k().cmdYaxLeft);
        EXPECT_EQ(k().graph.GraphOriginX, want);
        EXPECT_EQ(k().lineYY.X1(), want);
        EXPECT_EQ(k().lblY.Left(), want);
    }
    mark();
    click(k().cmdYaxLeft);
    EXPECT_EQ(k().graph.GraphOriginX, 300);
    EXPECT_FALSE(k().cmdYaxLeft.Enabled());
    EXPECT_FALSE(marked()) << "drawn again at 300";
    expectOnCurve([](double t) { return t; }, 900, 300, 1);

    for (int i = 1; i <= 9; ++i) {
        click(k().cmdYaxRite);
        EXPECT_EQ(k().graph.GraphOriginX, 300 + 1000 * i);
    }
    EXPECT_TRUE(k().cmdYaxLeft.Enabled());
    click(k().cmdYaxRite);
    EXPECT_EQ(k().graph.GraphOriginX, 9800);
    mark();
    click(k().cmdYaxRite);
    EXPECT_EQ(k().graph.GraphOriginX, 9800);
    EXPECT_FALSE(k().cmdYaxRite.Enabled());
    EXPECT_TRUE(marked());
}

TEST_F(GraphPage, NextAndPriorWrapOverTheGalleryAndResetTheView)
{
    openGraph();
    click(k().cmdZoomPlus);
    click(k().cmdYaxLeft);
    click(k().cmdPrior);
    EXPECT_EQ(k().graph.DemoNumber, 38);
    EXPECT_EQ(k().graph.GraphScale, 900);
    EXPECT_EQ(k().graph.GraphOriginX, 5000);
    EXPECT_EQ(k().lblDemoNbr.Caption(), " Demo # 38");
    click(k().cmdGoNext);
    EXPECT_EQ(k().graph.DemoNumber, 1);
    click(k().cmdGoNext);
    EXPECT_EQ(k().graph.DemoNumber, 2);
    EXPECT_EQ(k().engine.state().EntryText[33], " 1 / T  =");
    // From the histogram's curve 41, Next shows 1 and Prior 38.
    k().graph.DemoNumber = 41;
    click(k().cmdGoNext);
    EXPECT_EQ(k().graph.DemoNumber, 1);
    k().graph.DemoNumber = 41;
    click(k().cmdPrior);
    EXPECT_EQ(k().graph.DemoNumber, 38);
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(GraphPage, TheGalleryHoldsEachCurveAsItsKeys)
{
    openGraph();
    const struct {
        int curve;
        std::vector<int16_t> tokens;
        double startT;
        std::vector<double> roots;
        const char* caption;
    } cases[] = {
        {1, {33, 22}, 0.1, {0}, "  T  ="},
        {9, {33, 58, 22}, 0, {0}, " SqRt (T)  ="},
        {11, {33, 27, 33, 22}, 0.1, {}, " X ^ X ="},
        {14, {33, 35, 22}, 0.1, {Pi / 2, 3 * Pi / 2, 5 * Pi / 2, -Pi / 2, -3 * Pi / 2, -5 * Pi / 2}, " Cos (T rad)  ="},
        {22, {33, 98, 37, 22}, 0, {}, " Acot (T rad)  ="},
        {23, {33, 98, 38, 22}, 1, {1}, " Asec (T rad)  ="},
        {24, {33, 98, 39, 22}, 1.1, {}, " Acsc (T rad)  ="},
        {32, {33, 97, 98, 35, 22}, 1.1, {1}, " AcosH (T)  ="},
        {34, {33, 97, 98, 37, 22}, 1.1, {}, " AcotH (T)  ="},
        {35, {33, 97, 98, 38, 22}, 0.1, {1}, " AsecH (T)  ="},
        {38, {33, 141, 23, 0, 5, 22}, 0.1, {},
         " Exp(-T^2/2) / SqRt(2*Pi)   *5 (Y scale) : Norm. Distrib. : Dev. s=1    "},
        {40, {33, 139, 23, 0, 5, 22}, 0.1, {}, " T * e ^ (-T^2 )   *5 (Y scale) :  Dr. Vask's   "},
        {41, {33, 145, 22}, 0.1, {}, nullptr},
    };
    for (const auto& c : cases) {
        const auto& tokens = k().graph.DemoTokens[static_cast<size_t>(c.curve)];
        const auto& table = k().graph.DemoTable[static_cast<size_t>(c.curve)];
        EXPECT_EQ(tokens[0], static_cast<int>(c.tokens.size()) + 2) << c.curve;
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(tokens[i + 1], c.tokens[i]) << c.curve << " token " << i + 1;
        EXPECT_EQ(table[2], c.startT) << c.curve;
        EXPECT_EQ(table[3], static_cast<int>(c.roots.size())) << c.curve;
        for (size_t j = 0; j < c.roots.size(); ++j)
            EXPECT_NEAR(table[4 + j].number(), c.roots[j], 1e-12) << c.curve << " root " << j + 1;
        if (c.caption) {
            EXPECT_EQ(table[1].toString(), c.caption) << c.curve;
        }
    }
    for (size_t row : {0u, 42u, 44u}) {
        EXPECT_EQ(k().graph.DemoTable[row][2], 0.1);
        EXPECT_EQ(k().graph.DemoTable[row][3], 0);
    }
}

TEST_F(GraphPage, CurveThirteenMarksItsSevenRootsWhereTheyFallOnThePage)
{
    openGraph();
    walkTo(13);
    const auto& row = k().engine.state().EntryTable[33];
    ASSERT_EQ(row[column::AnswerCount], 7);
    const double roots[] = {0, Pi, 2 * Pi, 3 * Pi, -Pi, -2 * Pi, -3 * Pi};
    for (int j = 1; j <= 7; ++j)
        EXPECT_NEAR(row[static_cast<size_t>(2 * j - 1)].number(), roots[j - 1], 1e-12) << j;
    const auto xs = [&] {
        std::vector<double> out;
        for (const auto& c : circles()) {
            EXPECT_EQ(c.radius, 60);
            EXPECT_EQ(c.y, 3000);
            EXPECT_EQ(c.color, 0x0000FFu);
            out.push_back(c.x);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // At 900 only 0 and ±pi lie within 100 < X < 10000.
    EXPECT_EQ(xs(), (std::vector<double>{std::floor(5000 - 900 * Pi), 5000, std::floor(5000 + 900 * Pi)}));
    click(k().cmdZoomMinus);
    EXPECT_EQ(xs().size(), 5u);  // ±2pi at 600 too
    // tan T, its poles stepped over.
    expectOnCurve([](double t) { return std::tan(t); }, 600, 5000, 1);
}

TEST_F(GraphPage, TheUnitSquareShowsTheScaleAndCurves38To40GetTheirRectangle)
{
    openGraph();
    EXPECT_EQ(k().lblSq.Caption(), "1,1");
    EXPECT_TRUE(k().line13.Visible());
    EXPECT_EQ(k().line11.X1(), 5900);
    EXPECT_EQ(k().line11.Y1(), 3900);
    EXPECT_EQ(k().line11.Y2(), 2100);
    EXPECT_EQ(k().line12.X1(), 4100);
    EXPECT_EQ(k().lblSq.Left(), 5800);
    EXPECT_EQ(k().lblSq.Top(), 1920);
    EXPECT_FALSE(k().lblPi2.Visible());

    click(k().cmdPrior);  // curve 38
    EXPECT_EQ(k().lblSq.Caption(), "1, 0.5");
    EXPECT_FALSE(k().line13.Visible());
    EXPECT_TRUE(k().line14.Visible());
    EXPECT_EQ(k().line11.X1() - k().line12.X1(), 1800);
    EXPECT_EQ(k().line11.Y1() - k().line14.Y1(), 2250);
    // Five times the normal density.
    expectOnCurve([](double t) { return 5 * std::exp(-t * t / 2) / std::sqrt(2 * Pi); }, 900, 5000, 1);
}

TEST_F(GraphPage, CurveTwentyThreeShowsThePiOverTwoLevelWhileItFitsBelowTheTop)
{
    openGraph();
    walkTo(23);
    EXPECT_TRUE(k().lblPi2.Visible());
    const double y = 3000 - 900 * Pi / 2;
    EXPECT_EQ(k().lblPi2.Top(), static_cast<int>(y - 150));
    bool level = false;
    for (const ui::DrawOp& op : k().picGraph.ops())
        if (const auto* l = std::get_if<ui::LineOp>(&op))
            level = level || (l->x1 == 500 && l->x2 == 9500 && l->y1 == y && l->color == 0x007FFFu);
    EXPECT_TRUE(level);
    click(k().cmdZoomPlus);
    click(k().cmdZoomPlus);  // 2025: pi/2 lies 3181 twips up
    EXPECT_FALSE(k().lblPi2.Visible());
}

TEST_F(GraphPage, CurveThirtySevenDrawsBothHalvesOfTheUnitCircle)
{
    openGraph();
    click(k().cmdPrior);
    click(k().cmdPrior);
    ASSERT_EQ(k().graph.DemoNumber, 37);
    EXPECT_EQ(k().engine.state().EntryTable[33][34], 138);
    bool upper = false, lower = false;
    for (const auto& l : curve())
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            const double t = (x - 5000) / 900, f = (3000 - y) / 900;
            EXPECT_NEAR(std::hypot(t, f), 1, 0.03) << t;
            upper = upper || f > 0.5;
            lower = lower || f < -0.5;
        }
    EXPECT_TRUE(upper);
    EXPECT_TRUE(lower);
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(GraphPage, LnIsHeldAtItsLowerBoundUntilTheFourthClamp)
{
    openGraph();
    walkTo(7);
    // The direction towards smaller T, traced last, ended at the bound before its steps ran out.
    EXPECT_LT(k().solver.TraceCount, calc::trace::StepLimit);
    for (const auto& l : curve())
        EXPECT_GE(std::min(l.x1, l.x2), 5000);
    expectOnCurve([](double t) { return std::log(t); }, 900, 5000, 1);
}

TEST_F(GraphPage, ATypedFormulaIsTracedOverItsPoleAndExitReturnsToIt)
{
    typeFormula(s, "T 1/x");
    openGraph();
    EXPECT_EQ(k().graph.GraphMode, 0);
    EXPECT_EQ(k().engine.state().EntryIndex, 1);
    EXPECT_EQ(k().lblDemoNbr.Caption(), " Scroll # 1");
    EXPECT_TRUE(k().cmdGoDemo.Visible());
    EXPECT_EQ(k().cmdGoDemo.Caption(), "Go Demo");
    EXPECT_FALSE(k().cmdGoNext.Visible());
    bool left = false, right = false;
    for (const auto& l : curve()) {
        EXPECT_FALSE(std::min(l.x1, l.x2) < 5000 && std::max(l.x1, l.x2) > 5000);
        left = left || l.x2 < 4000;
        right = right || l.x2 > 6000;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    expectOnCurve([](double t) { return 1 / t; }, 900, 5000, 1);

    // Over to the gallery and back.
    click(k().cmdGoDemo);
    EXPECT_EQ(k().cmdGoDemo.Caption(), "Go Eqn Graph");
    EXPECT_EQ(k().graph.GraphMode, 2);
    EXPECT_EQ(k().engine.state().EntryIndex, 33);
    click(k().cmdGoDemo);
    EXPECT_EQ(k().graph.GraphMode, 0);
    EXPECT_EQ(k().engine.state().EntryIndex, 1);
    expectOnCurve([](double t) { return 1 / t; }, 900, 5000, 1);

    click(k().cmdExitGraph);
    EXPECT_FALSE(k().picGraph.Visible());
    EXPECT_EQ(k().graph.GraphShown, 0);
    EXPECT_EQ(k().engine.state().EqnState, 0);
    EXPECT_EQ(k().engine.state().EntryTable[1][column::EqnState], 4);
    EXPECT_EQ(k().ScrForm.Value(), 1);
    EXPECT_EQ(k().cmdGraph.Caption(), "Graph");
    EXPECT_EQ(s.display(), "0");
    EXPECT_TRUE(s.messages().empty());
}

// The Assist panel lies beside the keypad: on the graph page it stays out of view, whatever
// key the keyboard sends, until the page is left.
TEST_F(GraphPage, TheKeyboardsBackLeavesTheAssistPanelOutOfViewOnThePage)
{
    click(k().cmdAssist);
    typeFormula(s, "T x2");
    openGraph();
    ASSERT_TRUE(k().picGraph.Visible());
    for (int key : {ui::keys::Backspace, int('B'), int('d')}) {
        s.d.keyPress(k(), key);
        EXPECT_EQ(k().Width(), 11640) << key;
        EXPECT_FALSE(calctest::inView(k().cmdSlope)) << key;
        EXPECT_TRUE(k().picGraph.Visible()) << key;
    }
    click(k().cmdExitGraph);
    EXPECT_EQ(k().Width(), 12690);
    EXPECT_TRUE(calctest::inView(k().cmdSlope));
}

TEST_F(GraphPage, AStartWhereFIsUndefinedIsRefusedWithNothingDrawn)
{
    typeFormula(s, "T sqrt");
    s.press("T= 1 +/- =");
    ASSERT_EQ(k().engine.state().EntryTable[1][column::InitialT], -1);
    const size_t before = s.messages().size();
    openGraph();
    ASSERT_EQ(s.messages().size(), before + 1);
    EXPECT_EQ(s.messages().back(), NotAtInitialT);
    EXPECT_TRUE(curve().empty());
}

TEST_F(GraphPage, TheHistogramCurveShowsItsQuarticAndItsMaximum)
{
    // As the histogram mode leaves it: a quartic, its maximum, the page on row 33.
    k().aids.QuarticCoef[1] = 0.5;
    k().aids.QuarticCoef[2] = -1;
    k().aids.QuarticCoef[3] = -0.25;
    k().aids.QuarticCoef[4] = 1;
    k().aids.VaskAmend = 1.23456;
    k().graph.GraphMode = 5;
    k().graph.DemoNumber = 41;
    k().ScrForm.setValue(33);
    k().graph.GraphScale = 900;
    openGraph();
    EXPECT_EQ(k().lblDemoNbr.Caption(), "");
    EXPECT_FALSE(k().cmdGoDemo.Visible());
    EXPECT_FALSE(k().cmdGoNext.Visible());
    EXPECT_EQ(k().graph.DemoTable[41][1].toString(), "0.5X^4 + -1.X^3 +-0.25X^2 + 1.X - M(3)     ");
    const auto p = [](double x) { return 0.5 * std::pow(x, 4) - std::pow(x, 3) - 0.25 * x * x + x; };
    expectOnCurve(p, 900, 5000, 1);
    EXPECT_TRUE(k().lblModeMax.Visible());
    EXPECT_EQ(k().lblModeMax.Caption(), "Max at X = 1.235");
    click(k().cmdZoomPlus);
    EXPECT_TRUE(k().lblModeMax.Visible());
    click(k().cmdExitGraph);
    EXPECT_TRUE(k().cmdGoDemo.Visible());
    EXPECT_TRUE(k().cmdGoNext.Visible());
    EXPECT_TRUE(k().cmdPrior.Visible());
}

TEST_F(GraphPage, CurveFortyOneCaptionTellsHowItsValuesAreScaled)
{
    const struct {
        double a4;
        const char* ending;
    } cases[] = {
        {0, "X - M(3)     "},
        {20.5, "X - M(3),    1/ 20 times of  Y    "},
        {0.01, "X - M(3),    10 times of  Y    "},
        {0.5, "X - M(3)     "},
        {-1.75, "X - M(3)     "},
    };
    for (const auto& c : cases) {
        k().aids.QuarticCoef[1] = c.a4;
        k().aids.QuarticCoef[2] = -3;
        k().aids.QuarticCoef[3] = 0.25;
        k().aids.QuarticCoef[4] = 2;
        const std::string caption = k().quarticCaption();
        const std::string start = numeric::Format(c.a4, "0.####") + "X^4 + -3.X^3 +0.25X^2 + 2.";
        EXPECT_EQ(caption, start + c.ending) << c.a4;
    }
}

TEST_F(GraphPage, GoDemoAfterTheHistogramModeShowsCurveOne)
{
    typeFormula(s, "T x2");
    k().graph.DemoNumber = 41;
    openGraph();
    EXPECT_EQ(k().graph.GraphMode, 0);
    click(k().cmdGoDemo);
    EXPECT_EQ(k().graph.DemoNumber, 1);
    EXPECT_EQ(k().engine.state().EntryText[33], "  T  =");
}

// The page from the keyboard, as a screen reader's user works it: where the focus goes when
// the page opens and when it is left, and where Tab goes on the page.
class GraphPageFocus : public ::testing::Test {
protected:
    struct Opening {
        const char* what;
        bool formula;      // a formula saved: the key reads "Graph", else "Demo Graph"
        bool assist;       // the Assist panel open beside the keypad
        bool keyboard;     // Space on the key, else a click of the mouse
        bool curveLater;   // the curve comes in after the key's action, as from another thread
    };
    static constexpr Opening Openings[] = {
        {"Demo Graph clicked", false, false, false, false},
        {"Demo Graph pressed", false, false, true, false},
        {"Demo Graph pressed, the Assist panel open", false, true, true, false},
        {"Demo Graph pressed, its curve coming later", false, false, true, true},
        {"Graph clicked, the Assist panel open", true, true, false, false},
        {"Graph clicked, its curve coming later", true, false, false, true},
        {"Graph pressed", true, false, true, false},
        {"Graph pressed, the Assist panel open, its curve coming later", true, true, true, true},
    };

    calc::KavoCalc& k() { return s->k(); }
    std::string focused() { return k().ActiveControl() ? k().ActiveControl()->name() : "nothing"; }

    // A calculator made ready for the opening, the page then opened by its key.
    void open(const Opening& o)
    {
        s = std::make_unique<Session>();
        if (o.formula)
            typeFormula(*s, "T x2 - 2");
        if (o.assist)
            s->d.click(k().cmdAssist);
        ASSERT_EQ(k().cmdGraph.Caption(), o.formula ? "Graph" : "Demo Graph");
        ASSERT_EQ(k().frameAssist.Visible(), o.assist);
        s->d.worker.hold = o.curveLater;
        press(k().cmdGraph, o.keyboard);
        ASSERT_TRUE(k().picGraph.Visible());
    }
    // The curve traced off the window's thread comes in; what follows runs at once.
    void curveIn()
    {
        s->d.worker.release();
        s->d.worker.hold = false;
    }
    void press(ui::Control& key, bool keyboard)
    {
        if (keyboard) {
            s->d.focus(key);
            ASSERT_TRUE(key.hasFocus());
            s->d.keyPress(k(), ui::keys::Space);
        } else {
            s->d.click(key);
        }
    }

    // A control's rectangle in the window's client area.
    struct Box {
        long long left, top, right, bottom;
        bool within(const Box& o) const { return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom; }
    };
    static Box inWindow(const ui::Control& c)
    {
        Box b{c.Left(), c.Top(), static_cast<long long>(c.Left()) + c.Width(), static_cast<long long>(c.Top()) + c.Height()};
        for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl()) {
            b.left += p->Left();
            b.right += p->Left();
            b.top += p->Top();
            b.bottom += p->Top();
        }
        return b;
    }
    bool insideWindow(const ui::Control& c)
    {
        return inWindow(c).within(Box{0, 0, k().ScaleWidth(), k().ScaleHeight()});
    }
    bool onPage(const ui::Control& c)
    {
        for (const ui::Control* p = &c; p; p = p->parent().asControl())
            if (p == &k().picGraph)
                return true;
        return false;
    }

    // The controls Tab stops at, press by press from the focus until it comes round.
    std::vector<const ui::Control*> tabRound(bool backwards)
    {
        std::vector<const ui::Control*> stops;
        const ui::Control* first = k().ActiveControl();
        for (size_t i = 0; i <= k().controls().size(); ++i) {
            ui::input::tab(k(), backwards);
            stops.push_back(k().ActiveControl());
            if (k().ActiveControl() == first)
                return stops;
        }
        ADD_FAILURE() << "Tab never came back to where it started";
        return stops;
    }

    std::vector<ui::Button*> aidKeys()
    {
        return {&k().cmdSlope, &k().cmdIntegral, &k().cmdLength, &k().cmdXCyl, &k().cmdYCol,
                &k().cmdXsurf, &k().cmdYsurf, &k().cmdMinMax, &k().cmdVaskMode, &k().cmdVaskMode2};
    }

    std::unique_ptr<Session> s;
};

// The key that opened the page lies under it: the focus goes to the page itself, a control a
// reader names, and a second Space does not leave the page.
TEST_F(GraphPageFocus, OpeningPutsTheFocusOnThePageNeverOnExitGraph)
{
    for (const Opening& o : Openings) {
        SCOPED_TRACE(o.what);
        open(o);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(inWindow(k().cmdGraph).within(inWindow(k().picGraph))) << "the page covers the key";
        EXPECT_FALSE(k().picGraph.ShownName().empty());
        EXPECT_EQ(focused(), "picGraph");
        if (o.curveLater) {
            ASSERT_GT(s->d.worker.held(), 0u);
            curveIn();
            EXPECT_EQ(focused(), "picGraph") << "once the curve came in";
        }
        EXPECT_FALSE(k().cmdExitGraph.hasFocus());
        s->d.keyPress(k(), ui::keys::Space);
        s->d.keyPress(k(), ui::keys::Return);
        EXPECT_TRUE(k().picGraph.Visible()) << "Space and Enter on the page leave it open";
        EXPECT_EQ(focused(), "picGraph");
    }
}

// Escape leaves the page from wherever the focus is on it, and the focus returns to the key
// that opened it; the Assist panel, put aside on the page, is back with the window's width.
TEST_F(GraphPageFocus, EscapeReturnsTheFocusToTheKeyThatOpenedThePage)
{
    for (const Opening& o : Openings)
        for (int tabs : {0, 1, 4}) {
            SCOPED_TRACE(std::string(o.what) + ", Tab pressed " + std::to_string(tabs) + " times");
            open(o);
            ASSERT_FALSE(HasFatalFailure());
            curveIn();
            for (int i = 0; i < tabs; ++i)
                ui::input::tab(k());
            ASSERT_TRUE(k().ActiveControl() && onPage(*k().ActiveControl()));
            s->d.keyPress(k(), ui::keys::Escape);
            EXPECT_FALSE(k().picGraph.Visible());
            EXPECT_EQ(focused(), "cmdGraph");
            EXPECT_EQ(k().Width(), o.assist ? 12690 : 11640);
            EXPECT_EQ(k().frameAssist.Visible(), o.assist);
        }
}

// The histogram mode opens the page from a key of the Assist panel, which the narrowed window
// puts aside: Escape brings the panel back and the focus to that key.
TEST_F(GraphPageFocus, EscapeAfterTheHistogramsGraphReturnsToItsKey)
{
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "Space" : "a click");
        s = std::make_unique<Session>();
        s->d.click(k().cmdAssist);
        const double bars[] = {1, 3, 5, 4.5, 2};
        for (size_t m = 1; m <= 5; ++m)
            calctest::state(k().engine).Memories[m] = bars[m - 1];
        s->d.dialogs.answers.push_back(ui::MsgResult::Yes);
        press(k().cmdVaskMode, keyboard);
        ASSERT_TRUE(k().picGraph.Visible());
        ASSERT_EQ(k().graph.GraphMode, 5);
        EXPECT_EQ(focused(), "picGraph");
        EXPECT_FALSE(k().cmdVaskMode.inView());
        s->d.keyPress(k(), ui::keys::Escape);
        EXPECT_FALSE(k().picGraph.Visible());
        EXPECT_EQ(k().Width(), 12690);
        EXPECT_TRUE(k().cmdVaskMode.inView());
        EXPECT_EQ(focused(), "cmdVaskMode");
    }
}

// On the page Tab goes round the controls that lie inside the narrowed window and are not
// under the page, and Shift+Tab the other way: never to the Assist panel's keys beyond its
// edge. Left, the window widens and Tab reaches those keys again.
TEST_F(GraphPageFocus, TabOnThePageStaysInsideTheNarrowedWindow)
{
    for (const Opening& o : Openings) {
        SCOPED_TRACE(o.what);
        open(o);
        ASSERT_FALSE(HasFatalFailure());
        curveIn();
        const std::vector<const ui::Control*> forth = tabRound(false);
        const std::set<const ui::Control*> stops(forth.begin(), forth.end());
        EXPECT_EQ(stops.size(), forth.size()) << "each once";
        // What a user sees of the window and can work: inside it, and either on the page or
        // clear of it.
        std::set<const ui::Control*> expected;
        for (const ui::Control* c : k().controls())
            if (c->focusable() && c->TabStop() && c->reachable() && insideWindow(*c) &&
                (onPage(*c) || !inWindow(*c).within(inWindow(k().picGraph))))
                expected.insert(c);
        EXPECT_EQ(stops, expected);
        EXPECT_TRUE(stops.count(&k().picGraph));
        EXPECT_TRUE(stops.count(&k().cmdExitGraph));
        for (const ui::Control* c : forth)
            EXPECT_TRUE(insideWindow(*c)) << c->name();
        for (const ui::Button* aid : aidKeys()) {
            EXPECT_FALSE(insideWindow(*aid)) << aid->name();
            EXPECT_FALSE(stops.count(aid)) << aid->name();
        }
        std::vector<const ui::Control*> back = tabRound(true);
        std::reverse(back.begin(), back.end() - 1);
        EXPECT_EQ(back, forth) << "Shift+Tab the other way round";

        s->d.click(k().cmdExitGraph);
        ASSERT_FALSE(k().picGraph.Visible());
        const std::vector<const ui::Control*> keypad = tabRound(false);
        for (const ui::Button* aid : aidKeys()) {
            EXPECT_EQ(insideWindow(*aid), o.assist) << aid->name();
            EXPECT_EQ(std::count(keypad.begin(), keypad.end(), aid), o.assist ? 1 : 0) << aid->name();
        }
    }
}

// A keyboard user wanders over the keypad and the graph page: Tab, Shift+Tab, Space on the
// focused control, Escape, Space on Graph, and now and then a click on the Assist key. While
// the page shows, the focus is on a control in view inside the narrowed window, the Assist
// keys are out of view, and Exit Graph has the focus only where Tab put it; the page opens with
// the focus on its opener or itself, and Escape returns the focus to the opener.
class GraphPageWalk : public testsupport::Seeded<GraphPageFocus> {};

TEST_P(GraphPageWalk, TheFocusStaysInViewInsideTheWindowAndOffExitGraph)
{
    std::mt19937 rng(GetParam());
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    s = std::make_unique<Session>();
    if (chance(50))
        typeFormula(*s, "T x2 - 2");
    enum Action { Tab, ShiftTab, Space, Escape, OpenGraph, Assist };
    const ui::Control* opener = nullptr;
    int openings = 0, returns = 0;
    std::string trail;
    for (int step = 0; step < testsupport::actions(150); ++step) {
        const int roll = static_cast<int>(rng() % 20);
        const Action action = roll < 7 ? Tab : roll < 9 ? ShiftTab : roll < 15 ? Space : roll < 17 ? Escape
                                                                  : roll < 19 ? OpenGraph : Assist;
        const ui::Control* before = k().ActiveControl();
        const bool pageBefore = k().picGraph.Visible();
        s->d.dialogs.answers.assign(1, chance(50) ? ui::MsgResult::Yes : ui::MsgResult::No);
        s->d.dialogs.inputs.clear();
        switch (action) {
        case Tab:
        case ShiftTab: ui::input::tab(k(), action == ShiftTab); break;
        case Space: s->d.keyPress(k(), ui::keys::Space); break;
        case Escape: s->d.keyPress(k(), ui::keys::Escape); break;
        case OpenGraph:
            if (!k().cmdGraph.inView())
                continue;
            s->d.focus(k().cmdGraph);
            before = k().ActiveControl();
            s->d.keyPress(k(), ui::keys::Space);
            break;
        case Assist:
            if (!k().cmdAssist.inView())
                continue;
            s->d.click(k().cmdAssist);
            break;
        }
        trail += " " + std::to_string(action) + ":" + (k().ActiveControl() ? k().ActiveControl()->name() : "-");
        SCOPED_TRACE("step " + std::to_string(step) + trail.substr(trail.size() > 400 ? trail.size() - 400 : 0));
        ASSERT_TRUE(k().Loaded());
        const ui::Control* now = k().ActiveControl();
        if (k().picGraph.Visible()) {
            for (const ui::Button* aid : aidKeys())
                ASSERT_FALSE(aid->inView()) << aid->name();
            ASSERT_NE(now, nullptr);
            ASSERT_TRUE(now->inView()) << now->name();
            ASSERT_TRUE(insideWindow(*now)) << now->name();
            if (!pageBefore) {
                ++openings;
                opener = before;
                ASSERT_EQ(now, opener && opener->inView() ? opener : &k().picGraph) << "opened";
            }
            if (action != Tab && action != ShiftTab) {
                ASSERT_TRUE(now != &k().cmdExitGraph || before == &k().cmdExitGraph);
            }
        } else if (pageBefore && action == Escape && opener && opener->inView()) {
            ++returns;
            ASSERT_EQ(now, opener) << "back from the page";
        }
    }
    // The walk went onto the page and back by Escape.
    EXPECT_GT(openings, 1);
    EXPECT_GT(returns, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GraphPageWalk, testsupport::seeds(), testsupport::seedName);

}  // namespace
