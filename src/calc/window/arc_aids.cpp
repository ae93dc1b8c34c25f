// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arc from M(1) to M(2): its length and the surfaces it sweeps about the X and the Y axis,
// exact for a line and the unit circle, else along 5000 chords.
#include <memory>

#include "calc/assist/aid_look.h"
#include "calc/assist/aid_math.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const Length = " Length  is  at   Memory(3).   ";
const char* const XSurface = " Surface rotating X-axis  is  at   Memory(3).   ";
const char* const YSurface = " Surface rotating Y-axis  is  at   Memory(3).   ";
constexpr int ResultMemory = 3;

}  // namespace

void KavoCalc::cmdLength_Click() { runArcAid(ArcMeasure::Length); }
void KavoCalc::cmdXsurf_Click() { runArcAid(ArcMeasure::XSurface); }
void KavoCalc::cmdYsurf_Click() { runArcAid(ArcMeasure::YSurface); }

void KavoCalc::runArcAid(ArcMeasure measure)
{
    using Exact = std::optional<double> (*)(const aid::FormFit&, const aid::Arc&);
    using Chords = aid::NumericAnswer (*)(const Evaluation&, double, double);
    struct Kind {
        ui::Button* button;
        Exact exact;
        Chords chords;
        const char* said;
    };
    const Kind kind = measure == ArcMeasure::Length     ? Kind{&cmdLength, aid::lengthOfForm, aid::numericLength, Length}
                      : measure == ArcMeasure::XSurface ? Kind{&cmdXsurf, aid::xSurfaceOfForm, aid::numericXSurface, XSurface}
                                                        : Kind{&cmdYsurf, aid::ySurfaceOfForm, aid::numericYSurface, YSurface};
    struct Found {
        aid::NumericAnswer sums;
        bool chordsRan = false;
    };
    const auto found = std::make_shared<Found>();
    AidPaths aid;
    aid.button = kind.button;
    if (measure == ArcMeasure::YSurface)
        aid.check = [this] { return sameSideOfYAxis(); };
    aid.closedForm = [this, kind] { return kind.exact(fittedForm(), aidArc()); };
    aid.steps = aid::ChordSteps;
    aid.numeric = [found, chords = kind.chords](const AidFunction& f, const CalcState& at) -> std::optional<double> {
        found->chordsRan = true;
        found->sums = chords(f, at.aids.AssistFrom.number(), at.aids.AssistTo.number());
        return found->sums.failure == aid::Failure::None ? std::optional<double>(found->sums.value) : std::nullopt;
    };
    aid.numericFailure = [found]() -> AidPaths::Failure {
        return {found->sums.failure == aid::Failure::TooBig ? aidtext::TooBig : "", false};
    };
    // The surfaces leave the copy key as it was after an exact answer.
    aid.store = [this, measure, found](double result) {
        showAidResult(result);
        if (measure == ArcMeasure::Length || found->chordsRan)
            cmdCopy.setEnabled(true);
        engine.scrollMemories(0);
        act(&KeyEngine::MMMsub_Click, ResultMemory);
        act(&KeyEngine::MMMin_Click, ResultMemory);
    };
    aid.report = [this, said = kind.said](double, bool) { MsgBox(said, ui::MsgIcon::Exclamation, text::Title); };
    runIntervalAid(aid);
}

}  // namespace calc
