// The hyperbolic routines and their inverses, built from Exp, Log and SqR, with their limits;
// a refused argument shows the function's definition in the formula line behind the message.
#include <cmath>

#include "calc/engine/kavocalc.h"

namespace calc {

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

Variant whole(int v) { return Variant::ofInteger(static_cast<int16_t>(v)); }
double sign(double x, double v) { return x < 0 ? -v : v; }

}  // namespace

void KavoCalc::showDefinition(const char* definition, bool everyState)
{
    if (!everyState && silent())
        return;
    frameSlide.setVisible(false);
    lblFormula.setCaption(definition);
}

Variant KavoCalc::ZsinH(const Variant& x)
{
    const double v = x.number();
    ArgValue = std::abs(v);
    if (std::abs(v) > ExpLimit) {
        frameSlide.setVisible(false);
        showDefinition(SinhDefinition, false);
        return trigRefusal(" Too big here. (sinH) ");
    }
    const double a = std::abs(v);
    return trigResult(sign(v, (std::exp(a) - std::exp(-a)) / 2), " sinH ", false);
}

Variant KavoCalc::zAsinH(const Variant& x)
{
    const double v = x.number();
    const double a = std::abs(v);
    const double r = a > std::pow(10.0, 10) ? std::log(2 * a) : std::log(a + SqR(a * a + 1).number());
    return trigResult(sign(v, r), " AsinH ", false);
}

Variant KavoCalc::ZcosH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit) {
        showDefinition(CoshDefinition, true);
        return trigRefusal(" Too big here,  cosH");
    }
    return trigResult((std::exp(v) + std::exp(-v)) / 2, " cosH ", false);
}

Variant KavoCalc::zAcosH(const Variant& x)
{
    const double v = x.number();
    if (v < 1) {
        showDefinition(AcoshDefinition, true);
        return trigRefusal(" Must be >= One (1)    AcosH");
    }
    return trigResult(std::log(v + SqR(v * v - 1).number()), " acosH ", false);
}

Variant KavoCalc::ZtanH(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return trigResult(whole(v < 0 ? -1 : 1), " tanH ", true);
    const double e = std::exp(v);
    return trigResult((e - 1 / e) / (e + 1 / e), " tanH ", true);
}

Variant KavoCalc::zAtanH(const Variant& x)
{
    const double v = x.number();
    if (v * v >= 1) {
        showDefinition(TanhDefinition, true);
        return trigRefusal(v == 1    ? " + Infinity.  Absolue Value need to be lesser than  1  atanH .  "
                           : v == -1 ? " - Infinity.  Absolue Value need to be lesser than  1  atanH.  "
                                     : " Absolue Value need to be lesser than  1  atanH.  ");
    }
    return trigResult(std::log((1 + v) / (1 - v)) / 2, " atanH ", false);
}

Variant KavoCalc::ZcotH(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return trigResult(whole(v < 0 ? -1 : 1), " cotanH ", false);
    if (std::abs(v) < std::pow(10.0, -15)) {
        showDefinition(CothDefinition, true);
        return trigRefusal(v == 0 ? " + - Infinity  cotanH " : v > 0 ? " + Infinity  cotanH" : " - Infinity  cotanH ");
    }
    const double e = std::exp(v);
    return trigResult((e + 1 / e) / (e - 1 / e), " cotanH ", false);
}

Variant KavoCalc::zAcotH(const Variant& x)
{
    const double v = x.number();
    if (v * v <= 1) {
        showDefinition(AcothDefinition, false);
        return trigRefusal(v == 1    ? " + Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH  "
                           : v == -1 ? " - Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH "
                                     : "   |x| > 1    (x<-1 or x>1)   AcotanH ");
    }
    return trigResult(std::log((v + 1) / (v - 1)) / 2, " acotanH ", false);
}

Variant KavoCalc::ZsecH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit) {
        // Saturated: no tag, the formula line as it was.
        Variant zero = whole(0);
        PubReadout(zero);
        return whole(0);
    }
    return trigResult(2 / (std::exp(v) + std::exp(-v)), " secH ", false);
}

Variant KavoCalc::zAsecH(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < 0) {
        showDefinition(SechDefinition, false);
        return trigRefusal(" Must be   0 <= x <=1  AsecH");
    }
    if (v == 0) {
        if (!silent())
            lblFormula.setCaption(SechDefinition);
        return trigRefusal(" + -  infinity   AsecH ");
    }
    return trigResult(std::log((1 + SqR(1 - v * v).number()) / v), " asecH ", false);
}

Variant KavoCalc::ZcscH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return trigResult(Variant("0"), " cosecH ", false);
    if (std::abs(v) < 1 / std::pow(10.0, 16)) {
        showDefinition(CschDefinition, true);
        return trigRefusal(v > 0 ? " + infinity   cosecH " : v == 0 ? " + - infinity  cosecH " : " - infinity   cosecH ");
    }
    return trigResult(2 / (std::exp(v) - std::exp(-v)), " cosecH ", false);
}

Variant KavoCalc::zAcscH(const Variant& x)
{
    const double v = x.number();
    const double a = std::abs(v);
    if (a > std::pow(10.0, 16)) {
        // Saturated: no tag, the formula line as it was.
        Variant zero("0");
        PubReadout(zero);
        return Variant("0");
    }
    if (a < std::pow(10.0, -15)) {
        showDefinition(CschDefinition, true);
        return trigRefusal(v > 0 ? " + Infinity   acosecH " : v < 0 ? " - Infinity   acosecH " : " + - Infinity   acosecH ");
    }
    return trigResult(sign(v, std::log((1 + SqR(a * a + 1).number()) / a)), " acosecH ", true);
}

}  // namespace calc
