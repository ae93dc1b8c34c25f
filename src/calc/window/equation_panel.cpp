// The equation panel: opening and closing equation mode, starting a formula in T or a value
// of T, evaluating the formula once ("calcu"), and saving the state into the entry.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"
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
    engine.EqnState = eqn::None;
    graph.GraphToPrinter = 0;
    if (cmdTeqn.Caption() == caption::Eqn)
        openEquationPanel();
    else
        closeEquationPanel();
}

void KavoCalc::openEquationPanel()
{
    const EngineAction action(*this);
    act(&KeyEngine::Cancel_Click);
    engine.EqnOpen = true;
    cmdTeqn.setCaption(caption::CloseEqn);
    cmdTeqn.setFont({"Arial", 12, true});

    engine.face.frmEquation.setVisible(true);
    engine.face.cmdT.setVisible(true);
    engine.face.frameSlide.setVisible(false);
    engine.face.cmdTsolve.setEnabled(false);
    engine.face.cmdTcalcu.setEnabled(false);
    engine.face.cmdGraph.setCaption(caption::DemoGraph);
    engine.face.cmdGraph.setFontSize(11);
    engine.face.cmdGraph.setEnabled(true);

    engine.face.lblFormula.setCaption(PanelPrompt);
    engine.FormulaText.clear();

    showEngine();  // the panel shows before its key takes the focus
    cmdTform.SetFocus();
    engine.face.cmdT.setEnabled(false);
    engine.face.cmdT.setBackColor(palette::PanelKey);
    engine.face.cmdTvalue.setEnabled(true);
    if (engine.TValueSet)
        engine.showTValue();
    if (engine.rowHoldsFormula(1))
        engine.LastEntry = 1;

    engine.face.cmdOctal.setVisible(false);
    engine.face.cmdFract.setVisible(false);
    engine.face.Percent.setVisible(false);
    engine.face.cmdRaDeg.setEnabled(false);
    // The panel covers n!, nPr and nCr: no key of the keyboard reaches them either.
    engine.enableWholeNumberKeys(false);
    cmdPrint.Move(7515, 4815, cmdPrint.Width(), cmdPrint.Height());
}

void KavoCalc::closeEquationPanel()
{
    const EngineAction action(*this);
    act(&KeyEngine::Cancel_Click);
    engine.enableWholeNumberKeys(true);
    engine.face.Percent.setVisible(true);
    engine.face.cmdRaDeg.setEnabled(true);
    cmdPrint.Move(10440, 4125, cmdPrint.Width(), cmdPrint.Height());

    cmdTeqn.setCaption(caption::Eqn);
    cmdTeqn.setFont({"Arial", 14, false});
    engine.EqnOpen = false;
    engine.EqnState = eqn::None;
    // The calculator's own work is the entry in use again. CA set the review bar to 0, but
    // where the bar stood at 0 already its Change did not say so, and the next key would
    // take the formula row for a reviewed calculation.
    engine.EntryIndex = 0;

    engine.face.frmEquation.setVisible(false);
    picGraph.setVisible(false);
    // The T key shares its place with %: it goes with the panel, or % stays covered.
    engine.face.cmdT.setVisible(false);
    engine.face.cmdOctal.setVisible(true);
    engine.face.cmdFract.setVisible(true);
    engine.face.cmdGraph.setCaption(caption::DemoGraph);
    engine.face.cmdGraph.setFontSize(11);
}

void KavoCalc::cmdTform_Click()
{
    const EngineAction action(*this);
    engine.face.frameSlide.setVisible(false);
    engine.clearForReplay();
    engine.scrollReview(0);
    if (engine.EqnState > 1)
        engine.nextColour();
    engine.disarmHypArc();

    engine.EvalT = engine.InitialT;
    engine.FormulaInput = true;
    engine.face.cmdTform.setBackColor(palette::TKeyActive);
    engine.TValueInput = false;
    engine.face.cmdTvalue.setBackColor(palette::PanelKey);
    engine.face.cmdTvalue.setEnabled(true);
    for (size_t i = 0; i < FirstLogCopy; ++i)
        engine.KeyCopy[i] = std::string();

    engine.EqnState = eqn::Typing;
    engine.setReadout("0");
    engine.startKeyLog();

    engine.face.cmdT.setEnabled(true);
    engine.face.cmdT.setBackColor(palette::TKeyActive);
    engine.face.cmdTsolve.setEnabled(false);
    engine.face.cmdTcalcu.setEnabled(false);

    engine.EntryIndex = static_cast<int16_t>(WorkingRow);
    // The formula is typed, and saved, with the T that the T-value key shows: InitialT may
    // have been taken from a row since, or left by a silent evaluation.
    engine.InitialT = engine.TValueShown;
    engine.EvalT = engine.InitialT;
    engine.FormulaText.clear();
    engine.face.lblFormula.setCaption(FormulaPrompt);
}

void KavoCalc::cmdTvalue_Click()
{
    const EngineAction action(*this);
    engine.TValueInput = true;
    solver.AutoSolved = false;
    engine.clearForReplay();

    engine.face.cmdDeci.setEnabled(true);
    engine.face.cmdTvalue.setBackColor(palette::TKeyActive);
    engine.face.cmdTvalue.setEnabled(true);
    engine.FormulaInput = false;
    engine.face.cmdTform.setBackColor(palette::PanelKey);
    if (engine.EqnState == eqn::Typing) {
        engine.EqnState = eqn::TValue;
        engine.face.ScrForm.setEnabled(true);
    }
    for (size_t i = 1; i <= 4; ++i) {
        engine.face.MMMin[i].setEnabled(true);
        engine.face.MMMsub[i].setEnabled(true);
    }
    engine.FormulaText = TValuePrompt;
    engine.face.lblFormula.setCaption(engine.FormulaText);
    engine.FormulaText.clear();

    engine.face.frameSlide.setVisible(false);
    engine.face.cmdT.setEnabled(false);
    engine.face.cmdT.setBackColor(palette::PanelKey);
    engine.setReadout("0");
    engine.startKeyLog();
}

void KavoCalc::cmdTcalcu_Click()
{
    const EngineAction action(*this);
    const auto r = static_cast<size_t>(engine.EntryIndex);
    if (!engine.rowHoldsFormula(r)) {
        engine.message(NoFormula);
        return;
    }
    if (engine.EqnState >= eqn::Complete) {
        engine.Recording = false;
        engine.EvalT = engine.InitialT;
        evaluate(r, engine.EvalT.number(), eqn::Calculating);
        engine.EqnState = eqn::Complete;
        engine.startKeyLog();
    }
    engine.Recording = true;
    engine.enableForNewNumber();
}

void KavoCalc::typeFormulaKey(int16_t code, const std::function<void()>& press)
{
    const EngineAction action(*this);
    if (!(engine.EqnOpen && engine.FormulaInput && engine.EqnState == eqn::Typing && engine.recordsNow() && !engine.inRowReplay() && engine.Replaying == 0)) {
        press();
        return;
    }
    const KeyEngine before = engine;
    const int count = std::clamp<int>(before.OrderCount, 3, LogSlots - 1);
    press();
    // A key that acted, or was refused for the keys around it, is in the log; "=" that saved
    // the formula ended its input.
    const bool recorded = engine.OrderCount > count && engine.Order[static_cast<size_t>(count)] == code &&
                          std::equal(before.Order.begin(), before.Order.begin() + count, engine.Order.begin());
    if (recorded || !engine.EvalError || engine.EqnState != eqn::Typing)
        return;
    std::vector<int16_t> codes(before.Order.begin(), before.Order.begin() + count);
    codes.push_back(code);
    const auto t = before.workingT(codes);
    if (!t)
        return;

    // The refusal was the stand-in's: the formula as typed before the key, played again with
    // the key where it works. The refusal's message stays; the display keeps what the refusal
    // left, as the formula has no value at the stand-in.
    const std::string shown = engine.face.Readout.Caption();
    const ui::Color ink = engine.face.Readout.ForeColor();
    std::vector<EngineMessage> told = std::move(engine.messages);
    engine = before;
    engine.messages = std::move(told);
    {
        const StandIn standIn(engine.EvalT, Variant(*t));
        engine.Replaying = -1;
        engine.clearForReplay();
        engine.replayOrder(count);
        engine.runCode(code);
        engine.Replaying = 0;
    }
    engine.EvalError = false;
    if (engine.EqnState == eqn::Typing) {
        engine.setReadout(shown);
        engine.face.Readout.setForeColor(ink);
        engine.face.cmdT.setEnabled(true);
        engine.face.cmdT.setBackColor(palette::TKeyActive);
    }
}

}  // namespace calc
