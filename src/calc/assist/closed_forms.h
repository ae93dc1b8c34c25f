// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact answers of the calculus aids: for the gallery's curves and for the standard forms that
// the form recognition finds. Each answer is already rounded as the aid shows it. An empty
// answer means "no exact answer here": the curve or form has none for this aid, its condition
// fails, or the formula would leave its domain (a logarithm of a negative number, a negative
// number to the power 5/3, a division by zero); the aid then takes its numeric path.
#pragma once

#include <optional>

namespace calc::aid {

// What the form recognition found: the form's number (1 to 35; 55 for none) and its fitted
// coefficients; FitParamInt is the sign s of forms 6 to 9.
struct FormFit {
    int FormCode = 55;
    double Coef0 = 0, Coef1 = 0, Coef2 = 0, Coef3 = 0;
    int FitParamInt = 0;
};

// The interval a < b of an aid and f at its ends as the display showed them.
struct Arc {
    double a = 0, b = 0;
    double p = 0, q = 0;
};

// The lowest and the highest value of f found so far and where.
struct Extremes {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    // As the set-up seeds them: both at (a, p); the maximum moves to (b, q) when q > p, the
    // minimum when q < p.
    static Extremes fromEnds(const Arc& arc);
};

struct IntegralAnswer {
    double value = 0;
    // f keeps one sign on the interval, so the message may speak of an area.
    bool AreaFlag = false;
};

// The integral from m1 to m2 of gallery curve `demo` (drawn in radians), to 14 digits.
std::optional<IntegralAnswer> integralOfDemo(int demo, double m1, double m2);
// The integral from m1 to m2 of a recognised form, to 13 digits. In degree mode the circular
// functions of forms 11 to 16 take their argument in degrees.
std::optional<IntegralAnswer> integralOfForm(const FormFit& form, double m1, double m2, bool degreeMode);

// Volume about the X axis: gallery curve to 14 digits, recognised form to 13.
std::optional<double> xVolumeOfDemo(int demo, double a, double b);
std::optional<double> xVolumeOfForm(const FormFit& form, const Arc& arc, bool degreeMode);

// Volume about the Y axis between the heights p and q, to 14 digits.
std::optional<double> yVolumeOfDemo(int demo, const Arc& arc);
std::optional<double> yVolumeOfForm(const FormFit& form, const Arc& arc);

// Arc length and the surfaces that the arc sweeps about either axis, to 14 digits: the line
// (form 1) and the unit circle (form 35 with scale 1).
std::optional<double> lengthOfForm(const FormFit& form, const Arc& arc);
std::optional<double> xSurfaceOfForm(const FormFit& form, const Arc& arc);
std::optional<double> ySurfaceOfForm(const FormFit& form, const Arc& arc);

// The extremes of a line (form 1) or of an arc of the circle form (form 35 inside [-1, 1]),
// from the end values; not rounded.
std::optional<Extremes> extremesOfForm(const FormFit& form, const Arc& arc);

}  // namespace calc::aid
