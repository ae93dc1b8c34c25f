// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The volumes that the arc from M(1) to M(2) sweeps about the X axis (disks) and about the Y
// axis (shells between the end heights).
#include <memory>

#include "calc/assist/aid_look.h"
#include "calc/assist/aid_math.h"
#include "calc/window/kavocalc.h"
#include "calc/messages.h"

namespace calc {

namespace {

const char* const XVolume = " Volume rotating X-axis is at   Memory(3).   ";
const char* const XVolumeRough = " Too wide range (recomend <101). Answer  at Memory(3)  is rough. ";
const char* const YVolume = " Volume rotating Y-axis is at   Memory(3).   ";
const char* const YVolumeRough = " Too wide range. Answer at Memory(3)  is rough.   ";
const char* const YNotWorking = " Not Working.....!!!  ";
const char* const YOverlap = " Not Working......!!!    ";

}  // namespace

void KavoCalc::cmdXCyl_Click()
{
    const EngineAction action(*this);
    const auto sums = std::make_shared<aid::NumericAnswer>();
    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool onShow = demoOnShow(), fifth = fiveTimesHigher();
    AidPaths aid;
    aid.button = &cmdXCyl;
    aid.demonstration = [this, onShow](int demo) -> std::optional<double> {
        return onShow ? aid::xVolumeOfDemo(demo, aids.AssistFrom.number(), aids.AssistTo.number()) : std::nullopt;
    };
    aid.closedForm = [this] { return aid::xVolumeOfForm(fittedForm(), aidArc(), aidInDegrees()); };
    aid.steps = aid::SimpsonPanels;
    aid.numeric = [sums, fifth](const AidFunction& f, const CalcState& at) -> std::optional<double> {
        *sums = aid::numericXVolume(f, at.aids.AssistFrom.number(), at.aids.AssistTo.number(), fifth);
        return sums->failure == aid::Failure::None ? std::optional<double>(sums->value) : std::nullopt;
    };
    aid.numericFailure = [sums]() -> AidPaths::Failure {
        return {sums->failure == aid::Failure::TooBig ? aidtext::TooBig : "", false};
    };
    aid.report = [this](double, bool) {
        const bool wide = aids.FormCode >= FirstUnrecognisedForm && aids.AssistTo.number() - aids.AssistFrom.number() > WideRange;
        MsgBox(wide ? XVolumeRough : XVolume, ui::MsgIcon::Exclamation, text::Title);
    };
    runIntervalAid(aid);
}

void KavoCalc::cmdYCol_Click()
{
    const EngineAction action(*this);
    const auto sums = std::make_shared<aid::NumericAnswer>();
    // Read before the set-up, whose replays move the review bar and with it GraphMode.
    const bool onShow = demoOnShow();
    AidPaths aid;
    aid.button = &cmdYCol;
    aid.check = [this] { return sameSideOfYAxis(); };
    aid.demonstration = [this, onShow](int demo) -> std::optional<double> {
        return onShow ? aid::yVolumeOfDemo(demo, aidArc()) : std::nullopt;
    };
    aid.closedForm = [this] { return aid::yVolumeOfForm(fittedForm(), aidArc()); };
    aid.steps = aid::ChordSteps;
    aid.numeric = [sums](const AidFunction& f, const CalcState& at) -> std::optional<double> {
        *sums = aid::numericYVolume(f, arcOf(at.aids));
        return sums->failure == aid::Failure::None ? std::optional<double>(sums->value) : std::nullopt;
    };
    // A sum grown too big is said while the busy sign is still up.
    aid.numericFailure = [sums]() -> AidPaths::Failure {
        switch (sums->failure) {
        case aid::Failure::TooBig: return {aidtext::TooBig, true};
        case aid::Failure::Overlap: return {YOverlap, false};
        default: return {YNotWorking, false};
        }
    };
    aid.report = [this](double, bool) {
        const bool wide = aids.FormCode >= FirstUnrecognisedForm && aids.AssistTo.number() - aids.AssistFrom.number() > WideRange;
        MsgBox(wide ? YVolumeRough : YVolume, ui::MsgIcon::Exclamation, text::Title);
    };
    runIntervalAid(aid);
}

}  // namespace calc
