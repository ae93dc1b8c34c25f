// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Calculate: the deviation, the data beyond each limit and the normal table's estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numeric/numeric.h"
#include "statistics_fixture.h"
#include "support/seeds.h"
#include "support/uniform.h"

using stattest::StatisticsWindow;

namespace {

// Data and limits typed → the seven result labels: deviation, low and high counts, their
// per cents, the normal table's per cents.
struct CalcRow {
    const char* name;
    std::vector<std::string> data;
    const char* low;
    const char* high;
    std::array<const char*, 7> results;
};

const std::vector<std::string> worked = {"2", "4", "4", "4", "5", "5", "7", "9"};

const CalcRow calcRows[] = {
    {"WorkedExample", worked, "3", "8", {"2.", "1", "1", "12.5 %", "12.5 %", "15.87 %", "6.68 %"}},
    {"BetweenTablePoints", worked, "2.5", "", {"2.", "1", "", "12.5 %", "", "10.57 %", ""}},
    {"LimitsOnTheFarSide", worked, "6", "4", {"2.", "6", "4", "75. %", "50. %", "69.15 %", "69.15 %"}},
    {"ADatumOnALimitCountsOnNeitherSide", worked, "4", "7", {"2.", "1", "1", "12.5 %", "12.5 %", "30.85 %", "15.87 %"}},
    {"NoLimits", worked, "", "", {"2.", "", "", "", "", "", ""}},
    {"BeyondFiveDeviations", worked, "-6", "16", {"2.", "0", "0", "0. %", "0. %", "0. %", "0. %"}},
    {"FarSideBeyondFive", worked, "16", "-6", {"2.", "8", "8", "100. %", "100. %", "100. %", "100. %"}},
    {"ZeroDeviationLowAbove", {"5", "5", "5"}, "6", "4", {"0.", "3", "3", "100. %", "100. %", "100. %", "100. %"}},
    {"ZeroDeviationOnTheAverage", {"5", "5", "5"}, "5", "5", {"0.", "0", "0", "0. %", "0. %", "0. %", "0. %"}},
    {"ZeroDeviationNearSide", {"5", "5", "5"}, "4", "6", {"0.", "0", "0", "0. %", "0. %", "0. %", "0. %"}},
    {"BlanksTakeNoPart", {"10", "", "30", ""}, "15", "", {"10.", "1", "", "50. %", "", "30.85 %", ""}},
    {"LowAboveHigh", {"1", "2", "3", "4"}, "3", "2", {"1.118034", "2", "2", "50. %", "50. %", "67.26 %", "67.26 %"}},
    // Equal decimals that binary sums do not keep equal: their average is their own value.
    {"EqualDecimalsOnTheirLimits", {"0.1", "0.1", "0.1"}, "0.1", "0.1", {"0.", "0", "0", "0. %", "0. %", "0. %", "0. %"}},
    {"EqualDecimalsBeyondBothLimits",
     {"0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7"},
     "0.8",
     "0.6",
     {"0.", "10", "10", "100. %", "100. %", "100. %", "100. %"}},
};

class Calculations : public StatisticsWindow, public ::testing::WithParamInterface<CalcRow> {};

}  // namespace

TEST_P(Calculations, ShowTheResults)
{
    const CalcRow& row = GetParam();
    enter(row.data);
    typeAim(2, row.low);
    typeAim(3, row.high);
    calculate();
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(shown(n), row.results[static_cast<size_t>(n - 3)]) << "lblDDD(" << n << ")";
    EXPECT_TRUE(w().StatsCurrent);
    EXPECT_TRUE(w().SortedView);
    EXPECT_EQ(w().ActiveControl(), &w().cmdGraph);
    EXPECT_TRUE(d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Statistics, Calculations, ::testing::ValuesIn(calcRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsWindow, TheTailFollowsTheTableExactly)
{
    enter(worked);
    typeAim(2, "3");
    calculate();
    EXPECT_DOUBLE_EQ(w().StatOverLow, 1 - 0.84134);
    typeAim(2, "2.5");
    calculate();
    EXPECT_NEAR(w().StatOverLow, (1 - 0.90319) + 0.05 * (0.90319 - 0.89251) / 0.06, 1e-15);
    EXPECT_EQ(w().AverageWithBlank, 5);
}

TEST_F(StatisticsWindow, CalculateWithNoDataOnlyMovesToGraph)
{
    calculate();
    EXPECT_EQ(shown(3), "");
    EXPECT_FALSE(w().StatsCurrent);
    EXPECT_EQ(w().ActiveControl(), &w().cmdGraph);
}

TEST_F(StatisticsWindow, BlanksUpToLastCountOnlyInTheAverageWithBlanks)
{
    enter({"4", "6"});
    typeAim(1, "1,000");
    calculate();
    EXPECT_EQ(w().Last(), 1000);
    EXPECT_EQ(w().GroupQuantity[0], 998);
    EXPECT_EQ(w().AverageWithBlank, 0.01);
    EXPECT_EQ(shown(3), "1.");
    EXPECT_EQ(label(1), "998");
}

using RandomData = testsupport::Seeded<StatisticsWindow>;

TEST_P(RandomData, TheDeviationIsThePopulationDeviation)
{
    std::mt19937 rng(GetParam());
    for (int round = 0; round < testsupport::actions(5); ++round) {
        if (round > 0) {
            d.dialogs.answers.push_back(ui::MsgResult::Yes);
            d.click(w().cmdDel);
            ASSERT_EQ(w().DataCount, 0);
        }
        d.focus(cell(1));
        std::vector<double> values;
        std::vector<std::string> typed;
        for (int i = 0; i < 60; ++i) {
            const double v = testsupport::uniformInt(rng, -999999, 999999) / 1000.0;
            values.push_back(v);
            typed.push_back(numeric::CStr(v));
        }
        enter(typed);
        calculate();
        double mean = 0;
        for (double v : values)
            mean += v;
        mean /= static_cast<double>(values.size());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        const double deviation = std::sqrt(squares / static_cast<double>(values.size()));
        EXPECT_NEAR(w().StdDev, deviation, 1e-9 * deviation) << "round " << round;
        EXPECT_EQ(shown(3), numeric::Format(deviation, "###,###,##0.######")) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomData, testsupport::seeds(), testsupport::seedName);


// Calculate tells Count, Sum, Average and Deviation in one notice; the values typed tell nothing.
TEST_F(StatisticsWindow, CalculateTellsItsFiguresOnce)
{
    d.focus(cell(1));
    d.shownNow.announced.clear();
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    EXPECT_EQ(d.announcements(), std::vector<std::string>{});
    calculate();
    ASSERT_EQ(d.announcements().size(), 1u);
    EXPECT_EQ(d.announcements()[0],
              "Count " + shown(0) + ", Sum " + shown(1) + ", Average " + shown(2) + ", Deviation " + shown(3));
    // Mean 5; the squares of the differences sum to 32 over 8 values.
    const double expected[] = {8, 40, 5, 2};
    for (int n = 0; n < 4; ++n)
        EXPECT_DOUBLE_EQ(std::stod(shown(n)), expected[n]) << n;
}

