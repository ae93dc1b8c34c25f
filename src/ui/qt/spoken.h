// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of a window's news away from the focus: the notice it speaks
// when it shows, and a label's text to review, which changes as the label does.
#pragma once

#include <QAccessibleTextInterface>
#include <QString>
#include <QWidget>

namespace ui::qt {

class LabelWidget;

// A window's notice: showing it makes a reader speak its name, the news, while the focus
// stays where it is. It takes no focus, no click and no room.
class AnnouncerWidget : public QWidget {
public:
    explicit AnnouncerWidget(QWidget* window);
    // Shown anew each time, so that the same news twice is spoken twice.
    void tell(const QString& text);
};

// A label's text as a reader reviews it: read only, nothing selected, its caller's widget.
class LabelText : public QAccessibleTextInterface {
public:
    explicit LabelText(const LabelWidget* label) : label_(label) {}
    // The text as heard: its lines and runs of blanks as one blank.
    static QString heard(const QString& caption) { return caption.simplified(); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return whole().size(); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString whole() const;
    const LabelWidget* label_;
};

}  // namespace ui::qt
