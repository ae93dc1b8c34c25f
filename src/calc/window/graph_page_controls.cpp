// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/graph_page_controls.h"

#include "calc/window/control_style.h"
#include "calc/window/kavocalc.h"
#include "calc/palette.h"

namespace calc {

namespace {

constexpr ui::Color Green = 0xC0FFC0;
constexpr ui::Color Blue = 0xFF0000;
constexpr ui::Color Orange = 0x0080FF;

namespace caption {
constexpr const char* AxisY = "Y";
constexpr const char* AxisT = "T";
constexpr const char* DemoNbr = "###";
constexpr const char* EqX = "Equation";
constexpr const char* Sq = "1,1";
constexpr const char* Pi2 = "Pi/2";
constexpr const char* ModeMax = "Max at ";
constexpr const char* ExitGraph = "Exit Graph";
constexpr const char* ZoomPlus = "Zoom +";
constexpr const char* ZoomMinus = "Zoom -";
constexpr const char* YaxLeft = "<";
constexpr const char* YaxRite = ">";
constexpr const char* GoDemo = "Go Demo";
constexpr const char* Print = "Print";
constexpr const char* Prior = "Prior";
constexpr const char* Next = "Next";
}  // namespace caption

namespace tip {
constexpr const char* ExitGraph = " Exit Graph and Return to Calculator ";
constexpr const char* ZoomPlus = " Zoom In ";
constexpr const char* ZoomMinus = " Zoom Out ";
constexpr const char* YaxLeft = " Move Graph Left ";
constexpr const char* YaxRite = " Move Graph Right ";
constexpr const char* GoDemo = " Go to Demo of Graph ";
constexpr const char* Prior = " Go to Prior Demo ";
constexpr const char* Next = " Go to Next Demo ";
constexpr const char* GraPrint = " Print Graph ";
}  // namespace tip

// What a screen reader calls the page, which takes the focus when the page opens.
constexpr const char* PageName = "Graph of f(T)";

}  // namespace

GraphPageControls::GraphPageControls(KavoCalc& form)
    : picGraph(form, "picGraph", {240, 5640, 11070, 5190})
    , lineXX(picGraph, "lineXX", 200, 3000, 10020, 3000)
    , lineYY(picGraph, "lineYY", 4995, 150, 4995, 5000)
    // The unit square at the first scale (900) and origin (5000, 3000).
    , line11(picGraph, "line11", 5900, 3900, 5900, 2100)
    , line12(picGraph, "line12", 4100, 3900, 4100, 2100)
    , line13(picGraph, "line13", 5900, 3900, 4100, 3900)
    , line14(picGraph, "line14", 5900, 2100, 4100, 2100)
    , linePrint(picGraph, "linePrint", 9600, 4800, 10560, 4680)
    , lblY(picGraph, "lblY", {4995, 75, 240, 285}, caption::AxisY)
    , lblX(picGraph, "lblX", {10080, 2880, 240, 285}, caption::AxisT)
    , lblDemoNbr(picGraph, "lblDemoNbr", {120, 420, 2400, 285}, caption::DemoNbr)
    , lblEqX(picGraph, "lblEqX", {120, 120, 1020, 285}, caption::EqX)
    , lblSq(picGraph, "lblSq", {5800, 1920, 300, 180}, caption::Sq)
    , lblPi2(picGraph, "lblPi2", {9600, 1436, 420, 210}, caption::Pi2)
    , lblModeMax(picGraph, "lblModeMax", {4440, 2280, 690, 210}, caption::ModeMax)
    // The page's keys: a column at the right edge, clear of the T axis label, and
    // Print, Prior and Next along the bottom from the lower left corner.
    , cmdExitGraph(picGraph, "cmdExitGraph", {10170, 120, 840, 600}, caption::ExitGraph,
                   ui::onClick(form, &KavoCalc::cmdExitGraph_Click), ui::destroysWork)
    , cmdZoomPlus(picGraph, "cmdZoomPlus", {10170, 780, 840, 600}, caption::ZoomPlus,
                  ui::onClick(form, &KavoCalc::cmdZoomPlus_Click))
    , cmdZoomMinus(picGraph, "cmdZoomMinus", {10170, 1440, 840, 600}, caption::ZoomMinus,
                   ui::onClick(form, &KavoCalc::cmdZoomMinus_Click))
    , cmdYaxLeft(picGraph, "cmdYaxLeft", {10170, 2100, 420, 420}, caption::YaxLeft,
                 ui::onClick(form, &KavoCalc::cmdYaxLeft_Click))
    , cmdYaxRite(picGraph, "cmdYaxRite", {10590, 2100, 420, 420}, caption::YaxRite,
                 ui::onClick(form, &KavoCalc::cmdYaxRite_Click))
    // Tall enough for "Go Eqn Graph", three lines in its 12 pt bold.
    , cmdGoDemo(picGraph, "cmdGoDemo", {10170, 3360, 840, 900}, caption::GoDemo,
                ui::onClick(form, &KavoCalc::cmdGoDemo_Click))
    , cmdGraPrint(picGraph, "cmdGraPrint", {120, 4680, 840, 390}, caption::Print,
                  ui::onClick(form, &KavoCalc::cmdGraPrint_Click))
    , cmdPrior(picGraph, "cmdPrior", {1020, 4680, 840, 390}, caption::Prior,
               ui::onClick(form, &KavoCalc::cmdPrior_Click))
    , cmdGoNext(picGraph, "cmdGoNext", {1920, 4680, 840, 390}, caption::Next,
                ui::onClick(form, &KavoCalc::cmdGoNext_Click))
{
    using style::arial;
    using style::key;
    using palette::KeyGrey;
    const ui::Font& window = design::WindowFont;
    picGraph.setBorderStyle(1);
    picGraph.setShownName(PageName);
    picGraph.setTabStop(true);
    for (ui::LineShape* edge : {&line11, &line12, &line13, &line14}) {
        edge->setBorderColor(Orange);
        edge->setVisible(false);
    }
    linePrint.setBorderColor(Blue);
    for (ui::Label* axis : {&lblY, &lblX}) {
        axis->setFont(window);
        axis->setTransparent(true);
    }
    // Labels over the curves let them show through; the sized-to-text ones stay on one line.
    lblDemoNbr.setFont(arial(12));
    lblEqX.setFont(arial(12));
    lblSq.setFont(arial(6.75, true));
    lblPi2.setFont(arial(8.25, true));
    lblModeMax.setFont(arial(8.25, true));
    for (ui::Label* label : {&lblEqX, &lblSq, &lblPi2, &lblModeMax})
        label->setAutoSize(true);
    for (ui::Label* label : {&lblDemoNbr, &lblEqX})
        label->setForeColor(Blue);
    for (ui::Label* label : {&lblSq, &lblPi2, &lblModeMax})
        label->setForeColor(Orange);
    for (ui::Label* label : {&lblDemoNbr, &lblEqX, &lblSq, &lblPi2, &lblModeMax})
        label->setTransparent(true);
    for (ui::Label* label : {&lblEqX, &lblSq, &lblPi2, &lblModeMax})
        label->setWordWrap(false);
    lblPi2.setVisible(false);
    lblModeMax.setVisible(false);
    key(cmdExitGraph, window, KeyGrey, tip::ExitGraph);
    key(cmdZoomPlus, window, KeyGrey, tip::ZoomPlus);
    key(cmdZoomMinus, window, KeyGrey, tip::ZoomMinus);
    key(cmdYaxLeft, window, KeyGrey, tip::YaxLeft);
    key(cmdYaxRite, window, KeyGrey, tip::YaxRite);
    key(cmdGoDemo, arial(12, true), KeyGrey, tip::GoDemo);
    key(cmdGraPrint, window, KeyGrey, tip::GraPrint);
    key(cmdPrior, window, Green, tip::Prior);
    key(cmdGoNext, window, Green, tip::Next);
    cmdPrior.setVisible(false);
    cmdGoNext.setVisible(false);
}

}  // namespace calc
