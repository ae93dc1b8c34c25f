// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/solving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "calc/key_codes.h"
#include "calc/palette.h"
#include "calc/solver/graph_tracer.h"
#include "calc/solver/root_march.h"
#include "calc/solver/root_refiner.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const BadStartValue = "  Not work with Initial T value  - better adjust it !  ";
const char* const NoAnswer = "     find no answer ";
const char* const NoDomainWorks = "  No Domain Works !  ";
const char* const NotAtInitialT = "  Not work with Initial T value  - better adjust it ???  ";
constexpr int CircleCurve = 37;

const char* const AtMemory = " 0 :   Ans T  at Mem  # ";          // found by "="
const char* const FromMemory = " 0 :   Ans T from Mem  # ";        // found by "solve"
const char* const FromMemoryFirst = " 0 :   Ans T  from Mem  # ";   // "solve" before any "=" found one
const char* const NoMemory = " 0 :   Ans T = ";                    // every memory holds a value
const char* const Infinite = " +-Infinity ?";
constexpr int FormulaGap = 19;  // blanks between the formula line and the caption of "="

// Beyond this the product of two values of f would leave the doubles.
constexpr double FarValue = 1e151;

constexpr size_t answerT(int j) { return static_cast<size_t>(2 * j - 1); }
constexpr size_t answerY(int j) { return static_cast<size_t>(2 * j); }

// Two roots agree when they are equal, within a relative 10^-13 (a root settled from two
// brackets may differ in its 14th digit), or within one unit of the last digit that the root
// just found is sure of: they are one root then.
bool sameRoot(double root, double spread, double t)
{
    return t == root || std::abs(root / (root - t)) > 1e13 || std::abs(root - t) < 1.5 * spread;
}

}  // namespace

Solving::Step::Step(CalcState& s) : state(s) { state.engine.setWindowFacts(state.facts()); }

Solving::Step::~Step() { state.applyEngineOutcome(); }

Solving::Solving(CalcState& state, Hooks hooks) : s_(state), engine(state.engine), solver(state.solver), hooks_(std::move(hooks)) {}

size_t Solving::entryRow() const { return static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1)); }

Evaluation Solving::formula() { return s_.formulaOf(entryRow(), hooks_.replayed); }

// ---- the domain analysis: it replays parts of the formula's keys, silently, in a copy of the engine

void Solving::analyseDomain()
{
    const Step step(s_);
    if (engine.state().EntryIndex == static_cast<int16_t>(WorkingRow) && s_.graph.GraphMode.number() > 1 &&
        solver.DomainTable.preset(s_.graph.DemoNumber.number()))
        return;
    const size_t r = entryRow();
    KeyEngine scratch = engine.startDomainAnalysis(r);
    std::vector<int16_t> codes;
    for (int p = 0; p <= lastCodePosition(engine.state().EntryTable[r]); ++p)
        codes.push_back(codeAt(engine.state().EntryTable[r], p));

    // The analysis replays in a copy of the engine: the user's work, T and the solve in hand
    // stay as they are, whatever its replays run into.
    const std::function<void()>& replayed = hooks_.replayed;
    domain::Analysis analysis(solver.DomainTable, std::move(codes),
                              {[&](int first, int last, double at, bool equals) {
                                   if (replayed)
                                       replayed();
                                   return scratch.replaySpan(first, last, at, equals);
                               },
                               [&](int end) {
                                   if (replayed)
                                       replayed();
                                   scratch.replayUpTo(end);
                                   return domain::TrigModes{scratch.state().DegreeMode, scratch.state().HypOn, scratch.state().ArcOn};
                               }},
                              engine.state().Big13, engine.state().Eps11);
    const bool crossed = analysis.run();
    engine.domainAnalysed();
    // The solver's own message: it shows in every state, the silent one included.
    if (crossed)
        hooks_.tell(NoDomainWorks);
}

// ---- the "solve" key: the march from the entry's T value up and down

RootRefiner Solving::refiner() { return RootRefiner(solver, formula(), domainFactsOf(solver.DomainTable)); }

RootMarch Solving::march()
{
    MarchHooks hooks;
    hooks.finish = [this] { finishRoot(); };
    hooks.write = [this] {
        writeAnswer();
        return solver.AnswerDup;
    };
    hooks.count = [this] { countAnswer(); };
    // The count shows until the next replay shows the row's start value.
    hooks.progress = [this](int steps) { engine.setReadout(std::to_string(steps)); };
    return RootMarch(solver, formula(), solver.DomainTable, solver.MarchDomainErrors, std::move(hooks));
}

void Solving::marchSolve(bool bounded)
{
    const Step step(s_);
    if (!bounded)
        engine.forgetFailure();
    const bool started = bounded ? march().solveDomain(engine.state().InitialT.number()) : march().solveUpDown(engine.state().InitialT.number());
    if (!started)
        hooks_.tell(BadStartValue);
}

void Solving::solveEntry()
{
    const Step step(s_);
    const size_t r = entryRow();
    engine.solveStarting();
    solver.resetPhase();
    analyseDomain();
    marchSolve(solver.DomainTable.bounded());

    const bool answered = solver.AnswerCount > 0;
    if (answered)
        placeAnswers();
    engine.solveEnded(r, answered ? solver.AnswerCaption + " : " + std::to_string(solver.AnswerCount) + " Ans."
                                  : engine.state().EquationText + NoAnswer, answered);
    solver.AnswerCount = 0;
}

// ---- the solve that "=" starts when a new value of T brackets a root

void Solving::finishRoot()
{
    const Step step(s_);
    if (refiner().finish())
        engine.rootFinished();
}

bool Solving::crossesAtNewT(const KeyEngine& engine, size_t r, double f)
{
    const double previous = engine.state().EntryTable[r][column::PreviousY].number();
    const bool signChanged = (previous < 0 && f > 0) || (previous > 0 && f < 0);
    return signChanged && std::abs(f) < FarValue && std::abs(previous) < FarValue;
}

Solving::NewT Solving::newTSolve(const KeyEngine& engine, size_t r, double f)
{
    if (f == 0)
        return NewT::Root;
    if (std::abs(f) < engine.state().Eps13)
        return NewT::Polish;
    return crossesAtNewT(engine, r, f) ? NewT::Bisect : NewT::None;
}

void Solving::solveAtNewT(size_t r, double f, NewT kind)
{
    const Step step(s_);
    const std::string shown = engine.faces().Readout.Caption();
    if (kind == NewT::None)
        return;
    solver.AnswerFormula = engine.state().FormulaText;
    if (kind == NewT::Root) {
        solver.Phase = SolvePhase::RootFound;
        solver.RootT = engine.state().EvalT.number();
        solver.RootY = 0;
        solver.AutoSolved = true;
        finishRoot();
        writeAnswer();
        countAnswer();
        solver.resetPhase();
        solver.AnswerCount = 0;
        return;
    }
    engine.beginSilentWork();
    solver.AutoSolved = true;
    // A small f is a root only at f's own scale; else a change of sign since the previous T
    // is bisected as ever.
    if (kind == NewT::Polish && !refiner().rootAt(engine.state().EvalT.number(), f))
        kind = crossesAtNewT(engine, r, f) ? NewT::Bisect : NewT::None;
    if (kind == NewT::Polish) {
        // The new T is a root whatever the polish finds, unless an evaluation fails.
        solver.Phase = SolvePhase::RootFound;
        // The new T itself stands should the polish find nothing better.
        solver.RootT = engine.state().EvalT.number();
        solver.RootY = f;
        refiner().polish(engine.state().EvalT.number(), f);
        if (solver.RootY != 0)
            finishRoot();
        if (solver.rootWaits()) {
            writeAnswer();
            countAnswer();
        }
        if (engine.state().FormulaText.empty() || !solver.rootWaits())
            engine.showFormulaLine(solver.AnswerFormula);
    } else if (kind == NewT::Bisect) {
        const auto& row = engine.state().EntryTable[r];
        solver.TracePrevT = row[column::InitialT].number();
        solver.TraceNextT = row[column::PreviousT].number();
        solver.TracePrevY = f;
        solver.TraceNextY = row[column::PreviousY].number();
        solver.resetPhase();
        // Each solve bisects afresh.
        solver.CrossCount = 0;
        analyseDomain();
        refiner().cross();
        if (solver.rootWaits()) {
            finishRoot();
            writeAnswer();
            countAnswer();
        }
    }
    endAutoSolve(shown);
}

void Solving::endAutoSolve(const std::string& shown)
{
    solver.resetPhase();
    solver.AnswerCount = 0;
    engine.autoSolveEnded(shown);
}

// ---- the answer registry: each root found is kept with its entry, ordered by how close f is
// to 0 there, and the roots of a solve are stored in memories that hold 0 and named in the caption

void Solving::writeAnswer()
{
    const Step step(s_);
    if (!solver.rootWaits())
        return;
    const size_t r = entryRow();
    // The answers are columns 1 (answerT(1)) to answerY(MaxAnswers) of the row.
    std::vector<Variant> row(engine.state().EntryTable[r].begin(), engine.state().EntryTable[r].begin() + answerY(MaxAnswers) + 1);
    const int n = std::clamp(static_cast<int>(engine.state().EntryTable[r][column::AnswerCount].number()), 0, MaxAnswers);
    int count = n;
    solver.AnswerDup = false;
    if (n == 0) {
        row[answerT(1)] = solver.RootT;
        row[answerY(1)] = solver.RootY;
        count = 1;
    } else {
        for (int j = 1; j <= n && !solver.AnswerDup; ++j) {
            solver.AnswerDup = sameRoot(solver.RootT, solver.RootSpread, row[answerT(j)].number());
        }
        if (!solver.AnswerDup) {
            int place = n + 1;
            for (int k = 1; k <= n; ++k) {
                if (std::abs(solver.RootY) <= std::abs(row[answerY(k)].number())) {
                    place = k;
                    break;
                }
            }
            // The answers from `place` on move up a place; one in the last place is lost.
            if (place <= MaxAnswers) {
                for (int j = std::min(n, MaxAnswers - 1); j >= place; --j) {
                    row[answerT(j + 1)] = row[answerT(j)];
                    row[answerY(j + 1)] = row[answerY(j)];
                }
                row[answerT(place)] = solver.RootT;
                row[answerY(place)] = solver.RootY;
            }
            if (n < MaxAnswers)
                count = n + 1;
        }
    }
    if (!solver.AnswerDup)
        engine.keepAnswers(r, std::vector<Variant>(row.begin() + 1, row.end()), count);
    engine.showOnDisplay(solver.RootY);
}

std::vector<int> Solving::freeMemories(int n) const
{
    const auto holdsZero = [this](int m) { return engine.state().Memories[static_cast<size_t>(m)] == 0; };
    std::vector<int> found;
    for (int first = 1; first + n - 1 <= MemoryCount; ++first) {
        int m = first;
        while (m < first + n && holdsZero(m))
            ++m;
        if (m == first + n) {
            for (int j = first; j < first + n; ++j)
                found.push_back(j);
            return found;
        }
        first = m;  // no row of n starts before the memory that broke this one
    }
    for (int m = 1; m <= MemoryCount && static_cast<int>(found.size()) < n; ++m)
        if (holdsZero(m))
            found.push_back(m);
    return found;
}

// The root goes to memory m as the memory keys store the display: the list scrolls to show m,
// the row's "c" clears it and its store key adds the root's text.
void Solving::storeRoot(int m, double root)
{
    const std::string shown = engine.faces().Readout.Caption();
    const int top = m > 4 ? m - 4 : 0;
    engine.scrollMemories(top);
    {
        const Step step(s_);
        engine.MMMsub_Click(m - top);
    }
    engine.showOnDisplay(root);
    {
        const Step step(s_);
        engine.MMMin_Click(m - top);
    }
    engine.setReadout(shown);
}

void Solving::countAnswer()
{
    const Step step(s_);
    refiner().round();
    if (solver.AnswerCount >= MaxSolveAnswers)
        return;
    const auto end = solver.AnswerList.begin() + 1 + solver.AnswerCount;
    if (std::any_of(solver.AnswerList.begin() + 1, end, [this](double t) { return sameRoot(solver.RootT, solver.RootSpread, t); })) {
        solver.RootSpread = 0;
        return;
    }
    ++solver.AnswerCount;
    solver.AnswerList[static_cast<size_t>(solver.AnswerCount)] = solver.RootT;
    if (solver.AutoSolved)
        placeAnswers();
    solver.resetPhase();
    solver.RootSpread = 0;  // the next root is settled afresh
}

void Solving::placeAnswers()
{
    const Step step(s_);
    const int n = std::clamp<int>(solver.AnswerCount, 0, MaxSolveAnswers);
    if (n == 0)
        return;
    const std::vector<int> memories = freeMemories(n);
    engine.scrollMemories(0);
    for (size_t i = 0; i < memories.size(); ++i)
        storeRoot(memories[i], solver.AnswerList[i + 1]);
    solver.StoredIn.insert(solver.StoredIn.end(), memories.begin(), memories.end());

    const double first = solver.AnswerList[1];
    const std::string& text = engine.state().EntryText[entryRow()];
    std::string caption;
    if (solver.AutoSolved && !solver.AnswerFormula.empty())
        caption = solver.AnswerFormula + std::string(FormulaGap, ' ');
    caption += text;
    if (memories.empty()) {
        caption += NoMemory + numeric::CStr(first);
    } else {
        caption += (solver.AutoSolved ? AtMemory : solver.AnswerFormula.empty() ? FromMemoryFirst : FromMemory) +
                   std::to_string(memories.front());
        // Memories that are no row are each named.
        const bool row = memories.back() - memories.front() + 1 == n;
        for (size_t i = 1; !row && i < memories.size(); ++i)
            caption += ", " + std::to_string(memories[i]);
    }
    if (std::abs(first) > 1e33)
        caption += Infinite;
    solver.AnswerCaption = caption;
    engine.answersPlaced(caption);
}

// ---- the graph page's trace

bool Solving::traceGraph(ui::Canvas& screen, ui::Canvas* paper)
{
    const Step step(s_);
    GraphState& graph = s_.graph;
    const size_t r = entryRow();
    graph.DemoPass = token::CircleDn;
    const bool circle = graph.DemoNumber == CircleCurve && graph.GraphMode.number() > 1;
    for (int pass = 0; pass < (circle ? 2 : 1); ++pass) {
        if (circle) {
            graph.DemoPass = static_cast<int16_t>(token::CircleDn + pass);
            engine.traceCirclePass(r, graph.DemoPass);
        }
        for (int direction = 1; direction <= 2; ++direction) {
            engine.beginSilentWork();
            if (!circle) {
                const Step cancel(s_);
                engine.Cancel_Click();
            }
            solver.TracePrevT = engine.state().InitialT.number();
            engine.traceFrom(solver.TracePrevT);
            const std::optional<double> start = s_.silentValue(r, solver.TracePrevT, hooks_.replayed);
            if (!start) {
                engine.failed();
                hooks_.tell(NotAtInitialT);
                return false;
            }
            solver.TracePrevY = *start;
            if (direction == 2)
                solver.TraceStep = -solver.TraceStep;
            solver.CrossCount = 0;
            traceOneDirection(screen, paper);
        }
    }
    return true;
}

void Solving::traceOneDirection(ui::Canvas& screen, ui::Canvas* paper)
{
    const Step step(s_);
    GraphState& graph = s_.graph;
    engine.useEntry(entryRow());
    analyseDomain();
    const GraphView view{graph.GraphScale.number(), graph.GraphOriginX.number(), graph.GraphOriginY.number(), graph.GraphMode.number() >= 1};
    GraphTracer tracer(solver.DomainTable, formula(), view, screen, paper);
    tracer.traceDirection(solver.TracePrevT, solver.TracePrevY, solver.TraceStep);
    engine.beginSilentWork();
    solver.TraceCount = tracer.TraceCount;
    solver.StepBroken = tracer.StepBroken;
    solver.TracePrevT = tracer.TracePrevT;
    solver.TracePrevY = tracer.TracePrevY;
    solver.TraceNextT = tracer.TraceNextT;
    solver.TraceNextY = tracer.TraceNextY;
    solver.TraceBackT = tracer.TraceBackT;
    solver.TraceBackY = tracer.TraceBackY;
    graph.SegX1 = tracer.SegX1;
    graph.SegY1 = tracer.SegY1;
    graph.SegX2 = tracer.SegX2;
    graph.SegY2 = tracer.SegY2;
}

}  // namespace calc
