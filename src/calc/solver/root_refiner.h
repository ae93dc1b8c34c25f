// Pinning a root down and tidying it: the bisection of a bracket, the polish by a fine scan
// around a candidate, the rounding and finishing of a root. f comes through the
// evaluation given and the domain through DomainFacts, so any function can be solved.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/solver/solver_state.h"

namespace calc {

// f at a value of T; nothing where f cannot be evaluated. It may be told beforehand the values
// of T a method will ask for next, in order, and work them out together: a method still asks
// for each value, and may stop asking at any one.
class Evaluation {
public:
    using One = std::function<std::optional<double>(double t)>;
    using Ahead = std::function<void(std::span<const double> ts)>;

    Evaluation() = default;
    template <class F>
        requires std::is_invocable_r_v<std::optional<double>, F&, double> &&
                 (!std::is_same_v<std::remove_cvref_t<F>, Evaluation>)
    Evaluation(F f) : one_(std::move(f))  // NOLINT(google-explicit-constructor)
    {
    }
    Evaluation(One one, Ahead ahead) : one_(std::move(one)), ahead_(std::move(ahead)) {}

    std::optional<double> operator()(double t) const { return one_(t); }
    void expect(std::span<const double> ts) const
    {
        if (ahead_ && !ts.empty())
            ahead_(ts);
    }
    // f seen through `one`, which calls this one, told what comes as this one is.
    Evaluation through(One one) const { return {std::move(one), ahead_}; }

private:
    One one_;
    Ahead ahead_;
};

// A scan's points, told ahead to f in runs that double as the scan goes on: most scans end
// within a few points, some run the whole way. point(k) is empty where the scan would stop
// before point k.
class ScanAhead {
public:
    ScanAhead(const Evaluation& f, int last, std::function<std::optional<double>(int k)> point)
        : f_(f), last_(last), point_(std::move(point))
    {
    }
    void reach(int k);  // before point k is asked for

private:
    static constexpr int FirstRun = 16;
    const Evaluation& f_;
    int last_;
    std::function<std::optional<double>(int k)> point_;
    int told_ = 0;
};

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

    // Bisects the bracket TracePrevT..TraceNextT, whose f values have opposite signs.
    void cross();
    // Scans around the candidate in steps of 10^-5 while |f| stays at most |f0|, f0 being f
    // there, and takes the middle of the stretch.
    void polish(double candidate, double f0);
    // Replaces RootT by a rounder value where f stays as small, or cuts its floating-point noise.
    void round();
    // Takes RootT as far as f's values tell it: to the value of T nearest the root that the
    // evaluation tells apart, then to the digits that f's values vouch for (RootSpread).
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
    static constexpr int MaxSettleSteps = NewtonSteps + 2 * NeighbourSteps + 1;  // and the rounded root

private:
    // f near a root r as s·d + c·d², d = T - r, and how far f strays from that: fitted on r ± h.
    struct LocalModel {
        double s = 0, c = 0;
        double noise = 0;   // the largest departure of f from the model within h of r
        double spread = 0;  // how far from r the root may lie, by the model
    };
    std::optional<LocalModel> modelAt(double r, double fr, double h, std::vector<std::pair<double, double>>& read);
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
