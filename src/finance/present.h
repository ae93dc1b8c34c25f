// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The present amount window: the present value of a limited or a permanent series of monthly
// payments, paid from now or from one month later, and the payment a present amount buys.
#pragma once

#include "finance/framework.h"
#include "window_names.h"

namespace finance {

class frmPresent : public BaseChoiceForm {
public:
    static constexpr const char* Name = window::frmPresent;
    explicit frmPresent(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void PubCalc() override;
    void PubClear() override;
    // Enter reads the rate, then moves to Calculate.
    void txtRate_KeyPress(int& KeyAscii) override;
    void txtAmount_KeyPress(int& KeyAscii) override { amountEnter(KeyAscii, 0.0001); }
    void txtPay_KeyPress(int& KeyAscii) override { amountEnter(KeyAscii, 0.0001); }
    void optLmtd_Click();
    void optPerm_Click();
    void optNow_Click();
    void optLater_Click();
    void lblPresent_Click();
    void lblPay_Click(int Index);

    // Form-level fields: they outlive a close, and the load keeps them.
    numeric::Variant PresentAmount;
    numeric::Variant Payment;
    numeric::Variant TotalPayment;  // the limited payments' sum

    ui::Frame Lottery{*this, "Lottery", {120, 60, 3075, 795}};
    ui::OptionButton optLmtd{Lottery, "optLmtd", {120, 150, 2835, 285}, "Limited Pay.  ( Lottery...)",
                             ui::onClick(*this, &frmPresent::optLmtd_Click)};
    ui::OptionButton optPerm{Lottery, "optPerm", {120, 450, 2835, 285}, "Permanent Monthly Pay",
                             ui::onClick(*this, &frmPresent::optPerm_Click)};
    ui::Frame Frame4{*this, "Frame4", {3315, 60, 2895, 795}, "1st Pay. starts : "};
    ui::OptionButton optNow{Frame4, "optNow", {120, 240, 2655, 255}, "at Beginning ",
                            ui::onClick(*this, &frmPresent::optNow_Click)};
    ui::OptionButton optLater{Frame4, "optLater", {120, 510, 2655, 255}, "1 Month Later",
                              ui::onClick(*this, &frmPresent::optLater_Click)};

    ui::Label lblRate{*this, "lblRate", {120, 1095, 1455, 255}, "Annual P. Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    ui::TextBox txtRate{*this, "txtRate", {1620, 1020, 1215, 405}, "",
                        ui::onGotFocus(*this, &FinanceForm::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &frmPresent::txtRate_KeyPress)};
    ui::HScrollBar scrRate{*this, "scrRate", {1620, 1500, 2685, 255},
                           ui::onChange(*this, &FinanceForm::scrRate_Change)};
    ui::Label lblTerms{*this, "lblTerms", {120, 1935, 1455, 255}, "Terms"};
    ui::Label lblYear{*this, "lblYear", {1620, 1890, 495, 315}, "10"};
    ui::Label lblYr{*this, "lblYr", {2115, 1935, 420, 255}, "Yr"};
    ui::Label lblMonth{*this, "lblMonth", {2640, 1890, 495, 315}, "0"};
    ui::Label lblMn{*this, "lblMn", {3135, 1935, 420, 255}, " Mn"};
    ui::HScrollBar scrYear{*this, "scrYear", {1620, 2280, 2055, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{*this, "scrMonth", {3900, 1800, 255, 735},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    ui::Label lblPresent{*this, "lblPresent", {120, 2835, 1455, 255}, "Present Amount ",
                         ui::onClick(*this, &frmPresent::lblPresent_Click)};
    ui::TextBox txtAmount{*this, "txtAmount", {1620, 2745, 2055, 465}, " ",
                          ui::onGotFocus(*this, &BaseChoiceForm::txtAmount_GotFocus),
                          ui::onLostFocus(*this, &BaseChoiceForm::txtAmount_LostFocus),
                          ui::onKeyPress(*this, &frmPresent::txtAmount_KeyPress), ui::resultNamedBy(lblPresent)};
    ui::Label lblAAA{*this, "lblAAA", {3750, 2820, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblAAA_Click)};
    ui::Label lblPay{*this, "lblPay", {120, 3330, 1455, 435}, "Monthly  Payment", 0,
                     ui::onClick(*this, &frmPresent::lblPay_Click)};
    ui::TextBox txtPay{*this, "txtPay", {1620, 3315, 2055, 465}, " ",
                       ui::onGotFocus(*this, &BaseChoiceForm::txtPay_GotFocus),
                       ui::onLostFocus(*this, &BaseChoiceForm::txtPay_LostFocus),
                       ui::onKeyPress(*this, &frmPresent::txtPay_KeyPress), ui::resultNamedBy(lblPay)};
    ui::Label lblPPP{*this, "lblPPP", {3750, 3390, 555, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblPPP_Click)};
    ui::Label lblSum1{*this, "lblSum1", {120, 3990, 1455, 255}, "Total Payment"};
    ui::Label lblSum2{*this, "lblSum2", {1620, 3930, 2055, 375}, "", ui::resultNamedBy(lblSum1)};

    ui::Button cmdCalculate{*this, "cmdCalculate", {4770, 1020, 1335, 495}, "Calculate",
                            ui::onClick(*this, &FinanceForm::cmdCalculate_Click), ui::tellsResults};
    ui::Button cmdClear{*this, "cmdClear", {4770, 1635, 1335, 495}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click), ui::destroysWork};
    ui::Button cmdPrint{*this, "cmdPrint", {4770, 2250, 1335, 495}, "Print",
                        ui::onClick(*this, &FinanceForm::cmdPrint_Click)};

protected:
    bool rateInRange(const numeric::Decimal& rate) const override;
    std::string rateRangeText() const override;
    std::string shownRateRefusal(double shownRate) const override;
    double sliderRate(int position) const override { return position / 20000.0; }

    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYear, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }
    BaseChoiceControls baseChoice() override
    {
        return {.firstBox = txtAmount, .secondBox = txtPay, .firstMarker = lblAAA, .secondMarker = lblPPP,
                .firstAmount = PresentAmount, .secondAmount = Payment};
    }

    bool hasAmountToPrint() const override;
    void printBody(ui::Printer& printer) override;

private:
    // The term controls and the total, shown for a limited pay only.
    void showTerm(bool shown);
    // The window's inputs and results, to copy or save.
    ui::Table resultsTable() const;

};

}  // namespace finance
