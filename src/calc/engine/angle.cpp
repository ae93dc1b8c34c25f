// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The angle unit: every key log starts with the unit in force, so a replay restores it. D<>R
// converts the display into the other unit; Hyp and Arc arm the next trigonometric key.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "calc/palette.h"

namespace calc {

void KeyEngine::cmdDeg_Click()
{
    if (DegreeMode)
        return;
    leaveReview(true);
    if (!roomInLog())
        return;
    record(token::Degrees);
    settingKey(token::Degrees);
}

void KeyEngine::cmdRad_Click()
{
    if (!DegreeMode)
        return;
    leaveReview(true);
    if (!roomInLog())
        return;
    record(token::Radians);
    settingKey(token::Radians);
}

void KeyEngine::showAngleUnit(bool degrees) { settingKey(degrees ? token::Degrees : token::Radians); }

void KeyEngine::settingShown(int16_t code)
{
    const auto lit = [](bool on) { return on ? palette::UnitOn : palette::KeyGrey; };
    switch (code) {
    case token::Hyp:
    case token::HypOn: face.cmdHyp.setBackColor(lit(HypOn)); break;
    case token::Arc:
    case token::ArcOn: face.cmdArc.setBackColor(lit(ArcOn)); break;
    default:
        face.cmdDeg.setBackColor(lit(DegreeMode));
        face.cmdRad.setBackColor(lit(!DegreeMode));
        break;
    }
}

void KeyEngine::armToggle(int16_t code)
{
    leaveReview(true);
    // Right after itself the key runs Back; a saved formula computes instead, as its keys did.
    if (!rowReplay && lastCode() == code) {
        cmdBack_Click();
        return;
    }
    if (!roomInLog())
        return;
    record(code);
    settingKey(code);
}

void KeyEngine::cmdHyp_Click()
{
    armToggle(token::Hyp);
    // The unit keys wait while Hyp is armed.
    face.frameRD.setVisible(!HypOn);
}

void KeyEngine::cmdArc_Click() { armToggle(token::Arc); }

void KeyEngine::showKeySetting(const KeySetting& setting)
{
    if (DegreeMode != setting.degrees)
        showAngleUnit(setting.degrees);
    if (HypOn != setting.hyp || ArcOn != setting.arc)
        rearmHypArc(setting.hyp, setting.arc);
}

void KeyEngine::rearmHypArc(bool hyp, bool arc)
{
    HypOn = hyp;
    face.cmdHyp.setBackColor(hyp ? palette::UnitOn : palette::KeyGrey);
    face.frameRD.setVisible(!hyp);
    ArcOn = arc;
    face.cmdArc.setBackColor(arc ? palette::UnitOn : palette::KeyGrey);
}

void KeyEngine::cmdHyp2_Click() { settingKey(token::HypOn); }

void KeyEngine::cmdArc2_Click() { settingKey(token::ArcOn); }

void KeyEngine::cmdRaDeg_Click()
{
    leaveReview(true);
    if (!rowReplay && lastCode() == token::RaDeg) {
        cmdBack_Click();
        return;
    }
    if (!roomInLog())
        return;
    record(token::RaDeg);
    // Radians near the top of the range are beyond it in degrees: refused.
    angleUnitKey();
}

void KeyEngine::angleUnitChanged(bool toRadians)
{
    settingShown(token::RaDeg);
    if (!silent()) {
        // Converting back takes the earlier note away.
        const std::string back = toRadians ? ">Deg " : ">Rad ";
        const size_t n = FormulaText.size();
        if (n >= 5 && FormulaText.compare(n - 5, 5, back) == 0)
            FormulaText.erase(n - 5);
        else
            FormulaText += toRadians ? " >Rad " : " >Deg ";
    }
    face.lblFormula.setCaption(FormulaText);
}

}  // namespace calc
