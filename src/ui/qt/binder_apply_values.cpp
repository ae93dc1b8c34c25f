// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Applying the model to the widgets: what each holds, its text and selection, a scroll
// bar's range and value, a grid's cells and current cell.
#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/qt/binder_internal.h"

namespace ui::qt {

void Binder::applyText(Item& item)
{
    ui::Control& c = *item.control;
    const QString caption = qs(c.Caption());
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton: {
        auto* button = static_cast<QAbstractButton*>(item.widget);
        write(button->text(), caption, [&] { button->setText(caption); });
        if (c.kind() == ui::Kind::OptionButton &&
            button->isChecked() != static_cast<ui::OptionButton&>(c).Value()) {
            button->setChecked(static_cast<ui::OptionButton&>(c).Value());
            ++updates_;
        }
        break;
    }
    case ui::Kind::Label: {
        auto* label = static_cast<LabelWidget*>(item.widget);
        const QString before = LabelText::heard(label->caption());
        if (write(label->caption(), caption, [&] { label->setCaption(caption); }))
            if (const QString after = LabelText::heard(caption); after != before) {
                // Heard as text replaced, as a box's is, by what reviews it (LabelText).
                QAccessibleTextUpdateEvent event(label, 0, before, after);
                QAccessible::updateAccessibility(&event);
            }
        break;
    }
    case ui::Kind::Frame: {
        auto* frame = static_cast<FrameWidget*>(item.widget);
        write(frame->caption(), caption, [&] { frame->setCaption(caption); });
        break;
    }
    case ui::Kind::TextBox: {
        bool changed = false;
        if (auto* edit = qobject_cast<QLineEdit*>(item.widget))
            changed = write(edit->text(), caption, [&] { edit->setText(caption); });
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget))
            changed = write(edit->toPlainText(), caption, [&] { edit->setPlainText(caption); });
        applySelection(item, changed);
        break;
    }
    default:
        break;
    }
}

void Binder::applySelection(Item& item, bool force)
{
    auto& box = static_cast<ui::TextBox&>(*item.control);
    if (!force && box.SelStart == item.selStart && box.SelLength == item.selLength)
        return;
    const std::string& text = box.Text();
    const int start = toQtPosition(text, box.SelStart);
    const int end = toQtPosition(text, static_cast<int>(std::min<long long>(
                                           static_cast<long long>(std::max(box.SelStart, 0)) + std::max(box.SelLength, 0),
                                           static_cast<long long>(text.size()))));
    if (auto* edit = qobject_cast<QLineEdit*>(item.widget)) {
        const bool same = end > start ? edit->selectionStart() == start && edit->selectionLength() == end - start
                                      : !edit->hasSelectedText() && edit->cursorPosition() == start;
        if (!same) {
            if (end > start)
                edit->setSelection(start, end - start);
            else
                edit->setCursorPosition(start);
            ++updates_;
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget)) {
        QTextCursor cursor = edit->textCursor();
        if (cursor.anchor() != start || cursor.position() != end) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            ++updates_;
        }
    }
    item.selStart = box.SelStart;
    item.selLength = box.SelLength;
}

void Binder::applyScroll(Item& item)
{
    ui::Control& c = *item.control;
    if (c.kind() != ui::Kind::HScrollBar && c.kind() != ui::Kind::VScrollBar)
        return;
    auto& model = static_cast<ui::ScrollBar&>(c);
    auto* bar = static_cast<QScrollBar*>(item.widget);
    const int lo = std::min(model.Min(), model.Max()), hi = std::max(model.Min(), model.Max());
    if (bar->minimum() != lo || bar->maximum() != hi) {
        bar->setRange(lo, hi);
        ++updates_;
    }
    const int single = std::max(model.SmallChange(), 1), page = std::max(model.LargeChange(), 1);
    if (bar->singleStep() != single || bar->pageStep() != page) {
        bar->setSingleStep(single);
        bar->setPageStep(page);
        ++updates_;
    }
    const int position = toQtScroll(model, model.Value());
    if (bar->value() != position) {
        bar->setValue(position);
        ++updates_;
    }
}

void Binder::applyGrid(Item& item, uint32_t bits)
{
    auto& grid = static_cast<ui::Grid&>(*item.control);
    auto* view = static_cast<QTableView*>(item.widget);
    if (bits & (dirty::Cells | dirty::Colors | dirty::Font)) {
        item.grid->refresh();
        // Qt adds the sections up in an int: each is kept small enough for the sum to fit.
        const auto largest = [](int count) { return std::clamp((1 << 30) / std::max(count, 1), 1, 1 << 16); };
        const int widest = largest(grid.Cols()), tallest = largest(grid.Rows());
        for (int col = 0; col < grid.Cols(); ++col) {
            // A column too narrow for its figures in their type widens on screen to show them whole.
            const int px = std::min(std::max(twips_.px(grid.ColWidth(col)), static_cast<GridView*>(view)->numbersWidth(col)),
                                    widest);
            if (view->columnWidth(col) != px)
                view->setColumnWidth(col, px);
        }
        for (int row = 0; row < grid.Rows(); ++row) {
            const int px = std::min(twips_.px(grid.RowHeight(row)), tallest);
            if (view->rowHeight(row) != px)
                view->setRowHeight(row, px);
        }
        ++updates_;
    }
    // The view takes the model's current cell while it has the focus (GridView).
    const QModelIndex current = view->hasFocus() ? item.grid->current() : QModelIndex();
    if (current.isValid() && view->currentIndex() != current) {
        // The model's current cell moves without scrolling, as the platform's grid does:
        // a window that fills its cells through Row and Col still opens at its top left.
        const bool autoScroll = view->hasAutoScroll();
        view->setAutoScroll(false);
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        view->setAutoScroll(autoScroll);
        ++updates_;
    }
    if (grid.TopRow() != item.topRow) {
        // Only a TopRow set by the model scrolls; the user's own scrolling stands otherwise.
        // The fixed rows stay above the first row shown.
        const QModelIndex top = item.grid->index(std::max(grid.TopRow() - grid.FixedRows(), 0), 0);
        if (top.isValid())
            view->scrollTo(top, QAbstractItemView::PositionAtTop);
        item.topRow = grid.TopRow();
        ++updates_;
    }
}

}  // namespace ui::qt
