// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the calculator's keys are dressed: the keypad, the equation panel, the aids and the
// graph page share these.
#pragma once

#include "ui/form.h"

namespace calc::style {

// The platform's system colours, resolved by the binder.
constexpr ui::Color SysScrollBars = 0x80000000;
constexpr ui::Color SysInactiveTitle = 0x80000003;
constexpr ui::Color SysWindowBackground = 0x80000005;
constexpr ui::Color SysActiveBorder = 0x8000000A;

inline ui::Font arial(double size, bool bold = false, bool italic = false) { return {"Arial", size, bold, italic}; }
inline ui::Font sansSerif(double size, bool bold) { return {"MS Sans Serif", size, bold}; }

inline void key(ui::Button& b, const ui::Font& font, ui::Color back, const char* toolTip, const char* pictureKey = "")
{
    b.setGraphical(true);
    b.setFont(font);
    b.setBackColor(back);
    b.setToolTipText(toolTip);
    b.setPicture(pictureKey);
}

inline void plainKey(ui::Button& b, const ui::Font& font, const char* toolTip)
{
    b.setFont(font);
    b.setToolTipText(toolTip);
}

}  // namespace calc::style
