// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The schedule's 50-digit amounts turned into exact decimals:
// always the decimal that their 40-place scientific text reads as.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "finance/wide.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using finance::Wide;
using numeric::Decimal;

// What the text conversion and the decimal parser give.
std::optional<Decimal> throughText(const Wide& x)
{
    return Decimal::parse(x.str(40, std::ios_base::scientific));
}

void expectSame(const Wide& x)
{
    const std::optional<Decimal> expected = throughText(x), got = finance::decimalOf(x);
    const std::string what = x.str(60, std::ios_base::scientific);
    if (x == 0 || !expected) {
        EXPECT_FALSE(got.has_value()) << what;
        return;
    }
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_EQ(got->toString(), expected->toString()) << what;
    EXPECT_EQ(got->scale(), expected->scale()) << what;
    EXPECT_EQ(got->isNegative(), expected->isNegative()) << what;
}

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST(WideAmounts, TrickyValuesReadAsTheirText)
{
    const std::vector<std::string> texts = {
        "1", "-1", "0.5", "-2.5", "1234567.89", "-1234567.885", "0.01", "0.005", "0.015", "99999999", "100000000",
        "123456789", "1e8", "12345678.123456789",
        // Ties and near ties at the 41st digit, and carries through nines.
        "1." + repeat('0', 39) + "5", "1." + repeat('0', 38) + "15", "1." + repeat('0', 38) + "25",
        "1." + repeat('0', 38) + "250000000001", "1." + repeat('0', 38) + "249999999999",
        "9." + repeat('9', 40), "9." + repeat('9', 39) + "4", "-9." + repeat('9', 45), "99999999." + repeat('9', 40),
        // A tie at the decimal's 29th digit that the 41-digit rounding makes, leaves or breaks.
        "1." + repeat('0', 28) + "4" + repeat('9', 11) + "5", "1." + repeat('0', 28) + "4" + repeat('9', 11) + "4",
        "1." + repeat('0', 28) + "5" + repeat('0', 11) + "5", "1." + repeat('0', 27) + "15" + repeat('0', 11) + "5",
        "1." + repeat('0', 28) + "5" + repeat('0', 11) + "51", "-3." + repeat('0', 28) + "5" + repeat('0', 10) + "25",
        "1." + repeat('0', 27) + "5", "1." + repeat('0', 26) + "15", "1." + repeat('0', 26) + "25",
        // The decimal's edges: 28 places, 29 digits, 2^96.
        "1e-28", "5e-29", "4.9e-29", "-5.1e-29", "1e-40", "79228162514264337593543950335",
        "79228162514264337593543950335.4", "79228162514264337593543950335.5", "79228162514264337593543950336",
        "-79228162514264337593543950336", "1e28", "1e29", "1e30", "1e60", "-1e-60"};
    for (const std::string& t : texts)
        expectSame(Wide(t));
    // The conversion's own guard digits, left by division and powers.
    expectSame(Wide(1) / 3);
    expectSame(Wide(-2) / 3);
    expectSame(Wide(1234567.89) * pow(Wide("1.0125"), 600) / 7);
    expectSame(pow(Wide(10), 28) - Wide(1) / 3);
}

// Figures worked out apart from the program (an exact decimal library): the value rounded half
// to even to 41 significant digits, then to the decimal's 28 places (29 digits, below 2^96).
TEST(WideAmounts, RoundTo41DigitsThenToTheDecimal)
{
    struct Case {
        const char* text;
        std::optional<std::string> decimal;
    };
    const Case cases[] = {
        {"1234567.885", "1234567.885"},
        {"-0.005", "-0.005"},
        {"1.0000000000000000000000000000000000000005", "1"},
        {"1.0000000000000000000000000000000000000015", "1"},
        // A tie at the decimal's 29th digit that the 41-digit rounding makes or leaves.
        {"1.00000000000000000000000000004999999999995", "1"},
        {"1.00000000000000000000000000004999999999994", "1"},
        {"1.00000000000000000000000000015000000000005", "1.0000000000000000000000000002"},
        {"1.000000000000000000000000000050000000000051", "1.0000000000000000000000000001"},
        {"-3.00000000000000000000000000005000000000025", "-3.0000000000000000000000000001"},
        {"9.9999999999999999999999999999999999999999", "10"},
        {"99999999.9999999999999999999999999999999999999999", "100000000"},
        {"5e-29", "0"},
        {"-5.1e-29", "-0.0000000000000000000000000001"},
        {"1e-40", "0"},
        {"79228162514264337593543950335.4", "79228162514264337593543950335"},
        {"79228162514264337593543950335.5", std::nullopt},
        {"79228162514264337593543950336", std::nullopt},
        {"12345678901234567890.123456789012345678901234567", "12345678901234567890.123456789"},
        {"0.1234567890123456789012345678949999", "0.1234567890123456789012345679"},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> got = finance::decimalOf(Wide(c.text));
        ASSERT_EQ(got.has_value(), c.decimal.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->toString(), *c.decimal) << c.text;
        }
    }
}

// An amount of at most 28 digits and 28 places is its own decimal, whether read from its text
// or left by a division with its guard digits. Drawn from the engine's raw output.
using WideExactAmounts = testsupport::Seeded<>;

TEST_P(WideExactAmounts, AnAmountThatFitsIsItsOwnDecimal)
{
    std::mt19937_64 random(GetParam());
    for (int n = 0; n < testsupport::actions(2000); ++n) {
        const int count = 1 + static_cast<int>(random() % 28), places = static_cast<int>(random() % 29);
        std::string digits;
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + random() % 10);
        digits[0] = static_cast<char>('1' + random() % 9);
        if (places > 0)
            digits.back() = static_cast<char>('1' + random() % 9);  // no trailing zero after the point
        const bool negative = random() % 2 == 1;
        // The canonical text: the whole part (0 when none), then the places.
        const std::string padded = std::string(static_cast<size_t>(std::max(0, places + 1 - count)), '0') + digits;
        const size_t whole = padded.size() - static_cast<size_t>(places);
        std::string text = (negative ? "-" : "") + padded.substr(0, whole);
        if (places > 0)
            text += "." + padded.substr(whole);

        const std::optional<Decimal> read = finance::decimalOf(Wide(text));
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->toString(), text);
        const Wide divided = Wide((negative ? "-" : "") + digits) / pow(Wide(10), places);
        const std::optional<Decimal> quotient = finance::decimalOf(divided);
        ASSERT_TRUE(quotient.has_value()) << text;
        EXPECT_EQ(quotient->toString(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WideExactAmounts, testsupport::seeds(), testsupport::seedName);

TEST(WideAmounts, NoValueForZeroInfinityAndNaN)
{
    EXPECT_FALSE(finance::decimalOf(Wide(0)).has_value());
    EXPECT_FALSE(finance::decimalOf(std::numeric_limits<Wide>::infinity()).has_value());
    EXPECT_FALSE(finance::decimalOf(std::numeric_limits<Wide>::quiet_NaN()).has_value());
}

// Random digits at every length and size, and the results of the schedule's own operations.
TEST(WideAmounts, RandomValuesReadAsTheirText)
{
    std::mt19937 random(20261215);
    testsupport::UniformInt<int> digit{0, 9}, length{1, 70}, exponent{-45, 35}, coin{0, 1};
    for (int n = 0; n < 8000; ++n) {
        std::string text = coin(random) ? "-" : "";
        text += static_cast<char>('1' + digit(random) % 9);
        text += '.';
        const int more = length(random);
        for (int k = 0; k < more; ++k)
            text += static_cast<char>('0' + digit(random));
        // Runs of nines or zeros, where the rounding carries or ties.
        if (coin(random)) {
            const char run = coin(random) ? '9' : '0';
            text += repeat(run, length(random) / 2);
            text += coin(random) ? "5" : "49";
        }
        text += "e" + std::to_string(exponent(random));
        const Wide x(text);
        expectSame(x);
        expectSame(x / 7);
        expectSame(x * Wide("1.00375") - x);
    }
}

}  // namespace
