// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's opening and the equation panel's keys do to the engine: its constants and
// setting at each opening, equation mode opened and closed, and the key log started afresh for a
// formula in T or for a value of T.
#include <cmath>
#include <cstddef>
#include <iterator>

#include "calc/engine/key_engine.h"
#include "calc/palette.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const DemoGraph = "Demo Graph";
// " Function / Formula / Equation f(T) : ", 45 blanks, then the prompt.
const std::string PanelPrompt = " Function / Formula / Equation f(T) : " + std::string(45, ' ') +
                                "   Input  f(T)  /  T-value.       * x, y  not variable here";
const char* const FormulaPrompt = " Input  f(T),  end with  =";
const char* const TValuePrompt = " Input T-value, end with = .";

constexpr int FirstLogCopy = 100;  // "Y=f(T)" empties KeyCopy(0) to KeyCopy(99)

}  // namespace

void KeyEngine::load(const KeypadFace& designed)
{
    face = designed;
    PiValue = std::atan(1.0) * 4;
    TwoPi = 6.28318530717959;
    PiLow = 3.141592653588;
    PiHigh = 3.141592653591;

    for (size_t j = 0; j <= MemoryCount; ++j) {
        if (std::abs(Memories[j].number()) < 1e-12)
            Memories[j] = Variant::ofInteger(0);
    }

    ColorIndex = 3;
    for (size_t i = 0; i < std::size(palette::Cycle); ++i) {
        ColorPalette[i] = palette::Cycle[i].display;
        ColorPalette2[i] = std::to_string(palette::Cycle[i].window);
    }

    DegreeMode = true;
    face.cmdDelete.setEnabled(true);
    face.CancelEntry.setEnabled(true);
    face.cmdExp.setEnabled(true);

    face.window.setBackColor(
        static_cast<ui::Color>(numeric::Val(ColorPalette2[static_cast<size_t>(ColorIndex)]).value_or(0)));
    face.Readout.setBackColor(ColorPalette[static_cast<size_t>(ColorIndex)]);

    scrMem_Change();

    scrollReview(0);
    EntryIndex = 0;

    InitialT = Variant::ofInteger(1);
    face.cmdTvalue.setCaption(" T=" + numeric::Str(1));
    TValueShown = InitialT;
    EntryTable[0][column::InitialT] = InitialT;

    Eps13 = 1 / 1e13;
    Big13 = 1e13;
    Eps11 = 1 / 1e11;

    EqnOpen = false;
    Replaying = 0;
    face.cmdT.setVisible(false);
    face.frmEquation.setVisible(false);
    DomainBusy = 0;

    face.cmdOctal.setVisible(true);
    face.cmdOctal.setEnabled(true);
    enableWholeNumberKeys(true);

    // The kept file carries the line without its numbers' values: a reopen files the line as
    // the next run would.
    FormulaNumbers.clear();
    Cancel_Click();

    EvalError = false;
    DomainErrorCount = 0;
    LastEntry = 0;
}

void KeyEngine::openEquationPanel()
{
    EqnState = eqn::None;
    Cancel_Click();
    EqnOpen = true;

    face.frmEquation.setVisible(true);
    face.cmdT.setVisible(true);
    face.frameSlide.setVisible(false);
    face.cmdTsolve.setEnabled(false);
    face.cmdTcalcu.setEnabled(false);
    face.cmdGraph.setCaption(DemoGraph);
    face.cmdGraph.setFontSize(11);
    face.cmdGraph.setEnabled(true);

    face.lblFormula.setCaption(PanelPrompt);
    clearFormulaLine();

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
}

void KeyEngine::closeEquationPanel()
{
    EqnState = eqn::None;
    Cancel_Click();
    enableWholeNumberKeys(true);
    face.Percent.setVisible(true);
    face.cmdRaDeg.setEnabled(true);

    EqnOpen = false;
    EqnState = eqn::None;
    // The calculator's own work is the entry in use again. CA set the review bar to 0, but
    // where the bar stood at 0 already its Change did not say so, and the next key would
    // take the formula row for a reviewed calculation.
    EntryIndex = 0;

    face.frmEquation.setVisible(false);
    // The T key shares its place with %: it goes with the panel, or % stays covered.
    face.cmdT.setVisible(false);
    face.cmdOctal.setVisible(true);
    face.cmdFract.setVisible(true);
    face.cmdGraph.setCaption(DemoGraph);
    face.cmdGraph.setFontSize(11);
}

void KeyEngine::cmdTform_Click()
{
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
    clearFormulaLine();
    face.lblFormula.setCaption(FormulaPrompt);
}

void KeyEngine::cmdTvalue_Click()
{
    TValueInput = true;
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
    face.lblFormula.setCaption(TValuePrompt);
    clearFormulaLine();

    face.frameSlide.setVisible(false);
    face.cmdT.setEnabled(false);
    face.cmdT.setBackColor(palette::PanelKey);
    setReadout("0");
    startKeyLog();
}

}  // namespace calc
