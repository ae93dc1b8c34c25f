// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random key sequences through the engine's key handlers: whatever the order of the keys,
// nothing may crash, the display always reads as a number and the levels and the key log
// stay within their arrays; and clicked keys, replayed silently, give the value they gave.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

// Digits weigh more, so that numbers of several digits and long exponents occur.
const char* const Keys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "1", "0", "5",
    ".", "+/-", "Del", "exp", "+", "-", "=", "X", "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root",
    "(", "(", ")", ")", "CA", "CE", "Back",
    "%", "pi", "1/x", "x2", "x3", "sqrt", "cbrt", "sqrt(1-x2)", "sqrt(1+x2)", "area", "n!", "10^x", "e^x", "log", "ln",
    "Frac", "Oct", "sin", "cos", "tan", "ctn", "sec", "csc", "Hyp", "Arc", "D<>R", "Deg", "Rad",
};

// What a user clicks: the entry keys weigh more than above, so that they meet each other often.
const char* const ClickedKeys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "1", "0", "5", ".", ".", "+/-", "+/-", "Del", "Del",
    "exp", "exp", "+", "-", "=", "X", "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root", "(", ")", "CA",
    "CE", "CE", "Back", "Deg", "Rad",
    "%", "pi", "1/x", "x2", "x3", "sqrt", "cbrt", "area", "n!", "10^x", "e^x", "log", "ln", "Frac", "Oct",
    "sin", "cos", "tan", "ctn", "sec", "csc", "Hyp", "Arc", "D<>R",
};

// Keys that bring a value from elsewhere: memories and the clipboard, which hold the same values
// for a whole sequence (no store key), among the entry keys.
const char* const ValueKeys[] = {
    "MR1", "MR2", "MR3", "MR4", "Paste", "Paste", "1", "2", "5", "0", ".", "+/-", "Del", "exp", "+", "-", "=",
    "X", "/", "x^y", "(", ")", "CA", "CE", "Back", "Back", "%", "pi", "1/x", "x2", "sqrt", "n!", "sin", "Hyp",
};

// Plays `sequences` random sequences; with `silentState` the keys run as in a silent
// evaluation, where "=" goes on with a parenthesis open and nothing is recorded.
void playRandomKeys(unsigned seed, int sequences, int16_t silentState, std::span<const char* const> keyNames = Keys)
{
    std::mt19937 random(seed);
    testsupport::UniformInt<size_t> pick{0, keyNames.size() - 1};
    testsupport::UniformInt<int> length{1, 80};
    std::unique_ptr<calctest::Session> s;
    for (int sequence = 0; sequence < testsupport::actions(sequences); ++sequence) {
        // A fresh window now and then; in between CA starts each sequence.
        if (sequence % 200 == 0) {
            s = std::make_unique<calctest::Session>();
            calctest::state(s->k().engine).Memories[1] = 2.5;
            calctest::state(s->k().engine).Memories[2] = -7.0;
            calctest::state(s->k().engine).Memories[3] = 1e20;
            s->d.clipboard.text = "1,234";
        }
        calc::KavoCalc& k = s->k();
        calctest::state(k.engine).EqnState = calc::eqn::None;
        k.act(&calc::KeyEngine::Cancel_Click);
        calctest::state(k.engine).EqnState = silentState;
        s->d.dialogs.messages.clear();
        std::string keys;
        const int n = length(random);
        std::vector<int16_t> logBefore;
        std::string shownBefore;
        numeric::Variant startBefore;
        int paren = 0;
        for (int i = 0; i < n; ++i) {
            const std::string key = keyNames[pick(random)];
            keys += key + " ";
            logBefore = s->log();
            shownBefore = k.Readout.Caption();
            startBefore = k.engine.state().EntryStartValue[0];
            paren = k.engine.state().ParenLevel;
            calctest::press(k, {key}, calctest::Reach::Replay);
            const std::string shown = k.Readout.Caption();
            ASSERT_TRUE(numeric::CDbl(shown).has_value()) << '"' << shown << "\" after " << keys;
            ASSERT_GE(k.engine.state().ParenLevel, 0) << keys;
            ASSERT_LE(k.engine.state().ParenLevel, calc::MaxParenLevel) << keys;
            ASSERT_GE(k.engine.state().OrderCount, 0) << keys;
            ASSERT_LE(k.engine.state().OrderCount, calc::LogSlots) << keys;
        }
        if (silentState != calc::eqn::None)
            continue;
        // Back after a key that added one code to the log shows what was there before it.
        std::vector<int16_t> log = s->log();
        const bool oneMore = log.size() == logBefore.size() + 1 &&
                             std::equal(logBefore.begin(), logBefore.end(), log.begin()) &&
                             startBefore == k.engine.state().EntryStartValue[0];
        if (oneMore && sequence % 2 == 0) {
            calctest::press(k, {"Back"}, calctest::Reach::Keyboard);
            EXPECT_EQ(calctest::ungrouped(k.Readout.Caption()), calctest::ungrouped(shownBefore)) << keys << "Back";
            EXPECT_EQ(k.engine.state().ParenLevel, paren) << keys << "Back";
            EXPECT_EQ(s->log(), logBefore) << keys << "Back";
        }
        // The log the keys left replays to the display they left.
        const std::string shown = k.Readout.Caption();
        EXPECT_EQ(calctest::ungrouped(s->replay()), calctest::ungrouped(shown)) << keys;
    }
}

using Fuzz = testsupport::Seeded<>;

TEST_P(Fuzz, RandomKeySequencesKeepTheCalculatorSound) { playRandomKeys(GetParam(), 1200, 0); }

// The solver evaluates a formula by replaying its saved key log silently: whatever keys the
// user clicked, that replay must give the value the keys gave, both for the log the keys left
// and for that log ended by "=".
TEST_P(Fuzz, ASilentReplayOfClickedKeysGivesTheirValue)
{
    std::mt19937 random(GetParam());
    testsupport::UniformInt<size_t> pick{0, std::size(ClickedKeys) - 1};
    testsupport::UniformInt<int> length{1, 40};
    std::unique_ptr<calctest::Session> s;
    int differ = 0;
    for (int sequence = 0; sequence < testsupport::actions(1600) && differ < 10; ++sequence) {
        if (sequence % 200 == 0)
            s = std::make_unique<calctest::Session>();
        calc::KavoCalc& k = s->k();
        std::string keys;
        for (int i = length(random); i > 0; --i) {
            const std::string key = ClickedKeys[pick(random)];
            keys += key + " ";
            s->d.click(*calctest::findKey(k, key).button);
        }
        const std::vector<int16_t> log = s->log();
        const numeric::Variant start = k.engine.state().EntryStartValue[0];
        const std::string typed = k.Readout.Caption();
        // "=" starts a new log; the entry row it saves holds the log with "=" at its end.
        auto& equals = k.Operator[calc::op::Equals];
        const bool ended = equals.reachable() && k.engine.state().ParenLevel == 0;
        s->d.click(equals);
        std::vector<int16_t> endedLog = log;
        endedLog.push_back(calc::token::Equals);
        const std::string typedEnded = k.Readout.Caption();

        const auto check = [&](const std::vector<int16_t>& codes, const std::string& value, const char* what) {
            const std::string replayed = s->replaySilently(codes, start);
            if (calctest::ungrouped(replayed) != calctest::ungrouped(value)) {
                ++differ;
                ADD_FAILURE() << keys << what << "gave " << value << ", replayed " << replayed;
            }
        };
        check(log, typed, "");
        if (ended)
            check(endedLog, typedEnded, "= ");

        calctest::state(k.engine).EqnOpen = false;
        calctest::state(k.engine).EntryIndex = 0;
        calctest::state(k.engine).EqnState = calc::eqn::None;
        s->d.click(k.Cancel);
        s->d.dialogs.messages.clear();
    }
}

TEST_P(Fuzz, RandomKeySequencesDuringSilentEvaluation) { playRandomKeys(GetParam(), 400, calc::eqn::Silent); }

TEST_P(Fuzz, RecalledAndPastedValuesKeepTheCalculatorSound) { playRandomKeys(GetParam(), 800, 0, ValueKeys); }

// Typed keys run the window's key preparation before the key's own handler, whatever the
// state of the key's button: random typing keeps the same bounds, and the focus stays where it
// was, "+" alone taking it (Enter and Space press the focused key, which may move it).
TEST_P(Fuzz, RandomTypingKeepsTheCalculatorSound)
{
    const std::string typed = "0123456789012345678.+-=*xX/^sSpP%!(())bBdDcCnNe ";
    const int controls[] = {ui::keys::Backspace, 3, 22, ui::keys::Return};
    std::mt19937 random(GetParam());
    testsupport::UniformInt<size_t> pick{0, typed.size() + std::size(controls) - 1};
    calctest::Session s;
    calc::KavoCalc& k = s.k();
    s.d.clipboard.text = "-2.5";
    std::string keys;
    int changes = 0;
    for (int i = 0; i < testsupport::actions(8000); ++i) {
        const std::string before = k.Readout.Caption();
        const size_t at = pick(random);
        const int key = at < typed.size() ? typed[at] : controls[at - typed.size()];
        keys += key < 32 ? "^" + std::to_string(key) : std::string(1, static_cast<char>(key));
        if (keys.size() > 60)
            keys.erase(0, keys.size() - 60);
        const ui::Control* focused = k.ActiveControl();
        s.d.keyPress(k, key);
        s.d.dialogs.messages.clear();
        ASSERT_TRUE(numeric::CDbl(k.Readout.Caption()).has_value()) << '"' << k.Readout.Caption() << "\" after " << keys;
        ASSERT_GE(k.engine.state().ParenLevel, 0) << keys;
        ASSERT_LE(k.engine.state().ParenLevel, calc::MaxParenLevel) << keys;
        ASSERT_GE(k.engine.state().OrderCount, 0) << keys;
        ASSERT_LE(k.engine.state().OrderCount, calc::LogSlots) << keys;
        if (key == '+') {
            ASSERT_TRUE(k.Operator[calc::op::Plus].hasFocus()) << keys;
        } else if (key != ui::keys::Return && key != ui::keys::Space) {
            ASSERT_EQ(k.ActiveControl(), focused) << keys;
        }
        changes += k.Readout.Caption() != before ? 1 : 0;
        // Now and then the log the typing left must replay to the display it left.
        if (i % 97 == 96) {
            const std::string shown = k.Readout.Caption();
            EXPECT_EQ(calctest::ungrouped(s.replay()), calctest::ungrouped(shown)) << keys;
            s.d.dialogs.messages.clear();
            k.Operator[calc::op::Plus].SetFocus();
        }
    }
    EXPECT_GT(changes, 2000);  // the typing reached the keys
    EXPECT_FALSE(k.engine.state().CalcText[33].empty());  // and "=" filed a full history
}

INSTANTIATE_TEST_SUITE_P(Seeds, Fuzz, testsupport::seeds(), testsupport::seedName);

}  // namespace
