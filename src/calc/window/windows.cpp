// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/windows.h"

#include "calc/window/kavocalc.h"

namespace calc {

void registerCalcWindows(ui::Desktop& desktop)
{
    desktop.registerForm(KavoCalc::Name, [](ui::Desktop& d) { return std::make_unique<KavoCalc>(d); });
}

}  // namespace calc
