// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation states of the calculator (`EqnState`). From Silent on the keys show no
// messages: the solver, the graphs and the aids evaluate a formula by replaying its keys.
#pragma once

#include <cstdint>

namespace calc::eqn {

constexpr int16_t None = 0;         // no equation
constexpr int16_t TValue = 2;       // the formula ended; a value of T is being entered
constexpr int16_t Typing = 3;       // a formula in T is being typed
constexpr int16_t Complete = 4;     // the formula is complete
constexpr int16_t Silent = 5;       // a replay of the solver, the graphs or the aids: nothing recorded
constexpr int16_t Calculating = 6;  // the panel's "calcu" replay: silent but for the square root's refusal

constexpr bool silent(int16_t state) { return state >= Silent; }

}  // namespace calc::eqn
