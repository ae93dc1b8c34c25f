// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The definite integral from M(1) to M(2): a gallery curve's or a standard form's antiderivative,
// else Simpson's rule; the message says whether it is an area.
#include <memory>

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
    auto m1 = [](const CalcState& at) { return at.engine.state().Memories[1].number(); };
    auto m2 = [](const CalcState& at) { return at.engine.state().Memories[2].number(); };
    struct Found {
        bool area = false;
        aid::NumericAnswer sums;
    };
    const auto found = std::make_shared<Found>();

    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool onShow = demoOnShow(), fifth = fiveTimesHigher();
    AidPaths aid;
    aid.button = &cmdIntegral;
    aid.demonstration = [this, found, onShow, m1, m2](int demo) -> std::optional<double> {
        if (!onShow)
            return std::nullopt;
        const std::optional<aid::IntegralAnswer> r = aid::integralOfDemo(demo, m1(*this), m2(*this));
        if (r)
            found->area = r->AreaFlag;
        return r ? std::optional<double>(r->value) : std::nullopt;
    };
    aid.closedForm = [this, found, m1, m2]() -> std::optional<double> {
        const std::optional<aid::IntegralAnswer> r = aid::integralOfForm(fittedForm(), m1(*this), m2(*this), aidInDegrees());
        if (r)
            found->area = r->AreaFlag;
        return r ? std::optional<double>(r->value) : std::nullopt;
    };
    aid.steps = aid::SimpsonPanels;
    aid.stepFromM1 = true;
    aid.numeric = [found, fifth, m1, m2](const AidFunction& f, const CalcState& at) -> std::optional<double> {
        found->sums = aid::numericIntegral(f, m1(at), m2(at), fifth);
        if (found->sums.failure != aid::Failure::None)
            return std::nullopt;
        found->area = found->sums.AreaFlag;
        return found->sums.value;
    };
    // A failure in the first pass shows while the busy sign is still up.
    aid.numericFailure = [found]() -> AidPaths::Failure {
        return {found->sums.failure == aid::Failure::TooBig ? aidtext::TooBig : "", !found->sums.inTrapezoidPass};
    };
    aid.report = [this, found](double result, bool) {
        const bool wide = aids.FormCode >= FirstUnrecognisedForm && aids.AssistTo.number() - aids.AssistFrom.number() > WideRange;
        const char* text = !found->area ? (wide ? IntegralRough : Integral)
                           : result < 0 ? (wide ? MinusAreaRough : MinusArea)
                                        : (wide ? AreaRough : Area);
        MsgBox(text, ui::MsgIcon::Exclamation, text::Title);
    };
    runIntervalAid(aid);
}

}  // namespace calc
