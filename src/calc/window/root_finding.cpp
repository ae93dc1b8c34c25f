// The calculator's side of the root finder: its routines on the entry in use, and the solve
// that "=" starts when a new value of T brackets a root.
#include <algorithm>
#include <cmath>

#include "calc/window/kavocalc.h"
#include "calc/solver/root_march.h"
#include "calc/solver/root_refiner.h"

namespace calc {

namespace {

// Beyond this the product of two values of f would leave the doubles.
constexpr double FarValue = 1e151;

}  // namespace

DomainFacts KavoCalc::domainFacts() const { return domainFactsOf(solver.DomainTable); }

RootRefiner KavoCalc::refiner()
{
    const auto row = static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1));
    return RootRefiner(solver, formulaOf(row), domainFacts());
}

void KavoCalc::bisectRoot() { refiner().cross(); }

void KavoCalc::polishRoot(double f) { refiner().polish(engine.EvalT.number(), f); }

void KavoCalc::roundRoot() { refiner().round(); }

void KavoCalc::finishRoot()
{
    const EngineAction action(*this);
    if (refiner().finish()) {
        engine.EvalT = engine.InitialT;
        engine.saveEqnState();
    }
}

void KavoCalc::solveAtNewT(size_t r, double f)
{
    const EngineAction action(*this);
    const auto& row = engine.EntryTable[r];
    const std::string shown = engine.face.Readout.Caption();
    if (f == 0) {
        solver.AnswerFormula = engine.FormulaText;
        solver.Phase = SolvePhase::RootFound;
        solver.RootT = engine.EvalT.number();
        solver.RootY = 0;
        solver.AutoSolved = true;
        finishRoot();
        writeAnswer();
        countAnswer();
        solver.resetPhase();
        solver.AnswerCount = 0;
        return;
    }
    if (std::abs(f) < engine.Eps13) {
        solver.AnswerFormula = engine.FormulaText;
        // The new T is a root whatever the polish finds, unless an evaluation fails.
        solver.Phase = SolvePhase::RootFound;
        engine.EqnState = eqn::Silent;
        solver.AutoSolved = true;
        // The new T itself stands should the polish find nothing better.
        solver.RootT = engine.EvalT.number();
        solver.RootY = f;
        // The polish may scan thousands of values of T.
        showBusy(true);
        polishRoot(f);
        if (solver.RootY != 0)
            finishRoot();
        if (solver.rootWaits()) {
            writeAnswer();
            countAnswer();
        }
        showBusy(false);
        if (engine.FormulaText.empty() || !solver.rootWaits())
            engine.face.lblFormula.setCaption(solver.AnswerFormula);
        endAutoSolve(shown);
        return;
    }
    const double previous = row[column::PreviousY].number();
    const bool signChanged = (previous < 0 && f > 0) || (previous > 0 && f < 0);
    if (!signChanged || std::abs(f) >= FarValue || std::abs(previous) >= FarValue)
        return;
    solver.TracePrevT = row[column::InitialT].number();
    solver.TraceNextT = row[column::PreviousT].number();
    solver.TracePrevY = f;
    solver.TraceNextY = previous;
    solver.AnswerFormula = engine.FormulaText;
    solver.resetPhase();
    engine.EqnState = eqn::Silent;
    solver.AutoSolved = true;
    // Each solve bisects afresh.
    solver.CrossCount = 0;
    showBusy(true);
    analyseDomain();
    bisectRoot();
    if (solver.rootWaits()) {
        finishRoot();
        writeAnswer();
        countAnswer();
    }
    showBusy(false);
    endAutoSolve(shown);
}

void KavoCalc::endAutoSolve(const std::string& shown)
{
    solver.resetPhase();
    solver.AnswerCount = 0;
    engine.setReadout(shown);
    engine.EqnState = eqn::Complete;
}

}  // namespace calc
