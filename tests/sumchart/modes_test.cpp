// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recalculation: the four decimal modes, totals of the shown values, the bottom line in
// Total or Balance with its colour, and the print alignment numbers.
#include <gtest/gtest.h>

#include "numeric/numeric.h"
#include "sumchart_fixture.h"

using namespace sumtest;

namespace {

class Modes : public SumChart, public ::testing::TestWithParam<Row> {};

TEST_P(Modes, ShowTheirCellsTotalsAndBottomLine) { checkRow(GetParam()); }

const std::string Blanks(int n) { return std::string(n, ' '); }

const Row ModeRows[] = {
    {"ZeroRoundsHalvesUp", Mode::Zero, {{1, "2.5"}, {2, "2.5"}, {3, "-2.5"}}, {{1, "3."}, {2, "3."}, {3, "-2."}},
     "4.", "0.", "4.", {}},
    {"TwoRoundsToCents", Mode::Two, {{1, "1.005"}, {2, "0.004"}}, {{1, "1.01"}, {2, "0.00"}}, "1.01", "0.00",
     "1.01", {}},
    {"AutoWholeNumbers", Mode::Auto, {{1, "7"}}, {{1, "7."}}, "7.", "0.", "7.", {}},
    {"AutoTwoDecimals", Mode::Auto, {{1, "7"}, {2, "1.5"}}, {{1, "7.00"}, {2, "1.50"}}, "8.50", "0.00", "8.50", {}},
    {"AutoFullDecimalsLineUpThePoints", Mode::Auto, {{1, "7"}, {2, "2.5"}, {3, "1.125"}},
     {{1, "7." + Blanks(6)}, {2, "2.5" + Blanks(4)}, {3, "1.125"}}, "10.625", "0.", "10.625", {}},
    {"FullWithoutDecimalsHasNoBlanks", Mode::Full, {{1, "7"}, {13, "8"}}, {{1, "7."}, {13, "8."}}, "7.", "8.",
     "15.", {}},
    {"FullAlwaysLinesUp", Mode::Full, {{1, "7"}, {13, "0.5"}}, {{1, "7.  "}, {13, "0.5"}}, "7.", "0.5", "7.5", {}},
    {"TotalOfTenToTheSeventeenIsWhole", Mode::Full, {{1, "99999999999999999"}, {2, "1"}},
     {{1, "99,999,999,999,999,999."}}, "100,000,000,000,000,000.", "0.", "100,000,000,000,000,000.", {}},
    {"TwoRaisesTheCapacityDecimals", Mode::Two, {{1, "1000000000000000"}}, {{1, "1,000,000,000,000,000.00"}},
     "1,000,000,000,000,000.00", "0.00", "1,000,000,000,000,000.00", {}},
};
INSTANTIATE_TEST_SUITE_P(SumChart, Modes, ::testing::ValuesIn(ModeRows), rowName);

TEST_F(SumChartTest, SwitchingModesReformatsTheStoredValues)
{
    enter({{1, "2.5"}, {2, "1.125"}});
    EXPECT_EQ(cell(1).Text(), "2.5" + Blanks(4));
    mode(Mode::Zero);
    EXPECT_EQ(cell(1).Text(), "3.");
    EXPECT_EQ(cell(2).Text(), "1.");
    EXPECT_EQ(totalA(), "4.");
    mode(Mode::Two);
    EXPECT_EQ(cell(2).Text(), "1.13");
    mode(Mode::Auto);
    EXPECT_EQ(cell(2).Text(), "1.125");
    EXPECT_EQ(totalA(), "3.625");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, ModeClickRecalculatesAndReturnsTheFocus)
{
    d.type(cell(1), "2.5");
    mode(Mode::Zero);  // the leave rules store it first
    EXPECT_EQ(cell(1).Text(), "3.");
    EXPECT_TRUE(focused(cell(2)));
}

struct BottomCase {
    const char* a;
    const char* b;
    bool balance;
    const char* shown;
    ui::Color color;
};

TEST_F(SumChartTest, BottomLineShowsTotalOrBalanceInItsColour)
{
    const BottomCase cases[] = {
        {"100", "150", false, "250.", ui::colors::Black},
        {"100", "150", true, "-50.", 0x0000FF},
        {"150", "100", true, "50.", 0xFF0000},
        {"100", "100", true, "0.", 0xFF0000},
        {"0.5", "100", false, "100.50", ui::colors::Black},
    };
    for (const auto& c : cases) {
        d.click(w().optTtl);
        enter({{1, c.a}, {13, c.b}});
        d.click(c.balance ? w().optBal : w().optTtl);
        EXPECT_EQ(bottom(), c.shown) << c.a << " " << c.b;
        EXPECT_EQ(w().lblAmt[0].ForeColor(), c.color) << c.a << " " << c.b;
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, BalanceClickKeepsTheLastTotals)
{
    enter({{1, "100"}, {13, "30"}});
    d.click(w().optBal);
    EXPECT_EQ(bottom(), "70.");
    EXPECT_EQ(w().BalTotal, numeric::Decimal(70));
}

TEST_F(SumChartTest, PrintPadRightAlignsEachValue)
{
    enter({{1, "1234.5"}, {2, "-1234.5"}});
    EXPECT_EQ(w().MaxDec, 1);
    EXPECT_EQ(w().PrintPad[1], 39);
    EXPECT_EQ(w().PrintPad[2], 38);
    EXPECT_EQ(w().PrintPad[3], 51 - 3 - 2);  // an empty cell
    EXPECT_EQ(w().PrintPad[55], 51 - 3 - 2);  // the total is 0
    enter({{2, ""}, {3, "1000"}});
    EXPECT_EQ(w().PrintPad[3], 51 - 10 - 2);  // one thousand has four digits
}

TEST_F(SumChartTest, EmptyCellPadWithoutDecimals)
{
    enter(1, "5");
    EXPECT_EQ(w().PrintPad[2], 48);
}

}  // namespace
