// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the calculator by key names, so that a test reads as the keys a user presses:
// "2 + 3 X 4 =" presses 2, +, 3, X, 4, =; a number such as 12.5 presses each character.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/operators.h"
#include "calc/windows.h"
#include "numeric/text.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/test_desktop.h"

namespace calctest {

using calc::KavoCalc;

// How keys reach the calculator. A mouse clicks a key that lies in view and is enabled. The
// keyboard reaches the rest in two ways: Tab and Space press an enabled key below the view
// (CE, Del, the Pythagorean keys), and a character of the keyboard map calls its key's handler
// whatever the button's state. What neither reaches, a replay of the key's code does.
enum class Reach { Click, Keyboard, Replay };

inline std::ostream& operator<<(std::ostream& os, Reach r)
{
    return os << (r == Reach::Click ? "click" : r == Reach::Keyboard ? "keyboard" : "replay");
}

struct Key {
    ui::Button* button = nullptr;
    int16_t code = -1;   // its key-log code; Back has none
    bool typed = false;  // a character of the keyboard map calls its handler
};

// Keys by name: digits and "." as they are, the operators by caption and the power class by
// what it computes, the entry, clearing and unit keys, and the function keys by what they
// compute ("x2" squares, "cbrt" takes the cube root, "area" is πD²/4).
inline Key findKey(KavoCalc& k, const std::string& name)
{
    namespace token = calc::token;
    static const char* const operators[] = {"+", "-", "=", "X", "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root"};
    static_assert(std::size(operators) == calc::op::Last + 1);
    for (int i = 0; i <= calc::op::Last; ++i)
        if (name == operators[i])
            return {&k.Operator[static_cast<size_t>(i)], static_cast<int16_t>(token::FirstOperator + i),
                    i <= calc::op::Divide || i == calc::op::Power};
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return {&k.Number[static_cast<size_t>(name[0] - '0')], static_cast<int16_t>(name[0] - '0'), true};
    // The memory rows by Index with the list at 0: "M+1" stores, "MR1" recalls, "Mc1" clears.
    for (int i = 1; i <= 4; ++i) {
        const auto row = static_cast<size_t>(i);
        const std::string n = std::to_string(i);
        if (name == "M+" + n)
            return {&k.MMMin[row]};
        if (name == "MR" + n)
            return {&k.MMMout[row], static_cast<int16_t>(token::FirstRecall - 1 + i)};
        if (name == "Mc" + n)
            return {&k.MMMsub[row]};
    }
    const struct {
        const char* name;
        ui::Button KavoCalc::*button;
        int16_t code;
        bool typed;
    } others[] = {
        {".", &KavoCalc::cmdDeci, token::Point, true},
        {"+/-", &KavoCalc::Sign, token::Sign, true},
        {"Del", &KavoCalc::cmdDelete, token::Delete, false},
        {"exp", &KavoCalc::cmdExp, token::Exp, false},
        {"CE", &KavoCalc::CancelEntry, token::ClearEntry, false},
        {"CA", &KavoCalc::Cancel, token::CancelAll, true},
        {"(", &KavoCalc::cmdOpenP, token::OpenParen, true},
        {")", &KavoCalc::cmdCloseP, token::CloseParen, true},
        {"Back", &KavoCalc::cmdBack, -1, true},
        {"Deg", &KavoCalc::cmdDeg, token::Degrees, false},
        {"Rad", &KavoCalc::cmdRad, token::Radians, false},
        {"%", &KavoCalc::Percent, token::Percent, true},
        {"pi", &KavoCalc::Pipi, token::Pi, true},
        {"1/x", &KavoCalc::Rever, token::Reciprocal, false},
        {"x2", &KavoCalc::Squar, token::Square, false},
        {"x3", &KavoCalc::Cubi, token::Cube, false},
        {"sqrt", &KavoCalc::SqRt, token::SquareRoot, false},
        {"cbrt", &KavoCalc::CuR, token::CubeRoot, false},
        {"sqrt(1-x2)", &KavoCalc::cmdPythaOne, token::PythaOne, false},
        {"sqrt(1+x2)", &KavoCalc::cmdPythaPlus, token::PythaPlus, false},
        {"area", &KavoCalc::cmdArea, token::Area, false},
        {"n!", &KavoCalc::nFac, token::Factorial, true},
        {"10^x", &KavoCalc::exp10, token::TenPower, false},
        {"e^x", &KavoCalc::Expo, token::EPower, false},
        {"log", &KavoCalc::Loga, token::Log, false},
        {"ln", &KavoCalc::NatLog, token::NatLog, false},
        {"sin", &KavoCalc::SSin, token::Sin, false},
        {"cos", &KavoCalc::Ccos, token::Cos, false},
        {"tan", &KavoCalc::Ttan, token::Tan, false},
        {"ctn", &KavoCalc::Cotan, token::Cot, false},
        {"sec", &KavoCalc::Secant, token::Sec, false},
        {"csc", &KavoCalc::Cosec, token::Csc, false},
        {"Hyp", &KavoCalc::cmdHyp, token::Hyp, false},
        {"Arc", &KavoCalc::cmdArc, token::Arc, false},
        {"D<>R", &KavoCalc::cmdRaDeg, token::RaDeg, false},
        // The equation panel: its keys record nothing; T records its code.
        {"Eqn", &KavoCalc::cmdTeqn, -1, false},
        {"Y=f(T)", &KavoCalc::cmdTform, -1, false},
        {"T=", &KavoCalc::cmdTvalue, -1, false},
        {"calcu", &KavoCalc::cmdTcalcu, -1, false},
        {"solve", &KavoCalc::cmdTsolve, -1, false},
        {"T", &KavoCalc::cmdT, token::T, false},
        // The number views record nothing.
        {"Frac", &KavoCalc::cmdFract, -1, false},
        {"Oct", &KavoCalc::cmdOctal, -1, false},
        // Copy records nothing; a paste records its slot.
        {"Copy", &KavoCalc::cmdCopy, -1, true},
        {"Paste", &KavoCalc::cmdPaste, -1, true},
        {"Print", &KavoCalc::cmdPrint, -1, false},
    };
    for (const auto& o : others)
        if (name == o.name)
            return {&(k.*o.button), o.code, o.typed};
    return {};
}

// The character of the keyboard map that presses a typed key: most names are their character.
inline int typedCharacter(const std::string& name)
{
    static const std::pair<const char*, int> named[] = {
        {"+/-", 'S'}, {"CA", 'C'}, {"Back", 'B'}, {"pi", 'P'}, {"n!", '!'}, {"x^y", '^'}, {"Copy", 3}, {"Paste", 22},
    };
    for (const auto& [key, character] : named)
        if (name == key)
            return character;
    return name.size() == 1 ? name[0] : 0;
}

// Whether the middle of a control lies in the visible part of its window.
inline bool inView(const ui::Control& c)
{
    int x = c.Left() + c.Width() / 2;
    int y = c.Top() + c.Height() / 2;
    for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl()) {
        x += p->Left();
        y += p->Top();
    }
    return x >= 0 && y >= 0 && x < c.form().ScaleWidth() && y < c.form().ScaleHeight();
}

// Presses a key by the first route that reaches it and returns that route. A key that needs
// more than `allowed` is not pressed and fails the test.
inline Reach pressKey(KavoCalc& k, const std::string& name, Reach allowed)
{
    const Key key = findKey(k, name);
    if (!key.button) {
        ADD_FAILURE() << "unknown key " << name;
        return Reach::Click;
    }
    ui::Button& b = *key.button;
    const bool reachable = b.reachable();
    const Reach needed = reachable && inView(b)                  ? Reach::Click
                         : reachable || (key.typed && b.onClick) ? Reach::Keyboard
                                                                 : Reach::Replay;
    if (needed > allowed) {
        ADD_FAILURE() << "key " << name << " needs the " << needed << " route";
        return needed;
    }
    if (reachable)
        ui::input::click(b);  // a mouse click, or Tab and Space
    else if (needed == Reach::Keyboard)
        ui::input::keyPress(k, typedCharacter(name));  // the keyboard map calls the key's handler
    else {
        k.act([&](calc::KeyEngine& e) { return e.runCode(key.code); });
        k.showEngine();
    }
    return needed;
}

// Splits "2 + 3" into key names; a number becomes one key per character.
inline std::vector<std::string> keyList(const std::string& keys)
{
    std::vector<std::string> out;
    std::istringstream in(keys);
    std::string word;
    while (in >> word) {
        const bool number = word.find_first_not_of("0123456789.") == std::string::npos;
        if (number) {
            for (char c : word)
                out.emplace_back(1, c);
        } else {
            out.push_back(word);
        }
    }
    return out;
}

// Presses the keys in turn; returns the furthest route they needed.
inline Reach press(KavoCalc& k, const std::vector<std::string>& keys, Reach allowed = Reach::Click)
{
    Reach needed = Reach::Click;
    for (const std::string& key : keys)
        needed = std::max(needed, pressKey(k, key, allowed));
    return needed;
}

// Saves codes as the key log of an entry row, as "=" stores a formula.
inline void saveRow(KavoCalc& k, int row, const std::vector<int16_t>& codes)
{
    auto& r = calctest::state(k.engine).EntryTable[static_cast<size_t>(row)];
    for (size_t i = 0; i < codes.size(); ++i)
        r[calc::column::Log + i] = codes[i];
    r[calc::column::LastCode] = static_cast<int>(codes.size()) - 1;
}

// The parenthesis levels that are not as CA leaves them: no operand, operator or term pending.
inline std::vector<int> levelsInUse(const KavoCalc& k)
{
    std::vector<int> used;
    for (size_t i = 0; i < calc::LevelCount; ++i) {
        const bool clear = k.engine.state().LevelSum[i] == 0 && k.engine.state().LevelAddend[i] == 0 && k.engine.state().LevelPowLeft[i] == 0 &&
                           k.engine.state().LevelPowRight[i] == 0 && k.engine.state().LevelAddLeft[i] == 0 && k.engine.state().LevelTermCount[i] == 0 &&
                           k.engine.state().LevelInput[i] == calc::Input::Operator && k.engine.state().LevelAddOp[i] == calc::Operation::None &&
                           k.engine.state().LevelShown[i] == "0" && k.engine.state().LevelPowOp[i] == calc::Operation::None &&
                           k.engine.state().LevelLastOp[i] == calc::Operation::None && k.engine.state().LevelAddIndex[i] == calc::Operation::Plus;
        if (!clear)
            used.push_back(static_cast<int>(i));
    }
    return used;
}

// A calculator freshly opened on its own desktop.
class Session {
public:
    Session()
    {
        shell::registerShellWindows(d.desktop);
        calc::registerCalcWindows(d.desktop);
        d.desktop.show(KavoCalc::Name);
    }
    KavoCalc& k() { return *d.desktop.form<KavoCalc>(KavoCalc::Name); }
    Reach press(const std::string& keys, Reach allowed = Reach::Click)
    {
        return calctest::press(k(), keyList(keys), allowed);
    }
    Reach press(const std::vector<std::string>& keys, Reach allowed = Reach::Click)
    {
        return calctest::press(k(), keys, allowed);
    }
    std::string display() { return k().Readout.Caption(); }
    std::string formula() { return k().lblFormula.Caption(); }
    std::vector<int16_t> log()
    {
        return {k().engine.state().Order.begin(), k().engine.state().Order.begin() + std::max<int>(0, k().engine.state().OrderCount)};
    }
    std::vector<std::string> messages() { return d.messageTexts(); }

    // Plays the recorded log again from its start value, as Back does, with every key.
    std::string replay()
    {
        const std::vector<int16_t> codes = log();
        const numeric::Variant start = k().engine.state().EntryStartValue[0];
        k().act(&calc::KeyEngine::Cancel_Click);
        calctest::state(k().engine).EntryStartValue[0] = start;
        k().act([&](calc::KeyEngine& e) { return e.clearForReplay(); });
        for (size_t i = 0; i < codes.size(); ++i) {
            k().act([&](calc::KeyEngine& e) { return e.runCode(codes[i]); });
            calctest::state(k().engine).OrderCount = static_cast<int16_t>(i + 1);
        }
        k().showEngine();
        return display();
    }

    // Replays codes saved as an entry row, as the solver evaluates a formula: the equation
    // panel open, silent, nothing recorded. The window stays in that state.
    std::string replaySilently(const std::vector<int16_t>& codes, const numeric::Variant& start = {})
    {
        constexpr int Row = 7;
        saveRow(k(), Row, codes);
        calctest::state(k().engine).EntryStartValue[Row] = start;
        calctest::state(k().engine).EqnOpen = true;
        calctest::state(k().engine).EntryIndex = Row;
        calctest::state(k().engine).EqnState = calc::eqn::Silent;
        calctest::state(k().engine).Recording = false;
        calctest::state(k().engine).EvalError = false;  // callers clear it before a replay
        k().act([&](calc::KeyEngine& e) { return e.replayRow(); });
        k().showEngine();
        return display();
    }

    testsupport::TestDesktop d;
};

// The panel open and a formula typed and ended with "=": it is saved as entry 1.
inline void typeFormula(Session& s, const std::string& keys) { s.press("Eqn Y=f(T) " + keys + " ="); }

struct Row {
    const char* keys;
    const char* display;
    std::optional<std::string> formula = std::nullopt;
    std::vector<std::string> messages = {};
    Reach reach = Reach::Click;  // the furthest route its keys need, exactly
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) { return os << '"' << r.keys << '"'; }

// The display without its grouping: the start value of a log is the result as "=" found it,
// before the result was grouped (1,234. comes back as 1234).
inline std::string ungrouped(std::string text)
{
    std::erase(text, ',');
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Checks a row, then that Back after its last key shows what the keys before it showed, display
// and formula line, where the last key added exactly one code to the log, and that replaying the
// log that the keys left shows their display and formula line again. Returns whether Back applied.
inline bool checkRow(const Row& row)
{
    const std::vector<std::string> keys = keyList(row.keys);
    Session full;
    EXPECT_EQ(full.press(keys, row.reach), row.reach) << row;
    EXPECT_EQ(full.display(), row.display) << row;
    if (row.formula) {
        EXPECT_EQ(full.formula(), *row.formula) << row;
    }
    EXPECT_EQ(full.messages(), row.messages) << row;
    for (const ui::Message& m : full.d.messages()) {
        EXPECT_EQ(m.title, " Orlenta") << row;
        EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation) << row;
    }
    EXPECT_TRUE(numeric::CDbl(full.display()).has_value()) << row;
    const std::vector<int16_t> fullLog = full.log();
    const std::string fullDisplay = full.display();

    bool backApplied = false;
    if (!keys.empty()) {
        Session before;
        before.press(std::vector<std::string>(keys.begin(), keys.end() - 1), row.reach);
        const std::vector<int16_t> shortLog = before.log();
        // A first digit after "=" starts the log afresh from 0: Back then shows 0.
        const bool oneMore = fullLog.size() == shortLog.size() + 1 &&
                             std::equal(shortLog.begin(), shortLog.end(), fullLog.begin()) &&
                             before.k().engine.state().EntryStartValue[0] == full.k().engine.state().EntryStartValue[0];
        if (oneMore) {
            backApplied = true;
            Session back;
            back.press(keys, row.reach);
            back.press("Back", Reach::Keyboard);
            EXPECT_EQ(ungrouped(back.display()), ungrouped(before.display())) << row << " then Back";
            // Back to a log of no key starts the line afresh, as the return to "=" does.
            if (shortLog.size() > 3) {
                EXPECT_EQ(back.formula(), before.formula()) << row << " then Back";
            }
            EXPECT_EQ(back.log(), shortLog) << row << " then Back";
            EXPECT_EQ(back.k().engine.state().ParenLevel, before.k().engine.state().ParenLevel) << row << " then Back";
        }
    }
    const std::string fullFormula = full.formula();
    EXPECT_EQ(ungrouped(full.replay()), ungrouped(fullDisplay)) << row << " replayed";
    // A log that "=" started afresh holds only its start value: the line starts afresh too.
    if (fullLog.size() > 3) {
        EXPECT_EQ(full.formula(), fullFormula) << row << " replayed";
    }
    return backApplied;
}

}  // namespace calctest
