// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's own texts, colours and layout tables, and the small decimal helpers its files
// share.
#pragma once

#include <string>

#include "numeric/decimal.h"
#include "ui/types.h"

namespace sumchart {

namespace text {
inline constexpr const char* Window = "  Kavo   Sum                     ( 17  digits )  ";
inline constexpr const char* Title = " Kavo Sum";
inline constexpr const char* NumberOnly = " Please Enter Number Only ! ";
inline constexpr const char* TooBig = " Too Big, Out of Range ! ";
inline constexpr const char* TooManyDecimals = " Sorry! Upto  0.000 001,  No Lower Numer. ";
inline constexpr const char* TooLong = " Sorry!  Too  Long  ... ";
inline constexpr const char* OverCapacity = " Calculation is over 17 digits. \r\n or Screen is limited...... ";
inline constexpr const char* ExitQuestion = " Exit program  Kavo Sum ??? ";
inline constexpr const char* ClearQuestion = " Clear all data ??? ";
inline constexpr const char* PrintQuestion = " Print out ??? ";
inline constexpr const char* ProductTooLong = "Sorry, Too long or too big here...";
inline constexpr const char* WholeFormat = "###,##0.";
inline constexpr const char* RelationFormat = "###,##0.###";
inline constexpr const char* PrintedQuotient = "###,##0.000";
}  // namespace text

namespace color {
inline constexpr ui::Color CellBack = 0xCCFFFF;
inline constexpr ui::Color CellLeft = ui::rgb(255, 255, 204);
inline constexpr ui::Color TotalBack = 0xFFFFC0;
inline constexpr ui::Color BottomBack = 0xFFFF80;
inline constexpr ui::Color Red = 0x0000FF;
inline constexpr ui::Color Blue = 0xFF0000;
}  // namespace color

// The relation options by index, the values of SignMode.
inline constexpr int ModeNone = 0, ModeSum = 1, ModeDifference = 2, ModeProduct = 3, ModeQuotient = 4,
                     ModeReverse = 5, ModeThreeColumns = 6;

// Where the relation options sit in their frame, in twips: the narrow layout (the design)
// and the wide one, by option index.
struct Place {
    int left, top;
};
inline constexpr Place NarrowSigns[7] = {{240, 2880}, {240, 2010}, {240, 1560}, {240, 1200},
                                         {240, 360},  {240, 720},  {240, 2460}};
inline constexpr Place WideSigns[7] = {{240, 720},   {1200, 630}, {1200, 270}, {2040, 720},
                                       {2040, 180}, {2040, 420}, {240, 300}};
// The relations' own order, as they read down their column in the design: the arrows go round
// them so in either layout (in the wide one, column by column from the right), so that a choice
// that lays them out anew never leaves one out.
inline constexpr int SignsRead[7] = {ModeQuotient, ModeReverse,      ModeProduct, ModeDifference,
                                     ModeSum,      ModeThreeColumns, ModeNone};

inline numeric::Decimal tenTo(int n)
{
    numeric::Decimal p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

inline numeric::Decimal magnitude(const numeric::Decimal& x) { return x.isNegative() ? -x : x; }

// Characters after the last point of a number's text form.
inline int decimalsOf(const std::string& s)
{
    const auto point = s.rfind('.');
    return point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
}

}  // namespace sumchart
