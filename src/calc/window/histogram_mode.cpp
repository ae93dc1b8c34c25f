// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The histogram mode: a better mode of a continuous distribution than the middle of its
// highest bar, from three bar heights (the vertex of the parabola through their tops) or five
// (the peak of the quartic through their tops).
#include <cmath>
#include <string>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "numeric/functions.h"

namespace calc {

namespace {

namespace histogram {
const std::string Site;  // the maker's address closes both formula-line texts; none is given
const std::string ThreeBarFormula = " Quen Vask's Mode = X2 + d/2 * (Y3-Y1) / (2Y2-Y3-Y1) :" + std::string(14, ' ') +
                                    "Find better Mode in Histogram of Continuous Distribution.    Details in HELP  and  " +
                                    Site + "  ";
const std::string FiveBarFormula =
    " Quen Vask's Mode = Find  more reasonable  Mode in Histogram of Continuous Distribution. "
    "      Y1 ~ Y5 must be  at   0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0.              ref: " +
    Site + "  ";
const char* const ThreeBarsNotPositive = " Each of Y1, Y2, Y3, and Interval  at Memory (1, 2, 3, 4)  must be > 0.";
const char* const ThreeBarsNoPeak = "  Y1, Y2(highest bar), Y3, and Interval at Memory (1, 2, 3, 4)  ";
const char* const Y2NotHighest = " Y2 in Memory(2) is the highest bar.  Impossible.";
const char* const ThreeBarsDone = " Amending part is at Memory(5), Quen Vask's Mode = Mode in histogram + Memory(5) ";
const char* const FiveBarsRefused = " Y1 ~ Y5 must be at  0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0.";
const char* const ModeAtM2 = "  M1 = M2 = M3(Highest) > M(4) ,  Mode is at M(2) here.";
const char* const ModeAtM4 = "  M2 <  M3(Highest) = M(4) = M(5) ,  Mode is at M(4) here.";
const char* const DataNotFit =
    "  Data not fit Here.  Not Recomend Result.  Better use Highest Bar(Y3) as the Mode.  But Show Result.   ";
const char* const SeeGraph = " Amending Part = Interval (d)  x  Memory(6).       See Graph??   ";
const char* const Amended = " Amending part = Interval (d)  x  Memory(6). ";
const char* const NoAmend = " Mode in histogram (X3) is Okay.   No Amend.  ";
}  // namespace histogram

constexpr ui::Color AidKey = 0xFFC7C7;
constexpr ui::Color AidRan = 0xFFE0E0;
constexpr int QuarticDemo = 41;  // the gallery's curve of the fitted quartic
constexpr int GraphWidth = 12690, PlainWidth = 11640;

// Whole tenths of |v|, with v's sign; never -0, which the display would show as "-0".
double cutToTenths(double v)
{
    const double tenths = numeric::Int(std::abs(v) * 10);
    return tenths == 0 ? 0.0 : (v < 0 ? -tenths : tenths) / 10;
}

}  // namespace

void KavoCalc::cmdVaskMode2_Click()
{
    const EngineAction action(*this);
    startHistogramMode(histogram::ThreeBarFormula);
    const double y1 = engine.memory(1).number(), y2 = engine.memory(2).number(), y3 = engine.memory(3).number();
    const double d = engine.memory(4).number();
    auto refuse = [this](const char* why) { MsgBox(why, ui::MsgIcon::Exclamation, text::Title); };
    if (y1 <= 0 || y2 <= 0 || y3 <= 0 || d <= 0)
        return refuse(histogram::ThreeBarsNotPositive);

    double amend = 0;  // the vertex of the parabola through the three tops, from X2
    if (!(y1 == y2 && y2 == y3)) {
        const double bend = (2 * y2 - y3) - y1;
        if (bend <= 0)
            return refuse(histogram::ThreeBarsNoPeak);
        if (y1 > y2 || y2 < y3)
            return refuse(histogram::Y2NotHighest);
        amend = (d / 2) * (y3 - y1) / bend;
    }
    // Below two tenths of the interval the middle of the bar stands.
    double tenths = numeric::Int(std::abs(amend / d) * 10);
    if (tenths < 2)
        tenths = 0;
    double stored = d * tenths / 10;
    if (y3 < y1 && stored != 0)
        stored = -stored;

    showHistogramValue(stored);
    engine.scrollMemories(1);
    act(&KeyEngine::MMMsub_Click, 4);
    act(&KeyEngine::MMMin_Click, 4);
    showHistogramValue(amend);
    MsgBox(histogram::ThreeBarsDone, ui::MsgIcon::Exclamation, text::Title);
}

void KavoCalc::cmdVaskMode_Click()
{
    const EngineAction action(*this);
    aids.QuarticCoef[0] = Variant::ofInteger(0);
    startHistogramMode(histogram::FiveBarFormula);
    const double y1 = engine.memory(1).number(), y2 = engine.memory(2).number(), y3 = engine.memory(3).number();
    const double y4 = engine.memory(4).number(), y5 = engine.memory(5).number();
    if (y1 <= 0 || y1 > y2 || y2 > y3 || y3 < y4 || y4 < y5 || y5 <= 0) {
        MsgBox(histogram::FiveBarsRefused, ui::MsgIcon::Exclamation, text::Title);
        return;
    }

    // t: the amendment in units of the interval. Flat tops have theirs by table.
    double t = 0;
    int bends = 0;
    const bool allEqual = y1 == y2 && y2 == y3 && y3 == y4 && y4 == y5;
    if (allEqual || (y1 < y2 && y2 == y3 && y3 == y4 && y4 > y5)) {
        t = 0;
    } else if (y1 == y2 && y2 == y3 && y3 == y4 && y4 > y5) {
        t = -0.5;
    } else if (y1 < y2 && y2 == y3 && y3 == y4 && y4 == y5) {
        t = 0.5;
    } else if (y1 == y2 && y2 == y3 && y3 > y4) {
        MsgBox(histogram::ModeAtM2, ui::MsgIcon::Exclamation, text::Title);
        t = -1;
    } else if (y2 < y3 && y3 == y4 && y4 == y5) {
        MsgBox(histogram::ModeAtM4, ui::MsgIcon::Exclamation, text::Title);
        t = 1;
    } else if (y2 == y3 && y3 > y4) {
        t = -0.5;
    } else if (y2 < y3 && y3 == y4) {
        t = 0.5;
    } else if (y2 == y4) {
        t = 0;
    } else {
        // Both shoulders on or under the lines through their neighbours: no quartic fits well.
        if (2 * y2 - y1 - y3 <= 0 && 2 * y4 - y3 - y5 <= 0)
            bends = 5;
        const double a4 = (((y5 + y1) - 4 * y2) - 4 * y4 + 6 * y3) / 24;
        const double a2 = (y4 + y2 - 2 * y3) / 2 - a4;
        const double a3 = ((y5 - y1) - 2 * y4 + 2 * y2) / 12;
        const double a1 = (y4 - y2) / 2 - a3;
        aids.QuarticCoef[0] = Variant::ofInteger(2);
        aids.QuarticCoef[1] = a4;
        aids.QuarticCoef[2] = a3;
        aids.QuarticCoef[3] = a2;
        aids.QuarticCoef[4] = a1;
        t = scanQuartic(a4, a3, a2, a1, bends);
    }

    aids.VaskAmend = t;
    double c = cutToTenths(t);
    if ((y4 - y2) * c < 0)  // it points to the lower neighbour of the highest bar
        c = 0;
    act(&KeyEngine::Cancel_Click);
    showHistogramValue(c);
    engine.scrollMemories(2);
    act(&KeyEngine::MMMsub_Click, 4);
    act(&KeyEngine::MMMin_Click, 4);
    if (c == 0) {
        MsgBox(histogram::NoAmend, ui::MsgIcon::Exclamation, text::Title);
        return;
    }
    engine.showFormulaLine(text::HistogramModeFormula);
    if (bends > 1)
        MsgBox(histogram::DataNotFit, ui::MsgIcon::Exclamation, text::Title);
    if (aids.QuarticCoef[0].number() >= 1) {
        if (AskYesNo(histogram::SeeGraph, text::Title, ui::MsgIcon::Exclamation))
            drawFittedQuartic();
        aids.QuarticCoef[0] = Variant::ofInteger(0);
    } else {
        MsgBox(histogram::Amended, ui::MsgIcon::Exclamation, text::Title);
    }
}

void KavoCalc::drawFittedQuartic()
{
    const EngineAction action(*this);
    graph.GraphMode = 5;
    graph.DemoNumber = QuarticDemo;
    reviewEntry(static_cast<int>(WorkingRow));
    graph.GraphScale = 900;
    setWidth(GraphWidth);
    cmdGraph_Click();
    lblX.setCaption("X");
    cmdZoomPlus_Click();
    setWidth(PlainWidth);
}

void KavoCalc::startHistogramMode(const std::string& formula)
{
    const EngineAction action(*this);
    for (ui::Button* b : {&cmdIntegral, &cmdMinMax, &cmdXCyl, &cmdYCol})
        b->setBackColor(AidKey);
    cmdVaskMode.setBackColor(AidRan);  // the key in front, for either method
    engine.startHistogramMode(formula);
}

void KavoCalc::showHistogramValue(double v)
{
    engine.showOnDisplay(v);
}

double KavoCalc::scanQuartic(double a4, double a3, double a2, double a1, int& bends)
{
    // Each sample goes through the display as the calculator shows it, silently. The first
    // clearing is the user's CA; the state it leaves comes back after the last sample, so that
    // the keys record and speak again, as after a flat top's ending.
    int16_t foundState = engine.state().EqnState;
    Variant foundT, foundAnswerMem;
    double before2 = 0, before1 = 0, bestX = 0, bestY = 0;
    for (int i = 0; i <= 800; ++i) {
        const double x = (i - 400) / 200.0;  // -2 to 2 by 0.005, each the nearest double
        act(&KeyEngine::Cancel_Click);
        if (i == 0) {
            foundState = engine.state().EqnState;
            foundT = engine.state().EvalT;
            foundAnswerMem = solver.AnswerMem;
        }
        engine.sampleQuarticAt(x);
        showHistogramValue(a4 * x * x * x * x + a3 * x * x * x + a2 * x * x + a1 * x);
        const double y = engine.ReadoutValue();
        if (i >= 2 && (y - before1) * (before1 - before2) < 0)
            ++bends;
        // From -0.5 to 0.5; on equal values the later sample wins.
        if (i == 300 || (i > 300 && i <= 500 && y >= bestY)) {
            bestX = x;
            bestY = y;
        }
        before2 = before1;
        before1 = y;
    }
    engine.quarticSampled(foundState, foundT);
    solver.AnswerMem = foundAnswerMem;
    return bestX;
}

}  // namespace calc
