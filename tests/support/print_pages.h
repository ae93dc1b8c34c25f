// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a page the recording printer kept: its texts with their places and sizes, the
// figures drawn between them, and where the test printer's type puts lines and tab columns.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace testsupport {

// A text as drawn: its top-left in twips, its point size and colour.
struct PrintedText {
    double x, y;
    std::string text;
    double size;
    ui::Color color = ui::colors::Black;
    bool operator==(const PrintedText&) const = default;
};
void PrintTo(const PrintedText& t, std::ostream* os);

// The page's texts in drawing order.
std::vector<PrintedText> texts(const ui::Page& page);

// A word of the page's texts (a run without blanks) with its box in the test printer's type,
// as a PDF's word boxes give it for a real page.
struct PrintedWord {
    double left, right, y;
    std::string text;
};
void PrintTo(const PrintedWord& w, std::ostream* os);
std::vector<PrintedWord> words(const ui::Page& page);

// The page with each run of points or lines (a curve plotted in one operation) as the PSet
// and Line operations it draws as, one by one in its order.
ui::Page oneByOne(const ui::Page& page);

// A line, circle or point: where it starts (a circle: its centre), and how many texts the
// page drew before it.
struct Figure {
    double x, y;
    size_t textsBefore;
};
std::vector<Figure> figures(const ui::Page& page);

// The test printer's type of one size (tests/support's FixedMetrics): every character
// size x 10 twips wide, a line size x 24 twips high; Tab(n) starts at column n - 1.
struct Type {
    double size;
    double line() const { return size * 24; }
    double column() const { return size * 10; }
    double tab(int n) const { return (n - 1) * column(); }
    double width(const std::string& text) const;
    // Where a text printed at Tab(n) ends, so where the next item on its line starts.
    double after(int n, const std::string& text) const { return tab(n) + width(text); }
};

}  // namespace testsupport
