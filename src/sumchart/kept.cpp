// What the summation chart keeps across a close: its cells and what was computed from them;
// the load lays the chart out afresh and computes again when a cell holds a value.
#include "kept/fields.h"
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

}  // namespace sumchart
