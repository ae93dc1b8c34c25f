// The lowest and the highest value of the formula between M(1) and M(2) and where they lie,
// into memories 3 to 6: from the end values for a line or a circle's arc, else by sampling,
// refining and centring.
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
    aid::Extremes found;
    aid::ExtremesAnswer sampled;
    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool fifth = fiveTimesHigher();
    AidPaths aid;
    aid.button = &cmdMinMax;
    aid.closedForm = [&]() -> std::optional<double> {
        const std::optional<aid::Extremes> e = aid::extremesOfForm(fittedForm(), aidArc());
        if (e)
            found = *e;
        return e ? std::optional<double>(e->MaxY) : std::nullopt;
    };
    aid.steps = aid::ExtremeSteps;
    aid.numeric = [&](const AidFunction& f) -> std::optional<double> {
        const aid::Extremes seeds{aids.MinX.number(), aids.MinY.number(), aids.MaxX.number(), aids.MaxY.number()};
        sampled = aid::numericExtremes(f, aids.AssistFrom.number(), aids.AssistTo.number(), seeds, fifth);
        if (sampled.failure != aid::Failure::None)
            return std::nullopt;
        found = sampled.extremes;
        return found.MaxY;
    };
    aid.numericFailure = [&]() -> AidPaths::Failure {
        return {sampled.failure == aid::Failure::TooBig ? aidtext::TooBig : "", false};
    };
    aid.store = [&](double) {
        aids.MinX = found.MinX;
        aids.MinY = found.MinY;
        aids.MaxX = found.MaxX;
        aids.MaxY = found.MaxY;
        engine.scrollMemories(MemoriesFromThree);
        int row = 1;
        for (double v : {found.MinX, found.MinY, found.MaxX, found.MaxY}) {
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
