// The functions of the demonstration curves that no key offers. Each replaces the number on
// the display by its value and changes nothing else.
#include <cmath>

#include "calc/engine/kavocalc.h"

namespace calc {

void KavoCalc::showDemoValue(double y)
{
    // An overflow shows no "inf": the point is outside what the curve can show.
    if (!std::isfinite(y)) {
        EvalError = true;
        return;
    }
    Variant shown = y;
    PubShow(Readout, shown);
}

double KavoCalc::rootTwoPi() { return SqR(2 * PiValue).number(); }

void KavoCalc::CircleDn(double x)
{
    const Variant r = SqR(1 - x * x);
    if (r.isEmpty())
        setReadout("0");  // the negation of the empty value
    else
        showDemoValue(-r.number());
}

void KavoCalc::CircleUp(double x)
{
    const Variant r = SqR(1 - x * x);
    if (r.isEmpty())
        setReadout("");
    else
        showDemoValue(r.number());
}

void KavoCalc::DrVask(double x) { showDemoValue(x * std::exp(x * -x)); }

void KavoCalc::Rayleigh(double x) { showDemoValue(x * std::exp((x * -x) / 2)); }

void KavoCalc::Gauss(double x, double deviation)
{
    showDemoValue(std::exp((x * -x) / (2 * deviation * deviation)) / rootTwoPi() / deviation);
}

void KavoCalc::ModeVask(double x)
{
    const double a4 = QuarticCoef[1].number();
    if (QuarticCoef[1].isEmpty() || a4 == 0)
        return;
    const double p = a4 * std::pow(x, 4) + QuarticCoef[2].number() * std::pow(x, 3) +
                     QuarticCoef[3].number() * x * x + QuarticCoef[4].number() * x;
    // Brings the leading coefficient near 1 in size.
    const double s = std::abs(a4);
    const double whole = std::floor(s);
    const double inverseRoot = std::floor(1 / SqR(s).number());
    if (whole > 1)
        showDemoValue(p / whole);
    else if (inverseRoot > 2)
        showDemoValue(p * inverseRoot);
    else
        showDemoValue(p);
}

void KavoCalc::demonstrationFunction(int16_t code)
{
    const double x = ReadoutValue();
    switch (code) {
    case token::CircleDn: CircleDn(x); break;
    case token::CircleUp: CircleUp(x); break;
    case token::DrVask: DrVask(x); break;
    case token::Rayleigh: Rayleigh(x); break;
    case token::Gauss1: Gauss(x, 1); break;
    case token::Gauss2: Gauss(x, 2); break;
    case token::Gauss3: Gauss(x, 3); break;
    // The density of deviation 5: its exponent is that deviation's, so is its divisor.
    case token::Gauss5: Gauss(x, 5); break;
    case token::ModeVask: ModeVask(x); break;
    default: break;
    }
}

}  // namespace calc
