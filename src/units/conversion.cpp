// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two boxes under the grid: the selected pair shown with a preset value, and whatever
// is typed into either box converted into the other unit when the box is left.
#include <cmath>

#include "numeric/numeric.h"
#include "units/frmConver.h"

namespace units {

namespace {

constexpr const char* NumbersOnly = " Please Enter Numbers Only ! ";
constexpr const char* ErrorTitle = "Vantorel";
constexpr ui::Color Typing = 0xFF0000;
constexpr ui::Color Done = 0x000000;
constexpr int Foot = 2, CubicInchToCubicMeter = 22;
constexpr int FahrenheitToCelsius = 71, KelvinToCelsius = 72, RankineToFahrenheit = 73;

bool isTemperature(int k) { return k >= 71 && k <= 74; }

}  // namespace

void frmConver::showInFormat(ui::TextBox& box, double value)
{
    // Coarser formats for larger magnitudes; the bounds themselves take the finer one.
    const double magnitude = std::fabs(value);
    const std::string& format = magnitude > 100000 ? Fmt0 : magnitude > 1000 ? Fmt2 : magnitude > 10 ? Fmt4 : Fmt6;
    box.setText(numeric::Format(value, format));
}

// The box is heard by the unit shown after it.
void frmConver::showUnit(ui::Label& unit, ui::TextBox& box, const std::string& caption)
{
    unit.setCaption(caption);
    fitToCaption(unit);
    box.setShownName(caption);
}

void frmConver::PubChange()
{
    const int k = SelUnit >= 0 && SelUnit < Slots ? SelUnit : 0;
    PrevUnit = k;
    txtAA.setText("");
    txtBB.setText("");
    showUnit(lblAA, txtAA, UnitAA[k]);
    showUnit(lblBB, txtBB, UnitBB[k]);
    if (k == 0 || isTemperature(k))
        return;
    txtAA.setForeColor(Done);
    ValAA = 1;
    txtAA.setText("1");
    ValBB = ValAA * Factor[k];
    showInFormat(txtBB, ValBB);
    if (k == CubicInchToCubicMeter) {
        txtAA.setText("61,024.");
        txtBB.setText("1");
    }
}

bool frmConver::readBox(ui::TextBox& box, double& value)
{
    const std::string& t = box.Text();
    if (t.empty()) {
        value = 0;
        return true;
    }
    // The full conversion, so that grouping commas count: "1,000" is a thousand.
    const auto v = numeric::CDbl(t);
    if (!v) {
        MsgBox(NumbersOnly, ui::MsgIcon::Exclamation, ErrorTitle);
        box.SetFocus();
        return false;
    }
    value = *v;
    return true;
}

void frmConver::txtAA_GotFocus() { startTyping(txtAA); }
void frmConver::txtBB_GotFocus() { startTyping(txtBB); }

void frmConver::startTyping(ui::TextBox& box)
{
    if (SelUnit == 0) {
        Table.SetFocus();
        return;
    }
    txtAA.setText("");
    txtBB.setText("");
    box.setForeColor(Typing);
}

// Enter hands the focus to the grid, which runs the box's conversion.
void frmConver::txtAA_KeyPress(int& KeyAscii) { passOnEnter(KeyAscii); }
void frmConver::txtBB_KeyPress(int& KeyAscii) { passOnEnter(KeyAscii); }

void frmConver::passOnEnter(int KeyAscii)
{
    if (KeyAscii == ui::keys::Return)
        Table.SetFocus();
}

void frmConver::txtAA_LostFocus() { convertFrom(txtAA); }
void frmConver::txtBB_LostFocus() { convertFrom(txtBB); }

void frmConver::convertFrom(ui::TextBox& box)
{
    if (SelUnit == 0) {
        Table.SetFocus();
        return;
    }
    double typed = 0;
    if (!readBox(box, typed))
        return;
    box.setForeColor(Done);
    const bool fromA = &box == &txtAA;
    const double factor = Factor[SelUnit];
    double other = fromA ? typed * factor : typed / factor;
    if (SelUnit == FahrenheitToCelsius)
        other = fromA ? (typed - 32) / 1.8 : typed * 1.8 + 32;
    else if (SelUnit == KelvinToCelsius || SelUnit == RankineToFahrenheit)
        other = fromA ? typed - factor : typed + factor;
    ui::TextBox& result = fromA ? txtBB : txtAA;
    // A result beyond the double's range is no number to show: the values stay as they were.
    if (!std::isfinite(other)) {
        result.setText("");
        return;
    }
    ValAA = fromA ? typed : other;
    ValBB = fromA ? other : typed;
    if (SelUnit == Foot) {
        showUnit(lblAA, txtAA, ValAA > 1 ? " feet " : " foot ");
    }
    showInFormat(result, other);
}

}  // namespace units
