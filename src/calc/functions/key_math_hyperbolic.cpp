// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hyperbolic keys and their inverses, with their limits.
#include <algorithm>
#include <cmath>

#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"

namespace calc::keymath {

using internal::refusal;
using internal::result;
using internal::saturated;
using internal::whole;

// A refused argument shows the function's definition in the formula line behind the message.
// Values come from the library's functions in extended precision, the inverses near 1 from the
// exact |x| - 1: differences of exponentials or of 1 and x² lose the digits of a small result.

namespace {

const char* const SinhDefinition = " sinH x =   (e^x - e^-x)  / 2  ";
const char* const CoshDefinition = " cosH x = (e^x + e^-x)  /  2  ";
const char* const AcoshDefinition = " AcosH(x) = ln( x + sqrt(x^2 - 1) ";
// Shown by the inverse's refusals; hyperbolicTangent itself turns no argument away, since tanh is
// bounded.
const char* const TanhDefinition = " tanH x = sinH x / cosH x = (e^x - e^-x)  /  (e^x + e^-x)  ";
const char* const CothDefinition = " cotanH x =  cosH x / sinH x= (e^x + e^-x)  /  (e^x - e^-x)  ";
const char* const AcothDefinition =
    " cotanH x =  cosH x / sinH x= (e^x + e^-x)  /  (e^x - e^-x) ,          AcotH x = (Log((x + 1) / (x - 1))) / 2 ";
const char* const SechDefinition = "  secH x =  1 / cosH x =  2 / (e^x + e^-x)   ";
// Shared by the refusals of the hyperbolic cosecant and of its inverse.
const char* const CschDefinition = " cosecH x =  1 / sinH x =  2 / (e^x - e^-x)  ";

// e^709 is about 8.2e307, still inside the double range, while e^710 is beyond it.
constexpr double ExpLimit = 709;
// Compared with x², so the cut lies at |x| of about 24.5, where tanh differs from 1 by only some
// 1e-21.
constexpr double SquareLimit = 600;  // tanh and coth are ±1 in a double beyond

// Puts the sign of x back on v, a size worked out from |x|; this holds for odd functions only.
double sign(double x, long double v) { return showable(x < 0 ? -v : v); }
long double exact(const Variant& x) { return ExactArgument(x).value(); }
// |x| - 1, exact before it is rounded.
long double beyondOne(const Variant& x) { return ExactArgument(x).beyondOne(); }

}  // namespace

// The size of the argument is stored after the choice, so a refusal carries it as well as a value.
Routine hyperbolicSine(const Variant& x)
{
    const double v = x.number();
    Routine r = std::abs(v) > ExpLimit
                    ? refusal(" Too big here. (sinH) ", SinhDefinition, false, Slide::HiddenAlways)
                    : result(showable(std::sinh(exact(x))), " sinH ", false);
    r.argValue = std::abs(v);
    return r;
}

// Defined for every real x and growing only like a logarithm, so it needs no limit of its own.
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
    // Here x² - 1 = d (d + 2), so no digits cancel near 1. For x = 1.25, d = 0.25, the root is
    // 0.75 and the result is ln 2, about 0.693.
    return result(showable(std::log1p(d + std::sqrt(d * (d + 2)))), " acosH ", false);
}

Routine hyperbolicTangent(const Variant& x)
{
    const double v = x.number();
    // x = 25 gives 625 and returns a whole ±1; x = 24 gives 576 and is still calculated.
    if (v * v > SquareLimit)
        return result(whole(v < 0 ? -1 : 1), " tanH ", true);
    return result(showable(std::tanh(exact(x))), " tanH ", true);
}

Routine areaHyperbolicTangent(const Variant& x)
{
    const double v = x.number();
    // The ends ±1 are refused too, each with its own infinity message; this also keeps the divisor
    // d below above zero.
    if (v * v >= 1) {
        return refusal(v == 1    ? " + Infinity.  Absolue Value need to be lesser than  1  atanH .  "
                       : v == -1 ? " - Infinity.  Absolue Value need to be lesser than  1  atanH.  "
                                 : " Absolue Value need to be lesser than  1  atanH.  ",
                       TanhDefinition, true);
    }
    // ln((1 + a) / (1 - a)) / 2 = ln(1 + 2a / (1 - a)) / 2 with a = |x|.
    const long double d = -beyondOne(x);
    // For x = -0.5, d = 0.5 and the size is ln(1 + 2) / 2, about 0.549; sign() then makes it
    // negative.
    return result(sign(v, std::log1p(2 * std::abs(exact(x)) / d) / 2), " atanH ", false);
}

Routine hyperbolicCotangent(const Variant& x)
{
    const double v = x.number();
    if (v * v > SquareLimit)
        return result(whole(v < 0 ? -1 : 1), " cotanH ", false);
    // Near zero coth grows like 1/x. The band includes zero itself, so the division below never
    // meets tanh 0.
    if (std::abs(v) < std::pow(10.0, -15))
        return refusal(v == 0 ? " + - Infinity  cotanH " : v > 0 ? " + Infinity  cotanH" : " - Infinity  cotanH ",
                       CothDefinition, true);
    return result(showable(1 / std::tanh(exact(x))), " cotanH ", false);
}

// Works on |x| and restores the sign at the end: for x = -3, |x| - 1 = 2 and the result is -ln(1 +
// 1) / 2, about -0.347.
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
    // cosh is even, so both ends flatten to the same 0, returned without a tag.
    if (std::abs(v) > ExpLimit)
        return saturated(whole(0));
    return result(showable(1 / std::cosh(exact(x))), " secH ", false);
}

Routine areaHyperbolicSecant(const Variant& x)
{
    const double v = x.number();
    if (v > 1 || v < 0)
        return refusal(" Must be   0 <= x <=1  AsecH", SechDefinition, false);
    // Zero passes the domain check above but has no finite value, and must be caught before the
    // division by w.
    if (v == 0)
        return refusal(" + -  infinity   AsecH ", SechDefinition, false, Slide::Kept);
    // ln((1 + sqrt(1 - x²)) / x) = ln(1 + (d + sqrt(d (1 + x))) / x) with d = 1 - x.
    const long double d = std::max(-beyondOne(x), 0.0L), w = exact(x);
    // For x = 0.6, d = 0.4, the root is 0.8 and the result is ln(1 + 1.2 / 0.6) = ln 3, about
    // 1.099. Clamping d at 0 keeps the root real when x exceeds 1 by less than a double can show.
    return result(showable(std::log1p((d + std::sqrt(d * (1 + w))) / w)), " asecH ", false);
}

Routine hyperbolicCosecant(const Variant& x)
{
    const double v = x.number();
    if (std::abs(v) > ExpLimit)
        return result(Variant("0"), " cosecH ", false);
    // Checked before dividing, because sinh x is close to x here and is 0 at zero.
    if (std::abs(v) < 1 / std::pow(10.0, 16))
        return refusal(v > 0 ? " + infinity   cosecH " : v == 0 ? " + - infinity  cosecH " : " - infinity   cosecH ",
                       CschDefinition, true);
    return result(showable(1 / std::sinh(exact(x))), " cosecH ", false);
}

Routine areaHyperbolicCosecant(const Variant& x)
{
    const double v = x.number();
    const double a = std::abs(v);
    // Past this size the result, close to 1/x, is below 1e-16 and is given as 0.
    if (a > std::pow(10.0, 16))
        return saturated(Variant("0"));
    if (a < std::pow(10.0, -15))
        return refusal(v > 0 ? " + Infinity   acosecH " : v < 0 ? " - Infinity   acosecH " : " + - Infinity   acosecH ",
                       CschDefinition, true);
    // Uses arcosech x = arsinh(1/x), which keeps the sign of x; for x = 0.75 it is arsinh(4/3) =
    // ln 3. The refusal above has already removed x = 0.
    return result(showable(std::asinh(1 / exact(x))), " acosecH ", true);
}

}  // namespace calc::keymath
