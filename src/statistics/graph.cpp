// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The normal-curve graph: the standard density and its cumulative curve on fixed axes in
// deviations, the data's average and ±3 deviations under the axis, and the limit lines.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"

namespace statistics {

namespace {

constexpr ui::Color Orange = 0x0080FF;
constexpr ui::Color DarkBlue = 0xC00000;
constexpr ui::Color Blue = 0xFF0000;

}  // namespace

void frmStatistics::buildGraph()
{
    PicGraph.setBorderStyle(0);
    PicGraph.setBackColor(color::Graph);
    PicGraph.setVisible(false);
    for (ui::Button* b : {&cmdPrint2, &cmdReturn}) {
        b->setFont(sansSerif(12, true));
        b->setToolTipText(" Return to front page ");
    }
    cmdPrint2.setTabIndex(35);
    cmdReturn.setTabIndex(36);
    lineAvg.setBorderStyle(ui::lineStyle::DashDot);
    lineCenter.setBorderStyle(ui::lineStyle::DashDot);
    lineN3d.setBorderStyle(ui::lineStyle::Dot);
    lineP3d.setBorderStyle(ui::lineStyle::Dot);
    lineNlimit.setBorderStyle(ui::lineStyle::Dash);
    lineNlimit.setBorderColor(Orange);
    linePlimit.setBorderStyle(ui::lineStyle::Dash);
    linePlimit.setBorderColor(DarkBlue);
    lineDist.setBorderColor(color::Density);
    lineSumm.setBorderColor(color::Cumulative);
    lineMin.setBorderColor(Orange);
    lineMax.setBorderColor(Blue);
    for (ui::LineShape* l : {&lineDist, &lineSumm, &lineMin, &lineMax})
        l->setBorderWidth(2);

    struct Caption {
        ui::ControlArray<ui::Label>* array;
        const char* name;
        ui::Rect rect;
        const char* caption;
        bool opaque;
    };
    const Caption captions[] = {
        {&lblAvg, "lblAvg", {2400, 1800, 1200, 255}, "Average", false},
        {&lblAvg, "lblAvg", {2100, 5040, 1800, 255}, "Average", false},
        {&lblN3d, "lblN3d", {555, 3360, 690, 255}, "-3 Dev.", true},
        {&lblN3d, "lblN3d", {540, 3600, 720, 255}, "0.135%", true},
        {&lblN3d, "lblN3d", {120, 5040, 1560, 255}, "-3Dev", false},
        {&lblP3d, "lblP3d", {4680, 480, 840, 255}, "+3 Dev.", false},
        {&lblP3d, "lblP3d", {4680, 720, 840, 255}, "99.865%", false},
        {&lblP3d, "lblP3d", {4320, 5040, 1560, 255}, "+3Dev", false},
        {&lblMin, "lblMin", {840, 6600, 1000, 255}, "Min.Limit", true},
        {&lblMin, "lblMin", {840, 1560, 795, 255}, "Min.%", true},
        {&lblMin, "lblMin", {840, 5440, 1560, 255}, "Min.Val", false},
        {&lblMax, "lblMax", {840, 6840, 1000, 255}, "Max.Limit", true},
        {&lblMax, "lblMax", {5160, 120, 900, 255}, "Max.%", true},
        {&lblMax, "lblMax", {5220, 5235, 1200, 255}, "Max.Val", true},
    };
    for (const Caption& c : captions) {
        auto& label = c.array->add(PicGraph, c.name, c.rect, c.caption, static_cast<int>(c.array->size()));
        label.setAlignment(ui::Alignment::Center);
        label.setTransparent(!c.opaque);
        label.setBackColor(color::Graph);
        label.setWordWrap(false);
        label.setFont(sansSerif(9.75));
        // All but the low limit's share and value take the width of their caption.
        label.setAutoSize(c.array != &lblMin || label.index() == 0);
    }
    for (ui::Label* l : {&lblBase, &lbl100, &lblPass, &lblNorm, &lblProbability}) {
        l->setBackColor(color::Graph);
        l->setWordWrap(false);
        l->setFont(sansSerif(9.75));
    }
    lblBase.setAutoSize(true);
    lblPass.setAutoSize(true);
    lblNorm.setTransparent(true);
    lblProbability.setTransparent(true);
    lblMin[2].setAlignment(ui::Alignment::Left);
    lblMax[2].setAlignment(ui::Alignment::Left);
    hideLimits();
}

double frmStatistics::YYY(double z) { return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi); }

// Count above 1 and a deviation above 0, after recalculating stale figures; else says why.
bool frmStatistics::graphAvailable()
{
    if (DataCount <= 1) {
        MsgBox(text::GraphNotAvailable, ui::MsgIcon::Exclamation, text::ErrorTitle);
        MsgBox(text::Thanks, ui::MsgIcon::Exclamation, text::ErrorTitle);
        cmdCalc.SetFocus();
        return false;
    }
    if (!StatsCurrent)
        PubCalc();
    if (StdDev > 0)
        return true;
    MsgBox(text::GraphNotAvailable, ui::MsgIcon::Exclamation, text::ErrorTitle);
    cmdCalc.SetFocus();
    return false;
}

void frmStatistics::cmdGraph_Click()
{
    if (!graphAvailable())
        return;
    PubGraph();
    cmdReturn.SetFocus();
}

void frmStatistics::cmdReturn_Click()
{
    hideLimits();
    PicGraph.setVisible(false);
}

// The limit lines, their legends and labels, and the pass label: each Graph shows its own.
void frmStatistics::showLimit(ui::LineShape& line, ui::LineShape& legend, ui::ControlArray<ui::Label>& labels, int x,
                              double percent, double limit)
{
    line.setPoints(x, line.Y1(), x, line.Y2());
    line.setVisible(true);
    legend.setVisible(true);
    for (int i = 0; i <= 2; ++i)
        labels[i].setVisible(true);
    labels[1].setLeft(x - 300);
    labels[1].setCaption(numeric::Format(percent, ShortFormat) + "%");
    labels[2].setLeft(x - 100);
    labels[2].setCaption(numeric::Format(limit, DataFormat));
}

void frmStatistics::hideLimits()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&linePlimit, &lineNlimit, &lblPass, &lineMin, &lineMax})
        c->setVisible(false);
    for (int i = 0; i <= 2; ++i) {
        lblMin[i].setVisible(false);
        lblMax[i].setVisible(false);
    }
}

void frmStatistics::PubGraph()
{
    DrawTarget = &PicGraph;
    PicGraph.setVisible(true);
    PicGraph.ZOrder(0);
    PicGraph.Cls();
    XScale = 700;
    YScale = 4000;
    lblAvg[1].setCaption(numeric::Format(DataAverage, DataFormat));
    lblN3d[2].setCaption(numeric::Format(DataAverage - 3 * StdDev, ShortFormat));
    lblP3d[2].setCaption(numeric::Format(DataAverage + 3 * StdDev, ShortFormat));
    if (!AimText[2].empty()) {
        LowLimitX = std::clamp(3000 + 700 * (AimValue[2] - DataAverage) / StdDev, 400.0, 5400.0);
        showLimit(lineNlimit, lineMin, lblMin, static_cast<int>(std::lround(LowLimitX)), 100 * StatOverLow,
                  AimValue[2]);
    }
    if (!AimText[3].empty()) {
        HighLimitX = static_cast<float>(std::clamp(3000 + 700 * (AimValue[3] - DataAverage) / StdDev, 600.0, 5600.0));
        showLimit(linePlimit, lineMax, lblMax, static_cast<int>(std::lround(HighLimitX)), 100 * (1 - StatOverHigh),
                  AimValue[3]);
    }
    if (lineNlimit.Visible() && linePlimit.Visible() && StatOverHigh + StatOverLow < 1) {
        lblPass.setVisible(true);
        lblPass.setCaption("Pass = " + numeric::Format(100 * (1 - StatOverHigh - StatOverLow), ShortFormat) + "%");
    }
    DrawTarget->DrawWidth = 1;
    DrawTarget->DrawStyle = 0;
    drawCurves(*DrawTarget, 3000, 5000);
}

void frmStatistics::drawCurves(ui::Canvas& c, double centreX, double axisY)
{
    // The density, point to point; the running z gathers the step's rounding as it goes.
    double z = -3.3;
    bool first = true;
    double lastX = 0, lastY = 0;
    for (int i = 0; i <= 660; ++i, z += ZStep) {
        const double x = centreX + XScale * z, y = axisY - YScale * YYY(z);
        if (!first)
            c.Line(lastX, lastY, x, y, color::Density);
        first = false;
        lastX = x;
        lastY = y;
    }
    // The cumulative curve by the trapezoid rule, each half about the 50 % point.
    const double middleY = axisY - 2000;
    double z1 = 0;
    float sum = 0;
    for (int i = 1; i <= 365; ++i) {
        const double z2 = ZStep * i;
        const float next = static_cast<float>(sum + ZStep * (YYY(z1) + YYY(z2)) / 2);
        c.Line(centreX + XScale * z1, middleY - YScale * sum, centreX + XScale * z2, middleY - YScale * next,
               color::Cumulative);
        c.Line(centreX - XScale * z1, middleY + YScale * sum, centreX - XScale * z2, middleY + YScale * next,
               color::Cumulative);
        z1 = z2;
        sum = next;
    }
}

}  // namespace statistics
