// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's square and cube roots, shared by its keys, the solver and the aids.
#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"

namespace calc {

namespace {
const char* const NegativeSquareRoot = "  Must be >= 0 for Square Root ";
}  // namespace

Variant KeyEngine::squareRoot(const Variant& x)
{
    if (const auto root = keymath::squareRoot(x.number()))
        return *root;
    refuseSquareRoot();
    return {};
}

void KeyEngine::refuseSquareRoot()
{
    if (EqnState == eqn::Silent) {
        EvalError = true;
    } else {
        message(NegativeSquareRoot, true);
        Cancel_Click();
    }
}

Variant KeyEngine::cubeRoot(const Variant& x) { return keymath::cubeRoot(x.number()); }

}  // namespace calc
