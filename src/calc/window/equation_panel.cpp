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
}  // namespace caption

const char* const NoFormula = "  No Fuction / Equation  ";

}  // namespace

void KavoCalc::cmdTeqn_Click()
{
    const EngineAction action(*this);
    graph.GraphToPrinter = 0;
    if (cmdTeqn.Caption() == caption::Eqn)
        openEquationPanel();
    else
        closeEquationPanel();
}

void KavoCalc::openEquationPanel()
{
    const EngineAction action(*this);
    engine.openEquationPanel();
    cmdTeqn.setCaption(caption::CloseEqn);
    cmdTeqn.setFont({"Arial", 12, true});
    showEngine();  // the panel shows before its key takes the focus
    cmdTform.SetFocus();
    cmdPrint.Move(7515, 4815, cmdPrint.Width(), cmdPrint.Height());
}

void KavoCalc::closeEquationPanel()
{
    const EngineAction action(*this);
    engine.closeEquationPanel();
    cmdPrint.Move(10440, 4125, cmdPrint.Width(), cmdPrint.Height());
    cmdTeqn.setCaption(caption::Eqn);
    cmdTeqn.setFont({"Arial", 14, false});
    picGraph.setVisible(false);
}

void KavoCalc::cmdTform_Click()
{
    const EngineAction action(*this);
    engine.cmdTform_Click();
}

void KavoCalc::cmdTvalue_Click()
{
    const EngineAction action(*this);
    solver.AutoSolved = false;
    engine.cmdTvalue_Click();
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
    engine.returnTo(before);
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
