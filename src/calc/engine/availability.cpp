// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// After every key the calculator enables exactly the keys that may follow; each new
// calculation takes the next of seven colours; every key starts with the same preparation.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/text.h"

namespace calc {

void KeyEngine::enableWholeNumberKeys(bool enabled)
{
    face.nFac.setEnabled(enabled);
    face.Operator[op::Combi].setEnabled(enabled);
    face.Operator[op::Permute].setEnabled(enabled);
}

void KeyEngine::enablePowerKeys(bool enabled)
{
    for (int i = op::FirstPower; i <= op::Last; ++i)
        face.Operator[static_cast<size_t>(i)].setEnabled(enabled);
}

// Fraction for a value that is not whole; octal, hex, n!, nCr and nPr for a whole one.
void KeyEngine::numberViewRule(bool applyRule)
{
    const auto x = numeric::CDbl(face.Readout.Caption());
    const bool whole = applyRule && x && std::isfinite(*x) && isWhole(*x);
    const bool fraction = applyRule && x && !whole;
    face.cmdFract.setEnabled(fraction);
    if (fraction) {
        face.cmdOctal.setVisible(false);
        face.cmdOctal.setEnabled(false);
    } else {
        face.cmdOctal.setEnabled(whole);
    }
    enableWholeNumberKeys(whole);
}

// The three situations of an entry share one frame; the table of which key is enabled
// differs by situation.
void KeyEngine::enableKeys(EntrySituation situation)
{
    if (face.Readout.Caption().empty())
        setReadout("0");
    if (silent())
        return;
    const bool typing = situation == EntrySituation::Typing;
    const bool fresh = situation == EntrySituation::NewNumber;
    const bool complete = situation == EntrySituation::Complete;
    if (!typing) {
        ExpEntry = false;
        DecimalTyped = 0;
    }
    face.cmdDelete.setEnabled(typing);
    face.CancelEntry.setEnabled(!fresh);
    if (!typing)
        face.cmdExp.setEnabled(false);
    else if (!ExpEntry && ReadoutValue() != 0)
        face.cmdExp.setEnabled(true);
    // While a calculus aid runs, the digits keep their state and the recall keys stay usable.
    for (int i = 0; i <= 9; ++i)
        if (fresh || !given.assistBusy)
            face.Number[static_cast<size_t>(i)].setEnabled(!complete);
    face.cmdDeci.setEnabled(typing ? DecimalTyped == 0 : fresh);
    face.Sign.setEnabled(true);
    face.Pipi.setEnabled(fresh);
    face.cmdPaste.setEnabled(fresh);
    for (int i = 1; i <= 4; ++i)
        face.MMMout[static_cast<size_t>(i)].setEnabled(fresh || given.assistBusy);
    face.cmdOpenP.setEnabled(fresh);
    if (typing || !EqnOpen)
        face.lblRead2.setVisible(false);
    if (!EqnOpen) {
        if (!complete)
            face.cmdOctal.setVisible(true);
        numberViewRule(typing ? !ExpEntry : fresh ? numeric::IsNumeric(face.Readout.Caption()) : true);
    }
    if (typing || EqnState == eqn::Typing) {
        face.cmdT.setEnabled(fresh);
        face.cmdT.setBackColor(fresh ? palette::TKeyActive : palette::PanelKey);
    }
}

void KeyEngine::enableForTyping() { enableKeys(EntrySituation::Typing); }
void KeyEngine::enableForNewNumber() { enableKeys(EntrySituation::NewNumber); }
void KeyEngine::enableForResult() { enableKeys(EntrySituation::Complete); }

void KeyEngine::nextColour()
{
    if (Replaying != 0)
        return;
    if (!(ColorPending || !EqnOpen || EqnState < eqn::Complete))
        return;
    ColorIndex = static_cast<int16_t>(ColorIndex + 1 > 7 ? 1 : ColorIndex + 1);
    const auto index = static_cast<size_t>(ColorIndex);
    face.window.setBackColor(static_cast<ui::Color>(numeric::Val(ColorPalette2[index]).value_or(0)));
    face.Readout.setBackColor(ColorPalette[index]);
    face.lblFormula.setBackColor(ColorPalette[index]);
    CalcColor[0] = ColorIndex;
}

void KeyEngine::prepare(bool forValue)
{
    face.cmdBack.setEnabled(true);
    disarmUnlessAfterT();
    if (silent())
        return;
    if (DomainBusy == 0 && !given.assistBusy && !FormulaInput && !silent() && !TValueInput && EqnOpen &&
        OrderCount < 4) {
        scrollReview(0);
        ColorPending = true;
        nextColour();
    }
    face.frameSlide.setVisible(false);
    if (EqnOpen && ReviewEqn) {
        const auto last = EntryTable[static_cast<size_t>(EntryIndex)][column::LastCode].number();
        if (last >= 0 && last < LogSlots && KeyCopy[static_cast<size_t>(last)] == token::Equals) {
            clearFormulaLine();
            ReviewEqn = false;
        }
    }
    EvalError = false;
    if (!forValue)
        FractShown = 0;
    else if (EqnState == eqn::Typing && OrderCount == 3)
        face.lblFormula.setCaption("");
}

void KeyEngine::disarmHypArc()
{
    ArcOn = false;
    face.cmdArc.setBackColor(palette::KeyGrey);
    HypOn = false;
    face.cmdHyp.setBackColor(palette::KeyGrey);
    face.frameRD.setVisible(true);
}

void KeyEngine::prepareKey() { prepare(false); }
void KeyEngine::prepareForValue() { prepare(true); }

void KeyEngine::showBusy(bool busy)
{
    face.cmdBack.setCaption(busy ? "Pls Wait." : "Back");
    face.cmdBack.setBackColor(busy ? palette::UnitOn : palette::KeyGrey);
}

void KeyEngine::closeNumberViews()
{
    face.lblRead2.setVisible(false);
    face.cmdFract.setEnabled(false);
    face.cmdOctal.setVisible(true);
    face.cmdOctal.setEnabled(false);
    enableWholeNumberKeys(false);
}

}  // namespace calc
