// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "numeric/format.h"
#include "numeric/text.h"

#include <iterator>
#include <random>
#include <string>
#include <string_view>

using namespace numeric;

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

}  // namespace

TEST(Format, DoublesByPattern)
{
    const FormatCase cases[] = {
        {0.0625, "0.###", "0.063"},
        {57.15, "##0.0", "57.2"},
        {3600, "###,###,###,###,##0.##", "3,600."},
        {4350.7567, "###,###,###,###,##0.##", "4,350.76"},
        {0, "###,###,###,###,##0.##", "0."},
        {-1234.5, "###,##0.####################", "-1,234.5"},
        {1234, "###,##0.####################", "1,234."},
        {1234567, "0.###e+", "1.235e+6"},
        {1000000, "0.###e+", "1.e+6"},
        {0.000123456, "0.###e+", "1.235e-4"},
        {9999999, "0.###e+", "1.e+7"},
        {150.25, "0.#", "150.3"},
        {123.96, "0.#", "124."},
        {1.0 / 3, "0.#####", "0.33333"},
        {2, "0", "2"},
        {-7, "0", "-7"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {5, "00", "05"},
        {12345, "0", "12345"},
        {1e20, "0", "100000000000000000000"},
        {0.125, "0.0%", "12.5%"},
        {7.1234567, "#0.00###", "7.12346"},
        {10, " #0.00##", " 10.00"},
        {-0.001, "0.00", "0.00"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {12, "\"No. \"0", "No. 12"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1e15, "###,###,###,###,##0.##", "1,000,000,000,000,000."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// The windows' own patterns with the figures they show.
TEST(Format, WindowPatterns)
{
    const char* Amount = "###,###,###,###,##0.##";
    const FormatCase cases[] = {
        // formula line
        {2000000, "0.###e+", "2.e+6"},
        // digit entry regrouping, binary view, factorial
        {12345, "###,###", "12,345"},
        {1234567890123456, "###,###", "1,234,567,890,123,460"},
        {0.011, "0.0###################", "0.011"},
        {0.10110011001100101, "0.0###################", "0.101100110011001"},
        {0, "0.0###################", "0.0"},
        {171, " ###,###,###", " 171"},
        {1000, " ###,###,###", " 1,000"},
        {1.241018070217668, "0.###########", "1.24101807022"},
        // finance
        {10, " #0.00##", " 10.00"},
        {0, " #0.00##", " 0.00"},
        {0.05, " #0.00##", " 0.05"},
        {3226.7187, Amount, "3,226.72"},
        {120999.99999999999, Amount, "121,000."},
        {101.0000000000001, Amount, "101."},
        {1331000.0000000005, Amount, "1,331,000."},
        {1384765.4953, Amount, "1,384,765.5"},
        {10.250000000000004, "##0.#####", "10.25"},
        {10, "##0.#####", "10."},
        {0.1, " ##0.###### %", " 10. %"},
        {0.104713067, " ##0.###### %", " 10.471307 %"},
        {0.05, " ##0.######  %", " 5.  %"},
        {36, " ##0 Months.  Amortizing", " 36 Months.  Amortizing"},
        {36, " ###0 Months. ", " 36 Months. "},
        {36, "    ##0 Months", "    36 Months"},
        {0, "##", ""},
        {0.5, "###,###,###.00", ".50"},
        {0, "###,###,###.00", ".00"},
        {-3.9e-10, "###,###,###.00", ".00"},
        {2393.385, "###,###,###.00", "2,393.39"},
        {97606.6146, "###,###,###.00", "97,606.61"},
        // solver and equations
        {-3, "0.####", "-3."},
        {5, " 0      ", " 5      "},
        {-2, "####0.#####", "-2."},
        {10000.06, "#####0.0", "10000.1"},
        {4.6, "#####0", "5"},
        {1000, "##0", "1000"},
        {0.0000001, "##0.#######", "0.0000001"},
        {-1, "###,###,##0.###########", "-1."},
        // statistics
        {0.15866, "##0.## %", "15.87 %"},
        {0.75, "##0.## %", "75. %"},
        {1, "##0.## %", "100. %"},
        {0.125, "##0.#### %", "12.5 %"},
        {-1, "#,##0.###", "-1."},
        {100000, "###,###,##0.######", "100,000."},
        {1000, "###,##0", "1,000"},
        // unit conversion
        {0.000016387064, "#,##0.######", "0.000016"},
        {98.60000000000001, "#,##0.####", "98.6"},
        {-273.15, "#,##0.####", "-273.15"},
        {123456.7, "#,##0.", "123,457."},
        {0.5, "#0.0 in. ", "0.5 in. "},
        {5, " #0.# in ", " 5. in "},
        {10, "#0 ft", "10 ft"},
        {57.15, "##0.0", "57.2"},
        {31.75, "##0.0", "31.8"},
        {-40, "##0.", "-40."},
        {1, "#0 ounce = ", "1 ounce = "},
        {0.0625, "0.### pound ", "0.063 pound "},
        {226.7965, "###.#0", "226.80"},
        {28.3495625, "###.#0", "28.35"},
        {1.1, "#.0 ", "1.1 "},
        {221, "###0 ", "221 "},
        {1.8288, "###0.0 meter ", "1.8 meter "},
        {2, "##0 yards ", "2 yards "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;

    EXPECT_EQ(Format(17.2026306f, "##0.00##"), "17.2026");
    EXPECT_EQ(Format(0.172026306f, " ##0.#### %"), " 17.2026 %");
}

TEST(Format, DecimalsKeepEveryDigit)
{
    const struct {
        const char* value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"12345678901234567.89", "###,###,###,###,##0.##", "12,345,678,901,234,567.89"},
        {"0.125", "0.00", "0.13"},
        {"-0.125", "0.00", "-0.13"},
        {"79228162514264337593543950335", "0", "79228162514264337593543950335"},
        {"7.1234567", "#0.00###", "7.12346"},
        {"45", "#0.00###", "45.00"},
        {"0", "###,###,###,###,##0.##", "0."},
        {"1234.5", "###,###,###,###,##0.##", "1,234.5"},
        {"99999999999999999", "###,##0.", "99,999,999,999,999,999."},
        {"1000000000000000000", "#################0.###", "1000000000000000000."},
        {"0.3333333333333333333333333333", "#################0.###", "0.333"},
        {"-2", "###,##0.", "-2."},
        {"1.125", "###,##0.#######", "1.125"},
        {"1.01", "###,##0.00", "1.01"},
        {"12.5", "###,##0.######", "12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(*CDec(c.value), c.pattern), c.expected) << c.value;
}

TEST(Format, TextFields)
{
    EXPECT_EQ(Format("abc", "@@@@@@"), "   abc");
    EXPECT_EQ(Format("abc", "!@@@@@@"), "abc   ");
    EXPECT_EQ(Format("abcdef", "@@@"), "abcdef");
    EXPECT_EQ(Format("abc", "&&&&&"), "abc");
    EXPECT_EQ(Format("평", "@@@"), "  평");
    EXPECT_EQ(Format("abc", "(@@@@)"), "( abc)");
    EXPECT_EQ(Format(12.5, "@@@@@@"), "  12.5");
    // Text under a number pattern: numbers are formatted, other text passes unchanged.
    EXPECT_EQ(Format("1,234.5", "0.00"), "1234.50");
    EXPECT_EQ(Format("abc", "0.00"), "abc");
    EXPECT_EQ(Format("", "0.00"), "");
    EXPECT_EQ(Format("100,000.", "###,###,##0.######"), "100,000.");
    EXPECT_EQ(Format("", "###,###,##0.######"), "");
    EXPECT_EQ(Format("-2.5", "@@@@@@@@@"), "     -2.5");
    EXPECT_EQ(Format("2", "@@@@@@@@@"), "        2");
}

TEST(Format, EmptyPatternIsTheGeneralForm)
{
    EXPECT_EQ(Format(1.0 / 3, ""), "0.333333333333333");
    EXPECT_EQ(Format(*CDec("1.50"), ""), "1.5");
}

TEST(FormatNumber, GroupedWithFixedDecimals)
{
    EXPECT_EQ(FormatNumber(1234.5, 2), "1,234.50");
    EXPECT_EQ(FormatNumber(-1234.5, 0), "-1,235");
    EXPECT_EQ(FormatNumber(0.5, 2), "0.50");
    EXPECT_EQ(FormatNumber(2.675, 2), "2.68");
    EXPECT_EQ(FormatNumber(*CDec("1000000.005"), 2), "1,000,000.01");
}

namespace {

using U128 = unsigned __int128;

std::string digitsText(U128 v)
{
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

U128 tenTo(int k)
{
    U128 p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// The pattern's text for ±magnitude × 10^-scale, worked in whole numbers: every `0` or `#`
// before the point stands for the whole part (grouped by threes where a comma follows a digit),
// `0`s keep their places, `%` multiplies by a hundred, halves round away from zero, anything
// else is written as it stands.
std::string byHand(bool negative, U128 magnitude, int scale, std::string_view pattern)
{
    int places = 0, minimumPlaces = 0, minimumWhole = 0;
    bool point = false, grouping = false, seenDigit = false, seenZero = false;
    for (const char c : pattern) {
        if (c == '.')
            point = true;
        else if (c == '%')
            scale -= 2;
        else if (c == ',' && !point && seenDigit)
            grouping = true;
        else if ((c == '0' || c == '#') && point)
            minimumPlaces = c == '0' ? ++places : (++places, minimumPlaces);
        else if (c == '0' || c == '#') {
            seenDigit = true;
            seenZero = seenZero || c == '0';
            minimumWhole += seenZero ? 1 : 0;
        }
    }
    U128 q = magnitude;
    if (scale > places) {
        const U128 unit = tenTo(scale - places), rest = q % unit;
        q /= unit;
        if (2 * rest >= unit)
            ++q;
    } else {
        q *= tenTo(places - scale);
    }
    const U128 whole = q / tenTo(places);
    std::string decimals = digitsText(q % tenTo(places) + tenTo(places)).substr(1);
    while (static_cast<int>(decimals.size()) > minimumPlaces && decimals.back() == '0')
        decimals.pop_back();
    std::string wholeText = whole == 0 ? std::string() : digitsText(whole);
    if (static_cast<int>(wholeText.size()) < minimumWhole)
        wholeText.insert(0, static_cast<size_t>(minimumWhole) - wholeText.size(), '0');
    if (grouping)
        for (int i = static_cast<int>(wholeText.size()) - 3; i > 0; i -= 3)
            wholeText.insert(static_cast<size_t>(i), 1, ',');
    std::string out = negative && q != 0 ? "-" : "";
    bool wholeWritten = false, afterPoint = false;
    size_t decimal = 0;
    for (const char c : pattern) {
        if (c == '0' || c == '#') {
            if (!afterPoint && !wholeWritten) {
                out += wholeText;
                wholeWritten = true;
            } else if (afterPoint && decimal < decimals.size()) {
                out += decimals[decimal++];
            }
        } else if (c == '.') {
            afterPoint = true;
            out += '.';
        } else if (c != ',') {
            out += c;
        }
    }
    return out;
}

// The patterns the finance windows show and print amounts, rates and terms in.
constexpr const char* FinancePatterns[] = {
    "###,###,###.00", "###,###,###,###,##0.##", "#0.00###", " #0.00##", "##0.#####", "##0.###", "##0.### ",
    "##0.00##", " ##0.###### %", " ##0.#### %", " ##0.######  %", "###,##0.######", "###,##0.", "###,##0", "0",
    "##", " ##0 Months", "    ##0 Months", "#,##0", "#,##0.00"};

Decimal decimalOf(bool negative, U128 magnitude, int scale)
{
    std::string text = digitsText(magnitude);
    if (scale > 0) {
        if (static_cast<int>(text.size()) <= scale)
            text.insert(0, static_cast<size_t>(scale + 1) - text.size(), '0');
        text.insert(text.size() - static_cast<size_t>(scale), 1, '.');
    }
    return *Decimal::parse((negative ? "-" : "") + text);
}

}  // namespace

TEST(Format, DecimalsAsExactArithmeticWritesThem)
{
    const U128 largest = (U128(1) << 96) - 1;
    const struct {
        bool negative;
        U128 magnitude;
        int scale;
    } tricky[] = {
        {false, 0, 0},   {false, 5, 3},   {true, 5, 3},    {true, 4, 3},       {false, 15, 3},  {false, 25, 3},
        {false, 995, 3}, {true, 995, 3},  {false, 999999999, 3}, {false, 123456789, 2}, {true, 100000, 2},
        {false, 1, 28},  {true, 1, 28},   {false, 5, 1},   {false, 45, 2},     {false, 4999999, 7},
        {false, 5000001, 7}, {false, largest, 0}, {true, largest, 0}, {false, largest, 28}, {false, largest, 2},
        {false, largest, 20}, {false, 10000000000000000000u, 0}, {false, 9999999999999999999u, 19},
        {false, U128(10000000000000000000u) * 10, 1}, {false, 125, 5}, {false, 1234567890123456789u, 4}};
    for (const char* pattern : FinancePatterns)
        for (const auto& c : tricky)
            EXPECT_EQ(Format(decimalOf(c.negative, c.magnitude, c.scale), pattern),
                      byHand(c.negative, c.magnitude, c.scale, pattern))
                << digitsText(c.magnitude) << "e-" << c.scale << " in \"" << pattern << '"';

    // Every size of magnitude, every scale, both signs; half the time a figure that sits on a half.
    std::mt19937_64 random(77);
    for (int n = 0; n < 20000; ++n) {
        const int bits = static_cast<int>(random() % 96) + 1;
        const U128 high = random();
        U128 magnitude = (high << 64 | random()) & ((U128(1) << bits) - 1);
        const int scale = static_cast<int>(random() % 29);
        if (random() % 2 && scale > 0 && magnitude < largest / 10)
            magnitude = magnitude / 10 * 10 + 5;
        const bool negative = random() % 2;
        const char* pattern = FinancePatterns[random() % std::size(FinancePatterns)];
        ASSERT_EQ(Format(decimalOf(negative, magnitude, scale), pattern), byHand(negative, magnitude, scale, pattern))
            << (negative ? "-" : "") << digitsText(magnitude) << "e-" << scale << " in \"" << pattern << '"';
    }
}
