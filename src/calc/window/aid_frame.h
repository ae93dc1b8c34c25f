// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one interval aid brings to the frame that every interval aid runs in
// (KavoCalc::runIntervalAid): the set-up, the aid's button lit, an exact value for a
// demonstration curve on show, the recognition of a standard form, an exact value for that
// form, else the numeric path under the busy sign; then the rounding, the display, memory 3,
// the formula line, the aid's message and the reset. An aid gives its three paths (the
// demonstration table, the closed forms, the numeric method) and what its result says.
// The numeric method runs off the window's thread and the rest of the aid after it: what the
// aid's parts keep for one another lives with the parts, never on the stack of the aid's key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calc/solver/root_refiner.h"

namespace ui {
class Button;
}

namespace calc {

class CalcState;

// f at x, by a silent replay of the aid's formula; empty when the replay fails.
using AidFunction = Evaluation;

struct AidPaths {
    ui::Button* button = nullptr;  // lit while the aid runs and after
    int16_t digits = 15;           // significant digits of the result (RoundX)

    // Runs after the set-up, before any path: false ends the aid, which has said why.
    std::function<bool()> check;
    // The exact value for demonstration curve `demo`, when the aid has one.
    std::function<std::optional<double>(int demo)> demonstration;
    // The exact value for the recognised form (FormCode, Coef0 to Coef3, FitParamInt), when
    // the aid has one for it.
    std::function<std::optional<double>()> closedForm;
    // The numeric method over AssistFrom..AssistTo in `steps` steps of AssistStep (from M(1) to
    // M(2) when `stepFromM1`, negative from the larger end); empty at the first sample that
    // fails. It reads the calculator as the method starts in `at`, a copy of its state, and
    // nothing of the window.
    int steps = 1;
    bool stepFromM1 = false;
    std::function<std::optional<double>(const AidFunction& f, const CalcState& at)> numeric;

    // Where the result goes: by default the display and memory 3.
    std::function<void(double result)> store;
    // The message box(es) saying where the result is; `exact` when no numeric path ran.
    std::function<void(double result, bool exact)> report;
    bool copyAfterNumeric = true;  // the copy key offers a numeric result too
    std::string notWorking = " Not Working...!!!  ";  // a numeric sample failed
    // When the numeric path gave nothing: its message (notWorking when empty) and whether the
    // message shows while the busy sign is still up.
    struct Failure {
        std::string text;
        bool whileBusy = false;
    };
    std::function<Failure()> numericFailure;
};

}  // namespace calc
