// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's cells: the load below the launcher, the entry rules with their messages, Enter,
// the arrow keys, the Calc. button, the enabled states and a random user.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "numeric/numeric.h"
#include "shell/frmMain.h"
#include "sumchart_fixture.h"
#include "support/seeds.h"

using namespace sumtest;

namespace {

const std::string Nines17 = "99999999999999999";

class Entries : public SumChart, public ::testing::TestWithParam<Row> {};

TEST_P(Entries, ShowTheirCellsTotalsAndMessages) { checkRow(GetParam()); }

const Row EntryRows[] = {
    {"SeventeenNinesAccepted", Mode::Auto, {{1, Nines17}}, {{1, "99,999,999,999,999,999."}},
     "99,999,999,999,999,999.", "0.", "99,999,999,999,999,999.", {}},
    {"TenToTheSeventeenTooLong", Mode::Auto, {{1, "100000000000000000"}}, {{1, ""}}, "0.", "0.", "0.",
     {msg::TooLong}},
    {"SixDecimalsAccepted", Mode::Auto, {{1, "0.000001"}}, {{1, "0.000001"}}, "0.000001", "0.", "0.000001", {}},
    {"SevenDecimalsRefused", Mode::Auto, {{1, "0.0000001"}}, {{1, ""}}, "0.", "0.", "0.", {msg::TooManyDecimals}},
    {"ElevenDigitsSixDecimals", Mode::Auto, {{1, "12345678901.123456"}}, {{1, "12,345,678,901.123456"}},
     "12,345,678,901.123456", "0.", "12,345,678,901.123456", {}},
    {"TwelveDigitsSixDecimalsTooLong", Mode::Auto, {{1, "123456789012.123456"}}, {{1, ""}}, "0.", "0.", "0.",
     {msg::TooLong}},
    {"TenToTheTwentyTooBig", Mode::Auto, {{1, "1e20"}}, {{1, ""}}, "0.", "0.", "0.", {msg::TooBig}},
    {"TenToTheNineteenPassesTheMagnitudeTest", Mode::Auto, {{1, "10000000000000000000"}}, {{1, ""}}, "0.", "0.",
     "0.", {msg::TooLong}},
    {"MinusTenToTheSeventeenFitsExactly", Mode::Auto, {{1, "-100000000000000000"}},
     {{1, "-100,000,000,000,000,000."}}, "-100,000,000,000,000,000.", "0.", "-100,000,000,000,000,000.", {}},
    {"OneBeyondRefusedByCapacity", Mode::Auto, {{1, "-100000000000000001"}}, {{1, ""}}, "0.", "0.", "0.",
     {msg::OverCapacity}},
    {"CapacityAfterTenToTheTwelve", Mode::Auto, {{1, "1000000000000"}, {2, "1.000001"}},
     {{1, "1,000,000,000,000."}, {2, ""}}, "1,000,000,000,000.", "0.", "1,000,000,000,000.", {msg::OverCapacity}},
    {"ModeTwoCapsAtTenToTheFifteen", Mode::Two, {{1, "1000000000000001"}}, {{1, ""}}, "0.00", "0.00", "0.00",
     {msg::OverCapacity}},
    {"ThirtyDigitsWithCommasTooLong", Mode::Auto, {{1, "100,000,000,000,000,000,000,000,000,000"}}, {{1, ""}},
     "0.", "0.", "0.", {msg::TooLong}},
    {"TwentyThreeBlanksEmptyTheCell", Mode::Auto, {{1, "5"}, {1, std::string(23, ' ')}}, {{1, ""}}, "0.", "0.",
     "0.", {}},
    {"TwentyFourBlanksAreText", Mode::Auto, {{1, "5"}, {1, std::string(24, ' ')}}, {{1, "5."}}, "5.", "0.", "5.",
     {msg::NumberOnly}},
    {"LettersRestoreTheOldText", Mode::Auto, {{13, "12"}, {13, "12a"}}, {{13, "12."}}, "0.", "12.", "12.",
     {msg::NumberOnly}},
    {"ZeroIsAnEmptyCell", Mode::Auto, {{1, "0"}, {13, "3"}}, {{1, ""}, {13, "3."}}, "0.", "3.", "3.", {}},
    {"GroupingCommasAndSigns", Mode::Auto, {{1, "1,234.5"}, {2, "-0.25"}, {13, "+7"}},
     {{1, "1,234.50"}, {2, "-0.25"}, {13, "7.00"}}, "1,234.25", "7.00", "1,241.25", {}},
};
INSTANTIATE_TEST_SUITE_P(SumChart, Entries, ::testing::ValuesIn(EntryRows), rowName);

TEST(SumChartWindow, OpensFromTheLauncherBelowItInTwoColumns)
{
    testsupport::TestDesktop d;
    auto& launcher = testsupport::showLauncher(d, sumchart::registerSumChartWindows);
    d.click(launcher.cmdSumm);
    auto* w = d.desktop.form<KavoSum>(KavoSum::Name);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Loaded());
    EXPECT_EQ(w->Top(), launcher.Height() + 360);
    EXPECT_EQ(w->Width(), 9380);
    EXPECT_EQ(w->Caption(), "  Kavo   Sum                     ( 17  digits )  ");
    EXPECT_EQ(w->ActiveControl(), &w->txtAAA[1]);
    for (int i = 1; i <= 36; ++i) {
        EXPECT_EQ(w->txtAAA[i].Visible(), i <= 24) << i;
        EXPECT_EQ(w->txtAAA[i].font().Size, 12) << i;
    }
    EXPECT_TRUE(w->optAuto.Value());
    EXPECT_TRUE(w->optTtl.Value());
    // An empty chart has nothing to clear, print or copy down; the first focus of a cell
    // enables Clear 1 once.
    EXPECT_FALSE(w->cmdPrint.Enabled());
    EXPECT_FALSE(w->cmdClear.Enabled());
    EXPECT_TRUE(w->cmdCcc.Enabled());
    EXPECT_FALSE(w->cmdDitto.Enabled());
    EXPECT_EQ(w->DigitWidth[1], 3);
    EXPECT_EQ(w->DigitWidth[4], 10);
    EXPECT_EQ(w->DigitWidth[19], 45);
}

TEST_F(SumChartTest, SpareBoxesAreNeverReached)
{
    for (int i : {0, 37}) {
        EXPECT_FALSE(w().txtAAA[i].reachable()) << i;
        EXPECT_FALSE(w().txtAAA[i].TabStop()) << i;
        EXPECT_FALSE(d.desktop.form(KavoSum::Name) == nullptr);
        ui::input::focus(w().txtAAA[i]);
        EXPECT_NE(w().ActiveControl(), &w().txtAAA[i]);
    }
    // The cells come first in the tab order, in index order.
    for (int i = 1; i < 24; ++i)
        EXPECT_LT(cell(i).TabIndex(), cell(i + 1).TabIndex());
    for (const ui::Control* c : w().controls()) {
        if (c->focusable() && c->TabStop() && c->name() != "txtAAA") {
            EXPECT_GT(c->TabIndex(), 36) << c->name();
        }
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, CalcStoresTheEntryAndFocusesTheNextEmptyCell)
{
    enter(1, "5");
    EXPECT_TRUE(focused(cell(2)));
    enter(3, "6");  // cell 2 stays empty: the scan starts at the left cell
    EXPECT_TRUE(focused(cell(4)));
    EXPECT_EQ(w().LastCell, 3);
    EXPECT_EQ(totalA(), "11.");
}

TEST_F(SumChartTest, CellColoursFollowTheFocusAndRefusals)
{
    d.focus(cell(1));
    EXPECT_EQ(cell(1).BackColor(), ui::colors::White);
    enter(1, "5");
    EXPECT_EQ(cell(1).BackColor(), ui::rgb(255, 255, 204));
    EXPECT_EQ(cell(3).BackColor(), 0xCCFFFFu);
    enter(2, "x");
    EXPECT_TRUE(focused(cell(2)));
    EXPECT_EQ(cell(2).BackColor(), ui::colors::White);
}

TEST_F(SumChartTest, EnterCopiesTheCellAboveAndMovesOn)
{
    d.type(cell(1), "2.5");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_TRUE(focused(cell(2)));
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(cell(2).Text(), "2.50");
    EXPECT_TRUE(focused(cell(3)));
    EXPECT_EQ(totalA(), "5.00");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, EnterCopiesTheTextAsShownInModeZero)
{
    mode(Mode::Zero);
    enter(1, "2.5");
    d.focus(cell(2));
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().CellVal[2], numeric::Decimal(3));
    EXPECT_EQ(totalA(), "6.");
}

TEST_F(SumChartTest, EnterInTheLastCellStaysOnCalc)
{
    d.type(cell(24), "1");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_TRUE(focused(w().cmdCalc));
    EXPECT_EQ(totalB(), "1.");
}

TEST_F(SumChartTest, EnterWithARefusedEntryLeavesTheFocusInTheCell)
{
    d.type(cell(1), "0.0000001");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_TRUE(focused(cell(1)));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{msg::TooManyDecimals});
    d.type(cell(1), "abc");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_TRUE(focused(cell(1)));
    EXPECT_EQ(cell(1).Text(), "");
    EXPECT_EQ(d.messageTexts().back(), msg::NumberOnly);
}

TEST_F(SumChartTest, ArrowKeysMoveThroughTheColumns)
{
    d.focus(cell(12));
    EXPECT_EQ(ui::input::keyDown(w(), ui::keys::Down), 0);  // answered: the cell reached does not take it too
    EXPECT_TRUE(focused(cell(13)));
    d.keyDown(w(), ui::keys::Up);
    EXPECT_TRUE(focused(cell(12)));
    d.keyDown(w(), ui::keys::Right);
    EXPECT_TRUE(focused(cell(24)));
    EXPECT_EQ(ui::input::keyDown(w(), ui::keys::Right), ui::keys::Right);  // two columns: no further
    EXPECT_TRUE(focused(cell(24)));
    d.keyDown(w(), ui::keys::Down);
    EXPECT_TRUE(focused(w().cmdCalc));
    d.focus(cell(20));
    d.keyDown(w(), ui::keys::Left);
    EXPECT_TRUE(focused(cell(8)));
    d.keyDown(w(), ui::keys::Left);
    EXPECT_TRUE(focused(cell(8)));
    d.focus(cell(1));
    d.keyDown(w(), ui::keys::Up);
    EXPECT_TRUE(focused(cell(1)));
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, RightWithNoCurrentCellGoesToCellTwelve)
{
    for (int i = 1; i <= 24; ++i)
        enter(i, "1");
    EXPECT_EQ(w().CurCell, 0);
    EXPECT_TRUE(focused(w().cmdCalc));
    d.keyDown(w(), ui::keys::Right);
    EXPECT_TRUE(focused(cell(12)));
}

TEST_F(SumChartTest, UpAndDownRefuseText)
{
    d.type(cell(5), "4");
    d.type(cell(5), "4x");
    d.keyDown(w(), ui::keys::Down);
    EXPECT_TRUE(focused(cell(5)));
    EXPECT_EQ(cell(5).Text(), "");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{msg::NumberOnly});
}

TEST_F(SumChartTest, AnArrowRunsTheLeaveRules)
{
    d.type(cell(3), "0.0000001");
    d.keyDown(w(), ui::keys::Down);
    EXPECT_TRUE(focused(cell(3)));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{msg::TooManyDecimals});
}

TEST_F(SumChartTest, DittoAndClearOneFollowTheFocusedCell)
{
    enter(1, "5");  // now cell 2 under a filled cell
    EXPECT_TRUE(w().cmdDitto.Enabled());
    EXPECT_FALSE(w().cmdCcc.Enabled());
    d.focus(cell(1));
    EXPECT_FALSE(w().cmdDitto.Enabled());
    EXPECT_TRUE(w().cmdCcc.Enabled());
    d.focus(cell(13));
    EXPECT_FALSE(w().cmdDitto.Enabled());
    enter(12, "1");
    d.focus(cell(13));
    EXPECT_TRUE(w().cmdDitto.Enabled());
    d.focus(w().cmdCalc);
    EXPECT_FALSE(w().cmdDitto.Enabled());
}

TEST_F(SumChartTest, ClearAllAndPrintFollowTheRecalculation)
{
    enter(1, "5");
    EXPECT_TRUE(w().cmdClear.Enabled());
    EXPECT_TRUE(w().cmdPrint.Enabled());
    enter(1, "");
    EXPECT_FALSE(w().cmdClear.Enabled());
    EXPECT_FALSE(w().cmdPrint.Enabled());
}

TEST_F(SumChartTest, ReopenedChartShowsItsValuesAgain)
{
    enter(1, "1.5");
    enter(14, "2");
    d.closeBox(w());
    EXPECT_FALSE(w().Loaded());
    d.desktop.show(KavoSum::Name);
    EXPECT_EQ(cell(1).Text(), "1.50");
    EXPECT_EQ(cell(14).Text(), "2.00");
    EXPECT_EQ(bottom(), "3.50");
}

TEST_F(SumChartTest, ReopenedWithOnlyHiddenValuesShowsAnEmptyChart)
{
    w().CellVal[30] = 4;  // left in the third column by an earlier opening
    d.closeBox(w());
    d.desktop.show(KavoSum::Name);
    EXPECT_EQ(bottom(), "");
    d.click(w().cmdCalc);
    EXPECT_EQ(w().lblAmt[3].Caption(), "4.");
    EXPECT_EQ(w().SumCC, numeric::Decimal(4));
}

// A random user types, enters, moves and switches modes; after every step the stored values
// keep within the entry rules, the cells show their values and the totals add them up.
using ChartRandomUser = testsupport::Seeded<SumChartTest>;

TEST_P(ChartRandomUser, KeepsTheChartConsistent)
{
    std::mt19937 rng(GetParam());
    const std::vector<std::string> texts = {"",  "0",     "1",        "2.5",      "-2.5", "1.005", "0.004", "0.0000001",
                                            "7", "1e20",  "abc",      "   ",      "1,234.5", Nines17, "-0.000001",
                                            "123456789012.5", "100,000,000,000,000,000,000,000,000,000",
                                            "99999999999.999999", "12e3", "-100000000000000000"};
    const std::set<std::string> allowed = {msg::NumberOnly, msg::TooBig, msg::TooManyDecimals, msg::TooLong,
                                           msg::OverCapacity};
    ui::OptionButton* options[] = {&w().optAuto, &w().optZero, &w().optTwo, &w().optFull, &w().optTtl, &w().optBal};
    const int keys[] = {ui::keys::Up, ui::keys::Down, ui::keys::Left, ui::keys::Right};
    for (int step = 0; step < testsupport::actions(1500); ++step) {
        switch (rng() % 6) {
        case 0:
        case 1: {
            const int row = 1 + static_cast<int>(rng() % 24);
            d.type(cell(row), texts[rng() % texts.size()]);
            break;
        }
        case 2:
            d.keyPress(w(), ui::keys::Return);
            break;
        case 3:
            d.keyDown(w(), keys[rng() % 4]);
            break;
        case 4:
            d.click(*options[rng() % 6]);
            break;
        default:
            d.click(w().cmdCalc);
            break;
        }
        ASSERT_TRUE(w().Loaded());
        numeric::Decimal sumA, sumB;
        for (int k = 1; k <= 24; ++k) {
            const numeric::Decimal& v = w().CellVal[k];
            ASSERT_TRUE(v.ok());
            ASSERT_LE(w().DecCount[k], 6);
            ASSERT_TRUE(v < numeric::Decimal(100000000000000000) || v.isZero());
            ASSERT_TRUE(v >= -numeric::Decimal(100000000000000000));
            (k <= 12 ? sumA : sumB) += w().ShowVal[k];
        }
        ASSERT_EQ(sumA, w().SumAA) << step;
        ASSERT_EQ(sumB, w().SumBB) << step;
        // Every cell but the one being typed into shows its value.
        for (int k = 1; k <= 24; ++k) {
            if (w().ActiveControl() == &cell(k))
                continue;
            const auto shown = numeric::CDec(cell(k).Text());
            if (w().CellVal[k].isZero())
                ASSERT_EQ(cell(k).Text(), "") << step << " cell " << k;
            else
                ASSERT_TRUE(shown && *shown == w().ShowVal[k]) << step << " cell " << k << " " << cell(k).Text();
        }
    }
    for (const auto& text : d.messageTexts())
        EXPECT_EQ(allowed.count(text), 1u) << text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChartRandomUser, testsupport::seeds(), testsupport::seedName);

}  // namespace

// A text that is not a number, "30*2", is refused as soon as the cell is left, whichever way
// the user leaves it: the message, the cell's text from before back, the focus back in the
// cell and nothing stored. The number then typed there stays through every later Calc.
TEST_F(SumChartTest, ACalculationTypedIntoACellIsRefusedAsItIsLeftAndANumberThenTypedStays)
{
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"a click on the next cell", [&] { d.click(cell(3)); }},
        {"a click on the other column", [&] { d.click(cell(14)); }},
        {"Tab", [&] { ui::input::tab(w()); }},
        {"Enter", [&] { d.keyPress(w(), ui::keys::Return); }},
        {"Down", [&] { d.keyDown(w(), ui::keys::Down); }},
        {"Up", [&] { d.keyDown(w(), ui::keys::Up); }},
        {"Right", [&] { d.keyDown(w(), ui::keys::Right); }},
        {"a decimal mode", [&] { mode(Mode::Two); }},
        {"Calc.", [&] { d.click(w().cmdCalc); }},
    };
    enter(1, "5");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        d.dialogs.messages.clear();
        d.type(cell(2), "30*2");
        way.leave();
        EXPECT_EQ(d.messageTexts(), std::vector<std::string>{msg::NumberOnly});
        EXPECT_EQ(cell(2).Text(), "");
        EXPECT_TRUE(focused(cell(2)));
        EXPECT_TRUE(w().CellVal[2].isZero());
        // The number typed instead is stored and shown, and Calc. keeps it.
        d.dialogs.messages.clear();
        enter(2, "60");
        d.click(w().cmdCalc);
        d.click(w().cmdCalc);
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(w().CellVal[2], numeric::Decimal(60));
        EXPECT_FALSE(cell(2).Text().empty());
        EXPECT_EQ(numeric::Val(cell(2).Text()), 60.0);
        enter(2, "");  // empty again for the next way
        mode(Mode::Auto);
    }
}
