// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculus aids' numeric methods and exact answers on plain C++ functions: each against
// integrals, volumes, lengths and surfaces that the test computes itself (closed formulas, or a
// Gauss-Legendre quadrature in long double), the worked examples, and the refusals of exact
// answers outside their formulas' domains.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/assist/aid_math.h"
#include "calc/assist/closed_forms.h"
#include "calc_keys.h"
#include "numeric/text.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using namespace calc::aid;

const double Pi = std::acos(-1.0);
const double E = std::exp(1.0);

using Real = std::function<double(double)>;

calc::Evaluation plain(Real g)
{
    return [g](double t) -> std::optional<double> {
        const double y = g(t);
        if (!std::isfinite(y))
            return std::nullopt;
        return y;
    };
}

// f as the calculator hands it over: read back from its 15-digit display text.
calc::Evaluation shown(Real g)
{
    return [g](double t) { return numeric::Val(numeric::CStr(g(t))); };
}

// ∫ g from a to b by 8-point Gauss-Legendre on 400 panels in long double: an independent
// reference for smooth integrands.
long double quadrature(const std::function<long double(long double)>& g, long double a, long double b)
{
    static const long double node[4] = {0.1834346424956498049394761L, 0.5255324099163289858177390L,
                                        0.7966664774136267395915539L, 0.9602898564975362316835609L};
    static const long double weight[4] = {0.3626837833783619829651504L, 0.3137066458778872873379622L,
                                          0.2223810344533744705443560L, 0.1012285362903762591525314L};
    const int panels = 400;
    const long double h = (b - a) / panels;
    long double sum = 0;
    for (int i = 0; i < panels; ++i) {
        const long double mid = a + (i + 0.5L) * h;
        for (int k = 0; k < 4; ++k)
            sum += weight[k] * (g(mid - node[k] * h / 2) + g(mid + node[k] * h / 2));
    }
    return sum * h / 2;
}

long double integral(const Real& g, double a, double b)
{
    return quadrature([&](long double x) { return static_cast<long double>(g(static_cast<double>(x))); }, a, b);
}

// g keeps one sign on [a, b], judged on 100001 points.
bool keepsOneSign(const Real& g, double a, double b)
{
    bool positive = false, negative = false;
    for (int i = 0; i <= 100000; ++i) {
        const double y = g(a + (b - a) * i / 100000);
        positive = positive || y > 0;
        negative = negative || y < 0;
    }
    return !(positive && negative);
}

void expectNear(double actual, long double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, static_cast<double>(expected), relative * std::max(1.0L, std::fabs(expected))) << what;
}

// ---------------------------------------------------------------------------------------------
// Numeric methods

struct IntegralCase {
    std::string name;
    Real f;
    double m1, m2;
    double exact;
    bool area;
};

TEST(AidNumericIntegral, SimpsonMatchesKnownIntegrals)
{
    const std::vector<IntegralCase> cases = {
        {"sin over a half wave", [](double x) { return std::sin(x); }, 0, Pi, 2, true},
        {"sin across a zero", [](double x) { return std::sin(x); }, -1, 2, std::cos(-1.0) - std::cos(2.0), false},
        {"exp", [](double x) { return std::exp(x); }, 0, 1, E - 1, true},
        {"exp from the larger end", [](double x) { return std::exp(x); }, 1, 0, 1 - E, true},
        {"negative curve", [](double x) { return -x * x - 1; }, 0, 3, -12, true},
        {"1/x", [](double x) { return 1 / x; }, 1, 2, std::log(2.0), true},
        {"cubic with two zeros inside", [](double x) { return x * x * x - x; }, -1, 2, 2.25, false},
        {"normal density", [](double x) { return std::exp(-x * x / 2) / std::sqrt(2 * Pi); }, -1, 1,
         std::erf(1 / std::sqrt(2.0)), true},
    };
    for (const auto& c : cases) {
        const NumericAnswer r = numericIntegral(plain(c.f), c.m1, c.m2);
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        expectNear(r.unrounded, c.exact, 1e-12, c.name);
        // Shown to 6 significant digits.
        EXPECT_NEAR(r.value, c.exact, 5.000001e-6 * std::abs(c.exact)) << c.name;
        EXPECT_EQ(r.AreaFlag, c.area) << c.name;
        EXPECT_EQ(r.evaluations, 10001) << c.name;
    }
}

TEST(AidNumericIntegral, WorkedExamples)
{
    // e^(-T^2) on [0, 1]: 6 significant digits.
    EXPECT_EQ(numeric::CStr(numericIntegral(plain([](double t) { return std::exp(-t * t); }), 0, 1).value), "0.746824");
    // 1/(1 + T^2) on [0, 300]: wider than 200, so 4 decimal places of atan(300) = 1.56746...
    const NumericAnswer wide = numericIntegral(plain([](double t) { return 1 / (1 + t * t); }), 0, 300);
    EXPECT_EQ(numeric::CStr(wide.value), "1.5675");
    EXPECT_TRUE(wide.AreaFlag);
    // Exactly 200 wide still keeps 6 significant digits: atan(200) = 1.5657963...
    EXPECT_EQ(numeric::CStr(numericIntegral(plain([](double t) { return 1 / (1 + t * t); }), 0, 200).value), "1.5658");
    EXPECT_EQ(numericIntegral(plain([](double t) { return 1 / (1 + t * t); }), 0, 200.5).value,
              std::round(std::atan(200.5) * 1e4) / 1e4);
}

TEST(AidNumericIntegral, CurveDrawnFiveTimesHigherGivesAFifth)
{
    // 5·T·e^(-T²/2) on [0, 3]: the integral of T·e^(-T²/2) is 1 - e^(-4.5), to 13 digits.
    const NumericAnswer r = numericIntegral(plain([](double t) { return 5 * t * std::exp(-t * t / 2); }), 0, 3, true);
    EXPECT_NEAR(r.value, 1 - std::exp(-4.5), 1e-12);
}

TEST(AidNumericIntegral, FailuresStopTheSums)
{
    // A failure in the midpoint pass, then one in the trapezoid pass (an end that cannot be
    // evaluated, which only the trapezoid pass visits).
    const NumericAnswer mid = numericIntegral(plain([](double t) { return t > 1 ? NAN : t; }), 0, 2);
    EXPECT_EQ(mid.failure, Failure::NotWorking);
    EXPECT_FALSE(mid.inTrapezoidPass);
    EXPECT_EQ(mid.evaluations, 2501);
    const NumericAnswer trapezoid = numericIntegral(plain([](double t) { return t > 1.9999 ? NAN : t; }), 0, 2);
    EXPECT_EQ(trapezoid.failure, Failure::NotWorking);
    EXPECT_TRUE(trapezoid.inTrapezoidPass);
    EXPECT_EQ(trapezoid.evaluations, 10001);
    // The running sum passes 10^15 in the midpoint pass although later terms bring it back.
    const NumericAnswer big = numericIntegral(plain([](double t) { return t < 1 ? 1e16 : -1e16; }), 0, 2);
    EXPECT_EQ(big.failure, Failure::TooBig);
}

TEST(AidNumericIntegral, ZeroSamplesKeepTheAreaWording)
{
    // max(x, 0) on [-1, 1]: the samples are 0 or of the sum's sign.
    const NumericAnswer r = numericIntegral(plain([](double t) { return std::max(t, 0.0); }), -1, 1);
    EXPECT_TRUE(r.AreaFlag);
    EXPECT_NEAR(r.value, 0.5, 1e-9);
}

struct VolumeCase {
    std::string name;
    Real f;
    double a, b;
    double exact;
};

TEST(AidNumericVolume, XAxisMatchesKnownVolumes)
{
    const std::vector<VolumeCase> cases = {
        {"cone", [](double x) { return x; }, 0, 3, 9 * Pi},
        {"paraboloid", [](double x) { return std::sqrt(x); }, 1, 4, 7.5 * Pi},
        {"sine", [](double x) { return std::sin(x); }, 0, Pi, Pi * Pi / 2},
        {"exp", [](double x) { return std::exp(x); }, 0, 1, Pi * (E * E - 1) / 2},
        {"below the axis", [](double x) { return -1 / x; }, 1, 2, Pi / 2},
        {"ball", [](double x) { return std::sqrt(std::max(0.0, 1 - x * x)); }, -1, 1, 4 * Pi / 3},
    };
    for (const auto& c : cases) {
        const NumericAnswer r = numericXVolume(plain(c.f), c.a, c.b);
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        expectNear(r.unrounded, c.exact, 1e-11, c.name);
        EXPECT_NEAR(r.value, c.exact, 5.000001e-6 * c.exact) << c.name;
    }
    // Drawn five times higher: a 25th of the volume, to 13 digits.
    EXPECT_NEAR(numericXVolume(plain([](double x) { return 5 * x; }), 0, 3, true).value, 9 * Pi, 1e-11);
    // Wide: 4 decimal places. f = 0.01 on [0, 300]: π·0.03.
    EXPECT_EQ(numeric::CStr(numericXVolume(plain([](double) { return 0.01; }), 0, 300).value), "0.0942");
    EXPECT_EQ(numericXVolume(plain([](double x) { return x < 2 ? x : NAN; }), 0, 3).failure, Failure::NotWorking);
    // Beyond the double range: no answer rather than an infinite one.
    EXPECT_EQ(numericXVolume(plain([](double) { return 1e200; }), 0, 3).failure, Failure::TooBig);
}

TEST(AidNumericVolume, YAxisMatchesKnownVolumes)
{
    const double q = std::sqrt(0.75);
    const std::vector<VolumeCase> cases = {
        {"falling 1/x", [](double x) { return 1 / x; }, 1, 3, 2 * Pi},
        {"rising x squared", [](double x) { return x * x; }, 1, 2, 7.5 * Pi},
        {"rising square root", [](double x) { return std::sqrt(x); }, 1, 4, 31 * Pi / 5},
        {"cap of the unit sphere", [](double x) { return std::sqrt(1 - x * x); }, 0, 0.5,
         Pi * ((1 - 1.0 / 3) - (q - q * q * q / 3))},
        {"left of the axis", [](double x) { return x * x; }, -2, -1, 7.5 * Pi},
        {"line", [](double x) { return 2 * x + 1; }, 0, 3, Pi * 9 * 6 / 3},
    };
    for (const auto& c : cases) {
        const Arc arc{c.a, c.b, c.f(c.a), c.f(c.b)};
        const NumericAnswer r = numericYVolume(plain(c.f), arc);
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        EXPECT_NEAR(r.value, c.exact, 6e-6 * c.exact) << c.name;
        EXPECT_EQ(r.evaluations, 5000) << c.name;
    }
}

TEST(AidNumericVolume, YAxisRefusesOverlapsAndHugeSums)
{
    // Rising from sin 0 to sin 2 but passing sin 2 on the way.
    const Real rise = [](double x) { return std::sin(x); };
    EXPECT_EQ(numericYVolume(plain(rise), {0, 2, rise(0), rise(2)}).failure, Failure::Overlap);
    // A rising arc may dip below its lower height.
    const Real dip = [](double x) { return x * x - x; };
    EXPECT_EQ(numericYVolume(plain(dip), {0, 2, dip(0), dip(2)}).failure, Failure::None);
    // Falling from cos 0 to cos 6 and rising in between.
    const Real fall = [](double x) { return std::cos(3 * x); };
    EXPECT_EQ(numericYVolume(plain(fall), {0, 2, fall(0), fall(2)}).failure, Failure::Overlap);
    const Real huge = [](double x) { return 1e10 * x; };
    EXPECT_EQ(numericYVolume(plain(huge), {1e3, 2e3, huge(1e3), huge(2e3)}).failure, Failure::TooBig);
    EXPECT_EQ(numericYVolume(plain([](double x) { return x < 2 ? x : NAN; }), {1, 3, 1, 3}).failure,
              Failure::NotWorking);
}

// G(u) = ∫ √(1 + u²) du.
double G(double u) { return (u * std::sqrt(1 + u * u) + std::asinh(u)) / 2; }

TEST(AidNumericChords, LengthsAndSurfacesMatchKnownValues)
{
    struct Case {
        std::string name;
        NumericAnswer (*method)(const calc::Evaluation&, double, double);
        Real f;
        double a, b;
        double exact;
        double tolerance;  // relative
    };
    const std::vector<Case> cases = {
        {"length of a line", numericLength, [](double x) { return 2 * x + 1; }, 0, 3, std::sqrt(45.0), 1e-12},
        {"length of a catenary", numericLength, [](double x) { return std::cosh(x); }, 0, 1, std::sinh(1.0), 5e-7},
        {"length of x^1.5", numericLength, [](double x) { return std::pow(x, 1.5); }, 0, 4,
         8.0 / 27 * (std::pow(10.0, 1.5) - 1), 5e-7},
        {"length of the semicircle", numericLength, [](double x) { return std::sqrt(std::max(0.0, 1 - x * x)); }, -1, 1,
         Pi, 1e-5},
        {"sphere", numericXSurface, [](double x) { return std::sqrt(std::max(0.0, 1 - x * x)); }, -1, 1, 4 * Pi, 1e-5},
        {"catenoid", numericXSurface, [](double x) { return std::cosh(x); }, 0, 1, Pi * (1 + std::sinh(2.0) / 2), 5e-6},
        {"sine crossing the axis between samples", numericXSurface, [](double x) { return std::sin(x); }, -1, 2,
         2 * Pi * (2 * G(1) - G(std::cos(1.0)) - G(std::cos(2.0))), 5e-6},
        {"line crossing the axis", numericXSurface, [](double x) { return x - 1; }, 0, 2, Pi * std::sqrt(8.0), 5e-6},
        {"hemisphere about Y", numericYSurface, [](double x) { return std::sqrt(std::max(0.0, 1 - x * x)); }, 0, 1,
         2 * Pi, 1e-5},
        {"paraboloid about Y", numericYSurface, [](double x) { return x * x; }, 0, 1, Pi * (5 * std::sqrt(5.0) - 1) / 6,
         5e-6},
    };
    for (const auto& c : cases) {
        const NumericAnswer r = c.method(plain(c.f), c.a, c.b);
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        EXPECT_NEAR(r.unrounded, c.exact, c.tolerance * c.exact) << c.name;
        EXPECT_EQ(r.evaluations, 5001) << c.name;
    }
    // Length keeps 7 digits, the surfaces 6.
    EXPECT_EQ(numeric::CStr(numericLength(plain([](double x) { return 2 * x + 1; }), 0, 3).value), "6.708204");
    EXPECT_EQ(numeric::CStr(numericXSurface(plain([](double x) { return x - 1; }), 0, 2).value), "8.88577");
    EXPECT_EQ(numericLength(plain([](double x) { return x > 1 ? NAN : x; }), 0, 2).failure, Failure::NotWorking);
    EXPECT_EQ(numericLength(plain([](double x) { return x < 1 ? -1e300 : 1e300; }), 0, 2).failure, Failure::TooBig);
}

TEST(AidNumericChords, ChordEndingOnTheAxisIsACone)
{
    // |x| - 1 on [0, 2] meets the axis at the sample x = 1: two cones of slant √2 and radius 1.
    const NumericAnswer r = numericXSurface(plain([](double x) { return x - 1; }), 0, 2);
    const NumericAnswer s = numericXSurface(plain([](double x) { return std::abs(x - 1); }), 0, 2);
    EXPECT_NEAR(r.unrounded, 2 * Pi * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(s.unrounded, 2 * Pi * std::sqrt(2.0), 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Minimum and maximum

struct ExtremesCase {
    std::string name;
    Real f;
    double a, b;
    Extremes expected;
};

TEST(AidNumericExtremes, FindsAndCentresTheExtremes)
{
    const std::vector<ExtremesCase> cases = {
        // No sample falls on 1; the first round's parabola vertex does.
        {"(T - 1)^2 on [0, 3]", [](double t) { return (t - 1) * (t - 1); }, 0, 3, {1, 0, 3, 4}},
        {"T^3 - 3T on [-1.5, 2.5]", [](double t) { return t * t * t - 3 * t; }, -1.5, 2.5, {1, -2, 2.5, 8.125}},
        {"a hill", [](double t) { return 4 - (t - 0.3) * (t - 0.3); }, -1, 2, {2, 1.11, 0.3, 4}},
        {"monotone", [](double t) { return std::exp(t); }, 0, 1, {0, 1, 1, std::round(E * 1e9) / 1e9}},
        {"constant", [](double) { return 2.5; }, -1, 1, {-1, 2.5, -1, 2.5}},
        {"sine over a period", [](double t) { return std::sin(t); }, 0, 2 * Pi,
         {std::round(1.5 * Pi * 1e9) / 1e9, -1, std::round(Pi / 2 * 1e9) / 1e9, 1}},
    };
    for (const auto& c : cases) {
        const calc::Evaluation f = shown(c.f);
        const Arc arc{c.a, c.b, *f(c.a), *f(c.b)};
        const ExtremesAnswer r = numericExtremes(f, c.a, c.b, Extremes::fromEnds(arc));
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        EXPECT_NEAR(r.extremes.MinX, c.expected.MinX, 1e-9) << c.name;
        EXPECT_NEAR(r.extremes.MinY, c.expected.MinY, 1e-9) << c.name;
        EXPECT_NEAR(r.extremes.MaxX, c.expected.MaxX, 1e-9) << c.name;
        EXPECT_NEAR(r.extremes.MaxY, c.expected.MaxY, 1e-9) << c.name;
    }
}

// Near an extreme f is level to its 15 digits over a stretch of about 10^-8 of x: the X is
// found where the derivative changes sign, to the 10 digits it is shown with.
TEST(AidNumericExtremes, AnInteriorExtremesXIsRightToItsTenDigits)
{
    const long double pi = std::acos(-1.0L);
    const struct {
        const char* name;
        Real f;
        double a, b;
        long double minX, maxX;  // both interior
    } cases[] = {
        // The derivative is 0 where tan T = 3.
        {"sin T·e^(-T/3) on [0, 6]", [](double t) { return std::sin(t) * std::exp(-t / 3); }, 0, 6,
         std::atan(3.0L) + pi, std::atan(3.0L)},
        {"cos T + T/2 on [0, 3]", [](double t) { return std::cos(t) + t / 2; }, 0, 3, 5 * pi / 6, pi / 6},
        // Far from 0, a steep parabola and a flat one.
        {"a flat valley at 1234.56789012345", [](double t) { return 1e-3 * (t - 1234.56789012345) * (t - 1234.56789012345) - 7; },
         1234, 1235, 1234.56789012345L, 1234},
    };
    for (const auto& c : cases) {
        const calc::Evaluation f = shown(c.f);
        const ExtremesAnswer r = numericExtremes(f, c.a, c.b, Extremes::fromEnds({c.a, c.b, *f(c.a), *f(c.b)}));
        ASSERT_EQ(r.failure, Failure::None) << c.name;
        const auto halfUnit = [](long double x) { return 0.5L * std::pow(10.0L, std::floor(std::log10(std::abs(x))) - 9); };
        EXPECT_LE(std::abs(r.extremes.MinX - c.minX), halfUnit(c.minX)) << c.name << ": " << numeric::CStr(r.extremes.MinX);
        if (c.a < c.maxX && c.maxX < c.b) {
            EXPECT_LE(std::abs(r.extremes.MaxX - c.maxX), halfUnit(c.maxX)) << c.name << ": " << numeric::CStr(r.extremes.MaxX);
        }
    }
}

TEST(AidNumericExtremes, WorkedExampleIsExact)
{
    const calc::Evaluation f = shown([](double t) { return (t - 1) * (t - 1); });
    const ExtremesAnswer r = numericExtremes(f, 0, 3, Extremes::fromEnds({0, 3, 1, 4}));
    EXPECT_EQ(r.extremes.MinX, 1);
    EXPECT_EQ(r.extremes.MinY, 0);
    EXPECT_EQ(r.extremes.MaxX, 3);
    EXPECT_EQ(r.extremes.MaxY, 4);
}

TEST(AidNumericExtremes, CurveDrawnFiveTimesHigherGivesAFifth)
{
    const calc::Evaluation f = plain([](double t) { return 5 * (4 - t * t); });
    const ExtremesAnswer r = numericExtremes(f, -1, 2, Extremes::fromEnds({-1, 2, 15, 0}), true);
    EXPECT_NEAR(r.extremes.MaxY, 4, 1e-9);
    EXPECT_NEAR(r.extremes.MaxX, 0, 1e-9);
    EXPECT_EQ(r.extremes.MinY, 0);
    EXPECT_EQ(r.extremes.MinX, 2);
}

TEST(AidNumericExtremes, FailedProbesAreNeverBetter)
{
    // The best sample is 1.0005 (step 0.0015); every other point near 1 cannot be evaluated, so
    // no probe, vertex or centring step may move the minimum or lower its value.
    const double h = 3.0 / 2000;
    const Real g = [h](double t) {
        const double i = std::round(t / h);
        const bool sample = std::abs(t - i * h) < 1e-12;
        return std::abs(t - 1) < 0.01 && !sample ? NAN : (t - 1) * (t - 1) + 1;
    };
    const ExtremesAnswer r = numericExtremes(plain(g), 0, 3, Extremes::fromEnds({0, 3, 2, 5}));
    ASSERT_EQ(r.failure, Failure::None);
    EXPECT_NEAR(r.extremes.MinX, 1.0005, 1e-12);
    EXPECT_NEAR(r.extremes.MinY, 1.00000025, 1e-12);
}

TEST(AidNumericExtremes, SampleFailureStops)
{
    const ExtremesAnswer r = numericExtremes(plain([](double t) { return t > 1 ? NAN : t; }), 0, 2, {0, 0, 2, 2});
    EXPECT_EQ(r.failure, Failure::NotWorking);
    EXPECT_EQ(r.evaluations, 1001);
}

TEST(AidNumericExtremes, CentringTakesTheMiddleOfALevelStretch)
{
    // Level on [1 - 10^-8, 1 + 10^-8]; starting 5·10^-9 right of the middle.
    const Real valley = [](double t) { return std::max(0.0, std::abs(t - 1) - 1e-8); };
    const Real hill = [&](double t) { return -valley(t); };
    const double x0 = 1 + 5e-9;
    EXPECT_NEAR(centreMinimum(plain(valley), x0, 0), 1, 2e-10);
    EXPECT_NEAR(centreMaximum(plain(hill), x0, 0), 1, 2e-10);
    // A failed evaluation ends a walk where it started.
    int evaluations = 0;
    EXPECT_EQ(centreMinimum(plain([x0](double t) { return t == x0 ? 0 : NAN; }), x0, 0, &evaluations), x0);
    EXPECT_EQ(evaluations, 2);
    // A minimum at 0 stays at 0: the steps are relative.
    EXPECT_EQ(centreMinimum(plain([](double t) { return t * t; }), 0, 0), 0);
}

TEST(AidNumericExtremes, RefinementFollowsTheParabola)
{
    // From a sample 0.0005 off the vertex, the first round's vertex lands on it.
    Extremes e{1.0005, 0.0005 * 0.0005, 0, 0};
    refineExtremes(plain([](double t) { return (t - 1) * (t - 1); }), 0, 3, 0.0015, e);
    EXPECT_NEAR(e.MinX, 1, 1e-15);
    EXPECT_EQ(e.MinY, 0);
    // An extreme at an end is left alone.
    Extremes end{0, 1, 3, 4};
    EXPECT_EQ(refineExtremes(plain([](double t) { return (t - 1) * (t - 1); }), 0, 3, 0.0015, end), 0);
}

// The methods on formulas typed with the keys, evaluated silently as the aids evaluate them.
TEST(AidNumericMethods, WorkOnTypedFormulas)
{
    {
        calctest::Session s;
        calctest::typeFormula(s, "T x2 +/- e^x");
        calc::KavoCalc& k = s.k();
        const calc::Evaluation f = [&k](double t) { return k.evaluate(1, t); };
        EXPECT_EQ(numeric::CStr(numericIntegral(f, 0, 1).value), "0.746824");
    }
    {
        calctest::Session s;
        calctest::typeFormula(s, "( T - 1 ) x2");
        calc::KavoCalc& k = s.k();
        const calc::Evaluation f = [&k](double t) { return k.evaluate(1, t); };
        const ExtremesAnswer r = numericExtremes(f, 0, 3, Extremes::fromEnds({0, 3, *f(0), *f(3)}));
        EXPECT_EQ(r.extremes.MinX, 1);
        EXPECT_EQ(r.extremes.MinY, 0);
        EXPECT_EQ(r.extremes.MaxX, 3);
        EXPECT_EQ(r.extremes.MaxY, 4);
    }
    {
        // ln refuses T <= 0 without a message.
        calctest::Session s;
        calctest::typeFormula(s, "T ln");
        calc::KavoCalc& k = s.k();
        const calc::Evaluation f = [&k](double t) { return k.evaluate(1, t); };
        EXPECT_EQ(numericLength(f, -1, 1).failure, Failure::NotWorking);
        EXPECT_EQ(s.messages(), std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------------------------------------
// Exact answers: the gallery's curves

struct DemoCase {
    int demo;
    double m1, m2;
    Real f;  // the curve
};

TEST(AidClosedForms, DemoIntegralsMatchQuadratureAndTheSignOfTheCurve)
{
    const std::vector<DemoCase> cases = {
        {1, -1, 2, [](double x) { return x; }},
        {2, 1, 3, [](double x) { return 1 / x; }},
        {2, -3, -1, [](double x) { return 1 / x; }},
        {3, 0, 3, [](double x) { return x * x; }},
        {4, -1, 2, [](double x) { return x * x * x; }},
        {5, -1, 1.5, [](double x) { return std::pow(10, x); }},
        {6, 2, -1, [](double x) { return std::exp(x); }},
        {7, 0.5, 2, [](double x) { return std::log(x); }},
        {7, 2, 3, [](double x) { return std::log(x); }},
        {8, 2, 3, [](double x) { return std::log10(x); }},
        {9, 0.5, 4, [](double x) { return std::sqrt(x); }},
        {10, -2, -0.5, [](double x) { return std::cbrt(x); }},
        {10, 0.5, 3, [](double x) { return std::cbrt(x); }},
        {13, -0.5, 0.5, [](double x) { return std::tan(x); }},
        {13, 3, 3.5, [](double x) { return std::tan(x); }},
        {13, 2, 3, [](double x) { return std::tan(x); }},
        {14, 0, 1, [](double x) { return std::cos(x); }},
        {14, 1, 2, [](double x) { return std::cos(x); }},
        {14, 2, 4, [](double x) { return std::cos(x); }},
        {15, -2, -1, [](double x) { return std::sin(x); }},
        {15, 3, 3.5, [](double x) { return std::sin(x); }},
        {16, 0.5, 1.5, [](double x) { return 1 / std::tan(x); }},
        {16, 1, 2, [](double x) { return 1 / std::tan(x); }},
        {17, 2, 3, [](double x) { return 1 / std::cos(x); }},
        {18, 0.5, 2.5, [](double x) { return 1 / std::sin(x); }},
        {19, -1, 2, [](double x) { return std::atan(x); }},
        {20, -0.9, 0.8, [](double x) { return std::acos(x); }},
        {21, -0.5, 0.9, [](double x) { return std::asin(x); }},
        {22, -2, 3, [](double x) { return x == 0 ? Pi / 2 : x > 0 ? std::atan(1 / x) : Pi + std::atan(1 / x); }},
        {23, 1.5, 4, [](double x) { return std::acos(1 / x); }},
        {24, 1.5, 4, [](double x) { return std::asin(1 / x); }},
        {25, -1, 2, [](double x) { return std::tanh(x); }},
        {26, -1, 2, [](double x) { return std::cosh(x); }},
        {27, 0.5, 2, [](double x) { return std::sinh(x); }},
        {28, 0.5, 2, [](double x) { return 1 / std::tanh(x); }},
        {29, -1, 2, [](double x) { return 1 / std::cosh(x); }},
        {30, -3, -0.5, [](double x) { return 1 / std::sinh(x); }},
        {31, -0.5, 0.9, [](double x) { return std::atanh(x); }},
        {32, 1.5, 4, [](double x) { return std::acosh(x); }},
        {33, -1, 3, [](double x) { return std::asinh(x); }},
        {34, 1.5, 4, [](double x) { return std::atanh(1 / x); }},
        {35, 0.2, 0.9, [](double x) { return std::acosh(1 / x); }},
        {36, 0.5, 3, [](double x) { return std::asinh(1 / x); }},
        {37, -0.6, 0.9, [](double x) { return std::sqrt(1 - x * x); }},
        {39, -1, 2, [](double x) { return x * std::exp(-x * x / 2); }},
        {39, 0, 100, [](double x) { return x * std::exp(-x * x / 2); }},
    };
    for (const auto& c : cases) {
        const std::string name = "demo " + std::to_string(c.demo) + " from " + std::to_string(c.m1);
        const std::optional<IntegralAnswer> r = integralOfDemo(c.demo, c.m1, c.m2);
        ASSERT_TRUE(r) << name;
        expectNear(r->value, integral(c.f, c.m1, c.m2), 1e-12, name);
        EXPECT_EQ(r->AreaFlag, keepsOneSign(c.f, std::min(c.m1, c.m2), std::max(c.m1, c.m2))) << name;
    }
}

TEST(AidClosedForms, DemoIntegralWorkedExamples)
{
    const auto up = integralOfDemo(3, 0, 3);
    EXPECT_EQ(up->value, 9);
    EXPECT_TRUE(up->AreaFlag);
    const auto down = integralOfDemo(3, 3, 0);
    EXPECT_EQ(down->value, -9);
    EXPECT_TRUE(down->AreaFlag);
    EXPECT_EQ(integralOfDemo(1, -1, 2)->value, 1.5);
    EXPECT_FALSE(integralOfDemo(1, -1, 2)->AreaFlag);
    EXPECT_FALSE(integralOfDemo(7, 0.5, 2)->AreaFlag);
    EXPECT_TRUE(integralOfDemo(7, 2, 3)->AreaFlag);
    EXPECT_EQ(integralOfDemo(39, 0, 100)->value, 1);
    // Curves without an exact integral here.
    for (int demo : {11, 12, 38, 40, 41, 0, 42})
        EXPECT_FALSE(integralOfDemo(demo, 1, 2)) << demo;
}

TEST(AidClosedForms, DemoVolumesMatchQuadrature)
{
    const std::vector<DemoCase> x = {
        {1, 0, 3, [](double t) { return t; }},
        {1, -3, 0, [](double t) { return t; }},
        {2, 1, 2, [](double t) { return 1 / t; }},
        {3, -1, 2, [](double t) { return t * t; }},
        {4, -1, 1.5, [](double t) { return t * t * t; }},
        {5, -1, 1, [](double t) { return std::pow(10, t); }},
        {6, -1, 1, [](double t) { return std::exp(t); }},
        {7, 0.5, 3, [](double t) { return std::log(t); }},
        {8, 0.5, 3, [](double t) { return std::log10(t); }},
        {9, 0.5, 3, [](double t) { return std::sqrt(t); }},
        {10, 0.5, 3, [](double t) { return std::cbrt(t); }},
        {13, -1, 1.2, [](double t) { return std::tan(t); }},
        {14, -1, 3, [](double t) { return std::cos(t); }},
        {15, -1, 3, [](double t) { return std::sin(t); }},
        {16, 0.5, 2.5, [](double t) { return 1 / std::tan(t); }},
        {17, -1, 1.2, [](double t) { return 1 / std::cos(t); }},
        {18, 0.5, 2.5, [](double t) { return 1 / std::sin(t); }},
        {20, -0.9, 0.8, [](double t) { return std::acos(t); }},
        {21, -0.9, 0.8, [](double t) { return std::asin(t); }},
        {29, -1, 2, [](double t) { return 1 / std::cosh(t); }},
        {37, -1, 1, [](double t) { return std::sqrt(std::max(0.0, 1 - t * t)); }},
    };
    for (const auto& c : x) {
        const std::string name = "X volume of demo " + std::to_string(c.demo);
        const std::optional<double> v = xVolumeOfDemo(c.demo, c.m1, c.m2);
        ASSERT_TRUE(v) << name;
        expectNear(*v, Pi * integral([&](double t) { return c.f(t) * c.f(t); }, c.m1, c.m2), 1e-12, name);
    }
    EXPECT_EQ(numeric::CStr(*xVolumeOfDemo(1, 0, 3)), "28.274333882308");
    EXPECT_FALSE(xVolumeOfDemo(19, 0, 1));
    EXPECT_FALSE(xVolumeOfDemo(38, 0, 1));

    // About the Y axis, ∫ x² dy along the arc = b²·q - a²·p - 2·∫ x·f(x) dx.
    const std::vector<DemoCase> y = {
        {1, 1, 2, [](double t) { return t; }},
        {2, 1, 3, [](double t) { return 1 / t; }},
        {3, -2, -1, [](double t) { return t * t; }},
        {3, 1, 2, [](double t) { return t * t; }},
        {4, 0.5, 2, [](double t) { return t * t * t; }},
        {9, 1, 4, [](double t) { return std::sqrt(t); }},
        {10, 0.5, 2, [](double t) { return std::cbrt(t); }},
        {20, -0.5, 0.9, [](double t) { return std::acos(t); }},
        {21, 0, 0.9, [](double t) { return std::asin(t); }},
        {23, 1.2, 3, [](double t) { return std::acos(1 / t); }},
        {24, 1.2, 3, [](double t) { return std::asin(1 / t); }},
        {35, 0.2, 0.9, [](double t) { return std::acosh(1 / t); }},
        {37, 0, 0.5, [](double t) { return std::sqrt(1 - t * t); }},
    };
    for (const auto& c : y) {
        const std::string name = "Y volume of demo " + std::to_string(c.demo);
        const double a = c.m1, b = c.m2, p = c.f(a), q = c.f(b);
        const std::optional<double> v = yVolumeOfDemo(c.demo, {a, b, p, q});
        ASSERT_TRUE(v) << name;
        const long double exact = b * b * q - a * a * p - 2 * integral([&](double t) { return t * c.f(t); }, a, b);
        expectNear(*v, Pi * std::fabs(exact), 1e-12, name);
    }
    EXPECT_EQ(numeric::CStr(*yVolumeOfDemo(2, {1, 3, 1, 1.0 / 3})), "6.2831853071796");
    EXPECT_FALSE(yVolumeOfDemo(5, {0, 1, 1, 10}));
}

TEST(AidClosedForms, RefusedOutsideTheirFormulasDomains)
{
    // A logarithm of a negative number: asec T on [-3, -2].
    EXPECT_FALSE(integralOfDemo(23, -3, -2));
    EXPECT_FALSE(integralOfDemo(24, -3, -2));
    // Negative numbers to the power 5/3.
    EXPECT_FALSE(xVolumeOfDemo(10, -2, -1));
    EXPECT_FALSE(yVolumeOfDemo(4, {-2, -1, -8, -1}));
    // The division by X - 1 at an end of exactly 1.
    EXPECT_FALSE(integralOfDemo(35, 0.5, 1));
    EXPECT_FALSE(integralOfForm({33}, 0.5, 1, false));
    // ln T beyond its domain.
    EXPECT_FALSE(integralOfDemo(7, -2, -1));
    // acsc(c1·X) with c1 negative: the logarithm's argument is negative.
    EXPECT_FALSE(integralOfForm({22, 0, -1, 0, 0}, -3, -2, false));
    EXPECT_FALSE(integralOfForm({21, 0, 1, 0, 0}, -3, -2, false));
    // sec with |tan(c1·X/2)| ≥ 1 at an end.
    EXPECT_FALSE(integralOfForm({15, 0, 1, 0, 0}, 2, 3, false));
    // A coefficient that rounded to 0.
    EXPECT_FALSE(integralOfForm({12, 0, 0, 0, 0}, 0, 1, false));
    EXPECT_FALSE(xVolumeOfForm({1, 1, 0, 0, 0}, {0, 1, 1, 1}, false));
    EXPECT_FALSE(yVolumeOfForm({10, 0, 0, 1, 0}, {0, 1, 0, 0}));
    // ln(c1·(s·X + c2)) with s·X + c2 negative.
    EXPECT_FALSE(integralOfForm({8, 0, -1, 1, 0, 1}, -3, -2, false));
}

// ---------------------------------------------------------------------------------------------
// Exact answers: the recognised forms

struct FormCase {
    FormFit form;
    double m1, m2;
    Real f;
};

std::vector<FormCase> formCases()
{
    auto acot = [](double x) { return x == 0 ? Pi / 2 : x > 0 ? std::atan(1 / x) : Pi + std::atan(1 / x); };
    return {
        {{1, 1, 2, 0, 0}, -2, 3, [](double x) { return 2 * x + 1; }},
        {{2, 0, 3, 1, 2}, 0, 3, [](double x) { return 3 / (x + 1) + 2; }},
        {{3, -2, 1, -1, -2}, -1, 3, [](double x) { return x * x - x - 2; }},
        {{4, 1, 2, -1, 3}, -1, 2, [](double x) { return 2 * x * x * x - x * x + 3 * x + 1; }},
        {{5, 3, 0.5, 2, 1}, 1, 2, [](double x) { return 2 * std::exp(0.5 * x) + 1; }},
        {{6, 0, 2, 3, 0, 1}, 0, 4, [](double x) { return std::log(x + 3) / std::log(2.0); }},
        {{6, 0, 10, 5, 0, -1}, 0, 4, [](double x) { return std::log(5 - x) / std::log(10.0); }},
        {{7, 0, 2, 1, 0, 1}, 0.5, 3, [](double x) { return 2 * std::log(x) + 1; }},
        {{7, 0, 2, 1, 0, -1}, -3, -0.5, [](double x) { return 2 * std::log(-x) + 1; }},
        {{8, 0, 3, 2, 0, 1}, 0, 3, [](double x) { return std::log(3 * (x + 2)); }},
        {{8, 0, 3, 2, 0, -1}, -1, 1.5, [](double x) { return std::log(3 * (2 - x)); }},
        {{9, 0, 1, 2, 3, 1}, 0, 4, [](double x) { return 1 + std::sqrt(2 * x + 3); }},
        {{9, 0, -1, 2, 3, -1}, 0, 4, [](double x) { return -1 - std::sqrt(2 * x + 3); }},
        {{10, 0, 2, 1, -1}, -0.5, 2, [](double x) { return 2 * std::cbrt(x + 1) - 1; }},
        {{10, 0, 2, 1, -1}, -3, -1.5, [](double x) { return 2 * std::cbrt(x + 1) - 1; }},
        {{11, 0.5, 2, 0, 0}, -0.5, 0.7, [](double x) { return std::tan(2 * x) + 0.5; }},
        {{12, 0, 3, 0, 0}, -0.3, 0.4, [](double x) { return std::cos(3 * x); }},
        {{13, -1, 2, 0, 0}, -1, 2, [](double x) { return std::sin(2 * x) - 1; }},
        {{14, 0, 2, 0, 0}, 0.2, 1.4, [](double x) { return 1 / std::tan(2 * x); }},
        {{15, 0, 1, 0, 0}, -1, 1.2, [](double x) { return 1 / std::cos(x); }},
        {{16, 0, 1, 0, 0}, 0.5, 2.5, [](double x) { return 1 / std::sin(x); }},
        {{17, 1, 2, 0, 0}, -1, 2, [](double x) { return std::atan(2 * x) + 1; }},
        {{18, 0, 0.5, 0, 0}, -1.5, 1.8, [](double x) { return std::acos(0.5 * x); }},
        {{19, 1, 0.5, 0, 0}, -1.5, 1.8, [](double x) { return std::asin(0.5 * x) + 1; }},
        {{20, 0, 2, 0, 1}, -2, 3, [acot](double x) { return acot(2 * x) + 1; }},
        {{21, 0, 2, 0, 0}, 1, 3, [](double x) { return std::acos(1 / (2 * x)); }},
        {{22, 0, 2, 0, 1}, 1, 3, [](double x) { return std::asin(1 / (2 * x)) + 1; }},
        {{22, 0, -1, 0, 0}, 2, 3, [](double x) { return std::asin(-1 / x); }},
        {{23, 1, 2, 0, 0}, -1, 2, [](double x) { return std::tanh(2 * x) + 1; }},
        {{24, 1, 0.5, 0, 0}, -1, 2, [](double x) { return std::cosh(0.5 * x); }},
        {{25, 1, 2, 0, 0}, -1, 2, [](double x) { return std::sinh(2 * x) + 1; }},
        {{26, 0, 2, 0, 1}, 0.5, 2, [](double x) { return 1 / std::tanh(2 * x) + 1; }},
        {{27, 0, 1, 0, 0.5}, -1, 2, [](double x) { return 1 / std::cosh(x) + 0.5; }},
        {{28, 0, 2, 0, 1}, 0.5, 2, [](double x) { return 1 / std::sinh(2 * x) + 1; }},
        {{29, 1, 0.5, 0, 0}, -1, 1.5, [](double x) { return std::atanh(0.5 * x) + 1; }},
        {{30, 0, 2, 0, 0}, 1, 3, [](double x) { return std::acosh(2 * x); }},
        {{31, 1, 2, 0, 0}, -1, 2, [](double x) { return std::asinh(2 * x) + 1; }},
        {{32, 0, 0.5, 0, 1}, 3, 5, [](double x) { return std::atanh(1 / (0.5 * x)) + 1; }},
        {{33}, 0.2, 0.9, [](double x) { return std::acosh(1 / x); }},
        {{34, 0, 2, 0, 1}, 0.5, 3, [](double x) { return std::asinh(1 / (2 * x)) + 1; }},
        {{34, 0, -2, 0, 1}, 0.5, 3, [](double x) { return std::asinh(1 / (-2 * x)) + 1; }},
        {{35, 2, 2, 0, 0}, -0.6, 0.9, [](double x) { return 2 * std::sqrt(1 - x * x); }},
    };
}

TEST(AidClosedForms, FormIntegralsMatchQuadrature)
{
    for (const auto& c : formCases()) {
        const std::string name = "form " + std::to_string(c.form.FormCode) + " from " + std::to_string(c.m1);
        const std::optional<IntegralAnswer> r = integralOfForm(c.form, c.m1, c.m2, false);
        ASSERT_TRUE(r) << name;
        expectNear(r->value, integral(c.f, c.m1, c.m2), 1e-11, name);
        const std::optional<IntegralAnswer> back = integralOfForm(c.form, c.m2, c.m1, false);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->value, -r->value) << name;
    }
}

TEST(AidClosedForms, FormIntegralAreaFollowsTheSignOfTheCurve)
{
    struct Case {
        FormFit form;
        double m1, m2;
        Real f;
        bool area;
    };
    const std::vector<Case> cases = {
        {{1, 1, 2, 0, 0}, 0, 3, [](double x) { return 2 * x + 1; }, true},
        {{1, 1, 2, 0, 0}, -2, 3, [](double x) { return 2 * x + 1; }, false},
        {{1, 1, 2, 0, 0}, -0.5, 3, [](double x) { return 2 * x + 1; }, true},
        // T^2 - 4 on [3, 4]: positive although c0·c1 < 0.
        {{3, -4, 1, 0, -4}, 3, 4, [](double x) { return x * x - 4; }, true},
        {{3, -4, 1, 0, -4}, 1, 4, [](double x) { return x * x - 4; }, false},
        // (T - 1)^2 touches 0 inside without changing sign.
        {{3, 1, 1, -2, 1}, 0, 3, [](double x) { return (x - 1) * (x - 1); }, true},
        {{3, 2, -1, 0, 2}, -1, 1, [](double x) { return 2 - x * x; }, true},
        {{3, 2, -1, 0, 2}, -3, 1, [](double x) { return 2 - x * x; }, false},
        // -1 + √(2T + 3) changes sign at T = -1 although c1 < 0.
        {{9, 0, -1, 2, 3, 1}, -1.5, 1, [](double x) { return -1 + std::sqrt(2 * x + 3); }, false},
        {{9, 0, -1, 2, 3, 1}, 0, 1, [](double x) { return -1 + std::sqrt(2 * x + 3); }, true},
        {{35, -2, -2, 0, 0}, -1, 1, [](double x) { return -2 * std::sqrt(1 - x * x); }, true},
        // The circular forms never speak of an area.
        {{13, 0, 1, 0, 0}, 0.5, 1, [](double x) { return std::sin(x); }, false},
    };
    for (const auto& c : cases) {
        const std::string name = "form " + std::to_string(c.form.FormCode) + " from " + std::to_string(c.m1);
        const std::optional<IntegralAnswer> r = integralOfForm(c.form, c.m1, c.m2, false);
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->AreaFlag, c.area) << name;
        // Forms that may speak of an area do so exactly when the curve keeps one sign.
        if (c.form.FormCode != 13) {
            EXPECT_EQ(c.area, keepsOneSign(c.f, c.m1, c.m2)) << name;
        }
    }
}

TEST(AidClosedForms, CircularFormsInDegrees)
{
    // cos(2·X°) from 0 to 45: (sin 90° - sin 0°)/2 in degrees, that is 90/π.
    EXPECT_NEAR(integralOfForm({12, 0, 2, 0, 0}, 0, 45, true)->value, 90 / Pi, 5e-13 * 90 / Pi);
    // sin(X°) + 1 from 0 to 90: 180/π + 90; the constant is not scaled.
    const Real f = [](double x) { return std::sin(x * Pi / 180) + 1; };
    expectNear(integralOfForm({13, 1, 1, 0, 0}, 0, 90, true)->value, integral(f, 0, 90), 1e-12, "form 13 in degrees");
    EXPECT_FALSE(integralOfForm({17, 0, 1, 0, 0}, 0, 1, true));
    // The X volume's circular forms hold in radians only.
    EXPECT_FALSE(xVolumeOfForm({12, 0, 2, 0, 0}, {0, 45, 1, 0}, true));
    EXPECT_TRUE(xVolumeOfForm({12, 0, 2, 0, 0}, {0, 0.5, 1, std::cos(1.0)}, false));
}

TEST(AidClosedForms, FormXVolumesMatchQuadrature)
{
    for (const auto& c : formCases()) {
        const int code = c.form.FormCode;
        const std::string name = "form " + std::to_string(code);
        const Arc arc{c.m1, c.m2, c.f(c.m1), c.f(c.m2)};
        const std::optional<double> v = xVolumeOfForm(c.form, arc, false);
        const bool numeric = code == 17 || (code >= 20 && code <= 22) || code == 29 || (code >= 32 && code <= 34);
        if (numeric) {
            EXPECT_FALSE(v) << name;
            continue;
        }
        ASSERT_TRUE(v) << name;
        expectNear(*v, Pi * integral([&](double t) { return c.f(t) * c.f(t); }, c.m1, c.m2), 1e-11, name);
    }
    // The line 2T + 1 from 0 to 1: 13π/3 to 13 digits.
    EXPECT_NEAR(*xVolumeOfForm({1, 1, 2, 0, 0}, {0, 1, 1, 3}, false), 13 * Pi / 3, 5e-13 * 13 * Pi / 3);
    EXPECT_FALSE(xVolumeOfForm({35, 1, 1, 0, 0}, {0, 1.5, 1, 0}, false));
}

TEST(AidClosedForms, FormYVolumesMatchQuadrature)
{
    struct Case {
        FormFit form;
        double a, b;
        Real f;
    };
    const std::vector<Case> cases = {
        {{1, 1, 2, 0, 0}, 0, 3, [](double x) { return 2 * x + 1; }},
        {{1, 5, -2, 0, 0}, -2, -1, [](double x) { return -2 * x + 5; }},
        {{2, 0, 3, 1, 2}, 0, 3, [](double x) { return 3 / (x + 1) + 2; }},
        {{3, 1, 2, 0, 1}, 0.5, 2, [](double x) { return 2 * x * x + 1; }},
        {{3, -2, 1, -1, -2}, 1, 3, [](double x) { return x * x - x - 2; }},
        {{3, 3, -1, 4, 3}, 0, 1, [](double x) { return -x * x + 4 * x + 3; }},
        {{9, 0, 1, 2, 3, 1}, 0, 4, [](double x) { return 1 + std::sqrt(2 * x + 3); }},
        {{10, 0, 2, 1, -1}, 0.5, 2, [](double x) { return 2 * std::cbrt(x + 1) - 1; }},
        {{35, 2, 2, 0, 0}, 0.1, 0.9, [](double x) { return 2 * std::sqrt(1 - x * x); }},
    };
    for (const auto& c : cases) {
        const std::string name = "form " + std::to_string(c.form.FormCode) + " from " + std::to_string(c.a);
        const double p = c.f(c.a), q = c.f(c.b);
        const std::optional<double> v = yVolumeOfForm(c.form, {c.a, c.b, p, q});
        ASSERT_TRUE(v) << name;
        const long double exact = c.b * c.b * q - c.a * c.a * p - 2 * integral([&](double t) { return t * c.f(t); }, c.a, c.b);
        expectNear(*v, Pi * std::fabs(exact), 1e-11, name);
    }
    // The far side of a parabola's vertex goes the numeric way.
    EXPECT_FALSE(yVolumeOfForm({3, -2, 1, -1, -2}, {-3, -1, 10, 0}));
    EXPECT_FALSE(yVolumeOfForm({4, 0, 1, 0, 0}, {0, 1, 0, 1}));
}

TEST(AidClosedForms, LengthsAndSurfaces)
{
    const FormFit line{1, 1, 2, 0, 0};
    EXPECT_NEAR(*lengthOfForm(line, {0, 3, 1, 7}), std::sqrt(45.0), 1e-13);
    const FormFit circle{35, 1, 1, 0, 0};
    EXPECT_NEAR(*lengthOfForm(circle, {-1, 1, 0, 0}), Pi, 1e-13);
    EXPECT_EQ(numeric::CStr(*xSurfaceOfForm(circle, {-1, 1, 0, 0})), "12.566370614359");
    EXPECT_NEAR(*xSurfaceOfForm(circle, {0, 0.5, 1, std::sqrt(0.75)}), Pi, 1e-13);
    EXPECT_NEAR(*ySurfaceOfForm(circle, {0, 1, 1, 0}), 2 * Pi, 1e-13);
    // T - 1 from 0 to 2: two cones of radius 1 and slant √2.
    const FormFit tilted{1, -1, 1, 0, 0};
    EXPECT_NEAR(*xSurfaceOfForm(tilted, {0, 2, -1, 1}), Pi * std::sqrt(8.0), 1e-13);
    EXPECT_NEAR(*ySurfaceOfForm(line, {1, 2, 3, 5}), Pi * std::sqrt(5.0) * 3, 1e-12);
    // An ellipse, or a bound beyond ±1, goes the numeric way.
    const FormFit ellipse{35, 2, 2, 0, 0};
    EXPECT_FALSE(lengthOfForm(ellipse, {-1, 1, 0, 0}));
    EXPECT_FALSE(xSurfaceOfForm(ellipse, {-1, 1, 0, 0}));
    EXPECT_FALSE(ySurfaceOfForm(ellipse, {0, 1, 2, 0}));
    EXPECT_FALSE(lengthOfForm(circle, {0, 1.5, 1, std::sqrt(1.25)}));
    EXPECT_FALSE(lengthOfForm({55}, {0, 1, 0, 1}));
}

TEST(AidClosedForms, ExactAnswersAgreeWithTheNumericMethods)
{
    const Real line = [](double x) { return 2 * x + 1; };
    const Real circle = [](double x) { return std::sqrt(std::max(0.0, 1 - x * x)); };
    const FormFit lineForm{1, 1, 2, 0, 0}, circleForm{35, 1, 1, 0, 0};
    const Arc lineArc{0, 3, 1, 7}, circleArc{-0.5, 0.8, circle(-0.5), circle(0.8)};
    EXPECT_NEAR(*lengthOfForm(lineForm, lineArc), numericLength(plain(line), 0, 3).value, 1e-6);
    EXPECT_NEAR(*lengthOfForm(circleForm, circleArc), numericLength(plain(circle), -0.5, 0.8).value, 1e-6);
    EXPECT_NEAR(*xSurfaceOfForm(circleForm, circleArc), numericXSurface(plain(circle), -0.5, 0.8).value, 1e-5);
    // Six digits of the numeric answers.
    auto near = [](double exact, double numeric) { EXPECT_NEAR(numeric, exact, 6e-6 * exact); };
    near(*ySurfaceOfForm(lineForm, lineArc), numericYSurface(plain(line), 0, 3).value);
    near(integralOfForm(lineForm, 0, 3, false)->value, numericIntegral(plain(line), 0, 3).value);
    near(*xVolumeOfForm(lineForm, lineArc, false), numericXVolume(plain(line), 0, 3).value);
    near(*yVolumeOfForm(lineForm, lineArc), numericYVolume(plain(line), lineArc).value);
    const Real cube = [](double x) { return std::cbrt(x); };
    near(*yVolumeOfDemo(10, {1, 8, 1, 2}), numericYVolume(plain(cube), {1, 8, 1, 2}).value);
}

TEST(AidClosedForms, ExtremesOfLinesAndCircles)
{
    auto expectExtremes = [](const std::optional<Extremes>& e, Extremes want, const char* name) {
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->MinX, want.MinX) << name;
        EXPECT_EQ(e->MinY, want.MinY) << name;
        EXPECT_EQ(e->MaxX, want.MaxX) << name;
        EXPECT_EQ(e->MaxY, want.MaxY) << name;
    };
    expectExtremes(extremesOfForm({1, 1, 2, 0, 0}, {0, 3, 1, 7}), {0, 1, 3, 7}, "rising line");
    expectExtremes(extremesOfForm({1, 1, -2, 0, 0}, {0, 3, 1, -5}), {3, -5, 0, 1}, "falling line");
    expectExtremes(extremesOfForm({1, 1, 0, 0, 0}, {0, 3, 1, 1}), {0, 1, 3, 1}, "level line");
    const double r = std::sqrt(0.75);
    expectExtremes(extremesOfForm({35, 1, 1, 0, 0}, {-0.5, 0.5, r, r}), {-0.5, r, 0, 1}, "upper arc");
    expectExtremes(extremesOfForm({35, 1, 1, 0, 0}, {0.2, 0.6, std::sqrt(0.96), 0.8}), {0.6, 0.8, 0.2, std::sqrt(0.96)},
                   "upper arc beside 0");
    // The lower arc's vertex is its lowest point.
    expectExtremes(extremesOfForm({35, -2, -2, 0, 0}, {-0.5, 0.8, -2 * r, -1.2}), {0, -2, 0.8, -1.2}, "lower arc");
    EXPECT_FALSE(extremesOfForm({35, 1, 1, 0, 0}, {0, 2, 1, std::sqrt(3.0)}));
    EXPECT_FALSE(extremesOfForm({3, 1, 1, 0, 0}, {0, 1, 0, 1}));
}

// Whatever the coefficients, interval and heights, an exact answer is a finite number or none,
// and a numeric method ends with a finite answer or a failure.
class AidFuzz : public testsupport::Seeded<> {};

TEST_P(AidFuzz, AnswersAreFiniteOrAbsent)
{
    std::mt19937 rng(GetParam());
    const double pool[] = {0, 1, -1, 0.5, -0.5, 2, -3, 1e-13, -1e-13, 1e300, -1e300, 1e22, 45, 90, 1 + 1e-15};
    auto pick = [&]() {
        if (rng() % 3 == 0)
            return testsupport::uniformReal(rng, -5, 5);
        return pool[rng() % std::size(pool)];
    };
    auto finiteOrNone = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    for (int i = 0; i < testsupport::actions(3000); ++i) {
        const FormFit form{static_cast<int>(rng() % 37), pick(), pick(), pick(), pick(), rng() % 2 ? 1 : -1};
        const int demo = static_cast<int>(rng() % 43);
        double m1 = pick(), m2 = pick();
        if (m1 == m2)
            m2 = m1 + 1;
        const Arc arc{std::min(m1, m2), std::max(m1, m2), pick(), pick()};
        const bool degrees = rng() % 2;
        std::ostringstream whereText;
        whereText.precision(17);
        whereText << "form " << form.FormCode << " (" << form.Coef0 << ", " << form.Coef1 << ", " << form.Coef2 << ", "
                  << form.Coef3 << ", " << form.FitParamInt << "), demo " << demo << " from " << m1 << " to " << m2
                  << ", heights " << arc.p << ", " << arc.q << (degrees ? " in degrees" : "");
        const std::string where = whereText.str();
        const auto fi = integralOfForm(form, m1, m2, degrees);
        EXPECT_TRUE(!fi || std::isfinite(fi->value)) << where << ": " << fi->value;
        const auto di = integralOfDemo(demo, m1, m2);
        EXPECT_TRUE(!di || std::isfinite(di->value)) << where;
        EXPECT_TRUE(finiteOrNone(xVolumeOfDemo(demo, arc.a, arc.b))) << where;
        EXPECT_TRUE(finiteOrNone(xVolumeOfForm(form, arc, degrees))) << where << ": " << *xVolumeOfForm(form, arc, degrees);
        EXPECT_TRUE(finiteOrNone(yVolumeOfDemo(demo, arc))) << where;
        EXPECT_TRUE(finiteOrNone(yVolumeOfForm(form, arc))) << where;
        EXPECT_TRUE(finiteOrNone(lengthOfForm(form, arc))) << where;
        EXPECT_TRUE(finiteOrNone(xSurfaceOfForm(form, arc))) << where;
        EXPECT_TRUE(finiteOrNone(ySurfaceOfForm(form, arc))) << where;
    }
    // Curves with huge values, jumps and holes.
    for (int i = 0; i < 4; ++i) {
        const double scale = pick(), hole = pick();
        const Real g = [&](double x) { return std::abs(x - hole) < 0.01 ? NAN : scale * std::tan(x) * x; };
        double a = pick(), b = pick();
        if (a == b)
            b = a + 1;
        if (a > b)
            std::swap(a, b);
        const calc::Evaluation f = plain(g);
        for (const NumericAnswer& r : {numericIntegral(f, b, a), numericXVolume(f, a, b), numericLength(f, a, b),
                                       numericXSurface(f, a, b), numericYSurface(f, a, b),
                                       numericYVolume(f, {a, b, g(a), g(b)})})
            EXPECT_TRUE(r.failure != Failure::None || std::isfinite(r.value))
                << "scale " << scale << " on " << a << ".." << b << ": " << r.unrounded << " shown " << r.value;
        const ExtremesAnswer e = numericExtremes(f, a, b, Extremes::fromEnds({a, b, 0, 0}));
        if (e.failure == Failure::None) {
            EXPECT_TRUE(std::isfinite(e.extremes.MinX) && std::isfinite(e.extremes.MaxX));
            EXPECT_TRUE(std::isfinite(e.extremes.MinY) && std::isfinite(e.extremes.MaxY));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AidFuzz, testsupport::seeds(), testsupport::seedName);

}  // namespace
