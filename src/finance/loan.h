// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loan window: the monthly payment of a loan or the loan a payment repays, due at the end
// or on the first of each month; an interest-only mode; a schedule page with a row for every
// payment; a summary and a schedule printout.
#pragma once

#include <cstdint>
#include <string>

#include "finance/amortization.h"
#include "finance/framework.h"
#include "window_names.h"

namespace finance {

class frmLoan : public BaseChoiceForm {
public:
    static constexpr const char* Name = window::frmLoan;
    explicit frmLoan(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void PubCalc() override;
    void PubClear() override;
    // The loan's own term rules: clamp positions at both ends of each slider, and every move
    // leaves the interest-only mode.
    void PubYears() override;
    void PubMonths() override;
    // The rows of the schedule page, and its column widths by the loan's size.
    void PubDetails();
    void SetColWidth();

    // Also empties the sum of payments.
    void txtRate_GotFocus() override;
    // Enter computes before it moves on.
    void txtPay_KeyPress(int& KeyAscii) override;
    void cmdAmor_Click();
    void optEnd_Click();
    void optFirst_Click();
    void cmdDetails_Click();
    void cmdReturn_Click();
    // On the schedule page Escape goes back to the front page, as Return does.
    ui::Control* escapeKey() override;
    // The summary; cmdPrint_Click prints the schedule.
    void cmdPrintF_Click();
    void cmdPrint_Click() override;
    void lblAmount_Click();
    void lblPayment_Click();

    // Form-level fields: they outlive a close.
    numeric::Variant LoanAmount;
    numeric::Variant Payment;  // the monthly interest in the interest-only mode
    numeric::Variant SumOfPayments;
    int16_t MonthBusy = 0;  // -1 while PubYears runs
    // The last row PubDetails filled, exact; its cells show it as ShownRows rounds it.
    numeric::Variant RowPrincipal, RowInterest, RowBalance, InterestSum, PrincipalPaid;
    int32_t RowIndex = 0;
    int LastCol = 0;

    // ---- the front page ----
    ui::Frame Frame1{*this, "Frame1", {0, 0, 4080, 5175}};
    ui::Label lblRate{Frame1, "lblRate", {60, 270, 1380, 255}, "Annual  Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    ui::TextBox txtRate{Frame1, "txtRate", {1500, 165, 1455, 450}, "",
                        ui::onGotFocus(*this, &frmLoan::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &FinanceForm::txtRate_KeyPress)};
    ui::Label lblPct{Frame1, "lblPct", {2955, 270, 435, 255}, "  %"};
    ui::HScrollBar scrRate{Frame1, "scrRate", {1500, 720, 2415, 255},
                           ui::onChange(*this, &FinanceForm::scrRate_Change)};
    ui::Label lblTerm{Frame1, "lblTerm", {60, 1290, 1380, 255}, "Terms"};
    ui::Label lblYears{Frame1, "lblYears", {1500, 1230, 555, 375}, " "};
    ui::Label lblYr{Frame1, "lblYr", {2055, 1290, 435, 255}, " Yr"};
    ui::Label lblMonth{Frame1, "lblMonth", {2520, 1230, 555, 375}, " "};
    ui::Label lblMn{Frame1, "lblMn", {3075, 1290, 435, 255}, " Mn"};
    ui::HScrollBar scrYear{Frame1, "scrYear", {1500, 1710, 2055, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{Frame1, "scrMonth", {3660, 1110, 255, 855},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    // In front of the term sliders, which the interest-only mode does not use.
    ui::Frame frameAmor{Frame1, "frameAmor", {1440, 1080, 2535, 945}};
    ui::Label lblAmor{frameAmor, "lblAmor", {60, 60, 2415, 825},
                      "    Interest Only,                                  No Amortizing "};
    ui::Button cmdAmor{Frame1, "cmdAmor", {1500, 2160, 2415, 435}, "   Go to   No   Amor.",
                       ui::onClick(*this, &frmLoan::cmdAmor_Click)};
    ui::Label lblAmount{Frame1, "lblAmount", {60, 2865, 1380, 255}, " Loan  Amount",
                        ui::onClick(*this, &frmLoan::lblAmount_Click)};
    ui::TextBox txtAmount{Frame1, "txtAmount", {1500, 2760, 2055, 465}, " ",
                          ui::onGotFocus(*this, &BaseChoiceForm::txtAmount_GotFocus),
                          ui::onLostFocus(*this, &BaseChoiceForm::txtAmount_LostFocus),
                          ui::onKeyPress(*this, &BaseChoiceForm::txtAmount_KeyPress), ui::resultNamedBy(lblAmount)};
    ui::Label lblAAA{Frame1, "lblAAA", {3585, 2835, 450, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblAAA_Click)};
    ui::Frame Frame4{Frame1, "Frame4", {60, 3420, 3960, 1635}, "Payment Due by ..."};
    ui::OptionButton optEnd{Frame4, "optEnd", {120, 300, 3720, 615},
                            "End of Month    =     1st of Month with skip   1st Month",
                            ui::onClick(*this, &frmLoan::optEnd_Click)};
    ui::OptionButton optFirst{Frame4, "optFirst", {120, 1035, 3720, 375}, "First of Month",
                              ui::onClick(*this, &frmLoan::optFirst_Click)};

    ui::Frame Frame2{*this, "Frame2", {4140, 0, 4125, 2775}};
    ui::Label lblPayment{Frame2, "lblPayment", {60, 240, 1380, 435}, "Monthly  Payment",
                         ui::onClick(*this, &frmLoan::lblPayment_Click)};
    ui::TextBox txtPay{Frame2, "txtPay", {1500, 225, 2055, 465}, " ",
                       ui::onGotFocus(*this, &BaseChoiceForm::txtPay_GotFocus),
                       ui::onLostFocus(*this, &BaseChoiceForm::txtPay_LostFocus),
                       ui::onKeyPress(*this, &frmLoan::txtPay_KeyPress), ui::resultNamedBy(lblPayment)};
    ui::Label lblPPP{Frame2, "lblPPP", {3585, 300, 450, 315}, text::Base,
                     ui::onClick(*this, &BaseChoiceForm::lblPPP_Click)};
    ui::Label lblSm{Frame2, "lblSm", {60, 1020, 3900, 255}, "Sum of Payments"};
    ui::Label lblSum{Frame2, "lblSum", {1500, 1440, 2055, 405}, "", ui::resultNamedBy(lblSm)};
    ui::Label lblSome{Frame2, "lblSome", {60, 1020, 3900, 255}, "Some ask more at 31-day Months : "};
    ui::TextBox txtSome{Frame2, "txtSome", {1500, 1440, 2055, 405}, "", ui::resultNamedBy(lblSome)};

    ui::Frame Frame3{*this, "Frame3", {4140, 2895, 4125, 2280}};
    ui::Button cmdCalculate{Frame3, "cmdCalculate", {240, 240, 1695, 495}, "Calculate",
                            ui::onClick(*this, &FinanceForm::cmdCalculate_Click), ui::tellsResults};
    ui::Button cmdClear{Frame3, "cmdClear", {2160, 240, 1695, 495}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click), ui::destroysWork};
    ui::Button cmdDetails{Frame3, "cmdDetails", {240, 960, 1695, 495}, "Detail Status",
                          ui::onClick(*this, &frmLoan::cmdDetails_Click)};
    ui::Button cmdPrintF{Frame3, "cmdPrintF", {2160, 960, 1695, 495}, "Print",
                         ui::onClick(*this, &frmLoan::cmdPrintF_Click)};

    // ---- the schedule page, over the whole window ----
    ui::Frame frameDet{*this, "frameDet", {0, 0, 8265, 5175}};
    // Right of the two buttons, which stay while it scrolls and cover none of its periods.
    ui::Grid Table{frameDet, "Table", {750, 0, 7515, 5040}, 361, 6};
    ui::Button cmdReturn{frameDet, "cmdReturn", {0, 960, 735, 495}, "Return",
                         ui::onClick(*this, &frmLoan::cmdReturn_Click), ui::destroysWork};
    ui::Button cmdPrint{frameDet, "cmdPrint", {0, 2160, 735, 495}, "Print",
                        ui::onClick(*this, &frmLoan::cmdPrint_Click)};

protected:
    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYears, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }
    BaseChoiceControls baseChoice() override
    {
        return {.firstBox = txtAmount, .secondBox = txtPay, .firstMarker = lblAAA, .secondMarker = lblPPP,
                .firstAmount = LoanAmount, .secondAmount = Payment};
    }

    bool hasAmountToPrint() const override;
    // The summary's body.
    void printBody(ui::Printer& printer) override;

private:
    bool interestOnly() const { return frameAmor.Visible(); }
    void leaveInterestOnly();
    // Which amount PubCalc computes from which: the loan from the payment, the payment from the
    // loan, or neither.
    LoanSchedule::Base base() const;
    LoanTerms terms() const;
    // The rows of the schedule page and of both printouts.
    LoanSchedule schedule() const;
    // The printed rows: their type, the decimals of their amounts, and the width in blanks
    // of every amount's column.
    struct RowStyle {
        int decimals;
        double fieldWidth;
    };
    RowStyle rowStyle(ui::Printer& printer) const;
    // A printed row, the line left open: the period's column `periodWidth` blanks wide, then
    // the five amounts' columns (a row as ShownRows gives it at the style's decimals), each
    // figure right-aligned at its column's edge.
    void printRow(ui::Printer& printer, const RowStyle& style, int k, int periodWidth, const LoanSchedule::Row& row) const;
    // The interest-only payment asked for a 31-day month.
    numeric::Variant longMonthPayment() const;
    // The front page's figures, and every row of the schedule, to copy or save.
    ui::Table resultsTable() const;
    ui::Table scheduleTable() const;
};

}  // namespace finance
