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
    return {FormCode, Coef0.number(), Coef1.number(), Coef2.number(), Coef3.number(), FitParamInt};
}

aid::Arc KavoCalc::aidArc() const
{
    return {AssistFrom.number(), AssistTo.number(), YFrom.number(), YTo.number()};
}

bool KavoCalc::aidInDegrees() const
{
    return formulaInDegrees(static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1)));
}

// The gallery shows its curves on row 33 with GraphMode 2; a formula typed afterwards ends
// with GraphMode 0, and a DemoNumber left from the gallery then names no curve on show.
bool KavoCalc::demoOnShow() const
{
    return EntryIndex == static_cast<int16_t>(WorkingRow) && GraphMode.number() > 1;
}

bool KavoCalc::fiveTimesHigher() const
{
    const double demo = DemoNumber.number();
    return demoOnShow() && (demo == 38 || demo == 39 || demo == 40);
}

bool KavoCalc::sameSideOfYAxis()
{
    if (Memories[1].number() * Memories[2].number() >= 0)
        return true;
    refuseAid(SameSign);
    return false;
}

}  // namespace calc
