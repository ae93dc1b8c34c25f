// The program's own windows on real widgets: every window registered as the program does, with
// its drawn pictures, and opened by its type or its name.
#pragma once

#include "app/artwork.h"
#include "app/windows.h"
#include "support/qt_window.h"

namespace testsupport {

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

    ui::Form& open(const char* name)
    {
        d.desktop.show(name);
        binder.sync();
        return *d.desktop.form(name);
    }
};

}  // namespace testsupport
