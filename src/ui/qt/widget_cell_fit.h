// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <limits>
#include <vector>

class QPaintDevice;

namespace ui::qt {

// What a grid cell shows of its text in `room` (pixels inside its margins): the text as it is
// where it fits, wrapped at blanks when the cell is tall enough for more lines; else on one
// line, fitted (fitText), so that a number is never cut where a smaller type shows it whole.
struct CellText {
    QFont font;
    QString text;
    bool wrap = true;
};
CellText fitCell(const QString& text, const QFont& font, QSize room, const QPaintDevice* device);

// The width of one-line texts in one font on one device, as QFontMetrics::horizontalAdvance
// gives it, from the advance of each printable ASCII character and of each pair of them, each
// shaped once: hundreds of figures are measured in a fraction of the time they take shaped one
// by one. Exact where the font's shaping of such text goes pair by pair (kerning), as it does
// for figures; a text with any other character is shaped whole.
class FigureWidths {
public:
    FigureWidths(const QFont& font, const QPaintDevice* device);
    int width(const QString& text);

private:
    long long shaped(const QString& text) const;  // in 64ths of a pixel, as Qt sums advances
    // Printable ASCII only, by its offset from the blank. Tables, not maps: a schedule's
    // columns are measured figure by figure.
    static constexpr int Printable = 0x7f - 0x20;
    static constexpr long long Unmeasured = std::numeric_limits<long long>::min();
    long long single(char16_t c);
    long long pair(char16_t a, char16_t b);
    QFontMetricsF metrics_;
    QFontMetrics whole_;
    std::vector<long long> singles_, pairs_;
};

// Whether fitCell shows a figure (digits, blanks, signs, commas and points) as it stands, on
// one line, answered from its glyphs' widths rather than a layout: a schedule's cells are not
// shaped once more before they are drawn. False where a layout must decide.
class FigureFit {
public:
    FigureFit(const QFont& font, const QPaintDevice* device);
    static bool isFigure(const QString& text);
    bool fits(const QString& text, QSize room);

private:
    FigureWidths widths_;
    int lineHeight_;  // of one line as fitCell lays it out
};

}  // namespace ui::qt
