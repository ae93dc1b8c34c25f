// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/text.h"

using namespace numeric;

TEST(GeneralText, FifteenDigitsPlainOrExponent)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.25, "0.25"},
        {-0.25, "-0.25"},
        {1e15, "1E+15"},
        {1e15 - 1, "999999999999999"},
        {1e-4, "0.0001"},
        {1e-5, "1E-05"},
        {1.23456789012345678e17, "1.23456789012346E+17"},
        {0.1 + 0.2, "0.3"},
        {100.0 / 3, "33.3333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {1234.5, "1234.5"},
        {999999999999999.9, "1E+15"},
        {1e100, "1E+100"},
        {-1.5e-300, "-1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStr(c.value), c.text) << c.value;
        // The display round trip: the text reads back as the 15-digit value.
        EXPECT_EQ(CStr(CDbl(CStr(c.value)).value_or(-1)), c.text);
    }
    EXPECT_FALSE(CDbl("1.79769313486233E+308").has_value());
    EXPECT_EQ(CStr(12345678.0, 7), "1.234568E+07");
    EXPECT_EQ(CStr(0.1f, 7), "0.1");
}

TEST(GeneralText, StrPutsABlankBeforeANonNegativeNumber)
{
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(2.5), " 2.5");
    EXPECT_EQ(Str(0.123499999999), " .123499999999");
    EXPECT_EQ(Str(-0.5), "-.5");
    EXPECT_EQ(Str(2567), " 2567");
    EXPECT_EQ(Str(1.23456789012346e17), " 1.23456789012346E+17");
}

TEST(TextToNumber, FullConversionAndIsNumeric)
{
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"0", 0},
        {"42", 42},
        {"  -3.5 ", -3.5},
        {"+7", 7},
        {"1,234.5", 1234.5},
        {"1,2,3", 123},
        {"-1,234,567", -1234567},
        {"1,234e2", 123400},
        {"12,", 12},
        {"1,.5", 1.5},
        {"1,e3", 1000},
        {".5", 0.5},
        {"5.", 5},
        {"1E+15", 1e15},
        {"1.23456789012346E+17", 1.23456789012346e17},
        {"2e-3", 0.002},
        {"1D2", 100},
        {"1e-400", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& g : good) {
        auto v = CDbl(g.text);
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
        EXPECT_TRUE(IsNumeric(g.text)) << g.text;
    }
    for (const char* bad : {"", "   ", "abc", "12a", "--5", "1.2.3", "-", ".", "1e400", ",5", "1e", "1e+", "5-", "1 000",
                            "1,234.5,6", "1e,3", "1e3,", "-,5", "1,-5", "1,000e400"}) {
        EXPECT_FALSE(CDbl(bad).has_value()) << bad;
        EXPECT_FALSE(IsNumeric(bad)) << bad;
    }
}

TEST(TextToNumber, AGroupedZeroHasNoSign)
{
    EXPECT_FALSE(std::signbit(*CDbl("-0,000")));
    EXPECT_FALSE(std::signbit(*CDbl("-0,000.0")));
    EXPECT_FALSE(std::signbit(*CDbl("-0,000e5")));
}

TEST(TextToNumber, ValStopsAtTheFirstCharacterItCannotRead)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12a", 12},
        {"1,234", 1},
        {" 1 2 3", 123},
        {"--5", 0},
        {"-5", -5},
        {"1.2.3", 1.2},
        {"-", 0},
        {".", 0},
        {"3.5e2x", 350},
        {"7e", 7},
        {"7e+", 7},
        {"1e-400", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) {
        auto v = Val(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    EXPECT_FALSE(Val("1e400").has_value());
    EXPECT_FALSE(Val(std::string(400, '9')).has_value());
    EXPECT_DOUBLE_EQ(*Val(std::string(300, '9')), 1e300);
}

TEST(TextToNumber, HugeInputsStayBounded)
{
    const std::string longDigits(100000, '7');
    EXPECT_FALSE(CDbl(longDigits).has_value());
    EXPECT_TRUE(CDbl("0." + longDigits).has_value());
    EXPECT_FALSE(CDbl("1e99999999999999999999").has_value());
    EXPECT_EQ(*CDbl("1e-99999999999999999999"), 0);
}

TEST(Radix, HexAndOctOfLongs)
{
    const struct {
        double value;
        const char* hex;
        const char* oct;
    } cases[] = {
        {0, "0", "0"},
        {255, "FF", "377"},
        {8, "8", "10"},
        {2.5, "2", "2"},
        {-1, "FFFFFFFF", "37777777777"},
        {2147483647, "7FFFFFFF", "17777777777"},
        {-2147483648.0, "80000000", "20000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(c.value).value_or("?"), c.hex) << c.value;
        EXPECT_EQ(Oct(c.value).value_or("?"), c.oct) << c.value;
    }
    EXPECT_FALSE(Hex(2147483648.0).has_value());
    EXPECT_FALSE(Oct(-1e20).has_value());
    EXPECT_FALSE(Hex(std::nan("")).has_value());
}

TEST(Radix, SpaceIsBlanksAndNeverNegative)
{
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(Space(-4), "");
}
