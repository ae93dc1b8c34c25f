// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's state that its keys and its long work change: the user's engine, and what
// the solver, the graph page and the aids keep beside it. The window holds one; a solve, a
// graph or an aid works on a copy of it off the window's thread, and what the work changed then
// becomes the window's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "calc/assist/assist_state.h"
#include "calc/engine/formula.h"
#include "calc/engine/key_engine.h"
#include "calc/solver/root_refiner.h"
#include "calc/solver/solver_state.h"

namespace calc {

class CalcState {
public:
    // The user's work: the keys act on it and the controls show its face.
    KeyEngine engine;
    // What the solve, the graph page and the calculus aids keep between their keys.
    SolverState solver;
    GraphState graph;
    AssistState aids;

    // What the keys read of the window's own state, given to the engine with each action.
    WindowFacts facts() const;
    // Takes what the engine has gathered for the window: the graph, the root memory and the end
    // of the solve in hand (CA) take their part at once; the messages, the widths, the cover
    // timer and the solve "=" waits for are kept for the window. The engine then reads the facts
    // as they now stand.
    void applyEngineOutcome();
    // What the window has yet to do of the outcomes taken, handed over whole.
    KeyOutcome takeWindowPart() { return std::exchange(windowPart_, {}); }
    // The solve "=" waits for, handed over once.
    std::optional<SolveRequest> takeSolve() { return std::exchange(windowPart_.solve, std::nullopt); }
    void solveCleared();
    // What a job did on a copy of this state, which it left as `after`: the user's engine (the
    // calculation in hand and the figures the job wrote), the solver's and the graph's state
    // become the job's, and what it has for the window follows what this state has yet to do.
    // The aids' state, which no job writes, stays.
    void takeWork(CalcState&& after);

    // f of `row`, evaluated silently by its translation, as it stands when the work starts;
    // `replayed` runs at each evaluation (KavoCalc::onFormulaReplay).
    Evaluation formulaOf(size_t row, const std::function<void()>& replayed);
    // f of `row` at t, silently; empty when the row holds no formula or a key failed.
    std::optional<double> silentValue(size_t row, double t, const std::function<void()>& replayed);

private:
    KeyOutcome windowPart_;
    void keepForWindow(KeyOutcome&& outcome);
    // The translation of the row's formula: the last one made, unless its keys or setting
    // changed since. A copy of the state shares it: a formula's program never changes.
    std::shared_ptr<const Formula> translation(size_t row);
    std::shared_ptr<const Formula> lastTranslation_;
    // A silent value of f, with what the solve in hand learns from it. `known` keeps the values
    // the program gave in the work in hand, where they depend on T alone: a march comes back to
    // the same T again and again.
    using KnownValues = std::unordered_map<uint64_t, double>;
    std::optional<double> silentValue(const Formula& f, double t, KnownValues* known);
};

}  // namespace calc
