// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/loan.h"

#include <cmath>
#include <iterator>

#include "finance/arithmetic.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
// Works out a loan from its monthly payment or the payment from the loan, whichever of the two the
// user has made the base, and lists the month-by-month schedule. The markers lblAAA and lblPPP
// hold that choice: base() reads them, and PubCalc fills in the other amount. PubYears and
// PubMonths keep the two term sliders in step, and a busy flag in each direction stops them from
// answering one another. The grid, the table to copy and both printouts each draw a fresh
// LoanSchedule from the current amounts and take its rows in order.
const std::string Window = "  Loan" + std::string(70, ' ') + "대 출 ";
constexpr const char* GoToInterestOnly = "  Go to   No   Amor.";  // after a term move or a load
constexpr const char* GoToInterestOnlyByButton = "  Go to  No  Amor.";
constexpr const char* ReturnToAmortizing = "Return to  Amor.";
constexpr const char* InterestOnlyTip = " Calculate without Amortizing ";
constexpr const char* AmortizingTip = " Return to Amortizing ";
constexpr const char* NotApplied = " not applied ";
constexpr const char* CellFormat = "###,###,###.00";
// Six headings for columns 0 to 5; PubDetails sets LastCol to 5 and fills its cells in this same
// order.
constexpr const char* Headings[] = {"Period", "Principal", "Interest", "Sum of Interest", "Principal Paid", "Balance"};
// The printouts.
constexpr const char* RowHeading =
    "Period  /         Principal     /     Interest     /    Sum of Int.  /   Princpl Paid    /    Balance";
constexpr const char* Title = "-  Loan  /  Mortgage  -   ";
constexpr const char* AmountLine = "Loan Amount : ";
constexpr const char* RateLine = "Annual Rate : ";
constexpr const char* TermsLine = "Terms : ";
constexpr const char* InterestOnlyLine = "Interest Only. No Amortizing ";
constexpr const char* EndOfMonthLine = "Payment due :  End of Month ";
constexpr const char* EndOfMonthNote = " = 1st of Month with skip 1st Month = (Common)";
constexpr const char* FirstOfMonthLine = "Payment due: 1st of Month from the 1st Month (without skipping) ";
constexpr const char* PaymentLine = "Monthly Payment : ";
constexpr const char* SomeAskLine = "Some ask more on 31-day Month: ";
constexpr const char* TotalLine = "Total  Payment : ";
constexpr const char* FullDetails = " * Full details: go to Detail Status";
// The % in the pattern multiplies by 100, so it is given the rate as a fraction: 0.06 prints as 6
// %.
constexpr const char* PrintedRate = " ##0.###### %";
constexpr const char* PrintedTerms = " ##0 Months.  Amortizing";
}  // namespace caption

constexpr ui::Color InputsBack = 0xFFFFC0;
constexpr ui::Color AmorBack = 0xC0E0FF;
constexpr ui::Color GreyBack = 0xC0C0C0;
constexpr ui::Color ResultsBack = 0xFFEECC;
constexpr ui::Color SumBack = 0xE0E0E0;
constexpr ui::Color CellBack = 0xFFEECC;
constexpr ui::Color CellText = 0x800000;
constexpr ui::Color FixedText = 0xC00000;

// A Decimal is formatted as it is, without a detour through double that could change its last
// digits. The type test comes first because toDecimal() is dereferenced without a further check.
std::string formatNumber(const numeric::Variant& v, int decimals)
{
    if (v.type() == numeric::Variant::Type::Decimal)
        return numeric::FormatNumber(*v.toDecimal(), decimals);
    return numeric::FormatNumber(v.number(), decimals);
}

}  // namespace

frmLoan::frmLoan(ui::Desktop& desktop) : BaseChoiceForm(desktop, Name, {.yearCap = 50, .lowestRatePosition = 10})
{
    setCaption(caption::Window);
    CloseOnEscape = true;  // no Exit button: Escape does what the close box does
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(8265, 5175);

    // Begins at 9, one position below the lowestRatePosition of 10 given to the base class.
    designRateSlider(scrRate, 9, 6000, 20, 2000);
    designSlider(scrYear, -1, 51, 6, 3);      // -1 and 51 spring back to 0 and 50
    designSlider(scrMonth, 601, 0, 1, 36);    // Min on top: the up arrow adds a month; 601 and 0 spring back
    tellTerm(scrYear, scrMonth, lblYears, lblMonth);
    optEnd.setValue(true);
    optEnd.setToolTipText(" default ");

    // Frame4 and frameDet are not in this list, so their border style is left as it is.
    for (ui::Frame* f : {&Frame1, &Frame2, &Frame3, &frameAmor})
        f->setBorderStyle(0);
    Frame1.setBackColor(InputsBack);
    Frame2.setBackColor(ResultsBack);
    Frame3.setBackColor(GreyBack);
    Frame4.setBackColor(GreyBack);
    frameAmor.setBackColor(AmorBack);
    // Hidden at the start because the window opens with amortizing; cmdAmor_Click shows it for
    // interest only.
    frameAmor.setVisible(false);
    frameDet.setVisible(false);
    // This pair takes the place of lblSm and lblSum for interest only, and PubCalc swaps the two
    // pairs in each run.
    lblSome.setVisible(false);
    txtSome.setVisible(false);

    for (ui::Label* label : {&lblRate, &lblTerm, &lblAmount, &lblPayment, &lblSm, &lblSome}) {
        label->setFont(arial(10, true));
        label->setTransparent(true);
        label->setWordWrap(label == &lblPayment);
        if (label != &lblSm && label != &lblSome)
            label->setAlignment(ui::Alignment::Right);
    }
    for (ui::Label* unit : {&lblYr, &lblMn, &lblPct}) {
        unit->setFont(arial(10, true));
        unit->setTransparent(true);
    }
    designTermNumbers(lblYears, lblMonth);
    lblAmor.setFont(arial(12, true));
    lblAmor.setForeColor(0xFF0000);
    lblAmor.setTransparent(true);
    cmdAmor.setGraphical(true);
    cmdAmor.setBackColor(AmorBack);
    cmdAmor.setFont(arial(12, true));
    cmdAmor.setToolTipText(caption::InterestOnlyTip);
    designMarkers(lblAAA, lblPPP);
    lblAAA.setToolTipText(" To calculate based on Loan Amount ");
    lblPPP.setToolTipText(" To calculate based on Monthly payment ");
    for (ui::TextBox* box : {&txtAmount, &txtPay}) {
        box->setFont(arial(13.5, true));
        box->setAlignment(ui::Alignment::Center);
        box->setErasesOnEntry(true);  // its GotFocus clears both amounts
    }
    designRateBox(txtRate, 13.5);
    txtSome.setFont(arial(12, true));
    txtSome.setAlignment(ui::Alignment::Center);
    // Locked because it shows a result: PubCalc writes it and nothing is read back from it.
    txtSome.setLocked(true);
    lblSum.setFont(arial(12, true));
    lblSum.setAlignment(ui::Alignment::Center);
    lblSum.setBackColor(SumBack);
    lblSum.setBorderStyle(1);
    for (ui::OptionButton* o : {&optEnd, &optFirst}) {
        o->setFont(arial(10, true));
        o->setBackColor(GreyBack);
    }
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdDetails, &cmdPrintF})
        b->setFont(arial(10, true));
    cmdCalculate.setToolTipText(" Calculate ");
    cmdClear.setToolTipText(text::ClearTip);
    cmdDetails.setToolTipText(" List of Principal, Interest and Balance ");

    Table.setFont({"MS Sans Serif", 9.75});
    Table.setBackColor(CellBack);
    Table.setForeColor(CellText);
    cmdReturn.setFont(arial(8.25, true));
    cmdReturn.setToolTipText(" Return to Front ");
    cmdPrint.setFont(arial(9.75, true));
    cmdPrint.setToolTipText(" Print out ");

    // Tab goes as the window reads, the inputs on the left first; it only passes through an
    // amount box, whose focus would clear both.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &cmdAmor,
                                                               &txtAmount, &optEnd, &optFirst, &txtPay, &cmdCalculate,
                                                               &cmdClear, &cmdDetails, &cmdPrintF, &cmdReturn,
                                                               &cmdPrint, &Table})
        c->setTabIndex(tab++);

    // Two tables are offered, each tied to the controls it belongs to: the results for the front,
    // the schedule for the grid and its buttons. Both lambdas read the fields at the time of the
    // call.
    offerTable([this] { return resultsTable(); },
               {&Frame1, &Frame2, &Frame3, &Frame4, &frameAmor, &lblAmor, &lblRate, &txtRate, &lblPct, &lblTerm, &lblYears,
                &lblYr, &lblMonth, &lblMn, &lblAmount, &txtAmount, &lblAAA, &lblPayment, &txtPay, &lblPPP, &lblSm, &lblSum,
                &lblSome, &txtSome, &cmdCalculate, &cmdPrintF});
    offerTable([this] { return scheduleTable(); }, {&frameDet, &Table, &cmdReturn, &cmdPrint, &cmdDetails});
}

// Every opening clears the amounts; the term comes from the year slider.
void frmLoan::Form_Load()
{
    shell::placeBelowLauncher(*this);
    // With both amounts at 0 there is no base, so the load ends without a PubCalc.
    PubClear();
    PubRate();
    PubYears();
    AmountFormat = text::AmountFormat;
}

// Setting both markers to "Base" means that no base is chosen, so PubCalc computes nothing until
// one of the amounts is made the base again.
void frmLoan::PubClear()
{
    LoanAmount = 0;
    Payment = 0;
    txtSome.setText("");
    txtAmount.setText("");
    txtPay.setText("");
    lblSum.setCaption("");
    lblAAA.setCaption(text::Base);
    lblPPP.setCaption(text::Base);
    forgetTooLarge();
}

void frmLoan::txtRate_GotFocus()
{
    BaseChoiceForm::txtRate_GotFocus();
    // The sum was worked out with the old rate, so it goes as soon as a new rate is about to be
    // typed.
    lblSum.setCaption("");
}

void frmLoan::txtPay_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    // A rate out of range is sent back to its box first, so no computation starts from it.
    if (rateOutOfRange()) {
        txtRate.SetFocus();
        return;
    }
    PubCalc();
    cmdCalculate.SetFocus();
}

// A click on the caption counts as entering the box, and so clears both amounts; the same holds
// for lblPayment below.
void frmLoan::lblAmount_Click()
{
    txtAmount.SetFocus();
}

void frmLoan::lblPayment_Click()
{
    txtPay.SetFocus();
}

// ---- the term ----

void frmLoan::leaveInterestOnly()
{
    // Interest only has no term, so moving the term means a return to amortizing. The button goes
    // back to offering interest only, and the schedule becomes available again.
    frameAmor.setVisible(false);
    cmdDetails.setEnabled(true);
    cmdAmor.setCaption(caption::GoToInterestOnly);
    cmdAmor.setToolTipText(caption::InterestOnlyTip);
}

void frmLoan::PubYears()
{
    // Keeps the body of PubMonths from running while this method moves scrMonth. PubMonths sets
    // YearBusy for the opposite case; without the two flags, each slider's move would set off the
    // other's handler.
    MonthBusy = -1;
    leaveInterestOnly();
    if (YearBusy == 0) {
        // The positions beyond 0 and 50 spring back.
        if (scrYear.Value() == -1)
            scrYear.setValue(0);
        else if (scrYear.Value() == 51)
            scrYear.setValue(50);
        // One step down from Y + 1 years and some months lands on Y + 1 years.
        const int Y = scrYear.Value();
        // From 30 months the slider steps down from 2 to 1: 12 < 18 and 12 > 6, so it is set to 2
        // and the term becomes 24 months. From exactly 24 months, 12 < 12 fails and it stays at 1
        // year.
        if (12 * Y < TermMonths - 12 && 12 * Y > TermMonths - 24)
            scrYear.setValue(Y + 1);
        TermYears = scrYear.Value();
        TermMonths = 12 * TermYears;
        ExtraMonths = 0;
        // The year slider at 0 stands for one month, shown as 0 years and 1 month, so the term
        // never becomes 0 and the schedule has at least one row.
        if (TermMonths < 12) {
            TermMonths = 1;
            ExtraMonths = 1;
        }
        // Moved after TermMonths has its final value, so that both sliders and the labels agree.
        scrMonth.setValue(TermMonths);
        lblYears.setCaption(std::to_string(TermYears));
        lblMonth.setCaption(ExtraMonths.toString());
    }
    MonthBusy = 0;
}

void frmLoan::PubMonths()
{
    // Without this, setting scrYear below could run the body of PubYears, which would round the
    // term to whole years and lose the extra months.
    YearBusy = -1;
    leaveInterestOnly();
    if (MonthBusy == 0) {
        // 0 and 601 lie one step outside the allowed 1 to 600 months, and the slider is set back
        // to the nearest end.
        if (scrMonth.Value() == 0)
            scrMonth.setValue(1);
        else if (scrMonth.Value() == 601)
            scrMonth.setValue(600);
        TermMonths = scrMonth.Value();
        // Splits the months into years and a rest: 30 / 12 is 2.5, cut to 2 years, and 30 - 24
        // leaves 6 months.
        TermYears = static_cast<int>(numeric::Int(TermMonths / 12.0));
        ExtraMonths = scrMonth.Value() - 12 * TermYears;
        scrYear.setValue(TermYears);
        lblYears.setCaption(std::to_string(TermYears));
        lblMonth.setCaption(ExtraMonths.toString());
    }
    YearBusy = 0;
}

// ---- the computation ----

void frmLoan::cmdAmor_Click()
{
    // Interest only pays nothing off the loan, so there is no schedule to list and cmdDetails is
    // disabled for as long as it lasts.
    if (!interestOnly()) {
        frameAmor.setVisible(true);
        cmdAmor.setCaption(caption::ReturnToAmortizing);
        cmdAmor.setToolTipText(caption::AmortizingTip);
        cmdDetails.setEnabled(false);
    } else {
        frameAmor.setVisible(false);
        cmdAmor.setCaption(caption::GoToInterestOnlyByButton);
        cmdAmor.setToolTipText(caption::InterestOnlyTip);
        cmdDetails.setEnabled(true);
    }
    // Comes after the switch because PubCalc asks interestOnly() which way to compute.
    PubCalc();
}

// Both due-date options recompute in the same way; terms() reads optEnd to tell which one is set.
void frmLoan::optEnd_Click()
{
    PubCalc();
}

void frmLoan::optFirst_Click()
{
    PubCalc();
}

// An amount is the base when the marker beside the other amount is blank and it is itself above 0.
// With both markers showing "Base", or with a base amount of 0, the answer is None and PubCalc
// writes neither amount.
LoanSchedule::Base frmLoan::base() const
{
    if (lblPPP.Caption().empty() && LoanAmount > 0)
        return LoanSchedule::Base::Loan;
    if (lblAAA.Caption().empty() && Payment > 0)
        return LoanSchedule::Base::Payment;
    return LoanSchedule::Base::None;
}

// The third value is true when payments fall on the first of the month. It is built anew at each
// call, so it follows the current rate, term and option.
LoanTerms frmLoan::terms() const
{
    return {AnnualRate, TermMonths, !optEnd.Value()};
}

// The payment when the loan is the base, the loan when the payment is; nothing while both
// markers show "Base".
void frmLoan::PubCalc()
{
    const bool onlyInterest = interestOnly();
    // The sum of all payments makes sense just when there is a last payment, so interest only
    // shows the 31-day figure in its place.
    lblSm.setVisible(!onlyInterest);
    lblSum.setVisible(!onlyInterest);
    lblSome.setVisible(onlyInterest);
    txtSome.setVisible(onlyInterest);
    // Has to come before the first use of terms(), which copies AnnualRate.
    if (rateOutOfRange())
        PubRate();
    const int n = TermMonths;
    const bool paymentFromLoan = base() == LoanSchedule::Base::Loan;
    const bool loanFromPayment = base() == LoanSchedule::Base::Payment;

    if (!onlyInterest) {
        if (paymentFromLoan) {
            Payment = levelPayment(LoanAmount, terms());
            showComputed(txtPay, Payment);
        } else if (loanFromPayment) {
            LoanAmount = loanRepaidBy(Payment, terms());
            showComputed(txtAmount, LoanAmount);
        }
        // For example, a payment of 365.0632 over 36 months counts as 365.06, because 36,506.32 +
        // 0.5 is cut to 36,506 cents; the sum is 13,142.16.
        if (paymentFromLoan || loanFromPayment) {
            // The payments rounded half up to cents, n times.
            SumOfPayments = dividedBy(times(wholePart(plus(times(Payment, 100), 0.5)), n), 100);
            showComputed(lblSum, SumOfPayments);
        }
        // Both ways through this method end with endComputation, so an added early return needs
        // the call too.
        endComputation();
        return;
    }

    // Stays false when there is no base, and when a rate of 0 allows no loan; txtSome is not
    // rewritten then.
    bool computed = false;
    if (paymentFromLoan) {
        Payment = monthlyInterest(LoanAmount, terms());
        showComputed(txtPay, Payment);
        computed = true;
    } else if (loanFromPayment) {
        if (AnnualRate == 0) {
            // No interest carries no loan.
            LoanAmount = 0;
            // The box shows words instead of a figure here, while LoanAmount is 0, so
            // hasAmountToPrint() returns false.
            txtAmount.setText(caption::NotApplied);
            announce(caption::NotApplied);  // written into a box away from the focus
        } else {
            LoanAmount = loanCarriedBy(Payment, terms());
            showComputed(txtAmount, LoanAmount);
            computed = true;
        }
    }
    if (computed) {
        numeric::Variant longMonth = longMonthPayment();
        showComputed(txtSome, longMonth);
    }
    // Set to 0 because the table row for the sum reads this field in both modes.
    SumOfPayments = 0;
    lblSum.setCaption("  ");
    endComputation();
}

numeric::Variant frmLoan::longMonthPayment() const
{
    // Scales a 30-day month to 31 days: a payment of 300 becomes 300 * 31 / 30 = 310.
    return dividedBy(times(Payment, 31), 30);
}

ui::Table frmLoan::resultsTable() const
{
    ResultsTable t("Loan results");
    t.add(lblRate.Caption() + " (%)", txtRate, plainPercent(AnnualRate));
    // Without a repayment term the row shows the text of lblAmor and has no figure.
    if (interestOnly())
        t.add(lblTerm.Caption(), lblAmor, {});
    else
        t.whole(lblTerm.Caption() + " (months)", lblYears, TermMonths);
    t.add(lblAmount.Caption(), txtAmount, plainAmount(LoanAmount));
    t.choice(Frame4.Caption(), {&optEnd, &optFirst});
    t.add(lblPayment.Caption(), txtPay, plainAmount(Payment));
    t.add(lblSm.Caption(), lblSum, plainAmount(SumOfPayments));
    t.add(lblSome.Caption(), txtSome, plainAmount(longMonthPayment()));
    return t.table();
}

// ---- the schedule ----

LoanSchedule frmLoan::schedule() const
{
    // Starts again at the first month with each call, so the grid, the table and the printouts
    // never share a position in the schedule.
    return LoanSchedule(LoanAmount, Payment, base(), terms());
}

void frmLoan::cmdDetails_Click()
{
    // The frame is made visible before PubDetails, whose first step is to give the focus to
    // cmdReturn.
    frameDet.setVisible(true);
    for (ui::Frame* f : {&Frame1, &Frame2, &Frame3})
        f->setVisible(false);
    PubDetails();
}

// While the schedule is open, Escape stands for the Return button and leads back to the front. On
// the front no button is named, which leaves Escape to CloseOnEscape.
ui::Control* frmLoan::escapeKey() { return frameDet.Visible() ? &cmdReturn : nullptr; }

void frmLoan::cmdReturn_Click()
{
    for (ui::Frame* f : {&Frame1, &Frame2, &Frame3})
        f->setVisible(true);
    frameDet.setVisible(false);
}

namespace {
constexpr int HeadingHeight = 520;
}  // namespace

// The cents the page shows, every column adding up as it does there.
ui::Table frmLoan::scheduleTable() const
{
    ui::Table table{"Loan schedule", {std::begin(caption::Headings), std::end(caption::Headings)}, {}};
    LoanSchedule rows = schedule();
    // Made once for the whole table and given the rows in order, with amounts shown to 2 decimals.
    // A new one for each row would break the columns' adding up.
    ShownRows shown(2);
    for (int k = 1; k <= TermMonths; ++k) {
        const LoanSchedule::Row row = shown(rows.next());
        table.rows.push_back({std::to_string(k), plainAmount(row.principal), plainAmount(row.interest),
                              plainAmount(row.interestSum), plainAmount(row.principalPaid), plainAmount(row.balance)});
    }
    return table;
}

void frmLoan::PubDetails()
{
    cmdReturn.SetFocus();
    const int n = TermMonths;
    // One row more than there are payments, as row 0 holds the headings.
    Table.setRows(n + 1);
    // Must be set before SetColWidth, which uses it as the last column to size.
    LastCol = 5;
    SetColWidth();
    Table.setCellAlignment(ui::Alignment::Left);
    // Two lines, so that "Sum of Interest" and "Principal Paid" show whole in their columns.
    Table.setRowHeight(0, HeadingHeight);
    Table.setRow(0);
    for (int c = 0; c <= LastCol; ++c) {
        Table.setCol(c);
        Table.setText(caption::Headings[c]);
    }
    LoanSchedule rows = schedule();
    ShownRows shown(2);
    LoanSchedule::Row row;
    // RowIndex is a member that SetColWidth also uses, to count columns, so that method must not
    // be called inside this loop.
    for (RowIndex = 1; RowIndex <= n; ++RowIndex) {
        row = rows.next();
        const LoanSchedule::Row cents = shown(row);
        Table.setRow(RowIndex);
        // The first entry is null because column 0 shows the month number; the test c == 0 below
        // keeps it from being dereferenced.
        const numeric::Variant* cells[] = {nullptr, &cents.principal, &cents.interest, &cents.interestSum,
                                           &cents.principalPaid, &cents.balance};
        for (int c = 0; c <= LastCol; ++c) {
            Table.setCol(c);
            Table.setText(c == 0 ? std::to_string(RowIndex) : numeric::Format(*cells[c], caption::CellFormat));
        }
    }
    Table.setRow(1);  // the schedule opens at its first payment, not where the fill ended
    // The fields take the last row as computed, not the cents written into the grid; that is why
    // row is declared outside the loop.
    RowPrincipal = row.principal;
    RowInterest = row.interest;
    InterestSum = row.interestSum;
    PrincipalPaid = row.principalPaid;
    RowBalance = row.balance;
}

void frmLoan::SetColWidth()
{
    struct Widths {
        double above;
        int narrow, wide;  // columns 1 and 2, columns 3 to LastCol
    };
    // Ordered by rising limit. The -1 makes the first entry apply to a loan of 0 as well.
    static constexpr Widths bySize[] = {{-1, 1000, 1250}, {1e6, 1400, 1650}, {1e10, 1700, 1950}, {1e12, 1800, 2050}};
    Table.setColWidth(0, 700);
    for (const Widths& w : bySize) {
        // There is no break, so the last limit below the loan decides. A loan of 2,000,000 first
        // gets 1000 and 1250, then 1400 and 1650. The test is strict: exactly 1,000,000 keeps the
        // first widths.
        if (!(LoanAmount > w.above))
            continue;
        Table.setColWidth(1, w.narrow);
        Table.setColWidth(2, w.narrow);
        for (RowIndex = 3; RowIndex <= LastCol; ++RowIndex)
            Table.setColWidth(RowIndex, w.wide);
    }
}

// ---- the printouts ----

bool frmLoan::hasAmountToPrint() const
{
    return LoanAmount > 0;
}

void frmLoan::cmdPrintF_Click()
{
    // The class name is needed: a plain cmdPrint_Click() would run this window's own version,
    // which prints the whole schedule.
    FinanceForm::cmdPrint_Click();
}

frmLoan::RowStyle frmLoan::rowStyle(ui::Printer& p) const
{
    // Besides returning the style, this sets the printer's type size, so it has to run before a
    // row is measured or printed. Cents are dropped from ten million up, and the type shrinks from
    // 1e11, to keep long figures within their columns.
    p.setFontSize(LoanAmount >= 1e11 ? 10 : 12);
    const int decimals = LoanAmount < 1e7 ? 2 : 0;
    // A digit counts as two blanks.
    return {decimals, static_cast<double>(formatNumber(LoanAmount, decimals).size()) / 2 + 22};
}

// The columns' edges lie where the blanks would put them if every digit were two blanks
// wide; each figure is measured, since no proportional type keeps that.
void frmLoan::printRow(ui::Printer& p, const RowStyle& style, int k, int periodWidth, const LoanSchedule::Row& row) const
{
    // Measured in the type now in force, so the columns widen or shrink along with the font size.
    const double blank = p.TextWidth(" ");
    double edge = p.CurrentX + periodWidth * blank;
    p.printRightAligned(edge, numeric::FormatNumber(static_cast<double>(k), 0));
    for (const numeric::Variant* v : {&row.principal, &row.interest, &row.interestSum, &row.principalPaid, &row.balance}) {
        // The edge moves on by one field for each figure. With a period width of 12 and a field
        // width of 27, a loan of 200,000.00 (10 / 2 + 22), the right edges lie 12, 39, 66, 93, 120
        // and 147 blanks from the start.
        edge += style.fieldWidth * blank;
        p.printRightAligned(edge, formatNumber(*v, style.decimals));
    }
}

void frmLoan::printBody(ui::Printer& p)
{
    using ui::Tab;
    const bool onlyInterest = interestOnly(), endOfMonth = optEnd.Value();
    const int n = TermMonths;
    p.Print({Tab{20}, std::string(caption::Title)});
    p.Print();
    p.Print({Tab{40}, std::string(caption::AmountLine), numeric::Format(LoanAmount, AmountFormat)});
    p.Print();
    p.Print({Tab{10}, std::string(caption::RateLine), numeric::Format(AnnualRate, caption::PrintedRate)});
    if (onlyInterest)
        p.Print({Tab{10}, std::string(caption::InterestOnlyLine)});
    else
        p.Print({Tab{10}, std::string(caption::TermsLine), numeric::Format(static_cast<double>(n), caption::PrintedTerms)});
    if (endOfMonth) {
        p.Print({Tab{10}, std::string(caption::EndOfMonthLine)});
        p.Print({Tab{12}, std::string(caption::EndOfMonthNote)});
    } else {
        p.Print({Tab{10}, std::string(caption::FirstOfMonthLine)});
    }
    p.Print();
    p.Print({Tab{40}, std::string(caption::PaymentLine), numeric::Format(Payment, AmountFormat)});
    // Interest only ends here: there is neither a total nor a schedule to print.
    if (onlyInterest) {
        p.Print({Tab{10}, std::string(caption::SomeAskLine),
                 numeric::Format(longMonthPayment(), AmountFormat)});
        return;
    }
    p.Print({Tab{40}, std::string(caption::TotalLine), numeric::Format(SumOfPayments, AmountFormat)});
    p.Print();

    // The first 24 rows and the last.
    const RowStyle style = rowStyle(p);
    p.Print({Tab{5}, std::string(caption::RowHeading)});
    p.Print();
    const int shownRows = n < 24 ? n : 24;
    // False for 25 payments, where row 25 directly follows row 24; true from 26 on, when a gap
    // before the last row marks what is missing.
    const bool rowsLeftOut = n > shownRows + 1;
    LoanSchedule rows = schedule();
    ShownRows shown(style.decimals);
    for (int k = 1; k <= n; ++k) {
        if (k == n && rowsLeftOut)
            p.Print();
        // Taken before the test that skips rows, because the last row can be reached only by
        // stepping through the ones before it.
        LoanSchedule::Row printed = shown(rows.next());
        if (k > shownRows && k != n)
            continue;
        // The last row's interest: what the cent-rounded payments pay beyond the loan.
        if (endOfMonth && k == n)
            printed.interestSum = minus(SumOfPayments, LoanAmount);
        printRow(p, style, k, endOfMonth ? 12 : 15, printed);
        if (k <= shownRows)  // the last row of a long term stays open
            p.Print();
        // An extra blank line sets off the first year.
        if (endOfMonth && k == 12)
            p.Print();
    }
    if (endOfMonth && rowsLeftOut) {
        p.Print({std::string()});
        p.Print({numeric::Space(10), std::string(caption::FullDetails)});
    }
}

// The whole schedule, a new page after every 36th row when four more or follow.
void frmLoan::cmdPrint_Click()
{
    // PrintAnswer is 6 for yes and 7 for no, and anything but 6 ends the method before the printer
    // is touched.
    PrintAnswer = AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None) ? 6 : 7;
    if (PrintAnswer != 6)
        return;
    cmdReturn.SetFocus();
    ui::Printer& p = printer();
    printFrame(p);
    // Called after printFrame, so that the rows use the type size chosen here.
    const RowStyle style = rowStyle(p);
    p.ForeColor = ui::colors::Black;
    auto heading = [&] {
        p.Print({ui::Tab{1}, std::string(caption::RowHeading)});
        p.Print();
    };
    // The heading is a lambda because it is printed again at the top of each further page.
    heading();
    if (optFirst.Value())
        p.Print();
    const int n = TermMonths;
    LoanSchedule rows = schedule();
    ShownRows shown(style.decimals);
    for (int k = 1; k <= n; ++k) {
        printRow(p, style, k, 10, shown(rows.next()));
        p.Print();
        if (k % 12 == 0)
            p.Print();
        // The second test avoids a page with just a few rows: after row 36 a term of 39 months
        // stays on the page, while 40 months start a new one.
        if (k % 36 == 0 && n > k + 3) {
            p.NewPage();
            // Blank lines that move the repeated heading down from the top edge of the new page.
            for (int i = 0; i < 4; ++i)
                p.Print();
            heading();
        }
    }
    // Ends the print job; the pages belong to one document until this call.
    p.EndDoc();
}

}  // namespace finance
