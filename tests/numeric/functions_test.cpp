// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/functions.h"
#include "numeric/text.h"

using namespace numeric;

TEST(Rounding, RoundIsHalfToEvenIntIsFloor)
{
    const struct {
        double value;
        int places;
        double round;
        double floor;
    } cases[] = {
        {2.5, 0, 2, 2},
        {3.5, 0, 4, 3},
        {-2.5, 0, -2, -3},
        {0.125, 2, 0.12, 0},
        {2.675, 2, 2.68, 2},
        {1.005, 2, 1.0, 1},
        {-0.4, 0, 0, -1},
        {1234.5678, 1, 1234.6, 1234},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Round(c.value, c.places), c.round) << c.value;
        EXPECT_DOUBLE_EQ(Int(c.value), c.floor) << c.value;
    }
    EXPECT_EQ(Round(*CDec("2.5")).toString(), "2");
    EXPECT_EQ(Int(*CDec("-2.5")).toString(), "-3");
}

TEST(Rounding, CIntIsSixteenBitHalfToEven)
{
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {1.5, 2}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {32767.4, 32767}, {-32768.5, -32768}, {7.6, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.value).value_or(-999), c.expected) << c.value;
    for (double bad : {32767.5, 32768.0, -32769.0, 1e300, double(INFINITY), double(NAN)})
        EXPECT_FALSE(CInt(bad).has_value()) << bad;
    EXPECT_EQ(CLng(2147483647.4).value_or(0), 2147483647);
    EXPECT_FALSE(CLng(2147483647.5).has_value());
}

// The future value of an annuity due, written out independently of Pmt.
static double annuityDueFuture(double rate, int n, double payment)
{
    return payment * (std::pow(1 + rate, n) - 1) / rate * (1 + rate);
}

TEST(Payment, MatchesTheAnnuityFormulas)
{
    // 12 % a year, 36 months, saving towards 10,000 with deposits at the start of each month.
    const double pay = -*Pmt(0.01, 36, 0, 10000, 1);
    EXPECT_NEAR(pay, 229.84, 0.005);
    EXPECT_NEAR(annuityDueFuture(0.01, 36, pay), 10000, 1e-8);
    // A loan of 10,000 at 10 % over 3 years, paid at the end of each month.
    const double loan = -*Pmt(0.1 / 12, 36, 10000);
    EXPECT_NEAR(loan, 322.67, 0.005);
    // Zero rate: the amount shared evenly.
    EXPECT_DOUBLE_EQ(*Pmt(0, 36, 0, 10000, 1), -10000.0 / 36);
    EXPECT_DOUBLE_EQ(*Pmt(1e-300, 10, 100), -10.0);
}

TEST(Payment, BadArgumentsAreReported)
{
    EXPECT_FALSE(Pmt(0.01, 0, 1000).has_value());
    EXPECT_FALSE(Pmt(1e10, 1e10, 1000).has_value());
    EXPECT_FALSE(Pmt(NAN, 12, 1000).has_value());
}
