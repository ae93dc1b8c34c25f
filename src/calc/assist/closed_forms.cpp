// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/assist/closed_forms.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "calc/rounding.h"

namespace calc::aid {

namespace {

// Every helper answers NaN where the calculator's function would refuse its argument, so that
// one test of the final value tells whether the exact answer holds.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const double Pi = 4 * std::atan(1.0);
constexpr double Eps13 = 1e-13;

double quot(double n, double d) { return d == 0 ? NaN : n / d; }
double root(double v) { return v >= 0 ? std::pow(v, 0.5) : NaN; }
double ln(double v) { return v > 0 ? std::log(v) : NaN; }
double lnAbs(double v) { return ln(std::abs(v)); }
double sq(double v) { return v * v; }

// The inverse and reciprocal functions as the calculator defines them, in radians.
double acot(double x) { return x == 0 ? Pi / 2 : x > 0 ? std::atan(1 / x) : Pi + std::atan(1 / x); }
double asec(double x) { return std::abs(x) < 1 ? NaN : std::acos(1 / x); }
double acsc(double x) { return std::abs(x) < 1 ? NaN : std::asin(1 / x); }
double atanh(double x) { return std::abs(x) < 1 ? std::atanh(x) : NaN; }
double acoth(double x) { return std::abs(x) > 1 ? std::atanh(1 / x) : NaN; }
double asech(double x) { return x > 0 && x <= 1 ? std::acosh(1 / x) : NaN; }
double acsch(double x) { return x == 0 ? NaN : std::asinh(1 / x); }
double coth(double x) { return quot(1, std::tanh(x)); }

// The angle of the unit circle's point at X, as atan(√(1 − X²)/X) lifted to 0..π.
double circleAngle(double x)
{
    if (x == 0)
        return Pi / 2;
    return std::atan(root(1 - x * x) / x) + (x < 0 ? Pi : 0);
}

// x·acsc or x·asec's companion term ln(x + √(x² − 1))·√(x² − 1)/(x·√(1 − 1/x²)), 0 at x = 1.
double secantLog(double x)
{
    if (x == 1)
        return 0;
    return quot(ln(x + root(x * x - 1)) * root(x * x - 1), x * root(1 - 1 / x / x));
}

// No zero offset + k·π of a periodic function lies strictly between a and b.
bool noPeriodicZeroInside(double a, double b, double offset)
{
    const double k = std::floor((a - offset) / Pi) + 1;
    return !(offset + k * Pi < b);
}

// Values of a function on an interval that have strictly opposite signs.
bool oneSign(std::initializer_list<double> values)
{
    bool positive = false, negative = false;
    for (double v : values) {
        positive = positive || v > 0;
        negative = negative || v < 0;
    }
    return !(positive && negative);
}

std::optional<double> rounded(int16_t digits, double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return roundDigits(digits, v);
}

std::optional<IntegralAnswer> integralAnswer(int16_t digits, double v, bool area)
{
    const std::optional<double> r = rounded(digits, v);
    if (!r)
        return std::nullopt;
    return IntegralAnswer{*r, area};
}

// The circular functions in the unit of the formula's angle mode.
struct Circular {
    double unit = 1;  // radians per unit of the argument
    double sin(double x) const { return std::sin(x * unit); }
    double cos(double x) const { return std::cos(x * unit); }
    double tan(double x) const { return quot(sin(x), cos(x)); }
};

}  // namespace

Extremes Extremes::fromEnds(const Arc& arc)
{
    Extremes e{arc.a, arc.p, arc.a, arc.p};
    if (arc.q > arc.p) {
        e.MaxX = arc.b;
        e.MaxY = arc.q;
    }
    if (arc.q < arc.p) {
        e.MinX = arc.b;
        e.MinY = arc.q;
    }
    return e;
}

std::optional<IntegralAnswer> integralOfDemo(int demo, double m1, double m2)
{
    const double a = std::min(m1, m2), b = std::max(m1, m2);
    const bool sameSide = a * b >= 0;
    double e = NaN;
    bool area = false;
    auto between = [&](auto F) { return F(b) - F(a); };
    switch (demo) {
    case 1: e = (b * b - a * a) / 2; area = sameSide; break;
    case 2: e = std::log(std::abs(b)) - std::log(std::abs(a)); area = sameSide; break;
    case 3: e = (std::pow(b, 3) - std::pow(a, 3)) / 3; area = true; break;
    case 4: e = (std::pow(b, 4) - std::pow(a, 4)) / 4; area = sameSide; break;
    case 5: e = std::pow(10, b) / std::log(10) - std::pow(10, a) / std::log(10); area = true; break;
    case 6: e = std::exp(b) - std::exp(a); area = true; break;
    case 7:
        e = between([](double x) { return x * ln(x) - x; });
        area = (a - 1) * (b - 1) >= 0;
        break;
    case 8:
        e = between([](double x) { return x * ln(x) / std::log(10) - x / std::log(10); });
        area = (a - 1) * (b - 1) >= 0;
        break;
    case 9: e = (std::pow(b, 1.5) - std::pow(a, 1.5)) / 1.5; area = true; break;
    case 10: e = 3 * (std::cbrt(std::pow(b, 4)) - std::cbrt(std::pow(a, 4))) / 4; area = sameSide; break;
    case 13:
        e = between([](double x) { return lnAbs(quot(1, std::cos(x))); });
        area = noPeriodicZeroInside(a, b, 0);
        break;
    case 14:
        e = between([](double x) { return std::sin(x); });
        area = noPeriodicZeroInside(a, b, Pi / 2);
        break;
    case 15:
        e = between([](double x) { return -std::cos(x); });
        area = noPeriodicZeroInside(a, b, 0);
        break;
    case 16:
        e = between([](double x) { return lnAbs(std::sin(x)); });
        area = noPeriodicZeroInside(a, b, Pi / 2);
        break;
    case 17:
        e = between([](double x) { return lnAbs(quot(1, std::cos(x)) + std::tan(x)); });
        area = true;  // never 0; the set-up keeps the poles out
        break;
    case 18:
        e = between([](double x) { return -lnAbs(quot(1, std::sin(x)) + quot(std::cos(x), std::sin(x))); });
        area = true;
        break;
    case 19:
        e = between([](double x) { return x * std::atan(x) - std::log(x * x + 1) / 2; });
        area = sameSide;
        break;
    case 20:
        e = between([](double x) { return x * std::acos(x) - root(1 - x * x); });
        area = true;
        break;
    case 21:
        e = between([](double x) { return x * std::asin(x) + root(1 - x * x); });
        area = sameSide;
        break;
    case 22:
        e = between([](double x) { return x * acot(x) + std::log(x * x + 1) / 2; });
        area = true;  // acot lies between 0 and π
        break;
    case 23:
        e = between([](double x) { return x * asec(x) - secantLog(x); });
        area = true;
        break;
    case 24:
        e = between([](double x) { return x * acsc(x) + secantLog(x); });
        area = true;
        break;
    case 25: e = between([](double x) { return lnAbs(std::cosh(x)); }); area = sameSide; break;
    case 26: e = std::sinh(b) - std::sinh(a); area = true; break;
    case 27: e = std::cosh(b) - std::cosh(a); area = sameSide; break;
    case 28: e = between([](double x) { return lnAbs(std::sinh(x)); }); area = sameSide; break;
    case 29: e = std::atan(std::sinh(b)) - std::atan(std::sinh(a)); area = true; break;
    case 30: e = between([](double x) { return lnAbs(std::tanh(x / 2)); }); area = sameSide; break;
    case 31:
        e = between([](double x) { return x * atanh(x) + ln(1 - x * x) / 2; });
        area = sameSide;
        break;
    case 32:
        e = between([](double x) { return x * std::acosh(x) - root(x * x - 1); });
        area = true;
        break;
    case 33:
        e = between([](double x) { return x * std::asinh(x) - root(x * x + 1); });
        area = sameSide;
        break;
    case 34:
        e = between([](double x) { return x * acoth(x) + ln(x * x - 1) / 2; });
        area = sameSide;
        break;
    case 35:
        e = between([](double x) { return x * asech(x) - std::atan(root(quot(1 - x, 1 + x)) * quot(x, x - 1)); });
        area = true;
        break;
    case 36:
        e = between([](double x) { return x * acsch(x) + ln(std::abs(x) * (1 + root(quot(1, x * x) + 1))); });
        area = sameSide;
        break;
    case 37:
        e = between([](double x) { return (x * root(1 - x * x) - circleAngle(x)) / 2; });
        area = true;
        break;
    case 39:
        // Without the curve's factor 5.
        e = between([](double x) { return 1 - std::exp(-x * x / 2); });
        area = sameSide;
        break;
    default: return std::nullopt;
    }
    if (m1 > m2)
        e = -e;
    return integralAnswer(14, e, area);
}

std::optional<IntegralAnswer> integralOfForm(const FormFit& form, double m1, double m2, bool degreeMode)
{
    const double a = std::min(m1, m2), b = std::max(m1, m2);
    const double c0 = form.Coef0, c1 = form.Coef1, c2 = form.Coef2, c3 = form.Coef3;
    const double s = form.FitParamInt;
    const int code = form.FormCode;
    if (code < 1 || code > 35 || (code == 35 && !(a * a <= 1 && b * b <= 1)))
        return std::nullopt;
    // The recognition never finds 17 to 22 in degree mode; their antiderivatives are radian ones.
    if (degreeMode && code >= 17 && code <= 22)
        return std::nullopt;
    const Circular trig{degreeMode ? Pi / 180 : 1};
    // What the circular forms' antiderivatives gain when their argument is in degrees.
    const double perUnit = degreeMode ? 45 / std::atan(1.0) : 1;
    auto F = [&](double x) -> double {
        const double u = c1 * x;
        switch (code) {
        case 2: return c1 * lnAbs(x + c2) + c3 * x;
        case 5: return quot(c2 * std::exp(c1 * x), c1) + c3 * x;
        case 6: return quot(s * (s * x + c2) * ln(s * x + c2) - x, ln(c1));
        case 7: return x * (c1 * ln(s * x) + c2 - c1);
        case 8: return x * (ln(c1 * (s * x + c2)) - 1) + s * c2 * ln(s * x + c2);
        case 9: return c1 * x + quot(2 * s * std::pow(c2 * x + c3, 1.5), 3 * c2);
        case 10: return 3 * c1 * std::cbrt(std::pow(x + c2, 4)) / 4 + c3 * x;
        case 11: return perUnit * quot(-lnAbs(trig.cos(u)), c1) + c0 * x;
        case 12: return perUnit * quot(trig.sin(u), c1);
        case 13: return perUnit * quot(-trig.cos(u), c1) + c0 * x;
        case 14: return perUnit * quot(lnAbs(trig.sin(u)), c1);
        case 15: return perUnit * quot(2 * atanh(trig.tan(u / 2)), c1);
        case 16: return perUnit * quot(lnAbs(trig.tan(u / 2)), c1);
        case 17: return x * std::atan(u) - quot(std::log(u * u + 1), 2 * c1) + c0 * x;
        case 18: return x * std::acos(u) - quot(root(1 - u * u), c1);
        case 19: return x * std::asin(u) + quot(root(1 - u * u), c1) + c0 * x;
        case 20: return x * acot(u) + quot(std::log(u * u + 1), 2 * c1) + c3 * x;
        case 21: return x * asec(u) - quot(x * root(1 - quot(1, u * u)) * ln(c1 * (u + root(u * u - 1))), std::pow(u * u - 1, 0.5));
        case 22:
            return x * acsc(u) + c3 * x + quot(x * root(1 - quot(1, u * u)) * ln(c1 * (u + root(u * u - 1))), std::pow(u * u - 1, 0.5));
        case 23: return quot(ln(std::cosh(u)), c1) + c0 * x;
        case 24: return quot(std::sinh(u), c1);
        case 25: return quot(std::cosh(u), c1) + c0 * x;
        case 26: return quot(lnAbs(std::sinh(u)), c1) + c3 * x;
        case 27: return c1 == 1 ? std::atan(std::sinh(x)) + c3 * x : NaN;
        case 28: return quot(lnAbs(std::tanh(u / 2)), c1) + c3 * x;
        case 29: return x * atanh(u) + quot(ln(1 - u * u), 2 * c1) + c0 * x;
        case 30: return x * std::acosh(u) - quot(std::pow(u + 1, 0.5) * root(u - 1), c1);
        case 31: return x * std::asinh(u) - quot(root(1 + u * u), c1) + c0 * x;
        case 32: return x * acoth(u) + quot(ln(u * u - 1), 2 * c1) + c3 * x;
        case 33: return x * asech(x) - std::atan(root(quot(1 - x, 1 + x)) * quot(x, x - 1));
        case 34: return x * acsch(u) + c3 * x + quot(x * root(1 + quot(1, u * u)) * std::asinh(u), root(u * u + 1));
        case 35: return c1 * (x * root(1 - x * x) - circleAngle(x)) / 2;
        default: return NaN;
        }
    };
    switch (code) {
    case 1: {
        const double e = c1 * (m2 * m2 - m1 * m1) / 2 + c0 * (m2 - m1);
        return integralAnswer(13, e, oneSign({c1 * a + c0, c1 * b + c0}));
    }
    case 3: {
        const double e = c1 * (std::pow(m2, 3) - std::pow(m1, 3)) / 3 + c2 * (m2 * m2 - m1 * m1) / 2 + c0 * (m2 - m1);
        auto f = [&](double x) { return (c1 * x + c2) * x + c0; };
        const double vertex = quot(-c2, 2 * c1);
        const bool inside = a < vertex && vertex < b;
        return integralAnswer(13, e, oneSign({f(a), f(b), inside ? f(vertex) : f(a)}));
    }
    case 4: {
        const double e = c1 * (std::pow(m2, 4) - std::pow(m1, 4)) / 4 + c2 * (std::pow(m2, 3) - std::pow(m1, 3)) / 3
                         + c3 * (m2 * m2 - m1 * m1) / 2 + c0 * (m2 - m1);
        return integralAnswer(13, e, false);
    }
    case 9: {
        auto f = [&](double x) { return c1 + s * root(c2 * x + c3); };
        return integralAnswer(13, F(m2) - F(m1), oneSign({f(a), f(b)}));
    }
    case 35: return integralAnswer(13, F(m2) - F(m1), true);
    default: return integralAnswer(13, F(m2) - F(m1), false);
    }
}

std::optional<double> xVolumeOfDemo(int demo, double a, double b)
{
    double e = NaN;
    auto between = [&](auto F) { return F(b) - F(a); };
    const double ln10 = std::log(10);
    switch (demo) {
    case 1: e = (std::pow(b, 3) - std::pow(a, 3)) / 3; break;
    case 2: e = quot(1, a) - quot(1, b); break;
    case 3: e = (std::pow(b, 5) - std::pow(a, 5)) / 5; break;
    case 4: e = (std::pow(b, 7) - std::pow(a, 7)) / 7; break;
    case 5: e = std::pow(100, b) / std::log(100) - std::pow(100, a) / std::log(100); break;
    case 6: e = std::exp(2 * b) / 2 - std::exp(2 * a) / 2; break;
    case 7: e = between([](double x) { return x * ((ln(x) - 2) * ln(x) + 2); }); break;
    case 8: e = between([&](double x) { return x * ((ln(x) - 2) * ln(x) + 2) / (ln10 * ln10); }); break;
    case 9: e = (b * b - a * a) / 2; break;
    case 10: e = 3 * (std::pow(b, 5.0 / 3.0) - std::pow(a, 5.0 / 3.0)) / 5; break;
    case 13: e = between([](double x) { return std::tan(x) - x; }); break;
    case 14: e = between([](double x) { return (x + std::sin(x) * std::cos(x)) / 2; }); break;
    case 15: e = between([](double x) { return (x - std::sin(x) * std::cos(x)) / 2; }); break;
    case 16: e = between([](double x) { return -x - quot(std::cos(x), std::sin(x)); }); break;
    case 17: e = between([](double x) { return std::tan(x); }); break;
    case 18: e = between([](double x) { return -quot(std::cos(x), std::sin(x)); }); break;
    case 20:
        e = between([](double x) { return x * sq(std::acos(x)) - 2 * root(1 - x * x) * std::acos(x) - 2 * x; });
        break;
    case 21:
        e = between([](double x) { return x * sq(std::asin(x)) + 2 * root(1 - x * x) * std::asin(x) - 2 * x; });
        break;
    case 29: e = std::tanh(b) - std::tanh(a); break;
    case 37: e = between([](double x) { return x - std::pow(x, 3) / 3; }); break;
    default: return std::nullopt;
    }
    return rounded(14, std::abs(e) * Pi);
}

std::optional<double> xVolumeOfForm(const FormFit& form, const Arc& arc, bool degreeMode)
{
    const double a = arc.a, b = arc.b, p = arc.p, q = arc.q;
    const double c0 = form.Coef0, c1 = form.Coef1, c2 = form.Coef2, c3 = form.Coef3;
    const double s = form.FitParamInt;
    const int code = form.FormCode;
    const bool radianOnly = (code >= 11 && code <= 16) || code == 18 || code == 19;
    if (radianOnly && degreeMode)
        return std::nullopt;
    auto F = [&](double x) -> double {
        const double u = c1 * x;
        switch (code) {
        case 2: return -quot(c1 * c1, x + c2) + c3 * c3 * (x + c2) + 2 * c1 * c3 * lnAbs(x + c2);
        case 3:
            return c1 * c1 * std::pow(x, 5) / 5 + c1 * c2 * std::pow(x, 4) / 2 + (c2 * c2 + 2 * c1 * c3) * std::pow(x, 3) / 3
                   + c2 * c3 * x * x + c3 * c3 * x;
        case 4:
            return c1 * c1 * std::pow(x, 7) / 7 + c1 * c2 * std::pow(x, 6) / 3 + (c2 * c2 + 2 * c1 * c3) * std::pow(x, 5) / 5
                   + (c2 * c3 + c1 * c0) * std::pow(x, 4) / 2 + (c3 * c3 + 2 * c2 * c0) * std::pow(x, 3) / 3 + c3 * c0 * x * x
                   + c0 * c0 * x;
        case 5: return quot(c2 * c2 * std::exp(2 * u), 2 * c1) + quot(2 * c2 * c3 * std::exp(u), c1) + c3 * c3 * x;
        case 6: {
            const double v = c2 + s * x;
            return quot(v * ((ln(v) - 2) * ln(v) + 2), sq(ln(c1)));
        }
        case 7: {
            const double L = ln(s * x);
            return (2 * c1 * c1 - 2 * c1 * c2 + c2 * c2) * x + 2 * c1 * (c2 - c1) * x * L + c1 * c1 * x * L * L;
        }
        case 8: {
            const double v = c2 + s * x, L = ln(c1 * v);
            return s * v * ((L - 2) * L + 2);
        }
        case 9: {
            const double v = c3 + c2 * x;
            return quot(v * (6 * c1 * c1 + 8 * s * c1 * root(v) + 3 * v), 6 * c2);
        }
        case 10: {
            const double r = std::cbrt(x + c2);
            return c3 * c3 * (x + c2) + 3 * c1 * c3 * std::pow(r, 4) / 2 + 3 * c1 * c1 * std::pow(r, 5) / 5;
        }
        case 11: return quot(c1 * (c0 * c0 - 1) * x - 2 * c0 * lnAbs(std::cos(u)) + std::tan(u), c1);
        case 12: return quot(2 * u + std::sin(2 * u), 4 * c1);
        case 13: return (1 + 2 * c0 * c0) * x / 2 - quot(2 * c0 * std::cos(u), c1) - quot(std::sin(2 * u), 4 * c1);
        case 14: return -x - quot(quot(std::cos(u), std::sin(u)), c1);
        case 15: return quot(quot(std::sin(u), std::cos(u)), c1);
        case 16: return -quot(quot(std::cos(u), std::sin(u)), c1);
        case 18: return x * sq(std::acos(u)) - quot(2 * root(1 - u * u) * std::acos(u), c1) - 2 * x;
        case 19:
            return (c0 * c0 - 2) * x + quot(2 * c0 * root(1 - u * u), c1) + quot(2 * (u * c0 + root(1 - u * u)) * std::asin(u), c1)
                   + x * sq(std::asin(u));
        case 23: return quot(c1 * (1 + c0 * c0) * x + 2 * c0 * ln(std::cosh(u)) - std::tanh(u), c1);
        case 24: return quot(2 * u + std::sinh(2 * u), 4 * c1);
        case 25: return (2 * c0 * c0 - 1) * x / 2 + quot(2 * c0 * std::cosh(u), c1) + quot(std::sinh(2 * u), 4 * c1);
        case 26: return quot(c1 * (1 + c3 * c3) * x - coth(u) + 2 * c3 * lnAbs(std::sinh(u)), c1);
        case 27: return c1 == 1 ? c3 * c3 * x + 2 * c3 * std::atan(std::sinh(x)) + std::tanh(x) : NaN;
        case 28: {
            const double w = u / 2;
            return -quot(coth(w) + std::tanh(w) - 2 * c3 * (u * c3 + 2 * lnAbs(std::tanh(w))), 2 * c1);
        }
        case 30:
            return x * sq(std::acosh(u)) - quot(2 * root(u - 1) * root(u + 1) * std::acosh(u), c1) + 2 * x;
        case 31:
            return (2 + c0 * c0) * x - quot(2 * c0 * root(1 + u * u), c1) - quot(2 * (root(1 + u * u) - u * c0) * std::asinh(u), c1)
                   + x * sq(std::asinh(u));
        default: return NaN;
        }
    };
    double e = NaN;
    switch (code) {
    case 1: e = quot(std::pow(c0 + c1 * b, 3) - std::pow(c0 + c1 * a, 3), 3 * c1); break;
    case 35:
        if (!(a * a <= 1 && b * b <= 1))
            return std::nullopt;
        e = c1 * c1 * (b - a) * (3 * sq(quot(p, c1)) + 3 * sq(quot(q, c1)) + sq(b - a)) / 6;
        break;
    case 17:
    case 20:
    case 21:
    case 22:
    case 29:
    case 32:
    case 33:
    case 34: return std::nullopt;
    default:
        if (code < 2 || code > 31)
            return std::nullopt;
        e = F(b) - F(a);
    }
    return rounded(13, std::abs(e) * Pi);
}

std::optional<double> yVolumeOfDemo(int demo, const Arc& arc)
{
    const double a = arc.a, b = arc.b, p = arc.p, q = arc.q;
    double w = NaN;
    switch (demo) {
    case 1: w = (std::pow(b, 3) - std::pow(a, 3)) / 3; break;
    case 2: w = b - a; break;
    case 3: w = (q * q - p * p) / 2; break;
    case 4: w = 3 * (std::pow(q, 5.0 / 3.0) - std::pow(p, 5.0 / 3.0)) / 5; break;
    case 9: w = (std::pow(q, 5) - std::pow(p, 5)) / 5; break;
    case 10: w = (std::pow(q, 7) - std::pow(p, 7)) / 7; break;
    case 20: w = ((p + std::sin(p) * std::cos(p)) - (q + std::sin(q) * std::cos(q))) / 2; break;
    case 21: w = ((q - std::sin(q) * std::cos(q)) - (p - std::sin(p) * std::cos(p))) / 2; break;
    case 23: w = std::tan(q) - std::tan(p); break;
    case 24: w = quot(std::cos(q), std::sin(q)) - quot(std::cos(p), std::sin(p)); break;
    case 35: w = std::tanh(p) - std::tanh(q); break;
    case 37: w = std::abs((p - std::pow(p, 3) / 3) - (q - std::pow(q, 3) / 3)); break;
    default: return std::nullopt;
    }
    const std::optional<double> v = rounded(14, w * Pi);
    if (!v)
        return std::nullopt;
    return std::abs(*v);
}

std::optional<double> yVolumeOfForm(const FormFit& form, const Arc& arc)
{
    const double a = arc.a, b = arc.b, p = arc.p, q = arc.q;
    const double c0 = form.Coef0, c1 = form.Coef1, c2 = form.Coef2, c3 = form.Coef3;
    double w = NaN;
    auto between = [&](auto F) { return F(q) - F(p); };
    switch (form.FormCode) {
    case 1: w = between([&](double y) { return quot(std::pow(y, 3) / 3 - c0 * y * y + c0 * c0 * y, c1 * c1); }); break;
    case 2: w = between([&](double y) { return -quot(c1 * c1, y - c3) - 2 * c1 * c2 * lnAbs(y - c3) + c2 * c2 * y; }); break;
    case 3:
        if (std::abs(c2) < Eps13) {
            w = quot(sq(q - c0) - sq(p - c0), 2 * c1);
        } else {
            // The formula holds on the branch x = (−c2 + √D)/(2·c1), where 2·c1·x + c2 ≥ 0; the
            // other side of the vertex goes the numeric way.
            if (!(2 * c1 * a + c2 >= 0 && 2 * c1 * b + c2 >= 0))
                return std::nullopt;
            w = between([&](double y) {
                const double d = c2 * c2 - 4 * c1 * (c0 - y);
                return quot((2 * c2 * c2 - 4 * c1 * c0) * y + 2 * c1 * y * y - quot(c2 * std::pow(std::abs(d), 1.5), 3 * c1),
                            4 * c1 * c1);
            });
        }
        break;
    case 9:
        w = between([&](double y) {
            return quot(sq(c3 - c1 * c1) * y - 2 * c1 * (c1 * c1 - c3) * y * y - (2.0 / 3.0) * (c3 - 3 * c1 * c1) * std::pow(y, 3)
                            - c1 * std::pow(y, 4) + std::pow(y, 5) / 5,
                        c2 * c2);
        });
        break;
    case 10: {
        const double k = c2 * std::pow(c1, 3), c33 = std::pow(c3, 3);
        w = between([&](double y) {
            return quot(sq(c33 + k) * y - 3 * c3 * c3 * (c33 + k) * y * y + c3 * (5 * c33 + 2 * k) * std::pow(y, 3)
                            - (10 * c33 + k) * std::pow(y, 4) / 2 + 3 * c3 * c3 * std::pow(y, 5) - c3 * std::pow(y, 6)
                            + std::pow(y, 7) / 7,
                        std::pow(c1, 6));
        });
        break;
    }
    case 35:
        if (!(a * a <= 1 && b * b <= 1))
            return std::nullopt;
        w = (q - p) * (3 * a * a + 3 * b * b + sq(quot(q - p, c1))) / 6;
        break;
    default: return std::nullopt;
    }
    const std::optional<double> v = rounded(14, w * Pi);
    if (!v)
        return std::nullopt;
    return std::abs(*v);
}

namespace {

double chord(const Arc& arc) { return root(sq(arc.b - arc.a) + sq(arc.q - arc.p)); }

// The unit circle's arc: form 35 with scale exactly 1, both ends inside [-1, 1].
bool unitCircle(const FormFit& form, const Arc& arc)
{
    return form.FormCode == 35 && form.Coef1 == 1 && arc.a * arc.a <= 1 && arc.b * arc.b <= 1;
}

}  // namespace

std::optional<double> lengthOfForm(const FormFit& form, const Arc& arc)
{
    if (form.FormCode == 1)
        return rounded(14, chord(arc));
    if (unitCircle(form, arc))
        return rounded(14, std::abs(std::acos(arc.a) - std::acos(arc.b)));
    return std::nullopt;
}

std::optional<double> xSurfaceOfForm(const FormFit& form, const Arc& arc)
{
    const double p = arc.p, q = arc.q;
    if (form.FormCode == 1) {
        const double c = chord(arc);
        if (p * q < 0)
            return rounded(14, Pi * std::abs(quot(c * q * q, q - p)) + Pi * std::abs(quot(c * p * p, q - p)));
        return rounded(14, Pi * c * (std::abs(p) + std::abs(q)));
    }
    if (unitCircle(form, arc))
        return rounded(14, 2 * Pi * std::abs(arc.b - arc.a));
    return std::nullopt;
}

std::optional<double> ySurfaceOfForm(const FormFit& form, const Arc& arc)
{
    if (form.FormCode == 1)
        return rounded(14, Pi * chord(arc) * (std::abs(arc.a) + std::abs(arc.b)));
    if (unitCircle(form, arc))
        return rounded(14, 2 * Pi * std::abs(arc.q - arc.p));
    return std::nullopt;
}

std::optional<Extremes> extremesOfForm(const FormFit& form, const Arc& arc)
{
    const bool circle = form.FormCode == 35 && arc.a * arc.a <= 1 && arc.b * arc.b <= 1 && form.Coef1 != 0;
    if (form.FormCode != 1 && !circle)
        return std::nullopt;
    Extremes e = arc.p <= arc.q ? Extremes{arc.a, arc.p, arc.b, arc.q} : Extremes{arc.b, arc.q, arc.a, arc.p};
    if (circle && arc.a * arc.b <= 0) {
        // The arc's vertex at 0: its top for a positive scale, its bottom for a negative one.
        if (form.Coef1 > 0) {
            e.MaxX = 0;
            e.MaxY = form.Coef1;
        } else {
            e.MinX = 0;
            e.MinY = form.Coef1;
        }
    }
    return e;
}

}  // namespace calc::aid
