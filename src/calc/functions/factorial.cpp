// n!: by the product up to 170!, and from 171! on as a mantissa and a power of ten that only the
// formula line, a message and the history show.
#include <cmath>
#include <cstdlib>
#include <string>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "calc/engine/key_engine.h"
#include "calc/functions/exact_argument.h"
#include "calc/numbers.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const FactorialHelp = "  Factorial :  0! = 1 ,  n! = 1 x 2 x ... x n ";
const char* const WholeOnly = " 0 or Positive Integer Only !!!";
const char* const ReallyNeed = "Sorry, Really need it ?? ";
const char* const NotForCalculation = "Sorry, Not Available for conti. calc..\r\nBut  Factorial Value is :";
constexpr double LargestByProduct = 170;  // 171! is beyond the double range
constexpr double LargestFactorial = 123456789;

struct Scientific {
    double mantissa;
    int exponent;
};

// n! as mantissa × 10^exponent, from Stirling's series for ln n!. From n = 171 on the terms
// after n^-7 are below 10^-19, and 50 digits carry the exponent's 9 digits and the mantissa's 15.
Scientific largeFactorial(double n)
{
    using Wide = boost::multiprecision::cpp_bin_float_50;
    const Wide x = n;
    const Wide pi = 4 * atan(Wide(1));
    const Wide x3 = x * x * x;
    const Wide lnFactorial = (x + Wide(0.5)) * log(x) - x + log(2 * pi) / 2 + 1 / (12 * x) - 1 / (360 * x3) +
                             1 / (1260 * x3 * x * x) - 1 / (1680 * x3 * x3 * x);
    const Wide log10 = lnFactorial / log(Wide(10));
    const Wide exponent = floor(log10);
    Scientific s{static_cast<double>(pow(Wide(10), log10 - exponent)), static_cast<int>(exponent)};
    // Shown to 11 decimals, a mantissa that rounds up to 10 is 1 times the next power.
    if (s.mantissa >= 9.999999999995) {
        s.mantissa = 1;
        ++s.exponent;
    }
    return s;
}

// n! up to 170! from the exact product: a product of doubles rounds at every factor from 23
// on and drifts into the 15th digit.
double factorial(int n)
{
    boost::multiprecision::cpp_int product = 1;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return showable(std::strtold(product.str().c_str(), nullptr));
}

}  // namespace

void KeyEngine::nFac_Click()
{
    leaveReview(true);
    if (!roomInLog())
        return;
    prepareKey();
    record(token::Factorial);
    newCalculationTest();
    const double x = ReadoutValue();
    if (x == 0) {
        if (!FuncShown)
            writeFunctionValue(Variant(face.Readout.Caption()));
        setReadout("1");
        FormulaText += " n! ";
        face.lblFormula.setCaption(FormulaText);
    } else if (x < 0 || !isWhole(x)) {
        // Shown behind the message; CA then clears it.
        face.lblFormula.setCaption(FactorialHelp);
        message(WholeOnly);
        Cancel_Click();
        return;
    } else if (x > LargestFactorial) {
        message(ReallyNeed);
        setReadout("0");
        Cancel_Click();
        return;
    } else if (x > LargestByProduct) {
        face.Readout.setForeColor(ink::Computed);
        showLargeFactorial();
        ArgValue = Variant();
        setReadout("0");
        Cancel_Click();
        return;
    } else {
        face.Readout.setForeColor(ink::Computed);
        if (!FuncShown)
            writeFunctionValue(Variant(face.Readout.Caption()));
        const double product = factorial(static_cast<int>(x));
        ArgValue = product;
        Variant shown = product;
        showNumber(face.Readout, shown);
        FormulaText += " n! ";
        formulaFunctionValue(Variant(face.Readout.Caption()));
    }
    settleResult();
    groupDisplayDigits();
}

void KeyEngine::showLargeFactorial()
{
    const double n = ReadoutValue();
    if (!(n > LargestByProduct && n <= LargestFactorial && isWhole(n)))
        return;
    const Scientific f = largeFactorial(n);
    FormulaText = numeric::Format(n, " ###,###,###") + " ! = " + numeric::Format(f.mantissa, "0.###########") + "E+" +
                  numeric::Str(f.exponent);
    face.lblFormula.setCaption(FormulaText);
    // A formula's evaluation neither asks nor files: it would fill the history.
    if (silent()) {
        Cancel_Click();
        return;
    }
    message(NotForCalculation);
    CalcText[0] = FormulaText;
    CalcResult[0] = face.Readout.Caption();
    CalcColor[0] = ColorIndex;
    fileCalculation();
    Cancel_Click();
}

}  // namespace calc
