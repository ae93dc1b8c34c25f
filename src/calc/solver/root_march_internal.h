// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the march's files share: the scales it judges f by and the test for a change of sign.
#pragma once

namespace calc::march {

inline constexpr double Eps13 = 1 / 1e13;
inline constexpr double Eps11 = 1 / 1e11;
inline constexpr double FarValue = 1e100;  // |f| from which a direction ends

inline bool opposite(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

}  // namespace calc::march
