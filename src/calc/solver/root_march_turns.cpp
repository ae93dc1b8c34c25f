// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The march's closer looks: the valley at a turning point, and the finer pass over a flat stretch.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

#include "calc/rounding.h"
#include "calc/solver/root_march.h"
#include "calc/solver/root_march_internal.h"
#include "numeric/text.h"

namespace calc {

using march::Eps11;
using march::Eps13;
using march::FarValue;
using march::opposite;

namespace {

constexpr double TurnFar = 1e50;     // |f| from which the turning-point search gives up
constexpr double FlatFloor = 1000;   // a valley's floor over its walls' rise that reaches no 0

// A change of sign is bisected from Searching alone: a root waiting gives way to it. After a
// flat end the continuation's change of sign is blocked with the rest.
void beforeModeCrossing(RootState& s)
{
    if (s.Phase == SolvePhase::Flat)
        s.Phase = SolvePhase::Blocked;
    else if (s.Phase == SolvePhase::RootFound)
        s.resetPhase();
}

}  // namespace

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
