// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

std::optional<ScaledDigits> quickDigits(long double value, int significant)
{
    static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
                  "the x87 extended format: a 64-bit significand, then the sign and the exponent");
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    uint64_t m = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&m, bytes, sizeof m);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const int exponent = signAndExponent & 0x7fff;
    if (exponent == 0x7fff || m == 0)
        return std::nullopt;
    return detail::roundScaled(m, std::max(exponent, 1) - 16383 - 63, (signAndExponent >> 15) != 0, significant);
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
