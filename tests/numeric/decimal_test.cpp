// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cfloat>

#include "numeric/decimal.h"
#include "numeric/text.h"

using numeric::CDec;
using numeric::Decimal;

namespace {

Decimal dec(const char* text)
{
    auto d = CDec(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

Decimal apply(const Decimal& a, char op, const Decimal& b)
{
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
    }
}

}  // namespace

TEST(Decimal, ArithmeticIsExactAndRoundsHalfToEven)
{
    const ArithmeticCase cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1", '-', "0.9", "0.1"},
        {"-2.5", '+', "2.5", "0"},
        {"123456789012345678901234567", '+', "1", "123456789012345678901234568"},
        {"1.10", '*', "1.10", "1.21"},
        {"-3", '*', "0.5", "-1.5"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10000", '/', "36", "277.77777777777777777777777778"},
        {"1", '/', "8", "0.125"},
        {"-7", '/', "2", "-3.5"},
        // 28 places cannot hold both ends: the sum is rounded half to even.
        {"0.0000000000000000000000000005", '+', "1", "1.0000000000000000000000000005"},
        {"0.00000000000000000000000000005", '+', "1", "1"},
        {"0.00000000000000000000000000015", '+', "1", "1.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", '+', "1", "1.0000000000000000000000000002"},
        // The largest magnitude: 2^96 - 1.
        {"79228162514264337593543950334", '+', "1", "79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        const Decimal r = apply(dec(c.a), c.op, dec(c.b));
        EXPECT_TRUE(r.ok()) << c.a << c.op << c.b;
        EXPECT_EQ(r.toString(), c.expected) << c.a << c.op << c.b;
    }
}

TEST(Decimal, OverflowAndDivisionByZeroAreReported)
{
    const Decimal max = dec("79228162514264337593543950335");
    EXPECT_EQ((max + Decimal(1)).status(), Decimal::Status::Overflow);
    EXPECT_EQ((max * Decimal(2)).status(), Decimal::Status::Overflow);
    EXPECT_EQ((-max - Decimal(1)).status(), Decimal::Status::Overflow);
    EXPECT_EQ((max / dec("0.5")).status(), Decimal::Status::Overflow);
    EXPECT_EQ((Decimal(1) / Decimal(0)).status(), Decimal::Status::DivisionByZero);
    // A failure spreads through further arithmetic and compares with nothing.
    const Decimal failed = (Decimal(1) / Decimal(0)) + Decimal(5);
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed == failed);
    EXPECT_FALSE(failed < Decimal(0));
    // Large but representable: a fraction loses places rather than overflowing.
    EXPECT_EQ((max / Decimal(1)).toString(), "79228162514264337593543950335");
    EXPECT_EQ((dec("7922816251426433759354395033.5") * Decimal(10)).toString(), "79228162514264337593543950335");
}

TEST(Decimal, ConvertsFromTextAndDouble)
{
    const struct {
        const char* text;
        const char* canonical;
    } texts[] = {
        {"0", "0"},
        {"-0", "0"},
        {"1,234.50", "1234.5"},
        {"  42  ", "42"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"0.00000000000000000000000000001", "0"},
        {"0.00000000000000000000000000006", "0.0000000000000000000000000001"},
        {"12345678901234567890.123456789", "12345678901234567890.123456789"},
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        // Digits read in words of nineteen: the rounding digit after each word's end.
        {"1234567890123456789012345678.45", "1234567890123456789012345678.4"},
        {"1234567890123456789012345678.55", "1234567890123456789012345678.6"},
        {"0.12345678901234567890123456789012345678", "0.1234567890123456789012345679"},
        {"9999999999999999999.9999999999", "10000000000000000000"},
        // Forty digits brought to the 96 bits: 29 digits where they fit, else 28.
        {"79228162514264337593543950335.49999999999", "79228162514264337593543950335"},
        {"7922816251426433759354395033.566666666666", "7922816251426433759354395034"},
        {"7922816251426433759354395033.549999999999", "7922816251426433759354395033.5"},
        {"7922816251426433759354395033.449999999999", "7922816251426433759354395033.4"},
        {"1.000000000000000000000000000050000000000", "1"},
        {"1.000000000000000000000000000150000000000", "1.0000000000000000000000000002"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(dec(t.text).toString(), t.canonical) << t.text;

    for (const char* bad : {"", "  ", "abc", "12a", "--5", "1.2.3", "-", ".", "1e40", "123456789012345678901234567890", "1e"})
        EXPECT_FALSE(CDec(bad).has_value()) << bad;

    // A Double goes through its 15 significant digits first.
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(1.0 / 3).toString(), "0.333333333333333");
    EXPECT_EQ(Decimal::fromDouble(-1234.5678).toString(), "-1234.5678");
    EXPECT_EQ(Decimal::fromDouble(1e28).toString(), "10000000000000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(1e29).status(), Decimal::Status::Overflow);
    EXPECT_EQ(Decimal::fromDouble(DBL_MAX).status(), Decimal::Status::Overflow);
    EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()).status(), Decimal::Status::Invalid);
    EXPECT_EQ(Decimal::fromDouble(1e-300).toString(), "0");

    EXPECT_DOUBLE_EQ(dec("4350.76").toDouble(), 4350.76);
    EXPECT_DOUBLE_EQ(dec("-0.1").toDouble(), -0.1);
    EXPECT_EQ(Decimal(INT64_MIN).toString(), "-9223372036854775808");
}

TEST(Decimal, ComparesAcrossScales)
{
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-2"), dec("-1.999"));
    EXPECT_GT(dec("0.0001"), dec("-0.0001"));
    EXPECT_EQ(dec("0"), -dec("0"));
    EXPECT_LT(dec("79228162514264337593543950334"), dec("79228162514264337593543950335"));
}

TEST(Decimal, RoundsHalfToEvenAndFloors)
{
    const struct {
        const char* value;
        int places;
        const char* rounded;
        const char* floored;
    } cases[] = {
        {"2.5", 0, "2", "2"},
        {"3.5", 0, "4", "3"},
        {"-2.5", 0, "-2", "-3"},
        {"0.125", 2, "0.12", "0"},
        {"0.135", 2, "0.14", "0"},
        {"-0.1", 0, "0", "-1"},
        {"7", 2, "7", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.value).roundHalfEven(c.places).toString(), c.rounded) << c.value;
        EXPECT_EQ(dec(c.value).floor().toString(), c.floored) << c.value;
    }
}
