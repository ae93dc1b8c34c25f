// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review bar: 0 is the work in hand, rebuilt by replaying its key log; above 0 are the
// former calculations or, with the equation panel open, the saved formulas, newest first.
#include <algorithm>
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const GraphCaption = "Graph";
const char* const DemoGraphCaption = "Demo Graph";

size_t paletteIndex(const Variant& index)
{
    return static_cast<size_t>(std::clamp(static_cast<int>(index.number()), 0, PaletteSize - 1));
}

}  // namespace

void KeyEngine::ScrForm_Change()
{
    LastEntry = EntryIndex;
    EqnState = eqn::None;
    EntryIndex = static_cast<int16_t>(std::clamp(face.ScrForm.Value(), 0, EntryRows - 1));
    const auto r = static_cast<size_t>(EntryIndex);
    enableForNewNumber();
    face.lblRead2.setVisible(false);
    Variant result = CalcResult[r];
    showValue(result);
    const ui::Color shade = ColorPalette[paletteIndex(CalcColor[r])];
    face.Readout.setBackColor(shade);
    face.lblFormula.setBackColor(shade);
    face.frameSlide.setVisible(false);
    Recording = false;
    TValueInput = false;
    FormulaInput = false;
    for (Face* key : {&face.cmdTvalue, &face.cmdTform, &face.cmdT})
        key->setBackColor(palette::PanelKey);

    if (r == 0)
        reviewCurrentWork();
    else if (!EqnOpen)
        reviewCalculation(r);
    else
        reviewFormula(r);

    face.txtScroll.setText(numeric::Format(static_cast<double>(face.ScrForm.Value()), "#0"));
    reviewKeys(r);
    if (!silent())
        Recording = true;
    if (r != 0)
        SavedReadout = face.Readout.Caption();

    if (r > 0 && r < WorkingRow) {
        const bool complete = EntryTable[r][column::EqnState].number() > eqn::Typing;
        face.cmdTsolve.setEnabled(complete);
        face.cmdTcalcu.setEnabled(complete);
        if (complete)
            face.cmdGraph.setEnabled(true);
        else
            EntryIndex = WorkingRow;
    }
    if (r == 0 || r == WorkingRow) {
        if (LastEntry == 0 || LastEntry == WorkingRow || (r == 0 && EntryTable[1][column::LastCode].number() < 2)) {
            face.cmdGraph.setCaption(DemoGraphCaption);
            face.cmdGraph.setFontSize(11);
        }
        face.cmdTsolve.setEnabled(false);
        face.cmdGraph.setEnabled(true);
        face.cmdTcalcu.setEnabled(EntryTable[r][column::LastCode].number() > 3);
    }
    if (EntryIndex == WorkingRow)
        face.cmdTsolve.setEnabled(false);
}

void KeyEngine::leaveReview(bool takesShown)
{
    if (EqnOpen || EntryIndex <= 0 || silent() || rowReplay || Replaying != 0)
        return;
    const std::string shown = SavedReadout;
    const bool take = takesShown && OrderCount <= 4;
    scrollReview(0);
    if (!take)
        return;
    // The key then finds what the new log's replay starts from (code 99).
    startKeyLog();
    EntryStartValue[0] = shown;
    disarmHypArc();
    clearForReplay();
    setReadout(shown);
}

void KeyEngine::reviewCurrentWork()
{
    if (!FormulaText.empty() && FormulaText.back() == '=')
        nextColour();
    const ui::Color shade = ColorPalette[static_cast<size_t>(std::clamp<int>(ColorIndex, 0, PaletteSize - 1))];
    face.Readout.setBackColor(shade);
    face.lblFormula.setBackColor(shade);
    // The colour number itself: a red of 1 to 7, black to the eye.
    face.Readout.setForeColor(static_cast<ui::Color>(ColorIndex));
    CalcColor[0] = ColorIndex;
    if (!EqnOpen) {
        // The replay leaves the work as its keys left it; digits typed before any operator
        // stay the number being typed, as Back would rebuild them.
        replayOrder(OrderCount);
        Recording = true;
        if (OrderCount < 4)
            clearForReplay();
    } else {
        InitialT = EntryTable[0][column::InitialT];
        showTValue();
        clearFormulaLine();
        face.lblFormula.setCaption("");
        clearForReplay();
    }
}

void KeyEngine::reviewCalculation(size_t r)
{
    if (!histogramGraph())
        outcome.graphMode = r == WorkingRow ? 2 : 0;
    face.lblFormula.setCaption(CalcText[r]);
    setReadout(CalcResult[r]);
    if (face.lblFormula.Caption().empty()) {
        face.frameSlide.setVisible(true);
        outcome.coverTimer = true;
        setReadout("0");
    }
    face.cmdOctal.setVisible(true);
    enableWholeNumberKeys(true);
}

void KeyEngine::reviewFormula(size_t r)
{
    const bool quarticGraph = histogramGraph();
    if (!quarticGraph)
        outcome.graphMode = r == WorkingRow ? 2 : 0;
    const auto& row = EntryTable[r];
    const int last = static_cast<int>(row[column::LastCode].number());
    if (last > 2) {
        EqnState = static_cast<int16_t>(row[column::EqnState].number());
        const ui::Color shade = ColorPalette[paletteIndex(row[column::Color])];
        face.Readout.setBackColor(shade);
        face.lblFormula.setBackColor(shade);
        InitialT = row[column::InitialT];
        showTValue();
        clearFormulaLine();
        FormulaText = EntryText[r];
        EquationText = FormulaText;
        face.cmdGraph.setCaption(GraphCaption);
        face.cmdGraph.setFontSize(12);
        setReadout("0");
        ReviewEqn = true;
        const int answers = std::clamp(static_cast<int>(row[column::AnswerCount].number()), 0, 11);
        if (answers != 0) {
            FormulaText = EntryText[r] + " 0 : Ans.";
            for (int j = 1; j <= answers; ++j)
                FormulaText += "#" + numeric::Str(j) + "=" +
                               numeric::Str(row[static_cast<size_t>(2 * j - 1)].number()) + "  ";
        } else if (!quarticGraph && r != WorkingRow) {  // the graph in hand is the entry's own
            FormulaText += " 0 : ";
        }
        for (int k = 0; k <= std::min(last, LogSlots - 1 - column::Log); ++k)
            KeyCopy[static_cast<size_t>(k)] = static_cast<int16_t>(row[static_cast<size_t>(column::Log + k)].number());
        const bool histogram = given.histogramCurve && r == WorkingRow;
        face.lblFormula.setCaption(histogram ? text::HistogramModeFormula : FormulaText);
    } else {
        face.frameSlide.setVisible(true);
        outcome.coverTimer = true;
        setReadout("0");
        face.cmdGraph.setCaption(DemoGraphCaption);
        face.cmdGraph.setFontSize(11);
    }
    face.cmdOctal.setVisible(false);
    enableWholeNumberKeys(false);
}

// Which number keys suit the value shown; a shown text that is no number suits none of them.
// The work in hand was rebuilt by its keys, which left the display as they would.
void KeyEngine::reviewKeys(size_t r)
{
    face.lblRead2.setVisible(false);
    face.cmdFract.setEnabled(false);
    face.cmdOctal.setEnabled(false);
    enableWholeNumberKeys(false);
    const bool rebuilt = r == 0 && !EqnOpen;
    if (face.Readout.Caption().empty()) {
        setReadout("0");
    } else {
        const auto x = numeric::CDbl(face.Readout.Caption());
        if (x && std::isfinite(*x) && !isWhole(*x)) {
            face.cmdFract.setEnabled(true);
            face.cmdOctal.setVisible(false);
        } else if (x && std::isfinite(*x) && !ExpEntry) {
            face.cmdOctal.setEnabled(true);
            enableWholeNumberKeys(true);
        }
    }
    if (face.lblFormula.Caption().empty() && !rebuilt)
        setReadout("0");
}

}  // namespace calc
