// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit-pair table: every pair's names and factor, the factor checked against the
// units' own definitions, and the empty slots between the groups.
#include <cmath>
#include <set>

#include "units_fixture.h"

using namespace unittest;

namespace {

// The units in SI base units (metre, square metre, litre, kilogram, joule, watt, pascal),
// from their definitions, independent of the window's rounded factors.
namespace si {
constexpr double inch = 0.0254, foot = 12 * inch, yard = 3 * foot, mile = 1760 * yard, cm = 0.01, meter = 1, km = 1000;
constexpr double nauticalMile = 1852, ja = 10.0 / 33, chi = ja / 10;
constexpr double m2 = 1, are = 100, acre = 4840 * yard * yard, sqYd = yard * yard, sqFt = foot * foot;
constexpr double pyong = 6 * ja * 6 * ja, jungbo = 3000 * pyong;
constexpr double liter = 1, cc = 0.001, cuIn = inch * inch * inch * 1000, cuM = 1000, cuFt = foot * foot * foot * 1000;
constexpr double gallon = 231 * cuIn, quart = gallon / 4, barrel = 42 * gallon, flOz = gallon / 128;
constexpr double bushel = 2150.42 * cuIn, doe = 1.8039;
constexpr double pound = 0.45359237, ounce = pound / 16, kg = 1, gram = 0.001, tonne = 1000, carat = 0.0002;
constexpr double gallonOfWater = gallon * 1.0;  // a litre of water weighs a kilogram
constexpr double btu = 1055.05585262, kcal = 4184, wh = 3600, joule = 1, ftLb = foot * pound * 9.80665,
                 kgM = 9.80665;
constexpr double kw = 1000, btuPerHour = btu / 3600, hp = 550 * ftLb, ftLbPerSec = ftLb, kgMPerSec = kgM,
                 refrigerationTon = 12000 * btuPerHour;
constexpr double atm = 101325, millibar = 100, mmHg = 133.322387415, inchHg = 3386.389, inchH2O = 249.08891,
                 cmH2O = 98.0665, kgPerCm2 = 98066.5, psi = pound * 9.80665 / (inch * inch);
constexpr double kcalPerKg = kcal, btuPerLb = btu / pound, mph = mile / 3600, meterPerSec = 1, kmPerHour = km / 3600,
                 mach = 331.6;
constexpr double lbPerFt3 = pound / (foot * foot * foot), kgPerM3 = 1;
}  // namespace si

struct PairRow {
    int index;
    const char* unitA;
    const char* unitB;
    double expected;  // how many B make one A, from the definitions
    double tolerance;  // relative: the table's factors are rounded
};

constexpr double Exact = 1e-12;

const PairRow Pairs[] = {
    {1, " inch ", " cm ", si::inch / si::cm, Exact},
    {2, " foot ", " cm ", si::foot / si::cm, Exact},
    {3, " yard ", " meter ", si::yard / si::meter, Exact},
    {4, " mile ", " yard ", si::mile / si::yard, Exact},
    {5, " mile ", " km ", si::mile / si::km, Exact},
    {6, "nautical mile", " km ", si::nauticalMile / si::km, Exact},
    {7, " Ja ", " meter ", si::ja / si::meter, 1e-3},
    {8, " chi ", " cm ", si::chi / si::cm, 1e-3},
    {11, " a=are ", " M2 ", si::are / si::m2, Exact},
    {12, " acre ", " M2 ", si::acre / si::m2, 1e-4},
    {13, " acre ", " sq.yd ", si::acre / si::sqYd, Exact},
    {14, " acre ", " sq.ft ", si::acre / si::sqFt, Exact},
    {15, " acre ", " pyong ", si::acre / si::pyong, 2e-4},
    {16, "pyong", " M2 ", si::pyong / si::m2, 3e-4},
    {17, " pyong ", " sq.ft ", si::pyong / si::sqFt, 3e-4},
    {18, " jungbo ", " pyong ", si::jungbo / si::pyong, Exact},
    {19, " sq.ft ", " M2 ", si::sqFt / si::m2, 1e-6},
    {21, " cu.in ", " cc=cm3 ", si::cuIn / si::cc, Exact},
    {22, " cu.in ", " cu.M ", si::cuIn / si::cuM, Exact},
    {23, " cu.ft ", " liter ", si::cuFt / si::liter, 1e-5},
    {24, " gallon ", " liter ", si::gallon / si::liter, 1e-7},
    {25, " quart ", " liter ", si::quart / si::liter, 1e-7},
    {26, " barrel ", " liter ", si::barrel / si::liter, 1e-5},
    {27, " fl.oz. ", " cc ", si::flOz / si::cc, 1e-6},
    {28, " bushel ", " liter ", si::bushel / si::liter, 1e-5},
    {29, " doe ", " liter ", si::doe / si::liter, 3e-3},
    {31, " lb=pound ", " oz ", si::pound / si::ounce, Exact},
    {32, " lb=pound ", " kg ", si::pound / si::kg, Exact},
    {33, " oz=ounce ", " gram ", si::ounce / si::gram, 1e-6},
    {34, " ton ", " lb=pound ", si::tonne / si::pound, Exact},
    {35, " carat ", " gram ", si::carat / si::gram, Exact},
    {39, " gallon of W. ", " lb=pound ", si::gallonOfWater / si::pound, 2e-3},
    {41, " BTU ", " Kcal ", si::btu / si::kcal, 1e-3},
    {42, " BTU ", " WH ", si::btu / si::wh, 1e-3},
    {43, " WH ", " Kcal ", si::wh / si::kcal, 1e-5},
    {44, " Kcal ", " Joule ", si::kcal / si::joule, Exact},
    {45, " ft.lb ", " Joule ", si::ftLb / si::joule, 1e-4},
    {46, " Kg.M ", " Joule ", si::kgM / si::joule, Exact},
    {51, " KW ", " BTU/hr ", si::kw / si::btuPerHour, 1e-4},
    {52, " HP ", " ft.lb/sec ", si::hp / si::ftLbPerSec, Exact},
    {53, " HP ", " BTU/hr ", si::hp / si::btuPerHour, 2e-4},
    {54, " HP ", " KW ", si::hp / si::kw, 1e-5},
    {55, " HP ", " kg.m/sec ", si::hp / si::kgMPerSec, 1e-4},
    {56, " ton ", " BTU/hr ", si::refrigerationTon / si::btuPerHour, Exact},
    {57, " ton ", " HP ", si::refrigerationTon / si::hp, 1e-4},
    {58, " ton ", " KW ", si::refrigerationTon / si::kw, 1e-4},
    {61, " Atm ", " miliBar ", si::atm / si::millibar, 3e-4},
    {62, " Atm ", " mmHg ", si::atm / si::mmHg, 1e-6},
    {63, " Atm ", " inchHg ", si::atm / si::inchHg, 1e-4},
    {64, " Atm ", " inchH2O ", si::atm / si::inchH2O, 1e-4},
    {65, " Atm ", " cmH2O ", si::atm / si::cmH2O, 1e-4},
    {66, " Atm ", " kg/cm2 ", si::atm / si::kgPerCm2, 1e-4},
    {67, " Atm ", " Psi ", si::atm / si::psi, 1e-5},
    {68, " Psi ", " kg/cm2 ", si::psi / si::kgPerCm2, 1e-4},
    // Temperature: the degree ratio, the two offsets and the Rankine-to-Kelvin factor.
    {71, " degF ", " degC ", 9.0 / 5.0, Exact},
    {72, " degK ", " degC ", 273.15, Exact},
    {73, " degR ", " degF ", 459.67, Exact},
    {74, " degR ", " degK ", 5.0 / 9.0, Exact},
    {81, " Kcal/Kg ", " Btu/lb ", si::kcalPerKg / si::btuPerLb, 1e-3},
    {82, " mph ", " meter/sec ", si::mph / si::meterPerSec, 1e-4},
    {83, " mph ", " km/hr ", si::mph / si::kmPerHour, Exact},
    {84, " mach ", " mph ", si::mach / si::mph, 1e-4},
    {85, " lb/ft3 ", " kg/m3 ", si::lbPerFt3 / si::kgPerM3, 1e-4},
};

}  // namespace

TEST_F(ConversionWindow, EveryPairHasItsNamesAndAFactorTheUnitsDefine)
{
    ASSERT_EQ(std::size(Pairs), 63u);
    for (const PairRow& p : Pairs) {
        SCOPED_TRACE(p.index);
        EXPECT_EQ(w().UnitAA[p.index], p.unitA);
        EXPECT_EQ(w().UnitBB[p.index], p.unitB);
        EXPECT_NEAR(w().Factor[p.index], p.expected, p.expected * p.tolerance);
    }
}

TEST_F(ConversionWindow, EverySlotOutsideTheTableIsEmpty)
{
    std::set<int> used;
    for (const PairRow& p : Pairs)
        used.insert(p.index);
    for (int k = 0; k < frmConver::Slots; ++k) {
        if (used.count(k))
            continue;
        SCOPED_TRACE(k);
        EXPECT_EQ(w().UnitAA[k], "");
        EXPECT_EQ(w().UnitBB[k], "");
        EXPECT_EQ(w().Factor[k], 0);
    }
}

TEST_F(ConversionWindow, ComputedFactorsComeFromTheSlotsTheyRead)
{
    EXPECT_EQ(w().Factor[5], w().Factor[83]);
    EXPECT_EQ(w().Factor[5], 0.9144 * 1760 / 1000);
    EXPECT_EQ(w().Factor[25], 3.785412 / 4);
    EXPECT_EQ(w().Factor[34], 1000 / 0.45359237);
    EXPECT_DOUBLE_EQ(w().Factor[21], 16.387064);
    EXPECT_DOUBLE_EQ(w().Factor[22], 0.000016387064);
}

TEST_F(ConversionWindow, EveryLoadRebuildsTheTableAndForgetsThePairLastShown)
{
    EXPECT_EQ(w().PrevUnit, 100);
    select(Inch);
    EXPECT_EQ(w().PrevUnit, 1);
    reopen();
    EXPECT_EQ(w().PrevUnit, 100);
    EXPECT_EQ(w().UnitAA[16], "pyong");
    EXPECT_EQ(w().Factor[32], 0.45359237);
}
