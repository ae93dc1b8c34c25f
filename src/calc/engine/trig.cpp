// The six trigonometric keys and the circular and hyperbolic routines, plain and inverse: the
// routines' values and refusals come from key_math; here they reach the display, the formula
// line and CA.
#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"

namespace calc {

keymath::Angles KeyEngine::angles() const { return {DegreeMode, PiValue, TwoPi, PiLow, PiHigh}; }

Variant KeyEngine::showRoutine(const keymath::Routine& r)
{
    if (r.argValue)
        ArgValue = *r.argValue;
    if (r.refused()) {
        // A refused argument shows the function's definition behind the message.
        if (r.slide == keymath::Slide::HiddenAlways)
            face.frameSlide.setVisible(false);
        if (r.definition && (r.definitionEveryState || !silent())) {
            if (r.slide != keymath::Slide::Kept)
                face.frameSlide.setVisible(false);
            face.lblFormula.setCaption(r.definition);
        }
        if (!silent())
            message(r.refusal);
        Cancel_Click();
        return {};
    }
    if (r.tag) {
        if (!silent())
            FormulaText += r.tag;
        if (r.refreshAlways || !silent())
            face.lblFormula.setCaption(FormulaText);
    }
    Variant shown = r.value;
    showValue(shown);
    return r.value;
}

void KeyEngine::trigKey(int16_t code, const TrigRoutines& routines, bool tanKey)
{
    leaveReview(true);
    if (!roomInLog())
        return;
    record(code);
    if (tanKey && face.Readout.Caption().empty())
        setReadout("0");
    newCalculationTest();
    if (!FuncShown)
        writeFunctionValue(Variant(face.Readout.Caption()));
    EvalError = false;
    const TrigRoutine routine =
        HypOn ? (ArcOn ? routines.arcHyp : routines.hyp) : (ArcOn ? routines.arc : routines.plain);
    (this->*routine)(Variant(face.Readout.Caption()));
    if (EvalError) {
        Cancel_Click();
    } else {
        formulaFunctionValue(Variant(face.Readout.Caption()));
        settleResult();
    }
    if (tanKey)
        groupDisplayDigits();
}

void KeyEngine::SSin_Click() { trigKey(token::Sin, {&KeyEngine::ZSIN, &KeyEngine::ZAsin, &KeyEngine::ZsinH, &KeyEngine::zAsinH}); }
void KeyEngine::Ccos_Click() { trigKey(token::Cos, {&KeyEngine::ZCOS, &KeyEngine::ZAcos, &KeyEngine::ZcosH, &KeyEngine::zAcosH}); }
void KeyEngine::Ttan_Click()
{
    trigKey(token::Tan, {&KeyEngine::ZTAN, &KeyEngine::ZAtan, &KeyEngine::ZtanH, &KeyEngine::zAtanH}, true);
}
void KeyEngine::Cotan_Click() { trigKey(token::Cot, {&KeyEngine::ZCOT, &KeyEngine::ZAcot, &KeyEngine::ZcotH, &KeyEngine::zAcotH}); }
void KeyEngine::Secant_Click() { trigKey(token::Sec, {&KeyEngine::ZSEC, &KeyEngine::ZAsec, &KeyEngine::ZsecH, &KeyEngine::zAsecH}); }
void KeyEngine::Cosec_Click() { trigKey(token::Csc, {&KeyEngine::ZCSC, &KeyEngine::ZAcsc, &KeyEngine::ZcscH, &KeyEngine::zAcscH}); }

Variant KeyEngine::ZSIN(const Variant& x) { return showRoutine(keymath::sine(x, angles())); }
Variant KeyEngine::ZCOS(const Variant& x) { return showRoutine(keymath::cosine(x, angles())); }
Variant KeyEngine::ZTAN(const Variant& x) { return showRoutine(keymath::tangent(x, angles())); }
Variant KeyEngine::ZCOT(const Variant& x) { return showRoutine(keymath::cotangent(x, angles())); }
Variant KeyEngine::ZSEC(const Variant& x) { return showRoutine(keymath::secant(x, angles())); }
Variant KeyEngine::ZCSC(const Variant& x) { return showRoutine(keymath::cosecant(x, angles())); }
Variant KeyEngine::ZAsin(const Variant& x) { return showRoutine(keymath::arcSine(x, angles())); }
Variant KeyEngine::ZAcos(const Variant& x) { return showRoutine(keymath::arcCosine(x, angles())); }
Variant KeyEngine::ZAtan(const Variant& x) { return showRoutine(keymath::arcTangent(x, angles())); }
Variant KeyEngine::ZAcot(const Variant& x) { return showRoutine(keymath::arcCotangent(x, angles())); }
Variant KeyEngine::ZAsec(const Variant& x) { return showRoutine(keymath::arcSecant(x, angles())); }
Variant KeyEngine::ZAcsc(const Variant& x) { return showRoutine(keymath::arcCosecant(x, angles())); }
Variant KeyEngine::ZsinH(const Variant& x) { return showRoutine(keymath::hyperbolicSine(x)); }
Variant KeyEngine::ZcosH(const Variant& x) { return showRoutine(keymath::hyperbolicCosine(x)); }
Variant KeyEngine::ZtanH(const Variant& x) { return showRoutine(keymath::hyperbolicTangent(x)); }
Variant KeyEngine::ZcotH(const Variant& x) { return showRoutine(keymath::hyperbolicCotangent(x)); }
Variant KeyEngine::ZsecH(const Variant& x) { return showRoutine(keymath::hyperbolicSecant(x)); }
Variant KeyEngine::ZcscH(const Variant& x) { return showRoutine(keymath::hyperbolicCosecant(x)); }
Variant KeyEngine::zAsinH(const Variant& x) { return showRoutine(keymath::areaHyperbolicSine(x)); }
Variant KeyEngine::zAcosH(const Variant& x) { return showRoutine(keymath::areaHyperbolicCosine(x)); }
Variant KeyEngine::zAtanH(const Variant& x) { return showRoutine(keymath::areaHyperbolicTangent(x)); }
Variant KeyEngine::zAcotH(const Variant& x) { return showRoutine(keymath::areaHyperbolicCotangent(x)); }
Variant KeyEngine::zAsecH(const Variant& x) { return showRoutine(keymath::areaHyperbolicSecant(x)); }
Variant KeyEngine::zAcscH(const Variant& x) { return showRoutine(keymath::areaHyperbolicCosecant(x)); }

}  // namespace calc
