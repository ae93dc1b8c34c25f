// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QString>
#include <functional>

class QMenu;

#include "ui/qt/widget_focus.h"

namespace ui::qt {

// A one-line text box that, while the user is not editing it, shows a text wider than the
// box fitted (fitText) rather than scrolled to wherever the caret last was.
class EditWidget : public QLineEdit, public Pressable {
public:
    explicit EditWidget(QWidget* parent);
    const QFont& designFont() const { return design_; }
    void setDesignFont(const QFont& font);
    // The text as drawn now: the whole text, or its start and an ellipsis.
    const QString& shownText() const { return shown_; }
    // The width the text is drawn in.
    int textWidth() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    QFont design_;
    QString shown_;
};

// Takes a line edit's pastes (Ctrl+V, Shift+Insert, its menu, the middle button's selection)
// from `source`, the room left in the box given, in place of Qt's own reads of the clipboard,
// which wait on its owner without a bound. Nothing usable ("") leaves the box as it was.
// Installed on the edit, it goes with it.
class PasteFilter : public QObject {
public:
    using Source = std::function<QString(QClipboard::Mode, qsizetype room)>;
    PasteFilter(QLineEdit* edit, Source source);
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // The box's edits (Undo … Select All), as its own context menu offers them.
    void addEditActions(QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);
    QLineEdit* edit_;
    Source source_;
};

}  // namespace ui::qt
