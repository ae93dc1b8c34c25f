// The "solve" key: the roots of f(T) = 0 for the entry in view, found by the march from the
// entry's T value up and down, each one registered with the entry and in a memory.
#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/palette.h"
#include "calc/solver/root_march.h"

namespace calc {

namespace {

const char* const NotAtDemo = "  Not Necessary at Demo ";
const char* const StillTyping = "  Indeterminate form Trouble  ";
const char* const BadStartValue = "  Not work with Initial T value  - better adjust it !  ";
const char* const NoAnswer = "     find no answer ";


}  // namespace

RootMarch KavoCalc::march()
{
    const auto row = static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1));
    MarchHooks hooks;
    hooks.finish = [this] { finishRoot(); };
    hooks.write = [this] {
        writeAnswer();
        return solver.AnswerDup;
    };
    hooks.count = [this] { countAnswer(); };
    // The count shows until the next replay shows the row's start value.
    hooks.progress = [this](int steps) { engine.setReadout(std::to_string(steps)); };
    return RootMarch(solver, formulaOf(row), solver.DomainTable, solver.MarchDomainErrors, std::move(hooks));
}

void KavoCalc::marchSolve(bool bounded)
{
    const EngineAction action(*this);
    if (!bounded)
        engine.EvalError = false;
    const bool started = bounded ? march().solveDomain(engine.InitialT.number()) : march().solveUpDown(engine.InitialT.number());
    if (!started)
        MsgBox(BadStartValue, ui::MsgIcon::Exclamation, text::Title);
}

void KavoCalc::solveUnbounded() { marchSolve(false); }

void KavoCalc::solveBounded() { marchSolve(true); }

void KavoCalc::cmdTsolve_Click()
{
    const EngineAction action(*this);
    // The solve's own messages show in any state.
    const auto refuse = [this](const char* why) { MsgBox(why, ui::MsgIcon::Exclamation, text::Title); };
    if (engine.EntryIndex == static_cast<int16_t>(WorkingRow)) {
        refuse(NotAtDemo);
        return;
    }
    const auto stored = [this] {
        return engine.EntryTable[static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1))][column::EqnState];
    };
    engine.EqnState = static_cast<int16_t>(std::clamp<double>(stored().number(), INT16_MIN, INT16_MAX));
    if (engine.EqnState == eqn::Typing) {
        refuse(StillTyping);
        return;
    }
    if (engine.EqnState < eqn::Complete)
        return;

    engine.TValueInput = false;
    engine.face.cmdTvalue.setBackColor(palette::PanelKey);
    engine.face.cmdTvalue.setEnabled(true);
    engine.face.cmdTform.setBackColor(palette::PanelKey);
    engine.Recording = false;
    solver.AutoSolved = false;
    engine.startNewCalculation();
    if (engine.EntryIndex == 0) {
        reviewEntry(1);  // the newest saved formula
        engine.EntryIndex = static_cast<int16_t>(engine.face.ScrForm.Value());
    }
    const auto r = static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1));
    const int last = std::clamp(static_cast<int>(engine.EntryTable[r][column::LastCode].number()), -1, LogSlots - 1 - column::Log);
    for (int i = 0; i <= last; ++i)
        engine.KeyCopy[static_cast<size_t>(i)] = engine.EntryTable[r][static_cast<size_t>(column::Log + i)];

    showBusy(true);
    engine.EqnState = eqn::Silent;
    engine.saveEqnState();
    engine.TValueInput = false;
    engine.FormulaInput = false;
    engine.EvalError = false;
    solver.resetPhase();
    analyseDomain();
    if (solver.DomainTable.bounded())
        solveBounded();
    else
        solveUnbounded();

    if (solver.AnswerCount > 0) {
        placeAnswers();
        engine.FormulaText = solver.AnswerCaption + " : " + std::to_string(solver.AnswerCount) + " Ans.";
        engine.face.lblFormula.setCaption(engine.FormulaText);
        engine.setReadout("0");
    } else {
        engine.face.lblFormula.setCaption(engine.EquationText + NoAnswer);
        engine.setReadout(engine.EntryTable[r][column::EndDisplay].toString());
    }
    solver.AnswerCount = 0;
    engine.EqnState = eqn::Complete;
    engine.saveEqnState();
    engine.Recording = true;
    engine.enableForNewNumber();
    showBusy(false);
}

}  // namespace calc
