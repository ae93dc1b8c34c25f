// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows under their window names, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace finance {

void registerFinanceWindows(ui::Desktop& desktop);

}  // namespace finance
