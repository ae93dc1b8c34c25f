// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the desktop's form models into real Qt windows: builds one widget per control when
// a form is shown, forwards what the user does through ui/input.h, and after each event
// copies only what changed back to the widgets.
#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/desktop.h"
#include "ui/qt/widgets.h"

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QTimer;

namespace ui::qt {

class CoveringWatch;
class PictureRegistry;

class Binder : public QObject, public ui::DesktopObserver {
    Q_OBJECT
public:
    // Twips convert at the primary screen's logical resolution. The binder must not
    // outlive the desktop.
    Binder(ui::Desktop& desktop, const PictureRegistry& pictures, QObject* parent = nullptr);
    ~Binder() override;

    void formShown(ui::Form& form) override;
    void formUnloaded(ui::Form& form) override;
    void lastFormClosed() override;
    // The widgets show the model before the box opens, and no press goes on under the box.
    void beforeModal() override;
    // Syncs and paints the control at once; the pointer shows the wait cursor until the events
    // run again.
    void refresh(ui::Control& control) override;
    // While a window's work runs on a worker, the windows paint and answer as ever; the
    // pointer waits over them, and the user's input to that window is dropped.
    void workStarted(ui::Form& form) override;
    void workEnded(ui::Form& form) override;
    // Told by the window's notice (AnnouncerWidget) at the end of the sync that shows it.
    void announce(ui::Form& form, const std::string& text) override;
    // A table's or graph's menu (ui/figures.h): at the pointer, or from the keyboard at the
    // control's caret or middle; a text box's own edits come first.
    std::optional<size_t> popupMenu(ui::Control& control, const std::vector<ui::MenuEntry>& entries,
                                    std::optional<std::pair<double, double>> at) override;
    // Some window's work is out: its change is not finished.
    bool working() const { return working_ > 0; }

    // Copies what changed in the model to the widgets; nothing changed, nothing touched.
    void sync();

    // The widgets of an open form; nullptr otherwise (and for timers).
    QWidget* window(const ui::Form& form) const;
    QWidget* widget(const ui::Control& control) const;
    QTimer* timer(const ui::Timer& timer) const;
    const Twips& twips() const { return twips_; }

    // Writes to widget properties so far.
    uint64_t widgetUpdates() const { return updates_; }

    // Runs once no window is left open after the events settle; QApplication::quit unless replaced.
    std::function<void()> quit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item;
    struct Window;

    Window* find(const ui::Form* form) const;
    Item* find(const ui::Control* control) const;
    Item* find(const QObject* widget) const;
    ui::Form* formOf(const QObject* widget) const;

    void build(Window& window);
    Item& create(Window& window, ui::Control& control);
    QWidget* makeWidget(Window& window, Item& item, QWidget* parent);
    void watch(Item& item, QWidget* widget);
    void drop(Item& item);
    void bury(QWidget* widget);
    void createMissing(Window& window);
    void createShown(Window& window);
    void chainTabs(Window& window);
    // Widgets just made take their control's state, then their containers' stacking.
    void applyMade(const std::vector<Item*>& made);
    // A control waiting for its widget may still name others.
    void renameFromWaiting(Window& window, const ui::Control& control, uint32_t bits);

    void applyForm(Window& window);
    void apply(Item& item, uint32_t bits);
    void applyGeometry(Item& item);
    void applyColors(Item& item);
    void applyText(Item& item);
    void applySelection(Item& item, bool force);
    void applyScroll(Item& item);
    void applyPicture(Item& item);
    void redrawPictures(Window& window);
    void applyStyle(Item& item);
    void applyGrid(Item& item, uint32_t bits);
    void applyTimer(Item& item);
    // A window's timers tick only while the model lets them (Timer::running): stopped, they
    // start their count afresh when they may run again.
    void applyTimers(Window& window);
    // Tells the form where its window stands now (active, behind another, out of view), then
    // starts or stops its timers by it.
    void tellView(Window& window);
    void applyFocus(Item& item);
    // Qt's focus onto the model's focused control once its widget can take it; false while it
    // cannot (yet).
    bool placeFocus(Window& window);
    // At a sync's end: Qt's focus where the model's is. Qt keeps it meanwhile rather than pass
    // it along its own chain (FormWindow::holdsFocus), so a key's press gives one focus event.
    void alignFocus(Window& window);
    void restack(const ui::Container& container);
    // A picture its frame draws (FrameWidget::stage) is repainted there once the sync ends.
    void restage(Item& item);
    void tellNews(Window& window);
    void findNamers(Window& window);
    void applyName(Item& item);
    void setColors(Item& item, std::initializer_list<std::pair<QPalette::ColorRole, ui::Color>> colors);
    // Writes a widget property only when it differs from the model's, counting the write.
    template <class T, class Set>
    bool write(const T& current, const T& wanted, Set set)
    {
        if (current == wanted)
            return false;
        set();
        ++updates_;
        return true;
    }

    // Forwards one user event to the model, then syncs.
    template <class F>
    void forward(ui::Form& form, F&& event);
    void pullSelection(ui::Form& form);
    bool keyPress(QObject* watched, QKeyEvent* event);
    bool mouse(QObject* watched, QMouseEvent* event);
    bool contextMenu(QObject* watched, QContextMenuEvent* event);
    void textEdited(ui::TextBox& box);
    void reconcile(ui::Control& control);

    ui::Desktop& desktop_;
    const PictureRegistry& pictures_;
    Twips twips_;
    std::unordered_map<const ui::Form*, std::unique_ptr<Window>> windows_;
    std::unordered_map<const ui::Control*, Item*> items_;
    std::unordered_map<const QObject*, Item*> byWidget_;
    std::unordered_map<const QObject*, Window*> byWindow_;
    std::vector<QPointer<QWidget>> dying_;  // dropped widgets awaiting their deferred delete
    std::vector<QPointer<FrameWidget>> stagesToPaint_;
    std::unique_ptr<CoveringWatch> covering_;
    bool applying_ = false;
    // The wait cursor is up: a handler asked to be shown before it returns, or computes
    // long, so it is busy until it returns.
    bool waiting_ = false;
    void showWaiting();
    void endWaiting();
    // The control whose focus, given by Qt ahead of a press, the model refused.
    const ui::Control* refusedFocus_ = nullptr;
    uint64_t updates_ = 0;
    // A model's handler under way: a wait cursor it asked for ends with it.
    struct InHandler {
        explicit InHandler(Binder& b) : binder(b) { ++binder.handlerDepth_; }
        ~InHandler()
        {
            if (--binder.handlerDepth_ == 0)
                binder.endWaiting();
        }
        InHandler(const InHandler&) = delete;
        InHandler& operator=(const InHandler&) = delete;
        Binder& binder;
    };
    int handlerDepth_ = 0;
    // Drops the user's input to a working window, before any widget sees it.
    class WorkGuard;
    std::unique_ptr<WorkGuard> workGuard_;
    int working_ = 0;  // windows with work out
};

}  // namespace ui::qt
