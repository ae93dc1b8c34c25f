// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/assist/aid_math.h"

#include <cmath>
#include <numeric>
#include <optional>

#include "calc/rounding.h"
#include "numeric/functions.h"

namespace calc::aid {

namespace {

const double Pi = 4 * std::atan(1.0);

double rootOf(double v) { return std::pow(v, 0.5); }

// An answer whose rounding left the double range has none.
NumericAnswer& checkShown(NumericAnswer& r)
{
    if (r.failure == Failure::None && !std::isfinite(r.value))
        r.failure = Failure::TooBig;
    return r;
}

// f at x, counted; a failed evaluation marks the answer as not working.
template <class Answer>
std::optional<double> sample(const Evaluation& f, double x, Answer& r)
{
    const std::optional<double> y = f(x);
    ++r.evaluations;
    if (!y)
        r.failure = Failure::NotWorking;
    return y;
}

// The two passes of Simpson's rule from `from` to `to`: a midpoint sum, doubled, then the
// trapezoid sum on the same panels. term(y) is what a sample y adds per unit of step; check
// sees the running sum after each addition and may stop the run.
template <class Term, class Check>
NumericAnswer simpson(const Evaluation& f, double from, double to, Term term, Check check)
{
    NumericAnswer r;
    const double h = (to - from) / SimpsonPanels;
    const double base = from - h / 2;
    double sum = 0;
    for (int i = 1; i <= SimpsonPanels; ++i) {
        const std::optional<double> y = sample(f, base + i * h, r);
        if (!y)
            return r;
        sum = sum + term(*y) * h;
        if (!check(*y, sum, h, r))
            return r;
    }
    sum = 2 * sum;
    for (int i = 0; i <= SimpsonPanels; ++i) {
        const std::optional<double> y = sample(f, from + i * h, r);
        if (!y) {
            r.inTrapezoidPass = true;
            return r;
        }
        if (i == 0 || i == SimpsonPanels)
            sum = sum + (term(*y) * h) / 2;
        else
            sum = sum + term(*y) * h;
        if (!check(*y, sum, h, r)) {
            r.inTrapezoidPass = true;
            return r;
        }
    }
    r.unrounded = sum / 3;
    if (!std::isfinite(r.unrounded))
        r.failure = Failure::TooBig;
    return r;
}

enum class ChordSum { Length, XSurface, YSurface };

NumericAnswer chordSum(const Evaluation& f, double a, double b, ChordSum kind)
{
    NumericAnswer r;
    const double h = (b - a) / ChordSteps;
    double sum = 0, previous = 0;
    for (int i = 0; i <= ChordSteps; ++i) {
        const double x = a + i * h;
        const std::optional<double> value = sample(f, x, r);
        if (!value)
            return r;
        const double y = *value;
        if (i >= 1) {
            const double c = rootOf(h * h + (y - previous) * (y - previous));
            switch (kind) {
            case ChordSum::Length: sum += c; break;
            case ChordSum::XSurface:
                // A chord that crosses the axis sweeps two cones, one on each side.
                if (previous * y < 0)
                    sum += Pi * std::abs(c * y * y / (previous - y)) + Pi * std::abs(c * previous * previous / (previous - y));
                else
                    sum += Pi * c * (std::abs(previous) + std::abs(y));
                break;
            case ChordSum::YSurface: sum += Pi * c * (std::abs(x - h) + std::abs(x)); break;
            }
        }
        previous = y;
    }
    r.unrounded = sum;
    if (!std::isfinite(sum)) {
        r.failure = Failure::TooBig;
        return r;
    }
    r.value = RoundX(kind == ChordSum::Length ? 7 : 6, sum);
    return checkShown(r);
}

// Walks from x0 in steps of x0·10^-10 while f stays level (leaves() is false); the number of
// level steps, 0 when an evaluation fails.
template <class Leaves>
int levelSteps(const Evaluation& f, double x0, int direction, Leaves leaves, int* evaluations)
{
    for (int i = 1; i <= CentringSteps; ++i) {
        const std::optional<double> y = f(x0 * (1 + direction * i * 1e-10));
        if (evaluations)
            ++*evaluations;
        if (!y)
            return 0;
        if (leaves(*y))
            return i - 1;
    }
    return CentringSteps;
}

template <class Leaves>
double centre(const Evaluation& f, double x0, Leaves leaves, int* evaluations)
{
    const int right = levelSteps(f, x0, 1, leaves, evaluations);
    const int left = levelSteps(f, x0, -1, leaves, evaluations);
    return x0 * (1 + 1e-10 * (right - left) / 2);
}

// One extreme's refinement; better(y, m) says whether y improves on m.
template <class Better>
int refineOne(const Evaluation& f, double step, double& x, double& m, Better better)
{
    int evaluations = 0;
    auto at = [&](double t) {
        ++evaluations;
        return f(t);
    };
    double d = step;
    for (int k = 0; k < RefineRounds; ++k, d /= 2) {
        const double level = m;
        const double left = x - d;
        const std::optional<double> yL = at(left);
        if (yL && better(*yL, level)) {
            x = left;
            m = *yL;
            continue;
        }
        const double right = x + d;
        const std::optional<double> yR = at(right);
        if (yR && better(*yR, level)) {
            x = right;
            m = *yR;
            continue;
        }
        // Without both neighbours there is no parabola to follow.
        if (!yL || !yR)
            continue;
        if (*yL == level && *yR == level)
            break;
        const double vertex = x + (*yR - *yL) * (d / 2) / (2 * level - *yR - *yL);
        if (!std::isfinite(vertex))
            continue;
        const std::optional<double> yV = at(vertex);
        if (!yV)
            continue;
        if (better(*yV, level)) {
            x = vertex;
            m = *yV;
        } else if (*yV == level) {
            break;
        }
    }
    return evaluations;
}

// Near an interior extreme f is level to its 15 digits over a stretch far wider than the 10
// digits its X is shown with: the X is where f's slope changes sign. The slope is the five-point
// difference over h, whose error falls as h⁴, and its sign is bisected to neighbouring doubles
// from a bracket found within SlopeReach·h of x. Nothing where the slope gives no such bracket or
// f fails, or where f at the X found is not level with the extreme m to 13 digits.
template <class Better>
std::optional<double> slopeChange(const Evaluation& f, double x, double m, double h, Better better, int& evaluations)
{
    const auto value = [&](double t) {
        ++evaluations;
        return f(t);
    };
    // The slope, positive on the side of x from which f rises (a maximum) or falls towards it.
    const bool maximum = better(1.0, 0.0);
    const auto slope = [&](double t) -> std::optional<double> {
        const std::optional<double> l2 = value(t - 2 * h), l1 = value(t - h), r1 = value(t + h), r2 = value(t + 2 * h);
        if (!l2 || !l1 || !r1 || !r2)
            return std::nullopt;
        const double d = 8 * (*r1 - *l1) - (*r2 - *l2);
        return maximum ? d : -d;
    };
    double low = 0, high = 0;
    bool bracketed = false;
    for (double reach = h; reach <= SlopeReach * h && !bracketed; reach *= 2) {
        low = x - reach;
        high = x + reach;
        const std::optional<double> sl = slope(low), sh = slope(high);
        if (!sl || !sh)
            return std::nullopt;
        bracketed = *sl > 0 && *sh < 0;
    }
    if (!bracketed)
        return std::nullopt;
    for (int i = 0; i < SlopeHalvings; ++i) {
        const double middle = std::midpoint(low, high);
        if (middle == low || middle == high)
            break;
        const std::optional<double> sm = slope(middle);
        if (!sm)
            return std::nullopt;
        if (*sm == 0) {
            low = high = middle;
            break;
        }
        (*sm > 0 ? low : high) = middle;
    }
    const double found = std::midpoint(low, high);
    const std::optional<double> y = value(found);
    if (!y || (!better(*y, m) && std::abs(*y - m) > 1e-13 * std::abs(m)))
        return std::nullopt;
    return found;
}

// The X of an interior extreme where the slope changes sign, and its Y where f is better there.
template <class Better>
void polishExtreme(const Evaluation& f, double a, double b, double step, double& x, double& m, Better better,
                   int& evaluations)
{
    if (!(a < x && x < b))
        return;
    const std::optional<double> found = slopeChange(f, x, m, step / SlopeStepDivisor, better, evaluations);
    if (!found || !(a < *found && *found < b))
        return;
    x = *found;
    ++evaluations;
    if (const std::optional<double> y = f(x); y && better(*y, m))
        m = *y;
}

}  // namespace

double roundForWidth(double x, double width)
{
    if (std::abs(width) > WideInterval)
        return numeric::Round(x, 4);
    return RoundX(6, x);
}

NumericAnswer numericIntegral(const Evaluation& f, double m1, double m2, bool fiveTimesHigher)
{
    bool area = true;
    NumericAnswer r = simpson(
        f, m1, m2, [](double y) { return y; },
        [&](double y, double sum, double h, NumericAnswer& out) {
            if (std::abs(sum) > SumLimit) {
                out.failure = Failure::TooBig;
                return false;
            }
            // A sample whose sign differs from the running sum's.
            if (y * (sum * h) < 0)
                area = false;
            return true;
        });
    r.AreaFlag = area;
    if (r.failure != Failure::None)
        return r;
    if (fiveTimesHigher) {
        double fifth = r.unrounded / 5;
        r.value = RoundX(13, fifth);
    } else {
        r.value = roundForWidth(r.unrounded, m2 - m1);
    }
    return checkShown(r);
}

NumericAnswer numericXVolume(const Evaluation& f, double a, double b, bool fiveTimesHigher)
{
    NumericAnswer r = simpson(
        f, a, b, [](double y) { return Pi * y * y; }, [](double, double, double, NumericAnswer&) { return true; });
    if (r.failure != Failure::None)
        return r;
    r.unrounded = std::abs(r.unrounded);
    if (fiveTimesHigher) {
        double part = r.unrounded / 25;
        r.value = RoundX(13, part);
    } else {
        r.value = roundForWidth(r.unrounded, b - a);
    }
    return checkShown(r);
}

NumericAnswer numericYVolume(const Evaluation& f, const Arc& arc)
{
    NumericAnswer r;
    const double a = arc.a, h = (arc.b - arc.a) / ChordSteps;
    const bool rising = arc.p <= arc.q;
    const double limit = rising ? arc.q : arc.p;
    double v = 0, previous = arc.p, beforePrevious = 0;
    for (int i = 1; i <= ChordSteps; ++i) {
        const double x = a + i * h;
        const std::optional<double> value = sample(f, x, r);
        if (!value)
            return r;
        const double y = *value;
        if (y > limit || (!rising && y > previous)) {
            r.failure = Failure::Overlap;
            return r;
        }
        const double dy = y - previous;
        const double dV1 = Pi * dy * (x * x - x * h + h * h / 3);
        double dV = dV1;
        if (!(i == 1 || y == beforePrevious || (previous - beforePrevious) * dy < 0)) {
            // Weighs the two radii by the rises of this chord and the one before.
            const double dV2 = (Pi * dy / 3)
                               * (x * (x - h) + 2 * dy * x * x / (y - beforePrevious)
                                  + 2 * (previous - beforePrevious) * (x - h) * (x - h) / (y - beforePrevious));
            dV = dV1 / 2 + dV2 / 2;
        }
        v = rising ? v + dV : v - dV;
        if (std::abs(v) > SumLimit) {
            r.failure = Failure::TooBig;
            return r;
        }
        beforePrevious = previous;
        previous = y;
    }
    r.unrounded = v;
    if (!std::isfinite(v)) {
        r.failure = Failure::TooBig;
        return r;
    }
    r.value = RoundX(6, v);
    return checkShown(r);
}

NumericAnswer numericLength(const Evaluation& f, double a, double b) { return chordSum(f, a, b, ChordSum::Length); }
NumericAnswer numericXSurface(const Evaluation& f, double a, double b) { return chordSum(f, a, b, ChordSum::XSurface); }
NumericAnswer numericYSurface(const Evaluation& f, double a, double b) { return chordSum(f, a, b, ChordSum::YSurface); }

int refineExtremes(const Evaluation& f, double a, double b, double step, Extremes& e)
{
    int evaluations = 0;
    if (a < e.MinX && e.MinX < b)
        evaluations += refineOne(f, step, e.MinX, e.MinY, [](double y, double m) { return y < m; });
    if (a < e.MaxX && e.MaxX < b)
        evaluations += refineOne(f, step, e.MaxX, e.MaxY, [](double y, double m) { return y > m; });
    return evaluations;
}

double centreMinimum(const Evaluation& f, double x0, double m, int* evaluations)
{
    return centre(f, x0, [m](double y) { return y > m; }, evaluations);
}

double centreMaximum(const Evaluation& f, double x0, double m, int* evaluations)
{
    return centre(f, x0, [m](double y) { return y < m; }, evaluations);
}

ExtremesAnswer numericExtremes(const Evaluation& f, double a, double b, const Extremes& seeds, bool fiveTimesHigher)
{
    ExtremesAnswer r;
    Extremes e = seeds;
    const double h = (b - a) / ExtremeSteps;
    for (int i = 1; i < ExtremeSteps; ++i) {
        const double x = a + i * h;
        const std::optional<double> y = sample(f, x, r);
        if (!y)
            return r;
        // Strict: on equal values the earlier point stays.
        if (*y > e.MaxY) {
            e.MaxX = x;
            e.MaxY = *y;
        }
        if (*y < e.MinY) {
            e.MinX = x;
            e.MinY = *y;
        }
    }
    r.evaluations += refineExtremes(f, a, b, h, e);
    if (a < e.MinX && e.MinX < b)
        e.MinX = centreMinimum(f, e.MinX, e.MinY, &r.evaluations);
    if (a < e.MaxX && e.MaxX < b)
        e.MaxX = centreMaximum(f, e.MaxX, e.MaxY, &r.evaluations);
    polishExtreme(f, a, b, h, e.MinX, e.MinY, [](double y, double m) { return y < m; }, r.evaluations);
    polishExtreme(f, a, b, h, e.MaxX, e.MaxY, [](double y, double m) { return y > m; }, r.evaluations);
    if (fiveTimesHigher) {
        e.MaxY = e.MaxY / 5;
        e.MinY = e.MinY / 5;
    }
    e.MaxX = RoundX(10, e.MaxX);
    e.MaxY = RoundX(10, e.MaxY);
    e.MinX = RoundX(10, e.MinX);
    e.MinY = RoundX(10, e.MinY);
    r.extremes = e;
    return r;
}

}  // namespace calc::aid
