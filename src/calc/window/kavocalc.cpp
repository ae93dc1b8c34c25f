// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's load and the window extras.
#include "calc/window/kavocalc.h"

#include "calc/messages.h"
#include "window_names.h"

namespace calc {

KavoCalc::KavoCalc(ui::Desktop& desktop) : Form(desktop, Name), KavoCalcLayout(*this)
{
    setCaption(design::Caption);
    setBackColor(design::BackColor);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(design::ClientWidth, design::ClientHeight);
    KeyPreview = true;
    bindKeys();
    takeDesign();
    attachOffers();
}

void KavoCalc::Form_Load()
{
    heard.reset();  // what the window opens with is no news
    const EngineAction action(*this);
    desktop().show(window::frmMain);
    setTop(1920);
    setWidth(11640);
    setHeight(6060);
    picGraph.Move(240, 240, picGraph.Width(), picGraph.Height());
    picGraph.setVisible(false);
    TimerTicks = 0;
    solver.resetPhase();
    engine.load(designedFace);
    graph.DemoCount = 38;
    graph.DemoNumber = 1;
}

namespace {

// Moves of the slide-rule cover by a step inside a window of ticks, and to an exact position
// on the tick after it.
struct CoverMove {
    int from, to;  // from < t <= to steps; t == to + 1 places
    bool slide;
    int step;
    int rest;
};
constexpr CoverMove CoverMoves[] = {
    {200, 299, true, 39, -3729},   {400, 490, false, 39, 4980},  {600, 625, true, 39, -2722},
    {750, 814, false, -39, 2455},  {900, 1011, true, -60, -9420}, {1200, 1239, false, 39, 4011},
    {1350, 1472, true, 78, 172},   {1600, 1632, false, -39, 2755}, {1750, 1765, true, -39, -420},
    {1850, 1865, false, -39, 2170}, {2000, 2091, true, -78, -7590}, {2000, 2034, false, -21, 1446},
};
constexpr int CoverTick = 25;      // ms between the cover's ticks
constexpr int CoverLastTick = 2092;

bool coverMovesAt(int t)
{
    for (const CoverMove& m : CoverMoves)
        if (t > m.from && t <= m.to + 1)
            return true;
    return t < 1 || t > CoverLastTick;  // the tick that starts a cycle places both pictures
}

}  // namespace

void KavoCalc::tmrTimer2_Timer()
{
    const EngineAction action(*this);
    // With the cover hidden the slide rests where it is: the timer stops until the cover shows.
    if (!engine.faces().frameSlide.Visible()) {
        tmrTimer2.setEnabled(false);
        return;
    }
    int t = static_cast<int>(TimerTicks.number());
    if (t < 1 || t > CoverLastTick) {
        TimerTicks = 0;
        t = 0;
        imgSlide.setLeft(-7590);
        imgLine.setLeft(1446);
    }
    for (const CoverMove& m : CoverMoves) {
        ui::Image& picture = m.slide ? imgSlide : imgLine;
        if (t > m.from && t <= m.to)
            picture.setLeft(picture.Left() + m.step);
        else if (t == m.to + 1)
            picture.setLeft(m.rest);
    }
    // The ticks that move nothing pass in one wait: the program wakes only for a move, at the
    // time its tick would have come.
    int next = t + 1;
    while (!coverMovesAt(next))
        ++next;
    TimerTicks = next;
    tmrTimer2.setInterval(CoverTick * (next - t));
}

void KavoCalc::oleHelp_Click()
{
    const EngineAction action(*this);
    desktop().help().open(oleHelp.Document());
}

void KavoCalc::cmdGoCalc_Click()
{
    const EngineAction action(*this);
    setCaption(design::OpenedCaption);
    cmdGoCalc.setVisible(false);
    engine.cmdGoCalc_Click();
    oleHelp.setTop(7000);
    cmdAssist.setVisible(true);
    desktop().show(window::frmMain);
    cmdTeqn.setVisible(true);
}

}  // namespace calc
