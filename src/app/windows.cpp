// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows.h"

#include "calc/windows.h"
#include "equations/windows.h"
#include "finance/windows.h"
#include "shell/windows.h"
#include "statistics/windows.h"
#include "sumchart/windows.h"
#include "units/windows.h"

namespace app {

void registerAllWindows(ui::Desktop& desktop)
{
    shell::registerShellWindows(desktop);
    calc::registerCalcWindows(desktop);
    finance::registerFinanceWindows(desktop);
    equations::registerEquationWindows(desktop);
    statistics::registerStatisticsWindows(desktop);
    sumchart::registerSumChartWindows(desktop);
    units::registerUnitWindows(desktop);
}

}  // namespace app
