// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Logarithms and exponentials: 10^x, e^x, log, ln and the power class's logarithm to a base.
#include <cmath>

#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"
#include "calc/messages.h"
#include "calc/numbers.h"

namespace calc::keymath {

namespace {

// The limits of e^x: its value stays within the double range, subnormal at the low end.
constexpr double EPowerLow = -728;
constexpr double EPowerHigh = 709.7;

}  // namespace

// A power's relative error is its exponent's absolute one times ln 10 or 1: the exponent is
// taken exactly. A logarithm near 1 is taken from the exact x - 1.

std::optional<double> tenPower(const std::string& shown, double x)
{
    if (x < -LogRange || x > LogRange)
        return std::nullopt;
    return showable(std::pow(10.0L, ExactArgument(shown).value()));
}

std::optional<double> ePower(const std::string& shown, double x)
{
    if (x < EPowerLow || x > EPowerHigh)
        return std::nullopt;
    return showable(std::exp(ExactArgument(shown).value()));
}

bool logarithmDefined(double x) { return !(x <= 0); }

double naturalLog(const std::string& shown)
{
    const ExactArgument e(shown);
    const long double v = e.value();
    return showable(v > 0.5L && v < 2 ? std::log1p(e.beyondOne()) : std::log(v));
}

double commonLog(const std::string& shown)
{
    const ExactArgument e(shown);
    const long double v = e.value();
    return showable(v > 0.5L && v < 2 ? std::log1p(e.beyondOne()) / std::log(10.0L) : std::log10(v));
}

namespace internal {

Operation logarithmBase(double x, double y)
{
    if (x <= 0 || y <= 0 || x == 1)
        return refusedWithHelp(text::SorryNotAvailable, text::logHelp, false);
    if (y == x)
        return valued(Variant::ofInteger(1));
    if (y == 1)
        return valued(Variant::ofInteger(0));
    return valued(std::log(y) / std::log(x));
}

}  // namespace internal

}  // namespace calc::keymath
