// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "units/windows.h"

#include "units/frmConver.h"

namespace units {

void registerUnitWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmConver::Name, [](ui::Desktop& d) { return std::make_unique<frmConver>(d); });
}

}  // namespace units
