// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard map: each character presses its key through the window's KeyPress, whatever the
// key's state; the focus stays where the user put it, "+" alone taking it to itself.
#include <gtest/gtest.h>

#include <string_view>

#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using Codes = std::vector<int16_t>;

}  // namespace

// The same keys typed and clicked give the same display, formula line, log and messages.
TEST(Keyboard, TypedKeysGiveWhatTheClickedKeysGive)
{
    const struct {
        const char* typed;
        const char* clicked;
    } rows[] = {
        {"12+3=", "1 2 + 3 ="},
        {"12+3\r", "1 2 + 3 ="},  // Return is "=", though "+" took the focus
        {"7-2*3\r", "7 - 2 X 3 ="},
        {"7-2*3=", "7 - 2 X 3 ="},
        {"2x3=", "2 X 3 ="},
        {"2X3=", "2 X 3 ="},
        {"7/2=", "7 / 2 ="},
        {"2^10=", "2 x^y 1 0 ="},
        {"(2+3)*4=", "( 2 + 3 ) X 4 ="},
        {"2.5s", "2 . 5 +/-"},
        {"2.5S", "2 . 5 +/-"},
        {"p", "pi"},
        {"2*P", "2 X pi"},
        {"50%", "5 0 %"},
        {"5!", "5 n!"},
        {"123b", "1 2 3 Back"},
        {"123B", "1 2 3 Back"},
        {"123d", "1 2 3 Back"},
        {"123D", "1 2 3 Back"},
        {"123\b", "1 2 3 Back"},
        {"12+c", "1 2 + CA"},
        {"12+C", "1 2 + CA"},
        {"12+n", "1 2 + CA"},
        {"12+N", "1 2 + CA"},
        {"2.5.", "2 . 5 ."},  // the point key's message, though the key is disabled
    };
    calctest::Session point;
    point.d.keys(point.k(), "2.5.");
    EXPECT_EQ(point.messages(), std::vector<std::string>{" Decimal Point is working arleady."});
    for (const auto& r : rows) {
        calctest::Session typed, clicked;
        const ui::Control* focused = typed.k().ActiveControl();
        typed.d.keys(typed.k(), r.typed);
        clicked.press(r.clicked, calctest::Reach::Keyboard);
        EXPECT_EQ(typed.display(), clicked.display()) << r.typed;
        EXPECT_EQ(typed.formula(), clicked.formula()) << r.typed;
        EXPECT_EQ(typed.log(), clicked.log()) << r.typed;
        EXPECT_EQ(typed.k().engine.state().ParenLevel, clicked.k().engine.state().ParenLevel) << r.typed;
        EXPECT_EQ(typed.messages(), clicked.messages()) << r.typed;
        const bool plus = std::string_view(r.typed).find('+') != std::string_view::npos;
        EXPECT_EQ(typed.k().ActiveControl(), plus ? &typed.k().Operator[0] : focused) << r.typed;
    }
}

// A character with no key changes nothing of the calculation but runs the key preparation; the
// focus stays on the key the user had chosen.
TEST(Keyboard, ACharacterWithoutAKeyOnlyPreparesAndLeavesTheFocus)
{
    for (int key : {int{'e'}, int{'M'}, int{'#'}}) {
        calctest::Session s;
        s.press("2 + 3");
        calctest::face(s.k().engine).cmdBack.setEnabled(false);
        calctest::state(s.k().engine).EvalError = true;
        s.d.focus(s.k().Number[7]);
        ui::input::keyPress(s.k(), key);
        EXPECT_EQ(s.log(), (Codes{32, 41, 99, 2, 20, 3})) << key;
        EXPECT_EQ(s.display(), "3") << key;
        EXPECT_TRUE(s.k().cmdBack.Enabled()) << key;
        EXPECT_FALSE(s.k().engine.state().EvalError) << key;
        EXPECT_TRUE(s.k().Number[7].hasFocus()) << key;
    }
}

// Space has no key of its own: it presses the key it was typed into, as its click does, and
// the focus stays there.
TEST(Keyboard, SpacePressesTheFocusedKey)
{
    calctest::Session s, clicked;
    s.press("2 + 3");  // the clicked "3" has the focus
    ui::input::keyPress(s.k(), ui::keys::Space);
    ui::input::keyPress(s.k(), ui::keys::Space);
    EXPECT_TRUE(s.k().Number[3].hasFocus());
    s.d.focus(s.k().Number[7]);
    ui::input::keyPress(s.k(), ui::keys::Space);
    EXPECT_TRUE(s.k().Number[7].hasFocus());
    clicked.press("2 + 3 3 3 7");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 2, 20, 3, 3, 3, 7}));
    EXPECT_EQ(s.log(), clicked.log());
    EXPECT_EQ(s.display(), "3,337");
    EXPECT_EQ(s.formula(), clicked.formula());
}

// Return on any key of the keypad is "=", whatever key has the focus, and the focus stays
// there; on the panels' buttons it presses the button (the graph page's test below, T=).
TEST(Keyboard, ReturnOnTheKeypadGivesTheResult)
{
    const struct {
        const char* clicked;  // the last key clicked keeps the focus
        const char* focused;  // the key the focus is then put on, or none
        const char* display;
    } rows[] = {
        {"1 2 + 3", "", "15"},
        {"1 2 + 3", "7", "15"},
        {"1 2 + 3", "CA", "15"},
        {"1 2 + 3", "+", "15"},
        {"2 X ( 3 + 4 )", "", "14"},
        {"9 sqrt", "-", "3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.clicked) + " | " + r.focused);
        calctest::Session s, clicked;
        s.press(r.clicked);
        ui::Control* focused = *r.focused ? calctest::findKey(s.k(), r.focused).button : s.k().ActiveControl();
        ASSERT_NE(focused, nullptr);
        s.d.focus(*focused);
        ui::input::keyPress(s.k(), ui::keys::Return);
        clicked.press(std::string(r.clicked) + " =");
        EXPECT_EQ(s.display(), r.display);
        EXPECT_EQ(s.log(), clicked.log());
        EXPECT_EQ(s.formula(), clicked.formula());
        EXPECT_EQ(s.messages(), clicked.messages());
        EXPECT_EQ(s.k().ActiveControl(), focused);
    }
}

// A key pressed from the keyboard is its click, also where the typed-key preparation would undo
// what the click begins: "T=" pressed with Space or Enter takes the next number as the value of
// T. With f(T) = T X T - 2, T = 1 gives 1 - 2 = -1, and solve is offered, as after the mouse.
TEST(Keyboard, TheValueOfTPressedFromTheKeyboardIsTheClickedOne)
{
    calctest::Session clicked;
    clicked.press("Eqn Y=f(T) T X T - 2 = T= 1 =");
    for (int key : {ui::keys::Space, ui::keys::Return}) {
        calctest::Session s;
        calc::KavoCalc& k = s.k();
        s.press("Eqn Y=f(T) T X T - 2 =");
        for (int i = 0; i < 200 && !k.cmdTvalue.hasFocus(); ++i)
            ui::input::tab(k, false);
        ASSERT_TRUE(k.cmdTvalue.hasFocus());
        ASSERT_EQ(k.cmdTvalue.Caption(), "T=1");
        ui::input::keyPress(k, key);
        s.d.keys(k, "1=");
        EXPECT_EQ(s.display(), "-1") << key;
        EXPECT_TRUE(k.cmdTsolve.Enabled()) << key;
        EXPECT_EQ(s.formula(), clicked.formula()) << key;
        EXPECT_EQ(k.txtScroll.Text(), clicked.k().txtScroll.Text()) << key;
        EXPECT_EQ(k.ScrForm.Value(), clicked.k().ScrForm.Value()) << key;
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << key;
    }
    EXPECT_EQ(clicked.display(), "-1");
    EXPECT_TRUE(clicked.k().cmdTsolve.Enabled());
}

// The graph page covers the keypad: its keys work from the keyboard, and the focus stays on
// the page instead of going to the covered "+".
TEST(Keyboard, TheGraphPageIsWorkedWithTabEnterAndSpace)
{
    calctest::Session s;
    calc::KavoCalc& k = s.k();
    s.d.click(k.cmdGraph);
    ASSERT_TRUE(k.picGraph.Visible());
    ASSERT_TRUE(k.picGraph.hasFocus());
    const auto tabTo = [&](ui::Control& target) {
        for (int i = 0; i < 20 && !target.hasFocus(); ++i)
            ui::input::tab(k, false);
        ASSERT_TRUE(target.hasFocus()) << target.name();
    };
    tabTo(k.cmdGoNext);
    ui::input::keyPress(k, ui::keys::Space);
    EXPECT_EQ(k.graph.DemoNumber, 2);
    tabTo(k.cmdGoNext);
    ui::input::keyPress(k, ui::keys::Return);
    EXPECT_EQ(k.graph.DemoNumber, 3);
    tabTo(k.cmdZoomPlus);
    ui::input::keyPress(k, ui::keys::Return);
    EXPECT_EQ(k.graph.GraphScale, 1350);
    const std::vector<int16_t> log = s.log();
    // The key pressed keeps the focus, though the redraw asks for it on Exit Graph; a character
    // with no key leaves it there.
    EXPECT_TRUE(k.cmdZoomPlus.hasFocus());
    ui::input::keyPress(k, 'q');
    EXPECT_TRUE(k.cmdZoomPlus.hasFocus());
    tabTo(k.cmdExitGraph);
    ui::input::keyPress(k, ui::keys::Return);
    EXPECT_FALSE(k.picGraph.Visible());
    EXPECT_EQ(s.log(), log);  // nothing was pressed under the page
}

// The keyboard reaches keys whatever their state: their handlers refuse for themselves.
TEST(Keyboard, ADisabledKeyStillActsOrRefusesThroughTheKeyboard)
{
    calctest::Session s;
    s.press("4 sqrt");
    ASSERT_FALSE(s.k().Number[5].Enabled());
    s.d.keys(s.k(), "5");
    EXPECT_EQ(s.display(), "2");
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Need Operating Sign or . . . after (  )."});
    EXPECT_EQ(s.log().back(), 5);
}

TEST(Keyboard, CtrlCCopiesAndCtrlVPastes)
{
    calctest::Session s;
    s.d.keys(s.k(), "1234+0=");
    ASSERT_EQ(s.display(), "1,234.");
    ui::input::keyPress(s.k(), 3);
    EXPECT_EQ(s.d.clipboard.text, "1,234.");
    s.d.keys(s.k(), "c");
    ui::input::keyPress(s.k(), 22);
    EXPECT_EQ(s.display(), "1,234.");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 101}));
    s.d.keys(s.k(), "*2=");
    EXPECT_EQ(s.display(), "2,468.");
    EXPECT_TRUE(s.k().Operator[0].hasFocus());  // where the typed "+" put it
}

// A key that is refused and records nothing leaves Hyp and Arc as they were, so the log, which
// still holds them, replays to what the function key after it shows: arccos 0 = 90 degrees,
// cosh 1 = 1.54308063481524.
TEST(Keyboard, AKeyThatRecordsNothingLeavesHypAndArcArmed)
{
    const std::string StillOpen = "   ' ( ' is still open !! ";
    const std::string Beyond = " Beyond/Below Control   ! ";
    const struct {
        const char* before;
        const char* typed;  // characters typed; empty when Paste is clicked
        const char* clipboard;
        const char* display;
        std::vector<std::string> messages;
    } rows[] = {
        {"( Arc", "=", "", "90", {StillOpen}},
        {"( 1 Hyp", "=", "", "1.54308063481524", {StillOpen}},
        {"( Arc", "e", "", "90", {}},
        {"( Arc", "\x03", "", "90", {}},  // Ctrl+C
        {"( Arc", "\x16", "1E300", "90", {Beyond}},  // Ctrl+V
        {"( Arc", "", "1E300", "90", {Beyond}},
    };
    for (const auto& r : rows) {
        calctest::Session s;
        s.press(r.before);
        s.d.clipboard.text = r.clipboard;
        const Codes log = s.log();
        if (*r.typed != '\0')
            s.d.keys(s.k(), r.typed);
        else
            s.press("Paste");
        EXPECT_EQ(s.messages(), r.messages) << r.before << " | " << r.typed;
        EXPECT_EQ(s.log(), log) << r.before << " | " << r.typed;
        s.press("cos");
        EXPECT_EQ(s.display(), r.display) << r.before << " | " << r.typed;
        s.press("+ 2 Back");
        EXPECT_EQ(s.display(), r.display) << r.before << " | " << r.typed << " then Back";
        EXPECT_EQ(s.replay(), r.display) << r.before << " | " << r.typed << " replayed";
    }
}
