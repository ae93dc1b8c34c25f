// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's events on the widgets, routed to the model through ui/input.h.
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "ui/input.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/keymap.h"
#include "ui/qt/x_covering.h"

namespace ui::qt {

namespace {

// Whether the model's own text editing took the key: the focused, editable text box.
bool modelEdited(const ui::Form& form, int key)
{
    const ui::Control* c = form.ActiveControl();
    if (!c || c->kind() != ui::Kind::TextBox || !c->reachable() || static_cast<const ui::TextBox*>(c)->Locked())
        return false;
    return key == ui::keys::Backspace || (key >= 32 && key < 127);
}

}  // namespace

// The model reads the caret of the focused text box as the user left it.
void Binder::pullSelection(ui::Form& form)
{
    ui::Control* c = form.ActiveControl();
    Item* item = c && c->kind() == ui::Kind::TextBox ? find(c) : nullptr;
    if (!item || !item->widget)
        return;
    auto& box = static_cast<ui::TextBox&>(*c);
    int start = 0, end = 0;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(item->widget)) {
        text = edit->text();
        start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item->widget)) {
        const QTextCursor cursor = edit->textCursor();
        text = edit->toPlainText();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
    if (text != qs(box.Text()))
        return;
    box.SelStart = toModelPosition(text, start);
    box.SelLength = toModelPosition(text, end) - box.SelStart;
    item->selStart = box.SelStart;
    item->selLength = box.SelLength;
}

void Binder::textEdited(ui::TextBox& box)
{
    Item* item = find(static_cast<ui::Control*>(&box));
    if (applying_ || !item || !item->widget)
        return;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(item->widget))
        text = edit->text();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(item->widget))
        text = edit->toPlainText();
    if (text == qs(box.Text()))
        return;
    const std::string value = text.toStdString();
    forward(box.form(), [this, &box, &value] {
        ui::input::type(box, value);
        // The caret stays where Qt's edit left it, unless the model changed the text.
        if (box.Text() == value)
            pullSelection(box.form());
    });
    reconcile(box);
}

// After a user event, the widget shows the model again where Qt changed it on its own:
// a refused or truncated edit, an option clicked off, a scroll position the model clamped.
void Binder::reconcile(ui::Control& control)
{
    Item* item = find(&control);
    if (!item || !item->widget || applying_)
        return;
    QScopedValueRollback guard(applying_, true);
    switch (control.kind()) {
    case ui::Kind::TextBox:
    case ui::Kind::OptionButton:
        applyText(*item);
        break;
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar:
        applyScroll(*item);
        break;
    case ui::Kind::Grid:
        applyGrid(*item, 0);
        break;
    default:
        break;
    }
}

bool Binder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (Item* item = find(watched); item && !applying_ && item->control->focusable()) {
            ui::Control* c = item->control;
            // A window made active again gives the focus where Qt last had it, which is no
            // choice of the user's: where that is not the model's, the model's stands.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
                c->form().ActiveControl() && c->form().ActiveControl() != c) {
                QMetaObject::invokeMethod(
                    this, [this, form = &c->form()] {
                        if (Window* w = find(form))
                            alignFocus(*w);
                    },
                    Qt::QueuedConnection);
                return false;
            }
            // Qt gives the focus on a press of any button; the right one only opens the menu
            // (ui::input::contextMenu), so the focus stays where the model has it.
            const Qt::MouseButtons held = QGuiApplication::mouseButtons();
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && (held & Qt::RightButton) &&
                !(held & Qt::LeftButton)) {
                sync();
                return false;
            }
            forward(c->form(), [c] { ui::input::focus(*c); });
            // Qt gives the focus ahead of the press that asked for it; the press learns here
            // whether a LostFocus took the focus back.
            refusedFocus_ = c->hasFocus() ? nullptr : c;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu:
        return contextMenu(watched, static_cast<QContextMenuEvent*>(event));
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (auto it = byWindow_.find(watched); it != byWindow_.end()) {
            if (covering_ && event->type() == QEvent::Show)
                covering_->watch(it->second->widget);
            tellView(*it->second);
        }
        return false;
    case QEvent::ScreenChangeInternal:
        // On a screen of another pixel ratio its pictures are drawn again for that screen.
        if (auto it = byWindow_.find(watched); it != byWindow_.end() && !applying_)
            redrawPictures(*it->second);
        return false;
    default:
        return false;
    }
}

bool Binder::keyPress(QObject* watched, QKeyEvent* event)
{
    if (applying_)
        return false;
    // Qt hands a key to the focused widget (or the window when none has the focus), then to
    // its parents when it is left unhandled: only that first widget passes it to the model.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* target = widget->window()->focusWidget();
    while (target && !find(target) && !target->isWindow())
        target = target->parentWidget();
    if (watched != (target ? target : widget->window()))
        return false;
    ui::Form* form = formOf(watched);
    if (!form || !form->Loaded())
        return false;
    // Tab and Shift+Tab move the focus by the window's rule, which knows what is in view.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // As Qt's own Tab would: the style then frames the focused control.
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        forward(*form, [form, backwards] { ui::input::tab(*form, backwards); });
        event->accept();
        return true;
    }
    // A box that takes values for its table pastes them itself, reading the clipboard once.
    if (event->matches(QKeySequence::Paste) && qobject_cast<QLineEdit*>(watched))
        if (Item* item = find(watched); item && item->control->offer() && item->control->offer()->paste)
            return false;
    const int code = keyCode(event->key(), event->modifiers());
    const int ascii = keyAscii(event->key(), event->modifiers(), event->text());
    if (!code && !ascii)
        return false;
    bool consumed = false;
    pullSelection(*form);
    {
        const InHandler running(*this);
        if (code)
            consumed = ui::input::keyDown(*form, code, shiftMask(event->modifiers())) == 0;
        if (!consumed && ascii && form->Loaded()) {
            const int left = ui::input::keyPress(*form, ascii);
            consumed = left == 0 || modelEdited(*form, left);
        }
    }
    Item* grid = isNavigation(event->key()) ? find(watched) : nullptr;
    if (grid && grid->control->kind() != ui::Kind::Grid)
        grid = nullptr;
    if (grid)
        consumed = true;  // the model owns the current cell
    if (!consumed && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        if (Item* item = find(watched); item && item->widget == watched)
            if (auto* bar = qobject_cast<QScrollBar*>(item->widget);
                bar && scrollAction(event->key()) != QAbstractSlider::SliderNoAction) {
                bar->triggerAction(scrollAction(event->key()));
                consumed = true;
            }
    sync();
    // The user's move brings the current cell into view.
    if (grid && find(watched) == grid)
        static_cast<QTableView*>(grid->widget)->scrollTo(static_cast<QTableView*>(grid->widget)->currentIndex());
    if (consumed)
        event->accept();
    return consumed;
}

bool Binder::contextMenu(QObject* watched, QContextMenuEvent* event)
{
    Item* item = find(watched);
    if (!item || applying_ || !item->control->offer())
        return false;
    // X sends the Menu key as this event, then as the key, which opens the offer's menu
    // (ui::input::keyDown); a box would answer this one with its own edits alone.
    if (event->reason() != QContextMenuEvent::Mouse) {
        event->accept();
        return true;
    }
    ui::Control* c = item->control;
    auto* widget = qobject_cast<QWidget*>(watched);
    const QPoint local = widget && widget != item->widget ? widget->mapTo(item->widget, event->pos()) : event->pos();
    const std::pair<double, double> at{twips_.twips(local.x()), twips_.twips(local.y())};
    bool shown = false;
    forward(c->form(), [c, at, &shown] { shown = ui::input::contextMenu(*c, at); });
    if (shown)
        event->accept();
    return shown;
}

std::optional<size_t> Binder::popupMenu(ui::Control& control, const std::vector<ui::MenuEntry>& entries,
                                        std::optional<std::pair<double, double>> at)
{
    Item* item = find(&control);
    if (!item || !item->widget)
        return std::nullopt;
    sync();
    QWidget* widget = item->widget;
    // A box's filter has no meta-object of its own to be found by.
    PasteFilter* edits = nullptr;
    for (QObject* child : widget->children())
        if ((edits = dynamic_cast<PasteFilter*>(child)))
            break;
    QMenu menu(widget);
    if (edits) {
        edits->addEditActions(menu);
        menu.addSeparator();
    }
    std::vector<QAction*> actions;
    for (const ui::MenuEntry& entry : entries) {
        QAction* action = menu.addAction(qs(entry.text));
        if (!entry.shortcut.empty()) {
            action->setShortcut(QKeySequence(qs(entry.shortcut)));
            action->setShortcutVisibleInContextMenu(true);
        }
        actions.push_back(action);
    }
    finishFigureMenu(menu, control, actions);
    QPoint where;
    if (at) {
        where = widget->mapToGlobal(QPoint(twips_.px(at->first), twips_.px(at->second)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        where = edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft());
    } else {
        where = widget->mapToGlobal(widget->rect().center());
    }
    const auto chosen = std::find(actions.begin(), actions.end(), menu.exec(where));
    if (chosen == actions.end())
        return std::nullopt;
    return size_t(chosen - actions.begin());
}

bool Binder::mouse(QObject* watched, QMouseEvent* event)
{
    Item* item = find(watched);
    if (!item || applying_)
        return false;
    QPointF at = event->position();
    // On a frame that draws its pictures, a picture takes the event as its own widget would.
    if (auto* frame = dynamic_cast<FrameWidget*>(item->widget))
        if (ImageWidget* picture = frame->pictureFor(*event))
            if (Item* drawn = find(static_cast<const QObject*>(picture))) {
                item = drawn;
                at -= picture->pos();
            }
    ui::Control* c = item->control;
    // A press whose focus the model refused does nothing, nor does its release: no click,
    // no step, no caret, no cell.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        item->refusedPress = refusedFocus_ == c;
        refusedFocus_ = nullptr;
    }
    if (item->refusedPress && event->type() != QEvent::MouseMove) {
        item->refusedPress = event->type() != QEvent::MouseButtonRelease;
        event->accept();
        return true;
    }
    const ui::Kind kind = c->kind();
    const bool pointer = kind == ui::Kind::DrawingArea || kind == ui::Kind::Image;
    // A text box edits as Qt does, and the model hears its clicks.
    const bool editing = kind == ui::Kind::TextBox;
    const bool clickable =
        pointer || editing || kind == ui::Kind::Label || kind == ui::Kind::Ole || kind == ui::Kind::Frame;
    if (!clickable)
        return false;
    ui::Form& form = c->form();
    double x = twips_.twips(at.x()), y = twips_.twips(at.y());
    if (kind == ui::Kind::DrawingArea) {
        // In the area's own scale, from its client area.
        auto* area = static_cast<ui::DrawingArea*>(c);
        const QPoint origin = static_cast<QFrame*>(item->widget)->contentsRect().topLeft();
        x = twips_.twips(at.x() - origin.x());
        y = twips_.twips(at.y() - origin.y());
        if (area->Width() > 0)
            x = area->ScaleLeft() + x / area->Width() * area->ScaleWidth();
        if (area->Height() > 0)
            y = area->ScaleTop() + y / area->Height() * area->ScaleHeight();
    }
    const int shift = shiftMask(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        item->pressed = event->button() == Qt::LeftButton;
        item->doubleClicked = false;
        if (pointer)
            forward(form, [c, b = mouseButton(event->button()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 0); });
        break;
    case QEvent::MouseButtonDblClick:
        item->pressed = false;
        item->doubleClicked = true;
        forward(form, [c] { ui::input::doubleClick(*c); });
        break;
    case QEvent::MouseMove:
        if (pointer)
            forward(form, [c, b = mouseButtons(event->buttons()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 1); });
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = item->pressed && event->button() == Qt::LeftButton &&
                           item->widget->rect().contains(at.toPoint());
        item->pressed = false;
        if (pointer)
            forward(form, [c, b = mouseButton(event->button()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 2); });
        // The mouse-up handler may have closed the window.
        if (click && find(c))
            forward(form, [c] { ui::input::click(*c); });
        break;
    }
    default:
        break;
    }
    if (editing)
        return false;
    event->accept();
    return true;
}

}  // namespace ui::qt
