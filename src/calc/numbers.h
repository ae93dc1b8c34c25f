// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's small number tests, shared by its keys.
#pragma once

#include <cmath>

#include "numeric/functions.h"

namespace calc {

// The decimal logarithm of the largest magnitude the calculator takes (about 1.585E+308).
constexpr double LogRange = 308.2;

// Computed as the keys compute it, from natural logarithms.
inline double log10Of(double x) { return std::log(std::abs(x)) / std::log(10.0); }
inline bool isWhole(double x) { return numeric::Int(x) == x; }

}  // namespace calc
