// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The slope of the formula at an X the user types: the mean of the two one-sided difference
// quotients with the step 1E-6, or the one side that exists.
#include <cmath>

#include "calc/assist/aid_look.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/palette.h"
#include "calc/rounding.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const AskX = " X - value ???  of the graph. ";
const char* const XNotNumeric = " X-value must be Numeric Number! ";
const char* const SlopeStored = " Slope at Memory 3. ";
const char* const SteepUp = " Slope at Memory 3.  +Infinity??? ";
const char* const SteepDown = " Slope at Memory 3.  -Infinity??? ";
const char* const PlusInfinity = "  +Infinity??? ";  // after a one-sided slope's message
const char* const MinusInfinity = "  -Infinity??? ";
const char* const LeftOnly = " Slope at Left Side at Memory 3,   No-Slope on Right Side. ";
const char* const RightOnly = " No-Slope on Left Side,   Slope at Right Side at Memory 3.  ";
const char* const NoSlope = " No Slope !!!  ";
constexpr double Step = 1e-6;
constexpr double Steep = 100000;  // beyond it, the slope may be an infinity
constexpr int16_t SlopeDigits = 7;
constexpr int ResultMemory = 3;

// Beyond ±100000 the slope may be an infinity; only there is it said.
const char* beyond(double slope, const char* up, const char* down, const char* within)
{
    return slope > Steep ? up : slope < -Steep ? down : within;
}

}  // namespace

void KavoCalc::cmdSlope_Click()
{
    const EngineAction action(*this);
    setUpSlopeAid();
    cmdSlope.setBackColor(aidkey::Running);
    if (!aids.AssistReady)
        return;
    auto say = [this](const std::string& text) { MsgBox(text, ui::MsgIcon::Exclamation, text::Title); };

    // X is read once, by the calculator's own conversion, and must be a finite number.
    const std::optional<std::string> typed = InputBox(AskX);
    const std::optional<double> x =
        typed && numeric::IsNumeric(*typed) ? numeric::CDbl(*typed) : std::optional<double>();
    if (!x || !std::isfinite(*x)) {
        say(XNotNumeric);
        endAid();
        return;
    }
    const std::optional<double> fx = aidValue(*x);
    if (!fx) {
        say(aidtext::NotWorking);
        endAid();
        return;
    }
    std::optional<double> left, right;
    if (const std::optional<double> f = aidValue(*x - Step))
        left = (*fx - *f) / Step;
    if (const std::optional<double> f = aidValue(*x + Step))
        right = (*f - *fx) / Step;
    if (left && !std::isfinite(*left))
        left.reset();
    if (right && !std::isfinite(*right))
        right.reset();
    if (!left && !right) {
        say(NoSlope);
        endAid();
        return;
    }

    double shown = 0;
    std::string text, note;
    if (left && right) {
        double s = (*left + *right) / 2;
        shown = RoundX(SlopeDigits, s);
        // The note judges the slope itself, not its seven digits.
        text = beyond(s, SteepUp, SteepDown, SlopeStored);
    } else {
        shown = left ? *left : *right;
        text = left ? LeftOnly : RightOnly;
        note = beyond(shown, PlusInfinity, MinusInfinity, "");
    }
    engine.showComputed(numeric::CStr(shown));
    cmdCopy.setEnabled(true);
    engine.scrollMemories(0);
    act(&KeyEngine::MMMsub_Click, ResultMemory);
    act(&KeyEngine::MMMin_Click, ResultMemory);
    say(text);
    if (!note.empty())
        say(note);
    endAid();
}

}  // namespace calc
