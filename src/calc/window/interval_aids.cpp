// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the interval aids read after the set-up and the recognition, and the test of the aids
// that turn the arc about the Y axis.
#include <algorithm>

#include "calc/assist/aid_look.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const SameSign = "  Memory(1, 2) both need to be same sign(+,-) or one is zero. ";

}  // namespace

aid::FormFit KavoCalc::fittedForm() const
{
    return {aids.FormCode, aids.Coef0.number(), aids.Coef1.number(), aids.Coef2.number(), aids.Coef3.number(), aids.FitParamInt};
}

aid::Arc KavoCalc::aidArc() const { return arcOf(aids); }

aid::Arc KavoCalc::arcOf(const AssistState& aids)
{
    return {aids.AssistFrom.number(), aids.AssistTo.number(), aids.YFrom.number(), aids.YTo.number()};
}

bool KavoCalc::aidInDegrees() const
{
    return formulaInDegrees(static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1)));
}

// The gallery shows its curves on row 33 with GraphMode 2; a formula typed afterwards ends
// with GraphMode 0, and a DemoNumber left from the gallery then names no curve on show.
bool KavoCalc::demoOnShow() const
{
    return engine.state().EntryIndex == static_cast<int16_t>(WorkingRow) && graph.GraphMode.number() > 1;
}

bool KavoCalc::fiveTimesHigher() const
{
    const double demo = graph.DemoNumber.number();
    return demoOnShow() && (demo == 38 || demo == 39 || demo == 40);
}

bool KavoCalc::sameSideOfYAxis()
{
    if (engine.state().Memories[1].number() * engine.state().Memories[2].number() >= 0)
        return true;
    refuseAid(SameSign);
    return false;
}

}  // namespace calc
