// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sumchart/windows.h"

#include "sumchart/KavoSum.h"

namespace sumchart {

void registerSumChartWindows(ui::Desktop& desktop)
{
    desktop.registerForm(KavoSum::Name, [](ui::Desktop& d) { return std::make_unique<KavoSum>(d); });
}

}  // namespace sumchart
