// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition's run: the fixed points and samples, the forms' tests and the choice of one.
#include "calc/assist/form_recognition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/assist/form_recognition_internal.h"
#include "calc/rounding.h"

namespace calc {

namespace recognition {

namespace {

constexpr int FitAfter = 4;  // the fits use the first four samples

// The forms whose constant c3 is m, the mean of f at -1E22 and 1E22.
constexpr int MeanForms[] = {20, 22, 26, 27, 28, 32, 34};

// A chosen form gives every sample to this part of the samples' largest magnitude, so that
// an exact answer from it is right to its 13 digits.
constexpr double Exact = 1e-13;
// A form is significant when the polynomial with as many coefficients as the samples fix in
// the form misses them by this many times the form's test tolerance: else any form with that
// many coefficients would pass the tests there.
constexpr double Significance = 100;
// The ends, as the memories hold them, give the width to at least 13 digits.
constexpr double WidthDigits = 1e13;

}  // namespace

RecognisedForm Recognition::run()
{
    RecognisedForm out;
    fixedPoints();
    h_ = (in_.m2 - in_.m1) / 17;
    out.step = h_;
    out.c0 = c0_;
    for (int j = 1; j <= Samples; ++j) {
        x_[j] = in_.m1 + (j - 1) * h_;
        const std::optional<double> y = in_.f(x_[j]);
        if (!y) {
            out.sampleFailed = true;
            return out;
        }
        y_[j] = *y;
        if (j == FitAfter)
            fitAll();
        else if (j > FitAfter)
            testAll(x_[j], y_[j]);
    }
    choose(out);
    return out;
}

void Recognition::fixedPoints()
{
    const bool degrees = in_.degrees;
    if (const auto y0 = in_.f(0)) {
        c0_ = *y0;
        if (degrees)
            for (int k : {17, 18, 19})
                drop(k);
    }
    fMinus100_ = in_.f(-100);
    if (fMinus100_ && degrees)
        for (int k : {20, 21, 22})
            drop(k);
    fPlus100_ = in_.f(100);
    fMinusBig_ = in_.f(-1e22);
    fPlusBig_ = in_.f(1e22);
    if (fMinusBig_ && fPlusBig_) {
        m_ = (*fPlusBig_ + *fMinusBig_) / 2;
        for (int k : MeanForms)
            c_[k].c3 = m_;
    } else {
        for (int k : MeanForms)
            drop(k);
    }
    if (fPlus100_ && !fMinus100_)
        s_ = 1;
    else if (fMinus100_ && !fPlus100_)
        s_ = -1;
}

// Drops each candidate that misses the sample (x, y).
void Recognition::testAll(double x, double y)
{
    for (int k = 1; k <= Forms; ++k)
        if (alive(k) && !passes(k, x, y))
            drop(k);
}

// The form's test tolerance at a later sample.
double Recognition::tolerance(int k)
{
    switch (k) {
    case 5: return 1e-7;
    case 6:
    case 7:
    case 8: return 1e-10;
    default: return 1e-9;
    }
}

bool Recognition::passes(int k, double x, double y) const { return residual(k, c_[k], x, y) <= tolerance(k); }

// How far form k with coefficients f misses the sample (x, y); NaN where the form has no
// value at x.
double Recognition::residual(int k, const Candidate& f, double x, double y) const
{
    constexpr double None = std::numeric_limits<double>::quiet_NaN();
    const double c1 = f.c1, c2 = f.c2, c3 = f.c3, c0 = c0_;
    const double s = f.s.value_or(0);
    auto miss = [&](double value) { return std::abs(y - value); };
    auto plain = [&](CalcFn fn, double shift) { return miss(shift + g(fn, c1 * x)); };
    auto valued = [&](CalcFn fn, double shift) {
        const std::optional<double> v = has(fn, c1 * x);
        return v ? miss(shift + *v) : None;
    };
    switch (k) {
    case 1: return miss(c0 + c1 * x);
    case 2: return miss(c3 + c1 / (x + c2));
    case 3: return miss(c1 * x * x + c2 * x + c3);
    case 4: return miss(c1 * x * x * x + c2 * x * x + c3 * x + c0);
    case 5: return std::abs(c1 * x) <= 707 ? miss(c3 + c2 * std::exp(c1 * x)) : None;
    case 6: return c2 + s * x > 0 && c1 > 0 ? miss(std::log(c2 + s * x) / std::log(c1)) : None;
    case 7: return s * x > 0 ? miss(c2 + c1 * std::log(s * x)) : None;
    case 8: return (c2 + s * x) * c1 > 0 ? miss(std::log(c1 * (c2 + s * x))) : None;
    case 9: return c3 + c2 * x >= 0 ? miss(c1 + s * std::sqrt(c3 + c2 * x)) : None;
    case 10: return miss(c3 + c1 * g(CalcFn::CubeRoot, x + c2));
    case 11: return plain(CalcFn::Tan, c0);
    case 12: return plain(CalcFn::Cos, 0);
    case 13: return plain(CalcFn::Sin, c0);
    case 14: return plain(CalcFn::Cot, 0);
    case 15: return plain(CalcFn::Sec, 0);
    case 16: return plain(CalcFn::Csc, 0);
    case 17: return plain(CalcFn::Atan, c0);
    case 18: return valued(CalcFn::Acos, 0);
    case 19: return valued(CalcFn::Asin, c0);
    case 20: return plain(CalcFn::Acot, c3);
    case 21: return valued(CalcFn::Asec, 0);
    case 22: return valued(CalcFn::Acsc, c3);
    case 23: return plain(CalcFn::Tanh, c0);
    case 24: return plain(CalcFn::Cosh, 0);
    case 25: return plain(CalcFn::Sinh, c0);
    case 26: return plain(CalcFn::Coth, c3);
    case 27: return plain(CalcFn::Sech, c3);
    case 28: return plain(CalcFn::Csch, c3);
    case 29: return valued(CalcFn::Atanh, c0);
    case 30: return valued(CalcFn::Acosh, 0);
    case 31: return plain(CalcFn::Asinh, c0);
    case 32: return valued(CalcFn::Acoth, c3);
    case 33: {
        const std::optional<double> v = has(CalcFn::Asech, x);
        return v ? miss(*v) : None;
    }
    case 34: return plain(CalcFn::Acsch, c3);
    case 35: return miss(c1 * std::sqrt(std::abs(1 - x * x)));
    default: return None;
    }
}

// How many of form k's coefficients the interval's samples fix on their own; the others
// come from f(0), the far values, the domain or the form itself.
int Recognition::freeCoefficients(int k)
{
    switch (k) {
    case 27:
    case 33:
    case 35: return 0;
    case 3:  // its constant follows f(0) through the cubic's fit
    case 7:
    case 8: return 2;
    case 4:
    case 9:
    case 10: return 3;
    default: return 1;
    }
}

// The samples' largest miss by the polynomial with n coefficients (1 to 3) through n of
// them spread over the interval.
double Recognition::polynomialMiss(int n) const
{
    static constexpr int Nodes[3][3] = {{1, 0, 0}, {1, Samples, 0}, {1, 10, Samples}};
    const int* nodes = Nodes[n - 1];
    double worst = 0;
    for (int j = 1; j <= Samples; ++j) {
        double p = 0;
        for (int a = 0; a < n; ++a) {
            double l = y_[nodes[a]];
            for (int b = 0; b < n; ++b)
                if (b != a)
                    l *= (x_[j] - x_[nodes[b]]) / (x_[nodes[a]] - x_[nodes[b]]);
            p += l;
        }
        worst = std::max(worst, std::abs(y_[j] - p));
    }
    return worst;
}

bool Recognition::significant(int k) const
{
    const int n = freeCoefficients(k);
    return n == 0 || polynomialMiss(n) > Significance * tolerance(k);
}

// An exact answer over an interval whose ends do not carry its width to its digits cannot
// be right, whatever the form.
bool Recognition::widthCarried() const
{
    const double end = std::max(std::abs(in_.m1), std::abs(in_.m2));
    const double spacing = std::nextafter(end, std::numeric_limits<double>::infinity()) - end;
    return std::abs(in_.m2 - in_.m1) >= WidthDigits * spacing;
}

// Form k with coefficients c gives every sample to the digits of an exact answer.
bool Recognition::reproduces(int k, const Candidate& c) const
{
    double scale = 0;
    for (int j = 1; j <= Samples; ++j)
        scale = std::max(scale, std::abs(y_[j]));
    for (int j = 1; j <= Samples; ++j)
        if (!(residual(k, c, x_[j], y_[j]) <= Exact * scale))
            return false;
    return true;
}

double Recognition::round15(double v) { return RoundX(15, v); }

// Form k's coefficients as the aids get them: rounded to 15 digits, which cuts the noise
// of a fit. The constant that the fit solved from sample 3 after the others is solved
// again from theirs, so that the three stay one curve.
Candidate Recognition::given(int k) const
{
    Candidate c = c_[k];
    c.c1 = round15(c.c1);
    c.c2 = round15(c.c2);
    c.c3 = round15(c.c3);
    const double x3 = x_[3], y3 = y_[3];
    if (k == 3)
        c.c3 = round15(y3 - c.c1 * x3 * x3 - c.c2 * x3);
    if (k == 7 && c.s)
        c.c2 = round15(y3 - c.c1 * std::log(*c.s * x3));
    return c;
}

// A candidate is chosen only when its fit means something on the interval and gives f
// there to the digits of an exact answer.
bool Recognition::trusted(int k, const Candidate& c) const { return significant(k) && reproduces(k, c); }

void Recognition::choose(RecognisedForm& out)
{
    for (int i = 6; i <= 9; ++i)
        out.fitParam[static_cast<size_t>(i)] = c_[i].s;
    if (!widthCarried())
        return;
    for (int k = 1; k <= Forms; ++k) {
        if (k == 5 || k == 17 || k == 33 || !alive(k))
            continue;
        const Candidate c = given(k);
        if (!trusted(k, c))
            continue;
        out.form = static_cast<int16_t>(k);
        out.c1 = c.c1;
        out.c2 = c.c2;
        out.c3 = c.c3;
        out.fitParamInt = static_cast<int16_t>(c_[k].s.value_or(0));
        return;
    }
    if (alive(33) && trusted(33, c_[33])) {
        out.form = 33;
    } else if (alive(5) && trusted(5, c_[5])) {
        out.form = 5;
        out.c1 = c_[5].c1;
        out.c2 = c_[5].c2;
        out.c3 = c_[5].c3;
    }
}

}  // namespace recognition

RecognisedForm recogniseForm(const RecognitionInput& in)
{
    return recognition::Recognition(in).run();
}

}  // namespace calc
