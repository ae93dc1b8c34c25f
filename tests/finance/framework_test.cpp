// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared input framework: the rate box and slider, the term sliders, the amount boxes and
// their messages, seen through the annuity window and through a window with other settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/framework.h"
#include "finance_fixture.h"
#include "numeric/format.h"
#include "shell/frmAbout.h"
#include "shell/windows.h"
#include "shell/frmMain.h"
#include "shell/placement.h"

using finance::frmAnnuity;
using financetest::AnnuityWindow;
using ui::Message;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

Message error(const std::string& text)
{
    return Message{text, "Vantorel", MsgIcon::Exclamation, MsgButtons::OK};
}

const std::string NumbersOnly = " Please Enter Numbers Only ! ";
const std::string PositiveOnly = " Please Enter Positive Number ! ";
const std::string TooLarge = " Amount too Large ! Please Enter a smaller Number ! ";
const std::string RateNotNumeric = "Must be Numeric Value";
const std::string AnnuityRange = " 0  -  150 %  here !  ";

}  // namespace

// ---- opening ----

TEST_F(AnnuityWindow, OpensWithTheFocusInAnEmptyRateBoxAndTheDesignTerm)
{
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    EXPECT_EQ(w().txtRate.Text(), "");
    EXPECT_EQ(w().lblYears.Caption(), "3");
    EXPECT_EQ(w().lblMonth.Caption(), "0");
    EXPECT_EQ(w().TermMonths, 36);
    EXPECT_EQ(w().lblAAA.Caption(), " Base ");
    EXPECT_EQ(w().lblPPP.Caption(), " Base ");
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.1);
    EXPECT_EQ(w().AmountFormat, "###,###,###,###,##0.##");

    // Leaving the box fills it from the slider, after a leading blank.
    d.focus(w().scrYear);
    EXPECT_EQ(w().txtRate.Text(), " 10.00");
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.1);
    EXPECT_DOUBLE_EQ(w().RateFactor, 1 + 0.1 / 12);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(AnnuityWindow, OpensBelowTheLauncher)
{
    testsupport::TestDesktop desk;
    shell::registerShellWindows(desk.desktop);
    finance::registerFinanceWindows(desk.desktop);
    desk.desktop.show("frmMain");
    auto& launcher = *desk.desktop.form<shell::frmMain>("frmMain");
    desk.click(launcher.cmdInstall);
    auto* annuity = desk.desktop.form<frmAnnuity>("frmAnnuity");
    ASSERT_NE(annuity, nullptr);
    ASSERT_TRUE(annuity->Loaded());
    EXPECT_EQ(annuity->Top(), launcher.Height() + 360);
    EXPECT_EQ(annuity->Caption(), "  Annuity /  Installment Savings" + std::string(26, ' ') + "연금/적금");

    // A second click only brings it forward: what was typed stays.
    desk.type(annuity->txtPay, "100", &annuity->cmdCalculate);
    desk.click(launcher.cmdInstall);
    EXPECT_EQ(annuity->txtPay.Text(), "100.");
}

// ---- the rate box ----

struct TypedRate {
    const char* typed;
    const char* shown;
    double rate;
    int slider;
};

TEST_F(AnnuityWindow, ATypedRateIsShownToFiveDecimalsAndMovesTheSliderWithoutASecondReading)
{
    const TypedRate cases[] = {
        {"7.1234567", "7.12346", 0.0712346, 1425},  // 1424.692 slider positions
        {"45", "45.00", 0.45, 5999},                // beyond the slider: held at 5999, the rate stays
        {"150", "150.00", 1.5, 5999},
        {"0", "0.00", 0.0, 10},
        {"0.001", "0.001", 0.00001, 10},
        {"0.0000001", "0.00", 0.0, 10},  // below the box's places: a rate of 0
        {" 12 ", "12.00", 0.12, 2400},
        {"1e1", "10.00", 0.1, 2000},
        {"0.07125", "0.07125", 0.0007125, 14},  // 14.25 positions, to the even 14
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rate(c.typed);
        EXPECT_EQ(w().txtRate.Text(), c.shown);
        EXPECT_NEAR(w().AnnualRate, c.rate, 1e-15);
        EXPECT_NEAR(w().RateFactor, 1 + c.rate / 12, 1e-15);
        EXPECT_EQ(w().scrRate.Value(), c.slider);
        EXPECT_EQ(w().RateBusy, 0);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(AnnuityWindow, TheRateSliderReadsInStepsOfOneTwentyThousandthAndZeroAtItsLowestPosition)
{
    const struct {
        int position;
        const char* shown;
        double rate;
    } cases[] = {{9, " 0.00", 0.0}, {10, " 0.05", 0.0005}, {2000, " 10.00", 0.1}, {1425, " 7.125", 0.07125},
                 {6000, " 30.00", 0.3}, {11, " 0.055", 0.00055}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        d.scroll(w().scrRate, c.position);
        EXPECT_EQ(w().txtRate.Text(), c.shown);
        EXPECT_DOUBLE_EQ(w().AnnualRate, c.rate);
        EXPECT_DOUBLE_EQ(w().MonthlyRate, c.rate / 12);
    }
}

struct RefusedRate {
    const char* typed;
    std::string message;
};

TEST_F(AnnuityWindow, ARefusedRateShowsItsMessageAndTheRateComesFromTheSliderAgain)
{
    const RefusedRate cases[] = {
        {"151", AnnuityRange},
        {"-5", AnnuityRange},
        {"150.001", AnnuityRange},
        // Above 150 % as an exact decimal, though 1.5 as the nearest double.
        {"150.00000000000001", AnnuityRange},
        {"150.0000000000000000000000001", AnnuityRange},
        {"1e40", AnnuityRange},   // beyond the exact decimal: refused as out of range
        {"-1e40", AnnuityRange},
        {"123456789012345678901234567890", AnnuityRange},
    };
    d.scroll(w().scrRate, 2400);
    deposit("100");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.dialogs.messages.clear();
        rate(c.typed);
        EXPECT_EQ(d.messages(), std::vector<Message>{error(c.message)});
        // The box took the focus back; the computation that followed read the slider.
        EXPECT_EQ(w().ActiveControl(), &w().txtRate);
        EXPECT_EQ(w().txtRate.Text(), " 12.00");
        EXPECT_DOUBLE_EQ(w().AnnualRate, 0.12);
        EXPECT_EQ(w().scrRate.Value(), 2400);
        EXPECT_EQ(w().txtAmount.Text(), "4,350.76");
    }
}

TEST_F(AnnuityWindow, ARateThatIsNotANumberKeepsTheRateInUseUntilTheBoxIsLeftEmpty)
{
    rate("12");
    deposit("100");
    for (const char* typed : {"abc", "12a", " ", "1e400", "5%"}) {
        SCOPED_TRACE(typed);
        d.dialogs.messages.clear();
        rate(typed);
        EXPECT_EQ(d.messages(), std::vector<Message>{error(RateNotNumeric)});
        EXPECT_EQ(w().ActiveControl(), &w().txtRate);
        EXPECT_EQ(w().txtRate.Text(), "");
        EXPECT_DOUBLE_EQ(w().AnnualRate, 0.12);
        EXPECT_EQ(w().txtAmount.Text(), "4,350.76");
    }
    // Leaving the empty box takes the slider's rate, which the typed 12 % had moved to 2400.
    d.focus(w().cmdCalculate);
    EXPECT_EQ(w().txtRate.Text(), " 12.00");
    EXPECT_EQ(d.messages().size(), 1u);
}

TEST_F(AnnuityWindow, LeavingARefusedRateForAnAmountBoxLeavesThatBoxAlone)
{
    deposit("100");
    d.dialogs.messages.clear();
    d.type(w().txtRate, "abc", &w().txtAmount);
    EXPECT_EQ(d.messages(), std::vector<Message>{error(RateNotNumeric)});
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    // The future amount box never had the focus: it did not become the base.
    EXPECT_EQ(w().lblPPP.Caption(), " Base ");
    EXPECT_EQ(w().lblAAA.Caption(), "");
    EXPECT_EQ(w().txtPay.Text(), "100.");
}

TEST_F(AnnuityWindow, EnterInTheRateBoxMovesToTheYearSliderAndLeavingReadsTheRate)
{
    d.type(w().txtRate, "12");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().scrYear);
    EXPECT_EQ(w().txtRate.Text(), "12.00");
    EXPECT_DOUBLE_EQ(w().AnnualRate, 0.12);
}

// ---- the amount boxes ----

TEST_F(AnnuityWindow, ClickingIntoAnAmountBoxEmptiesBothAndMakesItTheBlueBase)
{
    deposit("100");
    ASSERT_EQ(w().txtAmount.Text(), "4,213.");
    d.focus(w().txtAmount);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().txtPay.Text(), "");
    EXPECT_EQ(w().lblSum.Caption(), "");
    EXPECT_EQ(w().txtAmount.ForeColor(), 0xFF0000u);
    EXPECT_EQ(w().lblAAA.Caption(), " Base ");
    EXPECT_EQ(w().lblPPP.Caption(), "");
    EXPECT_EQ(w().Payment, 0);
    EXPECT_EQ(w().FutureAmount, 0);
    // Leaving it empty stores 0 and shows "0.".
    d.focus(w().cmdCalculate);
    EXPECT_EQ(w().txtAmount.Text(), "0.");
    EXPECT_EQ(w().txtAmount.ForeColor(), 0u);
    EXPECT_EQ(w().txtPay.Text(), "0.");
    EXPECT_TRUE(d.messages().empty());

    // The captions and markers take the focus to their boxes.
    d.click(w().lblPay);
    EXPECT_EQ(w().ActiveControl(), &w().txtPay);
    d.click(w().lblAAA);
    EXPECT_EQ(w().ActiveControl(), &w().txtAmount);
    d.click(w().lblPPP);
    EXPECT_EQ(w().ActiveControl(), &w().txtPay);
    d.click(w().lblAmount);
    EXPECT_EQ(w().ActiveControl(), &w().txtAmount);
    d.click(w().lblRate);
    EXPECT_EQ(w().ActiveControl(), &w().txtRate);
}

TEST_F(AnnuityWindow, TypedAmountsAreStoredAsExactDecimalsAndShownWithThePattern)
{
    const struct {
        const char* typed;
        const char* exact;
        const char* shown;
    } cases[] = {
        {"1,234.5", "1234.5", "1,234.5"},  // Val reads 1, the full conversion 1234.5
        {"100", "100", "100."},
        {" 12 ", "12", "12."},
        {"1e3", "1000", "1,000."},
        {"0.005", "0.005", "0.01"},
        {"0.1234567890123456789", "0.1234567890123456789", "0.12"},
        {"79228162514264337593543950335", "79228162514264337593543950335",
         "79,228,162,514,264,337,593,543,950,335."},
        {"", "0", "0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        deposit(c.typed);
        ASSERT_EQ(w().Payment.type(), numeric::Variant::Type::Decimal);
        EXPECT_EQ(w().Payment.toDecimal()->toString(), c.exact);
        EXPECT_EQ(w().txtPay.Text(), c.shown);
        EXPECT_EQ(w().txtPay.ForeColor(), 0u);
    }
    // Only the future amount of the largest deposit is beyond the decimal, and says so.
    EXPECT_EQ(d.messageTexts(),
              std::vector<std::string>{" Result too Large ! Please Enter a smaller Amount, Rate or Term ! "});
}

struct RefusedAmount {
    const char* typed;
    std::string message;
};

class RefusedAmounts : public AnnuityWindow, public ::testing::WithParamInterface<RefusedAmount> {};

TEST_P(RefusedAmounts, ShowTheirMessageAndChangeNothingElse)
{
    const auto& c = GetParam();
    rate("12");
    deposit("100");
    for (ui::TextBox* box : {&w().txtPay, &w().txtAmount}) {
        SCOPED_TRACE(box->name());
        d.dialogs.messages.clear();
        enter(*box, c.typed);
        EXPECT_EQ(d.messages(), std::vector<Message>{error(c.message)});
        EXPECT_EQ(w().ActiveControl(), box);
        EXPECT_EQ(box->Text(), "");
        // Nothing stored and nothing computed: both amounts as the box's focus left them.
        EXPECT_EQ(w().Payment, 0);
        EXPECT_EQ(w().FutureAmount, 0);
        EXPECT_EQ(w().txtAmount.Text(), "");
        EXPECT_EQ(w().txtPay.Text(), "");
        EXPECT_EQ(w().lblSum.Caption(), "");
    }
    // The window stays usable.
    d.dialogs.messages.clear();
    deposit("100");
    EXPECT_EQ(w().txtAmount.Text(), "4,350.76");
    EXPECT_TRUE(d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AnnuityWindow, RefusedAmounts,
    ::testing::Values(RefusedAmount{"abc", NumbersOnly}, RefusedAmount{"12a", NumbersOnly},
                      RefusedAmount{" ", NumbersOnly}, RefusedAmount{"   ", NumbersOnly},
                      RefusedAmount{"1.2.3", NumbersOnly}, RefusedAmount{"-", NumbersOnly},
                      RefusedAmount{"-5", PositiveOnly}, RefusedAmount{"-0.01", PositiveOnly},
                      RefusedAmount{"-1,000", PositiveOnly}, RefusedAmount{"-1e40", PositiveOnly},
                      // Numbers beyond the exact decimal's range (about 7.9E+28): refused, not stored.
                      RefusedAmount{"1e40", TooLarge},
                      RefusedAmount{"123456789012345678901234567890", TooLarge},
                      RefusedAmount{"79228162514264337593543950336", TooLarge},
                      RefusedAmount{"100,000,000,000,000,000,000,000,000,000", TooLarge},
                      // Beyond even a double: no number the platform reads.
                      RefusedAmount{"1e400", NumbersOnly}));

TEST_F(AnnuityWindow, LeavingARefusedAmountForTheOtherBoxLeavesThatBoxAlone)
{
    rate("12");
    d.type(w().txtPay, "abc", &w().txtAmount);
    EXPECT_EQ(d.messages(), std::vector<Message>{error(NumbersOnly)});
    EXPECT_EQ(w().ActiveControl(), &w().txtPay);
    EXPECT_EQ(w().txtAmount.Text(), "");
    EXPECT_EQ(w().lblAAA.Caption(), "");
    EXPECT_EQ(w().lblPPP.Caption(), " Base ");
}

TEST_F(AnnuityWindow, EnterInAnAmountBoxGoesToCalculateOrToTheRateBoxWhenTheRateIsOutOfRange)
{
    d.type(w().txtPay, "100");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalculate);
    EXPECT_EQ(w().txtPay.Text(), "100.");  // leaving the box validated it
    EXPECT_EQ(w().txtAmount.Text(), "4,213.");

    // A refused rate lingers until the next computation reads the rate again.
    for (double out : {-0.01, 1.51}) {
        d.type(w().txtAmount, "500");
        w().AnnualRate = out;
        d.keyPress(w(), ui::keys::Return);
        EXPECT_EQ(w().ActiveControl(), &w().txtRate);
    }
    // Other keys go to the box unchanged.
    d.type(w().txtPay, "12");
    d.keyPress(w(), '3');
    EXPECT_EQ(w().txtPay.Text(), "123");
    EXPECT_EQ(w().ActiveControl(), &w().txtPay);
}

struct TabOut {
    ui::TextBox finance::frmAnnuity::*box;
    const char* typed;
    const char* pay;
    const char* amount;
    const char* sum;
};

TEST_F(AnnuityWindow, TabOutOfAnAmountBoxValidatesComputesAndKeepsBothAmountsAsEnterDoes)
{
    const TabOut cases[] = {
        {&frmAnnuity::txtPay, "100", "100.", "4,350.76", "3,600."},
        {&frmAnnuity::txtAmount, "10000", "229.84", "10,000.", "8,274.24"},
    };
    rate("12");
    for (const auto& c : cases)
        for (bool forward : {true, false}) {
            ui::TextBox& box = w().*c.box;
            SCOPED_TRACE(box.name() + (forward ? " Tab" : " Shift+Tab"));
            ui::Control* next = financetest::tabNeighbour(w(), box, forward);
            ASSERT_NE(next, nullptr);
            d.type(box, c.typed);
            ui::input::tab(w(), !forward);
            EXPECT_EQ(w().ActiveControl(), next);
            EXPECT_EQ(w().txtPay.Text(), c.pay);
            EXPECT_EQ(w().txtAmount.Text(), c.amount);
            EXPECT_EQ(w().lblSum.Caption(), c.sum);
        }
    // Forward from the deposit, at the top, Tab passes into the rate below it.
    EXPECT_EQ(financetest::tabNeighbour(w(), w().txtPay, true), &w().txtRate);
    EXPECT_TRUE(d.messages().empty());
}

// ---- the term ----

struct TermStep {
    const char* what;
    int startMonths;   // set with the month slider
    bool clearFirst;   // Clear after the months were set
    int yearSlider;    // then the year slider moves here
    int years, months, term, yearValue;
};

TEST_F(AnnuityWindow, TheYearSliderDropsTheMonthsAndKeepsTheMonthSliderInStep)
{
    const TermStep cases[] = {
        {"one step down from 5 years 3 months", 63, false, 4, 5, 0, 60, 5},
        {"two steps down from 5 years 3 months", 63, false, -1, 4, 0, 48, 4},
        {"a step down after Clear", 63, true, 4, 4, 0, 48, 4},
        {"a step up from 49 years 5 months", 593, false, 50, 49, 0, 588, 49},
        {"a step up from 49 years", 588, false, 50, 50, 0, 600, 50},
        {"down to 0 years", 36, false, 0, 0, 1, 1, 0},
        {"a jump down from 5 years 3 months", 63, false, 2, 2, 0, 24, 2},
        {"a step up from 5 years 3 months", 63, false, 6, 6, 0, 72, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        months(c.startMonths);
        if (c.clearFirst)
            d.click(w().cmdClear);
        if (c.yearSlider >= 0) {
            d.scroll(w().scrYear, c.yearSlider);
        } else {
            d.scroll(w().scrYear, w().scrYear.Value() - 1);
            d.scroll(w().scrYear, w().scrYear.Value() - 1);
        }
        EXPECT_EQ(w().lblYears.Caption(), std::to_string(c.years));
        EXPECT_EQ(w().lblMonth.Caption(), std::to_string(c.months));
        EXPECT_EQ(w().TermMonths, c.term);
        EXPECT_EQ(w().scrMonth.Value(), c.term);
        EXPECT_EQ(w().scrYear.Value(), c.yearValue);
        EXPECT_EQ(w().YearBusy, 0);
    }
}

TEST_F(AnnuityWindow, TheMonthSliderSetsAnyTermAndMovesTheYearSlider)
{
    EXPECT_EQ(w().scrMonth.Min(), 600);  // the top end is the largest term: the up arrow adds
    EXPECT_EQ(w().scrMonth.Max(), 1);
    const struct {
        int months, years, extra;
    } cases[] = {{1, 0, 1}, {11, 0, 11}, {12, 1, 0}, {37, 3, 1}, {599, 49, 11}, {600, 50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        months(c.months);
        EXPECT_EQ(w().TermMonths, c.months);
        EXPECT_EQ(w().TermYears, c.years);
        EXPECT_EQ(w().ExtraMonths, c.extra);
        EXPECT_EQ(w().scrYear.Value(), c.years);
        EXPECT_EQ(w().lblYears.Caption(), std::to_string(c.years));
        EXPECT_EQ(w().lblMonth.Caption(), std::to_string(c.extra));
    }
}

// ---- another window on the same framework ----

namespace {

// A window with the present-amount window's departures from the framework, each an override
// or a design number: another rate range and message, no zero rate at the slider's lowest
// positions, a longer term, its own load, Enter rules and markers, option groups in frames
// and its own name for the year label.
class PresentLike : public finance::BaseChoiceForm {
public:
    explicit PresentLike(ui::Desktop& d) : BaseChoiceForm(d, "frmProbe", {.yearCap = 100, .lowestRatePosition = 99})
    {
        setClientSize(6000, 4000);
        finance::designSlider(scrRate, 98, 6000, 20, 2000);
        finance::designSlider(scrYear, 1, 100, 1, 10);
        finance::designSlider(scrMonth, 1200, 1, 1, 120);
        optLmtd.setValue(true);
        optNow.setValue(true);
        optNow.setToolTipText(" default ");
        int tab = 0;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &txtAmount,
                                                                   &cmdCalculate, &txtPay, &cmdClear, &cmdPrint})
            c->setTabIndex(tab++);
    }

    void Form_Load() override
    {
        shell::placeBelowLauncher(*this);
        RateBusy = 0;
        PubRate();
        PubMonths();
        AmountFormat = finance::text::AmountFormat;
    }
    void PubCalc() override { ++calcs; }
    void PubClear() override
    {
        lblAAA.setCaption("Base");
        lblPPP.setCaption("Base");
        txtAmount.setText("");
        txtPay.setText("");
        First = 0;
        Second = 0;
        PubMonths();
    }
    // Enter reads the rate, then moves to Calculate.
    void txtRate_KeyPress(int& KeyAscii) override
    {
        if (KeyAscii == ui::keys::Return) {
            PubRate();
            cmdCalculate.SetFocus();
        }
    }
    // Enter in an amount box goes to the rate box below 0.01 %.
    void txtAmount_KeyPress(int& KeyAscii) override { amountEnter(KeyAscii, 0.0001); }
    void txtPay_KeyPress(int& KeyAscii) override { amountEnter(KeyAscii, 0.0001); }
    void optChoice_Click() { ++clicks; }
    void lblPresent_Click() { txtAmount.SetFocus(); }
    void lblPay_Click(int) { txtPay.SetFocus(); }

    numeric::Variant First, Second;
    int calcs = 0, clicks = 0;

    ui::Frame Lottery{*this, "Lottery", {100, 100, 2000, 800}};
    ui::OptionButton optLmtd{Lottery, "optLmtd", {100, 100, 1800, 300}, "Limited Pay.  ( Lottery...)",
                             ui::onClick(*this, &PresentLike::optChoice_Click)};
    ui::OptionButton optPerm{Lottery, "optPerm", {100, 400, 1800, 300}, "Permanent Monthly Pay",
                             ui::onClick(*this, &PresentLike::optChoice_Click)};
    ui::Frame Frame4{*this, "Frame4", {100, 1000, 2000, 800}, "1st Pay. starts : "};
    ui::OptionButton optNow{Frame4, "optNow", {100, 100, 1800, 300}, "at Beginning ",
                            ui::onClick(*this, &PresentLike::optChoice_Click)};
    ui::OptionButton optLater{Frame4, "optLater", {100, 400, 1800, 300}, "1 Month Later",
                              ui::onClick(*this, &PresentLike::optChoice_Click)};
    ui::Label lblRate{*this, "lblRate", {2200, 100, 1400, 255}, "Annual P. Rate",
                      ui::onClick(*this, &FinanceForm::lblRate_Click)};
    ui::TextBox txtRate{*this, "txtRate", {3700, 100, 1200, 400}, "",
                        ui::onGotFocus(*this, &FinanceForm::txtRate_GotFocus),
                        ui::onLostFocus(*this, &FinanceForm::txtRate_LostFocus),
                        ui::onKeyPress(*this, &PresentLike::txtRate_KeyPress)};
    ui::HScrollBar scrRate{*this, "scrRate", {2200, 600, 2700, 255}, ui::onChange(*this, &FinanceForm::scrRate_Change)};
    ui::Label lblYear{*this, "lblYear", {2200, 1000, 500, 315}, "10"};
    ui::Label lblMonth{*this, "lblMonth", {3000, 1000, 500, 315}, "0"};
    ui::HScrollBar scrYear{*this, "scrYear", {2200, 1400, 2000, 255},
                           ui::onChange(*this, &FinanceForm::scrYear_Change)};
    ui::VScrollBar scrMonth{*this, "scrMonth", {4400, 1000, 255, 700},
                            ui::onChange(*this, &FinanceForm::scrMonth_Change)};
    ui::Label lblPresent{*this, "lblPresent", {100, 2000, 1400, 255}, "Present Amount ",
                         ui::onClick(*this, &PresentLike::lblPresent_Click)};
    ui::TextBox txtAmount{*this, "txtAmount", {1600, 2000, 2000, 450}, " ",
                          ui::onGotFocus(*this, &BaseChoiceForm::txtAmount_GotFocus),
                          ui::onLostFocus(*this, &BaseChoiceForm::txtAmount_LostFocus),
                          ui::onKeyPress(*this, &PresentLike::txtAmount_KeyPress)};
    ui::Label lblAAA{*this, "lblAAA", {3700, 2000, 550, 315}, "Base",
                     ui::onClick(*this, &BaseChoiceForm::lblAAA_Click)};
    ui::Label lblPay{*this, "lblPay", {100, 2600, 1400, 255}, "Monthly  Payment", 0,
                     ui::onClick(*this, &PresentLike::lblPay_Click)};
    ui::TextBox txtPay{*this, "txtPay", {1600, 2600, 2000, 450}, " ",
                       ui::onGotFocus(*this, &BaseChoiceForm::txtPay_GotFocus),
                       ui::onLostFocus(*this, &BaseChoiceForm::txtPay_LostFocus),
                       ui::onKeyPress(*this, &PresentLike::txtPay_KeyPress)};
    ui::Label lblPPP{*this, "lblPPP", {3700, 2600, 550, 315}, "Base",
                     ui::onClick(*this, &BaseChoiceForm::lblPPP_Click)};
    ui::Button cmdCalculate{*this, "cmdCalculate", {4800, 2000, 1000, 450}, "Calculate",
                            ui::onClick(*this, &FinanceForm::cmdCalculate_Click)};
    ui::Button cmdClear{*this, "cmdClear", {4800, 2600, 1000, 450}, "Clear",
                        ui::onClick(*this, &FinanceForm::cmdClear_Click)};
    ui::Button cmdPrint{*this, "cmdPrint", {4800, 3200, 1000, 450}, "Print",
                        ui::onClick(*this, &FinanceForm::cmdPrint_Click)};

protected:
    bool rateInRange(const numeric::Decimal& rate) const override
    {
        return rate > numeric::Decimal(0) && rate <= numeric::Decimal(15) / numeric::Decimal(10);
    }
    std::string rateRangeText() const override { return " 0 < Rate <= 150% Max. here !  "; }
    double sliderRate(int position) const override { return position / 20000.0; }

    RateAndTermControls rateAndTerm() override
    {
        return {.rateBox = txtRate, .rateSlider = scrRate, .yearSlider = scrYear, .monthSlider = scrMonth,
                .yearLabel = lblYear, .monthLabel = lblMonth, .calculateButton = cmdCalculate};
    }
    BaseChoiceControls baseChoice() override
    {
        return {.firstBox = txtAmount, .secondBox = txtPay, .firstMarker = lblAAA, .secondMarker = lblPPP,
                .firstAmount = First, .secondAmount = Second};
    }
    bool hasAmountToPrint() const override { return false; }
    void printBody(ui::Printer&) override {}
};

}  // namespace

TEST(FinanceFramework, AnotherWindowsOverridesGiveItsRangesMarkersAndOptions)
{
    testsupport::TestDesktop d;
    auto& p = d.open<PresentLike>("frmProbe");
    EXPECT_EQ(p.lblYear.Caption(), "10");
    EXPECT_EQ(p.TermMonths, 120);
    EXPECT_EQ(p.scrRate.Min(), 98);
    EXPECT_EQ(testsupport::unattachedClicks(p), std::vector<std::string>{});

    // The options stand in their frames, each frame one group with its design choice, which
    // raised no Click.
    EXPECT_TRUE(p.optLmtd.Value());
    EXPECT_TRUE(p.optNow.Value());
    EXPECT_EQ(p.clicks, 0);
    d.click(p.optLater);
    EXPECT_TRUE(p.optLmtd.Value());
    EXPECT_FALSE(p.optNow.Value());
    EXPECT_EQ(p.clicks, 1);

    // The slider's lowest position is a rate, not 0; a small typed rate puts the slider at 99.
    d.scroll(p.scrRate, 98);
    EXPECT_EQ(p.txtRate.Text(), " 0.49");
    d.type(p.txtRate, "0.3", &p.cmdCalculate);
    EXPECT_EQ(p.scrRate.Value(), 99);
    EXPECT_DOUBLE_EQ(p.AnnualRate, 0.003);

    // A typed 0 % is refused here.
    d.type(p.txtRate, "0", &p.cmdCalculate);
    EXPECT_EQ(d.messages(), std::vector<Message>{error(" 0 < Rate <= 150% Max. here !  ")});
    EXPECT_DOUBLE_EQ(p.AnnualRate, 0);

    // Enter in the rate box reads the rate, then moves to Calculate.
    d.type(p.txtRate, "5");
    d.keyPress(p, ui::keys::Return);
    EXPECT_EQ(p.ActiveControl(), &p.cmdCalculate);
    EXPECT_DOUBLE_EQ(p.AnnualRate, 0.05);

    // The box that takes the focus shows "Base", the other marker nothing.
    d.focus(p.txtPay);
    EXPECT_EQ(p.lblPPP.Caption(), "Base");
    EXPECT_EQ(p.lblAAA.Caption(), "");
    // Enter goes to the rate box below its lower limit of 0.0001.
    p.AnnualRate = 0.00005;
    d.keyPress(p, ui::keys::Return);
    EXPECT_EQ(p.ActiveControl(), &p.txtRate);

    // The year cap of 100: a step up from 99 years and 5 months lands on 99 years.
    d.scroll(p.scrMonth, 1193);
    d.scroll(p.scrYear, 100);
    EXPECT_EQ(p.TermMonths, 1188);
    EXPECT_EQ(p.scrYear.Value(), 99);
}

TEST(FinanceFramework, ARefusedBoxTakesTheFocusBackBeforeTheNextBoxIsEntered)
{
    // This window does not clear its boxes at load: both still show their design blank, which
    // is no number. Leaving a refused box for the other one must not validate that one.
    testsupport::TestDesktop d;
    auto& p = d.open<PresentLike>("frmProbe");
    ASSERT_EQ(p.txtAmount.Text(), " ");
    d.type(p.txtRate, "12a", &p.txtAmount);
    d.type(p.txtPay, "abc", &p.txtAmount);
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{RateNotNumeric, NumbersOnly}));
    EXPECT_EQ(p.ActiveControl(), &p.txtPay);
    EXPECT_EQ(p.txtAmount.Text(), "");  // emptied by the clear of txtPay's focus, never validated
    EXPECT_EQ(p.lblPPP.Caption(), "Base");
    EXPECT_EQ(p.lblAAA.Caption(), "");
}

// ---- figures given out ----

// Money goes out as the amount pattern shows it: rounded half away from zero to cents, a
// double read at its 15 digits first, with two decimals and no grouping.
TEST(FinanceFramework, MoneyGoesOutAsTheCentsThePatternShows)
{
    using numeric::Decimal;
    using numeric::Variant;
    const struct {
        Variant amount;
        std::string out;
    } cases[] = {
        {*Decimal::parse("1535.2187307036756150225218413"), "1535.22"},
        {Decimal(460566), "460566.00"},
        {*Decimal::parse("0.005"), "0.01"},
        {*Decimal::parse("-0.005"), "-0.01"},
        {*Decimal::parse("-0.004999"), "0.00"},
        {*Decimal::parse("179752.00819605692944196498161"), "179752.01"},
        {*Decimal::parse("79228162514264337593543950335"), "79228162514264337593543950335.00"},
        {2.675, "2.68"},  // 2.67499999999999982236431605997495353221893310546875, shown as 2.68
        {0.1 + 0.2, "0.30"},
        {1e20, "100000000000000000000.00"},
        {Variant(12), "12.00"},
        {Variant::ofSingle(1.005f), "1.01"},
        {Variant(), ""},
        {Variant("not applied"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(finance::plainAmount(c.amount), c.out);
        if (!c.out.empty()) {
            EXPECT_EQ(ui::plainShown(numeric::Format(c.amount, "###,###,###,###,##0.00")), c.out);
        }
    }
}

// A figure that is no money: the shortest text of the double, an exact decimal's through the
// double nearest it, so no more than 17 significant digits.
TEST(FinanceFramework, AFigureGoesOutAsTheShortestTextOfItsDouble)
{
    using numeric::Decimal;
    using numeric::Variant;
    EXPECT_EQ(finance::plainFigure(*Decimal::parse("6.1234567890123456789012345")), "6.123456789012345");
    EXPECT_EQ(finance::plainFigure(*Decimal::parse("8.875")), "8.875");
    EXPECT_EQ(finance::plainFigure(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(finance::plainFigure(Variant::ofSingle(5.1f)), "5.1");
    EXPECT_EQ(finance::plainFigure(Variant()), "");
    EXPECT_EQ(finance::plainPercent(0.0725), "7.25");
}
