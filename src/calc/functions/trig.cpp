// The six trigonometric keys and the circular routines, plain and inverse, in degrees or
// radians: exact values at special angles, refusals at the poles, and elsewhere the values of
// the display's exact decimal.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/functions/exact_argument.h"
#include "calc/messages.h"

namespace calc {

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

constexpr long double Pi = 3.141592653589793238462643383279502884L;

double quarterPi() { return std::atan(1.0); }
double toDegrees(long double radians) { return showable(radians * 180 / Pi); }
// An inverse's angle in the unit in force.
double inUnit(long double radians, bool degrees) { return degrees ? toDegrees(radians) : showable(radians); }
bool either(double a, double p, double q) { return a == p || a == q; }

// Sine and cosine of the argument. In radians an angle that the calculator's 2π leaves at
// exactly 0 is 0 (a display of that constant).
ExactArgument::SinCos circular(const Variant& x, bool degrees, double a)
{
    if (!degrees && a == 0)
        return {0, 1};
    return ExactArgument(x).sinCos(degrees);
}

double ratio(long double a, long double b) { return showable(a / b); }

double cotangent(const Variant& x, bool degrees, double a)
{
    const auto sc = circular(x, degrees, a);
    return ratio(sc.cos, sc.sin);
}

Variant exactZero() { return Variant("0"); }
Variant whole(int v) { return Variant::ofInteger(static_cast<int16_t>(v)); }

}  // namespace

double KeyEngine::reducedAngle(const Variant& x)
{
    // Exactly: a rounded quotient would leave a far angle a turn or a few digits off.
    const double a = ExactArgument(x).reduced(DegreeMode ? 360 : TwoPi);
    ArgValue = a;
    return a;
}

bool KeyEngine::nearPi(double a, double num, double den) const
{
    return num * PiLow / den < a && a < num * PiHigh / den;
}

Variant KeyEngine::trigResult(Variant r, const char* tag, bool refreshAlways)
{
    // Beyond the guards a result may leave the double range (the inverses of huge ratios).
    if (!std::isfinite(r.number()))
        return trigRefusal(text::SorryNotAvailable);
    if (!silent())
        FormulaText += tag;
    if (refreshAlways || !silent())
        face.lblFormula.setCaption(FormulaText);
    Variant shown = r;
    showValue(shown);
    return r;
}

Variant KeyEngine::trigRefusal(const char* text)
{
    if (!silent())
        message(text);
    Cancel_Click();
    return {};
}

void KeyEngine::trigKey(int16_t code, const TrigRoutines& routines, bool tanKey)
{
    leaveReview(true);
    if (!roomInLog())
        return;
    record(code);
    if (tanKey && face.Readout.Caption().empty())
        setReadout("0");
    newCalculationTest();
    if (!FuncShown)
        writeFunctionValue(Variant(face.Readout.Caption()));
    EvalError = false;
    const TrigRoutine routine =
        HypOn ? (ArcOn ? routines.arcHyp : routines.hyp) : (ArcOn ? routines.arc : routines.plain);
    (this->*routine)(Variant(face.Readout.Caption()));
    if (EvalError) {
        Cancel_Click();
    } else {
        formulaFunctionValue(Variant(face.Readout.Caption()));
        settleResult();
    }
    if (tanKey)
        groupDisplayDigits();
}

void KeyEngine::SSin_Click() { trigKey(token::Sin, {&KeyEngine::ZSIN, &KeyEngine::ZAsin, &KeyEngine::ZsinH, &KeyEngine::zAsinH}); }
void KeyEngine::Ccos_Click() { trigKey(token::Cos, {&KeyEngine::ZCOS, &KeyEngine::ZAcos, &KeyEngine::ZcosH, &KeyEngine::zAcosH}); }
void KeyEngine::Ttan_Click()
{
    trigKey(token::Tan, {&KeyEngine::ZTAN, &KeyEngine::ZAtan, &KeyEngine::ZtanH, &KeyEngine::zAtanH}, true);
}
void KeyEngine::Cotan_Click() { trigKey(token::Cot, {&KeyEngine::ZCOT, &KeyEngine::ZAcot, &KeyEngine::ZcotH, &KeyEngine::zAcotH}); }
void KeyEngine::Secant_Click() { trigKey(token::Sec, {&KeyEngine::ZSEC, &KeyEngine::ZAsec, &KeyEngine::ZsecH, &KeyEngine::zAsecH}); }
void KeyEngine::Cosec_Click() { trigKey(token::Csc, {&KeyEngine::ZCSC, &KeyEngine::ZAcsc, &KeyEngine::ZcscH, &KeyEngine::zAcscH}); }

Variant KeyEngine::ZSIN(const Variant& x)
{
    const double a = reducedAngle(x);
    const auto sc = circular(x, DegreeMode, a);
    Variant r = showable(sc.sin);
    if (DegreeMode) {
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
        return trigResult(r, " d.sin ");
    }
    if (nearPi(a, 1))
        r = exactZero();
    else if (nearPi(a, 1, 6) || nearPi(a, 5, 6))
        r = 0.5;
    else if (nearPi(a, 7, 6) || nearPi(a, 11, 6))
        r = -0.5;
    else if (nearPi(a, 1, 2))
        r = whole(1);
    else if (nearPi(a, 3, 2))
        r = whole(-1);
    return trigResult(r, " r.sin ");
}

Variant KeyEngine::ZCOS(const Variant& x)
{
    const double a = reducedAngle(x);
    const auto sc = circular(x, DegreeMode, a);
    Variant r = showable(sc.cos);
    if (DegreeMode) {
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
        return trigResult(r, " d.cos ");
    }
    if (a < PiHigh - PiLow || a > 2 * PiLow)
        r = whole(1);
    else if (nearPi(a, 1))
        r = whole(-1);
    else if (nearPi(a, 1, 2) || nearPi(a, 3, 2))
        r = exactZero();
    else if (nearPi(a, 1, 3) || nearPi(a, 5, 3))
        r = 0.5;
    else if (nearPi(a, 2, 3) || nearPi(a, 4, 3))
        r = -0.5;
    return trigResult(r, " r.cos ");
}

Variant KeyEngine::ZTAN(const Variant& x)
{
    const double a = reducedAngle(x);
    Variant r;
    if (DegreeMode) {
        if (either(a, 90, 270))
            return trigRefusal(TanPole);
        if ((89.99999999998 < a && a < 90) || (269.9999999998 < a && a < 270))
            return trigRefusal(TanBelow);
        if ((90 < a && a < 90.00000000001) || (270 < a && a < 270.0000000001))
            return trigRefusal(TanAbove);
        const auto sc = circular(x, true, a);
        r = ratio(sc.sin, sc.cos);
        if (either(a, 0, 180))
            r = exactZero();
        else if (either(a, 45, 225))
            r = whole(1);
        else if (either(a, 135, 315))
            r = whole(-1);
        return trigResult(r, " d.tan ");
    }
    if (nearPi(a, 1, 2) || nearPi(a, 3, 2))
        return trigRefusal(TanPole);
    const auto sc = circular(x, false, a);
    r = ratio(sc.sin, sc.cos);
    if (nearPi(a, 1))
        r = exactZero();
    else if (nearPi(a, 1, 4) || nearPi(a, 5, 4))
        r = whole(1);
    else if (nearPi(a, 3, 4) || nearPi(a, 7, 4))
        r = whole(-1);
    return trigResult(r, " r.tan ");
}

Variant KeyEngine::ZCOT(const Variant& x)
{
    const double a = reducedAngle(x);
    Variant r;
    if (DegreeMode) {
        if (either(a, 0, 180))
            return trigRefusal(CotPole);
        if (a < 1e-11)
            return trigRefusal(CotAboveZero);
        if (a > 359.99999999998 || (179.9999999998 < a && a < 180))
            return trigRefusal(CotBelow);
        if (180 < a && a < 180.0000000001)
            return trigRefusal(CotAbove);
        if ((89.99999999998 < a && a < 90.00000000001) || (269.9999999998 < a && a < 270.0000000001))
            r = exactZero();
        else
            r = cotangent(x, true, a);
        if (either(a, 45, 225))
            r = whole(1);
        else if (either(a, 135, 315))
            r = whole(-1);
        return trigResult(r, " d.cotan ");
    }
    if (a == 0 || a == TwoPi / 2 || a == PiValue)
        return trigRefusal(CotPoleRadians);
    if (a < 3e-13)
        return trigRefusal(CotAboveZeroRadians);
    if (a > 2 * PiLow)
        return trigRefusal(CotBelowRadians);
    if (nearPi(a, 1))
        return trigRefusal(CotPole);
    if (nearPi(a, 1, 2) || nearPi(a, 3, 2))
        r = exactZero();
    else
        r = cotangent(x, false, a);
    return trigResult(r, " r.cotan ");
}

Variant KeyEngine::ZSEC(const Variant& x)
{
    const double a = reducedAngle(x);
    Variant r;
    if (DegreeMode) {
        if (89.9999999998 < a && a < 90.0000000001)
            return trigRefusal(a < 90 ? SecBelow : a == 90 ? SecAt : SecAbove);
        if (269.9999999998 < a && a < 270.0000000001)
            return trigRefusal(a < 270 ? SecAbove : a == 270 ? SecAt : SecBelow);
        r = ratio(1, circular(x, true, a).cos);
        if (either(a, 60, 300))
            r = whole(2);
        else if (either(a, 120, 240))
            r = whole(-2);
        return trigResult(r, " d.sec ");
    }
    if (nearPi(a, 1, 2) || nearPi(a, 3, 2))
        return trigRefusal(SecPoleRadians);
    return trigResult(ratio(1, circular(x, false, a).cos), " r.sec ");
}

Variant KeyEngine::ZCSC(const Variant& x)
{
    const double a = reducedAngle(x);
    Variant r;
    if (DegreeMode) {
        if (a == 0)
            return trigRefusal(CscPole);
        if (a < 1e-11)
            return trigRefusal(CscAboveZero);
        if (a > 359.99999999998)
            return trigRefusal(CscBelowFull);
        if (179.9999999998 < a && a < 180.0000000001)
            return trigRefusal(a < 180 ? CscBelow180 : a == 180 ? CscAt180 : CscAbove180);
        r = ratio(1, circular(x, true, a).sin);
        if (either(a, 30, 150))
            r = whole(2);
        else if (either(a, 210, 330))
            r = whole(-2);
        return trigResult(r, " d.cosec ");
    }
    if (a == 0 || a == TwoPi / 2 || a == PiValue || nearPi(a, 1))
        return trigRefusal(CscPole);
    if (a < 3e-13)
        return trigRefusal(CscAboveZeroRadians);
    if (a > 2 * PiLow)
        return trigRefusal(CscBelowFullRadians);
    return trigResult(ratio(1, circular(x, false, a).sin), " r.cosec ");
}

// The inverses take the ratio as it is and give an angle in the unit in force. Near |x| = 1
// they work from the exact 1 - |x| (or |x| - 1): 1 - x * x in doubles loses the digits there.

namespace {

// sqrt(1 - x²) for |x| <= 1 and sqrt(x² - 1) beyond, from the exact distance of |x| to 1.
long double rootBesideOne(const ExactArgument& e)
{
    const long double d = std::abs(e.beyondOne()), a = std::abs(e.value());
    return std::sqrt(d * (a + 1));
}

}  // namespace

Variant KeyEngine::ZAsin(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < -1)
        return trigRefusal(AsinRefused);
    Variant r;
    if (v * v == 1) {
        r = DegreeMode ? whole(v > 0 ? 90 : -90) : Variant(v > 0 ? quarterPi() + quarterPi() : -2 * quarterPi());
    } else {
        const ExactArgument e(x);
        r = inUnit(std::atan(e.value() / rootBesideOne(e)), DegreeMode);
    }
    return trigResult(r, DegreeMode ? " d.asin " : " r.asin ");
}

Variant KeyEngine::ZAcos(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < -1)
        return trigRefusal(AcosRefused);
    Variant r;
    if (DegreeMode) {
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
        r = inUnit(std::atan2(rootBesideOne(e), e.value()), DegreeMode);
    }
    return trigResult(r, DegreeMode ? " d.acos " : " r.acos ");
}

Variant KeyEngine::ZAtan(const Variant& x)
{
    const double v = x.number();
    const long double t = std::atan(ExactArgument(x).value());
    if (!DegreeMode)
        return trigResult(showable(t), " r.atan ");
    const Variant r = v == 1 ? whole(45) : v == -1 ? whole(-45) : v == 0 ? exactZero() : Variant(toDegrees(t));
    return trigResult(r, " d.atan ");
}

Variant KeyEngine::ZAcot(const Variant& x)
{
    const double v = x.number();
    const long double w = ExactArgument(x).value();
    if (!DegreeMode) {
        // From 0 to π: π/2 - atan(x) loses every digit of a small angle when x is large.
        const long double t = w == 0 ? Pi / 2 : w > 0 ? std::atan(1 / w) : Pi + std::atan(1 / w);
        return trigResult(showable(t), " r.acotan ");
    }
    const Variant r =
        v == 1 ? whole(45) : v == -1 ? whole(-45) : v == 0 ? whole(90) : Variant(toDegrees(std::atan(1 / w)));
    return trigResult(r, " d.acotan ");
}

Variant KeyEngine::ZAsec(const Variant& x)
{
    const double v = x.number();
    if (v > -1 && v < 1)
        return trigRefusal(AsecRefused);
    Variant r;
    if (v * v == 1) {
        r = v == 1 ? exactZero() : DegreeMode ? whole(180) : Variant(PiValue);
    } else {
        long double t = std::atan(rootBesideOne(ExactArgument(x)));
        if (v < 0)
            t = Pi - t;
        r = inUnit(t, DegreeMode);
    }
    return trigResult(r, DegreeMode ? " d.asec " : " r.asec ");
}

Variant KeyEngine::ZAcsc(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) < 1)
        return trigRefusal(AcscRefused);
    Variant r;
    if (v * v == 1) {
        r = DegreeMode ? whole(v > 0 ? 90 : -90) : Variant(v > 0 ? 2 * quarterPi() : -2 * quarterPi());
    } else {
        long double t = std::atan(1 / rootBesideOne(ExactArgument(x)));
        if (v < 0)
            t = -t;
        r = inUnit(t, DegreeMode);
    }
    return trigResult(r, DegreeMode ? " d.acosec " : " r.acosec ");
}

}  // namespace calc
