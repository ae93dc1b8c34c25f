// The calculator's load and the window extras.
#include "calc/window/kavocalc.h"

#include <cmath>

#include "calc/messages.h"
#include "calc/palette.h"
#include "numeric/text.h"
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
}

void KavoCalc::Form_Load()
{
    const EngineAction action(*this);
    engine.face = designedFace;
    desktop().show(window::frmMain);
    setTop(1920);
    setWidth(11640);
    setHeight(6060);
    picGraph.Move(240, 240, picGraph.Width(), picGraph.Height());
    picGraph.setVisible(false);

    engine.PiValue = std::atan(1.0) * 4;
    engine.TwoPi = 6.28318530717959;
    engine.PiLow = 3.141592653588;
    engine.PiHigh = 3.141592653591;

    for (size_t j = 0; j <= MemoryCount; ++j) {
        if (std::abs(engine.Memories[j].number()) < 1e-12)
            engine.Memories[j] = Variant::ofInteger(0);
    }

    engine.ColorIndex = 3;
    for (size_t i = 0; i < std::size(palette::Cycle); ++i) {
        engine.ColorPalette[i] = palette::Cycle[i].display;
        engine.ColorPalette2[i] = std::to_string(palette::Cycle[i].window);
    }

    engine.DegreeMode = true;
    engine.face.cmdDelete.setEnabled(true);
    engine.face.CancelEntry.setEnabled(true);
    engine.face.cmdExp.setEnabled(true);

    engine.face.window.setBackColor(
        static_cast<ui::Color>(numeric::Val(engine.ColorPalette2[static_cast<size_t>(engine.ColorIndex)]).value_or(0)));
    engine.face.Readout.setBackColor(engine.ColorPalette[static_cast<size_t>(engine.ColorIndex)]);

    engine.scrMem_Change();

    engine.TimerTicks = 0;
    solver.resetPhase();
    engine.scrollReview(0);
    engine.EntryIndex = 0;

    engine.InitialT = Variant::ofInteger(1);
    engine.face.cmdTvalue.setCaption(" T=" + numeric::Str(1));
    engine.TValueShown = engine.InitialT;
    engine.EntryTable[0][column::InitialT] = engine.InitialT;

    engine.Eps13 = 1 / 1e13;
    engine.Big13 = 1e13;
    engine.Eps11 = 1 / 1e11;

    engine.EqnOpen = false;
    engine.Replaying = 0;
    engine.face.cmdT.setVisible(false);
    engine.face.frmEquation.setVisible(false);
    engine.DomainBusy = 0;

    engine.face.cmdOctal.setVisible(true);
    engine.face.cmdOctal.setEnabled(true);
    engine.enableWholeNumberKeys(true);

    engine.Cancel_Click();

    engine.EvalError = false;
    engine.DomainErrorCount = 0;
    graph.DemoCount = 38;
    engine.LastEntry = 0;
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
    if (!engine.face.frameSlide.Visible()) {
        tmrTimer2.setEnabled(false);
        return;
    }
    int t = static_cast<int>(engine.TimerTicks.number());
    if (t < 1 || t > CoverLastTick) {
        engine.TimerTicks = 0;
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
    engine.TimerTicks = next;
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
    engine.face.frmEquation.setVisible(false);
    oleHelp.setTop(7000);
    cmdAssist.setVisible(true);
    desktop().show(window::frmMain);
    cmdTeqn.setVisible(true);
}

}  // namespace calc
