// The angle unit: every key log starts with the unit in force, so a replay restores it.
#include "calc/engine/kavocalc.h"
#include "calc/palette.h"

namespace calc {

void KavoCalc::cmdDeg_Click()
{
    if (DegreeMode)
        return;
    if (!roomInLog())
        return;
    record(token::Degrees);
    DegreeMode = true;
    cmdDeg.setBackColor(palette::UnitOn);
    cmdRad.setBackColor(palette::KeyGrey);
}

void KavoCalc::cmdRad_Click()
{
    if (!DegreeMode)
        return;
    if (!roomInLog())
        return;
    record(token::Radians);
    DegreeMode = false;
    cmdRad.setBackColor(palette::UnitOn);
    cmdDeg.setBackColor(palette::KeyGrey);
}

}  // namespace calc
