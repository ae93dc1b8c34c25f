// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The savings, CD and bond window: a present and a future amount converted into each other
// under daily, monthly, quarterly, half-yearly or yearly compounding, with the annual yield.
#pragma once

#include <cstdint>

#include "finance/framework.h"
#include "window_names.h"

namespace finance {

class frmBond : public BaseChoiceForm {
public:
    static constexpr const char* Name = window::frmBond;
    explicit frmBond(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void PubCalc() override;
    void PubClear() override;
    // Empties the yield and the computed box as well.
    void txtRate_GotFocus() override;
    // Enter moves to Calculate; leaving the box reads the rate.
    void txtRate_KeyPress(int& KeyAscii) override;
    void optDay_Click();
    void optOne_Click();
    void optThree_Click();
    void optSix_Click();
    void optYear_Click();
    void lblPresent_Click();
    void lblPay_Click(int Index);

    // Form-level fields: they outlive a close.
    numeric::Variant PresentAmount;
    numeric::Variant FutureAmount;
    double AnnualYield = 0;  // a fraction, of the selected compounding
    int HalfYears = 0;
    int Quarters = 0;
    int16_t RestMonths = 0;  // beyond the whole compounding periods

    ui::Label lblRate{*this, "lblRate", {120, 195, 1455, 255}, "Annual P. Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    // The amount boxes use the framework's handlers of the second box, txtTom standing for txtPay.
    ui::TextBox txtRate{*this, "txtRate", {1620, 120, 1215, 405}, "", ui::onGotFocus(*this, &frmBond::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &frmBond::txtRate_KeyPress)};
    ui::Label lblPct{*this, "lblPct", {2835, 195, 435, 255}, "  %"};
    ui::HScrollBar scrRate{*this, "scrRate", {1620, 600, 2685, 255}, ui::onChange(*this, &FinanceForm::scrRate_Change)};
    ui::Label lblTerms{*this, "lblTerms", {120, 1035, 1455, 255}, "Terms"};
    ui::Label lblYears{*this, "lblYears", {1620, 990, 495, 315}, " "};
    ui::Label lblYr{*this, "lblYr", {2115, 1035, 420, 255}, "Yr"};
    ui::Label lblMonth{*this, "lblMonth", {2640, 990, 495, 315}, " "};
    ui::Label lblMn{*this, "lblMn", {3135, 1035, 420, 255}, "Mn"};
    ui::HScrollBar scrYear{*this, "scrYear", {1620, 1380, 2055, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{*this, "scrMonth", {3900, 900, 255, 735},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    ui::Label lblPresent{*this, "lblPresent", {120, 1935, 1455, 255}, "Present Amount",
                         ui::onClick(*this, &frmBond::lblPresent_Click)};
    ui::TextBox txtAmount{*this, "txtAmount", {1620, 1845, 2055, 465}, " ",
                          ui::onGotFocus(*this, &BaseChoiceForm::txtAmount_GotFocus),
                          ui::onLostFocus(*this, &BaseChoiceForm::txtAmount_LostFocus),
                          ui::onKeyPress(*this, &BaseChoiceForm::txtAmount_KeyPress), ui::resultNamedBy(lblPresent)};
    ui::Label lblAAA{*this, "lblAAA", {3750, 1920, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblAAA_Click)};
    ui::Label lblPay{*this, "lblPay", {120, 2535, 1455, 255}, "Future Amount", 1,
                     ui::onClick(*this, &frmBond::lblPay_Click)};
    ui::TextBox txtTom{*this, "txtTom", {1620, 2445, 2055, 465}, " ",
                       ui::onGotFocus(*this, &BaseChoiceForm::txtPay_GotFocus),
                       ui::onLostFocus(*this, &BaseChoiceForm::txtPay_LostFocus),
                       ui::onKeyPress(*this, &BaseChoiceForm::txtPay_KeyPress), ui::resultNamedBy(lblPay)};
    ui::Label lblPPP{*this, "lblPPP", {3750, 2520, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblPPP_Click)};
    // Both right-aligned, so that the yield ends where the blanks before "%)" end.
    ui::Label lblAPY1{*this, "lblAPY1", {360, 3090, 3945, 255}, "(Annual P. Yield =" + std::string(21, ' ') + "%)"};
    ui::Label lblAPY2{*this, "lblAPY2", {2520, 3090, 1425, 255}};

    ui::Frame Frame4{*this, "Frame4", {4470, 60, 1740, 1875}, "Compound Interest"};
    ui::OptionButton optDay{Frame4, "optDay", {120, 270, 1500, 285}, "Daily",
                            ui::onClick(*this, &frmBond::optDay_Click)};
    ui::OptionButton optOne{Frame4, "optOne", {120, 585, 1500, 285}, "Monthly",
                            ui::onClick(*this, &frmBond::optOne_Click)};
    ui::OptionButton optThree{Frame4, "optThree", {120, 900, 1500, 285}, "3 Months",
                              ui::onClick(*this, &frmBond::optThree_Click)};
    ui::OptionButton optSix{Frame4, "optSix", {120, 1215, 1500, 285}, "6 Months",
                            ui::onClick(*this, &frmBond::optSix_Click)};
    ui::OptionButton optYear{Frame4, "optYear", {120, 1530, 1500, 285}, "Yearly",
                             ui::onClick(*this, &frmBond::optYear_Click)};
    ui::Button cmdCalculate{*this, "cmdCalculate", {4620, 2070, 1440, 435}, "Calculate",
                            ui::onClick(*this, &FinanceForm::cmdCalculate_Click), ui::tellsResults};
    ui::Button cmdClear{*this, "cmdClear", {4620, 2565, 1440, 435}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click), ui::destroysWork};
    ui::Button cmdPrint{*this, "cmdPrint", {4620, 3060, 1440, 435}, "Print",
                        ui::onClick(*this, &FinanceForm::cmdPrint_Click)};

protected:
    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYears, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }
    BaseChoiceControls baseChoice() override
    {
        return {.firstBox = txtAmount, .secondBox = txtTom, .firstMarker = lblAAA, .secondMarker = lblPPP,
                .firstAmount = PresentAmount, .secondAmount = FutureAmount};
    }

    bool hasAmountToPrint() const override;
    void printBody(ui::Printer& printer) override;

private:
    // The printed name of the selected compounding.
    const char* compounding() const;
    // The window's inputs and results, to copy or save.
    ui::Table resultsTable() const;

};

}  // namespace finance
