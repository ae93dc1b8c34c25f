#include "numeric/digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace numeric {

void DecimalDigits::trim()
{
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        exponent = 0;
        return;
    }
    digits.erase(0, first);
    exponent -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
}

namespace {

// 10^0 to 10^27: each is exact in a long double's 64-bit significand (5^27 < 2^64).
constexpr int ExactPowers = 27;
constexpr std::array<long double, ExactPowers + 1> PowersOfTen = [] {
    std::array<long double, ExactPowers + 1> p{};
    long double v = 1;
    for (long double& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

}  // namespace

std::optional<ScaledDigits> quickDigits(long double value, int significant)
{
    const long double a = std::fabs(value);
    if (!(a > 0) || !std::isfinite(a) || significant < 1 || significant > 15)
        return std::nullopt;
    // The binary exponent, from the double nearest to a; beyond the doubles' normal range the
    // estimate is wrong and the scale below leaves the exact powers.
    const int binary = static_cast<int>((std::bit_cast<uint64_t>(static_cast<double>(a)) >> 52) & 0x7ff) - 1023;
    // Then a lies within [10^e, 10^(e + 2)): the scale below moves once at most.
    const int e = static_cast<int>(std::floor(binary * 0.30102999566398120));
    const long double low = PowersOfTen[static_cast<size_t>(significant - 1)];
    const long double high = PowersOfTen[static_cast<size_t>(significant)];
    int scale = significant - 1 - e;
    for (int moves = 0; moves < 3; ++moves) {
        if (std::abs(scale) > ExactPowers)
            return std::nullopt;
        const long double power = PowersOfTen[static_cast<size_t>(std::abs(scale))];
        // One correctly rounded operation: w lies on the same side as the exact value of every
        // long double, and the bounds and the halves below them are long doubles.
        const long double w = scale >= 0 ? a * power : a / power;
        if (w < low) {
            ++scale;
        } else if (w > high) {
            --scale;
        } else {
            // The nearest whole number: 2^63 leaves a long double no fraction digits.
            const long double nearest = (w + 0x1p63L) - 0x1p63L;
            // On a half, the exact value may lie on either side: the exact conversion decides.
            if (std::fabs(w - nearest) == 0.5L)
                return std::nullopt;
            // Below 2^53, exact in a double, which converts without changing the x87 rounding.
            return ScaledDigits{static_cast<uint64_t>(static_cast<double>(nearest)), scale, std::signbit(value)};
        }
    }
    return std::nullopt;
}

DecimalDigits digitsOf(double value, int significant)
{
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
    if (const auto q = quickDigits(value, significant)) {
        const auto res = std::to_chars(buf, buf + sizeof buf, q->whole);
        d.negative = q->negative;
        d.digits.assign(buf, res.ptr);
        d.exponent = static_cast<int>(res.ptr - buf) - q->scale;
        d.trim();
        return d;
    }
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    int e = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, e);
    d.exponent = e + 1;
    d.trim();
    return d;
}

namespace {

// Keeps the first `keep` digits and rounds on the rest.
void keepDigits(DecimalDigits& d, int keep, bool halfEven)
{
    const int n = static_cast<int>(d.digits.size());
    if (keep >= n)
        return;
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const char next = d.digits[keep];
    bool up = next >= '5';
    // `digits` ends in a nonzero digit, so a 5 that is the last digit is an exact half.
    if (halfEven && next == '5' && keep + 1 == n)
        up = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    d.trim();
}

}  // namespace

void roundAwayFromZero(DecimalDigits& d, int places)
{
    if (!d.isZero())
        keepDigits(d, d.exponent + places, false);
}

void roundHalfEven(DecimalDigits& d, int places)
{
    if (!d.isZero())
        keepDigits(d, d.exponent + places, true);
}

std::string plainText(const DecimalDigits& d)
{
    if (d.isZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (d.exponent >= n) {
        out += d.digits;
        out.append(static_cast<size_t>(d.exponent - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<size_t>(d.exponent));
        out += '.';
        out.append(d.digits, static_cast<size_t>(d.exponent));
    }
    return out;
}

}  // namespace numeric
