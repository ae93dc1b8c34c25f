// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows' tables as a user takes them out: copied through the context menu or
// Ctrl+C and saved as CSV, read back by parsers written here. Money goes out as the cents the
// window shows and prints, checked against a closed form rounded to cents; any other figure
// with the digits the window keeps (so a figure rounded for display fails), rounding to what
// the window shows and prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance_fixture.h"
#include "support/table_out.h"
#include "support/table_text.h"

using finance::frmAnnuity;
using finance::frmAuto;
using finance::frmBond;
using finance::frmGye;
using finance::frmLoan;
using finance::frmPresent;
using financetest::cents;
using financetest::printedCells;
using financetest::printedLines;
using financetest::plainCents;
using financetest::significantDigits;

namespace {

using testsupport::parseCsv;
using testsupport::Cells;
using testsupport::parseTsv;
using testsupport::tableOut;

// The keyboard reaches the same table from a control that takes the focus: Ctrl+C copies it,
// Shift+F10 opens its menu.
void keysReach(testsupport::TestDesktop& d, ui::Form& form, ui::Control& focusable, const Cells& table)
{
    d.focus(focusable);
    ASSERT_EQ(form.ActiveControl(), &focusable);
    d.clipboard.text.clear();
    d.keyDown(form, ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(parseTsv(d.clipboard.text), table);
    const size_t menus = d.shownNow.menus.size();
    d.keyDown(form, ui::keys::F10, ui::keys::ShiftMask);
    ASSERT_EQ(d.shownNow.menus.size(), menus + 1);
    EXPECT_EQ(d.shownNow.menus.back(), (std::vector<std::string>{"Copy table", "Save table as CSV\u2026"}));
}

// The number a figure shows on screen or paper (its first run of digits, grouping commas, a
// point and a sign) and how many decimals it shows.
struct Shown {
    long double value;
    int decimals;
};
std::optional<Shown> shownNumber(const std::string& text)
{
    size_t at = text.find_first_of("0123456789.");
    if (at == std::string::npos)
        return std::nullopt;
    std::string digits = at > 0 && text[at - 1] == '-' ? "-" : "";
    int decimals = 0;
    bool point = false;
    for (; at < text.size() && std::string_view("0123456789,.").find(text[at]) != std::string_view::npos; ++at) {
        if (text[at] == ',')
            continue;
        decimals += point;
        point = point || text[at] == '.';
        digits += text[at];
    }
    if (digits == "-" || digits == "." || digits == "-.")
        return std::nullopt;
    return Shown{std::stold(digits == "-." ? "0" : digits + (point && decimals == 0 ? "0" : "")), decimals};
}

// A full figure rounds to the one shown: it lies within half a unit of the last shown place.
void roundsTo(const std::string& full, const std::string& shown, const std::string& where)
{
    const auto s = shownNumber(shown);
    ASSERT_TRUE(s) << where << ": \"" << shown << "\" shows no number";
    const long double half = 0.5L * std::pow(10.0L, -s->decimals);
    EXPECT_LE(std::fabs(std::stold(full) - s->value), half * (1 + 1e-12L)) << where << ": " << full << " shown as " << shown;
}

// The page's line that starts with `prefix`, after it.
std::string printedAfter(const ui::Page& page, const std::string& prefix)
{
    for (const auto& line : printedLines(page))
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    ADD_FAILURE() << "nothing printed as \"" << prefix << "\"";
    return {};
}

// An amount of money from a closed form: the table gives it in the cents the window shows.
struct Money {
    long double value;
};

// A row of a results table: its caption, then its money, its other figure from a closed form
// (within a relative `tolerance`) or the text of a choice, where the window shows it and the
// line of the printout that prints it ("" for none).
struct Row {
    std::string item;
    std::variant<Money, long double, std::string> value;
    std::function<std::string()> screen = {};
    std::string printed = {};
    long double tolerance = 1e-11L;
};

// Cents given out are the cents shown: the same number, shown with no more than two decimals.
void showsCents(const std::string& value, const std::string& shown, const std::string& where)
{
    const auto s = shownNumber(shown);
    ASSERT_TRUE(s) << where << ": \"" << shown << "\" shows no number";
    EXPECT_LE(s->decimals, 2) << where << ": " << shown;
    EXPECT_EQ(std::llround(std::stold(value) * 100), std::llround(s->value * 100)) << where << ": " << value << " shown as " << shown;
}

// The years and months labels of a term as one number of months.
std::function<std::string()> termOf(const ui::Label& years, const ui::Label& months)
{
    return [&] {
        const auto y = shownNumber(years.Caption()), m = shownNumber(months.Caption());
        return std::to_string(12 * (y ? static_cast<int>(y->value) : 0) + (m ? static_cast<int>(m->value) : 0));
    };
}
std::function<std::string()> on(const ui::Control& c)
{
    return [&] { return c.Caption(); };
}

// A results table out of the window, by the menu of `shows` and the keys of `focusable`, and
// row by row as the closed forms, the screen and the printout (`print` clicked, Yes answered)
// give it.
void checkResults(testsupport::TestDesktop& d, ui::Form& form, ui::Control& shows, ui::Control& focusable,
                  ui::Control& print, const std::string& name, const std::vector<Row>& expected)
{
    const Cells table = tableOut(d, shows, name);
    keysReach(d, form, focusable, table);
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(print);
    ASSERT_FALSE(d.printDevice.documents.empty());
    const ui::Page& page = d.printDevice.documents.back().pages.at(0);
    ASSERT_EQ(table.size(), expected.size() + 1);
    EXPECT_EQ(table[0], (std::vector<std::string>{"Item", "Value"}));
    for (size_t r = 0; r < expected.size(); ++r) {
        const Row& e = expected[r];
        SCOPED_TRACE(e.item);
        ASSERT_EQ(table[r + 1].size(), 2u);
        EXPECT_EQ(table[r + 1][0], e.item);
        const std::string& value = table[r + 1][1];
        if (const auto* text = std::get_if<std::string>(&e.value)) {
            EXPECT_EQ(value, *text);
            continue;
        }
        if (const auto* money = std::get_if<Money>(&e.value)) {
            ASSERT_TRUE(plainCents(value)) << value;
            EXPECT_EQ(std::llround(std::stold(value) * 100), std::llround(cents(money->value) * 100))
                << value << " against " << static_cast<double>(money->value);
            if (e.screen)
                showsCents(value, e.screen(), "screen");
            if (!e.printed.empty())
                showsCents(value, printedAfter(page, e.printed), "printout");
            continue;
        }
        // Plain: a point, no grouping, nothing around the digits.
        ASSERT_EQ(value.find_first_not_of("-0123456789.E+"), std::string::npos) << value;
        EXPECT_LE(significantDigits(value), 17) << value;
        const long double figure = std::get<long double>(e.value);
        EXPECT_LE(std::fabs(std::stold(value) - figure), e.tolerance * std::max(1.0L, std::fabs(figure)))
            << value << " against " << static_cast<double>(figure);
        if (e.screen)
            roundsTo(value, e.screen(), "screen");
        if (!e.printed.empty())
            roundsTo(value, printedAfter(page, e.printed), "printout");
    }
}

long double levelPayment(long double A, long double i, int n)
{
    return A * i / (1 - std::pow(1 + i, -static_cast<long double>(n)));
}

class LoanTables : public financetest::FinanceWindow<frmLoan> {};

TEST_F(LoanTables, TheFrontPageGivesTheRateTheTermTheAmountsAndTheSumOrTheLongMonth)
{
    frmLoan& l = w();
    rate("10");
    enter(l.txtAmount, "100000");
    const long double P = levelPayment(100000, 0.1L / 12, 36);
    checkResults(d, l, l.lblSum, l.cmdCalculate, l.cmdPrintF, "Loan results",
                 {{"Annual Rate (%)", 10.0L, on(l.txtRate), "Annual Rate : "},
                  {"Terms (months)", 36.0L, termOf(l.lblYears, l.lblMonth), "Terms : "},
                  {"Loan Amount", Money{100000.0L}, on(l.txtAmount), "Loan Amount : "},
                  {"Payment Due by ...", std::string("End of Month = 1st of Month with skip 1st Month")},
                  {"Monthly Payment", Money{P}, on(l.txtPay), "Monthly Payment : "},
                  {"Sum of Payments", Money{cents(P) * 36}, on(l.lblSum), "Total  Payment : "}});

    // Interest only: no term, and the payment asked for a 31-day month instead of the sum.
    d.click(l.cmdAmor);
    d.click(l.optFirst);
    const long double interest = 100000 * (0.1L / 12) / (1 + 0.1L / 12);  // paid a month early
    checkResults(d, l, l.Frame2, l.cmdCalculate, l.cmdPrintF, "Loan results",
                 {{"Annual Rate (%)", 10.0L, on(l.txtRate), "Annual Rate : "},
                  {"Terms", std::string("Interest Only, No Amortizing")},
                  {"Loan Amount", Money{100000.0L}, on(l.txtAmount), "Loan Amount : "},
                  {"Payment Due by ...", std::string("First of Month")},
                  {"Monthly Payment", Money{interest}, on(l.txtPay), "Monthly Payment : "},
                  {"Some ask more at 31-day Months", Money{interest * 31 / 30}, on(l.txtSome), "Some ask more on 31-day Month: "}});
}

// The schedule's exact rows from the closed forms: on the first of the month the payment falls
// due before the month's interest. Principal, interest, sum of interest, principal paid, balance.
std::vector<std::array<long double, 5>> exactSchedule(long double A, long double annualRate, int n, bool first)
{
    const long double i = annualRate / 12, end = levelPayment(A, i, n), P = first ? end / (1 + i) : end;
    std::vector<std::array<long double, 5>> rows;
    long double balance = A, interestSum = 0;
    for (int k = 1; k <= n; ++k) {
        const long double interest = (first ? balance - P : balance) * i;
        interestSum += interest;
        balance = balance + interest - P;
        rows.push_back({P - interest, interest, interestSum, A - balance, balance});
    }
    return rows;
}

long long centsOf(const std::string& plain)
{
    return std::llround(std::stold(plain) * 100);
}

TEST_F(LoanTables, TheScheduleGivesEveryRowInTheCentsTheGridShowsAndThePrintoutPrints)
{
    const struct Case {
        const char *rate, *loan;
        long double A, r;
        int months;
        bool first;
    } cases[] = {
        {"10", "100000", 100000, 0.1L, 36, false},
        {"10", "100000", 100000, 0.1L, 36, true},
        {"7.25", "2,500,000.55", 2500000.55L, 0.0725L, 360, false},
        {"150", "90000000", 90000000, 1.5L, 13, true},  // printed without cents
    };
    frmLoan& l = w();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " % on " + c.loan + (c.first ? ", first of month" : ", end of month"));
        rate(c.rate);
        months(c.months);
        d.click(c.first ? static_cast<ui::Control&>(l.optFirst) : l.optEnd);
        enter(l.txtAmount, c.loan);
        // The button that makes the schedule offers it already.
        const Cells fromButton = tableOut(d, l.cmdDetails, "Loan schedule");
        d.click(l.cmdDetails);
        ASSERT_TRUE(l.frameDet.Visible());
        const Cells table = tableOut(d, l.Table, "Loan schedule");
        EXPECT_EQ(fromButton, table);
        keysReach(d, l, l.Table, table);
        keysReach(d, l, l.cmdReturn, table);

        const auto exact = exactSchedule(c.A, c.r, c.months, c.first);
        ASSERT_EQ(table.size(), exact.size() + 1);
        EXPECT_EQ(table[0], (std::vector<std::string>{"Period", "Principal", "Interest", "Sum of Interest", "Principal Paid", "Balance"}));
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(l.cmdPrint);
        ASSERT_FALSE(d.printDevice.documents.empty());
        std::vector<std::vector<std::string>> printed;
        for (const ui::Page& page : d.printDevice.documents.back().pages)
            for (auto& cells : printedCells(page))
                if (cells.size() == 6 && cells[0].find_first_not_of("0123456789") == std::string::npos)
                    printed.push_back(cells);
        ASSERT_EQ(printed.size(), exact.size());
        const bool wholeUnits = c.A >= 1e7;  // a large loan prints no cents
        long long interestBefore = 0, paidBefore = 0, printedInterestBefore = 0, printedPaidBefore = 0;
        for (size_t k = 1; k < table.size(); ++k) {
            SCOPED_TRACE("period " + std::to_string(k));
            ASSERT_EQ(table[k].size(), 6u);
            EXPECT_EQ(table[k][0], std::to_string(k));
            EXPECT_EQ(printed[k - 1][0], std::to_string(k));
            for (size_t col = 1; col < 6; ++col) {
                SCOPED_TRACE("column " + std::to_string(col));
                const std::string& value = table[k][col];
                ASSERT_TRUE(plainCents(value)) << value;
                // The running figures are the exact ones rounded to cents; a row's principal and
                // interest what their running figures grew by, within a cent of the exact part.
                const long double off = std::fabs(std::stold(value) - exact[k - 1][col - 1]);
                EXPECT_LE(off, (col <= 2 ? 0.01L : 0.005L) + 1e-9L * std::max(1.0L, c.A / 1e5L)) << value;
                showsCents(value, l.Table.TextMatrix(static_cast<int>(k), static_cast<int>(col)), "grid");
                if (!wholeUnits)
                    showsCents(value, printed[k - 1][col], "printout");
                else  // the running figures rounded to units, each part within a unit of its cents
                    EXPECT_LE(std::fabs(shownNumber(printed[k - 1][col])->value - std::stold(value)), col <= 2 ? 1 : 0.505L)
                        << printed[k - 1][col];
            }
            EXPECT_EQ(centsOf(table[k][1]), centsOf(table[k][4]) - paidBefore);
            EXPECT_EQ(centsOf(table[k][2]), centsOf(table[k][3]) - interestBefore);
            paidBefore = centsOf(table[k][4]);
            interestBefore = centsOf(table[k][3]);
            // On paper the columns add up in the units printed too.
            const auto unitsOf = [&](size_t col) { return std::llround(shownNumber(printed[k - 1][col])->value); };
            if (wholeUnits) {
                EXPECT_EQ(unitsOf(1), unitsOf(4) - printedPaidBefore);
                EXPECT_EQ(unitsOf(2), unitsOf(3) - printedInterestBefore);
                printedPaidBefore = unitsOf(4);
                printedInterestBefore = unitsOf(3);
            }
        }
        EXPECT_EQ(paidBefore, std::llround(c.A * 100));
        EXPECT_EQ(table.back()[5], "0.00");
        d.click(l.cmdReturn);
    }
}

class AnnuityTables : public financetest::AnnuityWindow {};

TEST_F(AnnuityTables, GivesTheDepositTheRateThePeriodTheFutureAmountAndTheSum)
{
    frmAnnuity& a = w();
    rate("12");
    deposit("100");
    checkResults(d, a, a.lblSum, a.cmdCalculate, a.cmdPrint, "Annuity results",
                 {{"Monthly Payment", Money{100.0L}, on(a.txtPay), "Monthly Payment :"},
                  {"Annual P. Rate (%)", 12.0L, on(a.txtRate), "Annual P. Rate :"},
                  {"Period (months)", 36.0L, termOf(a.lblYears, a.lblMonth), "Period :"},
                  {"Future Amount", Money{financetest::futureOfDeposits(100, 0.12L, 36)}, on(a.txtAmount), "Future Amount :"},
                  {"Sum of Payments", Money{3600.0L}, on(a.lblSum), "Sum of Payments :"}});

    // The other way round, over 2 years and 5 months at a rate from the slider.
    d.scroll(a.scrRate, 1333);  // 6.665 %
    months(29);
    future("20000");
    const long double deposit = financetest::depositFor(20000, 0.06665L, 29);
    checkResults(d, a, a.Frame1, a.cmdCalculate, a.cmdPrint, "Annuity results",
                 {{"Monthly Payment", Money{deposit}, on(a.txtPay), "Monthly Payment :"},
                  {"Annual P. Rate (%)", 6.665L, on(a.txtRate), "Annual P. Rate :"},
                  {"Period (months)", 29.0L, termOf(a.lblYears, a.lblMonth), "Period :"},
                  {"Future Amount", Money{20000.0L}, on(a.txtAmount), "Future Amount :"},
                  {"Sum of Payments", Money{cents(deposit) * 29}, on(a.lblSum), "Sum of Payments :"}});

    // A rate being typed: the box gives what it holds, and what entering it emptied gives nothing.
    d.type(a.txtRate, "7.5");
    ASSERT_EQ(a.ActiveControl(), &a.txtRate);
    d.keyDown(a, ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(parseTsv(d.clipboard.text), (Cells{{"Item", "Value"},
                                                {"Monthly Payment", ""},
                                                {"Annual P. Rate (%)", "7.5"},
                                                {"Period (months)", "29"},
                                                {"Future Amount", "20000.00"},
                                                {"Sum of Payments", ""}}));
}

class PresentTables : public financetest::FinanceWindow<frmPresent> {};

TEST_F(PresentTables, GivesTheKindOfPayTheStartTheRateTheTermAndTheAmountsThatShow)
{
    frmPresent& p = w();
    d.click(p.optLater);
    rate("6");
    enter(p.txtAmount, "100000");
    const long double i = 0.005L, P = levelPayment(100000, i, 120);
    checkResults(d, p, p.lblSum2, p.cmdCalculate, p.cmdPrint, "Present amount results",
                 {{"Pay", std::string("Limited Pay. ( Lottery...)")},
                  {"1st Pay. starts", std::string("1 Month Later")},
                  {"Annual P. Rate (%)", 6.0L, on(p.txtRate), "Annual P. Rate :"},
                  {"Terms (months)", 120.0L, termOf(p.lblYear, p.lblMonth), "Limited Terms :"},
                  {"Present Amount", Money{100000.0L}, on(p.txtAmount), "Present Amount :"},
                  {"Monthly Payment", Money{P}, on(p.txtPay), "Monthly Payment :"},
                  {"Total Payment", Money{P * 120}, on(p.lblSum2), "Total Payments :"}});

    // A permanent pay hides the term and the total, and the table leaves them out.
    d.click(p.optPerm);
    d.click(p.optNow);
    enter(p.txtAmount, "100000");
    checkResults(d, p, p.lblRate, p.cmdCalculate, p.cmdPrint, "Present amount results",
                 {{"Pay", std::string("Permanent Monthly Pay")},
                  {"1st Pay. starts", std::string("at Beginning")},
                  {"Annual P. Rate (%)", 6.0L, on(p.txtRate), "Annual P. Rate :"},
                  {"Present Amount", Money{100000.0L}, on(p.txtAmount), "Present Amount :"},
                  {"Monthly Payment", Money{100000 * i / (1 + i)}, on(p.txtPay), "Monthly Payment :"}});
}

class BondTables : public financetest::FinanceWindow<frmBond> {};

TEST_F(BondTables, GivesTheRateTheTermBothAmountsTheCompoundingAndTheYield)
{
    frmBond& b = w();
    d.click(b.optOne);
    rate("6");
    enter(b.txtAmount, "10000");
    checkResults(d, b, b.lblAPY2, b.cmdCalculate, b.cmdPrint, "Savings and bond results",
                 {{"Annual P. Rate (%)", 6.0L, on(b.txtRate), "Annual P. Rate :"},
                  {"Terms (months)", 36.0L, termOf(b.lblYears, b.lblMonth), "Period :"},
                  {"Present Amount", Money{10000.0L}, on(b.txtAmount), "Present Amount :"},
                  {"Future Amount", Money{10000 * std::pow(1.005L, 36)}, on(b.txtTom), "Future Amount :"},
                  {"Compound Interest", std::string("Monthly")},
                  {"Annual P. Yield (%)", (std::pow(1.005L, 12) - 1) * 100, on(b.lblAPY2), "Annual P. Yield :"}});
}

class LeaseTables : public financetest::FinanceWindow<frmAuto> {};

TEST_F(LeaseTables, GivesEveryInputAndResultOfTheDetailLayoutAndLeavesOutWhatIsHidden)
{
    frmAuto& l = w();
    d.click(l.optDetail);
    enter(l.txtPrice, "20000");
    enter(l.txtCost, "500");
    enter(l.txtResidual, "8000");
    enter(l.txtDown, "2000");
    enter(l.txtRebate, "1000");
    enter(l.txtTaxRate, "6");
    enter(l.txtExtra, "1500");
    const long double i = 0.05L / 12, lease = 17500 - 8000 / std::pow(1 + i, 35.0L);
    const long double payment = levelPayment(lease, i, 36) / (1 + i) * 1.06L;
    const long double actual = (0.05L + 1500 / std::pow(1 + i, 36.0L) / lease) * 100;
    checkResults(d, l, l.lblSum, l.cmdCalculate, l.cmdPrint, "Lease results",
                 {{"Calc. Choice", std::string("Detail")},
                  {"P R I C E", Money{20000.0L}, on(l.txtPrice), "Price :"},
                  {"Other Costs", Money{500.0L}, on(l.txtCost), "Other Costs :"},
                  {"Cash Buying", Money{20500.0L}, on(l.lblCash), "Cash Buying Costs :"},
                  {"Salex Tax not included", Money{1200.0L}, on(l.lblTax2), "(Sales Tax = "},
                  {"Residual Value (end-buying price)", Money{8000.0L}, on(l.txtResidual), "Residual Value (end-buying price) :"},
                  {"Down Payment", Money{2000.0L}, on(l.txtDown), "Down Payment :"},
                  {"Rebate+Trade in", Money{1000.0L}, on(l.txtRebate), "Rebate + Trade in :"},
                  {"Lease Amount (calculated from above)", Money{lease}, on(l.lblAmountPP), "Total Lease Amount :"},
                  {"Period (months)", 36.0L, termOf(l.lblYears, l.lblMonth), "Period :"},
                  {"Annual P. Rate (%)", 5.0L, on(l.txtRate), "Annual P. Rate :"},
                  {"Sales Tax Rate (%)", 6.0L, on(l.txtTaxRate), "Sales Tax Rate  :"},
                  {"Monthly Payment (with Sales Tax)", Money{payment}, on(l.lblPay), "Monthly Payment :"},
                  {"Extra Cost at End", Money{1500.0L}, on(l.txtExtra), "Extra Cost at End  :"},
                  {"Total Payment", Money{cents(payment) * 36 + 1500}, on(l.lblSum), "Total Payment :"},
                  // The window works this one out in single precision.
                  {"Actual paying Annual P. Rate (%)", actual, on(l.lblAct2), "(Actual interest rate :", 1e-6L}});

    // The simple layout shows the lease amount in place of the details; no tax, no extra cost.
    d.click(l.optSimple);
    enter(l.txtAmountAA, "10000");
    enter(l.txtTaxRate, "0");
    enter(l.txtExtra, "0");
    const long double simple = levelPayment(10000, i, 36) / (1 + i);
    checkResults(d, l, l.frmTotal, l.cmdCalculate, l.cmdPrint, "Lease results",
                 {{"Calc. Choice", std::string("Simple")},
                  {"Lease Amount", Money{10000.0L}, on(l.txtAmountAA), "Lease Amount :"},
                  {"Period (months)", 36.0L, termOf(l.lblYears, l.lblMonth), "Period :"},
                  {"Annual P. Rate (%)", 5.0L, on(l.txtRate), "Annual P. Rate :"},
                  {"Sales Tax Rate (%)", 0.0L, on(l.txtTaxRate), "Sales Tax Rate  :"},
                  {"Monthly Payment (with Sales Tax)", Money{simple}, on(l.lblPay), "Monthly Payment :"},
                  {"Extra Cost at End", Money{0.0L}, on(l.txtExtra), "Extra Cost at End  :"},
                  {"Total Payment", Money{cents(simple) * 36}, on(l.lblSum), "Total Payment :"}});
}

class GyeTables : public financetest::FinanceWindow<frmGye> {};

TEST_F(GyeTables, GivesEachNumbersPartAndTheTotalAsShownAndPrinted)
{
    frmGye& g = w();
    const struct Case {
        const char *amount, *members, *rate;
        long double A;
        int N;
        long double R;
    } cases[] = {{"1000000", "12", "12", 1000000, 12, 12}, {"123,456,789", "24", "7.5", 123456789, 24, 7.5L},
                 {"100", "3", "12", 100, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.members + " / " + c.rate);
        for (int i = 1; i <= 3; ++i)
            d.type(g.txtBBB[static_cast<size_t>(i)], i == 1 ? c.amount : i == 2 ? c.members : c.rate, &g.cmdCalc);
        d.click(g.cmdCalc);
        const Cells table = tableOut(d, g.lblAAA[5], "Gye proportional payments");
        keysReach(d, g, g.cmdCalc, table);
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(g.cmdPrint);
        ASSERT_FALSE(d.printDevice.documents.empty());
        const auto printed = printedCells(d.printDevice.documents.back().pages.at(0));

        ASSERT_EQ(table.size(), static_cast<size_t>(c.N) + 2);
        EXPECT_EQ(table[0], (std::vector<std::string>{"Number", "Each Proportinal Payment"}));
        // Each part is its exact share rounded down, or one more; together they make the amount.
        const long double i = c.R / 1200, growth = std::pow(1 + i, static_cast<long double>(c.N));
        long double exact = c.A * i * growth / (growth - 1), sum = 0;
        for (int k = 1; k <= c.N; ++k) {
            SCOPED_TRACE(k);
            exact /= 1 + i;
            const auto& row = table[static_cast<size_t>(k)];
            ASSERT_EQ(row.size(), 2u);
            EXPECT_EQ(row[0], std::to_string(k));
            // A whole amount, as money goes out.
            ASSERT_TRUE(plainCents(row[1]) && row[1].ends_with(".00")) << row[1];
            const long double part = std::stold(row[1]);
            EXPECT_TRUE(part == std::floor(exact) || part == std::floor(exact) + 1) << row[1] << " for " << static_cast<double>(exact);
            sum += part;
            roundsTo(row[1], g.lblAAA[static_cast<size_t>(k)].Caption(), "screen");
            const auto line = std::find_if(printed.begin(), printed.end(), [&](const auto& cells) {
                return cells.size() == 2 && cells[0] == std::to_string(k);
            });
            ASSERT_NE(line, printed.end());
            roundsTo(row[1], (*line)[1], "printout");
        }
        EXPECT_EQ(sum, c.A);
        EXPECT_EQ(table.back(), (std::vector<std::string>{"Total Payment", std::to_string(static_cast<long long>(c.A)) + ".00"}));
        roundsTo(table.back()[1], g.lblAAA[0].Caption(), "screen");
        const auto total = std::find_if(printed.begin(), printed.end(),
                                        [](const auto& cells) { return cells.size() == 2 && cells[0].starts_with("Total"); });
        ASSERT_NE(total, printed.end());
        roundsTo(table.back()[1], (*total)[1], "printout");
    }

    // Entering an input clears the parts: the table keeps its heading only.
    d.focus(g.txtBBB[1]);
    EXPECT_EQ(tableOut(d, g.lblBBB[3], "Gye proportional payments"),
              (Cells{{"Number", "Each Proportinal Payment"}}));
}

}  // namespace
