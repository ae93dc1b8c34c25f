// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph view: the first view of each kind, the redraw's curves and marks, the zoom and pan
// buttons with their bounds, Return, and the note that opens the calculator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "clipped_curve.h"
#include "equations/arithmetic.h"
#include "equations_fixture.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/uniform.h"

using eqtest::EquationWindow;
using eqtest::frmEqtns;
using eqtest::Typed;

namespace {

constexpr ui::Color Red = 0x0000FF;
constexpr ui::Color Blue = 0xFF0000;
constexpr ui::Color DarkGreen = 0x008000;

enum Zoom { ZoomIn, ZoomOut, Up, Right, Down, Left };

std::vector<ui::CircleOp> circles(const frmEqtns& w, ui::Color color)
{
    std::vector<ui::CircleOp> found;
    for (const ui::DrawOp& op : w.picGraph.ops())
        if (const auto* c = std::get_if<ui::CircleOp>(&op); c && c->color == color)
            found.push_back(*c);
    return found;
}

std::vector<double> circleColumns(const frmEqtns& w, ui::Color color)
{
    std::vector<double> columns;
    for (const ui::CircleOp& c : circles(w, color))
        columns.push_back(c.x);
    return columns;
}

class EquationGraph : public EquationWindow {
protected:
    void graph() { d.click(w().cmdGraph); }
    void zoom(int index, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            d.click(w().cmdZoom[index]);
    }
    void open(int k, const Typed& typed)
    {
        if (k != w().EqnKind)
            kind(k);
        enter(typed);
        graph();
    }
    bool zoomShown()
    {
        for (int i = 0; i <= 5; ++i)
            if (!w().cmdZoom[i].reachable())
                return false;
        return true;
    }
};

// A first view: what is typed, and the scale and origin it gives.
struct FirstView {
    const char* name;
    int kind;
    Typed typed;
    double scaleX;
    int originX;
    double originY;
};

}  // namespace

TEST_F(EquationGraph, EachKindOpensWithItsScaleAndOrigin)
{
    const FirstView views[] = {
        {"two roots ten apart each way", 1, {{1, "1"}, {3, "-100"}}, 125, 3400, 3400},
        {"no real root", 1, {{1, "1"}, {3, "1"}}, 500, 3400, 5300},
        {"no real root, opening down", 1, {{1, "-1"}, {3, "-1"}}, 500, 3400, 1300},
        {"double root", 1, {{1, "1"}, {2, "-2"}, {3, "1"}}, 500, 3400, 5500},
        {"double root, opening down", 1, {{1, "-1"}, {2, "2"}, {3, "-1"}}, 500, 3400, 1500},
        {"far vertex", 1, {{1, "1"}, {2, "-40"}, {3, "399"}}, 2500.0 / 20, 3400, 3400},
        {"first degree", 1, {{2, "2"}, {3, "4"}}, 500, 3400, 3400},
        {"first degree, far root", 1, {{2, "0.5"}, {3, "40"}}, 31.25, 3400, 3400},
        {"two unknowns, x and y above 0", 3, {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}, 500, 2000,
         4500},
        {"two unknowns, x below and y below 0", 3, {{1, "1"}, {3, "-14"}, {6, "1"}, {7, "-2"}}, 250, 4500, 2000},
        {"parallel lines", 3, {{1, "1"}, {2, "1"}, {3, "20"}, {5, "2"}, {6, "2"}, {7, "2"}}, 125, 3400, 3400},
        {"three unknowns", 4,
         {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"},
          {11, "-1"}, {12, "1"}},
         500, 2000, 4500},
    };
    for (const FirstView& v : views) {
        SCOPED_TRACE(v.name);
        open(v.kind, v.typed);
        ASSERT_TRUE(w().picGraph.Visible());
        EXPECT_DOUBLE_EQ(w().ScaleX, v.scaleX);
        EXPECT_EQ(w().OriginX, v.originX);
        EXPECT_DOUBLE_EQ(w().OriginY, v.originY);
        EXPECT_EQ(w().lineXX.Y1(), v.originY);
        EXPECT_EQ(w().lineYY.X1(), v.originX);
        EXPECT_EQ(w().lblX.Top(), v.originY - 120);
        EXPECT_EQ(w().lblY.Left(), v.originX - 120);
        EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(EquationGraph, GraphBeforeSolveSolvesFirst)
{
    enter({{1, "1"}, {3, "-100"}});
    graph();
    EXPECT_EQ(answer(0), " 10");
    EXPECT_EQ(answer(1), " -10");
    EXPECT_TRUE(w().picGraph.Visible());
    EXPECT_EQ(w().lblFx[0].Caption(), "Graph: f(x) = y");
    EXPECT_TRUE(w().lblFx[0].Visible());
    // The roots are marked on the x axis, the focus above the vertex at 0.
    std::vector<double> roots = circleColumns(w(), Blue);
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, (std::vector<double>{2150, 4650}));
    for (const ui::CircleOp& c : circles(w(), Blue)) {
        EXPECT_EQ(c.y, 3400);
        EXPECT_EQ(c.radius, 60);
    }
    // Its focus, at y = -99.75, lies below the view: its circle goes below the panel.
    const auto focus = circles(w(), DarkGreen);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].x, 3400);
    EXPECT_EQ(focus[0].y, 7000);
    EXPECT_EQ(w().lineY1.X1(), 3400);
    EXPECT_EQ(w().lblY1.Caption(), "0.");
    EXPECT_EQ(w().lblY1.Left(), 3300);
    EXPECT_EQ(w().lineY1.BorderStyle(), ui::lineStyle::DashDot);
    EXPECT_TRUE(zoomShown());
}

TEST_F(EquationGraph, TheParabolaIsDrawnInRedWithItsPointsOnTheCurve)
{
    open(1, {{1, "1"}, {3, "-100"}});
    int strokes = 0, points = 0;
    for (const ui::DrawOp& op : testsupport::oneByOne(w().picGraph.ops())) {
        if (const auto* l = std::get_if<ui::LineOp>(&op)) {
            ++strokes;
            EXPECT_EQ(l->color, Red);
            EXPECT_GE(std::min(l->y1, l->y2), 0);
            EXPECT_LE(std::max(l->y1, l->y2), 6700);
        } else if (const auto* p = std::get_if<ui::PointOp>(&op)) {
            ++points;
            EXPECT_GT(p->y, 33);
            EXPECT_LT(p->y, 6700);
            // Each point lies on the parabola.
            const double x = (p->x - 3400) / 125;
            EXPECT_NEAR(p->y, 3400 - 125 * (x * x - 100), 1e-6);
        }
    }
    EXPECT_GT(strokes, 0);
    EXPECT_GT(points, 0);
    EXPECT_LT(points, 6700 - 33 + 1);  // the arms above the view get no points
}

namespace {

// A graph after some zoom and pan clicks, and where its curve leaves the panel's rows.
struct ClippedView {
    const char* name;
    int kind;
    Typed typed;
    std::vector<int> clicks;
    bool leavesTop, leavesBottom, reenters;
};

// The curve typed into the boxes, at the window's view.
eqtest::TrueCurve trueCurve(const frmEqtns& w, int kind, const Typed& typed)
{
    eqtest::TrueCurve f{{0, 0, 0, 0}, static_cast<long double>(w.OriginX), w.OriginY, w.ScaleX,
                        kind == 2 ? w.ScaleY : w.ScaleX};
    for (const auto& [box, text] : typed)
        f.k[kind == 2 ? box - 1 : box] = std::stold(text);
    return f;
}

}  // namespace

// A curve that leaves the panel is cut where it crosses the top or the bottom row: no stroke
// runs along an edge, every stroke's ends lie on the curve, and every column and crossing
// where the curve is on the panel is drawn.
TEST_F(EquationGraph, ACurveLeavingThePanelIsCutAtItsEdgeNeverDrawnAlongIt)
{
    const ClippedView views[] = {
        {"cubic 1 -3 3 -1", 2, {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}}, {}, true, true, false},
        {"quadratic 2 -7 3", 1, {{1, "2"}, {2, "-7"}, {3, "3"}}, {}, true, false, false},
        // Zoomed in, the curve leaves at the bottom and at the right-hand side.
        {"cubic 1 -3 3 -1 zoomed in", 2, {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}}, {ZoomIn, ZoomIn, ZoomIn},
         false, true, false},
        {"cubic 1 -3 3 -1 zoomed out and moved", 2, {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}},
         {ZoomOut, ZoomOut, Up, Up, Left}, true, true, false},
        // The vertex below the bottom: the parabola comes down from the top, leaves at the
        // bottom, comes back and leaves at the top.
        {"quadratic 2 -7 3 moved down and right", 1, {{1, "2"}, {2, "-7"}, {3, "3"}}, {Down, Down, Right}, true,
         true, true},
        // x^3 - 3x zoomed in: the hump at -1 rises above the top and comes back, the dip at 1
        // falls below the bottom.
        {"x^3 - 3x zoomed in", 2, {{1, "1"}, {3, "-3"}}, {ZoomIn, ZoomIn, ZoomIn}, true, true, true},
        {"parabola opening down moved up", 1, {{1, "-1"}, {2, "0"}, {3, "4"}}, {ZoomIn, ZoomIn, Up, Up}, true, true,
         true},
    };
    for (const ClippedView& v : views) {
        SCOPED_TRACE(v.name);
        open(v.kind, v.typed);
        ASSERT_TRUE(w().picGraph.Visible());
        for (int button : v.clicks)
            zoom(button);
        const eqtest::Band band{0, 6700, v.kind == 2 ? 11 : 33, 6700};
        const eqtest::CurveReport r =
            eqtest::checkClippedCurve(w().picGraph.ops(), Red, trueCurve(w(), v.kind, v.typed), band);
        EXPECT_EQ(r.fault, "");
        EXPECT_GT(r.strokes, 1000);
        // The view shows what the case is about.
        EXPECT_EQ(r.topCrossings > 0, v.leavesTop);
        EXPECT_EQ(r.bottomCrossings > 0, v.leavesBottom);
        EXPECT_EQ(r.reentries > 0, v.reenters);
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(EquationGraph, ADoubleRootShowsOneCircleAndNoneLeftFromTheLastEquation)
{
    open(1, {{1, "1"}, {3, "-100"}});
    d.click(w().cmdReturn);
    enter({{2, "-2"}, {3, "1"}});
    graph();
    EXPECT_EQ(w().RootMark2X, -1);
    EXPECT_EQ(circleColumns(w(), Blue), (std::vector<double>{3900}));
    // The focus, a quarter unit above the vertex on the axis.
    const auto focus = circles(w(), DarkGreen);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].x, 3900);
    EXPECT_EQ(focus[0].y, 5500 - 500 / 4);
    EXPECT_EQ(focus[0].radius, 35);
}

TEST_F(EquationGraph, TheFirstDegreeIsARedLineAtItsRootWithoutZoom)
{
    open(1, {{2, "2"}, {3, "4"}});
    EXPECT_EQ(w().lineY1.X1(), 2400);
    EXPECT_EQ(w().lineY1.X2(), 2400);
    EXPECT_EQ(w().lineY1.BorderColor(), ui::rgb(255, 0, 0));
    EXPECT_EQ(w().lineY1.BorderStyle(), ui::lineStyle::Solid);
    EXPECT_EQ(w().lblY1.Left(), 2300);
    EXPECT_EQ(w().lblY1.Caption(), "-2.");
    EXPECT_TRUE(w().picGraph.ops().empty());
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(w().cmdZoom[i].Visible()) << i;
    // The next graph of another equation shows them again, with the guide dash-dot and green.
    d.click(w().cmdReturn);
    enter(1, "1");
    graph();
    EXPECT_TRUE(zoomShown());
    EXPECT_EQ(w().lineY1.BorderStyle(), ui::lineStyle::DashDot);
    EXPECT_EQ(w().lineY1.BorderColor(), ui::rgb(0, 128, 0));
}

TEST_F(EquationGraph, NothingToDrawLeavesTheWindowAsItIs)
{
    const struct {
        const char* name;
        int kind;
        Typed typed;
    } cases[] = {
        {"a quadratic of zeros", 1, {}},
        {"a cubic without x cubed", 2, {{2, "1"}, {3, "2"}, {4, "3"}}},
        {"two unknowns without x and y", 3, {{3, "4"}, {7, "5"}}},
        {"a singular 3 x 3", 4,
         {{1, "1"}, {2, "2"}, {3, "3"}, {4, "1"}, {5, "2"}, {6, "4"}, {7, "6"}, {8, "1"}, {9, "1"}, {10, "1"},
          {11, "1"}, {12, "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.kind);
        enter(c.typed);
        d.focus(w().cmdDel);
        // The caption a Solve left decides where the focus goes.
        const bool drawable = w().cmdGraph.Caption() == "Graph";
        graph();
        EXPECT_FALSE(w().picGraph.Visible());
        EXPECT_EQ(w().ActiveControl(), drawable ? &w().cmdGraph : &w().cmdCalc);
        // After Solve finds nothing to draw, Graph sends the user back to Solve.
        solve();
        if (w().cmdGraph.Caption() == "no Graph") {
            graph();
            EXPECT_FALSE(w().picGraph.Visible());
            EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
        }
        kind(c.kind == 1 ? 2 : 1);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(EquationGraph, TheCubicsScalesKeepAWholeRatioThatTheNoteNames)
{
    // The ratio rule on its own: the whole part, then fives above 12, then tens above 70.
    const struct {
        double ratio, whole;
    } ratios[] = {{1, 1}, {3, 3}, {4.6, 4}, {12.9, 12}, {13.4, 15}, {17.9, 15}, {18, 20}, {72, 70}, {74, 80}, {75, 80}};
    for (const auto& r : ratios)
        EXPECT_EQ(equations::wholeRatio(r.ratio), r.whole) << r.ratio;

    const struct {
        const char* name;
        Typed typed;
        const char* note;
    } cubics[] = {
        {"equal scales", {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}, "Graph: f(x) = y"},
        // 700 across; the flat curve is stretched to 4296 up, made 6 times 700.
        {"0.01x^3", {{1, "0.01"}}, "Graph: y = f(x)  *  6"},
        // The inflection point at -100 squeezes y to 45; 700 / 45 = 15.6 makes x 15 times 45.
        {"x^3 - 100", {{1, "1"}, {4, "-100"}}, "Graph: y = f(x)  /  15"},
        // A steep cubic: y at 700 / 100.
        {"100x^3 - x", {{1, "100"}, {3, "-1"}}, "Graph: y = f(x)  /  100"},
    };
    kind(2);
    for (const auto& c : cubics) {
        SCOPED_TRACE(c.name);
        enter(c.typed);
        graph();
        const double larger = std::max(w().ScaleX, w().ScaleY), smaller = std::min(w().ScaleX, w().ScaleY);
        EXPECT_DOUBLE_EQ(larger / smaller, std::round(larger / smaller));
        EXPECT_EQ(w().lblFx[0].Caption(), c.note);
        EXPECT_EQ(w().BaseScale, w().ScaleX);
        // Zooming keeps the ratio, so the note stays.
        zoom(ZoomIn, 3);
        EXPECT_EQ(w().lblFx[0].Caption(), c.note);
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
}

TEST_F(EquationGraph, TheCubicsNoteRoundsTheRatioItIsGiven)
{
    open(2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}});
    const struct {
        double scaleX, scaleY;
        const char* note;
    } cases[] = {{100, 100, "Graph: f(x) = y"}, {100, 460, "Graph: y = f(x)  *  5"}, {460, 100, "Graph: y = f(x)  /  5"}};
    for (const auto& c : cases) {
        w().ScaleX = c.scaleX;
        w().ScaleY = c.scaleY;
        w().pubZoom();
        EXPECT_EQ(w().lblFx[0].Caption(), c.note);
    }
}

TEST_F(EquationGraph, TheCubicMarksItsRootsOnTheAxisAndItsInflectionOnTheCurve)
{
    open(2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}});
    // Roots 1, 2, 3 around the inflection point at 2, which sits at column 3400.
    EXPECT_EQ(w().OriginX, 3400 - 2 * w().ScaleX);
    std::vector<double> roots = circleColumns(w(), Blue);
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[0], 3400 - w().ScaleX, 0.5);
    EXPECT_EQ(roots[1], 3400);
    EXPECT_NEAR(roots[2], 3400 + w().ScaleX, 0.5);
    const auto inflection = circles(w(), DarkGreen);
    ASSERT_EQ(inflection.size(), 1u);
    EXPECT_EQ(inflection[0].x, 3400);
    EXPECT_DOUBLE_EQ(inflection[0].y, w().OriginY);  // f(2) = 0
    EXPECT_EQ(w().lblY1.Caption(), "2.");
    EXPECT_EQ(w().lineY1.X1(), 3400);
}

TEST_F(EquationGraph, SystemsShowGuidesThroughTheSolution)
{
    open(4, {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"},
             {11, "-1"}, {12, "1"}});
    // x = 1, y = 2, z = 3.
    EXPECT_EQ(w().lblZZ.Caption(), "Plane of z = 3.");
    EXPECT_TRUE(w().lblZZ.Visible());
    EXPECT_EQ(w().lineY1.X1(), 2500);
    EXPECT_EQ(w().lblY1.Caption(), "1.");
    EXPECT_TRUE(w().lineX1.Visible());
    EXPECT_EQ(w().lineX1.Y1(), 3500);
    EXPECT_EQ(w().lblX1.Top(), 3300);
    EXPECT_EQ(w().lblX1.Caption(), " 2.");
    // Every point of every trace lies on its plane at z = 3.
    const ui::Color colors[3] = {Red, Blue, DarkGreen};
    int counts[3] = {};
    for (const ui::DrawOp& op : testsupport::oneByOne(w().picGraph.ops())) {
        const auto* p = std::get_if<ui::PointOp>(&op);
        ASSERT_NE(p, nullptr);
        const int plane = static_cast<int>(std::find(colors, colors + 3, p->color) - colors);
        ASSERT_LT(plane, 3);
        ++counts[plane];
        const double* k = &w().Coef[1 + 4 * plane];
        const double x = (p->x - w().OriginX) / w().ScaleX, y = (w().OriginY - p->y) / w().ScaleX;
        EXPECT_NEAR(k[0] * x + k[1] * y + k[2] * 3, k[3], 0.01);
    }
    for (int n : counts)
        EXPECT_GT(n, 1000);
    // Another kind hides the plane's caption.
    d.click(w().cmdReturn);
    kind(3);
    EXPECT_FALSE(w().lblZZ.Visible());
}

TEST_F(EquationGraph, GuideCaptionsTakeOneDecimalAboveTenThousand)
{
    const struct {
        const char* value;
        const char* caption;
    } cases[] = {{"10000", "10000."}, {"10000.06", "10000.1"}, {"-2.5", "-2.5"}};
    kind(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // x + y = v and x - y = v: x = v, y = 0.
        enter({{1, "1"}, {2, "1"}, {3, c.value}, {5, "1"}, {6, "-1"}, {7, c.value}});
        graph();
        EXPECT_EQ(w().lblY1.Caption(), c.caption);
        EXPECT_EQ(w().lblX1.Caption(), " 0.");
        d.click(w().cmdReturn);
    }
}

TEST_F(EquationGraph, ALineWithoutXOrYIsDrawnByOneSweep)
{
    // y = 2 (a = 0) and x = 1 (b = 0): one point per column, one per row.
    open(3, {{2, "1"}, {3, "2"}, {5, "1"}, {7, "1"}});
    int red = 0, blue = 0;
    for (const ui::DrawOp& op : testsupport::oneByOne(w().picGraph.ops())) {
        const auto& p = std::get<ui::PointOp>(op);
        if (p.color == Red) {
            ++red;
            EXPECT_EQ(p.y, w().OriginY - 2 * w().ScaleX);
        } else {
            ++blue;
            EXPECT_EQ(p.x, w().OriginX + w().ScaleX);
        }
    }
    EXPECT_EQ(red, 6700 - 33 + 1);
    EXPECT_EQ(blue, 6700 - 33 + 1);
}

TEST_F(EquationGraph, EightZoomsInAreAcceptedAndSixOut)
{
    open(1, {{1, "1"}, {3, "-100"}});
    const double base = w().BaseScale;
    zoom(ZoomIn, 8);
    EXPECT_DOUBLE_EQ(w().ScaleX, base * std::pow(1.5, 8));
    const auto before = w().picGraph.ops().size();
    zoom(ZoomIn);
    EXPECT_DOUBLE_EQ(w().ScaleX, base * std::pow(1.5, 8));
    EXPECT_EQ(w().picGraph.ops().size(), before);
    zoom(ZoomOut);
    EXPECT_DOUBLE_EQ(w().ScaleX, base * std::pow(1.5, 7));
    zoom(ZoomOut, 20);
    EXPECT_NEAR(w().ScaleX, base * std::pow(1.5, -6), 1e-9);
    // Zooming is about the origin: the axes stay, the marks move.
    EXPECT_EQ(w().OriginX, 3400);
    EXPECT_EQ(w().lineYY.X1(), 3400);
    std::vector<double> roots = circleColumns(w(), Blue);
    std::sort(roots.begin(), roots.end());
    const double r = std::floor(10 * base * std::pow(1.5, -6) + 0.5);
    EXPECT_EQ(roots, (std::vector<double>{3400 - r, 3400 + r}));
    // A new graph opens unzoomed.
    d.click(w().cmdReturn);
    graph();
    EXPECT_EQ(w().ScaleX, base);
}

TEST_F(EquationGraph, PanningStopsOneStepBeyondItsBounds)
{
    open(1, {{1, "1"}, {3, "-100"}});
    zoom(Right, 4);
    EXPECT_EQ(w().OriginX, 6400);
    EXPECT_EQ(w().lineYY.X1(), 6400);
    EXPECT_EQ(w().lblY.Left(), 6280);
    zoom(Left, 7);
    EXPECT_EQ(w().OriginX, 400);
    zoom(Down, 4);
    EXPECT_EQ(w().OriginY, 6400);
    EXPECT_EQ(w().lblX.Top(), 6280);
    zoom(Up, 7);
    EXPECT_EQ(w().OriginY, 400);

    // A bound itself is refused; one twip inside it is not.
    const struct {
        Zoom button;
        bool onX;
        double at, after;
    } bounds[] = {{Up, false, 1000, 1000},  {Up, false, 1001, 1},       {Down, false, 5800, 5800},
                  {Down, false, 5799, 6799}, {Left, true, 1000, 1000},   {Left, true, 1001, 1},
                  {Right, true, 5800, 5800}, {Right, true, 5799, 6799}};
    for (const auto& b : bounds) {
        if (b.onX)
            w().OriginX = static_cast<int>(b.at);
        else
            w().OriginY = b.at;
        zoom(b.button);
        EXPECT_EQ(b.onX ? w().OriginX : w().OriginY, b.after) << b.button << " at " << b.at;
    }
    // Through the window alone: a system whose y is below 0 starts at 2000, and one step up
    // reaches 1000.
    d.click(w().cmdReturn);
    open(3, {{1, "1"}, {3, "-14"}, {6, "1"}, {7, "-2"}});
    zoom(Up, 2);
    EXPECT_EQ(w().OriginY, 1000);
}

TEST_F(EquationGraph, ReturnEmptiesTheCaptionsAndGoesBackToGraph)
{
    open(2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}});
    EXPECT_FALSE(w().lblFx[3].Caption().empty());
    d.click(w().cmdReturn);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(w().lblFx[i].Caption(), "") << i;
    EXPECT_FALSE(w().picGraph.Visible());
    EXPECT_FALSE(w().cmdZoom[0].reachable());
    EXPECT_EQ(w().ActiveControl(), &w().cmdGraph);
    // Graph again sets everything up anew.
    zoom(ZoomIn);
    graph();
    EXPECT_EQ(w().ScaleX, w().BaseScale);
    EXPECT_FALSE(w().lblFx[3].Caption().empty());
}

// Far zooms on far vertices and roots: positions beyond any screen are held out of sight.
TEST_F(EquationGraph, FarPositionsStayOutOfSightInsteadOfOverflowing)
{
    // Roots 0 and -10,000,000, the vertex at -5,000,000.
    open(1, {{1, "0.0000001"}, {2, "1"}});
    zoom(ZoomIn, 8);
    EXPECT_EQ(w().lineY1.X1(), -20000);
    EXPECT_EQ(w().lblY1.Left(), -20000);
    EXPECT_EQ(w().VertexMarkX, 0);
    EXPECT_EQ(std::min(w().RootMark1X, w().RootMark2X), -1);
    EXPECT_EQ(circleColumns(w(), Blue), (std::vector<double>{3400}));
    EXPECT_TRUE(circles(w(), DarkGreen).empty());
}

// A user who graphs thirty random equations and zooms and pans them: everything drawn lies on
// the panel, every control stays within reach of a position, and nothing is reported.
using GraphRandomUser = testsupport::Seeded<EquationGraph>;

TEST_P(GraphRandomUser, KeepsEveryDrawingOnThePanel)
{
    std::mt19937 random(GetParam());
    const char* const values[] = {"0", "1", "-1", "2", "-3", "0.5", "99999999", "-99999999", "0.0000001",
                                  "-0.00001", "1234.567", "7", "-40", "10000", "0.25"};
    auto pick = [&](int n) { return testsupport::uniformInt(random, 0, n - 1); };
    auto finite = [](double v) { return std::isfinite(v) && std::abs(v) <= 25000; };
    int graphs = 0, tries = 0;
    for (int step = 0; graphs < testsupport::actions(30); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (w().picGraph.Visible() && pick(6) != 0) {
            zoom(pick(6));
        } else {
            // Nearly every equation has a graph (a leading 0 or a system without a solution has
            // none): thirty graphs take a few more than thirty tries.
            ASSERT_LT(tries++, 2 * testsupport::actions(30)) << graphs << " graphs";
            if (w().picGraph.Visible())
                d.click(w().cmdReturn);
            kind(1 + pick(4));
            for (int n = 1; n <= 12; ++n)
                if (box(n).Visible())
                    enter(n, values[pick(15)]);
            graph();
            graphs += w().picGraph.Visible();
        }
        for (const ui::DrawOp& op : testsupport::oneByOne(w().picGraph.ops())) {
            std::visit(
                [](const auto& o) {
                    using T = std::decay_t<decltype(o)>;
                    if constexpr (std::is_same_v<T, ui::LineOp>) {
                        ASSERT_TRUE(o.x1 >= 0 && o.x2 <= 6855 && o.y1 >= 0 && o.y1 <= 6700 && o.y2 >= 0 && o.y2 <= 6700);
                    } else if constexpr (std::is_same_v<T, ui::PointOp>) {
                        ASSERT_TRUE(o.x > 0 && o.x < 6855 && o.y > 0 && o.y < 6855);
                    } else if constexpr (std::is_same_v<T, ui::CircleOp>) {
                        ASSERT_TRUE(o.x > 0 && o.x < 6855 && std::isfinite(o.y) && o.y <= 7000);
                    }
                },
                op);
        }
        for (const ui::Control* c : w().controls()) {
            if (&c->parent() != static_cast<ui::Container*>(&w().picGraph))
                continue;
            ASSERT_TRUE(finite(c->Left()) && finite(c->Top())) << c->name();
        }
        for (const ui::LineShape* l : {&w().lineXX, &w().lineYY, &w().lineY1, &w().lineX1})
            ASSERT_TRUE(finite(l->X1()) && finite(l->Y1()) && finite(l->X2()) && finite(l->Y2())) << l->name();
        if (graphs > 0) {  // no scale before the first graph
            ASSERT_TRUE(std::isfinite(w().ScaleX) && w().ScaleX > 0);
        }
        ASSERT_TRUE(d.messages().empty()) << d.messages().front().text;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GraphRandomUser, testsupport::seeds(), testsupport::seedName);

TEST_F(EquationGraph, TheNoteOpensTheCalculatorAndTheWindowStaysOpen)
{
    struct Calculator : ui::Form {
        explicit Calculator(ui::Desktop& desktop) : Form(desktop, window::KavoCalc) {}
        void Form_Load() override { ++loads; }
        int loads = 0;
    };
    d.desktop.registerForm(window::KavoCalc, [](ui::Desktop& dt) { return std::make_unique<Calculator>(dt); });
    d.click(w().txtCompex);
    auto* calc = d.desktop.form<Calculator>(window::KavoCalc);
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->Loaded());
    EXPECT_EQ(calc->loads, 1);
    // Clicking it again only brings the calculator forward.
    d.click(w().txtCompex);
    EXPECT_EQ(calc->loads, 1);
    EXPECT_TRUE(w().Loaded());
    EXPECT_EQ(w().txtCompex.Text(), "More complex equations : see the Orlenta");
}

// The solver's lines on the panel belong to the equation that wrote them: a line, a system or a
// quadratic on show carries none of another equation's.
TEST_F(EquationGraph, TheGraphShowsNoCaptionOfAnotherEquation)
{
    const struct {
        const char* name;
        int firstKind;
        Typed first;
        int nextKind;
        Typed next;
        std::vector<const char*> lines;  // lblFx(0) to (3) on the next graph
    } cases[] = {
        {"a line after a quadratic", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}, 1, {{1, "0"}, {2, "2"}, {3, "1"}},
         {"", "", "", ""}},
        {"two unknowns after a quadratic", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}, 3,
         {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}, {"", "", "", ""}},
        {"three unknowns after a cubic", 2, {{1, "1"}, {3, "-3"}, {4, "-2"}}, 4,
         {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"},
          {11, "-1"}, {12, "1"}},
         {"", "", "", ""}},
        {"a quadratic after a cubic", 2, {{1, "1"}, {3, "-3"}, {4, "-2"}}, 1, {{1, "1"}, {2, "-3"}, {3, "2"}},
         {"Graph: f(x) = y", "", "Min. = -0.25 at x = 1.5", "Focus = 1.5 , 0."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.firstKind != w().EqnKind)
            kind(c.firstKind);
        enter(c.first);
        solve();
        ASSERT_FALSE(w().lblFx[1].Caption().empty() && w().lblFx[2].Caption().empty());
        if (c.nextKind != w().EqnKind)
            kind(c.nextKind);
        enter(c.next);
        solve();
        graph();
        ASSERT_TRUE(w().picGraph.Visible());
        for (int line = 0; line <= 3; ++line)
            EXPECT_EQ(w().lblFx[line].Caption(), c.lines[line]) << "lblFx(" << line << ")";
        d.click(w().cmdReturn);
    }
}

// The first view puts every real root on the panel, its mark whole on the plotted columns.
TEST_F(EquationGraph, TheFirstViewShowsEveryRealRoot)
{
    const struct {
        const char* name;
        int kind;
        Typed typed;
        std::vector<double> roots;
    } cases[] = {
        {"x^3 - 1000", 2, {{1, "1"}, {4, "-1000"}}, {10}},
        {"x^3 - 343", 2, {{1, "1"}, {4, "-343"}}, {7}},
        {"x^3 + 1000000", 2, {{1, "1"}, {4, "1000000"}}, {-100}},
        {"(x - 9)^3 + 1000: a root ten from its inflection at 9", 2, {{1, "1"}, {2, "-27"}, {3, "243"}, {4, "271"}},
         {-1}},
        {"roots 7.5 and 22.5", 1, {{1, "1"}, {2, "-30"}, {3, "168.75"}}, {7.5, 22.5}},
        {"roots -1 and -40", 1, {{1, "1"}, {2, "41"}, {3, "40"}}, {-40, -1}},
        {"roots 1, 2, 3", 2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind, c.typed);
        ASSERT_TRUE(w().picGraph.Visible());
        std::vector<double> columns = circleColumns(w(), Blue);
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), c.roots.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_NEAR(columns[i], w().OriginX + w().ScaleX * c.roots[i], 0.5);
            EXPECT_GE(columns[i] - 60, 11);
            EXPECT_LE(columns[i] + 60, 6700);
        }
        // The scale note still names a whole ratio.
        const double larger = std::max(w().ScaleX, w().ScaleY), smaller = std::min(w().ScaleX, w().ScaleY);
        if (c.kind == 2) {
            EXPECT_NEAR(larger / smaller, std::round(larger / smaller), 1e-9);
        }
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
}

namespace {

// A point the graph should light, and whether it lies on the sweep's edge, where the rounding
// of the sum decides whether it is drawn.
struct Lit {
    double x, y;
    bool edge;
};

// Whether the points drawn are those expected, in their order, the edge ones allowed either
// way.
::testing::AssertionResult litAsExpected(const std::vector<ui::PointOp>& drawn, const std::vector<Lit>& expected)
{
    size_t next = 0;
    for (const Lit& e : expected) {
        if (next < drawn.size() && std::abs(drawn[next].x - e.x) < 1e-6 && std::abs(drawn[next].y - e.y) < 1e-6) {
            ++next;
            continue;
        }
        if (!e.edge)
            return ::testing::AssertionFailure() << "(" << e.x << ", " << e.y << ") is not drawn; drawn " << next
                                                 << " of " << drawn.size();
    }
    if (next != drawn.size())
        return ::testing::AssertionFailure() << "(" << drawn[next].x << ", " << drawn[next].y << ") is drawn beyond";
    return ::testing::AssertionSuccess();
}

// Along the columns c of the panel, the line's row row(c), then along its rows r the column
// col(r); a point counts where it lies strictly within the plotted span 33 to 6700.
std::vector<Lit> sweep(double (*row)(double), double (*col)(double))
{
    std::vector<Lit> lit;
    auto add = [&](double x, double y, double across) {
        if (across > 33 && across < 6700)
            lit.push_back({x, y, false});
        else if (across == 33 || across == 6700)
            lit.push_back({x, y, true});
    };
    for (int c = 33; c <= 6700; ++c)
        add(c, row(c), row(c));
    for (int r = 33; r <= 6700; ++r)
        add(col(r), r, col(r));
    return lit;
}

std::vector<ui::PointOp> pointsIn(const ui::Page& page, ui::Color color)
{
    std::vector<ui::PointOp> found;
    for (const ui::DrawOp& op : testsupport::oneByOne(page))
        if (const auto* p = std::get_if<ui::PointOp>(&op); p && p->color == color)
            found.push_back(*p);
    return found;
}

}  // namespace

// x + y = 3 and x - y = 1 at 500 twips a unit with the origin at (2000, 4500): the first line
// lies on row = column + 1000, the second on row = 7000 - column. Each line is lit point by
// point along the columns and the rows, in a few operations whatever the view.
TEST_F(EquationGraph, TwoLinesLightTheirPointsInAFewOperations)
{
    open(3, {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}});
    ASSERT_EQ(w().ScaleX, 500);
    ASSERT_EQ(w().OriginX, 2000);
    ASSERT_EQ(w().OriginY, 4500);
    const std::vector<Lit> red = sweep([](double c) { return c + 1000; }, [](double r) { return r - 1000; });
    const std::vector<Lit> blue = sweep([](double c) { return 7000 - c; }, [](double r) { return 7000 - r; });
    EXPECT_GT(red.size(), 10000u);
    EXPECT_TRUE(litAsExpected(pointsIn(w().picGraph.ops(), Red), red));
    EXPECT_TRUE(litAsExpected(pointsIn(w().picGraph.ops(), Blue), blue));
    // Two sweeps a line, the same after zooms and moves.
    EXPECT_LE(w().picGraph.ops().size(), 4u);
    for (int button : {ZoomIn, ZoomIn, Right, Down, ZoomOut, ZoomOut, ZoomOut}) {
        zoom(button);
        EXPECT_LE(w().picGraph.ops().size(), 4u);
        EXPECT_GT(pointsIn(w().picGraph.ops(), Red).size(), 1000u);
    }
}

// The planes' traces take two operations each, the cubic's strokes and points one each between
// its marks, however many twips the panel has.
TEST_F(EquationGraph, CurvesAndTracesTakeAFewOperations)
{
    open(4, {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"},
             {11, "-1"}, {12, "1"}});
    EXPECT_LE(w().picGraph.ops().size(), 6u);
    EXPECT_GT(testsupport::oneByOne(w().picGraph.ops()).size(), 3 * 6000u);
    d.click(w().cmdReturn);
    open(2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}});
    const size_t marks = circles(w(), Blue).size() + circles(w(), DarkGreen).size();
    ASSERT_EQ(marks, 4u);
    EXPECT_LE(w().picGraph.ops().size(), 2 + 3 * marks);
    // A stroke from each plotted column to the next where the curve is on the panel.
    size_t strokes = 0;
    for (const ui::DrawOp& op : testsupport::oneByOne(w().picGraph.ops()))
        strokes += std::holds_alternative<ui::LineOp>(op);
    EXPECT_GT(strokes, 2000u);
    EXPECT_LT(strokes, 6700u - 11);
}
