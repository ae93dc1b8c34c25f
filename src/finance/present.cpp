// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/present.h"

#include <cmath>

#include "finance/arithmetic.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
const std::string Window = "  Present Amount" + std::string(27, ' ') + "현 재 가  ";
// The 150% in this text is the 15/10 that rateInRange tests, so the two have to change together.
constexpr const char* RateRange = " 0 < Rate <= 150% Max. here !  ";
constexpr const char* ZeroRate = " Rate must not be Zero !  ";
constexpr const char* Title = "-  Present Amount <> Monthly Payment  -   ";
constexpr const char* LimitedLine = "Limited Terms : ";
constexpr const char* PermanentNowLine = "Permenent Monthly Pay.";
constexpr const char* PermanentLaterLine = "Permenent Monthly Pay,";
constexpr const char* NowLine = "1st payment starts from Now.";
constexpr const char* LaterLine = "1st payment starts from one month later.";
constexpr const char* PaymentLine = "Monthly Payment :    ";
constexpr const char* PresentLine = "Present Amount :    ";
constexpr const char* RateLine = "Annual P. Rate : ";
constexpr const char* TotalLine = "Total Payments :    ";
constexpr const char* PrintedRate = " ##0.###### %";
constexpr const char* PrintedTerm = " ###0 Months";
}  // namespace caption

constexpr ui::Color Ground = 0xE0E0E0;
constexpr ui::Color LotteryBack = 0xCEE7FF;
constexpr ui::Color TotalText = 0xC00000;
constexpr double BigTotal = 1e12;  // from here the total takes the smaller type

}  // namespace

// The year cap of 100 matches the upper end of scrYear set below, and the lowest rate position of
// 99 lies one above the rate slider's end at 98. A change to a slider's range has to keep these
// numbers in step.
frmPresent::frmPresent(ui::Desktop& desktop)
    : BaseChoiceForm(desktop, Name, {.yearCap = 100, .lowestRatePosition = 99})
{
    setCaption(caption::Window);
    CloseOnEscape = true;  // no Exit button: Escape does what the close box does
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(6330, 4500);
    setBackColor(Ground);
    Lottery.setBackColor(LotteryBack);
    Frame4.setBackColor(Ground);

    designRateSlider(scrRate, 98, 6000, 20, 2000);
    designSlider(scrYear, 1, 100, 1, 10);
    // 1200 months are the 100 years of scrYear times 12, so both sliders reach the same longest
    // term.
    designSlider(scrMonth, 1200, 1, 1, 120);  // Min on top: the up arrow adds a month
    tellTerm(scrYear, scrMonth, lblYear, lblMonth);
    // One button of each pair has to be on from the start. PubCalc tests optPerm while printBody
    // tests optLmtd, so with neither on the window would compute a limited term and print a
    // permanent one.
    optLmtd.setValue(true);
    optNow.setValue(true);
    optNow.setToolTipText(" default ");

    for (ui::OptionButton* o : {&optLmtd, &optPerm, &optNow, &optLater}) {
        o->setFont(arial(10, true));
        // The limited and permanent buttons take the colour given to Lottery above, the other two
        // that of Frame4.
        o->setBackColor(o == &optLmtd || o == &optPerm ? LotteryBack : Ground);
    }
    for (ui::Label* label : {&lblRate, &lblTerms, &lblPresent, &lblPay, &lblSum1}) {
        label->setFont(arial(10, true));
        label->setAlignment(ui::Alignment::Right);
        label->setTransparent(true);
        label->setWordWrap(label == &lblPay);  // the payment's caption takes two lines
    }
    for (ui::Label* unit : {&lblYr, &lblMn}) {
        unit->setFont(arial(10, true));
        unit->setTransparent(true);
    }
    designTermNumbers(lblYear, lblMonth);
    designMarkers(lblAAA, lblPPP);
    lblAAA.setToolTipText(" To calculate based on Present Amount ");
    lblPPP.setToolTipText(" To calculate based on Monthly payment ");
    for (ui::TextBox* box : {&txtAmount, &txtPay}) {
        box->setFont(arial(13.5, true));
        box->setAlignment(ui::Alignment::Center);
        box->setErasesOnEntry(true);  // its GotFocus clears both amounts
    }
    designRateBox(txtRate);
    lblSum1.setForeColor(TotalText);
    lblSum2.setForeColor(TotalText);
    lblSum2.setFont(arial(12, true));
    lblSum2.setAlignment(ui::Alignment::Right);
    lblSum2.setBorderStyle(1);
    lblSum2.setAutoSize(true);
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdPrint})
        b->setFont(arial(10, true));
    cmdClear.setToolTipText(text::ClearTip);
    cmdPrint.setToolTipText(" Calculate ");

    // Tab goes as the window reads, round from the rate where the focus starts; it only passes
    // through an amount box, whose focus would clear both.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &txtAmount,
                                                               &cmdCalculate, &cmdClear, &cmdPrint, &txtPay, &optLmtd,
                                                               &optPerm, &optNow, &optLater})
        c->setTabIndex(tab++);

    // A function is handed over rather than a finished table, so the figures are read from the
    // form's fields when it is called.
    offerTable([this] { return resultsTable(); },
               {&Lottery, &Frame4, &lblRate, &txtRate, &lblTerms, &lblYear, &lblYr, &lblMonth, &lblMn, &lblPresent,
                &txtAmount, &lblAAA, &lblPay, &txtPay, &lblPPP, &lblSum1, &lblSum2, &cmdCalculate, &cmdPrint});
}

// The amounts stay from the last opening.
void frmPresent::Form_Load()
{
    shell::placeBelowLauncher(*this);
    RateBusy = 0;
    PubRate();
    PubMonths();
    // printBody formats its amounts with this field, so every load puts the standard format back.
    AmountFormat = text::AmountFormat;
}

// PubCalc computes from the two amount fields, not from the text of the boxes, so text and fields
// are emptied together. PubMonths comes last and so meets amounts that are already 0.
void frmPresent::PubClear()
{
    lblAAA.setCaption(text::Base);
    lblPPP.setCaption(text::Base);
    txtAmount.setText("");
    txtPay.setText("");
    PresentAmount = 0;
    Payment = 0;
    forgetTooLarge();
    PubMonths();
}

bool frmPresent::rateInRange(const numeric::Decimal& rate) const
{
    // The rate is a fraction, so 15/10 stands for 150%. The quotient is taken in Decimal, which
    // keeps the bound exact; 1.5 itself is accepted and 0 is not.
    return rate > numeric::Decimal(0) && rate <= numeric::Decimal(15) / numeric::Decimal(10);
}

std::string frmPresent::rateRangeText() const
{
    return caption::RateRange;
}

// A rate below 0.000005 % shows as 0.00 and would be used as 0, which a payment divides by.
std::string frmPresent::shownRateRefusal(double shownRate) const
{
    return shownRate == 0 ? caption::ZeroRate : "";
}

void frmPresent::txtRate_KeyPress(int& KeyAscii)
{
    // The typed rate is taken up by PubRate before the focus moves on to Calculate. Other keys
    // pass through untouched.
    if (KeyAscii == ui::keys::Return) {
        PubRate();
        cmdCalculate.SetFocus();
    }
}

// The four option buttons all end in PubCalc, so a changed choice at once recomputes the result
// from whichever amount is the base.
void frmPresent::optLmtd_Click()
{
    PubCalc();
}

void frmPresent::optPerm_Click()
{
    PubMonths();
    PubCalc();
}

void frmPresent::optNow_Click()
{
    PubCalc();
}

void frmPresent::optLater_Click()
{
    PubCalc();
}

void frmPresent::lblPresent_Click()
{
    // More than a move of the focus: entering the box clears both amounts. The same holds for
    // lblPay_Click.
    txtAmount.SetFocus();
}

void frmPresent::lblPay_Click(int)
{
    txtPay.SetFocus();
}

// A permanent payment has neither a term nor a finite total, so the total's labels come and go
// with the term controls. PubCalc's permanent branch leaves TotalPayment as it was, and an earlier
// total would stay in view if they were not hidden.
void frmPresent::showTerm(bool shown)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblTerms, &lblYear, &scrYear, &lblYr, &lblMonth,
                                                               &scrMonth, &lblMn, &lblSum1, &lblSum2})
        c->setVisible(shown);
}

// Computes one amount from the other: secondIsBase() makes the payment the given one and the
// present amount the result, otherwise the reverse. The formulas assume a first payment one month
// from now; for a payment that starts now, the result is then corrected by one month's RateFactor.
void frmPresent::PubCalc()
{
    // Has to come before MonthlyRate is copied into i, so that the formulas use the rate PubRate
    // leaves.
    if (rateOutOfRange())
        PubRate();
    const double i = MonthlyRate;
    const int n = TermMonths;
    const bool now = optNow.Value();
    if (optPerm.Value()) {
        showTerm(false);
        if (AnnualRate == 0) {
            message(caption::ZeroRate);
            AnnualRate = 0.1;
            txtRate.SetFocus();
        }
        // A perpetuity: P / i, or P (1 + i) / i when the first payment is now.
        if (secondIsBase()) {
            // A payment of 500 at a monthly rate of 0.01 is worth 500 / 0.01 = 50,000, or 50,500
            // when the first one is paid now.
            PresentAmount = dividedBy(Payment, i);
            if (now)
                PresentAmount = times(PresentAmount, RateFactor);
            showComputed(txtAmount, PresentAmount);
        } else {
            // The inverse of the branch above: 50,500 at 0.01 gives 505 a month, and 505 / 1.01 =
            // 500 when the first payment is now.
            Payment = times(PresentAmount, i);
            if (now)
                Payment = dividedBy(Payment, RateFactor);
            showComputed(txtPay, Payment);
        }
        // Both ways out of PubCalc finish with this call; another early return would need it too.
        endComputation();
        return;
    }
    showTerm(true);
    lblYear.setCaption(numeric::Format(static_cast<double>(TermYears), "##"));
    if (secondIsBase()) {
        // Discounts n payments to today, and needs i above 0 because it divides by it. With a
        // payment of 100, i = 0.01 and n = 12, 1 - 1 / 1.01^12 is about 0.112551, which gives
        // 1,125.51, or 1,136.76 when payments start now.
        PresentAmount = dividedBy(times(Payment, 1 - 1 / std::pow(1 + i, n)), i);
        if (now)
            PresentAmount = times(PresentAmount, RateFactor);
        showComputed(txtAmount, PresentAmount);
    } else {
        // Pmt returns the opposite sign of the amount it is given, so the present amount goes in
        // negated to get a positive payment. The last two arguments mean nothing left at the end
        // and payment at the end of each month; the start-now case is handled below instead. When
        // Pmt has no result the payment becomes 0. For 1,125.51 at 0.01 over 12 months it gives
        // 100, or 99.01 when paid from now.
        Payment = numeric::Pmt(i, n, -PresentAmount.number(), 0, 0).value_or(0);
        if (now)
            Payment = dividedBy(Payment, RateFactor);
        showComputed(txtPay, Payment);
    }
    // Holds for both directions, since Payment is by now either the given amount or the computed
    // one: 100 over 12 months makes 1,200.
    TotalPayment = times(Payment, n);
    // The size is set on every run, so an ordinary total after a huge one returns to 12.
    lblSum2.setFontSize(TotalPayment >= BigTotal ? 10 : 12);
    showComputed(lblSum2, TotalPayment);
    endComputation();
}

// The kind of pay, which the window chooses in a frame without a caption, as "Pay".
ui::Table frmPresent::resultsTable() const
{
    // The values come from the form's fields, with the control that shows each beside them. The
    // term is one whole number of months although its control is the years label: 2 years and 6
    // months go in as 30.
    return ResultsTable("Present amount results")
        .choice("Pay", {&optLmtd, &optPerm})
        .choice(Frame4.Caption(), {&optNow, &optLater})
        .add(lblRate.Caption() + " (%)", txtRate, plainPercent(AnnualRate))
        .whole(lblTerms.Caption() + " (months)", lblYear, TermMonths)
        .add(lblPresent.Caption(), txtAmount, plainAmount(PresentAmount))
        .add(lblPay.Caption(), txtPay, plainAmount(Payment))
        .add(lblSum1.Caption(), lblSum2, plainAmount(TotalPayment))
        .table();
}

bool frmPresent::hasAmountToPrint() const
{
    // Testing one amount is enough, because PubCalc derives a positive present amount from a
    // positive payment.
    return PresentAmount > 0;
}

// Computes nothing: it prints the fields as the last PubCalc left them. The base amount comes
// first as the given figure, then the rate, then the other amount as the result.
void frmPresent::printBody(ui::Printer& p)
{
    using ui::Tab;
    const std::string present = numeric::Format(PresentAmount, AmountFormat);
    const std::string payment = numeric::Format(Payment, AmountFormat);
    const bool paymentIsBase = secondIsBase();
    const bool limited = optLmtd.Value(), now = optNow.Value();
    p.Print({Tab{20}, std::string(caption::Title)});
    p.Print();
    p.Print();
    if (limited)
        p.Print({Tab{15}, std::string(caption::LimitedLine),
                 numeric::Format(static_cast<double>(TermMonths), caption::PrintedTerm)});
    else
        p.Print({Tab{15}, std::string(now ? caption::PermanentNowLine : caption::PermanentLaterLine)});
    p.Print({Tab{25}, std::string(now ? caption::NowLine : caption::LaterLine)});
    p.Print();
    if (paymentIsBase)
        p.Print({Tab{15}, std::string(caption::PaymentLine), payment});
    else
        p.Print({Tab{15}, std::string(caption::PresentLine), present});
    p.Print();
    p.Print({Tab{15}, std::string(caption::RateLine), numeric::Format(AnnualRate, caption::PrintedRate)});
    p.Print();
    p.Print();
    if (paymentIsBase)
        p.Print({Tab{20}, std::string(caption::PresentLine), present});
    else
        p.Print({Tab{20}, std::string(caption::PaymentLine), payment});
    p.Print();
    // The total belongs to a limited term only; for a permanent payment the field may still hold
    // the sum of an earlier calculation.
    if (limited) {
        p.Print({Tab{20}, std::string(caption::TotalLine), numeric::Format(TotalPayment, AmountFormat)});
        p.Print();
    }
}

}  // namespace finance
