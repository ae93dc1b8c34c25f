// The angle unit: every key log starts with the unit in force, so a replay restores it.
#include "calc/engine/kavocalc.h"

namespace calc {

namespace {
constexpr ui::Color UnitOn = 0xC0FFC0;
constexpr ui::Color UnitOff = 0xC0C0C0;
}  // namespace

void KavoCalc::cmdDeg_Click()
{
    if (DegreeMode)
        return;
    if (!roomInLog())
        return;
    record(token::Degrees);
    DegreeMode = true;
    cmdDeg.setBackColor(UnitOn);
    cmdRad.setBackColor(UnitOff);
}

void KavoCalc::cmdRad_Click()
{
    if (!DegreeMode)
        return;
    if (!roomInLog())
        return;
    record(token::Radians);
    DegreeMode = false;
    cmdRad.setBackColor(UnitOn);
    cmdDeg.setBackColor(UnitOff);
}

}  // namespace calc
