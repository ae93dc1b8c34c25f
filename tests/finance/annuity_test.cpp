// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annuity window's computation, its printout and its lifecycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "finance_fixture.h"
#include "support/print_pages.h"

using finance::frmAnnuity;
using financetest::AnnuityWindow;
using financetest::cents;
using financetest::depositFor;
using financetest::futureOfDeposits;
using financetest::shown;

namespace {

struct Computation {
    const char* what;
    const char* typedRate;  // nullptr: the rate slider's position
    int sliderPosition;
    double rate;
    int months;
    bool depositIsBase;
    const char* typed;       // the base as typed
    long double base;        // and as a number
    const char* result;      // the computed box, where a figure is known
    const char* sum;
};

const Computation Computations[] = {
    {"12 %, deposit 100", "12", 0, 0.12, 36, true, "100", 100, "4,350.76", "3,600."},
    {"12 %, future 10,000", "12", 0, 0.12, 36, false, "10000", 10000, "229.84", "8,274.24"},
    {"slider at 9, future 10,000", nullptr, 9, 0, 36, false, "10000", 10000, "277.78", "10,000.08"},
    {"slider at 9, deposit 100", nullptr, 9, 0, 36, true, "100", 100, "3,600.", "3,600."},
    {"slider at 10, deposit 1,000", nullptr, 10, 0.0005, 12, true, "1,000", 1000, "12,003.25", "12,000."},
    {"5 %, 10 years of 250", "5", 0, 0.05, 120, true, "250", 250, "38,982.32", "30,000."},
    {"5 %, future 38,982.32", "5", 0, 0.05, 120, false, "38982.32", 38982.32L, "250.", "30,000."},
    {"29.995 %, 50 years of 1", "29.995", 0, 0.29995, 600, true, "1", 1, nullptr, "600."},
    {"a typed rate in five decimals", "7.1234567", 0, 0.0712346, 37, true, "1,234.56", 1234.56L, nullptr,
     "45,678.72"},
    {"one month", "12", 0, 0.12, 1, true, "100", 100, "101.", "100."},
    {"150 %, future 1,000,000 over 50 years", "150", 0, 1.5, 600, false, "1000000", 1000000, "0.", "0."},
};

}  // namespace

TEST_F(AnnuityWindow, ComputesTheFutureAmountOfDepositsAtTheStartOfEachMonthAndTheDepositForOne)
{
    for (const auto& c : Computations) {
        SCOPED_TRACE(c.what);
        if (c.typedRate)
            rate(c.typedRate);
        else
            d.scroll(w().scrRate, c.sliderPosition);
        months(c.months);
        ASSERT_EQ(w().TermMonths, c.months);
        ASSERT_DOUBLE_EQ(w().AnnualRate, c.rate);
        // The row before's base may grow beyond the decimal at this row's rate and term.
        d.dialogs.messages.clear();
        enter(c.depositIsBase ? w().txtPay : w().txtAmount, c.typed);
        const std::string result = c.depositIsBase ? w().txtAmount.Text() : w().txtPay.Text();
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(w().lblSum.Caption(), c.sum);

        // The same figures from the closed form of an annuity due.
        const long double deposit = c.depositIsBase ? c.base : depositFor(c.base, c.rate, c.months);
        const long double expected = c.depositIsBase ? futureOfDeposits(c.base, c.rate, c.months) : deposit;
        EXPECT_NEAR(shown(result), static_cast<double>(cents(expected)), 0.0051 + 1e-12 * std::abs(expected));
        EXPECT_DOUBLE_EQ(shown(w().lblSum.Caption()), static_cast<double>(cents(deposit) * c.months));
        EXPECT_TRUE(d.messages().empty());
    }
}

TEST_F(AnnuityWindow, KeepsTheComputedAmountAsAnExactDecimal)
{
    rate("12");
    deposit("100");
    ASSERT_EQ(w().FutureAmount.type(), numeric::Variant::Type::Decimal);
    EXPECT_NEAR(w().FutureAmount.number(), static_cast<double>(futureOfDeposits(100, 0.12L, 36)), 1e-9);
    future("10000");
    ASSERT_EQ(w().Payment.type(), numeric::Variant::Type::Decimal);
    EXPECT_NEAR(w().Payment.number(), static_cast<double>(depositFor(10000, 0.12, 36)), 1e-9);
    EXPECT_NEAR(w().DueFactor, static_cast<double>(futureOfDeposits(1, 0.12, 36)), 1e-12);
    EXPECT_EQ(w().SumOfPayments, 8274.24);
}

TEST_F(AnnuityWindow, TheYearSliderAtZeroGivesOneMonth)
{
    rate("12");
    deposit("100");
    d.scroll(w().scrYear, 0);
    EXPECT_EQ(w().lblYears.Caption(), "0");
    EXPECT_EQ(w().lblMonth.Caption(), "1");
    EXPECT_EQ(w().txtAmount.Text(), "101.");
    EXPECT_EQ(w().lblSum.Caption(), "100.");
}

TEST_F(AnnuityWindow, AResultBeyondTheExactDecimalSaysSoOnceAndShowsNoAmount)
{
    const ui::Message tooLarge{" Result too Large ! Please Enter a smaller Amount, Rate or Term ! ", "Vantorel",
                               ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
    // 100 a month at 150 % for 50 years grows to about 4.4E+33; the sum of the deposits fits.
    ASSERT_GT(futureOfDeposits(100, 1.5, 600), 1e33L);
    rate("150");
    months(600);
    deposit("100");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{tooLarge});
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().FutureAmount, 0);
    EXPECT_EQ(w().lblSum.Caption(), "60,000.");
    // Further computations that stay too large do not repeat it, and Print has nothing to print.
    months(599);
    d.click(w().cmdCalculate);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.printDevice.documents.empty());

    // The largest exact deposit: the future amount and the sum both beyond; one message again.
    d.dialogs.messages.clear();
    rate("12");
    months(36);
    deposit("79228162514264337593543950335");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{tooLarge});
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");

    // A deposit that fits computes as ever, and a later result too large is told again.
    d.dialogs.messages.clear();
    deposit("100");
    EXPECT_EQ(w().txtAmount.Text(), "4,350.76");
    EXPECT_TRUE(d.messages().empty());
    rate("150");
    months(600);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{tooLarge});
}

TEST_F(AnnuityWindow, UntilAnAmountBoxIsChosenTheDepositCountsAsTheBase)
{
    d.scroll(w().scrRate, 2400);
    EXPECT_EQ(w().txtAmount.Text(), "0.");
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "0.");
    d.click(w().cmdCalculate);
    EXPECT_EQ(w().txtAmount.Text(), "0.");
}

TEST_F(AnnuityWindow, EnteringTheRateBoxEmptiesTheComputedBoxAndTheSumAndLeavingItRecomputes)
{
    rate("12");
    future("10000");
    d.focus(w().txtRate);
    EXPECT_EQ(w().txtRate.Text(), "");
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().txtAmount.Text(), "10,000.");  // the base stays
    EXPECT_EQ(w().lblSum.Caption(), "");
    d.type(w().txtRate, "0", &w().scrYear);
    EXPECT_EQ(w().txtPay.Text(), "277.78");
    EXPECT_EQ(w().lblSum.Caption(), "10,000.08");
}

TEST_F(AnnuityWindow, ClearEmptiesTheAmountsAndTheMarkersShowBaseAgain)
{
    rate("12");
    future("10000");
    months(63);
    d.click(w().cmdClear);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");
    EXPECT_EQ(w().lblAAA.Caption(), " Base ");
    EXPECT_EQ(w().lblPPP.Caption(), " Base ");
    EXPECT_EQ(w().FutureAmount, 0);
    EXPECT_EQ(w().Payment, 0);
    // The term stays, while its month count is forgotten for the year slider's next step.
    EXPECT_EQ(w().TermMonths, 63);
    EXPECT_EQ(w().lblMonth.Caption(), "3");
    EXPECT_EQ(w().ExtraMonths, 0);
}

TEST_F(AnnuityWindow, ExitClosesTheWindowWhichKeepsItsFieldsAndClearsOnReopening)
{
    for (bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "Exit" : "close box");
        rate("12");
        months(63);
        deposit("100");
        ASSERT_GT(w().FutureAmount, 0);
        if (byExit)
            d.click(w().cmdExit);
        else
            d.closeBox(w());
        EXPECT_FALSE(w().Loaded());
        EXPECT_GT(w().FutureAmount, 0);
        EXPECT_EQ(w().TermMonths, 63);
        EXPECT_TRUE(d.messages().empty());

        d.desktop.show(frmAnnuity::Name);
        EXPECT_EQ(w().FutureAmount, 0);
        EXPECT_EQ(w().Payment, 0);
        EXPECT_EQ(w().txtAmount.Text(), "");
        EXPECT_EQ(w().txtPay.Text(), "");
        EXPECT_EQ(w().lblAAA.Caption(), " Base ");
        EXPECT_EQ(w().lblPPP.Caption(), " Base ");
        EXPECT_EQ(w().TermMonths, 36);
        EXPECT_EQ(w().lblYears.Caption(), "3");
        EXPECT_EQ(w().lblMonth.Caption(), "0");
        EXPECT_DOUBLE_EQ(w().AnnualRate, 0.1);
        EXPECT_EQ(w().scrRate.Value(), 2000);
        EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    }
}

TEST_F(AnnuityWindow, EveryButtonHasItsClickHandler)
{
    // Buttons whose handlers are still to be built: this list only shrinks.
    const std::set<std::string> pending = {};
    EXPECT_EQ(testsupport::unattachedClicks(w(), pending), std::vector<std::string>{});
}

using AnnuityDesign = financetest::FinanceDesign<frmAnnuity>;

TEST_F(AnnuityDesign, BuildingTheWindowRunsNoHandler)
{
    // The design values of controls whose handlers are attached already are no user's change:
    // a slider's design position must not compute, or the computed texts would become design.
    EXPECT_EQ(w().scrRate.Value(), 2000);
    EXPECT_EQ(w().scrMonth.Value(), 36);
    EXPECT_EQ(w().txtRate.Text(), "");
    EXPECT_EQ(w().txtAmount.Text(), " ");
    EXPECT_EQ(w().lblSum.Caption(), "");
    EXPECT_EQ(w().AnnualRate, 0);
    EXPECT_EQ(w().TermMonths, 0);
}

// ---- the printout ----

namespace {

using testsupport::PrintedText;

// The body's 14-point type. The logo's last stroke ends at LogoY + 0.6 x 320 = 2092, so the
// body's empty first line moves to the line below.
const testsupport::Type Body{14};
const double Row2 = 2092 + Body.line();

std::vector<PrintedText> page(const std::string& base, const std::string& baseValue, const std::string& other,
                              const std::string& otherValue, const std::string& rate, const std::string& period,
                              const std::string& sum)
{
    const std::string title = "-  Annuity  /  Installment Savings  -   ";
    const std::string rateText = "Annual P. Rate : ", periodText = "Period : ", sumText = "Sum of Payments :    ";
    const double line = Body.line();
    return {
        {9000, 2000, "Vantorel", 8},
        {Body.tab(20), Row2, title, 14},
        {Body.tab(40), Row2 + 3 * line, base, 14},
        {Body.after(40, base), Row2 + 3 * line, baseValue, 14},
        {Body.tab(15), Row2 + 5 * line, rateText, 14},
        {Body.after(15, rateText), Row2 + 5 * line, rate, 14},
        {Body.tab(15), Row2 + 6 * line, periodText, 14},
        {Body.after(15, periodText), Row2 + 6 * line, period, 14},
        {Body.tab(40), Row2 + 8 * line, other, 14},
        {Body.after(40, other), Row2 + 8 * line, otherValue, 14},
        {Body.tab(40), Row2 + 10 * line, sumText, 14},
        {Body.after(40, sumText), Row2 + 10 * line, sum, 14},
    };
}

const ui::Message PrintQuestion{" Print out ??? ", " Vantorel", ui::MsgIcon::None, ui::MsgButtons::YesNo};

}  // namespace

TEST_F(AnnuityWindow, PrintsTheDepositTheRateTheTermTheFutureAmountAndTheSum)
{
    rate("12");
    deposit("100");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{PrintQuestion});
    EXPECT_EQ(w().PrintAnswer, 6);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);
    const ui::Page& p = d.printDevice.documents[0].pages[0];
    EXPECT_EQ(testsupport::texts(p), page("Monthly Payment :    ", "100.", "Future Amount :    ", "4,350.76",
                                          " 12. %", " 36 Months", "3,600."));

    // The logo: drawn after the product name and before the body, within its 320 twips.
    const auto logo = testsupport::figures(p);
    EXPECT_GT(logo.size(), 100u);
    for (const auto& f : logo) {
        EXPECT_EQ(f.textsBefore, 1u);
        EXPECT_GE(f.x, 9800);
        EXPECT_LE(f.x, 9800 + 320);
        EXPECT_GE(f.y, 1900);
        EXPECT_LE(f.y, 1900 + 320);
    }
    EXPECT_EQ(w().txtAmount.Text(), "4,350.76");  // printing changed nothing on screen
}

TEST_F(AnnuityWindow, PrintsTheFutureAmountFirstWhenItIsTheBase)
{
    rate("12");
    months(37);
    future("10000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const std::string deposit = w().txtPay.Text();
    EXPECT_EQ(testsupport::texts(d.printDevice.documents[0].pages[0]),
              page("Future Amount :    ", "10,000.", "Monthly Payment :    ", deposit, " 12. %", " 37 Months",
                   w().lblSum.Caption()));
    EXPECT_NEAR(shown(deposit), static_cast<double>(cents(depositFor(10000, 0.12, 37))), 0.0051);
}

TEST_F(AnnuityWindow, PrintsTheRateAsTypedToSixPlacesOfAPerCent)
{
    rate("7.1234567");
    deposit("100");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const auto printed = testsupport::texts(d.printDevice.documents[0].pages[0]);
    ASSERT_GT(printed.size(), 5u);
    EXPECT_EQ(printed[5].text, " 7.12346 %");
}

TEST_F(AnnuityWindow, PrintAsksNothingWithoutAFutureAmountAndPrintsNothingOnNo)
{
    d.click(w().cmdPrint);  // nothing entered
    deposit("0");
    d.click(w().cmdPrint);  // a deposit of 0
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.printDevice.documents.empty());

    deposit("100");
    d.dialogs.answers.push_back(ui::MsgResult::No);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{PrintQuestion});
    EXPECT_EQ(w().PrintAnswer, 7);
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_FALSE(d.desktop.printer().pending());
}

// ---- anything a user may do ----

using AnnuityRandomUser = testsupport::Seeded<AnnuityWindow>;

TEST_P(AnnuityRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(d, GetParam(),
                                 {"abc", "12a", "-5", "", " ", "   ", "1,234.5", "1e40", "-1e40", "1e308", "1e400",
                                  "123456789012345678901234567890", "79228162514264337593543950335", "0", "-0",
                                  "150", "151", "0.0000001", "1e-40", "12", "100", "10000", "7.1234567", "1d5",
                                  "+5", ".5", "5.", "연금", "\t", "1 000"},
                                 {" Please Enter Numbers Only ! ", " Please Enter Positive Number ! ",
                                  " Amount too Large ! Please Enter a smaller Number ! ", "Must be Numeric Value",
                                  " 0  -  150 %  here !  ", " Print out ??? ",
                                  " Result too Large ! Please Enter a smaller Amount, Rate or Term ! "});
    auto type = [&] {
        frmAnnuity& a = w();
        user.type({&a.txtPay, &a.txtAmount, &a.txtRate},
                  {&a.txtPay, &a.txtAmount, &a.txtRate, &a.scrYear, &a.cmdCalculate});
    };
    user.run(
        3000,
        {type, type, type, [&] { user.scroll({&w().scrRate, &w().scrYear, &w().scrMonth}, true); },
         [&] {
             frmAnnuity& a = w();
             user.click({&a.cmdCalculate, &a.cmdClear, &a.cmdPrint, &a.lblRate, &a.lblPay, &a.lblAmount, &a.lblAAA,
                         &a.lblPPP});
         },
         [&] { user.key(w()); }, [&] { user.step(w().scrYear); }, [&] { user.step(w().scrMonth); },
         [&] { user.reopen(w(), &w().cmdExit); }},
        [&] {
            frmAnnuity& a = w();
            ASSERT_TRUE(a.Loaded());
            ASSERT_GE(a.TermMonths, 1);
            ASSERT_LE(a.TermMonths, 600);
            ASSERT_EQ(a.scrMonth.Value(), a.TermMonths);
            ASSERT_EQ(a.TermYears, a.TermMonths / 12);
            ASSERT_EQ(a.scrYear.Value(), a.TermYears);
            ASSERT_EQ(a.lblYears.Caption(), std::to_string(a.TermYears));
            ASSERT_GE(a.AnnualRate, 0);
            ASSERT_LE(a.AnnualRate, 1.5);
            ASSERT_EQ(a.RateBusy, 0);
            ASSERT_EQ(a.YearBusy, 0);
            // What the boxes show once left, and the sum: amounts in the pattern or nothing.
            for (const ui::Control* c : {static_cast<ui::Control*>(&a.txtPay), static_cast<ui::Control*>(&a.txtAmount),
                                         static_cast<ui::Control*>(&a.lblSum)})
                if (!c->hasFocus()) {
                    ASSERT_EQ(c->Caption().find_first_not_of("0123456789,."), std::string::npos) << c->Caption();
                }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnnuityRandomUser, testsupport::seeds(), testsupport::seedName);
