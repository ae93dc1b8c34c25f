// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the binder's files share: the record of each control and window it drew, and the
// small conversions between the model's values and Qt's.
#pragma once

#include <QPalette>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/qt/binder.h"
#include "ui/qt/spoken.h"

namespace ui::qt {

// One control and what was last given to its widget.
struct Binder::Item {
    ui::Control* control = nullptr;
    Window* window = nullptr;
    QWidget* widget = nullptr;  // nullptr for a timer
    QTimer* timer = nullptr;
    GridModel* grid = nullptr;
    bool multiLine = false;
    const ui::Label* namer = nullptr;  // the label that names it for assistive tools
    bool namerThroughBox = false;      // that of the box it sets (a slider)
    std::optional<ui::Font> font;
    std::map<int, QRgb> colors;          // palette role -> colour set on the widget
    std::string picture;                 // key, size and device pixel ratio of the pixmap shown
    QSize pictureSize;
    qreal pictureRatio = 0;
    int selStart = -1, selLength = -1;  // text box selection last exchanged with the model
    int topRow = -1;                     // grid's TopRow last applied
    bool pressed = false, doubleClicked = false;
    bool refusedPress = false;  // its release is swallowed with it
};

// One open form and what was last given to its window.
struct Binder::Window {
    ui::Form* form = nullptr;
    FormWindow* widget = nullptr;
    std::vector<std::unique_ptr<Item>> items;
    // A control hidden at open (itself or a frame around it) gets its widget when it first
    // shows: of the panels that take turns, most never show in a session.
    std::unordered_set<const ui::Control*> waiting;
    bool waitingMayShow = false;  // one of them, or a frame around one, was shown since
    // The focus-taking controls in tab order as the window opened: a widget made later takes
    // its place in Qt's chain from here.
    std::vector<const ui::Control*> tabOrder;
    std::optional<QString> caption;
    std::optional<QRgb> back;
    std::optional<std::string> picture;
    QSize pictureSize;
    qreal pictureRatio = 0;
    std::optional<QSize> client;
    std::optional<QPoint> position;
    std::optional<ui::FormBorder> border;
    bool covered = false;  // whole, by other windows, as the X server last told
    // What the window announced since the last sync, told once the widgets show it.
    QStringList news;
    AnnouncerWidget* announcer = nullptr;  // made at the first news
};

// What findNamers looks at: the labels and what they name.
inline bool takesPartInNames(const ui::Control& c)
{
    switch (c.kind()) {
    case ui::Kind::Label:
    case ui::Kind::TextBox:
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar:
    case ui::Kind::Grid:
        return true;
    default:
        return false;
    }
}

// Shown in the model: the control and every frame around it visible.
inline bool shownInModel(const ui::Control& c)
{
    for (const ui::Control* at = &c; at; at = at->parent().asControl())
        if (!at->Visible())
            return false;
    return true;
}

// A control hidden in the model waits for its widget until it shows; a timer has none to wait for.
inline bool waitsToShow(const ui::Control& c) { return c.kind() != ui::Kind::Timer && !shownInModel(c); }

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int MaxWindow = 16384;  // pixels, each way
constexpr int MaxPicture = 4096;  // pixels asked of a drawn picture, each way

// UTF-8 byte offsets (the model's) and UTF-16 positions (Qt's) in one text.
inline int toQtPosition(const std::string& text, int bytes)
{
    const size_t n = std::min(static_cast<size_t>(std::max(bytes, 0)), text.size());
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(n)).size());
}

inline int toModelPosition(const QString& text, int position)
{
    return static_cast<int>(text.left(std::clamp<qsizetype>(position, 0, text.size())).toUtf8().size());
}

// The model's value for a scroll bar position and back: Min sits at the top or left end,
// also when Min exceeds Max and the bar runs backwards.
inline int toQtScroll(const ui::ScrollBar& bar, int value)
{
    if (bar.Min() <= bar.Max())
        return value;
    return static_cast<int>(static_cast<long long>(bar.Min()) + bar.Max() - value);
}

inline int toModelScroll(const ui::ScrollBar& bar, int position)
{
    return toQtScroll(bar, position);  // the mapping is its own inverse
}

template <class F>
void Binder::forward(ui::Form& form, F&& event)
{
    if (applying_)
        return;
    pullSelection(form);
    {
        const InHandler running(*this);
        event();
    }
    sync();
}

}  // namespace ui::qt
