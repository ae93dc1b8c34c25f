// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the statistics window keeps across a close: the data, the Last and limit boxes, the
// sums and the groups, with the bounds every index in them must keep.
#include <algorithm>
#include <utility>

#include "kept/fields.h"
#include "kept/merge.h"
#include "numeric/numeric.h"
#include "statistics/entry.h"
#include "statistics/frmStatistics.h"

namespace statistics {

void frmStatistics::keepFields(kept::Fields& f)
{
    using kept::within;
    constexpr int LastIndex = ArraySize - 1;
    // Taken into the open window: what it showed, for keptFieldsTaken to bring up to date.
    if (f.taking() && Loaded())
        beforeTake_ = BeforeTake{CellText, AimText, AimValue, typedRow(), typedAim()};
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

// The cell the user entered to type in, 0 when none: a cell Tab only passed into, or one that
// shows a group, stands for no datum.
int frmStatistics::enteredRow() const
{
    for (int r = 1; r <= 20; ++r) {
        const ui::TextBox& cell = txtBBB[static_cast<size_t>(r)];
        if (cell.hasFocus() && passingThrough() != &cell && !SortedView && CurrentCell == WindowOffset + r &&
            CurrentCell >= 1 && CurrentCell <= MaxData)
            return r;
    }
    return 0;
}

int frmStatistics::typedRow() const
{
    const int r = enteredRow();
    if (r == 0)
        return 0;
    const std::string& text = txtBBB[static_cast<size_t>(r)].Text();
    return (blanksOnly(text) ? std::string() : text) != OldCellText ? r : 0;
}

int frmStatistics::typedAim() const
{
    for (int n = 1; n <= 3; ++n) {
        const ui::TextBox& box = txtAim[static_cast<size_t>(n)];
        if (!box.hasFocus() || passingThrough() == &box)
            continue;
        const std::string text = blanksOnly(box.Text()) ? std::string() : box.Text();
        // The accepted text, or the value as the window's load shows it, is no typing.
        const std::string loaded = n == 1                 ? numeric::Format(AimValue[1], CountFormat)
                                   : AimText[n].empty() ? std::string()
                                                        : numeric::Format(AimValue[n], DataFormat);
        if (text != AimText[n] && text != loaded)
            return n;
    }
    return 0;
}

std::vector<std::string> frmStatistics::keptFieldsInUse() const
{
    std::vector<std::string> names;
    if (const int r = typedRow())
        names.push_back("value " + std::to_string(WindowOffset + r));
    if (const int n = typedAim())
        names.push_back(n == 1 ? "Last" : n == 2 ? "low limit" : "high limit");
    return names;
}

void frmStatistics::keptFieldsTaken()
{
    const std::optional<BeforeTake> before = std::exchange(beforeTake_, std::nullopt);
    if (!Loaded() || !before)
        return;  // the load shows what was taken
    const bool dataChanged = before->cells != CellText;
    bool aimsChanged = false;
    for (int n = 1; n <= 3; ++n)
        aimsChanged = aimsChanged || before->aimTexts[n] != AimText[n] || before->aimValues[n] != AimValue[n];
    if (!dataChanged && !aimsChanged)
        return;

    // What the user types stays in its box; the rest shows the figures as they now are.
    const std::string typedLast = txtAim[1].Text();
    if (dataChanged) {
        DataCount = static_cast<int>(std::count_if(CellText.begin() + 1, CellText.begin() + MaxData + 1,
                                                   [](const std::string& t) { return !t.empty(); }));
        // Groups sorted from the old data go, as a paste takes them away; under the graph
        // the calculation below sorts afresh.
        if (SortedView && !PicGraph.Visible())
            PubOrder();
        if (!SortedView)
            for (int r = 1; r <= 20; ++r)
                if (r != before->typedRow)
                    showRow(r, CellText[WindowOffset + r]);
        // The cell in focus compares what it holds with its datum as it now is, so that leaving
        // it counts the data right.
        if (const int r = enteredRow(); r != 0 && before->cells[CurrentCell] != CellText[CurrentCell])
            OldCellText = CellText[CurrentCell];
    }
    // Last covers every datum and the scroll bar reaches it, as after a cell is left.
    lastUpkeep();
    PubSum();
    DataAverage = averageOver(DataCount);
    if (dataChanged)
        showCountSumAverage();
    PubCkFive();
    for (int n = 1; n <= 3; ++n)
        if (n != before->typedAim && AimText[n] != before->aimTexts[n])
            txtAim[static_cast<size_t>(n)].setText(AimText[n]);
    if (before->typedAim == 1)
        txtAim[1].setText(typedLast);  // Last moved on under it
    if (PicGraph.Visible())
        redrawGraph();
    else
        clearResults();
}

// The graph on show follows the data: drawn again from results computed afresh, or left
// without curves where the data no longer give one.
void frmStatistics::redrawGraph()
{
    hideLimits();
    if (DataCount > 0)
        PubCalc();
    else
        clearResults();
    if (DataCount > 1 && StdDev > 0) {
        PubGraph();
        return;
    }
    PicGraph.Cls();
    for (ui::Label* l : {&lblAvg[1], &lblN3d[2], &lblP3d[2]})
        l->setCaption("");
}

}  // namespace statistics
