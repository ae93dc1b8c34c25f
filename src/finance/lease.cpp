// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/lease.h"

#include <cmath>

#include "finance/arithmetic.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
// Computes a lease's monthly payment, total and actual rate, either from one typed amount (Simple)
// or from an amount built up from a price (Detail). An input box empties its field when it takes
// the focus and stores its text through storeAmount when it loses it; PubCalc then works from the
// fields, not from the boxes. The rate and the term are inherited as AnnualRate and TermMonths, so
// PubRate and PubYeara run before the first PubCalc. The printout and the results table read the
// fields that PubCalc leaves behind.
const std::string Window = "  Lease" + std::string(61, ' ') + "임 대 차 ";
constexpr const char* TaxRateFormat = "##0.###";
constexpr const char* ActualRateFormat = "##0.00##";
constexpr const char* ExtraTooLarge = "Extra Money is more than Lease Amount ! ";
}  // namespace caption

constexpr ui::Color Ground = 0xE0E0E0;
constexpr ui::Color GreyBox = 0xE0E0E0;
constexpr ui::Color Red = 0x0000FF;

}  // namespace

// Sets looks, ranges and tab order; the amounts and the first computation wait for Form_Load. The
// yearCap of 50 has to agree with the sliders below: 50 years on scrYear and 50 * 12 = 600 months
// on scrMonth.
frmAuto::frmAuto(ui::Desktop& desktop) : FinanceForm(desktop, Name, {.yearCap = 50, .lowestRatePosition = 10})
{
    setCaption(caption::Window);
    CloseOnEscape = true;  // no Exit button: Escape does what the close box does
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(9165, 6255);
    setBackColor(Ground);

    // The range begins at 9, one position below the lowestRatePosition of 10 handed to the base
    // class.
    designRateSlider(scrRate, 9, 6000, 20, 1000);
    designSlider(scrYear, 0, 50, 6, 3);
    designSlider(scrMonth, 600, 1, 1, 36);  // Min on top: the up arrow adds a month
    tellTerm(scrYear, scrMonth, lblYears, lblMonth);
    optSimple.setValue(true);
    // Simple is the starting choice, so the Detail frame stays hidden, as do the tax and
    // extra-cost frames, which PubCalc shows once there is a figure for them.
    frmDetail.setVisible(false);
    frmTax.setVisible(false);
    frmExtra.setVisible(false);

    // frmChoice is missing from this list, so its border style is left alone; the colour list
    // below does include it.
    for (ui::Frame* f : {&frmSimple, &frmDetail, &frmTermsRate, &frmTaxMonth, &frmTotal, &frmExtra, &frmExit, &frmTax})
        f->setBorderStyle(0);
    for (ui::Frame* f : {&frmChoice, &frmSimple, &frmDetail, &frmTermsRate, &frmTaxMonth, &frmTotal, &frmExtra, &frmExit})
        f->setBackColor(Ground);
    frmTax.setBackColor(Ground);
    for (ui::OptionButton* o : {&optSimple, &optDetail}) {
        o->setForeColor(Red);
        o->setFont(arial(10, true));
        o->setBackColor(Ground);
    }
    for (ui::Label* l : {&lblAmtAA, &lblPrice, &lblCost, &lblCashCaption, &lblResidual, &lblDown, &lblRebate, &lblLease,
                         &lblTerm, &lblRate, &lblTaxRate, &lblPay2, &lblExtra, &lblTotal, &lblAct}) {
        l->setFont(arial(9.75, true));
        l->setAlignment(ui::Alignment::Right);
        l->setTransparent(true);
    }
    for (ui::Label* l : {&lblYr, &lblMn, &lblPct, &lblTaxPct, &lblActPct, &lblTax}) {
        l->setFont(arial(9.75, true));
        l->setTransparent(true);
    }
    for (ui::Label* l : {&lblCash, &lblTax2, &lblAmountPP, &lblPay, &lblSum, &lblAct2}) {
        l->setFont(arial(12, true));
        l->setAlignment(ui::Alignment::Center);
        l->setBackColor(GreyBox);
        l->setBorderStyle(1);
    }
    // Has to follow the loop above, which gave this label 12 points with the other result boxes.
    lblTax2.setFont(arial(9.75, true));
    // The captions of two lines take a smaller type, so that both fit beside their boxes.
    for (ui::Label* l : {&lblResidual, &lblLease, &lblPay2, &lblExtra, &lblAct})
        l->setFont(arial(8.25, true));
    designTermNumbers(lblYears, lblMonth);
    for (ui::TextBox* box : {&txtAmountAA, &txtPrice, &txtCost, &txtResidual, &txtDown, &txtRebate, &txtExtra}) {
        box->setFont(arial(13.5, true));
        box->setAlignment(ui::Alignment::Center);
        box->setErasesOnEntry(true);  // its GotFocus empties it and the results
    }
    for (ui::TextBox* box : {&txtCost, &txtDown, &txtExtra})
        box->setForeColor(Blue);
    designRateBox(txtRate);
    txtTaxRate.setFont(arial(12, true));
    txtTaxRate.setAlignment(ui::Alignment::Center);
    txtTaxRate.setBackColor(RateBack);
    txtTaxRate.setErasesOnEntry(true);

    txtAmountAA.setToolTipText(" Actual Lease Amount ");
    txtPrice.setToolTipText(" Negotiated Price ");
    txtCost.setToolTipText(" Other costs for buying or leasing ");
    lblCash.setToolTipText(" Cost of Cash Buying  ");
    txtResidual.setToolTipText(" Residual Value at end of Lease  ");
    txtDown.setToolTipText(" Down Payment ");
    txtRebate.setToolTipText(" Rebate + Trade in + Other Deduct - Other Charges ");
    lblAmountPP.setToolTipText(" Acutal Lease Amount calculated from above data ");
    txtTaxRate.setToolTipText("Type in Sales Tax Rate ");
    lblPay.setToolTipText(" Each Monthly Payment of Lease ");
    txtExtra.setToolTipText(" Extra Cost + Buying Price(when Residual Value=0) at end of  Lease ");
    lblSum.setToolTipText(" Total Monthly Payment + Extra Cost of End ");
    lblAct2.setToolTipText(" Actual A.P.Rate for including other cost or buying  ");
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdPrint})
        b->setFont(arial(10, true));
    cmdCalculate.setToolTipText(" Calculate ");
    cmdClear.setToolTipText(text::ClearTip);

    // The layout first, then each box in the order Enter takes, then the term and the rate below it.
    int tab = 0;
    // The order of this list is the tab order, from 0 for optSimple to 16 for cmdPrint, so a new
    // control goes in at the place where Tab should stop.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &optSimple, &optDetail, &txtAmountAA, &txtPrice, &txtCost, &txtResidual, &txtDown, &txtRebate, &scrYear,
             &scrMonth, &txtRate, &scrRate, &txtTaxRate, &txtExtra, &cmdCalculate, &cmdClear, &cmdPrint})
        c->setTabIndex(tab++);

    // The lambda builds the table when it is called, so it shows the fields as they are at that
    // moment, not as they were at construction.
    offerTable([this] { return resultsTable(); },
               {&frmChoice, &frmSimple, &lblAmtAA, &txtAmountAA, &frmDetail, &lblPrice, &txtPrice, &lblCost, &txtCost,
                &lblCashCaption, &lblCash, &frmTax, &lblTax, &lblTax2, &lblResidual, &txtResidual, &lblDown, &txtDown,
                &lblRebate, &txtRebate, &lblLease, &lblAmountPP, &frmTermsRate, &lblTerm, &lblYears, &lblYr, &lblMonth,
                &lblMn, &lblRate, &txtRate, &lblPct, &frmTaxMonth, &lblTaxRate, &txtTaxRate, &lblTaxPct, &lblPay2, &lblPay,
                &frmTotal, &lblExtra, &txtExtra, &lblTotal, &lblSum, &frmExtra, &lblAct, &lblAct2, &lblActPct, &frmExit,
                &cmdCalculate, &cmdPrint});
}

// optSimple_Click comes last because it ends in PubCalc, which needs cleared amounts, a rate, a
// term and the AmountFormat set before it.
void frmAuto::Form_Load()
{
    shell::placeBelowLauncher(*this);
    AmountFormat = text::AmountFormat;
    PubClear();
    PubRate();
    PubYeara();
    optSimple_Click();
}

// Empties each box together with the field behind it, since PubCalc reads the fields and would go
// on counting a figure that is no longer shown. LeaseAmount is not reset here: PubCalc assigns it
// in either layout.
void frmAuto::PubClear()
{
    // Takes a plain Control, so one lambda serves both the text boxes and the result labels.
    auto clear = [](ui::Control& c, numeric::Variant& field) {
        c.setCaption("");
        field = 0;
    };
    clear(txtPrice, Price);
    clear(txtCost, OtherCosts);
    clear(txtDown, DownPayment);
    clear(txtResidual, ResidualValue);
    clear(txtRebate, Rebate);
    clear(lblAmountPP, DetailAmount);
    clear(txtAmountAA, SimpleAmount);
    clear(txtTaxRate, SalesTaxRate);
    SalesTax = 0;
    clear(lblPay, Payment);
    clear(txtExtra, ExtraCost);
    clear(lblSum, TotalPayment);
    forgetTooLarge();
}

// ---- the layouts ----

void frmAuto::layout(bool detail)
{
    // Both frames lie over the same part of the window, so exactly one of them may be visible.
    frmSimple.setVisible(!detail);
    frmDetail.setVisible(detail);
    if (detail) {
        // frmDetail fills the left column, so the term and rate frame moves to the top of the
        // right one and pushes the others down. The tops follow from the heights: 120 + 1950 =
        // 2070, so the tax frame starts at 2130; 2130 + 1290 = 3420, so the total starts at 3480.
        // A frame that grows needs the tops after it moved too.
        frmTermsRate.Move(4680, 120, frmTermsRate.Width(), frmTermsRate.Height());
        frmTaxMonth.Move(4680, 2130, frmTaxMonth.Width(), frmTaxMonth.Height());
        frmTotal.Move(4680, 3480, frmTotal.Width(), frmTotal.Height());
        frmExtra.setTop(4650);
        frmExit.setTop(5340);
        setHeight(6735);
    } else {
        // Here the term and rate frame sits under frmSimple, which ends at 1110 + 1290 = 2400.
        frmTermsRate.Move(150, 2490, frmTermsRate.Width(), frmTermsRate.Height());
        frmTaxMonth.Move(4680, 180, frmTaxMonth.Width(), frmTaxMonth.Height());
        frmTotal.setTop(1710);
        frmExtra.setTop(2805);
        frmExit.setTop(3660);
        setHeight(5010);
    }
}

// Switching recomputes, because PubCalc takes the lease amount from a different field in each
// layout. Price and the other Detail fields are kept for a later switch back.
void frmAuto::optSimple_Click()
{
    layout(false);
    PubCalc();
}

// A lease amount typed in the Simple layout shows as the price.
void frmAuto::optDetail_Click()
{
    layout(true);
    // Price may have come from txtAmountAA_LostFocus without ever being written into this box. A
    // price of 0 leaves the box as it is rather than showing a zero.
    if (Price > 0)
        txtPrice.setText(numeric::Format(Price, AmountFormat));
    PubCalc();
}

// ---- the rate and the term ----

void frmAuto::txtRate_GotFocus()
{
    FinanceForm::txtRate_GotFocus();
    // The payment and total on show belong to the old rate, so they go before a new one is typed.
    lblPay.setCaption("");
    lblSum.setCaption("");
    Payment = 0;
}

// Return is the one key handled; for any other the method leaves KeyAscii unchanged.
void frmAuto::txtRate_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    PubRate();
    cmdCalculate.SetFocus();
}

// The term from the year slider: the extra months are dropped.
void frmAuto::cmdCalculate_Click()
{
    // Rate first, then term, then the computation, since PubCalc copies AnnualRate and TermMonths
    // at its start.
    PubRate();
    moveTermBeforeComputing([this] { PubYeara(); });
    PubCalc();
}

// ---- the input boxes ----

void frmAuto::clearResults()
{
    // Captions and fields are emptied in pairs, so the window and the printout agree when PubCalc
    // finds no lease amount and stops short of new results.
    lblPay.setCaption("");
    Payment = 0;
    lblSum.setCaption("");
    TotalPayment = 0;
}

// The field is set to 0 before the optional PubCalc, so that run leaves out the figure being
// retyped. Entering the down payment box, for example, shows the lease as it would be with no down
// payment until the new figure is stored.
void frmAuto::enterBox(ui::TextBox& box, numeric::Variant& field, bool recalculate)
{
    field = 0;
    box.setText("");
    if (recalculate)
        PubCalc();
    box.setForeColor(Blue);
}

// Only tells the user: the figure stays stored and the caller goes on to PubCalc.
void frmAuto::warnWhen(bool condition, const char* text)
{
    if (condition)
        message(text);
}

void frmAuto::enterKey(int KeyAscii, bool rateCheck, ui::TextBox* next, const numeric::Variant* nextEmpty)
{
    if (KeyAscii != ui::keys::Return)
        return;
    // The rate comes before the other boxes, because no payment can be worked out from a rate out
    // of range.
    if (rateCheck && rateOutOfRange()) {
        txtRate.SetFocus();
        return;
    }
    // nextEmpty is read only when next is given, so a caller passes both or neither. A next box
    // that already holds a figure is passed over, because entering it would erase that figure.
    if (next && *nextEmpty == 0) {
        next->SetFocus();
        return;
    }
    // The typed text is not stored here; that is the work of the box's LostFocus handler through
    // storeAmount.
    PubCalc();
    cmdCalculate.SetFocus();
}

void frmAuto::txtAmountAA_GotFocus()
{
    // No recalculation, because the amount being retyped is the whole basis of the Simple result;
    // clearResults empties the payment and total instead.
    enterBox(txtAmountAA, SimpleAmount, false);
    clearResults();
}

void frmAuto::txtAmountAA_LostFocus()
{
    // When storeAmount returns false, Price keeps its value and neither the warnings nor PubCalc
    // run.
    if (!storeAmount(txtAmountAA, SimpleAmount))
        return;
    // Carries the amount over to the Detail layout, where optDetail_Click shows it as the price.
    Price = SimpleAmount;
    // The costs and the down payment can still hold figures from the Detail layout. They are
    // compared here but take no part in the Simple computation.
    warnWhen(SimpleAmount < OtherCosts, "Amount is less than OTHER COSTS ! ");
    warnWhen(SimpleAmount < DownPayment, "Amount is less than DOWN PAYMENT ! ");
    PubCalc();
}

void frmAuto::txtAmountAA_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true);
}

// Everything in Detail rests on the price, so the cash cost and the calculated lease amount are
// emptied along with the results.
void frmAuto::txtPrice_GotFocus()
{
    enterBox(txtPrice, Price, false);
    lblCash.setCaption("");
    CashCost = 0;
    lblAmountPP.setCaption("");
    DetailAmount = 0;
    clearResults();
}

void frmAuto::txtPrice_LostFocus()
{
    if (!storeAmount(txtPrice, Price))
        return;
    warnWhen(Price < OtherCosts, "PRICE is less than OTHER COSTS ! ");
    warnWhen(Price < DownPayment, "PRICE is less than DOWN PAYMENT ! ");
    PubCalc();
}

// Return walks the Detail boxes in the order price, cost, residual value, down payment, rebate, as
// long as the next one is 0. With OtherCosts at 0 it goes to txtCost; with 500 already there it
// computes and moves to Calc instead.
void frmAuto::txtPrice_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true, &txtCost, &OtherCosts);
}

// The price still stands, so the results are worked out again without the other costs while the
// box is empty.
void frmAuto::txtCost_GotFocus()
{
    enterBox(txtCost, OtherCosts, true);
}

void frmAuto::txtCost_LostFocus()
{
    if (!storeAmount(txtCost, OtherCosts))
        return;
    warnWhen(Price < OtherCosts, "LEASE COST is mores than PRICE ! ");
    PubCalc();
}

// The one input box that passes false for rateCheck: Return goes on to the residual value even
// while the rate is out of range.
void frmAuto::txtCost_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, false, &txtResidual, &ResidualValue);
}

void frmAuto::txtResidual_GotFocus()
{
    enterBox(txtResidual, ResidualValue, true);
}

void frmAuto::txtResidual_LostFocus()
{
    if (!storeAmount(txtResidual, ResidualValue))
        return;
    warnWhen(Price < ResidualValue, "Residual Value is more than PRICE ! ");
    PubCalc();
}

void frmAuto::txtResidual_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true, &txtDown, &DownPayment);
}

void frmAuto::txtDown_GotFocus()
{
    enterBox(txtDown, DownPayment, true);
}

void frmAuto::txtDown_LostFocus()
{
    if (!storeAmount(txtDown, DownPayment))
        return;
    warnWhen(Price < DownPayment, "LEASE DOWN PAYMENT is more than PRICE ! ");
    PubCalc();
}

void frmAuto::txtDown_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true, &txtRebate, &Rebate);
}

void frmAuto::txtRebate_GotFocus()
{
    enterBox(txtRebate, Rebate, true);
}

// Other charges beyond the rebate make it negative.
void frmAuto::txtRebate_LostFocus()
{
    // The true is passed for this box alone. Since PubCalc subtracts Rebate, a value of -200 adds
    // 200 to the lease amount.
    if (!storeAmount(txtRebate, Rebate, true))
        return;
    warnWhen(Price < Rebate, "REBATE is more than PRICE ! ");
    PubCalc();
}

// The chain of Detail boxes ends here: with no next box, Return computes and moves to Calc.
void frmAuto::txtRebate_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true);
}

void frmAuto::txtTaxRate_GotFocus()
{
    enterBox(txtTaxRate, SalesTaxRate, true);
}

void frmAuto::txtTaxRate_LostFocus()
{
    // The field holds a percentage, 7.5 for 7.5%, so it is stored with its own format instead of
    // the one for amounts. PubCalc divides it by 100.
    if (storeAmount(txtTaxRate, SalesTaxRate, false, caption::TaxRateFormat))
        PubCalc();
}

void frmAuto::txtTaxRate_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true);
}

void frmAuto::txtExtra_GotFocus()
{
    // The extra cost has no part in the monthly payment, so the payment stays on show and just the
    // total, which includes it, is emptied.
    enterBox(txtExtra, ExtraCost, false);
    lblSum.setCaption("");
    TotalPayment = 0;
}

void frmAuto::txtExtra_LostFocus()
{
    if (storeAmount(txtExtra, ExtraCost))
        PubCalc();
}

void frmAuto::txtExtra_KeyPress(int& KeyAscii)
{
    enterKey(KeyAscii, true);
}

// ---- the computation ----

void frmAuto::PubCalc()
{
    // The rate is put right before it is copied to r; from there on the method works with the
    // copies r and n.
    if (rateOutOfRange())
        PubRate();
    // A fraction per year, not a percentage: 6% is 0.06, which makes r / 12 a monthly 0.005.
    const double r = AnnualRate;
    const int n = TermMonths;
    // Emptied before anything is computed, so a lease amount of 0 or less leaves no old payment
    // behind.
    clearResults();
    if (optDetail.Value()) {
        // Shown for information: the tax on the price does not enter CashCost or DetailAmount. A
        // price of 20,000 at 7.5 gives 20,000 * 7.5 / 100 = 1,500.
        if (Price > 0 && SalesTaxRate > 0) {
            SalesTax = dividedBy(times(Price, SalesTaxRate.number()), 100);
            showComputed(lblTax2, SalesTax);
            frmTax.setVisible(true);
        } else {
            lblTax2.setCaption("");
            frmTax.setVisible(false);
        }
        // From the current price in every run, so that a cleared price no longer counts.
        CashCost = plus(Price, OtherCosts);
        showComputed(lblCash, CashCost);
        // With a price of 20,000, costs of 500, 2,000 down and a rebate of 1,000 this is 17,500. A
        // residual value of 5,000 at 6% over 36 months then takes off 5,000 / 1.005^35, about
        // 4,199, and leaves about 13,301.
        DetailAmount = minus(minus(CashCost, DownPayment), Rebate);
        // The payments fall on the first of each month: the residual value is n - 1 months away.
        if (ResidualValue > 0)
            DetailAmount = minus(DetailAmount, dividedBy(ResidualValue, std::pow(1 + r / 12, n - 1)));
        showComputed(lblAmountPP, DetailAmount);
        LeaseAmount = DetailAmount;
    } else {
        LeaseAmount = SimpleAmount;
    }
    // Also keeps the division by LeaseAmount further down from meeting a zero.
    if (LeaseAmount > 0) {
        // The last argument, 1, puts each payment at the start of its month, and the minus sign
        // makes the result positive. 12,000 at 6% over 36 months gives about 363.25 a month. If
        // Pmt has no result, the payment becomes 0.
        Payment = numeric::Pmt(r / 12, n, -LeaseAmount.number(), 0, 1).value_or(0);
        // Sales tax goes on top of the payment itself: 363.247 at 7.5 becomes about 390.4906.
        Payment = times(Payment, 1 + SalesTaxRate.number() / 100);
        showComputed(lblPay, Payment);
        // Rounds the payment half up to cents before multiplying, so the total is what is really
        // paid: 39,049.06 + 0.5 cuts to 39,049 cents, and 36 payments of 390.49 make 14,057.64.
        // The extra cost is added once, after that.
        TotalPayment = plus(dividedBy(times(wholePart(plus(times(Payment, 100), 0.5)), n), 100), ExtraCost);
        showComputed(lblSum, TotalPayment);
        if (ExtraCost > 0) {
            // The extra cost falls at the end of the last month, so it is discounted over n
            // months, one more than the residual value above. 1,000 at 6% over 36 months is worth
            // about 835.64.
            ExtraPresent = dividedBy(ExtraCost, std::pow(1 + r / 12, n));
            // The typed rate plus the extra cost's present value as a share of the lease amount:
            // 0.06 + 835.64 / 12,000 is about 0.1296, shown as 12.96.
            ActualRate = static_cast<float>(r + ExtraPresent.number() / LeaseAmount.number());
            lblAct2.setCaption(numeric::Format(ActualRate * 100.0f, caption::ActualRateFormat));
            frmExtra.setVisible(true);
        } else {
            lblAct2.setCaption("");
            frmExtra.setVisible(false);
        }
    }
    // The caption takes two lines, the second being "(with Sales Tax)"; at half the height just
    // the first one shows when there is no tax.
    lblPay2.setHeight(SalesTaxRate > 0 ? 540 : 270);
    endComputation();
    // Comes after the results are on show, and is held back while computationFollows() is true, so
    // the message does not appear for a run that another one replaces.
    if (LeaseAmount > 0 && ExtraCost > LeaseAmount && !computationFollows())
        message(caption::ExtraTooLarge);
}

// ---- the printout ----

ui::Table frmAuto::resultsTable() const
{
    // Each row pairs a control on the window with the unformatted figure behind it, so the two
    // must be kept in step when a row changes. Rows of both layouts are added without a test of
    // the chosen one.
    ResultsTable t("Lease results");
    // The window shows the term as years and months, but the table gives the one figure
    // TermMonths, hence the added unit. AnnualRate is a fraction and goes through plainPercent;
    // the sales tax rate is a percentage already and goes through plainFigure.
    t.choice(frmChoice.Caption(), {&optSimple, &optDetail})
        .add(lblAmtAA.Caption(), txtAmountAA, plainAmount(SimpleAmount))
        .add(lblPrice.Caption(), txtPrice, plainAmount(Price))
        .add(lblCost.Caption(), txtCost, plainAmount(OtherCosts))
        .add(lblCashCaption.Caption(), lblCash, plainAmount(CashCost))
        .add(lblTax.Caption(), lblTax2, plainAmount(SalesTax))
        .add(lblResidual.Caption(), txtResidual, plainAmount(ResidualValue))
        .add(lblDown.Caption(), txtDown, plainAmount(DownPayment))
        .add(lblRebate.Caption(), txtRebate, plainAmount(Rebate))
        .add(lblLease.Caption(), lblAmountPP, plainAmount(DetailAmount))
        .whole(lblTerm.Caption() + " (months)", lblYears, TermMonths)
        .add(lblRate.Caption() + " (%)", txtRate, plainPercent(AnnualRate))
        .add(lblTaxRate.Caption() + " (%)", txtTaxRate, plainFigure(SalesTaxRate))
        .add(lblPay2.Caption(), lblPay, plainAmount(Payment))
        .add(lblExtra.Caption(), txtExtra, plainAmount(ExtraCost))
        .add(lblTotal.Caption(), lblSum, plainAmount(TotalPayment))
        .add(lblAct.Caption() + " (%)", lblAct2, plainFigure(numeric::Variant::ofSingle(ActualRate * 100.0f)));
    return t.table();
}

// Each layout answers for its own amount, so a Detail amount left from earlier does not allow a
// Simple printout with nothing in it.
bool frmAuto::hasAmountToPrint() const
{
    return (optSimple.Value() && SimpleAmount > 0) || (optDetail.Value() && DetailAmount > 0);
}

void frmAuto::printBody(ui::Printer& p)
{
    using ui::Tab;
    // An omitted value prints as an empty string, so a line can consist of its label alone.
    auto line = [&](int tab, const std::string& text, const std::string& value = {}) {
        p.Print({Tab{tab}, text, value});
    };
    auto amount = [&](const numeric::Variant& v) { return numeric::Format(v, AmountFormat); };
    const bool simple = optSimple.Value();
    line(20, "-   Lease  -  ", std::string(10, ' ') + (simple ? "(Simple Form) " : "(with Details) "));
    p.Print();
    p.Print();
    if (!simple) {
        line(15, "Price :    ", amount(Price));
        line(15, "Other Costs :    ", amount(OtherCosts));
        line(35, "Cash Buying Costs :    ", amount(CashCost));
        if (SalesTaxRate > 0)
            line(35, "(Sales Tax = ", amount(SalesTax) + " not included. )");
        p.Print();
        line(15, "Residual Value (end-buying price) :    ", amount(ResidualValue));
        line(15, "Down Payment :   ", amount(DownPayment));
        line(15, "Rebate + Trade in :   ", amount(Rebate));
        line(35, "Total Lease Amount :   ", amount(DetailAmount));
        p.Print();
        line(15, "Period : ", numeric::Format(static_cast<double>(TermMonths), " ##0 Months"));
        // The % inside the pattern multiplies by 100, turning the fraction 0.06 into 6 %.
        line(15, "Annual P. Rate : ", numeric::Format(AnnualRate, " ##0.###### %"));
        p.Print();
        // SalesTaxRate is a percentage already, so the sign is added outside the pattern; inside
        // it, 7.5 would print as 750.
        line(15, "Sales Tax Rate  : ", numeric::Format(SalesTaxRate, " ##0.### ") + "%");
        line(35, "Monthly Payment :   ", amount(Payment));
        p.Print();
        line(15, "Extra Cost at End  : ", amount(ExtraCost));
        line(35, "Total Payment : ", amount(TotalPayment));
    } else {
        line(40, "Lease Amount :    ", amount(SimpleAmount));
        p.Print();
        line(15, "Period : ", numeric::Format(static_cast<double>(TermMonths), "    ##0 Months"));
        line(15, "Annual P. Rate : ", numeric::Format(AnnualRate, " ##0.######  %"));
        p.Print();
        line(15, "Sales Tax Rate  : ", numeric::Format(SalesTaxRate, "##0.### ") + "%");
        line(40, "Monthly Payment :    ", amount(Payment));
        p.Print();
        line(15, "Extra Cost at End  : ", amount(ExtraCost));
        p.Print();
        line(40, "Total Payment : ", amount(TotalPayment));
    }
    p.Print();
    // The same condition under which PubCalc works out ActualRate for a positive lease amount, so
    // the line is printed just when there is an extra cost to explain it.
    if (ExtraCost > 0) {
        p.Print();
        // A smaller type for this long line; 14 is set again right after it for what follows.
        p.setFontSize(11);
        p.Print({Tab{20}, std::string("(Actual interest rate : "), numeric::Format(static_cast<double>(ActualRate), " ##0.#### %"),
                 std::string(" with Extra Cost at End.)")});
        p.setFontSize(14);
        p.Print();
    }
}

}  // namespace finance
