// The decimal digits of a number, the common currency of the text conversions:
// Double and Decimal both turn into this before they are formatted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace numeric {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent
// `digits` has no leading or trailing zeros; an empty string is zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    void trim();  // drops leading and trailing zeros, keeping the value
};

// At most `significant` digits of a finite double, correctly rounded from its binary value.
DecimalDigits digitsOf(double value, int significant = 15);

// A value rounded to `significant` digits (1 to 15), half to even, as a whole number and a
// power of ten: ±whole × 10^-scale, whole from 10^(significant-1) to 10^significant. Exact
// and quick, from one product of whole numbers; nullopt where that product would not do
// (10^scale beyond 10^19 or below 1: a value below about 10^(significant-20), or from
// 10^significant on, and 0, infinities and NaN), which the general conversions then take.
struct ScaledDigits {
    uint64_t whole = 0;
    int scale = 0;
    bool negative = false;

    // The double nearest to it, as reading its digits gives.
    double nearest() const;
};
std::optional<ScaledDigits> quickDigits(double value, int significant);
std::optional<ScaledDigits> quickDigits(long double value, int significant);

// Rounds so that no digit stands beyond 10^-places (places may be negative:
// tens, hundreds...). Format rounds half away from zero; Round and CInt to even.
void roundAwayFromZero(DecimalDigits& d, int places);
void roundHalfEven(DecimalDigits& d, int places);

// Plain decimal notation with no grouping and no exponent ("-0.0025", "1200").
std::string plainText(const DecimalDigits& d);

}  // namespace numeric
