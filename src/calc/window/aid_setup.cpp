// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every aid shares: the choice of the formula, the interval from memories 1 and 2 and
// its check against the domain, the evaluation of f, the recognition of a standard form and
// the frame an interval aid runs in.
#include <algorithm>
#include <cmath>

#include "calc/assist/aid_look.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/palette.h"
#include "calc/rounding.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const EqualEnds = " X of From and To be in Memory(1, 2). ";
const char* const NotContinuous = " Not Continuous and/or Some Out of Domain !!!  ";
constexpr int ResultMemory = 3;

}  // namespace

void KavoCalc::refuseAid(const char* text)
{
    MsgBox(text, ui::MsgIcon::Exclamation, text::Title);
    // A refusal ends the aid: the keys go back to the user's calculation.
    aids.AssistBusy = false;
    readyKeysAfterAid();
    engine.scrollMemories(0);
    act(&KeyEngine::MMMsub_Click, ResultMemory);
    aids.AssistReady = false;
}

void KavoCalc::endAid()
{
    aids.AssistBusy = false;
    readyKeysAfterAid();
}

bool KavoCalc::chooseAidFormula()
{
    if (engine.state().EntryIndex != 0)
        return engine.state().EntryTable[static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1))][column::LastCode]
                   .number() >= 1;
    const auto last = static_cast<size_t>(std::clamp<int>(engine.state().LastEntry, 0, EntryRows - 1));
    // The review bar may have been cleared back to the work in hand: the row it showed is
    // remembered in LastEntry.
    for (size_t r : {last, size_t{1}}) {
        if (engine.rowHoldsFormula(r)) {
            reviewEntry(static_cast<int>(r));
            engine.showEntryFormula();
            return true;
        }
    }
    return false;
}

void KavoCalc::setUpSlopeAid()
{
    const EngineAction action(*this);
    act(&KeyEngine::Cancel_Click);
    for (ui::Button* b : {&cmdIntegral, &cmdLength, &cmdXCyl, &cmdYCol, &cmdXsurf, &cmdYsurf, &cmdMinMax, &cmdVaskMode})
        b->setBackColor(aidkey::Ready);
    aids.AssistReady = true;
    if (!engine.state().EqnOpen)
        cmdTeqn_Click();
    if (!chooseAidFormula())
        refuseAid(aidtext::NoFunction);
}

void KavoCalc::setUpAid()
{
    const EngineAction action(*this);
    setUpSlopeAid();
    if (!aids.AssistReady)
        return;
    const double m1 = engine.state().Memories[1].number(), m2 = engine.state().Memories[2].number();
    if (m1 == m2) {
        refuseAid(EqualEnds);
        return;
    }
    aids.AssistFrom = m1 < m2 ? engine.state().Memories[1] : engine.state().Memories[2];
    aids.AssistTo = m1 < m2 ? engine.state().Memories[2] : engine.state().Memories[1];
    aids.AssistBusy = true;
    analyseDomain();
    solver.StepBroken = false;
    if (solver.DomainTable.bounded())
        checkAidInterval();
    engine.showEntryFormula();
    engine.setReadout("0");
    if (solver.StepBroken) {
        refuseAid(NotContinuous);
        return;
    }
    engine.rememberAidEntry();
    const std::optional<double> low = aidValue(aids.AssistFrom.number());
    const std::optional<double> high = low ? aidValue(aids.AssistTo.number()) : std::nullopt;
    if (!low || !high) {
        refuseAid(NotContinuous);
        return;
    }
    aids.YFrom = aids.MaxY = aids.MinY = *low;
    aids.MaxX = aids.MinX = aids.AssistFrom;
    aids.YTo = *high;
    if (*high > *low) {
        aids.MaxX = aids.AssistTo;
        aids.MaxY = *high;
    }
    if (*high < *low) {
        aids.MinX = aids.AssistTo;
        aids.MinY = *high;
    }
    engine.beginSilentWork();
}

// StepBroken when the aid's interval leaves the domain, holds a singular point or meets an
// excluded interval.
void KavoCalc::checkAidInterval()
{
    const EngineAction action(*this);
    const double from = aids.AssistFrom.number(), to = aids.AssistTo.number();
    if (from < solver.DomainTable.lower() || to > solver.DomainTable.upper()) {
        solver.StepBroken = true;
        return;
    }
    using domain::col::Point;
    for (int k = domain::FirstPointRow; k < domain::Rows; ++k) {
        if (solver.DomainTable.inUse(k) && from <= solver.DomainTable(k, Point) && solver.DomainTable(k, Point) <= to) {
            solver.StepBroken = true;
            return;
        }
    }
    for (int k = domain::FirstIntervalRow; k < domain::Rows; ++k) {
        if (!solver.DomainTable.inUse(k))
            continue;
        const double a = solver.DomainTable(k, domain::col::From), b = solver.DomainTable(k, domain::col::To);
        if (b >= from && a <= to) {  // the two intervals share a point, ends included
            solver.StepBroken = true;
            return;
        }
    }
}

std::optional<double> KavoCalc::aidValue(double x) { return aidValue(formulaOf(aidRow()), x); }

size_t KavoCalc::aidRow() const { return static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1)); }

std::optional<double> KavoCalc::aidValue(const Evaluation& f, double x)
{
    const size_t row = aidRow();
    const std::optional<double> y = f(x);
    // The aid works on the row it chose whatever a replay's clearing did to the review bar.
    if (engine.faces().ScrForm.Value() != static_cast<int>(row))
        reviewEntry(static_cast<int>(row));
    return y;
}

bool KavoCalc::formulaInDegrees(size_t row) const
{
    const auto& r = engine.state().EntryTable[std::min<size_t>(row, EntryRows - 1)];
    return inDegreesBefore(r, lastCodePosition(r) + 1);
}

namespace {

// One of the calculator's functions at x, silently, in the engine `e`.
std::optional<double> calcFunction(KeyEngine& e, CalcFn fn, double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const Variant v = x;
    e.forgetFailure();
    Variant r;
    switch (fn) {
    case CalcFn::Sin: r = e.sine(v); break;
    case CalcFn::Cos: r = e.cosine(v); break;
    case CalcFn::Tan: r = e.tangent(v); break;
    case CalcFn::Cot: r = e.cotangent(v); break;
    case CalcFn::Sec: r = e.secant(v); break;
    case CalcFn::Csc: r = e.cosecant(v); break;
    case CalcFn::Asin: r = e.arcSine(v); break;
    case CalcFn::Acos: r = e.arcCosine(v); break;
    case CalcFn::Atan: r = e.arcTangent(v); break;
    case CalcFn::Acot: r = e.arcCotangent(v); break;
    case CalcFn::Asec: r = e.arcSecant(v); break;
    case CalcFn::Acsc: r = e.arcCosecant(v); break;
    case CalcFn::Sinh: r = e.hyperbolicSine(v); break;
    case CalcFn::Cosh: r = e.hyperbolicCosine(v); break;
    case CalcFn::Tanh: r = e.hyperbolicTangent(v); break;
    case CalcFn::Coth: r = e.hyperbolicCotangent(v); break;
    case CalcFn::Sech: r = e.hyperbolicSecant(v); break;
    case CalcFn::Csch: r = e.hyperbolicCosecant(v); break;
    case CalcFn::Asinh: r = e.areaHyperbolicSine(v); break;
    case CalcFn::Acosh: r = e.areaHyperbolicCosine(v); break;
    case CalcFn::Atanh: r = e.areaHyperbolicTangent(v); break;
    case CalcFn::Acoth: r = e.areaHyperbolicCotangent(v); break;
    case CalcFn::Asech: r = e.areaHyperbolicSecant(v); break;
    case CalcFn::Acsch: r = e.areaHyperbolicCosecant(v); break;
    case CalcFn::CubeRoot: r = KeyEngine::cubeRoot(v); break;
    }
    if (e.state().EvalError || r.isEmpty())
        return std::nullopt;
    const std::optional<double> y = r.isString() ? e.numberOf(r.toString()) : r.toDouble();
    return y && std::isfinite(*y) ? y : std::nullopt;
}

}  // namespace

void KavoCalc::findStandardForm()
{
    const EngineAction action(*this);
    const auto row = static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1));
    RecognisedForm found;
    // The fits call the calculator's functions silently, in the formula's angle unit, in a
    // copy of the engine.
    KeyEngine scratch = engine.silentCopy();
    const bool degrees = formulaInDegrees(row);
    if (scratch.state().DegreeMode != degrees)
        scratch.showAngleUnit(degrees);
    scratch.disarmHypArc();
    found = recogniseForm({[this](double t) { return aidValue(t); },
                           [&scratch](CalcFn fn, double x) { return calcFunction(scratch, fn, x); },
                           engine.state().Memories[1].number(), engine.state().Memories[2].number(), &solver.DomainTable, degrees, engine.state().Eps11});
    aids.AssistStep = found.step;
    aids.Coef0 = found.c0;
    if (found.sampleFailed) {
        MsgBox(aidtext::NotWorking, ui::MsgIcon::Exclamation, text::Title);
        engine.scrollMemories(0);
        act(&KeyEngine::MMMsub_Click, ResultMemory);
        endAid();
        return;
    }
    for (size_t i = 0; i < found.fitParam.size(); ++i)
        if (found.fitParam[i])
            aids.FitParam[i] = *found.fitParam[i];
    if (found.form == NoForm)
        return;
    aids.FormCode = found.form;
    auto coef = [](const std::optional<double>& c) { return c ? Variant(*c) : Variant(); };
    aids.Coef1 = coef(found.c1);
    aids.Coef2 = coef(found.c2);
    aids.Coef3 = coef(found.c3);
    if (found.fitParamInt)
        aids.FitParamInt = *found.fitParamInt;
}

void KavoCalc::showAidResult(double value)
{
    engine.showComputed(numeric::CStr(value));
}

// The frame of every interval aid; aid_frame.h tells what an aid puts in.
void KavoCalc::runIntervalAid(const AidPaths& aid)
{
    const EngineAction action(*this);
    setUpAid();
    if (aid.button)
        aid.button->setBackColor(aidkey::Running);
    if (!aids.AssistReady)
        return;
    if (aid.check && !aid.check())
        return;

    std::optional<double> result;
    if (engine.state().EntryIndex == static_cast<int16_t>(WorkingRow) && aid.demonstration) {
        if (const std::optional<double> v = aid.demonstration(static_cast<int>(graph.DemoNumber.number()))) {
            // Exact answers are rounded without RoundX's noise cut: their runs of zeros or
            // nines are digits.
            result = roundDigits(aid.digits, *v);
            aids.FormCode = 0;
        }
    }
    if (!result) {
        aids.FormCode = NoForm;
        findStandardForm();
        if (!aids.AssistBusy)  // the recognition failed at a sample and has ended the aid
            return;
        if (aids.FormCode != NoForm && aid.closedForm) {
            if (std::optional<double> v = aid.closedForm(); v && std::isfinite(*v))
                result = roundDigits(aid.digits, *v);
        }
    }
    if (!result && aid.numeric) {
        showBusy(true);
        engine.forgetFailure();
        const double span = aid.stepFromM1 ? engine.state().Memories[2].number() - engine.state().Memories[1].number()
                                           : aids.AssistTo.number() - aids.AssistFrom.number();
        aids.AssistStep = span / std::max(aid.steps, 1);
        // The method samples the formula off the window's thread, through its translation made
        // once for the whole method, and reads the calculator as it stands now. It gives back its
        // value and the solver's state as its evaluations left it: a failed one resets the phase,
        // a refused logarithm is counted.
        struct Sampled {
            std::optional<double> value;
            SolverState solver;
            long replays = 0;
        };
        desktop().work(
            *this,
            [input = workInput(), row = aidRow(), numeric = aid.numeric](std::stop_token stop) {
                CalcState sampling = *input;
                Sampled out;
                out.value = numeric(sampling.formulaOf(row, countedReplays(out.replays, std::move(stop))), *input);
                out.solver = std::move(sampling.solver);
                return out;
            },
            [this, aid](Sampled sampled) {
                tellReplays(sampled.replays);
                const EngineAction action(*this);
                solver = std::move(sampled.solver);
                endNumericAid(aid, sampled.value);
            },
            [this] {
                const EngineAction action(*this);
                showBusy(false);
                endAid();
            });
        return;
    }
    endIntervalAid(aid, result, true);
}

void KavoCalc::endNumericAid(const AidPaths& aid, std::optional<double> v)
{
    const bool failed = !v || !std::isfinite(*v);
    AidPaths::Failure failure{aid.notWorking, false};
    if (failed && aid.numericFailure) {
        failure = aid.numericFailure();
        if (failure.text.empty())
            failure.text = aid.notWorking;
    }
    if (!failure.whileBusy)
        showBusy(false);
    if (failed) {
        MsgBox(failure.text, ui::MsgIcon::Exclamation, text::Title);
        endAid();  // the busy sign goes with the reset
        return;
    }
    endIntervalAid(aid, RoundX(aid.digits, *v), false);
}

void KavoCalc::endIntervalAid(const AidPaths& aid, std::optional<double> result, bool exact)
{
    if (!result) {  // an aid without a path for this formula
        MsgBox(aid.notWorking, ui::MsgIcon::Exclamation, text::Title);
        endAid();
        return;
    }

    if (aid.store) {
        aid.store(*result);
    } else {
        showAidResult(*result);
        if (exact || aid.copyAfterNumeric)
            cmdCopy.setEnabled(true);
        engine.scrollMemories(0);
        act(&KeyEngine::MMMsub_Click, ResultMemory);
        act(&KeyEngine::MMMin_Click, ResultMemory);
    }
    engine.showEntryFormula();
    if (aid.report)
        aid.report(*result, exact);
    endAid();
}

}  // namespace calc
