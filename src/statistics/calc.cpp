// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Calculate: the population deviation from the groups, the data beyond each limit, and the
// share a normal distribution of the same average and deviation puts beyond it.
#include <cmath>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"

namespace statistics {

namespace {

// The standard normal distribution at 76 points, as the window has always used them (some
// truncated rather than rounded).
constexpr double Z[76] = {0,    0.04, 0.1,  0.14, 0.2,  0.24, 0.3,  0.34, 0.4,  0.44, 0.5,   0.54, 0.6,
                          0.64, 0.7,  0.74, 0.8,  0.84, 0.9,  0.94, 1,    1.04, 1.1,  1.14,  1.2,  1.24,
                          1.3,  1.34, 1.4,  1.44, 1.5,  1.54, 1.6,  1.64, 1.7,  1.74, 1.8,   1.84, 1.9,
                          1.94, 2,    2.04, 2.1,  2.14, 2.2,  2.24, 2.3,  2.34, 2.4,  2.44,  2.5,  2.54,
                          2.6,  2.64, 2.7,  2.74, 2.8,  2.84, 2.9,  2.94, 3,    3.1,  3.2,   3.291, 3.3,
                          3.4,  3.5,  3.6,  3.7,  3.8,  4,    4.3,  4.43, 4.6,  4.8,  5};
constexpr double Phi[76] = {
    0.5,      0.51595,  0.53982,  0.55567,  0.57925,  0.59483,  0.61791,  0.63307,   0.65542,  0.67003,
    0.69146,  0.7054,   0.72574,  0.73891,  0.75803,  0.77035,  0.78814,  0.79955,   0.81593,  0.82639,
    0.84134,  0.85083,  0.86433,  0.87286,  0.88493,  0.89251,  0.90319,  0.90988,   0.91924,  0.92507,
    0.93319,  0.93822,  0.9452,   0.9495,   0.95543,  0.95907,  0.96406,  0.96712,   0.97128,  0.97381,
    0.97724,  0.97932,  0.98213,  0.98382,  0.98609,  0.98745,  0.98927,  0.99036,   0.9918,   0.99266,
    0.99379,  0.99446,  0.99533,  0.99585,  0.99653,  0.99693,  0.99744,  0.99774,   0.99813,  0.99836,
    0.99865,  0.999032, 0.999312, 0.9995,   0.999517, 0.999663, 0.999767, 0.999841,  0.999892, 0.999927,
    0.999968, 0.999991, 0.999995, 0.999998, 0.9999992, 0.9999997};

}  // namespace

void frmStatistics::buildNormalTable()
{
    for (int i = 0; i < 76; ++i) {
        ZTable[i] = Z[i];
        PhiTable[i] = Phi[i];
    }
}

// The upper tail 1 − Phi(z) for z ≥ 0, linear between the table's points.
double frmStatistics::tail(double z) const
{
    if (z > 5)
        return 0;
    for (int i = 1; i <= 75; ++i)
        if (z <= ZTable[i])
            return (1 - PhiTable[i]) + (ZTable[i] - z) * (PhiTable[i] - PhiTable[i - 1]) / (ZTable[i] - ZTable[i - 1]);
    return 0;
}

double frmStatistics::shareBeyond(double distance) const
{
    if (StdDev == 0)
        return distance < 0 ? 1 : 0;
    const double share = tail(std::fabs(distance) / StdDev);
    return distance < 0 ? 1 - share : share;
}

void frmStatistics::cmdCalc_Click()
{
    if (DataCount > 0)
        PubCalc();
    cmdGraph.SetFocus();
}

void frmStatistics::PubCalc()
{
    lastUpkeep();
    PubSort();
    AverageWithBlank = averageOver(Last());
    OverHighCount = OverLowCount = 0;
    double squares = 0;
    const bool lowGiven = !txtAim[2].Text().empty();
    const bool highGiven = !txtAim[3].Text().empty();
    const double low = AimValue[2], high = AimValue[3];
    for (int k = DataCount < Last() ? 2 : 1; k <= GroupCount; ++k) {
        const double v = GroupValue[k].value_or(0.0);
        squares += GroupQuantity[k] * (v - DataAverage) * (v - DataAverage);
        if (lowGiven && v < low)
            OverLowCount += GroupQuantity[k];
        if (highGiven && v > high)
            OverHighCount += GroupQuantity[k];
    }
    StdDev = std::sqrt(squares / DataCount);
    OverHighRatio = static_cast<double>(OverHighCount) / DataCount;
    OverLowRatio = static_cast<double>(OverLowCount) / DataCount;
    if (!AimText[2].empty())
        StatOverLow = shareBeyond(DataAverage - low);
    if (!AimText[3].empty())
        StatOverHigh = shareBeyond(high - DataAverage);
    lblDDD[3].setCaption(numeric::Format(StdDev, DataFormat));
    if (!AimText[2].empty()) {
        lblDDD[4].setCaption(numeric::Format(static_cast<double>(OverLowCount), CountFormat));
        lblDDD[6].setCaption(numeric::Format(OverLowRatio, PercentFormat));
        lblDDD[8].setCaption(numeric::Format(StatOverLow, PercentFormat));
    }
    if (!AimText[3].empty()) {
        lblDDD[5].setCaption(numeric::Format(static_cast<double>(OverHighCount), CountFormat));
        lblDDD[7].setCaption(numeric::Format(OverHighRatio, PercentFormat));
        lblDDD[9].setCaption(numeric::Format(StatOverHigh, PercentFormat));
    }
    StatsCurrent = true;
}

}  // namespace statistics
