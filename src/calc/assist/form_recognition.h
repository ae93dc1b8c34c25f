// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which of 35 standard forms a formula follows on an interval, found from its values alone:
// a few fixed points and 18 samples spread over the interval; every candidate form is fitted
// at the fourth sample and tested at the later ones. A surviving form is chosen only where an
// exact answer from it can be right to its digits: its fit shows more of f than a polynomial
// with as many coefficients would, it gives every sample with the coefficients the aids get,
// and the interval's ends carry its width.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "calc/assist/assist_state.h"
#include "calc/solver/domain_table.h"

namespace calc {

// The calculator's one-operand functions that the fits and tests use, in the angle unit of
// the formula.
enum class CalcFn {
    Sin, Cos, Tan, Cot, Sec, Csc,
    Asin, Acos, Atan, Acot, Asec, Acsc,
    Sinh, Cosh, Tanh, Coth, Sech, Csch,
    Asinh, Acosh, Atanh, Acoth, Asech, Acsch,
    CubeRoot,
};

struct RecognitionInput {
    std::function<std::optional<double>(double t)> f;        // the formula; empty when it fails
    std::function<std::optional<double>(CalcFn, double)> fn;  // empty when it refuses the value
    double m1 = 0, m2 = 0;   // the interval as the memories hold it: x_1 = m1, x_18 = m2
    const domain::Table* domain = nullptr;  // the formula's; rows 10, 15, 30 and 35 are read
    bool degrees = false;  // the angle unit the formula's keys leave
    // How far above 0 the domain keeps a logarithm's argument (its bound is that far inside
    // the argument's zero).
    double logMargin = 0;
};

struct RecognisedForm {
    bool sampleFailed = false;  // f failed at an interval sample: nothing else is meaningful
    int16_t form = NoForm;
    double c0 = 0;  // f(0), or 0 when it fails
    // c1 to c3 of the form: rounded to 15 digits, but as fitted for forms 33 and 5.
    std::optional<double> c1, c2, c3;
    std::array<std::optional<double>, 45> fitParam;  // the sign s of forms 6 to 9
    std::optional<int16_t> fitParamInt;  // not given for forms 33 and 5
    double step = 0;  // between samples: (m2 - m1) / 17
};

RecognisedForm recogniseForm(const RecognitionInput& in);

// The determinant of the rows (a, b, c), (d, e, f), (g, h, i); 0 below 1E-13 in magnitude.
double Cramer(double a, double b, double c, double d, double e, double f, double g, double h, double i);

}  // namespace calc
