// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the summation chart keeps across a close: its cells and what was computed from them;
// the load lays the chart out afresh and computes again when a cell holds a value.
#include <string>
#include <vector>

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

// A cell Tab only passed into was not entered: the commands are not yet set for it.
int KavoSum::enteredCell() const
{
    for (int i = 1; i <= LastInput; ++i) {
        const ui::TextBox& box = txtAAA[static_cast<size_t>(i)];
        if (box.hasFocus() && passingThrough() != &box && CurCell == i)
            return i;
    }
    return 0;
}

int KavoSum::typedCell() const
{
    const int i = enteredCell();
    if (i == 0)
        return 0;
    const std::string& text = txtAAA[static_cast<size_t>(i)].Text();
    const bool blanks = !text.empty() && text.size() <= 23 && text.find_first_not_of(' ') == std::string::npos;
    return (blanks ? std::string() : text) != OldText ? i : 0;
}

std::vector<std::string> KavoSum::keptFieldsInUse() const
{
    // The third column's cells are no field of their own.
    if (const int i = typedCell(); i >= 1 && i <= 24)
        return {"cell " + std::to_string(i)};
    return {};
}

void KavoSum::keptFieldsTaken()
{
    if (!Loaded())
        return;  // the load shows what was taken
    const int typed = typedCell();
    const std::string typedText = typed != 0 ? txtAAA[static_cast<size_t>(typed)].Text() : std::string();
    takingFields_ = true;
    PubCalc();
    takingFields_ = false;
    if (typed != 0)
        txtAAA[static_cast<size_t>(typed)].setText(typedText);
    if (const int i = enteredCell(); i != 0) {
        // The cell in focus stands for its value as it now is, and Ditto and Clear 1 follow it
        // as on entering it.
        if (i != typed)
            OldText = txtAAA[static_cast<size_t>(i)].Text();
        cmdDitto.setEnabled(i > 1 && CellVal[i].isZero() && !CellVal[i - 1].isZero());
        cmdCcc.setEnabled(!CellVal[i].isZero());
    } else if (CurCell >= 1 && CurCell <= LastInput && !CellVal[CurCell].isZero()) {
        // Out of the cells, CurCell is the empty cell typing goes on in: one the take filled
        // gives way to the next empty one, as after the user filled it. LastCell, the cell
        // Clear 1 and Ditto act on, stays the user's pick; both look at its value themselves.
        int next = 0;
        for (int k = CurCell; k <= LastInput && next == 0; ++k)
            if (CellVal[k].isZero())
                next = k;
        CurCell = next;
    }
}

}  // namespace sumchart
