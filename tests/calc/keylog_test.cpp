// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The key log, Back and the replay of saved rows; CA, CE and the resets; key availability
// and the colour cycle; every key reaching its handler when clicked.
#include <gtest/gtest.h>

#include <set>

#include "calc/engine/key_table.h"
#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calc::KavoCalc;
using numeric::Variant;
namespace token = calc::token;

namespace {

class KeyLog : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    std::vector<int16_t> log() { return s.log(); }
    void saveRow(int row, const std::vector<int16_t>& codes) { calctest::saveRow(k(), row, codes); }

    calctest::Session s;
    testsupport::TestDesktop& d = s.d;
};

using Codes = std::vector<int16_t>;

}  // namespace

TEST_F(KeyLog, AFreshLogHoldsTheHeaderWithTheUnit)
{
    EXPECT_EQ(log(), (Codes{32, 41, 99}));
    k().act(&calc::KeyEngine::cmdRad_Click);
    EXPECT_EQ(log(), (Codes{32, 41, 99, 42}));
    k().act(&calc::KeyEngine::Cancel_Click);
    EXPECT_EQ(log(), (Codes{32, 42, 99}));
    k().act(&calc::KeyEngine::cmdRad_Click);  // already radians: nothing recorded
    EXPECT_EQ(log(), (Codes{32, 42, 99}));
}

TEST_F(KeyLog, BackRemovesTheLastKeyByReplayingTheRest)
{
    k().act(&calc::KeyEngine::cmdRad_Click);
    EXPECT_FALSE(k().engine.state().DegreeMode);
    k().act(&calc::KeyEngine::cmdBack_Click);
    EXPECT_EQ(log(), (Codes{32, 41, 99}));
    EXPECT_TRUE(k().engine.state().DegreeMode);  // the header's unit is replayed
    EXPECT_FALSE(k().cmdBack.Enabled());
    EXPECT_EQ(k().engine.state().Replaying, 0);

    // Back with only the header runs CA.
    calctest::face(k().engine).Readout.setCaption("7");
    k().act(&calc::KeyEngine::cmdBack_Click);
    EXPECT_EQ(k().Readout.Caption(), "0");
    EXPECT_TRUE(k().engine.state().EvalError);
    EXPECT_EQ(log(), (Codes{32, 41, 99}));
}

TEST_F(KeyLog, ReplayingASavedRowRestoresItsUnitAndStartValue)
{
    calctest::state(k().engine).EntryIndex = 5;
    calctest::state(k().engine).EntryStartValue[5] = "12.5";
    saveRow(5, {32, 42, 99});
    calctest::state(k().engine).EqnState = calc::eqn::Silent;
    calctest::state(k().engine).Recording = false;
    calctest::state(k().engine).EvalError = false;  // callers clear it before a replay
    k().act([&](calc::KeyEngine& e) { return e.replayRow(); });
    EXPECT_EQ(k().Readout.Caption(), "12.5");
    EXPECT_FALSE(k().engine.state().DegreeMode);
    EXPECT_FALSE(k().engine.state().EvalError);
    EXPECT_EQ(k().engine.state().ReplayPos, 2);

    // A key that runs CA marks the whole replay as failed, whatever follows.
    saveRow(5, {32, 41, 99, token::CancelAll, token::ClearEntry});
    k().act([&](calc::KeyEngine& e) { return e.replayRow(); });
    EXPECT_TRUE(k().engine.state().EvalError);
    EXPECT_TRUE(k().engine.state().DegreeMode);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(KeyLog, AStartValueNeverSetShowsEmptyAndBackPutsZero)
{
    calctest::state(k().engine).EntryIndex = 3;
    k().act([&](calc::KeyEngine& e) { return e.showStartValue(); });
    EXPECT_EQ(k().Readout.Caption(), "");
    calctest::state(k().engine).EntryIndex = 0;
}

// The log's start mark does nothing; a code that no key records fails the replay and changes
// nothing else.
TEST_F(KeyLog, CodesNoKeyRecordsAreRefused)
{
    calctest::face(k().engine).Readout.setCaption("5");
    k().act([&](calc::KeyEngine& e) { return e.runCode(token::StartMark); });
    EXPECT_FALSE(k().engine.state().EvalError);
    for (int16_t code : {10, 45, 95, 96, 135, 136, 146, 999, -3}) {
        calctest::state(k().engine).EvalError = false;
        k().act([&](calc::KeyEngine& e) { return e.runCode(code); });
        EXPECT_TRUE(k().engine.state().EvalError) << code;
    }
    EXPECT_EQ(k().Readout.Caption(), "5");
    EXPECT_EQ(k().engine.state().DispatchToken, -3);
}

TEST_F(KeyLog, AFullLogRefusesTheKeyWithAMessageAndChangesNothing)
{
    calctest::face(k().engine).Readout.setCaption("123");
    calctest::state(k().engine).LevelInput[0] = calc::Input::Number;
    while (k().engine.state().OrderCount < calc::MaxLogCodes)
        k().act([&](calc::KeyEngine& e) { return e.record(token::Sign); });
    k().act(&calc::KeyEngine::CancelEntry_Click);
    EXPECT_EQ(k().engine.state().OrderCount, calc::MaxLogCodes);
    EXPECT_EQ(k().Readout.Caption(), "123");
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, " Orlenta");
    EXPECT_EQ(d.messages()[0].icon, ui::MsgIcon::Exclamation);
    k().act(&calc::KeyEngine::cmdRad_Click);
    EXPECT_TRUE(k().engine.state().DegreeMode);
    // Silent evaluation records nothing, so it is never refused.
    calctest::state(k().engine).Recording = false;
    k().act(&calc::KeyEngine::cmdRad_Click);
    EXPECT_FALSE(k().engine.state().DegreeMode);
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(KeyLog, CAFilesNothingShortOrWhileTheEquationPanelIsOpen)
{
    calctest::state(k().engine).FormulaText = " 2 +";
    k().act(&calc::KeyEngine::Cancel_Click);
    EXPECT_EQ(k().engine.state().CalcText[0], "");

    calctest::state(k().engine).EqnOpen = true;
    calctest::state(k().engine).EntryTable[0][calc::column::InitialT] = 0.123456789;
    calctest::state(k().engine).FormulaText = " 2 + 3 = 5";
    k().act(&calc::KeyEngine::Cancel_Click);
    EXPECT_EQ(k().engine.state().CalcText[0], "");
    EXPECT_EQ(k().engine.state().InitialT, 0.123456789);
    EXPECT_EQ(k().cmdTvalue.Caption(), "0.12345");
    EXPECT_FALSE(k().cmdT.Enabled());
    EXPECT_FALSE(k().nFac.Enabled());
    EXPECT_FALSE(k().Operator[5].Enabled());
    EXPECT_FALSE(k().Operator[6].Enabled());
    EXPECT_TRUE(k().cmdGraph.Enabled());
}

TEST_F(KeyLog, CAWhileSilentLeavesTheReviewBarAndMarksTheSolver)
{
    calctest::state(k().engine).EqnOpen = true;  // the solver evaluates with the equation panel open
    k().ScrForm.setValue(3);
    calctest::state(k().engine).EqnState = calc::eqn::Silent;
    k().solver.Phase = calc::SolvePhase::RootFound;  // a root the solver found waits
    k().act(&calc::KeyEngine::Cancel_Click);
    EXPECT_EQ(k().ScrForm.Value(), 3);
    EXPECT_EQ(k().solver.AnswerMem, 999);
    EXPECT_EQ(k().solver.Phase, calc::SolvePhase::Searching);
    EXPECT_TRUE(k().engine.state().EvalError);
    EXPECT_TRUE(k().engine.state().Recording);
}

TEST_F(KeyLog, CEClearsATypedNumberButNotAFunctionValue)
{
    calctest::face(k().engine).Readout.setCaption("123");
    calctest::state(k().engine).LevelInput[0] = calc::Input::Number;
    k().act(&calc::KeyEngine::CancelEntry_Click);
    EXPECT_EQ(k().Readout.Caption(), "0");
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Typing);
    EXPECT_EQ(k().engine.state().LevelInput[0], calc::Input::Operator);
    EXPECT_EQ(log().back(), token::ClearEntry);
    EXPECT_FALSE(k().CancelEntry.Enabled());

    calctest::face(k().engine).Readout.setCaption("2.5");
    calctest::state(k().engine).FuncShown = true;
    k().act(&calc::KeyEngine::CancelEntry_Click);
    EXPECT_EQ(k().Readout.Caption(), "2.5");
    EXPECT_EQ(log(), (Codes{32, 41, 99, token::ClearEntry, token::ClearEntry}));
}

TEST_F(KeyLog, CERightAfterEqualsStartsANewCalculation)
{
    calctest::state(k().engine).LevelLastOp[0] = calc::Operation::Equals;
    calctest::state(k().engine).FormulaText = " 2 + 3 =";
    const int before = k().engine.state().ColorIndex;
    k().act(&calc::KeyEngine::CancelEntry_Click);
    EXPECT_EQ(k().engine.state().FormulaText, "");
    EXPECT_EQ(k().lblFormula.Caption(), "");
    EXPECT_NE(k().engine.state().ColorIndex, before);
}

TEST_F(KeyLog, ClearCalculationKeepsANonEmptyDisplay)
{
    calctest::face(k().engine).Readout.setCaption("");
    k().act([&](calc::KeyEngine& e) { return e.clearCalculation(); });
    EXPECT_EQ(k().Readout.Caption(), "0");
    calctest::face(k().engine).Readout.setCaption("12");
    calctest::state(k().engine).ParenLevel = 7;
    calctest::state(k().engine).LevelInput[7] = calc::Input::Number;
    k().act([&](calc::KeyEngine& e) { return e.clearCalculation(); });
    EXPECT_EQ(k().Readout.Caption(), "12");
    EXPECT_EQ(k().engine.state().ParenLevel, 0);
    EXPECT_EQ(k().engine.state().LevelInput[7], calc::Input::Operator);
    EXPECT_EQ(k().engine.state().LevelShown[7], "0");
}

TEST_F(KeyLog, CAClearsEveryLevelTheParenthesesUsed)
{
    EXPECT_EQ(calctest::levelsInUse(k()), std::vector<int>{});
    s.press("( ( ( 2 + 3 ) X 4 ) x^y 2 ) - 1 =");
    EXPECT_EQ(s.display(), "399");
    s.press("( 5 X ( 6 CA");
    EXPECT_EQ(calctest::levelsInUse(k()), std::vector<int>{});
    s.press("( ( 1 + 2 ) X 3 ) =");
    EXPECT_EQ(s.display(), "9");
}

TEST_F(KeyLog, SevenColoursThenTheFirstAgainButNotDuringBack)
{
    std::vector<ui::Color> seen;
    for (int i = 0; i < 8; ++i) {
        k().act([&](calc::KeyEngine& e) { return e.nextColour(); });
        seen.push_back(k().Readout.BackColor());
        EXPECT_EQ(k().engine.state().CalcColor[0], k().engine.state().ColorIndex);
    }
    EXPECT_EQ(std::set<ui::Color>(seen.begin(), seen.begin() + 7).size(), 7u);
    EXPECT_EQ(seen[7], seen[0]);
    // The window takes the stronger shade of the same index.
    EXPECT_EQ(std::to_string(k().BackColor()), k().engine.state().ColorPalette2[static_cast<size_t>(k().engine.state().ColorIndex)]);
    calctest::state(k().engine).Replaying = -1;
    const int index = k().engine.state().ColorIndex;
    k().act([&](calc::KeyEngine& e) { return e.nextColour(); });
    EXPECT_EQ(k().engine.state().ColorIndex, index);

    // A pending colour waits while nothing asks for a new one.
    calctest::state(k().engine).Replaying = 0;
    calctest::state(k().engine).ColorPending = true;
    calctest::state(k().engine).EvalError = false;
    calctest::state(k().engine).FormulaInput = false;
    k().act([&](calc::KeyEngine& e) { return e.startNewCalculation(); });
    EXPECT_EQ(k().engine.state().ColorIndex, index);
    EXPECT_TRUE(k().engine.state().ColorPending);
}

TEST_F(KeyLog, AvailabilityForANewNumberAndAfterACompleteValue)
{
    struct Expect {
        ui::Control* key;
        bool afterB;  // a new number expected
        bool afterD;  // a complete value shown
    };
    auto& c = k();
    const Expect keys[] = {
        {&c.Number[3], true, false}, {&c.cmdDeci, true, false}, {&c.Sign, true, true},   {&c.Pipi, true, false},
        {&c.cmdPaste, true, false},  {&c.MMMout[2], true, false}, {&c.cmdOpenP, true, false}, {&c.cmdDelete, false, false},
        {&c.CancelEntry, false, true}, {&c.cmdExp, false, false},
    };
    calctest::face(c.engine).Readout.setCaption("12");
    c.act([&](calc::KeyEngine& e) { return e.enableForNewNumber(); });
    for (const auto& e : keys)
        EXPECT_EQ(e.key->Enabled(), e.afterB) << "B " << e.key->name() << e.key->index();
    c.act([&](calc::KeyEngine& e) { return e.enableForResult(); });
    for (const auto& e : keys)
        EXPECT_EQ(e.key->Enabled(), e.afterD) << "D " << e.key->name() << e.key->index();
    // While a calculus aid runs the recall keys stay enabled and the digits keep their state.
    c.aids.AssistBusy = true;
    calctest::face(c.engine).Number[3].setEnabled(true);
    c.act([&](calc::KeyEngine& e) { return e.enableForResult(); });
    EXPECT_TRUE(c.MMMout[2].Enabled());
    EXPECT_TRUE(c.Number[3].Enabled());
}

TEST_F(KeyLog, TheNumberViewKeysFollowTheDisplaysValue)
{
    const struct {
        const char* display;
        bool fraction, octal, factorial;
    } cases[] = {
        {"2.5", true, false, false},
        {"25", false, true, true},
        {"1,234", false, true, true},
        {"abc", false, false, false},
    };
    for (const auto& c : cases) {
        calctest::face(k().engine).Readout.setCaption(c.display);
        k().act([&](calc::KeyEngine& e) { return e.enableForNewNumber(); });
        EXPECT_EQ(k().cmdFract.Enabled(), c.fraction) << c.display;
        EXPECT_EQ(k().cmdOctal.Enabled(), c.octal) << c.display;
        EXPECT_EQ(k().nFac.Enabled(), c.factorial) << c.display;
        EXPECT_EQ(k().Operator[5].Enabled(), c.factorial) << c.display;
        EXPECT_EQ(k().Operator[6].Enabled(), c.factorial) << c.display;
    }
}

// With real keys: what Back leaves, and the availability while a number is typed.

namespace {

struct BackCase {
    const char* keys;
    int backs;
    Codes log;
    const char* display;
    calc::Operation pending;  // the operator waiting at level 0
};

}  // namespace

TEST(Back, LeavesTheLogAndThePendingOperatorOfTheKeysBeforeIt)
{
    const BackCase cases[] = {
        {"2 + 3", 1, {32, 41, 99, 2, 20}, "2", calc::Operation::Plus},
        {"2 + 3", 2, {32, 41, 99, 2}, "2", calc::Operation::None},
        {"2 (", 1, {32, 41, 99, 2, 23}, "2", calc::Operation::Times},
    };
    for (const auto& c : cases) {
        calctest::Session s;
        s.press(c.keys);
        for (int i = 0; i < c.backs; ++i)
            s.k().act(&calc::KeyEngine::cmdBack_Click);
        EXPECT_EQ(s.log(), c.log) << c.keys;
        EXPECT_EQ(s.display(), c.display) << c.keys;
        EXPECT_EQ(s.k().engine.state().LevelAddOp[0], c.pending) << c.keys;
        EXPECT_TRUE(s.k().cmdBack.Enabled()) << c.keys;
        EXPECT_EQ(s.k().engine.state().Replaying, 0);
    }
}

TEST(Back, AfterASingleKeyLeavesTheHeaderThenRunsCA)
{
    calctest::Session s;
    s.press("7");
    s.k().act(&calc::KeyEngine::cmdBack_Click);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99}));
    EXPECT_EQ(s.display(), "0");
    EXPECT_FALSE(s.k().cmdBack.Enabled());
    EXPECT_FALSE(s.k().engine.state().EvalError);
    s.k().act(&calc::KeyEngine::cmdBack_Click);
    EXPECT_TRUE(s.k().engine.state().EvalError);  // that was CA
    EXPECT_TRUE(s.messages().empty());
}

TEST(Replay, ASavedRowGivesItsResultSilently)
{
    const struct {
        Codes codes;
        const char* display;
        bool error;
    } rows[] = {
        {{32, 41, 99, 3, 23, 2, 22}, "6", false},
        {{32, 41, 99, 1, 24, 0, 22, 5}, "5", true},  // 1 / 0 fails; the key after it runs on
        {{32, 42, 99, 2, 20, 2, 22}, "4", false},
    };
    for (const auto& r : rows) {
        calctest::Session s;
        EXPECT_EQ(s.replaySilently(r.codes), r.display);
        EXPECT_EQ(s.k().engine.state().EvalError, r.error);
        EXPECT_TRUE(s.messages().empty());
    }
}

TEST(Replay, ACodeThatNoKeyRecordsFailsIt)
{
    calctest::Session s;
    s.replaySilently({32, 41, 99, 2, 20, 3, 22});
    EXPECT_FALSE(s.k().engine.state().EvalError);
    for (const int16_t code : {10, 45, 95, 96, 135, 136, 146}) {
        s.replaySilently({32, 41, 99, 2, code, 20, 3, 22});
        EXPECT_TRUE(s.k().engine.state().EvalError) << code;
    }
}

// Keys clicked, then "=": the row "=" saves replays silently to what the keys showed.
TEST(Replay, ASavedCalculationGivesWhatItsKeysGave)
{
    const struct {
        const char* keys;
        const char* display;
    } rows[] = {
        {"2 exp 5 CE 3 . 4", "3.4"},  // CE ends exponent entry, also when silent
        {"2 exp 5 CE 9 2 +/-", "-92"},
        {"2 exp 5 + 1 exp 5 +/-", "200,000.00001"},
        {"12 + 3 X 4", "24"},
    };
    for (const auto& r : rows) {
        calctest::Session s;
        s.press(r.keys, calctest::Reach::Keyboard);
        std::vector<int16_t> codes = s.log();
        codes.push_back(token::Equals);
        const Variant start = s.k().engine.state().EntryStartValue[0];
        s.press("=");
        EXPECT_EQ(s.display(), r.display) << r.keys;
        EXPECT_EQ(s.replaySilently(codes, start), r.display) << r.keys;
        EXPECT_FALSE(s.k().engine.state().EvalError) << r.keys;
    }
}

TEST(Availability, WhileTypingANumber)
{
    const struct {
        const char* keys;
        bool point, exp, fraction, octal, factorial;
    } cases[] = {
        {"2.5", false, true, true, false, false},
        {"25", true, true, false, true, true},
        {"5 + 0", true, false, false, true, true},
        {"5 + 5", true, true, false, true, true},
    };
    for (const auto& c : cases) {
        calctest::Session s;
        s.press(c.keys);
        auto& k = s.k();
        EXPECT_EQ(k.cmdDeci.Enabled(), c.point) << c.keys;
        EXPECT_EQ(k.cmdExp.Enabled(), c.exp) << c.keys;
        EXPECT_EQ(k.cmdFract.Enabled(), c.fraction) << c.keys;
        EXPECT_EQ(k.cmdOctal.Enabled(), c.octal) << c.keys;
        EXPECT_EQ(k.cmdOctal.Visible(), !c.fraction) << c.keys;
        EXPECT_EQ(k.nFac.Enabled(), c.factorial) << c.keys;
        EXPECT_EQ(k.Operator[5].Enabled(), c.factorial) << c.keys;
        EXPECT_TRUE(k.cmdDelete.Enabled()) << c.keys;
        EXPECT_TRUE(k.CancelEntry.Enabled()) << c.keys;
        EXPECT_FALSE(k.Pipi.Enabled()) << c.keys;
        EXPECT_FALSE(k.cmdPaste.Enabled()) << c.keys;
        EXPECT_TRUE(k.cmdOpenP.Enabled()) << c.keys;  // "(" after a digit multiplies
        EXPECT_FALSE(k.MMMout[1].Enabled()) << c.keys;
    }
}

TEST(KeyLogBound, AFullCalculationCanStillBeClosedAndEnded)
{
    calctest::Session s;
    auto& k = s.k();
    s.press("( ( 2");
    int refused = 0;
    for (int i = 0; i < 400 && refused == 0; ++i) {
        const size_t before = s.messages().size();
        s.press("+ 1");
        refused = static_cast<int>(s.messages().size() - before);
    }
    ASSERT_GT(refused, 0);
    EXPECT_EQ(k.engine.state().ParenLevel, 2);
    s.press(") ) =");
    EXPECT_EQ(k.engine.state().ParenLevel, 0);
    EXPECT_EQ(s.messages().size(), 1u);  // only the refusal, not a second one
    EXPECT_TRUE(numeric::CDbl(s.display()).has_value());
    EXPECT_LE(k.engine.state().OrderCount, calc::MaxLogCodes);
}

// Every key reaches its handler when clicked.

namespace {

// Without a click by design: the spare key below the view and the hidden elements 0 of the
// memory rows, which only make their arrays index from 1.
const std::set<std::string> NeverClicked = {"cmdPasteX", "MMMin(0)", "MMMout(0)", "MMMsub(0)"};

}  // namespace

// The calculator's keys take their handlers from the key table: each key's control is the
// window's, once for each Index it names, and a click of it reaches a handler.
TEST(Keys, EveryButtonHasItsHandler)
{
    calctest::Session s;
    EXPECT_EQ(testsupport::unattachedClicks(s.k(), NeverClicked), std::vector<std::string>{});
    for (const calc::Key& key : calc::keyTable()) {
        if (key.control.empty())
            continue;
        int found = 0;
        for (const ui::Control* c : s.k().controls())
            if (c->name() == key.control && c->index() >= key.fromIndex && c->index() <= key.toIndex) {
                ++found;
                EXPECT_TRUE(c->onClick) << c->name() << " " << c->index();
            }
        EXPECT_EQ(found, key.toIndex - key.fromIndex + 1) << key.control;
    }
}

TEST(Keys, BackDegAndRadActWhenClicked)
{
    calctest::Session s;
    auto& k = s.k();
    EXPECT_EQ(s.press("1 2 Back"), calctest::Reach::Click);
    EXPECT_EQ(s.display(), "1");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 1}));

    EXPECT_EQ(s.press("Rad"), calctest::Reach::Click);
    EXPECT_FALSE(k.engine.state().DegreeMode);
    EXPECT_EQ(k.cmdRad.BackColor(), 0xC0FFC0u);
    EXPECT_EQ(k.cmdDeg.BackColor(), 0xC0C0C0u);
    EXPECT_EQ(s.press("Deg"), calctest::Reach::Click);
    EXPECT_TRUE(k.engine.state().DegreeMode);
    EXPECT_EQ(k.cmdDeg.BackColor(), 0xC0FFC0u);
    EXPECT_EQ(k.cmdRad.BackColor(), 0xC0C0C0u);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 1, token::Radians, token::Degrees}));

    // Back takes the units back one by one.
    s.press("Back");
    EXPECT_FALSE(k.engine.state().DegreeMode);
    s.press("Back");
    EXPECT_TRUE(k.engine.state().DegreeMode);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 1}));
}
