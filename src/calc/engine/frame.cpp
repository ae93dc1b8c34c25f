// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame every one-operand key follows: prepare, undo after the inverse key, record, start
// a new calculation after "=", write the operand, compute, show, tag, end the key.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"
#include "calc/messages.h"

namespace calc {

bool KeyEngine::startFunction(int16_t code, int16_t inverse, Prepare prepare)
{
    leaveReview(true);
    // Right after its inverse the key runs Back, so the earlier value returns exactly. The
    // display is then what the replay left, a number being typed included: no regrouping.
    // A saved formula holds such a pair only when typing did not undo it: it computes.
    if (!rowReplay && inverse >= 0 && lastCode() == inverse && logCount() >= 5) {
        if (prepare == Prepare::First)
            prepareKey();
        cmdBack_Click();
        return false;
    }
    if (!roomInLog())
        return false;
    if (prepare != Prepare::AtTheEnd)
        prepareKey();
    record(code);
    newCalculationTest();
    return true;
}

std::optional<double> KeyEngine::keyValue(int16_t code) const
{
    const auto y = keymath::functionValue(code, HypOn, ArcOn, angles(), face.Readout.Caption(), ReadoutValue());
    if (!y)
        return std::nullopt;
    return y->number();
}

bool KeyEngine::showFunction(std::optional<double> y, const char* tag, bool tagAlways)
{
    return functionResult(y, tag, tagAlways);
}

void KeyEngine::functionOperandWritten()
{
    if (!FuncShown)
        writeFunctionValue(Variant(face.Readout.Caption()));
}

bool KeyEngine::showResult(std::optional<double> y, const char* tag, bool tagAlways)
{
    // Only a value the display can hold goes on (1/x of a subnormal, a percent near the limit).
    if (!y || !std::isfinite(*y)) {
        refuseTooBig(text::SorryNotAvailable);
        return false;
    }
    Variant shown = *y;
    showValue(shown);
    if (tag && (tagAlways || !silent())) {
        FormulaText += tag;
        formulaFunctionValue(Variant(face.Readout.Caption()));
    }
    return true;
}

void KeyEngine::refuseTooBig(const char* text)
{
    if (!silent())
        message(text);
    Cancel_Click();
}

}  // namespace calc
