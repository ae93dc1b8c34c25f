// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Newton iteration's small routines: the cubic, its derivative and the Newton step, each
// rounding results below 1E-13 to 0; and the cubic graph's whole ratio of its scales.
#pragma once

namespace equations {

double Three1(double x, double s, double f);
double Three2(double a, double b, double c, double x);
double Three3(double a, double b, double c, double d, double x);

// The cubic graph's ratio of its larger scale to its smaller, r >= 1, made whole: its whole
// part, above 12 the nearest multiple of 5, above 70 of 10 (halves upward).
double wholeRatio(double r);

}  // namespace equations
