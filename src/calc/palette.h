// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's colours: its keys, the display's text and the cycle of calculations.
#pragma once

#include "ui/types.h"

namespace calc {

namespace palette {
constexpr ui::Color KeyGrey = 0xC0C0C0;     // a key at rest; Hyp and Arc when not armed
constexpr ui::Color UnitOn = 0xC0FFC0;      // the angle unit in force
constexpr ui::Color PanelKey = 0x80CCFF;    // the equation panel's keys and the T key at rest
constexpr ui::Color TKeyActive = 0x0080FF;  // the T key, or a panel key, while its input is in progress
constexpr ui::Color PanelFrame = 0x80C0FF;  // the equation panel and its T-value key at rest

// By `ColorIndex`, the display's and the window's shade. A new calculation takes the next of
// 1 to 7; 0 is the grey of history entries that never got a colour.
struct Shades {
    ui::Color display;
    ui::Color window;
};
inline constexpr Shades Cycle[8] = {
    {0xCCCCCC, 0xCCCCCC}, {0x9999FF, 0x8888FF}, {0x88BBFF, 0x77AAFF}, {0x99FFFF, 0x88FFFF},
    {0xBBFFBB, 0x88FF88}, {0xFFFFAA, 0xFFFF11}, {0xFFBBBB, 0xFF9999}, {0xDDBBDD, 0xDD99DD},
};
}  // namespace palette

// The display's text colours.
namespace ink {
constexpr ui::Color Typing = 0xFF0000;    // blue: a number being typed, after CE and CA
constexpr ui::Color Computed = 0x008000;  // green: a computed or recalled value
constexpr ui::Color Stored = 0x000000;    // black: a value shown from the history
}  // namespace ink

}  // namespace calc
