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
    const auto row = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    MarchHooks hooks;
    hooks.finish = [this] { finishRoot(); };
    hooks.write = [this] {
        writeAnswer();
        return AnswerDup;
    };
    hooks.count = [this] { countAnswer(); };
    // The count shows until the next replay shows the row's start value.
    hooks.progress = [this](int steps) { setReadout(std::to_string(steps)); };
    return RootMarch(*this, formulaOf(row), DomainTable, MarchDomainErrors, std::move(hooks));
}

void KavoCalc::marchSolve(bool bounded)
{
    const EngineAction action(*this);
    if (!bounded)
        EvalError = false;
    const bool started = bounded ? march().solveDomain(InitialT.number()) : march().solveUpDown(InitialT.number());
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
    if (EntryIndex == static_cast<int16_t>(WorkingRow)) {
        refuse(NotAtDemo);
        return;
    }
    const auto stored = [this] {
        return EntryTable[static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1))][column::EqnState];
    };
    EqnState = static_cast<int16_t>(std::clamp<double>(stored().number(), INT16_MIN, INT16_MAX));
    if (EqnState == eqn::Typing) {
        refuse(StillTyping);
        return;
    }
    if (EqnState < eqn::Complete)
        return;

    TValueInput = false;
    face.cmdTvalue.setBackColor(palette::PanelKey);
    face.cmdTvalue.setEnabled(true);
    face.cmdTform.setBackColor(palette::PanelKey);
    Recording = false;
    AutoSolved = false;
    startNewCalculation();
    if (EntryIndex == 0) {
        scrollReview(1);  // the newest saved formula
        EntryIndex = static_cast<int16_t>(face.ScrForm.Value());
    }
    const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    const int last = std::clamp(static_cast<int>(EntryTable[r][column::LastCode].number()), -1, LogSlots - 1 - column::Log);
    for (int i = 0; i <= last; ++i)
        KeyCopy[static_cast<size_t>(i)] = EntryTable[r][static_cast<size_t>(column::Log + i)];

    showBusy(true);
    EqnState = eqn::Silent;
    saveEqnState();
    TValueInput = false;
    FormulaInput = false;
    EvalError = false;
    resetPhase();
    analyseDomain();
    if (DomainTable.bounded())
        solveBounded();
    else
        solveUnbounded();

    if (AnswerCount > 0) {
        FormulaText = AnswerCaption + " : " + std::to_string(AnswerCount) + " Ans.";
        face.lblFormula.setCaption(FormulaText);
        setReadout("0");
    } else {
        face.lblFormula.setCaption(EquationText + NoAnswer);
        setReadout(EntryTable[r][column::EndDisplay].toString());
    }
    AnswerCount = 0;
    EqnState = eqn::Complete;
    saveEqnState();
    Recording = true;
    enableForNewNumber();
    showBusy(false);
}

}  // namespace calc
