// After every key the calculator enables exactly the keys that may follow; each new
// calculation takes the next of seven colours; every key starts with the same preparation.
#include <cmath>

#include "calc/engine/kavocalc.h"
#include "numeric/text.h"

namespace calc {

namespace {
constexpr ui::Color KeyGrey = 0xC0C0C0;
constexpr ui::Color TKeyRest = 0x80CCFF;
constexpr ui::Color TKeyActive = 0x0080FF;
}  // namespace

// Fraction for a value that is not whole; octal, hex, n!, nCr and nPr for a whole one.
void KavoCalc::numberViewRule(bool applyRule)
{
    const auto x = numeric::CDbl(Readout.Caption());
    const bool whole = applyRule && x && std::isfinite(*x) && std::floor(*x) == *x;
    const bool fraction = applyRule && x && !whole;
    cmdFract.setEnabled(fraction);
    if (fraction) {
        cmdOctal.setVisible(false);
        cmdOctal.setEnabled(false);
    } else {
        cmdOctal.setEnabled(whole);
    }
    nFac.setEnabled(whole);
    Operator[5].setEnabled(whole);
    Operator[6].setEnabled(whole);
}

void KavoCalc::pubEnableA()
{
    if (Readout.Caption().empty())
        setReadout("0");
    if (silent())
        return;
    cmdDelete.setEnabled(true);
    CancelEntry.setEnabled(true);
    if (!ExpEntry && ReadoutValue() != 0)
        cmdExp.setEnabled(true);
    for (int i = 0; i <= 9; ++i) {
        if (!AssistBusy)
            Number[static_cast<size_t>(i)].setEnabled(true);
    }
    cmdDeci.setEnabled(DecimalTyped == 0);
    Sign.setEnabled(true);
    Pipi.setEnabled(false);
    cmdPaste.setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        MMMout[static_cast<size_t>(i)].setEnabled(AssistBusy);
    LoopI = 5;
    cmdOpenP.setEnabled(false);
    lblRead2.setVisible(false);
    if (!EqnOpen) {
        cmdOctal.setVisible(true);
        numberViewRule(!ExpEntry);
    }
    cmdT.setEnabled(false);
    cmdT.setBackColor(TKeyRest);
}

void KavoCalc::pubEnableB()
{
    if (Readout.Caption().empty())
        setReadout("0");
    if (silent())
        return;
    ExpEntry = false;
    DecimalTyped = 0;
    cmdDelete.setEnabled(false);
    CancelEntry.setEnabled(false);
    cmdExp.setEnabled(false);
    for (int i = 0; i <= 9; ++i)
        Number[static_cast<size_t>(i)].setEnabled(true);
    cmdDeci.setEnabled(true);
    Sign.setEnabled(true);
    Pipi.setEnabled(true);
    cmdPaste.setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        MMMout[static_cast<size_t>(i)].setEnabled(true);
    LoopI = 5;
    cmdOpenP.setEnabled(true);
    if (!EqnOpen) {
        lblRead2.setVisible(false);
        cmdOctal.setVisible(true);
        numberViewRule(numeric::IsNumeric(Readout.Caption()));
    }
    if (EqnState == 3) {
        cmdT.setEnabled(true);
        cmdT.setBackColor(TKeyActive);
    }
}

void KavoCalc::pubEnableD()
{
    if (Readout.Caption().empty())
        setReadout("0");
    if (silent())
        return;
    ExpEntry = false;
    DecimalTyped = 0;
    cmdDelete.setEnabled(false);
    CancelEntry.setEnabled(true);
    cmdExp.setEnabled(false);
    for (int i = 0; i <= 9; ++i) {
        if (!AssistBusy)
            Number[static_cast<size_t>(i)].setEnabled(false);
    }
    cmdDeci.setEnabled(false);
    Sign.setEnabled(true);
    Pipi.setEnabled(false);
    cmdPaste.setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        MMMout[static_cast<size_t>(i)].setEnabled(AssistBusy);
    LoopI = 5;
    cmdOpenP.setEnabled(false);
    if (!EqnOpen) {
        lblRead2.setVisible(false);
        numberViewRule(true);
    }
    if (EqnState == 3) {
        cmdT.setEnabled(false);
        cmdT.setBackColor(TKeyRest);
    }
}

void KavoCalc::pubCOLOR()
{
    if (Replaying != 0)
        return;
    if (!(ColorPending || !EqnOpen || EqnState < 4))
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
    if (silent())
        return;
    if (DomainBusy == 0 && !AssistBusy && !FormulaInput && EqnState < 5 && !TValueInput && EqnOpen &&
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
    if (OrderCount < 1 || Order[static_cast<size_t>(OrderCount - 1)] != token::T) {
        ArcOn = false;
        cmdArc.setBackColor(KeyGrey);
        HypOn = false;
        cmdHyp.setBackColor(KeyGrey);
        frameRD.setVisible(true);
    }
    EvalError = false;
    if (!forValue)
        FractShown = 0;
    else if (EqnState == 3 && OrderCount == 3)
        lblFormula.setCaption("");
}

void KavoCalc::PubSetting() { prepare(false); }
void KavoCalc::PubSettingB() { prepare(true); }

}  // namespace calc
