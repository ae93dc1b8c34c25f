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

DomainFacts KavoCalc::domainFacts() const { return domainFactsOf(DomainTable); }

RootRefiner KavoCalc::refiner()
{
    const auto row = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    return RootRefiner(*this, formulaOf(row), domainFacts());
}

void KavoCalc::bisectRoot() { refiner().cross(); }

void KavoCalc::polishRoot(double f) { refiner().polish(EvalT.number(), f); }

void KavoCalc::roundRoot() { refiner().round(); }

void KavoCalc::finishRoot()
{
    const EngineAction action(*this);
    if (refiner().finish()) {
        EvalT = InitialT;
        saveEqnState();
    }
}

void KavoCalc::solveAtNewT(size_t r, double f)
{
    const EngineAction action(*this);
    const auto& row = EntryTable[r];
    const std::string shown = face.Readout.Caption();
    if (f == 0) {
        AnswerFormula = FormulaText;
        Phase = SolvePhase::RootFound;
        RootT = EvalT.number();
        RootY = 0;
        AutoSolved = true;
        finishRoot();
        writeAnswer();
        countAnswer();
        resetPhase();
        AnswerCount = 0;
        return;
    }
    if (std::abs(f) < Eps13) {
        AnswerFormula = FormulaText;
        // The new T is a root whatever the polish finds, unless an evaluation fails.
        Phase = SolvePhase::RootFound;
        EqnState = eqn::Silent;
        AutoSolved = true;
        // The new T itself stands should the polish find nothing better.
        RootT = EvalT.number();
        RootY = f;
        // The polish may scan thousands of values of T.
        showBusy(true);
        polishRoot(f);
        if (RootY != 0)
            finishRoot();
        if (rootWaits()) {
            writeAnswer();
            countAnswer();
        }
        showBusy(false);
        if (FormulaText.empty() || !rootWaits())
            face.lblFormula.setCaption(AnswerFormula);
        endAutoSolve(shown);
        return;
    }
    const double previous = row[column::PreviousY].number();
    const bool signChanged = (previous < 0 && f > 0) || (previous > 0 && f < 0);
    if (!signChanged || std::abs(f) >= FarValue || std::abs(previous) >= FarValue)
        return;
    TracePrevT = row[column::InitialT].number();
    TraceNextT = row[column::PreviousT].number();
    TracePrevY = f;
    TraceNextY = previous;
    AnswerFormula = FormulaText;
    resetPhase();
    EqnState = eqn::Silent;
    AutoSolved = true;
    // Each solve bisects afresh.
    CrossCount = 0;
    showBusy(true);
    analyseDomain();
    bisectRoot();
    if (rootWaits()) {
        finishRoot();
        writeAnswer();
        countAnswer();
    }
    showBusy(false);
    endAutoSolve(shown);
}

void KavoCalc::endAutoSolve(const std::string& shown)
{
    resetPhase();
    AnswerCount = 0;
    setReadout(shown);
    EqnState = eqn::Complete;
}

}  // namespace calc
