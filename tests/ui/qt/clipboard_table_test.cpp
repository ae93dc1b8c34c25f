// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A table copied for a spreadsheet, read back from the system clipboard as a receiving
// program reads each of its forms: the tab-separated text, the CSV and the HTML table.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <string>
#include <vector>

#include "ui/figures.h"
#include "ui/qt/services.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// RFC 4180 as a receiver reads it: quoted cells may hold commas, quotes and line breaks.
Cells fromCsv(const std::string& csv)
{
    Cells rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        std::string& cell = rows.back().back();
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
            cell += '"', ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            rows.back().emplace_back();
        else if (!quoted && c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n')
            ++i, rows.emplace_back(1);
        else
            cell += c;
    }
    if (rows.back() == std::vector<std::string>(1))
        rows.pop_back();
    return rows;
}

Cells fromTabs(const std::string& text)
{
    Cells rows;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        rows.emplace_back(1);
        for (char c : text.substr(start, end - start)) {
            if (c == '\t')
                rows.back().emplace_back();
            else
                rows.back().back() += c;
        }
    }
    return rows;
}

// The first table of the HTML, cell by cell, as a rich-text receiver lays it out.
Cells fromHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            Cells rows(static_cast<size_t>(table->rows()));
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    rows[static_cast<size_t>(r)].push_back(cursor.selectedText().toStdString());
                }
            return rows;
        }
    }
    return {};
}

}  // namespace

TEST(ClipboardTable, EachFormReadsBackAsTheTablesCells)
{
    const ui::Table table{"Loan <schedule> & more",
                          {"Period", "Principal, paid", "Note \"quoted\""},
                          {{"1", "-1535.22", "a < b & c > d"}, {"2", "1E+300", "\u00fcber 12\u00a0%"}, {"3", "", "x,y"}}};
    Cells cells{table.header};
    cells.insert(cells.end(), table.rows.begin(), table.rows.end());

    ui::qt::QtClipboard().SetTable(ui::tabSeparated(table), ui::commaSeparated(table), ui::htmlTable(table));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/plain"));
    EXPECT_TRUE(data->hasFormat("text/csv"));
    EXPECT_TRUE(data->hasFormat("text/html"));
    EXPECT_EQ(fromTabs(data->text().toStdString()), cells);
    EXPECT_EQ(fromCsv(data->data("text/csv").toStdString()), cells);
    EXPECT_EQ(fromHtml(data->html()), cells);
    // A later text copy replaces the table's forms: no stale CSV beside a new text.
    ui::qt::QtClipboard().SetText("12.5");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/csv"));
}
