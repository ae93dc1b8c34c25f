// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory bank: store adds, clear one, clear all behind its question, recall as a key of
// the log with its refusal, the rows and their colours, and the store pair other code uses.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"

using calc::KavoCalc;
using numeric::Variant;

namespace {

const char* const RecallRefused = " Need Operating Sign or . . . after Numbers/Functions/Memories.";
using Codes = std::vector<int16_t>;
// The rows' colours by memory number mod 7.
const ui::Color RowColours[7] = {0xCCCCCC, 0x9999FF, 0x88BBFF, 0x99FFFF, 0xBBFFBB, 0xFFFFAA, 0xFFBBBB};

class Memory : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    // Scrolls the list as a user does so that a row shows memory m, and returns that row.
    size_t rowOf(int m)
    {
        if (m <= 4) {
            s.d.scroll(k().scrMem, 0);
            return static_cast<size_t>(m);
        }
        s.d.scroll(k().scrMem, m - 4);
        return 4;
    }
    void store(int m) { s.d.click(k().MMMin[rowOf(m)]); }
    void clear(int m) { s.d.click(k().MMMsub[rowOf(m)]); }
    void recall(int m) { s.d.click(k().MMMout[rowOf(m)]); }

    calctest::Session s;
};

}  // namespace

TEST_F(Memory, StoreAddsTheDisplayAndClearThenStoreReplaces)
{
    s.press("2");
    store(5);
    s.press("CA 3");
    store(5);
    EXPECT_EQ(k().engine.state().Memories[5], 5.0);
    EXPECT_EQ(k().MMMout[4].Caption(), "5");
    EXPECT_EQ(k().MMMin[4].Caption(), "5");
    clear(5);
    EXPECT_EQ(k().engine.state().Memories[5].type(), Variant::Type::Integer);
    EXPECT_EQ(k().MMMout[4].Caption(), "0");
    store(5);
    EXPECT_EQ(k().engine.state().Memories[5], 3.0);
    // Neither key records nor touches the display.
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 3}));
    EXPECT_EQ(s.display(), "3");
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

TEST_F(Memory, StoreReadsTheDisplayByTheFullConversionAndSizesTheRow)
{
    const struct {
        const char* keys;
        const char* display;
        const char* row;
        double size;
    } rows[] = {
        {"1234.5", "1,234.5", "1234.5", 12},
        {"1234567.25", "1,234,567.25", "1234567.25", 10},
        {"123456789", "123,456,789", "123456789", 12},
        {"5 +/-", "-5", "-5", 12},
        {"1 / 4 =", "0.25", "0.25", 12},
    };
    for (const auto& r : rows) {
        calctest::Session t;
        t.press(r.keys);
        ASSERT_EQ(t.display(), r.display) << r.keys;
        t.d.click(t.k().MMMin[1]);
        EXPECT_EQ(t.k().MMMout[1].Caption(), r.row) << r.keys;
        EXPECT_EQ(t.k().MMMout[1].font().Size, r.size) << r.keys;
        EXPECT_EQ(t.k().engine.state().Memories[1], *numeric::CDbl(r.row)) << r.keys;
    }
}

// The store has no test of its own in the key's course; it refuses what would break the memory.
TEST_F(Memory, StoreRefusesATextThatIsNoNumberAndASumBeyondTheDoubleRange)
{
    calctest::state(k().engine).Memories[1] = 1.5e308;
    calctest::face(k().engine).Readout.setCaption("1E+308");
    s.d.click(k().MMMin[1]);
    EXPECT_EQ(k().engine.state().Memories[1], 1.5e308);
    calctest::face(k().engine).Readout.setCaption("1.5E+");
    s.d.click(k().MMMin[2]);
    EXPECT_EQ(k().engine.state().Memories[2], 0);
    EXPECT_EQ(s.messages(),
              (std::vector<std::string>{" Sorry, Over Limit of this Calculator. ", " Not Numeric or None ! "}));
    calctest::face(k().engine).Readout.setCaption("");
    s.d.click(k().MMMin[2]);  // an empty display adds nothing, silently
    EXPECT_EQ(k().engine.state().Memories[2], 0);
    EXPECT_EQ(s.messages().size(), 2u);
}

TEST_F(Memory, TheRowsShowFourMemoriesTheHigherAboveInTheirColours)
{
    for (int m = 1; m <= calc::MemoryCount; ++m)
        calctest::state(k().engine).Memories[static_cast<size_t>(m)] = m * 10;
    for (int v : {1, 0, 4, 13, 29}) {
        s.d.scroll(k().scrMem, v);
        for (int i = 1; i <= 4; ++i) {
            const int m = v + i;
            const auto row = static_cast<size_t>(i);
            EXPECT_EQ(k().MMMin[row].Caption(), std::to_string(m)) << v;
            EXPECT_EQ(k().MMMout[row].Caption(), std::to_string(m * 10)) << v;
            EXPECT_EQ(k().MMMin[row].BackColor(), RowColours[m % 7]) << m;
            EXPECT_EQ(k().MMMsub[row].BackColor(), RowColours[m % 7]) << m;
            if (i < 4) {
                EXPECT_LT(k().MMMout[row + 1].Top(), k().MMMout[row].Top()) << "the higher memory above";
            }
        }
    }
    // At the top end Index 4 addresses memory 33.
    s.d.scroll(k().scrMem, 29);
    s.press("CA 1");
    s.d.click(k().MMMin[4]);
    EXPECT_EQ(k().engine.state().Memories[33], 331.0);
}

TEST_F(Memory, ClearAllAsksOnlyWhenAMemoryHoldsAValueAndActsOnYes)
{
    // Nothing to clear: no question, the list only goes back to memories 1 to 4.
    s.d.scroll(k().scrMem, 12);
    s.d.click(k().MMMclear);
    EXPECT_EQ(s.d.messages().size(), 0u);
    EXPECT_EQ(k().scrMem.Value(), 0);
    EXPECT_EQ(k().MMMin[1].Caption(), "1");

    s.press("7");
    store(20);
    s.d.dialogs.answers.push_back(ui::MsgResult::No);
    s.d.click(k().MMMclear);
    ASSERT_EQ(s.d.messages().size(), 1u);
    const ui::Message& asked = s.d.messages()[0];
    EXPECT_EQ(asked.text, "    Clear All Memories ?  ");
    EXPECT_EQ(asked.title, " Orlenta ");
    EXPECT_EQ(asked.icon, ui::MsgIcon::None);
    EXPECT_EQ(asked.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(k().engine.state().Memories[20], 7.0);
    EXPECT_EQ(k().scrMem.Value(), 0);

    s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    s.d.click(k().MMMclear);
    for (int m = 1; m <= calc::MemoryCount; ++m)
        EXPECT_EQ(k().engine.state().Memories[static_cast<size_t>(m)], 0) << m;
    EXPECT_EQ(k().MMMout[4].Caption(), "0");
    EXPECT_EQ(s.display(), "7");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 7}));
}

// Recall rows: memory 1 holds 5 and memory 2 holds 7 before the keys; Back and a replay of
// the log give the display again (checkRow).
TEST(MemoryRecall, RowsGiveTheirDisplayAndMessages)
{
    using calctest::Reach;
    const calctest::Row rows[] = {
        {"5 M+1 CA MR1", "5"},
        {"5 M+1 CA MR1 + 2 =", "7"},
        {"5 M+1 CA 2 + MR1 =", "7"},
        {"5 M+1 CA 2 X MR1 - MR1 =", "5"},
        // A memory holding 0 after an operator: the display becomes 0.
        {"12 + MR2", "0"},
        // Typed digits refuse the recall; the same value shown says nothing.
        {"7 M+1 CA 5 MR1", "5", std::nullopt, {RecallRefused}, Reach::Replay},
        {"5 M+1 CA 5 MR1", "5", std::nullopt, {}, Reach::Replay},
        {"5 M+1 CA 4 sqrt MR1", "2", std::nullopt, {RecallRefused}, Reach::Replay},
    };
    for (const calctest::Row& row : rows)
        calctest::checkRow(row);
}

TEST_F(Memory, RecallRecordsItsCodeAlsoWhenRefused)
{
    s.press("9");
    store(5);
    s.press("CA");
    recall(5);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 65}));
    EXPECT_EQ(k().engine.state().RecalledMemory, 5);
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Computed);
    s.press("+ 3");
    k().act(&calc::KeyEngine::MMMout_Click, 4);  // disabled now: only code reaches it
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 65, 20, 3, 65}));
    EXPECT_EQ(s.display(), "3");
    EXPECT_EQ(s.messages(), std::vector<std::string>{RecallRefused});
}

// After "=" the recall starts a new calculation, and its code is in the new log: Back and a
// replay rebuild it with the memory's value, not the result of "=".
TEST_F(Memory, ARecallAfterEqualsIsInTheNewLogAndSurvivesBack)
{
    s.press("4");
    store(1);
    s.press("CA 2 + 3 =");
    ASSERT_EQ(s.display(), "5");
    recall(1);
    EXPECT_EQ(s.display(), "4");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 61}));
    s.press("X 2 Back");
    EXPECT_EQ(s.display(), "4");
    s.press("3 =");
    EXPECT_EQ(s.display(), "12");
    s.press("CA 2 + 3 =");
    recall(1);
    s.press("Back");  // takes the recall back to the cleared start of its calculation
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99}));
}

TEST_F(Memory, TheReplayScrollsARowToTheMemoryAndRecallsIt)
{
    const struct {
        int16_t code;
        int scroll, row;
    } rows[] = {{61, 0, 1}, {64, 0, 4}, {65, 1, 4}, {91, 27, 4}, {92, 29, 3}, {93, 29, 4}};
    for (const auto& r : rows) {
        calctest::Session t;
        const int m = r.code - 60;
        calctest::state(t.k().engine).Memories[static_cast<size_t>(m)] = m + 0.5;
        EXPECT_EQ(t.replaySilently({32, 41, 99, r.code, 20, 1, 22}), numeric::CStr(m + 1.5)) << r.code;
        EXPECT_FALSE(t.k().engine.state().EvalError) << r.code;
        EXPECT_EQ(t.k().scrMem.Value(), r.scroll) << r.code;
        EXPECT_EQ(t.k().MMMin[static_cast<size_t>(r.row)].Caption(), std::to_string(m)) << r.code;
    }
}

// The solver and the aids store a value: the display shows it, a row is scrolled to the memory,
// then "c" and the number key of that row.
TEST_F(Memory, TheStorePairOfOtherCodeChangesNothingButTheMemory)
{
    s.press("2 + 3");
    calctest::state(k().engine).EvalError = false;
    const Codes log = s.log();
    for (int m : {1, 4, 5, 17, 32, 33}) {
        calctest::state(k().engine).Memories[static_cast<size_t>(m)] = 99.0;
        calctest::face(k().engine).Readout.setCaption("1,234.5");
        const int v = m <= 4 ? 0 : m - 4;
        const int index = m <= 4 ? m : 4;
        k().scrMem.setValue(v);
        k().act(&calc::KeyEngine::MMMsub_Click, index);
        k().act(&calc::KeyEngine::MMMin_Click, index);
        EXPECT_EQ(k().engine.state().Memories[static_cast<size_t>(m)], 1234.5) << m;
        EXPECT_EQ(k().engine.state().ArgValue, (v + 4) % 7) << m;
        EXPECT_EQ(k().scrMem.Value(), v) << m;
    }
    EXPECT_EQ(s.log(), log);
    EXPECT_EQ(s.display(), "1,234.5");
    EXPECT_FALSE(k().engine.state().EvalError);
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// A random user of the memories, the clipboard and the keyboard: after every action the rows
// show their memories, the pool holds distinct values in range and the display is a number.
using MemoryRandomUser = testsupport::Seeded<>;

TEST_P(MemoryRandomUser, KeepsRowsPoolAndDisplaySound)
{
    calctest::Session s;
    KavoCalc& k = s.k();
    std::mt19937 random(GetParam());
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const clipboardTexts[] = {"2.5", "7", "1,234", "-0.5", "abc", "", "1E300", "0.000", "1E-7", "42"};
    // With Ctrl+C (3) and Ctrl+V (22), Backspace, Enter and characters of no key.
    const std::string typed = "0123456789.+-*/=xSPBCn()%!#e \b\r\x03\x16\x16";
    const char* const clicked[] = {"1", "2", "7", "+", "X", "/", "=", "CA", "Back", "Copy", "Paste"};
    std::set<std::string> seen;
    for (int step = 0; step < testsupport::actions(3000); ++step) {
        std::string what;
        const int row = 1 + pick(4);
        switch (pick(9)) {
        case 0:
            what = "store " + std::to_string(row);
            s.d.click(k.MMMin[static_cast<size_t>(row)]);
            break;
        case 1:
            what = "clear " + std::to_string(row);
            s.d.click(k.MMMsub[static_cast<size_t>(row)]);
            break;
        case 2:
            what = "recall " + std::to_string(row);
            s.d.click(k.MMMout[static_cast<size_t>(row)]);
            break;
        case 3:
            what = "scroll";
            s.d.scroll(k.scrMem, pick(30));
            break;
        case 4:
            what = "clear all";
            s.d.dialogs.answers.push_back(pick(3) == 0 ? ui::MsgResult::Yes : ui::MsgResult::No);
            s.d.click(k.MMMclear);
            s.d.dialogs.answers.clear();
            break;
        case 5:
            s.d.clipboard.text = clipboardTexts[pick(static_cast<int>(std::size(clipboardTexts)))];
            what = "clipboard " + s.d.clipboard.text;
            break;
        case 6: {
            const auto at = static_cast<size_t>(pick(static_cast<int>(typed.size())));
            const int key = static_cast<unsigned char>(typed[at]);
            what = "type " + std::to_string(key);
            const ui::Control* focused = k.ActiveControl();
            ui::input::keyPress(k, key);
            // Only "+" moves the focus, and a key that leaves the focused one unavailable: to a
            // key in view that throws nothing away. Enter and Space press the focused key.
            if (key == '+') {
                EXPECT_TRUE(k.Operator[0].hasFocus()) << what;
            } else if (focused && !focused->reachable()) {
                ASSERT_NE(k.ActiveControl(), nullptr) << what;
                EXPECT_TRUE(k.ActiveControl()->inView() && !k.ActiveControl()->destructive()) << what;
            } else if (key != ui::keys::Return && key != ui::keys::Space) {
                EXPECT_EQ(k.ActiveControl(), focused) << what;
            }
            break;
        }
        default:
            what = clicked[pick(static_cast<int>(std::size(clicked)))];
            calctest::press(k, {what}, calctest::Reach::Keyboard);
            break;
        }
        const std::string at = "step " + std::to_string(step) + ": " + what;
        ASSERT_TRUE(numeric::CDbl(k.Readout.Caption()).has_value()) << at << " shows " << k.Readout.Caption();
        ASSERT_GE(k.engine.state().OrderCount, 3) << at;
        ASSERT_LE(k.engine.state().OrderCount, calc::MaxLogCodes) << at;
        const int v = k.scrMem.Value();
        ASSERT_GE(v, 0) << at;
        ASSERT_LE(v, 29) << at;
        for (int i = 1; i <= 4; ++i) {
            const auto r = static_cast<size_t>(i);
            const int m = v + i;
            const Variant& value = k.engine.state().Memories[static_cast<size_t>(m)];
            ASSERT_TRUE(value.isNumber() && std::isfinite(value.number())) << at << " M" << m;
            const std::string text = value.toString();
            ASSERT_EQ(k.MMMin[r].Caption(), std::to_string(m)) << at;
            ASSERT_EQ(k.MMMout[r].Caption(), text) << at;
            ASSERT_EQ(k.MMMout[r].font().Size, text.size() < 10 ? 12 : 10) << at;
            ASSERT_EQ(k.MMMin[r].BackColor(), RowColours[m % 7]) << at;
            ASSERT_EQ(k.MMMsub[r].BackColor(), RowColours[m % 7]) << at;
        }
        std::set<double> pooled;
        for (int p = 1; p <= calc::PasteSlots; ++p) {
            const double x = k.engine.state().PastePool[static_cast<size_t>(p)].number();
            if (x == calc::FreePasteSlot)
                continue;
            ASSERT_LE(std::abs(x), 1e295) << at;
            ASSERT_TRUE(pooled.insert(x).second) << at << " slot " << p << " repeats " << x;
        }
        for (const std::string& m : s.messages())
            seen.insert(m);
        s.d.dialogs.messages.clear();
    }
    const std::set<std::string> allowed = {
        RecallRefused,
        " Not Numeric or None ! ",
        " Beyond/Below Control   ! ",
        "    Clear All Memories ?  ",
        " Need Operating Sign or . . . after Functions or Memories.",
        " Need Operating Sign or . . . after (  ).",
        " Decimal Point is working arleady.",
        " Decimal Point is not working for memories or calculated values.",
        // Of the other keys the keyboard reaches.
        "   ' ( ' is still open !! ",
        "  ' (  ) ' is not opened or closed fully. ",
        " 0 or Positive Integer Only !!!",
        " Need Operating Sign or . . . after memories or calculated values.",
        " Need Operating Sign.",
        "% not work this case ",
        "Can't divide by zero",
        "Can not divide by zero . ",  // by ")"
        "Sorry, Not Available !! ",   // a product or quotient beyond 10^308
        "Need Operating Sign or ... after numbers or ... ",
        // n! of 171 and more, and beyond 123,456,789.
        "Sorry, Not Available for conti. calc..\r\nBut  Factorial Value is :",
        "Sorry, Really need it ?? ",
    };
    for (const std::string& m : seen)
        EXPECT_EQ(allowed.count(m), 1u) << '"' << m << '"';
    EXPECT_GE(seen.size(), 5u);  // the user met the refusals, not only the happy paths
}

INSTANTIATE_TEST_SUITE_P(Seeds, MemoryRandomUser, testsupport::seeds(), testsupport::seedName);
