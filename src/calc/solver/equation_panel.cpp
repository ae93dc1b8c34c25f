// The equation panel: opening and closing equation mode, starting a formula in T or a value
// of T, evaluating the formula once ("calcu"), and saving the state into the entry.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "calc/engine/kavocalc.h"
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
        showTValue();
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
    // The formula is typed, and saved, with the T that the T-value key shows: InitialT may
    // have been taken from a row since, or left by a silent evaluation.
    InitialT = TValueShown;
    EvalT = InitialT;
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
    if (!(EqnOpen && FormulaInput && EqnState == eqn::Typing && recordsNow() && !rowReplay && Replaying == 0)) {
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
    const std::string shown = Readout.Caption();
    const ui::Color ink = Readout.ForeColor();
    InitialT = initialT;
    showTValue();
    EntryIndex = entry;
    EntryStartValue[0] = startValue;
    FormulaInput = true;
    cmdTform.setBackColor(palette::TKeyActive);
    Order = order;
    OrderCount = static_cast<int16_t>(count);
    EvalT = *t;
    Replaying = -1;
    pubNewT();
    replayOrder(count);
    pubCola(code);
    Replaying = 0;
    EvalT = standIn;
    EvalError = false;
    if (EqnState == eqn::Typing) {
        // The display keeps what the refusal left: the formula has no value at the stand-in.
        setReadout(shown);
        Readout.setForeColor(ink);
        cmdT.setEnabled(true);
        cmdT.setBackColor(palette::TKeyActive);
    }
}

std::optional<double> KavoCalc::workingT(const std::vector<int16_t>& codes, std::optional<double> first)
{
    // Values of T of either sign and of several sizes, clear of the poles of the circular
    // functions in degrees and radians.
    static constexpr double Tried[] = {1, 2, 0.5, 3.1, 10.3, 0.1, 101.7, 1234.5, 1e6 + 0.3,
                                       -1, -2, -0.5, -3.1, -10.3, -0.1, -101.7, -1234.5, -1e6 - 0.3};
    auto& row = EntryTable[WorkingRow];
    const size_t n = std::min(codes.size(), static_cast<size_t>(LogSlots - column::Log));
    if (n < 4)
        return std::nullopt;
    const auto keptRow = row;
    const Variant keptStart = EntryStartValue[WorkingRow];
    for (size_t i = 0; i < n; ++i)
        row[column::Log + i] = codes[i];
    row[column::LastCode] = static_cast<int>(n) - 1;
    EntryStartValue[WorkingRow] = EntryStartValue[0];
    std::optional<double> found;
    if (first && evaluate(WorkingRow, *first))
        found = first;
    for (double t : Tried) {
        if (found)
            break;
        if (evaluate(WorkingRow, t)) {
            found = t;
            break;
        }
    }
    row = keptRow;
    EntryStartValue[WorkingRow] = keptStart;
    return found;
}

}  // namespace calc
