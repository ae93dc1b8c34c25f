// CA, CE and the resets of the pending operations.
#include <algorithm>

#include "calc/engine/kavocalc.h"
#include "calc/operators.h"
#include "calc/palette.h"

namespace calc {

void KavoCalc::Cancel_Click()
{
    Percent.setEnabled(true);
    TokenCode = token::CancelAll;
    Recording = true;
    // An evaluation's own calculation is no calculation of the user's.
    if (!EqnOpen && !silent() && FormulaText.size() > 5) {
        CalcText[0] = FormulaText;
        CalcResult[0] = Readout.Caption();
        CalcLog[0] = {};
        const std::string& filed = CalcText[0];
        if (!filed.empty() && filed.back() == '=' && filed != CalcText[1] && EqnState < eqn::Complete)
            fileCalculation();
    }
    if (silent()) {
        Phase = SolvePhase::Searching;
        AnswerMem = 999;
    }
    if (!silent())
        ScrForm.setValue(0);
    disarmHypArc();
    pubNew();
    Readout.setForeColor(ink::Typing);
    setReadout("0");
    cmdCloseP.setEnabled(false);
    Operator[op::Equals].setEnabled(true);
    if (!EqnOpen) {
        cmdFract.setVisible(true);
        cmdOctal.setVisible(true);
        cmdOctal.setEnabled(true);
        enableWholeNumberKeys(true);
        frmEquation.setVisible(false);
        cmdRaDeg.setVisible(true);
    } else {
        InitialT = EntryTable[0][column::InitialT];
        if (!silent())
            showTValue();
        cmdT.setEnabled(false);
        cmdT.setBackColor(palette::PanelKey);
        frameSlide.setVisible(false);
        cmdOctal.setVisible(false);
        cmdFract.setVisible(false);
        enableWholeNumberKeys(false);
        cmdGraph.setEnabled(true);
    }
    FormulaInput = false;
    cmdTform.setBackColor(palette::PanelKey);
    for (int i = 1; i <= 4; ++i) {
        MMMin[static_cast<size_t>(i)].setEnabled(true);
        MMMsub[static_cast<size_t>(i)].setEnabled(true);
    }
    LoopI = 5;
    TValueInput = false;
    cmdTvalue.setBackColor(palette::PanelKey);
    cmdTvalue.setEnabled(true);
    Phase = SolvePhase::Searching;
    cmdBack.setEnabled(false);
    PrecisionRuns = 0;
    OrderCount = 3;
    if (!silent())
        ScrForm.setValue(0);
    if (LastEntry == 33 && EntryIndex == 0)
        cmdGraph.setEnabled(true);
    EvalError = true;
    PubIniOrder();
    cmdPaste.setEnabled(true);
    cmdDeci.setEnabled(true);
    if (Width() < 9999)
        setWidth(11640);
}

void KavoCalc::fileCalculation(int lastRow)
{
    for (int j = std::min(lastRow, EntryRows - 1); j >= 1; --j) {
        CalcText[static_cast<size_t>(j)] = CalcText[static_cast<size_t>(j - 1)];
        CalcResult[static_cast<size_t>(j)] = CalcResult[static_cast<size_t>(j - 1)];
        CalcColor[static_cast<size_t>(j)] = CalcColor[static_cast<size_t>(j - 1)];
        CalcLog[static_cast<size_t>(j)] = CalcLog[static_cast<size_t>(j - 1)];
    }
    LoopJ = 0;
}

void KavoCalc::CancelEntry_Click()
{
    leaveReview(false);
    if (!roomInLog())
        return;
    PubSettingB();
    record(token::ClearEntry);
    if (FuncShown)
        return;
    if (LevelLastOp[level()] == op::Equals)
        pubNew();
    ValueLocked = 0;
    Readout.setForeColor(ink::Typing);
    setReadout("0");
    DecimalTyped = 0;
    // Also while silent, where the availability below leaves the flag alone.
    ExpEntry = false;
    LevelInput[level()] = "OPS";
    pubEnableB();
    CancelEntry.setEnabled(false);
    RecalledMemory = 0;
}

void KavoCalc::pubNewOri()
{
    if (Readout.Caption().empty())
        setReadout("0");
    enablePowerKeys(true);
    for (size_t i = 0, used = std::max(levelsUsed, level()); i <= used; ++i) {
        LevelSum[i] = LevelAddend[i] = LevelPowLeft[i] = LevelPowRight[i] = LevelAddLeft[i] = 0;
        LevelTermCount[i] = 0;
        LevelInput[i] = "OPS";
        LevelAddOp[i].clear();
        LevelShown[i] = "0";
        LevelPowOp[i] = 0;
        LevelLastOp[i] = 0;
        LevelAddIndex[i] = 0;
    }
    LoopI = LevelCount;
    ParenLevel = 0;
    levelsUsed = 0;
    if (EntryIndex > 0 && (!EqnOpen || EqnState == eqn::Typing))
        ScrForm.setValue(0);
    FuncShown = false;
    DecimalTyped = 0;
    ValueLocked = 0;
    // A replay starts here: no exponent entry may carry over from the keys before it.
    ExpEntry = false;
    EvalError = false;
    FormulaText.clear();
    lblFormula.setCaption("");
    txtKwal.setText("");
    pubEnableB();
    RecalledMemory = 0;
    cmdPaste.setEnabled(true);
    cmdDeci.setEnabled(true);
}

void KavoCalc::pubNew()
{
    if (EqnState < eqn::Complete && (FormulaInput || EvalError || !ColorPending))
        pubCOLOR();
    else
        ColorPending = true;
    pubNewOri();
}

void KavoCalc::pubNewT()
{
    pubNewOri();
    if (!silent()) {
        cmdCloseP.setEnabled(false);
        Operator[op::Equals].setEnabled(true);
    }
}

}  // namespace calc
