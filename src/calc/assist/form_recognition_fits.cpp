// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition's fits: each candidate form's coefficients from the first four samples.
#include <cmath>
#include <optional>

#include "calc/assist/form_recognition.h"
#include "calc/assist/form_recognition_internal.h"
#include "calc/rounding.h"

namespace calc {

namespace {

constexpr double Eps13 = 1e-13;

}  // namespace

namespace recognition {

// c1 = (inv(y3 - shift) - inv(y1 - shift)) / 2h: the argument's slope of a one-function form.
void Recognition::slopeFit(int k, CalcFn inverse, double shift)
{
    if (!alive(k))
        return;
    set(k, (g(inverse, y_[3] - shift) - g(inverse, y_[1] - shift)) / (2 * h_));
}

void Recognition::set(int k, double c1) { set(k, c1, c_[k].c2, c_[k].c3); }

void Recognition::set(int k, double c1, double c2, double c3)
{
    c_[k].c1 = c1;
    c_[k].c2 = c2;
    c_[k].c3 = c3;
    c_[k].fitted = true;
}

void Recognition::fitAll()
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
void Recognition::fitHyperbola(double x3, double y1, double y2, double y3, double y4)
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
void Recognition::fitCubic(double x2, double x3, double x4, double y2, double y3, double y4)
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
void Recognition::fitExponential(double x1, double x3, double y1, double y3)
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
bool Recognition::sided(int k)
{
    if (!s_) {
        drop(k);
        return false;
    }
    c_[k].s = *s_;
    return alive(k);
}

// log to the base c1 of (s·x + c2), c2 from the domain's bound.
void Recognition::fitLogBase()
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
void Recognition::fitLogScaled()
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
void Recognition::fitLogProduct()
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
void Recognition::fitRoot()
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
void Recognition::fitCubeRoot()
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

}  // namespace recognition

double Cramer(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    const double det = a * (e * i - f * h) + b * (f * g - d * i) + c * (d * h - e * g);
    return std::abs(det) < Eps13 ? 0 : det;
}

}  // namespace calc
