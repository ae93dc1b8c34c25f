// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window gives out for a spreadsheet or a report (the data as the cells show them,
// the statistics as the frame shows them, the graph) and the values a paste or a file brings
// into the cells.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/numeric.h"
#include "statistics/entry.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"
#include "ui/figures.h"

namespace statistics {

namespace {

namespace out {
constexpr const char* Data = "Statistics data";
constexpr const char* Sorted = "Statistics sorted data";
constexpr const char* Report = "Statistics report";
constexpr const char* Graph = "Statistics graph";
constexpr const char* DataNumber = "Data Number";
constexpr const char* Quantity = "Quantity";
constexpr const char* Datum = "Data";
constexpr const char* Item = "Item";
constexpr const char* Value = "Value";
}  // namespace out

// A figure as shown, made plain: "2." (the data format's whole number) goes out as "2".
std::string plainOf(const std::string& shown)
{
    std::string plain = ui::plainShown(shown);
    if (plain.size() > 1 && plain.back() == '.' && ui::numberOf(plain))
        plain.pop_back();
    return plain;
}

// What a label or box shows as a spreadsheet takes it: nothing while it shows nothing, its
// text where that is no number, what is being typed while it has the focus, else `full`,
// every digit behind the figure shown.
std::string figure(const ui::Control& shows, const std::string& full)
{
    const std::string shown = ui::captionWords(shows.Caption());
    if (shown.empty())
        return {};
    const std::string plain = plainOf(shown);
    if (!ui::numberOf(plain))
        return shown;
    return shows.hasFocus() ? plain : full;
}

std::string percentOf(double share) { return ui::plainNumber(100 * share); }

// The data as a paste of this window's own table gives them: the column "Data" below the
// header the table goes out with, blanks where the data had none.
std::optional<std::vector<std::string>> ownDataColumn(const ui::Values& values)
{
    if (values.header != std::vector<std::string>{out::DataNumber, out::Datum})
        return std::nullopt;
    std::vector<std::string> column;
    for (const auto& row : values.rows)
        column.push_back(row.size() >= 2 ? row[1] : std::string());
    return column;
}

}  // namespace

// The sorted view shows its groups once Sort has filled them; Sort with no data leaves the
// cells as they were.
bool frmStatistics::showsGroups() const { return SortedView && fmData.Caption() == text::SortedCaption; }

ui::Table frmStatistics::dataTable() const
{
    if (showsGroups()) {
        ui::Table table{out::Sorted, {out::Quantity, out::Datum}, {}};
        for (int k = 1; k <= std::min(GroupCount, ArraySize - 1); ++k)
            table.rows.push_back({numeric::CStr(GroupQuantity[k]),
                                  GroupValue[k] ? plainOf(numeric::Format(*GroupValue[k], DataFormat)) : ""});
        return table;
    }
    ui::Table table{out::Data, {out::DataNumber, out::Datum}, {}};
    // A cell being typed in gives what it holds, as the screen shows it.
    int typedAt = 0;
    std::string typed;
    for (int r = 1; r <= 20; ++r)
        if (txtBBB[r].hasFocus() && CurrentCell == WindowOffset + r && CurrentCell >= 1 && CurrentCell <= MaxData) {
            typedAt = CurrentCell;
            typed = ui::captionWords(txtBBB[r].Text());
        }
    const int last = std::max({Last(), LastFilled, typed.empty() ? 0 : typedAt});
    for (int n = 1; n <= std::min(last, MaxData); ++n)
        table.rows.push_back({std::to_string(n), plainOf(n == typedAt ? typed : CellText[n])});
    return table;
}

ui::Table frmStatistics::reportTable() const
{
    ui::Table table{out::Report, {out::Item, out::Value}, {}};
    const auto row = [&](const std::string& caption, const ui::Control& shows, const std::string& full) {
        table.rows.push_back({ui::captionWords(caption), figure(shows, full)});
    };
    const auto title = [&](int n) { return ui::captionWords(lblTitle[static_cast<size_t>(n)].Caption()); };
    const std::string low = title(4), high = title(5);
    row(title(0), lblDDD[0], std::to_string(DataCount));
    row(title(1), lblDDD[1], exactSum_.ok() ? exactSum_.toString() : ui::plainNumber(DataSum));
    row(title(2), txtAim[1], std::to_string(Last()));
    row(title(3), lblDDD[2], ui::plainNumber(DataAverage));
    // A spreadsheet would take the sample's deviation for granted: this is the population's.
    row(title(6) + " (population)", lblDDD[3], ui::plainNumber(StdDev));
    row(title(7) + " " + low, txtAim[2], ui::plainNumber(AimValue[2]));
    row(title(7) + " " + high, txtAim[3], ui::plainNumber(AimValue[3]));
    row(title(8) + " " + low, lblDDD[4], std::to_string(OverLowCount));
    row(title(8) + " " + high, lblDDD[5], std::to_string(OverHighCount));
    // The share of the data, from the counts: 1 of 3 is 33.333…, not 100 × 0.333….
    const auto share = [&](int count) {
        return DataCount > 0 ? ui::plainNumber(100.0 * count / DataCount) : std::string();
    };
    row(title(8) + " " + title(9) + " " + low, lblDDD[6], share(OverLowCount));
    row(title(8) + " " + title(9) + " " + high, lblDDD[7], share(OverHighCount));
    row(title(10) + " " + low, lblDDD[8], percentOf(StatOverLow));
    row(title(10) + " " + high, lblDDD[9], percentOf(StatOverHigh));
    return table;
}

ui::Picture frmStatistics::graphPicture() const { return ui::pictureOf(PicGraph, desktop().metrics(), out::Graph); }

void frmStatistics::pasteData(const ui::Values& values, ui::Control& at)
{
    const bool cell = at.name() == "txtBBB" || at.name() == "lblCCC";
    const int row = at.index();
    if (!cell || row < 1 || row > 20)
        return;
    // The window's own table comes back with its blanks; any other text gives its numbers.
    const std::optional<std::vector<std::string>> own = ownDataColumn(values);
    const std::vector<std::string> texts = own ? *own : values.inOrder();
    if (texts.empty())
        return;
    // The values go where typing them from this cell would put them: from the data number it
    // shows, on in data order; in the sorted view from the one it shows once left (the data
    // from number 1).
    const int first = (SortedView ? 0 : WindowOffset) + row;
    // Scrolled to the end, the last cells lie past the last data number: typing there is refused.
    if (first > MaxData)
        return MsgBox(text::TooMany, ui::MsgIcon::Exclamation, text::ErrorTitle);
    const int room = MaxData - first + 1;
    if (static_cast<int>(texts.size()) > room)
        return MsgBox(ui::tooManyValuesMessage(texts.size(), static_cast<size_t>(room), values.fromFile),
                      ui::MsgIcon::Exclamation, text::ErrorTitle);
    // Each value as the cell would take it typed, all of them before any is taken.
    std::vector<std::optional<double>> taken;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) {
            taken.emplace_back();
            continue;
        }
        const Entry entry = checkEntry(texts[i]);
        const char* why = entry.verdict == Entry::NotNumeric        ? text::NumberOnly
                          : entry.verdict == Entry::TooManyDecimals ? text::TooManyDecimals
                          : entry.verdict == Entry::TooLong         ? text::TooLong
                                                                    : nullptr;
        if (why) {
            // The cell's own words, and which value would have gone where.
            const std::string number = numeric::Format(static_cast<double>(first + static_cast<int>(i)), CountFormat);
            MsgBox("\u201c" + texts[i] + "\u201d for data number " + number + ": " + ui::captionWords(why) + " Nothing was " +
                       (values.fromFile ? "read." : "pasted."),
                   ui::MsgIcon::Exclamation, text::ErrorTitle);
            return;
        }
        taken.push_back(entry.value);
    }

    if (SortedView)
        PubOrder();
    bool changed = false;
    for (size_t i = 0; i < taken.size(); ++i) {
        const int n = first + static_cast<int>(i);
        const std::string before = CellText[n];
        if (taken[i]) {
            WorkNumber = *taken[i];
            CellValue[n] = *taken[i];
            CellText[n] = numeric::Format(*taken[i], DataFormat);
        } else {
            CellValue[n] = 0;
            CellText[n] = "";
        }
        DataCount += (before.empty() ? 0 : -1) + (CellText[n].empty() ? 0 : 1);
        changed = changed || CellText[n] != before;
    }
    const int last = first + static_cast<int>(taken.size()) - 1;
    // The cell being typed in keeps what it holds unless the paste wrote over its datum.
    for (int r = 1; r <= 20; ++r) {
        const int n = WindowOffset + r;
        const bool typing = txtBBB[r].hasFocus() && n == CurrentCell;
        if (typing && (n < first || n > last))
            continue;
        showRow(r, CellText[n]);
        if (typing)
            OldCellText = CellText[n];
    }
    // Last moves on to the last datum before the sum runs to it, as after typing past it.
    lastUpkeep();
    PubSum();
    DataAverage = averageOver(DataCount);
    showCountSumAverage();
    PubCkFive();
    StatsCurrent = false;
    if (changed)
        clearResults();
    noteTyped();
}

void frmStatistics::attachOffers()
{
    auto cells = std::make_shared<ui::Offer>(), data = std::make_shared<ui::Offer>(),
         report = std::make_shared<ui::Offer>(), graph = std::make_shared<ui::Offer>();
    data->table = [this] { return dataTable(); };
    cells->table = data->table;
    cells->paste = [this](const ui::Values& values, ui::Control& at) { pasteData(values, at); };
    cells->opensFiles = true;
    report->table = [this] { return reportTable(); };
    graph->picture = [this] { return graphPicture(); };
    for (int r = 1; r <= 20; ++r) {
        txtBBB[r].setOffer(cells);
        lblCCC[r].setOffer(cells);
    }
    for (ui::Control* c : {static_cast<ui::Control*>(&fmData), static_cast<ui::Control*>(&scrFive)})
        c->setOffer(data);
    frmStat.setOffer(report);
    for (ui::Control* c : frmStat.children())
        c->setOffer(report);
    cmdCalc.setOffer(report);
    // The graph and everything on it, its keys too: the focus rests on them while it shows.
    PicGraph.setOffer(graph);
    for (ui::Control* c : PicGraph.children())
        c->setOffer(graph);
}

}  // namespace statistics
