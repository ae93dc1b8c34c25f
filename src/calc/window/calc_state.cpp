// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/calc_state.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace calc {

namespace {

// The graph the keys look at: GraphMode of the histogram mode's fitted quartic, its curve in
// the gallery, and where a new formula's graph starts.
constexpr int QuarticGraph = 5;
constexpr int QuarticCurve = 41;
constexpr int FirstScale = 900, FirstOriginX = 5000;
// The root memory CA leaves for the solve, beyond every memory.
constexpr int NoAnswerMemory = 999;

}  // namespace

WindowFacts CalcState::facts() const
{
    return {aids.AssistBusy, !(graph.GraphShown < 1), graph.GraphMode == QuarticGraph, graph.DemoNumber == QuarticCurve,
            aids.QuarticCoef};
}

void CalcState::applyEngineOutcome()
{
    KeyOutcome outcome = engine.takeOutcome();
    if (outcome.graphMode)
        graph.GraphMode = *outcome.graphMode;
    if (outcome.firstGraphView) {
        graph.GraphScale = FirstScale;
        graph.GraphOriginX = FirstOriginX;
    }
    if (outcome.resetAnswerMemory)
        solver.AnswerMem = NoAnswerMemory;
    if (outcome.cleared)
        solveCleared();
    keepForWindow(std::move(outcome));
    engine.setWindowFacts(facts());
}

void CalcState::keepForWindow(KeyOutcome&& outcome)
{
    for (EngineMessage& m : outcome.messages)
        windowPart_.messages.push_back(std::move(m));
    for (WidthRequest w : outcome.widths)
        windowPart_.width(w);
    windowPart_.coverTimer = windowPart_.coverTimer || outcome.coverTimer;
    if (outcome.solve)
        windowPart_.solve = outcome.solve;
}

void CalcState::takeWork(CalcState&& after)
{
    engine = std::move(after.engine);
    solver = std::move(after.solver);
    graph = std::move(after.graph);
    lastTranslation_ = std::move(after.lastTranslation_);
    keepForWindow(after.takeWindowPart());
}

void CalcState::solveCleared()
{
    solver.resetPhase();
    solver.PrecisionRuns = 0;
}

std::shared_ptr<const Formula> CalcState::translation(size_t row)
{
    if (!lastTranslation_ || lastTranslation_->row() != row || !lastTranslation_->translates(engine))
        lastTranslation_ = std::make_shared<const Formula>(engine, row);
    return lastTranslation_;
}

std::optional<double> CalcState::silentValue(size_t row, double t, const std::function<void()>& replayed)
{
    if (!engine.rowHoldsFormula(row))
        return std::nullopt;
    if (replayed)
        replayed();
    return silentValue(*translation(row), t, nullptr);
}

std::optional<double> CalcState::silentValue(const Formula& f, double t, KnownValues* known)
{
    const uint64_t key = std::bit_cast<uint64_t>(t);
    if (known)
        if (const auto found = known->find(key); found != known->end())
            return found->second;
    const FormulaValue v = f(t, engine, aids.QuarticCoef);
    if (known && !v.replayed)
        known->emplace(key, *v.value);
    if (!v.value)
        solver.resetPhase();
    solver.MarchDomainErrors = static_cast<int16_t>(std::min<int>(solver.MarchDomainErrors + v.after.domainErrors, INT16_MAX));
    if (v.after.cleared)
        solveCleared();
    return v.value;
}

Evaluation CalcState::formulaOf(size_t row, const std::function<void()>& replayed)
{
    if (!engine.rowHoldsFormula(row))
        return [](double) { return std::optional<double>(); };
    const std::shared_ptr<const Formula> f = translation(row);
    auto known = f->readsOnlyT() ? std::make_shared<KnownValues>() : nullptr;
    return [this, f, known, replayed](double t) {
        if (replayed)
            replayed();
        return silentValue(*f, t, known.get());
    };
}

}  // namespace calc
