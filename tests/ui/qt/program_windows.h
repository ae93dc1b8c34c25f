// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own windows on real widgets: every window registered as the program does, with
// its drawn pictures, and opened by its type or its name.
#pragma once

#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/qt_window.h"

namespace testsupport {

// The frontmost widget drawn at a point of `parent`, a disabled one too (Qt's childAt passes
// over those, which let the mouse through).
inline const QWidget* drawnAt(const QWidget* parent, QPoint at)
{
    const QObjectList& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto* w = qobject_cast<const QWidget*>(*it);
        if (!w || w->isWindow() || !w->isVisible() || !w->geometry().contains(at))
            continue;
        const QWidget* inner = drawnAt(w, at - w->pos());
        return inner ? inner : w;
    }
    return nullptr;
}

class ProgramWindowsTest : public QtWindowTest {
protected:
    ProgramWindowsTest()
    {
        artwork::registerAll(pictures);
        app::registerAllWindows(d.desktop);
    }

    template <class T>
    T& show()
    {
        d.desktop.show(T::Name);
        binder.sync();
        return *d.desktop.form<T>(T::Name);
    }

    ui::Control& control(ui::Form& form, const std::string& name, int index = -1)
    {
        ui::Control* c = form.find(name, index);
        if (!c)
            ADD_FAILURE() << form.name() << "." << name << "(" << index << ") missing";
        return *c;
    }

    ui::Form& open(const char* name)
    {
        d.desktop.show(name);
        binder.sync();
        return *d.desktop.form(name);
    }
};

}  // namespace testsupport
