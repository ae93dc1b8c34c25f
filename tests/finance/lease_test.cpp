// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lease window: its Simple and Detail layouts, the payment checked against an annuity due,
// its warnings, the Enter chain, the cash cost of every run, both printouts and a random user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "finance/lease.h"
#include "finance_fixture.h"
#include "numeric/format.h"

using finance::frmAuto;
using financetest::cents;
using financetest::printedLines;
using financetest::shown;

namespace {

class LeaseWindow : public financetest::FinanceWindow<frmAuto> {
protected:
    void detail() { d.click(w().optDetail); }
    // The Parts' Detail example: 20,000 less 8,000 at the end, 2,000 down, 1,000 rebate, 6 % tax.
    void detailExample()
    {
        detail();
        enter(w().txtPrice, "20000");
        enter(w().txtCost, "500");
        enter(w().txtResidual, "8000");
        enter(w().txtDown, "2000");
        enter(w().txtRebate, "1000");
        enter(w().txtTaxRate, "6");
    }
};

// A payment at the start of each of n months that repays L at the monthly rate i.
long double paymentDue(long double L, long double i, int n)
{
    if (i == 0)
        return L / n;
    return L * i / (1 - std::pow(1 + i, -static_cast<long double>(n))) / (1 + i);
}

ui::Message warning(const std::string& text)
{
    return {text, "Vantorel", ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
}

}  // namespace

TEST_F(LeaseWindow, OpensInTheSimpleLayoutAtFivePerCentForThreeYears)
{
    EXPECT_EQ(w().ActiveControl(), &w().optSimple);
    EXPECT_TRUE(w().optSimple.Value());
    EXPECT_TRUE(w().frmSimple.Visible());
    EXPECT_FALSE(w().frmDetail.Visible());
    EXPECT_EQ(w().txtRate.Text(), " 5.00");
    EXPECT_EQ(w().lblYears.Caption(), "3");
    EXPECT_EQ(w().lblMonth.Caption(), "");
    EXPECT_EQ(w().TermMonths, 36);
    EXPECT_EQ(w().lblPay.Caption(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");
    EXPECT_EQ(w().Height(), 5010);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(LeaseWindow, TheSimpleLeasePaysAtTheStartOfEachMonth)
{
    const struct {
        const char *amount, *rate, *tax, *extra;
        int months;
        const char *payment, *total, *actual;
    } cases[] = {
        {"10000", nullptr, "0", "0", 36, "298.47", "10,744.92", nullptr},
        {"10000", "0", "0", "0", 36, "277.78", "10,000.08", nullptr},
        {"10000", "0", "0", "500", 36, "277.78", "10,500.08", "5.00"},
        {"10000", "12", "10", "0", 12, nullptr, nullptr, nullptr},
        {"2,500,000.55", "7.25", "8.875", "100000", 600, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount + std::string(" at ") + (c.rate ? c.rate : "5"));
        if (c.rate)
            rate(c.rate);
        months(c.months);
        enter(w().txtTaxRate, c.tax);
        enter(w().txtAmountAA, c.amount);
        enter(w().txtExtra, c.extra);
        if (c.payment) {
            EXPECT_EQ(w().lblPay.Caption(), c.payment);
            EXPECT_EQ(w().lblSum.Caption(), c.total);
        }
        const long double tax = std::stold(c.tax) / 100, extra = std::stold(c.extra);
        const long double amount = w().SimpleAmount.number(), i = w().AnnualRate / 12.0L;
        const long double payment = paymentDue(amount, i, c.months) * (1 + tax);
        EXPECT_NEAR(shown(w().lblPay.Caption()), static_cast<double>(cents(payment)), 0.0051);
        EXPECT_NEAR(shown(w().lblSum.Caption()), static_cast<double>(cents(payment) * c.months + extra), 0.0051);
        EXPECT_EQ(w().frmExtra.Visible(), extra > 0);
        if (c.actual) {
            EXPECT_EQ(w().lblAct2.Caption(), c.actual);
        }
        EXPECT_EQ(w().lblPay2.Height(), tax > 0 ? 540 : 270);
        EXPECT_TRUE(d.messages().empty());
    }
    EXPECT_EQ(w().txtAmountAA.Text(), "2,500,000.55");
}

TEST_F(LeaseWindow, TheDetailLeaseTakesTheResidualValueOffAtItsPresentValue)
{
    detailExample();
    EXPECT_EQ(w().Height(), 6735);
    EXPECT_EQ(w().lblCash.Caption(), "20,500.");
    EXPECT_TRUE(w().frmTax.Visible());
    EXPECT_EQ(w().lblTax2.Caption(), "1,200.");
    EXPECT_EQ(w().lblAmountPP.Caption(), "10,583.49");
    EXPECT_EQ(w().lblPay.Caption(), "334.83");
    EXPECT_EQ(w().lblSum.Caption(), "12,053.88");
    EXPECT_FALSE(w().frmExtra.Visible());
    EXPECT_EQ(w().lblPay2.Height(), 540);
    // The same from the closed forms: 17,500 less 8,000 discounted over 35 months.
    const long double i = 0.05L / 12, lease = 17500 - 8000 / std::pow(1 + i, 35.0L);
    EXPECT_NEAR(shown(w().lblAmountPP.Caption()), static_cast<double>(cents(lease)), 0.0051);
    EXPECT_NEAR(shown(w().lblPay.Caption()), static_cast<double>(cents(paymentDue(lease, i, 36) * 1.06L)), 0.0051);

    enter(w().txtExtra, "1500");
    EXPECT_EQ(w().lblSum.Caption(), "13,553.88");
    EXPECT_TRUE(w().frmExtra.Visible());
    EXPECT_EQ(w().lblAct2.Caption(), "17.2026");
    EXPECT_NEAR(w().ActualRate, 0.05 + 1500 / std::pow(1 + 0.05 / 12, 36) / static_cast<double>(lease), 1e-6);
    EXPECT_TRUE(d.messages().empty());

    // A rebate of minus 500 raises the lease amount by 500.
    enter(w().txtRebate, "-500");
    EXPECT_NEAR(shown(w().lblAmountPP.Caption()), static_cast<double>(cents(lease + 1500)), 0.0051);
    // A term of 1 month takes the residual value off in full.
    months(1);
    EXPECT_EQ(w().lblAmountPP.Caption(), "11,000.");
}

TEST_F(LeaseWindow, ASimpleAmountIsThePriceOfTheDetailLayout)
{
    enter(w().txtAmountAA, "10000");
    EXPECT_EQ(w().txtAmountAA.Text(), "10,000.");
    detail();
    EXPECT_EQ(w().txtPrice.Text(), "10,000.");
    EXPECT_EQ(w().lblAmountPP.Caption(), "10,000.");
    EXPECT_EQ(w().lblPay.Caption(), "298.47");
    d.click(w().optSimple);
    EXPECT_EQ(w().lblPay.Caption(), "298.47");
    EXPECT_EQ(w().Height(), 5010);
}

TEST_F(LeaseWindow, WarningsAcceptTheInputAndTheCalculationRuns)
{
    const struct {
        ui::TextBox frmAuto::*box;
        const char* typed;
        const char* message;
    } cases[] = {
        {&frmAuto::txtCost, "500", "LEASE COST is mores than PRICE ! "},
        {&frmAuto::txtResidual, "401", "Residual Value is more than PRICE ! "},
        {&frmAuto::txtDown, "450", "LEASE DOWN PAYMENT is more than PRICE ! "},
        {&frmAuto::txtRebate, "1000", "REBATE is more than PRICE ! "},
    };
    detail();
    enter(w().txtPrice, "400");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        d.dialogs.messages.clear();
        enter(w().*c.box, c.typed);
        EXPECT_EQ(d.messages(), std::vector<ui::Message>{warning(c.message)});
        EXPECT_EQ((w().*c.box).Text(), numeric::Format(std::stod(c.typed), "###,###,###,###,##0.##"));
    }
    EXPECT_EQ(w().OtherCosts, 500);
    // A price below the other costs and the down payment says both.
    d.dialogs.messages.clear();
    enter(w().txtPrice, "300");
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{"PRICE is less than OTHER COSTS ! ",
                                                          "PRICE is less than DOWN PAYMENT ! "}));
    d.dialogs.messages.clear();
    d.click(w().optSimple);
    enter(w().txtAmountAA, "100");
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{"Amount is less than OTHER COSTS ! ",
                                                          "Amount is less than DOWN PAYMENT ! "}));

    // An extra cost above the lease amount: the results, then the message.
    d.dialogs.messages.clear();
    enter(w().txtAmountAA, "10000");
    enter(w().txtExtra, "12000");
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{warning("Extra Money is more than Lease Amount ! ")});
    EXPECT_EQ(w().lblSum.Caption(), "22,744.92");

    // Refusals: the box emptied and focused, nothing stored.
    enter(w().txtExtra, "0");
    d.dialogs.messages.clear();
    enter(w().txtTaxRate, "-1");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Please Enter Positive Number ! "});
    EXPECT_EQ(w().ActiveControl(), &w().txtTaxRate);
    EXPECT_EQ(w().SalesTaxRate, 0);
    d.dialogs.messages.clear();
    enter(w().txtTaxRate, "6.1234");
    EXPECT_EQ(w().txtTaxRate.Text(), "6.123");
    d.dialogs.messages.clear();
    rate("200");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" 0  -  150 %  here !  "});
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.05);
}

TEST_F(LeaseWindow, EnterRunsThroughTheDetailInputsToCalc)
{
    detail();
    const struct {
        ui::TextBox* box;
        const char* typed;
        ui::Control* next;
    } chain[] = {{&w().txtPrice, "20000", &w().txtCost},
                 {&w().txtCost, "500", &w().txtResidual},
                 {&w().txtResidual, "8000", &w().txtDown},
                 {&w().txtDown, "2000", &w().txtRebate},
                 {&w().txtRebate, "1000", &w().cmdCalculate}};
    for (const auto& c : chain) {
        d.type(*c.box, c.typed);
        d.keyPress(w(), ui::keys::Return);
        EXPECT_EQ(w().ActiveControl(), c.next) << c.typed;
    }
    EXPECT_EQ(w().lblAmountPP.Caption(), "10,583.49");
    // With the inputs set, Enter in the price box goes straight to Calc.
    d.type(w().txtPrice, "20000");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalculate);

    // A refused rate: Enter sends every box but the other costs to the rate box.
    d.type(w().txtDown, "2000");
    w().AnnualRate = 2;  // as a refused typed rate leaves it
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    d.type(w().txtCost, "500");
    w().AnnualRate = 2;
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalculate);
}

TEST_F(LeaseWindow, CalcTakesTheTermFromTheYearSlider)
{
    months(41);
    EXPECT_EQ(w().lblMonth.Caption(), "5");
    d.click(w().cmdCalculate);
    EXPECT_EQ(w().TermMonths, 36);
    EXPECT_EQ(w().scrMonth.Value(), 36);
    EXPECT_EQ(w().lblMonth.Caption(), "0");

    months(593);
    d.scroll(w().scrYear, 50);
    EXPECT_EQ(w().TermMonths, 588);
    EXPECT_EQ(w().scrYear.Value(), 49);
    d.scroll(w().scrYear, 50);
    EXPECT_EQ(w().TermMonths, 600);
}

// An extra cost above the lease amount is said once for each action, however many times the
// sliders that the action moves recompute on the way.
TEST_F(LeaseWindow, OneStepOfATermSliderSaysTheExtraCostWarningOnce)
{
    const std::string extra = "Extra Money is more than Lease Amount ! ";
    enter(w().txtExtra, "12000");
    enter(w().txtAmountAA, "10000");
    ASSERT_EQ(d.messageTexts(), std::vector<std::string>{extra});
    const struct {
        const char* name;
        std::function<void()> act;
        int months;  // the term after it
    } steps[] = {
        // A year's arrow moves the month slider too, which recomputes before the year does.
        {"the year slider's right arrow", [&] { d.scroll(w().scrYear, w().scrYear.Value() + 1); }, 48},
        {"the year slider's left arrow", [&] { d.scroll(w().scrYear, w().scrYear.Value() - 1); }, 36},
        {"the year slider's page", [&] { d.scroll(w().scrYear, w().scrYear.Value() + 6); }, 108},
        // A month's arrow into another year moves the year slider, which recomputes too.
        {"the month slider's arrow into the year below", [&] { months(w().scrMonth.Value() - 1); }, 107},
        {"the month slider's arrow within the year", [&] { months(w().scrMonth.Value() - 1); }, 106},
        // Calc takes the term from the year slider: the month slider moves to 96.
        {"Calc", [&] { d.click(w().cmdCalculate); }, 96},
        {"the rate slider's page", [&] { d.scroll(w().scrRate, w().scrRate.Value() + 20); }, 96},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        d.dialogs.messages.clear();
        s.act();
        EXPECT_EQ(w().TermMonths, s.months);
        EXPECT_EQ(d.messageTexts(), std::vector<std::string>{extra});
        EXPECT_EQ(d.messages(), std::vector<ui::Message>{warning(extra)});
        // The results are those of the new term.
        EXPECT_NEAR(shown(w().lblPay.Caption()),
                    static_cast<double>(cents(paymentDue(10000, w().AnnualRate / 12.0L, s.months))), 0.0051);
    }
}

TEST_F(LeaseWindow, ClearForgetsTheInputsAndAClearedPriceNoLongerCounts)
{
    detailExample();
    d.click(w().cmdClear);
    EXPECT_EQ(w().txtPrice.Text(), "");
    EXPECT_EQ(w().lblAmountPP.Caption(), "");
    EXPECT_EQ(w().lblPay.Caption(), "");
    EXPECT_EQ(w().Price, 0);
    // What Clear leaves until the next calculation.
    EXPECT_EQ(w().lblCash.Caption(), "20,500.");
    EXPECT_TRUE(w().frmTax.Visible());

    // A residual value with no price: the cash cost is that of the inputs now, not of the run
    // before the clear, so no lease amount is left to pay for or to print.
    enter(w().txtResidual, "8000");
    EXPECT_EQ(w().CashCost, 0);
    EXPECT_EQ(w().lblCash.Caption(), "0.");
    EXPECT_LT(w().DetailAmount, 0);
    EXPECT_EQ(w().lblPay.Caption(), "");
    d.click(w().cmdPrint);
    EXPECT_TRUE(d.printDevice.documents.empty());
    // The same after the price alone is cleared.
    enter(w().txtPrice, "20000");
    enter(w().txtPrice, "0");
    EXPECT_EQ(w().CashCost, 0);
    EXPECT_EQ(w().lblPay.Caption(), "");
}

TEST_F(LeaseWindow, EveryButtonAndOptionHasItsClickHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

using LeaseDesign = financetest::FinanceDesign<frmAuto>;

TEST_F(LeaseDesign, BuildingTheWindowRunsNoHandler)
{
    EXPECT_EQ(w().scrRate.Value(), 1000);
    EXPECT_EQ(w().scrMonth.Value(), 36);
    EXPECT_TRUE(w().optSimple.Value());
    EXPECT_EQ(w().AnnualRate, 0);
}

// ---- the printouts ----

TEST_F(LeaseWindow, PrintsTheSimpleLease)
{
    enter(w().txtAmountAA, "10000");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Print out ??? "});
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    EXPECT_EQ(printedLines(d.printDevice.documents[0].pages[0]),
              (std::vector<std::string>{"Vantorel", "-   Lease  -  " + std::string(10, ' ') + "(Simple Form) ",
                                        "Lease Amount :    10,000.", "Period :     36 Months",
                                        "Annual P. Rate :  5.  %", "Sales Tax Rate  : 0. %",
                                        "Monthly Payment :    298.47", "Extra Cost at End  : 0.",
                                        "Total Payment : 10,744.92"}));
}

TEST_F(LeaseWindow, PrintsTheDetailLeaseWithTheTaxAndTheActualRate)
{
    detailExample();
    enter(w().txtExtra, "1500");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const ui::Page& page = d.printDevice.documents[0].pages[0];
    EXPECT_EQ(printedLines(page),
              (std::vector<std::string>{"Vantorel", "-   Lease  -  " + std::string(10, ' ') + "(with Details) ",
                                        "Price :    20,000.",
                                        "Other Costs :    500.", "Cash Buying Costs :    20,500.",
                                        "(Sales Tax = 1,200. not included. )",
                                        "Residual Value (end-buying price) :    8,000.", "Down Payment :   2,000.",
                                        "Rebate + Trade in :   1,000.", "Total Lease Amount :   10,583.49",
                                        "Period :  36 Months", "Annual P. Rate :  5. %", "Sales Tax Rate  :  6. %",
                                        "Monthly Payment :   334.83", "Extra Cost at End  : 1,500.",
                                        "Total Payment : 13,553.88",
                                        "(Actual interest rate :  17.2026 % with Extra Cost at End.)"}));
    for (const auto& t : testsupport::texts(page))
        if (t.text.starts_with("(Actual")) {
            EXPECT_EQ(t.size, 11);
        }

    // No tax, no extra cost: neither line.
    enter(w().txtTaxRate, "0");
    enter(w().txtExtra, "0");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 2u);
    const auto lines = printedLines(d.printDevice.documents[1].pages[0]);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("(Sales"); }), 0);
    EXPECT_EQ(lines.back(), "Total Payment : " + w().lblSum.Caption());
    EXPECT_EQ(lines[lines.size() - 4], "Sales Tax Rate  :  0. %");
}

// ---- anything a user may do ----

using LeaseRandomUser = testsupport::Seeded<LeaseWindow>;

TEST_P(LeaseRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(
        d, GetParam(),
        {"abc", "-5", "", " ", "1,234.5", "1e40", "1e28", "79228162514264337593543950335", "0", "150", "200", "12",
         "100", "10000", "20000", "8000", "-500", "6", "임대"},
        {" Please Enter Numbers Only ! ", " Please Enter Positive Number ! ",
         " Amount too Large ! Please Enter a smaller Number ! ",
         " Result too Large ! Please Enter a smaller Amount, Rate or Term ! ", "Must be Numeric Value",
         " 0  -  150 %  here !  ", " Print out ??? ", "Amount is less than OTHER COSTS ! ",
         "Amount is less than DOWN PAYMENT ! ", "PRICE is less than OTHER COSTS ! ", "PRICE is less than DOWN PAYMENT ! ",
         "LEASE COST is mores than PRICE ! ", "Residual Value is more than PRICE ! ",
         "LEASE DOWN PAYMENT is more than PRICE ! ", "REBATE is more than PRICE ! ",
         "Extra Money is more than Lease Amount ! "});
    // Types into any of the boxes, then moves to `then` (or stays).
    auto typeAny = [&](ui::Control* then) {
        frmAuto& a = w();
        user.type({&a.txtAmountAA, &a.txtPrice, &a.txtCost, &a.txtResidual, &a.txtDown, &a.txtRebate, &a.txtTaxRate,
                   &a.txtExtra, &a.txtRate},
                  then);
    };
    auto type = [&] { typeAny(&w().cmdCalculate); };
    auto reopen = [&] { user.reopen(w()); };
    user.run(
        2000,
        {type, type, type, [&] { user.scroll({&w().scrRate, &w().scrYear, &w().scrMonth}, false); },
         [&] {
             frmAuto& a = w();
             user.click({&a.cmdCalculate, &a.cmdClear, &a.cmdPrint, &a.optSimple, &a.optDetail, &a.lblRate});
         },
         [&] {
             typeAny(nullptr);
             d.keyPress(w(), ui::keys::Return);
         },
         reopen, reopen},
        [&] {
            frmAuto& a = w();
            ASSERT_TRUE(a.Loaded());
            ASSERT_GE(a.TermMonths, 1);
            ASSERT_LE(a.TermMonths, 600);
            ASSERT_EQ(a.scrMonth.Value(), a.TermMonths);
            ASSERT_GE(a.AnnualRate, 0);
            ASSERT_LE(a.AnnualRate, 1.5);
            ASSERT_NE(a.frmSimple.Visible(), a.frmDetail.Visible());
            ASSERT_EQ(a.frmDetail.Visible(), a.optDetail.Value());
            // A payment only for a lease amount above 0.
            if (!a.lblPay.Caption().empty()) {
                ASSERT_GT(a.LeaseAmount, 0);
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, LeaseRandomUser, testsupport::seeds(), testsupport::seedName);
