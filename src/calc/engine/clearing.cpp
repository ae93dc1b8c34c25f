// CA, CE and the resets of the pending operations.
#include "calc/engine/kavocalc.h"

namespace calc {

namespace {
constexpr ui::Color KeyGrey = 0xC0C0C0;         // Hyp and Arc when not armed
constexpr ui::Color EquationKeyRest = 0x80CCFF;  // the equation panel's keys at rest
}  // namespace

void KavoCalc::Cancel_Click()
{
    Percent.setEnabled(true);
    TokenCode = token::CancelAll;
    Recording = true;
    if (!EqnOpen && FormulaText.size() > 5) {
        CalcText[0] = FormulaText;
        CalcResult[0] = Readout.Caption();
        const std::string& filed = CalcText[0];
        if (!filed.empty() && filed.back() == '=' && filed != CalcText[1] && EqnState < 4) {
            for (int j = 35; j >= 1; --j) {
                CalcText[static_cast<size_t>(j)] = CalcText[static_cast<size_t>(j - 1)];
                CalcResult[static_cast<size_t>(j)] = CalcResult[static_cast<size_t>(j - 1)];
                CalcColor[static_cast<size_t>(j)] = CalcColor[static_cast<size_t>(j - 1)];
            }
            LoopJ = 0;
        }
    }
    if (EqnState > 4) {
        SolveStep = 0;
        AnswerMem = 999;
    }
    if (EqnState < 5)
        ScrForm.setValue(0);
    ArcOn = false;
    cmdArc.setBackColor(KeyGrey);
    HypOn = false;
    cmdHyp.setBackColor(KeyGrey);
    frameRD.setVisible(true);
    pubNew();
    Readout.setForeColor(ink::Typing);
    setReadout("0");
    cmdCloseP.setEnabled(false);
    Operator[2].setEnabled(true);
    if (!EqnOpen) {
        cmdFract.setVisible(true);
        cmdOctal.setVisible(true);
        cmdOctal.setEnabled(true);
        nFac.setEnabled(true);
        Operator[5].setEnabled(true);
        Operator[6].setEnabled(true);
        frmEquation.setVisible(false);
        cmdRaDeg.setVisible(true);
    } else {
        InitialT = EntryTable[0][column::InitialT];
        if (EqnState < 5) {
            const std::string text = "T=" + InitialT.toString().substr(0, 7);
            cmdTvalue.setCaption(text.size() > 7 ? text.substr(text.size() - 7) : text);
        }
        cmdT.setEnabled(false);
        cmdT.setBackColor(EquationKeyRest);
        frameSlide.setVisible(false);
        cmdOctal.setVisible(false);
        cmdFract.setVisible(false);
        nFac.setEnabled(false);
        Operator[5].setEnabled(false);
        Operator[6].setEnabled(false);
        cmdGraph.setEnabled(true);
    }
    FormulaInput = false;
    cmdTform.setBackColor(EquationKeyRest);
    for (int i = 1; i <= 4; ++i) {
        MMMin[static_cast<size_t>(i)].setEnabled(true);
        MMMsub[static_cast<size_t>(i)].setEnabled(true);
    }
    LoopI = 5;
    TValueInput = false;
    cmdTvalue.setBackColor(EquationKeyRest);
    cmdTvalue.setEnabled(true);
    SolveStep = 0;
    cmdBack.setEnabled(false);
    PrecisionRuns = 0;
    OrderCount = 3;
    if (EqnState < 5)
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

void KavoCalc::CancelEntry_Click()
{
    if (!roomInLog())
        return;
    PubSettingB();
    record(token::ClearEntry);
    if (FuncShown)
        return;
    if (LevelLastOp[static_cast<size_t>(ParenLevel)] == 2)
        pubNew();
    ValueLocked = 0;
    Readout.setForeColor(ink::Typing);
    setReadout("0");
    DecimalTyped = 0;
    // Also while silent, where the availability below leaves the flag alone.
    ExpEntry = false;
    LevelInput[static_cast<size_t>(ParenLevel)] = "OPS";
    pubEnableB();
    CancelEntry.setEnabled(false);
    RecalledMemory = 0;
}

void KavoCalc::pubNewOri()
{
    if (Readout.Caption().empty())
        setReadout("0");
    for (int i = 5; i <= 11; ++i)
        Operator[static_cast<size_t>(i)].setEnabled(true);
    for (size_t i = 0; i < LevelCount; ++i) {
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
    if (EntryIndex > 0 && (!EqnOpen || EqnState == 3))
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
    if (EqnState < 4 && (FormulaInput || EvalError || !ColorPending))
        pubCOLOR();
    else
        ColorPending = true;
    pubNewOri();
}

void KavoCalc::pubNewT()
{
    pubNewOri();
    if (EqnState < 5) {
        cmdCloseP.setEnabled(false);
        Operator[2].setEnabled(true);
    }
}

}  // namespace calc
