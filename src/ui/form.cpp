// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ui/desktop.h"

namespace ui {

// Keeps a window's own state and hands the Desktop what reaches beyond it: showing, unloading,
// dialogs, and the queues of changed controls and forms. Only the client size is stored and the
// outer size is worked out from it, so the geometry setters all end in Move. The searches for a
// focus target share one filter, which lets an option group count as one stop. The two that look
// for a neighbour sort copies by TabIndex, so the window's own list stays in creation order.
Form::Form(Desktop& desktop, std::string name) : desktop_(desktop), name_(std::move(name)), caption_(name_) {}

Form::~Form() = default;

void Form::remove(Control* c)
{
    all_.erase(std::remove(all_.begin(), all_.end(), c), all_.end());
    if (active_ == c)
        active_ = nullptr;
    if (arriving_ == c)
        arriving_ = nullptr;
    if (passing_ == c)
        passing_ = nullptr;
    // The queue takes a control once per noteDirty call, so it may stand here several times or not
    // at all; every entry goes, or the queue would keep a dangling pointer.
    auto& d = desktop_.dirty_;
    d.erase(std::remove(d.begin(), d.end(), c), d.end());
}

void Form::noteDirty(Control* c)
{
    desktop_.dirty_.push_back(c);
}

void Form::markForm(uint32_t bits)
{
    // Tested before the bits are added: only the change from zero queues the form, so further
    // marks before clearDirtyForm add bits but no second entry.
    if (formDirty_ == 0)
        desktop_.dirtyForms_.push_back(this);
    formDirty_ |= bits;
}

void Form::setCaption(const std::string& c)
{
    if (c != caption_) {
        caption_ = c;
        markForm();
    }
}

void Form::setBackColor(Color c)
{
    if (c != backColor_) {
        backColor_ = c;
        markForm();
    }
}

void Form::setPicture(const std::string& p)
{
    if (p != picture_) {
        picture_ = p;
        markForm();
    }
}

int Form::borderTwips() const
{
    return border_ == FormBorder::Sizable ? 60 : 45;
}

void Form::setLeft(int v) { Move(v, top_, Width(), Height()); }
void Form::setTop(int v) { Move(left_, v, Width(), Height()); }
void Form::setWidth(int v) { Move(left_, top_, v, Height()); }
void Form::setHeight(int v) { Move(left_, top_, Width(), v); }

namespace {
// The outer size adds the title bar and the borders to the client area: it must fit an int too.
constexpr long long MaxClient = std::numeric_limits<int>::max() - 1000;
int toInt(long long v) { return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max())); }
}  // namespace

void Form::Move(int left, int top, int width, int height)
{
    // Widened before the subtraction, so an extreme width cannot overflow. With a fixed border,
    // 4890 gives 4890 - 90 = 4800, and 50 gives -40, held at 0.
    const int cw = static_cast<int>(std::clamp(static_cast<long long>(width) - 2 * borderTwips(), 0LL, MaxClient));
    const int ch = static_cast<int>(
        std::clamp(static_cast<long long>(height) - titleBarTwips() - 2 * borderTwips(), 0LL, MaxClient));
    // Compared after clamping: two outer widths that both leave no client area count as the same
    // size.
    const bool resized = cw != clientWidth_ || ch != clientHeight_;
    if (left == left_ && top == top_ && !resized)
        return;
    left_ = left;
    top_ = top;
    clientWidth_ = cw;
    clientHeight_ = ch;
    markForm();
    // Runs last, so the handler reads the new geometry, and a Move to the same place and size from
    // inside it returns early.
    if (resized && loaded_)
        Form_Resize();
}

void Form::setClientSize(int width, int height)
{
    // The inverse of Move's subtraction: a client height of 3600 with a fixed border becomes 3600
    // + 90 + 330 = 4020 outside, which Move turns back into 3600.
    Move(left_, top_, toInt(std::max(width, 0) + 2LL * borderTwips()),
         toInt(std::max(height, 0) + 2LL * borderTwips() + titleBarTwips()));
}

void Form::Show() { desktop_.show(*this); }
void Form::Unload() { desktop_.unload(*this); }

void Form::SetFocus()
{
    if (loaded_)
        desktop_.show(*this);
}

namespace {

// Where Tab may land: a control that takes the focus, is a tab stop, and that the user sees.
bool tabStop(const Control& c)
{
    return c.focusable() && c.TabStop() && c.inView();
}

// Where Tab may land, a group counted once.
bool ownStop(const Control& c)
{
    return tabStop(c) && groupStop(c) == &c;
}

bool sameGroup(const Control& a, const Control& b)
{
    // The identity test comes first so that a control of no group still matches itself. Options
    // and mode keys in one container form separate groups, as their kinds differ.
    return &a == &b || (choosesInGroup(a) && choosesInGroup(b) && a.kind() == b.kind() && &a.parent() == &b.parent());
}

}  // namespace

bool choosesInGroup(const Control& c)
{
    return c.kind() == Kind::OptionButton || (c.kind() == Kind::Button && static_cast<const Button&>(c).oneOfGroup());
}

std::vector<Control*> optionGroup(const Control& c)
{
    std::vector<Control*> group;
    if (choosesInGroup(c))
        for (Control* m : c.parent().children())
            if (sameGroup(*m, c))
                group.push_back(m);
    return group;
}

bool chosenInGroup(const Control& c)
{
    if (c.kind() == Kind::OptionButton)
        return static_cast<const OptionButton&>(c).Value();
    return c.kind() == Kind::Button && static_cast<const Button&>(c).checked();
}

const Control* groupStop(const Control& c)
{
    // With members at TabIndex 4, 5 and 6, the chosen 5 is the stop; if 5 is disabled or none is
    // chosen, it is 4. When Tab may land on no member, `c` comes back, and ownStop still refuses
    // it through tabStop.
    const Control* first = nullptr;
    for (const Control* m : optionGroup(c)) {
        if (!tabStop(*m))
            continue;
        if (chosenInGroup(*m))
            return m;
        if (!first || m->TabIndex() < first->TabIndex())
            first = m;
    }
    return first ? first : &c;
}

void Form::focusFirstControl()
{
    Control* first = nullptr;
    for (Control* c : all_)
        if (ownStop(*c) && (!first || c->TabIndex() < first->TabIndex()))
            first = c;
    if (first)
        first->SetFocus();
}

void Form::passFocusFromUnavailable()
{
    if (!loaded_ || !active_ || active_->reachable())
        return;
    if (Control* to = safeStopFrom(*active_))
        to->SetFocus();
}

Control* Form::safeStopFrom(const Control& from) const
{
    // Nearness counts the controls Tab stops at when they show, as the user knows them.
    std::vector<Control*> order;
    // `from` is kept even when it is no tab stop itself, since the search needs its place in the
    // order.
    for (Control* c : all_)
        if (c == &from || (c->focusable() && c->TabStop()))
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    const auto at = std::find(order.begin(), order.end(), &from);
    if (at == order.end())
        return nullptr;
    const size_t n = order.size(), here = static_cast<size_t>(at - order.begin());
    const auto safe = [](const Control* c) { return ownStop(*c) && !c->destructive(); };
    // Visible is asked of the control and each control that contains it, so a hidden frame counts
    // as hiding its contents.
    bool shown = true;
    for (const Control* c = &from; c; c = c->parent().asControl())
        shown = shown && c->Visible();
    const bool eitherWay = shown && !from.reachable();
    // With A, B, C, D in tab order and C disabled, the tries go B, D, A; with C hidden they go D,
    // A, B. Adding n before subtracting keeps the unsigned index from wrapping below zero.
    for (size_t step = 1; step < n; ++step) {
        if (eitherWay)
            if (Control* before = order[(here + n - step) % n]; safe(before))
                return before;
        if (Control* after = order[(here + step) % n]; safe(after))
            return after;
    }
    return nullptr;
}

Control* Form::nextTabStop(bool backwards) const
{
    // All controls are sorted, not just the tab stops, so a focused control that Tab would skip
    // still gives a starting place.
    std::vector<Control*> order = all_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    const size_t n = order.size();
    const auto at = std::find(order.begin(), order.end(), active_);
    // With no focus, forward starts before the first control and backward after the last.
    const size_t from = at != order.end() ? static_cast<size_t>(at - order.begin()) : backwards ? 0 : n - 1;
    // The last step comes back to the starting place, so a window whose only stop has the focus
    // returns that stop. With no controls the loop never runs and the starting index goes unused.
    for (size_t step = 1; step <= n; ++step) {
        Control* c = order[backwards ? (from + n - step) % n : (from + step) % n];
        // The group Tab is in is passed over whole.
        if (ownStop(*c) && (c == active_ || !active_ || !sameGroup(*c, *active_)))
            return c;
    }
    return nullptr;
}

bool Form::enterPassing()
{
    // Cleared before the handler runs, so a nested call finds nothing waiting and GotFocus does
    // not run twice.
    Control* box = std::exchange(passing_, nullptr);
    if (!box)
        return true;
    // Hidden or disabled meanwhile, it takes nothing.
    if (!box->reachable())
        return false;
    if (box->onGotFocus) {
        // The outer value is put back afterwards, so a nested entry does not end the outer one's
        // enteringFromTab early.
        Control* const outer = std::exchange(entering_, box);
        box->onGotFocus();
        entering_ = outer;
    }
    return active_ == box;
}

Control* Form::find(const std::string& name, int index) const
{
    for (Control* c : all_)
        if (c->name() == name && c->index() == index)
            return c;
    return nullptr;
}

void Form::announce(const std::string& text) { desktop_.announce(*this, text); }

void Form::MsgBox(const std::string& text, MsgIcon icon, const std::string& title)
{
    dialogs().MsgBox(Message{text, title, icon, MsgButtons::OK});
}

bool Form::AskYesNo(const std::string& text, const std::string& title, MsgIcon icon, MsgResult defaultAnswer)
{
    // Any result other than Yes counts as a refusal.
    return dialogs().MsgBox(Message{text, title, icon, MsgButtons::YesNo, defaultAnswer}) == MsgResult::Yes;
}

std::optional<std::string> Form::InputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText)
{
    return dialogs().InputBox(prompt, title, defaultText);
}

Dialogs& Form::dialogs() const { return desktop_.dialogs(); }
Clipboard& Form::clipboard() const { return desktop_.clipboard(); }
Printer& Form::printer() const { return desktop_.printer(); }

}  // namespace ui
