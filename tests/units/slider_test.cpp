// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The slider converter: its four modes, their scales and captions at the joints and the
// milestones, and every position of every mode.
#include <cmath>
#include <regex>
#include <set>
#include <vector>

#include "units_fixture.h"

using namespace unittest;

namespace {

// A position of a mode and the two captions it shows.
struct Reading {
    int mode, position;
    const char* first;
    const char* second;
};

const Reading Readings[] = {
    {0, 1, "0.5 in. ", "1.27 cm "},
    {0, 23, "11.5 in. ", "29.21 cm "},
    {0, 24, "1 ft = 12 in ", "30.48 cm "},
    {0, 25, "1 ft 0.5 in ", "31.8 cm "},
    {0, 130, "5 ft 5. in ", "165.1 cm "},
    {0, 240, "10 ft 0. in ", "304.8 cm "},
    {1, 1, " -40. degF ", " -40.0 degC "},
    {1, 9, " 0. degF ", " -17.8 degC "},
    {1, 10, " 1. degF ", " -17.2 degC "},
    {1, 41, " 32. degF ", " 0.0 degC "},
    {1, 77, " 68. degF ", " 20.0 degC "},
    {1, 104, " 95. degF ", " 35.0 degC "},
    {1, 105, " 95.1 degF ", " 35.1 degC "},
    {1, 234, " 108.0 degF ", " 42.2 degC "},
    {1, 235, " 110. degF ", " 43.3 degC "},
    {1, 255, " 210. degF ", " 98.9 degC "},
    {1, 256, " 212. degF ", " 100. degC "},
    {2, 1, "1 ounce = 0.063 pound ", "28.35 gram "},  // 1/16 pound, half away from zero
    {2, 8, "8 ounce = 0.5 pound ", "226.80 gram "},
    {2, 15, "15 ounce = 0.938 pound ", "425.24 gram "},
    {2, 16, "16 ounce = 1 pound ", "453.6 gram "},
    {2, 17, "1.1  pounds ", "0.50 kg "},
    {2, 106, "10.0  pounds ", "4.54 kg "},
    {2, 107, "10.5  pounds ", "4.8 kg "},
    {2, 386, "150.0  pounds ", "68.0 kg "},
    {2, 527, "220.5  pounds ", "100.0 kg "},
    {2, 528, "221  pounds ", "100.2 kg "},
    {2, 638, "331  pounds ", "150.1 kg "},
    {2, 639, "500 pound ", "226.8 kg "},
    {2, 640, "1000 pound ", "453.6 kg "},
    {2, 641, "2000 pound     907.2 kg = ", "1 short ton "},
    {2, 642, "2204.6 pound ", "1000 kg = 1 ton "},
    {3, 1, "1 yard ", "0.9144 meter "},
    {3, 2, "2 yards ", "1.8 meter "},
    {3, 150, "150 yards ", "137.2 meter "},
    {3, 300, "300 yards ", "274.3 meter "},
    {3, 301, "328.1 yards ", "300 meter "},
    {3, 302, "500 yards ", "457.2 meter "},
    {3, 303, "1000 yards ", "914.4 meter "},
    {3, 304, "1760 yards = 1 mile ", "1609 meter "},
};

// The numbers in a caption, in order.
std::vector<double> numbers(const std::string& text)
{
    static const std::regex number(R"(-?[0-9]+(\.[0-9]*)?)");
    std::vector<double> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        found.push_back(std::stod(it->str()));
    return found;
}

}  // namespace

TEST_F(ConversionWindow, TheSliderStartsInFeetAndInchesAtFiveFeetFive)
{
    EXPECT_TRUE(w().optChoice[0].Value());
    EXPECT_EQ(w().Choice, 0);
    EXPECT_EQ(w().HscrAll.Value(), 130);
    EXPECT_EQ(w().HscrAll.Max(), 240);
    EXPECT_EQ(w().lblFP.Caption(), "5 ft 5. in ");
    EXPECT_EQ(w().lblKM.Caption(), "165.1 cm ");
    EXPECT_EQ(w().ReadCC, 5);
}

TEST_F(ConversionWindow, EachPositionShowsItsReadings)
{
    for (const Reading& r : Readings) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " at " << r.position);
        d.click(w().optChoice[r.mode]);
        d.scroll(w().HscrAll, r.position);
        EXPECT_EQ(w().HscrAll.Value(), r.position);
        EXPECT_EQ(w().lblFP.Caption(), r.first);
        EXPECT_EQ(w().lblKM.Caption(), r.second);
    }
}

TEST_F(ConversionWindow, ChoosingAModeSetsItsRangeAndStartFromAnyPosition)
{
    const struct {
        int mode, max, start;
        const char* first;
        const char* second;
    } modes[] = {{1, 256, 77, " 68. degF ", " 20.0 degC "},
                 {2, 642, 386, "150.0  pounds ", "68.0 kg "},
                 {3, 304, 150, "150 yards ", "137.2 meter "},
                 {0, 240, 130, "5 ft 5. in ", "165.1 cm "}};
    for (int from = 0; from < 4; ++from)
        for (const auto& m : modes) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << m.mode);
            d.click(w().optChoice[from]);
            d.scroll(w().HscrAll, w().HscrAll.Max());
            d.click(w().optChoice[m.mode]);
            EXPECT_EQ(w().Choice, m.mode);
            EXPECT_EQ(w().HscrAll.Min(), 1);
            EXPECT_EQ(w().HscrAll.Max(), m.max);
            EXPECT_EQ(w().HscrAll.Value(), m.start);
            EXPECT_EQ(w().lblFP.Caption(), m.first);
            EXPECT_EQ(w().lblKM.Caption(), m.second);
        }
}

TEST_F(ConversionWindow, ReopeningStartsTheSliderAgainInFeetAndInches)
{
    d.click(w().optChoice[2]);
    d.scroll(w().HscrAll, 600);
    reopen();
    EXPECT_TRUE(w().optChoice[0].Value());
    EXPECT_FALSE(w().optChoice[2].Value());
    EXPECT_EQ(w().Choice, 0);
    EXPECT_EQ(w().HscrAll.Max(), 240);
    EXPECT_EQ(w().lblFP.Caption(), "5 ft 5. in ");
    // The slider keeps its mode and place while the grid and the boxes are used.
    d.click(w().optChoice[1]);
    select(Inch);
    enter(w().txtAA, "3");
    EXPECT_EQ(w().HscrAll.Value(), 77);
    EXPECT_EQ(w().lblFP.Caption(), " 68. degF ");
}

// Every position of every mode: two captions that end in a blank, a first reading that
// grows with the position, and a second that is its conversion to the captions' precision.
TEST_F(ConversionWindow, EveryPositionOfEveryModeShowsReadingsThatAgree)
{
    const std::set<std::pair<int, int>> fixed = {{0, 24}, {1, 256}, {2, 16}, {2, 639}, {2, 640}, {2, 641},
                                                 {2, 642}, {3, 1}, {3, 301}, {3, 302}, {3, 303}, {3, 304}};
    for (int mode = 0; mode < 4; ++mode) {
        d.click(w().optChoice[mode]);
        double last = -1e9;
        for (int s = 1; s <= w().HscrAll.Max(); ++s) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << s);
            d.scroll(w().HscrAll, s);
            const std::string first = w().lblFP.Caption(), second = w().lblKM.Caption();
            ASSERT_FALSE(first.empty());
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(first.back(), ' ');
            EXPECT_EQ(second.back(), ' ');
            if (fixed.count({mode, s}))
                continue;
            const std::vector<double> a = numbers(first), b = numbers(second);
            ASSERT_FALSE(a.empty());
            ASSERT_EQ(b.size(), 1u);
            double value = a[0], expected = 0, tolerance = 0;
            switch (mode) {
            case 0:  // feet and inches to centimetres
                value = a.size() == 2 ? a[0] * 12 + a[1] : a[0];
                expected = value * 2.54;
                tolerance = s < 24 ? 0.005 : 0.05;
                break;
            case 1:
                expected = (value - 32) * 5 / 9;
                tolerance = 0.05;
                break;
            case 2:  // ounces and pounds to grams and kilograms
                if (s < 16) {
                    value = a[0] / 16;
                    expected = value * 453.593;
                    tolerance = 0.005;
                } else {
                    expected = value * 0.453593;
                    tolerance = s < 107 ? 0.005 : 0.05;
                }
                break;
            default:
                expected = value * 0.9144;
                tolerance = 0.05;
            }
            EXPECT_NEAR(b[0], expected, tolerance * 1.0001);
            EXPECT_GT(value, last);
            last = value;
        }
    }
}
