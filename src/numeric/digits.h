// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal digits of a number, the common currency of the text conversions:
// Double and Decimal both turn into this before they are formatted.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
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
// power of ten: ±whole × 10^-scale, whole from 10^(significant-1) to 10^significant (which a
// carry reaches). Exact and quick, from one product of whole numbers; nullopt where that
// product would not do (a scale beyond 22, whose power of ten is no exact double, or below 0:
// a value below about 10^(significant-23), or from 10^significant on; and 0, infinities and
// NaN), which the general conversions then take.
struct ScaledDigits {
    uint64_t whole = 0;
    int scale = 0;
    bool negative = false;

    // The double nearest to it, as reading its digits gives.
    double nearest() const;
};
std::optional<ScaledDigits> quickDigits(double value, int significant);
std::optional<ScaledDigits> quickDigits(long double value, int significant);

namespace detail {

constexpr int ExactScales = 23;  // 10^22 is the last power of ten that a double holds exactly

template <class T>
constexpr std::array<T, ExactScales> powersOf(T base)
{
    std::array<T, ExactScales> p{};
    T v = 1;
    for (T& x : p) {
        x = v;
        v *= base;
    }
    return p;
}
inline constexpr std::array<uint64_t, ExactScales> Fives = powersOf<uint64_t>(5);
inline constexpr std::array<double, ExactScales> Tens = powersOf<double>(10);

// m · 2^binary rounded to `significant` digits: ±whole × 10^-scale.
inline std::optional<ScaledDigits> roundScaled(uint64_t m, int binary, bool negative, int significant)
{
    if (significant < 1 || significant > 15)
        return std::nullopt;
    // 2^top <= |value| < 2^(top + 1): floor(log10 |value|) is e or e + 1, e being
    // floor(top · log10 2) wherever the scale can be in range (78913 / 2^18 lies within
    // 2^-25 below log10 2).
    const int top = binary + std::bit_width(m) - 1;
    const int e = (top * 78913) >> 18;
    const auto high = static_cast<uint64_t>(Tens[static_cast<size_t>(significant)]);
    for (int scale = significant - 1 - e; scale >= significant - 2 - e; --scale) {
        // |value| · 10^scale = m · 5^scale / 2^shift: its whole part and what lies below it.
        const int shift = -binary - scale;
        if (scale < 0 || scale >= ExactScales || shift < 1 || shift > 127)
            return std::nullopt;
        const unsigned __int128 product = static_cast<unsigned __int128>(m) * Fives[static_cast<size_t>(scale)];
        const unsigned __int128 whole = product >> shift;
        if (whole < high) {
            // Half to even: half less one, and one more for an odd whole, carries into the
            // whole part exactly when what lies below passes the half, or is the half.
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
            const auto rounded = static_cast<uint64_t>((product + (half - 1) + (whole & 1)) >> shift);
            return ScaledDigits{rounded, scale, negative};
        }
    }
    return std::nullopt;  // not reached: at e + 1 the whole part lies below 10^significant
}

}  // namespace detail

inline std::optional<ScaledDigits> quickDigits(double value, int significant)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const int exponent = static_cast<int>(bits >> 52 & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7ff || (exponent == 0 && fraction == 0))
        return std::nullopt;
    const uint64_t m = exponent == 0 ? fraction : fraction | uint64_t{1} << 52;
    return detail::roundScaled(m, std::max(exponent, 1) - 1075, bits >> 63 != 0, significant);
}

inline double ScaledDigits::nearest() const
{
    // The whole number (below 2^50) and the power of ten are exact doubles: one division
    // rounds their quotient once.
    const double quotient = static_cast<double>(static_cast<int64_t>(whole)) / detail::Tens[static_cast<size_t>(scale)];
    return negative ? -quotient : quotient;
}

// Rounds so that no digit stands beyond 10^-places (places may be negative:
// tens, hundreds...). Format rounds half away from zero; Round and CInt to even.
void roundAwayFromZero(DecimalDigits& d, int places);
void roundHalfEven(DecimalDigits& d, int places);

// Plain decimal notation with no grouping and no exponent ("-0.0025", "1200").
std::string plainText(const DecimalDigits& d);

}  // namespace numeric
