// After every key the calculator enables exactly the keys that may follow; each new
// calculation takes the next of seven colours; every key starts with the same preparation.
#include <cmath>

#include "calc/engine/kavocalc.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/text.h"

namespace calc {

void KavoCalc::enableWholeNumberKeys(bool enabled)
{
    nFac.setEnabled(enabled);
    Operator[op::Combi].setEnabled(enabled);
    Operator[op::Permute].setEnabled(enabled);
}

void KavoCalc::enablePowerKeys(bool enabled)
{
    for (int i = op::FirstPower; i <= op::Last; ++i)
        Operator[static_cast<size_t>(i)].setEnabled(enabled);
}

// Fraction for a value that is not whole; octal, hex, n!, nCr and nPr for a whole one.
void KavoCalc::numberViewRule(bool applyRule)
{
    const auto x = numeric::CDbl(Readout.Caption());
    const bool whole = applyRule && x && std::isfinite(*x) && isWhole(*x);
    const bool fraction = applyRule && x && !whole;
    cmdFract.setEnabled(fraction);
    if (fraction) {
        cmdOctal.setVisible(false);
        cmdOctal.setEnabled(false);
    } else {
        cmdOctal.setEnabled(whole);
    }
    enableWholeNumberKeys(whole);
}

// The three situations of an entry share one frame; the table of which key is enabled
// differs by situation.
void KavoCalc::enableKeys(EntrySituation situation)
{
    if (Readout.Caption().empty())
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
    cmdDelete.setEnabled(typing);
    CancelEntry.setEnabled(!fresh);
    if (!typing)
        cmdExp.setEnabled(false);
    else if (!ExpEntry && ReadoutValue() != 0)
        cmdExp.setEnabled(true);
    // While a calculus aid runs, the digits keep their state and the recall keys stay usable.
    for (int i = 0; i <= 9; ++i)
        if (fresh || !AssistBusy)
            Number[static_cast<size_t>(i)].setEnabled(!complete);
    cmdDeci.setEnabled(typing ? DecimalTyped == 0 : fresh);
    Sign.setEnabled(true);
    Pipi.setEnabled(fresh);
    cmdPaste.setEnabled(fresh);
    for (int i = 1; i <= 4; ++i)
        MMMout[static_cast<size_t>(i)].setEnabled(fresh || AssistBusy);
    cmdOpenP.setEnabled(fresh);
    if (typing || !EqnOpen)
        lblRead2.setVisible(false);
    if (!EqnOpen) {
        if (!complete)
            cmdOctal.setVisible(true);
        numberViewRule(typing ? !ExpEntry : fresh ? numeric::IsNumeric(Readout.Caption()) : true);
    }
    if (typing || EqnState == eqn::Typing) {
        cmdT.setEnabled(fresh);
        cmdT.setBackColor(fresh ? palette::TKeyActive : palette::PanelKey);
    }
}

void KavoCalc::pubEnableA() { enableKeys(EntrySituation::Typing); }
void KavoCalc::pubEnableB() { enableKeys(EntrySituation::NewNumber); }
void KavoCalc::pubEnableD() { enableKeys(EntrySituation::Complete); }

void KavoCalc::pubCOLOR()
{
    if (Replaying != 0)
        return;
    if (!(ColorPending || !EqnOpen || EqnState < eqn::Complete))
        return;
    ColorIndex = static_cast<int16_t>(ColorIndex + 1 > 7 ? 1 : ColorIndex + 1);
    const auto index = static_cast<size_t>(ColorIndex);
    setBackColor(static_cast<ui::Color>(numeric::Val(ColorPalette2[index]).value_or(0)));
    Readout.setBackColor(ColorPalette[index]);
    lblFormula.setBackColor(ColorPalette[index]);
    CalcColor[0] = ColorIndex;
}

void KavoCalc::prepare(bool forValue)
{
    cmdBack.setEnabled(true);
    // Hyp and Arc serve one key, also in a formula's replay, or a later key of the formula
    // would take them; after T they wait for the function key that follows.
    if (lastCode() != token::T)
        disarmHypArc();
    if (silent())
        return;
    if (DomainBusy == 0 && !AssistBusy && !FormulaInput && !silent() && !TValueInput && EqnOpen &&
        OrderCount < 4) {
        ScrForm.setValue(0);
        ColorPending = true;
        pubCOLOR();
    }
    frameSlide.setVisible(false);
    if (EqnOpen && ReviewEqn) {
        const auto last = EntryTable[static_cast<size_t>(EntryIndex)][column::LastCode].number();
        if (last >= 0 && last < LogSlots && KeyCopy[static_cast<size_t>(last)] == token::Equals) {
            FormulaText.clear();
            ReviewEqn = false;
        }
    }
    EvalError = false;
    if (!forValue)
        FractShown = 0;
    else if (EqnState == eqn::Typing && OrderCount == 3)
        lblFormula.setCaption("");
}

void KavoCalc::disarmHypArc()
{
    ArcOn = false;
    cmdArc.setBackColor(palette::KeyGrey);
    HypOn = false;
    cmdHyp.setBackColor(palette::KeyGrey);
    frameRD.setVisible(true);
}

void KavoCalc::PubSetting() { prepare(false); }
void KavoCalc::PubSettingB() { prepare(true); }

}  // namespace calc
