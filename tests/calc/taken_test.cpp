// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memories and saved rows another copy of the program changed, taken into the open calculator:
// the memory rows show them, the review stays on the entry the user was looking at, and what
// must not change under the user's hands is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "kept/merge.h"
#include "support/kept_fields.h"

namespace {

using calc::KavoCalc;
using calctest::Session;

using testsupport::keptRecordOf;
using testsupport::takeKept;
using testsupport::withOthersFields;

}  // namespace

TEST(TakenFromAnotherCopy, AMemoryShowsOnItsRowAndStoreAddsToIt)
{
    Session s, other;
    KavoCalc& k = s.k();
    s.press("5 M+2 CA");
    other.press("3 M+2");
    ui::Control* const focus = k.ActiveControl();
    s.d.shownNow.announced.clear();

    takeKept(k, withOthersFields(k, other.k(), {"memory 2"}));
    EXPECT_EQ(k.MMMout[2].Caption(), "3");
    EXPECT_EQ(k.MMMout[1].Caption(), "0");
    EXPECT_EQ(s.d.announcements(), std::vector<std::string>{"Memory 2 = 3"});
    EXPECT_EQ(k.ActiveControl(), focus);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_TRUE(k.keptFieldsInUse().empty());

    s.press("4 M+2");
    EXPECT_EQ(k.MMMout[2].Caption(), "7");
    s.press("CA MR2 X 2 =");
    EXPECT_EQ(s.display(), "14");
    EXPECT_TRUE(s.messages().empty());
}

// A formula the other copy saved comes first in the list: the one under review moves to the
// second place, and T= goes on with it (2 X T at 3 is 6; T + 1 there would be 4).
TEST(TakenFromAnotherCopy, TheReviewStaysOnTheFormulaItShowed)
{
    Session s, other;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "2 X T");
    calctest::typeFormula(other, "T + 1");
    ASSERT_EQ(k.ScrForm.Value(), 1);
    const std::string shownFormula = s.formula();

    kept::Tree record = keptRecordOf(k);
    const kept::Tree theirs = keptRecordOf(other.k());
    for (const char* key : {"EntryTable", "EntryText", "EntryStartValue"}) {
        record[key][2] = record[key][1];
        record[key][1] = theirs[key][1];
    }
    takeKept(k, record);
    EXPECT_EQ(k.ScrForm.Value(), 2);
    EXPECT_EQ(k.txtScroll.Text(), "2");
    EXPECT_EQ(s.formula(), shownFormula);
    EXPECT_TRUE(s.messages().empty());

    s.press("T= 3 =");
    EXPECT_EQ(s.display(), "6");
    s.d.scroll(k.ScrForm, 1);
    s.press("T= 3 =");
    EXPECT_EQ(s.display(), "4");
    EXPECT_TRUE(s.messages().empty());
}

// The same in the history: the calculation under review keeps its place in the user's eyes.
TEST(TakenFromAnotherCopy, TheReviewStaysOnTheCalculationItShowed)
{
    Session s, other;
    KavoCalc& k = s.k();
    s.press("2 + 3 = CA");
    other.press("7 X 6 =");
    s.d.scroll(k.ScrForm, 1);
    ASSERT_EQ(s.display(), "5");

    kept::Tree record = keptRecordOf(k);
    const kept::Tree theirs = keptRecordOf(other.k());
    for (const char* key : {"CalcText", "CalcResult", "CalcColor", "CalcLog"}) {
        record[key][2] = record[key][1];
        record[key][1] = theirs[key][1];
    }
    takeKept(k, record);
    EXPECT_EQ(k.ScrForm.Value(), 2);
    EXPECT_EQ(s.display(), "5");
    EXPECT_EQ(s.formula(), " 2 + 3 =");
    s.d.scroll(k.ScrForm, 1);
    EXPECT_EQ(s.display(), "42");
    EXPECT_EQ(s.formula(), " 7 X 6 =");
    EXPECT_TRUE(s.messages().empty());
}

// What the user has in hand that a take would change under them: the pasted value the
// calculation replays, the saved formula a value of T being typed goes to.
TEST(TakenFromAnotherCopy, WhatTheWorkInHandUsesIsInUse)
{
    Session s;
    KavoCalc& k = s.k();
    s.d.clipboard.text = "7";
    s.press("2 + Paste");
    EXPECT_EQ(k.keptFieldsInUse(), std::vector<std::string>{"pasted value 1"});
    s.press("= CA");
    EXPECT_TRUE(k.keptFieldsInUse().empty());

    calctest::typeFormula(s, "2 X T");
    EXPECT_TRUE(k.keptFieldsInUse().empty());
    s.press("T= 3");
    EXPECT_EQ(k.keptFieldsInUse(), std::vector<std::string>{"formula"});
    s.press("=");
    EXPECT_TRUE(k.keptFieldsInUse().empty());
}

// A solve works on a copy of the whole state, which then becomes the window's: meanwhile
// every field is in use.
TEST(TakenFromAnotherCopy, EverythingIsInUseWhileASolveWorks)
{
    Session s;
    KavoCalc& k = s.k();
    calctest::typeFormula(s, "T x2 - 2");
    s.d.worker.hold = true;
    s.press("solve");
    ASSERT_TRUE(k.working());
    const std::vector<std::string> inUse = k.keptFieldsInUse();
    const kept::Shape shape = KavoCalc::keptShape();
    EXPECT_EQ(inUse.size(), shape.fields.size() + shape.lists.size());
    for (const char* name : {"memory 1", "memory 33", "pasted value 33", "calculation", "formula", "quartic's coefficients"})
        EXPECT_NE(std::find(inUse.begin(), inUse.end(), name), inUse.end()) << name;
    s.d.worker.release();
    EXPECT_FALSE(k.working());
    EXPECT_TRUE(k.keptFieldsInUse().empty());
}
