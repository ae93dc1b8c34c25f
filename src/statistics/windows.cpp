// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/windows.h"

#include "statistics/frmStatistics.h"

namespace statistics {

void registerStatisticsWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmStatistics::Name, [](ui::Desktop& d) { return std::make_unique<frmStatistics>(d); });
}

}  // namespace statistics
