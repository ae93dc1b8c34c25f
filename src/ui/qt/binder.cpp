// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The binder's maps of windows and widgets, their lifetime and the sync; the widgets are made
// in binder_widgets.cpp, the model applied in binder_apply*.cpp, names in binder_names.cpp and
// the user's events routed in binder_events.cpp.
#include "ui/qt/binder.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

#include "ui/input.h"
#include "ui/qt/accessible.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/x_covering.h"

namespace ui::qt {

namespace {

// The classic names the windows use, for fonts that toQFont does not map itself.
void addFontSubstitutes()
{
    static const bool once = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
        const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
        for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica", "Tahoma", "Verdana",
                                 "System", "Small Fonts"})
            QFont::insertSubstitutions(QString::fromLatin1(name), sans);
        for (const char* name : {"Courier", "Courier New", "Fixedsys", "Terminal", "Lucida Console"})
            QFont::insertSubstitutions(QString::fromLatin1(name), mono);
        for (const char* name : {"Times New Roman", "Times", "MS Serif"})
            QFont::insertSubstitutions(QString::fromLatin1(name), serif);
        return true;
    }();
    (void)once;
}

}  // namespace

Binder::Binder(ui::Desktop& desktop, const PictureRegistry& pictures, QObject* parent)
    : QObject(parent), desktop_(desktop), pictures_(pictures), twips_(screenPixelsPerTwip())
{
    addFontSubstitutes();
    installAccessibleInterfaces();
    // The model decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    quit = [] { QCoreApplication::quit(); };
    desktop_.setObserver(this);
    if (CoveringWatch::available())
        covering_ = std::make_unique<CoveringWatch>([this](unsigned long long id, bool covered) {
            for (auto& [form, window] : windows_)
                if (window->widget->internalWinId() == static_cast<WId>(id) && window->covered != covered) {
                    window->covered = covered;
                    tellView(*window);
                }
        });
}

Binder::~Binder()
{
    applying_ = true;  // nothing reaches the model while the widgets go
    desktop_.setObserver(nullptr);
    if (waiting_)
        QGuiApplication::restoreOverrideCursor();
    if (working_ > 0)
        QGuiApplication::restoreOverrideCursor();
    for (auto& [form, window] : windows_) {
        for (auto& item : window->items)
            if (item->widget)
                drop(*item);
        window->widget->controlOf = nullptr;
        window->widget->holdsFocus = nullptr;
        delete window->widget;
    }
    for (const QPointer<QWidget>& w : dying_)
        delete w.data();
}

// ---- lookup ----

Binder::Window* Binder::find(const ui::Form* form) const
{
    auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.get();
}

Binder::Item* Binder::find(const ui::Control* control) const
{
    auto it = items_.find(control);
    return it == items_.end() ? nullptr : it->second;
}

Binder::Item* Binder::find(const QObject* widget) const
{
    auto it = byWidget_.find(widget);
    return it == byWidget_.end() ? nullptr : it->second;
}

ui::Form* Binder::formOf(const QObject* widget) const
{
    if (Item* item = find(widget))
        return &item->control->form();
    auto it = byWindow_.find(widget);
    return it == byWindow_.end() ? nullptr : it->second->form;
}

QWidget* Binder::window(const ui::Form& form) const
{
    Window* w = find(&form);
    return w ? w->widget : nullptr;
}

QWidget* Binder::widget(const ui::Control& control) const
{
    Item* item = find(&control);
    return item ? item->widget : nullptr;
}

QTimer* Binder::timer(const ui::Timer& timer) const
{
    Item* item = find(static_cast<const ui::Control*>(&timer));
    return item ? item->timer : nullptr;
}

// ---- the desktop's notices ----

void Binder::formShown(ui::Form& form)
{
    if (Window* w = find(&form)) {
        QScopedValueRollback guard(applying_, true);
        applyForm(*w);
        if (w->widget->isMinimized())
            w->widget->showNormal();
        w->widget->show();
        w->widget->raise();
        w->widget->activateWindow();
        return;
    }
    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.form = &form;
    w.widget = new FormWindow();
    windows_[&form] = std::move(owned);
    byWindow_[w.widget] = &w;
    w.widget->setObjectName(qs(form.name()));
    w.widget->installEventFilter(this);
    ui::Form* f = &form;
    w.widget->onCloseBox = [this, f] {
        if (!applying_)
            forward(*f, [f] { ui::input::closeBox(*f); });
    };
    w.widget->onUserResize = [this, f](QSize size) {
        Window* win = find(f);
        if (applying_ || !win || f->BorderStyle() != ui::FormBorder::Sizable || win->client == size)
            return;
        win->client = size;
        forward(*f, [this, f, size] {
            f->setClientSize(static_cast<int>(std::lround(twips_.twips(size.width()))),
                             static_cast<int>(std::lround(twips_.twips(size.height()))));
        });
    };
    w.widget->controlOf = [this](const QObject* widget) -> const ui::Control* {
        const Item* item = find(widget);
        return item && item->widget == widget ? item->control : nullptr;
    };
    // A focused key hidden or disabled by the model: Qt's chain would pass through keys the
    // user cannot see (below the window's edge); the sync's end puts it where the model says.
    w.widget->holdsFocus = [this] { return applying_; };
    build(w);
    // Show may have been called from a handler that goes on changing the form; the next
    // sync brings those changes.
    w.widget->show();
}

void Binder::formUnloaded(ui::Form& form)
{
    auto it = windows_.find(&form);
    if (it == windows_.end())
        return;
    std::unique_ptr<Window> w = std::move(it->second);
    windows_.erase(it);
    for (auto& item : w->items)
        drop(*item);
    byWindow_.erase(w->widget);
    w->widget->removeEventFilter(this);
    w->widget->onCloseBox = nullptr;
    w->widget->onUserResize = nullptr;
    w->widget->controlOf = nullptr;
    w->widget->holdsFocus = nullptr;
    // The window may be in the middle of its own event (its close box): it goes later.
    bury(w->widget);
}

void Binder::lastFormClosed()
{
    // A handler may close its window and open another: quit only once the events settle
    // with nothing open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!desktop_.running() && quit)
                quit();
        },
        Qt::QueuedConnection);
}

void Binder::refresh(ui::Control& control)
{
    if (applying_)
        return;
    sync();
    showWaiting();
    if (Item* item = find(&control); item && item->widget && item->widget->isVisible())
        item->widget->repaint();
}

void Binder::showWaiting()
{
    if (waiting_)
        return;
    waiting_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A handler the binder runs ends the wait itself; otherwise the events running again do.
    if (handlerDepth_ == 0)
        QMetaObject::invokeMethod(this, [this] { endWaiting(); }, Qt::QueuedConnection);
}

void Binder::endWaiting()
{
    if (!std::exchange(waiting_, false))
        return;
    QGuiApplication::restoreOverrideCursor();
}

class Binder::WorkGuard : public QObject {
public:
    explicit WorkGuard(const Binder& binder) : binder_(binder) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const ui::Form* form = widget ? binder_.formOf(widget->window()) : nullptr;
        return form && form->working();
    }

private:
    const Binder& binder_;
};

void Binder::workStarted(ui::Form& form)
{
    if (working_++ == 0) {
        workGuard_ = std::make_unique<WorkGuard>(*this);
        qApp->installEventFilter(workGuard_.get());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (Window* w = find(&form))
        applyTimers(*w);
    sync();
}

void Binder::workEnded(ui::Form& form)
{
    sync();
    if (Window* w = find(&form))
        applyTimers(*w);
    if (--working_ == 0) {
        QGuiApplication::restoreOverrideCursor();
        workGuard_.reset();
    }
}

void Binder::beforeModal()
{
    // The box takes the mouse, so a press under way never sees its release: it ends here.
    // A scroll bar's arrow or trough would otherwise go on stepping while the box is open,
    // and each step's Change could open one more box. (A thumb let go this way may change
    // the value, and that Change may open a box of its own: the bars are listed first.)
    std::vector<QPointer<QScrollBar>> bars;
    for (auto& [control, item] : items_)
        if (auto* bar = qobject_cast<QScrollBar*>(item->widget))
            bars.emplace_back(bar);
    for (const QPointer<QScrollBar>& bar : bars) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        if (bar)
            QCoreApplication::sendEvent(bar, &release);
    }
    sync();
}

void Binder::drop(Item& item)
{
    items_.erase(item.control);
    if (item.timer) {
        item.timer->stop();
        item.timer->disconnect(this);
        byWidget_.erase(item.timer);
    }
    if (item.widget) {
        byWidget_.erase(item.widget);
        item.widget->removeEventFilter(this);
        item.widget->disconnect(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(item.widget)) {
            byWidget_.erase(area->viewport());
            area->viewport()->removeEventFilter(this);
        }
    }
}

void Binder::bury(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
    dying_.erase(std::remove_if(dying_.begin(), dying_.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }),
                 dying_.end());
    dying_.emplace_back(widget);
}

// ---- building ----

void Binder::build(Window& w)
{
    QScopedValueRollback guard(applying_, true);
    for (ui::Control* c : w.form->controls())
        if (!find(c)) {
            if (waitsToShow(*c))
                w.waiting.insert(c);
            else
                create(w, *c);
        }
    // Tab order by TabIndex among the controls that take the focus.
    for (const ui::Control* c : w.form->controls())
        if (c->focusable())
            w.tabOrder.push_back(c);
    std::stable_sort(w.tabOrder.begin(), w.tabOrder.end(),
                     [](const ui::Control* a, const ui::Control* b) { return a->TabIndex() < b->TabIndex(); });
    chainTabs(w);
    findNamers(w);
    std::vector<Item*> made;
    made.reserve(w.items.size());
    for (auto& item : w.items)
        made.push_back(item.get());
    applyMade(made);
    applyForm(w);
}

void Binder::applyMade(const std::vector<Item*>& made)
{
    // Everything but the geometry bit, which would look for the namers again per control, and
    // the stacking, which would sort a container's widgets again per child.
    std::vector<const ui::Container*> containers;
    for (Item* item : made) {
        applyGeometry(*item);
        apply(*item, ~(dirty::Geometry | dirty::ZOrder));
        const ui::Container* parent = &item->control->parent();
        if (std::find(containers.begin(), containers.end(), parent) == containers.end())
            containers.push_back(parent);
    }
    for (const ui::Container* container : containers)
        restack(*container);
}

void Binder::chainTabs(Window& w)
{
    QWidget* previous = nullptr;
    for (const ui::Control* c : w.tabOrder)
        if (Item* item = find(c); item && item->widget) {
            if (previous)
                QWidget::setTabOrder(previous, item->widget);
            previous = item->widget;
        }
}

// The controls waiting for their widget that show now get it as they would have at open: in
// their place in the stacking and the tab order, named by the same labels.
void Binder::createShown(Window& w)
{
    if (!w.waitingMayShow)
        return;
    w.waitingMayShow = false;
    std::vector<Item*> made;
    for (ui::Control* c : w.form->controls())
        if (w.waiting.count(c) && shownInModel(*c))
            made.push_back(&create(w, *c));  // a frame comes before what it holds
    if (made.empty())
        return;
    chainTabs(w);
    findNamers(w);
    applyMade(made);
}

void Binder::createMissing(Window& w)
{
    createShown(w);
    if (w.items.size() + w.waiting.size() == w.form->controls().size())
        return;
    bool added = false;
    for (ui::Control* c : w.form->controls())
        if (!find(c) && !w.waiting.count(c)) {
            if (waitsToShow(*c)) {
                w.waiting.insert(c);
                continue;
            }
            apply(create(w, *c), ~0u);
            added = true;
        }
    if (added) {
        findNamers(w);
        for (auto& item : w.items)
            applyName(*item);
    }
}

Binder::Item& Binder::create(Window& w, ui::Control& c)
{
    auto owned = std::make_unique<Item>();
    Item& item = *owned;
    item.control = &c;
    item.window = &w;
    w.items.push_back(std::move(owned));
    items_[&c] = &item;
    w.waiting.erase(&c);

    if (c.kind() == ui::Kind::Timer) {
        item.timer = new QTimer(w.widget);
        byWidget_[item.timer] = &item;
        auto* timer = static_cast<ui::Timer*>(&c);
        connect(item.timer, &QTimer::timeout, this, [this, timer] {
            if (find(static_cast<ui::Control*>(timer)))
                forward(timer->form(), [timer] { ui::input::tick(*timer); });
        });
        return item;
    }
    QWidget* parent = w.widget;
    if (ui::Control* frame = c.parent().asControl()) {
        Item* holder = find(frame);
        if (!holder)
            holder = &create(w, *frame);
        if (holder->widget)
            parent = holder->widget;
    }
    watch(item, makeWidget(w, item, parent));
    return item;
}

void Binder::watch(Item& item, QWidget* widget)
{
    item.widget = widget;
    if (!widget)
        return;
    byWidget_[widget] = &item;
    widget->installEventFilter(this);
    // A multi-line box's and a grid's mouse events go to their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        byWidget_[area->viewport()] = &item;
        area->viewport()->installEventFilter(this);
    }
}

void Binder::announce(ui::Form& form, const std::string& text)
{
    if (Window* w = find(&form))
        w->news.push_back(qs(text).simplified());
}

void Binder::tellNews(Window& w)
{
    if (w.news.empty())
        return;
    if (!w.announcer)
        w.announcer = new AnnouncerWidget(w.widget);
    // One notice for all, so that the second does not cut the first short.
    w.announcer->tell(std::exchange(w.news, {}).join(QLatin1Char('\n')));
}

void Binder::sync()
{
    if (applying_)
        return;
    QScopedValueRollback guard(applying_, true);
    for (ui::Form* form : desktop_.takeDirtyForms())
        if (Window* w = find(form))
            applyForm(*w);
    for (auto& [control, bits] : desktop_.takeDirty()) {
        if (Item* item = find(control)) {
            apply(*item, bits);
            // A frame shown may bring controls waiting inside it.
            const bool holds = control->kind() == ui::Kind::Frame || control->kind() == ui::Kind::DrawingArea;
            if (holds && bits & dirty::Visible && control->Visible() && !item->window->waiting.empty())
                item->window->waitingMayShow = true;
        } else if (Window* w = find(&control->form()); w && w->waiting.count(control)) {
            if (bits & dirty::Visible && control->Visible())
                w->waitingMayShow = true;
            renameFromWaiting(*w, *control, bits);
        }
    }
    for (auto& [form, w] : windows_) {
        createMissing(*w);
        alignFocus(*w);
        tellNews(*w);
    }
    // Pictures moved together are painted and flushed together, at once rather than on a
    // posted update: the event loop wakes once for each of the slide rule's moves.
    for (const QPointer<FrameWidget>& stage : std::exchange(stagesToPaint_, {}))
        if (stage)
            stage->paintStaged();
}

}  // namespace ui::qt
