// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The circular keys, plain and inverse, in degrees or radians, with their poles and domains.
#include <cmath>

#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"
#include "calc/key_codes.h"

namespace calc::keymath {

using internal::refusal;
using internal::result;
using internal::whole;

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

const char* const TanPole = "  +  -  Infinity.  tan ";
const char* const TanBelow = "  +  Infinity.  tan ";
const char* const TanAbove = "  -  Infinity.  tan ";
const char* const CotPole = "  +  -  Infinity.  cotan ";
const char* const CotPoleRadians = "  +  -  Infinity.  cotan  ";
const char* const CotAboveZero = "  +   Infinity.   cotan ";
const char* const CotAboveZeroRadians = "  +   Infinity.  cotan ";
const char* const CotBelow = "  -  Infinity.  cotan ";
const char* const CotBelowRadians = "  -   Infinity.  cotan ";
const char* const CotAbove = "  +  Infinity.  cotan ";
const char* const SecBelow = "  +  Infinity.  sec ";
const char* const SecAt = "  + -   Infinity.  sec ";
const char* const SecAbove = "  -   Infinity.  sec ";
const char* const SecPoleRadians = "  +  -  Infinity.  sec ";
const char* const CscPole = "  +  -  Infinity.  cosec(0) ";
const char* const CscAboveZero = "  +   Infinity.  cosec(0) ";
const char* const CscBelowFull = "  -  Infinity.  cosec(0) ";
const char* const CscBelow180 = "  +  Infinity. cosec(180-)  ";
const char* const CscAt180 = "  + -   Infinity.  cosec(180) ";
const char* const CscAbove180 = "  -   Infinity.  cosec(180+) ";
const char* const CscAboveZeroRadians = "  +   Infinity.  cosec(0-) ";
const char* const CscBelowFullRadians = "  -   Infinity.  cosec(0+) ";
const char* const AsinRefused = "  Must be -1 <= x =<1 for Asin. ";
const char* const AcosRefused = "  Must be   1 => x => -1   Acos ";
const char* const AsecRefused = "  Must be   |x| => 1   Asec ";
const char* const AcscRefused = "  Must be  |x|  >=  1    Acosec ";

double quarterPi() { return std::atan(1.0); }
double toDegrees(long double radians) { return showable(radians * 180 / Pi); }
// An inverse's angle in the unit in force.
double inUnit(long double radians, bool degrees) { return degrees ? toDegrees(radians) : showable(radians); }
bool either(double a, double p, double q) { return a == p || a == q; }

bool nearPi(const Angles& g, double a, double num, double den = 1)
{
    return num * g.piLow / den < a && a < num * g.piHigh / den;
}

// Sine and cosine of the argument, together or alone. In radians an angle that the
// calculator's 2π leaves at exactly 0 is 0 (a display of that constant).
bool leftAtZero(bool degrees, double a) { return !degrees && a == 0; }
ExactArgument::SinCos sinCosOf(const ExactArgument& x, bool degrees, double a)
{
    return leftAtZero(degrees, a) ? ExactArgument::SinCos{0, 1} : x.sinCos(degrees);
}
long double sineOf(const ExactArgument& x, bool degrees, double a) { return leftAtZero(degrees, a) ? 0 : x.sin(degrees); }
long double cosineOf(const ExactArgument& x, bool degrees, double a) { return leftAtZero(degrees, a) ? 1 : x.cos(degrees); }

double ratio(long double a, long double b) { return showable(a / b); }

double cotangentOf(const ExactArgument& x, bool degrees, double a)
{
    const auto sc = sinCosOf(x, degrees, a);
    return ratio(sc.cos, sc.sin);
}

Variant exactZero() { return Variant("0"); }

using AtAngle = Routine (*)(const ExactArgument& x, const Angles& g, double a);

// A plain routine at the angle reduced by whole turns, which it leaves in ArgValue.
Routine atReducedAngle(AtAngle f, const ExactArgument& x, const Angles& g)
{
    // Exactly: a rounded quotient would leave a far angle a turn or a few digits off. The
    // argument is read once for the reduction and the function.
    const double a = x.reduced(g.degrees ? 360 : g.twoPi);
    Routine r = f(x, g, a);
    r.argValue = a;
    return r;
}

Routine sineAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r = showable(sineOf(x, g.degrees, a));
    if (g.degrees) {
        if (either(a, 0, 180))
            r = exactZero();
        else if (either(a, 30, 150))
            r = 0.5;
        else if (either(a, 210, 330))
            r = -0.5;
        else if (a == 90)
            r = whole(1);
        else if (a == 270)
            r = whole(-1);
        return result(r, " d.sin ");
    }
    if (nearPi(g, a, 1))
        r = exactZero();
    else if (nearPi(g, a, 1, 6) || nearPi(g, a, 5, 6))
        r = 0.5;
    else if (nearPi(g, a, 7, 6) || nearPi(g, a, 11, 6))
        r = -0.5;
    else if (nearPi(g, a, 1, 2))
        r = whole(1);
    else if (nearPi(g, a, 3, 2))
        r = whole(-1);
    return result(r, " r.sin ");
}

Routine cosineAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r = showable(cosineOf(x, g.degrees, a));
    if (g.degrees) {
        if (a == 0)
            r = whole(1);
        else if (a == 180)
            r = whole(-1);
        else if (either(a, 90, 270))
            r = exactZero();
        else if (either(a, 60, 300))
            r = 0.5;
        else if (either(a, 120, 240))
            r = -0.5;
        return result(r, " d.cos ");
    }
    if (a < g.piHigh - g.piLow || a > 2 * g.piLow)
        r = whole(1);
    else if (nearPi(g, a, 1))
        r = whole(-1);
    else if (nearPi(g, a, 1, 2) || nearPi(g, a, 3, 2))
        r = exactZero();
    else if (nearPi(g, a, 1, 3) || nearPi(g, a, 5, 3))
        r = 0.5;
    else if (nearPi(g, a, 2, 3) || nearPi(g, a, 4, 3))
        r = -0.5;
    return result(r, " r.cos ");
}

Routine tangentAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r;
    if (g.degrees) {
        if (either(a, 90, 270))
            return refusal(TanPole);
        if ((89.99999999998 < a && a < 90) || (269.9999999998 < a && a < 270))
            return refusal(TanBelow);
        if ((90 < a && a < 90.00000000001) || (270 < a && a < 270.0000000001))
            return refusal(TanAbove);
        const auto sc = sinCosOf(x, true, a);
        r = ratio(sc.sin, sc.cos);
        if (either(a, 0, 180))
            r = exactZero();
        else if (either(a, 45, 225))
            r = whole(1);
        else if (either(a, 135, 315))
            r = whole(-1);
        return result(r, " d.tan ");
    }
    if (nearPi(g, a, 1, 2) || nearPi(g, a, 3, 2))
        return refusal(TanPole);
    const auto sc = sinCosOf(x, false, a);
    r = ratio(sc.sin, sc.cos);
    if (nearPi(g, a, 1))
        r = exactZero();
    else if (nearPi(g, a, 1, 4) || nearPi(g, a, 5, 4))
        r = whole(1);
    else if (nearPi(g, a, 3, 4) || nearPi(g, a, 7, 4))
        r = whole(-1);
    return result(r, " r.tan ");
}

Routine cotangentAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r;
    if (g.degrees) {
        if (either(a, 0, 180))
            return refusal(CotPole);
        if (a < 1e-11)
            return refusal(CotAboveZero);
        if (a > 359.99999999998 || (179.9999999998 < a && a < 180))
            return refusal(CotBelow);
        if (180 < a && a < 180.0000000001)
            return refusal(CotAbove);
        if ((89.99999999998 < a && a < 90.00000000001) || (269.9999999998 < a && a < 270.0000000001))
            r = exactZero();
        else
            r = cotangentOf(x, true, a);
        if (either(a, 45, 225))
            r = whole(1);
        else if (either(a, 135, 315))
            r = whole(-1);
        return result(r, " d.cotan ");
    }
    if (a == 0 || a == g.twoPi / 2 || a == g.piValue)
        return refusal(CotPoleRadians);
    if (a < 3e-13)
        return refusal(CotAboveZeroRadians);
    if (a > 2 * g.piLow)
        return refusal(CotBelowRadians);
    if (nearPi(g, a, 1))
        return refusal(CotPole);
    if (nearPi(g, a, 1, 2) || nearPi(g, a, 3, 2))
        r = exactZero();
    else
        r = cotangentOf(x, false, a);
    return result(r, " r.cotan ");
}

Routine secantAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r;
    if (g.degrees) {
        if (89.9999999998 < a && a < 90.0000000001)
            return refusal(a < 90 ? SecBelow : a == 90 ? SecAt : SecAbove);
        if (269.9999999998 < a && a < 270.0000000001)
            return refusal(a < 270 ? SecAbove : a == 270 ? SecAt : SecBelow);
        r = ratio(1, cosineOf(x, true, a));
        if (either(a, 60, 300))
            r = whole(2);
        else if (either(a, 120, 240))
            r = whole(-2);
        return result(r, " d.sec ");
    }
    if (nearPi(g, a, 1, 2) || nearPi(g, a, 3, 2))
        return refusal(SecPoleRadians);
    return result(ratio(1, cosineOf(x, false, a)), " r.sec ");
}

Routine cosecantAt(const ExactArgument& x, const Angles& g, double a)
{
    Variant r;
    if (g.degrees) {
        if (a == 0)
            return refusal(CscPole);
        if (a < 1e-11)
            return refusal(CscAboveZero);
        if (a > 359.99999999998)
            return refusal(CscBelowFull);
        if (179.9999999998 < a && a < 180.0000000001)
            return refusal(a < 180 ? CscBelow180 : a == 180 ? CscAt180 : CscAbove180);
        r = ratio(1, sineOf(x, true, a));
        if (either(a, 30, 150))
            r = whole(2);
        else if (either(a, 210, 330))
            r = whole(-2);
        return result(r, " d.cosec ");
    }
    if (a == 0 || a == g.twoPi / 2 || a == g.piValue || nearPi(g, a, 1))
        return refusal(CscPole);
    if (a < 3e-13)
        return refusal(CscAboveZeroRadians);
    if (a > 2 * g.piLow)
        return refusal(CscBelowFullRadians);
    return result(ratio(1, sineOf(x, false, a)), " r.cosec ");
}

// sqrt(1 - x²) for |x| <= 1 and sqrt(x² - 1) beyond, from the exact distance of |x| to 1:
// 1 - x * x in doubles loses the digits near |x| = 1.
long double rootBesideOne(const ExactArgument& e)
{
    const long double d = std::abs(e.beyondOne()), a = std::abs(e.value());
    return std::sqrt(d * (a + 1));
}

}  // namespace

Routine sine(const Variant& x, const Angles& angles) { return atReducedAngle(sineAt, ExactArgument(x), angles); }
Routine cosine(const Variant& x, const Angles& angles) { return atReducedAngle(cosineAt, ExactArgument(x), angles); }
Routine tangent(const Variant& x, const Angles& angles) { return atReducedAngle(tangentAt, ExactArgument(x), angles); }
Routine cotangent(const Variant& x, const Angles& angles) { return atReducedAngle(cotangentAt, ExactArgument(x), angles); }
Routine secant(const Variant& x, const Angles& angles) { return atReducedAngle(secantAt, ExactArgument(x), angles); }
Routine cosecant(const Variant& x, const Angles& angles) { return atReducedAngle(cosecantAt, ExactArgument(x), angles); }

// The inverses take the ratio as it is and give an angle in the unit in force.

Routine arcSine(const Variant& x, const Angles& g)
{
    const double v = x.number();
    if (v > 1 || v < -1)
        return refusal(AsinRefused);
    Variant r;
    if (v * v == 1) {
        r = g.degrees ? whole(v > 0 ? 90 : -90) : Variant(v > 0 ? quarterPi() + quarterPi() : -2 * quarterPi());
    } else {
        const ExactArgument e(x);
        r = inUnit(std::atan(e.value() / rootBesideOne(e)), g.degrees);
    }
    return result(r, g.degrees ? " d.asin " : " r.asin ");
}

Routine arcCosine(const Variant& x, const Angles& g)
{
    const double v = x.number();
    if (v > 1 || v < -1)
        return refusal(AcosRefused);
    Variant r;
    if (g.degrees) {
        if (v == 0 || v * v == 1)
            r = whole(v > 0.5 ? 0 : v < -0.5 ? 180 : 90);
        else if (v * v == 0.25)
            r = whole(v > 0 ? 60 : 120);
    } else if (v == 0) {
        r = quarterPi() + quarterPi();
    } else if (v == 1) {
        r = whole(0);
    } else if (v == -1) {
        r = quarterPi() * 4;
    }
    if (r.isEmpty()) {
        // The angle from 0 to π whose cosine is x.
        const ExactArgument e(x);
        r = inUnit(std::atan2(rootBesideOne(e), e.value()), g.degrees);
    }
    return result(r, g.degrees ? " d.acos " : " r.acos ");
}

Routine arcTangent(const Variant& x, const Angles& g)
{
    const double v = x.number();
    const long double t = std::atan(ExactArgument(x).value());
    if (!g.degrees)
        return result(showable(t), " r.atan ");
    const Variant r = v == 1 ? whole(45) : v == -1 ? whole(-45) : v == 0 ? exactZero() : Variant(toDegrees(t));
    return result(r, " d.atan ");
}

Routine arcCotangent(const Variant& x, const Angles& g)
{
    const double v = x.number();
    const long double w = ExactArgument(x).value();
    if (!g.degrees) {
        // From 0 to π: π/2 - atan(x) loses every digit of a small angle when x is large.
        const long double t = w == 0 ? Pi / 2 : w > 0 ? std::atan(1 / w) : Pi + std::atan(1 / w);
        return result(showable(t), " r.acotan ");
    }
    const Variant r =
        v == 1 ? whole(45) : v == -1 ? whole(-45) : v == 0 ? whole(90) : Variant(toDegrees(std::atan(1 / w)));
    return result(r, " d.acotan ");
}

Routine arcSecant(const Variant& x, const Angles& g)
{
    const double v = x.number();
    if (v > -1 && v < 1)
        return refusal(AsecRefused);
    Variant r;
    if (v * v == 1) {
        r = v == 1 ? exactZero() : g.degrees ? whole(180) : Variant(g.piValue);
    } else {
        long double t = std::atan(rootBesideOne(ExactArgument(x)));
        if (v < 0)
            t = Pi - t;
        r = inUnit(t, g.degrees);
    }
    return result(r, g.degrees ? " d.asec " : " r.asec ");
}

Routine arcCosecant(const Variant& x, const Angles& g)
{
    const double v = x.number();
    if (std::abs(v) < 1)
        return refusal(AcscRefused);
    Variant r;
    if (v * v == 1) {
        r = g.degrees ? whole(v > 0 ? 90 : -90) : Variant(v > 0 ? 2 * quarterPi() : -2 * quarterPi());
    } else {
        long double t = std::atan(1 / rootBesideOne(ExactArgument(x)));
        if (v < 0)
            t = -t;
        r = inUnit(t, g.degrees);
    }
    return result(r, g.degrees ? " d.acosec " : " r.acosec ");
}

namespace {

AtAngle circularAt(int16_t code)
{
    switch (code) {
    case token::Tan: return tangentAt;
    case token::Cos: return cosineAt;
    case token::Sin: return sineAt;
    case token::Cot: return cotangentAt;
    case token::Sec: return secantAt;
    case token::Csc: return cosecantAt;
    default: return nullptr;
    }
}

}  // namespace

bool isCircular(int16_t code) { return circularAt(code) != nullptr; }

std::optional<Variant> circularValue(int16_t code, const Angles& angles, const ExactArgument& x)
{
    const AtAngle f = circularAt(code);
    if (!f)
        return std::nullopt;
    Routine r = atReducedAngle(f, x, angles);
    if (r.refused())
        return std::nullopt;
    return std::move(r.value);
}

}  // namespace calc::keymath
