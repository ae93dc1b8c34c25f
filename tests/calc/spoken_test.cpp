// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculator tells a screen reader after each key, the focus staying on the key:
// results and what the solve stores, never each digit typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc_keys.h"

namespace {

using calctest::Session;
using Said = std::vector<std::string>;

// Keys pressed after a start that is no news: what the window announced for them, in order.
struct Row {
    const char* name;
    const char* start;
    const char* keys;
    Said said;
};

const Row rows[] = {
    {"digits say themselves", "", "1 2 . 5", {}},
    {"an operator leaves the display", "1 2", "+", {}},
    {"equals gives the sum", "1 2 + 3", "=", {"15"}},
    {"a function key gives its value", "8 1", "sqrt", {"9"}},
    {"a number typed after a result", "1 2 + 3 =", "7", {}},
    {"the sign of a typed number is heard", "4", "+/-", {"-4"}},
    {"CE clears the display", "4 5", "CE", {"0"}},
    {"pi shows its value", "", "pi", {"3.14159265358979"}},
    {"a store adds to its memory", "7", "M+1", {"Memory 1 = 7"}},
    {"a second store adds again", "7 M+1", "M+1", {"Memory 1 = 14"}},
    {"a recall shows the memory", "7 M+1 CA", "MR1", {"7"}},
    {"a clear empties the memory", "7 M+1", "Mc1", {"Memory 1 = 0"}},
    {"a clear of an empty memory is no news", "", "Mc1", {}},
    // "=" gives a result even where the display shows it already.
    {"equals after a square tells its value", "2 x2", "=", {"4"}},
    {"equals after a sine tells its value", "3 0 sin", "=", {"0.5"}},
    {"equals after equals tells the result again", "1 2 + 3 =", "=", {"15"}},
};

TEST(Spoken, EachKeyTellsWhatChangedAndNotTheDigitsTyped)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.press(row.start);
        s.d.shownNow.announced.clear();
        s.press(row.keys, calctest::Reach::Keyboard);  // CE lies below the window's edge
        EXPECT_EQ(s.d.announcements(), row.said);
    }
}

// The solve tells its caption on the formula line and each root it stored, by memory: the
// roots of T² - 4 are 2 and -2.
TEST(Spoken, TheSolveTellsItsCaptionAndTheRootsInTheirMemories)
{
    Session s;
    calctest::typeFormula(s, "T x2 - 4");
    s.d.shownNow.announced.clear();
    s.press("solve");
    const std::string text = s.k().engine.state().EntryText[1];
    // The display shows 0 before and after.
    EXPECT_EQ(s.d.announcements(), (Said{text + " 0 :   Ans T  from Mem  # 1 : 2 Ans.", "Memory 1 = 2", "Memory 2 = -2"}));
}

// "=" at a second T where f changed sign finds the root between and stores it quietly: the
// reader hears f at that T and where the root went (after T='s cleared display and prompt).
TEST(Spoken, ARootThatEqualsStoresIsTold)
{
    Session s;
    calctest::typeFormula(s, "T x2 - 4");
    s.press("T= 1 =");  // f(1) = -3
    s.d.shownNow.announced.clear();
    s.press("T= 3 =");  // f(3) = 5
    EXPECT_EQ(s.d.announcements(), (Said{"0", " Input T-value, end with = .", "5", "Memory 1 = 2"}));
}

// A root that lands on a memory showing 0 already is told all the same: the roots of T² - T are 1 and 0.
TEST(Spoken, ARootOfZeroIsTold)
{
    Session s;
    calctest::typeFormula(s, "T x2 - T");
    s.d.shownNow.announced.clear();
    s.press("solve");
    const Said& said = s.d.announcements();
    EXPECT_EQ(std::count(said.begin(), said.end(), "Memory 1 = 1") + std::count(said.begin(), said.end(), "Memory 2 = 1"), 1)
        << testing::PrintToString(said);
    EXPECT_EQ(std::count(said.begin(), said.end(), "Memory 1 = 0") + std::count(said.begin(), said.end(), "Memory 2 = 0"), 1)
        << testing::PrintToString(said);
}

// The keyboard's keys go through the same keys: 12+3= typed tells 15 once.
TEST(Spoken, TypedKeysTellTheResultOnce)
{
    Session s;
    s.d.keys(s.k(), "12+3=");
    EXPECT_EQ(s.d.announcements(), Said{"15"});
}

// The window's opening is no news.
TEST(Spoken, OpeningTellsNothing)
{
    Session s;
    EXPECT_EQ(s.d.announcements(), Said{});
}

}  // namespace
