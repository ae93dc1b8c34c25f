// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The solver's computations on the calculator's state they are given: the window's own for the
// steps it runs itself, or the copy a worker takes. The domain analysis, the march from the
// entry's T value or the solve of "=" at a new T, the answers registered with the entry and in
// memories, and the trace of the graph page's curve. Nothing of the window: messages go to
// `tell`, the curve to the surfaces given.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "calc/window/calc_state.h"
#include "ui/canvas.h"

namespace calc {

class RootMarch;
class RootRefiner;

class Solving {
public:
    struct Hooks {
        std::function<void()> replayed;                 // at each replay of the formula's keys
        std::function<void(const std::string&)> tell;  // a message of the solver's own
    };
    Solving(CalcState& state, Hooks hooks);

    // The domain of the formula of entry EntryIndex into DomainTable, by replays of parts of its
    // keys in copies of the engine; EqnState is Silent afterwards. The gallery's curves 37 to 41
    // take theirs from a table.
    void analyseDomain();
    // The "solve" key's work, once the window has accepted the key and shows it is busy: the
    // march from InitialT, and the answers in memories and on the formula line.
    void solveEntry();

    // What "=" at a new T where f is `f` asks: nothing, a root there, a root to polish near it,
    // or one to bisect between the previous T and this one.
    enum class NewT { None, Root, Polish, Bisect };
    static NewT newTSolve(const KeyEngine& engine, size_t row, double f);
    void solveAtNewT(size_t row, double f, NewT kind);

    // A root registered: with the entry and, shown, on the display; counted as a root of the
    // solve in hand, once (the root of "=" goes to its memory at once); and the roots of the
    // solve placed in memories that hold 0, neighbours where there are enough of them, with
    // the caption that names where they went.
    void writeAnswer();
    void countAnswer();
    void placeAnswers();

    // The graph page's curve of entry EntryIndex from its InitialT, each direction after the
    // domain analysis, onto `screen` and, while the page is printed, `paper`; false, after its
    // message, when f fails at InitialT.
    bool traceGraph(ui::Canvas& screen, ui::Canvas* paper);

private:
    void traceOneDirection(ui::Canvas& screen, ui::Canvas* paper);
    // f changed sign between the entry's previous T and the new one, both values in range.
    static bool crossesAtNewT(const KeyEngine& engine, size_t row, double f);
    // One step on the engine, as the window's handlers make them: the engine is given the
    // window's facts, and what it changed of them is taken over after.
    struct Step {
        explicit Step(CalcState& s);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        CalcState& state;
    };
    size_t entryRow() const;
    Evaluation formula();
    RootRefiner refiner();
    RootMarch march();
    void marchSolve(bool bounded);
    void finishRoot();
    void endAutoSolve(const std::string& shown);
    // Memories that hold 0 for n roots: the first n in a row, else every such memory up to n.
    std::vector<int> freeMemories(int n) const;
    void storeRoot(int m, double root);

    CalcState& s_;
    KeyEngine& engine;
    SolverState& solver;
    Hooks hooks_;
};

}  // namespace calc
