// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summation chart under its window name, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace sumchart {

void registerSumChartWindows(ui::Desktop& desktop);

}  // namespace sumchart
