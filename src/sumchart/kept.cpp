// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the summation chart keeps across a close: its cells and what was computed from them;
// the load lays the chart out afresh and computes again when a cell holds a value.
#include "kept/fields.h"
#include "kept/merge.h"
#include "sumchart/KavoSum.h"

namespace sumchart {

void KavoSum::keepFields(kept::Fields& f)
{
    using kept::within;
    f("CurCell", within(CurCell, 0, 36));
    f("LastCell", within(LastCell, 0, 36));
    f("DecCount", within(DecCount, 0, numeric::Decimal::MaxScale));
    f("MaxAbs", MaxAbs);
    f("MaxDec", within(MaxDec, 0, numeric::Decimal::MaxScale));
    f("PrintPad", within(PrintPad, -1000, 1000));
    f("CellVal", CellVal);
    f("SumAA", SumAA);
    f("SumBB", SumBB);
    f("SumCC", SumCC);
    f("BalTotal", BalTotal);
    f("RelTotal", RelTotal);
    f("ShowVal", ShowVal);
    f("OldText", OldText);
    f("CurFmt", CurFmt);
    f("OnlySpaces", OnlySpaces);
}

kept::Shape KavoSum::keptShape()
{
    kept::Shape shape;
    for (int i = 1; i <= 24; ++i)
        shape.fields.push_back({"cell " + std::to_string(i), {{"CellVal", i}, {"DecCount", i}}});
    // The totals follow the cells: the load computes them again.
    shape.restName = "totals";
    shape.restQuiet = true;
    return shape;
}

}  // namespace sumchart
