// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit conversion window under its window name, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace units {

void registerUnitWindows(ui::Desktop& desktop);

}  // namespace units
