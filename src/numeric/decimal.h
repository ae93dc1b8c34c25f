// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exact decimal: a 96-bit magnitude, a sign and a scale of 0 to 28 decimal places.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/digits.h"

namespace numeric {

class Decimal {
public:
    // A failed operation yields a Decimal that carries why; it spreads through
    // further arithmetic like a NaN, so a caller checks once at the end.
    enum class Status : uint8_t { Ok, Overflow, DivisionByZero, Invalid };

    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(int64_t value);  // NOLINT: whole numbers convert implicitly, as on the platform

    // The platform's conversion of a Double: at most 15 significant digits first.
    static Decimal fromDouble(double value);
    // The value with at most 29 significant digits, rounded half to even beyond 28 places.
    static Decimal fromDigits(const DecimalDigits& digits);
    // Text in the full conversion's syntax (blanks, sign, grouping commas, point, exponent).
    static std::optional<Decimal> parse(std::string_view text);
    static Decimal failure(Status status);

    bool ok() const { return status_ == Status::Ok; }
    Status status() const { return status_; }
    bool isZero() const { return ok() && mag_ == 0; }
    bool isNegative() const { return ok() && neg_; }
    int scale() const { return scale_; }

    double toDouble() const;
    std::string toString() const;  // canonical: no trailing zeros, no exponent
    DecimalDigits digits() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // Unordered when either side failed.
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

    Decimal roundHalfEven(int places = 0) const;
    Decimal floor() const;  // the next lower whole number

private:
    unsigned __int128 mag_ = 0;  // below 2^96
    uint8_t scale_ = 0;
    bool neg_ = false;
    Status status_ = Status::Ok;

    friend struct DecimalOps;
};

}  // namespace numeric
