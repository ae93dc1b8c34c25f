#include "numeric/digits.h"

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

DecimalDigits digitsOf(double value, int significant)
{
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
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
