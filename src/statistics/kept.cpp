// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the statistics window keeps across a close: the data, the Last and limit boxes, the
// sums and the groups, with the bounds every index in them must keep.
#include "kept/fields.h"
#include "kept/merge.h"
#include "statistics/frmStatistics.h"

namespace statistics {

void frmStatistics::keepFields(kept::Fields& f)
{
    using kept::within;
    constexpr int LastIndex = ArraySize - 1;
    f("DataCount", within(DataCount, 0, MaxData));
    f("CurrentRow", within(CurrentRow, 0, 20));
    f("CurrentCell", within(CurrentCell, 0, LastIndex));
    f("LastFilled", within(LastFilled, 0, LastIndex));
    f("CellValue", CellValue);
    f("CellText", CellText);
    f("WorkNumber", WorkNumber);
    // Last never passes the last cell the end scan looks at.
    f("Last", within(AimValue[1], 0, MaxData + 10));
    f("LowLimit", AimValue[2]);
    f("HighLimit", AimValue[3]);
    f("AimText", AimText);
    f("OldAimText", OldAimText);
    f("OldCellText", OldCellText);
    f("DataSum", DataSum);
    f("DataAverage", DataAverage);
    f("ExactSum", exactSum_);
    f("StatsCurrent", StatsCurrent);
    f("SortedView", SortedView);
    f("SpacesOnly", SpacesOnly);
    f("SkipAfterForward", SkipAfterForward);
    f("SkipAfterBack", SkipAfterBack);
    f("GroupCount", within(GroupCount, 0, LastIndex));
    f("WorkValue", WorkValue);
    f("GroupValue", GroupValue);
    f("GroupQuantity", within(GroupQuantity, 0, LastIndex));
    f("AverageWithBlank", AverageWithBlank);
    f("StdDev", StdDev);
    f("OverHighCount", within(OverHighCount, 0, LastIndex));
    f("OverLowCount", within(OverLowCount, 0, LastIndex));
    f("OverHighRatio", OverHighRatio);
    f("OverLowRatio", OverLowRatio);
    f("StatOverHigh", StatOverHigh);
    f("StatOverLow", StatOverLow);
}

kept::Shape frmStatistics::keptShape()
{
    kept::Shape shape;
    for (int n = 1; n < ArraySize; ++n)
        shape.fields.push_back({"value " + std::to_string(n), {{"CellValue", n}, {"CellText", n}}});
    // Typing a value past Last moves Last on: where both copies moved it, the larger holds
    // every value of both.
    shape.fields.push_back({"Last", {{"Last"}, {"AimText", 1}}, [](const kept::Tree& mine, const kept::Tree& theirs) {
                                return theirs.at(0) > mine.at(0) ? theirs : mine;
                            }});
    shape.fields.push_back({"low limit", {{"LowLimit"}, {"AimText", 2}}});
    shape.fields.push_back({"high limit", {{"HighLimit"}, {"AimText", 3}}});
    // Counts, sums and groups follow the data: the load computes them again.
    shape.restName = "results";
    shape.restQuiet = true;
    return shape;
}

}  // namespace statistics
