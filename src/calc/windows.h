// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's windows under their window names.
#pragma once

#include "ui/desktop.h"

namespace calc {

void registerCalcWindows(ui::Desktop& desktop);

}  // namespace calc
