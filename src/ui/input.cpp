// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/desktop.h"

namespace ui::input {

namespace {

// A window whose work runs elsewhere takes no user event: one applied half way through would
// meet a state the work's result then replaces.
bool userCanReach(const Control& c)
{
    return c.reachable() && !c.form().working();
}

void run(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

// A key's Click; a key that gives the window's results has them told, changed or not.
void runClick(Control& key)
{
    if (key.tellsResults())
        key.form().desktop().resultsAsked(key.form());
    run(key.onClick);
}

// Whatever a user's event did, it ends with the focus upkeep (a window whose handlers hid or
// disabled the focused control gives the focus to a safe one near it, Form::safeStopFrom)
// and the results it computed told (Desktop::endUserEvent).
class AfterEvent {
public:
    explicit AfterEvent(Desktop& desktop) : desktop_(desktop) { desktop_.beginUserEvent(); }
    AfterEvent(const AfterEvent&) = delete;
    AfterEvent& operator=(const AfterEvent&) = delete;
    ~AfterEvent() { desktop_.endUserEvent(); }

private:
    Desktop& desktop_;
};

bool pressedByKeys(const Control& c)
{
    switch (c.kind()) {
    case Kind::Button:
    case Kind::Image:
    case Kind::Ole:
    case Kind::Grid:
        return true;
    default:
        return false;
    }
}

// The grid's arrows: the current cell moves one cell, Home and End to the first and last
// scrolling column; never into the fixed rows and columns.
void moveCurrentCell(Grid& grid, int keyCode)
{
    const int firstRow = std::min(grid.FixedRows(), grid.Rows() - 1), firstCol = std::min(grid.FixedCols(), grid.Cols() - 1);
    int row = grid.Row(), col = grid.Col();
    switch (keyCode) {
    case keys::Up: --row; break;
    case keys::Down: ++row; break;
    case keys::Left: --col; break;
    case keys::Right: ++col; break;
    case keys::Home: col = firstCol; break;
    case keys::End: col = grid.Cols() - 1; break;
    default: return;
    }
    grid.setRow(std::clamp(row, std::max(firstRow, 0), std::max(grid.Rows() - 1, 0)));
    grid.setCol(std::clamp(col, std::max(firstCol, 0), std::max(grid.Cols() - 1, 0)));
}

bool pressingKey(int keyAscii) { return keyAscii == keys::Return || keyAscii == keys::Space; }

// Holds a window's own moves of the focus while it lives (Form::holdFocus).
class FocusHold {
public:
    explicit FocusHold(Form& form) : form_(form) { form_.holdFocus(true); }
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;
    ~FocusHold() { form_.holdFocus(false); }

private:
    Form& form_;
};

// What a click does where the focus has come: it chooses an option not chosen yet, which
// raises its Click, and clicks anything else.
void clickAction(Control& control)
{
    if (control.kind() == Kind::OptionButton) {
        auto& option = static_cast<OptionButton&>(control);
        if (!option.Value()) {
            option.setValue(true);  // raises Click
            return;
        }
    }
    runClick(control);
}

// A key pressed on a button (or a picture or document that acts as one), or an option chosen by
// an arrow: its Click runs with the window's own moves of the focus held, as they answer the
// mouse; the focus then stays on the key while the user sees and can work it, else goes to a
// safe control near it. So a second press never lands on a key that throws work away, and the
// arrows stay in their group. A grid's cell chosen by a key moves the focus as its click does.
void pressByKey(Control& key)
{
    if (key.kind() == Kind::Grid) {
        run(key.onClick);
        return;
    }
    Form& form = key.form();
    {
        FocusHold hold(form);
        clickAction(key);
    }
    if (!form.Loaded())
        return;
    if (key.inView()) {
        if (!key.hasFocus())
            key.SetFocus();
    } else if (Control* to = form.safeStopFrom(key)) {
        to->SetFocus();
    }
}

// The box Tab passed into, when Enter and the arrows act on it: they enter it first.
bool passedIntoByTab(const Form& form)
{
    const Control* c = form.passingThrough();
    return c && c->kind() == Kind::TextBox && static_cast<const TextBox*>(c)->passedByTab();
}

bool movesInBox(int keyCode)
{
    switch (keyCode) {
    case keys::Return:
    case keys::Up:
    case keys::Down:
    case keys::Left:
    case keys::Right: return true;
    default: return false;
    }
}

// Asked before Escape closes a window away from what the user typed; No keeps it.
constexpr const char* CloseTypedQuestion = " Close and lose what you typed ??? ";
constexpr const char* CloseTypedTitle = "Vantorel";

// Escape first presses the key the window gives it in its present state (a page's way back).
// Otherwise it presses the window's Cancel button without moving the focus, as the platform
// does, or closes a window that closes by Escape as its close box does; either only after
// asking, with keeping the window the default, when the close would lose what was typed.
bool escape(Form& form)
{
    if (Control* key = form.escapeKey()) {
        if (userCanReach(*key))
            run(key->onClick);
        return true;
    }
    Control* cancel = nullptr;
    for (Control* c : form.controls())
        if (c->kind() == Kind::Button && static_cast<Button*>(c)->Cancel() && userCanReach(*c)) {
            cancel = c;
            break;
        }
    if (!cancel && !form.CloseOnEscape)
        return false;
    if (form.closeLosesWork() &&
        !form.AskYesNo(CloseTypedQuestion, CloseTypedTitle, MsgIcon::Question, MsgResult::No))
        return true;
    if (!cancel)
        form.Unload();
    else if (userCanReach(*cancel))  // as it stands after the question
        run(cancel->onClick);
    return true;
}

bool takeFocus(Control& control, FocusReason reason = FocusReason::Other)
{
    if (!control.focusable() || !userCanReach(control))
        return false;
    Form& form = control.form();
    form.desktop().activate(form);
    if (form.passingThrough() == &control)
        return true;  // only an edit enters it
    const bool passing = reason == FocusReason::Tab && control.kind() == Kind::TextBox &&
                         (static_cast<TextBox&>(control).erasesOnEntry() || static_cast<TextBox&>(control).passedByTab());
    if (passing) {
        focusControl(&control, true);
    } else {
        control.SetFocus();
        // Tab selects the whole text of the box it reaches, so that what is typed replaces it.
        if (reason == FocusReason::Tab && control.kind() == Kind::TextBox && control.hasFocus()) {
            auto& box = static_cast<TextBox&>(control);
            box.SelStart = 0;
            box.SelLength = static_cast<int>(box.Text().size());
        }
    }
    return control.hasFocus();
}

// A click, a scroll or a cell chosen on a control that takes the focus acts only once the
// focus is there: a LostFocus handler that refused its text and took the focus back, or
// that disabled, hid or closed the target, stops it.
bool focusedForAction(Control& control)
{
    return !control.focusable() || (takeFocus(control) && userCanReach(control));
}

void clickReached(Control& control)
{
    control.form().desktop().activate(control.form());
    if (focusedForAction(control))
        clickAction(control);
}

// Arrows in an option group (ui::optionGroup) choose, as in a radio group: the next option in
// the group's tab order (Up and Left the one before, wrapping) that the user can reach takes the
// focus and is clicked, and the focus stays in the group, as with a key pressed on a button.
// The windows give their options a tab order as they read; unlike their places, it stays when a
// choice lays the group out anew, so that the arrows go round every option. False when the key
// is no arrow.
bool chooseNeighbour(Control& option, int keyCode)
{
    const int step = keyCode == keys::Down || keyCode == keys::Right ? 1 : keyCode == keys::Up || keyCode == keys::Left ? -1 : 0;
    if (step == 0)
        return false;
    std::vector<Control*> group = optionGroup(option);
    std::erase_if(group, [&](const Control* c) { return c != &option && !(userCanReach(*c) && c->inView()); });
    std::ranges::stable_sort(group, {}, &Control::TabIndex);
    const auto at = static_cast<long>(std::ranges::find(group, &option) - group.begin());
    const auto n = static_cast<long>(group.size());
    if (Control* next = group[static_cast<size_t>((at + step + n) % n)]; next != &option && focusedForAction(*next))
        pressByKey(*next);
    return true;
}

}  // namespace

bool focus(Control& control, FocusReason reason)
{
    AfterEvent after(control.form().desktop());
    return takeFocus(control, reason);
}

bool tab(Form& form, bool backwards)
{
    if (!form.Loaded() || form.working())
        return false;
    Control* next = form.nextTabStop(backwards);
    return next && focus(*next, FocusReason::Tab);
}

void click(Control& control)
{
    AfterEvent after(control.form().desktop());
    if (userCanReach(control))
        clickReached(control);
}

void doubleClick(Control& control)
{
    AfterEvent after(control.form().desktop());
    if (!userCanReach(control))
        return;
    run(control.onDblClick);
}

void type(TextBox& box, std::string_view text)
{
    AfterEvent after(box.form().desktop());
    if (!userCanReach(box) || box.Locked() || !takeFocus(box))
        return;
    Form& form = box.form();
    if (form.passingThrough() == &box && !form.enterPassing())
        return;
    if (box.hasFocus()) {
        form.noteTyped();
        form.desktop().typedInto(box);
        box.setText(std::string(text));
    }
}

namespace {
// Ctrl+C, Ctrl+V, the Menu key and Shift+F10 on a control that shows a table or graph. Ctrl+C
// in a box with text selected copies that text, and Ctrl+V of a single value pastes it into
// the box, as everywhere else.
bool figureKey(Control& c, int keyCode, int shift)
{
    const auto offer = c.offer();
    if (!offer || !userCanReach(c))
        return false;
    if ((keyCode == keys::Menu && shift == 0) || (keyCode == keys::F10 && shift == keys::ShiftMask))
        return contextMenu(c);
    if (keyCode == keys::C && shift == keys::CtrlMask && (offer->table || offer->picture)) {
        if (c.kind() == Kind::TextBox && static_cast<TextBox&>(c).SelLength > 0)
            return false;
        runFigureCommand(c, offer->table ? FigureCommand::CopyTable : FigureCommand::CopyPicture);
        return true;
    }
    if (keyCode == keys::V && shift == keys::CtrlMask && offer->paste) {
        const std::string text = c.form().clipboard().GetText();
        if (!holdsSeveralValues(text, c.form().desktop().decimal()))
            return false;
        pasteValues(c, text);
        return true;
    }
    return false;
}
}  // namespace

bool contextMenu(Control& control, std::optional<std::pair<double, double>> at)
{
    AfterEvent after(control.form().desktop());
    const auto offer = control.offer();
    if (!offer || !userCanReach(control))
        return false;
    const auto entries = menuEntries(*offer);
    if (entries.empty())
        return false;
    if (control.form().working())
        return true;
    DesktopObserver* observer = control.form().desktop().observer();
    if (const auto chosen = observer ? observer->popupMenu(control, entries, at) : std::nullopt; chosen && *chosen < entries.size())
        runFigureCommand(control, entries[*chosen].command);
    return true;
}

int keyDown(Form& form, int keyCode, int shift)
{
    AfterEvent after(form.desktop());
    if (!form.Loaded() || form.working())
        return 0;
    if (Control* focused = form.ActiveControl(); focused && figureKey(*focused, keyCode, shift))
        return 0;
    if (passedIntoByTab(form) && movesInBox(keyCode) && !form.enterPassing())
        return 0;
    // A key that a KeyDown handler dealt with, by eating it or by setting the focus, goes no
    // further: the focused button would otherwise move the focus once more.
    const auto dealtWith = [&](uint64_t focusRequestsBefore) {
        return keyCode == 0 || form.focusRequests() != focusRequestsBefore;
    };
    // An option group owns its arrows, as a radio group does: the window's own arrow moves
    // (between cells) do not see them.
    Control* c = form.ActiveControl();
    if (c && choosesInGroup(*c) && userCanReach(*c) && chooseNeighbour(*c, keyCode))
        return 0;
    if (form.KeyPreview) {
        const uint64_t before = form.focusRequests();
        form.Form_KeyDown(keyCode, shift);
        if (dealtWith(before))
            return 0;
    }
    c = form.ActiveControl();
    if (c && userCanReach(*c) && c->onKeyDown) {
        const uint64_t before = form.focusRequests();
        c->onKeyDown(keyCode, shift);
        if (dealtWith(before))
            return 0;
    }
    if (keyCode != 0 && form.ActiveControl() == c && c && c->kind() == Kind::Grid && userCanReach(*c))
        moveCurrentCell(static_cast<Grid&>(*c), keyCode);
    return keyCode;
}

int keyPress(Form& form, int keyAscii)
{
    AfterEvent after(form.desktop());
    if (!form.Loaded() || form.working())
        return 0;
    // A character typed into a box Tab passed into enters it first; the key is lost when
    // entering sends the focus elsewhere.
    const bool edits = keyAscii == keys::Backspace || keyAscii >= 32;
    if (form.passingThrough() && (edits || (keyAscii == keys::Return && passedIntoByTab(form))) && !form.enterPassing())
        return 0;
    // The character was typed into the control that had the focus; it goes on to that control
    // even when the window's own KeyPress moves the focus elsewhere, as the platform delivers it.
    Control* c = form.ActiveControl();
    if (form.KeyPreview) {
        form.Form_KeyPress(keyAscii);
        if (keyAscii == 0 || !form.Loaded())
            return 0;
    }
    if (keyAscii == keys::Escape && escape(form))
        return 0;
    if (!c || !userCanReach(*c))
        return keyAscii;
    if (c->onKeyPress) {
        c->onKeyPress(keyAscii);
        if (keyAscii == 0)
            return 0;
    }
    // Enter and Space press the focused button (or picture, or packaged document) and choose
    // a grid's current cell as a click does; the toolkit then has nothing left to do.
    if (pressedByKeys(*c) && pressingKey(keyAscii)) {
        pressByKey(*c);
        return 0;
    }
    if (c->kind() != Kind::TextBox)
        return keyAscii;
    auto& box = static_cast<TextBox&>(*c);
    if (box.Locked())
        return keyAscii;
    std::string text = box.Text();
    const size_t start = std::min(static_cast<size_t>(std::max(box.SelStart, 0)), text.size());
    const size_t length = std::min(static_cast<size_t>(std::max(box.SelLength, 0)), text.size() - start);
    size_t caret = start;
    if (keyAscii == keys::Backspace) {
        if (length > 0) {
            text.erase(start, length);
        } else if (start > 0) {
            // Whole UTF-8 characters: step back over continuation bytes.
            size_t from = start - 1;
            while (from > 0 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
                --from;
            text.erase(from, start - from);
            caret = from;
        }
    } else if (keyAscii >= 32 && keyAscii < 127) {
        text.replace(start, length, 1, static_cast<char>(keyAscii));
        caret = start + 1;
    } else {
        return keyAscii;
    }
    box.form().noteTyped();
    box.setText(text);
    // Typing in the middle keeps the caret there, unless a Change handler rewrote the text.
    if (box.Text() == text) {
        box.SelStart = static_cast<int>(std::min(caret, text.size()));
        box.SelLength = 0;
    }
    return keyAscii;
}

bool pressesFocused(const Form& form, int keyAscii)
{
    const Control* c = form.ActiveControl();
    return form.Loaded() && pressingKey(keyAscii) && c && userCanReach(*c) && pressedByKeys(*c);
}

void scroll(ScrollBar& bar, int value)
{
    AfterEvent after(bar.form().desktop());
    if (!userCanReach(bar) || !focusedForAction(bar))
        return;
    bar.setValue(value);
}

void clickCell(Grid& grid, int row, int col)
{
    AfterEvent after(grid.form().desktop());
    if (!userCanReach(grid) || row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols())
        return;
    if (!focusedForAction(grid))
        return;
    grid.setRow(row);
    grid.setCol(col);
    run(grid.onClick);
}

void mouse(Control& control, int button, int shift, double x, double y, int phase)
{
    AfterEvent after(control.form().desktop());
    if (!userCanReach(control))
        return;
    const MouseHandler& h = phase == 0 ? control.onMouseDown : phase == 1 ? control.onMouseMove : control.onMouseUp;
    if (h)
        h(button, shift, x, y);
}

void closeBox(Form& form)
{
    AfterEvent after(form.desktop());
    if (!form.working())
        form.Unload();
}

void pasteUnanswered(TextBox& box)
{
    AfterEvent after(box.form().desktop());
    box.form().pasteUnanswered(box);
}

void tick(Timer& timer)
{
    AfterEvent after(timer.form().desktop());
    if (timer.running())
        run(timer.onTimer);
}

void windowView(Form& form, WindowView view)
{
    form.setView(view);
}

}  // namespace ui::input
