// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The power class of the evaluator: nCr, nPr, x^y, LogxY, the two Pythagorean keys and
// x^(1/y). Each returns its value (from key_math) or refuses through CA, and ends with the end
// test.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"
#include "calc/operators.h"

namespace calc {

namespace {
const char* const TooBigTail = "  Sorry, Too Big, Not Available !!!! =";
}  // namespace

void KeyEngine::endTest()
{
    if (EvalError)
        Cancel_Click();
}

void KeyEngine::tooBig(const char* text)
{
    message(text);
    // Started by "=", the failed calculation is filed with its verdict.
    if (!FormulaText.empty() && FormulaText.back() == '=')
        FormulaText += TooBigTail;
    Cancel_Click();
}

void KeyEngine::refuse(const keymath::Operation& o)
{
    using Refusal = keymath::Operation::Refusal;
    switch (o.refusal) {
    case Refusal::None: break;
    case Refusal::Plain:
        if (o.help)
            face.lblFormula.setCaption(o.help());
        refuseOperation(o.message, o.messageEveryState);
        break;
    case Refusal::TooBig: tooBig(o.message); break;
    case Refusal::SquareRoot: refuseSquareRoot(); break;
    }
}

Variant KeyEngine::operatePower(Operation operation, Variant& left, Variant& right)
{
    if (!isPowerClass(operation))
        return {};
    // nCr and nPr leave EvalError as it came: a failure before them still ends in CA.
    if (operation != Operation::Combi && operation != Operation::Permute)
        EvalError = false;
    // The operands keep their sizes.
    if (operation == Operation::PythaFrom) {
        left = std::abs(left.number());
        right = std::abs(right.number());
    }
    const keymath::Operation o = *keymath::powerOperation(indexOf(operation), left, right);
    refuse(o);
    endTest();
    return o.value;
}

}  // namespace calc
