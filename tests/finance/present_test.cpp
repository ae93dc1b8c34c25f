// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The present amount window: its conversions checked against the closed forms of an annuity
// and a perpetuity, its zero-rate and short-term cases, results too large, its printout and
// a random user.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "finance/present.h"
#include "finance_fixture.h"
#include "support/print_pages.h"

using finance::frmPresent;
using financetest::cents;
using financetest::shown;

namespace {

class PresentWindow : public financetest::FinanceWindow<frmPresent> {
protected:
    void present(std::string_view text) { enter(w().txtAmount, text); }
    void payment(std::string_view text) { enter(w().txtPay, text); }
    void limited(bool yes) { d.click(yes ? static_cast<ui::Control&>(w().optLmtd) : w().optPerm); }
    void now(bool yes) { d.click(yes ? static_cast<ui::Control&>(w().optNow) : w().optLater); }
};

const std::string RangeText = " 0 < Rate <= 150% Max. here !  ";
const std::string ZeroRate = " Rate must not be Zero !  ";
const std::string TooLarge = " Result too Large ! Please Enter a smaller Amount, Rate or Term ! ";
const ui::Message PrintQuestion{" Print out ??? ", " Vantorel", ui::MsgIcon::None, ui::MsgButtons::YesNo};

ui::Message error(const std::string& text)
{
    return {text, "Vantorel", ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
}

// The present value of n monthly payments P at the monthly rate i, the first one month
// from now: P (1 - (1 + i)^-n) / i; paid from now, (1 + i) times that.
long double presentOfPayments(long double P, long double i, int n, bool now)
{
    const long double pv = P * (1 - std::pow(1 + i, -static_cast<long double>(n))) / i;
    return now ? pv * (1 + i) : pv;
}

// The payment that a present amount buys on the same terms.
long double paymentFor(long double PV, long double i, int n, bool now)
{
    return PV / presentOfPayments(1, i, n, now);
}

// A perpetuity: P / i, or P (1 + i) / i from now.
long double presentOfPerpetuity(long double P, long double i, bool now)
{
    return now ? P * (1 + i) / i : P / i;
}

struct Conversion {
    const char* what;
    const char* rate;
    int months;
    bool limited, now, paymentIsBase;
    const char* typed;
    long double base;
    const char* result;  // the computed box
    const char* total;   // limited pay only
};

const Conversion Conversions[] = {
    {"12 %, 120 months of 1,000 from one month later", "12", 120, true, false, true, "1000", 1000, "69,700.52",
     "120,000."},
    {"12 %, 120 months of 1,000 from now", "12", 120, true, true, true, "1000", 1000, "70,397.53", "120,000."},
    {"10 %, 100,000 over 120 months from one month later", "10", 120, true, false, false, "100000", 100000,
     "1,321.51", "158,580.88"},
    {"10 %, 100,000 over 120 months from now", "10", 120, true, true, false, "100000", 100000, "1,310.59",
     "157,270.3"},
    {"permanent 12 %, 1,000 from one month later", "12", 120, false, false, true, "1000", 1000, "100,000.", nullptr},
    {"permanent 12 %, 1,000 from now", "12", 120, false, true, true, "1000", 1000, "101,000.", nullptr},
    {"permanent 12 %, 100,000 from one month later", "12", 120, false, false, false, "100000", 100000, "1,000.",
     nullptr},
    {"permanent 12 %, 100,000 from now", "12", 120, false, true, false, "100000", 100000, "990.1", nullptr},
    {"7.5 %, 37 months of 2,500.55", "7.5", 37, true, false, true, "2,500.55", 2500.55L, nullptr, "92,520.35"},
    {"150 %, 1 month of 100 from now", "150", 1, true, true, true, "100", 100, "100.", "100."},
    {"0.49 %, 100 years, 1,000,000 from one month later", "0.49", 1200, true, false, false, "1000000", 1000000,
     nullptr, nullptr},
};

}  // namespace

TEST_F(PresentWindow, ConvertsPaymentsAndPresentAmountsAsTheClosedFormsDo)
{
    for (const auto& c : Conversions) {
        SCOPED_TRACE(c.what);
        limited(c.limited);
        now(c.now);
        rate(c.rate);
        if (c.limited)
            months(c.months);
        enter(c.paymentIsBase ? w().txtPay : w().txtAmount, c.typed);
        const std::string result = c.paymentIsBase ? w().txtAmount.Text() : w().txtPay.Text();
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }

        const long double i = w().AnnualRate / 12.0L;
        long double expected;
        if (c.limited)
            expected = c.paymentIsBase ? presentOfPayments(c.base, i, c.months, c.now)
                                       : paymentFor(c.base, i, c.months, c.now);
        else
            expected = c.paymentIsBase ? presentOfPerpetuity(c.base, i, c.now)
                                       : c.base / presentOfPerpetuity(1, i, c.now);
        EXPECT_NEAR(shown(result), static_cast<double>(cents(expected)), 0.0051 + 1e-12 * expected);

        EXPECT_EQ(w().lblSum2.Visible(), c.limited);
        EXPECT_EQ(w().scrYear.Visible(), c.limited);
        EXPECT_EQ(w().scrMonth.Visible(), c.limited);
        if (c.limited) {
            const long double paid = c.paymentIsBase ? c.base : expected;
            EXPECT_NEAR(shown(w().lblSum2.Caption()), static_cast<double>(cents(paid * c.months)),
                        0.0051 + 1e-12 * paid * c.months);
            if (c.total) {
                EXPECT_EQ(w().lblSum2.Caption(), c.total);
            }
        }
        EXPECT_TRUE(d.messages().empty());
    }
}

TEST_F(PresentWindow, ATotalOfATrillionOrMoreTakesTheSmallerType)
{
    const struct {
        const char* payment;
        double size;
    } cases[] = {{"1000", 12}, {"8333333333.33", 12}, {"8333333333.34", 10}, {"1e10", 10}, {"1", 12}};
    rate("12");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        payment(c.payment);
        EXPECT_EQ(w().lblSum2.font().Size, c.size);
    }
}

TEST_F(PresentWindow, PermanentHidesTheTermAndTheTotalAndLimitedShowsTheSameTermAgain)
{
    months(63);
    rate("12");
    payment("1000");
    const std::string total = w().lblSum2.Caption();
    limited(false);
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &w().lblTerms, &w().lblYear, &w().scrYear, &w().lblYr, &w().lblMonth, &w().scrMonth, &w().lblMn,
             &w().lblSum1, &w().lblSum2})
        EXPECT_FALSE(c->Visible()) << c->name();
    EXPECT_EQ(w().txtAmount.Text(), "101,000.");
    EXPECT_EQ(w().TotalPayment, 63000);  // left as it was
    limited(true);
    EXPECT_TRUE(w().scrMonth.Visible());
    EXPECT_TRUE(w().lblSum2.Visible());
    EXPECT_EQ(w().TermMonths, 63);
    EXPECT_EQ(w().lblYear.Caption(), "5");
    EXPECT_EQ(w().lblMonth.Caption(), "3");
    EXPECT_EQ(w().lblSum2.Caption(), total);
}

TEST_F(PresentWindow, ATypedZeroRateInPermanentPayShowsBothMessagesAndKeepsTheMonthlyRateInForce)
{
    limited(false);
    rate("12");
    payment("1000");
    d.type(w().txtRate, "0", &w().cmdCalculate);
    EXPECT_EQ(d.messages(), (std::vector<ui::Message>{error(RangeText), error(ZeroRate)}));
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.1);
    EXPECT_DOUBLE_EQ(w().MonthlyRate, 0.01);
    EXPECT_EQ(w().txtAmount.Text(), "101,000.");
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    EXPECT_EQ(w().txtRate.Text(), "");
}

TEST_F(PresentWindow, ARateThatShowsAsZeroIsRefusedAsAZeroRate)
{
    // Below 0.000005 % the rate shows as 0.00 and would be used as 0, which the present amount
    // of a payment divides by.
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"0.000004", true}, {"0.0000049999", true}, {"1e-20", true}, {"0.000005", false}};
    for (bool permanent : {false, true}) {
        limited(!permanent);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (permanent ? " permanent" : " limited"));
            rate("12");
            payment("1000");
            const std::string before = w().txtAmount.Text();
            d.dialogs.messages.clear();
            d.type(w().txtRate, c.typed, &w().cmdCalculate);
            if (c.refused) {
                EXPECT_EQ(d.messages(), std::vector<ui::Message>{error(ZeroRate)});
                EXPECT_EQ(w().ActiveControl(), &w().txtRate);
                EXPECT_EQ(w().txtRate.Text(), "");
                EXPECT_DOUBLE_EQ(w().MonthlyRate, 0.01);  // the rate in force computes
                EXPECT_EQ(w().txtAmount.Text(), before);
                EXPECT_EQ(w().scrRate.Value(), 2400);
            } else {
                EXPECT_TRUE(d.messages().empty());
                EXPECT_EQ(w().txtRate.Text(), "0.00001");
                EXPECT_EQ(w().scrRate.Value(), 99);
                // Almost no interest: about the payments' sum, or a perpetuity of 1.2E+11.
                const long double i = 1e-7L / 12;
                EXPECT_NEAR(shown(w().txtAmount.Text()),
                            static_cast<double>(permanent ? presentOfPerpetuity(1000, i, true)
                                                          : presentOfPayments(1000, i, 120, true)),
                            1);
            }
            d.focus(w().cmdCalculate);
        }
    }
}

TEST_F(PresentWindow, ATermUnderAYearKeepsItsMonthsWhileTheYearSliderStaysAtItsLowest)
{
    rate("12");
    payment("1000");
    for (int n : {5, 1, 11, 12, 13, 5}) {
        SCOPED_TRACE(n);
        months(n);
        EXPECT_EQ(w().TermMonths, n);
        EXPECT_EQ(w().TermYears, n / 12);
        EXPECT_EQ(w().scrYear.Value(), std::max(1, n / 12));
        EXPECT_EQ(w().lblYear.Caption(), n < 12 ? "" : std::to_string(n / 12));
        EXPECT_EQ(w().lblMonth.Caption(), std::to_string(n % 12));
        EXPECT_NEAR(shown(w().txtAmount.Text()), static_cast<double>(cents(presentOfPayments(1000, 0.01L, n, true))),
                    0.0051);
        EXPECT_EQ(shown(w().lblSum2.Caption()), 1000.0 * n);
    }
    // From a short term the year slider's next step up gives two years.
    d.scroll(w().scrYear, 2);
    EXPECT_EQ(w().TermMonths, 24);
    EXPECT_EQ(w().lblYear.Caption(), "2");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(PresentWindow, AResultBeyondTheExactDecimalSaysSoOnceAndShowsNoAmount)
{
    // The largest exact payment for ever at 12 % is worth a hundred times as much.
    limited(false);
    rate("12");
    payment("79228162514264337593543950335");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{error(TooLarge)});
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().PresentAmount, 0);
    // Further computations that stay too large do not repeat it.
    d.scroll(w().scrRate, 2500);
    d.click(w().cmdCalculate);
    d.click(w().optLater);
    EXPECT_EQ(d.messages().size(), 1u);
    // Print has nothing to print.
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages().size(), 1u);

    // A limited pay of it: the present amount and the total both beyond; one message again.
    d.dialogs.messages.clear();
    limited(true);
    payment("79228162514264337593543950335");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{error(TooLarge)});
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().lblSum2.Caption(), "");

    // A payment that fits computes as ever, and a later result too large is told again.
    d.dialogs.messages.clear();
    rate("12");
    payment("1000");
    EXPECT_EQ(w().txtAmount.Text(), "69,700.52");
    EXPECT_TRUE(d.messages().empty());
    present("79228162514264337593543950335");  // its payment fits, its total does not
    EXPECT_NE(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum2.Caption(), "");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{error(TooLarge)});
}

TEST_F(PresentWindow, OpensBelowTheLauncherWithTheDesignRateAndTermAndAmountsKeptFromTheLastOpening)
{
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    EXPECT_EQ(w().txtRate.Text(), "");
    d.focus(w().cmdCalculate);
    EXPECT_EQ(w().txtRate.Text(), " 10.00");
    EXPECT_EQ(w().TermMonths, 120);
    EXPECT_EQ(w().lblYear.Caption(), "10");
    EXPECT_EQ(w().lblMonth.Caption(), "0");
    EXPECT_TRUE(w().optLmtd.Value());
    EXPECT_TRUE(w().optNow.Value());
    // Nothing entered: print asks nothing.
    d.click(w().cmdPrint);
    EXPECT_TRUE(d.messages().empty());

    // Closed with a payment of 500 as the base: the reopened window computes from it although
    // its payment box shows its design blank.
    payment("500");
    d.closeBox(w());
    d.desktop.show(frmPresent::Name);
    EXPECT_EQ(w().Payment, 500);
    EXPECT_EQ(w().txtPay.Text(), " ");
    EXPECT_EQ(w().lblPPP.Caption(), "Base");
    d.scroll(w().scrRate, 2400);
    EXPECT_EQ(w().txtAmount.Text(), "35,198.76");
    EXPECT_EQ(w().txtPay.Text(), " ");
}

TEST_F(PresentWindow, EveryButtonAndOptionHasItsClickHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

using PresentDesign = financetest::FinanceDesign<frmPresent>;

TEST_F(PresentDesign, BuildingTheWindowRunsNoHandler)
{
    EXPECT_EQ(w().scrRate.Value(), 2000);
    EXPECT_EQ(w().scrYear.Value(), 10);
    EXPECT_EQ(w().scrMonth.Value(), 120);
    EXPECT_TRUE(w().optLmtd.Value());
    EXPECT_EQ(w().txtRate.Text(), "");
    EXPECT_EQ(w().lblSum2.Caption(), "");
    EXPECT_EQ(w().AnnualRate, 0);
    EXPECT_EQ(w().TermMonths, 0);
}

// ---- the printout ----

namespace {

using testsupport::PrintedText;

// The 14-point body starts one line below the logo's last stroke at 2092.
const testsupport::Type Body{14};
const double Row1 = 2092 + Body.line();

// A body line: its text at a tab column and the value after it, on row r of the body.
void line(std::vector<PrintedText>& page, int row, int tab, const std::string& text, const std::string& value = {})
{
    const double y = Row1 + (row - 1) * Body.line();
    page.push_back({Body.tab(tab), y, text, 14});
    if (!value.empty())
        page.push_back({Body.after(tab, text), y, value, 14});
}

}  // namespace

TEST_F(PresentWindow, PrintsALimitedPayFromNow)
{
    rate("12");
    payment("1000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{PrintQuestion});
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);
    const ui::Page& p = d.printDevice.documents[0].pages[0];
    std::vector<PrintedText> expected{{9000, 2000, "Vantorel", 8}};
    line(expected, 1, 20, "-  Present Amount <> Monthly Payment  -   ");
    line(expected, 4, 15, "Limited Terms : ", " 120 Months");
    line(expected, 5, 25, "1st payment starts from Now.");
    line(expected, 7, 15, "Monthly Payment :    ", "1,000.");
    line(expected, 9, 15, "Annual P. Rate : ", " 12. %");
    line(expected, 12, 20, "Present Amount :    ", "70,397.53");
    line(expected, 14, 20, "Total Payments :    ", "120,000.");
    EXPECT_EQ(testsupport::texts(p), expected);
    const auto logo = testsupport::figures(p);
    EXPECT_GT(logo.size(), 100u);
    for (const auto& f : logo)
        EXPECT_EQ(f.textsBefore, 1u);
}

TEST_F(PresentWindow, PrintsAPermanentPayFromOneMonthLaterWithoutATotal)
{
    limited(false);
    now(false);
    rate("12");
    present("100000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    std::vector<PrintedText> expected{{9000, 2000, "Vantorel", 8}};
    line(expected, 1, 20, "-  Present Amount <> Monthly Payment  -   ");
    line(expected, 4, 15, "Permenent Monthly Pay,");
    line(expected, 5, 25, "1st payment starts from one month later.");
    line(expected, 7, 15, "Present Amount :    ", "100,000.");
    line(expected, 9, 15, "Annual P. Rate : ", " 12. %");
    line(expected, 12, 20, "Monthly Payment :    ", "1,000.");
    EXPECT_EQ(testsupport::texts(d.printDevice.documents[0].pages[0]), expected);

    // "at Beginning " names the other permanent line; No prints nothing.
    now(true);
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 2u);
    const auto printed = testsupport::texts(d.printDevice.documents[1].pages[0]);
    ASSERT_GT(printed.size(), 3u);
    EXPECT_EQ(printed[2].text, "Permenent Monthly Pay.");
    EXPECT_EQ(printed[3].text, "1st payment starts from Now.");
    d.dialogs.answers.push_back(ui::MsgResult::No);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.printDevice.documents.size(), 2u);
}

// ---- anything a user may do ----

using PresentRandomUser = testsupport::Seeded<PresentWindow>;

TEST_P(PresentRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(d, GetParam(),
                                 {"abc", "12a", "-5", "", " ", "1,234.5", "1e40", "1e28", "79228162514264337593543950335",
                                  "0", "-0", "150", "151", "0.000004", "0.000005", "1e-40", "12", "100", "10000",
                                  "7.1234567", "0.3", "+5", ".5", "현 재", "\t"},
                                 {" Please Enter Numbers Only ! ", " Please Enter Positive Number ! ",
                                  " Amount too Large ! Please Enter a smaller Number ! ", TooLarge,
                                  "Must be Numeric Value", RangeText, ZeroRate, " Print out ??? "});
    auto type = [&] {
        frmPresent& a = w();
        user.type({&a.txtPay, &a.txtAmount, &a.txtRate},
                  {&a.txtPay, &a.txtAmount, &a.txtRate, &a.scrYear, &a.cmdCalculate});
    };
    user.run(
        3000,
        {type, type, type, [&] { user.scroll({&w().scrRate, &w().scrYear, &w().scrMonth}, true); },
         [&] {
             frmPresent& a = w();
             user.click({&a.cmdCalculate, &a.cmdClear, &a.cmdPrint, &a.lblRate, &a.lblPay, &a.lblPresent, &a.lblAAA,
                         &a.lblPPP, &a.optLmtd, &a.optPerm, &a.optNow, &a.optLater});
         },
         [&] { user.key(w()); }, [&] { user.step(w().scrYear); }, [&] { user.step(w().scrMonth); },
         [&] { user.reopen(w()); }},
        [&] {
            frmPresent& a = w();
            ASSERT_TRUE(a.Loaded());
            ASSERT_GE(a.TermMonths, 1);
            ASSERT_LE(a.TermMonths, 1200);
            ASSERT_EQ(a.scrMonth.Value(), a.TermMonths);
            ASSERT_EQ(a.TermYears, a.TermMonths / 12);
            ASSERT_EQ(a.scrYear.Value(), std::max(1, a.TermYears));
            ASSERT_GE(a.AnnualRate, 0);
            ASSERT_LE(a.AnnualRate, 1.5);
            ASSERT_GT(a.MonthlyRate, 0);  // never divided by zero
            ASSERT_EQ(a.RateBusy, 0);
            ASSERT_EQ(a.YearBusy, 0);
            ASSERT_EQ(a.scrMonth.Visible(), a.optLmtd.Value());
            // What the boxes show once left, and the total: amounts in the pattern, a blank or nothing.
            for (const ui::Control* c : {static_cast<ui::Control*>(&a.txtPay), static_cast<ui::Control*>(&a.txtAmount),
                                         static_cast<ui::Control*>(&a.lblSum2)})
                if (!c->hasFocus() && c->Caption() != " ") {
                    ASSERT_EQ(c->Caption().find_first_not_of("0123456789,."), std::string::npos) << c->Caption();
                }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, PresentRandomUser, testsupport::seeds(), testsupport::seedName);
