// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Powers and roots: x², x³, the area, 1/x, x^y, the roots, the Pythagorean keys and operations.
#include <cmath>

#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"
#include "calc/messages.h"
#include "calc/numbers.h"

namespace calc::keymath {

using internal::valued;

namespace {

double squareLimit() { return std::pow(10.0, 154.1); }
double cubeLimit() { return std::pow(10.0, 102.73); }
constexpr double PythagoreanKeyLimit = 1e308;

// The display's value in extended precision, so that a power or a reciprocal is rounded once.
long double exactValue(const std::string& shown) { return ExactArgument(shown).value(); }

const char* const SorryNotAvailable3 = "Sorry, Not Available !!! ";
const char* const NegativePower = " Not Available, Non-integer power of negative (minus) number !! ";
const char* const NegativeRoot = " Not Available, Non-integer power of negative(minus) number !! ";
const char* const RootTooBig = "Sorry, Not Available, Too big at this calculator !!!! ";
const char* const PythaTooBig = "Sorry, too big number !! ";
constexpr double RootLimit = 308;
constexpr double PythaLimit = 154;

// The square root that some operations end in.
Operation rootOf(double v)
{
    if (const auto root = squareRoot(v))
        return valued(*root);
    Operation o;
    o.refusal = Operation::Refusal::SquareRoot;
    return o;
}

}  // namespace

bool reciprocalDefined(double x) { return x != 0; }

double reciprocal(const std::string& shown) { return showable(1 / exactValue(shown)); }

std::optional<double> square(const std::string& shown, double x)
{
    if (std::abs(x) > squareLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 2));
}

std::optional<double> cube(const std::string& shown, double x)
{
    if (std::abs(x) > cubeLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 3));
}

std::optional<double> circleArea(const std::string& shown, double x)
{
    if (std::abs(x) > squareLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 2) * std::atan(1.0L));
}

bool squareRootDefined(double x) { return !(x < 0); }

std::optional<double> squareRoot(double v)
{
    if (v >= 0)
        return std::pow(v, 0.5);
    return std::nullopt;
}

Variant cubeRoot(double v)
{
    if (v == 0)
        return Variant::ofInteger(0);
    // The mean of two ways of taking the root, with the sign of x.
    const double a = std::abs(v);
    const double r = (std::exp(std::log(a) / 3) + std::pow(a, 1.0 / 3.0)) / 2;
    return v < 0 ? -r : r;
}

std::optional<double> pythaOne(const std::string& shown, double x)
{
    if (std::abs(x) > PythagoreanKeyLimit)
        return std::nullopt;
    // sqrt(1 - x²) inside the unit circle, sqrt(x² - 1) outside, from the exact |x| - 1.
    const ExactArgument e(shown);
    const long double a = std::abs(e.value());
    return showable(std::sqrt(std::abs(e.beyondOne()) * (a + 1)));
}

std::optional<double> pythaPlus(const std::string& shown, double x)
{
    if (std::abs(x) > PythagoreanKeyLimit)
        return std::nullopt;
    const long double a = exactValue(shown);
    return showable(std::sqrt(a * a + 1));
}

namespace internal {

Operation raisePower(double x, double y)
{
    if (x == 0) {
        if (y < 0)
            return refused(text::SorryNotAvailable);
        return valued(Variant::ofInteger(y == 0 ? 1 : 0));
    }
    const double l = y * log10Of(x);
    if (l < -LogRange)
        return valued(0.0);
    if (l > LogRange)
        return refused(text::SorryNotAvailable);
    if (x < 0 && !isWhole(y))
        return refused(NegativePower);
    return valued(std::pow(x, y));
}

Operation takeRoot(double x, double y)
{
    if (y == 0)
        return refused(text::SorryNotAvailable);
    if (x == 0) {
        if (y < 0)
            return refused(SorryNotAvailable3);
        return valued(Variant::ofInteger(0));
    }
    const double l = log10Of(x) / y;
    if (l < -RootLimit)
        return valued(0.0);
    if (l > RootLimit)
        return refused(RootTooBig);
    if (x < 0 && !isWhole(1 / y))
        return refused(NegativeRoot);
    return valued(std::pow(x, 1 / y));
}

// sqrt|x² - y²| of the operands' sizes.
Operation pythagoreanDifference(double x, double y)
{
    if (x == y)
        return valued(Variant::ofInteger(0));
    if (y == 0)
        return valued(x);
    if (x == 0)
        return valued(y);
    if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit)
        return refused(PythaTooBig);
    return rootOf(std::abs(y * y - x * x));
}

Operation pythagoreanSum(double x, double y)
{
    if (x == 0)
        return valued(std::abs(y));
    if (y == 0)
        return valued(std::abs(x));
    if (std::abs(x) == std::abs(y)) {
        // Two equal legs near the top of the range have a hypotenuse beyond it.
        const double h = squareRoot(2).value_or(0) * std::abs(x);
        if (std::isfinite(h))
            return valued(h);
        return refused(PythaTooBig);
    }
    if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit)
        return refused(PythaTooBig);
    return rootOf(x * x + y * y);
}

}  // namespace internal

}  // namespace calc::keymath
