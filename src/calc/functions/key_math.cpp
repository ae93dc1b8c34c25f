// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The function keys' and the operations' values: exact values at special angles, refusals at
// the poles and beyond the limits, and elsewhere the values of the display's exact decimal.
#include "calc/functions/key_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include <boost/multiprecision/cpp_int.hpp>

#include "calc/key_codes.h"
#include "calc/functions/exact_argument.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/operators.h"

namespace calc::keymath {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

Variant whole(int v) { return Variant::ofInteger(static_cast<int16_t>(v)); }

Routine refusal(const char* text)
{
    Routine r;
    r.refusal = text;
    return r;
}

// A refusal that shows the function's definition behind its message.
Routine refusal(const char* text, const char* definition, bool everyState, Slide slide = Slide::HiddenWithDefinition)
{
    Routine r = refusal(text);
    r.definition = definition;
    r.definitionEveryState = everyState;
    r.slide = slide;
    return r;
}

Routine result(Variant v, const char* tag, bool refreshAlways = true)
{
    // Beyond the guards a result may leave the double range (the inverses of huge ratios).
    if (!std::isfinite(v.number()))
        return refusal(text::SorryNotAvailable);
    Routine r;
    r.value = std::move(v);
    r.tag = tag;
    r.refreshAlways = refreshAlways;
    return r;
}

// A value past a limit where the function is flat: shown with no tag, even when the formula
// line is in view.
Routine saturated(Variant v)
{
    Routine r;
    r.value = std::move(v);
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Circular routines, plain and inverse, in degrees or radians.

namespace {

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

// ---------------------------------------------------------------------------------------------
// Hyperbolic routines and their inverses with their limits; a refused argument shows the
// function's definition in the formula line behind the message. Values come from the library's
// functions in extended precision, the inverses near 1 from the exact |x| - 1: differences of
// exponentials or of 1 and x² lose the digits of a small result.

namespace {

const char* const SinhDefinition = " sinH x =   (e^x - e^-x)  / 2  ";
const char* const CoshDefinition = " cosH x = (e^x + e^-x)  /  2  ";
const char* const AcoshDefinition = " AcosH(x) = ln( x + sqrt(x^2 - 1) ";
const char* const TanhDefinition = " tanH x = sinH x / cosH x = (e^x - e^-x)  /  (e^x + e^-x)  ";
const char* const CothDefinition = " cotanH x =  cosH x / sinH x= (e^x + e^-x)  /  (e^x - e^-x)  ";
const char* const AcothDefinition =
    " cotanH x =  cosH x / sinH x= (e^x + e^-x)  /  (e^x - e^-x) ,          AcotH x = (Log((x + 1) / (x - 1))) / 2 ";
const char* const SechDefinition = "  secH x =  1 / cosH x =  2 / (e^x + e^-x)   ";
const char* const CschDefinition = " cosecH x =  1 / sinH x =  2 / (e^x - e^-x)  ";

constexpr double ExpLimit = 709;
constexpr double SquareLimit = 600;  // tanh and coth are ±1 in a double beyond

double sign(double x, long double v) { return showable(x < 0 ? -v : v); }
long double exact(const Variant& x) { return ExactArgument(x).value(); }
// |x| - 1, exact before it is rounded.
long double beyondOne(const Variant& x) { return ExactArgument(x).beyondOne(); }

}  // namespace

Routine hyperbolicSine(const Variant& x)
{
    const double v = x.number();
    Routine r = std::abs(v) > ExpLimit
                    ? refusal(" Too big here. (sinH) ", SinhDefinition, false, Slide::HiddenAlways)
                    : result(showable(std::sinh(exact(x))), " sinH ", false);
    r.argValue = std::abs(v);
    return r;
}

Routine areaHyperbolicSine(const Variant& x) { return result(showable(std::asinh(exact(x))), " AsinH ", false); }

Routine hyperbolicCosine(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return refusal(" Too big here,  cosH", CoshDefinition, true);
    return result(showable(std::cosh(exact(x))), " cosH ", false);
}

Routine areaHyperbolicCosine(const Variant& x)
{
    const double v = x.number();
    if (v < 1)
        return refusal(" Must be >= One (1)    AcosH", AcoshDefinition, true);
    // ln(x + sqrt(x² - 1)) with x = 1 + d; a typed 1 - 10^-17 reads as the double 1.
    const long double d = std::max(beyondOne(x), 0.0L);
    return result(showable(std::log1p(d + std::sqrt(d * (d + 2)))), " acosH ", false);
}

Routine hyperbolicTangent(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return result(whole(v < 0 ? -1 : 1), " tanH ", true);
    return result(showable(std::tanh(exact(x))), " tanH ", true);
}

Routine areaHyperbolicTangent(const Variant& x)
{
    const double v = x.number();
    if (v * v >= 1) {
        return refusal(v == 1    ? " + Infinity.  Absolue Value need to be lesser than  1  atanH .  "
                       : v == -1 ? " - Infinity.  Absolue Value need to be lesser than  1  atanH.  "
                                 : " Absolue Value need to be lesser than  1  atanH.  ",
                       TanhDefinition, true);
    }
    // ln((1 + a) / (1 - a)) / 2 = ln(1 + 2a / (1 - a)) / 2 with a = |x|.
    const long double d = -beyondOne(x);
    return result(sign(v, std::log1p(2 * std::abs(exact(x)) / d) / 2), " atanH ", false);
}

Routine hyperbolicCotangent(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return result(whole(v < 0 ? -1 : 1), " cotanH ", false);
    if (std::abs(v) < std::pow(10.0, -15))
        return refusal(v == 0 ? " + - Infinity  cotanH " : v > 0 ? " + Infinity  cotanH" : " - Infinity  cotanH ",
                       CothDefinition, true);
    return result(showable(1 / std::tanh(exact(x))), " cotanH ", false);
}

Routine areaHyperbolicCotangent(const Variant& x)
{
    const double v = x.number();
    if (v * v <= 1) {
        return refusal(v == 1    ? " + Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH  "
                       : v == -1 ? " - Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH "
                                 : "   |x| > 1    (x<-1 or x>1)   AcotanH ",
                       AcothDefinition, false);
    }
    // ln((a + 1) / (a - 1)) / 2 = ln(1 + 2 / (a - 1)) / 2 with a = |x|.
    return result(sign(v, std::log1p(2 / beyondOne(x)) / 2), " acotanH ", false);
}

Routine hyperbolicSecant(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return saturated(whole(0));
    return result(showable(1 / std::cosh(exact(x))), " secH ", false);
}

Routine areaHyperbolicSecant(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < 0)
        return refusal(" Must be   0 <= x <=1  AsecH", SechDefinition, false);
    if (v == 0)
        return refusal(" + -  infinity   AsecH ", SechDefinition, false, Slide::Kept);
    // ln((1 + sqrt(1 - x²)) / x) = ln(1 + (d + sqrt(d (1 + x))) / x) with d = 1 - x.
    const long double d = std::max(-beyondOne(x), 0.0L), w = exact(x);
    return result(showable(std::log1p((d + std::sqrt(d * (1 + w))) / w)), " asecH ", false);
}

Routine hyperbolicCosecant(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return result(Variant("0"), " cosecH ", false);
    if (std::abs(v) < 1 / std::pow(10.0, 16))
        return refusal(v > 0 ? " + infinity   cosecH " : v == 0 ? " + - infinity  cosecH " : " - infinity   cosecH ",
                       CschDefinition, true);
    return result(showable(1 / std::sinh(exact(x))), " cosecH ", false);
}

Routine areaHyperbolicCosecant(const Variant& x)
{
    const double v = x.number();
    const double a = std::abs(v);
    if (a > std::pow(10.0, 16))
        return saturated(Variant("0"));
    if (a < std::pow(10.0, -15))
        return refusal(v > 0 ? " + Infinity   acosecH " : v < 0 ? " - Infinity   acosecH " : " + - Infinity   acosecH ",
                       CschDefinition, true);
    return result(showable(std::asinh(1 / exact(x))), " acosecH ", true);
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

std::optional<Routine> trigRoutine(int16_t code, bool hyp, bool arc, const Variant& x, const Angles& angles)
{
    const auto pick = [&](Routine (*plain)(const Variant&, const Angles&), Routine (*inverse)(const Variant&, const Angles&),
                          Routine (*hyperbolic)(const Variant&), Routine (*area)(const Variant&)) {
        return hyp ? (arc ? area(x) : hyperbolic(x)) : (arc ? inverse(x, angles) : plain(x, angles));
    };
    switch (code) {
    case token::Tan: return pick(tangent, arcTangent, hyperbolicTangent, areaHyperbolicTangent);
    case token::Cos: return pick(cosine, arcCosine, hyperbolicCosine, areaHyperbolicCosine);
    case token::Sin: return pick(sine, arcSine, hyperbolicSine, areaHyperbolicSine);
    case token::Cot: return pick(cotangent, arcCotangent, hyperbolicCotangent, areaHyperbolicCotangent);
    case token::Sec: return pick(secant, arcSecant, hyperbolicSecant, areaHyperbolicSecant);
    case token::Csc: return pick(cosecant, arcCosecant, hyperbolicCosecant, areaHyperbolicCosecant);
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// Powers, roots, logarithms, the Pythagorean keys, the area and n!.

namespace {

double squareLimit() { return std::pow(10.0, 154.1); }
double cubeLimit() { return std::pow(10.0, 102.73); }
constexpr double PythagoreanKeyLimit = 1e308;

// The limits of e^x: its value stays within the double range, subnormal at the low end.
constexpr double EPowerLow = -728;
constexpr double EPowerHigh = 709.7;

constexpr double LargestByProduct = 170;  // 171! is beyond the double range
constexpr double LargestFactorial = 123456789;

// The display's value in extended precision, so that a power or a reciprocal is rounded once.
long double exactValue(const std::string& shown) { return ExactArgument(shown).value(); }

}  // namespace

bool reciprocalDefined(double x) { return x != 0; }

double reciprocal(const std::string& shown) { return showable(1 / exactValue(shown)); }

std::optional<double> square(const std::string& shown, double x)
{
    if (std::abs(x) > squareLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 2));
}

std::optional<double> cube(const std::string& shown, double x)
{
    if (std::abs(x) > cubeLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 3));
}

std::optional<double> circleArea(const std::string& shown, double x)
{
    if (std::abs(x) > squareLimit())
        return std::nullopt;
    return showable(std::pow(exactValue(shown), 2) * std::atan(1.0L));
}

bool squareRootDefined(double x) { return !(x < 0); }

std::optional<double> squareRoot(double v)
{
    if (v >= 0)
        return std::pow(v, 0.5);
    return std::nullopt;
}

Variant cubeRoot(double v)
{
    if (v == 0)
        return Variant::ofInteger(0);
    // The mean of two ways of taking the root, with the sign of x.
    const double a = std::abs(v);
    const double r = (std::exp(std::log(a) / 3) + std::pow(a, 1.0 / 3.0)) / 2;
    return v < 0 ? -r : r;
}

std::optional<double> pythaOne(const std::string& shown, double x)
{
    if (std::abs(x) > PythagoreanKeyLimit)
        return std::nullopt;
    // sqrt(1 - x²) inside the unit circle, sqrt(x² - 1) outside, from the exact |x| - 1.
    const ExactArgument e(shown);
    const long double a = std::abs(e.value());
    return showable(std::sqrt(std::abs(e.beyondOne()) * (a + 1)));
}

std::optional<double> pythaPlus(const std::string& shown, double x)
{
    if (std::abs(x) > PythagoreanKeyLimit)
        return std::nullopt;
    const long double a = exactValue(shown);
    return showable(std::sqrt(a * a + 1));
}

// A power's relative error is its exponent's absolute one times ln 10 or 1: the exponent is
// taken exactly. A logarithm near 1 is taken from the exact x - 1.

std::optional<double> tenPower(const std::string& shown, double x)
{
    if (x < -LogRange || x > LogRange)
        return std::nullopt;
    return showable(std::pow(10.0L, ExactArgument(shown).value()));
}

std::optional<double> ePower(const std::string& shown, double x)
{
    if (x < EPowerLow || x > EPowerHigh)
        return std::nullopt;
    return showable(std::exp(ExactArgument(shown).value()));
}

bool logarithmDefined(double x) { return !(x <= 0); }

double naturalLog(const std::string& shown)
{
    const ExactArgument e(shown);
    const long double v = e.value();
    return showable(v > 0.5L && v < 2 ? std::log1p(e.beyondOne()) : std::log(v));
}

double commonLog(const std::string& shown)
{
    const ExactArgument e(shown);
    const long double v = e.value();
    return showable(v > 0.5L && v < 2 ? std::log1p(e.beyondOne()) / std::log(10.0L) : std::log10(v));
}

FactorialCase factorialCase(double n)
{
    if (n == 0)
        return FactorialCase::One;
    if (n < 0 || !isWhole(n))
        return FactorialCase::NotWhole;
    if (n > LargestFactorial)
        return FactorialCase::TooLarge;
    if (n > LargestByProduct)
        return FactorialCase::Large;
    return FactorialCase::Product;
}

double factorial(int n)
{
    // From the exact product: a product of doubles rounds at every factor from 23 on and drifts
    // into the 15th digit.
    boost::multiprecision::cpp_int product = 1;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return showable(std::strtold(product.str().c_str(), nullptr));
}

// ---------------------------------------------------------------------------------------------

namespace {

// What showFunction lets through: a value the display can hold.
std::optional<Variant> shownByFunction(std::optional<double> y)
{
    if (!y || !std::isfinite(*y))
        return std::nullopt;
    return Variant(*y);
}

}  // namespace

std::optional<Variant> functionValue(int16_t code, bool hyp, bool arc, const Angles& angles, const std::string& shown,
                                     double x)
{
    switch (code) {
    case token::Tan:
    case token::Cos:
    case token::Sin:
    case token::Cot:
    case token::Sec:
    case token::Csc: {
        // tan puts a 0 on an empty display before it starts.
        const Variant argument = code == token::Tan && shown.empty() ? Variant("0") : Variant(shown);
        const auto r = trigRoutine(code, hyp, arc, argument, angles);
        if (!r || r->refused())
            return std::nullopt;
        return r->value;
    }
    case token::Reciprocal:
        if (!reciprocalDefined(x))
            return std::nullopt;
        return shownByFunction(reciprocal(shown));
    case token::Square: return shownByFunction(square(shown, x));
    case token::Cube: return shownByFunction(cube(shown, x));
    case token::Area: return shownByFunction(circleArea(shown, x));
    case token::SquareRoot:
        if (!squareRootDefined(x))
            return std::nullopt;
        // A value the square root refuses fails the replay (EvalError).
        return shownByFunction(squareRoot(Variant(shown).number()));
    case token::CubeRoot: return shownByFunction(cubeRoot(Variant(shown).number()).number());
    // The Pythagorean keys show their value as it comes.
    case token::PythaOne:
        if (const auto y = pythaOne(shown, x))
            return Variant(*y);
        return std::nullopt;
    case token::PythaPlus:
        if (const auto y = pythaPlus(shown, x))
            return Variant(*y);
        return std::nullopt;
    case token::TenPower: return shownByFunction(tenPower(shown, x));
    case token::EPower: return shownByFunction(ePower(shown, x));
    case token::Log:
        if (!logarithmDefined(x))
            return std::nullopt;
        return shownByFunction(commonLog(shown));
    case token::NatLog:
        if (!logarithmDefined(x))
            return std::nullopt;
        return shownByFunction(naturalLog(shown));
    case token::Factorial:
        switch (factorialCase(x)) {
        case FactorialCase::One: return Variant("1");
        case FactorialCase::Product: return Variant(factorial(static_cast<int>(x)));
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// The operations.

namespace {

const char* const DivideByZero = "Can't divide by zero";
const char* const SorryNotAvailable3 = "Sorry, Not Available !!! ";
const char* const PermuteRefused = " Not Available !! ";
const char* const CombiTooBig = "Sorry, Too Big, Not Available !!! ";
const char* const PermuteTooBig = "Sorry, Too Big, Not Available !!!! ";
const char* const NegativePower = " Not Available, Non-integer power of negative (minus) number !! ";
const char* const NegativeRoot = " Not Available, Non-integer power of negative(minus) number !! ";
const char* const RootTooBig = "Sorry, Not Available, Too big at this calculator !!!! ";
const char* const PythaTooBig = "Sorry, too big number !! ";
constexpr double RootLimit = 308;
constexpr double PythaLimit = 154;

double tenTo304() { return std::exp(304 * std::log(10.0)); }

Operation valued(Variant v)
{
    Operation o;
    o.value = std::move(v);
    return o;
}

Operation refused(const char* text)
{
    Operation o;
    o.refusal = Operation::Refusal::Plain;
    o.message = text;
    return o;
}

Operation refusedTooBig(const char* text, Variant value = {})
{
    Operation o;
    o.value = std::move(value);
    o.refusal = Operation::Refusal::TooBig;
    o.message = text;
    return o;
}

Operation refusedWithHelp(const char* text, std::string (*help)(), bool everyState)
{
    Operation o = refused(text);
    o.help = help;
    o.messageEveryState = everyState;
    return o;
}

// The square root that some operations end in.
Operation rootOf(double v)
{
    if (const auto root = squareRoot(v))
        return valued(*root);
    Operation o;
    o.refusal = Operation::Refusal::SquareRoot;
    return o;
}

Operation combinations(const Variant& X, const Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1)
        return refusedWithHelp(text::NotAvailable, text::combiHelp, true);
    if (r == 1)
        return valued(X);
    if (r == n)
        return valued(Variant::ofInteger(1));
    // The shorter of the two products; X - k stays at least 1 because m < n.
    const double m = n / 2 >= r ? r : n - r;
    double p = 1;
    for (double k = 1; k <= m; ++k) {
        // Refused, the key still takes one more step, from 0.
        if (p > tenTo304() * k / (n - k))
            return refusedTooBig(CombiTooBig, 0 * (n - k + 1) / k);
        p = p * (n - k + 1) / k;
    }
    return valued(p);
}

Operation permutations(const Variant& X, const Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1)
        return refusedWithHelp(PermuteRefused, text::permuteHelp, true);
    if (r == 1)
        return valued(X);
    if (n > 1e15) {
        const double t = 307.5 / log10Of(n);
        if (r <= t)
            return valued(std::pow(n, r));
        return refusedTooBig(PermuteTooBig);
    }
    double p = 1;
    for (double k = n - r + 1; k <= n; ++k) {
        if (p > tenTo304() / k)
            return refusedTooBig(PermuteTooBig, 0 * k);
        p = p * k;
    }
    return valued(p);
}

Operation raisePower(double x, double y)
{
    if (x == 0) {
        if (y < 0)
            return refused(text::SorryNotAvailable);
        return valued(Variant::ofInteger(y == 0 ? 1 : 0));
    }
    const double l = y * log10Of(x);
    if (l < -LogRange)
        return valued(0.0);
    if (l > LogRange)
        return refused(text::SorryNotAvailable);
    if (x < 0 && !isWhole(y))
        return refused(NegativePower);
    return valued(std::pow(x, y));
}

Operation takeRoot(double x, double y)
{
    if (y == 0)
        return refused(text::SorryNotAvailable);
    if (x == 0) {
        if (y < 0)
            return refused(SorryNotAvailable3);
        return valued(Variant::ofInteger(0));
    }
    const double l = log10Of(x) / y;
    if (l < -RootLimit)
        return valued(0.0);
    if (l > RootLimit)
        return refused(RootTooBig);
    if (x < 0 && !isWhole(1 / y))
        return refused(NegativeRoot);
    return valued(std::pow(x, 1 / y));
}

Operation logarithmBase(double x, double y)
{
    if (x <= 0 || y <= 0 || x == 1)
        return refusedWithHelp(text::SorryNotAvailable, text::logHelp, false);
    if (y == x)
        return valued(Variant::ofInteger(1));
    if (y == 1)
        return valued(Variant::ofInteger(0));
    return valued(std::log(y) / std::log(x));
}

// sqrt|x² - y²| of the operands' sizes.
Operation pythagoreanDifference(double x, double y)
{
    if (x == y)
        return valued(Variant::ofInteger(0));
    if (y == 0)
        return valued(x);
    if (x == 0)
        return valued(y);
    if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit)
        return refused(PythaTooBig);
    return rootOf(std::abs(y * y - x * x));
}

Operation pythagoreanSum(double x, double y)
{
    if (x == 0)
        return valued(std::abs(y));
    if (y == 0)
        return valued(std::abs(x));
    if (std::abs(x) == std::abs(y)) {
        // Two equal legs near the top of the range have a hypotenuse beyond it.
        const double h = squareRoot(2).value_or(0) * std::abs(x);
        if (std::isfinite(h))
            return valued(h);
        return refused(PythaTooBig);
    }
    if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit)
        return refused(PythaTooBig);
    return rootOf(x * x + y * y);
}

}  // namespace

namespace {

// std::pow(10.0, k): the same figures, each worked out once. A sum takes one at every operator.
constexpr int LowTen = -400, HighTen = 400;
const std::array<double, HighTen - LowTen + 1> Tens = [] {
    std::array<double, HighTen - LowTen + 1> t{};
    for (int i = LowTen; i <= HighTen; ++i)
        t[static_cast<size_t>(i - LowTen)] = std::pow(10.0, i);
    return t;
}();

double tenTo(int k) { return k >= LowTen && k <= HighTen ? Tens[static_cast<size_t>(k - LowTen)] : std::pow(10.0, k); }

// std::floor(std::log10(x)) for a finite x > 0, by comparisons with the powers of ten; where x
// lies so near a power of ten that the logarithm's rounding could decide, by the logarithm.
double decimalExponent(double x)
{
    // From the binary exponent b, 2^b <= x < 2^(b+1): floor(b log10 2) or one more (78913 / 2^18
    // lies within 2^-25 below log10 2). A subnormal asks the library for b.
    const int biased = static_cast<int>(std::bit_cast<uint64_t>(x) >> 52 & 0x7ff);
    const int binary = biased != 0 ? biased - 1023 : std::ilogb(x);
    int k = (binary * 78913) >> 18;
    while (x < tenTo(k))
        --k;
    while (x >= tenTo(k + 1))
        ++k;
    if (x < tenTo(k) * (1 + 1e-12) || x > tenTo(k + 1) * (1 - 1e-12))
        return std::floor(std::log10(x));
    return k;
}

// Magnitudes whose product or quotient stays far inside the range: no logarithm needs asking.
constexpr double FarInside = 1e150;

}  // namespace

namespace {

// The four operations on doubles: the value, or the refusal's message. A product or quotient
// with 0 is the Integer 0, which reads as the double 0.
struct Worked {
    double value = 0;
    const char* refusal = nullptr;
    bool integerZero = false;
};

Worked work(char op, double l, double r)
{
    switch (op) {
    case '+':
    case '-': {
        double s = op == '+' ? l + r : l - r;
        if (l != 0 && r != 0) {
            // Keep 15 significant digits of the larger operand, no more than a double holds,
            // so that a sum such as 0.1 + 0.2 leaves no residue.
            const double larger = std::max(std::abs(l), std::abs(r));
            const double scale = tenTo(static_cast<int>(14 - decimalExponent(larger)));
            const double scaled = s * scale;
            // Beyond the double range the scaling cannot round: the sum stays as it is.
            if (std::isfinite(scale) && std::isfinite(scaled) && scale != 0)
                s = numeric::Int(scaled + 0.5) / scale;
        }
        if (!std::isfinite(s))
            return {0, text::SorryNotAvailable};
        return {s};
    }
    case 'X': {
        if (l == 0 || r == 0)
            return {0, nullptr, true};
        const double al = std::abs(l), ar = std::abs(r);
        // Both below 1, or both far inside the range, the product is allowed.
        const bool allowed = (al <= 1 && ar >= 1) || (al >= 1 && ar <= 1) || (al < 1 && ar < 1) ||
                             (al < FarInside && ar < FarInside) ||
                             (std::log(ar) + std::log(al)) / std::log(10.0) < LogRange;
        if (!allowed || !std::isfinite(l * r))
            return {0, text::SorryNotAvailable};
        return {l * r};
    }
    case '/': {
        if (r == 0)
            return {0, DivideByZero};
        if (l == 0)
            return {0, nullptr, true};
        const double al = std::abs(l), ar = std::abs(r);
        // A dividend below 1 and a divisor above, or both far inside the range, is allowed.
        const bool allowed = (al <= 1 && ar <= 1) || (al >= 1 && ar >= 1) || (al < 1 && ar > 1) ||
                             (al < FarInside && ar > 1 / FarInside) ||
                             (std::log(al) - std::log(ar)) / std::log(10.0) < LogRange;
        // A subnormal divisor can carry even a small quotient beyond the range.
        if (!allowed || !std::isfinite(l / r))
            return {0, text::SorryNotAvailable};
        return {l / r};
    }
    default: return {r};  // "=" gives the right operand
    }
}

bool takesOperator(char op) { return op == '=' || op == '+' || op == '-' || op == 'X' || op == '/'; }

}  // namespace

std::optional<Operation> operation(char op, double l, double r)
{
    if (!takesOperator(op))
        return std::nullopt;
    const Worked w = work(op, l, r);
    if (w.refusal)
        return refused(w.refusal);
    return valued(w.integerZero ? Variant::ofInteger(0) : Variant(w.value));
}

std::optional<double> arithmeticValue(char op, double left, double right)
{
    if (!takesOperator(op))
        return std::nullopt;
    const Worked w = work(op, left, right);
    if (w.refusal)
        return std::nullopt;
    return w.value;
}

std::optional<Operation> powerOperation(int op, const Variant& left, const Variant& right)
{
    switch (op) {
    case op::Combi: return combinations(left, right);
    case op::Permute: return permutations(left, right);
    case op::Power: return raisePower(left.number(), right.number());
    case op::LogXY: return logarithmBase(left.number(), right.number());
    case op::PythaFrom: return pythagoreanDifference(std::abs(left.number()), std::abs(right.number()));
    case op::PythaTo: return pythagoreanSum(left.number(), right.number());
    case op::Root: return takeRoot(left.number(), right.number());
    default: return std::nullopt;
    }
}

std::optional<Variant> arithmetic(char op, double left, double right)
{
    const auto o = operation(op, left, right);
    if (!o || o->refused())
        return std::nullopt;
    return o->value;
}

std::optional<Variant> powerClass(int op, double left, double right)
{
    const auto o = powerOperation(op, left, right);
    if (!o || o->refused())
        return std::nullopt;
    return o->value;
}

}  // namespace calc::keymath
