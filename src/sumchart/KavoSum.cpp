// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sumchart/KavoSum.h"

#include <algorithm>
#include <cmath>

#include "numeric/numeric.h"
#include "sumchart/chart_design.h"
#include "shell/placement.h"

namespace sumchart {

namespace {

constexpr int CellLefts[3] = {120, 3960, 7748};
constexpr int CellWidth = 3495;
constexpr int RowTops[12] = {235, 585, 934, 1284, 1633, 1983, 2332, 2682, 3031, 3381, 3730, 4080};
constexpr int AnswerTops[12] = {240, 585, 930, 1290, 1635, 1980, 2340, 2685, 3030, 3390, 3735, 4080};

const numeric::Decimal Half = numeric::Decimal(5) / numeric::Decimal(10);

}  // namespace

KavoSum::KavoSum(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(text::Window);
    setBorderStyle(ui::FormBorder::FixedSingle);
    // Tall enough for Exit under the decimal options, with a margin below it.
    setClientSize(11355, 7140);
    KeyPreview = true;
    cmdExit.setCancel(true);

    for (int r = 1; r <= 12; ++r) {
        auto& answer = lblAns.add(*this, "lblAns", ui::Rect{ux(CellLefts[2]), AnswerTops[r - 1], ux(CellWidth), 360},
                                  "", r);
        answer.setAlignment(ui::Alignment::Right);
        answer.setBorderStyle(1);
        answer.setBackColor(BackColor());
        answer.setFont({"MS Sans Serif", 12, false});
        answer.setVisible(false);
    }

    for (int i = 0; i <= 37; ++i) {
        const bool cell = i >= 1 && i <= 36;
        const int column = cell ? (i - 1) / 12 : 0;
        const ui::Rect r = cell ? ui::Rect{ux(CellLefts[column]), RowTops[(i - 1) % 12], ux(CellWidth), 360}
                                : ui::Rect{ux(i == 0 ? 120 : 3960), 6480, ux(CellWidth), 360};
        auto& box = txtAAA.add(*this, "txtAAA", r, "", i);
        box.attach(ui::onGotFocus(*this, &KavoSum::txtAAA_GotFocus), ui::onLostFocus(*this, &KavoSum::txtAAA_LostFocus),
                   ui::onKeyPress(*this, &KavoSum::txtAAA_KeyPress));
        box.setAlignment(ui::Alignment::Right);
        box.setBackColor(color::CellBack);
        box.setFontBold(true);
        box.setTabIndex(cell ? i : 90 + i);
        // Entering a cell sets Clear 1 and Ditto for it: Tab passes the cells by, so that it
        // reaches them still set for the cell the user was in.
        box.setPassedByTab(true);
        // The spare boxes lie below the window and hold nothing: they are never reached.
        box.setVisible(cell && column < 2);
        box.setTabStop(cell);
    }
    for (int i = 1; i <= 36; ++i) {
        const int column = (i - 1) / 12;
        constexpr int NumberLefts[3] = {137, 3977, 7765};
        auto& number = txtMonth.add(*this, "txtMonth", ui::Rect{ux(NumberLefts[column]), RowTops[(i - 1) % 12] + 60, ux(255), 240},
                                    i < 10 ? " " + std::to_string(i) : std::to_string(i), i);
        number.setAlignment(ui::Alignment::Center);
        number.setFont({"MS Sans Serif", 9.75, false});
        number.setBackColor(color::CellBack);
        number.setVisible(false);
    }
    for (int k = 0; k <= 4; ++k) {
        constexpr int LineTops[5] = {240, 1275, 2340, 3375, 4440};
        lineSai.add(*this, "lineSai", ux(3525), LineTops[k], ux(7440), LineTops[k], k);
    }

    for (int r = 0; r < 12; ++r) {
        auto& number = Label1.add(*this, "Label1", ui::Rect{ux(3600), RowTops[r] + 60, ux(360), 255},
                                  std::to_string(r + 1), r);
        number.setAlignment(ui::Alignment::Center);
    }
    Label1.add(*this, "Label1", ui::Rect{ux(3600), 4500, ux(360), 255}, "T", 12).setAlignment(ui::Alignment::Center);
    for (ui::Label* heading : {&lblDebitA, &lblDebitB})
        heading->setFont({"MS Sans Serif", 9.75, true});

    const ui::Rect amountRects[4] = {{ux(3600), 5160, ux(3855), 375},
                                     {ux(CellLefts[0]), 4440, ux(CellWidth), 375},
                                     {ux(CellLefts[1]), 4440, ux(CellWidth), 375},
                                     {ux(CellLefts[2]), 4440, ux(CellWidth), 375}};
    // 3 and 4, the third column's total and the relation total, lie one on the other.
    for (int c = 0; c <= 4; ++c) {
        auto& amount = lblAmt.add(*this, "lblAmt", amountRects[std::min(c, 3)], "", c);
        amount.setBackColor(c == 0 ? color::BottomBack : color::TotalBack);
        amount.setAlignment(ui::Alignment::Right);
        amount.setFont({"MS Sans Serif", 12, true});
        amount.setBorderStyle(1);
        amount.setVisible(c < 3);
        amount.attach(ui::resultWhenAsked);
    }
    lblThird.setTransparent(true);
    lblThird.setAutoSize(true);
    lblThird.setFont({"MS Sans Serif", 9.75, true});
    lblThird.setVisible(false);  // no relation: no heading

    cmdCalc.setToolTipText(" Calculate ");
    cmdCcc.setToolTipText(" Delete 1 data ");
    cmdCopyD.setToolTipText(" Copy Bal/Total ");
    cmdClear.setToolTipText(" Delete all data ");
    cmdDitto.setToolTipText(" Ditto from above Cell ");
    cmdPrint.setToolTipText(" Print out ");
    cmdExit.setToolTipText(" Close Kavo Sum ");
    for (ui::Button* b : {&cmdCalc, &cmdCcc, &cmdCopyD, &cmdDitto, &cmdPrint, &cmdExit})
        b->setFont({"MS Sans Serif", 13.5, false});
    cmdClear.setFont({"MS Sans Serif", 12, true});
    for (ui::Button* b : {&cmdCcc, &cmdClear, &cmdDitto, &cmdPrint})
        b->setEnabled(false);
    // Under the cells Tab goes as the screen reads: Calc., Clear 1, Copy and the bottom line's
    // options, then Print, Clear All, Ditto and the decimal options, the relations beside them
    // (orderSignTabs), Exit at the foot.
    cmdCalc.setTabIndex(54);
    cmdCcc.setTabIndex(55);
    cmdCopyD.setTabIndex(56);
    cmdPrint.setTabIndex(59);
    cmdClear.setTabIndex(60);
    cmdDitto.setTabIndex(61);
    cmdExit.setTabIndex(80);
    txtCopyD.setVisible(false);
    txtCopyD.setTabStop(false);

    Frame1.setBorderStyle(0);
    optBal.setToolTipText(" Difference of DDD & CCC ");
    optTtl.setToolTipText(" Sum of all data ");
    optTtl.setValue(true);
    nameCells();
    optBal.setTabIndex(57);
    optTtl.setTabIndex(58);

    optAuto.setToolTipText(" Automatically show 0, 2 or max. digits of decimals ");
    optZero.setToolTipText(" Delete decimals w/roundings ");
    optTwo.setToolTipText(" Show 2 digits of decimals w/roundings ");
    optFull.setToolTipText(" Show full decimals ");
    optAuto.setValue(true);
    int tab = 62;
    for (ui::OptionButton* o : {&optAuto, &optZero, &optTwo, &optFull})
        o->setTabIndex(tab++);

    // The relation options in their narrow places.
    struct SignDesign {
        const char* caption;
        const char* tip;
        int width, height;
        double size;
        bool bold;
    };
    const SignDesign signs[7] = {
        {"No", " Use only 2 columns ", 735, 255, 9.75, true},
        {"+", " Show sum of each row ", 735, 435, 18, true},
        {" -", " Show difference of each row ", 735, 435, 18, false},
        {"  X  ", " Show multiple of each row ", 855, 300, 12, true},
        {"A / B", " Show DDD/CCC of each row ", 855, 255, 9.75, true},
        {"B / A", " Show CCC/DDD of each row ", 855, 345, 9.75, true},
        {"ABC full", " Use sum of 3 columns ", 1140, 345, 9.75, true},
    };
    for (int k = 0; k <= 6; ++k) {
        const ui::Rect place{NarrowSigns[k].left, NarrowSigns[k].top, signs[k].width, signs[k].height};
        auto& option = optSign.add(Frame3, "optSign", place, signs[k].caption, k,
                                   ui::onClick(*this, &KavoSum::optSign_Click));
        option.setToolTipText(signs[k].tip);
        option.setFont({"MS Sans Serif", signs[k].size, signs[k].bold});
    }
    orderSignTabs();
    optSign[ModeNone].setValue(true);
    Frame3.setFont({"MS Sans Serif", 8.25, true});
    frmExtra.setFont({"MS Sans Serif", 9.75, true});
    attachOffers();
}

void KavoSum::Form_Load()
{
    RowsPerCol = 12;
    FirstOfCol2 = 13;
    LastInput = 24;
    FirstAfterInput = 25;
    // The options come back at "No": the chart follows what they show, on screen and on paper.
    SignMode = ModeNone;
    shell::placeBelowLauncher(*this);
    NarrowWidth = 9380;
    WideWidth = 11475;
    setWidth(NarrowWidth);
    FmtFull = "###,##0.#######";
    FmtZero = "###,##0.";
    FmtTwo = "###,##0.00";
    DigitWidth[1] = 3;
    for (int n = 2; n <= 19; ++n)
        DigitWidth[n] = DigitWidth[n - 1] + 2 + ((n - 1) % 3 == 0 ? 1 : 0);
    for (int i = 1; i <= 36; ++i)
        txtAAA[i].setFontSize(12);
    for (int i = 1; i <= 24; ++i) {
        if (!CellVal[i].isZero()) {
            PubCalc();
            break;
        }
    }
    // Clear All and Print stay unavailable until there is data (PubCalc keeps them so): shown
    // available on an empty chart, they were announced so and then passed over by Tab.
    FirstFocus = true;
}

void KavoSum::PubCheckSpace(const std::string& text)
{
    OnlySpaces = !text.empty() && text.size() <= 23 && text.find_first_not_of(' ') == std::string::npos;
}

void KavoSum::txtAAA_GotFocus(int Index)
{
    if (Index < 1 || Index > LastInput) {
        CurCell = 0;
        cmdCalc.SetFocus();
        return;
    }
    CurCell = Index;
    txtAAA[Index].setBackColor(ui::colors::White);
    OldText = txtAAA[Index].Text();
    cmdDitto.setEnabled(CurCell > 1 && CellVal[CurCell].isZero() && !CellVal[CurCell - 1].isZero());
    cmdCcc.setEnabled(!CellVal[CurCell].isZero());
    // Ditto keeps its own rule: with nothing above there is nothing to copy.
    if (FirstFocus) {
        cmdCcc.setEnabled(true);
        FirstFocus = false;
    }
}

// A refused text: the cell shows what it held before and takes the focus back.
void KavoSum::restore(int Index, const char* message)
{
    ui::TextBox& box = txtAAA[Index];
    box.setBackColor(ui::colors::White);
    MsgBox(message, ui::MsgIcon::Exclamation, text::Title);
    box.setText(OldText);
    box.SetFocus();
}

// The text of the current cell before Enter or Up/Down moves on: blanks only count as
// empty; other text that is not a number is refused where it stands.
bool KavoSum::currentCellReadable()
{
    ui::TextBox& current = txtAAA[CurCell];
    PubCheckSpace(current.Text());
    if (OnlySpaces)
        current.setText("");
    if (current.Text().empty() || numeric::IsNumeric(current.Text()))
        return true;
    MsgBox(text::NumberOnly, ui::MsgIcon::Exclamation, text::Title);
    current.setText(OldText);
    return false;
}

KavoSum::Entry KavoSum::entryOf(const std::string& typed)
{
    if (!numeric::IsNumeric(typed))
        return {{}, 0, Refusal::NotANumber};
    const std::optional<double> leading = numeric::Val(typed);
    if (!leading || std::abs(*leading) > 1e19)
        return {{}, 0, Refusal::TooBig};
    // Grouping commas stop Val but not the conversion: a number beyond the exact decimal's
    // range is too long as well.
    const std::optional<numeric::Decimal> value = numeric::CDec(typed);
    if (!value || !value->ok())
        return {{}, 0, Refusal::TooLong};
    const int d = decimalsOf(value->toString());
    if (d > 6)
        return {{}, 0, Refusal::TooManyDecimals};
    if (*value >= tenTo(17 - d))
        return {{}, 0, Refusal::TooLong};
    return {*value, d, Refusal::None};
}

const char* KavoSum::refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::NotANumber: return text::NumberOnly;
    case Refusal::TooBig: return text::TooBig;
    case Refusal::TooLong: return text::TooLong;
    case Refusal::TooManyDecimals: return text::TooManyDecimals;
    case Refusal::OverCapacity: return text::OverCapacity;
    case Refusal::None: break;
    }
    return "";
}

bool KavoSum::overCapacity() const { return MaxAbs * tenTo(MaxDec) > tenTo(17); }

// A refused entry: the cell empties and takes the focus back; its stored value stands.
void KavoSum::refuse(int Index, const char* message)
{
    ui::TextBox& box = txtAAA[Index];
    box.setBackColor(ui::colors::White);
    MsgBox(message, ui::MsgIcon::Exclamation, text::Title);
    box.setText("");
    box.SetFocus();
    PubCalc();
}

void KavoSum::txtAAA_LostFocus(int Index)
{
    ui::TextBox& box = txtAAA[Index];
    CurCell = Index;
    LastCell = Index;
    box.setBackColor(color::CellLeft);
    PubCheckSpace(box.Text());
    if (OnlySpaces)
        box.setText("");
    const std::string typed = box.Text();
    if (typed.empty()) {
        CellVal[Index] = 0;
        DecCount[Index] = 0;
        PubCalc();
        return;
    }
    const Entry entry = entryOf(typed);
    switch (entry.refusal) {
    case Refusal::NotANumber:
        restore(Index, refusalText(entry.refusal));
        PubCalc();
        return;
    case Refusal::TooBig:
        return restore(Index, refusalText(entry.refusal));
    case Refusal::TooLong:
    case Refusal::TooManyDecimals:
        return refuse(Index, refusalText(entry.refusal));
    case Refusal::None:
    case Refusal::OverCapacity:
        break;
    }
    CellVal[Index] = entry.value;
    DecCount[Index] = entry.decimals;
    PubJari();
    if (overCapacity()) {
        box.setBackColor(ui::colors::White);
        MsgBox(text::OverCapacity, ui::MsgIcon::Exclamation, text::Title);
        CellVal[Index] = 0;
        DecCount[Index] = 0;
        box.setText("");
        box.SetFocus();
        PubCalc();
        return;
    }
    CurCell = 0;
    for (int k = Index; k <= LastInput; ++k) {
        if (CellVal[k].isZero()) {
            CurCell = k;
            break;
        }
    }
    PubCalc();
}

void KavoSum::txtAAA_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    KeyAscii = 0;
    if (CurCell < 1 || CurCell > LastInput)
        return;
    if (!currentCellReadable())
        return;
    // An empty cell under a filled one repeats the text shown above; leaving stores it.
    ui::TextBox& current = txtAAA[CurCell];
    if (CurCell > 1 && current.Text().empty() && CellVal[CurCell].isZero() && !CellVal[CurCell - 1].isZero())
        current.setText(txtAAA[CurCell - 1].Text());
    txtAAA[Index].setBackColor(color::CellLeft);
    cmdCalc.SetFocus();
    // A refused entry took the focus back: it stays there.
    if (!cmdCalc.hasFocus())
        return;
    if (Index >= 1 && Index < LastInput)
        focusNextEmpty(Index + 1);
}

void KavoSum::focusNextEmpty(int from)
{
    for (int k = from; k <= LastInput; ++k) {
        if (CellVal[k].isZero()) {
            txtAAA[k].SetFocus();
            return;
        }
    }
    if (from <= LastInput)
        cmdCalc.SetFocus();
}

void KavoSum::Form_KeyDown(int& KeyCode, int)
{
    int target = -1;  // a cell, 0 the Calc. button
    if (KeyCode == ui::keys::Up || KeyCode == ui::keys::Down) {
        if (CurCell < 1 || CurCell > LastInput || !currentCellReadable())
            return;
        if (KeyCode == ui::keys::Up && CurCell > 1)
            target = CurCell - 1;
        else if (KeyCode == ui::keys::Down)
            target = CurCell == LastInput ? 0 : CurCell + 1;
    } else if (KeyCode == ui::keys::Left) {
        if (CurCell > 12)
            target = CurCell - 12;
    } else if (KeyCode == ui::keys::Right) {
        if (CurCell < 13 || (optSign[ModeThreeColumns].Value() && CurCell < 25))
            target = CurCell == 0 ? 12 : CurCell + 12;
    }
    if (target < 0)
        return;
    if (target == 0)
        cmdCalc.SetFocus();
    else
        txtAAA[target].SetFocus();
}

void KavoSum::cmdCalc_GotFocus()
{
    PubCalc();
    cmdDitto.setEnabled(false);
}

void KavoSum::cmdCalc_Click()
{
    PubCalc();
    if (CurCell >= 1 && CurCell <= LastInput)
        txtAAA[CurCell].SetFocus();
    else
        cmdCalc.SetFocus();
}

void KavoSum::PubJari()
{
    MaxAbs = 100000000;
    MaxDec = optTwo.Value() ? 2 : 0;
    for (int k = 1; k <= 36; ++k) {
        if (CellVal[k].isZero())
            continue;
        const numeric::Decimal size = magnitude(CellVal[k]);
        if (size > MaxAbs)
            MaxAbs = size;
        if (DecCount[k] > MaxDec)
            MaxDec = DecCount[k];
    }
    if (modeAuto())
        CurFmt = MaxDec > 2 ? FmtFull : MaxDec > 0 ? FmtTwo : FmtZero;
}

// 51 (52 for the relation column) less the printed width of the integer part and of
// the widest decimals; a minus sign takes one more. Products and quotients pass 19
// integer digits: their width follows the table's rule on.
int KavoSum::printPad(int base, const numeric::Decimal& digitsOf, bool negative) const
{
    const int n = std::max(static_cast<int>(magnitude(digitsOf).floor().toString().size()), 1);
    const int width = n <= 19 ? DigitWidth[static_cast<size_t>(n)] : 3 + 2 * (n - 1) + (n - 1) / 3;
    return base - width - 2 * MaxDec - (negative ? 1 : 0);
}

int KavoSum::printPad(int base, const numeric::Decimal& x) const { return printPad(base, x, x.isNegative()); }

void KavoSum::PubCalc()
{
    PubJari();
    SumAA = SumBB = SumCC = 0;
    cmdClear.setEnabled(false);
    cmdPrint.setEnabled(false);
    const bool padded = optFull.Value() || (modeAuto() && MaxDec > 2);
    for (int k = 1; k <= 36; ++k) {
        PrintPad[k] = static_cast<int16_t>(51 - DigitWidth[1] - 2 * MaxDec);
        const numeric::Decimal& v = CellVal[k];
        if (v.isZero()) {
            ShowVal[k] = 0;
            txtAAA[k].setText("");
            continue;
        }
        cmdClear.setEnabled(true);
        cmdPrint.setEnabled(true);
        if (optZero.Value())
            ShowVal[k] = (v + Half).floor();
        else if (optTwo.Value())
            ShowVal[k] = (v * 100 + Half).floor() / 100;
        else
            ShowVal[k] = v;
        const int blanks = padded ? 2 * (MaxDec - DecCount[k]) : 0;
        txtAAA[k].setText(numeric::Format(ShowVal[k], CurFmt) + std::string(std::max(blanks, 0), ' '));
        PrintPad[k] = static_cast<int16_t>(printPad(51, ShowVal[k]));
        (k <= 12 ? SumAA : k <= 24 ? SumBB : SumCC) += ShowVal[k];
    }
    const numeric::Decimal* sums[4] = {nullptr, &SumAA, &SumBB, &SumCC};
    for (int c = 1; c <= 3; ++c) {
        const numeric::Decimal& s = *sums[c];
        lblAmt[c].setCaption(numeric::Format(s, magnitude(s) >= tenTo(17) ? text::WholeFormat : CurFmt));
        PrintPad[54 + c] = static_cast<int16_t>(printPad(51, s));
    }
    PubBal();
    if (SignMode >= ModeSum && SignMode <= ModeReverse)
        PubThird();
}

// Each cell is heard by the headings the screen shows for it: its column's, then its row's
// number (in three columns, the number beside it); a relation's value by the relation and
// its row; a column's total by its column and "T", the bottom line by what it holds.
void KavoSum::nameCells()
{
    lblAmt[0].setShownName(optTtl.Value() ? optTtl.Caption() : optBal.Caption());
    const ui::Label* headings[3] = {&lblDebitA, &lblDebitB, &lblThird};
    const bool threeColumns = SignMode == ModeThreeColumns;
    for (int i = 1; i <= 36; ++i) {
        const ui::Label& row = threeColumns ? txtMonth[i] : Label1[static_cast<size_t>((i - 1) % 12)];
        txtAAA[i].setShownName(headings[(i - 1) / 12]->Caption() + " " + row.Caption());
    }
    for (int r = 1; r <= 12; ++r)
        lblAns[r].setShownName(lblThird.Caption() + " " + Label1[static_cast<size_t>(r - 1)].Caption());
    for (int c = 1; c <= 4; ++c)
        lblAmt[c].setShownName(headings[std::min(c, 3) - 1]->Caption() + " " + Label1[12].Caption());
}

void KavoSum::PubBal()
{
    ui::Label& bottom = lblAmt[0];
    nameCells();
    if (optTtl.Value()) {
        bottom.setForeColor(ui::colors::Black);
        BalTotal = SumAA + SumBB;
        if (optSign[ModeThreeColumns].Value())
            BalTotal += SumCC;
        bottom.setCaption(numeric::Format(BalTotal, CurFmt));
    } else {
        bottom.setForeColor(SumAA < SumBB ? color::Red : color::Blue);
        BalTotal = SumAA - SumBB;
        bottom.setCaption(optSign[ModeThreeColumns].Value() ? "" : numeric::Format(BalTotal, CurFmt));
    }
    if (optSign[ModeProduct].Value() || optSign[ModeQuotient].Value() || optSign[ModeReverse].Value())
        bottom.setCaption("");
    PrintPad[59] = static_cast<int16_t>(printPad(51, BalTotal));
}

void KavoSum::returnFocus()
{
    if (CurCell >= 1 && CurCell <= LastInput) {
        txtAAA[CurCell].SetFocus();
    } else {
        CurCell = 0;
        cmdCalc.SetFocus();
    }
}

void KavoSum::optAuto_Click()
{
    PubJari();
    PubCalc();
    returnFocus();
}

void KavoSum::optZero_Click()
{
    CurFmt = FmtZero;
    PubCalc();
    returnFocus();
}

void KavoSum::optTwo_Click()
{
    CurFmt = FmtTwo;
    PubCalc();
    returnFocus();
}

void KavoSum::optFull_Click()
{
    CurFmt = FmtFull;
    PubCalc();
    returnFocus();
}

void KavoSum::optTtl_Click()
{
    PubBal();
    returnFocus();
}

void KavoSum::optBal_Click()
{
    PubBal();
    returnFocus();
}

}  // namespace sumchart
