// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the windows the launcher opens stand: below the launcher's strip.
#pragma once

namespace ui {
class Desktop;
class Form;
}  // namespace ui

namespace shell {

// The launcher's outer height, which every other window's load reads to place itself
// below it; 0 when the launcher was never created.
int LauncherHeight(ui::Desktop& desktop);
// Where the windows the launcher opens stand: 360 twips below it.
void placeBelowLauncher(ui::Form& form);

}  // namespace shell
