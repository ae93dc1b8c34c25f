// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Last and limit boxes: their checks, what an accepted or emptied box stores, and the
// results they leave stale.
#include <gtest/gtest.h>

#include "statistics_fixture.h"

using stattest::StatisticsWindow;

namespace {

const char* const MustBeInteger = " Must be Integer ";
const char* const LastRange = " Must be Integer >= Count, 0-1200 ";
const char* const DataBeyond = " There are more data beyond this number. ";

// Three data 1, 2, 3 in cells 1 to 3; a box typed → its message, text and stored value.
struct BoxRow {
    const char* name;
    int box;
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* text;     // the box's text afterwards
    double value;         // AimValue afterwards
};

const BoxRow boxRows[] = {
    {"LastNotWhole", 1, "12.5", MustBeInteger, "", 3},
    {"LastAboveTwelveHundred", 1, "1201", LastRange, "", 3},
    {"LastBelowCount", 1, "2", LastRange, "", 3},
    {"LastWithGroupingComma", 1, "1,000", nullptr, "1,000", 1000},
    {"LastTwelveHundred", 1, "1200", nullptr, "1200", 1200},
    {"LimitSevenDecimals", 2, "0.1234567", stattest::TooManyDecimals, "", 0},
    {"LimitAMillion", 2, "1,000,000", stattest::TooLong, "", 0},
    {"LimitNineDigits", 3, "123456789", stattest::TooLong, "", 0},
    {"LimitNegativeEightCharacters", 2, "-9999999", nullptr, "-9999999", -9999999},
    {"LimitKeptAsTyped", 3, "2.50", nullptr, "2.50", 2.5},
    {"LimitTwoDecimalsExactly", 3, "2.01", nullptr, "2.01", 2.01},
    {"LimitLetters", 3, "x", stattest::NumberOnly, "", 0},
    {"LimitBlanksOnly", 2, "   ", nullptr, "", 0},
};

class Boxes : public StatisticsWindow, public ::testing::WithParamInterface<BoxRow> {};

}  // namespace

TEST_P(Boxes, CheckAndStore)
{
    const BoxRow& row = GetParam();
    enter({"1", "2", "3"});
    typeAim(row.box, row.typed);
    EXPECT_EQ(d.messageTexts(), row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
    EXPECT_EQ(aim(row.box).Text(), row.text);
    if (row.message) {
        EXPECT_EQ(w().ActiveControl(), &aim(row.box));
        // Left empty again: Last counts the data, a limit is removed.
        d.focus(w().cmdCalc);
        EXPECT_EQ(aim(row.box).Text(), row.box == 1 ? "3" : "");
    }
    EXPECT_EQ(w().AimValue[static_cast<size_t>(row.box)], row.value);
    EXPECT_EQ(aim(row.box).BackColor(), ui::rgb(231, 231, 255));
}

INSTANTIATE_TEST_SUITE_P(Statistics, Boxes, ::testing::ValuesIn(boxRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsWindow, LastBelowTheLastDatumIsRefused)
{
    enter({"1", "", "", "4"});
    typeAim(1, "3");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{DataBeyond});
    EXPECT_EQ(w().Last(), 4);
}

TEST_F(StatisticsWindow, EmptyingLastNeverDropsData)
{
    enter({"10", "", "30"});
    typeAim(1, "");
    EXPECT_EQ(w().Last(), 3);
    EXPECT_EQ(aim(1).Text(), "3");
    calculate();
    EXPECT_EQ(shown(3), "10.");
    EXPECT_EQ(w().AverageWithBlank, 40.0 / 3);
    // With no blank before the last datum an empty Last is Count, written as the Count shows.
    d.type(cell(2), "20", &w().cmdCalc);
    typeAim(1, "7");
    typeAim(1, "");
    EXPECT_EQ(w().Last(), 3);
    EXPECT_EQ(aim(1).Text(), "3");
}

TEST_F(StatisticsWindow, LastZeroWithNoDataEmptiesTheScrollRange)
{
    typeAim(1, "100");
    EXPECT_EQ(w().scrFive.Max(), 16);
    typeAim(1, "0");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(w().scrFive.Max(), 0);
    EXPECT_EQ(w().Last(), 0);
}

TEST_F(StatisticsWindow, LastMovesTheScrollRangeAndKeepsTheWindowInIt)
{
    enter({"1"});
    typeAim(1, "60");
    ASSERT_EQ(w().scrFive.Max(), 8);
    d.scroll(w().scrFive, 7);
    typeAim(1, "45");
    EXPECT_EQ(w().scrFive.Max(), 5);
    EXPECT_EQ(w().scrFive.Value(), 5);
    EXPECT_EQ(w().WindowOffset, 25);
    EXPECT_EQ(label(1), "26");
}

TEST_F(StatisticsWindow, ChangingALimitEmptiesTheResultsAndTypingItAgainDoesNot)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    typeAim(2, "3");
    calculate();
    ASSERT_EQ(shown(3), "2.");
    typeAim(2, "3");
    EXPECT_EQ(shown(3), "2.");
    EXPECT_FALSE(w().StatsCurrent);
    typeAim(2, "3.5");
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(shown(4), "");
}

TEST_F(StatisticsWindow, EnterMovesThroughTheBoxesToCalculateWithoutCalculating)
{
    enter({"2", "4"});
    d.focus(aim(1));
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &aim(2));
    d.type(aim(2), "1");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &aim(3));
    d.type(aim(3), "5");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(w().AimValue[2], 1);
    EXPECT_EQ(w().AimValue[3], 5);
}
