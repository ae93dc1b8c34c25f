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
#include "support/seeds.h"
#include "calc/engine_access.h"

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
    calctest::state(e).ParenLevel = calctest::state(a).ParenLevel;
    calctest::state(e).LevelSum = calctest::state(a).LevelSum;
    calctest::state(e).LevelAddend = calctest::state(a).LevelAddend;
    calctest::state(e).LevelPowLeft = calctest::state(a).LevelPowLeft;
    calctest::state(e).LevelPowRight = calctest::state(a).LevelPowRight;
    calctest::state(e).LevelAddLeft = calctest::state(a).LevelAddLeft;
    calctest::state(e).LevelTermCount = calctest::state(a).LevelTermCount;
    calctest::state(e).LevelInput = calctest::state(a).LevelInput;
    calctest::state(e).LevelAddOp = calctest::state(a).LevelAddOp;
    calctest::state(e).LevelShown = calctest::state(a).LevelShown;
    calctest::state(e).LevelPowOp = calctest::state(a).LevelPowOp;
    calctest::state(e).LevelLastOp = calctest::state(a).LevelLastOp;
    calctest::state(e).LevelAddIndex = calctest::state(a).LevelAddIndex;
    calctest::state(e).FuncShown = calctest::state(a).FuncShown;
    calctest::state(e).DecimalTyped = calctest::state(a).DecimalTyped;
    calctest::state(e).ValueLocked = calctest::state(a).ValueLocked;
    calctest::state(e).ExpEntry = calctest::state(a).ExpEntry;
    calctest::state(e).ArgValue = calctest::state(a).ArgValue;
    calctest::state(e).RecalledMemory = calctest::state(a).RecalledMemory;
    calctest::state(e).FormulaText = calctest::state(a).FormulaText;
    calctest::state(e).SavedReadout = calctest::state(a).SavedReadout;
    calctest::state(e).TokenCode = calctest::state(a).TokenCode;
    calctest::state(e).DispatchToken = calctest::state(a).DispatchToken;
    calctest::state(e).ReplayPos = calctest::state(a).ReplayPos;
    calctest::state(e).Replaying = calctest::state(a).Replaying;
    calctest::state(e).KeyCopy = calctest::state(a).KeyCopy;
    calctest::state(e).FractShown = calctest::state(a).FractShown;
    calctest::state(e).OctalShown = calctest::state(a).OctalShown;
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
        calctest::state(e).Order = calctest::state(after).Order;
        calctest::state(e).OrderCount = calctest::state(after).OrderCount;
        calctest::state(e).Recording = calctest::state(after).Recording;
        calctest::state(e).LastOrderIndex = calctest::state(after).LastOrderIndex;
        calctest::state(e).EntryStartValue[0] = calctest::state(after).EntryStartValue[0];
    }
    if (shows.evaluation) {
        calctest::state(e).EvalT = calctest::state(after).EvalT;
        calctest::state(e).EvalError = calctest::state(after).EvalError;
        calctest::state(e).DomainErrorCount = calctest::state(after).DomainErrorCount;
        calctest::state(e).EqnState = calctest::state(after).EqnState;
        const auto r = static_cast<size_t>(calctest::state(after).EntryIndex);
        calctest::state(e).EntryTable[r][calc::column::EqnState] = calctest::state(after).EntryTable[r][calc::column::EqnState];
    }
    if (shows.history) {
        calctest::state(e).CalcText = calctest::state(after).CalcText;
        calctest::state(e).CalcResult = calctest::state(after).CalcResult;
        calctest::state(e).CalcColor = calctest::state(after).CalcColor;
        calctest::state(e).CalcLog = calctest::state(after).CalcLog;
        calctest::state(e).ColorIndex = calctest::state(after).ColorIndex;
        calctest::state(e).ColorPending = calctest::state(after).ColorPending;
        e.cancels = after.cancels;
        calctest::state(e).ReviewEqn = calctest::state(after).ReviewEqn;
        calctest::state(e).EquationText = calctest::state(after).EquationText;
        calctest::state(e).EntryIndex = calctest::state(after).EntryIndex;
        calctest::state(e).LastEntry = calctest::state(after).LastEntry;
        calctest::state(e).InitialT = calctest::state(after).InitialT;
        calctest::state(e).TValueShown = calctest::state(after).TValueShown;
    }
    if (shows.setting) {
        calctest::state(e).DegreeMode = calctest::state(after).DegreeMode;
        calctest::state(e).HypOn = calctest::state(after).HypOn;
        calctest::state(e).ArcOn = calctest::state(after).ArcOn;
    }
    if (shows.workingRow) {
        calctest::state(e).EntryTable[calc::WorkingRow] = calctest::state(after).EntryTable[calc::WorkingRow];
        calctest::state(e).EntryText[calc::WorkingRow] = calctest::state(after).EntryText[calc::WorkingRow];
        calctest::state(e).EntryStartValue[calc::WorkingRow] = calctest::state(after).EntryStartValue[calc::WorkingRow];
        e.given = after.given;  // the curve on show, as the window tells the keys
    }
    takeShownFaces(calctest::face(e), calctest::face(after), shows.setting);
    if (shows.history)
        calctest::face(e).ScrForm = calctest::face(after).ScrForm;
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
        EXPECT_TRUE(calctest::state(k().engine).Memories == calctest::state(before).Memories) << what;
        if (!shows.setting) {
            EXPECT_TRUE(k().engine.keySetting() == before.keySetting()) << what;
        }
        EXPECT_EQ(calctest::state(k().engine).EqnOpen, calctest::state(before).EqnOpen) << what;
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
        EXPECT_EQ(k().Readout.Caption(), calctest::face(k().engine).Readout.Caption()) << what;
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
        EXPECT_EQ(calctest::state(w.engine).Order[static_cast<size_t>(calctest::state(before).OrderCount)], calctest::findKey(w, key).code) << key;
        EXPECT_TRUE(calctest::state(w.engine).Memories == calctest::state(before).Memories) << key;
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
        EXPECT_EQ(calctest::state(k().engine).HypOn, calctest::state(before).HypOn) << what;
        EXPECT_EQ(calctest::state(k().engine).ArcOn, calctest::state(before).ArcOn) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ActionRules, testsupport::seeds(), testsupport::seedName);

}  // namespace
