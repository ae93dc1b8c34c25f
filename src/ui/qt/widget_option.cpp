// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_option.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

#include "ui/qt/widget_caption.h"
#include "ui/qt/widgets_internal.h"

namespace ui::qt {

OptionWidget::OptionWidget(QWidget* parent) : QRadioButton(parent)
{
    // Its back colour is the window role the binder sets, not a button face.
    setBackgroundRole(QPalette::Window);
}

QRect OptionWidget::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

QStringList OptionWidget::captionLines() const
{
    return wrapCaption(text(), fontMetrics(), captionRect().width());
}

bool OptionWidget::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void OptionWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->accept();
        return;
    default:
        QRadioButton::keyPressEvent(event);
    }
}

void OptionWidget::setGraphical(bool graphical)
{
    if (graphical_ == graphical)
        return;
    graphical_ = graphical;
    update();
}

void OptionWidget::initStyleOption(QStyleOptionButton* option) const
{
    QRadioButton::initStyleOption(option);
    if (graphical_ && !isEnabled()) {
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Active);
    }
}

void OptionWidget::paintEvent(QPaintEvent* event)
{
    QStringList lines = captionLines();
    if (lines.size() <= 1) {  // one line: Qt's own drawing is the same
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    const QRect area = captionRect();
    const CaptionBlock caption = layoutCaption(std::move(lines), fontMetrics(), area, false);
    drawCaption(painter, *style(), caption, area.left(), area.width(), Qt::AlignLeft, option.palette,
                (option.state & QStyle::State_Enabled) != 0, QPalette::WindowText, rect());
    if (option.state & QStyle::State_HasFocus) {
        // Around the lines, as Qt frames a single line.
        int widest = 0;
        for (const QString& line : caption.lines)
            widest = std::max(widest, advance(fontMetrics(), line));
        const long long top = std::max<long long>(caption.top, -1);
        const long long bottom = std::min<long long>(caption.top + caption.height(), height() + 1);
        const QRect text(area.left(), static_cast<int>(top), std::min(widest, area.width()),
                         static_cast<int>(std::max<long long>(bottom - top, 0)));
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(-3, -2, 3, 2).intersected(rect());
        focus.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace ui::qt
