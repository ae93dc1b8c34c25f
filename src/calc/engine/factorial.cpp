// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// n!: by the product up to 170!, and from 171! on as a mantissa and a power of ten that only the
// formula line, a message and the history show.
#include <string>

#include "numeric/multiprecision.h"

#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const FactorialHelp = "  Factorial :  0! = 1 ,  n! = 1 x 2 x ... x n ";
const char* const WholeOnly = " 0 or Positive Integer Only !!!";
const char* const ReallyNeed = "Sorry, Really need it ?? ";
const char* const NotForCalculation = "Sorry, Not Available for conti. calc..\r\nBut  Factorial Value is :";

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
    switch (keymath::factorialCase(x)) {
    case keymath::FactorialCase::One:
        if (!FuncShown)
            writeFunctionValue(Variant(face.Readout.Caption()));
        setReadout("1");
        FormulaText += " n! ";
        face.lblFormula.setCaption(FormulaText);
        break;
    case keymath::FactorialCase::NotWhole:
        // Shown behind the message; CA then clears it.
        face.lblFormula.setCaption(FactorialHelp);
        message(WholeOnly);
        Cancel_Click();
        return;
    case keymath::FactorialCase::TooLarge:
        message(ReallyNeed);
        setReadout("0");
        Cancel_Click();
        return;
    case keymath::FactorialCase::Large:
        face.Readout.setForeColor(ink::Computed);
        showLargeFactorial();
        ArgValue = Variant();
        setReadout("0");
        Cancel_Click();
        return;
    case keymath::FactorialCase::Product: {
        face.Readout.setForeColor(ink::Computed);
        if (!FuncShown)
            writeFunctionValue(Variant(face.Readout.Caption()));
        const double product = *keyValue(token::Factorial);
        ArgValue = product;
        Variant shown = product;
        showNumber(face.Readout, shown);
        FormulaText += " n! ";
        formulaFunctionValue(Variant(face.Readout.Caption()));
        break;
    }
    }
    settleResult();
    groupDisplayDigits();
}

void KeyEngine::showLargeFactorial()
{
    const double n = ReadoutValue();
    if (keymath::factorialCase(n) != keymath::FactorialCase::Large)
        return;
    const Scientific f = largeFactorial(n);
    clearFormulaLine();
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
    CalcNumbers[0].clear();
    fileCalculation();
    Cancel_Click();
}

}  // namespace calc
