// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculus aids' texts and colours that more than one of their files uses.
#pragma once

#include <cstdint>

#include "ui/types.h"

namespace calc {

namespace aidtext {
inline constexpr char NoFunction[] =
    " No function. Please find the function/equation with left Scroll Bar or input new one.  ";
inline constexpr char NotWorking[] = " Not Working...!!!  ";
inline constexpr char TooBig[] = " Too Big  ...!!! e ";  // a numeric sum left its range
}  // namespace aidtext

// A formula of no standard form on an interval wider than this gets a rough answer.
inline constexpr double WideRange = 200;
inline constexpr int16_t FirstUnrecognisedForm = 45;

namespace aidkey {
constexpr ui::Color Ready = 0xFFC7C7;    // the aid keys after the panel opens and every set-up
constexpr ui::Color Running = 0xFFE0E0;  // the key of the aid that runs or ran last
}  // namespace aidkey

}  // namespace calc
