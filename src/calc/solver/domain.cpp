// The domain analysis on the calculator: the analysis replays parts of the formula's keys,
// silently, and the user's work is as it was afterwards.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/engine/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const NoDomainWorks = "  No Domain Works !  ";

// The position of a row's last code, within the row's columns; -1 for a row without codes.
int lastPosition(const EntryRow& row)
{
    const double n = row[column::LastCode].number();
    return n >= 0 ? static_cast<int>(std::min<double>(n, LogSlots - 1 - column::Log)) : -1;
}

// A cell that holds no key's code reads as -1, which no key has.
int16_t codeAt(const EntryRow& row, int p)
{
    const double c = row[static_cast<size_t>(column::Log + p)].number();
    return c >= std::numeric_limits<int16_t>::min() && c <= std::numeric_limits<int16_t>::max()
               ? static_cast<int16_t>(c)
               : int16_t{-1};
}

}  // namespace

void KavoCalc::PubDomainCk()
{
    if (EntryIndex == static_cast<int16_t>(WorkingRow) && GraphMode.number() > 1 &&
        DomainTable.preset(DemoNumber.number()))
        return;
    const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    if (EntryIndex == 0)
        LastEntry = 0;
    std::vector<int16_t> codes;
    for (int p = 0; p <= lastPosition(EntryTable[r]); ++p)
        codes.push_back(codeAt(EntryTable[r], p));

    // The analysis changes neither T nor the solve in hand, whatever its replays run into.
    const Variant t = EvalT;
    const SolvePhase phase = Phase;
    const Variant answerMemory = AnswerMem;
    const int runs = PrecisionRuns;
    bool crossed = false;
    keepUserWork(r, [&] {
        EqnState = eqn::Silent;
        Recording = false;
        EntryIndex = static_cast<int16_t>(r);
        DomainBusy = -1;
        domain::Analysis analysis(
            DomainTable, std::move(codes),
            {[this](int first, int last, double at, bool equals) { return replaySpan(first, last, at, equals); },
             [this](int end) { return replayUpTo(end); }},
            Big13, Eps11);
        crossed = analysis.run();
        DomainBusy = 0;
    });
    EvalT = t;
    Phase = phase;
    AnswerMem = answerMemory;
    PrecisionRuns = runs;
    EqnState = eqn::Silent;
    EvalError = false;
    // The solver's own message: it shows in every state, the silent one included.
    if (crossed)
        MsgBox(NoDomainWorks, ui::MsgIcon::Exclamation, text::Title);
}

double KavoCalc::replaySpan(int first, int last, double t, bool equals)
{
    if (onFormulaReplay)
        onFormulaReplay();
    const EntryRow& row = EntryTable[static_cast<size_t>(EntryIndex)];
    last = std::min(last, lastPosition(row));
    // A part of the log runs in the angle unit its keys were typed in, and as a replay starts,
    // with Hyp and Arc not armed.
    bool degrees = codeAt(row, 1) != token::Radians;
    for (int p = 3; p < first; ++p) {
        const int16_t c = codeAt(row, p);
        if (c == token::Degrees)
            degrees = true;
        else if (c == token::Radians)
            degrees = false;
        else if (c == token::RaDeg)
            degrees = !degrees;
    }
    if (DegreeMode != degrees)
        showAngleUnit(degrees);
    disarmHypArc();

    EvalT = t;
    pubNewOri();
    const bool outer = rowReplay;
    rowReplay = true;
    for (int p = std::max(first, 0); p <= last; ++p) {
        ReplayPos = p;
        pubCola(codeAt(row, p));
    }
    if (equals) {
        ReplayPos = std::max(first, last + 1);
        pubCola(token::Equals);
    }
    rowReplay = outer;
    return ReadoutValue();
}

domain::TrigModes KavoCalc::replayUpTo(int end)
{
    if (onFormulaReplay)
        onFormulaReplay();
    const EntryRow& row = EntryTable[static_cast<size_t>(EntryIndex)];
    end = std::min(end, lastPosition(row) + 1);
    const bool outer = rowReplay;
    rowReplay = true;
    for (int p = 0; p < end; ++p) {
        ReplayPos = p;
        pubCola(codeAt(row, p));
    }
    rowReplay = outer;
    return {DegreeMode, HypOn, ArcOn};
}

}  // namespace calc
