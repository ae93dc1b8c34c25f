// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The digits of a double rounded to a count, and its general text: the quick road through one
// product of whole numbers rounds as the C library's exact conversion does, above all beside
// and on the middle of two figures.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numeric/digits.h"
#include "numeric/text.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

// "%.*e" rounds the binary value itself, half to even.
numeric::DecimalDigits exactDigits(double v, int significant)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", significant - 1, v);
    numeric::DecimalDigits d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1) + 1;
    d.trim();
    return d;
}

// "%.*G" is the general text form, its exponent of two digits at least.
std::string exactText(double v, int significant)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", significant, v);
    return text;
}

// The double nearest to a decimal of `digits` random digits ending in 5: with 16 digits, the
// middle between two 15-digit figures; with 8, between two of 7.
double nearTheMiddle(std::mt19937_64& random, int digits, int exponent)
{
    testsupport::UniformInt<int> digit{0, 9};
    std::string text(1, static_cast<char>('1' + digit(random) % 9));
    for (int i = 2; i < digits; ++i)
        text += static_cast<char>('0' + digit(random));
    text += "5e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

using QuickDigits = testsupport::Seeded<>;

TEST_P(QuickDigits, RoundAndWriteAsTheExactConversionDoes)
{
    std::mt19937_64 random(GetParam());
    testsupport::UniformInt<int> exponent{-40, 45};
    testsupport::UniformInt<uint64_t> bits;
    testsupport::UniformReal typed{-1000, 1000};
    std::vector<double> values = {
        0.1 + 0.2, 1e15 - 1, 999999999999999.9, 9.999999999999995, 1234567890123455.0, 1234567890123465.0,
        0.5,       2.5,      1e-13,             1e41,              1e42,               DBL_MAX,
        DBL_MIN,   DBL_TRUE_MIN, 1e-4,           1e-5,              123456.5,           0.0001234565,
    };
    for (int i = 0; i < testsupport::actions(4000); ++i) {
        for (int digits : {16, 8}) {
            const double m = nearTheMiddle(random, digits, exponent(random));
            values.insert(values.end(), {m, std::nextafter(m, 0.0), std::nextafter(m, HUGE_VAL)});
        }
        values.push_back(std::bit_cast<double>(bits(random)));
        values.push_back(typed(random) * typed(random));
    }
    for (double v : values) {
        if (!std::isfinite(v) || v == 0)
            continue;
        for (double signedValue : {v, -v})
            for (int significant : {15, 7}) {
                const numeric::DecimalDigits quick = numeric::digitsOf(signedValue, significant);
                const numeric::DecimalDigits exact = exactDigits(signedValue, significant);
                ASSERT_EQ(quick.digits, exact.digits) << signedValue << " to " << significant;
                ASSERT_EQ(quick.exponent, exact.exponent) << signedValue << " to " << significant;
                ASSERT_EQ(quick.negative, exact.negative) << signedValue << " to " << significant;
                ASSERT_EQ(numeric::CStr(signedValue, significant), exactText(signedValue, significant));
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuickDigits, testsupport::seeds(), testsupport::seedName);
