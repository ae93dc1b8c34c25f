// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit conversion window on a headless desktop below the launcher, driven as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/launcher.h"
#include "support/test_desktop.h"
#include "units/frmConver.h"
#include "units/windows.h"

namespace unittest {

using units::frmConver;

inline constexpr const char* NumbersOnly = " Please Enter Numbers Only ! ";

// Grid cells by (row, column).
struct Cell {
    int row, col;
};
inline constexpr Cell Inch{2, 1}, Foot{3, 1}, Mile{5, 1}, Are{1, 2}, CubicInch{2, 3}, Pound{1, 4}, Ton{5, 4},
    Fahrenheit{1, 9}, Kelvin{6, 9}, RankineKelvin{8, 9}, Doe{10, 3}, Mal{11, 3}, ShortTon{6, 4};

class ConversionWindow : public ::testing::Test {
protected:
    ConversionWindow()
    {
        testsupport::showLauncher(d, units::registerUnitWindows);
        d.desktop.show(frmConver::Name);
    }

    frmConver& w() { return *d.desktop.form<frmConver>(frmConver::Name); }
    void select(Cell c) { d.clickCell(w().Table, c.row, c.col); }
    void korea() { d.click(w().optCoun[1]); }
    void mostUsa() { d.click(w().optCoun[0]); }
    // Clicks into the box, types and presses Enter, as a user converts.
    void enter(ui::TextBox& box, std::string_view text)
    {
        d.type(box, text);
        if (box.hasFocus())
            d.keyPress(w(), ui::keys::Return);
    }
    void reopen()
    {
        d.click(w().cmdExit);
        d.desktop.show(frmConver::Name);
    }

    testsupport::TestDesktop d;
};

}  // namespace unittest
