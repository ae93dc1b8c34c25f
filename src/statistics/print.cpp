// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printout: the graph page in a frame with the product name and logo, the figures and
// the limits table below it, and the sorted list from the top of a new page.
#include <string>
#include <vector>

#include "numeric/numeric.h"
#include "print/logo.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"

namespace statistics {

namespace {

constexpr ui::Color Black = ui::rgb(0, 0, 0);
constexpr ui::Color Orange = ui::rgb(255, 128, 0);
constexpr ui::Color Blue = ui::rgb(0, 0, 255);
constexpr const char* ShareFormat = "##0.#### %";
// The graph page draws the window's graph shifted this far right and down.
constexpr double Shift = 2000;

void printAt(ui::Printer& p, double x, double y, const std::string& text)
{
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print({text});
}

// One line of the report; a line that does not fit goes to the top of the next page.
void printLine(ui::Printer& p, const std::vector<ui::PrintItem>& items = {})
{
    if (p.CurrentY + p.TextHeight() > p.ScaleHeight()) {
        p.NewPage();
        p.CurrentY = 0;
    }
    p.Print(items);
}

void pen(ui::Printer& p, int width, int style = 0)
{
    p.DrawWidth = width;
    p.DrawStyle = style;
}

// A limit on the graph page: its dashed line from top to bottom, its legend, its cumulative
// share above and its value below.
struct LimitMark {
    double x;  // on the window's graph
    double top, bottom;
    ui::Color color;
    double legendY;
    const char* legend;
    double shareY;
    std::string share, value;
};

void printLimit(ui::Printer& p, const LimitMark& m)
{
    pen(p, 4);
    for (double y = m.top; y <= m.bottom; y += 500)
        p.Line(m.x + Shift, y, m.x + Shift, y + 400, m.color);
    pen(p, 4, 1);
    p.Line(2240, m.legendY, 2600, m.legendY, m.color);
    printAt(p, 2700, m.legendY - 100, m.legend);
    printAt(p, m.x + 1700, m.shareY, m.share);
    printAt(p, m.x + 1900, 7440, m.value);
}

}  // namespace

void frmStatistics::cmdPrint_Click()
{
    if (!AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None))
        return;
    if (!graphAvailable())
        return;
    PubPrintGraph();
    PubPrintData();
    printer().EndDoc();
    cmdReturn.SetFocus();
}

void frmStatistics::cmdPrint2_Click()
{
    cmdPrint_Click();
    cmdReturn.SetFocus();
}


void frmStatistics::PubPrintGraph()
{
    PicGraph.setVisible(true);
    PubGraph();
    ui::Printer& p = printer();
    DrawTarget = &p;
    p.ForeColor = Black;
    p.setFontSize(10);

    pen(p, 6, 1);
    p.Box(2000, 2000, 8500, 9500, Black);
    pen(p, 2, 1);
    p.Line(3900, 3000, 8120, 3000, Black);
    p.Line(2120, 7000, 8240, 7000, Black);
    WorkNumber = 5000;
    for (double y = 4080; y <= 6600; y += 500) {
        p.Line(WorkNumber, y, WorkNumber, y + 350, Black);
        p.Line(WorkNumber, y + 400, WorkNumber, y + 450, Black);
    }
    for (double x = 4300; x <= 5300; x += 500) {
        p.Line(x, 5000, x + 350, 5000, Black);
        p.Line(x + 400, 5000, x + 450, 5000, Black);
    }
    for (double y = 5960; y <= 6960; y += 200)
        p.Line(2900, y, 2900, y + 100, Black);
    for (double y = 2950; y <= 7100; y += 200)
        p.Line(7100, y, 7100, y + 100, Black);
    printAt(p, 3320, 2840, "100%");
    printAt(p, 2120, 6800, "0%");

    pen(p, 4, 1);
    p.Line(2240, 8400, 2600, 8400, color::Density);
    printAt(p, 2700, 8300, "Std. Normarl Distribution");
    p.Line(2240, 8650, 2600, 8650, color::Cumulative);
    printAt(p, 2700, 8550, "Probability");

    printAt(p, 4600, 3800, "Average");
    printAt(p, 4800, 7100, lblAvg[1].Caption());
    printAt(p, 2700, 5450, "-3 Dev.");
    printAt(p, 2700, 5650, "0.135%");
    printAt(p, 2700, 7100, lblN3d[2].Caption());
    printAt(p, 6900, 2500, "+3 Dev.");
    printAt(p, 6900, 2700, "99.865%");
    printAt(p, 6900, 7100, lblP3d[2].Caption());

    if (!AimText[2].empty())
        printLimit(p, {LowLimitX, 3600, 7200, Orange, 8900, "Min. Limit", 3400, lblMin[1].Caption(), lblMin[2].Caption()});
    if (!AimText[3].empty())
        printLimit(p, {HighLimitX, 2360, 7500, Blue, 9150, "Max. Limit", 2160, lblMax[1].Caption(), lblMax[2].Caption()});

    pen(p, 4);
    drawCurves(p, 3000 + Shift, 5000 + Shift);
    if (lineNlimit.Visible() && linePlimit.Visible() && StatOverHigh + StatOverLow < 1)
        printAt(p, 4000, 7900, "PASS = " + numeric::Format(100 * (1 - StatOverHigh - StatOverLow), ShortFormat) + "%");
}

void frmStatistics::PubPrintData()
{
    ui::Printer& p = printer();
    print::PubSignature(p, 9500, LogoX, LogoY);

    p.setFontSize(12);
    p.ForeColor = Black;
    p.CurrentX = 0;
    p.CurrentY = 10500;
    const bool blanks = DataCount < Last();
    auto count = [&](double v) { return numeric::Format(v, CountFormat); };
    auto value = [&](double v) { return numeric::Format(v, DataFormat); };
    if (blanks)
        printLine(p, {ui::Tab{58}, std::string("INCLUDE BLANK ")});
    std::vector<ui::PrintItem> line = {ui::Tab{20}, std::string("Count : "), ui::Tab{40}, count(DataCount)};
    if (blanks) {
        line.push_back(ui::Tab{66});
        line.push_back(count(AimValue[1]));
    }
    printLine(p, line);
    printLine(p, {ui::Tab{20}, std::string(" Sum  : "), ui::Tab{40}, value(DataSum)});
    line = {ui::Tab{20}, std::string("Average : "), ui::Tab{40}, value(DataAverage)};
    if (blanks) {
        line.push_back(ui::Tab{66});
        line.push_back(value(AverageWithBlank));
    }
    printLine(p, line);
    printLine(p, {ui::Tab{20}, std::string("Deviation : "), ui::Tab{40}, value(StdDev)});
    printLine(p);
    printLine(p);
    if (blanks)
        printLine(p, {ui::Tab{20}, std::string("(not include blank data)")});

    const bool low = !txtAim[2].Text().empty(), high = !txtAim[3].Text().empty();
    if (low || high) {
        // One row of the table: its label, then the low and high columns where typed.
        auto row = [&](int labelTab, const std::string& label, const std::string& lowText, const std::string& highText) {
            std::vector<ui::PrintItem> items = {ui::Tab{labelTab}, label};
            if (low) {
                items.push_back(ui::Tab{45});
                items.push_back(lowText);
            }
            if (high) {
                items.push_back(ui::Tab{65});
                items.push_back(highText);
            }
            printLine(p, items);
        };
        printLine(p, {ui::Tab{45}, std::string("LOW"), ui::Tab{65}, std::string("HIGH")});
        row(25, "Limit", value(AimValue[2]), value(AimValue[3]));
        row(20, "Over Limit", numeric::CStr(OverLowCount), numeric::CStr(OverHighCount));
        row(20, "Over Limit (%)", numeric::Format(OverLowRatio, ShareFormat), numeric::Format(OverHighRatio, ShareFormat));
        printLine(p);
        row(15, "Statistically Over Limit : ", numeric::Format(StatOverLow, PercentFormat),
            numeric::Format(StatOverHigh, PercentFormat));
        printLine(p, {ui::Tab{15}, std::string("(as Standard Normal Distribution)")});
        for (int i = 0; i < 3; ++i)
            p.Print();
    }

    // The list begins on a page of its own and runs on over as many as it needs.
    p.NewPage();
    p.CurrentX = 100;
    p.CurrentY = 0;
    for (int i = 0; i < 6; ++i)
        printLine(p);
    printLine(p, {ui::Tab{20}, std::string(" Quantity              Data ")});
    int first = 1;
    if (blanks) {
        printLine(p, {ui::Tab{25}, count(GroupQuantity[1]), ui::Tab{38}, std::string("Blank")});
        first = 2;
    }
    for (int k = first; k <= GroupCount; ++k)
        printLine(p, {ui::Tab{25}, count(GroupQuantity[k]), ui::Tab{40}, value(GroupValue[k].value_or(0.0))});
}

}  // namespace statistics
