// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window of the program under its name: what main shows and the tests check.
#pragma once

#include "ui/desktop.h"

namespace app {

void registerAllWindows(ui::Desktop& desktop);

}  // namespace app
