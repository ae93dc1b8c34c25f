// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation panel's keys: it covers n!, nPr, nCr and the print key's place when shown.
#pragma once

#include "ui/form.h"

namespace calc {

class KavoCalc;  // the window whose handlers the controls call

struct EquationPanelControls {
    explicit EquationPanelControls(KavoCalc& form);
    EquationPanelControls(const EquationPanelControls&) = delete;
    EquationPanelControls& operator=(const EquationPanelControls&) = delete;

    ui::Frame frmEquation;
    ui::Button cmdTform, cmdTvalue, cmdTcalcu, cmdTsolve;
};

}  // namespace calc
