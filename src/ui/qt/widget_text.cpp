// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_text.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "numeric/text.h"
#include "ui/qt/widgets_internal.h"

namespace ui::qt {

namespace {

// Where a number's exponent ("E+05", "d-3", blanks after) starts, or -1. Scanned by hand: a
// regular expression here would load and compile its engine for a rarely taken path.
qsizetype exponentStart(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = text.size();
    while (i > 0 && blank(text[i - 1]))
        --i;
    const qsizetype digitsEnd = i;
    while (i > 0 && digit(text[i - 1]))
        --i;
    if (i == digitsEnd)
        return -1;
    if (i > 0 && (text[i - 1] == u'+' || text[i - 1] == u'-'))
        --i;
    if (i > 0 && QStringView(u"EeDd").contains(text[i - 1]))
        return i - 1;
    return -1;
}

// From where the widths' proportion puts it (glyph widths do not scale exactly) down in steps
// to `low`: the first value the text fits at, else nullopt.
std::optional<double> largestFitting(double high, double low, double step, double proportion,
                                     const std::function<bool(double)>& fits)
{
    double value = std::clamp(std::floor(high * proportion / step) * step, low, high);
    for (;;) {
        if (fits(value))
            return value;
        if (value <= low)
            return std::nullopt;
        value = std::max(value - step, low);
    }
}

}  // namespace

bool readsAsNumber(const QString& caption)
{
    return numeric::IsNumeric(caption.toStdString());
}

FittedText fitText(const QString& text, const QFont& design, int width, const QPaintDevice* device, Overflow overflow)
{
    const auto advance = [&](const QFont& font) { return QFontMetrics(font, device).horizontalAdvance(text); };
    const int wide = advance(design);
    if (wide <= width)
        return {design, text};
    QFont font = design;
    const double designSize = design.pointSizeF();
    const auto fitsAtSize = [&](double size) {
        font.setPointSizeF(size);
        return advance(font) <= width;
    };
    // The room's share of the text's width in the font as it stands.
    const auto share = [&] { return static_cast<double>(width) / advance(font); };
    if (designSize > 0 && width > 0) {
        const double floor = std::min(designSize, ReadableFloor);
        if (largestFitting(designSize, floor, 0.25, static_cast<double>(width) / wide, fitsAtSize))
            return {font, text};
        if (overflow == Overflow::Narrow) {
            // Narrower type at the floor keeps the digits' height; smaller type only past that.
            const auto fitsAtStretch = [&](double stretch) {
                font.setStretch(static_cast<int>(stretch));
                return advance(font) <= width;
            };
            if (largestFitting(100, NarrowestStretch, 1, share(), fitsAtStretch) ||
                largestFitting(floor, 0.25, 0.25, share(), fitsAtSize))
                return {font, text};
        }
    }
    if (overflow == Overflow::Narrow)
        return {font, text};  // no room at all: whole, however little of it shows
    // Cut short: the start stays, and so does a number's exponent, which gives its size.
    const QFontMetrics metrics(font, device);
    if (const qsizetype start = exponentStart(text); start >= 0 && readsAsNumber(text)) {
        const QString tail = text.mid(start);
        const QString head =
            metrics.elidedText(text.left(start), Qt::ElideRight, width - metrics.horizontalAdvance(tail));
        if (head.size() > 1)
            return {font, head + tail};
    }
    return {font, metrics.elidedText(text, Qt::ElideRight, std::max(width, 0))};
}

}  // namespace ui::qt
