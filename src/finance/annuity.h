// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annuity and installment savings window: the future amount of equal deposits made at
// the start of each month, or the monthly deposit that reaches a future amount.
#pragma once

#include "finance/framework.h"
#include "window_names.h"

namespace finance {

class frmAnnuity : public BaseChoiceForm {
public:
    static constexpr const char* Name = window::frmAnnuity;
    explicit frmAnnuity(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void PubCalc() override;
    void PubClear() override;
    void txtRate_GotFocus() override;
    void txtAmount_GotFocus() override;
    void txtPay_GotFocus() override;
    void lblAmount_Click();
    void lblPay_Click(int Index);
    void cmdExit_Click();

    // Form-level fields: they outlive a close.
    numeric::Variant FutureAmount;
    numeric::Variant Payment;
    double DueFactor = 0;  // what 1 deposited at the start of each month grows to
    numeric::Variant SumOfPayments;

    // The input frame: the deposit at its top, the future amount at its bottom, the rate and
    // the term between them.
    ui::Frame Frame1{*this, "Frame1", {120, 120, 4425, 3435}};
    ui::Label lblPay{Frame1, "lblPay", {120, 270, 1455, 435}, "Monthly  Payment", 0,
                     ui::onClick(*this, &frmAnnuity::lblPay_Click)};
    ui::TextBox txtPay{Frame1, "txtPay", {1620, 180, 2055, 465}, " ",
                       ui::onGotFocus(*this, &frmAnnuity::txtPay_GotFocus),
                       ui::onLostFocus(*this, &BaseChoiceForm::txtPay_LostFocus),
                       ui::onKeyPress(*this, &BaseChoiceForm::txtPay_KeyPress), ui::resultNamedBy(lblPay)};
    ui::Label lblPPP{Frame1, "lblPPP", {3750, 255, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblPPP_Click)};
    ui::Label lblRate{Frame1, "lblRate", {120, 900, 1455, 255}, "Annual P. Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    ui::TextBox txtRate{Frame1, "txtRate", {1620, 825, 1215, 405}, "",
                        ui::onGotFocus(*this, &frmAnnuity::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &FinanceForm::txtRate_KeyPress)};
    ui::Label lblPct{Frame1, "lblPct", {2835, 900, 435, 255}, "  %"};
    ui::HScrollBar scrRate{Frame1, "scrRate", {1620, 1290, 2685, 255},
                           ui::onChange(*this, &FinanceForm::scrRate_Change)};
    ui::Label lblTerm{Frame1, "lblTerm", {120, 1800, 1455, 255}, "Period", 0};
    ui::Label lblYears{Frame1, "lblYears", {1620, 1755, 495, 315}, "3"};
    ui::Label lblYr{Frame1, "lblYr", {2115, 1800, 420, 255}, " Yr"};
    ui::Label lblMonth{Frame1, "lblMonth", {2640, 1755, 495, 315}, "0"};
    ui::Label lblMn{Frame1, "lblMn", {3135, 1800, 420, 255}, " Mn"};
    ui::HScrollBar scrYear{Frame1, "scrYear", {1620, 2145, 2055, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{Frame1, "scrMonth", {3900, 1665, 255, 735},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    ui::Label lblAmount{Frame1, "lblAmount", {120, 2835, 1455, 255}, "Future Amount",
                        ui::onClick(*this, &frmAnnuity::lblAmount_Click)};
    ui::TextBox txtAmount{Frame1, "txtAmount", {1620, 2745, 2055, 465}, " ",
                          ui::onGotFocus(*this, &frmAnnuity::txtAmount_GotFocus),
                          ui::onLostFocus(*this, &BaseChoiceForm::txtAmount_LostFocus),
                          ui::onKeyPress(*this, &BaseChoiceForm::txtAmount_KeyPress), ui::resultNamedBy(lblAmount)};
    ui::Label lblAAA{Frame1, "lblAAA", {3750, 2820, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblAAA_Click)};

    ui::Label lblSm{*this, "lblSm", {180, 3810, 1740, 255}, "Sum of Payments"};
    ui::Label lblSum{*this, "lblSum", {1980, 3735, 2055, 405}, "", ui::resultNamedBy(lblSm)};
    ui::Button cmdCalculate{*this, "cmdCalculate", {4770, 240, 1335, 495}, "Calculate",
                            ui::onClick(*this, &FinanceForm::cmdCalculate_Click), ui::tellsResults};
    ui::Button cmdClear{*this, "cmdClear", {4770, 855, 1335, 495}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click), ui::destroysWork};
    ui::Button cmdPrint{*this, "cmdPrint", {4770, 1470, 1335, 495}, "Print",
                        ui::onClick(*this, &FinanceForm::cmdPrint_Click)};
    ui::Button cmdExit{*this, "cmdExit", {4770, 3690, 1335, 450}, "Exit",
                       ui::onClick(*this, &frmAnnuity::cmdExit_Click), ui::destroysWork};

protected:
    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYears, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }
    BaseChoiceControls baseChoice() override
    {
        return {.firstBox = txtAmount, .secondBox = txtPay, .firstMarker = lblAAA, .secondMarker = lblPPP,
                .firstAmount = FutureAmount, .secondAmount = Payment};
    }

    bool hasAmountToPrint() const override;
    void printBody(ui::Printer& printer) override;

private:
    // The window's inputs and results, to copy or save.
    ui::Table resultsTable() const;
};

}  // namespace finance
