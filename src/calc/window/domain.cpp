// The domain analysis on the calculator: the analysis replays parts of the formula's keys,
// silently, in a copy of the engine.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {
const char* const NoDomainWorks = "  No Domain Works !  ";
}  // namespace

void KavoCalc::analyseDomain()
{
    const EngineAction action(*this);
    if (engine.EntryIndex == static_cast<int16_t>(WorkingRow) && graph.GraphMode.number() > 1 &&
        solver.DomainTable.preset(graph.DemoNumber.number()))
        return;
    const auto r = static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1));
    if (engine.EntryIndex == 0)
        engine.LastEntry = 0;
    std::vector<int16_t> codes;
    for (int p = 0; p <= lastCodePosition(engine.EntryTable[r]); ++p)
        codes.push_back(codeAt(engine.EntryTable[r], p));

    // The analysis replays in a copy of the engine: the user's work, T and the solve in hand
    // stay as they are, whatever its replays run into.
    KeyEngine scratch(engine);
    scratch.EqnState = eqn::Silent;
    scratch.Recording = false;
    scratch.EntryIndex = static_cast<int16_t>(r);
    scratch.DomainBusy = -1;
    domain::Analysis analysis(solver.DomainTable, std::move(codes),
                              {[&](int first, int last, double at, bool equals) {
                                   if (onFormulaReplay)
                                       onFormulaReplay();
                                   return scratch.replaySpan(first, last, at, equals);
                               },
                               [&](int end) {
                                   if (onFormulaReplay)
                                       onFormulaReplay();
                                   scratch.replayUpTo(end);
                                   return domain::TrigModes{scratch.DegreeMode, scratch.HypOn, scratch.ArcOn};
                               }},
                              engine.Big13, engine.Eps11);
    const bool crossed = analysis.run();
    engine.EqnState = eqn::Silent;
    engine.EvalError = false;
    // The solver's own message: it shows in every state, the silent one included.
    if (crossed)
        MsgBox(NoDomainWorks, ui::MsgIcon::Exclamation, text::Title);
}

}  // namespace calc
