// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page's printout: a frame with the axes, the annotations and the curve drawn again
// onto the page by the same drawing as the screen's, the formula, the answers, the product
// name and the logo.
#include <algorithm>
#include <cmath>

#include "calc/window/kavocalc.h"
#include "numeric/format.h"
#include "print/logo.h"

namespace calc {

namespace {

const char* const PrintQuestion = " Print out Graph ??? ";
const char* const PrintTitle = " Orlenta ";
const char* const ProductName = "Vantorel";
constexpr ui::Color Black = 0x000000;
constexpr ui::Color Blue = 0xFF0000;
constexpr size_t LongCaption = 101;

}  // namespace

void KavoCalc::cmdGraPrint_Click()
{
    const EngineAction action(*this);
    if (!AskYesNo(PrintQuestion, PrintTitle, ui::MsgIcon::None))
        return;
    printGraphPage();
    desktop().printer().EndDoc();
    cmdExitGraph.SetFocus();
}

void KavoCalc::printGraphPage()
{
    const EngineAction action(*this);
    ui::Printer& p = desktop().printer();
    p.DrawWidth = 6;
    p.DrawStyle = 1;
    p.Box(1000, 1000, 11000, 10000, Black);

    // The axes' letters take a fixed type of their own.
    p.ForeColor = Black;
    p.setFontSize(10);
    p.DrawWidth = 2;
    p.DrawStyle = 1;
    p.Line(1300, 5500, 10500, 5500, Black);
    p.CurrentX = 10500;
    p.CurrentY = 5400;
    p.Print({graph.GraphMode == 5 ? "X" : "T"});
    const double x0 = std::round(graph.GraphOriginX.number() + 1000);
    if (x0 > 1000 && x0 < 11000) {
        p.Line(x0, 1500, x0, 9500, Black);
        p.CurrentX = x0;
        p.CurrentY = 1300;
        p.Print({"Y"});
    }

    // drawGraph draws the annotations too, as the page is shown.
    graph.GraphToPrinter = -1;
    drawGraph();
    graph.GraphToPrinter = 0;

    const auto r = static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1));
    const std::string& text = engine.state().EntryText[r];
    p.CurrentX = 1000;
    p.CurrentY = 10300;
    p.ForeColor = Blue;
    p.setFontSize(text.size() >= LongCaption ? 8 : 12);
    p.Print({"Y = " + text.substr(0, text.size() >= 2 ? text.size() - 2 : 0)});
    if (graph.GraphMode == 5)
        p.Print({ui::Spc{20}, "Max. at X = " + numeric::Format(aids.VaskAmend.number(), "0.###")});

    p.setFontSize(12);
    const int answers = std::clamp(static_cast<int>(engine.state().EntryTable[r][column::AnswerCount].number()), 0, MaxAnswers);
    for (int j = 1; j <= answers; ++j) {
        const double y = 10400 + 350.0 * j;
        p.CurrentX = 1100;
        p.CurrentY = y;
        p.Print({"  Ans. # ", ui::Sep::Semicolon});
        p.CurrentX = 2000;
        p.CurrentY = y;
        p.Print({numeric::Format(static_cast<double>(j), "##") + ": ", ui::Sep::Semicolon});
        p.CurrentX = 2400;
        p.CurrentY = y;
        p.Print({numeric::Format(engine.state().EntryTable[r][static_cast<size_t>(2 * j - 1)].number(),
                                 "###,###,##0.### ### ### ### ")});
    }

    p.CurrentX = 9200;
    p.CurrentY = 14000;
    p.ForeColor = Black;
    p.setFontSize(8);
    p.Print({ProductName});
    LogoX = 10000;
    LogoY = 13900;
    print::PubLogo(p, LogoX, LogoY);
    p.EndDoc();
}

}  // namespace calc
