// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What "=" does besides finishing the calculation: it files the calculation into the history,
// stores a formula in T typed in the equation panel, or takes a typed value of T.
#include <algorithm>

#include "calc/engine/key_engine.h"
#include "calc/palette.h"

namespace calc {

namespace {

const char* const MissedT = " Missed Variable T. Please start input again! ";
const char* const GraphCaption = "Graph";

constexpr int SavedCalculations = 33;
constexpr int SavedFormulas = 32;  // rows 1 to 32; row 33 is the panel's working row

// The last code position a row can hold.
int lastInRow(int last) { return std::clamp(last, 0, LogSlots - 1 - column::Log); }

}  // namespace

std::string KeyEngine::tValueCaption() const
{
    const std::string text = "T=" + InitialT.toString().substr(0, 7);
    return text.size() > 7 ? text.substr(text.size() - 7) : text;
}

void KeyEngine::showTValue()
{
    TValueShown = InitialT;
    face.cmdTvalue.setCaption(tValueCaption());
}

CalcKeys KeyEngine::currentKeys() const
{
    const int n = std::clamp<int>(OrderCount, 0, LogSlots);
    CalcKeys keys{{Order.begin(), Order.begin() + n}, EntryStartValue[0].toString(), {}};
    for (int i = 3; i < n; ++i) {
        const int s = Order[static_cast<size_t>(i)] - token::FirstPaste;
        if (s >= 1 && s <= PasteSlots)
            keys.pasted.push_back(PastePool[static_cast<size_t>(s)].toString());
    }
    return keys;
}

void KeyEngine::equalsFirstSteps()
{
    face.cmdBack.setEnabled(false);
    LastOrderIndex = static_cast<int16_t>(OrderCount - 1);
    if (!(EqnState == eqn::Typing && FormulaInput && EqnOpen))
        return;
    outcome.graphMode = 0;
    const int last = std::clamp<int>(LastOrderIndex, -1, LogSlots - 1);
    for (int i = 0; i <= last; ++i)
        KeyCopy[static_cast<size_t>(i)] = Order[static_cast<size_t>(i)];
    const auto end = Order.begin() + std::clamp<int>(OrderCount, 2, LogSlots);
    if (std::find(Order.begin() + 2, end, token::T) != end)
        return;
    // A formula without T is no formula: nothing is stored, the calculation still finishes.
    message(MissedT);
    FormulaInput = false;
    EqnState = eqn::TValue;
    saveEqnState();
    face.cmdT.setEnabled(false);
    face.cmdT.setBackColor(palette::PanelKey);
    face.cmdTform.setBackColor(palette::PanelKey);
}

bool KeyEngine::equalsSaving()
{
    saveCalculation();
    if (!EqnOpen || EvalError)
        return true;
    face.cmdTvalue.setEnabled(true);
    if (TValueInput)
        return takeTValue();
    if (FormulaInput) {
        face.cmdTform.setBackColor(palette::PanelKey);
        if (EqnState == eqn::Typing)
            storeFormula();
        if (!silent()) {
            for (size_t i = 1; i <= 4; ++i) {
                face.MMMin[i].setEnabled(true);
                face.MMMsub[i].setEnabled(true);
            }
        }
    }
    return true;
}

void KeyEngine::saveCalculation()
{
    if (EntryIndex != 0 || FormulaText.size() <= 3 || EvalError)
        return;
    if (EqnOpen && (FormulaInput || TValueInput || EqnState == eqn::Silent))
        return;
    // A repeat of the newest calculation is saved once; its formula line alone may read the
    // same for different numbers.
    CalcKeys keys = currentKeys();
    if (FormulaText == CalcText[1] && keys == CalcLog[1])
        return;
    CalcText[0] = FormulaText;
    CalcResult[0] = finishedText();  // as the display shows it a moment later, grouped
    CalcColor[0] = ColorIndex;
    CalcLog[0] = std::move(keys);
    CalcNumbers[0] = formulaNumbers();
    fileCalculation(SavedCalculations);
    if (EqnState == eqn::Typing)
        EntryText[0] = CalcText[0];
}

void KeyEngine::storeFormula()
{
    const int last = lastInRow(LastOrderIndex);
    auto& newest = EntryTable[0];
    newest[column::AnswerCount] = Variant::ofInteger(0);
    newest[column::EndDisplay] = face.Readout.Caption();
    newest[column::Color] = ColorIndex;
    newest[column::EqnState] = eqn::Complete;
    newest[column::LastCode] = last;
    EntryText[0] = FormulaText;
    // The whole log, its header included, goes to the row; the log is left at 0.
    for (int i = 0; i <= last; ++i) {
        const auto at = static_cast<size_t>(i);
        newest[column::Log + at] = Order[at];
        Order[at] = 0;
        KeyCopy[at] = 0;
    }
    face.cmdGraph.setCaption(GraphCaption);
    face.cmdGraph.setFontSize(12);

    // The saved formulas move down a row; a row whose predecessor holds none keeps its own.
    for (size_t r = SavedFormulas; r >= 1; --r) {
        const auto& above = EntryTable[r - 1];
        const int aboveLast = static_cast<int>(above[column::LastCode].number());
        if (aboveLast <= 3)
            continue;
        const size_t columns = static_cast<size_t>(column::Log + lastInRow(aboveLast));
        std::copy_n(above.begin(), columns + 1, EntryTable[r].begin());
        EntryStartValue[r] = EntryStartValue[r - 1];
        EntryText[r] = EntryText[r - 1];
    }

    for (int c = 0; c < column::InitialT; ++c)
        newest[static_cast<size_t>(c)] = 0;
    newest[column::InitialT] = InitialT;
    newest[column::EndDisplay] = 0;
    newest[column::Color] = ColorIndex;
    newest[column::EqnState] = 0;
    newest[column::LastCode] = 0;
    EntryText[0].clear();

    Cancel_Click();
    // CA may have taken the next colour.
    newest[column::Color] = ColorIndex;
    EntryText[0].clear();
    scrollReview(1);  // the review shows the new formula

    if (!silent())
        face.lblFormula.setCaption(FormulaText);
    FormulaInput = false;
    EqnState = eqn::Complete;
    saveEqnState();
    EquationText = FormulaText;
    face.lblFormula.setCaption(EquationText);
    if (!silent()) {
        face.cmdT.setEnabled(false);
        face.cmdT.setBackColor(palette::PanelKey);
        face.cmdTsolve.setEnabled(true);
        face.cmdTcalcu.setEnabled(true);
        face.cmdGraph.setEnabled(true);
    }
    outcome.firstGraphView = true;
}

bool KeyEngine::takeTValue()
{
    const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    auto& row = EntryTable[r];
    face.cmdTvalue.setBackColor(palette::PanelKey);
    row[column::PreviousT] = row[column::InitialT];
    row[column::PreviousY] = row[column::EndDisplay];
    TValueSet = true;
    InitialT = face.Readout.Caption();
    row[column::InitialT] = InitialT;
    TValueInput = false;
    showTValue();
    EvalT = InitialT;
    saveEqnState();
    if (EqnState != eqn::Complete)
        return true;
    // A formula that cannot be evaluated at T ends the key; the new T is kept. Its keys show
    // their own messages, as when they were typed.
    const std::optional<double> f = evaluateShown(r, EvalT.number(), eqn::Complete);
    if (!f)
        return false;
    row[column::EndDisplay] = face.Readout.Caption();
    // The user's own "=" asks the window for the solve and waits for it; a saved formula's
    // replay asks nothing.
    if (r < 33 && !rowReplay) {
        awaitedSolve = SolveRequest{r, *f};
        outcome.solve = awaitedSolve;
    }
    return true;
}

}  // namespace calc
