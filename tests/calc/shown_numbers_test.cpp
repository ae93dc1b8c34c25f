// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display's 15 digits of a value, taken from its bits with one product of whole numbers and
// a table of powers of five, round and read back as the conversions they replaced did, to the
// last bit: at every edge of the double range and of the whole-number road, on exact middles
// between two figures and beside them, and on random values of every exponent over the shared
// seeds. The replaced code is kept here, in `before`, as the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calc/engine/shown_numbers.h"
#include "calc/functions/exact_argument.h"
#include "numeric/digits.h"
#include "numeric/text.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using numeric::ScaledDigits;

// -------------------------------------------------------------------------------------------
// The rounding as it stood before: whole numbers while 10^scale stayed below 2^64 (a value from
// about 10^-5 to 10^15), the platform's conversions through the text everywhere else.
namespace before {

constexpr std::array<uint64_t, 20> PowersOfTen = [] {
    std::array<uint64_t, 20> p{};
    uint64_t v = 1;
    for (uint64_t& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

constexpr std::array<double, 20> ExactTens = [] {
    std::array<double, 20> p{};
    double v = 1;
    for (double& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

std::optional<ScaledDigits> roundScaled(uint64_t m, int binary, bool negative, int significant)
{
    if (significant < 1 || significant > 15 || binary >= 0 || binary <= -128)
        return std::nullopt;
    const int shift = -binary;
    const int top = binary + std::bit_width(m) - 1;
    const int e = (top * 78913) >> 18;
    const uint64_t low = PowersOfTen[static_cast<size_t>(significant - 1)];
    const uint64_t high = PowersOfTen[static_cast<size_t>(significant)];
    int scale = significant - 1 - e;
    for (int moves = 0; moves < 3; ++moves) {
        if (scale < 0 || scale >= static_cast<int>(PowersOfTen.size()))
            return std::nullopt;
        const unsigned __int128 product = static_cast<unsigned __int128>(m) * PowersOfTen[static_cast<size_t>(scale)];
        const unsigned __int128 whole = product >> shift;
        if (whole < low) {
            ++scale;
        } else if (whole >= high) {
            --scale;
        } else {
            const unsigned __int128 rest = product - (whole << shift);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
            const bool up = rest > half || (rest == half && (whole & 1) != 0);
            return ScaledDigits{static_cast<uint64_t>(whole) + (up ? 1 : 0), scale, negative};
        }
    }
    return std::nullopt;
}

std::optional<ScaledDigits> quickDigits(double value, int significant)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const int exponent = static_cast<int>(bits >> 52 & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7ff || (exponent == 0 && fraction == 0))
        return std::nullopt;
    const uint64_t m = exponent == 0 ? fraction : fraction | uint64_t{1} << 52;
    return roundScaled(m, std::max(exponent, 1) - 1075, bits >> 63 != 0, significant);
}

std::optional<ScaledDigits> quickDigits(long double value, int significant)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    uint64_t m = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&m, bytes, sizeof m);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const int exponent = signAndExponent & 0x7fff;
    if (exponent == 0x7fff || m == 0)
        return std::nullopt;
    return roundScaled(m, std::max(exponent, 1) - 16383 - 63, (signAndExponent >> 15) != 0, significant);
}

double nearest(const ScaledDigits& q)
{
    const double quotient = static_cast<double>(q.whole) / ExactTens[static_cast<size_t>(q.scale)];
    return q.negative ? -quotient : quotient;
}

std::string CStr(double value, int significant)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    if (const auto q = quickDigits(value, significant))
        return numeric::CStr(*q, significant);
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string out(buf, res.ptr);
    if (const size_t e = out.find('e'); e != std::string::npos)
        out[e] = 'E';
    return out;
}

numeric::DecimalDigits digitsOf(double value, int significant)
{
    numeric::DecimalDigits d;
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

std::string withLeadingZero(std::string text)
{
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() > sign && text[sign] == '.')
        text.insert(sign, 1, '0');
    return text;
}

calc::ShownForm shownForm(double number)
{
    const auto q = quickDigits(number, 15);
    std::string text = withLeadingZero(q ? numeric::CStr(*q) : CStr(number, 15));
    const std::optional<double> readBack = q ? std::optional<double>(nearest(*q)) : numeric::CDbl(text);
    return {std::move(text), readBack};
}

std::optional<double> shownValue(double number)
{
    if (const auto q = quickDigits(number, 15))
        return nearest(*q);
    return shownForm(number).readBack;
}

double showable(long double v)
{
    if (!std::isfinite(v))
        return static_cast<double>(v);
    if (const auto q = quickDigits(v, 15))
        return nearest(*q);
    char text[64];
    std::snprintf(text, sizeof text, "%.14Le", v);
    return std::strtod(text, nullptr);
}

}  // namespace before

// -------------------------------------------------------------------------------------------

std::string described(long double v)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.21Lg (%La)", v, v);
    return text;
}

std::optional<uint64_t> bitsOf(std::optional<double> v)
{
    return v ? std::optional<uint64_t>(std::bit_cast<uint64_t>(*v)) : std::nullopt;
}

void expectDigitsAsBefore(const numeric::DecimalDigits& now, const numeric::DecimalDigits& was, const std::string& at)
{
    ASSERT_EQ(now.digits, was.digits) << at;
    ASSERT_EQ(now.exponent, was.exponent) << at;
    ASSERT_EQ(now.negative, was.negative) << at;
}

// Every road from a double to its digits, its text and back, against the reference: the
// display's value and form, and the general text and digits at 15 and at 7 (a Single's) digits.
void expectAsBefore(double x)
{
    const std::string at = described(x);
    ASSERT_EQ(bitsOf(calc::shownValue(x)), bitsOf(before::shownValue(x))) << at;
    const calc::ShownForm form = calc::shownForm(x), was = before::shownForm(x);
    ASSERT_EQ(form.text, was.text) << at;
    ASSERT_EQ(bitsOf(form.readBack), bitsOf(was.readBack)) << at;
    std::string text = "a text whose storage is written over";
    calc::shownText(x, text);
    ASSERT_EQ(text, was.text) << at;
    for (int significant : {15, 7}) {
        ASSERT_EQ(numeric::CStr(x, significant), before::CStr(x, significant)) << at << " to " << significant;
        ASSERT_NO_FATAL_FAILURE(expectDigitsAsBefore(numeric::digitsOf(x, significant),
                                                     before::digitsOf(x, significant), at));
    }
}

// A function key's value rounded once from extended precision to its 15 digits.
void expectShowableAsBefore(long double x)
{
    ASSERT_EQ(std::bit_cast<uint64_t>(calc::showable(x)), std::bit_cast<uint64_t>(before::showable(x))) << described(x);
}

template <class Real>
void withNeighbours(std::vector<Real>& values, Real x, int steps)
{
    values.push_back(x);
    Real down = x, up = x;
    for (int i = 0; i < steps; ++i) {
        down = std::nextafter(down, Real(0));
        up = std::nextafter(up, std::numeric_limits<Real>::infinity());
        values.insert(values.end(), {down, up});
    }
}

template <class Real>
Real read(const std::string& text)
{
    if constexpr (std::is_same_v<Real, double>)
        return std::strtod(text.c_str(), nullptr);
    else
        return std::strtold(text.c_str(), nullptr);
}

constexpr uint64_t power(uint64_t base, int n)
{
    uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= base;
    return p;
}

// A value that lies exactly in the middle between two figures of `digits` digits, at `scale`
// (value × 10^scale = n + 1/2 with n of `digits` digits), held by `bits` bits of significand:
// q / 2^(scale+1) for an odd q that 5^scale takes among the halves of such figures, or
// q × 5^t × 2^(t-1), t = -scale, where q / 2 is one. `pick` chooses q; nothing where none fits.
template <class Real>
std::optional<Real> middle(int digits, int scale, uint64_t pick, int bits)
{
    const uint64_t low = 2 * power(10, digits - 1), high = 2 * power(10, digits);  // 2n + 1 lies within
    const auto oddIn = [pick](uint64_t first, uint64_t last) -> std::optional<uint64_t> {
        first |= 1;
        if (first > last)
            return std::nullopt;
        return first + 2 * (pick % ((last - first) / 2 + 1));
    };
    const unsigned __int128 most = static_cast<unsigned __int128>(1) << bits;
    if (scale >= 0) {
        if (scale > 27)
            return std::nullopt;
        const uint64_t five = power(5, scale);
        const auto q = oddIn((low + five - 1) / five, (high - 1) / five);
        if (!q || *q >= most)
            return std::nullopt;
        return std::ldexp(static_cast<Real>(*q), -(scale + 1));
    }
    const int t = -scale;
    if (t > 27)
        return std::nullopt;
    const uint64_t five = power(5, t);
    const auto q = oddIn(low, static_cast<uint64_t>(std::min<unsigned __int128>(high - 1, (most - 1) / five)));
    if (!q)
        return std::nullopt;
    return std::ldexp(static_cast<Real>(*q * five), t - 1);
}

// Whether the decimal expansion of x has, after its first `digits` digits, a 5 and then zeros
// alone: its exact digits by the C library, which prints them all.
bool isMiddle(long double x, int digits)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.70Le", x);
    std::string mantissa(text, std::strchr(text, 'e'));
    std::erase(mantissa, '.');
    std::erase(mantissa, '-');
    return mantissa[static_cast<size_t>(digits)] == '5' &&
           mantissa.find_first_not_of('0', static_cast<size_t>(digits) + 1) == std::string::npos;
}

// The edges: every power of two (where the estimate of the decimal exponent steps) and of ten,
// each with its neighbours; the values whose 15 (or 7) digits carry into the next power of ten;
// the exact middles at every scale where the format holds one, and beside them; the ends of the
// range, subnormals among them; and the largest double's figure, which reads back as itself.
// A long double's edges are taken over the double's range and somewhat beyond, where a function
// key's value may fall, and at the ends of its own.
template <class Real>
std::vector<Real> edges(int bits)
{
    std::vector<Real> v = {Real(0), std::numeric_limits<Real>::infinity(), std::numeric_limits<Real>::quiet_NaN()};
    const int lowest = std::numeric_limits<double>::min_exponent - std::numeric_limits<double>::digits - 20;
    for (int e = lowest; e < std::numeric_limits<double>::max_exponent + 20; ++e)
        withNeighbours(v, std::ldexp(Real(1), e), 1);
    for (int k = std::numeric_limits<double>::min_exponent10 - 20; k <= std::numeric_limits<double>::max_exponent10 + 5; ++k) {
        const std::string e = "e" + std::to_string(k);
        withNeighbours(v, read<Real>("1" + e), 2);
        withNeighbours(v, read<Real>("9.999999999999995" + e), 2);
        withNeighbours(v, read<Real>("9.9999995" + e), 1);
    }
    for (int digits : {15, 7})
        for (int scale = -30; scale <= 30; ++scale)
            for (uint64_t pick : {uint64_t{0}, uint64_t{1}, uint64_t{12345}, ~uint64_t{0}})
                if (const auto m = middle<Real>(digits, scale, pick, bits))
                    withNeighbours(v, *m, 1);
    for (const char* text : {"1.797693134862315e308", "1.797693134862305e308", "1e-5", "1e-8", "0.1", "0.3"})
        withNeighbours(v, read<Real>(text), 3);
    withNeighbours(v, std::numeric_limits<Real>::max(), 3);
    withNeighbours(v, std::numeric_limits<Real>::min(), 3);
    withNeighbours(v, std::numeric_limits<Real>::denorm_min(), 3);
    return v;
}

// The double (or long double) nearest to a decimal of `digits` random digits ending in 5: with
// 16, the middle between two 15-digit figures; with 8, between two of 7.
template <class Real>
Real nearTheMiddle(std::mt19937_64& random, int digits, int exponent)
{
    testsupport::UniformInt<int> digit{0, 9};
    std::string text(1, static_cast<char>('1' + digit(random) % 9));
    for (int i = 2; i < digits; ++i)
        text += static_cast<char>('0' + digit(random));
    return read<Real>(text + "5e" + std::to_string(exponent));
}

template <class Real>
std::vector<Real> randomValues(std::mt19937_64& random, int bits)
{
    testsupport::UniformInt<uint64_t> word;
    testsupport::UniformInt<int> exponent{std::numeric_limits<Real>::min_exponent10 - 20,
                                          std::numeric_limits<Real>::max_exponent10};
    testsupport::UniformInt<int> scale{-30, 30};
    std::vector<Real> v;
    for (int i = 0; i < testsupport::actions(2000); ++i) {
        for (int digits : {16, 8})
            withNeighbours(v, nearTheMiddle<Real>(random, digits, exponent(random)), 1);
        for (int digits : {15, 7})
            if (const auto m = middle<Real>(digits, scale(random), word(random), bits))
                withNeighbours(v, *m, 1);
        if constexpr (std::is_same_v<Real, double>) {
            v.push_back(std::bit_cast<double>(word(random)));
            v.push_back(std::bit_cast<double>(word(random) & ((uint64_t{1} << 52) - 1)));  // subnormal
        } else {
            // Any significand with its top bit, within the double's range and at any exponent
            // the format has.
            for (const auto& [first, last] : {std::pair{-1100, 1030}, std::pair{-16445, 16383}}) {
                const int e = testsupport::UniformInt<int>{first, last}(random);
                v.push_back(std::ldexp(static_cast<long double>(word(random) | uint64_t{1} << 63), e - 63));
            }
        }
    }
    return v;
}

}  // namespace

TEST(ShownNumbers, FiguresOfWorkedExamples)
{
    // From the exact decimal expansions: 123456789012345.5 and 2^-22 = 2.384185791015625E-07 are
    // exact middles, rounded to the even figure; 9.999999999999995 is 9.99999999999999467...,
    // the next double 9.99999999999999644..., which carries into 10.
    struct Case {
        double value;
        const char* text;
        double readBack;
    };
    const Case cases[] = {
        {0.1 + 0.2, "0.3", 0.3},
        {123456789012345.5, "123456789012346", 123456789012346.0},
        {123456789012344.5, "123456789012344", 123456789012344.0},
        {-999999999999999.5, "-1E+15", -1e15},
        {0x1p-22, "2.38418579101562E-07", 2.38418579101562e-07},
        {9.999999999999995, "9.99999999999999", 9.99999999999999},
        {std::nextafter(9.999999999999995, 10.0), "10", 10},
        {-0.0, "0", 0.0},
        {0.0001, "0.0001", 0.0001},
        {1e-5, "1E-05", 1e-5},
        {1.5e-9, "1.5E-09", 1.5e-9},
    };
    for (const Case& c : cases) {
        const calc::ShownForm form = calc::shownForm(c.value);
        EXPECT_EQ(form.text, c.text) << described(c.value);
        EXPECT_EQ(bitsOf(form.readBack), bitsOf(c.readBack)) << described(c.value);
        EXPECT_EQ(bitsOf(calc::shownValue(c.value)), bitsOf(c.readBack)) << described(c.value);
    }
    EXPECT_EQ(numeric::CStr(1234567.5, 7), "1234568");
    EXPECT_EQ(numeric::CStr(1234568.5, 7), "1234568");
}

TEST(ShownNumbers, TheMiddlesAreExactMiddles)
{
    // The edges' middles are what the comparisons below rest on.
    int found = 0;
    for (int digits : {15, 7})
        for (int scale = -30; scale <= 30; ++scale)
            for (int bits : {53, 64})
                if (const auto m = middle<long double>(digits, scale, 7, bits)) {
                    EXPECT_TRUE(isMiddle(*m, digits)) << described(*m) << " at " << scale;
                    ++found;
                }
    EXPECT_GT(found, 60);
}

TEST(ShownNumbers, RoundAsBeforeAtEveryEdge)
{
    for (double x : edges<double>(53))
        for (double signedValue : {x, -x})
            ASSERT_NO_FATAL_FAILURE(expectAsBefore(signedValue));
}

TEST(ShownNumbers, ExtendedValuesRoundAsBeforeAtEveryEdge)
{
    for (long double x : edges<long double>(64))
        for (long double signedValue : {x, -x})
            ASSERT_NO_FATAL_FAILURE(expectShowableAsBefore(signedValue));
    for (double x : edges<double>(53))
        ASSERT_NO_FATAL_FAILURE(expectShowableAsBefore(x));
}

using RandomShownNumbers = testsupport::Seeded<>;

TEST_P(RandomShownNumbers, RoundAsBefore)
{
    std::mt19937_64 random(GetParam());
    for (double x : randomValues<double>(random, 53))
        for (double signedValue : {x, -x})
            ASSERT_NO_FATAL_FAILURE(expectAsBefore(signedValue));
    for (long double x : randomValues<long double>(random, 64))
        for (long double signedValue : {x, -x})
            ASSERT_NO_FATAL_FAILURE(expectShowableAsBefore(signedValue));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomShownNumbers, testsupport::seeds(), testsupport::seedName);
