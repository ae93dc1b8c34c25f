// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window's own texts, colours and type, shared by its source files.
#pragma once

#include "ui/types.h"

namespace statistics::text {
inline constexpr const char* Window = "  Statistics in Normal Distribution    ";
inline constexpr const char* NumberOnly = " Please Enter Number Only ! ";
inline constexpr const char* TooManyDecimals = " Sorry! Upto  0.000 001,  No Lower Numer. ";
inline constexpr const char* TooLong = " Sorry!  Too  Long / Big  ... ";
inline constexpr const char* TooMany = " Sorry!  Too Many Data ... ";
inline constexpr const char* MustBeInteger = " Must be Integer ";
inline constexpr const char* LastRange = " Must be Integer >= Count, 0-1200 ";
inline constexpr const char* DataBeyond = " There are more data beyond this number. ";
inline constexpr const char* DeleteAll = " Delete All Data ??? ";
inline constexpr const char* ErrorTitle = "Vantorel";
inline constexpr const char* QuestionTitle = " Vantorel";
inline constexpr const char* GraphNotAvailable = " Graph is not available. ";
inline constexpr const char* Thanks = " Thanks for using Vantorel. ";
inline constexpr const char* PrintQuestion = " Print out ??? ";
inline constexpr const char* DataCaption = "Data";
inline constexpr const char* SortedCaption = "Sorted";
}  // namespace statistics::text

namespace statistics::color {
inline constexpr ui::Color Window = 0xFFDDDD;
inline constexpr ui::Color Cell = ui::rgb(255, 255, 204);
inline constexpr ui::Color Aim = ui::rgb(231, 231, 255);
inline constexpr ui::Color Editing = 0xFFFFFF;
inline constexpr ui::Color Graph = 0xCCCCCC;
inline constexpr ui::Color Density = ui::rgb(0, 128, 0);
inline constexpr ui::Color Cumulative = ui::rgb(255, 0, 0);
}  // namespace statistics::color

namespace statistics {
inline ui::Font sansSerif(double size, bool bold = false) { return {"MS Sans Serif", size, bold}; }
}  // namespace statistics
