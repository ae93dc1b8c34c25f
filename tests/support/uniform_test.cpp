// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/uniform.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using testsupport::uniformInt;
using testsupport::uniformReal;
using testsupport::unitReal;

// The expected draws come from a reference Mersenne Twister written apart from this code (its
// 10000th output of the default seed is the standard's check value), its doubles from Python's
// random.random() on the same state.
TEST(Uniform, ASeedDrawsTheSameNumbersFromA32BitEngine)
{
    std::mt19937 random(7);
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i)
        digits.push_back(uniformInt(random, 0, 9));
    EXPECT_EQ(digits, (std::vector<int>{5, 2, 1, 6, 3, 7, 7, 9}));
    EXPECT_EQ(uniformInt(random, -999999, 999999), -564911);
    EXPECT_EQ(uniformInt(random, -999999, 999999), -94577);
    EXPECT_EQ(uniformInt(random, -999999, 999999), -176685);
    // Wider than 32 bits: two words a try.
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 457868310195784u);
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 933948115120494u);
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 651844387465946u);
    EXPECT_EQ(unitReal(random), 0.01591036096127696);
    EXPECT_EQ(unitReal(random), 0.5277647948207705);
    EXPECT_EQ(unitReal(random), 0.8688014582078086);
}

TEST(Uniform, ASeedDrawsTheSameNumbersFromA64BitEngine)
{
    std::mt19937_64 random(7);
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i)
        digits.push_back(uniformInt(random, 0, 9));
    EXPECT_EQ(digits, (std::vector<int>{5, 0, 8, 6, 1, 8, 9, 8}));
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 829080978854881u);
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 522433781402340u);
    EXPECT_EQ(uniformInt<std::uint64_t>(random, 100000000000000, 999999999999999), 135240827299646u);
    EXPECT_EQ(unitReal(random), 0.5961887807784332);
    EXPECT_EQ(unitReal(random), 0.39744545441573387);
    EXPECT_EQ(unitReal(random), 0.30852871662747394);
}

TEST(Uniform, WholeNumbersStayInTheirRangeToItsEnds)
{
    std::mt19937 random32(1214);
    std::mt19937_64 random64(1214);
    constexpr auto min64 = std::numeric_limits<std::int64_t>::min(), max64 = std::numeric_limits<std::int64_t>::max();
    constexpr auto min32 = std::numeric_limits<int>::min(), max32 = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(uniformInt(random32, 5, 5), 5);
        EXPECT_EQ(uniformInt(random64, -5, -5), -5);
        const int a = uniformInt(random32, min32, max32);
        EXPECT_TRUE(a >= min32 && a <= max32);
        const std::int64_t b = uniformInt(random32, min64, max64);
        const std::int64_t c = uniformInt(random64, min64 + 1, max64);
        EXPECT_NE(c, min64);
        (b < 0 ? negative : positive) = true;
        const std::uint64_t d = uniformInt<std::uint64_t>(random64, 0, 1);
        EXPECT_LE(d, 1u);
        const int e = uniformInt(random64, -40, 45);
        EXPECT_TRUE(e >= -40 && e <= 45) << e;
    }
    EXPECT_TRUE(negative && positive);
}

// Each value as often, and no remainder favoured: 2^32 leaves 2^30 over when split in threes of
// 2^30, so that a bare remainder would land below 2^30 half the time instead of a third.
TEST(Uniform, EveryValueIsAsLikely)
{
    std::mt19937 random(20261214);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int v = uniformInt(random, -3, 3);
        ASSERT_TRUE(v >= -3 && v <= 3) << v;
        ++counts[static_cast<size_t>(v + 3)];
    }
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);  // about five standard deviations

    int low = 0;
    for (int i = 0; i < 30000; ++i)
        low += uniformInt<std::uint32_t>(random, 0, 0xBFFFFFFFu) < (1u << 30);
    EXPECT_NEAR(low, 10000, 450);

    double sum = 0;
    for (int i = 0; i < 30000; ++i) {
        const double u = unitReal(random);
        ASSERT_TRUE(u >= 0 && u < 1) << u;
        const double r = uniformReal(random, -5, 5);
        ASSERT_TRUE(r >= -5 && r <= 5) << r;
        sum += u;
    }
    EXPECT_NEAR(sum / 30000, 0.5, 0.01);
}

}  // namespace
