// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the widgets' files share and no one else uses: the readable floor of fitted text, and
// the layout and drawing of wrapped captions (a command button's, an option button's).
#pragma once

#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QStringList>
#include <QStringView>

class QPainter;
class QStyle;

namespace ui::qt {

// Points: the smallest size a number is shrunk to before it is cut short instead.
inline constexpr double ReadableFloor = 8;
// Percent of its width: the narrowest type a number shown whole takes at the floor before it
// is made smaller.
inline constexpr int NarrowestStretch = 60;

// The width of caption text as drawn with Qt::TextShowMnemonic: "&x" shows x, "&&" shows &.
int advance(const QFontMetrics& metrics, QStringView text);

// Where the wrapped lines go: one line height each, the block centred on `area` or, with
// `bottom`, resting on its bottom edge.
struct CaptionBlock {
    QStringList lines;
    int lineHeight = 1;
    long long top = 0;  // far out of the widget for a very long caption
    long long height() const { return static_cast<long long>(lines.size()) * lineHeight; }
};

CaptionBlock layoutCaption(QStringList lines, const QFontMetrics& metrics, const QRect& area, bool bottom);

// Draws the lines that fall in `clip`; the rest cost nothing however long the caption.
void drawCaption(QPainter& painter, const QStyle& style, const CaptionBlock& block, int left, int width,
                 Qt::Alignment horizontal, const QPalette& palette, bool enabled, QPalette::ColorRole role,
                 const QRect& clip);

}  // namespace ui::qt
