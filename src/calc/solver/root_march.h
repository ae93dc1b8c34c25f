// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The root march: from the start value of T up and then down with a growing step, watching
// each new point for a zero, a change of sign, a turning point and a stretch where f stops
// changing; and the continuation that re-marches such a stretch with a finer step. f comes
// through the evaluation given and the domain from its table, so any function can be solved.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "calc/solver/domain_table.h"
#include "calc/solver/root_refiner.h"
#include "calc/solver/solver_state.h"

namespace calc {

// What the march does with a root it found, and how it shows its progress. Left empty, the
// finishing is the refiner's, nothing is written, and counting a root resets the phase.
struct MarchHooks {
    std::function<void()> finish;        // rounds and finishes RootT before it is recorded
    std::function<bool()> write;         // keeps RootT with the entry; true for a duplicate
    std::function<void()> count;         // registers RootT for the solve; the phase is reset after
    std::function<void(int)> progress;   // the steps made in the direction or pass
};

// The bisection, polish and finishing that the march hands its roots to read the same table.
DomainFacts domainFactsOf(const domain::Table& table);

class RootMarch {
public:
    // domainErrors counts the domain errors f's keys raised; the march clears it and reads it.
    RootMarch(MarchState& state, Evaluation f, const domain::Table& table, int16_t& domainErrors,
              MarchHooks hooks = {});
    // Its refiner and hooks evaluate through this march: it stays where it was made.
    RootMarch(const RootMarch&) = delete;
    RootMarch& operator=(const RootMarch&) = delete;

    // The solve from initialT on a domain without bounds (steps of 0.01) or within the table's
    // bounds (steps sized from the distance to them). False, and no march, when f cannot be
    // evaluated at initialT.
    bool solveUpDown(double initialT);
    bool solveDomain(double initialT);

    // Why a direction ended.
    enum class End {
        Steps,          // it made MaxSteps steps
        DomainErrors,   // f's keys raised MaxDomainErrors domain errors
        FarValue,       // |f| reached 10^100
        Registrations,  // it registered MaxRegistrations roots
        Counters,       // the bisections, the broken steps or the continuations exceeded theirs
        LateCrossing,   // a change of sign on its last step: a root found there is not registered
        Flat,           // the third flat stretch in a row
        OnBound,        // it stood on a bound of the domain
        CutBack,        // the step was cut back to the bounds once too often
    };

    // The march of one direction: TraceStep's sign, from TracePrevT to TraceNextT; previousSlope
    // is f's change on the way to TracePrevT from TraceBackT, 0 where none was read.
    End marchDirection(double previousSlope = 0);
    // A root where f touches 0 between the last three points of the march.
    void turningPoint();
    // The continuation over a stretch where f did not change, from TraceBackT with a tenth of
    // the step; the six point fields are as they were afterwards unless it gave up early.
    void continueFlat();

    int evaluations() const { return evaluations_ + refiner_.evaluations(); }
    // Why the last direction of a solve ended.
    End lastEnd() const { return lastEnd_; }

    static constexpr int MaxSteps = 240;
    static constexpr int MaxRegistrations = 3;  // per direction
    static constexpr int MaxDomainErrors = 7;
    static constexpr int MaxBreaks = 44;
    static constexpr int MaxModes = 7;
    static constexpr int MaxPrecisionRuns = 3;  // flat stretches in a row end the direction
    static constexpr int MaxTurnPasses = 32;
    static constexpr int MaxModePasses = 18;
    static constexpr int MaxModeSteps = 22;
    static constexpr int MaxRefinements = 33;
    static constexpr int MaxEdgePasses = 128;  // halvings towards the edge before a pole
    // Roots found over a long turn and looked for again from its back point, each time with
    // the steps restarting.
    static constexpr int MaxBackUps = 12;

private:
    struct Point {
        double t, y;
    };
    bool start(double initialT, bool bounded);
    void march(double initialT);
    // f at t; a failure, a value that is not finite or a T that is not finite resets the phase.
    std::optional<double> at(double t);
    // Every value read, the march's and its refiner's, shows on the display.
    void show(double y);
    bool countersExceed() const;
    bool bounded() const { return table_.bounded(); }
    // The singular points that the step from TracePrevT to TraceNextT meets: it stops short of
    // one, or goes over it when it stopped short before.
    void stepOverPoints();
    // t is where the march stops just short of a singular point.
    bool nextToSingularPoint(double t) const;
    // f failed there: the change of sign between the last point read and the edge of where f
    // reads, next to a pole whose side refuses its last values.
    void crossingBeforeEdge();
    // True when the step had to be cut back to the bounds once too often.
    bool cutToBounds(int& cutBacks);
    void shortenedT(double vertexT, double vertexY);
    // f is zero at t at its own scale (RootRefiner::rootAt); a 0 is, unless f came to it by
    // underflowing.
    bool rootAt(double t, double y, std::optional<RootRefiner::Reading>* across = nullptr);
    void polishAt(double t, double f0);
    void registerRoot();

    MarchState& s_;
    Evaluation f_;
    const domain::Table& table_;
    int16_t& domainErrors_;
    MarchHooks hooks_;
    RootRefiner refiner_;
    double shown_ = 0;  // f as the display last showed it: 0 after a failure
    double lastNonzero_ = 0;  // |f| at the last value read that was not 0
    int evaluations_ = 0;
    End lastEnd_ = End::Steps;
};

}  // namespace calc
