// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/solver/root_march.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "calc/rounding.h"
#include "numeric/text.h"

namespace calc {

namespace {

constexpr double Eps13 = 1 / 1e13;
constexpr double Eps11 = 1 / 1e11;
constexpr double Growth = 1.08;      // of the step, per step since the direction or its last root
constexpr double FarValue = 1e100;   // |f| from which a direction ends
constexpr double TurnFar = 1e50;     // |f| from which the turning-point search gives up
constexpr double FlatFloor = 1000;   // a valley's floor over its walls' rise that reaches no 0
constexpr double UnderflowEdge = 1e-290;  // |f| below which a key's result may underflow to 0
constexpr double UnboundedStep = 0.01;
constexpr double FirstStepLimit = 0.001;  // a bounded step is divided by 4 down to this
constexpr int MaxQuarterings = 88;
constexpr int MaxCutBacks = 3;  // the fourth cut-back to the bounds ends the direction
// A turn whose three points span more base steps than this is looked at again (at most
// RootMarch::MaxBackUps times a direction): the steps back there shrink to about 2.4 base steps.
constexpr double LongTurn = 4;

bool opposite(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }
double sign(double x) { return x < 0 ? -1 : 1; }

// t is where a step stops beside the singular point s, as the step computes it: the distance
// s - t itself may round away from Eps11.
bool besidePoint(double t, double s) { return t == s - Eps11 || t == s + Eps11; }

// A change of sign is bisected from Searching alone: a root waiting gives way to it. After a
// flat end the march's change of sign is not bisected but takes the root in RootT as found, and
// the continuation's is blocked with the rest.
void beforeMarchCrossing(RootState& s)
{
    if (s.Phase == SolvePhase::Flat)
        s.Phase = SolvePhase::RootFound;
    else if (s.Phase == SolvePhase::RootFound)
        s.resetPhase();
}

void beforeModeCrossing(RootState& s)
{
    if (s.Phase == SolvePhase::Flat)
        s.Phase = SolvePhase::Blocked;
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

void RootMarch::turningPoint()
{
    if ((s_.TracePrevY - s_.TraceBackY) * (s_.TraceNextY - s_.TracePrevY) > 0)
        return;
    // The valley of |f|: its lowest point m between a and b, f of one sign at all three. Each
    // pass reads the middle of both sides and keeps the lowest inner point with its neighbours,
    // so the bottom stays inside however lopsided the valley.
    Point a{s_.TraceBackT, s_.TraceBackY}, m{s_.TracePrevT, s_.TracePrevY}, b{s_.TraceNextT, s_.TraceNextY};
    if (opposite(a.y, m.y) || opposite(m.y, b.y) || std::abs(m.y) > std::min(std::abs(a.y), std::abs(b.y)))
        return;  // a change of sign, or a peak of |f| that turns away from 0
    const auto takeRoot = [this](const Point& x) {
        s_.foundRoot();
        if (x.y == 0) {
            s_.RootT = x.t;
            s_.RootY = 0;
        } else {
            polishAt(x.t, x.y);
        }
    };
    // The valley dips below 0 at `in`: f crosses 0 on both sides of it. The crossing met first
    // is bisected, and the march goes on from `in` to meet the other.
    const auto crossIntoDip = [this](const Point& before, const Point& in) {
        s_.TracePrevT = before.t;
        s_.TracePrevY = before.y;
        s_.TraceNextT = in.t;
        s_.TraceNextY = in.y;
        s_.resetPhase();
        refiner_.cross();
    };
    for (int pass = 0; pass < MaxTurnPasses; ++pass) {
        Point left{std::midpoint(a.t, m.t), 0}, right{std::midpoint(m.t, b.t), 0};
        if (left.t == a.t || left.t == m.t || right.t == m.t || right.t == b.t)
            break;  // no value of T left between them
        bool ended = false;  // a root or a bisection ends the search
        for (Point* x : {&left, &right}) {
            const std::optional<double> y = at(x->t);
            if (!y)
                return;
            x->y = *y;
            if (std::abs(x->y) >= TurnFar || std::abs(m.y) >= TurnFar)
                return;
            // The point before x in the march's order.
            const Point& from = x == &left ? a : m;
            if (opposite(x->y, m.y)) {
                crossIntoDip(from, *x);
                ended = true;
                break;
            }
            std::optional<RootRefiner::Reading> across;
            if (std::abs(x->y) < Eps13 && rootAt(x->t, x->y, &across)) {
                if (across && across->y != 0) {
                    // Two roots closer than x's distance to the bottom: the dip lies beyond x or
                    // before it.
                    const bool beyond = std::abs(across->t - a.t) > std::abs(x->t - a.t);
                    crossIntoDip(beyond ? *x : from, {across->t, across->y});
                } else {
                    takeRoot(across ? Point{across->t, 0} : *x);
                }
                ended = true;
                break;
            }
        }
        if (ended) {
            if (!s_.rootWaits())
                s_.resetPhase();
            return;
        }
        if (std::abs(left.y) < std::abs(m.y) && std::abs(left.y) <= std::abs(right.y)) {
            b = m;
            m = left;
        } else if (std::abs(right.y) < std::abs(m.y)) {
            a = m;
            m = right;
        } else {
            a = left;
            b = right;
        }
        // A valley whose floor lies far above 0 next to how much its walls rise over the bracket
        // does not reach 0, whatever f's scale.
        if (std::abs(m.y) > FlatFloor * (std::max(std::abs(a.y), std::abs(b.y)) - std::abs(m.y)))
            return;
        // Far out the valley gets narrower than T's precision tells: its bottom touches 0 or not.
        if (a.t + b.t != 0 && std::abs((b.t - a.t) / (b.t + a.t)) < 1e-10) {
            if (rootAt(m.t, m.y)) {
                double x = m.t;
                s_.RootT = RoundX(10, x);
                s_.RootY = 0;
                s_.foundRoot();
            }
            return;
        }
    }
    // The passes narrowed the valley as far as they go: its bottom, judged at f's own scale,
    // where a steep f never came within 10^-13 of 0.
    if (std::abs(m.y) >= Eps13 && rootAt(m.t, m.y))
        takeRoot(m);
}

void RootMarch::continueFlat()
{
    s_.ModeCount += 1;
    if (countersExceed())
        return;
    const double saved[6] = {s_.TraceBackT, s_.TraceBackY, s_.TracePrevT, s_.TracePrevY, s_.TraceNextT, s_.TraceNextY};
    double sub = s_.TraceStep / 10;
    s_.TracePrevT = s_.TraceBackT;
    s_.TracePrevY = s_.TraceBackY;
    s_.TraceNextT = s_.TracePrevT + sub;
    double evalT = s_.TraceNextT;

    // A root found ends the passes: a further pass would only find it again.
    for (int pass = 0; pass < MaxModePasses && !countersExceed() && !s_.rootWaits(); ++pass) {
        int step = 1;
        s_.StepBroken = false;
        domainErrors_ = 0;
        double previousSlope = 0;
        bool backedUp = false;
        int refinements = 0;
        int cutBacks = 0;
        // A turn's back-up restarts the step number that the turns are judged by, but not the
        // pass's count of steps: a pass makes no more steps than one without back-ups.
        int made = 0;
        const auto backUp = [&] {
            s_.TracePrevT = s_.TraceBackT;
            s_.TracePrevY = s_.TraceBackY;
            s_.TraceNextT = s_.TracePrevT + sub;
            s_.TraceNextY = s_.TracePrevY + previousSlope / 1000;
            backedUp = true;
        };
        while (step < MaxModeSteps && made < MaxModeSteps - 1 && refinements < MaxRefinements && domainErrors_ < 2) {
            ++made;
            // A. The new point.
            if (const std::optional<double> y = at(evalT)) {
                s_.TraceNextY = *y;
                const double slope = s_.TraceNextY - s_.TracePrevY;
                const double width = std::abs(s_.TraceNextT - s_.TracePrevT);
                if (s_.TraceNextY == 0 && rootAt(evalT, 0)) {
                    s_.RootT = evalT;
                    s_.RootY = 0;
                    s_.foundRoot();
                    break;
                } else if (std::abs(s_.TraceNextY) < Eps13 && rootAt(evalT, s_.TraceNextY)) {
                    s_.foundRoot();
                    polishAt(s_.TraceNextT, s_.TraceNextY);
                } else if (std::abs(s_.TracePrevY) >= FarValue || std::abs(s_.TraceNextY) >= FarValue) {
                    break;
                } else if (opposite(s_.TracePrevY, s_.TraceNextY) && !s_.StepBroken) {
                    beforeModeCrossing(s_);
                    refiner_.cross();
                    if (countersExceed())
                        break;
                } else if (width < std::abs(2 * sub) && previousSlope * slope < 0 &&
                           previousSlope * s_.TraceNextY < 0) {
                    // f was heading for 0 and turned back.
                    if (step > 4) {
                        step = 1;
                        backUp();
                    } else {
                        const double denominator = 2 * (2 * s_.TracePrevY - s_.TraceBackY - s_.TraceNextY);
                        // Three points on a line have no vertex: that try fails as a key would.
                        const double vertexT =
                            denominator != 0
                                ? s_.TracePrevT + sub * (s_.TraceNextY - s_.TraceBackY) / denominator
                                : std::numeric_limits<double>::quiet_NaN();
                        if (const std::optional<double> v = at(vertexT); v && std::abs(*v) < 1e-160) {
                            if (*v == 0 && rootAt(vertexT, 0)) {
                                s_.RootT = vertexT;
                                s_.RootY = 0;
                                s_.Phase = SolvePhase::RootFound;
                            } else if (*v != 0 && rootAt(vertexT, *v)) {
                                shortenedT(vertexT, *v);
                            }
                        }
                        if (std::abs(s_.TraceNextY) > 100 && refinements > 2)
                            break;
                        if (!s_.rootWaits()) {
                            refinements += 1;
                            sub /= 10;
                            backUp();
                        }
                    }
                } else if (width <= std::abs(2 * sub) && s_.TraceNextY == s_.TracePrevY) {
                    turningPoint();
                    if (countersExceed())
                        return;
                    s_.PrecisionRuns += 1;
                    if (s_.PrecisionRuns >= MaxPrecisionRuns) {
                        s_.Phase = SolvePhase::Flat;
                        break;
                    }
                } else {
                    s_.PrecisionRuns = 0;
                }
            }
            // B. A root found waits for the march to register it.
            if (countersExceed())
                return;
            if (s_.rootWaits())
                break;
            // C. Advance.
            s_.StepBroken = false;
            if (bounded() && (s_.TraceNextT == table_.lower() || s_.TraceNextT == table_.upper()))
                break;
            previousSlope = s_.TraceNextY - s_.TracePrevY;
            if (!backedUp) {
                s_.TraceBackT = s_.TracePrevT;
                s_.TraceBackY = s_.TracePrevY;
                s_.TracePrevT = s_.TraceNextT;
                s_.TracePrevY = s_.TraceNextY;
            }
            backedUp = false;
            s_.TraceNextT = s_.TraceNextT + sub;
            if (bounded()) {
                if (cutToBounds(cutBacks))
                    break;
                stepOverPoints();
                for (int r = domain::FirstIntervalRow; r < domain::Rows; ++r) {
                    if (!table_.inUse(r))
                        continue;
                    const double a = table_(r, domain::col::From), b = table_(r, domain::col::To);
                    if (s_.TracePrevT <= a && s_.TraceNextT > a) {
                        s_.TraceNextT = b + sub;
                        s_.StepBroken = true;
                    } else if (s_.TracePrevT >= b && s_.TraceNextT < b) {
                        s_.TraceNextT = a + sub;
                        s_.StepBroken = true;
                    }
                }
            }
            if (refinements > 16 || s_.TracePrevT == s_.TraceNextT) {
                // T no longer moves.
                if (std::abs(s_.TraceNextY) < 1e-8 && rootAt(s_.TraceNextT, s_.TraceNextY)) {
                    s_.Phase = SolvePhase::RootFound;
                    polishAt(s_.TraceNextT, shown_);
                }
                break;
            }
            if (s_.StepBroken)
                ++s_.BreakCount;
            evalT = s_.TraceNextT;
            step += 1;
            if (hooks_.progress)
                hooks_.progress(step);
        }
    }
    // Closing check.
    if (!s_.rootWaits()) {
        if (const std::optional<double> y = at(s_.TracePrevT); y && std::abs(*y) < Eps11 && rootAt(s_.TracePrevT, *y)) {
            s_.RootT = s_.TracePrevT;
            s_.RootY = *y;
            s_.foundRoot();
        }
    }
    s_.TraceBackT = saved[0];
    s_.TraceBackY = saved[1];
    s_.TracePrevT = saved[2];
    s_.TracePrevY = saved[3];
    s_.TraceNextT = saved[4];
    s_.TraceNextY = saved[5];
}

// T cut to the shortest decimal prefix that still tells the two points apart, its exponent
// kept, and lengthened a character at a time until the polish accepts a root there.
void RootMarch::shortenedT(double vertexT, double vertexY)
{
    const std::string p = numeric::Str(s_.TracePrevT);
    const std::string n = numeric::Str(s_.TraceNextT);
    // The vertex stands should no polish find anything better.
    s_.RootT = vertexT;
    s_.RootY = vertexY;
    for (size_t j = 1; j + 5 <= p.size(); ++j) {
        if (p.compare(0, j, n, 0, j) == 0)
            continue;
        size_t k = 0;
        for (size_t i = 1; i <= 5 && i <= p.size(); ++i)
            if (p[p.size() - i] == 'E' || p[p.size() - i] == 'e')
                k = i;
        const std::string text = p.substr(0, j) + (k > 0 ? p.substr(p.size() - k) : std::string());
        const double t = numeric::Val(text).value_or(0);
        // The vertex is a root whatever the polish finds, unless an evaluation fails.
        s_.Phase = SolvePhase::RootFound;
        refiner_.polish(t, shown_);
        if (s_.rootWaits())
            return;
    }
}

}  // namespace calc
