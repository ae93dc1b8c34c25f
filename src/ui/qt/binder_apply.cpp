// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Applying the model to the widgets: what changed, dispatched by the dirty bits; the window,
// the geometry, the stacking, the focus and the timers.
#include <QAccessible>
#include <QScopedValueRollback>
#include <cmath>

#include "ui/input.h"
#include "ui/qt/accessible.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/pictures.h"
#include "ui/qt/render.h"
#include "ui/qt/whole_text.h"

namespace ui::qt {

namespace {

// A line control's style: its numbers are a drawing's, one higher, with 0 for none.
Qt::PenStyle linePenStyle(int borderStyle, int width)
{
    if (borderStyle == ui::lineStyle::Transparent)
        return Qt::NoPen;
    return penStyle(borderStyle == ui::lineStyle::InsideSolid ? 0 : borderStyle - 1, width);
}

}  // namespace

void Binder::applyForm(Window& w)
{
    ui::Form& form = *w.form;
    FormWindow* win = w.widget;
    const QString caption = qs(form.Caption());
    if (w.caption != caption) {
        win->setWindowTitle(caption);
        w.caption = caption;
        ++updates_;
    }
    const QColor back = toQColor(form.BackColor());
    if (w.back != back.rgb()) {
        win->setBackground(back);
        w.back = back.rgb();
        ++updates_;
    }
    // A window larger than any screen would only exhaust memory for its back buffer.
    const QSize client = twips_.size(form.ScaleWidth(), form.ScaleHeight()).boundedTo(QSize(MaxWindow, MaxWindow));
    if (w.border != form.BorderStyle() || w.client != client) {
        if (form.BorderStyle() == ui::FormBorder::Sizable) {
            win->setMinimumSize(0, 0);
            win->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            win->resize(client);
        } else {
            win->setFixedSize(client);
        }
        w.border = form.BorderStyle();
        w.client = client;
        ++updates_;
    }
    const QPoint position(twips_.px(form.Left()), twips_.px(form.Top()));
    if (w.position != position) {
        win->move(position);
        w.position = position;
        ++updates_;
    }
    const qreal ratio = win->devicePixelRatio();
    if (w.picture != form.Picture() ||
        (!form.Picture().empty() && (w.pictureSize != client || w.pictureRatio != ratio))) {
        win->setPicture(pictures_.pixmap(form.Picture(), client, ratio));
        w.picture = form.Picture();
        w.pictureSize = client;
        w.pictureRatio = ratio;
        ++updates_;
    }
}

void Binder::apply(Item& item, uint32_t bits)
{
    ui::Control& c = *item.control;
    if (c.kind() == ui::Kind::Timer) {
        if (bits & (dirty::Enabled | dirty::Value))
            applyTimer(item);
        return;
    }
    QWidget* w = item.widget;
    if (!w)
        return;
    if (c.kind() == ui::Kind::TextBox && (bits & dirty::Style) &&
        static_cast<ui::TextBox&>(c).MultiLine() != item.multiLine) {
        // A single-line box turned multi-line (or back) needs the other widget.
        QWidget* old = w;
        QWidget* parent = old->parentWidget();
        drop(item);
        items_[&c] = &item;
        watch(item, makeWidget(*item.window, item, parent));
        item.font.reset();
        item.colors.clear();
        item.selStart = item.selLength = -1;
        bury(old);
        ++updates_;
        apply(item, ~0u);
        restack(c.parent());
        return;
    }
    // A picture that only moved (the slide rule's, many times a second) needs its new place and
    // nothing else: its picture, names and tips do not depend on where it is.
    if (bits == dirty::Geometry && c.kind() == ui::Kind::Image) {
        const QRect r = twips_.rect(c.rect());
        if (r.size() == w->size()) {
            if (r.topLeft() != w->pos()) {
                w->move(r.topLeft());
                restage(item);
                ++updates_;
            }
            return;
        }
    }
    if (bits & dirty::Geometry)
        applyGeometry(item);
    // Moving a label, or a control a label may name, may change which label names what; a
    // moving picture (the calculator's slide rule) names nothing and nothing names it.
    if (bits & dirty::Geometry && takesPartInNames(c)) {
        findNamers(*item.window);
        for (auto& other : item.window->items)
            if (other.get() != &item)
                applyName(*other);
    }
    auto* staged = c.kind() == ui::Kind::Image ? static_cast<ImageWidget*>(w) : nullptr;
    if (staged && !staged->stage())
        staged = nullptr;
    if (bits & dirty::Visible && staged) {
        staged->setShownOnStage(c.Visible());
    } else if (bits & dirty::Visible && w->isHidden() == c.Visible()) {
        w->setVisible(c.Visible());
        ++updates_;
    }
    if (bits & dirty::Enabled && w->testAttribute(Qt::WA_ForceDisabled) == c.Enabled()) {
        w->setEnabled(c.Enabled());
        // A click on a disabled control goes to what lies under it: the "(" key under its count.
        if (c.kind() != ui::Kind::LineShape)
            w->setAttribute(Qt::WA_TransparentForMouseEvents, !c.Enabled());
        ++updates_;
    }
    if (bits & dirty::Font && item.font != c.font()) {
        const QFont font = toScreenFont(c.font());
        if (auto* label = dynamic_cast<LabelWidget*>(w))
            label->setDesignFont(font);
        else if (auto* edit = dynamic_cast<EditWidget*>(w))
            edit->setDesignFont(font);
        else
            w->setFont(font);
        item.font = c.font();
        ++updates_;
    }
    if (bits & (dirty::Caption | dirty::Value))
        applyText(item);
    if (bits & dirty::Style)
        applyStyle(item);
    if (bits & dirty::Colors)
        applyColors(item);
    if (bits & (dirty::Value | dirty::Range))
        applyScroll(item);
    // The caption's lines, and so the font, take from a button's picture room.
    if (bits & (dirty::Picture | dirty::Geometry | dirty::Style | dirty::Caption | dirty::Font | dirty::Visible))
        applyPicture(item);
    if (c.kind() == ui::Kind::Grid && bits & (dirty::Cells | dirty::Colors | dirty::Font | dirty::Focus))
        applyGrid(item, bits);
    if (bits & dirty::Drawing && c.kind() == ui::Kind::DrawingArea) {
        w->update();
        ++updates_;
    }
    if (bits & (dirty::Caption | dirty::ToolTip | dirty::Geometry | dirty::Picture | dirty::Style) ||
        (bits & dirty::Value && c.kind() == ui::Kind::TextBox && static_cast<ui::TextBox&>(c).Locked()))
        applyName(item);
    if (bits & dirty::Caption && namesOthers(c))
        for (auto& other : item.window->items)
            if (other.get() != &item)
                applyName(*other);
    if (c.kind() == ui::Kind::Label && bits & dirty::Caption)
        for (auto& other : item.window->items)
            if (other->namer == &c)
                applyName(*other);
    // After the name, which may already carry a text shown cut short.
    if (applyWholeText(*w, c, twips_))
        ++updates_;
    if (bits & dirty::ZOrder)
        restack(c.parent());
    if (bits & dirty::Focus)
        applyFocus(item);
    if (bits & dirty::Checked && c.kind() == ui::Kind::Button && static_cast<ui::Button&>(c).checkable()) {
        // The state lives in the model (ControlAccessible reads it); listeners hear it change.
        QAccessible::State changed;
        changed.checkable = true;
        changed.checked = true;
        QAccessibleStateChangeEvent event(w, changed);
        QAccessible::updateAccessibility(&event);
    }
    if (staged && bits & (dirty::Geometry | dirty::Visible | dirty::Enabled | dirty::Picture | dirty::Style |
                          dirty::Colors | dirty::ZOrder)) {
        // Hidden to Qt, it hears of no resize of its own.
        if (bits & dirty::Geometry)
            staged->updateOpaque();
        restage(item);
    }
}

void Binder::restage(Item& item)
{
    auto* picture = static_cast<ImageWidget*>(item.widget);
    FrameWidget* stage = picture->stage();
    if (!stage)
        return;
    stage->restage(picture);
    if (std::find(stagesToPaint_.begin(), stagesToPaint_.end(), stage) == stagesToPaint_.end())
        stagesToPaint_.emplace_back(stage);
}

void Binder::applyGeometry(Item& item)
{
    if (!item.widget)
        return;
    ui::Control& c = *item.control;
    if (c.kind() == ui::Kind::LineShape) {
        auto& line = static_cast<ui::LineShape&>(c);
        auto* widget = static_cast<LineWidget*>(item.widget);
        const QPointF a(twips_.px(line.X1()), twips_.px(line.Y1())), b(twips_.px(line.X2()), twips_.px(line.Y2()));
        const int margin = line.BorderWidth() / 2 + 1;
        QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
        const QPointF origin = box.topLeft();
        const QColor color = toQColor(line.BorderColor());
        const Qt::PenStyle style = linePenStyle(line.BorderStyle(), line.BorderWidth());
        if (widget->geometry() != box || widget->from() != a - origin || widget->to() != b - origin ||
            widget->color() != color || widget->lineWidth() != std::max(line.BorderWidth(), 1) ||
            widget->style() != style) {
            widget->setGeometry(box);
            widget->setLine(a - origin, b - origin, color, line.BorderWidth(), style);
            ++updates_;
        }
        return;
    }
    const QRect r = twips_.rect(c.rect());
    if (item.widget->geometry() != r) {
        item.widget->setGeometry(r);
        ++updates_;
    }
}

void Binder::applyTimer(Item& item)
{
    auto& model = static_cast<ui::Timer&>(*item.control);
    if (model.running()) {
        // Enabling again or a new interval starts the count afresh.
        item.timer->start(model.Interval());
        ++updates_;
    } else if (item.timer->isActive()) {
        item.timer->stop();
        ++updates_;
    }
}

void Binder::applyTimers(Window& window)
{
    for (auto& item : window.items) {
        if (!item->timer)
            continue;
        const auto& model = static_cast<const ui::Timer&>(*item->control);
        // A timer that runs on is left to its count; one that may run again starts afresh.
        if (model.running() && item->timer->isActive())
            continue;
        applyTimer(*item);
    }
}

void Binder::tellView(Window& window)
{
    const QWidget* w = window.widget;
    ui::WindowView view = ui::WindowView::Behind;
    if (!w->isVisible() || w->isMinimized() || window.covered)
        view = ui::WindowView::OutOfView;
    else if (w->isActiveWindow())
        view = ui::WindowView::Active;
    if (window.form->View() != view)
        ui::input::windowView(*window.form, view);
    applyTimers(window);
}

void Binder::applyFocus(Item& item)
{
    ui::Control& c = *item.control;
    // Qt drops a box's selection when the box loses the focus: the box that gains it shows the
    // model's selection again, even where the model's is the same as when Qt last had it.
    if (c.kind() == ui::Kind::TextBox)
        applySelection(item, c.hasFocus());
    if (c.hasFocus())
        placeFocus(*item.window);
}

bool Binder::placeFocus(Window& window)
{
    ui::Control* c = window.form->ActiveControl();
    Item* item = c ? find(c) : nullptr;
    // Not yet on a widget still hidden or disabled: the focus goes once, where it stays.
    if (!item || !item->widget || !c->focusable() || !c->reachable() || !item->widget->isVisibleTo(window.widget) ||
        !item->widget->isEnabled())
        return false;
    QWidget* focused = window.widget->focusWidget();
    if (focused && (focused == item->widget || item->widget->isAncestorOf(focused)))
        return true;
    item->widget->setFocus(Qt::OtherFocusReason);
    ++updates_;
    return true;
}

void Binder::alignFocus(Window& window)
{
    if (placeFocus(window))
        return;
    // With nowhere the model would have it, it stays on no widget the user cannot work.
    QWidget* focused = window.widget->focusWidget();
    if (focused && (!focused->isVisibleTo(window.widget) || !focused->isEnabled())) {
        focused->clearFocus();
        ++updates_;
    }
}

void Binder::restack(const ui::Container& container)
{
    std::vector<std::pair<int, QWidget*>> wanted;  // (z, widget) in creation order
    for (const ui::Control* c : container.children())
        if (Item* item = find(c); item && item->widget)
            wanted.emplace_back(c->zIndex(), item->widget);
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (wanted.empty())
        return;
    // Qt keeps siblings bottom to top in its children list.
    std::vector<QWidget*> now;
    for (QObject* o : wanted.front().second->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && byWidget_.count(w))
            now.push_back(w);
    std::vector<QWidget*> order;
    for (auto& [z, w] : wanted)
        order.push_back(w);
    if (now == order)
        return;
    for (QWidget* w : order)
        w->raise();
    ++updates_;
}

}  // namespace ui::qt
