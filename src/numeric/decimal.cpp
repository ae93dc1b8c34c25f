// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/decimal.h"

#include <algorithm>
#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "numeric/text.h"

namespace numeric {

namespace {

using U128 = unsigned __int128;
using U256 = boost::multiprecision::uint256_t;

const U256 Limit = U256(1) << 96;

const std::array<U256, 78>& powers()
{
    static const std::array<U256, 78> table = [] {
        std::array<U256, 78> t;
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

U256 pow10(int n) { return powers()[static_cast<size_t>(n)]; }

U128 toU128(const U256& v) { return static_cast<U128>(v); }

int digitCount(U256 v)
{
    int n = 0;
    while (v != 0 && n < 78 && v >= pow10(n))
        ++n;
    return n;
}

// mag / 10^k rounded half to even; `sticky` says that nonzero digits stood beyond mag.
U256 divideRounded(const U256& mag, int k, bool sticky)
{
    if (k == 0)
        return mag;
    const U256 p = pow10(k);
    U256 q, r;
    boost::multiprecision::divide_qr(mag, p, q, r);
    const U256 half = p / 2;
    if (r > half || (r == half && (sticky || (q & 1) != 0)))
        ++q;
    return q;
}

}  // namespace

struct DecimalOps {
    static Decimal make(const U256& mag, int scale, bool neg)
    {
        Decimal d;
        d.mag_ = toU128(mag);
        d.scale_ = static_cast<uint8_t>(scale);
        d.neg_ = neg && mag != 0;
        return d;
    }

    // Brings mag * 10^-scale into 96 bits and at most 28 places, rounding once.
    static Decimal reduce(U256 mag, int scale, bool sticky, bool neg)
    {
        if (scale < 0) {
            if (mag != 0 && (-scale > 29 || mag * pow10(-scale) >= Limit))
                return Decimal::failure(Decimal::Status::Overflow);
            return make(mag * pow10(-scale), 0, neg);
        }
        int k = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
        if (k > 77)
            return make(0, 0, false);
        // Below digits - 29 every power leaves 29 digits, above the limit: no need to divide.
        k = std::max(k, std::min(scale, digitCount(mag) - 29));
        while (k < scale && mag / pow10(k) >= Limit)
            ++k;
        U256 q = divideRounded(mag, k, sticky);
        if (q >= Limit) {
            if (k == scale)
                return Decimal::failure(Decimal::Status::Overflow);
            q = divideRounded(mag, ++k, sticky);
        }
        return make(q, scale - k, neg);
    }

    // Both magnitudes at the larger of the two scales.
    static int align(const Decimal& a, const Decimal& b, U256& A, U256& B)
    {
        const int s = std::max(a.scale_, b.scale_);
        A = U256(a.mag_) * pow10(s - a.scale_);
        B = U256(b.mag_) * pow10(s - b.scale_);
        return s;
    }

    static Decimal add(const Decimal& a, const Decimal& b, bool negateB)
    {
        if (!a.ok())
            return a;
        if (!b.ok())
            return b;
        U256 A, B;
        const int s = align(a, b, A, B);
        const bool bneg = b.neg_ != negateB;
        if (a.neg_ == bneg)
            return reduce(A + B, s, false, a.neg_);
        if (A >= B)
            return reduce(A - B, s, false, a.neg_);
        return reduce(B - A, s, false, bneg);
    }
};

Decimal::Decimal(int64_t value)
    : mag_(value < 0 ? static_cast<U128>(-static_cast<__int128>(value)) : static_cast<U128>(value))
    , neg_(value < 0)
{
}

Decimal Decimal::failure(Status status)
{
    Decimal d;
    d.status_ = status;
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    if (std::isnan(value))
        return failure(Status::Invalid);
    if (std::isinf(value))
        return failure(Status::Overflow);
    return fromDigits(digitsOf(value, 15));
}

Decimal Decimal::fromDigits(const DecimalDigits& d)
{
    if (d.isZero())
        return Decimal();
    if (d.exponent > 29)
        return failure(Status::Overflow);
    // Forty digits are more than the 29 that can survive; the rest only decide the rounding.
    const int n = static_cast<int>(d.digits.size());
    const int m = std::min(n, 40);
    // Up to nineteen digits at a time in a machine word: a wide multiplication per digit
    // made this the cost of every amount a schedule of hundreds of rows shows.
    U256 mag = 0;
    for (int i = 0; i < m;) {
        uint64_t chunk = 0, scale = 1;
        for (int k = 0; k < 19 && i < m; ++k, ++i) {
            chunk = chunk * 10 + static_cast<uint64_t>(d.digits[static_cast<size_t>(i)] - '0');
            scale *= 10;
        }
        mag = mag * scale + chunk;
    }
    const int scale = m - d.exponent;
    if (scale - MaxScale > m)
        return Decimal();
    return DecimalOps::reduce(mag, scale, n > m, d.negative);
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    auto digits = scanNumber(text, ScanMode::Full);
    if (!digits)
        return std::nullopt;
    Decimal d = fromDigits(*digits);
    if (!d.ok())
        return std::nullopt;
    return d;
}

DecimalDigits Decimal::digits() const
{
    DecimalDigits d;
    if (!ok() || mag_ == 0)
        return d;
    // Nineteen digits at a time in a machine word: a division of the wide magnitude per digit
    // was most of what formatting an amount cost.
    constexpr uint64_t Chunk = 10'000'000'000'000'000'000u;
    char text[40];
    char* end = text;
    const auto high = static_cast<uint64_t>(mag_ / Chunk);
    if (high != 0) {
        end = std::to_chars(text, text + 20, high).ptr;
        uint64_t low = static_cast<uint64_t>(mag_ % Chunk);
        for (int i = 18; i >= 0; --i, low /= 10)
            end[i] = static_cast<char>('0' + low % 10);
        end += 19;
    } else {
        end = std::to_chars(text, text + 20, static_cast<uint64_t>(mag_)).ptr;
    }
    std::string s(text, end);
    d.negative = neg_;
    d.exponent = static_cast<int>(s.size()) - scale_;
    d.digits = std::move(s);
    d.trim();
    return d;
}

std::string Decimal::toString() const
{
    return ok() ? plainText(digits()) : "Overflow";
}

double Decimal::toDouble() const
{
    if (!ok())
        return 0;
    const std::string s = toString();
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    if (d.ok() && d.mag_ != 0)
        d.neg_ = !d.neg_;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalOps::add(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalOps::add(a, b, true); }

Decimal operator*(const Decimal& a, const Decimal& b)
{
    if (!a.ok())
        return a;
    if (!b.ok())
        return b;
    return DecimalOps::reduce(U256(a.mag_) * U256(b.mag_), a.scale_ + b.scale_, false, a.neg_ != b.neg_);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (!a.ok())
        return a;
    if (!b.ok())
        return b;
    if (b.mag_ == 0)
        return Decimal::failure(Decimal::Status::DivisionByZero);
    if (a.mag_ == 0)
        return Decimal();
    // Scale the dividend so that the quotient has over 29 digits; one rounding then fits it.
    const U256 A = a.mag_, B = b.mag_;
    const int p = std::max(0, 31 + digitCount(B) - digitCount(A));
    const U256 N = A * pow10(p);
    const U256 q = N / B;
    const bool sticky = N % B != 0;
    return DecimalOps::reduce(q, a.scale_ - b.scale_ + p, sticky, a.neg_ != b.neg_);
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    if (!a.ok() || !b.ok())
        return std::partial_ordering::unordered;
    U256 A, B;
    DecimalOps::align(a, b, A, B);
    const bool an = a.neg_ && A != 0, bn = b.neg_ && B != 0;
    if (an != bn)
        return an ? std::partial_ordering::less : std::partial_ordering::greater;
    if (A == B)
        return std::partial_ordering::equivalent;
    const bool less = an ? A > B : A < B;
    return less ? std::partial_ordering::less : std::partial_ordering::greater;
}

Decimal Decimal::roundHalfEven(int places) const
{
    if (!ok() || places >= scale_)
        return *this;
    places = std::max(places, 0);
    return DecimalOps::make(divideRounded(U256(mag_), scale_ - places, false), places, neg_);
}

Decimal Decimal::floor() const
{
    if (!ok() || scale_ == 0)
        return *this;
    const U256 p = pow10(scale_);
    U256 q = U256(mag_) / p;
    if (neg_ && U256(mag_) % p != 0)
        ++q;
    return DecimalOps::make(q, 0, neg_);
}

}  // namespace numeric
