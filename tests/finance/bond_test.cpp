// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The savings, CD and bond window: its five compoundings checked against compound interest
// with simple interest on the months left over, its yield, its printout and a random user.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "finance/bond.h"
#include "numeric/numeric.h"
#include "finance_fixture.h"
#include "support/print_pages.h"

using finance::frmBond;
using financetest::cents;
using financetest::shown;

namespace {

enum Compounding { Daily, Monthly, Quarterly, HalfYearly, Yearly };

class BondWindow : public financetest::FinanceWindow<frmBond> {
protected:
    void present(std::string_view text) { enter(w().txtAmount, text); }
    void future(std::string_view text) { enter(w().txtTom, text); }
    ui::OptionButton& option(Compounding c)
    {
        ui::OptionButton* options[] = {&w().optDay, &w().optOne, &w().optThree, &w().optSix, &w().optYear};
        return *options[c];
    }
};

const std::string TooLarge = " Result too Large ! Please Enter a smaller Amount, Rate or Term ! ";

// What 1 grows to over n months at the annual rate r: compound interest over the whole
// periods of the compounding, simple monthly interest over the months left over; daily,
// every one of n x 365 / 12 days.
long double growth(long double r, int n, Compounding c)
{
    auto periodic = [&](int monthsPerPeriod) {
        const int periods = n / monthsPerPeriod, left = n % monthsPerPeriod;
        return std::pow(1 + r * monthsPerPeriod / 12, static_cast<long double>(periods)) * (1 + r / 12 * left);
    };
    switch (c) {
    case Daily:
        return std::pow(1 + r / 365, n * 365.0L / 12);
    case Monthly:
        return periodic(1);
    case Quarterly:
        return periodic(3);
    case HalfYearly:
        return periodic(6);
    case Yearly:
        return periodic(12);
    }
    return 0;
}

// The annual yield: what 1 grows to in a year, less 1.
long double yield(long double r, Compounding c)
{
    return growth(r, 12, c) - 1;
}

struct Saving {
    const char* what;
    Compounding compounding;
    const char* rate;
    int months;
    bool futureIsBase;
    const char* typed;
    long double base;
    const char* result;  // the computed box, where a figure is known
    const char* yield;
};

const Saving Savings[] = {
    {"1,000,000 at 10 % for 36 months, monthly", Monthly, "10", 36, false, "1000000", 1e6L, "1,348,181.84",
     "10.47131"},
    {"yearly", Yearly, "10", 36, false, "1000000", 1e6L, "1,331,000.", "10."},
    {"6 months", HalfYearly, "10", 36, false, "1000000", 1e6L, "1,340,095.64", "10.25"},
    {"3 months", Quarterly, "10", 36, false, "1000000", 1e6L, "1,344,888.82", "10.38129"},
    {"40 months, yearly", Yearly, "10", 40, false, "1000000", 1e6L, "1,375,366.67", "10."},
    {"40 months, 6 months", HalfYearly, "10", 40, false, "1000000", 1e6L, "1,384,765.5", "10.25"},
    {"40 months, 3 months", Quarterly, "10", 40, false, "1000000", 1e6L, "1,389,998.64", "10.38129"},
    {"future 1,000,000, monthly", Monthly, "10", 36, true, "1000000", 1e6L, "741,739.7", "10.47131"},
    {"daily", Daily, "10", 36, false, "1000000", 1e6L, nullptr, "10.51558"},
    {"one year daily grows by the yield", Daily, "10", 12, false, "1000000", 1e6L, "1,105,155.78", "10.51558"},
    {"future 1,000,000, daily", Daily, "10", 40, true, "1000000", 1e6L, nullptr, "10.51558"},
    {"1 month yearly", Yearly, "10", 1, false, "1000000", 1e6L, "1,008,333.33", "10."},
    {"1 month 3 months", Quarterly, "10", 1, false, "1000000", 1e6L, "1,008,333.33", "10.38129"},
    {"2 months 6 months", HalfYearly, "10", 2, false, "1000000", 1e6L, "1,016,666.67", "10.25"},
    {"2 months monthly", Monthly, "10", 2, false, "1000000", 1e6L, "1,016,736.11", "10.47131"},
    {"0 %", Monthly, "0", 36, false, "1234.56", 1234.56L, "1,234.56", "0."},
    {"0 %, daily, future", Daily, "0", 36, true, "1234.56", 1234.56L, "1,234.56", "0."},
    {"150 % for 50 years, daily, future", Daily, "150", 600, true, "1e20", 1e20L, nullptr, nullptr},
    {"a typed rate in five decimals, 6 months, 47 months", HalfYearly, "7.1234567", 47, false, "2,500.55",
     2500.55L, nullptr, nullptr},
};

}  // namespace

TEST_F(BondWindow, GrowsAPresentAmountAndDiscountsAFutureOneUnderEachCompounding)
{
    for (const auto& c : Savings) {
        SCOPED_TRACE(c.what);
        d.click(option(c.compounding));
        rate(c.rate);
        months(c.months);
        enter(c.futureIsBase ? w().txtTom : w().txtAmount, c.typed);
        const std::string result = c.futureIsBase ? w().txtAmount.Text() : w().txtTom.Text();
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }
        if (c.yield) {
            EXPECT_EQ(w().lblAPY2.Caption(), c.yield);
        }
        const long double r = w().AnnualRate, factor = growth(r, c.months, c.compounding);
        const long double expected = c.futureIsBase ? c.base / factor : c.base * factor;
        EXPECT_NEAR(shown(result), static_cast<double>(cents(expected)), 0.0051 + 1e-13 * expected);
        EXPECT_NEAR(shown(w().lblAPY2.Caption()), static_cast<double>(yield(r, c.compounding) * 100), 0.0000051);
        EXPECT_EQ(c.futureIsBase ? w().txtTom.Text() : w().txtAmount.Text(),
                  numeric::Format(*numeric::CDec(c.typed), "###,###,###,###,##0.##"));  // the base stays
        EXPECT_TRUE(d.messages().empty());
    }
}

TEST_F(BondWindow, DailyCompoundingGrowsEachYearByTheYieldItShows)
{
    rate("10");
    present("1000000");
    const double y = std::pow(1 + 0.1 / 365, 365) - 1;
    for (int years : {1, 2, 5, 50}) {
        SCOPED_TRACE(years);
        months(12 * years);
        EXPECT_NEAR(w().FutureAmount.number() / (1e6 * std::pow(1 + y, years)), 1.0, 1e-13);
    }
}

TEST_F(BondWindow, OpensWithAnEmptyRateBoxInFocusThreeYearsAndDailySelected)
{
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    EXPECT_EQ(w().txtRate.Text(), "");
    EXPECT_EQ(w().lblYears.Caption(), "3");
    EXPECT_EQ(w().lblMonth.Caption(), "");
    EXPECT_EQ(w().TermMonths, 36);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtTom.Text(), "");
    EXPECT_EQ(w().lblAPY2.Caption(), "");
    EXPECT_TRUE(w().optDay.Value());
    d.focus(w().cmdCalculate);
    EXPECT_EQ(w().txtRate.Text(), " 10.00");
    // Nothing entered: the future amount (0) is the base, and the present amount 0.
    EXPECT_EQ(w().txtAmount.Text(), "0.");
    d.click(w().cmdPrint);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.printDevice.documents.empty());
}

TEST_F(BondWindow, SwitchingTheCompoundingRecomputesAtOnce)
{
    rate("10");
    present("1000000");
    d.click(w().optOne);
    EXPECT_EQ(w().txtTom.Text(), "1,348,181.84");
    EXPECT_EQ(w().lblAPY2.Caption(), "10.47131");
    d.click(w().optYear);
    EXPECT_EQ(w().txtTom.Text(), "1,331,000.");
    EXPECT_EQ(w().lblAPY2.Caption(), "10.");
}

TEST_F(BondWindow, EnteringTheRateBoxEmptiesTheYieldAndTheComputedBoxAndLeavingItRecomputes)
{
    d.click(w().optOne);
    rate("10");
    future("1000000");
    d.focus(w().txtRate);
    EXPECT_EQ(w().lblAPY2.Caption(), "");
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtTom.Text(), "1,000,000.");
    EXPECT_EQ(w().lblPPP.Caption(), "Base");
    EXPECT_EQ(w().lblAAA.Caption(), "");
    d.type(w().txtRate, "10", &w().cmdCalculate);
    EXPECT_EQ(w().txtAmount.Text(), "741,739.7");
    EXPECT_EQ(w().lblAPY2.Caption(), "10.47131");

    // After a clear neither box is emptied.
    d.click(w().cmdClear);
    w().txtAmount.setText("x");
    w().txtTom.setText("y");
    d.focus(w().txtRate);
    EXPECT_EQ(w().txtAmount.Text(), "x");
    EXPECT_EQ(w().txtTom.Text(), "y");
}

TEST_F(BondWindow, EnterInTheRateBoxGoesToCalculateAndLeavingItReadsTheRate)
{
    d.type(w().txtRate, "12");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalculate);
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.12);
    d.type(w().txtAmount, "100");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalculate);
    EXPECT_EQ(w().txtAmount.Text(), "100.");
}

TEST_F(BondWindow, ReopeningAfterFourYearsAndSomeMonthsLandsOnFourYears)
{
    rate("10");
    present("1000");
    months(53);
    d.closeBox(w());
    EXPECT_EQ(w().PresentAmount, 1000);  // the fields outlive the close
    d.desktop.show(frmBond::Name);
    EXPECT_EQ(w().TermMonths, 48);
    EXPECT_EQ(w().lblYears.Caption(), "4");
    EXPECT_EQ(w().lblMonth.Caption(), "0");
    EXPECT_EQ(w().PresentAmount, 0);
    EXPECT_EQ(w().txtAmount.Text(), "0.");
    EXPECT_TRUE(w().optDay.Value());
}

TEST_F(BondWindow, AResultBeyondTheExactDecimalSaysSoOnceAndShowsNoAmount)
{
    d.click(w().optYear);
    rate("150");
    months(600);
    present("79228162514264337593543950335");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{TooLarge});
    EXPECT_EQ(w().txtTom.Text(), "");
    EXPECT_EQ(w().FutureAmount, 0);
    EXPECT_EQ(w().lblAPY2.Caption(), "150.");
    d.click(w().optDay);
    d.scroll(w().scrMonth, 599);
    EXPECT_EQ(d.messages().size(), 1u);
    // Printing still prints the present amount given, with no future amount.
    d.dialogs.messages.clear();
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Print out ??? "});
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    // A future amount that large discounts to an amount that fits.
    d.dialogs.messages.clear();
    future("79228162514264337593543950335");
    EXPECT_NE(w().txtAmount.Text(), "");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(BondWindow, EveryButtonAndOptionHasItsClickHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

using BondDesign = financetest::FinanceDesign<frmBond>;

TEST_F(BondDesign, BuildingTheWindowRunsNoHandler)
{
    EXPECT_EQ(w().scrRate.Value(), 2000);
    EXPECT_EQ(w().scrYear.Value(), 3);
    EXPECT_EQ(w().scrMonth.Value(), 36);
    EXPECT_TRUE(w().optDay.Value());
    EXPECT_EQ(w().txtTom.Text(), " ");
    EXPECT_EQ(w().lblAPY2.Caption(), "");
    EXPECT_EQ(w().AnnualRate, 0);
    EXPECT_EQ(w().TermMonths, 0);
}

// ---- the printout ----

namespace {

using testsupport::PrintedText;

const testsupport::Type Body{14};
const double Row1 = 2092 + Body.line();  // one line below the logo's last stroke

std::vector<PrintedText> page(const std::string& given, const std::string& givenValue, const std::string& other,
                              const std::string& otherValue, const std::string& rate, const std::string& compounding,
                              const std::string& period, const std::string& yield)
{
    const std::string title = "-  Savings / CD / Bond / Draft / Note  -   ";
    const std::string rateText = "Annual P. Rate : ", periodText = "Period : ", yieldText = "Annual P. Yield :    ";
    auto y = [](int row) { return Row1 + (row - 1) * Body.line(); };
    return {
        {9000, 2000, "Vantorel", 8},
        {Body.tab(20), y(1), title, 14},
        {Body.tab(15), y(4), given, 14},
        {Body.after(15, given), y(4), givenValue, 14},
        {Body.tab(15), y(6), rateText, 14},
        {Body.after(15, rateText), y(6), rate, 14},
        {Body.after(15, rateText + rate) + 10 * Body.column(), y(6), compounding, 14},
        {Body.tab(15), y(8), periodText, 14},
        {Body.after(15, periodText), y(8), period, 14},
        {Body.tab(20), y(11), other, 14},
        {Body.after(20, other), y(11), otherValue, 14},
        {Body.tab(20), y(13), yieldText, 14},
        {Body.after(20, yieldText), y(13), yield, 14},
    };
}

}  // namespace

TEST_F(BondWindow, PrintsTheGivenAmountTheRateWithItsCompoundingTheTermTheResultAndTheYield)
{
    d.click(w().optOne);
    rate("10");
    present("1000000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Print out ??? "});
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);
    const ui::Page& p = d.printDevice.documents[0].pages[0];
    EXPECT_EQ(testsupport::texts(p),
              page("Present Amount :    ", "1,000,000.", "Future Amount :    ", "1,348,181.84", " 10. %",
                   "Compound by Monthly.", " 36 Months. ", " 10.471307 %"));
    const auto logo = testsupport::figures(p);
    EXPECT_GT(logo.size(), 100u);
    for (const auto& f : logo)
        EXPECT_EQ(f.textsBefore, 1u);
}

TEST_F(BondWindow, PrintsTheFutureAmountFirstWhenItIsGivenAndNamesEachCompounding)
{
    const struct {
        Compounding option;
        const char* text;
    } cases[] = {{Daily, "Compound by Daily."},
                 {Monthly, "Compound by Monthly."},
                 {Quarterly, "Compound by 3 Months."},
                 {HalfYearly, "Compound by 6 Months."},
                 {Yearly, "Compound by Yearly."}};
    rate("10");
    months(40);
    future("1000000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d.click(option(c.option));
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrint);
        ASSERT_FALSE(d.printDevice.documents.empty());
        const std::string present = w().txtAmount.Text();
        const std::string yieldText = numeric::Format(w().AnnualYield, " ##0.###### %");
        EXPECT_EQ(testsupport::texts(d.printDevice.documents.back().pages[0]),
                  page("Future Amount :    ", "1,000,000.", "Present Amount :    ", present, " 10. %", c.text,
                       " 40 Months. ", yieldText));
    }
    EXPECT_EQ(d.printDevice.documents.size(), 5u);
}

TEST_F(BondWindow, PrintAsksNothingAfterAClear)
{
    rate("10");
    present("1000");
    d.click(w().cmdClear);
    d.click(w().cmdPrint);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.printDevice.documents.empty());
}

// ---- anything a user may do ----

using BondRandomUser = testsupport::Seeded<BondWindow>;

TEST_P(BondRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(
        d, GetParam(),
        {"abc", "12a", "-5", "", " ", "1,234.5", "1e40", "1e28", "79228162514264337593543950335", "0", "150", "151",
         "1e-40", "12", "100", "10000", "7.1234567", "+5", ".5", "예금", "\t"},
        {" Please Enter Numbers Only ! ", " Please Enter Positive Number ! ",
         " Amount too Large ! Please Enter a smaller Number ! ", TooLarge, "Must be Numeric Value",
         " 0  -  150 %  here !  ", " Print out ??? "});
    auto type = [&] {
        frmBond& a = w();
        user.type({&a.txtTom, &a.txtAmount, &a.txtRate},
                  {&a.txtTom, &a.txtAmount, &a.txtRate, &a.scrYear, &a.cmdCalculate});
    };
    user.run(
        3000,
        {type, type, type, [&] { user.scroll({&w().scrRate, &w().scrYear, &w().scrMonth}, true); },
         [&] {
             frmBond& a = w();
             user.click({&a.cmdCalculate, &a.cmdClear, &a.cmdPrint, &a.lblRate, &a.lblPay, &a.lblPresent, &a.lblAAA,
                         &a.lblPPP, &a.optDay, &a.optOne, &a.optThree, &a.optSix, &a.optYear});
         },
         [&] { user.key(w()); }, [&] { user.step(w().scrYear); }, [&] { user.step(w().scrMonth); },
         [&] { user.reopen(w()); }},
        [&] {
            frmBond& a = w();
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
            for (const ui::Control* c : {static_cast<ui::Control*>(&a.txtTom), static_cast<ui::Control*>(&a.txtAmount),
                                         static_cast<ui::Control*>(&a.lblAPY2)})
                if (!c->hasFocus() && c->Caption() != " ") {
                    ASSERT_EQ(c->Caption().find_first_not_of("0123456789,."), std::string::npos) << c->Caption();
                }
            // The computed amount agrees with the base under the selected compounding.
            if (a.lblPPP.Caption().empty() && !a.txtTom.Text().empty() && a.txtTom.Text() != " " &&
                !a.txtTom.hasFocus() && a.PresentAmount > 0 && a.FutureAmount > 0) {
                const Compounding c = a.optDay.Value()     ? Daily
                                      : a.optOne.Value()   ? Monthly
                                      : a.optThree.Value() ? Quarterly
                                      : a.optSix.Value()   ? HalfYearly
                                                           : Yearly;
                ASSERT_NEAR(
                    a.FutureAmount.number() / (a.PresentAmount.number() * growth(a.AnnualRate, a.TermMonths, c)), 1.0,
                    1e-10);  // 1 + r / 365 in double precision, raised to the 18,250th power
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, BondRandomUser, testsupport::seeds(), testsupport::seedName);
