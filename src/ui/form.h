// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window as a plain object: its controls, its Load and key handlers, its outer geometry.
#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/services.h"

namespace ui {

class Desktop;
class Printer;

enum class FormBorder : uint8_t { FixedSingle, Sizable, FixedDialog };

// How a window stands on the screen, as the window layer reports it (ui::input::windowView).
enum class WindowView : uint8_t {
    Active,     // the window the user works in
    Behind,     // in view, another window active
    OutOfView,  // hidden, minimised or covered whole
};

// An option group: the option buttons of one container, or its keys that show one of a group's
// modes (Button::oneOfGroup). Arrows choose in it (ui::input::keyDown), and Tab stops at it once,
// as at a radio group.
bool choosesInGroup(const Control& c);
// The members of the group `c` belongs to, `c` among them, in creation order; empty for a
// control of no group.
std::vector<Control*> optionGroup(const Control& c);
// Whether an option, or a key of a group of modes, is the one chosen.
bool chosenInGroup(const Control& c);
// Where Tab enters the group `c` belongs to: its chosen member where Tab may land on it, else
// the first in tab order where Tab may land. A control of no group is its own stop.
const Control* groupStop(const Control& c);

class Form : public Container {
public:
    Form(Desktop& desktop, std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Desktop& desktop() const { return desktop_; }
    Form& owningForm() override { return *this; }

    virtual void Form_Load() {}
    // After a close by the close box or by code, before the controls return to their design.
    virtual void Form_Unload() {}
    // With KeyPreview these see every key before the focused control; zero the key to eat it.
    virtual void Form_KeyPress(int& /*keyAscii*/) {}
    virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_Resize() {}
    // A paste into the box found the clipboard's owner silent: the box got nothing.
    virtual void pasteUnanswered(TextBox& /*box*/) {}
    bool KeyPreview = false;
    // A window without an Exit button of its own: Escape closes it as its close box does.
    bool CloseOnEscape = false;
    // The key Escape presses in the window's present state before any close: a second page's
    // way back, the calculator's clear entry. Nothing when null or unavailable.
    virtual Control* escapeKey() { return nullptr; }
    // Whether closing now would lose what the user typed, so that Escape asks first. By
    // default: anything typed into a box since the window opened, as its load starts afresh.
    virtual bool closeLosesWork() const { return typedSinceOpen_; }
    // The user edited one of the window's boxes (ui::input).
    void noteTyped() { typedSinceOpen_ = true; }

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c);
    Color BackColor() const { return backColor_; }
    void setBackColor(Color c);
    // A picture drawn from the top-left corner of the client area.
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& p);
    FormBorder BorderStyle() const { return border_; }
    void setBorderStyle(FormBorder b) { border_ = b; markForm(); }

    // Outer geometry in twips: Width and Height include the title bar and the borders.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return clientWidth_ + 2 * borderTwips(); }
    int Height() const { return clientHeight_ + titleBarTwips() + 2 * borderTwips(); }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void Move(int left, int top, int width, int height);
    int ScaleWidth() const { return clientWidth_; }
    int ScaleHeight() const { return clientHeight_; }
    void setClientSize(int width, int height);  // the designed client area, or a user's resize
    int borderTwips() const;
    static constexpr int titleBarTwips() { return 330; }

    void Show();
    void Unload();
    bool Loaded() const { return loaded_; }
    // Work the window started runs off its thread (Desktop::work): the window takes no user
    // event and its timers rest until the result is in.
    bool working() const { return working_ > 0; }
    // Before its first load a window holds design values: setting them raises no event, so
    // no handler runs while the window's class is still being built.
    bool designing() const { return !designCaptured_; }
    bool Visible() const { return loaded_; }
    // A window opens active; the window layer tells it of every change since (its timers rest
    // while nobody sees them, Timer::running).
    WindowView View() const { return view_; }
    void setView(WindowView v) { view_ = v; }

    Control* ActiveControl() const { return active_; }
    void SetFocus();
    // The platform's rule when a window opens: the focus goes to the first control in tab order.
    void focusFirstControl();
    // A focused control that the user can no longer work (hidden or disabled, or its frame)
    // passes the focus on (safeStopFrom), which runs its GotFocus; the user's events end with it.
    void passFocusFromUnavailable();
    // Where the focus goes from a control the user can no longer work or see: the nearest tab
    // stop in view that throws nothing away (Control::destructive). From a hidden or covered
    // control the next in tab order, as Tab goes; from a disabled one, which stays in its
    // place, the nearest either way, the one before it first: the user came from there.
    // nullptr when there is none.
    Control* safeStopFrom(const Control& from) const;
    // While a key pressed on a button runs its Click, the window's own moves of the focus wait
    // (they answer a click of the mouse): the focus stays with the key (ui::input::keyPress).
    void holdFocus(bool hold) { focusHeld_ += hold ? 1 : -1; }
    bool focusHeld() const { return focusHeld_ > 0; }
    // How often code has asked a control of this window for the focus.
    uint64_t focusRequests() const { return focusRequests_; }
    // The control Tab (Shift+Tab when `backwards`) moves the focus to: the next in tab order
    // after the focused one that takes the focus, is a tab stop and is in view. An option group
    // is one stop, entered at its chosen option (groupStop); Tab leaves the group it is in.
    Control* nextTabStop(bool backwards) const;
    // The box that a Tab passed into: it has the focus and its text selected, but its GotFocus
    // has not run; leaving it so runs no LostFocus either.
    Control* passingThrough() const { return passing_; }
    // The user starts editing the box passed into: its GotFocus runs now. False when that
    // moved the focus elsewhere.
    bool enterPassing();
    // While the GotFocus that enterPassing runs is under way: the box came by Tab, so a window
    // that moves the focus on entering a box (to scroll its data) leaves it where Tab put it.
    bool enteringFromTab(const Control& c) const { return entering_ == &c; }

    // Every control of the window, frames' contents included, in creation order.
    const std::vector<Control*>& controls() const { return all_; }
    Control* find(const std::string& name, int index = -1) const;

    // Tells a screen reader `text` politely, the focus staying where it is: a result or a
    // message the window shows away from the focused control.
    void announce(const std::string& text);

    // Convenience for the message boxes of the window's handlers.
    void MsgBox(const std::string& text, MsgIcon icon, const std::string& title);
    bool AskYesNo(const std::string& text, const std::string& title, MsgIcon icon = MsgIcon::Question,
                  MsgResult defaultAnswer = MsgResult::Yes);
    // The typed text, or nullopt on Cancel. Without a title of its own the box shows the
    // program's; it opens empty unless given a text.
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title = "",
                                        const std::string& defaultText = "");
    Dialogs& dialogs() const;
    Clipboard& clipboard() const;
    Printer& printer() const;

    uint32_t dirtyForm() const { return formDirty_; }
    void clearDirtyForm() { formDirty_ = 0; }

private:
    friend class Control;
    friend class Desktop;
    friend void focusControl(Control* target, bool passing);
    void add(Control* c) { all_.push_back(c); }
    void remove(Control* c);
    void markForm(uint32_t bits = 1);
    void noteDirty(Control* c);

    Desktop& desktop_;
    std::string name_;
    std::string caption_;
    std::string picture_;
    Color backColor_ = colors::ButtonFace;
    FormBorder border_ = FormBorder::FixedSingle;
    int left_ = 0, top_ = 0, clientWidth_ = 4800, clientHeight_ = 3600;
    bool loaded_ = false;
    bool typedSinceOpen_ = false;
    int working_ = 0;
    bool designCaptured_ = false;
    WindowView view_ = WindowView::Active;
    Control* active_ = nullptr;
    Control* arriving_ = nullptr;  // has the focus, its GotFocus not yet run
    uint64_t focusRequests_ = 0;
    int focusHeld_ = 0;
    Control* passing_ = nullptr;   // has the focus by Tab, its GotFocus waiting for an edit
    Control* entering_ = nullptr;  // its GotFocus runs from enterPassing
    std::vector<Control*> all_;
    uint32_t formDirty_ = 0;
};

}  // namespace ui
