// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows' tables as a spreadsheet takes them: the saved CSV's cells read as plain
// doubles, money then counted in whole cents. What a user adds up there must come out as the
// window shows it: the payment times the term is the sum of payments, a schedule's principal
// adds up to the loan and its interest to the sum of interest in every row, the last balance is
// 0, and each amount is the cents the window shows. Money has two decimals at most, any other
// figure 17 significant digits at most.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance_fixture.h"
#include "support/table_out.h"

using finance::frmAnnuity;
using finance::frmAuto;
using finance::frmBond;
using finance::frmGye;
using finance::frmLoan;
using finance::frmPresent;
using testsupport::Cells;

namespace {

// A cell as a spreadsheet reads it: the whole cell a number, or no number.
std::optional<double> readNumber(const std::string& cell)
{
    if (cell.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    if (end != cell.c_str() + cell.size())
        return std::nullopt;
    return value;
}

// A number read as money, in whole cents.
long long centsOf(double value)
{
    return std::llround(value * 100);
}

// A closed form's amount rounded to the cent as a window shows it.
long long centsOf(long double value)
{
    return std::llround(financetest::cents(value) * 100);
}

// The cents a window shows ("1,535.22", "460,566.", ".50"), grouping removed, read exactly;
// nullopt for a text that shows no money.
std::optional<long long> shownCents(const std::string& shown)
{
    std::string plain;
    for (char c : shown)
        if (c != ',' && c != ' ')
            plain += c;
    const bool negative = !plain.empty() && plain[0] == '-';
    if (negative)
        plain.erase(0, 1);
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    const std::string part = point == std::string::npos ? "" : plain.substr(point + 1);
    if (whole.empty() && part.empty())
        return std::nullopt;
    if (part.size() > 2 || (whole + part).find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long units = whole.empty() ? 0 : std::stoll(whole);
    const long long hundredths = part.empty() ? 0 : std::stoll(part + std::string(2 - part.size(), '0'));
    return (negative ? -1 : 1) * (units * 100 + hundredths);
}

// The control that shows each money row of a results table.
using Shows = std::map<std::string, const ui::Control*>;

// A results table read as a spreadsheet reads it. A rate ("(%)") and a count ("(months)") are
// figures of at most 17 significant digits; every other number is money, with two decimals at
// most and the cents that its control shows. The money, in cents, by item.
std::map<std::string, long long> readResults(const Cells& table, const Shows& shows)
{
    std::map<std::string, long long> money;
    EXPECT_FALSE(table.empty());
    for (size_t r = 1; r < table.size(); ++r) {
        const auto& row = table[r];
        if (row.size() != 2) {
            ADD_FAILURE() << "row " << r << " has " << row.size() << " cells";
            continue;
        }
        const std::string& item = row[0];
        const std::string& cell = row[1];
        SCOPED_TRACE(item + ": " + cell);
        const auto number = readNumber(cell);
        if (!number)
            continue;  // a choice, or what no number shows
        if (item.ends_with("(%)") || item.ends_with("(months)")) {
            EXPECT_LE(financetest::significantDigits(cell), 17);
            continue;
        }
        EXPECT_TRUE(financetest::plainCents(cell));
        const auto control = shows.find(item);
        if (control == shows.end()) {
            ADD_FAILURE() << "no control shows this money";
            continue;
        }
        const std::string shown = control->second->Caption();
        EXPECT_EQ(centsOf(*number), shownCents(shown)) << "shown as \"" << shown << "\"";
        money[item] = centsOf(*number);
    }
    return money;
}

// The level payment of a loan A over n months at the monthly rate i, at the end of each month
// or on its first; and the loan a payment repays.
long double paymentOf(long double A, long double i, int n, bool first)
{
    if (i == 0)
        return A / n;
    const long double end = A * i / (1 - std::pow(1 + i, -static_cast<long double>(n)));
    return first ? end / (1 + i) : end;
}

long double loanOf(long double P, long double i, int n, bool first)
{
    return P / paymentOf(1, i, n, first);
}

// ---- the loan ----

class LoanSheet : public financetest::FinanceWindow<frmLoan> {
protected:
    Shows shows()
    {
        frmLoan& l = w();
        return {{"Loan Amount", &l.txtAmount},
                {"Monthly Payment", &l.txtPay},
                {"Sum of Payments", &l.lblSum},
                {"Some ask more at 31-day Months", &l.txtSome}};
    }
};

struct LoanCase {
    const char* rate;  // per cent
    int months;
    const char* typed;
    bool paymentIsBase;
};

// Several rates, terms and amounts: a month's term, a long one at the highest rate, a loan a
// payment repays, amounts with cents.
const LoanCase LoanCases[] = {
    {"10", 36, "100000", false},
    {"7.25", 300, "180000", false},
    {"150", 600, "250000", false},
    {"60", 1, "100000", false},
    {"0.5", 120, "9999.99", false},
    {"24", 480, "1234567.89", false},
    {"3.875", 360, "412345.67", false},
    {"12", 360, "1500", true},
    {"150", 600, "3000", true},
    {"9.99", 1, "500.01", true},
};

TEST_F(LoanSheet, TheResultsAndTheScheduleAddUpInASpreadsheetAsTheWindowShowsThem)
{
    frmLoan& l = w();
    for (const LoanCase& c : LoanCases)
        for (bool first : {false, true}) {
            SCOPED_TRACE(std::string(c.rate) + " %, " + std::to_string(c.months) + " months, " + c.typed +
                         (c.paymentIsBase ? " a month" : "") + (first ? ", first of month" : ", end of month"));
            rate(c.rate);
            months(c.months);
            d.click(first ? static_cast<ui::Control&>(l.optFirst) : l.optEnd);
            enter(c.paymentIsBase ? l.txtPay : l.txtAmount, c.typed);
            ASSERT_TRUE(d.messages().empty());

            // The front page: the payment times the term is the sum of payments.
            auto money = readResults(testsupport::tableOut(d, l.lblSum, "Loan results"), shows());
            ASSERT_EQ(money.size(), 3u);
            const long long loan = money["Loan Amount"], payment = money["Monthly Payment"];
            EXPECT_EQ(payment * c.months, money["Sum of Payments"]);
            const long double i = std::strtold(c.rate, nullptr) / 1200, typed = std::strtold(c.typed, nullptr);
            if (c.paymentIsBase)
                EXPECT_EQ(loan, centsOf(loanOf(typed, i, c.months, first)));
            else
                EXPECT_EQ(payment, centsOf(paymentOf(typed, i, c.months, first)));

            // The schedule: every column adds up, and each cell is the cents the grid shows.
            d.click(l.cmdDetails);
            const Cells schedule = testsupport::tableOut(d, l.Table, "Loan schedule");
            ASSERT_EQ(schedule.size(), static_cast<size_t>(c.months) + 1);
            long long principalSum = 0, interestSum = 0;
            for (int k = 1; k <= c.months; ++k) {
                SCOPED_TRACE("period " + std::to_string(k));
                const auto& row = schedule[static_cast<size_t>(k)];
                ASSERT_EQ(row.size(), 6u);
                EXPECT_EQ(row[0], std::to_string(k));
                std::array<long long, 6> cents{};
                for (size_t col = 1; col <= 5; ++col) {
                    const auto number = readNumber(row[col]);
                    ASSERT_TRUE(number && financetest::plainCents(row[col])) << row[col];
                    cents[col] = centsOf(*number);
                    const std::string grid = l.Table.TextMatrix(k, static_cast<int>(col));
                    EXPECT_EQ(shownCents(grid), cents[col]) << "column " << col << " shows " << grid;
                }
                principalSum += cents[1];
                interestSum += cents[2];
                EXPECT_EQ(interestSum, cents[3]);
                EXPECT_EQ(principalSum, cents[4]);
                // The balance is the loan less the principal paid, to the cent each is rounded to.
                EXPECT_LE(std::llabs(loan - cents[4] - cents[5]), 1);
                if (k == c.months) {
                    EXPECT_EQ(cents[5], 0);
                    EXPECT_EQ(principalSum, loan);
                }
            }
            d.click(l.cmdReturn);
        }
}

// The printouts print the rows the grid shows: the summary its first 24 and the last, the
// schedule every one.
TEST_F(LoanSheet, ThePrintoutsPrintTheCentsTheGridShows)
{
    frmLoan& l = w();
    const auto rowsOf = [](const ui::Document& document) {
        std::vector<std::vector<std::string>> rows;
        for (const ui::Page& page : document.pages)
            for (auto& cells : financetest::printedCells(page))
                if (cells.size() == 6 && cells[0].find_first_not_of("0123456789") == std::string::npos)
                    rows.push_back(cells);
        return rows;
    };
    for (const LoanCase& c : LoanCases)
        for (bool first : {false, true}) {
            SCOPED_TRACE(std::string(c.rate) + " %, " + std::to_string(c.months) + " months, " + c.typed +
                         (c.paymentIsBase ? " a month" : "") + (first ? ", first of month" : ", end of month"));
            rate(c.rate);
            months(c.months);
            d.click(first ? static_cast<ui::Control&>(l.optFirst) : l.optEnd);
            enter(c.paymentIsBase ? l.txtPay : l.txtAmount, c.typed);
            d.dialogs.answers.push_back(ui::MsgResult::Yes);
            d.click(l.cmdPrintF);
            ASSERT_FALSE(d.printDevice.documents.empty());
            const auto summary = rowsOf(d.printDevice.documents.back());
            d.click(l.cmdDetails);
            d.dialogs.answers.push_back(ui::MsgResult::Yes);
            d.click(l.cmdPrint);
            const auto whole = rowsOf(d.printDevice.documents.back());
            ASSERT_EQ(whole.size(), static_cast<size_t>(c.months));
            ASSERT_EQ(summary.size(), static_cast<size_t>(std::min(c.months, 25)));
            for (int k = 1; k <= c.months; ++k) {
                SCOPED_TRACE("period " + std::to_string(k));
                const bool summarised = k <= 24 || k == c.months;
                const auto& printed = whole[static_cast<size_t>(k - 1)];
                const auto& summed = summary[k <= 24 ? static_cast<size_t>(k - 1) : summary.size() - 1];
                for (size_t col = 1; col <= 5; ++col) {
                    SCOPED_TRACE("column " + std::to_string(col));
                    const auto grid = shownCents(l.Table.TextMatrix(k, static_cast<int>(col)));
                    EXPECT_EQ(shownCents(printed[col]), grid);
                    // The summary's last row at the end of the month gives the interest that the
                    // cent-rounded payments pay beyond the loan, in place of the running sum.
                    if (summarised && !(k == c.months && !first && col == 3)) {
                        EXPECT_EQ(shownCents(summed[col]), grid) << "on the summary";
                    }
                }
            }
            if (!first) {
                const auto total = shownCents(l.lblSum.Caption()), loan = shownCents(l.txtAmount.Text());
                ASSERT_TRUE(total && loan);
                EXPECT_EQ(shownCents(summary.back()[3]), *total - *loan);
            }
            d.click(l.cmdReturn);
        }
}

TEST_F(LoanSheet, TheInterestOnlyFiguresAreTheCentsShown)
{
    frmLoan& l = w();
    rate("7.25");
    d.click(l.cmdAmor);
    for (bool first : {false, true})
        for (bool paymentIsBase : {false, true}) {
            SCOPED_TRACE(std::string(first ? "first" : "end") +
                         (paymentIsBase ? ", the interest typed" : ", the loan typed"));
            d.click(first ? static_cast<ui::Control&>(l.optFirst) : l.optEnd);
            enter(paymentIsBase ? l.txtPay : l.txtAmount, paymentIsBase ? "1234.56" : "212345.67");
            auto money = readResults(testsupport::tableOut(d, l.Frame2, "Loan results"), shows());
            EXPECT_EQ(money.size(), 3u);
            // A month's interest, paid a month early on the first.
            const long double i = 0.0725L / 12, perLoan = first ? i / (1 + i) : i;
            const long double interest = paymentIsBase ? 1234.56L : 212345.67L * perLoan;
            if (paymentIsBase)
                EXPECT_EQ(money["Loan Amount"], centsOf(interest / perLoan));
            else
                EXPECT_EQ(money["Monthly Payment"], centsOf(interest));
            EXPECT_EQ(money["Some ask more at 31-day Months"], centsOf(interest * 31 / 30));
        }
}

// ---- the lease ----

class LeaseSheet : public financetest::FinanceWindow<frmAuto> {
protected:
    Shows shows()
    {
        frmAuto& l = w();
        return {{"Lease Amount", &l.txtAmountAA},
                {"P R I C E", &l.txtPrice},
                {"Other Costs", &l.txtCost},
                {"Cash Buying", &l.lblCash},
                {"Salex Tax not included", &l.lblTax2},
                {"Residual Value (end-buying price)", &l.txtResidual},
                {"Down Payment", &l.txtDown},
                {"Rebate+Trade in", &l.txtRebate},
                {"Lease Amount (calculated from above)", &l.lblAmountPP},
                {"Monthly Payment (with Sales Tax)", &l.lblPay},
                {"Extra Cost at End", &l.txtExtra},
                {"Total Payment", &l.lblSum}};
    }
};

TEST_F(LeaseSheet, ThePaymentTimesTheTermAndTheExtraCostIsTheTotal)
{
    const struct {
        const char* rate;
        int months;
        const char* amount;  // simple; nullptr: the details below
        const char* taxRate;
        const char* extra;
    } cases[] = {
        {"5", 36, "10000", "0", "0"},
        {"7.9", 60, "23456.78", "8.87512345678901234567", "350"},  // a tax rate of more digits than a double
        {"150", 600, "99999.99", "6", "0"},
        {"12", 1, "5000", "10", "100.01"},
        {"3.3", 48, nullptr, "6.25", "1500"},
        {"150", 600, nullptr, "0", "0"},
    };
    frmAuto& l = w();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " %, " + std::to_string(c.months) + " months, " +
                     (c.amount ? c.amount : "details") + ", tax " + c.taxRate + " %, extra " + c.extra);
        d.click(c.amount ? l.optSimple : l.optDetail);
        rate(c.rate);
        months(c.months);
        const long double i = std::strtold(c.rate, nullptr) / 1200;
        long double lease = 0;
        if (c.amount) {
            enter(l.txtAmountAA, c.amount);
            lease = std::strtold(c.amount, nullptr);
        } else {
            enter(l.txtPrice, "31999.99");
            enter(l.txtCost, "1234.5");
            enter(l.txtResidual, "12000");
            enter(l.txtDown, "3000");
            enter(l.txtRebate, "750.25");
            // The payments fall on the first of each month: the residual value n - 1 months away.
            const long double residual = 12000 / std::pow(1 + i, static_cast<long double>(c.months - 1));
            lease = 31999.99L + 1234.5L - 3000 - 750.25L - residual;
        }
        enter(l.txtTaxRate, c.taxRate);
        enter(l.txtExtra, c.extra);
        ASSERT_TRUE(d.messages().empty());
        auto money = readResults(testsupport::tableOut(d, l.lblSum, "Lease results"), shows());
        const long long payment = money["Monthly Payment (with Sales Tax)"];
        EXPECT_EQ(payment, centsOf(paymentOf(lease, i, c.months, true) * (1 + std::strtold(c.taxRate, nullptr) / 100)));
        EXPECT_EQ(payment * c.months + money["Extra Cost at End"], money["Total Payment"]);
    }
}

// ---- the present amount ----

class PresentSheet : public financetest::FinanceWindow<frmPresent> {
protected:
    Shows shows()
    {
        frmPresent& p = w();
        return {{"Present Amount", &p.txtAmount}, {"Monthly Payment", &p.txtPay}, {"Total Payment", &p.lblSum2}};
    }
};

// The window's total is the payment's full figure times the term, not the shown payment's:
// a spreadsheet's payment times term may differ from it by up to half a cent a month.
TEST_F(PresentSheet, TheAmountsAreTheCentsShownAndTheTotalThePaymentTimesTheTerm)
{
    const struct {
        const char* rate;
        int months;
        const char* typed;
        bool paymentIsBase, now, permanent;
    } cases[] = {
        {"6", 120, "100000", false, false, false}, {"6", 120, "100000", false, true, false},
        {"150", 1200, "2500000", false, false, false}, {"9.5", 1, "1000.01", false, true, false},
        {"4.25", 240, "1234.56", true, false, false}, {"4.25", 240, "1234.56", true, true, false},
        {"5", 0, "100000", false, true, true},     {"5", 0, "500", true, false, true},
    };
    frmPresent& p = w();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " %, " + std::to_string(c.months) + " months, " + c.typed +
                     (c.paymentIsBase ? " a month" : "") + (c.now ? ", now" : ", a month later") +
                     (c.permanent ? ", permanent" : ""));
        d.click(c.permanent ? p.optPerm : p.optLmtd);
        d.click(c.now ? p.optNow : p.optLater);
        rate(c.rate);
        if (!c.permanent)
            months(c.months);
        enter(c.paymentIsBase ? p.txtPay : p.txtAmount, c.typed);
        ASSERT_TRUE(d.messages().empty());
        auto money = readResults(testsupport::tableOut(d, p.lblRate, "Present amount results"), shows());
        const long double i = std::strtold(c.rate, nullptr) / 1200, typed = std::strtold(c.typed, nullptr);
        // The present amount of 1 a month; paid now, every payment falls a month earlier and is
        // worth 1 + i times more.
        const long double later = c.permanent ? 1 / i : 1 / paymentOf(1, i, c.months, false);
        const long double unit = c.now ? later * (1 + i) : later;
        const long double payment = c.paymentIsBase ? typed : typed / unit;
        if (c.paymentIsBase)
            EXPECT_EQ(money["Present Amount"], centsOf(typed * unit));
        else
            EXPECT_EQ(money["Monthly Payment"], centsOf(payment));
        if (c.permanent) {
            EXPECT_EQ(money.count("Total Payment"), 0u);
            continue;
        }
        EXPECT_EQ(money["Total Payment"], centsOf(payment * c.months));
        EXPECT_LE(std::llabs(money["Monthly Payment"] * c.months - money["Total Payment"]), (c.months + 1) / 2);
    }
}

// ---- the annuity ----

class AnnuitySheet : public financetest::AnnuityWindow {
protected:
    Shows shows()
    {
        frmAnnuity& a = w();
        return {{"Monthly Payment", &a.txtPay}, {"Future Amount", &a.txtAmount}, {"Sum of Payments", &a.lblSum}};
    }
};

TEST_F(AnnuitySheet, TheDepositTimesTheTermIsTheSumOfPayments)
{
    const struct {
        const char* rate;  // nullptr: no interest
        int months;
        const char* typed;
        bool depositIsBase;
    } cases[] = {
        {"12", 36, "100", true},        {"6.665", 29, "20000", false}, {"150", 120, "99.99", true},
        {"150", 60, "1000000", false},  {"3", 1, "1234.56", false},   {nullptr, 37, "10000", false},
        {"0.25", 480, "250.5", true},
    };
    frmAnnuity& a = w();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate ? c.rate : "0") + " %, " + std::to_string(c.months) + " months, " + c.typed);
        if (c.rate)
            rate(c.rate);
        else
            d.scroll(a.scrRate, 9);
        months(c.months);
        if (c.depositIsBase)
            deposit(c.typed);
        else
            future(c.typed);
        ASSERT_TRUE(d.messages().empty());
        auto money = readResults(testsupport::tableOut(d, a.lblSum, "Annuity results"), shows());
        const long double r = c.rate ? std::strtold(c.rate, nullptr) / 100 : 0, typed = std::strtold(c.typed, nullptr);
        if (c.depositIsBase)
            EXPECT_EQ(money["Future Amount"], centsOf(financetest::futureOfDeposits(typed, r, c.months)));
        else
            EXPECT_EQ(money["Monthly Payment"], centsOf(financetest::depositFor(typed, r, c.months)));
        EXPECT_EQ(money["Monthly Payment"] * c.months, money["Sum of Payments"]);
    }
}

// ---- the savings and the bond ----

class BondSheet : public financetest::FinanceWindow<frmBond> {
protected:
    Shows shows()
    {
        frmBond& b = w();
        return {{"Present Amount", &b.txtAmount}, {"Future Amount", &b.txtTom}};
    }
};

TEST_F(BondSheet, TheAmountsAreTheCentsShownAndTheYieldAFigure)
{
    const struct {
        const char* rate;
        int months;
        const char* typed;
        bool futureIsBase;
    } cases[] = {
        {"6", 36, "10000", false},
        {"150", 120, "1.23", false},
        {"4.875", 1, "99999.99", true},
        {"12", 120, "250000", true},
    };
    frmBond& b = w();
    d.click(b.optOne);  // monthly
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " %, " + std::to_string(c.months) + " months, " + c.typed);
        rate(c.rate);
        months(c.months);
        enter(c.futureIsBase ? b.txtTom : b.txtAmount, c.typed);
        ASSERT_TRUE(d.messages().empty());
        const Cells table = testsupport::tableOut(d, b.lblAPY2, "Savings and bond results");
        auto money = readResults(table, shows());
        const long double i = std::strtold(c.rate, nullptr) / 1200;
        const long double growth = std::pow(1 + i, static_cast<long double>(c.months));
        const long double typed = std::strtold(c.typed, nullptr);
        if (c.futureIsBase)
            EXPECT_EQ(money["Present Amount"], centsOf(typed / growth));
        else
            EXPECT_EQ(money["Future Amount"], centsOf(typed * growth));
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.back()[0], "Annual P. Yield (%)");
    }
}

// ---- the mutual financing ----

class GyeSheet : public financetest::FinanceWindow<frmGye> {};

TEST_F(GyeSheet, ThePartsAddUpToTheTotalAsShown)
{
    const struct {
        const char *amount, *members, *rate;
    } cases[] = {{"1000000", "12", "12"}, {"123,456,789", "24", "7.5"}, {"100", "3", "12"}, {"999999999", "2", "100"}};
    frmGye& g = w();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.members + " / " + c.rate);
        for (int i = 1; i <= 3; ++i)
            d.type(g.txtBBB[static_cast<size_t>(i)], i == 1 ? c.amount : i == 2 ? c.members : c.rate, &g.cmdCalc);
        d.click(g.cmdCalc);
        const Cells table = testsupport::tableOut(d, g.lblAAA[1], "Gye proportional payments");
        const int n = std::atoi(c.members);
        ASSERT_EQ(table.size(), static_cast<size_t>(n) + 2);
        long long sum = 0;
        for (int k = 1; k <= n + 1; ++k) {
            const std::string& cell = table[static_cast<size_t>(k)][1];
            SCOPED_TRACE(cell);
            const auto number = readNumber(cell);
            ASSERT_TRUE(number && financetest::plainCents(cell));
            EXPECT_EQ(shownCents(g.lblAAA[static_cast<size_t>(k <= n ? k : 0)].Caption()), centsOf(*number));
            if (k <= n)
                sum += centsOf(*number);
            else
                EXPECT_EQ(sum, centsOf(*number));
        }
        EXPECT_EQ(sum, *shownCents(c.amount));
    }
}

}  // namespace
