// The equation panel: opening and closing equation mode, starting a formula in T or a value
// of T, evaluating the formula once ("calcu"), and saving the state into the entry.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/operators.h"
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

void KavoCalc::cmdTeqn_Click()
{
    const EngineAction action(*this);
    EqnState = eqn::None;
    GraphToPrinter = 0;
    if (cmdTeqn.Caption() == caption::Eqn)
        openEquationPanel();
    else
        closeEquationPanel();
}

void KavoCalc::openEquationPanel()
{
    const EngineAction action(*this);
    Cancel_Click();
    EqnOpen = true;
    cmdTeqn.setCaption(caption::CloseEqn);
    cmdTeqn.setFont({"Arial", 12, true});

    face.frmEquation.setVisible(true);
    face.cmdT.setVisible(true);
    face.frameSlide.setVisible(false);
    face.cmdTsolve.setEnabled(false);
    face.cmdTcalcu.setEnabled(false);
    face.cmdGraph.setCaption(caption::DemoGraph);
    face.cmdGraph.setFontSize(11);
    face.cmdGraph.setEnabled(true);

    face.lblFormula.setCaption(PanelPrompt);
    FormulaText.clear();

    showEngine();  // the panel shows before its key takes the focus
    cmdTform.SetFocus();
    face.cmdT.setEnabled(false);
    face.cmdT.setBackColor(palette::PanelKey);
    face.cmdTvalue.setEnabled(true);
    if (TValueSet)
        showTValue();
    if (rowHoldsFormula(1))
        LastEntry = 1;

    face.cmdOctal.setVisible(false);
    face.cmdFract.setVisible(false);
    face.Percent.setVisible(false);
    face.cmdRaDeg.setEnabled(false);
    // The panel covers n!, nPr and nCr: no key of the keyboard reaches them either.
    enableWholeNumberKeys(false);
    cmdPrint.Move(7515, 4815, cmdPrint.Width(), cmdPrint.Height());
}

void KavoCalc::closeEquationPanel()
{
    const EngineAction action(*this);
    Cancel_Click();
    enableWholeNumberKeys(true);
    face.Percent.setVisible(true);
    face.cmdRaDeg.setEnabled(true);
    cmdPrint.Move(10440, 4125, cmdPrint.Width(), cmdPrint.Height());

    cmdTeqn.setCaption(caption::Eqn);
    cmdTeqn.setFont({"Arial", 14, false});
    EqnOpen = false;
    EqnState = eqn::None;
    // The calculator's own work is the entry in use again. CA set the review bar to 0, but
    // where the bar stood at 0 already its Change did not say so, and the next key would
    // take the formula row for a reviewed calculation.
    EntryIndex = 0;

    face.frmEquation.setVisible(false);
    picGraph.setVisible(false);
    // The T key shares its place with %: it goes with the panel, or % stays covered.
    face.cmdT.setVisible(false);
    face.cmdOctal.setVisible(true);
    face.cmdFract.setVisible(true);
    face.cmdGraph.setCaption(caption::DemoGraph);
    face.cmdGraph.setFontSize(11);
}

void KavoCalc::cmdTform_Click()
{
    const EngineAction action(*this);
    face.frameSlide.setVisible(false);
    clearForReplay();
    scrollReview(0);
    if (EqnState > 1)
        nextColour();
    disarmHypArc();

    EvalT = InitialT;
    FormulaInput = true;
    face.cmdTform.setBackColor(palette::TKeyActive);
    TValueInput = false;
    face.cmdTvalue.setBackColor(palette::PanelKey);
    face.cmdTvalue.setEnabled(true);
    for (size_t i = 0; i < FirstLogCopy; ++i)
        KeyCopy[i] = std::string();

    EqnState = eqn::Typing;
    setReadout("0");
    startKeyLog();

    face.cmdT.setEnabled(true);
    face.cmdT.setBackColor(palette::TKeyActive);
    face.cmdTsolve.setEnabled(false);
    face.cmdTcalcu.setEnabled(false);

    EntryIndex = static_cast<int16_t>(WorkingRow);
    // The formula is typed, and saved, with the T that the T-value key shows: InitialT may
    // have been taken from a row since, or left by a silent evaluation.
    InitialT = TValueShown;
    EvalT = InitialT;
    FormulaText.clear();
    face.lblFormula.setCaption(FormulaPrompt);
}

void KavoCalc::cmdTvalue_Click()
{
    const EngineAction action(*this);
    TValueInput = true;
    AutoSolved = false;
    clearForReplay();

    face.cmdDeci.setEnabled(true);
    face.cmdTvalue.setBackColor(palette::TKeyActive);
    face.cmdTvalue.setEnabled(true);
    FormulaInput = false;
    face.cmdTform.setBackColor(palette::PanelKey);
    if (EqnState == eqn::Typing) {
        EqnState = eqn::TValue;
        face.ScrForm.setEnabled(true);
    }
    for (size_t i = 1; i <= 4; ++i) {
        face.MMMin[i].setEnabled(true);
        face.MMMsub[i].setEnabled(true);
    }
    FormulaText = TValuePrompt;
    face.lblFormula.setCaption(FormulaText);
    FormulaText.clear();

    face.frameSlide.setVisible(false);
    face.cmdT.setEnabled(false);
    face.cmdT.setBackColor(palette::PanelKey);
    setReadout("0");
    startKeyLog();
}

void KavoCalc::cmdTcalcu_Click()
{
    const EngineAction action(*this);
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
        startKeyLog();
    }
    Recording = true;
    enableForNewNumber();
}

void KavoCalc::guardFormulaKeys()
{
    const auto guard = [this](ui::Button& key, int16_t code) {
        std::function<void()> press = key.onClick;
        if (press)
            key.onClick = [this, press = std::move(press), code] { typeFormulaKey(code, press); };
    };
    for (int i = 0; i <= op::Last; ++i)
        guard(Operator[static_cast<size_t>(i)], static_cast<int16_t>(token::FirstOperator + i));
    const std::pair<ui::Button*, int16_t> functions[] = {
        {&cmdCloseP, token::CloseParen}, {&Ttan, token::Tan},        {&Ccos, token::Cos},
        {&SSin, token::Sin},             {&Cotan, token::Cot},       {&Secant, token::Sec},
        {&Cosec, token::Csc},            {&nFac, token::Factorial},  {&cmdArea, token::Area},
        {&cmdPythaOne, token::PythaOne}, {&cmdPythaPlus, token::PythaPlus}, {&Percent, token::Percent},
        {&Rever, token::Reciprocal},     {&Squar, token::Square},    {&Cubi, token::Cube},
        {&exp10, token::TenPower},       {&Expo, token::EPower},     {&NatLog, token::NatLog},
        {&Loga, token::Log},             {&SqRt, token::SquareRoot}, {&CuR, token::CubeRoot},
    };
    for (const auto& [key, code] : functions)
        guard(*key, code);
}

void KavoCalc::typeFormulaKey(int16_t code, const std::function<void()>& press)
{
    const EngineAction action(*this);
    if (!(EqnOpen && FormulaInput && EqnState == eqn::Typing && recordsNow() && !inRowReplay() && Replaying == 0)) {
        press();
        return;
    }
    const std::array<int16_t, LogSlots> order = Order;
    const int count = std::clamp<int>(OrderCount, 3, LogSlots - 1);
    const Variant standIn = EvalT, initialT = InitialT, startValue = EntryStartValue[0];
    const int16_t entry = EntryIndex;
    press();
    // A key that acted, or was refused for the keys around it, is in the log; "=" that saved
    // the formula ended its input.
    const bool recorded = OrderCount > count && Order[static_cast<size_t>(count)] == code &&
                          std::equal(order.begin(), order.begin() + count, Order.begin());
    if (recorded || !EvalError || EqnState != eqn::Typing)
        return;
    std::vector<int16_t> codes(order.begin(), order.begin() + count);
    codes.push_back(code);
    const auto t = workingT(codes);
    EvalT = standIn;
    if (!t)
        return;

    // The refusal was the stand-in's: the formula as typed, played again where it works. A
    // refusal that cleared the calculation also ended the formula input: it goes on.
    const std::string shown = face.Readout.Caption();
    const ui::Color ink = face.Readout.ForeColor();
    InitialT = initialT;
    showTValue();
    EntryIndex = entry;
    EntryStartValue[0] = startValue;
    FormulaInput = true;
    face.cmdTform.setBackColor(palette::TKeyActive);
    Order = order;
    OrderCount = static_cast<int16_t>(count);
    EvalT = *t;
    Replaying = -1;
    clearForReplay();
    replayOrder(count);
    runCode(code);
    Replaying = 0;
    EvalT = standIn;
    EvalError = false;
    if (EqnState == eqn::Typing) {
        // The display keeps what the refusal left: the formula has no value at the stand-in.
        setReadout(shown);
        face.Readout.setForeColor(ink);
        face.cmdT.setEnabled(true);
        face.cmdT.setBackColor(palette::TKeyActive);
    }
}

}  // namespace calc
