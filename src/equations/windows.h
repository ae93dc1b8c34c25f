// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window under its window name, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace equations {

void registerEquationWindows(ui::Desktop& desktop);

}  // namespace equations
