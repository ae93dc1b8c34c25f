// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summation chart on a headless desktop below the launcher, driven as a user drives it,
// and a row type: cells typed in a decimal mode -> what the cells, totals and bottom line
// show and which messages appeared.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/launcher.h"
#include "support/test_desktop.h"

namespace sumtest {

using sumchart::KavoSum;

namespace msg {
inline const std::string NumberOnly = " Please Enter Number Only ! ";
inline const std::string TooBig = " Too Big, Out of Range ! ";
inline const std::string TooManyDecimals = " Sorry! Upto  0.000 001,  No Lower Numer. ";
inline const std::string TooLong = " Sorry!  Too  Long  ... ";
inline const std::string OverCapacity = " Calculation is over 17 digits. \r\n or Screen is limited...... ";
inline const std::string ProductTooLong = "Sorry, Too long or too big here...";
inline const std::string ExitQuestion = " Exit program  Kavo Sum ??? ";
inline const std::string ClearQuestion = " Clear all data ??? ";
inline const std::string PrintQuestion = " Print out ??? ";
}  // namespace msg

enum class Mode { Auto, Zero, Two, Full };

// The relation options by index.
enum Sign { No = 0, Plus = 1, Minus = 2, Times = 3, AOverB = 4, BOverA = 5, ABCFull = 6 };

// A cell and what is typed into it.
using Typed = std::vector<std::pair<int, std::string>>;

struct Row {
    const char* name;
    Mode mode;
    Typed typed;
    std::map<int, std::string> shown;  // cell -> its text afterwards
    std::string totalA, totalB, bottom;
    std::vector<std::string> messages;
};

inline void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

inline std::string rowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class SumChart {
public:
    SumChart()
    {
        testsupport::showLauncher(d, sumchart::registerSumChartWindows);
        d.desktop.show(KavoSum::Name);
    }

    KavoSum& w() { return *d.desktop.form<KavoSum>(KavoSum::Name); }
    ui::TextBox& cell(int i) { return w().txtAAA[i]; }
    // Types into a cell and clicks Calc., which stores the entry and recalculates.
    void enter(int i, std::string_view text)
    {
        d.type(cell(i), text);
        d.click(w().cmdCalc);
    }
    void enter(const Typed& typed)
    {
        for (const auto& [i, text] : typed)
            enter(i, text);
    }
    void mode(Mode m)
    {
        ui::OptionButton* options[] = {&w().optAuto, &w().optZero, &w().optTwo, &w().optFull};
        d.click(*options[static_cast<int>(m)]);
    }
    void sign(Sign k) { d.click(w().optSign[k]); }
    // Answers the next question box.
    void answer(ui::MsgResult result) { d.dialogs.answers.push_back(result); }
    std::string totalA() { return w().lblAmt[1].Caption(); }
    std::string totalB() { return w().lblAmt[2].Caption(); }
    std::string bottom() { return w().lblAmt[0].Caption(); }
    bool focused(const ui::Control& c) { return w().ActiveControl() == &c; }

    void checkRow(const Row& row)
    {
        mode(row.mode);
        enter(row.typed);
        for (const auto& [i, text] : row.shown)
            EXPECT_EQ(cell(i).Text(), text) << "cell " << i;
        EXPECT_EQ(totalA(), row.totalA);
        EXPECT_EQ(totalB(), row.totalB);
        EXPECT_EQ(bottom(), row.bottom);
        EXPECT_EQ(d.messageTexts(), row.messages);
        for (const auto& m : d.messages()) {
            EXPECT_EQ(m.title, " Kavo Sum");
            EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
        }
    }

    testsupport::TestDesktop d;
};

class SumChartTest : public SumChart, public ::testing::Test {};

}  // namespace sumtest
