// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lease window: the monthly payment of a car or equipment lease, paid on the first of
// each month with sales tax, from a typed lease amount (Simple) or from the price and what
// comes off it (Detail); the total with an extra cost at the end, and the rate that costs.
#pragma once

#include <cstdint>
#include <string>

#include "finance/framework.h"
#include "window_names.h"

namespace finance {

// Holds the lease window's controls, the figures behind them and the handlers that tie the two
// together. Each input box has three handlers: GotFocus empties it, KeyPress decides where Return
// leads, and LostFocus stores the text and starts PubCalc. The rate and term handling is
// inherited; rateAndTerm() tells the base class which controls here belong to it. Controls are
// members built in declaration order, so a frame must be declared before what it contains, and a
// caption before the result label named by it.
class frmAuto : public FinanceForm {
public:
    // Static, so the constructor can pass it to the base class before this object's own members
    // exist.
    static constexpr const char* Name = window::frmAuto;
    explicit frmAuto(ui::Desktop& desktop);

    // Brings the window to its starting state: amounts cleared, rate and term read, Simple layout
    // in place.
    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    // Works out the results from the stored fields and the chosen layout. It does not read the
    // text of the amount boxes, so a handler has to store a new figure first.
    void PubCalc() override;
    // Sets the typed amounts and their results to 0 and empties their boxes; it does not touch the
    // rate or the term.
    void PubClear() override;
    // The framework's PubYears under this window's name.
    void PubYeara() { PubYears(); }

    // Both option handlers rearrange the frames first and then recompute, so the results land in
    // the layout that is already on show.
    void optSimple_Click();
    void optDetail_Click();
    // Also empties the payment and the total.
    void txtRate_GotFocus() override;
    // Enter reads the rate, then moves to Calc.
    void txtRate_KeyPress(int& KeyAscii) override;
    // Reads the rate and the term again before computing, unlike the amount boxes, whose handlers
    // go straight to PubCalc.
    void cmdCalculate_Click() override;

    // Empties the payment and total too, as there is nothing to compute until a new amount is
    // stored.
    void txtAmountAA_GotFocus();
    // Sets Price as well as SimpleAmount, which is how the amount reaches the Detail layout.
    void txtAmountAA_LostFocus();
    void txtAmountAA_KeyPress(int& KeyAscii);
    // Empties what is derived from the price as well: the cash cost, the calculated lease amount,
    // the payment and the total.
    void txtPrice_GotFocus();
    void txtPrice_LostFocus();
    void txtPrice_KeyPress(int& KeyAscii);
    // Like the residual value, down payment, rebate and tax rate boxes, this one recomputes on
    // entry, so the results show the lease without the figure being retyped.
    void txtCost_GotFocus();
    // Warns when the costs exceed the price, yet stores and uses them all the same.
    void txtCost_LostFocus();
    void txtCost_KeyPress(int& KeyAscii);
    // Entering the box drops the residual value from the lease amount until LostFocus stores it
    // again.
    void txtResidual_GotFocus();
    void txtResidual_LostFocus();
    void txtResidual_KeyPress(int& KeyAscii);
    void txtDown_GotFocus();
    void txtDown_LostFocus();
    void txtDown_KeyPress(int& KeyAscii);
    void txtRebate_GotFocus();
    // Accepts a negative figure, which raises the lease amount instead of lowering it.
    void txtRebate_LostFocus();
    void txtRebate_KeyPress(int& KeyAscii);
    // With the rate at 0 during entry, the payment is shown before tax and the tax frame is
    // hidden.
    void txtTaxRate_GotFocus();
    void txtTaxRate_LostFocus();
    void txtTaxRate_KeyPress(int& KeyAscii);
    // Empties the total but keeps the payment, which does not depend on the extra cost.
    void txtExtra_GotFocus();
    void txtExtra_LostFocus();
    void txtExtra_KeyPress(int& KeyAscii);

    // Form-level fields: they outlive a close.
    numeric::Variant SimpleAmount, Price, OtherCosts, CashCost, SalesTaxRate, SalesTax, ResidualValue, DownPayment,
        Rebate, DetailAmount, LeaseAmount, ExtraCost, ExtraPresent, Payment, TotalPayment;
    // A fraction per year, such as 0.1296 for 12.96%. PubCalc assigns it when both LeaseAmount and
    // ExtraCost are above 0.
    float ActualRate = 0;

    // The four numbers are left, top, width and height, measured inside the parent given first.
    ui::Frame frmChoice{*this, "frmChoice", {240, 120, 4080, 765}, "Calc. Choice"};
    ui::OptionButton optSimple{frmChoice, "optSimple", {240, 300, 1695, 330}, "Simple ",
                               ui::onClick(*this, &frmAuto::optSimple_Click)};
    ui::OptionButton optDetail{frmChoice, "optDetail", {2160, 300, 1695, 330}, "Detail ",
                               ui::onClick(*this, &frmAuto::optDetail_Click)};

    // Shares its place with frmDetail below; layout() keeps one of the two visible.
    ui::Frame frmSimple{*this, "frmSimple", {150, 1110, 4320, 1290}};
    ui::Label lblAmtAA{frmSimple, "lblAmtAA", {60, 480, 1560, 300}, "Lease Amount"};
    ui::TextBox txtAmountAA{frmSimple, "txtAmountAA", {1680, 390, 2400, 465}, " ",
                            ui::onGotFocus(*this, &frmAuto::txtAmountAA_GotFocus),
                            ui::onLostFocus(*this, &frmAuto::txtAmountAA_LostFocus),
                            ui::onKeyPress(*this, &frmAuto::txtAmountAA_KeyPress)};

    // Nearly four times as tall as frmSimple, which is why the Detail layout moves the term and
    // rate frame to the right column.
    ui::Frame frmDetail{*this, "frmDetail", {150, 1080, 4320, 4995}};
    ui::Label lblPrice{frmDetail, "lblPrice", {60, 150, 1560, 300}, "P R I C E"};
    ui::TextBox txtPrice{frmDetail, "txtPrice", {1680, 60, 2400, 465}, " ",
                         ui::onGotFocus(*this, &frmAuto::txtPrice_GotFocus),
                         ui::onLostFocus(*this, &frmAuto::txtPrice_LostFocus),
                         ui::onKeyPress(*this, &frmAuto::txtPrice_KeyPress)};
    ui::Label lblCost{frmDetail, "lblCost", {60, 705, 1560, 300}, "Other Costs"};
    ui::TextBox txtCost{frmDetail, "txtCost", {1680, 615, 2400, 465}, " ",
                        ui::onGotFocus(*this, &frmAuto::txtCost_GotFocus),
                        ui::onLostFocus(*this, &frmAuto::txtCost_LostFocus),
                        ui::onKeyPress(*this, &frmAuto::txtCost_KeyPress)};
    ui::Label lblCashCaption{frmDetail, "lblCashCaption", {60, 1260, 1560, 300}, "Cash Buying"};
    ui::Label lblCash{frmDetail, "lblCash", {1680, 1185, 2400, 405}, "", ui::resultNamedBy(lblCashCaption)};
    // A frame of its own inside frmDetail, so that PubCalc can hide the tax caption and its figure
    // in one step.
    ui::Frame frmTax{frmDetail, "frmTax", {60, 1680, 4200, 345}};
    // The run of blanks leaves a gap in the caption for lblTax2, which lies over it from 1020 to
    // 3000.
    ui::Label lblTax{frmTax, "lblTax", {0, 30, 4200, 285}, "Salex Tax" + std::string(39, ' ') + "not included"};
    ui::Label lblTax2{frmTax, "lblTax2", {1020, 0, 1980, 315}};
    ui::Label lblResidual{frmDetail, "lblResidual", {60, 2130, 1560, 510}, "Residual Value (end-buying price)"};
    ui::TextBox txtResidual{frmDetail, "txtResidual", {1680, 2130, 2400, 465}, " ",
                            ui::onGotFocus(*this, &frmAuto::txtResidual_GotFocus),
                            ui::onLostFocus(*this, &frmAuto::txtResidual_LostFocus),
                            ui::onKeyPress(*this, &frmAuto::txtResidual_KeyPress)};
    ui::Label lblDown{frmDetail, "lblDown", {60, 2775, 1560, 300}, "Down Payment"};
    ui::TextBox txtDown{frmDetail, "txtDown", {1680, 2685, 2400, 465}, " ",
                        ui::onGotFocus(*this, &frmAuto::txtDown_GotFocus),
                        ui::onLostFocus(*this, &frmAuto::txtDown_LostFocus),
                        ui::onKeyPress(*this, &frmAuto::txtDown_KeyPress)};
    ui::Label lblRebate{frmDetail, "lblRebate", {60, 3330, 1560, 300}, "Rebate+Trade in"};
    ui::TextBox txtRebate{frmDetail, "txtRebate", {1680, 3240, 2400, 465}, " ",
                          ui::onGotFocus(*this, &frmAuto::txtRebate_GotFocus),
                          ui::onLostFocus(*this, &frmAuto::txtRebate_LostFocus),
                          ui::onKeyPress(*this, &frmAuto::txtRebate_KeyPress)};
    ui::Label lblLease{frmDetail, "lblLease", {60, 3795, 1560, 675}, "Lease Amount (calculated from above)"};
    ui::Label lblAmountPP{frmDetail, "lblAmountPP", {1680, 3885, 2400, 405}, "", ui::resultNamedBy(lblLease)};

    // This frame and the four below it start at the places that layout(false) gives them, so a
    // change here belongs there as well.
    ui::Frame frmTermsRate{*this, "frmTermsRate", {150, 2490, 4320, 1950}};
    ui::Label lblTerm{frmTermsRate, "lblTerm", {60, 150, 1560, 300}, "Period"};
    ui::Label lblYears{frmTermsRate, "lblYears", {1680, 90, 495, 360}, " "};
    ui::Label lblYr{frmTermsRate, "lblYr", {2175, 150, 420, 300}, " Yr"};
    ui::Label lblMonth{frmTermsRate, "lblMonth", {2640, 90, 495, 360}, " "};
    ui::Label lblMn{frmTermsRate, "lblMn", {3135, 150, 420, 300}, " Mn"};
    // Both term sliders report to the base class, which finds them and the two labels through
    // rateAndTerm().
    ui::HScrollBar scrYear{frmTermsRate, "scrYear", {1680, 540, 1935, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{frmTermsRate, "scrMonth", {3840, 0, 255, 795},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    ui::Label lblRate{frmTermsRate, "lblRate", {60, 1080, 1560, 300}, "Annual P. Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    // Mixed wiring: entering the box and its keys go to this class, leaving it goes to the base
    // class.
    ui::TextBox txtRate{frmTermsRate, "txtRate", {1680, 990, 1455, 420}, "",
                        ui::onGotFocus(*this, &frmAuto::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &frmAuto::txtRate_KeyPress)};
    ui::Label lblPct{frmTermsRate, "lblPct", {3135, 1080, 435, 300}, "  %"};
    ui::HScrollBar scrRate{frmTermsRate, "scrRate", {1680, 1530, 2415, 255},
                           ui::onChange(*this, &FinanceForm::scrRate_Change)};

    ui::Frame frmTaxMonth{*this, "frmTaxMonth", {4680, 180, 4320, 1290}};
    ui::Label lblTaxRate{frmTaxMonth, "lblTaxRate", {60, 150, 1560, 300}, "Sales Tax Rate"};
    // Takes a percentage, unlike AnnualRate, which is held as a fraction.
    ui::TextBox txtTaxRate{frmTaxMonth, "txtTaxRate", {1680, 60, 1455, 420}, " ",
                           ui::onGotFocus(*this, &frmAuto::txtTaxRate_GotFocus),
                           ui::onLostFocus(*this, &frmAuto::txtTaxRate_LostFocus),
                           ui::onKeyPress(*this, &frmAuto::txtTaxRate_KeyPress)};
    ui::Label lblTaxPct{frmTaxMonth, "lblTaxPct", {3135, 150, 435, 300}, "  %"};
    // Its height is not fixed: PubCalc halves it to hide the second line of the caption while the
    // tax rate is 0.
    ui::Label lblPay2{frmTaxMonth, "lblPay2", {60, 660, 1560, 555}, "Monthly Payment (with Sales Tax)"};
    ui::Label lblPay{frmTaxMonth, "lblPay", {1680, 660, 2400, 405}, "", ui::resultNamedBy(lblPay2)};

    ui::Frame frmTotal{*this, "frmTotal", {4680, 1710, 4320, 1050}};
    ui::Label lblExtra{frmTotal, "lblExtra", {60, 30, 1560, 450}, "Extra Cost  at End"};
    ui::TextBox txtExtra{frmTotal, "txtExtra", {1680, 30, 2400, 420}, " ",
                         ui::onGotFocus(*this, &frmAuto::txtExtra_GotFocus),
                         ui::onLostFocus(*this, &frmAuto::txtExtra_LostFocus),
                         ui::onKeyPress(*this, &frmAuto::txtExtra_KeyPress)};
    ui::Label lblTotal{frmTotal, "lblTotal", {60, 630, 1560, 300}, "Total Payment "};
    ui::Label lblSum{frmTotal, "lblSum", {1680, 555, 2400, 405}, "", ui::resultNamedBy(lblTotal)};

    // Visible only after a computation with an extra cost; both layouts keep room for it above the
    // buttons.
    ui::Frame frmExtra{*this, "frmExtra", {4680, 2805, 4320, 630}};
    ui::Label lblAct{frmExtra, "lblAct", {60, 60, 2100, 510}, "Actual  paying Annual P. Rate  "};
    ui::Label lblAct2{frmExtra, "lblAct2", {2220, 90, 1455, 405}, "", ui::resultNamedBy(lblAct)};
    ui::Label lblActPct{frmExtra, "lblActPct", {3675, 150, 435, 300}, "  %"};

    // The buttons move as a group with this frame, so their own places never change between
    // layouts.
    ui::Frame frmExit{*this, "frmExit", {4680, 3660, 4320, 690}};
    ui::Button cmdCalculate{frmExit, "cmdCalculate", {60, 90, 1335, 495}, "Calc.",
                            ui::onClick(*this, &frmAuto::cmdCalculate_Click), ui::tellsResults};
    ui::Button cmdClear{frmExit, "cmdClear", {1500, 90, 1335, 495}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click), ui::destroysWork};
    ui::Button cmdPrint{frmExit, "cmdPrint", {2940, 90, 1335, 495}, "Print",
                        ui::onClick(*this, &FinanceForm::cmdPrint_Click)};

protected:
    // The base class reaches this window's rate and term controls through here. A call from the
    // base class constructor would not arrive at this override, because the controls do not exist
    // yet at that point.
    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYears, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }

    // Judges the amount of the chosen layout alone.
    bool hasAmountToPrint() const override;
    // Prints the stored fields without computing, so they must be up to date when it is called.
    void printBody(ui::Printer& printer) override;

private:
    // An input box taking the focus: its field and text emptied, the results given, PubCalc
    // when `recalculate`, then blue text.
    void enterBox(ui::TextBox& box, numeric::Variant& field, bool recalculate);
    // Shows the text if the condition holds and returns either way; it does not reject the input.
    void warnWhen(bool condition, const char* text);
    // Enter: to the rate box while the rate in use is out of range (when `rateCheck`), else to
    // `next` while `nextEmpty` is 0, else PubCalc and Calc.
    void enterKey(int KeyAscii, bool rateCheck, ui::TextBox* next = nullptr, const numeric::Variant* nextEmpty = nullptr);
    void clearResults();  // the payment and the total
    // The frames' places and the window's height of a layout.
    void layout(bool detail);
    // The window's inputs and results, to copy or save.
    ui::Table resultsTable() const;

};

}  // namespace finance
