// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_cell_fit.h"

#include <algorithm>
#include <cmath>

#include "ui/qt/widget_text.h"

namespace ui::qt {

CellText fitCell(const QString& text, const QFont& font, QSize room, const QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20), Qt::TextWordWrap, text);
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {font, text, true};
    const FittedText fitted = fitText(text, font, room.width(), device);
    return {fitted.font, fitted.text, false};
}

FigureFit::FigureFit(const QFont& font, const QPaintDevice* device)
    : widths_(font, device),
      lineHeight_(QFontMetrics(font, device)
                      .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextWordWrap, QStringLiteral("0"))
                      .height())
{
}

bool FigureFit::isFigure(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == ',' || u == '.' || u == '-' || u == '+' || u == ' '))
            return false;
    }
    return true;
}

bool FigureFit::fits(const QString& text, QSize room)
{
    // A pixel to spare, whatever the rounding of the laid-out width.
    return lineHeight_ <= room.height() && widths_.width(text) + 1 <= room.width();
}

FigureWidths::FigureWidths(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device), whole_(font, device), singles_(Printable, Unmeasured), pairs_(Printable * Printable, Unmeasured)
{
}

long long FigureWidths::shaped(const QString& text) const
{
    return std::llround(metrics_.horizontalAdvance(text) * 64);
}

long long FigureWidths::single(char16_t c)
{
    long long& w = singles_[static_cast<size_t>(c - 0x20)];
    if (w == Unmeasured)
        w = shaped(QString(QChar(c)));
    return w;
}

long long FigureWidths::pair(char16_t a, char16_t b)
{
    long long& w = pairs_[static_cast<size_t>((a - 0x20) * Printable + (b - 0x20))];
    if (w == Unmeasured) {
        const QChar both[] = {QChar(a), QChar(b)};
        w = shaped(QString(both, 2));
    }
    return w;
}

int FigureWidths::width(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return whole_.horizontalAdvance(text);
    if (text.isEmpty())
        return 0;
    // Each character's advance, and between neighbours what their pair adds or takes (kerning).
    long long sum = single(text[0].unicode());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t a = text[i - 1].unicode(), b = text[i].unicode();
        sum += pair(a, b) - single(a);
    }
    return static_cast<int>((sum + 32) >> 6);  // rounded as Qt rounds its sum
}

}  // namespace ui::qt
