// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit conversion window: a grid of conversion notes by category, a click on a note
// choosing one of 63 unit pairs, and two boxes that convert that pair either way.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/desktop.h"
#include "ui/form.h"
#include "window_names.h"

namespace kept {
class Fields;
}

namespace units {

class frmConver : public ui::Form {
public:
    static constexpr const char* Name = window::frmConver;
    static constexpr int Slots = 100;
    explicit frmConver(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void SetColWidth();
    void optCoun_Click(int Index);
    void cmdExit_Click();
    void Table_Click();

    // The unit-pair table (pairs.cpp).
    void PubUnits();

    // The two boxes (conversion.cpp).
    void PubChange();
    void txtAA_GotFocus();
    void txtAA_KeyPress(int& KeyAscii);
    void txtAA_LostFocus();
    void txtBB_GotFocus();
    void txtBB_KeyPress(int& KeyAscii);
    void txtBB_LostFocus();

    // The slider converter (slider.cpp).
    void optChoice_Click(int Index);
    void HscrAll_Change();

    // Form-level fields: they outlive a close.
    int16_t LastCol = 0;
    double ReadAA = 0;
    int16_t Choice = 0;  // 0 ft-inch, 1 temp., 2 pound, 3 yard
    ui::ScrollBar* SlideBar = nullptr;
    double ReadBB = 0, ReadCC = 0;
    std::array<double, Slots> Factor{};
    double ValAA = 0, ValBB = 0;
    int SelUnit = 0;  // 0: no pair
    int PrevUnit = 0;
    int32_t ClickCol = 0;
    float ClickRow = 0;
    std::array<std::string, Slots> UnitAA, UnitBB;
    std::string Fmt0, Fmt2, Fmt4, Fmt6;

    ui::Grid Table{*this, "Table", {0, 0, 10695, 4575}, 12, 11, ui::onClick(*this, &frmConver::Table_Click)};
    ui::TextBox txtAA{*this, "txtAA", {600, 4560, 2055, 420}, "click table ",
                      ui::onGotFocus(*this, &frmConver::txtAA_GotFocus),
                      ui::onKeyPress(*this, &frmConver::txtAA_KeyPress),
                      ui::onLostFocus(*this, &frmConver::txtAA_LostFocus), ui::resultNamedBy(lblAA)};
    ui::Label lblAA{*this, "lblAA", {2760, 4560, 870, 360}, " unit A "};
    ui::Label lblEql{*this, "lblEql", {4320, 4560, 210, 435}, "="};
    ui::TextBox txtBB{*this, "txtBB", {4680, 4560, 1935, 420}, "& type-in",
                      ui::onGotFocus(*this, &frmConver::txtBB_GotFocus),
                      ui::onKeyPress(*this, &frmConver::txtBB_KeyPress),
                      ui::onLostFocus(*this, &frmConver::txtBB_LostFocus), ui::resultNamedBy(lblBB)};
    ui::Label lblBB{*this, "lblBB", {6720, 4560, 855, 360}, " unit B "};
    ui::Frame frameCoun{*this, "frameCoun", {5760, 5040, 4695, 495}, "Countries  "};
    ui::ControlArray<ui::OptionButton> optCoun;  // 0 "Most+USA", 1 "Korea"
    ui::Frame frameA{*this, "frameA", {360, 5520, 2775, 615}};
    ui::ControlArray<ui::OptionButton> optChoice;  // by mode
    ui::HScrollBar HscrAll{*this, "HscrAll", {3240, 5880, 5175, 255}, ui::onChange(*this, &frmConver::HscrAll_Change)};
    ui::Label lblFP{*this, "lblFP", {3840, 5595, 0, 0}, "feet-inch"};
    ui::Label lblKM{*this, "lblKM", {6720, 5595, 0, 0}, "cm"};
    ui::Button cmdExit{*this, "cmdExit", {9480, 5760, 975, 375}, "Exit",
                       ui::onClick(*this, &frmConver::cmdExit_Click), ui::destroysWork};

private:
    struct OptionDesign {
        ui::Rect rect;
        const char* caption;
        const char* tip;
        int tab;
    };
    // An option array in its frame, indexed in the order given, the first one chosen.
    void addOptions(ui::ControlArray<ui::OptionButton>& options, ui::Frame& frame, const char* name,
                    std::initializer_list<OptionDesign> designs, double fontSize, const ui::Handler& click);
    // A label as wide and high as its caption.
    void fitToCaption(ui::Label& label);
    void showUnit(ui::Label& unit, ui::TextBox& box, const std::string& caption);
    // The slider's reading of the first unit at a position, as a number (feet and inches in inches).
    static double firstReading(int mode, int position);
    void writeCell(int row, int col, const std::string& text);
    void showInFormat(ui::TextBox& box, double value);
    // The pair a cell selects under the present Countries choice; 0 none.
    int pairAt(int row, int col) const;
    // A box's text as a number; false, after the message, when it holds something else.
    bool readBox(ui::TextBox& box, double& value);
    void showReadings(const std::string& first, const std::string& second);
    void startTyping(ui::TextBox& box);
    void passOnEnter(int KeyAscii);
    // Leaving a box: its value converted into the other box.
    void convertFrom(ui::TextBox& box);
};

}  // namespace units
