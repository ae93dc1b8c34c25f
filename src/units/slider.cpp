// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The slider converter: four common pairs on one scroll bar, each position one value of the
// first unit on a piecewise scale, with fixed reference texts at a few milestones.
#include <cmath>

#include "numeric/numeric.h"
#include "units/frmConver.h"

namespace units {

namespace {

constexpr int FeetInch = 0, Temperature = 1, Pound = 2, Yard = 3;
// Per mode: the slider's Max and the position it starts at.
constexpr int ModeMax[4] = {240, 256, 642, 304};
constexpr int ModeStart[4] = {130, 77, 386, 150};
// The slider's own kilograms per pound, rounded unlike the pair table's.
constexpr double KgPerPound = 0.453593;
constexpr double MeterPerYard = 0.9144;

using numeric::Format;

// The positions that show fixed reference texts instead of a reading.
struct Milestone {
    int mode, position;
    const char* first;
    const char* second;
    double firstValue;  // the number the first text shows, in the mode's first unit
};
constexpr Milestone Milestones[] = {
    {FeetInch, 24, "1 ft = 12 in ", "30.48 cm ", 12},
    {Temperature, 256, " 212. degF ", " 100. degC ", 212},
    {Pound, 16, "16 ounce = 1 pound ", "453.6 gram ", 1},
    {Pound, 639, "500 pound ", "226.8 kg ", 500},
    {Pound, 640, "1000 pound ", "453.6 kg ", 1000},
    {Pound, 641, "2000 pound     907.2 kg = ", "1 short ton ", 2000},
    {Pound, 642, "2204.6 pound ", "1000 kg = 1 ton ", 2204.6},
    {Yard, 1, "1 yard ", "0.9144 meter ", 1},
    {Yard, 301, "328.1 yards ", "300 meter ", 328.1},
    {Yard, 302, "500 yards ", "457.2 meter ", 500},
    {Yard, 303, "1000 yards ", "914.4 meter ", 1000},
    {Yard, 304, "1760 yards = 1 mile ", "1609 meter ", 1760},
};

}  // namespace

double frmConver::firstReading(int mode, int S)
{
    for (const Milestone& m : Milestones)
        if (m.mode == mode && m.position == S)
            return m.firstValue;
    switch (mode) {
    case FeetInch: return S / 2.0;  // inches
    case Temperature:
        return S <= 9 ? 5.0 * S - 45 : S <= 104 ? S - 9.0 : S <= 234 ? 95 + (S - 104) / 10.0 : 105 + 5.0 * (S - 234);
    case Pound:
        return S < 16 ? S / 16.0 : S < 107 ? 1 + (S - 16) / 10.0 : S < 528 ? 10 + (S - 106) / 2.0 : 221.0 + (S - 528);
    case Yard: return S;
    default: return 0;
    }
}

void frmConver::showReadings(const std::string& first, const std::string& second)
{
    lblFP.setCaption(first);
    lblKM.setCaption(second);
    fitToCaption(lblFP);
    fitToCaption(lblKM);
}

void frmConver::optChoice_Click(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    Choice = static_cast<int16_t>(Index);
    HscrAll.setValue(130);
    HscrAll.setMax(ModeMax[Index]);
    HscrAll.setValue(ModeStart[Index]);
    HscrAll_Change();
}

void frmConver::HscrAll_Change()
{
    SlideBar = &HscrAll;
    const int S = SlideBar->Value();
    if (Choice == FeetInch) {  // S counts half inches; the readings are taken at a milestone too
        ReadAA = numeric::Int(S / 24.0);
        ReadCC = (S - 24 * ReadAA) / 2;
        ReadBB = S * 1.27;
    }
    for (const Milestone& m : Milestones) {
        if (m.mode == Choice && m.position == S) {
            showReadings(m.first, m.second);
            return;
        }
    }
    switch (Choice) {
    case FeetInch:
        if (S < 24)
            showReadings(Format(ReadCC, "#0.0 in. "), Format(ReadBB, "##0.00") + " cm ");
        else
            showReadings(Format(ReadAA, "#0 ft") + Format(ReadCC, " #0.# in "), Format(ReadBB, "##0.0") + " cm ");
        break;
    case Temperature:
        ReadAA = firstReading(Choice, S);
        ReadBB = (ReadAA - 32) * 5 / 9;
        if (S <= 9)
            showReadings(" " + Format(ReadAA, "##0.") + " degF ", " " + Format(ReadBB, "##0.0") + " degC ");
        else if (S <= 104)
            showReadings(Format(ReadAA, " ##0.") + " degF ", " " + Format(ReadBB, "##0.0") + " degC ");
        else if (S <= 234)
            showReadings(Format(ReadAA, " ##0.0") + " degF ", Format(ReadBB, " ##0.0") + " degC ");
        else
            showReadings(Format(ReadAA, " ##0.") + " degF ", Format(ReadBB, " ##0.0") + " degC ");
        break;
    case Pound:
        if (S < 16) {  // ounces
            ReadCC = S;
            ReadAA = firstReading(Choice, S);
            ReadBB = S * KgPerPound / 16;
            showReadings(Format(static_cast<double>(S), "#0 ounce = ") + Format(ReadAA, "0.### pound "),
                         Format(ReadBB * 1000, "###.#0") + " gram ");
        } else {
            ReadAA = firstReading(Choice, S);
            ReadBB = ReadAA * KgPerPound;
            showReadings(Format(ReadAA, S < 528 ? "#.0 " : "###0 ") + " pounds ",
                         Format(ReadBB, S < 107 ? "###0.00" : "###0.0") + " kg ");
        }
        break;
    case Yard:
        ReadAA = firstReading(Choice, S);
        ReadBB = S * MeterPerYard;
        showReadings(Format(ReadAA, "##0 yards "), Format(ReadBB, "###0.0 meter "));
        break;
    default:
        break;
    }
}

}  // namespace units
