// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/windows.h"

#include "shell/frmAbout.h"
#include "shell/frmMain.h"

namespace shell {

void registerShellWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmMain::Name, [](ui::Desktop& d) { return std::make_unique<frmMain>(d); });
    desktop.registerForm(frmAbout::Name, [](ui::Desktop& d) { return std::make_unique<frmAbout>(d); });
}

}  // namespace shell
