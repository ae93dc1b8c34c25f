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
#include "engine_access.h"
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
    e.ParenLevel = a.ParenLevel;
    e.LevelSum = a.LevelSum;
    e.LevelAddend = a.LevelAddend;
    e.LevelPowLeft = a.LevelPowLeft;
    e.LevelPowRight = a.LevelPowRight;
    e.LevelAddLeft = a.LevelAddLeft;
    e.LevelTermCount = a.LevelTermCount;
    e.LevelInput = a.LevelInput;
    e.LevelAddOp = a.LevelAddOp;
    e.LevelShown = a.LevelShown;
    e.LevelPowOp = a.LevelPowOp;
    e.LevelLastOp = a.LevelLastOp;
    e.LevelAddIndex = a.LevelAddIndex;
    e.FuncShown = a.FuncShown;
    e.DecimalTyped = a.DecimalTyped;
    e.ValueLocked = a.ValueLocked;
    e.ExpEntry = a.ExpEntry;
    e.ArgValue = a.ArgValue;
    e.RecalledMemory = a.RecalledMemory;
    e.FormulaText = a.FormulaText;
    e.SavedReadout = a.SavedReadout;
    e.TokenCode = a.TokenCode;
    e.DispatchToken = a.DispatchToken;
    e.ReplayPos = a.ReplayPos;
    e.Replaying = a.Replaying;
    e.KeyCopy = a.KeyCopy;
    e.FractShown = a.FractShown;
    e.OctalShown = a.OctalShown;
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
        e.Order = after.Order;
        e.OrderCount = after.OrderCount;
        e.Recording = after.Recording;
        e.LastOrderIndex = after.LastOrderIndex;
        e.EntryStartValue[0] = after.EntryStartValue[0];
    }
    if (shows.evaluation) {
        e.EvalT = after.EvalT;
        e.EvalError = after.EvalError;
        e.DomainErrorCount = after.DomainErrorCount;
        e.EqnState = after.EqnState;
        const auto r = static_cast<size_t>(after.EntryIndex);
        e.EntryTable[r][calc::column::EqnState] = after.EntryTable[r][calc::column::EqnState];
    }
    if (shows.history) {
        e.CalcText = after.CalcText;
        e.CalcResult = after.CalcResult;
        e.CalcColor = after.CalcColor;
        e.CalcLog = after.CalcLog;
        e.ColorIndex = after.ColorIndex;
        e.ColorPending = after.ColorPending;
        e.ReviewEqn = after.ReviewEqn;
        e.EquationText = after.EquationText;
        e.EntryIndex = after.EntryIndex;
        e.LastEntry = after.LastEntry;
        e.InitialT = after.InitialT;
        e.TValueShown = after.TValueShown;
    }
    if (shows.setting) {
        e.DegreeMode = after.DegreeMode;
        e.HypOn = after.HypOn;
        e.ArcOn = after.ArcOn;
    }
    if (shows.workingRow) {
        e.EntryTable[calc::WorkingRow] = after.EntryTable[calc::WorkingRow];
        e.EntryText[calc::WorkingRow] = after.EntryText[calc::WorkingRow];
        e.EntryStartValue[calc::WorkingRow] = after.EntryStartValue[calc::WorkingRow];
        e.setWindowFacts(calctest::facts(after));  // the curve on show, as the window tells the keys
    }
    takeShownFaces(e.face, after.face, shows.setting);
    if (shows.history)
        e.face.ScrForm = after.face.ScrForm;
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
        EXPECT_TRUE(k().engine.Memories == before.Memories) << what;
        if (!shows.setting) {
            EXPECT_TRUE(k().engine.keySetting() == before.keySetting()) << what;
        }
        EXPECT_EQ(k().engine.EqnOpen, before.EqnOpen) << what;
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
        EXPECT_EQ(k().Readout.Caption(), k().engine.face.Readout.Caption()) << what;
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
        EXPECT_EQ(w.engine.Order[static_cast<size_t>(before.OrderCount)], calctest::findKey(w, key).code) << key;
        EXPECT_TRUE(w.engine.Memories == before.Memories) << key;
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
        EXPECT_EQ(k().engine.HypOn, before.HypOn) << what;
        EXPECT_EQ(k().engine.ArcOn, before.ArcOn) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ActionRules, testsupport::seeds(), testsupport::seedName);

}  // namespace
