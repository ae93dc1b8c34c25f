// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's own work does to the calculator besides its keys: the bars the user moves,
// the display lines the work writes, the solve and its answers, the aids' silent samples, and
// a formula key refused only for the value T stands for.
#include <algorithm>
#include <climits>

#include "calc/engine/key_engine.h"
#include "calc/palette.h"

namespace calc {

namespace {

const char* const NoFormula = "  No Fuction / Equation  ";

size_t rowIndex(int16_t entry) { return static_cast<size_t>(std::clamp<int>(entry, 0, EntryRows - 1)); }

}  // namespace

void KeyEngine::memoryBarMoved(int value)
{
    face.scrMem.setValue(value);
    scrMem_Change();
}

void KeyEngine::reviewBarMoved(int value)
{
    face.ScrForm.setValue(value);
    ScrForm_Change();
}

void KeyEngine::facesShown() { face.lblRead2.takeWidthFit(); }  // the one face that fits its width

void KeyEngine::cmdGoCalc_Click() { face.frmEquation.setVisible(false); }

void KeyEngine::showFormulaLine(const std::string& text) { face.lblFormula.setCaption(text); }

void KeyEngine::showEntryFormula() { face.lblFormula.setCaption(EntryText[rowIndex(EntryIndex)]); }

void KeyEngine::showOnDisplay(Variant value) { showNumber(face.Readout, value); }

void KeyEngine::showComputed(const std::string& text)
{
    setReadout(text);
    face.Readout.setForeColor(ink::Computed);
}

void KeyEngine::useEntry(size_t row) { EntryIndex = static_cast<int16_t>(std::min<size_t>(row, EntryRows - 1)); }

void KeyEngine::beginSilentWork() { EqnState = eqn::Silent; }

void KeyEngine::forgetFailure() { EvalError = false; }

void KeyEngine::failed() { EvalError = true; }

KeyEngine KeyEngine::silentCopy() const
{
    KeyEngine copy(*this);
    copy.EqnState = eqn::Silent;
    copy.Recording = false;
    return copy;
}

void KeyEngine::cmdTcalcu_Click()
{
    const auto r = static_cast<size_t>(EntryIndex);
    if (!rowHoldsFormula(r)) {
        message(NoFormula);
        return;
    }
    if (EqnState >= eqn::Complete) {
        Recording = false;
        EvalT = InitialT;
        evaluateShown(r, EvalT.number(), eqn::Calculating);
        EqnState = eqn::Complete;
        startKeyLog();
    }
    Recording = true;
    enableForNewNumber();
}

bool KeyEngine::typeFormulaKeyAtWorkingT(int16_t code)
{
    if (!(EqnOpen && FormulaInput && EqnState == eqn::Typing && recordsNow() && !rowReplay && Replaying == 0))
        return false;
    const int count = std::clamp<int>(OrderCount, 3, LogSlots - 1);
    const auto before = Order.begin() + count;
    KeyEngine trial(*this);
    trial.runCode(code);
    // A key that acted, or was refused for the keys around it, is in the log; "=" that saved
    // the formula ended its input.
    const bool recorded = trial.OrderCount > count && trial.Order[static_cast<size_t>(count)] == code &&
                          std::equal(Order.begin(), before, trial.Order.begin());
    if (recorded || !trial.EvalError || trial.EqnState != eqn::Typing)
        return false;
    std::vector<int16_t> codes(Order.begin(), before);
    codes.push_back(code);
    const auto t = workingT(codes);
    if (!t)
        return false;

    // The refusal was the stand-in's: the formula as typed before the key, played again with
    // the key where it works. The refusal's message and what it asked of the window stay; the
    // display keeps what the refusal left, as the formula has no value at the stand-in.
    outcome = std::move(trial.outcome);
    {
        const StandIn standIn(EvalT, Variant(*t));
        Replaying = -1;
        clearForReplay();
        replayOrder(count);
        runCode(code);
        Replaying = 0;
    }
    EvalError = false;
    if (EqnState == eqn::Typing) {
        setReadout(trial.face.Readout.Caption());
        face.Readout.setForeColor(trial.face.Readout.ForeColor());
        face.cmdT.setEnabled(true);
        face.cmdT.setBackColor(palette::TKeyActive);
    }
    return true;
}

int16_t KeyEngine::takeEntryState()
{
    EqnState = static_cast<int16_t>(std::clamp<double>(EntryTable[rowIndex(EntryIndex)][column::EqnState].number(), INT16_MIN, INT16_MAX));
    return EqnState;
}

void KeyEngine::startSolve()
{
    TValueInput = false;
    face.cmdTvalue.setBackColor(palette::PanelKey);
    face.cmdTvalue.setEnabled(true);
    face.cmdTform.setBackColor(palette::PanelKey);
    Recording = false;
    startNewCalculation();
}

void KeyEngine::copyEntryKeys(size_t row)
{
    const auto& keys = EntryTable[std::min<size_t>(row, EntryRows - 1)];
    const int last = std::clamp(static_cast<int>(keys[column::LastCode].number()), -1, LogSlots - 1 - column::Log);
    for (int i = 0; i <= last; ++i)
        KeyCopy[static_cast<size_t>(i)] = keys[static_cast<size_t>(column::Log + i)];
}

void KeyEngine::solveStarting()
{
    EqnState = eqn::Silent;
    saveEqnState();
    TValueInput = false;
    FormulaInput = false;
    EvalError = false;
}

void KeyEngine::solveEnded(size_t row, const std::string& caption, bool answered)
{
    if (answered) {
        clearFormulaLine();
        FormulaText = caption;
    }
    face.lblFormula.setCaption(caption);
    setReadout(answered ? "0" : EntryTable[std::min<size_t>(row, EntryRows - 1)][column::EndDisplay].toString());
    EqnState = eqn::Complete;
    saveEqnState();
    Recording = true;
    enableForNewNumber();
}

void KeyEngine::rootFinished()
{
    EvalT = InitialT;
    saveEqnState();
}

void KeyEngine::autoSolveEnded(const std::string& shown)
{
    setReadout(shown);
    EqnState = eqn::Complete;
}

void KeyEngine::answersPlaced(const std::string& caption)
{
    clearFormulaLine();
    FormulaText = caption;
    face.lblFormula.setCaption(caption);
}

void KeyEngine::keepAnswers(size_t row, const std::vector<Variant>& answers, int count)
{
    auto& r = EntryTable[std::min<size_t>(row, EntryRows - 1)];
    const size_t n = std::min(answers.size(), static_cast<size_t>(column::PreviousT - 1));  // columns 1 to 22
    std::copy_n(answers.begin(), n, r.begin() + 1);
    r[column::AnswerCount] = count;
}

KeyEngine KeyEngine::startDomainAnalysis(size_t row)
{
    if (EntryIndex == 0)
        LastEntry = 0;
    KeyEngine scratch = silentCopy();
    scratch.EntryIndex = static_cast<int16_t>(std::min<size_t>(row, EntryRows - 1));
    scratch.DomainBusy = -1;
    return scratch;
}

void KeyEngine::domainAnalysed()
{
    EqnState = eqn::Silent;
    EvalError = false;
}

void KeyEngine::rememberAidEntry() { LastEntry = EntryIndex; }

void KeyEngine::startHistogramMode(const std::string& formula)
{
    face.frameSlide.setVisible(false);
    face.lblFormula.setCaption(formula);
    for (size_t i = 1; i <= 4; ++i)
        face.MMMout[i].setEnabled(true);
}

void KeyEngine::sampleQuarticAt(double x)
{
    EvalError = false;
    EvalT = x;
    EqnState = eqn::Silent;
}

void KeyEngine::quarticSampled(int16_t state, const Variant& t)
{
    EqnState = state;
    EvalT = t;
}

}  // namespace calc
