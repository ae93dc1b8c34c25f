// The solver's small routines: the 3 x 3 determinant, the cubic, its derivative and the
// Newton step, each rounding results below 1E-13 to 0; and the checks that keep a shown
// root a root.
#pragma once

namespace equations {

double Cramer(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double p8, double p9);
double Three1(double x, double s, double f);
double Three2(double a, double b, double c, double x);
double Three3(double a, double b, double c, double d, double x);

// |f(x)| is a rounding error of the sum of the cubic's terms at x.
bool isCubicRoot(double a, double b, double c, double d, double x);
// A bound beyond which a cubic with a != 0 has no root (Cauchy's): f(-R) and f(R) differ in sign.
double cubicRootBound(double a, double b, double c, double d);
// A root in [lo, hi] where f(lo) and f(hi) differ in sign, by bisection to the last bit.
double bisectCubic(double a, double b, double c, double d, double lo, double hi);

// The cubic graph's ratio of its larger scale to its smaller, r >= 1, made whole: its whole
// part, above 12 the nearest multiple of 5, above 70 of 10 (halves upward).
double wholeRatio(double r);

}  // namespace equations
