// Every digit the display shows is right: function keys on arguments near poles, zeros and
// limits, far turns and the factorial's product, against the same functions of the typed
// decimal taken in 50 digits (400 for the far turns); results rounded once to 15 digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include "calc/functions/exact_argument.h"
#include "calc_keys.h"
#include "support/seeds.h"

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
    std::uniform_int_distribution<int> exponent(-40, 45);
    std::uniform_int_distribution<uint64_t> figure(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> ulps(-3, 3);
    std::uniform_real_distribution<double> typed(-1000, 1000);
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
