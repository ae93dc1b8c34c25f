// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pinning a root down and tidying it: the bisection of a bracket, the polish by a fine scan
// around a candidate, the rounding and finishing of a root. f comes through the
// evaluation given and the domain through DomainFacts, so any function can be solved.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "calc/solver/solver_state.h"

namespace calc {

// f at a value of T; nothing where f cannot be evaluated.
using Evaluation = std::function<std::optional<double>(double t)>;

// What the domain says of the values of T a root search visits. Left empty, it knows of no
// bound and of nothing between two values.
struct DomainFacts {
    enum class Bracket {
        Clear,
        // An end lies outside a part's bounds or inside an excluded interval, or a singular
        // point lies strictly between the ends.
        Refused,
        // The bracket crosses an edge of an excluded interval.
        CrossesEdge,
    };
    // The whole domain's bounds.
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    std::function<Bracket(double p, double n)> bracket;
    std::function<bool(double t)> singular;  // t is a singular point
};

class RootRefiner {
public:
    RootRefiner(RootState& state, Evaluation f, DomainFacts domain = {});

    // Bisects the bracket TracePrevT..TraceNextT, whose f values have opposite signs. A root is
    // where |f| ≤ 10^-12 on a bracket 10^-13 wide, or, where f cannot come that near 0, where
    // the change of sign is narrower than T's 15 digits or two neighbouring doubles.
    void cross();
    // The same for the bracket p..n whose f values are yp and yn.
    void cross(double p, double yp, double n, double yn);
    // Whether f, reading y at t, has a root there at its own scale: y is 0, f changes sign
    // between t's neighbouring values or on the way to the bottom of its valley, or that bottom
    // is as near 0 as the noise of f's values and T's last digit let it come. A value that is
    // merely small is no root: f may only approach 0, or be steep or scaled down. A value read
    // on the way whose sign is the opposite of y's (or 0) goes to `across`.
    struct Reading {
        double t, y;
    };
    bool rootAt(double t, double y, std::optional<Reading>* across = nullptr);
    // Scans around the candidate in steps of 10^-5 while |f| stays at most |f0|, f0 being f
    // there, and takes the middle of the stretch.
    void polish(double candidate, double f0);
    // Replaces RootT by a rounder value where f stays as small, or cuts its floating-point noise.
    void round();
    // Takes RootT as far as f's values tell it: to the value of T nearest the root that the
    // evaluation tells apart (to the vertex where f touches 0), then to the digits that f's
    // values vouch for (RootSpread), where f changes sign and where it does not.
    void settle();
    // Settles and rounds the root and, while a root waits, snaps it to 0 and caps it. True
    // when it did the latter.
    bool finish();

    int evaluations() const { return evaluations_; }

    static constexpr int MaxCrossings = 7;  // bisections before the solve clears CrossCount
    static constexpr int MaxMidpoints = 707;
    static constexpr int MaxScan = 3333;  // polish steps on each side
    // Points read to settle a root's scales; a few more follow for its last steps and digits.
    static constexpr size_t MaxSettleReads = 96;
    static constexpr int NewtonSteps = 3;
    static constexpr int NeighbourSteps = 4;  // each reads both neighbours
    // The steps, the two neighbours read for each of the 14 digits that may be given up, and
    // the rounded root.
    static constexpr int MaxSettleSteps = NewtonSteps + 2 * NeighbourSteps + 2 * 14 + 1;
    // The reads of rootAt: both neighbours, the scales' points (the quick look's among them), the
    // bottom of a dip, the steps to the bottom and the five pairs of points that tell f's noise
    // there, and f at 0 next to 0.
    static constexpr int MaxRootCheck = 2 + static_cast<int>(MaxSettleReads) + 1 + NewtonSteps + 1 + 2 * 5;

private:
    // f near a root r as s·d + c·d², d = T - r, and how far f strays from that: fitted on r ± h.
    struct LocalModel {
        double origin = 0;  // r
        double scale = 0;   // h
        double s = 0, c = 0;
        double noise = 0;   // the largest departure of f from the model within h of r
        double spread = 0;  // how far from r the root may lie, by the model
        double slopeAt(double t) const { return s + 2 * c * (t - origin); }
    };
    using Reads = std::vector<std::pair<double, double>>;  // the points read while settling
    std::optional<LocalModel> modelAt(double r, double fr, double h, Reads& read);
    // f at t, read once for all the scales.
    std::optional<double> readAt(double t, Reads& read);
    bool withinDomain(double low, double high) const;
    // A quick look before the scales: f, reading y at t, is smooth over the widest of them and
    // a model through three points keeps 0 beyond it. A valley reaching down to 0 or a
    // crossing is left to the scales.
    bool plainlyAway(double t, double y, Reads& read);
    struct Fit {
        std::optional<LocalModel> resolved;  // the narrowest scale placing the root well within it
        std::optional<LocalModel> within;    // else the widest placing it within its points
        double spread = 0;                   // the widest spread of those
    };
    // The models of f about r on the scales from 10^-10 of r up, a hundredfold each time.
    Fit fitScales(double r, double fr, Reads& read);
    // Whether |f| grows beyond both ends of the bracket a..b, whose f values ya and yb have
    // opposite signs: a root's bracket does, a pole's or a jump's does not.
    bool growsAway(double a, double ya, double b, double yb);
    // Whether t, a rounder value than RootT, lies at another root of f.
    bool anotherRoot(double t);
    // A failed evaluation resets the phase, as every silent evaluation does.
    std::optional<double> at(double t);
    // A failed evaluation here leaves the phase as it was.
    std::optional<double> probe(double t);

    RootState& s_;
    Evaluation f_;
    DomainFacts domain_;
    int evaluations_ = 0;
};

}  // namespace calc
