// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The march: its start, its two directions and their steps around the domain's points and bounds.
#include "calc/solver/root_march.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "calc/solver/root_march_internal.h"

namespace calc {

using march::Eps11;
using march::Eps13;
using march::FarValue;
using march::opposite;

namespace {

constexpr double Growth = 1.08;      // of the step, per step since the direction or its last root
constexpr double UnderflowEdge = 1e-290;  // |f| below which a key's result may underflow to 0
constexpr double UnboundedStep = 0.01;
constexpr double FirstStepLimit = 0.001;  // a bounded step is divided by 4 down to this
constexpr int MaxQuarterings = 88;
constexpr int MaxCutBacks = 3;  // the fourth cut-back to the bounds ends the direction
// A turn whose three points span more base steps than this is looked at again (at most
// RootMarch::MaxBackUps times a direction): the steps back there shrink to about 2.4 base steps.
constexpr double LongTurn = 4;

double sign(double x) { return x < 0 ? -1 : 1; }

// t is where a step stops beside the singular point s, as the step computes it: the distance
// s - t itself may round away from Eps11.
bool besidePoint(double t, double s) { return t == s - Eps11 || t == s + Eps11; }

// A change of sign is bisected from Searching alone: a root waiting gives way to it. After a
// flat end the march's change of sign is not bisected but takes the root in RootT as found.
void beforeMarchCrossing(RootState& s)
{
    if (s.Phase == SolvePhase::Flat)
        s.Phase = SolvePhase::RootFound;
    else if (s.Phase == SolvePhase::RootFound)
        s.resetPhase();
}

}  // namespace

DomainFacts domainFactsOf(const domain::Table& table)
{
    if (table(0, domain::col::Flag) <= 0)
        return {};  // not analysed: no bound and nothing between
    DomainFacts facts;
    facts.lower = table.lower();
    facts.upper = table.upper();
    // Each row of a point or an interval also bounds T by its own columns 1 and 2.
    facts.bracket = [&table](double p, double n) {
        using domain::col::From;
        using domain::col::To;
        const auto strictlyBetween = [](double x, double a, double b) { return (a < x && x < b) || (a > x && x > b); };
        for (int r = domain::FirstPointRow; r < domain::Rows; ++r) {
            if (!table.inUse(r))
                continue;
            const double low = table(r, domain::col::Low), high = table(r, domain::col::High);
            if (p < low || p > high || n < low || n > high || strictlyBetween(table(r, domain::col::Point), p, n) ||
                strictlyBetween(p, table(r, From), table(r, To)) || strictlyBetween(n, table(r, From), table(r, To)))
                return DomainFacts::Bracket::Refused;
        }
        for (int r = domain::FirstIntervalRow; r < domain::Rows; ++r)
            if (table.inUse(r) && (strictlyBetween(table(r, From), p, n) || strictlyBetween(table(r, To), p, n)))
                return DomainFacts::Bracket::CrossesEdge;
        return DomainFacts::Bracket::Clear;
    };
    facts.singular = [&table](double t) {
        for (int r = domain::FirstPointRow; r < domain::Rows; ++r)
            if (table.inUse(r) && table(r, domain::col::Point) == t)
                return true;
        return false;
    };
    return facts;
}

RootMarch::RootMarch(MarchState& state, Evaluation f, const domain::Table& table, int16_t& domainErrors,
                     MarchHooks hooks)
    : s_(state), f_(std::move(f)), table_(table), domainErrors_(domainErrors), hooks_(std::move(hooks)),
      // The refiner's evaluations show on the display too.
      refiner_(state,
               [this](double t) {
                   std::optional<double> y = f_(t);
                   show(y && std::isfinite(*y) ? *y : 0);
                   return y;
               },
               domainFactsOf(table))
{
    if (!hooks_.finish)
        hooks_.finish = [this] { refiner_.finish(); };
    if (!hooks_.write)
        hooks_.write = [] { return false; };
    if (!hooks_.count)
        hooks_.count = [this] {
            refiner_.round();
            s_.resetPhase();
        };
}

std::optional<double> RootMarch::at(double t)
{
    std::optional<double> y;
    // A step or a midpoint that left the doubles fails like a key that fails.
    if (std::isfinite(t)) {
        ++evaluations_;
        y = f_(t);
    }
    if (!y || !std::isfinite(*y)) {
        show(0);
        s_.resetPhase();
        return std::nullopt;
    }
    show(*y);
    return y;
}

void RootMarch::show(double y)
{
    shown_ = y;
    if (y != 0)
        lastNonzero_ = std::abs(y);
}

bool RootMarch::countersExceed() const
{
    return s_.BreakCount > MaxBreaks || s_.CrossCount > RootRefiner::MaxCrossings || s_.ModeCount > MaxModes;
}

bool RootMarch::solveUpDown(double initialT) { return start(initialT, false); }

bool RootMarch::solveDomain(double initialT) { return start(initialT, true); }

bool RootMarch::start(double initialT, bool boundedStart)
{
    s_.TraceStep = UnboundedStep;
    const std::optional<double> y = at(initialT);
    if (!y)
        return false;
    s_.StartY = *y;
    if (*y == 0) {
        s_.RootT = initialT;
        s_.RootY = 0;
        // No root waits yet: only the rounding acts.
        hooks_.finish();
        s_.Phase = SolvePhase::RootFound;
        const bool duplicate = hooks_.write();
        if (!boundedStart || !duplicate)
            hooks_.count();
    }
    const auto quartered = [](double distance) {
        for (int i = 0; i < MaxQuarterings && std::abs(distance) > FirstStepLimit; ++i)
            distance /= 4;
        return distance;
    };
    // An unbounded direction starts with nothing found; a bounded one with what was left: a
    // duplicate start root, or a root or a flat end that ended the upward direction.
    if (boundedStart) {
        s_.TraceStep = quartered(table_.upper() - initialT);
    } else {
        s_.resetPhase();
    }
    march(initialT);
    if (boundedStart) {
        s_.TraceStep = quartered(table_.lower() - initialT);
    } else {
        s_.TraceStep = -s_.TraceStep;
        s_.resetPhase();
    }
    march(initialT);
    return true;
}

void RootMarch::march(double initialT)
{
    s_.TracePrevT = initialT;
    s_.TracePrevY = s_.StartY;
    s_.TraceNextT = initialT + s_.TraceStep;
    s_.BreakCount = 0;
    s_.CrossCount = 0;
    s_.ModeCount = 0;
    // f a base step behind the start: a valley around the start, which may hold two roots,
    // turns against it at the first step. A start that is a root is registered already. An
    // unbounded direction starts searching, so a failure there changes nothing.
    double startSlope = 0;
    if (!bounded() && s_.StartY != 0) {
        const double behind = initialT - s_.TraceStep;
        if (const std::optional<double> y = at(behind)) {
            s_.TraceBackT = behind;
            s_.TraceBackY = *y;
            startSlope = s_.StartY - *y;
        }
    }
    lastEnd_ = marchDirection(startSlope);
}

void RootMarch::registerRoot()
{
    hooks_.finish();
    if (s_.rootWaits()) {
        hooks_.write();
        hooks_.count();
    }
    s_.resetPhase();
}

bool RootMarch::rootAt(double t, double y, std::optional<RootRefiner::Reading>* across)
{
    // A 0 that f reaches from values at the end of the doubles' range is their underflow.
    if (y == 0)
        return !(lastNonzero_ > 0 && lastNonzero_ < UnderflowEdge);
    // The check's reads are no step of the march: the display keeps the value it judges.
    const double shown = shown_;
    const bool root = refiner_.rootAt(t, y, across);
    shown_ = shown;
    return root;
}

void RootMarch::polishAt(double t, double f0)
{
    // The point stands should the polish find nothing better.
    s_.RootT = t;
    s_.RootY = f0;
    refiner_.polish(t, f0);
}

RootMarch::End RootMarch::marchDirection(double previousSlope)
{
    s_.TraceCount = 1;
    int registrations = 0;
    s_.StepBroken = false;
    domainErrors_ = 0;
    int cutBacks = 0;
    int backUps = 0;
    double evalT = s_.TraceNextT;

    bool lastEvaluated = true;  // f was read at TracePrevT
    while (s_.TraceCount < MaxSteps && domainErrors_ < MaxDomainErrors) {
        // A. The new point.
        const std::optional<double> y = at(evalT);
        if (!y && lastEvaluated && nextToSingularPoint(evalT))
            crossingBeforeEdge();
        lastEvaluated = y.has_value();
        if (y) {
            s_.TraceNextY = *y;
            const double slope = s_.TraceNextY - s_.TracePrevY;
            if (s_.TraceNextY == 0 && rootAt(evalT, 0)) {
                s_.RootT = evalT;
                s_.RootY = 0;
                s_.foundRoot();
            } else if (std::abs(s_.TraceNextY) < Eps13 && rootAt(evalT, s_.TraceNextY)) {
                s_.foundRoot();
                polishAt(s_.TraceNextT, s_.TraceNextY);
            } else if (std::abs(s_.TracePrevY) >= FarValue || std::abs(s_.TraceNextY) >= FarValue) {
                return End::FarValue;
            } else if (opposite(s_.TracePrevY, s_.TraceNextY) && !s_.StepBroken) {
                beforeMarchCrossing(s_);
                refiner_.cross();
                if (countersExceed())
                    return End::Counters;
                // A root found this late waits for the next direction.
                if (s_.TraceCount > MaxSteps - 2)
                    return End::LateCrossing;
            } else if (slope * previousSlope < 0) {
                const Point back{s_.TraceBackT, s_.TraceBackY};
                const double width = std::abs(s_.TraceNextT - s_.TraceBackT);
                const int crossings = s_.CrossCount;
                turningPoint();
                // Over a long step f may touch or cross 0 more than once, and the search meets
                // any of them: the march looks again from the back point with the base step, so
                // that the roots come from the start outward.
                if (s_.rootWaits() && width > LongTurn * std::abs(s_.TraceStep) && backUps < MaxBackUps) {
                    ++backUps;
                    s_.resetPhase();
                    s_.CrossCount = crossings;
                    s_.TracePrevT = s_.TraceNextT = back.t;
                    s_.TracePrevY = s_.TraceNextY = back.y;
                    s_.TraceCount = 0;
                }
            } else if (s_.TraceNextY == s_.TracePrevY &&
                       std::abs(s_.TraceStep * std::pow(Growth, s_.TraceCount - 1)) >=
                           std::abs(s_.TraceNextT - s_.TracePrevT)) {
                continueFlat();
                // Only a root found outlasts the continuation.
                if (!s_.rootWaits())
                    s_.resetPhase();
                if (countersExceed())
                    return End::Counters;
                s_.PrecisionRuns += 1;
                if (s_.PrecisionRuns >= MaxPrecisionRuns) {
                    s_.Phase = SolvePhase::Flat;
                    return End::Flat;
                }
            } else {
                s_.PrecisionRuns = 0;
            }
        }
        // B. Registration, also after a failed evaluation.
        if (s_.rootWaits()) {
            registerRoot();
            s_.TraceCount = 0;  // the step grows from the base step again
            if (++registrations >= MaxRegistrations)
                return End::Registrations;
        }
        // C. The counters.
        if (countersExceed())
            return End::Counters;
        // D. Advance.
        s_.StepBroken = false;
        if (bounded() && (s_.TraceNextT == table_.lower() || s_.TraceNextT == table_.upper()))
            return End::OnBound;
        previousSlope = s_.TraceNextY - s_.TracePrevY;
        s_.TraceBackT = s_.TracePrevT;
        s_.TraceBackY = s_.TracePrevY;
        s_.TracePrevT = s_.TraceNextT;
        s_.TracePrevY = s_.TraceNextY;
        s_.TraceNextT = s_.TracePrevT + s_.TraceStep * std::pow(Growth, s_.TraceCount);
        if (bounded()) {
            if (cutToBounds(cutBacks))
                return End::CutBack;
            stepOverPoints();
            for (int r = domain::FirstIntervalRow; r < domain::Rows; ++r) {
                if (!table_.inUse(r))
                    continue;
                const double a = table_(r, domain::col::From), b = table_(r, domain::col::To);
                double& p = s_.TracePrevT;
                double& n = s_.TraceNextT;
                if (p == a && n > a) {
                    n = b + s_.TraceStep;
                    s_.StepBroken = true;
                } else if (p == b && n < b) {
                    n = a + s_.TraceStep;
                    s_.StepBroken = true;
                } else if (p < a && n > a) {
                    n = a;
                } else if (p > b && n < b) {
                    n = b;
                }
            }
        }
        if (s_.StepBroken)
            ++s_.BreakCount;
        evalT = s_.TraceNextT;
        s_.TraceCount += 1;
        if (hooks_.progress)
            hooks_.progress(s_.TraceCount);
    }
    return s_.TraceCount < MaxSteps ? End::DomainErrors : End::Steps;
}

bool RootMarch::nextToSingularPoint(double t) const
{
    for (int r = domain::FirstPointRow; r < domain::Rows; ++r)
        if (table_.inUse(r) && besidePoint(t, table_(r, domain::col::Point)))
            return true;
    return false;
}

void RootMarch::crossingBeforeEdge()
{
    // Where f stops being evaluable short of the point, a change of sign between the last point
    // read and the last value that reads is bisected like any other. The march then goes on from
    // the point that failed, and the failures met on the way count as none of f's.
    const int16_t errors = domainErrors_;
    Point good{s_.TracePrevT, s_.TracePrevY};
    double bad = s_.TraceNextT;
    for (int pass = 0; pass < MaxEdgePasses; ++pass) {
        const double m = std::midpoint(good.t, bad);
        if (m == good.t || m == bad)
            break;
        const std::optional<double> y = at(m);
        if (!y) {
            bad = m;
        } else if (*y == 0 && rootAt(m, 0)) {
            s_.RootT = m;
            s_.RootY = 0;
            s_.foundRoot();
            break;
        } else if (opposite(*y, good.y)) {
            beforeMarchCrossing(s_);
            refiner_.cross(good.t, good.y, m, *y);
            break;
        } else {
            good = {m, *y};
        }
    }
    domainErrors_ = errors;
}

bool RootMarch::cutToBounds(int& cutBacks)
{
    double& n = s_.TraceNextT;
    if (n < table_.lower()) {
        n = table_.lower();
    } else if (n > table_.upper()) {
        n = table_.upper();
    } else {
        return false;
    }
    return ++cutBacks > MaxCutBacks;
}

void RootMarch::stepOverPoints()
{
    const double sigma = sign(s_.TraceStep);
    double& p = s_.TracePrevT;
    double& n = s_.TraceNextT;
    for (int r = domain::FirstPointRow; r < domain::Rows; ++r) {
        if (!table_.inUse(r))
            continue;
        const double s = table_(r, domain::col::Point);
        if (n == s) {
            if (!besidePoint(p, s))
                n = s - sigma * Eps11;
            else
                s_.StepBroken = true;
        } else if ((s - p) * (s - n) < 0) {
            s_.StepBroken = true;
            if (!besidePoint(n, s)) {
                s_.StepBroken = false;
                if (!besidePoint(p, s)) {
                    n = s - sigma * Eps11;  // stop just short of the point
                } else {
                    // Over it: the previous point moves to just beyond it. A failure there leaves
                    // the display at 0.
                    p = s + sigma * Eps11 / 2;
                    s_.TracePrevY = at(p).value_or(0);
                    n = s + sigma * Eps11;
                }
            }
        }
    }
}

}  // namespace calc
