// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six trigonometric keys and the circular and hyperbolic routines, plain and inverse: the
// routines' values and refusals come from key_math, which picks the routine by Hyp and Arc as
// a formula's program does; here they reach the display, the formula line and CA.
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

void KeyEngine::trigKey(int16_t code)
{
    leaveReview(true);
    if (!roomInLog())
        return;
    record(code);
    trigonometric(code);
    if (code == token::Tan)
        groupDisplayDigits();
}

bool KeyEngine::showTrigonometric(int16_t code, bool hyp, bool arc)
{
    EvalError = false;
    showRoutine(*keymath::trigRoutine(code, hyp, arc, Variant(face.Readout.Caption()), angles()));
    if (EvalError) {
        Cancel_Click();
        return false;
    }
    return true;
}

void KeyEngine::trigonometricShown() { formulaFunctionValue(Variant(face.Readout.Caption())); }

void KeyEngine::SSin_Click() { trigKey(token::Sin); }
void KeyEngine::Ccos_Click() { trigKey(token::Cos); }
void KeyEngine::Ttan_Click() { trigKey(token::Tan); }
void KeyEngine::Cotan_Click() { trigKey(token::Cot); }
void KeyEngine::Secant_Click() { trigKey(token::Sec); }
void KeyEngine::Cosec_Click() { trigKey(token::Csc); }

// The routines one by one, for the aids.
Variant KeyEngine::sine(const Variant& x) { return showRoutine(keymath::sine(x, angles())); }
Variant KeyEngine::cosine(const Variant& x) { return showRoutine(keymath::cosine(x, angles())); }
Variant KeyEngine::tangent(const Variant& x) { return showRoutine(keymath::tangent(x, angles())); }
Variant KeyEngine::cotangent(const Variant& x) { return showRoutine(keymath::cotangent(x, angles())); }
Variant KeyEngine::secant(const Variant& x) { return showRoutine(keymath::secant(x, angles())); }
Variant KeyEngine::cosecant(const Variant& x) { return showRoutine(keymath::cosecant(x, angles())); }
Variant KeyEngine::arcSine(const Variant& x) { return showRoutine(keymath::arcSine(x, angles())); }
Variant KeyEngine::arcCosine(const Variant& x) { return showRoutine(keymath::arcCosine(x, angles())); }
Variant KeyEngine::arcTangent(const Variant& x) { return showRoutine(keymath::arcTangent(x, angles())); }
Variant KeyEngine::arcCotangent(const Variant& x) { return showRoutine(keymath::arcCotangent(x, angles())); }
Variant KeyEngine::arcSecant(const Variant& x) { return showRoutine(keymath::arcSecant(x, angles())); }
Variant KeyEngine::arcCosecant(const Variant& x) { return showRoutine(keymath::arcCosecant(x, angles())); }
Variant KeyEngine::hyperbolicSine(const Variant& x) { return showRoutine(keymath::hyperbolicSine(x)); }
Variant KeyEngine::hyperbolicCosine(const Variant& x) { return showRoutine(keymath::hyperbolicCosine(x)); }
Variant KeyEngine::hyperbolicTangent(const Variant& x) { return showRoutine(keymath::hyperbolicTangent(x)); }
Variant KeyEngine::hyperbolicCotangent(const Variant& x) { return showRoutine(keymath::hyperbolicCotangent(x)); }
Variant KeyEngine::hyperbolicSecant(const Variant& x) { return showRoutine(keymath::hyperbolicSecant(x)); }
Variant KeyEngine::hyperbolicCosecant(const Variant& x) { return showRoutine(keymath::hyperbolicCosecant(x)); }
Variant KeyEngine::areaHyperbolicSine(const Variant& x) { return showRoutine(keymath::areaHyperbolicSine(x)); }
Variant KeyEngine::areaHyperbolicCosine(const Variant& x) { return showRoutine(keymath::areaHyperbolicCosine(x)); }
Variant KeyEngine::areaHyperbolicTangent(const Variant& x) { return showRoutine(keymath::areaHyperbolicTangent(x)); }
Variant KeyEngine::areaHyperbolicCotangent(const Variant& x) { return showRoutine(keymath::areaHyperbolicCotangent(x)); }
Variant KeyEngine::areaHyperbolicSecant(const Variant& x) { return showRoutine(keymath::areaHyperbolicSecant(x)); }
Variant KeyEngine::areaHyperbolicCosecant(const Variant& x) { return showRoutine(keymath::areaHyperbolicCosecant(x)); }

}  // namespace calc
