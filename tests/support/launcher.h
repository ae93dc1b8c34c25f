// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher on a test desktop, with a family of windows registered to open from it.
#pragma once

#include "shell/frmMain.h"
#include "shell/windows.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace testsupport {

// Registers the launcher's windows and those of `registerWindows` as the program does, shows
// the launcher and returns it.
inline shell::frmMain& showLauncher(TestDesktop& d, void (*registerWindows)(ui::Desktop&))
{
    shell::registerShellWindows(d.desktop);
    registerWindows(d.desktop);
    d.desktop.show(window::frmMain);
    return *d.desktop.form<shell::frmMain>(window::frmMain);
}

}  // namespace testsupport
