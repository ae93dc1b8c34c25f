// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lowest and the highest value of the formula between M(1) and M(2) and where they lie,
// into memories 3 to 6: from the end values for a line or a circle's arc, else by sampling,
// refining and centring.
#include <memory>

#include "calc/assist/aid_look.h"
#include "calc/assist/aid_math.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const Stored = " Min(X), Min(Y), Max(X), Max(Y)  at  Memory(3,4,5,6).   ";
constexpr int MemoriesFromThree = 2;  // scrMem showing memories 3 to 6 in its four rows

}  // namespace

void KavoCalc::cmdMinMax_Click()
{
    const EngineAction action(*this);
    struct Found {
        aid::Extremes extremes;
        aid::ExtremesAnswer sampled;
    };
    const auto found = std::make_shared<Found>();
    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool fifth = fiveTimesHigher();
    AidPaths aid;
    aid.button = &cmdMinMax;
    aid.closedForm = [this, found]() -> std::optional<double> {
        const std::optional<aid::Extremes> e = aid::extremesOfForm(fittedForm(), aidArc());
        if (e)
            found->extremes = *e;
        return e ? std::optional<double>(e->MaxY) : std::nullopt;
    };
    aid.steps = aid::ExtremeSteps;
    aid.numeric = [found, fifth](const AidFunction& f, const CalcState& at) -> std::optional<double> {
        const AssistState& aids = at.aids;
        const aid::Extremes seeds{aids.MinX.number(), aids.MinY.number(), aids.MaxX.number(), aids.MaxY.number()};
        found->sampled = aid::numericExtremes(f, aids.AssistFrom.number(), aids.AssistTo.number(), seeds, fifth);
        if (found->sampled.failure != aid::Failure::None)
            return std::nullopt;
        found->extremes = found->sampled.extremes;
        return found->extremes.MaxY;
    };
    aid.numericFailure = [found]() -> AidPaths::Failure {
        return {found->sampled.failure == aid::Failure::TooBig ? aidtext::TooBig : "", false};
    };
    aid.store = [this, found](double) {
        const aid::Extremes& e = found->extremes;
        aids.MinX = e.MinX;
        aids.MinY = e.MinY;
        aids.MaxX = e.MaxX;
        aids.MaxY = e.MaxY;
        engine.scrollMemories(MemoriesFromThree);
        int row = 1;
        for (double v : {e.MinX, e.MinY, e.MaxX, e.MaxY}) {
            showAidResult(v);
            act(&KeyEngine::MMMsub_Click, row);
            act(&KeyEngine::MMMin_Click, row);
            ++row;
        }
    };
    aid.report = [this](double, bool) { MsgBox(Stored, ui::MsgIcon::Exclamation, text::Title); };
    runIntervalAid(aid);
}

}  // namespace calc
