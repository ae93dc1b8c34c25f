// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summation chart: two or three columns of twelve exact-decimal cells of at most 17
// digits, a total under each column and a bottom line with the total or the balance.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "numeric/decimal.h"
#include "ui/desktop.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "ui/printer.h"
#include "window_names.h"

namespace kept {
class Fields;
struct Shape;
}

namespace sumchart {

// A control array whose first control has index 1, read by that index.
template <class T>
class ArrayFromOne {
public:
    T& operator[](int i) { return items_[static_cast<size_t>(i - 1)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i - 1)]; }
    template <class... Args>
    T& add(Args&&... args)
    {
        return items_.add(std::forward<Args>(args)...);
    }

private:
    ui::ControlArray<T> items_;
};

class KavoSum : public ui::Form {
public:
    static constexpr const char* Name = window::KavoSum;
    explicit KavoSum(ui::Desktop& desktop);

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    static kept::Shape keptShape();
    // After fields of another copy were taken into the open window: the cells, the totals and
    // the bottom line show the new values, as after the user's own entry.
    void keptFieldsTaken();
    // The fields (named as in keptShape) whose cell holds text the user typed and the chart
    // has not taken yet; empty while nothing is being typed.
    std::vector<std::string> keptFieldsInUse() const;
    void txtAAA_GotFocus(int Index);
    void txtAAA_LostFocus(int Index);
    void txtAAA_KeyPress(int Index, int& KeyAscii);
    void cmdCalc_GotFocus();
    void cmdCalc_Click();
    void optAuto_Click();
    void optZero_Click();
    void optTwo_Click();
    void optFull_Click();
    void optTtl_Click();
    void optBal_Click();
    void cmdExit_Click();
    // The cells outlive a close, and Exit asks before it closes anyway.
    bool closeLosesWork() const override { return false; }
    void cmdClear_Click();
    void cmdCcc_Click();
    void cmdCopyD_Click();
    void cmdDitto_Click();
    void optSign_Click(int Index);
    void cmdPrint_Click();

    void PubCalc();
    void PubJari();
    void PubBal();
    void nameCells();
    void PubCheckSpace(const std::string& text);
    void PubClear();
    void PubSizeAA();
    void PubSizeBB();
    void PubThird();
    void PubPrint();

    // The chart as a spreadsheet takes it: its cells by row, the relation column, the totals
    // and the bottom line, as the window lays them out (figures.cpp).
    ui::Table chartTable() const;
    // Values pasted from the cell `at` on: a column runs down the cells as Enter goes, a block
    // keeps its rows and columns; each is checked as typing it is, and none is taken unless all are.
    void pasteCells(const ui::Values& values, ui::Control& at);

    // Slots shared by the window's arrays: 1..36 the cells, 41..52 the row relations,
    // 55..57 the column totals, 58 the relation total, 59 the bottom line.
    static constexpr int Slots = 61;

    // Form-level fields: they outlive a close.
    int CurCell = 0;
    int LastCell = 0;
    std::array<int, Slots> DecCount{};
    numeric::Decimal MaxAbs;
    int MaxDec = 0;
    std::array<int, 21> DigitWidth{};
    std::array<int16_t, Slots> PrintPad{};
    std::array<numeric::Decimal, Slots> CellVal{};
    numeric::Decimal SumAA, SumBB, SumCC;
    numeric::Decimal BalTotal;
    numeric::Decimal RelTotal;
    std::array<numeric::Decimal, Slots> ShowVal{};
    std::string OldText;
    int SignMode = 0;
    int LogoX = 0;
    int16_t LogoY = 0;
    int RowsPerCol = 12;
    int FirstOfCol2 = 13;
    int LastInput = 24;
    int FirstAfterInput = 25;
    int NarrowWidth = 9380;
    int16_t WideWidth = 11475;
    std::string CurFmt;
    std::string FmtFull, FmtZero, FmtTwo;
    bool OnlySpaces = false;
    bool FirstFocus = false;

    // The window's own horizontal unit, in twips.
    static constexpr int ux(int units) { return static_cast<int>(units * 0.933456 + 0.5); }

    // The relation results lie under the third column's cells, which cover them.
    ArrayFromOne<ui::Label> lblAns;  // 1..12
    // 0 and 37 are spare boxes of the array, never shown.
    ui::ControlArray<ui::TextBox> txtAAA;
    // 1..36 the cell numbers of the three-column mode: labels, since a box so small has no
    // room for two digits beside its margins.
    ArrayFromOne<ui::Label> txtMonth;
    ui::ControlArray<ui::Label> Label1;  // 0..11 the row numbers, 12 "T"
    ui::ControlArray<ui::LineShape> lineSai;
    ui::Label lblDebitA{*this, "lblDebit", {ux(1560), 0, ux(900), 240}, " AAA  ", 14};
    ui::Label lblDebitB{*this, "lblDebit", {ux(5400), 0, ux(900), 240}, " BBB ", 0};
    ui::ControlArray<ui::Label> lblAmt;  // 0 the bottom line, 1..3 the column totals, 4 the relation total
    ui::Label lblThird{*this, "lblThird", {ux(8868), 0, ux(1500), 240}};

    ui::Button cmdCalc{*this, "cmdCalc", {ux(120), 5015, 975, 540}, "Calc.",
                       ui::onGotFocus(*this, &KavoSum::cmdCalc_GotFocus),
                       ui::onClick(*this, &KavoSum::cmdCalc_Click), ui::tellsResults};
    ui::Button cmdCcc{*this, "cmdCcc", {ux(1200), 5015, 1215, 540}, "Clear 1",
                      ui::onClick(*this, &KavoSum::cmdCcc_Click), ui::destroysWork};
    ui::Button cmdCopyD{*this, "cmdCopyD", {ux(2520), 5015, 975, 540}, "Copy",
                        ui::onClick(*this, &KavoSum::cmdCopyD_Click)};
    ui::Button cmdClear{*this, "cmdClear", {ux(1200), 5715, 1215, 540}, "Clear All",
                        ui::onClick(*this, &KavoSum::cmdClear_Click), ui::destroysWork};
    ui::Button cmdDitto{*this, "cmdDitto", {ux(2520), 5715, 975, 540}, "Ditto",
                        ui::onClick(*this, &KavoSum::cmdDitto_Click)};
    ui::Button cmdPrint{*this, "cmdPrint", {ux(120), 5715, 975, 540}, "Print",
                        ui::onClick(*this, &KavoSum::cmdPrint_Click)};
    ui::Button cmdExit{*this, "cmdExit", {ux(5400), 6480, 975, 540}, "Exit",
                       ui::onClick(*this, &KavoSum::cmdExit_Click), ui::destroysWork};
    // Holds the copied bottom line; never shown.
    ui::TextBox txtCopyD{*this, "txtCopyD", {ux(720), 6960, ux(1500), 360}};

    ui::Frame Frame1{*this, "Frame1", {ux(4320), 4920, 2760, 240}};
    ui::OptionButton optBal{Frame1, "optBal", {0, 0, 1260, 240}, "Balance", ui::onClick(*this, &KavoSum::optBal_Click)};
    ui::OptionButton optTtl{Frame1, "optTtl", {1440, 0, 1080, 240}, "Total",
                            ui::onClick(*this, &KavoSum::optTtl_Click)};

    ui::Frame Frame2{*this, "Frame2", {ux(3840), 5670, 3600, 615}, " Decimal Point  "};
    ui::OptionButton optAuto{Frame2, "optAuto", {120, 270, 840, 255}, "Auto",
                             ui::onClick(*this, &KavoSum::optAuto_Click)};
    ui::OptionButton optZero{Frame2, "optZero", {1080, 270, 600, 255}, "0",
                             ui::onClick(*this, &KavoSum::optZero_Click)};
    ui::OptionButton optTwo{Frame2, "optTwo", {1800, 270, 600, 255}, "2", ui::onClick(*this, &KavoSum::optTwo_Click)};
    ui::OptionButton optFull{Frame2, "optFull", {2520, 270, 840, 255}, "Full",
                             ui::onClick(*this, &KavoSum::optFull_Click)};

    ui::Frame frmExtra{*this, "frmExtra", {ux(7748), 2760, ux(1559), 375}, "Relations of "};
    ui::Frame Frame3{*this, "Frame3", {ux(7748), 3000, ux(1559), 3255}, " AAA ? BBB "};
    ui::ControlArray<ui::OptionButton> optSign;

private:
    enum class Refusal { None, NotANumber, TooBig, TooLong, TooManyDecimals, OverCapacity };
    // What a cell's text stores, or why the cell refuses it.
    struct Entry {
        numeric::Decimal value;
        int decimals = 0;
        Refusal refusal = Refusal::None;
    };
    static Entry entryOf(const std::string& typed);
    static const char* refusalText(Refusal refusal);
    // The widest value with the most decimals passes 17 digits (after PubJari).
    bool overCapacity() const;
    void attachOffers();
    // The next-empty-cell rule.
    void focusNextEmpty(int from);
    // The return of the focus after a mode change.
    void returnFocus();
    void refuse(int Index, const char* message);
    void restore(int Index, const char* message);
    bool currentCellReadable();
    int printPad(int base, const numeric::Decimal& x) const;
    int printPad(int base, const numeric::Decimal& digitsOf, bool negative) const;
    void layOut(bool wide);
    void orderSignTabs();
    void refuseProduct(int row);
    // One printed line; a line below the foot of the page starts the next page.
    void printLine(const std::vector<ui::PrintItem>& items = {});
    void printValue(std::vector<ui::PrintItem>& items, int column, int slot, const numeric::Decimal& value,
                    const char* format) const;
    bool modeAuto() const { return optAuto.Value(); }
    int enteredCell() const;  // 0 when the focus is in no cell the user entered
    int typedCell() const;    // 0 when no cell holds typed text
    bool takingFields_ = false;
};

}  // namespace sumchart
