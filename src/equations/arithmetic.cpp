// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equations/arithmetic.h"

#include <cmath>

namespace equations {

namespace {

constexpr double Tiny = 1e-13;
double dropTiny(double v) { return std::abs(v) < Tiny ? 0.0 : v; }

}  // namespace

double Three1(double x, double s, double f)
{
    return dropTiny(x - f / s);
}

double Three2(double a, double b, double c, double x)
{
    return dropTiny(3 * a * x * x + 2 * b * x + c);
}

double Three3(double a, double b, double c, double d, double x)
{
    return dropTiny(a * x * x * x + b * x * x + c * x + d);
}

double wholeRatio(double r)
{
    r = std::floor(r);
    if (r > 12)
        r = 5 * std::floor((r + 2.5) / 5);
    if (r > 70)
        r = 10 * std::floor((r + 5) / 10);
    return r;
}

}  // namespace equations
