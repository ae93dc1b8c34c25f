// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cells another copy of the program changed, taken into the open chart: they show, the totals
// and the bottom line count them, and what the user is typing stays.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/kept_fields.h"
#include "sumchart_fixture.h"

namespace {

using sumtest::KavoSum;
using sumtest::SumChart;

using testsupport::takeOthersFields;

class OtherCopy : public SumChart, public ::testing::Test {
protected:
    SumChart there;  // the same chart in another copy of the program
};

}  // namespace

// 100 + 300 in the first column, 40 + 7.25 in the second: two decimals show everywhere.
TEST_F(OtherCopy, TakenCellsShowAndCountInTheTotals)
{
    enter({{1, "100"}, {2, "250.5"}, {13, "40"}});
    there.enter({{2, "300"}, {14, "7.25"}});
    ui::Control* const focus = w().ActiveControl();
    ASSERT_EQ(focus, &cell(14));

    takeOthersFields(w(), there.w(), {"cell 2", "cell 14"});
    EXPECT_EQ(cell(1).Text(), "100.00");
    EXPECT_EQ(cell(2).Text(), "300.00");
    EXPECT_EQ(cell(13).Text(), "40.00");
    EXPECT_EQ(cell(14).Text(), "7.25");
    EXPECT_EQ(totalA(), "400.00");
    EXPECT_EQ(totalB(), "47.25");
    EXPECT_EQ(bottom(), "447.25");
    EXPECT_EQ(w().ActiveControl(), focus);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(w().keptFieldsInUse().empty());

    enter(3, "50");
    EXPECT_EQ(totalA(), "450.00");
    EXPECT_EQ(bottom(), "497.25");
    EXPECT_TRUE(d.messages().empty());
}

// A cell being typed in is named and keeps its text; leaving it stores it.
TEST_F(OtherCopy, TypedTextIsInUseAndStaysThroughATake)
{
    enter({{1, "5"}});
    d.type(cell(4), "12");
    EXPECT_EQ(w().keptFieldsInUse(), std::vector<std::string>{"cell 4"});
    there.enter({{1, "8"}, {13, "1"}});
    takeOthersFields(w(), there.w(), {"cell 1", "cell 13"});
    EXPECT_EQ(cell(4).Text(), "12");
    EXPECT_EQ(cell(1).Text(), "8.");
    EXPECT_EQ(totalA(), "8.");
    EXPECT_EQ(bottom(), "9.");
    EXPECT_TRUE(focused(cell(4)));
    EXPECT_EQ(w().keptFieldsInUse(), std::vector<std::string>{"cell 4"});
    d.click(w().cmdCalc);
    EXPECT_EQ(totalA(), "20.");
    EXPECT_EQ(bottom(), "21.");
    EXPECT_TRUE(w().keptFieldsInUse().empty());
    EXPECT_TRUE(d.messages().empty());
}

// Left empty, cell 2 is where Calc. returns; filled by the other copy, Calc. goes on to the
// next empty cell.
TEST_F(OtherCopy, CalcReturnsPastACellTheTakeFilled)
{
    enter({{1, "5"}});
    ASSERT_TRUE(focused(cell(2)));
    d.focus(w().cmdCopyD);
    there.enter({{1, "5"}, {2, "6"}});
    takeOthersFields(w(), there.w(), {"cell 2"});
    EXPECT_TRUE(focused(w().cmdCopyD));
    d.click(w().cmdCalc);
    EXPECT_TRUE(focused(cell(3)));
    EXPECT_EQ(totalA(), "11.");
}

// The cell in focus, untouched, shows the value the other copy gave it, and Clear 1 and Ditto
// follow it.
TEST_F(OtherCopy, TheCellInFocusFollowsItsNewValue)
{
    enter({{1, "5"}});
    ASSERT_TRUE(focused(cell(2)));
    ASSERT_TRUE(w().cmdDitto.Enabled());
    there.enter({{1, "5"}, {2, "6"}});
    takeOthersFields(w(), there.w(), {"cell 2"});
    EXPECT_EQ(cell(2).Text(), "6.");
    EXPECT_FALSE(w().cmdDitto.Enabled());
    EXPECT_TRUE(w().cmdCcc.Enabled());
    EXPECT_TRUE(w().keptFieldsInUse().empty());
    d.click(w().cmdCcc);
    EXPECT_EQ(totalA(), "5.");
}

// A product past 19 digits that the other copy's cell makes: no box, and the chart keeps its
// relation.
TEST_F(OtherCopy, AProductTooLongLeavesItsRowEmptyWithoutABox)
{
    sign(sumtest::Times);
    enter({{1, "10000000000"}, {2, "3"}, {14, "4"}});
    there.enter({{13, "10000000000"}});
    ui::Control* const focus = w().ActiveControl();
    takeOthersFields(w(), there.w(), {"cell 13"});
    EXPECT_EQ(w().lblAns[1].Caption(), "");
    EXPECT_EQ(w().lblAns[2].Caption(), "12.");
    EXPECT_TRUE(w().optSign[sumtest::Times].Value());
    EXPECT_EQ(w().ActiveControl(), focus);
    EXPECT_TRUE(d.messages().empty());
}
