// The equation panel: opening and closing equation mode, starting a formula in T or a value
// of T, evaluating the formula once ("calcu"), and saving the state into the entry.
#include "calc/engine/kavocalc.h"
#include "calc/palette.h"

namespace calc {

namespace {

namespace caption {
constexpr const char* Eqn = "Eqn";
constexpr const char* CloseEqn = "Close Eqn ";
constexpr const char* DemoGraph = "Demo Graph";
}  // namespace caption

// " Function / Formula / Equation f(T) : ", 45 blanks, then the prompt.
const std::string PanelPrompt = " Function / Formula / Equation f(T) : " + std::string(45, ' ') +
                                "   Input  f(T)  /  T-value.       * x, y  not variable here";
const char* const FormulaPrompt = " Input  f(T),  end with  =";
const char* const TValuePrompt = " Input T-value, end with = .";
const char* const NoFormula = "  No Fuction / Equation  ";

constexpr int FirstLogCopy = 100;  // "Y=f(T)" empties KeyCopy(0) to KeyCopy(99)

}  // namespace

bool KavoCalc::rowHoldsFormula(size_t r) const
{
    return r < EntryRows && EntryTable[r][column::LastCode].number() >= 3;
}

void KavoCalc::cmdTeqn_Click()
{
    EqnState = eqn::None;
    GraphToPrinter = 0;
    if (cmdTeqn.Caption() == caption::Eqn)
        openEquationPanel();
    else
        closeEquationPanel();
}

void KavoCalc::openEquationPanel()
{
    Cancel_Click();
    EqnOpen = true;
    cmdTeqn.setCaption(caption::CloseEqn);
    cmdTeqn.setFont({"Arial", 12, true});

    frmEquation.setVisible(true);
    cmdT.setVisible(true);
    frameSlide.setVisible(false);
    cmdTsolve.setEnabled(false);
    cmdTcalcu.setEnabled(false);
    cmdGraph.setCaption(caption::DemoGraph);
    cmdGraph.setFontSize(11);
    cmdGraph.setEnabled(true);

    lblFormula.setCaption(PanelPrompt);
    FormulaText.clear();

    cmdTform.SetFocus();
    cmdT.setEnabled(false);
    cmdT.setBackColor(palette::PanelKey);
    cmdTvalue.setEnabled(true);
    if (TValueSet)
        cmdTvalue.setCaption(tValueCaption());
    if (rowHoldsFormula(1))
        LastEntry = 1;

    cmdOctal.setVisible(false);
    cmdFract.setVisible(false);
    Percent.setVisible(false);
    cmdRaDeg.setEnabled(false);
    // The panel covers n!, nPr and nCr: no key of the keyboard reaches them either.
    enableWholeNumberKeys(false);
    cmdPrint.Move(7515, 4815, cmdPrint.Width(), cmdPrint.Height());
}

void KavoCalc::closeEquationPanel()
{
    Cancel_Click();
    enableWholeNumberKeys(true);
    Percent.setVisible(true);
    cmdRaDeg.setEnabled(true);
    cmdPrint.Move(10440, 4125, cmdPrint.Width(), cmdPrint.Height());

    cmdTeqn.setCaption(caption::Eqn);
    cmdTeqn.setFont({"Arial", 14, false});
    EqnOpen = false;
    EqnState = eqn::None;
    // The calculator's own work is the entry in use again. CA set the review bar to 0, but
    // where the bar stood at 0 already its Change did not say so, and the next key would
    // take the formula row for a reviewed calculation.
    EntryIndex = 0;

    frmEquation.setVisible(false);
    picGraph.setVisible(false);
    // The T key shares its place with %: it goes with the panel, or % stays covered.
    cmdT.setVisible(false);
    cmdOctal.setVisible(true);
    cmdFract.setVisible(true);
    cmdGraph.setCaption(caption::DemoGraph);
    cmdGraph.setFontSize(11);
}

void KavoCalc::cmdTform_Click()
{
    frameSlide.setVisible(false);
    pubNewT();
    ScrForm.setValue(0);
    if (EqnState > 1)
        pubCOLOR();
    disarmHypArc();

    EvalT = InitialT;
    FormulaInput = true;
    cmdTform.setBackColor(palette::TKeyActive);
    TValueInput = false;
    cmdTvalue.setBackColor(palette::PanelKey);
    cmdTvalue.setEnabled(true);
    for (size_t i = 0; i < FirstLogCopy; ++i)
        KeyCopy[i] = std::string();

    EqnState = eqn::Typing;
    setReadout("0");
    PubIniOrder();

    cmdT.setEnabled(true);
    cmdT.setBackColor(palette::TKeyActive);
    cmdTsolve.setEnabled(false);
    cmdTcalcu.setEnabled(false);

    EntryIndex = static_cast<int16_t>(WorkingRow);
    FormulaText.clear();
    lblFormula.setCaption(FormulaPrompt);
}

void KavoCalc::cmdTvalue_Click()
{
    TValueInput = true;
    AutoSolved = false;
    pubNewT();

    cmdDeci.setEnabled(true);
    cmdTvalue.setBackColor(palette::TKeyActive);
    cmdTvalue.setEnabled(true);
    FormulaInput = false;
    cmdTform.setBackColor(palette::PanelKey);
    if (EqnState == eqn::Typing) {
        EqnState = eqn::TValue;
        ScrForm.setEnabled(true);
    }
    for (size_t i = 1; i <= 4; ++i) {
        MMMin[i].setEnabled(true);
        MMMsub[i].setEnabled(true);
    }
    FormulaText = TValuePrompt;
    lblFormula.setCaption(FormulaText);
    FormulaText.clear();

    frameSlide.setVisible(false);
    cmdT.setEnabled(false);
    cmdT.setBackColor(palette::PanelKey);
    setReadout("0");
    PubIniOrder();
}

void KavoCalc::cmdTcalcu_Click()
{
    const auto r = static_cast<size_t>(EntryIndex);
    if (!rowHoldsFormula(r)) {
        message(NoFormula);
        return;
    }
    if (EqnState >= eqn::Complete) {
        Recording = false;
        EvalT = InitialT;
        evaluate(r, EvalT.number(), eqn::Calculating);
        EqnState = eqn::Complete;
        PubIniOrder();
    }
    Recording = true;
    pubEnableB();
}

void KavoCalc::pubFunkWrite()
{
    const auto r = static_cast<size_t>(EntryIndex);
    EntryTable[r][column::EqnState] = EqnState;
    if (r == 0 && EntryTable[0][column::LastCode] == EntryTable[1][column::LastCode])
        EntryTable[1][column::EqnState] = EqnState;
    if (EqnState == eqn::Typing)
        ScrForm.setValue(0);
}

}  // namespace calc
