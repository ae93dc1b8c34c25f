// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts of the calculator that more than one of its files shows.
#pragma once

#include <string>

namespace calc::text {

inline constexpr char Title[] = " Orlenta";  // of the calculator's message boxes
inline constexpr char SorryNotAvailable[] = "Sorry, Not Available !! ";
inline constexpr char NotAvailable[] = " Not Available !!! ";
// A recall or a pasted value refused while the level holds an operand.
inline constexpr char OperandHeld[] = " Need Operating Sign or . . . after Numbers/Functions/Memories.";
inline constexpr char NotNumeric[] = " Not Numeric or None ! ";
inline constexpr char OverLimit[] = " Sorry, Over Limit of this Calculator. ";
// The formula line of the histogram mode's amended mode.
inline constexpr char HistogramModeFormula[] = " Quen Vask's Mode = Mode in histogram (X3)  +  Mem(6) * Interval(d) ";

// The formula line's help after a refused LogxY, nCr or nPr.
std::string logHelp();
std::string combiHelp();
std::string permuteHelp();

}  // namespace calc::text
