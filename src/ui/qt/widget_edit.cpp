// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_edit.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/qt/whole_text.h"
#include "ui/qt/widget_text.h"

namespace ui::qt {

namespace {
// QLineEdit's own inner margin on each side, and the room it keeps for the caret.
constexpr int EditMargin = 2, CaretRoom = 2;
}  // namespace

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { fit(); });
}

void EditWidget::setDesignFont(const QFont& font)
{
    design_ = font;
    fit();
}

int EditWidget::textWidth() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return std::max(contents.width() - 2 * EditMargin - CaretRoom, 0);
}

PasteFilter::PasteFilter(QLineEdit* edit, Source source) : QObject(edit), edit_(edit), source_(std::move(source))
{
    edit->installEventFilter(this);
}

void PasteFilter::paste(QClipboard::Mode mode)
{
    if (edit_->isReadOnly())
        return;
    // Qt keeps what fits of a paste: only that is taken.
    const qsizetype room =
        std::max<qsizetype>(edit_->maxLength() - edit_->text().size() + edit_->selectedText().size(), 0);
    const QString pasted = source_(mode, room);
    if (!pasted.isEmpty())
        edit_->insert(pasted);
}

bool PasteFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste();
            event->accept();
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection, where the desktop keeps one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && !edit_->isReadOnly()) {
            edit_->deselect();
            paste(QClipboard::Selection);
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Qt's own menu reads the clipboard, with no bound, only to grey its Paste: this one offers
// the same edits and reads the clipboard when Paste is chosen.
void PasteFilter::showMenu(const QPoint& at)
{
    QMenu menu(edit_);
    addEditActions(menu);
    menu.exec(at);
}

void PasteFilter::addEditActions(QMenu& menu)
{
    QLineEdit* edit = edit_;
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();
    const bool plain = edit->echoMode() == QLineEdit::Normal;
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction* action = menu.addAction(QLineEdit::tr(text), edit, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, editable && edit->isUndoAvailable(), [edit] { edit->undo(); });
    add("&Redo", QKeySequence::Redo, editable && edit->isRedoAvailable(), [edit] { edit->redo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selected && plain, [edit] { edit->cut(); });
    add("&Copy", QKeySequence::Copy, selected && plain, [edit] { edit->copy(); });
    add("&Paste", QKeySequence::Paste, editable, [this] { paste(); });
    add("Delete", QKeySequence::Delete, editable && selected, [edit] {
        if (edit->hasSelectedText())
            edit->del();
    });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !edit->text().isEmpty() && edit->selectedText() != edit->text(),
        [edit] { edit->selectAll(); });
}

void EditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    fit();
}

void EditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    fit();
}

void EditWidget::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    fit();
}

void EditWidget::fit()
{
    // While the user edits, the text is his, in the design font, scrolled by Qt.
    const FittedText fitted = hasFocus() ? FittedText{design_, text()} : fitText(text(), design_, textWidth(), this);
    if (font() != fitted.font)
        setFont(fitted.font);
    if (shown_ != fitted.text) {
        shown_ = fitted.text;
        update();
    }
    showWholeText(*this);
}

void EditWidget::paintEvent(QPaintEvent* event)
{
    if (shown_ == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Cut short: the start, from the left edge, where Qt would show the caret's end.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents.adjusted(EditMargin, 0, -EditMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, shown_);
}

}  // namespace ui::qt
