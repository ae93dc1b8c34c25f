// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printout: one page of text lines with the row numbers, the shown values right-aligned
// by their leading blanks, the third column, the totals, the bottom line, the relation's
// symbol, the product name and the logo.
#include <algorithm>
#include <string>
#include <vector>

#include "numeric/numeric.h"
#include "print/logo.h"
#include "sumchart/KavoSum.h"
#include "sumchart/chart_design.h"

namespace sumchart {

namespace {

constexpr const char* Symbols[7] = {"", "+", "-", "x", "/", "/Rev", "3 Col."};

// Tab columns of the page.
constexpr int FirstColumn = 6, SecondColumn = 42, ThirdColumn = 81, BottomCaption = 25;

}  // namespace

void KavoSum::cmdPrint_Click()
{
    PubCalc();
    if (AskYesNo(text::PrintQuestion, text::Title, ui::MsgIcon::None))
        PubPrint();
    focusNextEmpty(1);
}


void KavoSum::printLine(const std::vector<ui::PrintItem>& items)
{
    ui::Printer& p = printer();
    if (p.CurrentY + p.TextHeight() > p.ScaleHeight())
        p.NewPage();
    p.Print(items);
}

// Items of a printed line: at a tab column, the blanks of PrintPad(slot), which right-align
// the value, then the value. A negative pad (a long product or quotient with six decimals)
// prints no blanks.
void KavoSum::printValue(std::vector<ui::PrintItem>& items, int column, int slot, const numeric::Decimal& value,
                         const char* format) const
{
    items.emplace_back(ui::Tab{column});
    const int pad = PrintPad[static_cast<size_t>(slot)];
    if (pad > 0)
        items.emplace_back(std::string(static_cast<size_t>(pad), ' '));
    items.emplace_back(numeric::Format(value, format));
}

void KavoSum::PubPrint()
{
    ui::Printer& p = printer();
    const bool relation = !optSign[ModeNone].Value();
    p.setFontSize(relation ? 10 : 12);
    p.ForeColor = ui::colors::Black;
    for (int k = 0; k < 9; ++k)
        printLine();

    bool hasMore = false;
    for (int k = FirstOfCol2; k <= LastInput; ++k)
        hasMore = hasMore || !CellVal[k].isZero();
    int lastRow = 0;
    for (int r = RowsPerCol; r >= 1 && lastRow == 0; --r)
        if (!CellVal[r].isZero() || !CellVal[r + 12].isZero() || !CellVal[r + 24].isZero())
            lastRow = r;

    const char* fmt = CurFmt.c_str();
    for (int r = 1; r <= lastRow; ++r) {
        printLine();
        std::vector<ui::PrintItem> items = {ui::Tab{r <= 9 ? 3 : 2}, numeric::Format(static_cast<double>(r), " #0")};
        if (!hasMore) {
            printValue(items, FirstColumn, r, ShowVal[r], fmt);
            printLine(items);
            continue;
        }
        if (!ShowVal[r].isZero())
            printValue(items, FirstColumn, r, ShowVal[r], fmt);
        if (!ShowVal[r + 12].isZero())
            printValue(items, SecondColumn, r + 12, ShowVal[r + 12], fmt);
        const int s = r + 40;
        const bool both = !ShowVal[r].isZero() && !ShowVal[r + 12].isZero();
        switch (SignMode) {
        case ModeSum:
        case ModeDifference:
            printValue(items, ThirdColumn, s, ShowVal[s], fmt);
            break;
        case ModeProduct:
            if (both)
                printValue(items, ThirdColumn, s, ShowVal[s], fmt);
            break;
        case ModeQuotient:
        case ModeReverse:
            if (both)
                printValue(items, ThirdColumn, s, ShowVal[s], text::PrintedQuotient);
            break;
        case ModeThreeColumns:
            if (!ShowVal[r + 24].isZero())
                printValue(items, ThirdColumn, r + 24, ShowVal[r + 24], fmt);
            break;
        default:
            break;
        }
        printLine(items);
    }
    for (int k = lastRow; k < 13; ++k)
        printLine();

    std::vector<ui::PrintItem> totals = {std::string("    T")};
    printValue(totals, FirstColumn, 55, SumAA, fmt);
    if (hasMore) {
        printValue(totals, SecondColumn, 56, SumBB, fmt);
        if (SignMode == ModeThreeColumns)
            printValue(totals, ThirdColumn, 57, SumCC, fmt);
        else if (SignMode >= ModeSum && SignMode <= ModeProduct)
            printValue(totals, ThirdColumn, 58, RelTotal, fmt);
        else if (SignMode == ModeQuotient || SignMode == ModeReverse)
            printValue(totals, ThirdColumn, 58, RelTotal, text::PrintedQuotient);
    }
    printLine(totals);

    if (hasMore && !optSign[ModeProduct].Value() && !optSign[ModeQuotient].Value() && !optSign[ModeReverse].Value()) {
        printLine();
        printLine();
        if (optTtl.Value()) {
            std::vector<ui::PrintItem> bottom = {ui::Tab{BottomCaption}, std::string(" Grand Total :")};
            printValue(bottom, SecondColumn, 59, BalTotal, fmt);
            printLine(bottom);
        } else if (!optSign[ModeThreeColumns].Value()) {
            p.ForeColor = BalTotal.isNegative() ? color::Red : color::Blue;
            std::vector<ui::PrintItem> bottom = {ui::Tab{BottomCaption}, std::string("    Balance  :")};
            printValue(bottom, SecondColumn, 59, BalTotal, fmt);
            printLine(bottom);
            p.ForeColor = ui::colors::Black;
        }
    }

    if (relation) {
        for (int k = 0; k < 20; ++k)
            printLine();
        for (int k = ModeSum; k <= ModeThreeColumns; ++k)
            if (optSign[static_cast<size_t>(k)].Value())
                printLine({std::string(99, ' '), std::string(Symbols[k]), ui::Sep::Semicolon});
    }
    printLine();

    print::PubSignature(p, 13000, LogoX, LogoY);
    p.EndDoc();
}

}  // namespace sumchart
