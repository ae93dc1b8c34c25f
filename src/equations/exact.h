// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The solver's exact arithmetic: the typed coefficients as whole numbers of one common scale,
// so that verdicts are decided exactly, and values of 50 digits rounded once to the digits a
// caption shows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/multiprecision.h"
#include <boost/multiprecision/cpp_int.hpp>

namespace equations {

using Whole = boost::multiprecision::cpp_int;
using Real = boost::multiprecision::cpp_bin_float_50;

// Values given as doubles, each taken at its 15 significant digits (which give back every
// typed coefficient exactly), as whole[i] × 10^exponent. Multiplying every coefficient of an
// equation or system by one power of ten keeps its roots and solutions.
struct Scaled {
    std::vector<Whole> whole;
    int exponent = 0;

    const Whole& operator[](size_t i) const { return whole[i]; }
    // 10^(exponent × power): a product of `power` coefficients back in the typed units.
    Real unit(int power) const;
};
Scaled scaled(std::initializer_list<double> values);

// The nearest double.
double nearest(const Real& v);
// v rounded half away from zero to at most `places` decimals and 15 significant digits, as
// the double whose text shows exactly those digits (the shown value, rounded once).
double shownValue(const Real& v, int places = 400);
// A caption's number: the plain text form, or by a format pattern, each rounded once from v.
std::string plain(const Real& v);
std::string formatted(const Real& v, std::string_view pattern);

// The 3 x 3 determinant of the rows (p1, p2, p3), (p4, p5, p6), (p7, p8, p9).
Whole Cramer(const Whole& p1, const Whole& p2, const Whole& p3, const Whole& p4, const Whole& p5, const Whole& p6,
             const Whole& p7, const Whole& p8, const Whole& p9);

// The roots (-b + sqrt(disc)) / 2a and (-b - sqrt(disc)) / 2a for disc >= 0, the one that would
// subtract nearly equal numbers taken from the product of the roots instead.
void quadraticRoots(const Whole& a, const Whole& b, const Whole& c, const Whole& disc, Real& plusRoot,
                    Real& minusRoot);

// The one root of the cubic k[0] x^3 + ... + k[3] between two ends where it has opposite
// signs, `signAtFirst` at `first`; Newton's steps from `start` where they stay inside, halving
// where they do not, to 40 digits.
Real cubicRootBetween(const Real k[4], Real first, Real second, int signAtFirst, const Real& start);

}  // namespace equations
