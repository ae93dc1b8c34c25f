// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard focus on widgets that are no buttons: pressed by Enter and Space, framed while focused.
#pragma once

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace ui::qt {

// A widget that Enter and Space press as they press a button, though it is none: a picture
// that takes a click, the packaged document. `press` does what a click does; unset, the
// widget only shows. Assistive tools press it through it.
class Pressable {
public:
    std::function<void()> press;

protected:
    ~Pressable() = default;
};

// The keyboard focus on a widget whose style shows none: a frame inside `around`.
void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRect& around);

}  // namespace ui::qt
