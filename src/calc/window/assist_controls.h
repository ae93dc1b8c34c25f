// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculus aids' panel, at the right of the keypad; the window widens to show it.
#pragma once

#include "ui/form.h"

namespace calc {

class KavoCalc;  // the window whose handlers the controls call

struct AssistControls {
    explicit AssistControls(KavoCalc& form);
    AssistControls(const AssistControls&) = delete;
    AssistControls& operator=(const AssistControls&) = delete;

    ui::Frame frameAssist;
    ui::Button cmdSlope, cmdIntegral, cmdLength, cmdXCyl, cmdYCol, cmdXsurf, cmdYsurf, cmdMinMax;
    ui::Button cmdVaskMode, cmdVaskMode2;  // one place; cmdVaskMode is brought to the front
    ui::Button cmdExitAssist;
};

}  // namespace calc
