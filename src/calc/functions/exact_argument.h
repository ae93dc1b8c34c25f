// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The argument of a function key as the decimal the display shows, never the double nearest to
// it. The differences that decide a value near a pole, a zero or a limit (x - 90° in tan
// 89.9999°, x - π in sin 3.1415926535, 1 - x in artanh 0.9999999) come out exact; the function
// is then taken in extended precision and its value rounded once to a double, so that the 15
// digits the display shows are right.
#pragma once

#include <optional>
#include <string>

#include "numeric/digits.h"
#include "numeric/variant.h"

namespace calc {

class ExactArgument {
public:
    // A text as the full conversion reads it; a number as it stands.
    explicit ExactArgument(const numeric::Variant& x);
    // A value's 15 digits as the display shows them: the same as their text, without the text.
    explicit ExactArgument(const numeric::ScaledDigits& shown);

    long double value() const;
    // |x| - 1, exact before it is rounded: the distance from the edge of [-1, 1].
    long double beyondOne() const;
    // x less its whole periods, in [0, period) before it is rounded to a double (it may round
    // up to the period). The period is taken at its shortest decimal ("6.28318530717959").
    double reduced(double period) const;

    struct SinCos {
        long double sin, cos;
    };
    // From x less the nearest multiple of a quarter turn, which leaves at most 45° (π/4).
    SinCos sinCos(bool degrees) const;
    // Each alone, the same figure: a key that needs one spends nothing on the other.
    long double sin(bool degrees) const;
    long double cos(bool degrees) const;

    // A decimal of at most 25 significant digits: whole × 10^exponent, whole with no trailing 0.
    struct Short {
        __int128 whole = 0;
        int exponent = 0;
        bool operator==(const Short&) const = default;
    };

private:
    // The decimal text, for the wide numbers: written from short_ where that is held.
    std::string decimal() const;
    std::optional<double> nearest() const;
    // x less its nearest quarter turns, in radians, and how many quarter turns (0 to 3).
    struct Rest {
        long double radians;
        int quarters;
    };
    Rest rest(bool degrees) const;
    Rest restTaken(bool degrees) const;  // rest without the recent results

    std::optional<Short> short_;  // most arguments: all that the quick roads need
    std::string decimal_;         // scientific notation, all the digits, where short_ is not held
};

// The double that shows a value's first 15 digits rightly: rounded to them from extended
// precision. The double nearest to the value shows a wrong last digit where the value lies
// just beside the middle between two 15-digit figures.
double showable(long double v);

}  // namespace calc
