// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/annuity.h"

#include <cmath>

#include "finance/arithmetic.h"
#include "numeric/format.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
const std::string Window = "  Annuity /  Installment Savings" + std::string(26, ' ') + "연금/적금";
constexpr const char* Marker = " Base ";
constexpr const char* Title = "-  Annuity  /  Installment Savings  -   ";
constexpr const char* PaymentLine = "Monthly Payment :    ";
constexpr const char* FutureLine = "Future Amount :    ";
constexpr const char* RateLine = "Annual P. Rate : ";
constexpr const char* PeriodLine = "Period : ";
constexpr const char* SumLine = "Sum of Payments :    ";
constexpr const char* PrintedRate = " ##0.###### %";
constexpr const char* PrintedPeriod = " ##0 Months";
}  // namespace caption

constexpr ui::Color Ground = 0xE0E0E0;
constexpr ui::Color InputFrame = 0xDDF4FF;
constexpr ui::Color SumBack = 0xE0E0E0;

}  // namespace

frmAnnuity::frmAnnuity(ui::Desktop& desktop) : BaseChoiceForm(desktop, Name, {.yearCap = 50, .lowestRatePosition = 10})
{
    setCaption(caption::Window);
    cmdExit.setCancel(true);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(6330, 4320);
    setBackColor(Ground);
    Frame1.setBackColor(InputFrame);

    designRateSlider(scrRate, 9, 6000, 20, 2000);
    designSlider(scrYear, 0, 50, 6, 3);
    designSlider(scrMonth, 600, 1, 1, 36);  // Min on top: the up arrow adds a month
    tellTerm(scrYear, scrMonth, lblYears, lblMonth);

    for (ui::Label* label : {&lblPay, &lblRate, &lblTerm, &lblAmount, &lblSm}) {
        label->setFont(arial(10, true));
        label->setAlignment(ui::Alignment::Right);
        label->setTransparent(true);
        label->setWordWrap(label == &lblPay);  // the payment's caption takes two lines
    }
    for (ui::Label* unit : {&lblYr, &lblMn, &lblPct}) {
        unit->setFont(arial(10, true));
        unit->setTransparent(true);
    }
    designTermNumbers(lblYears, lblMonth);
    designMarkers(lblAAA, lblPPP);
    lblAAA.setToolTipText(" To calculate based on Future Amount  ");
    lblPPP.setToolTipText(" To calculate based on Monthly payment ");
    for (ui::TextBox* box : {&txtPay, &txtAmount}) {
        box->setFont(arial(13.5, true));
        box->setAlignment(ui::Alignment::Center);
        box->setErasesOnEntry(true);  // its GotFocus clears both amounts
    }
    designRateBox(txtRate);
    lblSum.setFont(arial(12, true));
    lblSum.setAlignment(ui::Alignment::Center);
    lblSum.setBackColor(SumBack);
    lblSum.setBorderStyle(1);
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdPrint, &cmdExit})
        b->setFont(arial(10, true));
    cmdClear.setToolTipText(text::ClearTip);
    cmdPrint.setToolTipText(" Calculate ");
    cmdExit.setToolTipText(" Close Annuity ");

    // Tab goes as the window reads, round from the rate where the focus starts; it only passes
    // through an amount box, whose focus would clear both.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &txtAmount,
                                                               &cmdCalculate, &cmdClear, &cmdPrint, &cmdExit, &txtPay})
        c->setTabIndex(tab++);

    offerTable([this] { return resultsTable(); },
               {&Frame1, &lblPay, &txtPay, &lblPPP, &lblRate, &txtRate, &lblPct, &lblTerm, &lblYears, &lblYr, &lblMonth,
                &lblMn, &lblAmount, &txtAmount, &lblAAA, &lblSm, &lblSum, &cmdCalculate, &cmdPrint});
}

void frmAnnuity::Form_Load()
{
    shell::placeBelowLauncher(*this);
    PubClear();
    PubRate();
    PubMonths();
    AmountFormat = text::AmountFormat;
}

void frmAnnuity::PubClear()
{
    lblAAA.setCaption(caption::Marker);
    lblPPP.setCaption(caption::Marker);
    txtAmount.setText("");
    txtPay.setText("");
    lblSum.setCaption("");
    FutureAmount = 0;
    Payment = 0;
    forgetTooLarge();
    // The sliders and the term stay: the next step down of the year slider drops the months.
    ExtraMonths = 0;
}

// The box's own marker keeps the " Base " its clear gave it.
void frmAnnuity::txtAmount_GotFocus()
{
    chooseBase(txtAmount, lblPPP);
}

void frmAnnuity::txtPay_GotFocus()
{
    chooseBase(txtPay, lblAAA);
}

void frmAnnuity::lblAmount_Click()
{
    txtAmount.SetFocus();
}

void frmAnnuity::lblPay_Click(int)
{
    txtPay.SetFocus();
}

void frmAnnuity::txtRate_GotFocus()
{
    BaseChoiceForm::txtRate_GotFocus();
    if (lblAAA.Caption().empty())
        txtAmount.setText("");
    if (lblPPP.Caption().empty())
        txtPay.setText("");
    lblSum.setCaption("");
}

void frmAnnuity::PubCalc()
{
    if (rateOutOfRange())
        PubRate();
    const double r = AnnualRate;
    const int n = TermMonths;
    // A zero rate is computed without interest, never divided by.
    if (secondIsBase()) {
        if (r == 0) {
            FutureAmount = times(Payment, n);
        } else {
            const numeric::Variant grown = times(times(Payment, RateFactor), std::pow(RateFactor, n) - 1);
            FutureAmount = times(dividedBy(grown, r), 12);
        }
        showComputed(txtAmount, FutureAmount);
    } else {
        if (r == 0) {
            Payment = dividedBy(FutureAmount, n);
        } else {
            DueFactor = 12 * (RateFactor * (std::pow(RateFactor, n) - 1) / r);
            Payment = dividedBy(FutureAmount, DueFactor);
        }
        showComputed(txtPay, Payment);
    }
    // The deposit rounded half up to cents, n times.
    SumOfPayments = dividedBy(times(wholePart(plus(times(Payment, 100), 0.5)), n), 100);
    showComputed(lblSum, SumOfPayments);
    endComputation();
}

ui::Table frmAnnuity::resultsTable() const
{
    return ResultsTable("Annuity results")
        .add(lblPay.Caption(), txtPay, plainAmount(Payment))
        .add(lblRate.Caption() + " (%)", txtRate, plainPercent(AnnualRate))
        .whole(lblTerm.Caption() + " (months)", lblYears, TermMonths)
        .add(lblAmount.Caption(), txtAmount, plainAmount(FutureAmount))
        .add(lblSm.Caption(), lblSum, plainAmount(SumOfPayments))
        .table();
}

bool frmAnnuity::hasAmountToPrint() const
{
    return FutureAmount > 0;
}

void frmAnnuity::printBody(ui::Printer& p)
{
    using ui::Tab;
    const std::string payment = numeric::Format(Payment, AmountFormat);
    const std::string future = numeric::Format(FutureAmount, AmountFormat);
    const bool depositIsBase = secondIsBase();
    p.Print();
    p.Print({Tab{20}, std::string(caption::Title)});
    p.Print();
    p.Print();
    if (depositIsBase)
        p.Print({Tab{40}, std::string(caption::PaymentLine), payment});
    else
        p.Print({Tab{40}, std::string(caption::FutureLine), future});
    p.Print();
    p.Print({Tab{15}, std::string(caption::RateLine), numeric::Format(AnnualRate, caption::PrintedRate)});
    p.Print({Tab{15}, std::string(caption::PeriodLine),
             numeric::Format(static_cast<double>(TermMonths), caption::PrintedPeriod)});
    p.Print();
    if (depositIsBase)
        p.Print({Tab{40}, std::string(caption::FutureLine), future});
    else
        p.Print({Tab{40}, std::string(caption::PaymentLine), payment});
    p.Print();
    p.Print({Tab{40}, std::string(caption::SumLine), numeric::Format(SumOfPayments, AmountFormat)});
    p.Print();
}

void frmAnnuity::cmdExit_Click()
{
    Unload();
}

}  // namespace finance
