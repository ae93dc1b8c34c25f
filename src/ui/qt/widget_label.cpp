// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "ui/qt/whole_text.h"
#include "ui/qt/widgets_internal.h"

namespace ui::qt {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void LabelWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    fit();
}

void LabelWidget::setDesignFont(const QFont& font)
{
    design_ = font;
    fit();
}

void LabelWidget::setWraps(bool wrap)
{
    wrap_ = wrap;
    fit();
}

void LabelWidget::setKeepsEnd(bool keepsEnd)
{
    keepsEnd_ = keepsEnd;
    fit();
}

void LabelWidget::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

FittedText LabelWidget::fitLines(int width, int height) const
{
    const auto tall = [&](const QFont& font, const QString& text) {
        return QFontMetrics(font, this).boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                                     Qt::TextWordWrap | alignment(), text).height();
    };
    if (tall(design_, caption_) <= height)
        return {design_, caption_};
    QFont font = design_;
    const double designSize = design_.pointSizeF();
    for (double size = designSize - 0.25; designSize > 0 && size >= std::min(designSize, ReadableFloor); size -= 0.25) {
        font.setPointSizeF(size);
        if (tall(font, caption_) <= height)
            return {font, caption_};
    }
    if (keepsEnd_) {
        // An ellipsis and the end from the earliest word start that fits, else from the
        // earliest character (a last word wider than the label).
        const QString mark(QChar(0x2026));
        const auto fitsFrom = [&](qsizetype from) { return tall(font, mark + caption_.mid(from)) <= height; };
        std::vector<qsizetype> starts;
        for (qsizetype i = 1; i < caption_.size(); ++i)
            if (caption_[i - 1] == QLatin1Char(' ') && caption_[i] != QLatin1Char(' '))
                starts.push_back(i);
        const auto word = std::partition_point(starts.begin(), starts.end(), [&](qsizetype from) { return !fitsFrom(from); });
        qsizetype from = caption_.size();
        if (word != starts.end()) {
            from = *word;
        } else {
            qsizetype low = starts.empty() ? 1 : starts.back(), high = caption_.size();
            while (low < high) {
                const qsizetype mid = low + (high - low) / 2;
                if (fitsFrom(mid))
                    high = mid;
                else
                    low = mid + 1;
            }
            from = low;
        }
        return {font, mark + caption_.mid(from)};
    }
    // The words whose lines fit whole (a label sized to show only its first line).
    const QStringList words = caption_.split(QLatin1Char(' '));
    QString shown;
    for (qsizetype n = 1; n <= words.size(); ++n) {
        const QString head = words.mid(0, n).join(QLatin1Char(' '));
        if (tall(design_, head) > height)
            break;
        shown = head;
    }
    return {design_, shown.isEmpty() ? caption_ : shown};
}

void LabelWidget::fit()
{
    const bool oneLine = !wrap_ || readsAsNumber(caption_);
    if (wordWrap() == oneLine)
        setWordWrap(!oneLine);
    // QLabel stands a framed label's text in from its aligned sides, across and down alike, by
    // half an x unless told otherwise: down, no further than a line leaves room for, so that a
    // line the label holds is not pushed out of its bottom.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indentation = 0;
    if (frameWidth() > 0) {
        const QFontMetrics metrics(design_, this);
        indentation = std::clamp(room.height() - metrics.height(), 0, metrics.horizontalAdvance(QLatin1Char('x')) / 2);
    }
    if (indent() != indentation)
        setIndent(indentation);
    FittedText fitted{design_, caption_};
    if (oneLine && !caption_.contains(QLatin1Char('\n')))
        fitted = fitText(caption_, design_, room.width() - indentation, this);
    else if (!oneLine && !caption_.isEmpty())
        fitted = fitLines(room.width() - indentation, room.height());
    if (keepsEnd_ && oneLine && fitted.text != caption_)
        fitted.text = QFontMetrics(fitted.font, this).elidedText(caption_, Qt::ElideLeft, std::max(room.width() - indentation, 0));
    if (font() != fitted.font)
        setFont(fitted.font);
    if (text() != fitted.text)
        setText(fitted.text);
    showWholeText(*this);
}

}  // namespace ui::qt
