// The hyperbolic routines and their inverses with their limits; a refused argument shows the
// function's definition in the formula line behind the message. Values come from the
// library's functions in extended precision, the inverses near 1 from the exact |x| - 1:
// differences of exponentials or of 1 and x² lose the digits of a small result.
#include <algorithm>
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/functions/exact_argument.h"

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
double sign(double x, long double v) { return showable(x < 0 ? -v : v); }
long double exact(const Variant& x) { return ExactArgument(x).value(); }
// |x| - 1, exact before it is rounded.
long double beyondOne(const Variant& x) { return ExactArgument(x).beyondOne(); }

}  // namespace

void KeyEngine::showDefinition(const char* definition, bool everyState)
{
    if (!everyState && silent())
        return;
    face.frameSlide.setVisible(false);
    face.lblFormula.setCaption(definition);
}

Variant KeyEngine::ZsinH(const Variant& x)
{
    const double v = x.number();
    ArgValue = std::abs(v);
    if (std::abs(v) > ExpLimit) {
        face.frameSlide.setVisible(false);
        showDefinition(SinhDefinition, false);
        return trigRefusal(" Too big here. (sinH) ");
    }
    return trigResult(showable(std::sinh(exact(x))), " sinH ", false);
}

Variant KeyEngine::zAsinH(const Variant& x)
{
    return trigResult(showable(std::asinh(exact(x))), " AsinH ", false);
}

Variant KeyEngine::ZcosH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit) {
        showDefinition(CoshDefinition, true);
        return trigRefusal(" Too big here,  cosH");
    }
    return trigResult(showable(std::cosh(exact(x))), " cosH ", false);
}

Variant KeyEngine::zAcosH(const Variant& x)
{
    const double v = x.number();
    if (v < 1) {
        showDefinition(AcoshDefinition, true);
        return trigRefusal(" Must be >= One (1)    AcosH");
    }
    // ln(x + sqrt(x² - 1)) with x = 1 + d; a typed 1 - 10^-17 reads as the double 1.
    const long double d = std::max(beyondOne(x), 0.0L);
    return trigResult(showable(std::log1p(d + std::sqrt(d * (d + 2)))), " acosH ", false);
}

Variant KeyEngine::ZtanH(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return trigResult(whole(v < 0 ? -1 : 1), " tanH ", true);
    return trigResult(showable(std::tanh(exact(x))), " tanH ", true);
}

Variant KeyEngine::zAtanH(const Variant& x)
{
    const double v = x.number();
    if (v * v >= 1) {
        showDefinition(TanhDefinition, true);
        return trigRefusal(v == 1    ? " + Infinity.  Absolue Value need to be lesser than  1  atanH .  "
                           : v == -1 ? " - Infinity.  Absolue Value need to be lesser than  1  atanH.  "
                                     : " Absolue Value need to be lesser than  1  atanH.  ");
    }
    // ln((1 + a) / (1 - a)) / 2 = ln(1 + 2a / (1 - a)) / 2 with a = |x|.
    const long double d = -beyondOne(x);
    return trigResult(sign(v, std::log1p(2 * std::abs(exact(x)) / d) / 2), " atanH ", false);
}

Variant KeyEngine::ZcotH(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return trigResult(whole(v < 0 ? -1 : 1), " cotanH ", false);
    if (std::abs(v) < std::pow(10.0, -15)) {
        showDefinition(CothDefinition, true);
        return trigRefusal(v == 0 ? " + - Infinity  cotanH " : v > 0 ? " + Infinity  cotanH" : " - Infinity  cotanH ");
    }
    return trigResult(showable(1 / std::tanh(exact(x))), " cotanH ", false);
}

Variant KeyEngine::zAcotH(const Variant& x)
{
    const double v = x.number();
    if (v * v <= 1) {
        showDefinition(AcothDefinition, false);
        return trigRefusal(v == 1    ? " + Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH  "
                           : v == -1 ? " - Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH "
                                     : "   |x| > 1    (x<-1 or x>1)   AcotanH ");
    }
    // ln((a + 1) / (a - 1)) / 2 = ln(1 + 2 / (a - 1)) / 2 with a = |x|.
    return trigResult(sign(v, std::log1p(2 / beyondOne(x)) / 2), " acotanH ", false);
}

Variant KeyEngine::ZsecH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit) {
        // Saturated: no tag, the formula line as it was.
        Variant zero = whole(0);
        showValue(zero);
        return whole(0);
    }
    return trigResult(showable(1 / std::cosh(exact(x))), " secH ", false);
}

Variant KeyEngine::zAsecH(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < 0) {
        showDefinition(SechDefinition, false);
        return trigRefusal(" Must be   0 <= x <=1  AsecH");
    }
    if (v == 0) {
        if (!silent())
            face.lblFormula.setCaption(SechDefinition);
        return trigRefusal(" + -  infinity   AsecH ");
    }
    // ln((1 + sqrt(1 - x²)) / x) = ln(1 + (d + sqrt(d (1 + x))) / x) with d = 1 - x.
    const long double d = std::max(-beyondOne(x), 0.0L), w = exact(x);
    return trigResult(showable(std::log1p((d + std::sqrt(d * (1 + w))) / w)), " asecH ", false);
}

Variant KeyEngine::ZcscH(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return trigResult(Variant("0"), " cosecH ", false);
    if (std::abs(v) < 1 / std::pow(10.0, 16)) {
        showDefinition(CschDefinition, true);
        return trigRefusal(v > 0 ? " + infinity   cosecH " : v == 0 ? " + - infinity  cosecH " : " - infinity   cosecH ");
    }
    return trigResult(showable(1 / std::sinh(exact(x))), " cosecH ", false);
}

Variant KeyEngine::zAcscH(const Variant& x)
{
    const double v = x.number();
    const double a = std::abs(v);
    if (a > std::pow(10.0, 16)) {
        // Saturated: no tag, the formula line as it was.
        Variant zero("0");
        showValue(zero);
        return Variant("0");
    }
    if (a < std::pow(10.0, -15)) {
        showDefinition(CschDefinition, true);
        return trigRefusal(v > 0 ? " + Infinity   acosecH " : v < 0 ? " - Infinity   acosecH " : " + - Infinity   acosecH ");
    }
    return trigResult(showable(std::asinh(1 / exact(x))), " acosecH ", true);
}

}  // namespace calc
