// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The relation options: two columns, a relation of each row's two values (sum, difference,
// product, quotient either way) in a third column, or a third column of input cells; the
// narrow and wide layouts; and the relation column with its total.
#include <algorithm>
#include <cmath>
#include <string>

#include "numeric/numeric.h"
#include "sumchart/KavoSum.h"
#include "sumchart/chart_design.h"

namespace sumchart {

namespace {

constexpr const char* ThirdHeadings[7] = {"", "AAA + BBB", "AAA - BBB", "AAA x BBB",
                                          "AAA / BBB", "BBB / AAA", " 25 ~~ 36"};

// The relation values are rounded to three decimals, without grouping.
constexpr const char* RoundedFormat = "#################0.###";
constexpr const char* PlainFormat = "################0.######";

std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

}  // namespace

void KavoSum::optSign_Click(int Index)
{
    SignMode = Index;
    if (Index == ModeNone)
        PubSizeAA();
    else
        PubSizeBB();
    LastInput = Index == ModeThreeColumns ? 36 : 24;
    FirstAfterInput = LastInput + 1;
    lblThird.setCaption(ThirdHeadings[Index]);
    lblThird.setVisible(Index != ModeNone);
    nameCells();

    const bool threeColumns = Index == ModeThreeColumns;
    for (int i = 1; i <= 36; ++i)
        txtMonth[i].setVisible(threeColumns);
    for (int r = 0; r < 12; ++r)
        Label1[static_cast<size_t>(r)].setVisible(!threeColumns);
    for (int k = 0; k <= 4; ++k)
        lineSai[static_cast<size_t>(k)].setVisible(!threeColumns);
    for (int r = 1; r <= RowsPerCol; ++r) {
        if (Index == ModeNone)
            lblAns[r].setCaption("");
        else if (!threeColumns)
            lblAns[r].setVisible(true);
    }
    for (int i = 25; i <= 36; ++i)
        txtAAA[i].setVisible(threeColumns);
    if (threeColumns)
        optTtl.setValue(true);
    lblAmt[3].setVisible(threeColumns);
    lblAmt[4].setVisible(Index != ModeNone && !threeColumns);

    PubBal();
    PubThird();
    returnFocus();
}

void KavoSum::layOut(bool wide)
{
    setWidth(wide ? WideWidth : NarrowWidth);
    Frame3.Move(Frame3.Left(), wide ? 5160 : 3000, ux(wide ? 3358 : 1559), wide ? 1095 : 3255);
    for (int k = 0; k <= 6; ++k) {
        ui::OptionButton& option = optSign[static_cast<size_t>(k)];
        const Place& place = wide ? WideSigns[k] : NarrowSigns[k];
        option.Move(place.left, place.top, option.Width(), option.Height());
    }
    frmExtra.setVisible(!wide);
}

void KavoSum::orderSignTabs()
{
    constexpr int FirstSignTab = 70;
    for (int n = 0; n < 7; ++n)
        optSign[static_cast<size_t>(SignsRead[n])].setTabIndex(FirstSignTab + n);
}

void KavoSum::PubSizeAA()
{
    layOut(false);
    for (int r = 1; r <= RowsPerCol; ++r)
        lblAns[r].setVisible(false);
}

void KavoSum::PubSizeBB() { layOut(true); }

void KavoSum::PubThird()
{
    if (SignMode < ModeSum || SignMode > ModeReverse)
        return;
    RelTotal = 0;
    const int start = 52 - DigitWidth[1] - 2 * MaxDec;
    const bool aligned = (optFull.Value() || modeAuto()) && MaxDec > 2;
    for (int r = 1; r <= 12; ++r) {
        const int s = r + 40;
        PrintPad[s] = static_cast<int16_t>(start);
        const numeric::Decimal& a = ShowVal[r];
        const numeric::Decimal& b = ShowVal[r + 12];
        if (SignMode == ModeSum || SignMode == ModeDifference) {
            CellVal[s] = SignMode == ModeSum ? a + b : a - b;
            ShowVal[s] = CellVal[s];
            RelTotal += CellVal[s];
            if (CellVal[r].isZero() && CellVal[r + 12].isZero()) {
                lblAns[r].setCaption("");
                continue;
            }
            std::string caption = numeric::Format(CellVal[s], CurFmt);
            if (aligned) {
                DecCount[s] = decimalsOf(numeric::Format(CellVal[s], PlainFormat));
                caption += blanks(2 * (MaxDec - DecCount[s]));
            }
            lblAns[r].setCaption(caption);
            PrintPad[s] = static_cast<int16_t>(printPad(52, CellVal[s]));
            continue;
        }
        // A row with an empty cell has no product or quotient; nor has one whose shown value
        // rounds to 0, which would divide by zero or take the logarithm of 0.
        if (a.isZero() || b.isZero()) {
            CellVal[s] = 0;
            ShowVal[s] = 0;
            lblAns[r].setCaption("");
            continue;
        }
        if (SignMode == ModeProduct) {
            // Decimal logarithms: a power of ten counts its digits exactly, so 19 passes.
            const double digits = std::log10(std::abs(b.toDouble())) + std::log10(std::abs(a.toDouble()));
            if (digits > 19) {
                // Values another copy gave leave the row without a product: no box, and the
                // chart stays as the user set it.
                if (takingFields_) {
                    CellVal[s] = 0;
                    ShowVal[s] = 0;
                    lblAns[r].setCaption("");
                    continue;
                }
                refuseProduct(r);
                break;
            }
            CellVal[s] = a * b;
        } else {
            CellVal[s] = SignMode == ModeQuotient ? a / b : b / a;
        }
        const std::string rounded = numeric::Format(CellVal[s], RoundedFormat);
        ShowVal[s] = numeric::CDec(rounded).value_or(numeric::Decimal(0));
        RelTotal += ShowVal[s];
        const bool huge = magnitude(ShowVal[s]) >= tenTo(15);
        const bool counted = SignMode != ModeProduct || !huge;
        DecCount[s] = counted ? decimalsOf(rounded) : 3;
        const bool spaced = SignMode != ModeProduct || (!huge && MaxDec != 0);
        lblAns[r].setCaption(numeric::Format(ShowVal[s], text::RelationFormat) +
                             (spaced ? blanks(2 * (3 - DecCount[s])) : ""));
        // A quotient's digits are those of the exact quotient, its sign that of the rounded one.
        PrintPad[s] = static_cast<int16_t>(SignMode == ModeProduct
                                                ? printPad(52, ShowVal[s])
                                                : printPad(52, CellVal[s], ShowVal[s].isNegative()));
    }
    const bool sums = SignMode == ModeSum || SignMode == ModeDifference;
    const char* format = magnitude(RelTotal) >= tenTo(17) ? text::WholeFormat : sums ? FmtFull.c_str()
                                                                                      : text::RelationFormat;
    lblAmt[4].setCaption(numeric::Format(RelTotal, format));
    PrintPad[58] = static_cast<int16_t>(printPad(52, RelTotal));
}

// A product with more than 19 digits: the row turns red while the message is shown, and the
// chart goes back to two columns.
void KavoSum::refuseProduct(int row)
{
    ui::Label& answer = lblAns[row];
    answer.setBackColor(color::Red);
    MsgBox(text::ProductTooLong, ui::MsgIcon::Exclamation, text::Title);
    answer.setBackColor(ui::colors::White);
    optSign[ModeNone].setValue(true);  // its Click returns the chart to two columns
    const int s = row + 40;
    CellVal[s] = 0;
    ShowVal[s] = 0;
    answer.setCaption("");
}

}  // namespace sumchart
