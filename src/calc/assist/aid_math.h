// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculus aids' numeric methods, on any f given as an evaluation (nothing where f cannot
// be evaluated): Simpson's rule for the integral and the volume about the X axis, chord
// frustums for the volume about the Y axis, chord sums for the length and the surfaces, and
// the sampling, refinement and centring of the minimum and maximum. Each answer is rounded as
// the aid shows it.
#pragma once

#include "calc/assist/closed_forms.h"
#include "calc/solver/root_refiner.h"

namespace calc::aid {

constexpr int SimpsonPanels = 5000;
constexpr int ChordSteps = 5000;
constexpr int ExtremeSteps = 2000;  // 1999 interior samples
constexpr int RefineRounds = 12;
constexpr int CentringSteps = 2000;  // on each side, in steps of 10^-10 of x
// The polish of an interior extreme's X where f's slope changes sign: the slope over an eighth
// of the sampling step, a bracket sought up to 16 such steps away, and at most 64 halvings.
constexpr int SlopeStepDivisor = 8;
constexpr double SlopeReach = 16;
constexpr int SlopeHalvings = 64;
constexpr double SumLimit = 1e15;
constexpr double WideInterval = 200;  // wider intervals round to 4 decimal places

enum class Failure {
    None,
    NotWorking,  // f could not be evaluated at a sample
    TooBig,      // the running sum passed SumLimit in magnitude, or a sum left the double range
    Overlap,     // the Y volume's arc rose above its upper height, or a falling arc rose
};

struct NumericAnswer {
    double value = 0;      // as the aid shows it; meaningful without a failure
    double unrounded = 0;  // the sum before the aid's rounding
    Failure failure = Failure::None;
    // Integral: no sample had the opposite sign of the running sum.
    bool AreaFlag = false;
    // Integral: the failure came in the trapezoid pass, after the busy sign went off.
    bool inTrapezoidPass = false;
    int evaluations = 0;
};

// The integral from m1 to m2 (m1 may be the larger) by Simpson's rule over 5000 panels as
// (2·midpoint sum + trapezoid sum)/3. fiveTimesHigher: a gallery curve drawn five times higher,
// whose integral is divided by 5 and rounded to 13 digits; otherwise 6 digits, or 4 decimal
// places over an interval wider than 200.
NumericAnswer numericIntegral(const Evaluation& f, double m1, double m2, bool fiveTimesHigher = false);
// π·∫ f² from a to b, by the same rule; a curve drawn five times higher gives a 25th.
NumericAnswer numericXVolume(const Evaluation& f, double a, double b, bool fiveTimesHigher = false);
// π·∫ x² dy along the arc from (a, p) to (b, q), over 5000 chord frustums, to 6 digits.
NumericAnswer numericYVolume(const Evaluation& f, const Arc& arc);
// Sums over 5000 chords from a to b: the arc length to 7 digits, the surfaces to 6.
NumericAnswer numericLength(const Evaluation& f, double a, double b);
NumericAnswer numericXSurface(const Evaluation& f, double a, double b);
NumericAnswer numericYSurface(const Evaluation& f, double a, double b);

// x rounded as the numeric integral and volumes round it: 6 significant digits, or 4 decimal
// places when the interval is wider than 200.
double roundForWidth(double x, double width);

struct ExtremesAnswer {
    Extremes extremes;  // rounded to 10 digits; meaningful without a failure
    Failure failure = Failure::None;
    int evaluations = 0;
};

// The numeric minimum and maximum on a < b from the set-up's seeds: 1999 samples, the
// refinement, the centring of an interior extreme and its X's polish where f's slope changes
// sign, the fifth of a curve drawn five times higher, and the rounding to 10 digits.
ExtremesAnswer numericExtremes(const Evaluation& f, double a, double b, const Extremes& seeds,
                               bool fiveTimesHigher = false);

// 12 rounds of halving probes and parabola vertices around an interior minimum and maximum,
// starting at the distance `step`. A probe that cannot be evaluated is never better.
// Returns the number of evaluations.
int refineExtremes(const Evaluation& f, double a, double b, double step, Extremes& e);

// The middle of the stretch around x0 on which f stays at the minimum m (or the maximum),
// walking up to 2000 steps of x0·10^-10 each way; a failed evaluation ends a walk where it
// started.
double centreMinimum(const Evaluation& f, double x0, double m, int* evaluations = nullptr);
double centreMaximum(const Evaluation& f, double x0, double m, int* evaluations = nullptr);

}  // namespace calc::aid
