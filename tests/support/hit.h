// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a mouse click lands, as the window system finds it: on the frontmost visible control
// under the point, a control inside a frame or picture before the frame itself. Random users
// click a control's middle through this, so that a key covered by a page or panel, or lying
// outside the window, is never clicked as no mouse could.
#pragma once

#include <utility>

#include "ui/form.h"

namespace testsupport {

// The frontmost visible control at (x, y) of `in`'s area (twips from its top-left corner);
// nullptr on bare background. Lines and timers take no clicks.
inline ui::Control* controlAt(const ui::Container& in, int x, int y)
{
    ui::Control* front = nullptr;
    for (ui::Control* c : in.children()) {
        if (c->kind() == ui::Kind::LineShape || c->kind() == ui::Kind::Timer || !c->Visible())
            continue;
        if (x < c->Left() || y < c->Top() || x >= c->Left() + c->Width() || y >= c->Top() + c->Height())
            continue;
        if (!front || c->zIndex() > front->zIndex())
            front = c;
    }
    if (auto* inner = dynamic_cast<const ui::Container*>(front))
        if (ui::Control* c = controlAt(*inner, x - front->Left(), y - front->Top()))
            return c;
    return front;
}

// The middle of a control in its window's client area.
inline std::pair<int, int> middleOf(const ui::Control& c)
{
    int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
    for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl()) {
        x += p->Left();
        y += p->Top();
    }
    return {x, y};
}

// What a click at the middle of `c` lands on: nullptr when that point lies outside the window.
inline ui::Control* hitAtMiddle(ui::Control& c)
{
    ui::Form& form = c.form();
    const auto [x, y] = middleOf(c);
    if (x < 0 || y < 0 || x >= form.ScaleWidth() || y >= form.ScaleHeight())
        return nullptr;
    return controlAt(form, x, y);
}

}  // namespace testsupport
