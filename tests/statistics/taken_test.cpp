// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures another copy of the program changed, taken into the open window: the cells, Last
// and the limits show them, and the window's own figures follow as after the user's edit.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/kept_fields.h"
#include "statistics_fixture.h"

using stattest::StatisticsWindow;
using statistics::frmStatistics;

namespace {

using testsupport::takeOthersFields;

// The same window on the desktop of another copy of the program.
class OtherCopy : public StatisticsWindow {
protected:
    OtherCopy()
    {
        testsupport::showLauncher(otherDesktop, statistics::registerStatisticsWindows);
        otherDesktop.desktop.show(frmStatistics::Name);
    }
    frmStatistics& other() { return *otherDesktop.desktop.form<frmStatistics>(frmStatistics::Name); }
    void enterThere(const std::vector<std::string>& texts) { stattest::enterInTurn(otherDesktop, other(), texts); }

    testsupport::TestDesktop otherDesktop;
};

const std::vector<std::string> Worked = {"2", "4", "4", "4", "5", "5", "7", "9"};

}  // namespace

// Data 2 4 12 4 5 5 7 9 6: sum 54, average 6, squares about it 72, deviation √8; below 3 one
// datum of nine.
TEST_F(OtherCopy, TakenValuesShowAndTheNextCalculationCountsThem)
{
    enter(Worked);
    calculate();
    ASSERT_EQ(shown(3), "2.");
    enterThere({"2", "4", "12", "4", "5", "5", "7", "9", "6"});
    otherDesktop.type(other().txtAim[2], "3", &other().cmdCalc);
    ui::Control* const focus = w().ActiveControl();

    takeOthersFields(w(), other(), {"value 3", "value 9", "Last", "low limit"});
    // The sorted groups of the old data give way to the data, as after the user's own change.
    EXPECT_FALSE(w().SortedView);
    EXPECT_EQ(cell(3).Text(), "12.");
    EXPECT_EQ(cell(9).Text(), "6.");
    EXPECT_EQ(label(3), "3");
    EXPECT_EQ(shown(0), "9");
    EXPECT_EQ(shown(1), "54");
    EXPECT_EQ(shown(2), "6");
    EXPECT_EQ(aim(1).Text(), "9");
    EXPECT_EQ(aim(2).Text(), "3");
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(shown(n), "") << "the results of the old data stay no longer, lblDDD(" << n << ")";
    EXPECT_EQ(w().ActiveControl(), focus);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(w().keptFieldsInUse().empty());

    calculate();
    EXPECT_EQ(shown(3), "2.828427");
    EXPECT_EQ(shown(4), "1");
    EXPECT_EQ(shown(6), "11.11 %");
    EXPECT_TRUE(d.messages().empty());
}

// What the user is typing is named, stays in its box while other figures come in, and is
// taken when the box is left.
TEST_F(OtherCopy, TypedTextIsInUseAndStaysThroughATake)
{
    enter({"1", "2"});
    ASSERT_EQ(focusedRow(), 3);
    EXPECT_TRUE(w().keptFieldsInUse().empty());  // entered, nothing typed yet
    d.type(cell(3), "7");
    EXPECT_EQ(w().keptFieldsInUse(), std::vector<std::string>{"value 3"});

    enterThere({"10"});
    takeOthersFields(w(), other(), {"value 1"});
    EXPECT_EQ(cell(1).Text(), "10.");
    EXPECT_EQ(cell(3).Text(), "7");
    EXPECT_EQ(shown(0), "2");
    EXPECT_EQ(shown(1), "12");
    EXPECT_EQ(focusedRow(), 3);
    EXPECT_EQ(w().keptFieldsInUse(), std::vector<std::string>{"value 3"});

    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(cell(3).Text(), "7.");
    EXPECT_EQ(shown(0), "3");
    EXPECT_EQ(shown(1), "19");
    EXPECT_TRUE(w().keptFieldsInUse().empty());
    EXPECT_TRUE(d.messages().empty());
}

// A datum taken into the cell that has the focus, untouched, shows there; leaving the cell
// then counts it once.
TEST_F(OtherCopy, TheCellInFocusShowsItsNewDatum)
{
    enter({"1", "2", "3"});
    d.focus(cell(2));
    enterThere({"1", "", "3"});
    takeOthersFields(w(), other(), {"value 2"});
    EXPECT_EQ(cell(2).Text(), "");
    EXPECT_EQ(shown(0), "2");
    EXPECT_EQ(w().ActiveControl(), &cell(2));
    d.focus(cell(5));
    EXPECT_EQ(shown(0), "2");
    EXPECT_EQ(shown(1), "4");
    EXPECT_TRUE(d.messages().empty());
}

// A limit box being typed in is named; the limit the other copy set stays out of it.
TEST_F(OtherCopy, ALimitBeingTypedIsInUse)
{
    enter(Worked);
    d.type(aim(3), "8");
    EXPECT_EQ(w().keptFieldsInUse(), std::vector<std::string>{"high limit"});
    otherDesktop.type(other().txtAim[2], "4.5", &other().cmdCalc);
    takeOthersFields(w(), other(), {"low limit"});
    EXPECT_EQ(aim(2).Text(), "4.5");
    EXPECT_EQ(aim(3).Text(), "8");
    EXPECT_EQ(w().ActiveControl(), &aim(3));
    d.focus(w().cmdCalc);
    EXPECT_TRUE(w().keptFieldsInUse().empty());
    calculate();
    // Below 4.5: 2, 4, 4, 4; above 8: 9.
    EXPECT_EQ(shown(4), "4");
    EXPECT_EQ(shown(5), "1");
}

// The graph on show is drawn again from the new data: average 6, deviation 3 for
// 2 4 12 4 5 5 7 9.
TEST_F(OtherCopy, TheGraphOnShowFollowsTheData)
{
    enter(Worked);
    d.click(w().cmdGraph);
    ASSERT_TRUE(w().PicGraph.Visible());
    ASSERT_EQ(w().lblAvg[1].Caption(), "5.");
    enterThere({"2", "4", "12"});
    takeOthersFields(w(), other(), {"value 3"});
    EXPECT_TRUE(w().PicGraph.Visible());
    EXPECT_EQ(w().lblAvg[1].Caption(), "6.");
    EXPECT_EQ(w().lblN3d[2].Caption(), "-3.");
    EXPECT_EQ(w().lblP3d[2].Caption(), "15.");
    EXPECT_EQ(shown(3), "3.");
    EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
    EXPECT_TRUE(d.messages().empty());
}
