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
    if (EntryIndex == static_cast<int16_t>(WorkingRow) && GraphMode.number() > 1 &&
        DomainTable.preset(DemoNumber.number()))
        return;
    const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    if (EntryIndex == 0)
        LastEntry = 0;
    std::vector<int16_t> codes;
    for (int p = 0; p <= lastCodePosition(EntryTable[r]); ++p)
        codes.push_back(codeAt(EntryTable[r], p));

    // The analysis replays in a copy of the engine: the user's work, T and the solve in hand
    // stay as they are, whatever its replays run into.
    KeyEngine scratch(*this);
    scratch.EqnState = eqn::Silent;
    scratch.Recording = false;
    scratch.EntryIndex = static_cast<int16_t>(r);
    scratch.DomainBusy = -1;
    domain::Analysis analysis(DomainTable, std::move(codes),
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
                              Big13, Eps11);
    const bool crossed = analysis.run();
    EqnState = eqn::Silent;
    EvalError = false;
    // The solver's own message: it shows in every state, the silent one included.
    if (crossed)
        MsgBox(NoDomainWorks, ui::MsgIcon::Exclamation, text::Title);
}

}  // namespace calc
