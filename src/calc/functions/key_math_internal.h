// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What key_math's files share: the routines' and operations' results, the power class's parts.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "calc/functions/key_math.h"
#include "calc/messages.h"

namespace calc::keymath::internal {

inline Variant whole(int v) { return Variant::ofInteger(static_cast<int16_t>(v)); }

inline Routine refusal(const char* text)
{
    Routine r;
    r.refusal = text;
    return r;
}

// A refusal that shows the function's definition behind its message.
inline Routine refusal(const char* text, const char* definition, bool everyState, Slide slide = Slide::HiddenWithDefinition)
{
    Routine r = refusal(text);
    r.definition = definition;
    r.definitionEveryState = everyState;
    r.slide = slide;
    return r;
}

inline Routine result(Variant v, const char* tag, bool refreshAlways = true)
{
    // Beyond the guards a result may leave the double range (the inverses of huge ratios).
    if (!std::isfinite(v.number()))
        return refusal(text::SorryNotAvailable);
    Routine r;
    r.value = std::move(v);
    r.tag = tag;
    r.refreshAlways = refreshAlways;
    return r;
}

// A value past a limit where the function is flat: shown with no tag, even when the formula
// line is in view.
inline Routine saturated(Variant v)
{
    Routine r;
    r.value = std::move(v);
    return r;
}

inline Operation valued(Variant v)
{
    Operation o;
    o.value = std::move(v);
    return o;
}

inline Operation refused(const char* text)
{
    Operation o;
    o.refusal = Operation::Refusal::Plain;
    o.message = text;
    return o;
}

inline Operation refusedTooBig(const char* text, Variant value = {})
{
    Operation o;
    o.value = std::move(value);
    o.refusal = Operation::Refusal::TooBig;
    o.message = text;
    return o;
}

inline Operation refusedWithHelp(const char* text, std::string (*help)(), bool everyState)
{
    Operation o = refused(text);
    o.help = help;
    o.messageEveryState = everyState;
    return o;
}

// key_math_counting.cpp
Operation combinations(const Variant& X, const Variant& Y);
Operation permutations(const Variant& X, const Variant& Y);
// key_math_powers.cpp
Operation raisePower(double x, double y);
Operation takeRoot(double x, double y);
Operation pythagoreanDifference(double x, double y);
Operation pythagoreanSum(double x, double y);
// key_math_logarithms.cpp
Operation logarithmBase(double x, double y);

}  // namespace calc::keymath::internal
