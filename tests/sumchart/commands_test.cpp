// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's commands: Exit and Clear All with their questions, Clear 1, Copy of the bottom
// line and Ditto, each through the clicks a user makes.
#include <gtest/gtest.h>

#include "numeric/numeric.h"
#include "sumchart_fixture.h"

using namespace sumtest;

namespace {

const ui::Message Question(const std::string& text, ui::MsgResult defaultAnswer = ui::MsgResult::Yes)
{
    return {text, " Kavo Sum", ui::MsgIcon::None, ui::MsgButtons::YesNo, defaultAnswer};
}

TEST_F(SumChartTest, EveryButtonAndOptionHasItsHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

TEST_F(SumChartTest, ExitAsksFirstAndCloses)
{
    enter(1, "5");
    answer(ui::MsgResult::Yes);
    d.click(w().cmdExit);
    // Staying is the default answer.
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{Question(msg::ExitQuestion, ui::MsgResult::No)});
    EXPECT_FALSE(w().Loaded());
    EXPECT_EQ(w().CellVal[1], numeric::Decimal(5));  // the values outlive the close
    d.desktop.show(KavoSum::Name);
    EXPECT_EQ(cell(1).Text(), "5.");
}

TEST_F(SumChartTest, ExitAnsweredNoGoesToTheFirstEmptyCell)
{
    enter({{1, "5"}, {2, "6"}});
    d.click(w().cmdExit);
    EXPECT_TRUE(w().Loaded());
    EXPECT_TRUE(focused(cell(3)));
    for (int i = 3; i <= 24; ++i)
        enter(i, "1");
    d.click(w().cmdExit);
    EXPECT_TRUE(focused(w().cmdCalc));
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(SumChartTest, ClearAllAsksAndEmptiesEverySlot)
{
    sign(ABCFull);
    enter({{1, "5"}, {13, "2"}, {30, "7"}});
    sign(Plus);  // the third column's value is hidden now, and still held
    EXPECT_EQ(w().lblAns[1].Caption(), "7.");
    d.click(w().cmdClear);  // No
    EXPECT_EQ(w().CellVal[1], numeric::Decimal(5));
    EXPECT_TRUE(focused(cell(2)));
    answer(ui::MsgResult::Yes);
    d.click(w().cmdClear);
    EXPECT_EQ(d.messages(), (std::vector<ui::Message>{Question(msg::ClearQuestion), Question(msg::ClearQuestion)}));
    for (int s = 0; s < KavoSum::Slots; ++s) {
        EXPECT_TRUE(w().CellVal[static_cast<size_t>(s)].isZero()) << s;
        EXPECT_TRUE(w().ShowVal[static_cast<size_t>(s)].isZero()) << s;
        EXPECT_EQ(w().PrintPad[static_cast<size_t>(s)], 0) << s;
    }
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(w().lblAmt[c].Caption(), "") << c;
    EXPECT_EQ(w().lblAns[1].Caption(), "");
    EXPECT_EQ(cell(1).Text(), "");
    EXPECT_TRUE(focused(cell(1)));
    EXPECT_FALSE(w().cmdClear.Enabled());
    EXPECT_FALSE(w().cmdPrint.Enabled());
    EXPECT_TRUE(w().optSign[Plus].Value());  // the modes stay
}

TEST_F(SumChartTest, ClearOneEmptiesTheCellBeingEdited)
{
    enter({{1, "5"}, {2, "6"}, {3, "7"}});
    d.type(cell(3), "8");
    d.click(w().cmdCcc);  // the leave rules store 8 first
    EXPECT_EQ(cell(3).Text(), "");
    EXPECT_TRUE(w().CellVal[3].isZero());
    EXPECT_EQ(totalA(), "11.");
    EXPECT_TRUE(focused(cell(3)));
    d.focus(cell(1));
    d.click(w().cmdCcc);
    EXPECT_EQ(totalA(), "6.");
    EXPECT_TRUE(focused(cell(1)));
    EXPECT_TRUE(d.messages().empty());
}

// The cell left last lies in a third column that is hidden again: no cell is the user's
// pick, so nothing is cleared, cell 24 least of all.
TEST_F(SumChartTest, ClearOneAfterTheThirdColumnWentAwayClearsNothing)
{
    enter(24, "9");
    sign(ABCFull);
    enter(30, "4");
    d.focus(cell(30));  // a filled cell: Clear 1 is enabled
    sign(No);
    EXPECT_EQ(w().LastCell, 30);
    EXPECT_TRUE(focused(w().cmdCalc));
    ASSERT_TRUE(w().cmdCcc.Enabled());
    d.click(w().cmdCcc);
    EXPECT_EQ(w().CellVal[24], numeric::Decimal(9));
    EXPECT_EQ(w().CellVal[30], numeric::Decimal(4));
    EXPECT_EQ(totalB(), "9.");
    EXPECT_EQ(w().LastCell, 30);
}

struct CopyCase {
    const char* name;
    Sign sign;
    bool balance;
    const char* copied;
};

TEST_F(SumChartTest, CopyPutsTheBottomLineAsShown)
{
    const CopyCase cases[] = {
        {"balance", No, true, "-50."},   {"total", No, false, "250."},       {"sumRelation", Plus, false, "250."},
        {"product", Times, false, ""},   {"quotient", AOverB, true, ""},     {"threeColumnsBalance", ABCFull, true, ""},
        {"threeColumnsTotal", ABCFull, false, "250."},
    };
    enter({{1, "100"}, {13, "150"}});
    for (const CopyCase& c : cases) {
        sign(c.sign);
        d.click(c.balance ? w().optBal : w().optTtl);
        d.clipboard.text = "old";
        d.click(w().cmdCopyD);
        EXPECT_EQ(d.clipboard.text, c.copied) << c.name;
        EXPECT_EQ(w().txtCopyD.Text(), c.copied) << c.name;
        EXPECT_TRUE(focused(w().cmdCopyD)) << c.name;
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, CopyKeepsTheGroupingOfALargeBalance)
{
    enter({{1, "1234567.5"}, {13, "2000000"}});
    d.click(w().optBal);
    d.click(w().cmdCopyD);
    EXPECT_EQ(d.clipboard.text, "-765,432.50");
}

struct DittoCase {
    const char* name;
    Mode mode;
    Typed typed;
    int target;       // the cell focused before Ditto is clicked
    const char* typedThere;  // typed into it first, or nullptr
    int copiedTo;     // the cell that takes the value above, 0 for none
    numeric::Decimal value;
    const char* shown;
    int focusAfter;   // a cell, or 0 for the Calc. button
};

TEST_F(SumChartTest, DittoRepeatsTheStoredValueAbove)
{
    const DittoCase cases[] = {
        // The stored value, not the text as shown: 2.5 shown as 3 is copied as 2.5.
        {"modeZeroCopiesTheStoredValue", Mode::Zero, {{1, "2.5"}}, 2, nullptr, 2, numeric::Decimal(25) / 10, "3.", 3},
        {"cellThirteenTakesCellTwelve", Mode::Auto, {{12, "7"}}, 13, nullptr, 13, 7, "7.", 14},
        {"lastInputCellEndsOnCalc", Mode::Auto, {{23, "8"}}, 24, nullptr, 24, 8, "8.", 0},
        {"typedFirstIsStoredFirst", Mode::Auto, {{1, "1"}}, 2, "5", 0, 5, "5.", 2},
    };
    for (const DittoCase& c : cases) {
        SumChart chart;
        if (c.mode != Mode::Auto)
            chart.mode(c.mode);
        chart.enter(c.typed);
        if (c.typedThere)
            chart.d.type(chart.cell(c.target), c.typedThere);
        else
            chart.d.focus(chart.cell(c.target));
        ASSERT_TRUE(chart.w().cmdDitto.Enabled()) << c.name;
        chart.d.click(chart.w().cmdDitto);
        EXPECT_EQ(chart.w().CellVal[static_cast<size_t>(c.target)], c.value) << c.name;
        EXPECT_EQ(chart.cell(c.target).Text(), c.shown) << c.name;
        if (c.copiedTo) {
            EXPECT_EQ(chart.w().DecCount[static_cast<size_t>(c.copiedTo)],
                      chart.w().DecCount[static_cast<size_t>(c.copiedTo - 1)]) << c.name;
        }
        const ui::Control& expected =
            c.focusAfter ? static_cast<ui::Control&>(chart.cell(c.focusAfter)) : chart.w().cmdCalc;
        EXPECT_TRUE(chart.focused(expected)) << c.name;
        EXPECT_TRUE(chart.d.messages().empty()) << c.name;
    }
}

// The first cell of an empty chart has nothing above it to copy: Ditto is unavailable there,
// on screen and to the keyboard alike.
TEST_F(SumChartTest, DittoIsUnavailableWithNothingAbove)
{
    SumChart chart;
    chart.d.focus(chart.cell(2));
    chart.d.focus(chart.cell(1));
    EXPECT_FALSE(chart.w().cmdDitto.Enabled());
    chart.d.click(chart.w().cmdDitto);
    EXPECT_TRUE(chart.w().CellVal[1].isZero());
    EXPECT_EQ(chart.cell(1).Text(), "");
}

TEST_F(SumChartTest, DittoInTheThirdColumnTakesTheCellAbove)
{
    sign(ABCFull);
    enter(24, "3");
    d.focus(cell(25));
    EXPECT_TRUE(w().cmdDitto.Enabled());
    d.click(w().cmdDitto);
    EXPECT_EQ(cell(25).Text(), "3.");
    EXPECT_EQ(w().lblAmt[3].Caption(), "3.");
    EXPECT_TRUE(focused(cell(26)));
}

}  // namespace

namespace {

// Calc. tells the totals under their headings, whether they changed or not; typing tells nothing.
TEST_F(SumChartTest, CalcTellsTheTotals)
{
    d.shownNow.announced.clear();
    d.type(cell(1), "125");
    d.type(cell(2), "250");
    d.type(cell(3), "1000");
    EXPECT_EQ(d.announcements(), std::vector<std::string>{});
    for (int press = 1; press <= 2; ++press) {
        d.shownNow.announced.clear();
        d.click(w().cmdCalc);
        ASSERT_EQ(d.announcements().size(), 1u) << "press " << press;
        EXPECT_NE(d.announcements()[0].find("1,375"), std::string::npos) << d.announcements()[0];
    }
}

}  // namespace
