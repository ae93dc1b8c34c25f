// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/placement.h"

#include "ui/desktop.h"
#include "window_names.h"

namespace shell {

int LauncherHeight(ui::Desktop& desktop)
{
    const ui::Form* launcher = desktop.existing(window::frmMain);
    return launcher ? launcher->Height() : 0;
}

void placeBelowLauncher(ui::Form& form) { form.setTop(LauncherHeight(form.desktop()) + 360); }

}  // namespace shell
