// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The refiner's quick work: bisecting a bracket, polishing a candidate, rounding and finishing.
#include "calc/solver/root_refiner.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "calc/rounding.h"
#include "calc/solver/root_refiner_internal.h"
#include "numeric/functions.h"

namespace calc {

using refine::Digits;
using refine::Eps13;
using refine::opposite;
using refine::toDigits;
using refine::unitOf;

namespace {

constexpr double Eps11 = 1 / 1e11;
constexpr double ScanStep = 1e5;  // the polish steps by 1 / ScanStep
constexpr double SnapLimit = 1e-8;
// Units of the 15th digit beyond a bracket at which f must have grown for its change of sign to count.
constexpr double OutwardUnits = 1000;

}  // namespace

RootRefiner::RootRefiner(RootState& state, Evaluation f, DomainFacts domain)
    : s_(state), f_(std::move(f)), domain_(std::move(domain))
{
}

std::optional<double> RootRefiner::at(double t)
{
    ++evaluations_;
    std::optional<double> y = f_(t);
    if (!y || !std::isfinite(*y)) {
        s_.resetPhase();
        return std::nullopt;
    }
    return y;
}

std::optional<double> RootRefiner::probe(double t)
{
    const SolvePhase phase = s_.Phase;
    std::optional<double> y = at(t);
    if (!y)
        s_.Phase = phase;
    return y;
}

bool RootRefiner::growsAway(double a, double ya, double b, double yb)
{
    if (a > b) {
        std::swap(a, b);
        std::swap(ya, yb);
    }
    // Far enough out that f's steps, if it has any, cannot hide its growth.
    const double reach = OutwardUnits * unitOf(std::midpoint(a, b), Digits) + (b - a);
    const double low = toDigits(a - reach, Digits), high = toDigits(b + reach, Digits);
    if (!std::isfinite(low) || !std::isfinite(high) || low < domain_.lower || high > domain_.upper ||
        (domain_.bracket && domain_.bracket(low, high) != DomainFacts::Bracket::Clear))
        return false;
    const std::optional<double> yl = probe(low), yh = probe(high);
    // Steep or read in steps, f grows many times over that far out; across a jump it hardly grows.
    return yl && yh && opposite(*yl, *yh) && std::abs(*yl) > 2 * std::abs(ya) && std::abs(*yh) > 2 * std::abs(yb);
}

void RootRefiner::cross() { cross(s_.TracePrevT, s_.TracePrevY, s_.TraceNextT, s_.TraceNextY); }

void RootRefiner::cross(double p, double yp, double n, double yn)
{
    s_.CrossCount += 1;
    if (s_.CrossCount > MaxCrossings)
        return;
    if (domain_.bracket) {
        switch (domain_.bracket(p, n)) {
        case DomainFacts::Bracket::Clear:
            break;
        case DomainFacts::Bracket::Refused:
            return;
        case DomainFacts::Bracket::CrossesEdge:
            s_.resetPhase();
            return;
        }
    }
    double a = p, b = n;
    double ya = yp, yb = yn;
    double m = std::midpoint(b, a);
    // Only a search bisects: a root waiting or a flat end leaves the bracket alone.
    for (int count = 0; s_.Phase == SolvePhase::Searching && count < MaxMidpoints;) {
        const std::optional<double> ym = at(m);
        ++count;
        if (!ym)
            break;
        if (*ym == 0) {
            s_.foundRoot();
            s_.RootT = m;
            s_.RootY = 0;
            break;
        }
        // Next to 0 the relative width means nothing: there the bracket narrows until the count
        // ends, to where even a steep f is near 0.
        if (std::abs(m) > Eps13 && std::abs((a - b) / m) <= Eps13 && std::abs(*ym) <= 10 * Eps13) {
            s_.foundRoot();
            // The midpoint stands should the polish find nothing better.
            s_.RootT = m;
            s_.RootY = *ym;
            polish(m, *ym);
            break;
        }
        if (opposite(*ym, ya)) {
            b = m;
            yb = *ym;
        } else {
            a = m;
            ya = *ym;
        }
        if (std::abs(m) > Eps13) {
            // Far from 0 or steep, f may never come within 10^-12 of 0: a change of sign that
            // no value of T the evaluation reads can split is the root, unless f grows towards it.
            const double next = std::midpoint(b, a);
            // A unit of the 15th digit is at most 10^-14 of the value: the digits are read only then.
            if (next == a || next == b ||
                (std::abs(b - a) < 1e-14 * std::abs(next) && std::abs(b - a) < unitOf(next, Digits))) {
                if (growsAway(a, ya, b, yb)) {
                    s_.foundRoot();
                    const bool atA = std::abs(ya) <= std::abs(yb);
                    s_.RootT = atA ? a : b;
                    s_.RootY = atA ? ya : yb;
                    return;
                }
                m = next;
                break;
            }
        }
        m = std::midpoint(b, a);
        if ((domain_.singular && domain_.singular(m)) || m < domain_.lower || m > domain_.upper) {
            s_.resetPhase();
            return;
        }
    }
    // Nothing found on the way: the last midpoint once more.
    if (s_.Phase == SolvePhase::Searching) {
        const std::optional<double> ym = at(m);
        if (ym && std::abs(*ym) < Eps11) {
            s_.foundRoot();
            s_.RootT = m;
            s_.RootY = *ym;
            if (s_.RootY != 0)
                polish(m, *ym);
        }
    }
}

void RootRefiner::polish(double candidate, double f0)
{
    s_.PolishT = candidate;
    const double reference = std::abs(f0);
    bool found = false;
    // A scan ends where the domain ends, at a point f fails (the domain ends there too), at
    // an exact zero, or where |f| grows past its reference; it counts the points it read.
    const auto scan = [&](double direction) {
        int made = 0;
        for (int k = 1; k <= MaxScan; ++k) {
            const double t = s_.PolishT + direction * k / ScanStep;
            if (t < domain_.lower || t > domain_.upper)
                break;
            const std::optional<double> y = probe(t);
            if (!y)
                break;
            if (*y == 0) {
                s_.RootT = t;
                s_.RootY = 0;
                found = true;
                break;
            }
            made = k;
            if (std::abs(*y) > reference)
                break;
        }
        return made;
    };
    const int down = scan(-1);
    const int up = found ? 0 : scan(1);
    if (found) {
        s_.foundRoot();
        return;
    }
    const double t = s_.PolishT + (up - down) / (2 * ScanStep);
    const std::optional<double> y = at(t);
    // The middle is the root only where f is no larger there than at the candidate: a stretch
    // holding two roots has its middle between them.
    if (y && std::abs(*y) < SnapLimit && std::abs(*y) <= reference) {
        s_.RootT = t;
        s_.RootY = *y;
        s_.foundRoot();
    }
}

void RootRefiner::round()
{
    const SolvePhase phase = s_.Phase;
    // The nearest multiple of π/4 is probed as the rounding always has; its value decides
    // nothing, and its failure must not drop the root.
    const double quarter = std::atan(1.0);
    const double nearQuarter = numeric::Round(1e6 * s_.RootT / quarter) * quarter / 1e6;
    if (std::isfinite(nearQuarter))
        probe(nearQuarter);
    const double fiveDecimals = numeric::Round(1e5 * s_.RootT) / 1e5;
    if (std::isfinite(fiveDecimals) && !anotherRoot(fiveDecimals)) {
        const std::optional<double> y = at(fiveDecimals);
        if (!y) {
            s_.Phase = phase;
        } else if (std::abs(*y) < Eps13 && std::abs(*y) <= std::abs(s_.RootY)) {
            s_.RootT = fiveDecimals;
            s_.RootY = *y;
            return;
        }
    }
    if (const std::optional<double> cut = noiseCut(s_.RootT, 6)) {
        if (const std::optional<double> y = at(*cut)) {
            s_.RootT = *cut;
            s_.RootY = *y;
        }
    }
}

bool RootRefiner::anotherRoot(double t)
{
    if (s_.RootSpread == 0 || std::abs(t - s_.RootT) <= s_.RootSpread)
        return false;
    // Beyond the digits f's values vouch for: |f| rising well above both between them tells.
    const std::optional<double> there = probe(t), between = probe(std::midpoint(t, s_.RootT));
    return there && between && std::abs(*between) > 4 * std::max(std::abs(*there), std::abs(s_.RootY));
}

bool RootRefiner::finish()
{
    settle();
    round();
    if (!s_.rootWaits())
        return false;
    if (std::abs(s_.RootT) < Eps13) {
        if (const std::optional<double> y = at(0)) {
            s_.RootT = 0;
            s_.RootY = *y;
        }
    }
    // The registry shows a root this far out as an infinity.
    if (s_.RootT > 1e17)
        s_.RootT = 1e100;
    if (s_.RootT < -1e17)
        s_.RootT = -1e100;
    return true;
}

}  // namespace calc
