// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CA, CE and the resets of the pending operations.
#include <algorithm>

#include "calc/engine/key_engine.h"
#include "calc/operators.h"
#include "calc/palette.h"

namespace calc {

// Clears the calculator at several depths, from the entry alone to the whole calculation with its
// pending levels, and sets the keys for what may follow. A cancel first copies the formula line
// and result into row 0 of the review, since the reset overwrites the display. It then picks the
// key layout by whether an equation is open. Silent runs share these paths but leave the review
// rows alone.
void KeyEngine::Cancel_Click()
{
    face.Percent.setEnabled(true);
    TokenCode = token::CancelAll;
    Recording = true;
    // An evaluation's own calculation is no calculation of the user's.
    if (!EqnOpen && !silent() && FormulaText.size() > 5) {
        CalcText[0] = FormulaText;
        CalcResult[0] = face.Readout.Caption();
        CalcLog[0] = {};
        CalcNumbers[0] = formulaNumbers();
        const std::string& filed = CalcText[0];
        // Row 0 survives the filing, so afterwards rows 0 and 1 hold the same text; the comparison
        // with row 1 keeps a second cancel from filing that calculation twice.
        if (!filed.empty() && filed.back() == '=' && filed != CalcText[1] && EqnState < eqn::Complete)
            fileCalculation();
    }
    if (silent())
        outcome.resetAnswerMemory = true;
    if (!silent())
        scrollReview(0);
    disarmHypArc();
    startNewCalculation();
    face.Readout.setForeColor(ink::Typing);
    setReadout("0");
    face.cmdCloseP.setEnabled(false);
    face.Operator[op::Equals].setEnabled(true);
    if (!EqnOpen) {
        face.cmdFract.setVisible(true);
        face.cmdOctal.setVisible(true);
        face.cmdOctal.setEnabled(true);
        enableWholeNumberKeys(true);
        face.frmEquation.setVisible(false);
        face.cmdRaDeg.setVisible(true);
    } else {
        InitialT = EntryTable[0][column::InitialT];
        if (!silent())
            showTValue();
        face.cmdT.setEnabled(false);
        face.cmdT.setBackColor(palette::PanelKey);
        face.frameSlide.setVisible(false);
        face.cmdOctal.setVisible(false);
        face.cmdFract.setVisible(false);
        enableWholeNumberKeys(false);
        face.cmdGraph.setEnabled(true);
    }
    // Cleared only after startNewCalculation, which reads this flag to choose the colour.
    FormulaInput = false;
    face.cmdTform.setBackColor(palette::PanelKey);
    for (int i = 1; i <= 4; ++i) {
        face.MMMin[static_cast<size_t>(i)].setEnabled(true);
        face.MMMsub[static_cast<size_t>(i)].setEnabled(true);
    }
    TValueInput = false;
    face.cmdTvalue.setBackColor(palette::PanelKey);
    face.cmdTvalue.setEnabled(true);
    outcome.cleared = true;
    face.cmdBack.setEnabled(false);
    // Number_Click takes a count of 3 as an empty log and starts afresh from "0".
    OrderCount = 3;
    if (!silent())
        scrollReview(0);
    if (LastEntry == 33 && EntryIndex == 0)
        face.cmdGraph.setEnabled(true);
    // Must follow startNewCalculation, because calculationCleared sets this to false.
    EvalError = true;
    startKeyLog();
    face.cmdPaste.setEnabled(true);
    face.cmdDeci.setEnabled(true);
    outcome.width(WidthRequest::KeypadIfNarrower);
}

// Moves the rows up from the top down, so that each is copied before it is overwritten: with
// lastRow 3, 2 goes to 3, 1 to 2 and 0 to 1. The old content of the last row is lost, and a
// lastRow below 1 moves nothing. The five arrays must shift together, as the noted numbers are
// positions in their row's text.
void KeyEngine::fileCalculation(int lastRow)
{
    for (int j = std::min(lastRow, EntryRows - 1); j >= 1; --j) {
        CalcText[static_cast<size_t>(j)] = CalcText[static_cast<size_t>(j - 1)];
        CalcResult[static_cast<size_t>(j)] = CalcResult[static_cast<size_t>(j - 1)];
        CalcColor[static_cast<size_t>(j)] = CalcColor[static_cast<size_t>(j - 1)];
        CalcLog[static_cast<size_t>(j)] = CalcLog[static_cast<size_t>(j - 1)];
        CalcNumbers[static_cast<size_t>(j)] = CalcNumbers[static_cast<size_t>(j - 1)];
    }
}

void KeyEngine::CancelEntry_Click()
{
    leaveReview(false);
    // Refused before the entry changes, so a clear that cannot be recorded does not happen either.
    if (!roomInLog())
        return;
    prepareForValue();
    record(token::ClearEntry);
    clearEntry();
}

void KeyEngine::entryCleared()
{
    face.Readout.setForeColor(ink::Typing);
    enableForNewNumber();
    face.CancelEntry.setEnabled(false);
    RecalledMemory = 0;
}

size_t KeyEngine::clearingCalculation()
{
    enablePowerKeys(true);
    // The deepest level used counts even after it was closed: with 4 used and level 2 current, the
    // result is 4.
    return std::max(memo.levelsUsed, level());
}

void KeyEngine::levelsCleared()
{
    memo.levelsUsed = 0;
    if (EntryIndex > 0 && (!EqnOpen || EqnState == eqn::Typing))
        scrollReview(0);
}

void KeyEngine::calculationCleared()
{
    EvalError = false;
    clearFormulaLine();
    face.lblFormula.setCaption("");
    face.txtKwal.setText("");
    enableForNewNumber();
    RecalledMemory = 0;
    face.cmdPaste.setEnabled(true);
    face.cmdDeci.setEnabled(true);
}

// The colour is settled before the clearing, which resets EvalError.
void KeyEngine::startNewCalculation()
{
    if (EqnState < eqn::Complete && (FormulaInput || EvalError || !ColorPending))
        nextColour();
    else
        ColorPending = true;
    clearCalculation();
}

void KeyEngine::clearForReplay()
{
    clearCalculation();
    if (!silent()) {
        face.cmdCloseP.setEnabled(false);
        face.Operator[op::Equals].setEnabled(true);
    }
}

void KeyEngine::clearAllLevels()
{
    // Resets up to the highest level whatever was used, so the mark can return to 0.
    resetLevels(LevelCount - 1);
    memo.levelsUsed = 0;
}

void KeyEngine::readyKeysAfterAid()
{
    if (face.Readout.Caption().empty())
        setReadout("0");
    for (size_t i = 5; i <= 11; ++i)
        face.Operator[i].setEnabled(true);
    clearAllLevels();
    FuncShown = false;
    DecimalTyped = 0;
    ValueLocked = 0;
    EvalError = false;
    // An index outside the table is held to its ends: -1 reads row 0.
    face.lblFormula.setCaption(EntryText[static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1))]);
    face.txtKwal.setText("");
    // The keys are set for a new number once the formula's evaluations are over; while they
    // are silent the availability would leave the keys as the set-up's review left them.
    EqnState = eqn::Complete;
    enableForNewNumber();
    RecalledMemory = 0;
    face.cmdPaste.setEnabled(true);
    face.cmdDeci.setEnabled(true);
}

}  // namespace calc
