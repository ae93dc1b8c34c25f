// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The actions that work on a copy of the user's work, or replay it, change only what they show:
// calcu shows f at T, a formula key refused for T's stand-in is played again where it works,
// Back replays the log, a look at the graph page leaves the user's setting. On random states
// the whole engine after the action is the engine before it with only those parts taken over.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"

namespace {

using calc::Face;
using calc::KavoCalc;
using calc::KeyEngine;
using calctest::Session;

// The parts of the user's work an action may show anew.
struct Shows {
    bool calculation = true;  // the levels, the entry in hand and the formula line's text
    bool log = true;          // the key log being typed
    bool evaluation = true;   // T's stand-in, the failure flag, the equation state
    bool history = false;     // a CA files a finished calculation and scrolls the review
    bool setting = false;     // Back takes back a unit key, Hyp or Arc with the key it undoes
    bool workingRow = false;  // the graph page loads the gallery's curves into the working row
};

void takeCalculation(KeyEngine& e, const KeyEngine& a)
{
    calctest::state(e).ParenLevel = a.state().ParenLevel;
    calctest::state(e).LevelSum = a.state().LevelSum;
    calctest::state(e).LevelAddend = a.state().LevelAddend;
    calctest::state(e).LevelPowLeft = a.state().LevelPowLeft;
    calctest::state(e).LevelPowRight = a.state().LevelPowRight;
    calctest::state(e).LevelAddLeft = a.state().LevelAddLeft;
    calctest::state(e).LevelTermCount = a.state().LevelTermCount;
    calctest::state(e).LevelInput = a.state().LevelInput;
    calctest::state(e).LevelAddOp = a.state().LevelAddOp;
    calctest::state(e).LevelShown = a.state().LevelShown;
    calctest::state(e).LevelPowOp = a.state().LevelPowOp;
    calctest::state(e).LevelLastOp = a.state().LevelLastOp;
    calctest::state(e).LevelAddIndex = a.state().LevelAddIndex;
    calctest::state(e).FuncShown = a.state().FuncShown;
    calctest::state(e).DecimalTyped = a.state().DecimalTyped;
    calctest::state(e).ValueLocked = a.state().ValueLocked;
    calctest::state(e).ExpEntry = a.state().ExpEntry;
    calctest::state(e).ArgValue = a.state().ArgValue;
    calctest::state(e).RecalledMemory = a.state().RecalledMemory;
    calctest::state(e).FormulaText = a.state().FormulaText;
    calctest::state(e).FormulaNumbers = a.state().FormulaNumbers;
    calctest::state(e).SavedReadout = a.state().SavedReadout;
    calctest::state(e).TokenCode = a.state().TokenCode;
    calctest::state(e).DispatchToken = a.state().DispatchToken;
    calctest::state(e).ReplayPos = a.state().ReplayPos;
    calctest::state(e).Replaying = a.state().Replaying;
    calctest::state(e).KeyCopy = a.state().KeyCopy;
    calctest::state(e).FractShown = a.state().FractShown;
    calctest::state(e).OctalShown = a.state().OctalShown;
}

// The faces an action shows anew: every key's look but the angle unit's, Hyp's and Arc's, and
// of the memory rows only whether they take clicks; the memory list stays where it is.
void takeShownFaces(calc::KeypadFace& e, const calc::KeypadFace& a, bool setting)
{
    const calc::KeypadFace kept = e;
    e = a;
    e.scrMem = kept.scrMem;
    if (!setting) {
        e.cmdDeg = kept.cmdDeg;
        e.cmdRad = kept.cmdRad;
        e.cmdHyp = kept.cmdHyp;
        e.cmdArc = kept.cmdArc;
        e.frameRD = kept.frameRD;
    }
    for (size_t i = 0; i < e.MMMin.size(); ++i) {
        for (auto row : {&calc::KeypadFace::MMMin, &calc::KeypadFace::MMMout, &calc::KeypadFace::MMMsub}) {
            Face& f = (e.*row)[i];
            const bool enabled = f.Enabled();
            f = (kept.*row)[i];
            f.setEnabled(enabled);
        }
    }
}

KeyEngine expected(const KeyEngine& before, const KeyEngine& after, const Shows& shows)
{
    KeyEngine e = before;
    if (shows.calculation)
        takeCalculation(e, after);
    if (shows.log) {
        calctest::state(e).Order = after.state().Order;
        calctest::state(e).OrderCount = after.state().OrderCount;
        calctest::state(e).Recording = after.state().Recording;
        calctest::state(e).LastOrderIndex = after.state().LastOrderIndex;
        calctest::state(e).EntryStartValue[0] = after.state().EntryStartValue[0];
    }
    if (shows.evaluation) {
        calctest::state(e).EvalT = after.state().EvalT;
        calctest::state(e).EvalError = after.state().EvalError;
        calctest::state(e).DomainErrorCount = after.state().DomainErrorCount;
        calctest::state(e).EqnState = after.state().EqnState;
        const auto r = static_cast<size_t>(after.state().EntryIndex);
        calctest::state(e).EntryTable[r][calc::column::EqnState] = after.state().EntryTable[r][calc::column::EqnState];
    }
    if (shows.history) {
        calctest::state(e).CalcText = after.state().CalcText;
        calctest::state(e).CalcResult = after.state().CalcResult;
        calctest::state(e).CalcColor = after.state().CalcColor;
        calctest::state(e).CalcLog = after.state().CalcLog;
        calctest::state(e).CalcNumbers = after.state().CalcNumbers;
        calctest::state(e).ColorIndex = after.state().ColorIndex;
        calctest::state(e).ColorPending = after.state().ColorPending;
        calctest::state(e).ReviewEqn = after.state().ReviewEqn;
        calctest::state(e).EquationText = after.state().EquationText;
        calctest::state(e).EntryIndex = after.state().EntryIndex;
        calctest::state(e).LastEntry = after.state().LastEntry;
        calctest::state(e).InitialT = after.state().InitialT;
        calctest::state(e).TValueShown = after.state().TValueShown;
    }
    if (shows.setting) {
        calctest::state(e).DegreeMode = after.state().DegreeMode;
        calctest::state(e).HypOn = after.state().HypOn;
        calctest::state(e).ArcOn = after.state().ArcOn;
    }
    if (shows.workingRow) {
        calctest::state(e).EntryTable[calc::WorkingRow] = after.state().EntryTable[calc::WorkingRow];
        calctest::state(e).EntryText[calc::WorkingRow] = after.state().EntryText[calc::WorkingRow];
        calctest::state(e).EntryStartValue[calc::WorkingRow] = after.state().EntryStartValue[calc::WorkingRow];
        e.setWindowFacts(calctest::facts(after));  // the curve on show, as the window tells the keys
    }
    takeShownFaces(calctest::face(e), after.faces(), shows.setting);
    if (shows.history)
        calctest::face(e).ScrForm = after.faces().ScrForm;
    return e;
}

// Keys a user may leave the calculator with: a calculation in hand, open parentheses, an
// armed Hyp or Arc, the other angle unit, memories stored, a review scrolled.
const char* const UserKeys[] = {"1", "2", "7", ".", "+", "-", "X", "/", "(", ")", "sin", "cos", "x2", "sqrt", "1/x",
                                "M+1", "M+2", "M+3", "MR1", "Hyp", "Arc", "Rad", "Deg", "+/-", "CA", "=", "pi", "ln"};
const char* const Formulas[] = {"T x2 - 2", "( T x2 - 2 ) sqrt + T sin / T", "T ln X T", "1 / ( T - 3 )", "T e^x - 5"};

class ActionRules : public ::testing::TestWithParam<unsigned> {
protected:
    // A saved formula in the seed's angle unit, then the user's own keys.
    std::string userState(int keys, bool panelClosed = false)
    {
        session = std::make_unique<Session>();
        std::string typed = random() % 2 ? "Rad " : "Deg ";
        typed += "Eqn Y=f(T) " + std::string(Formulas[random() % std::size(Formulas)]) + " = ";
        if (panelClosed)
            typed += "Eqn ";
        for (int n = 0; n < keys; ++n)
            typed += std::string(UserKeys[random() % std::size(UserKeys)]) + " ";
        s().press(typed, calctest::Reach::Replay);
        s().d.dialogs.messages.clear();
        return typed;
    }

    void expectOnly(const KeyEngine& before, const Shows& shows, const std::string& what)
    {
        EXPECT_TRUE(k().engine == expected(before, k().engine, shows)) << what;
        // The memories, the history's formulas and the setting, spelt out for a failure's sake.
        EXPECT_TRUE(k().engine.state().Memories == before.state().Memories) << what;
        if (!shows.setting) {
            EXPECT_TRUE(k().engine.keySetting() == before.keySetting()) << what;
        }
        EXPECT_EQ(k().engine.state().EqnOpen, before.state().EqnOpen) << what;
    }

    Session& s() { return *session; }
    KavoCalc& k() { return session->k(); }

    std::mt19937 random{GetParam()};
    std::unique_ptr<Session> session;
};

TEST_P(ActionRules, CalcuShowsFAtTAndLeavesTheRest)
{
    int shown = 0;
    for (int round = 0; round < 10; ++round) {
        const std::string what = userState(static_cast<int>(random() % 4));
        if (!k().cmdTcalcu.Enabled() || !k().cmdTcalcu.Visible())
            continue;
        ++shown;
        const KeyEngine before = k().engine;
        s().press("calcu");
        expectOnly(before, Shows{}, what + "calcu");
        EXPECT_EQ(k().Readout.Caption(), k().engine.faces().Readout.Caption()) << what;
    }
    EXPECT_GT(shown, 0);
}

TEST_P(ActionRules, BackReplaysTheWorkInHandAndLeavesTheRest)
{
    int replayed = 0;
    for (int round = 0; round < 6; ++round) {
        const std::string what = userState(1 + static_cast<int>(random() % 12));
        if (!k().cmdBack.Enabled())
            continue;
        ++replayed;
        const KeyEngine before = k().engine;
        s().press("Back");
        expectOnly(before, Shows{.setting = true}, what + "Back");
    }
    EXPECT_GT(replayed, 0);
}

TEST_P(ActionRules, AFormulaKeyRefusedForTsStandInIsPlayedWhereItWorks)
{
    // At T = 1, the stand-in, ln and 1/x of T - 1 are refused; elsewhere they work.
    const char* const refused[] = {"ln", "1/x", "log"};
    for (const char* key : refused) {
        Session fresh;
        std::mt19937 r{GetParam()};
        fresh.press(r() % 2 ? "Rad M+1 CA" : "Deg 7 M+2 CA");
        fresh.press("Eqn Y=f(T) ( T - 1 )");
        const KeyEngine before = fresh.k().engine;
        fresh.press(key);
        KavoCalc& w = fresh.k();
        EXPECT_TRUE(w.engine == expected(before, w.engine, Shows{})) << key;
        EXPECT_EQ(w.engine.state().Order[static_cast<size_t>(before.state().OrderCount)], calctest::findKey(w, key).code) << key;
        EXPECT_TRUE(w.engine.state().Memories == before.state().Memories) << key;
    }
}

TEST_P(ActionRules, ALookAtTheGraphLeavesTheUsersSetting)
{
    for (int round = 0; round < 4; ++round) {
        const std::string what = userState(static_cast<int>(random() % 8), round % 2 == 1);
        const KeyEngine before = k().engine;
        s().d.click(k().cmdGraph);
        s().d.click(k().cmdExitGraph);
        s().d.dialogs.messages.clear();
        // The page clears the calculation in hand (CA) and shows the entry it drew.
        expectOnly(before, Shows{.history = true, .workingRow = true}, what + "Graph");
        EXPECT_EQ(k().engine.state().HypOn, before.state().HypOn) << what;
        EXPECT_EQ(k().engine.state().ArcOn, before.state().ArcOn) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ActionRules, testsupport::seeds(), testsupport::seedName);

}  // namespace
