// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/assist/form_recognition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/rounding.h"

namespace calc {

namespace {

constexpr double Eps13 = 1e-13;
constexpr int Forms = 35;
constexpr int Samples = 18;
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

struct Candidate {
    bool alive = true;
    bool fitted = false;
    double c1 = 0, c2 = 0, c3 = 0;
    std::optional<double> s;
};

class Recognition {
public:
    explicit Recognition(const RecognitionInput& in) : in_(in) {}

    RecognisedForm run()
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

private:
    // A function's value; one it refuses counts as 0, as an empty value does in arithmetic.
    double g(CalcFn fn, double v) const { return in_.fn(fn, v).value_or(0); }
    std::optional<double> has(CalcFn fn, double v) const { return in_.fn(fn, v); }
    void drop(int k) { c_[k].alive = false; }
    bool alive(int k) const { return c_[k].alive; }

    bool rowActive(int row) const { return in_.domain && (*in_.domain)(row, domain::col::Flag) >= 1; }
    double cell(int row, int column) const { return (*in_.domain)(row, column); }

    void fixedPoints()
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

    // c1 = (inv(y3 - shift) - inv(y1 - shift)) / 2h: the argument's slope of a one-function form.
    void slopeFit(int k, CalcFn inverse, double shift)
    {
        if (!alive(k))
            return;
        set(k, (g(inverse, y_[3] - shift) - g(inverse, y_[1] - shift)) / (2 * h_));
    }
    void set(int k, double c1) { set(k, c1, c_[k].c2, c_[k].c3); }
    void set(int k, double c1, double c2, double c3)
    {
        c_[k].c1 = c1;
        c_[k].c2 = c2;
        c_[k].c3 = c3;
        c_[k].fitted = true;
    }

    void fitAll()
    {
        const double x1 = x_[1], x2 = x_[2], x3 = x_[3], x4 = x_[4];
        const double y1 = y_[1], y2 = y_[2], y3 = y_[3], y4 = y_[4];
        const double h2 = 2 * h_;

        if (alive(1))
            set(1, (y3 - y1) / h2);

        fitHyperbola(x3, y1, y2, y3, y4);
        fitCubic(x2, x3, x4, y2, y3, y4);
        // Form 3 is the cubic without its cube.
        if (!alive(4) || c_[4].c1 != 0 || c_[4].c2 == 0)
            drop(3);
        else if (alive(3))
            set(3, c_[4].c2, c_[4].c3, y3 - c_[4].c2 * x3 * x3 - c_[4].c3 * x3);
        fitExponential(x1, x3, y1, y3);
        fitLogBase();
        fitLogScaled();
        fitLogProduct();
        fitRoot();
        fitCubeRoot();

        slopeFit(11, CalcFn::Atan, c0_);
        slopeFit(12, CalcFn::Acos, 0);
        slopeFit(13, CalcFn::Asin, c0_);
        slopeFit(14, CalcFn::Acot, 0);
        slopeFit(15, CalcFn::Asec, 0);
        slopeFit(16, CalcFn::Acsc, 0);
        slopeFit(17, CalcFn::Tan, c0_);
        slopeFit(18, CalcFn::Cos, 0);
        slopeFit(19, CalcFn::Sin, c0_);
        slopeFit(20, CalcFn::Cot, m_);
        slopeFit(21, CalcFn::Sec, 0);
        slopeFit(22, CalcFn::Csc, m_);
        slopeFit(23, CalcFn::Atanh, c0_);
        slopeFit(24, CalcFn::Acosh, 0);
        slopeFit(25, CalcFn::Asinh, c0_);
        slopeFit(26, CalcFn::Acoth, m_);
        if (alive(27)) {
            slopeFit(27, CalcFn::Asech, m_);
            c_[27].c1 = RoundX(14, c_[27].c1);
            if (c_[27].c1 != 1)
                drop(27);
        }
        slopeFit(28, CalcFn::Acsch, m_);
        slopeFit(29, CalcFn::Tanh, c0_);
        slopeFit(30, CalcFn::Cosh, 0);
        slopeFit(31, CalcFn::Sinh, c0_);
        slopeFit(32, CalcFn::Coth, m_);
        slopeFit(34, CalcFn::Csch, m_);
        if (alive(35)) {
            if (std::abs(c0_) > Eps13)
                set(35, c0_);
            else
                drop(35);
        }

        // A form without its coefficient, or with one that is no number, is no candidate.
        for (int k = 1; k <= Forms; ++k) {
            const Candidate& c = c_[k];
            if (k == 33)
                continue;
            if (!c.fitted || c.c1 == 0 || !std::isfinite(c.c1) || !std::isfinite(c.c2) || !std::isfinite(c.c3))
                drop(k);
        }
    }

    // c1/(x + c2) + c3, its pole from the domain.
    void fitHyperbola(double x3, double y1, double y2, double y3, double y4)
    {
        if (!fMinusBig_ || !fPlusBig_ || std::abs((y3 - y2) * (y4 - y1)) < Eps13) {
            drop(2);
            return;
        }
        double c2 = 0;
        if (rowActive(10))
            c2 = -cell(10, domain::col::Point);
        else if (rowActive(15))
            c2 = -cell(15, domain::col::Point);
        else {
            drop(2);
            return;
        }
        const double c1 = (y3 - m_) * (x3 + c2);
        if (std::abs(c1) < Eps13) {
            drop(2);
            return;
        }
        if (alive(2))
            set(2, c1, c2, m_);
    }

    // c1·x³ + c2·x² + c3·x + c0 through samples 2 to 4, by Cramer's rule.
    void fitCubic(double x2, double x3, double x4, double y2, double y3, double y4)
    {
        const double d = Cramer(x2 * x2 * x2, x2 * x2, x2, x3 * x3 * x3, x3 * x3, x3, x4 * x4 * x4, x4 * x4, x4);
        if (std::abs(d) < Eps13) {
            drop(4);
            return;
        }
        const double r2 = y2 - c0_, r3 = y3 - c0_, r4 = y4 - c0_;
        set(4, Cramer(r2, x2 * x2, x2, r3, x3 * x3, x3, r4, x4 * x4, x4) / d,
            Cramer(x2 * x2 * x2, r2, x2, x3 * x3 * x3, r3, x3, x4 * x4 * x4, r4, x4) / d,
            Cramer(x2 * x2 * x2, x2 * x2, r2, x3 * x3 * x3, x3 * x3, r3, x4 * x4 * x4, x4 * x4, r4) / d);
    }

    // c2·e^(c1·x) + c3, its constant from the far side that levels off.
    void fitExponential(double x1, double x3, double y1, double y3)
    {
        if (!fMinus100_ || !fPlus100_ || *fMinus100_ == *fPlus100_) {
            drop(5);
            return;
        }
        double c3 = std::abs(*fMinus100_) >= std::abs(*fPlus100_) ? *fPlus100_ : *fMinus100_;
        c3 = RoundX(15, c3);
        const double c2 = c0_ - c3;
        if (std::abs(c2) < Eps13) {
            drop(5);
            return;
        }
        double c1 = 0;
        if (x3 > Eps13 && (y3 - c3) / c2 > 0)
            c1 = std::log((y3 - c3) / c2) / x3;
        else if (x1 > Eps13 && (y1 - c3) / c2 > 0)
            c1 = std::log((y1 - c3) / c2) / x1;
        else {
            drop(5);
            return;
        }
        if (!(std::abs(c1) >= Eps13)) {
            drop(5);
            return;
        }
        double r1 = c1, r2 = c2, r3 = c3;
        set(5, RoundX(14, r1), RoundX(14, r2), RoundX(14, r3));
    }

    // The logarithm forms need the side of the line where f exists: s.
    bool sided(int k)
    {
        if (!s_) {
            drop(k);
            return false;
        }
        c_[k].s = *s_;
        return alive(k);
    }

    // log to the base c1 of (s·x + c2), c2 from the domain's bound.
    void fitLogBase()
    {
        if (!sided(6))
            return;
        const double s = *s_;
        const int row = rowActive(30) ? 30 : rowActive(35) ? 35 : 0;
        if (row == 0) {
            drop(6);
            return;
        }
        // The bound keeps the argument a margin above 0; the form needs the argument's zero.
        const double c2 =
            s == 1 ? in_.logMargin - cell(row, domain::col::Low) : cell(row, domain::col::High) + in_.logMargin;
        double c1 = 0;
        if (std::abs(y_[3]) > Eps13 && c2 + s * x_[3] > 0)
            c1 = std::exp(std::log(c2 + s * x_[3]) / y_[3]);
        else if (std::abs(y_[1]) > Eps13 && c2 + s * x_[1] > 0)
            c1 = std::exp(std::log(c2 + s * x_[1]) / y_[1]);
        else {
            drop(6);
            return;
        }
        if (std::abs(c1) < Eps13) {
            drop(6);
            return;
        }
        set(6, c1, c2, 0);
    }

    // c1·ln(s·x) + c2.
    void fitLogScaled()
    {
        if (!sided(7))
            return;
        const double s = *s_;
        double c1 = 0;
        if (s * x_[2] > 0 && s * x_[4] > 0)
            c1 = (y_[4] - y_[2]) / (std::log(s * x_[4]) - std::log(s * x_[2]));
        else if (s * x_[1] > 0 && s * x_[3] > 0)
            c1 = (y_[3] - y_[1]) / (std::log(s * x_[3]) - std::log(s * x_[1]));
        else {
            drop(7);
            return;
        }
        if (!(std::abs(c1) >= Eps13) || !(s * x_[3] > 0)) {
            drop(7);
            return;
        }
        set(7, c1, y_[3] - c1 * std::log(s * x_[3]), 0);
    }

    // ln(c1·(s·x + c2)).
    void fitLogProduct()
    {
        if (!sided(8))
            return;
        const double s = *s_;
        const double e1 = std::exp(y_[1]), e2 = std::exp(y_[2]), e3 = std::exp(y_[3]), e4 = std::exp(y_[4]);
        double c2 = 0;
        if (x_[2] * x_[4] != 0)
            c2 = s * (e2 * x_[4] - e4 * x_[2]) / (e4 - e2);
        else if (x_[1] * x_[3] != 0)
            c2 = s * (e1 * x_[3] - e3 * x_[1]) / (e3 - e1);
        else {
            drop(8);
            return;
        }
        double c1 = 0;
        if (std::abs(c2 + s * x_[2]) > Eps13)
            c1 = e2 / (c2 + s * x_[2]);
        else if (std::abs(c2 + s * x_[4]) > Eps13)
            c1 = e4 / (c2 + s * x_[4]);
        else {
            drop(8);
            return;
        }
        if (!(std::abs(c1) >= Eps13)) {
            drop(8);
            return;
        }
        set(8, c1, c2, 0);
    }

    // c1 + s·√(c2·x + c3).
    void fitRoot()
    {
        const double y1 = y_[1], y2 = y_[2], y3 = y_[3], y4 = y_[4];
        if (std::abs(y1 + y4 - y2 - y3) < Eps13 || std::abs(y1 - y3) < Eps13 || std::abs(y2 - y4) < Eps13) {
            drop(9);
            return;
        }
        const double c1 = (y1 * y1 - y2 * y2 - y3 * y3 + y4 * y4) / (2 * (y1 - y2 - y3 + y4));
        const double c2 = ((y3 - c1) * (y3 - c1) - (y1 - c1) * (y1 - c1)) / (2 * h_);
        if (!(std::abs(c2) >= Eps13)) {
            drop(9);
            return;
        }
        const double c3 = (y3 - c1) * (y3 - c1) - c2 * x_[3];
        std::optional<double> s;
        auto signAt = [&](double x, double y) {
            const double r = std::sqrt(c3 + c2 * x);
            if (std::abs(r - (y - c1)) < Eps13)
                s = 1;
            else if (std::abs(r + (y - c1)) < Eps13)
                s = -1;
        };
        if (c3 + c2 * x_[1] > Eps13)
            signAt(x_[1], y1);
        else if (c3 + c2 * x_[4] > Eps13)
            signAt(x_[4], y4);
        if (!s) {
            drop(9);
            return;
        }
        c_[9].s = s;
        if (alive(9))
            set(9, c1, c2, c3);
    }

    // c1·∛(x + c2) + c3.
    void fitCubeRoot()
    {
        const double y1 = y_[1], y2 = y_[2], y3 = y_[3], y4 = y_[4];
        const double a = y1 - y2 - y3 + y4;
        const double b = y1 * y1 - y2 * y2 - y3 * y3 + y4 * y4;
        const double c = y1 * y1 * y1 - y2 * y2 * y2 - y3 * y3 * y3 + y4 * y4 * y4;
        if (std::abs(3 * b) < Eps13) {
            drop(10);
            return;
        }
        double c3 = 0;
        if (std::abs(3 * a) < Eps13) {
            c3 = c / (3 * b);
        } else {
            const double delta = 9 * b * b - 12 * a * c;
            if (!(delta >= 0)) {
                drop(10);
                return;
            }
            c3 = (3 * b + std::sqrt(delta)) / (6 * a);
        }
        const double u1 = (y1 - c3) * (y1 - c3) * (y1 - c3), u3 = (y3 - c3) * (y3 - c3) * (y3 - c3);
        const double c1 = g(CalcFn::CubeRoot, (u3 - u1) / (2 * h_));
        if (!(std::abs(c1) >= Eps13)) {
            drop(10);
            return;
        }
        if (alive(10))
            set(10, c1, u1 / (c1 * c1 * c1) - x_[1], c3);
    }

    // Drops each candidate that misses the sample (x, y).
    void testAll(double x, double y)
    {
        for (int k = 1; k <= Forms; ++k)
            if (alive(k) && !passes(k, x, y))
                drop(k);
    }

    // The form's test tolerance at a later sample.
    static double tolerance(int k)
    {
        switch (k) {
        case 5: return 1e-7;
        case 6:
        case 7:
        case 8: return 1e-10;
        default: return 1e-9;
        }
    }

    bool passes(int k, double x, double y) const { return residual(k, c_[k], x, y) <= tolerance(k); }

    // How far form k with coefficients f misses the sample (x, y); NaN where the form has no
    // value at x.
    double residual(int k, const Candidate& f, double x, double y) const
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
    static int freeCoefficients(int k)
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
    double polynomialMiss(int n) const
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

    bool significant(int k) const
    {
        const int n = freeCoefficients(k);
        return n == 0 || polynomialMiss(n) > Significance * tolerance(k);
    }

    // An exact answer over an interval whose ends do not carry its width to its digits cannot
    // be right, whatever the form.
    bool widthCarried() const
    {
        const double end = std::max(std::abs(in_.m1), std::abs(in_.m2));
        const double spacing = std::nextafter(end, std::numeric_limits<double>::infinity()) - end;
        return std::abs(in_.m2 - in_.m1) >= WidthDigits * spacing;
    }

    // Form k with coefficients c gives every sample to the digits of an exact answer.
    bool reproduces(int k, const Candidate& c) const
    {
        double scale = 0;
        for (int j = 1; j <= Samples; ++j)
            scale = std::max(scale, std::abs(y_[j]));
        for (int j = 1; j <= Samples; ++j)
            if (!(residual(k, c, x_[j], y_[j]) <= Exact * scale))
                return false;
        return true;
    }

    static double round15(double v) { return RoundX(15, v); }

    // Form k's coefficients as the aids get them: rounded to 15 digits, which cuts the noise
    // of a fit. The constant that the fit solved from sample 3 after the others is solved
    // again from theirs, so that the three stay one curve.
    Candidate given(int k) const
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
    bool trusted(int k, const Candidate& c) const { return significant(k) && reproduces(k, c); }

    void choose(RecognisedForm& out)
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

    const RecognitionInput& in_;
    std::array<Candidate, Forms + 1> c_{};
    double c0_ = 0, m_ = 0, h_ = 0;
    std::optional<double> s_;
    std::optional<double> fMinus100_, fPlus100_, fMinusBig_, fPlusBig_;
    std::array<double, Samples + 1> x_{}, y_{};
};

}  // namespace

RecognisedForm recogniseForm(const RecognitionInput& in)
{
    return Recognition(in).run();
}

double Cramer(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    const double det = a * (e * i - f * h) + b * (f * g - d * i) + c * (d * h - e * g);
    return std::abs(det) < Eps13 ? 0 : det;
}

}  // namespace calc
