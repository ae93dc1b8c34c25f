// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Percent, π, 1/x, squares, cubes and their roots, the Pythagorean keys and the circle's area.
#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const PercentRefused = "% not work this case ";
const char* const Infinity = " + - infinity ";
const char* const ReciprocalOfZero = " Must not be 0 for 1/X ";
const char* const TooBig = "Sorry, Not Available (too big) !! ";
const char* const NegativeSquareRoot = "  Must be >= 0 for Square Root ";
const char* const AdjustT = "  Adjust the initial value T ";
const char* const PythaTooBig = " Sorry,  too big number !! ";

// The window's width while percent's result waits for "=": the function keys are hidden.
constexpr int PercentWidth = 7515;

}  // namespace

void KeyEngine::Percent_Click()
{
    leaveReview(true);
    if (!roomInLog())
        return;
    const auto which = percentKey();
    // The window stays as it is while a formula is evaluated.
    if (which && which->part && !silent()) {
        outcome.width(WidthRequest::Percent);
        face.Percent.setEnabled(false);
    }
}

void KeyEngine::percentRefused()
{
    message(PercentRefused);
    // A replay must not go on as if the key had acted.
    if (rowReplay || Replaying != 0)
        EvalError = true;
}

void KeyEngine::percentPrepared()
{
    prepareKey();
    record(token::Percent);
}

void KeyEngine::Pipi_Click()
{
    leaveReview(false);
    if (!roomInLog())
        return;
    prepareKey();
    record(token::Pi);
    pi();
}

void KeyEngine::refuse(const char* text)
{
    if (!silent())
        message(text);
}

void KeyEngine::piShown() { face.Readout.setForeColor(ink::Computed); }

void KeyEngine::Rever_Click()
{
    // The keys that test the display before they start read the value they will act on.
    leaveReview(true);
    const double x = ReadoutValue();
    if (!keymath::reciprocalDefined(x)) {
        // The zero comes back as it was typed ("0.", "-0"): the refusal is not recorded, so
        // a replay must find the display as the keys left it.
        const std::string typed = face.Readout.Caption();
        setReadout(Infinity);
        if (!silent())
            message(ReciprocalOfZero);
        setReadout(typed);
        EvalError = true;
        return;
    }
    if (!startFunction(token::Reciprocal, token::Reciprocal, Prepare::AtTheEnd))
        return;
    showFunction(keyValue(token::Reciprocal), " 1/x ");
    groupDisplayDigits();
}

void KeyEngine::Squar_Click()
{
    if (!startFunction(token::Square, token::SquareRoot))
        return;
    if (const auto y = keyValue(token::Square))
        showFunction(y, " ^2 ");
    else
        refuseTooBig(TooBig);
    groupDisplayDigits();
}

void KeyEngine::Cubi_Click()
{
    if (!startFunction(token::Cube, token::CubeRoot))
        return;
    if (const auto y = keyValue(token::Cube)) {
        showFunction(y, " ^3 ");
    } else {
        // A formula's replay fails without ending the calculation.
        if (silent()) {
            EvalError = true;
            return;
        }
        refuseTooBig(TooBig);
    }
    groupDisplayDigits();
}

void KeyEngine::SqRt_Click()
{
    leaveReview(true);
    if (!keymath::squareRootDefined(ReadoutValue())) {
        // Refused before anything else: neither prepared nor recorded, and the display keeps
        // its text (a number being typed stays as typed), so a replay finds it as it was.
        if (!silent())
            message(NegativeSquareRoot);
        if (EqnState == eqn::Typing)
            message(AdjustT);
        EvalError = true;
        return;
    }
    if (!startFunction(token::SquareRoot, -1))
        return;
    if (const auto y = keyValue(token::SquareRoot))
        showFunction(y, " ^1/2 ");
    else
        refuseSquareRoot();
    groupDisplayDigits();
}

void KeyEngine::CuR_Click()
{
    if (!startFunction(token::CubeRoot, token::Cube))
        return;
    showFunction(keyValue(token::CubeRoot), " ^1/3 ");
    groupDisplayDigits();
}

void KeyEngine::cmdPythaOne_Click()
{
    if (!startFunction(token::PythaOne, -1))
        return;
    const double x = ReadoutValue();
    const auto y = keyValue(token::PythaOne);
    if (!y)
        return refuseTooBig(PythaTooBig);
    showPythagorean(*y, x * x <= 1 ? " sqrt(1-X2) " : " sqrt(X2-1) ");
}

void KeyEngine::cmdPythaPlus_Click()
{
    if (!startFunction(token::PythaPlus, -1))
        return;
    const auto y = keyValue(token::PythaPlus);
    if (!y)
        return refuseTooBig(PythaTooBig);
    showPythagorean(*y, " sqrt(1+X2) ");
}

// The Pythagorean keys end the key before they tag the formula line, and add no value in
// braces.
void KeyEngine::showPythagorean(double y, const char* tag)
{
    if (!FuncShown)
        writeFunctionValue(Variant(face.Readout.Caption()));
    Variant shown = y;
    showValue(shown);
    settleResult();
    if (!silent()) {
        FormulaText += tag;
        face.lblFormula.setCaption(FormulaText);
    }
}

void KeyEngine::cmdArea_Click()
{
    if (!startFunction(token::Area, -1))
        return;
    if (const auto y = keyValue(token::Area))
        showFunction(y, " PiD2/4 ");
    else
        refuseTooBig(TooBig);
    groupDisplayDigits();
}

}  // namespace calc
