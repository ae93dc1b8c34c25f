// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Delete All, Data, Insert, Delete 1 and Exit.
#include <gtest/gtest.h>

#include "statistics_fixture.h"

using stattest::StatisticsWindow;

namespace {

std::vector<std::string> rows(StatisticsWindow&, statistics::frmStatistics& w, int n)
{
    std::vector<std::string> texts;
    for (int r = 1; r <= n; ++r)
        texts.push_back(w.txtBBB[static_cast<size_t>(r)].Text());
    return texts;
}

}  // namespace

TEST_F(StatisticsWindow, InsertOpensABlankCellAtTheCurrentOne)
{
    enter({"10", "20", "30"});
    d.focus(cell(2));
    d.click(w().cmdInsert);
    EXPECT_EQ(rows(*this, w(), 5), (std::vector<std::string>{"10.", "", "20.", "30.", ""}));
    EXPECT_EQ(shown(0), "3");
    EXPECT_EQ(shown(1), "60");
    EXPECT_EQ(w().Last(), 4);
    EXPECT_EQ(aim(1).Text(), "4");
    EXPECT_EQ(focusedRow(), 2);
    EXPECT_FALSE(w().StatsCurrent);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(StatisticsWindow, InsertAbsorbsABlankThatLastAlreadyCounted)
{
    enter({"10", "20"});
    typeAim(1, "5");
    d.focus(cell(1));
    d.click(w().cmdInsert);
    EXPECT_EQ(rows(*this, w(), 4), (std::vector<std::string>{"", "10.", "20.", ""}));
    EXPECT_EQ(w().Last(), 5);
}

TEST_F(StatisticsWindow, InsertMovesDataBeyondTheScrollRangeToo)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 23; ++i)
        values.push_back(std::to_string(i));
    enter(values);
    // Last 23 shrinks the scroll range to 0, short of data numbers 21 to 23.
    typeAim(1, "23");
    ASSERT_EQ(w().scrFive.Max(), 0);
    d.focus(cell(1));
    d.click(w().cmdInsert);
    EXPECT_EQ(w().CellText[1], "");
    for (int n = 2; n <= 24; ++n)
        EXPECT_EQ(w().CellText[n], std::to_string(n - 1) + ".") << n;
    EXPECT_EQ(w().Last(), 24);
    EXPECT_EQ(w().DataCount, 23);
    // Delete 1 brings them all back.
    d.click(w().cmdOne);
    for (int n = 1; n <= 23; ++n)
        EXPECT_EQ(w().CellText[n], std::to_string(n) + ".") << n;
    EXPECT_EQ(w().CellText[24], "");
    EXPECT_EQ(w().Last(), 23);
}

TEST_F(StatisticsWindow, InsertIsRefusedWhenTheLastDatumIsAtTwelveHundred)
{
    enter({"1"});
    d.type(aim(1), "1200", &w().cmdCalc);
    d.focus(w().scrFive);
    d.scroll(w().scrFive, w().scrFive.Max());
    d.type(cell(15), "9", &w().cmdCalc);
    ASSERT_EQ(w().CellText[1200], "9.");
    d.scroll(w().scrFive, 0);
    d.focus(cell(1));
    d.click(w().cmdInsert);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{stattest::TooMany});
    EXPECT_EQ(w().CellText[1], "1.");
    EXPECT_EQ(w().CellText[1200], "9.");
    EXPECT_EQ(w().CellText[1201], "");
    EXPECT_EQ(w().Last(), 1200);
    EXPECT_EQ(focusedRow(), 1);
}

TEST_F(StatisticsWindow, DeleteOneRemovesTheCurrentValue)
{
    enter({"10", "20", "30"});
    calculate();
    d.focus(cell(2));
    d.click(w().cmdOne);
    EXPECT_EQ(rows(*this, w(), 3), (std::vector<std::string>{"10.", "30.", ""}));
    EXPECT_EQ(shown(0), "2");
    EXPECT_EQ(shown(1), "40.");
    EXPECT_EQ(shown(2), "20.");
    EXPECT_EQ(w().Last(), 2);
    EXPECT_EQ(aim(1).Text(), "2");
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(shown(n), "") << n;
    EXPECT_EQ(focusedRow(), 2);
}

TEST_F(StatisticsWindow, DeleteOneOfACountedBlankLowersLast)
{
    enter({"1", "2", "3"});
    typeAim(1, "5");
    d.focus(cell(4));
    d.click(w().cmdOne);
    EXPECT_EQ(w().Last(), 4);
    EXPECT_EQ(aim(1).Text(), "4");
    EXPECT_EQ(shown(0), "3");
    EXPECT_EQ(w().DataSum, 6);
}

TEST_F(StatisticsWindow, DeleteOneOfABlankBeyondLastChangesNothing)
{
    enter({"1", "2", "3"});
    d.focus(cell(9));
    d.click(w().cmdOne);
    EXPECT_EQ(w().Last(), 3);
    EXPECT_EQ(rows(*this, w(), 4), (std::vector<std::string>{"1.", "2.", "3.", ""}));
    EXPECT_EQ(shown(0), "3");
}

TEST_F(StatisticsWindow, DeleteOneInTheSortedViewOnlyReturnsToTheData)
{
    enter({"3", "1"});
    d.focus(cell(1));
    d.click(w().cmdSort);
    d.click(w().cmdOne);
    EXPECT_FALSE(w().SortedView);
    EXPECT_EQ(rows(*this, w(), 2), (std::vector<std::string>{"3.", "1."}));
    EXPECT_EQ(shown(0), "2");
}

TEST_F(StatisticsWindow, DeleteOneOfTheOnlyValueClearsTheWindow)
{
    enter({"8"});
    d.focus(cell(1));
    d.click(w().cmdOne);
    EXPECT_EQ(shown(0), "0");
    EXPECT_EQ(shown(1), "0.");
    EXPECT_EQ(shown(2), "0.");
    EXPECT_EQ(aim(1).Text(), "");
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_EQ(w().CurrentRow, 0);
    // With no current cell Insert and Delete 1 leave the data alone.
    d.click(w().cmdInsert);
    d.click(w().cmdOne);
    EXPECT_EQ(aim(1).Text(), "0");
    EXPECT_EQ(w().DataCount, 0);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
}

TEST_F(StatisticsWindow, DeleteAllCalculatesStaleResultsThenAsks)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    d.dialogs.answers.push_back(ui::MsgResult::No);
    d.click(w().cmdDel);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, " Delete All Data ??? ");
    EXPECT_EQ(d.messages()[0].title, " Vantorel");
    EXPECT_EQ(d.messages()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(shown(3), "2.");
    EXPECT_TRUE(w().SortedView);
    EXPECT_EQ(cell(1).Text(), "2.");
    EXPECT_EQ(label(2), "3");
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_EQ(shown(0), "8");

    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdDel);
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(shown(0), "");
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(w().DataCount, 0);
    EXPECT_EQ(w().Last(), 0);
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_EQ(w().fmData.Caption(), "Data");
    EXPECT_EQ(cell(2).Text(), "");
    EXPECT_EQ(label(2), "2");
    // With no data Delete All does nothing, not even ask.
    d.click(w().cmdDel);
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(StatisticsWindow, DataShowsTheDataFromTheFirstNumberAndKeepsTheResults)
{
    enter({"6", "2"});
    calculate();
    d.click(w().cmdOrder);
    EXPECT_FALSE(w().SortedView);
    EXPECT_EQ(w().fmData.Caption(), "Data");
    EXPECT_EQ(rows(*this, w(), 2), (std::vector<std::string>{"6.", "2."}));
    EXPECT_TRUE(w().StatsCurrent);
    EXPECT_EQ(shown(3), "2.");
}

TEST_F(StatisticsWindow, ExitClosesWithoutAQuestionAndKeepsTheData)
{
    enter({"1"});
    d.click(w().cmdExit);
    EXPECT_FALSE(w().Loaded());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(w().DataCount, 1);
}

TEST_F(StatisticsWindow, InsertAfterARefusedEntryCountsTheMovedValueOnce)
{
    enter({"5", "6"});
    d.type(cell(1), "1234567");
    d.click(w().cmdInsert);  // refused: the emptied cell keeps the focus and Insert waits
    ASSERT_EQ(d.messageTexts(), std::vector<std::string>{stattest::TooLong});
    EXPECT_EQ(rows(*this, w(), 3), (std::vector<std::string>{"", "6.", ""}));
    EXPECT_EQ(w().DataCount, 2);
    // Leaving the cell empty now blanks its datum, then Insert moves the rest down.
    d.click(w().cmdInsert);
    EXPECT_EQ(rows(*this, w(), 3), (std::vector<std::string>{"", "", "6."}));
    d.focus(w().cmdCalc);
    EXPECT_EQ(shown(0), "1");
    EXPECT_EQ(w().DataCount, 1);
    EXPECT_EQ(shown(1), "6");
}
