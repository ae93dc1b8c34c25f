// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window under its window name, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace statistics {

void registerStatisticsWindows(ui::Desktop& desktop);

}  // namespace statistics
