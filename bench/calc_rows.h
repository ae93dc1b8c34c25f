// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator opened as the launcher opens it, and a formula saved in its first entry row
// as "=" stores one: what the calculator's benchmarks start from.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"

namespace benchsupport {

inline calc::KavoCalc& openCalculator(testsupport::TestDesktop& d)
{
    shell::registerShellWindows(d.desktop);
    calc::registerCalcWindows(d.desktop);
    d.desktop.show(calc::KavoCalc::Name);
    return *d.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
}

inline void saveRow(calc::KavoCalc& k, const std::vector<int16_t>& codes)
{
    auto& row = calctest::state(k.engine).EntryTable[1];
    for (size_t i = 0; i < codes.size(); ++i)
        row[calc::column::Log + i] = codes[i];
    row[calc::column::LastCode] = static_cast<int>(codes.size()) - 1;
}

}  // namespace benchsupport
