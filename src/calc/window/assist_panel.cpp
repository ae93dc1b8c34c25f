// The Assist panel beside the keypad, and the reset that ends every aid.
#include <algorithm>

#include "calc/window/kavocalc.h"
#include "calc/assist/aid_look.h"
#include "calc/palette.h"

namespace calc {

namespace {

constexpr const char* OpenCaption = "Assist, Intgrl ";
constexpr const char* CloseCaption = "Close Assist";
constexpr int ClosedWidth = 11640;
constexpr int OpenWidth = 12690;
constexpr int HistogramCurve = 5;  // GraphMode of the histogram mode's curve

}  // namespace

void KavoCalc::cmdAssist_Click()
{
    const EngineAction action(*this);
    if (!frameAssist.Visible()) {
        frameAssist.setVisible(true);
        for (ui::Button* b : {&cmdIntegral, &cmdMinMax, &cmdXCyl, &cmdYCol, &cmdVaskMode})
            b->setBackColor(aidkey::Ready);
        cmdAssist.setCaption(CloseCaption);
        setWidth(OpenWidth);
        return;
    }
    cmdAssist.setCaption(OpenCaption);
    frameAssist.setVisible(false);
    setWidth(ClosedWidth);
    if (graph.GraphMode == HistogramCurve) {
        graph.GraphMode = 0;
        engine.scrollReview(0);
        graph.DemoNumber = 1;
    }
}

void KavoCalc::cmdExitAssist_Click()
{
    const EngineAction action(*this);
    frameAssist.setVisible(false);
}

void KavoCalc::readyKeysAfterAid()
{
    const EngineAction action(*this);
    if (engine.face.Readout.Caption().empty())
        engine.setReadout("0");
    for (size_t i = 5; i <= 11; ++i)
        engine.face.Operator[i].setEnabled(true);
    engine.clearAllLevels();
    engine.FuncShown = false;
    engine.DecimalTyped = 0;
    engine.ValueLocked = 0;
    engine.EvalError = false;
    engine.face.lblFormula.setCaption(engine.EntryText[static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1))]);
    engine.face.txtKwal.setText("");
    // The keys are set for a new number once the formula's evaluations are over; while they
    // are silent the availability would leave the keys as the set-up's review left them.
    engine.EqnState = eqn::Complete;
    engine.enableForNewNumber();
    showBusy(false);
    engine.RecalledMemory = 0;
    engine.face.cmdPaste.setEnabled(true);
    engine.face.cmdDeci.setEnabled(true);
    engine.EqnState = eqn::Complete;
}

}  // namespace calc
