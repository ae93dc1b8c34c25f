// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equations/windows.h"

#include "equations/frmEqtns.h"

namespace equations {

void registerEquationWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmEqtns::Name, [](ui::Desktop& d) { return std::make_unique<frmEqtns>(d); });
}

}  // namespace equations
