// The definite integral from M(1) to M(2): a gallery curve's or a standard form's antiderivative,
// else Simpson's rule; the message says whether it is an area.
#include "calc/assist/aid_look.h"
#include "calc/assist/aid_math.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const Integral = " Integral is at   Memory(3).   ";
const char* const IntegralRough = " Too wide range (recomend <101). Integral at Memory(3)  is rough. ";
const char* const MinusArea = " Integral (= - Area) is at   Memory(3).   ";
const char* const MinusAreaRough = " Too wide range (recomend <101). Integral (= - Area) at Memory(3)  is rough. ";
const char* const Area = " Integral (= Area) is at   Memory(3).   ";
const char* const AreaRough = " Too wide range (recomend <101). Integral (= Area) at Mem(3)  is rough. ";

}  // namespace

void KavoCalc::cmdIntegral_Click()
{
    const EngineAction action(*this);
    auto m1 = [this] { return engine.Memories[1].number(); };
    auto m2 = [this] { return engine.Memories[2].number(); };
    bool area = false;
    aid::NumericAnswer sums;

    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool onShow = demoOnShow(), fifth = fiveTimesHigher();
    AidPaths aid;
    aid.button = &cmdIntegral;
    aid.demonstration = [&](int demo) -> std::optional<double> {
        if (!onShow)
            return std::nullopt;
        const std::optional<aid::IntegralAnswer> r = aid::integralOfDemo(demo, m1(), m2());
        if (r)
            area = r->AreaFlag;
        return r ? std::optional<double>(r->value) : std::nullopt;
    };
    aid.closedForm = [&]() -> std::optional<double> {
        const std::optional<aid::IntegralAnswer> r = aid::integralOfForm(fittedForm(), m1(), m2(), aidInDegrees());
        if (r)
            area = r->AreaFlag;
        return r ? std::optional<double>(r->value) : std::nullopt;
    };
    aid.steps = aid::SimpsonPanels;
    aid.numeric = [&](const AidFunction& f) -> std::optional<double> {
        aids.AssistStep = (m2() - m1()) / aid::SimpsonPanels;  // negative from the larger end
        sums = aid::numericIntegral(f, m1(), m2(), fifth);
        if (sums.failure != aid::Failure::None)
            return std::nullopt;
        area = sums.AreaFlag;
        return sums.value;
    };
    // A failure in the first pass shows while the busy sign is still up.
    aid.numericFailure = [&]() -> AidPaths::Failure {
        return {sums.failure == aid::Failure::TooBig ? aidtext::TooBig : "", !sums.inTrapezoidPass};
    };
    aid.report = [&](double result, bool) {
        const bool wide = aids.FormCode >= FirstUnrecognisedForm && aids.AssistTo.number() - aids.AssistFrom.number() > WideRange;
        const char* text = !area ? (wide ? IntegralRough : Integral)
                           : result < 0 ? (wide ? MinusAreaRough : MinusArea)
                                        : (wide ? AreaRough : Area);
        MsgBox(text, ui::MsgIcon::Exclamation, text::Title);
    };
    runIntervalAid(aid);
}

}  // namespace calc
