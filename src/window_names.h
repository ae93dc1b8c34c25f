// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names of the program's windows, by which one window opens another.
#pragma once

namespace window {
inline constexpr const char* frmMain = "frmMain";
inline constexpr const char* frmAbout = "frmAbout";
inline constexpr const char* KavoCalc = "KavoCalc";
inline constexpr const char* frmAnnuity = "frmAnnuity";
inline constexpr const char* frmPresent = "frmPresent";
inline constexpr const char* frmBond = "frmBond";
inline constexpr const char* frmLoan = "frmLoan";
inline constexpr const char* frmGye = "frmGye";
inline constexpr const char* frmAuto = "frmAuto";
inline constexpr const char* frmEqtns = "frmEqtns";
inline constexpr const char* frmStatistics = "frmStatistics";
inline constexpr const char* KavoSum = "KavoSum";
inline constexpr const char* frmConver = "frmConver";

inline constexpr const char* all[] = {frmMain,  frmAbout, KavoCalc, frmAnnuity,    frmPresent, frmBond, frmLoan,
                                      frmGye,   frmAuto,  frmEqtns, frmStatistics, KavoSum,    frmConver};
}  // namespace window
