// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher and the About box under their window names.
#pragma once

#include "ui/desktop.h"

namespace shell {

void registerShellWindows(ui::Desktop& desktop);

}  // namespace shell
