// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls.h"

#include <algorithm>

#include "ui/desktop.h"
#include "ui/form.h"

namespace ui {

// ---- Control ----

Control::Control(Container& parent, Kind kind, std::string name, Rect rect, int index)
    : form_(parent.owningForm()), parent_(parent), kind_(kind), name_(std::move(name)), index_(index)
{
    p_.rect = rect;
    p_.z = static_cast<int>(parent.children_.size());
    parent.children_.push_back(this);
    form_.add(this);
}

Control::~Control()
{
    auto& siblings = parent_.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    form_.remove(this);
}

void Control::mark(uint32_t bits)
{
    if (dirty_ == 0)
        form_.noteDirty(this);
    dirty_ |= bits;
}

void Control::announceCaption()
{
    // Design values are no news, and a line emptied says nothing.
    if (!form_.designing() && form_.Loaded() && !p_.caption.empty())
        form_.announce(p_.caption);
}

void Control::Move(int left, int top, int width, int height)
{
    // Negative sizes are the platform's error; a size of 0 is the nearest sane value.
    set(p_.rect, Rect{left, top, std::max(width, 0), std::max(height, 0)}, dirty::Geometry);
}

bool Control::reachable() const
{
    for (const Control* c = this; c; c = c->parent_.asControl())
        if (!c->Visible() || !c->Enabled())
            return false;
    return form_.Loaded();
}

void Control::ZOrder(int position)
{
    int lo = 0, hi = 0;
    for (const Control* c : parent_.children())
        if (c != this) {
            lo = std::min(lo, c->p_.z);
            hi = std::max(hi, c->p_.z);
        }
    set(p_.z, position == 0 ? hi + 1 : lo - 1, dirty::ZOrder);
}

bool Control::focusable() const
{
    switch (kind_) {
    case Kind::Button:
    case Kind::TextBox:
    case Kind::OptionButton:
    case Kind::HScrollBar:
    case Kind::VScrollBar:
    case Kind::Grid:
    case Kind::Ole:
        return true;
    case Kind::Image:
        return static_cast<bool>(onClick);
    case Kind::DrawingArea:
        // One the window names for a listener is read as a whole (a graph): the keyboard
        // reaches it, and with it its figure's keys.
        return !p_.shownName.empty();
    default:
        return false;
    }
}

namespace {

struct Area {
    long long left, top, right, bottom;  // right and bottom exclusive
    bool empty() const { return left >= right || top >= bottom; }
};

Area area(const Rect& r)
{
    return {r.Left, r.Top, static_cast<long long>(r.Left) + r.Width, static_cast<long long>(r.Top) + r.Height};
}

Area intersect(const Area& a, const Area& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// What is left of `parts` once `cover` is taken away, as rectangles.
std::vector<Area> subtract(const std::vector<Area>& parts, const Area& cover)
{
    std::vector<Area> left;
    for (const Area& p : parts) {
        const Area both = intersect(p, cover);
        if (both.empty()) {
            left.push_back(p);
            continue;
        }
        const Area pieces[] = {{p.left, p.top, p.right, both.top},
                               {p.left, both.bottom, p.right, p.bottom},
                               {p.left, both.top, both.left, both.bottom},
                               {both.right, both.top, p.right, both.bottom}};
        for (const Area& piece : pieces)
            if (!piece.empty())
                left.push_back(piece);
    }
    return left;
}

// Whether a control hides what lies behind it where it stands.
bool opaque(const Control& c)
{
    switch (c.kind()) {
    case Kind::Label:
        return !static_cast<const Label&>(c).transparent();
    case Kind::Image:
        return !static_cast<const Image&>(c).Picture().empty();
    case Kind::Ole:
    case Kind::LineShape:
    case Kind::Timer:
        return false;
    default:
        return true;
    }
}

}  // namespace

bool Control::inView() const
{
    return reachable() && inSight();
}

bool Control::inSight() const
{
    for (const Control* c = this; c; c = c->parent_.asControl())
        if (!c->Visible())
            return false;
    if (!form_.Loaded())
        return false;
    // A line is drawn a pixel wide whatever its box.
    Rect own = rect();
    if (kind_ == Kind::LineShape) {
        own.Width = std::max(own.Width, 15);
        own.Height = std::max(own.Height, 15);
    }
    // A strip of a pixel or two (a key that lies a row of pixels below the one in front of it)
    // is no control anyone sees: some part of it shows at least this much each way, or whole.
    constexpr long long seen = 45;
    const long long seenWide = std::min<long long>(seen, own.Width), seenTall = std::min<long long>(seen, own.Height);
    const auto anySeen = [&](const std::vector<Area>& areas) {
        return std::any_of(areas.begin(), areas.end(), [&](const Area& a) {
            return !a.empty() && a.right - a.left >= seenWide && a.bottom - a.top >= seenTall;
        });
    };
    // From the control out to the window: at each level what still shows, in that level's
    // coordinates, less what the controls in front cover, clipped to the container.
    std::vector<Area> shown{area(own)};
    for (const Control* level = this;;) {
        const Container& container = level->parent();
        for (const Control* other : container.children())
            if (other != level && other->zIndex() > level->zIndex() && other->Visible() && opaque(*other))
                shown = subtract(shown, area(other->rect()));
        const Control* frame = container.asControl();
        const Area inside = frame ? Area{0, 0, frame->Width(), frame->Height()}
                                  : Area{0, 0, form_.ScaleWidth(), form_.ScaleHeight()};
        std::vector<Area> clipped;
        for (const Area& a : shown)
            if (const Area c = intersect(a, inside); !c.empty())
                clipped.push_back({c.left + (frame ? frame->Left() : 0), c.top + (frame ? frame->Top() : 0),
                                   c.right + (frame ? frame->Left() : 0), c.bottom + (frame ? frame->Top() : 0)});
        shown = std::move(clipped);
        if (!anySeen(shown))
            return false;
        if (!frame)
            return true;
        level = frame;
    }
}

void Control::SetFocus()
{
    ++form_.focusRequests_;
    if (form_.focusHeld())
        return;
    // The platform refuses the focus to a control that cannot take it; here it is ignored.
    if (focusable() && reachable())
        focusControl(this);
}

void Control::Refresh()
{
    form_.desktop().refresh(*this);
}

bool Control::hasFocus() const
{
    return form_.ActiveControl() == this;
}

void Control::resetToDesign()
{
    p_ = design_;
    mark(dirty::Geometry | dirty::Caption | dirty::Visible | dirty::Enabled | dirty::Colors | dirty::Font |
         dirty::ToolTip | dirty::Style | dirty::ZOrder);
}

void focusControl(Control* target, bool passing)
{
    Form& form = target->form();
    Control* old = form.active_;
    if (old == target)
        return;
    // A LostFocus handler that takes the focus back finds it on a control whose GotFocus has
    // not run: that control never had the focus, so it gets no LostFocus either; nor does a
    // box that a Tab only passed through.
    const bool oldHadFocus = old && old != form.arriving_ && old != form.passing_;
    if (old == form.passing_)
        form.passing_ = nullptr;
    form.active_ = target;
    form.arriving_ = target;
    if (old) {
        old->mark(dirty::Focus);
        if (oldHadFocus && old->onLostFocus)
            old->onLostFocus();
    }
    // A LostFocus handler may have moved the focus elsewhere (it stands), or disabled,
    // hidden or closed the target (then nothing holds the focus).
    if (form.active_ != target)
        return;
    form.arriving_ = nullptr;
    if (!target->reachable()) {
        form.active_ = nullptr;
        return;
    }
    target->mark(dirty::Focus);
    if (passing && target->kind() == Kind::TextBox) {
        // Typing replaces the text; its GotFocus waits until then.
        auto* box = static_cast<TextBox*>(target);
        form.passing_ = box;
        box->SelStart = 0;
        box->SelLength = static_cast<int>(box->Text().size());
        return;
    }
    if (target->onGotFocus)
        target->onGotFocus();
}

// ---- kinds ----

Button::Button(Container& parent, std::string name, Rect rect, std::string caption, int index)
    : Control(parent, Kind::Button, std::move(name), rect, index)
{
    setCaption(caption);
}

Label::Label(Container& parent, std::string name, Rect rect, std::string caption, int index)
    : Control(parent, Kind::Label, std::move(name), rect, index)
{
    setCaption(caption);
    setTabStop(false);
}

TextBox::TextBox(Container& parent, std::string name, Rect rect, std::string text, int index)
    : Control(parent, Kind::TextBox, std::move(name), rect, index)
{
    setCaption(text);
    setBackColor(colors::WindowBackground);
    setBorderStyle(1);
}

void TextBox::setText(const std::string& text)
{
    std::string value = text;
    if (s_.maxLength > 0 && static_cast<int>(value.size()) > s_.maxLength)
        value.resize(static_cast<size_t>(s_.maxLength));
    if (value == Caption())
        return;
    setCaption(value);
    SelStart = static_cast<int>(value.size());
    SelLength = 0;
    mark(dirty::Value);
    if (onChange && !form().designing())
        onChange();
}

OptionButton::OptionButton(Container& parent, std::string name, Rect rect, std::string caption, int index)
    : Control(parent, Kind::OptionButton, std::move(name), rect, index)
{
    setCaption(caption);
}

void OptionButton::setValue(bool v)
{
    if (!v) {
        set(value_, false, dirty::Value);
        return;
    }
    for (Control* c : parent().children())
        if (c != this && c->kind() == Kind::OptionButton)
            static_cast<OptionButton*>(c)->set(static_cast<OptionButton*>(c)->value_, false, dirty::Value);
    if (set(value_, true, dirty::Value) && onClick && !form().designing())
        onClick();
}

Frame::Frame(Container& parent, std::string name, Rect rect, std::string caption, int index)
    : Control(parent, Kind::Frame, std::move(name), rect, index)
{
    setCaption(caption);
    setTabStop(false);
    setBorderStyle(1);
}

ScrollBar::ScrollBar(Container& parent, Kind kind, std::string name, Rect rect, int index)
    : Control(parent, kind, std::move(name), rect, index)
{
}

int ScrollBar::clamp(int value) const
{
    return std::clamp(value, std::min(v_.min, v_.max), std::max(v_.min, v_.max));
}

void ScrollBar::setValue(int value)
{
    if (set(v_.value, clamp(value), dirty::Value) && onChange && !form().designing())
        onChange();
}

void ScrollBar::setMin(int m)
{
    set(v_.min, m, dirty::Range);
    setValue(v_.value);
}

void ScrollBar::setMax(int m)
{
    set(v_.max, m, dirty::Range);
    setValue(v_.value);
}

Image::Image(Container& parent, std::string name, Rect rect, std::string picture, int index)
    : Control(parent, Kind::Image, std::move(name), rect, index)
{
    s_.picture = std::move(picture);
    setTabStop(false);
}

LineShape::LineShape(Container& parent, std::string name, int x1, int y1, int x2, int y2, int index)
    : Control(parent, Kind::LineShape, std::move(name),
              Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)}, index)
    , l_{x1, y1, x2, y2}
{
    setTabStop(false);
    setBorderStyle(lineStyle::Solid);
}

void LineShape::setPoints(int x1, int y1, int x2, int y2)
{
    set(l_, Points{x1, y1, x2, y2, l_.width}, dirty::Geometry);
    Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

Timer::Timer(Container& parent, std::string name, int interval, bool enabled)
    : Control(parent, Kind::Timer, std::move(name), Rect{}, -1)
{
    t_.interval = interval;
    setEnabled(enabled);
    setVisible(false);
    setTabStop(false);
}

bool Timer::running() const
{
    const Form& f = form();
    const bool watched = f.View() == WindowView::Active || (f.View() == WindowView::Behind && !onlyWhileActive_);
    return Enabled() && t_.interval > 0 && f.Loaded() && watched && !f.working();
}

DrawingArea::DrawingArea(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, Kind::DrawingArea, std::move(name), rect, index)
    , Canvas(parent.owningForm().desktop().metrics(), Font{"Arial", 8.25})
{
    setBackColor(colors::WindowBackground);
    setTabStop(false);
}

void DrawingArea::Cls()
{
    clearOps();
    CurrentX = CurrentY = 0;
    mark(dirty::Drawing);
}

void DrawingArea::resetToDesign()
{
    Control::resetToDesign();
    picture_ = pictureDesign_;
    Cls();
    mark(dirty::Picture);
}

// ---- Grid ----

Grid::Grid(Container& parent, std::string name, Rect rect, int rows, int cols, int index)
    : Control(parent, Kind::Grid, std::move(name), rect, index)
{
    setBackColor(colors::WindowBackground);
    setBorderStyle(1);
    g_.rows = g_.cols = 0;
    resize(rows, cols);
    g_.fixedRows = std::min(1, g_.rows);
    g_.fixedCols = std::min(1, g_.cols);
    g_.row = std::min(1, std::max(g_.rows - 1, 0));
    g_.col = std::min(1, std::max(g_.cols - 1, 0));
    g_.topRow = g_.row;
}

void Grid::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (static_cast<long long>(rows) * cols > MaxCells || (rows == g_.rows && cols == g_.cols))
        return;
    std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < std::min(rows, g_.rows); ++r)
        for (int c = 0; c < std::min(cols, g_.cols); ++c)
            cells[static_cast<size_t>(r * cols + c)] = std::move(g_.cells[static_cast<size_t>(r * g_.cols + c)]);
    g_.cells = std::move(cells);
    g_.rows = rows;
    g_.cols = cols;
    g_.colWidths.resize(static_cast<size_t>(cols), -1);
    g_.rowHeights.resize(static_cast<size_t>(rows), -1);
    g_.fixedRows = std::min(g_.fixedRows, rows);
    g_.fixedCols = std::min(g_.fixedCols, cols);
    g_.row = std::clamp(g_.row, 0, std::max(rows - 1, 0));
    g_.col = std::clamp(g_.col, 0, std::max(cols - 1, 0));
    g_.topRow = std::clamp(g_.topRow, 0, std::max(rows - 1, 0));
    mark(dirty::Cells);
}

const Grid::Cell& Grid::cell(int row, int col) const
{
    static const Cell none;
    if (row < 0 || col < 0 || row >= g_.rows || col >= g_.cols)
        return none;
    return g_.cells[static_cast<size_t>(row * g_.cols + col)];
}

Grid::Cell* Grid::at(int row, int col)
{
    if (row < 0 || col < 0 || row >= g_.rows || col >= g_.cols)
        return nullptr;
    return &g_.cells[static_cast<size_t>(row * g_.cols + col)];
}

void Grid::setTextMatrix(int row, int col, const std::string& text)
{
    if (Cell* c = at(row, col))
        set(c->text, text, dirty::Cells);
}

Color Grid::CellBackColor() const
{
    const Cell& c = cell(g_.row, g_.col);
    return c.backColor.value_or(g_.row < g_.fixedRows || g_.col < g_.fixedCols ? BackColorFixed : BackColor());
}

void Grid::setCellBackColor(Color color)
{
    if (Cell* c = at(g_.row, g_.col))
        set(c->backColor, std::optional<Color>(color), dirty::Cells);
}

Alignment Grid::CellAlignment() const
{
    return cell(g_.row, g_.col).alignment.value_or(alignment());
}

void Grid::setCellAlignment(Alignment a)
{
    if (Cell* c = at(g_.row, g_.col))
        set(c->alignment, std::optional<Alignment>(a), dirty::Cells);
}

double Grid::CellFontSize() const
{
    return cell(g_.row, g_.col).fontSize.value_or(font().Size);
}

void Grid::setCellFontSize(double size)
{
    if (Cell* c = at(g_.row, g_.col))
        set(c->fontSize, std::optional<double>(size), dirty::Cells);
}

int Grid::ColWidth(int col) const
{
    if (col < 0 || col >= g_.cols)
        return 0;
    const int w = g_.colWidths[static_cast<size_t>(col)];
    return w < 0 ? 960 : w;
}

void Grid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < g_.cols)
        set(g_.colWidths[static_cast<size_t>(col)], std::max(twips, 0), dirty::Cells);
}

int Grid::RowHeight(int row) const
{
    if (row < 0 || row >= g_.rows)
        return 0;
    const int h = g_.rowHeights[static_cast<size_t>(row)];
    return h < 0 ? 240 : h;
}

void Grid::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < g_.rows)
        set(g_.rowHeights[static_cast<size_t>(row)], std::max(twips, 0), dirty::Cells);
}

Ole::Ole(Container& parent, std::string name, Rect rect, std::string document)
    : Control(parent, Kind::Ole, std::move(name), rect, -1), document_(std::move(document))
{
}

std::function<void()>& detail::changeSlot(Control& c)
{
    if (auto* box = dynamic_cast<TextBox*>(&c))
        return box->onChange;
    if (auto* bar = dynamic_cast<ScrollBar*>(&c))
        return bar->onChange;
    throw std::logic_error("Change given to " + c.name() + ", which has no Change");
}

std::function<void()>& detail::scrollSlot(Control& c)
{
    if (auto* bar = dynamic_cast<ScrollBar*>(&c))
        return bar->onScroll;
    throw std::logic_error("Scroll given to " + c.name() + ", which is not a scroll bar");
}

std::function<void()>& detail::timerSlot(Control& c)
{
    if (auto* timer = dynamic_cast<Timer*>(&c))
        return timer->onTimer;
    throw std::logic_error("Timer given to " + c.name() + ", which is not a timer");
}

void detail::checkWindow(const Control& c, const Form& window)
{
    if (&c.form() != &window)
        throw std::logic_error(c.name() + " of " + c.form().name() + " given a handler of " + window.name());
}

}  // namespace ui
