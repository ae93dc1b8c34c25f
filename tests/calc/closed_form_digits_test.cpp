// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every digit of an aid's answer is right: standard forms typed with the keys, on ordinary,
// narrow and tiny intervals, through every aid that has exact answers, against the answers
// worked out here in 50 digits from the typed ends. An exact answer shows 13 or 14 digits, a
// numeric one 6 or 7; either way each shown digit is the true value's, within one unit of
// the last.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <boost/math/special_functions/erf.hpp>
#include "numeric/multiprecision.h"

#include "calc/rounding.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

namespace mp = boost::multiprecision;
using Exact = mp::number<mp::cpp_dec_float<50>, mp::et_off>;
using calctest::Session;
using K = calc::KavoCalc;

const Exact Pi = 4 * atan(Exact(1));
const Exact Ln10 = log(Exact(10));

// The typed text of an end: digits, then +/- for a negative one.
std::string typed(const std::string& end)
{
    return end[0] == '-' ? end.substr(1) + " +/-" : end;
}

const std::string Integral = " Integral is at   Memory(3).   ";
const std::string Area = " Integral (= Area) is at   Memory(3).   ";
const std::string MinusArea = " Integral (= - Area) is at   Memory(3).   ";

enum class Aid { Integral, XVolume, YVolume, Length, XSurface, YSurface, MinMax };

std::ostream& operator<<(std::ostream& os, Aid a)
{
    static const char* const names[] = {"integral",  "X volume",  "Y volume", "length",
                                        "X surface", "Y surface", "min/max"};
    return os << names[static_cast<int>(a)];
}

ui::Button& key(K& k, Aid a)
{
    switch (a) {
    case Aid::Integral: return k.cmdIntegral;
    case Aid::XVolume: return k.cmdXCyl;
    case Aid::YVolume: return k.cmdYCol;
    case Aid::Length: return k.cmdLength;
    case Aid::XSurface: return k.cmdXsurf;
    case Aid::YSurface: return k.cmdYsurf;
    case Aid::MinMax: return k.cmdMinMax;
    }
    return k.cmdIntegral;
}

// The significant digits an answer shows: exact, or by the aid's numeric method.
int digitsShown(Aid a, bool exact)
{
    switch (a) {
    case Aid::Integral:
    case Aid::XVolume: return exact ? 13 : 6;
    case Aid::YVolume:
    case Aid::XSurface:
    case Aid::YSurface: return exact ? 14 : 6;
    case Aid::Length: return exact ? 14 : 7;
    case Aid::MinMax: return 10;
    }
    return 6;
}

struct Row {
    const char* name;  // distinct, for the test's name
    const char* keys;  // before the panel (the angle unit), then the formula in the panel
    const char* formula;
    std::string m1, m2;
    Aid aid;
    int form;  // the form the aid answers from; NoForm for its numeric method
    std::function<Exact(const Exact& a, const Exact& b)> exact;
    std::optional<std::string> message = std::nullopt;  // the integral's
    const char* t = "3";  // T while the formula is typed: a value where f is defined
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << r.formula << " on [" << r.m1 << ", " << r.m2 << "], " << r.aid;
}

// The integral from a to b by an antiderivative.
auto integral(std::function<Exact(const Exact&)> F)
{
    return [F](const Exact& a, const Exact& b) { return F(b) - F(a); };
}
// π times the integral of f² from a to b, by an antiderivative of f².
auto xVolume(std::function<Exact(const Exact&)> F)
{
    return [F](const Exact& a, const Exact& b) { return Pi * abs(F(b) - F(a)); };
}
// π times the integral of x² dy between f(a) and f(b), by an antiderivative G of x(y)².
auto yVolume(std::function<Exact(const Exact&)> f, std::function<Exact(const Exact&)> G)
{
    return [f, G](const Exact& a, const Exact& b) { return Pi * abs(G(f(b)) - G(f(a))); };
}

Exact xLnX(const Exact& x) { return x * log(x) - x; }                            // ∫ ln x
Exact lnSquared(const Exact& x) { return x * (log(x) * log(x) - 2 * log(x) + 2); }  // ∫ ln² x
Exact circle(const Exact& x) { return sqrt(1 - x * x); }

class ClosedFormDigits : public testing::TestWithParam<Row> {};

TEST_P(ClosedFormDigits, EveryShownDigitIsRight)
{
    const Row& row = GetParam();
    Session s;
    auto& k = s.k();
    s.press(typed(row.m1) + " M+1 CA " + typed(row.m2) + " M+2 CA " + row.keys);
    s.press(std::string("Eqn T= ") + row.t + " = Y=f(T) " + row.formula + " =");
    s.d.click(k.cmdAssist);
    s.d.click(key(k, row.aid));

    EXPECT_EQ(k.aids.FormCode, row.form) << row;
    ASSERT_EQ(s.messages().size(), 1u) << row;
    if (row.message) {
        EXPECT_EQ(s.messages()[0], *row.message) << row;
    }
    const Exact want = row.exact(Exact(row.m1), Exact(row.m2));
    const Exact got(numeric::CDbl(s.display()).value());
    const int digits = digitsShown(row.aid, row.form != calc::NoForm);
    // One unit of the last digit shown.
    const Exact unit = pow(Exact(10), static_cast<int>(floor(log10(abs(want)))) - digits + 1);
    EXPECT_LE(abs(got - want), unit) << row << ": shows " << s.display() << ", true value "
                                     << want.str(20, std::ios_base::scientific);
    EXPECT_FALSE(k.aids.AssistBusy) << row;
}

using calc::NoForm;
constexpr int Line = 1, Hyperbola = 2, Quadratic = 3, Cubic = 4, Exponential = 5, LogBase = 6, LogScaled = 7,
              LogProduct = 8, Root = 9, Tan = 11, Cos = 12, Sin = 13, Sinh = 25, Circle = 35;

INSTANTIATE_TEST_SUITE_P(
    Forms, ClosedFormDigits,
    testing::Values(
        // The logarithms, whose base is fitted through the argument's zero.
        Row{"LnOneTwo", "", "T ln", "1", "2", Aid::Integral, LogBase, integral(xLnX), Integral},
        Row{"LnTwoOne", "", "T ln", "2", "1", Aid::Integral, LogBase, integral(xLnX), Integral},
        Row{"LnWide", "", "T ln", "1.5", "7", Aid::Integral, LogBase, integral(xLnX), Integral},
        Row{"LnShifted", "", "( T + 5 ) ln", "-4", "5", Aid::Integral, LogBase,
            integral([](const Exact& x) { return xLnX(x + 5); }), Integral},
        Row{"LnShiftedNearZero", "", "( T + 5 ) ln", "-4.9", "-4", Aid::Integral, LogBase,
            integral([](const Exact& x) { return xLnX(x + 5); }), Integral},
        Row{"LnMirrored", "", "( 4 - T ) ln", "0", "3", Aid::Integral, LogBase,
            integral([](const Exact& x) { return -xLnX(4 - x); }), Integral},
        Row{"Log", "", "T log", "1", "2", Aid::Integral, LogBase,
            integral([](const Exact& x) { return xLnX(x) / Ln10; }), Integral},
        Row{"LnScaled", "", "2 X T ln + 3", "1", "2", Aid::Integral, LogScaled,
            integral([](const Exact& x) { return 2 * xLnX(x) + 3 * x; }), Integral},
        Row{"LnProduct", "", "( 2 X T + 5 ) ln", "1", "2", Aid::Integral, LogProduct,
            integral([](const Exact& x) { return xLnX(2 * x + 5) / 2; }), Integral},
        Row{"LnXVolume", "", "T ln", "1", "2", Aid::XVolume, LogBase, xVolume(lnSquared)},
        Row{"LnShiftedXVolume", "", "( T + 5 ) ln", "-4", "5", Aid::XVolume, LogBase,
            xVolume([](const Exact& x) { return lnSquared(x + 5); })},
        Row{"LnScaledXVolume", "", "2 X T ln + 3", "1", "2", Aid::XVolume, LogScaled,
            xVolume([](const Exact& x) { return 4 * lnSquared(x) + 12 * xLnX(x) + 9 * x; })},
        // Powers, exponentials and the line.
        Row{"Line", "", "3 X T + 2", "1", "2", Aid::Integral, Line,
            integral([](const Exact& x) { return 1.5 * x * x + 2 * x; }), Area},
        // 2.00002000005: its run of zeros is digits, not noise.
        Row{"LineRunOfZeros", "", "T", "0", "2.00001", Aid::Integral, Line,
            integral([](const Exact& x) { return x * x / 2; }), Area},
        Row{"Hyperbola", "", "T 1/x", "1", "2", Aid::Integral, Hyperbola,
            integral([](const Exact& x) { return log(x); }), Integral},
        Row{"Square", "", "T x2", "1", "2", Aid::Integral, Quadratic,
            integral([](const Exact& x) { return x * x * x / 3; }), Area},
        Row{"Cube", "", "T x3", "1", "2", Aid::Integral, Cubic,
            integral([](const Exact& x) { return x * x * x * x / 4; }), Integral},
        Row{"Exp", "", "T e^x", "0", "1", Aid::Integral, Exponential,
            integral([](const Exact& x) { return exp(x); }), Integral},
        Row{"ExpScaled", "", "( 0.5 X T ) e^x X 2 + 1", "1", "2", Aid::Integral, Exponential,
            integral([](const Exact& x) { return 4 * exp(x / 2) + x; }), Integral},
        Row{"SquareRoot", "", "T sqrt", "1", "4", Aid::Integral, Root,
            integral([](const Exact& x) { return 2 * pow(x, Exact(1.5)) / 3; }), Area},
        Row{"SquareXVolume", "", "T x2", "1", "2", Aid::XVolume, Quadratic,
            xVolume([](const Exact& x) { return pow(x, 5) / 5; })},
        Row{"ExpXVolume", "", "T e^x", "0", "1", Aid::XVolume, Exponential,
            xVolume([](const Exact& x) { return exp(2 * x) / 2; })},
        Row{"SquareRootXVolume", "", "T sqrt", "1", "4", Aid::XVolume, Root,
            xVolume([](const Exact& x) { return x * x / 2; })},
        Row{"LineYVolume", "", "3 X T + 2", "1", "2", Aid::YVolume, Line,
            yVolume([](const Exact& x) { return 3 * x + 2; }, [](const Exact& y) { return pow(y - 2, 3) / 27; })},
        Row{"HyperbolaYVolume", "", "T 1/x", "1", "2", Aid::YVolume, Hyperbola,
            yVolume([](const Exact& x) { return 1 / x; }, [](const Exact& y) { return -1 / y; })},
        Row{"SquareYVolume", "", "T x2", "1", "2", Aid::YVolume, Quadratic,
            yVolume([](const Exact& x) { return x * x; }, [](const Exact& y) { return y * y / 2; })},
        Row{"SquareRootYVolume", "", "T sqrt", "1", "4", Aid::YVolume, Root,
            yVolume([](const Exact& x) { return sqrt(x); }, [](const Exact& y) { return pow(y, 5) / 5; })},
        // The circular and hyperbolic functions, in radians.
        Row{"Sin", "Rad", "T sin", "0.1", "1", Aid::Integral, Sin,
            integral([](const Exact& x) { return -cos(x); }), Integral},
        Row{"Cos", "Rad", "( 2 X T ) cos", "0.1", "1", Aid::Integral, Cos,
            integral([](const Exact& x) { return sin(2 * x) / 2; }), Integral},
        Row{"Tan", "Rad", "T tan", "0.1", "1", Aid::Integral, Tan,
            integral([](const Exact& x) { return -log(cos(x)); }), Integral},
        Row{"Sinh", "", "T Hyp sin", "0.1", "1", Aid::Integral, Sinh,
            integral([](const Exact& x) { return cosh(x); }), Integral},
        Row{"SinXVolume", "Rad", "T sin", "0.1", "1", Aid::XVolume, Sin,
            xVolume([](const Exact& x) { return x / 2 - sin(2 * x) / 4; })},
        // The line and the unit circle: lengths, surfaces, extremes.
        Row{"CircleIntegral", "", "( 1 - T x2 ) sqrt", "-0.5", "0.6", Aid::Integral, Circle,
            integral([](const Exact& x) { return (x * circle(x) + asin(x)) / 2; }), Area, "0.5"},
        Row{"LineLength", "", "3 X T + 2", "1", "2", Aid::Length, Line,
            [](const Exact& a, const Exact& b) { return (b - a) * sqrt(Exact(10)); }},
        Row{"LineXSurface", "", "3 X T + 2", "1", "2", Aid::XSurface, Line,
            [](const Exact& a, const Exact& b) { return Pi * (b - a) * sqrt(Exact(10)) * (3 * a + 2 + 3 * b + 2); }},
        Row{"LineYSurface", "", "3 X T + 2", "1", "2", Aid::YSurface, Line,
            [](const Exact& a, const Exact& b) { return Pi * (b - a) * sqrt(Exact(10)) * (a + b); }},
        Row{"CircleLength", "", "( 1 - T x2 ) sqrt", "0", "0.6", Aid::Length, Circle,
            [](const Exact& a, const Exact& b) { return acos(a) - acos(b); }, std::nullopt, "0.5"},
        Row{"CircleXSurface", "", "( 1 - T x2 ) sqrt", "0", "0.6", Aid::XSurface, Circle,
            [](const Exact& a, const Exact& b) { return 2 * Pi * (b - a); }, std::nullopt, "0.5"},
        Row{"CircleYSurface", "", "( 1 - T x2 ) sqrt", "0", "0.6", Aid::YSurface, Circle,
            [](const Exact& a, const Exact& b) { return 2 * Pi * (circle(a) - circle(b)); }, std::nullopt, "0.5"},
        // The display shows the maximum: the circle's top inside the interval.
        Row{"CircleMinMax", "", "( 1 - T x2 ) sqrt", "-0.5", "0.6", Aid::MinMax, Circle,
            [](const Exact&, const Exact&) { return Exact(1); }, std::nullopt, "0.5"},
        // Tiny and narrow intervals: the samples show no form's shape, and the ends carry the
        // width to fewer digits than an exact answer shows. The numeric method answers, and its
        // message says what f is there.
        Row{"SquareTiny", "", "T x2", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return x * x * x / 3; }), Area},
        Row{"BellTiny", "", "T x2 +/- e^x", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return sqrt(Pi) / 2 * boost::math::erf(x); }), Area},
        Row{"CubeTiny", "", "T x3", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return x * x * x * x / 4; }), Area},
        Row{"SquareRootTiny", "", "T sqrt", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return 2 * pow(x, Exact(1.5)) / 3; }), Area},
        Row{"LineTiny", "", "3 X T + 2", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return 1.5 * x * x + 2 * x; }), Area},
        Row{"SinhTiny", "", "T Hyp sin", "1", "1.000001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return cosh(x); }), Area},
        Row{"ExpNarrow", "", "T e^x", "1", "1.001", Aid::Integral, NoForm,
            integral([](const Exact& x) { return exp(x); }), Area},
        Row{"SquareNarrowBackwards", "", "T x2", "1.001", "1", Aid::Integral, NoForm,
            integral([](const Exact& x) { return x * x * x / 3; }), MinusArea},
        Row{"LnNarrow", "", "T ln", "1", "1.001", Aid::Integral, NoForm, integral(xLnX), Area},
        Row{"SquareTinyXVolume", "", "T x2", "1", "1.000001", Aid::XVolume, NoForm,
            xVolume([](const Exact& x) { return pow(x, 5) / 5; })},
        Row{"ExpNarrowXVolume", "", "T e^x", "1", "1.001", Aid::XVolume, NoForm,
            xVolume([](const Exact& x) { return exp(2 * x) / 2; })}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(ExactRounding, KeepsARunOfZerosOrNinesThatIsDigits)
{
    EXPECT_EQ(calc::roundDigits(13, 2.00002000005), 2.00002000005);
    EXPECT_EQ(calc::roundDigits(13, 1.000001000000333e-6), 1.000001e-6);
    EXPECT_EQ(calc::roundDigits(13, 0.1234999999991), 0.1234999999991);
    EXPECT_EQ(calc::roundDigits(4, 0.00012345), 0.0001234);  // a half goes to the even digit
    EXPECT_EQ(calc::roundDigits(2, -1234.5678), -1200);
    EXPECT_EQ(calc::roundDigits(13, 5e-13), 0);
}

}  // namespace
