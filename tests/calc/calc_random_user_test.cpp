// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random user of the whole calculator window: clicks where the keys lie (the keypad, the
// equation panel, the graph page, the Assist panel and its aids, the bars and the labels),
// typed keys, pastes of hostile texts, message boxes answered Yes or No and input boxes
// answered at random. After every action the window is sound: loaded, a display that reads
// as a number or is empty, the levels and the key log within their arrays, and the graph
// page and the Assist panel never both in view. Now and then, at a quiet point (CA, then
// entry keys only), the key log replays silently to the value on the display.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/hit.h"
#include "support/seeds.h"

namespace {

using calc::KavoCalc;

// The keypad by name, as calc_keys.h knows it; digits and the entry keys weigh more.
const char* const KeypadKeys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "5", ".", "+/-", "Del", "exp", "+", "-", "=", "X",
    "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root", "(", ")", "CA", "CE", "Back", "Deg", "Rad", "%", "pi",
    "1/x", "x2", "x3", "sqrt", "cbrt", "sqrt(1-x2)", "sqrt(1+x2)", "area", "n!", "10^x", "e^x", "log", "ln", "Frac",
    "Oct", "sin", "cos", "tan", "ctn", "sec", "csc", "Hyp", "Arc", "D<>R", "MR1", "MR2", "MR3", "MR4", "M+1", "M+2",
    "M+3", "M+4", "Mc1", "Mc2", "Mc3", "Mc4", "Copy", "Paste", "Eqn", "Y=f(T)", "T=", "calcu", "solve", "T", "T", "Print",
};

// The keys of the equation panel, the graph page and the Assist panel with its aids.
ui::Button KavoCalc::* const PanelKeys[] = {
    &KavoCalc::cmdTeqn,     &KavoCalc::cmdTform,     &KavoCalc::cmdTvalue,    &KavoCalc::cmdTcalcu,
    &KavoCalc::cmdTsolve,   &KavoCalc::cmdT,         &KavoCalc::cmdGraph,     &KavoCalc::cmdAssist,
    &KavoCalc::cmdExitGraph, &KavoCalc::cmdZoomPlus, &KavoCalc::cmdZoomMinus, &KavoCalc::cmdYaxLeft,
    &KavoCalc::cmdYaxRite,  &KavoCalc::cmdGoDemo,    &KavoCalc::cmdGraPrint,  &KavoCalc::cmdPrior,
    &KavoCalc::cmdGoNext,   &KavoCalc::cmdExitAssist,
};

// The aids: each may run its numeric method for seconds on a checked build, so a seed runs
// only a few of them.
ui::Button KavoCalc::* const AidKeys[] = {
    &KavoCalc::cmdSlope, &KavoCalc::cmdIntegral, &KavoCalc::cmdLength,   &KavoCalc::cmdXCyl,      &KavoCalc::cmdYCol,
    &KavoCalc::cmdXsurf, &KavoCalc::cmdYsurf,    &KavoCalc::cmdMinMax,   &KavoCalc::cmdVaskMode,  &KavoCalc::cmdVaskMode2,
};

// What a formula in T is typed with.
const char* const FormulaKeys[] = {"T", "T", "T", "1", "2", "5", ".", "+", "-", "X", "/", "x^y", "(", ")",
                                   "sin", "x2", "sqrt", "1/x", "ln", "e^x", "+/-", "pi"};

// Keys whose log replays to the display they leave: what a quiet point types after CA.
const char* const EntryKeys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "1", ".", ".", "+/-", "Del", "exp", "+", "-", "X", "/",
    "x^y", "(", ")", "CE", "pi", "1/x", "x2", "sqrt", "n!", "sin", "cos", "log", "ln", "e^x", "Hyp", "Arc",
};

// What a user puts on the clipboard before a paste.
const char* const ClipboardTexts[] = {
    "",       " ",       "7",      "-2.5",    "1,234,567.89", "1e308", "-1e-320", "1.7976931348623157E+308",
    "1e999",  "1.2.3",   "abc",    "12e",     "0x1F",         "1 000", "+5",     "\t-0.000001\r\n",
    "NaN",    "inf",     "1,2",    "3e-5",    "123456789012345678901234567890", "--3", "e5", "5e+", "\xE2\x88\x9E",
};

// The window's widths: narrowed by percent, the keypad (and the graph page), with the Assist panel.
const std::set<int> Widths = {7515, 11640, 12690};

// What a user answers an input box (the aids ask an X); nullopt cancels.
const std::optional<std::string> InputAnswers[] = {"1", "0", "-2.5", "0.5", "abc", "", "1e300", "3,5", std::nullopt};

class CalcRandomUser : public testsupport::Seeded<> {
protected:
    CalcRandomUser() : random(GetParam()) {}

    KavoCalc& k() { return s.k(); }
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    template <class T, size_t N>
    const T& any(const T (&items)[N])
    {
        return items[static_cast<size_t>(pick(static_cast<int>(N)))];
    }
    // The keys go to the calculator: when another window is in front (the launcher that
    // "open Vantorel" shows), the user first clicks the calculator's title bar.
    KavoCalc& keysTo()
    {
        s.d.desktop.activate(k());
        return k();
    }
    // A click at the middle of `c`, on whatever lies in front there. Returns what it landed on.
    ui::Control* clickAt(ui::Control& c)
    {
        ui::Control* target = testsupport::hitAtMiddle(c);
        if (target)
            s.d.click(*target);
        return target;
    }

    // The equation panel closed, CA, then entry keys clicked where they lie; then the log,
    // replayed silently as the solver replays a saved formula, gives the value on the display,
    // or fails where a key said why. False when the log is too short to be a formula.
    bool quietPoint(std::string& keys)
    {
        if (k().picGraph.Visible())
            clickAt(k().cmdExitGraph);
        if (k().cmdTeqn.Caption() != "Eqn")
            clickAt(k().cmdTeqn);
        keys = "CA ";
        s.d.keyPress(keysTo(), 'C');
        const size_t messagesBefore = s.d.messages().size();
        for (int i = 1 + pick(30); i > 0; --i) {
            const std::string key = any(EntryKeys);
            ui::Button* b = calctest::findKey(k(), key).button;
            if (clickAt(*b) == b)
                keys += key + " ";
        }
        const bool said = s.d.messages().size() != messagesBefore;
        // A reopened window keeps the equation state of a formula left unfinished: the keys
        // then type a formula, which is no plain calculation to replay.
        if (k().engine.state().EqnState != calc::eqn::None)
            return false;
        const std::vector<int16_t> log = s.log();
        if (log.size() < 4)
            return false;
        // A spare row, put back as it was.
        constexpr size_t Row = 36;
        const auto keptRow = k().engine.state().EntryTable[Row];
        const numeric::Variant keptStart = k().engine.state().EntryStartValue[Row];
        const std::string shown = k().Readout.Caption();
        calctest::saveRow(k(), Row, log);
        calctest::state(k().engine).EntryStartValue[Row] = k().engine.state().EntryStartValue[0];
        const std::optional<double> replayed = k().evaluate(Row, 0);
        calctest::state(k().engine).EntryTable[Row] = keptRow;
        calctest::state(k().engine).EntryStartValue[Row] = keptStart;
        EXPECT_EQ(k().Readout.Caption(), shown) << keys << "left the display";
        EXPECT_EQ(s.log(), log) << keys << "left the log";
        const std::optional<double> value = numeric::CDbl(calctest::ungrouped(shown));
        EXPECT_TRUE(replayed.has_value() || said) << keys << "replayed to a failure; shown " << shown;
        if (replayed && value) {
            EXPECT_EQ(*replayed, *value) << keys << "shown " << shown;
        }
        return true;
    }

    calctest::Session s;
    std::mt19937 random;
};

TEST_P(CalcRandomUser, KeepsTheWindowSound)
{
    std::vector<ui::Control*> clickable;
    for (ui::Control* c : k().controls())
        if (c->onClick)
            clickable.push_back(c);
    const std::string typed = "0123456789.+-=*/xX^sSpP%!()bBdDcCnNeEtTqz ";
    const int downKeys[] = {ui::keys::Delete, ui::keys::Escape, ui::keys::Left, ui::keys::Right,
                            ui::keys::Up,     ui::keys::Down,   ui::keys::Home, ui::keys::End};
    std::map<std::string, int> done;
    std::set<std::string> titles;
    int quiet = 0, checked = 0;
    std::string trail;
    int aids = testsupport::actions(12);
    const int steps = testsupport::actions(2000);
    for (int step = 0; step < steps; ++step) {
        std::string what;
        SCOPED_TRACE("step " + std::to_string(step) + " after: " + trail);
        s.d.dialogs.answers.push_back(pick(2) ? ui::MsgResult::Yes : ui::MsgResult::No);
        s.d.dialogs.inputs.push_back(any(InputAnswers));
        const int action = pick(100);
        if (action < 40) {
            // A key of the keypad, clicked where it lies.
            const std::string key = any(KeypadKeys);
            what = "click " + key;
            clickAt(*calctest::findKey(k(), key).button);
        } else if (action < 46) {
            const bool aid = pick(4) == 0 && aids > 0;
            aids -= aid ? 1 : 0;
            ui::Button& key = k().*(aid ? any(AidKeys) : any(PanelKeys));
            ui::Control* target = clickAt(key);
            what = "click " + (target ? target->name() : std::string("outside"));
        } else if (action < 48) {
            // A formula in T typed in the equation panel and ended with "=".
            what = "formula";
            for (const char* key : {"Eqn", "Y=f(T)"})
                if (key != std::string("Eqn") || k().cmdTeqn.Caption() == "Eqn")
                    clickAt(*calctest::findKey(k(), key).button);
            for (int i = 1 + pick(8); i > 0; --i) {
                const std::string key = any(FormulaKeys);
                what += " " + key;
                clickAt(*calctest::findKey(k(), key).button);
            }
            clickAt(*calctest::findKey(k(), "=").button);
        } else if (action < 52) {
            // Anything else that takes a click: the panels' keys, the graph page, the labels.
            ui::Control* target = clickAt(*clickable[static_cast<size_t>(pick(static_cast<int>(clickable.size())))]);
            what = "click " + (target ? target->name() : std::string("outside"));
        } else if (action < 72) {
            const size_t at = static_cast<size_t>(pick(static_cast<int>(typed.size()) + 5));
            const int key = at < typed.size() ? typed[at]
                                              : std::array{ui::keys::Return, ui::keys::Backspace, ui::keys::Escape, 3,
                                                           22}[at - typed.size()];
            what = "type " + std::to_string(key);
            s.d.keyPress(keysTo(), key);
        } else if (action < 76) {
            const int key = any(downKeys);
            what = "key down " + std::to_string(key);
            s.d.keyDown(keysTo(), key, pick(4) == 0 ? ui::keys::ShiftMask : 0);
        } else if (action < 80) {
            const bool back = pick(2) == 0;
            what = back ? "Shift+Tab" : "Tab";
            ui::input::tab(keysTo(), back);
        } else if (action < 82) {
            what = "Space";
            s.d.keyPress(keysTo(), ui::keys::Space);
        } else if (action < 87) {
            const std::string text = any(ClipboardTexts);
            what = "paste \"" + text + "\"";
            s.d.clipboard.text = text;
            if (pick(2))
                clickAt(k().cmdPaste);
            else
                s.d.keyPress(keysTo(), 22);
        } else if (action < 90) {
            ui::ScrollBar& bar = pick(2) ? static_cast<ui::ScrollBar&>(k().ScrForm) : k().scrMem;
            const int lo = std::min(bar.Min(), bar.Max()), hi = std::max(bar.Min(), bar.Max());
            const int value = lo + pick(hi - lo + 1);
            what = "scroll " + bar.name() + " to " + std::to_string(value);
            s.d.scroll(bar, value);
        } else if (action < 92) {
            what = "tick";
            s.d.tick(k().tmrTimer2, 1 + pick(40));
        } else if (action < 93) {
            what = "close and open again";
            s.d.closeBox(k());
            s.d.desktop.show(KavoCalc::Name);
        } else {
            ++quiet;
            checked += quietPoint(what) ? 1 : 0;
            what = "quiet point " + what;
        }
        s.d.dialogs.answers.clear();
        s.d.dialogs.inputs.clear();
        trail = trail.substr(trail.size() > 600 ? trail.size() - 600 : 0) + " | " + what;
        SCOPED_TRACE("after step " + std::to_string(step) + ": " + trail);
        ++done[what.substr(0, what.find(' '))];

        ASSERT_TRUE(k().Loaded());
        const std::string shown = k().Readout.Caption();
        ASSERT_TRUE(shown.empty() || numeric::CDbl(shown).has_value()) << '"' << shown << '"';
        ASSERT_GE(k().engine.state().ParenLevel, 0);
        ASSERT_LE(k().engine.state().ParenLevel, calc::MaxParenLevel);
        ASSERT_GE(k().engine.state().OrderCount, 0);
        ASSERT_LE(k().engine.state().OrderCount, calc::LogSlots);
        // The graph page covers the keypad, the Assist panel lies beside it: never both in view.
        // The panel may stay shown out of view where percent narrowed the window, or CA after it.
        ASSERT_TRUE(Widths.count(k().Width())) << k().Width();
        if (k().picGraph.Visible()) {
            ASSERT_FALSE(k().frameAssist.Visible() && calctest::inView(k().cmdSlope));
            ASSERT_TRUE(calctest::inView(k().cmdExitGraph));
        }
        // A mode key shown lit is told checked, and only then.
        for (ui::Button* key : {&k().cmdDeg, &k().cmdRad, &k().cmdHyp, &k().cmdArc})
            ASSERT_EQ(key->checked(), key->BackColor() == calc::palette::UnitOn) << key->name();
        for (ui::Button* key : {&k().cmdTform, &k().cmdTvalue})
            ASSERT_EQ(key->checked(), key->BackColor() == calc::palette::TKeyActive) << key->name();
        for (const ui::Message& m : s.d.messages())
            titles.insert(m.title);
        s.d.dialogs.messages.clear();
        if (HasFatalFailure())
            return;
    }
    for (const std::string& title : titles)
        EXPECT_TRUE(title == " Orlenta" || title == " Orlenta ") << title;
    RecordProperty("quiet_points_checked", checked);
    // The quiet points checked often enough to mean something.
    EXPECT_GT(checked, quiet / 2) << checked << " of " << quiet;
    EXPECT_GT(done["click"], steps / 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CalcRandomUser, testsupport::seeds(), testsupport::seedName);

}  // namespace

