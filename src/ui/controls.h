// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls as plain objects: their properties with design values, their events as
// callbacks the form sets. Setting a property is an assignment plus a dirty mark the
// binder reads; nothing here draws.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "ui/canvas.h"
#include "ui/types.h"

namespace ui {

class Form;
class Container;
class Control;
struct Offer;

enum class Kind : uint8_t {
    Button, Label, TextBox, OptionButton, Frame, HScrollBar, VScrollBar, Image,
    LineShape, Timer, DrawingArea, Grid, Ole
};

// What changed since the binder last looked.
namespace dirty {
constexpr uint32_t Geometry = 1u << 0;
constexpr uint32_t Caption = 1u << 1;
constexpr uint32_t Visible = 1u << 2;
constexpr uint32_t Enabled = 1u << 3;
constexpr uint32_t Colors = 1u << 4;
constexpr uint32_t Font = 1u << 5;
constexpr uint32_t ToolTip = 1u << 6;
constexpr uint32_t Value = 1u << 7;     // text, scroll value, option value, timer state
constexpr uint32_t Range = 1u << 8;     // scroll limits and steps
constexpr uint32_t Picture = 1u << 9;
constexpr uint32_t Style = 1u << 10;    // alignment, borders, graphical style
constexpr uint32_t Cells = 1u << 11;    // grid content and shape
constexpr uint32_t Drawing = 1u << 12;  // drawing-area operations
constexpr uint32_t ZOrder = 1u << 13;
constexpr uint32_t Focus = 1u << 14;
constexpr uint32_t Checked = 1u << 15;  // a key's mode state
}  // namespace dirty

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

// A window's event handler, given where its control is declared:
//     ui::Button cmdExit{*this, "cmdExit", {...}, "Exit", ui::onClick(*this, &frmAnnuity::cmdExit_Click)};
// so that no handler exists without a control that reaches it. The ui::on... makers are at
// the end of this file.
class Handler {
public:
    explicit Handler(std::function<void(Control&)> attach) : attach_(std::move(attach)) {}
    void attach(Control& c) const { attach_(c); }

private:
    std::function<void(Control&)> attach_;
};

class Control {
public:
    Control(Container& parent, Kind kind, std::string name, Rect rect, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // position in its control array, -1 outside one
    Form& form() const { return form_; }
    Container& parent() const { return parent_; }

    int Left() const { return p_.rect.Left; }
    int Top() const { return p_.rect.Top; }
    int Width() const { return p_.rect.Width; }
    int Height() const { return p_.rect.Height; }
    const Rect& rect() const { return p_.rect; }
    void setLeft(int v) { Move(v, Top(), Width(), Height()); }
    void setTop(int v) { Move(Left(), v, Width(), Height()); }
    void setWidth(int v) { Move(Left(), Top(), v, Height()); }
    void setHeight(int v) { Move(Left(), Top(), Width(), v); }
    void Move(int left, int top, int width, int height);

    bool Visible() const { return p_.visible; }
    void setVisible(bool v) { set(p_.visible, v, dirty::Visible); }
    bool Enabled() const { return p_.enabled; }
    void setEnabled(bool v) { set(p_.enabled, v, dirty::Enabled); }
    // Visible and enabled here and in every frame around it: what a user can reach.
    bool reachable() const;
    // Reachable, and some of it shows: inside its window's client area and every frame around
    // it, and not wholly behind the controls in front of it.
    bool inView() const;
    // Some of it shows, enabled or not: it and every frame around it visible, and not wholly
    // outside its window's client area and its frames or behind the controls in front of it.
    bool inSight() const;

    Color ForeColor() const { return p_.foreColor; }
    void setForeColor(Color c) { set(p_.foreColor, c, dirty::Colors); }
    Color BackColor() const { return p_.backColor; }
    void setBackColor(Color c) { set(p_.backColor, c, dirty::Colors); }

    const Font& font() const { return p_.font; }
    void setFont(const Font& f) { set(p_.font, f, dirty::Font); }
    void setFontName(const std::string& n) { auto f = p_.font; f.Name = n; setFont(f); }
    void setFontSize(double s) { auto f = p_.font; f.Size = s; setFont(f); }
    void setFontBold(bool b) { auto f = p_.font; f.Bold = b; setFont(f); }

    const std::string& Caption() const { return p_.caption; }
    void setCaption(const std::string& c)
    {
        if (set(p_.caption, c, dirty::Caption) && announced_)
            announceCaption();
    }
    const std::string& ToolTipText() const { return p_.toolTip; }
    void setToolTipText(const std::string& t) { set(p_.toolTip, t, dirty::ToolTip); }
    // What the screen calls the control where no caption of its own or label before it says
    // so (a cell's column and row headings, a box's unit after it): the name assistive tools
    // give it. Read again with the tool tip.
    const std::string& ShownName() const { return p_.shownName; }
    void setShownName(const std::string& n) { set(p_.shownName, n, dirty::ToolTip); }
    int TabIndex() const { return p_.tabIndex; }
    void setTabIndex(int i) { p_.tabIndex = i; }
    bool TabStop() const { return p_.tabStop; }
    void setTabStop(bool t) { p_.tabStop = t; }
    // Its press throws work away or leaves it (a clear, delete or exit key): the focus never
    // moves onto it by itself, only by the user's Tab or click (Form::safeStopFrom).
    bool destructive() const { return destructive_; }
    void setDestructive(bool d) { destructive_ = d; }
    // A message line: the text it changes to is told to a screen reader without the focus
    // moving there (Form::announce).
    bool announced() const { return announced_; }
    void setAnnounced(bool a) { announced_ = a; }
    // A figure the window computes: a new value it shows, other than by the user's typing into
    // it, is told to a screen reader after the user's action, under the caption of its label
    // (or its ShownName where it has none). One told only when asked (Control::tellsResults)
    // follows each value the user enters.
    bool isResult() const { return result_; }
    const Control* resultLabel() const { return resultLabel_; }
    bool resultOnlyAsked() const { return resultOnlyAsked_; }
    void setResult(const Control* label, bool onlyAsked)
    {
        result_ = true;
        resultLabel_ = label;
        resultOnlyAsked_ = onlyAsked;
    }
    // Its press gives the window's results: they are told even where they did not change.
    bool tellsResults() const { return tellsResults_; }
    void setTellsResults(bool t) { tellsResults_ = t; }
    Alignment alignment() const { return p_.alignment; }
    void setAlignment(Alignment a) { set(p_.alignment, a, dirty::Style); }
    // 0 none, 1 fixed single. Frames, text boxes and grids start with 1, the others with 0.
    int BorderStyle() const { return p_.borderStyle; }
    void setBorderStyle(int b) { set(p_.borderStyle, b, dirty::Style); }

    // Stacking among the controls of the same container: 0 brings to the front, 1 sends back.
    void ZOrder(int position = 0);
    int zIndex() const { return p_.z; }

    // Whether the control can hold the focus (buttons, boxes, options, scroll bars, grids, the
    // packaged document, and a picture that takes a click, so that a key can reach it too).
    bool focusable() const;
    void SetFocus();
    bool hasFocus() const;
    // Shows the control as it is now, before the handler under way returns: a busy sign
    // set before a long computation is on screen during it.
    void Refresh();

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    MouseHandler onMouseDown, onMouseMove, onMouseUp;

    // A control that does not take its handlers where it is declared: a control array
    // element, or a window's design loop. Prefer the declaration.
    template <class... H>
    void attach(const H&... handlers) { (handlers.attach(*this), ...); }

    // The table or graph it shows, for its context menu and Ctrl+C, Ctrl+V (ui/figures.h).
    const std::shared_ptr<const Offer>& offer() const { return offer_; }
    void setOffer(std::shared_ptr<const Offer> offer) { offer_ = std::move(offer); }

    uint32_t dirtyBits() const { return dirty_; }
    void clearDirty() { dirty_ = 0; }

    // Design values are taken when the window first loads; closing the window restores them.
    virtual void captureDesign() { design_ = p_; }
    virtual void resetToDesign();

protected:
    template <class T>
    bool set(T& field, const T& value, uint32_t bit)
    {
        if (field == value)
            return false;
        field = value;
        mark(bit);
        return true;
    }
    void mark(uint32_t bits);

private:
    void announceCaption();
    friend void focusControl(Control* target, bool passing);
    struct Props {
        Rect rect;
        bool visible = true;
        bool enabled = true;
        Color foreColor = colors::WindowText;
        Color backColor = colors::ButtonFace;
        Font font;
        std::string caption;
        std::string toolTip;
        std::string shownName;
        int tabIndex = 0;
        bool tabStop = true;
        Alignment alignment = Alignment::Left;
        int borderStyle = 0;
        int z = 0;
    };

    Form& form_;
    Container& parent_;
    Kind kind_;
    std::string name_;
    int index_;
    uint32_t dirty_ = 0;
    bool destructive_ = false;
    bool announced_ = false;
    bool tellsResults_ = false;
    bool result_ = false;
    bool resultOnlyAsked_ = false;
    const Control* resultLabel_ = nullptr;
    std::shared_ptr<const Offer> offer_;
    Props p_, design_;
};

// Moves a window's focus to `target`: LostFocus on the control that had it, then GotFocus.
// `passing`: the focus only passes into a text box, whose text is selected and whose GotFocus
// waits for the user to start editing (Form::enterPassing).
void focusControl(Control* target, bool passing = false);

// Holds controls: the form itself, its frames and drawing areas. Option buttons are grouped by
// container.
class Container {
public:
    virtual ~Container() = default;
    const std::vector<Control*>& children() const { return children_; }
    virtual Form& owningForm() = 0;
    virtual Control* asControl() { return nullptr; }
    virtual const Control* asControl() const { return nullptr; }

private:
    friend class Control;
    std::vector<Control*> children_;
};

class Button : public Control {
public:
    Button(Container& parent, std::string name, Rect rect, std::string caption = {}, int index = -1);
    template <class... H>
    Button(Container& parent, std::string name, Rect rect, std::string caption, const Handler& h, const H&... more)
        : Button(parent, std::move(name), rect, std::move(caption))
    {
        attach(h, more...);
    }
    template <class... H>
    Button(Container& parent, std::string name, Rect rect, std::string caption, int index, const Handler& h, const H&... more)
        : Button(parent, std::move(name), rect, std::move(caption), index)
    {
        attach(h, more...);
    }
    // A graphical button shows its picture and back colour.
    bool graphical() const { return s_.graphical; }
    void setGraphical(bool g) { set(s_.graphical, g, dirty::Style); }
    const std::string& Picture() const { return s_.picture; }
    void setPicture(const std::string& p) { set(s_.picture, p, dirty::Picture); }
    // A key that shows a mode by its colour (the angle unit, Hyp) tells the mode as a state
    // as well: checkable, and checked while the mode is on. The window sets it where it sets
    // the colour, so that what is heard follows what is seen.
    bool checkable() const { return s_.checkable; }
    void setCheckable(bool c) { set(s_.checkable, c, dirty::Checked); }
    bool checked() const { return s_.checked; }
    void setChecked(bool c) { set(s_.checked, c, dirty::Checked); }
    // A mode key of a group of which one is on at a time (the angle unit) is a radio button
    // to the listener; a mode key on or off alone (Hyp) a check box.
    bool oneOfGroup() const { return s_.oneOfGroup; }
    void setOneOfGroup(bool g) { set(s_.oneOfGroup, g, dirty::Checked); }
    // Escape presses it, wherever the window's focus is (ui::input::keyPress).
    bool Cancel() const { return s_.cancel; }
    void setCancel(bool c) { s_.cancel = c; }
    void captureDesign() override { Control::captureDesign(); sDesign_ = s_; }
    void resetToDesign() override
    {
        Control::resetToDesign();
        s_ = sDesign_;
        mark(dirty::Style | dirty::Picture | dirty::Checked);
    }

private:
    struct {
        bool graphical = false;
        std::string picture;
        bool checkable = false, checked = false, oneOfGroup = false;
        bool cancel = false;
    } s_, sDesign_;
};

class Label : public Control {
public:
    Label(Container& parent, std::string name, Rect rect, std::string caption = {}, int index = -1);
    template <class... H>
    Label(Container& parent, std::string name, Rect rect, std::string caption, const Handler& h, const H&... more)
        : Label(parent, std::move(name), rect, std::move(caption))
    {
        attach(h, more...);
    }
    template <class... H>
    Label(Container& parent, std::string name, Rect rect, std::string caption, int index, const Handler& h, const H&... more)
        : Label(parent, std::move(name), rect, std::move(caption), index)
    {
        attach(h, more...);
    }
    bool transparent() const { return s_.transparent; }  // BackStyle 0
    void setTransparent(bool t) { set(s_.transparent, t, dirty::Style); }
    bool WordWrap() const { return s_.wordWrap; }
    void setWordWrap(bool w) { set(s_.wordWrap, w, dirty::Style); }
    // Grows on screen to show its caption whole, its left edge kept.
    bool AutoSize() const { return s_.autoSize; }
    void setAutoSize(bool a) { set(s_.autoSize, a, dirty::Style); }
    // A text that grows at its end (the keys typed so far): too long for the label, its end
    // shows rather than its start.
    bool keepsEndInView() const { return s_.keepsEnd; }
    void setKeepsEndInView(bool k) { set(s_.keepsEnd, k, dirty::Style); }
    void captureDesign() override { Control::captureDesign(); sDesign_ = s_; }
    void resetToDesign() override { Control::resetToDesign(); s_ = sDesign_; mark(dirty::Style); }

private:
    struct { bool transparent = false; bool wordWrap = true; bool autoSize = false; bool keepsEnd = false; } s_, sDesign_;
};

class TextBox : public Control {
public:
    TextBox(Container& parent, std::string name, Rect rect, std::string text = {}, int index = -1);
    template <class... H>
    TextBox(Container& parent, std::string name, Rect rect, std::string text, const Handler& h, const H&... more)
        : TextBox(parent, std::move(name), rect, std::move(text))
    {
        attach(h, more...);
    }
    template <class... H>
    TextBox(Container& parent, std::string name, Rect rect, std::string text, int index, const Handler& h, const H&... more)
        : TextBox(parent, std::move(name), rect, std::move(text), index)
    {
        attach(h, more...);
    }
    const std::string& Text() const { return Caption(); }
    // Raises Change when the text differs.
    void setText(const std::string& text);
    int MaxLength() const { return s_.maxLength; }
    void setMaxLength(int n) { s_.maxLength = n; }
    bool Locked() const { return s_.locked; }
    void setLocked(bool l) { set(s_.locked, l, dirty::Style); }
    bool MultiLine() const { return s_.multiLine; }
    void setMultiLine(bool m) { set(s_.multiLine, m, dirty::Style); }
    // Its GotFocus erases what the window shows (the box's own text, amounts computed from
    // it). A Tab that reaches it only passes through: see ui::input::focus.
    bool erasesOnEntry() const { return s_.erasesOnEntry; }
    void setErasesOnEntry(bool e) { s_.erasesOnEntry = e; }
    // Its GotFocus decides what the window offers or where the focus goes (a cell of a chart
    // that sets the commands for itself, or scrolls the data on). A Tab that reaches it only
    // passes through, so that Tab goes on to what the user had in view; a character, Enter or
    // an arrow, all of which act on the box, enters it first.
    bool passedByTab() const { return s_.passedByTab; }
    void setPassedByTab(bool p) { s_.passedByTab = p; }
    // The caret and selection, in characters.
    int SelStart = 0;
    int SelLength = 0;
    std::function<void()> onChange;
    void captureDesign() override { Control::captureDesign(); sDesign_ = s_; }
    void resetToDesign() override { Control::resetToDesign(); s_ = sDesign_; SelStart = SelLength = 0; mark(dirty::Style); }

private:
    struct {
        int maxLength = 0;
        bool locked = false;
        bool multiLine = false;
        bool erasesOnEntry = false;
        bool passedByTab = false;
    } s_, sDesign_;
};

class OptionButton : public Control {
public:
    OptionButton(Container& parent, std::string name, Rect rect, std::string caption = {}, int index = -1);
    template <class... H>
    OptionButton(Container& parent, std::string name, Rect rect, std::string caption, const Handler& h, const H&... more)
        : OptionButton(parent, std::move(name), rect, std::move(caption))
    {
        attach(h, more...);
    }
    template <class... H>
    OptionButton(Container& parent, std::string name, Rect rect, std::string caption, int index, const Handler& h, const H&... more)
        : OptionButton(parent, std::move(name), rect, std::move(caption), index)
    {
        attach(h, more...);
    }
    bool Value() const { return value_; }
    // Setting True clears the other options of the container and raises Click.
    void setValue(bool v);
    bool graphical() const { return graphical_; }
    void setGraphical(bool g) { set(graphical_, g, dirty::Style); }
    void captureDesign() override { Control::captureDesign(); valueDesign_ = value_; }
    void resetToDesign() override { Control::resetToDesign(); value_ = valueDesign_; mark(dirty::Value); }

private:
    bool value_ = false, valueDesign_ = false;
    bool graphical_ = false;
};

class Frame : public Control, public Container {
public:
    Frame(Container& parent, std::string name, Rect rect, std::string caption = {}, int index = -1);
    template <class... H>
    Frame(Container& parent, std::string name, Rect rect, std::string caption, const Handler& h, const H&... more)
        : Frame(parent, std::move(name), rect, std::move(caption))
    {
        attach(h, more...);
    }
    template <class... H>
    Frame(Container& parent, std::string name, Rect rect, std::string caption, int index, const Handler& h, const H&... more)
        : Frame(parent, std::move(name), rect, std::move(caption), index)
    {
        attach(h, more...);
    }
    Form& owningForm() override { return form(); }
    Control* asControl() override { return this; }
    const Control* asControl() const override { return this; }
};

class ScrollBar : public Control {
public:
    ScrollBar(Container& parent, Kind kind, std::string name, Rect rect, int index = -1);
    int Value() const { return v_.value; }
    // Raises Change only when the value changes; Min may exceed Max (the bar runs backwards).
    void setValue(int value);
    int Min() const { return v_.min; }
    int Max() const { return v_.max; }
    void setMin(int m);
    void setMax(int m);
    int SmallChange() const { return v_.smallChange; }
    void setSmallChange(int s) { set(v_.smallChange, s, dirty::Range); }
    int LargeChange() const { return v_.largeChange; }
    void setLargeChange(int s) { set(v_.largeChange, s, dirty::Range); }
    // What one step is worth where the user reads the bar's value (a rate slider's step is
    // a two-hundredth of a percent): what assistive tools are told its value is.
    double ShownPerStep() const { return shownPerStep_; }
    void setShownPerStep(double worth) { shownPerStep_ = worth; }
    // What the screen shows for the bar's value where labels show it (a term as "3 Yr 0 Mn", a
    // conversion as "68. degF = 20.0 degC"): the value's text assistive tools are told.
    std::function<std::string()> shownText;
    // The number the screen shows at a position where it is not the position times
    // ShownPerStep (a temperature in degF): the value and range assistive tools are told.
    std::function<double(int position)> shownValue;
    std::function<void()> onChange;
    std::function<void()> onScroll;  // while the thumb is dragged
    void captureDesign() override { Control::captureDesign(); design_ = v_; }
    void resetToDesign() override { Control::resetToDesign(); v_ = design_; mark(dirty::Value | dirty::Range); }

private:
    int clamp(int value) const;
    struct Values { int min = 0, max = 32767, value = 0, smallChange = 1, largeChange = 1; } v_, design_;
    double shownPerStep_ = 1;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container& parent, std::string name, Rect rect, int index = -1)
        : ScrollBar(parent, Kind::HScrollBar, std::move(name), rect, index) {}
    template <class... H>
    HScrollBar(Container& parent, std::string name, Rect rect, const Handler& h, const H&... more)
        : HScrollBar(parent, std::move(name), rect)
    {
        attach(h, more...);
    }
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container& parent, std::string name, Rect rect, int index = -1)
        : ScrollBar(parent, Kind::VScrollBar, std::move(name), rect, index) {}
    template <class... H>
    VScrollBar(Container& parent, std::string name, Rect rect, const Handler& h, const H&... more)
        : VScrollBar(parent, std::move(name), rect)
    {
        attach(h, more...);
    }
};

class Image : public Control {
public:
    Image(Container& parent, std::string name, Rect rect, std::string picture = {}, int index = -1);
    template <class... H>
    Image(Container& parent, std::string name, Rect rect, std::string picture, const Handler& h, const H&... more)
        : Image(parent, std::move(name), rect, std::move(picture))
    {
        attach(h, more...);
    }
    template <class... H>
    Image(Container& parent, std::string name, Rect rect, std::string picture, int index, const Handler& h, const H&... more)
        : Image(parent, std::move(name), rect, std::move(picture), index)
    {
        attach(h, more...);
    }
    const std::string& Picture() const { return s_.picture; }
    void setPicture(const std::string& p) { set(s_.picture, p, dirty::Picture); }
    bool Stretch() const { return s_.stretch; }
    void setStretch(bool s) { set(s_.stretch, s, dirty::Style); }
    void captureDesign() override { Control::captureDesign(); sDesign_ = s_; }
    void resetToDesign() override { Control::resetToDesign(); s_ = sDesign_; mark(dirty::Picture | dirty::Style); }

private:
    struct { std::string picture; bool stretch = true; } s_, sDesign_;
};

// A line control's BorderStyle.
namespace lineStyle {
inline constexpr int Transparent = 0, Solid = 1, Dash = 2, Dot = 3, DashDot = 4, DashDotDot = 5, InsideSolid = 6;
}

class LineShape : public Control {
public:
    // From (x1, y1) to (x2, y2), in the container's twips.
    LineShape(Container& parent, std::string name, int x1, int y1, int x2, int y2, int index = -1);
    int X1() const { return l_.x1; }
    int Y1() const { return l_.y1; }
    int X2() const { return l_.x2; }
    int Y2() const { return l_.y2; }
    void setPoints(int x1, int y1, int x2, int y2);
    Color BorderColor() const { return ForeColor(); }
    void setBorderColor(Color c) { setForeColor(c); }
    int BorderWidth() const { return l_.width; }
    void setBorderWidth(int w) { set(l_.width, w, dirty::Style); }
    void captureDesign() override { Control::captureDesign(); lDesign_ = l_; }
    void resetToDesign() override { Control::resetToDesign(); l_ = lDesign_; mark(dirty::Geometry | dirty::Style); }

private:
    struct Points { int x1, y1, x2, y2, width = 1; bool operator==(const Points&) const = default; } l_, lDesign_;
};

class Timer : public Control {
public:
    Timer(Container& parent, std::string name, int interval = 0, bool enabled = true);
    template <class... H>
    Timer(Container& parent, std::string name, int interval, bool enabled, const Handler& h, const H&... more)
        : Timer(parent, std::move(name), interval, enabled)
    {
        attach(h, more...);
    }
    int Interval() const { return t_.interval; }
    void setInterval(int ms) { set(t_.interval, ms, dirty::Value); }
    // Ticks while enabled with an interval above 0 and its window is open and in view; one
    // that only the active window needs (an animation nobody watches behind another window)
    // rests behind it too.
    bool running() const;
    void runOnlyWhileActive() { onlyWhileActive_ = true; }
    std::function<void()> onTimer;
    void captureDesign() override { Control::captureDesign(); tDesign_ = t_; }
    void resetToDesign() override { Control::resetToDesign(); t_ = tDesign_; mark(dirty::Value); }

private:
    struct { int interval = 0; } t_, tDesign_;
    bool onlyWhileActive_ = false;
};

// A picture box: it draws through the Canvas calls the printer also offers, so one drawing
// routine serves the screen and the page, and it holds controls (axes, captions, keys) that
// show above what is drawn on it.
class DrawingArea : public Control, public Canvas, public Container {
public:
    DrawingArea(Container& parent, std::string name, Rect rect, int index = -1);
    template <class... H>
    DrawingArea(Container& parent, std::string name, Rect rect, const Handler& h, const H&... more)
        : DrawingArea(parent, std::move(name), rect)
    {
        attach(h, more...);
    }
    void Cls();
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& p) { set(picture_, p, dirty::Picture); }
    void resetToDesign() override;
    Form& owningForm() override { return form(); }
    Control* asControl() override { return this; }
    const Control* asControl() const override { return this; }

protected:
    double surfaceWidth() const override { return Width(); }
    double surfaceHeight() const override { return Height(); }
    void changed() override { mark(dirty::Drawing); }

private:
    std::string picture_, pictureDesign_;
public:
    void captureDesign() override { Control::captureDesign(); pictureDesign_ = picture_; }
};

// A grid with fixed first rows and columns, a current cell and per-cell formatting.
class Grid : public Control {
public:
    struct Cell {
        std::string text;
        std::optional<Color> backColor;
        std::optional<Alignment> alignment;
        std::optional<double> fontSize;
        bool operator==(const Cell&) const = default;
    };
    static constexpr int MaxCells = 1 << 20;

    Grid(Container& parent, std::string name, Rect rect, int rows = 2, int cols = 2, int index = -1);
    template <class... H>
    Grid(Container& parent, std::string name, Rect rect, int rows, int cols, const Handler& h, const H&... more)
        : Grid(parent, std::move(name), rect, rows, cols)
    {
        attach(h, more...);
    }
    int Rows() const { return g_.rows; }
    int Cols() const { return g_.cols; }
    // Resizing keeps the cells that remain; a shape beyond MaxCells is refused.
    void setRows(int rows) { resize(rows, g_.cols); }
    void setCols(int cols) { resize(g_.rows, cols); }
    int FixedRows() const { return g_.fixedRows; }
    int FixedCols() const { return g_.fixedCols; }
    void setFixedRows(int n) { set(g_.fixedRows, std::clamp(n, 0, g_.rows), dirty::Cells); }
    void setFixedCols(int n) { set(g_.fixedCols, std::clamp(n, 0, g_.cols), dirty::Cells); }

    int Row() const { return g_.row; }
    int Col() const { return g_.col; }
    void setRow(int r) { set(g_.row, std::clamp(r, 0, std::max(g_.rows - 1, 0)), dirty::Focus); }
    void setCol(int c) { set(g_.col, std::clamp(c, 0, std::max(g_.cols - 1, 0)), dirty::Focus); }
    int TopRow() const { return g_.topRow; }
    void setTopRow(int r) { set(g_.topRow, std::clamp(r, 0, std::max(g_.rows - 1, 0)), dirty::Focus); }

    // The current cell.
    const std::string& Text() const { return cell(g_.row, g_.col).text; }
    void setText(const std::string& text) { setTextMatrix(g_.row, g_.col, text); }
    Color CellBackColor() const;
    void setCellBackColor(Color c);
    Alignment CellAlignment() const;
    void setCellAlignment(Alignment a);
    double CellFontSize() const;
    void setCellFontSize(double size);

    const std::string& TextMatrix(int row, int col) const { return cell(row, col).text; }
    void setTextMatrix(int row, int col, const std::string& text);
    const Cell& cell(int row, int col) const;

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    Color BackColorFixed = colors::ButtonFace;

    void captureDesign() override { Control::captureDesign(); gDesign_ = g_; }
    void resetToDesign() override { Control::resetToDesign(); g_ = gDesign_; mark(dirty::Cells | dirty::Focus); }

private:
    Cell* at(int row, int col);
    void resize(int rows, int cols);
    struct State {
        int rows = 2, cols = 2, fixedRows = 1, fixedCols = 1, row = 1, col = 1, topRow = 1;
        std::vector<Cell> cells;
        std::vector<int> colWidths, rowHeights;  // -1: the default
    } g_, gDesign_;
};

// A container for a packaged document (the help page); activating it is a Click.
class Ole : public Control {
public:
    Ole(Container& parent, std::string name, Rect rect, std::string document = {});
    template <class... H>
    Ole(Container& parent, std::string name, Rect rect, std::string document, const Handler& h, const H&... more)
        : Ole(parent, std::move(name), rect, std::move(document))
    {
        attach(h, more...);
    }
    const std::string& Document() const { return document_; }

private:
    std::string document_;
};

// Controls that share a name and one handler, told apart by Index.
template <class T>
class ControlArray {
public:
    T& operator[](size_t i) { return *items_.at(i); }
    const T& operator[](size_t i) const { return *items_.at(i); }
    size_t size() const { return items_.size(); }
    template <class... Args>
    T& add(Args&&... args)
    {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return *items_.back();
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

// ---- handler makers ----
// ui::onClick(*this, &frmLoan::cmdDetail_Click): the handler is a member of the window that
// declares the control, named with that window, so a handler of another window does not
// compile. It takes the event's parameters, after the control's Index when it wants it.

namespace detail {
// Where each event's handler goes. Change, Scroll and Timer exist on some kinds only: given to
// another kind, a design fault reported when the window is built.
inline std::function<void()>& clickSlot(Control& c) { return c.onClick; }
inline std::function<void()>& dblClickSlot(Control& c) { return c.onDblClick; }
inline std::function<void()>& gotFocusSlot(Control& c) { return c.onGotFocus; }
inline std::function<void()>& lostFocusSlot(Control& c) { return c.onLostFocus; }
inline std::function<void(int&)>& keyPressSlot(Control& c) { return c.onKeyPress; }
inline std::function<void(int&, int)>& keyDownSlot(Control& c) { return c.onKeyDown; }
inline MouseHandler& mouseDownSlot(Control& c) { return c.onMouseDown; }
inline MouseHandler& mouseMoveSlot(Control& c) { return c.onMouseMove; }
inline MouseHandler& mouseUpSlot(Control& c) { return c.onMouseUp; }
std::function<void()>& changeSlot(Control& c);
std::function<void()>& scrollSlot(Control& c);
std::function<void()>& timerSlot(Control& c);

// A handler made for one window and attached to a control of another (the same class, but
// another object) is a design fault, reported when the window is built.
void checkWindow(const Control& c, const Form& window);

template <class Slot>
struct Event;
template <class... Args>
struct Event<std::function<void(Args...)>& (*)(Control&)> {
    template <class... P>
    static constexpr bool plain = std::is_same_v<std::tuple<P...>, std::tuple<Args...>>;
    template <class... P>
    static constexpr bool indexed = std::is_same_v<std::tuple<P...>, std::tuple<int, Args...>>;
};

template <auto slot>
struct HandlerMaker {
    template <class W, class F, class... P>
    Handler operator()(W& window, void (F::*handler)(P...)) const
    {
        using E = Event<decltype(slot)>;
        static_assert(std::is_base_of_v<F, W>, "handler of another window: bind a member of the declaring window");
        static_assert(E::template plain<P...> || E::template indexed<P...>,
                      "the handler takes the event's parameters, after an int Index for a control array");
        W* w = &window;
        return Handler([w, handler](Control& c) {
            checkWindow(c, *w);
            Control* control = &c;
            if constexpr (E::template indexed<P...>)
                slot(c) = [w, handler, control](auto&&... args) { (w->*handler)(control->index(), args...); };
            else
                slot(c) = [w, handler](auto&&... args) { (w->*handler)(args...); };
        });
    }
};
}  // namespace detail

inline constexpr detail::HandlerMaker<&detail::clickSlot> onClick{};
inline constexpr detail::HandlerMaker<&detail::dblClickSlot> onDblClick{};
inline constexpr detail::HandlerMaker<&detail::gotFocusSlot> onGotFocus{};
inline constexpr detail::HandlerMaker<&detail::lostFocusSlot> onLostFocus{};
inline constexpr detail::HandlerMaker<&detail::keyPressSlot> onKeyPress{};
inline constexpr detail::HandlerMaker<&detail::keyDownSlot> onKeyDown{};
inline constexpr detail::HandlerMaker<&detail::changeSlot> onChange{};
inline constexpr detail::HandlerMaker<&detail::scrollSlot> onScroll{};
inline constexpr detail::HandlerMaker<&detail::timerSlot> onTimer{};
inline constexpr detail::HandlerMaker<&detail::mouseDownSlot> onMouseDown{};
inline constexpr detail::HandlerMaker<&detail::mouseMoveSlot> onMouseMove{};
inline constexpr detail::HandlerMaker<&detail::mouseUpSlot> onMouseUp{};

// Given where a clear, delete or exit key is declared, after its handlers: its press throws
// work away or leaves it (Control::destructive).
inline const Handler destroysWork{[](Control& c) { c.setDestructive(true); }};
// Given where a message line is declared: each new text it shows is announced (Control::announced).
inline const Handler announcesChanges{[](Control& c) { c.setAnnounced(true); }};
// Given where a computed figure is declared, with the label that names it (Control::resultLabel).
inline Handler resultNamedBy(const Control& label, bool onlyAsked = false)
{
    return Handler{[&label, onlyAsked](Control& c) { c.setResult(&label, onlyAsked); }};
}
// Given where a computed figure is declared that its ShownName names, told only when asked.
inline const Handler resultWhenAsked{[](Control& c) { c.setResult(nullptr, true); }};
// Given where a Calculate key is declared (Control::tellsResults).
inline const Handler tellsResults{[](Control& c) { c.setTellsResults(true); }};

}  // namespace ui
