// The Assist panel beside the keypad, and the reset that ends every aid.
#include <algorithm>

#include "calc/engine/kavocalc.h"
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
    if (GraphMode == HistogramCurve) {
        GraphMode = 0;
        ScrForm.setValue(0);
        DemoNumber = 1;
    }
}

void KavoCalc::cmdExitAssist_Click()
{
    frameAssist.setVisible(false);
}

void KavoCalc::PubAssistNew()
{
    if (Readout.Caption().empty())
        setReadout("0");
    for (size_t i = 5; i <= 11; ++i)
        Operator[i].setEnabled(true);
    for (size_t i = 0; i < LevelCount; ++i) {
        LevelSum[i] = LevelAddend[i] = LevelPowLeft[i] = LevelPowRight[i] = LevelAddLeft[i] = 0;
        LevelTermCount[i] = 0;
        LevelPowOp[i] = 0;
        LevelLastOp[i] = 0;
        LevelAddIndex[i] = 0;
        LevelInput[i] = "OPS";
        LevelAddOp[i].clear();
        LevelShown[i] = "0";
    }
    levelsUsed = 0;
    ParenLevel = 0;
    FuncShown = false;
    DecimalTyped = 0;
    ValueLocked = 0;
    EvalError = false;
    lblFormula.setCaption(EntryText[static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1))]);
    txtKwal.setText("");
    // The keys are set for a new number once the formula's evaluations are over; while they
    // are silent the availability would leave the keys as the set-up's review left them.
    EqnState = eqn::Complete;
    pubEnableB();
    showBusy(false);
    RecalledMemory = 0;
    cmdPaste.setEnabled(true);
    cmdDeci.setEnabled(true);
    EqnState = eqn::Complete;
}

}  // namespace calc
