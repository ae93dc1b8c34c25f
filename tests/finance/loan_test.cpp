// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loan window: payments and loans checked against an independent amortisation, the
// interest-only mode, the term's clamps, the schedule page, both printouts and a random user.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/multiprecision.h"

#include "finance/loan.h"
#include "finance_fixture.h"
#include "support/faulty_paper.h"
#include "numeric/format.h"
#include "support/print_pages.h"

using finance::frmLoan;
using financetest::cents;
using financetest::shown;

namespace {

class LoanWindow : public financetest::FinanceWindow<frmLoan> {
protected:
    void loan(std::string_view text) { enter(w().txtAmount, text); }
    void payment(std::string_view text) { enter(w().txtPay, text); }
    void firstOfMonth(bool yes) { d.click(yes ? static_cast<ui::Control&>(w().optFirst) : w().optEnd); }
};

// The level payment that repays A over n months at the monthly rate i, paid at the end of
// each month: A i / (1 - (1 + i)^-n); paid on the first, that divided by 1 + i.
long double levelPayment(long double A, long double i, int n, bool first)
{
    if (i == 0)
        return A / n;
    const long double end = A * i / (1 - std::pow(1 + i, -static_cast<long double>(n)));
    return first ? end / (1 + i) : end;
}

// The balance after k payments P on a loan A: at the end of each month the balance grows by
// a month's interest and then falls by P; on the first it falls by P and then grows.
long double balanceAfter(long double A, long double P, long double i, int k, bool first)
{
    long double b = A;
    for (int m = 0; m < k; ++m)
        b = first ? (b - P) * (1 + i) : b * (1 + i) - P;
    return b;
}

struct LoanCase {
    const char* what;
    const char* rate;  // nullptr: the slider's lowest position
    bool first;
    bool paymentIsBase;
    const char* typed;
    long double base;
    const char* result;
    const char* sum;
};

const LoanCase LoanCases[] = {
    {"100,000 at 10 %, end of month", "10", false, false, "100000", 100000, "3,226.72", "116,161.92"},
    {"100,000 at 10 %, first of month", "10", true, false, "100000", 100000, "3,200.05", "115,201.8"},
    {"3,000 a month at 10 %, end of month", "10", false, true, "3000", 3000, "92,973.71", "108,000."},
    {"3,000 a month at 10 %, first of month", "10", true, true, "3000", 3000, "93,748.49", "108,000."},
    {"100,000 at 0 %", nullptr, false, false, "100000", 100000, "2,777.78", "100,000.08"},
    {"100,000 at 0 %, first of month", nullptr, true, false, "100000", 100000, "2,777.78", "100,000.08"},
    {"3,000 a month at 0 %", nullptr, false, true, "3000", 3000, "108,000.", "108,000."},
    {"2,500,000.55 at 7.25 %", "7.25", false, false, "2,500,000.55", 2500000.55L, nullptr, nullptr},
};


// The page's lines, top to bottom, each as its words with their boxes, left to right.
std::vector<std::vector<testsupport::PrintedWord>> wordLines(const ui::Page& page)
{
    std::map<double, std::vector<testsupport::PrintedWord>> byHeight;
    for (const auto& w : testsupport::words(page))
        byHeight[w.y].push_back(w);
    std::vector<std::vector<testsupport::PrintedWord>> out;
    for (auto& [y, line] : byHeight) {
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> texts(const std::vector<testsupport::PrintedWord>& line)
{
    std::vector<std::string> out;
    for (const auto& w : line)
        out.push_back(w.text);
    return out;
}

// The schedule's rows among a page's lines: a period, then five amounts.
std::vector<std::vector<testsupport::PrintedWord>> rowLines(const ui::Page& page)
{
    std::vector<std::vector<testsupport::PrintedWord>> out;
    for (auto& line : wordLines(page))
        if (line.size() == 6 && std::all_of(line[0].text.begin(), line[0].text.end(), ::isdigit))
            out.push_back(line);
    return out;
}

const ui::Message PrintQuestion{" Print out ??? ", " Vantorel", ui::MsgIcon::None, ui::MsgButtons::YesNo};

}  // namespace

TEST_F(LoanWindow, ComputesThePaymentOrTheLoanAsAnAmortisationDoes)
{
    for (const auto& c : LoanCases) {
        SCOPED_TRACE(c.what);
        firstOfMonth(c.first);
        if (c.rate)
            rate(c.rate);
        else
            d.scroll(w().scrRate, 9);
        enter(c.paymentIsBase ? w().txtPay : w().txtAmount, c.typed);
        const std::string result = c.paymentIsBase ? w().txtAmount.Text() : w().txtPay.Text();
        if (c.result) {
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(w().lblSum.Caption(), c.sum);
        }
        const long double i = w().AnnualRate / 12.0L;
        const long double unit = levelPayment(1, i, 36, c.first);
        const long double expected = c.paymentIsBase ? c.base / unit : c.base * unit;
        EXPECT_NEAR(shown(result), static_cast<double>(cents(expected)), 0.0051);
        const long double paid = c.paymentIsBase ? c.base : expected;
        EXPECT_NEAR(shown(w().lblSum.Caption()), static_cast<double>(cents(paid) * 36), 0.0051);
        EXPECT_TRUE(d.messages().empty());
    }
}

TEST_F(LoanWindow, NothingIsComputedWhileBothMarkersShowBase)
{
    d.click(w().cmdCalculate);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtPay.Text(), "");
    loan("100000");
    d.click(w().cmdClear);
    d.scroll(w().scrRate, 2400);
    d.click(w().cmdCalculate);
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");
    // An amount box left empty shows 0. and computes nothing.
    loan("");
    EXPECT_EQ(w().txtAmount.Text(), "0.");
    EXPECT_EQ(w().txtPay.Text(), "");
}

TEST_F(LoanWindow, TheInterestOnlyModeGivesTheMonthsInterestAndTheThirtyOneDayFigure)
{
    const struct {
        bool first, paymentIsBase;
        const char* typed;
        const char* result;
        const char* some;
    } cases[] = {{false, false, "100000", "833.33", "861.11"},
                 {true, false, "100000", "826.45", "853.99"},
                 {false, true, "1000", "120,000.", "1,033.33"},
                 {true, true, "1000", "121,000.", "1,033.33"}};
    rate("10");
    d.click(w().cmdAmor);
    EXPECT_TRUE(w().frameAmor.Visible());
    EXPECT_EQ(w().cmdAmor.Caption(), "Return to  Amor.");
    EXPECT_FALSE(w().cmdDetails.Enabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string(c.first ? " first" : " end"));
        firstOfMonth(c.first);
        enter(c.paymentIsBase ? w().txtPay : w().txtAmount, c.typed);
        EXPECT_EQ((c.paymentIsBase ? w().txtAmount : w().txtPay).Text(), c.result);
        EXPECT_EQ(w().txtSome.Text(), c.some);
        EXPECT_TRUE(w().txtSome.Visible());
        EXPECT_FALSE(w().lblSum.Visible());
        EXPECT_EQ(w().SumOfPayments, 0);
        EXPECT_EQ(w().lblSum.Caption(), "  ");
        // An interest-only loan: the payment is the month's interest, nothing else.
        const double i = 0.1 / 12, interest = c.paymentIsBase ? 1000 : 100000 * i / (c.first ? 1 + i : 1);
        EXPECT_NEAR(shown(w().txtPay.Text()), cents(interest), 0.0051);
    }
    // No interest carries no loan.
    d.scroll(w().scrRate, 9);
    EXPECT_TRUE(w().frameAmor.Visible());
    payment("1000");
    EXPECT_EQ(w().txtAmount.Text(), " not applied ");
    EXPECT_EQ(w().LoanAmount, 0);
    EXPECT_TRUE(d.messages().empty());

    d.click(w().cmdAmor);
    EXPECT_FALSE(w().frameAmor.Visible());
    EXPECT_EQ(w().cmdAmor.Caption(), "  Go to  No  Amor.");
    EXPECT_TRUE(w().cmdDetails.Enabled());
}

TEST_F(LoanWindow, ATermSliderMoveLeavesTheInterestOnlyMode)
{
    for (ui::ScrollBar* bar : std::initializer_list<ui::ScrollBar*>{&w().scrYear, &w().scrMonth}) {
        SCOPED_TRACE(bar->name());
        d.click(w().cmdAmor);
        ASSERT_TRUE(w().frameAmor.Visible());
        d.scroll(*bar, bar->Value() + (bar == &w().scrYear ? 1 : -1));
        EXPECT_FALSE(w().frameAmor.Visible());
        EXPECT_TRUE(w().cmdDetails.Enabled());
        EXPECT_EQ(w().cmdAmor.Caption(), "  Go to   No   Amor.");
    }
}

TEST_F(LoanWindow, TheTermSlidersSpringBackFromTheirEndsAndAStepDownDropsTheMonthsFirst)
{
    const struct {
        const char* what;
        bool years;
        int to;
        int months, yearsShown, monthsShown, yearSlider;
    } moves[] = {
        {"years to -1", true, -1, 1, 0, 1, 0},       {"years to 51", true, 51, 600, 50, 0, 50},
        {"months to 601", false, 601, 600, 50, 0, 50}, {"months to 0", false, 0, 1, 0, 1, 0},
        {"months to 53", false, 53, 53, 4, 5, 4},     {"one step down", true, 3, 48, 4, 0, 4},
        {"a second step", true, 3, 36, 3, 0, 3},      {"years to 0", true, 0, 1, 0, 1, 0},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        d.scroll(m.years ? static_cast<ui::ScrollBar&>(w().scrYear) : w().scrMonth, m.to);
        EXPECT_EQ(w().TermMonths, m.months);
        EXPECT_EQ(w().lblYears.Caption(), std::to_string(m.yearsShown));
        EXPECT_EQ(w().lblMonth.Caption(), std::to_string(m.monthsShown));
        EXPECT_EQ(w().scrYear.Value(), m.yearSlider);
        EXPECT_EQ(w().scrMonth.Value(), m.months);
    }
}

TEST_F(LoanWindow, ReopensClearedWithTheYearsOfTheTermItWasClosedAt)
{
    rate("12");
    loan("100000");
    months(53);
    d.closeBox(w());
    d.desktop.show(frmLoan::Name);
    EXPECT_EQ(w().LoanAmount, 0);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().TermMonths, 48);
    EXPECT_EQ(w().lblYears.Caption(), "4");
    EXPECT_TRUE(w().optEnd.Value());
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.1);
}

// ---- the schedule ----

namespace {

struct ScheduleRowCase {
    int k;
    const char* cells[5];  // nullptr: a figure that rounds to zero, from either side
};

}  // namespace

TEST_F(LoanWindow, TheScheduleSplitsEveryPaymentAsTheAmortisationDoes)
{
    // A row's principal and interest are what the running figures beside them grew by, so that
    // the columns add up: row 12's principal rounded alone would be 2,622.15, row 36's interest 26.67.
    const ScheduleRowCase endRows[] = {
        {1, {"2,393.39", "833.33", "833.33", "2,393.39", "97,606.61"}},
        {12, {"2,622.16", "604.57", "8,646.38", "30,074.25", "69,925.75"}},
        {36, {"3,200.05", "26.66", "16,161.87", "100,000.00", nullptr}},
    };
    const ScheduleRowCase firstRows[] = {
        {1, {"2,393.39", "806.67", "806.67", "2,393.39", "97,606.61"}},
        {36, {"3,200.05", nullptr, "15,201.86", "100,000.00", nullptr}},
    };
    rate("10");
    loan("100000");
    for (bool first : {false, true}) {
        SCOPED_TRACE(first ? "first of month" : "end of month");
        firstOfMonth(first);
        d.click(w().cmdDetails);
        ASSERT_TRUE(w().frameDet.Visible());
        EXPECT_FALSE(w().Frame1.Visible());
        EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
        const ui::Grid& t = w().Table;
        ASSERT_EQ(t.Rows(), 37);
        EXPECT_EQ(t.TextMatrix(0, 0), "Period");
        EXPECT_EQ(t.TextMatrix(0, 3), "Sum of Interest");
        EXPECT_EQ(t.TextMatrix(0, 5), "Balance");
        EXPECT_EQ(t.RowHeight(0), 520);  // two lines for the longer headings
        for (const auto& r : first ? std::vector<ScheduleRowCase>(std::begin(firstRows), std::end(firstRows))
                                   : std::vector<ScheduleRowCase>(std::begin(endRows), std::end(endRows))) {
            EXPECT_EQ(t.TextMatrix(r.k, 0), std::to_string(r.k));
            for (int c = 1; c <= 5; ++c)
                if (r.cells[c - 1])
                    EXPECT_EQ(t.TextMatrix(r.k, c), r.cells[c - 1]) << "row " << r.k << " column " << c;
                else  // rounds to zero, from either side, and shows no sign
                    EXPECT_EQ(t.TextMatrix(r.k, c), ".00");
        }
        // Every balance from the closed form of the loan, and every principal and interest the
        // growth of the principal paid and of the sum of interest in cents.
        const long double i = 0.1L / 12, P = w().Payment.number();
        long double paidBefore = 0, interestBefore = 0;
        for (int k = 1; k <= 36; ++k) {
            SCOPED_TRACE(k);
            const long double b = balanceAfter(100000, P, i, k, first);
            const long double paid = cents(100000 - b), interest = cents(P * k - (100000 - b));
            EXPECT_NEAR(shown("0" + t.TextMatrix(k, 5)), std::abs(static_cast<double>(cents(b))), 0.0051);
            EXPECT_NEAR(shown("0" + t.TextMatrix(k, 1)), static_cast<double>(paid - paidBefore), 0.0051);
            EXPECT_NEAR(shown("0" + t.TextMatrix(k, 2)), static_cast<double>(interest - interestBefore), 0.0051);
            paidBefore = paid;
            interestBefore = interest;
        }
        d.click(w().cmdReturn);
        EXPECT_TRUE(w().Frame1.Visible());
        EXPECT_FALSE(w().frameDet.Visible());
        EXPECT_EQ(w().Table.TextMatrix(1, 1), "2,393.39");  // the grid keeps its rows
    }
}

namespace {

using Exact = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<100>, boost::multiprecision::et_off>;

std::optional<numeric::Decimal> decimal(const Exact& x)
{
    return numeric::Decimal::parse(x.str(40, std::ios_base::scientific));
}

// A schedule's figure as the grid shows it, from 100 digits.
std::string cell(const Exact& x)
{
    const auto d = decimal(x);
    return d ? numeric::Format(*d, "###,###,###.00") : "beyond the decimal";
}

// The cents a running figure shows.
Exact shownCents(const Exact& x)
{
    std::string text = cell(x);
    std::erase(text, ',');
    return Exact("0" + text);
}

// What a running figure grew by in a row, in the cents the grid shows.
std::string grewBy(const Exact& now, const Exact& before)
{
    return cell(shownCents(now) - shownCents(before));
}

struct ExactLoan {
    Exact loan, payment;
    std::vector<std::array<Exact, 5>> rows;  // principal, interest, sum of interest, principal paid, balance
};

// The level payment of a loan (or the loan of a payment) in 100 digits, then every row by the
// month-by-month recurrence: on the balance before the payment at the end of a month, on the
// balance less the payment on its first.
ExactLoan exactLoan(const std::string& base, bool paymentIsBase, const std::string& annualRate, int n, bool first)
{
    const Exact i = Exact(annualRate) / 12, F = 1 + i;
    const Exact unit = i == 0 ? Exact(1) / n : i / (1 - pow(F, -n)) / (first ? F : Exact(1));  // the payment of 1
    ExactLoan e;
    e.loan = paymentIsBase ? Exact(base) / unit : Exact(base);
    e.payment = paymentIsBase ? Exact(base) : Exact(base) * unit;
    Exact balance = e.loan, sum = 0, paid = 0;
    for (int k = 1; k <= n; ++k) {
        const Exact principal = first ? e.payment * F - balance * i : e.payment - balance * i;
        sum += e.payment - principal;
        paid += principal;
        balance = e.loan - paid;
        e.rows.push_back({principal, e.payment - principal, sum, paid, balance});
    }
    return e;
}

}  // namespace

TEST_F(LoanWindow, EveryRowOfEveryScheduleIsTheExactAmortisationDownToAZeroBalance)
{
    const struct {
        const char* rate;  // per cent; nullptr: the slider's lowest position
        int months;
        const char* typed;
        bool paymentIsBase;
    } cases[] = {
        {"60", 600, "100000", false},
        {"150", 600, "100000", false},
        {"150", 600, "3000", true},
        {"99.99", 360, "123456789.12", false},
        {"10", 600, "250000", false},
        {"0.0001", 600, "100000", false},
        {"60", 1, "100000", false},
        {"150", 37, "987654321", true},
        {nullptr, 600, "100000", false},
        {"24", 240, "123456789012345678901234567", false},
    };
    for (const auto& c : cases)
        for (bool first : {false, true}) {
            SCOPED_TRACE(std::string(c.rate ? c.rate : "0") + " %, " + std::to_string(c.months) + " months, " +
                         c.typed + (c.paymentIsBase ? " a month" : "") + (first ? ", first of month" : ""));
            firstOfMonth(first);
            if (c.rate)
                rate(c.rate);
            else
                d.scroll(w().scrRate, 9);
            months(c.months);
            enter(c.paymentIsBase ? w().txtPay : w().txtAmount, c.typed);
            ASSERT_TRUE(d.messages().empty());
            const ExactLoan e = exactLoan(c.typed, c.paymentIsBase, c.rate ? (Exact(c.rate) / 100).str() : "0",
                                          c.months, first);
            const auto computed = decimal(c.paymentIsBase ? e.loan : e.payment);
            ASSERT_TRUE(computed);
            EXPECT_EQ((c.paymentIsBase ? w().txtAmount : w().txtPay).Text(),
                      numeric::Format(*computed, "###,###,###,###,##0.##"));

            d.click(w().cmdDetails);
            const ui::Grid& t = w().Table;
            ASSERT_EQ(t.Rows(), c.months + 1);
            // The running figures rounded to cents; a row's principal and interest what the running
            // figures beside them grew by, so that the columns add up.
            for (int k = 1; k <= c.months; ++k) {
                const auto& row = e.rows[static_cast<size_t>(k - 1)];
                const std::array<Exact, 5>* before = k > 1 ? &e.rows[static_cast<size_t>(k - 2)] : nullptr;
                ASSERT_EQ(t.TextMatrix(k, 1), grewBy(row[3], before ? (*before)[3] : Exact(0))) << "row " << k;
                ASSERT_EQ(t.TextMatrix(k, 2), grewBy(row[2], before ? (*before)[2] : Exact(0))) << "row " << k;
                for (int col = 3; col <= 5; ++col)
                    ASSERT_EQ(t.TextMatrix(k, col), cell(row[static_cast<size_t>(col - 1)])) << "row " << k << " column " << col;
            }
            // Paid off: nothing left, and the principal paid is the loan.
            EXPECT_EQ(t.TextMatrix(c.months, 5), ".00");
            EXPECT_EQ(t.TextMatrix(c.months, 4), cell(e.loan));
            d.click(w().cmdReturn);
        }
}

TEST_F(LoanWindow, InterestOnlyFiguresOfALargeLoanAreExactToTheCent)
{
    // 10 % a year on the first of the month: the loan's monthly interest i / (1 + i), and the
    // loan that carries a monthly interest.
    const Exact i = Exact("0.1") / 12;
    rate("10");
    firstOfMonth(true);
    d.click(w().cmdAmor);
    loan("123456789012345678901");
    EXPECT_EQ(w().txtPay.Text(),
              numeric::Format(*decimal(Exact("123456789012345678901") * i / (1 + i)), "###,###,###,###,##0.##"));
    payment("987654321098765432");
    EXPECT_EQ(w().txtAmount.Text(),
              numeric::Format(*decimal(Exact("987654321098765432") * (1 + i) / i), "###,###,###,###,##0.##"));
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(LoanWindow, TheGridHasARowPerPaymentAndColumnsAsWideAsTheLoan)
{
    const struct {
        int months;
        const char* loan;
        int narrow, wide;
    } cases[] = {{1, "1000000", 1000, 1250},
                 {600, "1000000.01", 1400, 1650},
                 {36, "10000000000", 1400, 1650},
                 {36, "10000000001", 1700, 1950},
                 {36, "1000000000001", 1800, 2050}};
    rate("10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan);
        months(c.months);
        loan(c.loan);
        d.click(w().cmdDetails);
        EXPECT_EQ(w().Table.Rows(), c.months + 1);
        EXPECT_EQ(w().Table.ColWidth(0), 700);
        for (int col : {1, 2})
            EXPECT_EQ(w().Table.ColWidth(col), c.narrow);
        for (int col : {3, 4, 5})
            EXPECT_EQ(w().Table.ColWidth(col), c.wide);
        d.click(w().cmdReturn);
    }
}

// ---- the printouts ----

TEST_F(LoanWindow, TheSummaryPrintsTheHeadTheFirst24RowsAndTheLast)
{
    rate("10");
    loan("100000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrintF);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{PrintQuestion});
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);
    const ui::Page& page = d.printDevice.documents[0].pages[0];
    const auto printed = financetest::printedLines(page);
    std::vector<std::string> expected = {
        "Vantorel",
        "-  Loan  /  Mortgage  -   ",
        "Loan Amount : 100,000.",
        "Annual Rate :  10. %",
        "Terms :  36 Months.  Amortizing",
        "Payment due :  End of Month ",
        " = 1st of Month with skip 1st Month = (Common)",
        "Monthly Payment : 3,226.72",
        "Total  Payment : 116,161.92",
        "Period  /         Principal     /     Interest     /    Sum of Int.  /   Princpl Paid    /    Balance",
    };
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + static_cast<long>(expected.size())), expected);
    // Rows 1 to 24, then the 36th with the interest the rounded payments pay, then the note.
    const auto rows = rowLines(page);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"1", "2,393.39", "833.33", "833.33", "2,393.39", "97,606.61"}));
    EXPECT_EQ(rows[24][0].text, "36");
    EXPECT_EQ(rows[24][3].text, "16,161.92");
    for (int k = 2; k <= 24; ++k)
        EXPECT_EQ(rows[static_cast<size_t>(k) - 1][0].text, std::to_string(k));
    ASSERT_EQ(printed.size(), expected.size() + 25 + 1);
    EXPECT_EQ(printed.back(), std::string(10, ' ') + " * Full details: go to Detail Status");

    // The empty lines: after row 12 and before the last row, in the rows' 12-point type.
    const double line = testsupport::Type{12}.line();
    EXPECT_DOUBLE_EQ(rows[12][0].y - rows[11][0].y, 2 * line);
    EXPECT_DOUBLE_EQ(rows[24][0].y - rows[23][0].y, 2 * line);
}

TEST_F(LoanWindow, TheSummaryOfAFirstOfMonthLoanKeepsItsRunningSumAndHasNoNote)
{
    rate("10");
    firstOfMonth(true);
    loan("100000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrintF);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const ui::Page& page = d.printDevice.documents[0].pages[0];
    const auto printed = financetest::printedLines(page);
    EXPECT_EQ(printed[5], "Payment due: 1st of Month from the 1st Month (without skipping) ");
    ASSERT_EQ(printed.size(), 9u + 24 + 1);
    const auto rows = rowLines(page);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"1", "2,393.39", "806.67", "806.67", "2,393.39", "97,606.61"}));
    EXPECT_EQ(texts(wordLines(page).back()), texts(rows.back()));
    EXPECT_EQ(rows.back()[0].text, "36");
    EXPECT_EQ(rows.back()[3].text, "15,201.86");
}

TEST_F(LoanWindow, TheSummaryFollowsTheTermTheLoanSizeAndTheMode)
{
    const struct {
        const char* loan;
        int months;
        size_t rows;       // printed row lines
        bool note;
        double rowSize;
        int decimals;
    } cases[] = {{"100000", 25, 25, false, 12, 2},
                 {"100000", 24, 24, false, 12, 2},
                 {"9999999.99", 36, 25, true, 12, 2},
                 {"10000000", 36, 25, true, 12, 0},
                 {"100000000000", 36, 25, true, 10, 0}};
    rate("10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan + std::string(" over ") + std::to_string(c.months));
        months(c.months);
        loan(c.loan);
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrintF);
        ASSERT_FALSE(d.printDevice.documents.empty());
        const ui::Page& page = d.printDevice.documents.back().pages[0];
        const auto rows = rowLines(page);
        ASSERT_EQ(rows.size(), c.rows);
        // The first principal: the level payment less a month's interest on the whole loan.
        const long double A = std::stold(c.loan), i = 0.1L / 12;
        EXPECT_EQ(rows[0][1].text, numeric::FormatNumber(static_cast<double>(levelPayment(A, i, c.months, false) - A * i),
                                                         c.decimals));
        EXPECT_EQ(financetest::printedLines(page).back().find("Full details") != std::string::npos, c.note);
        for (const auto& t : testsupport::texts(page))
            if (t.y == rows[0][0].y) {
                EXPECT_EQ(t.size, c.rowSize);
            }
    }

    // Interest only: the 31-day figure and no rows.
    d.click(w().cmdAmor);
    loan("100000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrintF);
    const auto printed = financetest::printedLines(d.printDevice.documents.back().pages[0]);
    EXPECT_EQ(printed[4], "Interest Only. No Amortizing ");
    EXPECT_EQ(printed.back(), "Some ask more on 31-day Month: 861.11");

    // Nothing to print: no question.
    d.dialogs.messages.clear();
    d.click(w().cmdClear);
    d.click(w().cmdPrintF);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(LoanWindow, TheSchedulePrintsEveryRowStartingANewPageAfterEvery36thWhenFourMoreFollow)
{
    const struct {
        int months;
        bool first;
        std::vector<size_t> rowsPerPage;
    } cases[] = {{72, false, {36, 36}}, {38, false, {38}}, {39, false, {39}}, {40, true, {36, 4}}, {1, false, {1}}};
    rate("10");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.months) + (c.first ? " first" : " end"));
        months(c.months);
        firstOfMonth(c.first);
        loan("100000");
        d.click(w().cmdDetails);
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrint);
        ASSERT_FALSE(d.printDevice.documents.empty());
        const ui::Document& doc = d.printDevice.documents.back();
        ASSERT_EQ(doc.pages.size(), c.rowsPerPage.size());
        int k = 0;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            const auto rows = rowLines(doc.pages[p]);
            ASSERT_EQ(rows.size(), c.rowsPerPage[p]) << "page " << p + 1;
            for (const auto& r : rows) {
                ++k;
                EXPECT_EQ(r[0].text, std::to_string(k));
            }
            // Every page after the first starts with four empty lines, then the heading.
            if (p > 0) {
                const auto texts = testsupport::texts(doc.pages[p]);
                ASSERT_FALSE(texts.empty());
                EXPECT_EQ(texts[0].text, "Period  /         Principal     /     Interest     /    Sum of Int.  /   Princpl Paid    /    Balance");
                EXPECT_DOUBLE_EQ(texts[0].y, 4 * testsupport::Type{12}.line());
            }
        }
        EXPECT_EQ(k, c.months);
        EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
        d.click(w().cmdReturn);
    }

    // The schedule's Print asks even with nothing computed, and prints nothing on No.
    d.click(w().cmdClear);
    d.click(w().cmdDetails);
    d.dialogs.messages.clear();
    const size_t before = d.printDevice.documents.size();
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{PrintQuestion});
    EXPECT_EQ(d.printDevice.documents.size(), before);
}

// Every figure of a row ends where its column does, whatever its width: the period at w
// blanks, amount column j at w + j * FieldWidth blanks, FieldWidth being the loan's figure
// counted at two blanks a character, plus 22.
TEST_F(LoanWindow, EachPrintedAmountColumnEndsAtOneRightEdge)
{
    const struct {
        const char* what;
        const char* loan;
        bool first;
        bool schedule;
        double period, field, size;
        size_t rows;
    } cases[] = {
        {"summary, end of month", "100000", false, false, 12, 27, 12, 25},
        {"summary, first of month", "100000", true, false, 15, 27, 12, 25},
        {"summary without decimals, 10-point type", "100000000000", false, false, 12, 29.5, 10, 25},
        {"schedule", "100000", false, true, 10, 27, 12, 72},
    };
    rate("10");
    months(72);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        firstOfMonth(c.first);
        loan(c.loan);
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        if (c.schedule) {
            d.click(w().cmdDetails);
            d.click(w().cmdPrint);
            d.click(w().cmdReturn);
        } else {
            d.click(w().cmdPrintF);
        }
        ASSERT_FALSE(d.printDevice.documents.empty());
        const testsupport::Type type{c.size};
        const double blank = type.width(" ");
        size_t rows = 0;
        std::set<size_t> widths;  // the amounts' lengths, so the rows do differ
        for (const ui::Page& page : d.printDevice.documents.back().pages)
            for (const auto& row : rowLines(page)) {
                ++rows;
                for (size_t j = 0; j < row.size(); ++j) {
                    EXPECT_DOUBLE_EQ(row[j].right, (c.period + static_cast<double>(j) * c.field) * blank)
                        << row[0].text << ": " << row[j].text;
                    widths.insert(row[j].text.size());
                }
                for (const auto& t : testsupport::texts(page))
                    EXPECT_TRUE(t.y != row[0].y || t.size == c.size) << t.text;
            }
        EXPECT_EQ(rows, c.rows);
        EXPECT_GE(widths.size(), 4u);
    }
}

TEST_F(LoanWindow, EveryButtonAndOptionHasItsClickHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

using LoanDesign = financetest::FinanceDesign<frmLoan>;

TEST_F(LoanDesign, BuildingTheWindowRunsNoHandler)
{
    EXPECT_EQ(w().scrYear.Value(), 3);
    EXPECT_EQ(w().scrMonth.Value(), 36);
    EXPECT_EQ(w().Table.Rows(), 361);
    EXPECT_FALSE(w().frameAmor.Visible());
    EXPECT_FALSE(w().frameDet.Visible());
    EXPECT_EQ(w().TermMonths, 0);
}

// ---- anything a user may do ----

using LoanRandomUser = testsupport::Seeded<LoanWindow>;

TEST_P(LoanRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(d, GetParam(),
                                 {"abc", "-5", "", " ", "1,234.5", "1e40", "1e28", "79228162514264337593543950335", "0",
                                  "150", "151", "1e-40", "1e-20", "10", "100", "100000", "3000", "+5", "대 출"},
                                 {" Please Enter Numbers Only ! ", " Please Enter Positive Number ! ",
                                  " Amount too Large ! Please Enter a smaller Number ! ",
                                  " Result too Large ! Please Enter a smaller Amount, Rate or Term ! ",
                                  "Must be Numeric Value", " 0  -  150 %  here !  ", " Print out ??? "});
    auto type = [&] {
        frmLoan& a = w();
        user.type({&a.txtPay, &a.txtAmount, &a.txtRate},
                  {&a.txtPay, &a.txtAmount, &a.txtRate, &a.scrRate, &a.cmdCalculate});
    };
    user.run(
        2000,
        {type, type, type, [&] { user.scroll({&w().scrRate, &w().scrYear, &w().scrMonth}, false); },
         [&] {
             frmLoan& a = w();
             user.click({&a.cmdCalculate, &a.cmdClear, &a.cmdPrintF, &a.cmdAmor, &a.cmdDetails, &a.cmdReturn,
                         &a.cmdPrint, &a.optEnd, &a.optFirst, &a.lblRate, &a.lblAmount, &a.lblPayment, &a.lblAAA,
                         &a.lblPPP});
         },
         [&] { user.key(w()); }, [&] { user.step(w().scrYear); }, [&] { user.step(w().scrMonth); },
         [&] { user.reopen(w()); }},
        [&] {
            frmLoan& a = w();
            ASSERT_TRUE(a.Loaded());
            ASSERT_GE(a.TermMonths, 1);
            ASSERT_LE(a.TermMonths, 600);
            ASSERT_EQ(a.scrMonth.Value(), a.TermMonths);
            ASSERT_EQ(a.TermYears, a.TermMonths / 12);
            ASSERT_EQ(a.scrYear.Value(), a.TermYears);
            ASSERT_GE(a.AnnualRate, 0);
            ASSERT_LE(a.AnnualRate, 1.5);
            ASSERT_EQ(a.RateBusy, 0);
            ASSERT_EQ(a.YearBusy, 0);
            ASSERT_EQ(a.MonthBusy, 0);
            ASSERT_NE(a.frameDet.Visible(), a.Frame1.Visible());
            ASSERT_EQ(a.cmdDetails.Enabled(), !a.frameAmor.Visible());
            if (a.frameDet.Visible()) {
                ASSERT_EQ(a.Table.Rows(), a.TermMonths + 1);
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoanRandomUser, testsupport::seeds(), testsupport::seedName);

// A printer that fails at the start of the 600-month schedule or in its middle: the user is
// told why, the preview has every page, and the window keeps what was entered and goes on.
TEST(LoanPrinterFault, TheScheduleGoesToThePreviewAndTheWindowGoesOn)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::FaultyPaper paper;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    ui::Desktop desktop(ui::Services{dialogs, clipboard, paper, help, metrics});
    finance::registerFinanceWindows(desktop);
    desktop.show(frmLoan::Name);
    frmLoan& w = *desktop.form<frmLoan>(frmLoan::Name);
    ui::input::scroll(w.scrMonth, 600);
    ui::input::type(w.txtAmount, "1234567.89");
    ui::input::focus(w.cmdCalculate);
    const std::string amount = w.txtAmount.Text(), pay = w.txtPay.Text(), rate = w.txtRate.Text();
    ui::input::click(w.cmdDetails);
    ASSERT_EQ(w.Table.Rows(), 601);
    auto print = [&] {
        dialogs.answers.push_back(ui::MsgResult::Yes);
        ui::input::click(w.cmdPrint);
    };
    // The texts of every page, as drawn.
    auto texts = [](const std::vector<ui::Page>& pages) {
        std::vector<std::vector<testsupport::PrintedText>> all;
        for (const ui::Page& page : pages)
            all.push_back(testsupport::texts(page));
        return all;
    };
    print();  // on paper, for the pages to compare with
    ASSERT_EQ(paper.jobs.size(), 1u);
    const auto pages = texts(paper.jobs[0]);
    ASSERT_GT(pages.size(), 9u);

    const std::string preview = ui::PaperDevice::PreviewText;
    const struct {
        const char* name;
        bool failBegin;
        int failNewPageAt, failPaintAt;
        std::string message;
    } faults[] = {
        {"at the start", true, 0, 0, preview + ui::PaperDevice::StartFailed},
        {"before page 2", false, 2, 0, preview + ui::PaperDevice::PageFailed + "2."},
        {"drawing page 9", false, 0, 9, preview + ui::PaperDevice::PageFailed + "9."},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        paper.failBegin = f.failBegin;
        paper.failNewPageAt = f.failNewPageAt;
        paper.failPaintAt = f.failPaintAt;
        paper.previewed.clear();
        print();
        EXPECT_EQ(dialogs.messages.back(), (ui::Message{f.message, ui::PaperDevice::Title, ui::MsgIcon::Exclamation}));
        ASSERT_EQ(paper.previewed.size(), 1u);
        EXPECT_EQ(texts(paper.previewed[0].pages), pages);
        EXPECT_EQ(paper.jobs.size(), 1u);
        // The schedule and what the user entered are as they were, and the window answers.
        EXPECT_TRUE(w.frameDet.Visible());
        EXPECT_EQ(w.Table.Rows(), 601);
        EXPECT_EQ(w.txtAmount.Text(), amount);
        EXPECT_EQ(w.txtPay.Text(), pay);
        EXPECT_EQ(w.txtRate.Text(), rate);
    }
    paper.failBegin = false;
    paper.failNewPageAt = paper.failPaintAt = 0;
    print();
    ASSERT_EQ(paper.jobs.size(), 2u);
    EXPECT_EQ(texts(paper.jobs[1]), pages);
    EXPECT_EQ(dialogs.messages.back().text, ui::PaperDevice::PrintedText);
    ui::input::click(w.cmdReturn);
    EXPECT_TRUE(w.Frame1.Visible());
    EXPECT_EQ(w.txtAmount.Text(), amount);
}
