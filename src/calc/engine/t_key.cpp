// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The variable key T: a recall whose value is EvalT. Typed, it records code 33; replayed, it
// puts the value of T at which the formula is evaluated on the display.
#include "calc/engine/key_engine.h"
#include "calc/operators.h"
#include "calc/palette.h"

namespace calc {

void KeyEngine::cmdT_Click()
{
    if (TValueInput && !silent())
        EvalT = InitialT;
    // While a formula is typed, T stands for the value the T-value key shows.
    if (EqnState == eqn::Typing && !rowReplay && Replaying == 0)
        EvalT = TValueShown;
    if (recordsNow() && !recordT())
        return;
    prepareKey();
    tKey();
}

bool KeyEngine::recordT()
{
    // A number typed before T multiplies it: 2 T is 2 × T, and so is 10 T, so that the log
    // replays to what the display shows.
    const int16_t p = lastCode();
    const std::string& shown = face.Readout.Caption();
    const bool multiply = (p >= 1 && p <= 9) || (p == 0 && shown != "0" && shown != "-0");
    if (!roomInLog(multiply ? 2 : 1))
        return false;
    if (multiply)
        Operator_Click(op::Times);
    // A lone 0, the user's or the one a formula's operator types after it, gives way to T.
    dropLoneZero();
    record(token::T);
    return true;
}

void KeyEngine::showT(bool negative)
{
    Variant value = negative ? Variant(-EvalT.number()) : EvalT;
    face.Readout.setForeColor(ink::Computed);
    showNumber(face.Readout, value);
}

}  // namespace calc
