// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sorted view: groups in ascending order, the blank group first, the pages of groups.
#include <gtest/gtest.h>

#include "statistics_fixture.h"

using stattest::StatisticsWindow;

namespace {

// Cells typed from cell 1 (and Last when given) → the rows of the sorted view as
// (quantity label, cell text).
struct SortRow {
    const char* name;
    std::vector<std::string> typed;
    const char* last;
    std::vector<std::pair<std::string, std::string>> groups;
    int blanks;
};

const SortRow sortRows[] = {
    {"BlanksZeroAndNegative", {"3", "", "3", "0", "-1"}, nullptr,
     {{"1", ""}, {"1", "-1."}, {"1", "0."}, {"2", "3."}}, 1},
    {"NoTypedZeroRemovesTheZeroGroup", {"5", "", "7"}, nullptr, {{"1", ""}, {"1", "5."}, {"1", "7."}}, 1},
    {"NoBlanksKeepsZeroInPlace", {"2", "0", "-4", "0"}, nullptr, {{"1", "-4."}, {"2", "0."}, {"1", "2."}}, 0},
    {"LastBeyondTheDataCountsBlanks", {"8", "8"}, "5", {{"3", ""}, {"2", "8."}}, 3},
    {"AllEqual", {"1.5", "", "1.5", "1.5"}, nullptr, {{"1", ""}, {"3", "1.5"}}, 1},
};

class Sorting : public StatisticsWindow, public ::testing::WithParamInterface<SortRow> {};

}  // namespace

TEST_P(Sorting, GroupsTheValues)
{
    const SortRow& row = GetParam();
    enter(row.typed);
    if (row.last)
        typeAim(1, row.last);
    d.click(w().cmdSort);
    EXPECT_TRUE(w().SortedView);
    EXPECT_EQ(w().fmData.Caption(), "Sorted");
    EXPECT_EQ(w().GroupCount, static_cast<int>(row.groups.size()));
    EXPECT_EQ(w().GroupQuantity[0], row.blanks);
    for (int r = 1; r <= 20; ++r) {
        const size_t k = static_cast<size_t>(r - 1);
        const auto expected = k < row.groups.size() ? row.groups[k] : std::pair<std::string, std::string>{"", ""};
        EXPECT_EQ(label(r), expected.first) << "row " << r;
        EXPECT_EQ(cell(r).Text(), expected.second) << "row " << r;
    }
    EXPECT_TRUE(d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Statistics, Sorting, ::testing::ValuesIn(sortRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsWindow, SortWithNoDataOnlyMarksTheView)
{
    d.click(w().cmdSort);
    EXPECT_TRUE(w().SortedView);
    EXPECT_EQ(w().fmData.Caption(), " Data  ");
    EXPECT_EQ(label(1), "1");
}

TEST_F(StatisticsWindow, SortingWhileScrolledStartsAtTheFirstGroupAndClearsStaleOnes)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 30; ++i)
        values.push_back(std::to_string(i % 25));
    enter(values);
    d.click(w().cmdSort);
    ASSERT_EQ(w().GroupCount, 25);
    // Fewer groups after an edit: the rows past the last group are empty.
    d.click(w().cmdOrder);
    for (int r = 1; r <= 19; ++r)
        d.type(cell(r), "1", &w().cmdCalc);
    d.scroll(w().scrFive, 2);
    d.click(w().cmdSort);
    EXPECT_EQ(w().scrFive.Value(), 0);
    // 1 nineteen times over the first 19 of 1 to 24, 0, 1 to 5.
    EXPECT_EQ(w().GroupCount, 11);
    EXPECT_EQ(cell(1).Text(), "0.");
    EXPECT_EQ(label(2), "20");
    EXPECT_EQ(cell(11).Text(), "24.");
    EXPECT_EQ(cell(12).Text(), "");
    EXPECT_EQ(label(12), "");
    d.scroll(w().scrFive, 1);
    EXPECT_EQ(cell(6).Text(), "24.");
    EXPECT_EQ(cell(7).Text(), "");
    EXPECT_EQ(label(7), "");
}

TEST_F(StatisticsWindow, ACellGettingTheFocusReturnsToTheData)
{
    enter({"9", "3"});
    d.click(w().cmdSort);
    ASSERT_EQ(cell(1).Text(), "3.");
    d.focus(cell(2));
    EXPECT_FALSE(w().SortedView);
    EXPECT_EQ(w().fmData.Caption(), "Data");
    EXPECT_EQ(cell(1).Text(), "9.");
    EXPECT_EQ(label(1), "1");
}
