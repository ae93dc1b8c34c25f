// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart out as a table for a spreadsheet, and values pasted into its cells.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "numeric/numeric.h"
#include "sumchart/KavoSum.h"
#include "sumchart/chart_design.h"

namespace sumchart {

namespace {

constexpr const char* TableName = "Summation chart";

// A figure as shown, made plain; where the screen rounds the value, every digit of the value.
std::string figure(const std::string& shown, const numeric::Decimal& value)
{
    std::string plain;
    for (char c : shown)
        if (c != ' ' && c != ',')
            plain += c;
    if (plain.empty())
        return plain;
    // "###,##0." ends a whole number with its point.
    if (plain.back() == '.')
        plain.pop_back();
    const std::optional<numeric::Decimal> read = numeric::CDec(plain);
    return read && read->ok() && *read == value ? plain : value.toString();
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string plural(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

constexpr const char* NothingPasted = " Nothing was pasted.";

}  // namespace

ui::Table KavoSum::chartTable() const
{
    const bool threeColumns = SignMode == ModeThreeColumns;
    const bool relation = SignMode >= ModeSum && SignMode <= ModeReverse;
    ui::Table table{TableName, {"", ui::captionWords(lblDebitA.Caption()), ui::captionWords(lblDebitB.Caption())}, {}};
    if (threeColumns || relation)
        table.header.push_back(ui::captionWords(lblThird.Caption()));
    const auto cell = [this](int k) {
        return CellVal[k].isZero() ? std::string() : figure(numeric::Format(ShowVal[k], CurFmt), ShowVal[k]);
    };
    for (int r = 1; r <= RowsPerCol; ++r) {
        std::vector<std::string> row{Label1[static_cast<size_t>(r - 1)].Caption(), cell(r), cell(r + 12)};
        if (threeColumns)
            row.push_back(cell(r + 24));
        else if (relation)
            // A product or quotient shows three decimals of the value computed.
            row.push_back(figure(lblAns[r].Caption(), CellVal[r + 40]));
        table.rows.push_back(std::move(row));
    }
    std::vector<std::string> totals{Label1[12].Caption(), figure(lblAmt[1].Caption(), SumAA),
                                    figure(lblAmt[2].Caption(), SumBB)};
    if (threeColumns)
        totals.push_back(figure(lblAmt[3].Caption(), SumCC));
    else if (relation)
        totals.push_back(figure(lblAmt[4].Caption(), RelTotal));
    table.rows.push_back(std::move(totals));
    // The bottom line, where it shows a figure, under the second column as printed.
    if (const std::string& bottom = lblAmt[0].Caption(); !bottom.empty()) {
        std::vector<std::string> row{lblAmt[0].ShownName(), "", figure(bottom, BalTotal)};
        row.resize(table.header.size());
        table.rows.push_back(std::move(row));
    }
    return table;
}

void KavoSum::pasteCells(const ui::Values& values, ui::Control& at)
{
    const int from = at.index();
    if (values.rows.empty() || from < 1 || from > LastInput)
        return;
    const int columns = LastInput / RowsPerCol;
    const int fromRow = (from - 1) % RowsPerCol, fromColumn = (from - 1) / RowsPerCol;
    size_t width = 0;
    for (const auto& row : values.rows)
        width = std::max(width, row.size());
    if (width == 0)
        return;
    const std::string cellName = ui::captionWords(txtAAA[from].ShownName());

    // Where each value goes, in the order typing them would take.
    std::vector<std::pair<int, std::string>> placed;
    if (width == 1) {
        const size_t room = static_cast<size_t>(LastInput - from + 1);
        if (values.rows.size() > room)
            return MsgBox("There are " + plural(values.rows.size(), "value", "values") + ", and from cell " + cellName +
                              " on the chart holds " + std::to_string(room) + " at most." + NothingPasted,
                          ui::MsgIcon::Exclamation, text::Title);
        for (size_t i = 0; i < values.rows.size(); ++i)
            placed.emplace_back(from + static_cast<int>(i), values.rows[i].empty() ? std::string() : values.rows[i][0]);
    } else {
        const size_t rowRoom = static_cast<size_t>(RowsPerCol - fromRow);
        const size_t columnRoom = static_cast<size_t>(columns - fromColumn);
        if (values.rows.size() > rowRoom || width > columnRoom)
            return MsgBox("The values fill " + plural(values.rows.size(), "row", "rows") + " and " +
                              plural(width, "column", "columns") + ", and from cell " + cellName +
                              " on the chart holds " + plural(rowRoom, "row", "rows") + " and " +
                              plural(columnRoom, "column", "columns") + " at most." + NothingPasted,
                          ui::MsgIcon::Exclamation, text::Title);
        for (size_t r = 0; r < values.rows.size(); ++r)
            for (size_t c = 0; c < values.rows[r].size(); ++c)
                placed.emplace_back(from + static_cast<int>(r + c * static_cast<size_t>(RowsPerCol)), values.rows[r][c]);
    }

    const int last = placed.back().first;
    // Entering the last cell to type in it would have set Clear 1 by what it held then.
    const bool clearOne = FirstFocus || !CellVal[last].isZero();

    // Each value in turn, as typing it checks it; the first refused puts every cell back.
    const auto keptValues = CellVal;
    const auto keptDecimals = DecCount;
    for (const auto& [k, typed] : placed) {
        Entry entry;
        if (!typed.empty())
            entry = entryOf(typed);
        if (entry.refusal == Refusal::None) {
            CellVal[k] = entry.value;
            DecCount[k] = entry.decimals;
            PubJari();
            if (overCapacity())
                entry.refusal = Refusal::OverCapacity;
        }
        if (entry.refusal != Refusal::None) {
            CellVal = keptValues;
            DecCount = keptDecimals;
            PubJari();
            return MsgBox("\u201c" + typed + "\u201d for cell " + ui::captionWords(txtAAA[k].ShownName()) + ": " +
                              trimmed(refusalText(entry.refusal)) + NothingPasted,
                          ui::MsgIcon::Exclamation, text::Title);
        }
    }

    // Leaving the cell in focus stores its text: each cell holds its value as if typed.
    for (const auto& [k, typed] : placed)
        txtAAA[k].setText(typed);
    // On as Enter goes after the last value: to the first empty cell from it, else Calc.
    int next = 0;
    for (int k = last; k <= LastInput && next == 0; ++k)
        if (CellVal[k].isZero())
            next = k;
    cmdCalc.SetFocus();
    PubCalc();
    LastCell = last;
    CurCell = next;
    if (next != 0) {
        txtAAA[next].SetFocus();
    } else {
        cmdCcc.setEnabled(clearOne);
        FirstFocus = false;
    }
}

void KavoSum::attachOffers()
{
    auto shown = std::make_shared<ui::Offer>();
    shown->table = [this] { return chartTable(); };
    auto cells = std::make_shared<ui::Offer>(*shown);
    cells->paste = [this](const ui::Values& values, ui::Control& at) { pasteCells(values, at); };
    // A cell's number, in three columns, stands on the cell: it takes the cell's menu.
    for (int i = 1; i <= 36; ++i) {
        txtAAA[i].setOffer(cells);
        txtMonth[i].setOffer(cells);
    }
    for (int r = 1; r <= 12; ++r)
        lblAns[r].setOffer(shown);
    for (int c = 0; c <= 4; ++c)
        lblAmt[c].setOffer(shown);
}

}  // namespace sumchart
