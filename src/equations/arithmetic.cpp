#include "equations/arithmetic.h"

#include <algorithm>
#include <cmath>

namespace equations {

namespace {

constexpr double Tiny = 1e-13;
// Well above the rounding of a double sum of four terms, well below any visible error.
constexpr double RootTolerance = 1e-10;

double dropTiny(double v) { return std::abs(v) < Tiny ? 0.0 : v; }

double cubic(double a, double b, double c, double d, double x) { return ((a * x + b) * x + c) * x + d; }

// |f(x)| against the size of the terms summed: 0 for an exact root, about 1E-16 for the
// best a double can hold.
double cubicResidual(double a, double b, double c, double d, double x)
{
    const double f = cubic(a, b, c, d, x);
    const double size = std::abs(a * x * x * x) + std::abs(b * x * x) + std::abs(c * x) + std::abs(d);
    if (!std::isfinite(f) || !std::isfinite(size))
        return INFINITY;
    return size == 0 ? 0.0 : std::abs(f) / size;
}

}  // namespace

double Cramer(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double p8, double p9)
{
    return dropTiny(p1 * (p5 * p9 - p6 * p8) + p2 * (p6 * p7 - p4 * p9) + p3 * (p4 * p8 - p5 * p7));
}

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

bool isCubicRoot(double a, double b, double c, double d, double x)
{
    return std::isfinite(x) && cubicResidual(a, b, c, d, x) <= RootTolerance;
}

double cubicRootBound(double a, double b, double c, double d)
{
    return 1 + std::max({std::abs(b), std::abs(c), std::abs(d)}) / std::abs(a);
}

double bisectCubic(double a, double b, double c, double d, double lo, double hi)
{
    const bool risingAtLo = cubic(a, b, c, d, lo) < 0;
    for (int step = 0; step < 2200; ++step) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        const double f = cubic(a, b, c, d, mid);
        if (f == 0)
            return mid;
        if ((f < 0) == risingAtLo)
            lo = mid;
        else
            hi = mid;
    }
    // The end nearer the axis.
    return std::abs(cubic(a, b, c, d, lo)) <= std::abs(cubic(a, b, c, d, hi)) ? lo : hi;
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
