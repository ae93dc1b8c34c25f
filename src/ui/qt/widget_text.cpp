#include "ui/qt/widget_text.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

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

}  // namespace

bool readsAsNumber(const QString& caption)
{
    return numeric::IsNumeric(caption.toStdString());
}

FittedText fitText(const QString& text, const QFont& design, int width, const QPaintDevice* device)
{
    const auto advance = [&](const QFont& font) { return QFontMetrics(font, device).horizontalAdvance(text); };
    const int wide = advance(design);
    if (wide <= width)
        return {design, text};
    QFont font = design;
    const double designSize = design.pointSizeF();
    if (designSize > 0 && width > 0) {
        const double floor = std::min(designSize, ReadableFloor);
        // From the proportional size down in quarter points: glyph widths do not scale exactly.
        double size = std::clamp(std::floor(designSize * width / wide * 4) / 4, floor, designSize);
        for (;;) {
            font.setPointSizeF(size);
            if (advance(font) <= width)
                return {font, text};
            if (size <= floor)
                break;
            size = std::max(size - 0.25, floor);
        }
    }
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
