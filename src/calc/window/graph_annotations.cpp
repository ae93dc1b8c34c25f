// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page's annotations: the formula caption, the vertical axis, the unit square that
// shows the scale, the pi/2 level of the inverse secant, the histogram mode's maximum and a red
// circle at each stored root; while the graph is printed, the square, the level and the circles
// go onto the page too.
#include <algorithm>
#include <cmath>

#include "calc/window/kavocalc.h"
#include "calc/solver/graph_tracer.h"
#include "numeric/format.h"

namespace calc {

namespace {

constexpr ui::Color Orange = 0x007FFF;
constexpr ui::Color Red = 0x0000FF;
constexpr int AxisFrom = 250, AxisTo = 10000;
constexpr size_t LongCaption = 101;
constexpr double SquareToTen = 130;  // below this scale the square reaches ±10
constexpr int FirstEnlargedCurve = 38, ArcSecantCurve = 23, HistogramCurve = 41;
constexpr double Pi2Left = 500, Pi2Right = 9500, Pi2Top = 100;
constexpr double RootRadius = 60, RootFrom = 100, RootTo = 10000;
constexpr double HiddenTopEdge = 300;

// A line's end, kept where an int holds it.
int at(double v) { return static_cast<int>(std::clamp(std::trunc(v), -1e6, 1e6)); }

}  // namespace

void KavoCalc::annotateGraph()
{
    const EngineAction action(*this);
    const auto r = static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1));
    const std::string& text = engine.state().EntryText[r];
    const size_t n = text.size() >= 5 ? text.size() - 2 : 0;
    lblEqX.setCaption(" Y = " + text.substr(0, n));
    lblEqX.setFontSize(text.size() < LongCaption ? 12 : 8);

    const double scale = graph.GraphScale.number();
    const double originX = graph.GraphOriginX.number();
    const double originY = graph.GraphOriginY.number();
    const bool axis = originX >= AxisFrom && originX <= AxisTo;
    if (axis) {
        lineYY.setPoints(at(originX), lineYY.Y1(), at(originX), lineYY.Y2());
        lblY.setLeft(at(originX));
    }
    lineYY.setVisible(axis);
    lblY.setVisible(axis);
    lblSq.setVisible(false);
    lblModeMax.setVisible(false);

    const bool gallery = graph.GraphMode.number() > 1;
    const double demo = graph.DemoNumber.number();
    std::string square;
    if (!gallery || demo < FirstEnlargedCurve || demo == HistogramCurve) {
        for (ui::LineShape* edge : {&line11, &line12, &line13, &line14})
            edge->setVisible(true);
        lblSq.setVisible(true);
        if (lineYY.Visible()) {
            const double reach = scale >= SquareToTen ? scale : 10 * scale;
            graph.SegX1 = originX + reach;
            graph.SegY1 = originY + reach;
            graph.SegX2 = originX - reach;
            graph.SegY2 = originY - reach;
            square = scale >= SquareToTen ? "1,1" : "10,10";
            lblSq.setCaption(square);
            if (scale >= SquareToTen && gallery && demo == HistogramCurve) {
                lblModeMax.setCaption("Max at X = " + numeric::Format(aids.VaskAmend.number(), "0.###"));
                lblModeMax.setVisible(true);
            }
        }
    } else {
        // Curves 38 to 40 are drawn five times enlarged: x from -1 to 1, y from 0 to 0.5.
        for (ui::LineShape* edge : {&line11, &line12, &line14})
            edge->setVisible(true);
        lblSq.setVisible(true);
        line13.setVisible(false);
        graph.SegX1 = originX + scale;
        graph.SegY1 = originY;
        graph.SegX2 = originX - scale;
        graph.SegY2 = originY - 2.5 * scale;
        if (graph.SegY2 < HiddenTopEdge)
            line14.setVisible(false);
        square = "1, 0.5";
        lblSq.setCaption(square);
    }

    ui::Printer& paper = desktop().printer();
    const bool printing = graph.GraphToPrinter == -1;
    if (printing && !square.empty()) {
        paper.DrawWidth = 4;
        paper.DrawStyle = 4;
        paper.Box(graph.SegX1 + trace::PrintShiftX, graph.SegY1 + trace::PrintShiftY, graph.SegX2 + trace::PrintShiftX,
                  graph.SegY2 + trace::PrintShiftY, Orange);
        paper.CurrentX = graph.SegX1 + 900;
        paper.CurrentY = graph.SegY2 + 2300;
        paper.ForeColor = Orange;
        paper.setFontSize(8);
        paper.Print({square});
    }

    lblPi2.setVisible(false);
    if (gallery && demo == ArcSecantCurve) {
        const double y = originY - scale * engine.state().PiValue / 2;
        if (y > Pi2Top) {
            picGraph.Line(Pi2Left, y, Pi2Right, y, Orange);
            lblPi2.setTop(at(y - 150));
            lblPi2.setVisible(true);
            if (printing) {
                paper.DrawWidth = 4;
                paper.DrawStyle = 4;
                paper.Line(1500, y + trace::PrintShiftY, 9700, y + trace::PrintShiftY, Orange);
                paper.CurrentX = 9800;
                paper.CurrentY = y + trace::PrintShiftY - 150;
                paper.ForeColor = Orange;
                paper.setFontSize(10);
                paper.Print({"Pi/2"});
            }
        }
    }

    graph.SegY1 = std::trunc(std::clamp(graph.SegY1, 0.0, trace::PageBottom));
    graph.SegY2 = std::trunc(std::clamp(graph.SegY2, 0.0, trace::PageBottom));
    graph.SegX1 = at(graph.SegX1);
    graph.SegX2 = at(graph.SegX2);
    const int x1 = at(graph.SegX1), y1 = at(graph.SegY1), x2 = at(graph.SegX2), y2 = at(graph.SegY2);
    line11.setPoints(x1, y1, x1, y2);
    line12.setPoints(x2, y1, x2, y2);
    line13.setPoints(x1, y1, x2, y1);
    line14.setPoints(x1, y2, x2, y2);
    lblSq.setLeft(x1 - 100);
    lblSq.setTop(y2 - 180);

    const int answers = std::clamp(static_cast<int>(engine.state().EntryTable[r][column::AnswerCount].number()), 0, MaxAnswers);
    for (int j = 1; j <= answers; ++j) {
        const double x = std::floor(engine.state().EntryTable[r][static_cast<size_t>(2 * j - 1)].number() * scale + originX);
        if (!(x > RootFrom && x < RootTo))
            continue;
        picGraph.Circle(x, originY, RootRadius, Red);
        if (printing) {
            paper.DrawWidth = 4;
            paper.Circle(x + trace::PrintShiftX, originY + trace::PrintShiftY, RootRadius, Red);
        }
    }
}

}  // namespace calc
