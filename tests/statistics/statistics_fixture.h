// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window on a headless desktop below the launcher, driven as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "support/launcher.h"
#include "support/test_desktop.h"

namespace stattest {

using statistics::frmStatistics;

inline const char* const NumberOnly = " Please Enter Number Only ! ";
inline const char* const TooManyDecimals = " Sorry! Upto  0.000 001,  No Lower Numer. ";
inline const char* const TooLong = " Sorry!  Too  Long / Big  ... ";
inline const char* const TooMany = " Sorry!  Too Many Data ... ";

// The data cell (1 to 20) that has the focus, 0 when none has.
inline int focusedRow(frmStatistics& w)
{
    for (int r = 1; r <= 20; ++r)
        if (w.ActiveControl() == &w.txtBBB[static_cast<size_t>(r)])
            return r;
    return 0;
}

// Types each text into the focused cell and presses Enter, cell after cell.
inline void enterInTurn(testsupport::TestDesktop& d, frmStatistics& w, const std::vector<std::string>& texts)
{
    for (const std::string& t : texts) {
        const int row = focusedRow(w);
        ASSERT_NE(row, 0) << "no cell has the focus before " << t;
        d.type(w.txtBBB[static_cast<size_t>(row)], t);
        d.keyPress(w, ui::keys::Return);
    }
}

class StatisticsWindow : public ::testing::Test {
protected:
    StatisticsWindow()
    {
        testsupport::showLauncher(d, statistics::registerStatisticsWindows);
        d.desktop.show(frmStatistics::Name);
    }

    frmStatistics& w() { return *d.desktop.form<frmStatistics>(frmStatistics::Name); }
    ui::TextBox& cell(int row) { return w().txtBBB[static_cast<size_t>(row)]; }
    ui::TextBox& aim(int n) { return w().txtAim[static_cast<size_t>(n)]; }
    std::string shown(int n) { return w().lblDDD[static_cast<size_t>(n)].Caption(); }
    std::string label(int row) { return w().lblCCC[static_cast<size_t>(row)].Caption(); }
    int focusedRow() { return stattest::focusedRow(w()); }
    // Types each text into the focused cell and presses Enter, as a user fills the cells in
    // turn from the one that has the focus.
    void enter(const std::vector<std::string>& texts) { enterInTurn(d, w(), texts); }
    // Types into a box and leaves it for Calculate, as a click elsewhere would.
    void typeAim(int n, std::string_view text) { d.type(aim(n), text, &w().cmdCalc); }
    void calculate() { d.click(w().cmdCalc); }

    testsupport::TestDesktop d;
};

}  // namespace stattest
