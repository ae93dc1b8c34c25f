// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve tracer on plain functions: its steps of 20 twips, the page's edges, the domain's
// singular points, excluded intervals and bounds, failed points, jumps and the printed copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "calc/solver/graph_tracer.h"
#include "support/test_desktop.h"

namespace {

using calc::GraphTracer;
using calc::GraphView;
namespace domain = calc::domain;
using Function = std::function<std::optional<double>(double)>;

constexpr double Step = 20.0 / 900;  // the step at the first scale

std::vector<ui::LineOp> lines(const ui::Canvas& c)
{
    std::vector<ui::LineOp> out;
    for (const ui::DrawOp& op : c.ops())
        if (const auto* l = std::get_if<ui::LineOp>(&op))
            out.push_back(*l);
    return out;
}

// Screen X of T at the first scale and origin, and T of a screen X.
double xOf(double t) { return t * 900 + 5000; }
double tOf(double x) { return (x - 5000) / 900; }

// One direction of f traced from t0 on a recording surface, counting the evaluations and
// the T they were asked at.
struct Trace {
    testsupport::TestDesktop screenDesk, paperDesk;  // each printer records its own operations
    std::vector<double> asked;
    std::optional<GraphTracer> tracer;
    GraphTracer::End end = GraphTracer::End::Steps;

    Trace(const Function& f, double t0, double step, const domain::Table& table, GraphView view = {},
          bool printing = false)
    {
        tracer.emplace(
            table, [this, f](double t) { asked.push_back(t); return f(t); }, view, screen(),
            printing ? &paper() : nullptr);
        end = tracer->traceDirection(t0, *f(t0), step);
    }
    ui::Canvas& screen() { return screenDesk.desktop.printer(); }
    ui::Canvas& paper() { return paperDesk.desktop.printer(); }
    std::vector<ui::LineOp> drawn() { return lines(screen()); }
};

Function identity() { return [](double t) { return std::optional<double>(t); }; }

domain::Table withRows(std::initializer_list<std::pair<int, domain::Constraint>> rows)
{
    domain::Table t;
    for (const auto& [row, c] : rows)
        t.write(row, c);
    t.merge();
    return t;
}

TEST(Tracer, StepsTwentyTwipsOnScreenUntilTheCurveLeavesThePageSideways)
{
    const domain::Table free;
    Trace flat([](double) { return std::optional<double>(0.5); }, 0.1, Step, free);
    // Points at X = 5090 + 20k; the 246th step lands at 10010, past the edge at 10000.
    const auto drawn = flat.drawn();
    ASSERT_EQ(drawn.size(), 245u);
    EXPECT_EQ(flat.asked.size(), 246u);
    EXPECT_EQ(flat.end, GraphTracer::End::LeftPage);
    for (size_t k = 0; k < drawn.size(); ++k) {
        EXPECT_NEAR(drawn[k].x1, 5090 + 20.0 * k, 1) << k;
        EXPECT_NEAR(drawn[k].x2 - drawn[k].x1, 20, 1) << k;
        EXPECT_EQ(drawn[k].y1, 3000 - 450) << k;
        EXPECT_EQ(drawn[k].color, 0xFF0000u);
    }
    // Four times the scale: still 20 twips a step, from X 5360 to the edge.
    Trace zoomed([](double) { return std::optional<double>(0.5); }, 0.105, 20.0 / 3600, free, {3600, 5000, 3000});
    EXPECT_EQ(zoomed.drawn().size(), 231u);  // from X 5378
    EXPECT_EQ(zoomed.drawn().front().y1, 3000 - 1800);

    // A start whose X lies off the page draws nothing.
    Trace off(identity(), 6, Step, free);
    EXPECT_TRUE(off.drawn().empty());
    EXPECT_EQ(off.asked.size(), 1u);
}

TEST(Tracer, AStepOverASingularPointLandsOneStepBeyondItAndDrawsNoSegment)
{
    const domain::Table pole = withRows({{10, {.point = 0}}});
    Trace t([](double x) { return x == 0 ? std::nullopt : std::optional<double>(0.02 / x); }, 0.1, -Step, pole);
    for (double x : t.asked)
        EXPECT_NE(x, 0);
    // The fifth step would cross 0: it lands one step beyond it, and the trace goes on.
    ASSERT_GE(t.asked.size(), 6u);
    EXPECT_GT(t.asked[3], 0);
    EXPECT_NEAR(t.asked[4], -Step, 1e-15);
    EXPECT_NEAR(t.asked[5], -2 * Step, 1e-15);
    for (const auto& l : t.drawn())
        EXPECT_FALSE(std::min(l.x1, l.x2) < 5000 && std::max(l.x1, l.x2) > 5000) << l.x1 << " to " << l.x2;
    // Both sides are drawn, down to the left edge.
    EXPECT_LT(t.drawn().back().x2, 220);

    // A step that lands on the point exactly moves one step further.
    const domain::Table atHalf = withRows({{10, {.point = 0.5}}});
    Trace onIt(identity(), 1, -0.25, atHalf);
    ASSERT_GE(onIt.asked.size(), 2u);
    EXPECT_EQ(onIt.asked[0], 0.75);
    EXPECT_EQ(onIt.asked[1], 0.25);
}

TEST(Tracer, AnExcludedIntervalIsSteppedOverFromEitherSide)
{
    const domain::Table gap = withRows({{80, {.from = -0.5, .to = 0.5}}});
    for (double step : {Step, -Step}) {
        Trace t(identity(), -step * 50, step, gap);
        for (double x : t.asked)
            EXPECT_FALSE(x > -0.5 && x < 0.5) << x;
        for (const auto& l : t.drawn())
            EXPECT_FALSE(tOf(std::min(l.x1, l.x2)) < 0 && tOf(std::max(l.x1, l.x2)) > 0);
        // It lands one step past the far end.
        const double landing = step > 0 ? 0.5 + step : -0.5 + step;
        EXPECT_TRUE(std::find(t.asked.begin(), t.asked.end(), landing) != t.asked.end()) << step;
    }
}

TEST(Tracer, TheFourthClampAtABoundEndsTheDirection)
{
    const domain::Table positive = withRows({{10, {.low = 0}}});
    Trace t(identity(), 0.1, -Step, positive);
    // Four steps down to 0.0111, then held at 0 three times; the fourth clamp ends it.
    EXPECT_EQ(t.end, GraphTracer::End::AtBound);
    ASSERT_EQ(t.asked.size(), 7u);
    for (size_t i = 4; i < 7; ++i)
        EXPECT_EQ(t.asked[i], 0);
}

// A failed evaluation was once retried at the same T until the steps ran out, so the rest of
// the curve was lost; now the point is stepped past without a segment either side.
TEST(Tracer, APointWhereFFailsIsSteppedPastAndTheRestOfTheCurveIsDrawn)
{
    const domain::Table free;
    const Function holed = [](double t) {
        return t > -0.31 && t < -0.2 ? std::nullopt : std::optional<double>(t / 10);
    };
    Trace t(holed, 0.1, -Step, free);
    const auto drawn = t.drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.back().x2, xOf(-4));  // on to the left edge
    const auto inHole = [](double x) { return tOf(x) > -0.305 && tOf(x) < -0.205; };
    for (const auto& l : drawn)
        EXPECT_FALSE(inHole(l.x1) || inHole(l.x2)) << "a segment touches the hole at " << tOf(l.x1);
    EXPECT_LT(t.asked.size(), 300u);
}

TEST(Tracer, ClipsToThePageAndLeavesOutJumpsInTheGallery)
{
    const domain::Table free;
    const Function stair = [](double t) { return std::optional<double>(t < 0 ? -1 : 1); };
    const auto crossesZero = [](const ui::LineOp& l) { return l.y1 != l.y2; };
    Trace equation(stair, 1, -Step, free, {900, 5000, 3000, false});
    Trace gallery(stair, 1, -Step, free, {900, 5000, 3000, true});
    const auto e = equation.drawn(), g = gallery.drawn();
    EXPECT_EQ(std::count_if(e.begin(), e.end(), crossesZero), 1);  // 1800 twips: an equation draws it
    EXPECT_EQ(std::count_if(g.begin(), g.end(), crossesZero), 0);
    EXPECT_EQ(e.size(), g.size() + 1);

    // Off the page vertically: clipped into 0 to 5130, and nothing along an edge.
    Trace steep([](double t) { return std::optional<double>(10 * t); }, 0, Step, free);
    for (const auto& l : steep.drawn()) {
        EXPECT_GE(std::min(l.y1, l.y2), 0);
        EXPECT_LE(std::max(l.y1, l.y2), 5130);
        EXPECT_TRUE(l.y1 > 0 || l.y2 > 0);
    }
    EXPECT_NEAR(steep.drawn().back().x2, xOf(3000.0 / 9000), 21);
}

TEST(Tracer, ThePrintedCopyIsShiftedAndDrawnAsNarrowBoxes)
{
    const domain::Table free;
    Trace t([](double x) { return std::optional<double>(std::sin(x)); }, 0.1, Step, free, {}, true);
    const auto screen = t.drawn();
    const auto paper = lines(t.paper());
    ASSERT_EQ(screen.size(), paper.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        EXPECT_TRUE(paper[i].box);
        EXPECT_EQ(paper[i].width, 2);
        EXPECT_EQ(paper[i].style, 4);
        EXPECT_NEAR(paper[i].x1 - screen[i].x1, 1000, 1);
        EXPECT_NEAR(paper[i].y2 - screen[i].y2, 2500, 1);
        EXPECT_NEAR(paper[i].y2, 3000 + 2500 - 900 * std::sin(tOf(paper[i].x2 - 1000)), 1.5);
    }
}

}  // namespace
