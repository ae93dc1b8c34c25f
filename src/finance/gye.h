// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mutual financing (Gye) window: an amount split among 2 to 24 numbers in geometric
// proportion, in whole units that add up to the amount exactly, and its printout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "numeric/decimal.h"
#include "numeric/variant.h"
#include "ui/desktop.h"
#include "ui/figures.h"
#include "window_names.h"

namespace kept {
class Fields;
}

namespace finance {

class frmGye : public ui::Form {
public:
    static constexpr const char* Name = window::frmGye;
    explicit frmGye(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void PubCalc();
    void PubClear();   // the results
    void PubDelete();  // the inputs and the results
    void PubCheckSpace(const std::string& text);
    void PubPrint();

    void txtBBB_GotFocus(int Index);
    void txtBBB_LostFocus(int Index);
    void txtBBB_KeyPress(int Index, int& KeyAscii);
    // A paste whose clipboard owner did not answer: the boxes' refusal of what is no number.
    void pasteUnanswered(ui::TextBox& box) override;
    void cmdCalc_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    // Form-level fields: they outlive a close.
    std::array<numeric::Decimal, 6> GyeInput{};     // 1 the amount, 2 the numbers, 3 the rate in per cent; 0 = not given
    std::array<numeric::Decimal, 26> GyePart{};     // 1..N the whole parts, 0 their sum
    std::array<double, 26> GyeRemainder{};          // what rounding down left of each exact part
    std::array<int, 26> GyeOrder{};                 // the numbers by decreasing remainder
    numeric::Decimal GyeWork;
    std::string OldText;                            // the box's text when it got the focus
    int16_t OnlySpaces = 0;
    std::string FmtCount, FmtRate, FmtZero;
    numeric::Variant LogoX, LogoY;

    ui::Frame fraData{*this, "fraData", {120, 60, 3900, 2115}, "Input Condition  "};
    ui::ControlArray<ui::Label> lblBBB;      // 0..2 the inputs' captions, 3 and 4 the results'
    ui::ControlArray<ui::TextBox> txtBBB;    // 1..3 the inputs; 0 and 4 are never shown
    ui::Label Label1{fraData, "Label1", {3240, 1500, 360, 300}, "% "};
    ui::Button cmdCalc{*this, "cmdCalc", {120, 2280, 1755, 495}, "Calculate ",
                       ui::onClick(*this, &frmGye::cmdCalc_Click), ui::tellsResults};
    ui::Button cmdDelete{*this, "cmdDelete", {2265, 2280, 1755, 495}, "Clear",
                         ui::onClick(*this, &frmGye::cmdDelete_Click), ui::destroysWork};
    ui::Frame fraCondi{*this, "fraCondi", {120, 2895, 3900, 1380}, " Note "};
    ui::ControlArray<ui::Label> lblCondi;    // 1..3; 0 is never shown
    ui::Frame Frame1{*this, "Frame1", {120, 4395, 3900, 975}};
    ui::Button cmdPrint{Frame1, "cmdPrint", {240, 240, 1560, 495}, "Print",
                        ui::onClick(*this, &frmGye::cmdPrint_Click)};
    ui::Button cmdExit{Frame1, "cmdExit", {2100, 240, 1560, 495}, "Exit",
                       ui::onClick(*this, &frmGye::cmdExit_Click), ui::destroysWork};
    ui::ControlArray<ui::Label> lblAAA;      // 1..24 the parts, 0 their total
    ui::ControlArray<ui::TextBox> txtMonth;  // 1..24 the numbers' tags inside their parts; 0 never shown

private:
    // The message of a refused input, in the exclamation box with the given title.
    void refuse(const char* text, const char* title);
    // The parts' boxes in their two columns of 12.
    static ui::Rect partRect(int k);
    // Each number's part and the total, to copy or save.
    ui::Table partsTable() const;
};

}  // namespace finance
