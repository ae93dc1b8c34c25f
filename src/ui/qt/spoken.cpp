// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/spoken.h"

#include <algorithm>

#include "ui/qt/widget_label.h"

namespace ui::qt {

AnnouncerWidget::AnnouncerWidget(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void AnnouncerWidget::tell(const QString& text)
{
    hide();
    setAccessibleName(text);
    show();
}

void LabelText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString LabelText::whole() const { return heard(label_->caption()); }

QString LabelText::text(int startOffset, int endOffset) const
{
    const QString all = whole();
    const int start = std::clamp(startOffset, 0, int(all.size()));
    const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
    return all.mid(start, end - start);
}

QString LabelText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace ui::qt
