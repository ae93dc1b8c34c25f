// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copy puts the display's text on the clipboard exactly; Paste checks the clipboard's number,
// keeps it in a pool slot and records the slot, so that Back and replays find the same value.
#include <gtest/gtest.h>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calc::KavoCalc;

namespace {

const char* const NotNumeric = " Not Numeric or None ! ";
const char* const BeyondControl = " Beyond/Below Control   ! ";
const char* const PoolFull = " Sorry, 33 different numbers are pasted already. ";
const char* const PasteRefused = " Need Operating Sign or . . . after Numbers/Functions/Memories.";
using Codes = std::vector<int16_t>;

class Clipboard : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    // The clipboard holds the text, then Paste is pressed by the first route that reaches it.
    void paste(const std::string& text)
    {
        s.d.clipboard.text = text;
        s.press(std::vector<std::string>{"Paste"}, calctest::Reach::Keyboard);
    }
    Codes log() { return s.log(); }

    calctest::Session s;
};

}  // namespace

TEST_F(Clipboard, CopyPutsTheDisplayExactlyAndRecordsNothing)
{
    const struct {
        const char* keys;
        const char* text;
    } rows[] = {
        {"1234 + 0 =", "1,234."},
        {"2 . 5", "2.5"},
        {"5 +/-", "-5"},
        {"1 / 3 =", "0.333333333333333"},
    };
    for (const auto& r : rows) {
        calctest::Session t;
        t.press(r.keys);
        t.d.clipboard.text = "old";
        const Codes before = t.log();
        t.press("Copy");
        EXPECT_EQ(t.d.clipboard.text, r.text) << r.keys;
        EXPECT_EQ(t.display(), r.text) << r.keys;
        EXPECT_EQ(t.log(), before) << r.keys;
    }
}

TEST_F(Clipboard, PasteChecksTheTextAndShowsItAsAValue)
{
    const struct {
        const char* clipboard;
        const char* display;  // "" when refused
        std::vector<std::string> messages;
        double slot = 0;
    } rows[] = {
        {"2.5", "2.5", {}, 2.5},
        {"1,234", "1,234", {}, 1234},
        {"0.000", "0", {}, 0},
        {" -7\n", "-7", {}, -7},
        {"1E-5", "1E-5", {}, 1e-5},
        {"000000000000000000000000042.5", "42.5", {}, 42.5},  // too long to show whole
        {"abc", "", {NotNumeric}},
        {"", "", {NotNumeric}},
        {"12abc", "", {NotNumeric}},
        {"1E300", "", {BeyondControl}},
        {"-1E-300", "", {BeyondControl}},
        {"1E400", "", {NotNumeric}},  // no Double at all
    };
    for (const auto& r : rows) {
        calctest::Session t;
        t.d.clipboard.text = r.clipboard;
        t.press("Paste");
        EXPECT_EQ(t.messages(), r.messages) << r.clipboard;
        if (*r.display == '\0') {
            EXPECT_EQ(t.display(), "0") << r.clipboard;
            EXPECT_EQ(t.log(), (Codes{32, 41, 99})) << r.clipboard;
            EXPECT_EQ(t.k().engine.state().PastePool[1], calc::FreePasteSlot) << r.clipboard;
            continue;
        }
        EXPECT_EQ(t.display(), r.display) << r.clipboard;
        EXPECT_EQ(t.k().Readout.ForeColor(), calc::ink::Computed) << r.clipboard;
        EXPECT_EQ(t.log(), (Codes{32, 41, 99, 101})) << r.clipboard;
        EXPECT_EQ(t.k().engine.state().PastePool[1], r.slot) << r.clipboard;
        // The value goes on as an operand, and the log's replay gives it again.
        t.press("+ 1 =");
        EXPECT_EQ(calctest::ungrouped(t.display()), numeric::CStr(r.slot + 1)) << r.clipboard;
    }
}

// The sign key changes the sign a pasted number was copied with, a plus sign too: the display
// stays a number, and the log replays to it.
TEST_F(Clipboard, TheSignKeyChangesThePastedSign)
{
    const struct {
        const char* clipboard;
        const char* once;
        const char* twice;
    } rows[] = {
        {"+5", "-5", "5"},
        {"-2.5", "2.5", "-2.5"},
        {"+1,234", "-1,234", "1,234"},
        {"+1E-5", "-1E-5", "1E-5"},
    };
    for (const auto& r : rows) {
        calctest::Session t;
        t.d.clipboard.text = r.clipboard;
        t.press("Paste +/-");
        EXPECT_EQ(t.display(), r.once) << r.clipboard;
        EXPECT_EQ(numeric::CDbl(t.replay()), numeric::CDbl(r.once)) << r.clipboard;
        // A second change takes the first back: the pasted value again, in whatever form.
        t.press("+/-");
        EXPECT_EQ(numeric::CDbl(t.display()), numeric::CDbl(r.twice)) << r.clipboard;
    }
}

TEST_F(Clipboard, EqualValuesShareASlotAndNoOthers)
{
    // "1,234" and "1" read alike up to the comma, but they are different numbers.
    for (const char* text : {"2.5", "7", "2.50", "1,234", "1", "1234"}) {
        paste(text);
        s.press("CA");
        s.d.clipboard.text.clear();
    }
    EXPECT_EQ(k().engine.state().PastePool[1], 2.5);
    EXPECT_EQ(k().engine.state().PastePool[2], 7.0);
    EXPECT_EQ(k().engine.state().PastePool[3], 1234.0);
    EXPECT_EQ(k().engine.state().PastePool[4], 1.0);
    EXPECT_EQ(k().engine.state().PastePool[5], calc::FreePasteSlot);
    paste("1,234");
    EXPECT_EQ(log(), (Codes{32, 41, 99, 103}));
}

// A slot whose value neither the key log nor a saved formula holds any more is taken again.
TEST_F(Clipboard, ASlotNothingUsesIsTakenAgain)
{
    for (int i = 1; i <= calc::PasteSlots; ++i) {
        paste(std::to_string(i * 11));
        s.press("CA");
    }
    paste("5");
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    EXPECT_EQ(s.display(), "5");
    EXPECT_EQ(log(), (Codes{32, 41, 99, 101}));
    EXPECT_EQ(k().engine.state().PastePool[1], 5.0);
    for (int i = 2; i <= calc::PasteSlots; ++i)
        EXPECT_EQ(k().engine.state().PastePool[static_cast<size_t>(i)], i * 11.0) << i;
    // A value pasted before still finds its slot.
    s.press("X");
    paste("363");
    EXPECT_EQ(log(), (Codes{32, 41, 99, 101, 23, 133}));
    s.press("=");
    EXPECT_EQ(s.display(), "1,815.");  // 5 X 363
}

// Only when the log and the saved formulas hold 33 different pasted values is a paste refused.
TEST_F(Clipboard, ValuesInTheLogOrASavedFormulaKeepTheirSlots)
{
    paste("2.5");
    s.press("CA");
    const Codes formula = {32, 41, 99, 101, 23, 2, 22};  // 2.5 X 2 =
    calctest::saveRow(k(), 1, formula);
    calctest::state(k().engine).EntryTable[1][calc::column::EqnState] = calc::eqn::Complete;
    for (int i = 2; i <= calc::PasteSlots; ++i) {
        paste(std::to_string(i * 11));
        s.press("+");
    }
    ASSERT_EQ(s.messages(), std::vector<std::string>{});
    const Codes held = log();
    paste("5");
    EXPECT_EQ(s.messages(), std::vector<std::string>{PoolFull});
    EXPECT_EQ(log(), held);
    EXPECT_EQ(s.display(), "6,160.");  // 11 X (2 + ... + 33), the sum so far
    s.d.dialogs.messages.clear();
    paste("22");  // pooled already
    EXPECT_EQ(log().back(), 102);
    EXPECT_TRUE(s.messages().empty());
    // "=" ends the log: its values are free again, the saved formula's stays.
    s.press("=");
    EXPECT_EQ(s.display(), "6,182.");  // 6160 + 22
    paste("5");
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(log(), (Codes{32, 41, 99, 102}));
    EXPECT_EQ(k().engine.state().PastePool[1], 2.5);
    EXPECT_EQ(s.replaySilently(formula), "5");
}

// A reused slot tells two calculations apart in the history as their numbers do.
TEST_F(Clipboard, ACalculationWithAReusedSlotIsFiledAsAnother)
{
    paste("0.333331");
    s.press("X 3 =");
    for (int i = 2; i <= calc::PasteSlots; ++i) {
        paste(std::to_string(i * 11));
        s.press("CA");
    }
    paste("0.333332");
    ASSERT_EQ(log(), (Codes{32, 41, 99, 101}));
    s.press("X 3 =");
    EXPECT_EQ(k().engine.state().CalcText[1], " 0.33333 X 3 =");
    EXPECT_EQ(k().engine.state().CalcResult[1], "0.999996");
    EXPECT_EQ(k().engine.state().CalcResult[2], "0.999993");
}

// Back, the replay of a log and a saved formula take the value from the pool, not the clipboard.
TEST_F(Clipboard, BackAndReplaysTakeThePastedValueFromThePool)
{
    paste("4");
    s.press("X 3");
    s.d.clipboard.text = "9";
    s.press("Back Back");
    EXPECT_EQ(s.display(), "4");
    EXPECT_EQ(log(), (Codes{32, 41, 99, 101}));
    s.press("X 3 =");
    EXPECT_EQ(s.display(), "12");
    EXPECT_EQ(s.replaySilently({32, 41, 99, 101, 23, 2, 22}), "8");
    EXPECT_FALSE(k().engine.state().EvalError);
}

// Closing the window keeps the pool, as it keeps the memories: saved formulas still use it.
TEST_F(Clipboard, ThePoolOutlivesAClosedWindow)
{
    paste("2.5");
    s.d.closeBox(k());
    s.d.desktop.show(KavoCalc::Name);
    EXPECT_EQ(k().engine.state().PastePool[1], 2.5);
    EXPECT_EQ(s.replaySilently({32, 41, 99, 101, 23, 2, 22}), "5");
}

// After "=" the paste starts a new calculation whose log holds it: Back takes it back alone.
TEST_F(Clipboard, APasteAfterEqualsIsInTheNewLogAndSurvivesBack)
{
    s.press("2 + 3 =");
    paste("4");
    EXPECT_EQ(s.display(), "4");
    EXPECT_EQ(log(), (Codes{32, 41, 99, 101}));
    s.press("X 2 Back");
    EXPECT_EQ(s.display(), "4");
    s.press("5 =");
    EXPECT_EQ(s.display(), "20");
}

// A typed operand refuses the Paste key as it refuses the replay of its code, so Back and the
// replay agree with what the key did.
TEST_F(Clipboard, AHeldOperandRefusesThePasteAsItsReplayDoes)
{
    using calctest::Reach;
    const struct {
        const char* keys;
        const char* clipboard;
        const char* display;
        std::vector<std::string> messages;
        Reach paste;  // disabled with an operand held: only Ctrl+V reaches it
    } rows[] = {
        {"5", "7", "5", {PasteRefused}, Reach::Keyboard},
        {"5", "5", "5", {}, Reach::Keyboard},  // the same value shown: nothing to say
        {"4 sqrt", "9", "2", {PasteRefused}, Reach::Keyboard},
        {"2 +", "9", "9", {}, Reach::Click},  // after an operator the paste is the next operand
    };
    for (const auto& r : rows) {
        calctest::Session t;
        t.press(r.keys);
        t.d.clipboard.text = r.clipboard;
        EXPECT_EQ(t.press(std::vector<std::string>{"Paste"}, Reach::Keyboard), r.paste) << r.keys;
        EXPECT_EQ(t.display(), r.display) << r.keys;
        EXPECT_EQ(t.messages(), r.messages) << r.keys;
        EXPECT_EQ(t.log().back(), 101) << r.keys;
        t.d.dialogs.messages.clear();
        EXPECT_EQ(t.replay(), r.display) << r.keys << " replayed";
        EXPECT_EQ(t.messages(), r.messages) << r.keys << " replayed";
    }
}
