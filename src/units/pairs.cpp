// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit-pair table: for each pair index the names of units A and B and the factor with
// which a value in A becomes a value in B. Indexes go by tens, one group per grid column.
#include <cmath>

#include "units/frmConver.h"

namespace units {

void frmConver::PubUnits()
{
    // The loop runs on PrevUnit and leaves it past the last slot, so that the next click
    // shows any pair afresh.
    for (PrevUnit = 0; PrevUnit < Slots; ++PrevUnit) {
        UnitAA[PrevUnit].clear();
        UnitBB[PrevUnit].clear();
        Factor[PrevUnit] = 0;
    }
    const auto pair = [this](int k, const char* a, const char* b, double factor) {
        UnitAA[k] = a;
        UnitBB[k] = b;
        Factor[k] = factor;
    };

    // Distance.
    pair(1, " inch ", " cm ", 2.54);
    pair(2, " foot ", " cm ", 30.48);
    pair(3, " yard ", " meter ", 0.9144);
    pair(4, " mile ", " yard ", 1760);
    pair(5, " mile ", " km ", Factor[3] * Factor[4] / 1000);
    pair(6, "nautical mile", " km ", 1.852);
    pair(7, " Ja ", " meter ", 0.303);
    pair(8, " chi ", " cm ", 3.03);
    // Area.
    pair(11, " a=are ", " M2 ", 100);
    pair(12, " acre ", " M2 ", 4047);
    pair(13, " acre ", " sq.yd ", 4840);
    pair(14, " acre ", " sq.ft ", 43560);
    pair(15, " acre ", " pyong ", 1224);
    pair(16, "pyong", " M2 ", 3.305);
    pair(17, " pyong ", " sq.ft ", 35.576);
    pair(18, " jungbo ", " pyong ", 3000);
    pair(19, " sq.ft ", " M2 ", 0.092903);
    // Volume.
    pair(21, " cu.in ", " cc=cm3 ", std::pow(2.54, 3));
    pair(22, " cu.in ", " cu.M ", std::pow(0.0254, 3));
    pair(23, " cu.ft ", " liter ", 28.317);
    pair(24, " gallon ", " liter ", 3.785412);
    pair(25, " quart ", " liter ", Factor[24] / 4);
    pair(26, " barrel ", " liter ", 158.987);
    pair(27, " fl.oz. ", " cc ", 29.5735);
    pair(28, " bushel ", " liter ", 35.239);
    pair(29, " doe ", " liter ", 1.8);
    // Weight and mass.
    pair(31, " lb=pound ", " oz ", 16);
    pair(32, " lb=pound ", " kg ", 0.45359237);
    pair(33, " oz=ounce ", " gram ", 28.3495);
    pair(34, " ton ", " lb=pound ", 1000 / Factor[32]);
    pair(35, " carat ", " gram ", 0.2);
    // Water.
    pair(39, " gallon of W. ", " lb=pound ", 8.3444);
    // Energy and work.
    pair(41, " BTU ", " Kcal ", 0.252);
    pair(42, " BTU ", " WH ", 0.293);
    pair(43, " WH ", " Kcal ", 0.86042);
    pair(44, " Kcal ", " Joule ", 4184);
    pair(45, " ft.lb ", " Joule ", 1.3558);
    pair(46, " Kg.M ", " Joule ", 9.80665);
    // Power.
    pair(51, " KW ", " BTU/hr ", 3412);
    pair(52, " HP ", " ft.lb/sec ", 550);
    pair(53, " HP ", " BTU/hr ", 2544);
    pair(54, " HP ", " KW ", 0.7457);
    pair(55, " HP ", " kg.m/sec ", 76.04);
    pair(56, " ton ", " BTU/hr ", 12000);
    pair(57, " ton ", " HP ", 4.716);
    pair(58, " ton ", " KW ", 3.517);
    // Pressure.
    pair(61, " Atm ", " miliBar ", 1013);
    pair(62, " Atm ", " mmHg ", 760);
    pair(63, " Atm ", " inchHg ", 29.92);
    pair(64, " Atm ", " inchH2O ", 406.8);
    pair(65, " Atm ", " cmH2O ", 1033.2);
    pair(66, " Atm ", " kg/cm2 ", 1.0332);
    pair(67, " Atm ", " Psi ", 14.696);
    pair(68, " Psi ", " kg/cm2 ", 0.07031);
    // Temperature: 71 converts by its own formula, 72 and 73 hold offsets, 74 a true factor.
    pair(71, " degF ", " degC ", 1.8);
    pair(72, " degK ", " degC ", 273.15);
    pair(73, " degR ", " degF ", 459.67);
    pair(74, " degR ", " degK ", 5.0 / 9.0);
    // Others.
    pair(81, " Kcal/Kg ", " Btu/lb ", 1.8);
    pair(82, " mph ", " meter/sec ", 0.447);
    pair(83, " mph ", " km/hr ", Factor[5]);
    pair(84, " mach ", " mph ", 741.8);
    pair(85, " lb/ft3 ", " kg/m3 ", 16.018);
}

}  // namespace units
