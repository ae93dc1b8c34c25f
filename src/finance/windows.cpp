// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/windows.h"

#include "finance/annuity.h"
#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"

namespace finance {

void registerFinanceWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmAnnuity::Name, [](ui::Desktop& d) { return std::make_unique<frmAnnuity>(d); });
    desktop.registerForm(frmPresent::Name, [](ui::Desktop& d) { return std::make_unique<frmPresent>(d); });
    desktop.registerForm(frmBond::Name, [](ui::Desktop& d) { return std::make_unique<frmBond>(d); });
    desktop.registerForm(frmLoan::Name, [](ui::Desktop& d) { return std::make_unique<frmLoan>(d); });
    desktop.registerForm(frmGye::Name, [](ui::Desktop& d) { return std::make_unique<frmGye>(d); });
    desktop.registerForm(frmAuto::Name, [](ui::Desktop& d) { return std::make_unique<frmAuto>(d); });
}

}  // namespace finance
