// The schedule's 50-digit amounts turned into exact decimals straight from their digits:
// always the decimal that their 40-place scientific text reads as.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "finance/wide.h"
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
