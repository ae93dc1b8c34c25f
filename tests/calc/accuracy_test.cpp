// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every digit the display shows is right: function keys on arguments near poles, zeros and
// limits, far turns and the factorial's product, against the same functions of the typed
// decimal taken in 50 digits (400 for the far turns); results rounded once to 15 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <boost/math/constants/constants.hpp>
#include "numeric/multiprecision.h"

#include "calc/functions/exact_argument.h"
#include "calc_keys.h"
#include "numeric/text.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

using calctest::Reach;
using calctest::Session;

namespace {

namespace mp = boost::multiprecision;
using Exact = mp::number<mp::cpp_dec_float<50>, mp::et_off>;
using Far = mp::number<mp::cpp_dec_float<400>, mp::et_off>;

const Exact Pi = 4 * atan(Exact(1));
Exact degrees(const char* x) { return Exact(x) * Pi / 180; }
Exact fromRadians(const Exact& x) { return x * 180 / Pi; }
Exact asinh(const Exact& x) { return log(x + sqrt(x * x + 1)); }
Exact acosh(const Exact& x) { return log(x + sqrt(x * x - 1)); }
Exact atanh(const Exact& x) { return log((1 + x) / (1 - x)) / 2; }
Exact factorial(int n)
{
    Exact f = 1;
    for (int k = 2; k <= n; ++k)
        f *= k;
    return f;
}

// The value a figure shows, the display's grouping commas left out.
std::string plain(std::string shown)
{
    std::erase(shown, ',');
    return shown;
}

struct Case {
    const char* keys;
    std::function<std::string()> exact;  // the true value to 15 significant digits
};

template <class Number>
std::string fifteen(const Number& x)
{
    return x.str(14, std::ios_base::scientific);  // 14 after the point
}

std::string fifteen(const Exact& x) { return fifteen<Exact>(x); }

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        // Degrees, reduced about the nearest quarter turn before any rounding.
        {"89.9999 tan", [] { return fifteen(tan(degrees("89.9999"))); }},
        {"90.0001 cos", [] { return fifteen(cos(degrees("90.0001"))); }},
        {"179.9999 sin", [] { return fifteen(sin(degrees("179.9999"))); }},
        {"270.0001 sec", [] { return fifteen(1 / cos(degrees("270.0001"))); }},
        {"0.0001 csc", [] { return fifteen(1 / sin(degrees("0.0001"))); }},
        {"45.0001 ctn", [] { return fifteen(1 / tan(degrees("45.0001"))); }},
        {"1 sin", [] { return fifteen(sin(degrees("1"))); }},
        {"10 +/- tan", [] { return fifteen(tan(degrees("-10"))); }},
        {"123456789 cos", [] { return fifteen(cos(degrees("123456789"))); }},
        {"1 exp 20 sin", [] { return fifteen(sin(degrees("280"))); }},  // 10^20 = 280 + 360 k
        // Radians, by the library's exact reduction rather than the calculator's rounded 2π.
        {"Rad 1 +/- sin", [] { return fifteen(sin(Exact(-1))); }},
        {"Rad 3.1415926535 sin", [] { return fifteen(sin(Exact("3.1415926535"))); }},
        {"Rad 1.5707963 tan", [] { return fifteen(tan(Exact("1.5707963"))); }},
        {"Rad 100 cos", [] { return fifteen(cos(Exact(100))); }},
        {"Rad 10 sec", [] { return fifteen(1 / cos(Exact(10))); }},
        {"Rad 1 exp 22 sin", [] { return fifteen(sin(Exact("1e22"))); }},
        {"Rad 1.23 exp 300 sin", [] { return fifteen(sin(Far("1.23e300"))); }},
        // The inverses near |x| = 1 and far from it.
        {"0.9999999 Arc sin", [] { return fifteen(fromRadians(asin(Exact("0.9999999")))); }},
        {"Rad 0.9999999 Arc cos", [] { return fifteen(acos(Exact("0.9999999"))); }},
        {"Rad 0.9999999 +/- Arc cos", [] { return fifteen(acos(Exact("-0.9999999"))); }},
        {"0.3 Arc cos", [] { return fifteen(fromRadians(acos(Exact("0.3")))); }},
        {"Rad 1.0000001 Arc sec", [] { return fifteen(acos(1 / Exact("1.0000001"))); }},
        {"1.0000001 +/- Arc csc", [] { return fifteen(fromRadians(asin(1 / Exact("-1.0000001")))); }},
        {"Rad 1 exp 10 Arc ctn", [] { return fifteen(atan(1 / Exact("1e10"))); }},
        {"Rad 1 +/- exp 10 Arc ctn", [] { return fifteen(Pi + atan(1 / Exact("-1e10"))); }},
        {"Rad 1 exp 10 +/- Arc ctn", [] { return fifteen(Pi / 2 - atan(Exact("1e-10"))); }},
        {"0.7 Arc tan", [] { return fifteen(fromRadians(atan(Exact("0.7")))); }},
        // Hyperbolic functions of small arguments, and their inverses near their edges.
        {"1 exp 10 +/- Hyp sin", [] { return fifteen(sinh(Exact("1e-10"))); }},
        {"1 exp 10 +/- Hyp csc", [] { return fifteen(1 / sinh(Exact("1e-10"))); }},
        {"1 exp 10 +/- Hyp tan", [] { return fifteen(tanh(Exact("1e-10"))); }},
        {"0.001 Hyp ctn", [] { return fifteen(1 / tanh(Exact("0.001"))); }},
        {"700.5 Hyp cos", [] { return fifteen(cosh(Exact("700.5"))); }},
        {"3.5 +/- Hyp sec", [] { return fifteen(1 / cosh(Exact("-3.5"))); }},
        {"1 exp 10 +/- Hyp Arc sin", [] { return fifteen(asinh(Exact("1e-10"))); }},
        {"1.0000001 Hyp Arc cos", [] { return fifteen(acosh(Exact("1.0000001"))); }},
        {"0.9999999 Hyp Arc tan", [] { return fifteen(atanh(Exact("0.9999999"))); }},
        {"1 exp 8 +/- Hyp Arc tan", [] { return fifteen(atanh(Exact("1e-8"))); }},
        {"0.5 +/- Hyp Arc tan", [] { return fifteen(atanh(Exact("-0.5"))); }},
        {"1.0000001 Hyp Arc ctn", [] { return fifteen(atanh(1 / Exact("1.0000001"))); }},
        {"0.9999999 Hyp Arc sec", [] { return fifteen(acosh(1 / Exact("0.9999999"))); }},
        {"1 exp 10 Hyp Arc csc", [] { return fifteen(asinh(1 / Exact("1e10"))); }},
        // Powers of the typed exponent, logarithms near 1.
        {"308.2 10^x", [] { return fifteen(pow(Exact(10), Exact("308.2"))); }},
        {"709.7 e^x", [] { return fifteen(exp(Exact("709.7"))); }},
        {"0.1 +/- e^x", [] { return fifteen(exp(Exact("-0.1"))); }},
        {"1.0000001 ln", [] { return fifteen(log(Exact("1.0000001"))); }},
        {"0.9999999 log", [] { return fifteen(log10(Exact("0.9999999"))); }},
        {"7 log", [] { return fifteen(log10(Exact(7))); }},
        // Squares and roots beside 1, reciprocals, the circle.
        {"0.9999999 sqrt(1-x2)", [] { return fifteen(sqrt(1 - Exact("0.9999999") * Exact("0.9999999"))); }},
        {"1.0000001 sqrt(1-x2)", [] { return fifteen(sqrt(Exact("1.0000001") * Exact("1.0000001") - 1)); }},
        {"0.3 sqrt(1+x2)", [] { return fifteen(sqrt(1 + Exact("0.09"))); }},
        {"3 1/x", [] { return fifteen(1 / Exact(3)); }},
        {"1.1 x3", [] { return fifteen(Exact("1.331")); }},
        {"3.3 area", [] { return fifteen(Exact("10.89") * Pi / 4); }},
        // The factorial's product rounded once.
        {"25 n!", [] { return fifteen(factorial(25)); }},
        {"100 n!", [] { return fifteen(factorial(100)); }},
        {"170 n!", [] { return fifteen(factorial(170)); }},
    };
    return all;
}

}  // namespace

TEST(Accuracy, EveryDigitTheDisplayShowsIsTheTrueValuesDigit)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.keys);
        Session s;
        s.press(c.keys, Reach::Keyboard);
        ASSERT_TRUE(s.messages().empty());
        const std::string shown = s.display(), expected = c.exact();
        // Equal as decimals: the display drops trailing zeros and writes "E+306".
        EXPECT_EQ(Exact(plain(shown)), Exact(expected)) << shown << " shown, " << expected << " true";
        EXPECT_EQ(s.replay(), shown) << "replayed";
    }
}

namespace {

// A figure in thousandths as the keys type it: "-12.345" is 12.345 then +/-.
std::string thousandths(long n)
{
    const long a = std::abs(n);
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%03ld", a / 1000, a % 1000);
    return std::string(text) + (n < 0 ? " +/-" : "");
}

}  // namespace

TEST(Accuracy, AcrossTheirRangesTheFunctionsShowTheTrueDigits)
{
    const struct {
        const char* unitAndKey;
        long from, step;  // thousandths
        std::function<Exact(const Exact&)> f;
    } sweeps[] = {
        {"sin", -400017, 5331, [](const Exact& x) { return sin(x * Pi / 180); }},
        {"cos", -400017, 5331, [](const Exact& x) { return cos(x * Pi / 180); }},
        {"tan", -400017, 5331, [](const Exact& x) { return tan(x * Pi / 180); }},
        {"Rad sin", -20011, 263, [](const Exact& x) { return sin(x); }},
        {"Rad cos", -20011, 263, [](const Exact& x) { return cos(x); }},
        {"Rad tan", -20011, 263, [](const Exact& x) { return tan(x); }},
        {"Rad Arc sin", -999, 13, [](const Exact& x) { return asin(x); }},
        {"Arc cos", -999, 13, [](const Exact& x) { return acos(x) * 180 / Pi; }},
        {"Hyp sin", -20011, 263, [](const Exact& x) { return sinh(x); }},
        {"Hyp tan", -10011, 131, [](const Exact& x) { return tanh(x); }},
        {"Hyp Arc tan", -999, 13, [](const Exact& x) { return atanh(x); }},
        {"e^x", -20011, 263, [](const Exact& x) { return exp(x); }},
        {"ln", 1, 263, [](const Exact& x) { return log(x); }},
        {"log", 1, 263, [](const Exact& x) { return log10(x); }},
    };
    for (const auto& sweep : sweeps) {
        Session s;
        const bool radians = std::string(sweep.unitAndKey).starts_with("Rad ");
        if (radians)
            s.press("Rad");
        const std::string key = sweep.unitAndKey + (radians ? 4 : 0);
        for (int i = 0; i < 154; ++i) {
            const long n = sweep.from + i * sweep.step;
            const std::string typed = thousandths(n);
            SCOPED_TRACE(typed + " " + sweep.unitAndKey);
            s.press("CA " + typed + " " + key);
            ASSERT_TRUE(s.messages().empty());
            const std::string expected = fifteen(sweep.f(Exact(n) / 1000));
            ASSERT_EQ(Exact(plain(s.display())), Exact(expected)) << s.display() << " shown, " << expected << " true";
        }
    }
}

namespace {

// The C library's exact conversion: "%.14Le" rounds the long double itself to 15 digits, half
// to even, and strtod reads them to the nearest double.
double fifteenDigits(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14Le", v);
    return std::strtod(text, nullptr);
}

}  // namespace

using Showable = testsupport::Seeded<>;

// A result in extended precision shows its 15 digits through one rounding, by a quick road
// where a long double product decides it: as the exact conversion, beside the middle of two
// 15-digit figures too.
TEST_P(Showable, RoundsAsTheExactConversionDoes)
{
    std::mt19937_64 random(GetParam());
    testsupport::UniformInt<int> exponent{-40, 45};
    testsupport::UniformInt<uint64_t> figure{100000000000000, 999999999999999};
    testsupport::UniformInt<int> ulps{-3, 3};
    testsupport::UniformReal typed{-1000, 1000};
    std::vector<long double> values = {0.5L, 1e15L - 0.5L, 1e-8L, 1e37L, 1e300L, 2.5e-300L};
    for (int i = 0; i < testsupport::actions(20000); ++i) {
        // A 16-digit figure ending in 5, then moved by a few units of the last place.
        long double v = static_cast<long double>(figure(random) * 10 + 5);
        const int e = exponent(random);
        v = e < 0 ? v / std::pow(10.0L, -e) : v * std::pow(10.0L, e);
        for (int n = ulps(random); n != 0; n += n > 0 ? -1 : 1)
            v = std::nextafter(v, n > 0 ? HUGE_VALL : 0.0L);
        values.push_back(v);
        const long double x = typed(random);
        values.push_back(x * x * x);
    }
    for (const long double v : values)
        for (const long double signedValue : {v, -v})
            ASSERT_EQ(calc::showable(signedValue), fifteenDigits(signedValue)) << static_cast<double>(signedValue);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Showable, testsupport::seeds(), testsupport::seedName);

namespace {

using Wide = mp::number<mp::cpp_dec_float<400>, mp::et_off>;
using Wide100 = mp::number<mp::cpp_dec_float<100>, mp::et_off>;

// A wide number as a double and a long double: its first 26 digits read by the C library.
template <class W>
double nearestDouble(const W& x) { return std::strtod(x.str(25, std::ios_base::scientific).c_str(), nullptr); }
template <class W>
long double nearestLong(const W& x) { return std::strtold(x.str(25, std::ios_base::scientific).c_str(), nullptr); }

// x less its whole periods, the period taken at its shortest decimal, in 100 digits below
// 10^60 and in 400 beyond, the wide numbers' road.
template <class W>
double wideReduced(const W& x, const char* period)
{
    const W p(period);
    W a = x - floor(x / p) * p;
    if (a < 0)
        a += p;
    else if (a >= p)
        a -= p;
    return nearestDouble(a);
}
double exactReduced(const Wide& x, const char* period)
{
    const std::string text = x.str(0, std::ios_base::scientific);
    return abs(x) < Wide("1e60") ? wideReduced(Wide100(text), period) : wideReduced(x, period);
}

// Sine and cosine from x less the nearest quarter turn (90° taken off exactly in degrees).
std::pair<long double, long double> exactSinCos(const Wide& wide, bool degrees)
{
    const Wide100 x(wide.str(0, std::ios_base::scientific));
    const Wide100 pi = boost::math::constants::pi<Wide100>();
    const Wide100 quarter = degrees ? Wide100(90) : pi / 2;
    const Wide100 turns = floor(x / quarter + Wide100(0.5));
    const long double r = nearestLong(degrees ? (x - turns * 90) * pi / 180 : x - turns * quarter);
    const long double s = std::sin(r), c = std::cos(r);
    const Wide100 q = turns - 4 * floor(turns / 4);
    switch (q.convert_to<int>()) {
    case 1: return {c, -s};
    case 2: return {-s, -c};
    case 3: return {-c, s};
    default: return {s, c};
    }
}

// The figures a display shows or a user types: 15 digits with ties and runs of 9s, a few
// periods either side of 0, the extremes of the range.
std::vector<std::string> figures(std::mt19937_64& random)
{
    std::vector<std::string> out = {"1E-300", "-1E-300", "1E+300", "-1E+300", "-0", "0", "6.28318530717959",
                                    "-6.28318530717959", "12.5663706143592", "360", "-360", "720.000000000001",
                                    "0.785398163397448", "-0.785398163397448", "1.5707963267949", "0.999999999999999",
                                    "99999.9999999999", "3.14159265358979", "-3.14159265358979", "45", "-89.9999999999999"};
    testsupport::UniformInt<uint64_t> figure{100000000000000, 999999999999999};
    testsupport::UniformInt<int> exponent{-20, 8};
    testsupport::UniformInt<int> nines{1, 14};
    testsupport::UniformInt<int> coin{0, 1};
    for (int i = 0; i < testsupport::actions(3000); ++i) {
        std::string digits = std::to_string(figure(random));
        if (coin(random)) {
            const auto n = static_cast<size_t>(nines(random));
            digits.replace(digits.size() - n, n, n, '9');
        }
        if (coin(random))
            digits.back() = '5';
        const bool negative = coin(random);
        const int power = exponent(random);
        out.push_back(std::string(negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
                      std::to_string(power));
    }
    return out;
}

}  // namespace

using ExactTurns = testsupport::Seeded<>;

// The reduction by whole periods and the sine and cosine of a quarter turn's rest take quick
// roads where the figure is short or within the first turns: they give what the wide numbers
// give, bit for bit.
TEST_P(ExactTurns, QuickRoadsGiveTheExactReduction)
{
    std::mt19937_64 random(GetParam());
    for (const std::string& text : figures(random)) {
        const Wide x(text == "-0" ? "0" : text);
        const numeric::Variant typed(text);
        const numeric::Variant shown(std::strtod(text.c_str(), nullptr));
        for (const numeric::Variant& v : {typed, shown}) {
            // A shown Double is its shortest decimal.
            char shortest[32];
            const Wide value =
                v.isString() ? x : Wide(std::string(shortest, std::to_chars(shortest, shortest + 32, v.number()).ptr));
            const calc::ExactArgument a(v);
            if (value != 0) {
                EXPECT_EQ(a.reduced(6.28318530717959), exactReduced(value, "6.28318530717959")) << text;
                EXPECT_EQ(a.reduced(360), exactReduced(value, "360")) << text;
            }
            if (abs(value) < Wide("1e60")) {
                for (const bool degrees : {false, true}) {
                    const auto [s, c] = exactSinCos(value, degrees);
                    const auto sc = a.sinCos(degrees);
                    EXPECT_EQ(sc.sin, s) << text << (degrees ? " degrees" : " radians");
                    EXPECT_EQ(sc.cos, c) << text << (degrees ? " degrees" : " radians");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExactTurns, testsupport::seeds(), testsupport::seedName);

namespace {

// The texts a display shows for doubles across the range, with and without an exponent, and
// plain figures of 1 to 26 digits whose point and zeros fall anywhere.
std::vector<std::string> shownTexts(std::mt19937_64& random)
{
    std::vector<std::string> out = {
        "1", "-1", "10", "0.1", "1E+27", "1E-27", "1E+28", "1E-28", "1E+19", "1E-19", "18446744073709551615",
        "18446744073709551616", "-18446744073709551617", "9007199254740993", "9007199254740992.5",
        "1.000000000000000000000001", "0.9999999999999999999999999", "1.0000000000000000000000001", "1.500000",
        "100000000000000000000000000000", "0.000000000000000000000000000000001", "1.79769313486232E+308",
        "-1.79769313486232E+308", "4.94065645841247E-324", "2.2250738585072E-308", "1.23456789012345E-310",
        "999999999999999", "9999999999999999", "0.1000000000000001", "1.5e3", "1.5e+3", "-2.5E-3"};
    testsupport::UniformInt<uint64_t> bits{0, ~uint64_t{0}};
    testsupport::UniformInt<int> length{1, 26};
    testsupport::UniformInt<int> digit{0, 9};
    for (int i = 0; i < testsupport::actions(2000); ++i) {
        const double x = std::bit_cast<double>(bits(random));
        if (std::isfinite(x))
            out.push_back(numeric::CStr(x));
        std::string figure(static_cast<size_t>(length(random)), '0');
        for (char& c : figure)
            c = static_cast<char>('0' + digit(random));
        const auto point = static_cast<size_t>(digit(random)) % (figure.size() + 1);
        if (point > 0 && point < figure.size())
            figure.insert(point, 1, '.');
        out.push_back((digit(random) % 2 ? "-" : "") + figure);
    }
    return out;
}

}  // namespace

// The argument's value in extended precision and its distance from 1 are the typed decimal's,
// each rounded once, whatever road the text takes: the exact decimal read by the library, the
// difference taken in wide numbers.
TEST_P(ExactTurns, ValueAndDistanceFromOneAreTheDecimalRoundedOnce)
{
    std::mt19937_64 random(GetParam());
    for (const std::string& text : shownTexts(random)) {
        const calc::ExactArgument a{numeric::Variant(text)};
        const Wide x(text);
        ASSERT_EQ(a.value(), std::strtold(text.c_str(), nullptr)) << text;
        ASSERT_EQ(a.beyondOne(), nearestLong(abs(x) - 1)) << text;
        // Within the first period a positive value of a short figure is left as its nearest double.
        if (x > 0 && x < Wide("1e308") && std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 25) {
            ASSERT_EQ(a.reduced(std::numeric_limits<double>::max()), std::strtod(text.c_str(), nullptr)) << text;
        }
        // A Double as its shortest decimal.
        const double d = std::strtod(text.c_str(), nullptr);
        char shortest[32];
        const std::string s(shortest, std::to_chars(shortest, shortest + sizeof shortest, d).ptr);
        if (std::isfinite(d)) {
            ASSERT_EQ(calc::ExactArgument(numeric::Variant(d)).value(), std::strtold(s.c_str(), nullptr)) << text;
        }
    }
}

// Texts that are not plain figures take the full conversion: the same argument as the figure it
// reads as, and 0 for a text that is no number.
TEST(ExactArgumentText, OtherTextsReadAsTheFullConversionReadsThem)
{
    const struct {
        const char* text;
        const char* figure;
    } cases[] = {
        {" 12.5 ", "12.5"}, {"1,234.5", "1234.5"}, {"+3", "3"},       {"1.", "1"},
        {".5", "0.5"},      {"1D3", "1000"},       {"-.25e1", "-2.5"}, {"1e+-3", "0"},
        {"1.2.3", "0"},     {"", "0"},             {"-", "0"},         {"1e", "0"},
        {"abc", "0"},       {"12345678901234567890123456", "1.2345678901234567890123456e25"},
        {"0.00000000000000000000000000012345678901234567890123456", "1.2345678901234567890123456e-28"},
    };
    for (const auto& c : cases) {
        const calc::ExactArgument a{numeric::Variant(c.text)}, b{numeric::Variant(c.figure)};
        EXPECT_EQ(a.value(), b.value()) << c.text;
        EXPECT_EQ(a.value(), std::strtold(c.figure, nullptr)) << c.text;
        EXPECT_EQ(a.beyondOne(), nearestLong(abs(Wide(c.figure)) - 1)) << c.text;
        for (const bool degrees : {false, true}) {
            EXPECT_EQ(a.sinCos(degrees).sin, b.sinCos(degrees).sin) << c.text;
            EXPECT_EQ(a.sinCos(degrees).cos, b.sinCos(degrees).cos) << c.text;
        }
        EXPECT_EQ(a.reduced(360), b.reduced(360)) << c.text;
    }
}
