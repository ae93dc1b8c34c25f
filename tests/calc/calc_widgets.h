// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator opened on a test desktop and drawn on real widgets by the binder.
#pragma once

#include "app/artwork.h"
#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/qt_window.h"

namespace calctest {

class CalculatorWidgets : public testsupport::QtWindowTest {
protected:
    CalculatorWidgets()
    {
        artwork::registerAll(pictures);
        shell::registerShellWindows(d.desktop);
        open<calc::KavoCalc>(calc::registerCalcWindows);
    }
    calc::KavoCalc& k() { return *d.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name); }
};

}  // namespace calctest
