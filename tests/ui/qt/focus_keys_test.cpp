// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the focus lands after a key pressed with the keyboard on real widgets: on the key the
// user pressed while it shows and takes clicks, else on a control near it that throws no work
// away; never on a clear, delete or exit key the user did not go to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "equations/frmEqtns.h"
#include "statistics/frmStatistics.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "window_names.h"
#include "support/engine_access.h"
#include "support/focus_moves.h"

namespace {

using calc::KavoCalc;
using testsupport::label;
using testsupport::pressKey;
using testsupport::typeKeys;

class FocusKeys : public testsupport::ProgramWindowsTest {
protected:
    // The control whose widget has the focus of the form's window, as Qt has it.
    const ui::Control* qtFocus(const ui::Form& form) const
    {
        QWidget* window = binder.window(form);
        const QWidget* focused = window ? window->focusWidget() : nullptr;
        const ui::Control* found = nullptr;
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c); w && focused && (w == focused || w->isAncestorOf(focused)))
                found = c;
        return found;
    }

    // The focus put on the key as Tab or a click leaves it, the window active.
    testing::AssertionResult focusOn(ui::Control& key)
    {
        ui::input::focus(key);
        if (testing::AssertionResult active = activated(key.form()); !active)
            return active;
        if (!key.hasFocus() || qtFocus(key.form()) != &key)
            return testing::AssertionFailure() << label(key) << " does not take the focus";
        return testing::AssertionSuccess();
    }

    // Space on the focused widget, as the user's key comes.
    void space()
    {
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        binder.sync();
    }

    // Where the focus of the form is after a key: the model and Qt agree on it, and it lies on
    // the key pressed while the user sees and can work it, else on a control in view that
    // throws nothing away.
    testing::AssertionResult landedWell(const ui::Form& form, const ui::Control& pressed) const
    {
        if (!form.Loaded())
            return testing::AssertionSuccess();
        const ui::Control* now = form.ActiveControl();
        const ui::Control* qt = qtFocus(form);
        const auto name = [](const ui::Control* c) { return c ? label(*c) : std::string("(none)"); };
        if (now != qt)
            return testing::AssertionFailure() << "the window's focus is on " << name(now) << ", Qt's on " << name(qt);
        if (pressed.inView()) {
            if (now != &pressed)
                return testing::AssertionFailure() << "the focus left " << label(pressed) << " for " << name(now);
            return testing::AssertionSuccess();
        }
        if (!now)
            return testing::AssertionSuccess() << "no control left to take the focus";
        if (now->destructive())
            return testing::AssertionFailure() << "the focus went to " << name(now) << ", which throws work away";
        if (!now->inView())
            return testing::AssertionFailure() << "the focus went to " << name(now) << ", out of view";
        return testing::AssertionSuccess();
    }

    // In the open equation panel, the formula T*T-2 typed and ended.
    void typeFormula(KavoCalc& k)
    {
        d.click(k.cmdTform);
        d.click(k.cmdT);
        d.keys(k, "*");
        d.click(k.cmdT);
        d.keys(k, "-2=");
    }

    // The control of the form whose widget (or a part of it) is `object`.
    const ui::Control* controlOf(const ui::Form& form, const QObject* object) const
    {
        const ui::Control* found = nullptr;
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c); w && object && (w == object || w->isAncestorOf(qobject_cast<const QWidget*>(object))))
                found = c;
        return found;
    }

    // Where the focus moved in the form's window since the last look, as its widgets (and so a
    // listener) heard it: at most once, onto a control the user sees and can work, the one the
    // window has; when the key pressed is no longer there, never onto a key that changes what
    // the user has.
    testing::AssertionResult heardOnce(testsupport::FocusMoves& heard, const ui::Form& form,
                                       const ui::Control& pressed) const
    {
        QWidget* window = binder.window(form);
        std::vector<const ui::Control*> moves;
        for (QWidget* w : heard.take())
            if (w && window && w->window() == window)
                moves.push_back(controlOf(form, w));
        const auto name = [](const ui::Control* c) { return c ? label(*c) : std::string("(a widget of no control)"); };
        if (moves.size() > 1) {
            testing::AssertionResult failure = testing::AssertionFailure() << "the focus stopped on";
            for (const ui::Control* c : moves)
                failure << " " << name(c);
            return failure;
        }
        if (moves.empty())
            return testing::AssertionSuccess();
        const ui::Control* to = moves.front();
        if (!to || !to->inSight() || !to->reachable() || !binder.widget(*to)->isVisible() ||
            !binder.widget(*to)->isEnabled())
            return testing::AssertionFailure() << "the focus went to " << name(to) << ", not there to work";
        if (form.Loaded() && to != form.ActiveControl())
            return testing::AssertionFailure() << "the focus went to " << name(to) << ", the window has it on "
                                               << name(form.ActiveControl());
        if (!pressed.inView() && to->destructive())
            return testing::AssertionFailure() << "the focus went from " << label(pressed) << " to " << name(to)
                                               << ", which changes what the user has";
        return testing::AssertionSuccess();
    }
};

// The calculator's recall row turns unavailable while a number is entered: the focus goes on
// neither to the clear key beside it nor to Store/add before it, and a second Space changes
// no memory.
TEST_F(FocusKeys, SpaceOnRecallMemoryMovesToNoKeyThatChangesAMemory)
{
    auto& k = show<KavoCalc>();
    d.click(k.MMMsub[3]);
    d.keys(k, "12.5");
    d.click(k.MMMin[3]);
    d.click(k.Cancel);
    ASSERT_EQ(k.MMMout[3].Caption(), "12.5");
    ASSERT_TRUE(focusOn(k.MMMout[3]));
    testsupport::FocusMoves heard;
    space();
    EXPECT_EQ(k.Readout.Caption(), "12.5");
    EXPECT_FALSE(k.MMMout[3].Enabled());
    EXPECT_TRUE(landedWell(k, k.MMMout[3]));
    EXPECT_TRUE(heardOnce(heard, k, k.MMMout[3]));
    EXPECT_NE(k.ActiveControl(), &k.MMMsub[3]);
    EXPECT_NE(k.ActiveControl(), &k.MMMin[3]);
    space();
    EXPECT_EQ(k.MMMout[3].Caption(), "12.5");
}

// A window made active again may get its focus back where Qt last had it, which can differ
// from the model's after a key turned unavailable: Store/add beside the Recall key. That is no
// choice of the user's, so the model's focus stands and a second Space stores nothing.
TEST_F(FocusKeys, AWindowActiveAgainKeepsTheFocusOffAKeyThatChangesAMemory)
{
    auto& k = show<KavoCalc>();
    d.click(k.MMMsub[3]);
    d.keys(k, "12.5");
    d.click(k.MMMin[3]);
    d.click(k.Cancel);
    ASSERT_TRUE(focusOn(k.MMMout[3]));
    space();
    const ui::Control* settled = k.ActiveControl();
    ASSERT_NE(settled, nullptr);
    ASSERT_NE(settled, &k.MMMin[3]);
    QWidget* store = binder.widget(k.MMMin[3]);
    QFocusEvent regained(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(store, &regained);
    QApplication::processEvents();
    EXPECT_EQ(k.ActiveControl(), settled) << label(*k.ActiveControl());
    EXPECT_EQ(qtFocus(k), settled);
    space();
    EXPECT_EQ(k.MMMout[3].Caption(), "12.5");
}

// The keys the user met with one or two stops of the focus on the way, each where it turns
// unavailable under the press: the focus moves once, to where it settles.
TEST_F(FocusKeys, AKeyThatTurnsUnavailableHandsTheFocusOnInOneStep)
{
    auto& k = show<KavoCalc>();
    struct Case {
        const char* what;
        std::function<void()> before;
        ui::Control* key;
        std::function<void()> after;  // a key typed afterwards, if any
    };
    const auto solved = [&] {
        d.keys(k, "c");
        d.click(k.cmdTeqn);
        typeFormula(k);
        d.click(k.cmdTvalue);
        d.keys(k, "1=");
    };
    d.clipboard.SetText("7");
    const std::vector<Case> cases = {
        {"solve, then c typed", solved, &k.cmdTsolve, [] { typeKeys(QStringLiteral("c")); }},
        {"Exit Graph", [&] { d.keys(k, "c2"); d.click(k.cmdGraph); }, &k.cmdExitGraph, nullptr},
        {"pi", [&] { d.keys(k, "c"); }, &k.Pipi, nullptr},
        {"the point", [&] { d.keys(k, "c1"); }, &k.cmdDeci, nullptr},
        {"the last closing parenthesis", [&] { d.keys(k, "c(2+1"); }, &k.cmdCloseP, nullptr},
        {"Paste", [&] { d.keys(k, "c"); }, &k.cmdPaste, nullptr},
        {"Octal Hex", [&] { d.keys(k, "c10"); }, &k.cmdOctal, nullptr},
        {"Frac, Binary", [&] { d.keys(k, "c2.5"); }, &k.cmdFract, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (k.frmEquation.Visible())
            d.click(k.cmdTeqn);
        c.before();
        binder.sync();
        ASSERT_TRUE(focusOn(*c.key));
        testsupport::FocusMoves heard;
        space();
        EXPECT_TRUE(heardOnce(heard, k, *c.key));
        EXPECT_TRUE(landedWell(k, *c.key));
        if (c.after) {
            const ui::Control* from = k.ActiveControl();
            c.after();
            binder.sync();
            EXPECT_TRUE(heardOnce(heard, k, from ? *from : *c.key));
            EXPECT_TRUE(landedWell(k, from ? *from : *c.key));
        }
    }
}

// Each redraw of the graph page asks for the focus on Exit Graph; a key pressed on the zoom and
// pan keys keeps it where the user is.
TEST_F(FocusKeys, SpaceOnTheGraphPagesKeysStaysOnThem)
{
    auto& k = show<KavoCalc>();
    d.click(k.cmdGraph);
    ASSERT_TRUE(k.picGraph.Visible());
    for (ui::Button* key : {&k.cmdZoomPlus, &k.cmdZoomMinus, &k.cmdYaxLeft, &k.cmdYaxRite}) {
        SCOPED_TRACE(key->name());
        ASSERT_TRUE(focusOn(*key));
        const auto scale = k.graph.GraphScale, origin = k.graph.GraphOriginX;
        space();
        EXPECT_FALSE(k.graph.GraphScale == scale && k.graph.GraphOriginX == origin);  // it did its work
        EXPECT_EQ(k.ActiveControl(), key);
        EXPECT_EQ(qtFocus(k), key);
        space();  // and again: the page stays
        EXPECT_TRUE(k.picGraph.Visible());
    }
    // A click of the mouse still goes where the window says.
    d.click(k.cmdZoomPlus);
    binder.sync();
    EXPECT_EQ(k.ActiveControl(), &k.cmdExitGraph);
    EXPECT_EQ(qtFocus(k), &k.cmdExitGraph);
}

// A digit typed while Paste has the focus makes Paste unavailable: the window and Qt move the
// focus together, to the key before Paste in tab order, else the one after it ("("), where a
// key pressed next goes as the user hears.
TEST_F(FocusKeys, ADigitTypedOnPasteMovesTheFocusAsTheWindowSays)
{
    auto& k = show<KavoCalc>();
    ASSERT_TRUE(focusOn(k.cmdPaste));
    pressKey(Qt::Key_5, QStringLiteral("5"));
    binder.sync();
    EXPECT_EQ(k.Readout.Caption(), "5");
    ASSERT_FALSE(k.cmdPaste.Enabled());
    const ui::Control* expected = k.cmdCopy.inView() ? &k.cmdCopy : &k.cmdOpenP;
    EXPECT_EQ(k.ActiveControl(), expected) << (k.ActiveControl() ? label(*k.ActiveControl()) : "none");
    EXPECT_EQ(qtFocus(k), expected);
    // Space goes to that key, once: "(" opens one parenthesis.
    const int level = calctest::state(k.engine).ParenLevel;
    space();
    EXPECT_EQ(calctest::state(k.engine).ParenLevel, expected == &k.cmdOpenP ? level + 1 : level);
}

// Every key of the calculator pressed with Space, one after the other, in each of its modes:
// the keypad (with a whole number, a decimal and a parenthesis open), the equation panel, the
// assist panel and the graph page. A key that left its mode brings the mode back before the
// next. Each press moves the focus at most once, onto a control the user sees and can work.
TEST_F(FocusKeys, EachKeyOfTheCalculatorMovesTheFocusAtMostOnceInEveryMode)
{
    d.dialogs.inputs.clear();
    auto& k = show<KavoCalc>();
    struct Mode {
        const char* name;
        std::function<bool()> in;
        std::function<void()> enter;
    };
    const auto keypad = [&] { return !k.frmEquation.Visible() && !k.frameAssist.Visible() && !k.picGraph.Visible(); };
    const std::vector<Mode> modes = {
        {"the keypad, a whole number", keypad, [&] { d.keys(k, "c12"); }},
        {"the keypad, a decimal", keypad, [&] { d.keys(k, "c2.5"); }},
        {"the keypad, a parenthesis open", keypad, [&] { d.keys(k, "c(3*"); }},
        {"the equation panel", [&] { return k.frmEquation.Visible() && !k.picGraph.Visible(); },
         [&] {
             d.click(k.cmdTeqn);
             typeFormula(k);
         }},
        {"the assist panel", [&] { return k.frameAssist.Visible() && !k.picGraph.Visible(); },
         [&] {
             d.click(k.cmdTeqn);
             typeFormula(k);
             d.click(k.cmdAssist);
         }},
        {"the graph page", [&] { return k.picGraph.Visible(); }, [&] { d.keys(k, "c2"); d.click(k.cmdGraph); }},
    };
    const auto leave = [&] {
        if (k.picGraph.Visible())
            d.click(k.cmdExitGraph);
        if (k.frameAssist.Visible())
            d.click(k.cmdAssist);
        if (k.frmEquation.Visible())
            d.click(k.cmdTeqn);
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        leave();
        mode.enter();
        binder.sync();
        ASSERT_TRUE(mode.in());
        std::vector<ui::Control*> keys;
        for (ui::Control* c : k.controls())
            if (c->kind() == ui::Kind::Button || c->kind() == ui::Kind::Ole ||
                (c->kind() == ui::Kind::Image && c->focusable()))
                keys.push_back(c);
        int pressed = 0;
        for (ui::Control* key : keys) {
            if (!k.Loaded())
                show<KavoCalc>();
            if (!mode.in()) {
                leave();
                mode.enter();
                binder.sync();
            }
            if (!key->inView() || !key->TabStop())
                continue;
            SCOPED_TRACE(label(*key));
            if (!focusOn(*key))
                continue;
            testsupport::FocusMoves heard;
            space();
            ++pressed;
            EXPECT_TRUE(heardOnce(heard, k, *key));
            EXPECT_TRUE(landedWell(k, *key));
        }
        EXPECT_GT(pressed, 5);
    }
}

// Calculate and Solve move the focus to Graph after a click; from the keyboard it stays.
TEST_F(FocusKeys, CalculateAndSolveKeepTheFocusFromTheKeyboard)
{
    auto& s = show<statistics::frmStatistics>();
    d.type(s.txtBBB[1], "4", &s.cmdCalc);
    d.type(s.txtBBB[2], "6", &s.cmdCalc);
    ASSERT_TRUE(focusOn(s.cmdCalc));
    space();
    EXPECT_EQ(s.ActiveControl(), &s.cmdCalc);
    EXPECT_EQ(qtFocus(s), &s.cmdCalc);
    d.click(s.cmdCalc);
    EXPECT_EQ(s.ActiveControl(), &s.cmdGraph);

    auto& e = show<equations::frmEqtns>();
    d.type(e.txtBBB[1], "1", &e.cmdCalc);
    d.type(e.txtBBB[2], "-3", &e.cmdCalc);
    d.type(e.txtBBB[3], "2", &e.cmdCalc);
    ASSERT_TRUE(focusOn(e.cmdCalc));
    space();
    EXPECT_EQ(e.ActiveControl(), &e.cmdCalc);
    EXPECT_EQ(qtFocus(e), &e.cmdCalc);
    d.click(e.cmdCalc);
    EXPECT_EQ(e.ActiveControl(), &e.cmdGraph);
}

// The keys that throw work away, leave it or change what a memory holds are known as such: a
// clear, delete, back or exit key by what its caption says, a memory's Store/add key (its
// number) by its name; only those.
TEST_F(FocusKeys, TheKeysThatThrowWorkAwayAreKnown)
{
    const std::set<std::string> words = {"exit", "clear", "delete", "del", "back", "return", "close", "ca", "ce", "c"};
    int known = 0;
    for (const char* name : window::all) {
        SCOPED_TRACE(name);
        d.desktop.show(name);
        for (const ui::Control* c : d.desktop.form(name)->controls()) {
            if (c->kind() != ui::Kind::Button)
                continue;
            const QString caption = QString::fromStdString(c->Caption()).remove(QLatin1Char('&')).simplified().toLower();
            const std::string first = caption.section(QLatin1Char(' '), 0, 0).toStdString();
            const bool storesToMemory = c->name() == "MMMin" && c->index() > 0;
            EXPECT_EQ(c->destructive(), words.count(first) != 0 || storesToMemory)
                << label(*c) << " \"" << c->Caption() << "\"";
            known += c->destructive() ? 1 : 0;
        }
    }
    EXPECT_GT(known, 20);
}

// Every key of every window pressed with Space from the keyboard, one after the other as a user
// might: the focus stays on it while it shows and is available, else goes to a control in view
// that throws nothing away; Qt and the window agree on where it is.
TEST_F(FocusKeys, SpaceOnEveryKeyOfEveryWindowLeavesTheFocusWhereItBelongs)
{
    d.dialogs.inputs.clear();
    for (const char* name : window::all) {
        SCOPED_TRACE(name);
        d.desktop.show(name);
        binder.sync();
        ui::Form& form = *d.desktop.form(name);
        const std::vector<ui::Control*> keys = [&] {
            std::vector<ui::Control*> list;
            for (ui::Control* c : form.controls())
                if (c->kind() == ui::Kind::Button || c->kind() == ui::Kind::Ole ||
                    (c->kind() == ui::Kind::Image && c->focusable()))
                    list.push_back(c);
            return list;
        }();
        int pressed = 0;
        for (ui::Control* key : keys) {
            if (!form.Loaded()) {
                d.desktop.show(name);
                binder.sync();
            }
            if (!key->inView() || !key->TabStop())
                continue;
            SCOPED_TRACE(label(*key));
            if (!focusOn(*key))
                continue;  // a box's LostFocus kept it
            space();
            ++pressed;
            EXPECT_TRUE(landedWell(form, *key));
        }
        EXPECT_GT(pressed, 0);
    }
}

}  // namespace

// Return and the keypad's Enter give the result, as "=" does, though typing "+" moved the focus
// to the + key: 12 + 3 then Return shows 15, and the focus stays on "+".
TEST_F(FocusKeys, ReturnAndTheKeypadsEnterGiveTheResult)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{Qt::NoModifier}},
                                         std::pair{Qt::Key_Enter, Qt::KeyboardModifiers{Qt::KeypadModifier}}}) {
        SCOPED_TRACE(key);
        auto& k = show<KavoCalc>();
        d.click(k.Cancel);
        ASSERT_TRUE(activated(k));
        testsupport::typeKeys(QStringLiteral("12+3"));
        ASSERT_EQ(k.ActiveControl(), &k.Operator[0]);
        pressKey(key, QStringLiteral("\r"), modifiers);
        binder.sync();
        EXPECT_EQ(k.Readout.Caption(), "15");
        EXPECT_EQ(k.ActiveControl(), &k.Operator[0]);
        EXPECT_EQ(qtFocus(k), &k.Operator[0]);
        // Space still presses the focused key: "+" again adds.
        space();
        testsupport::typeKeys(QStringLiteral("5"));
        pressKey(key, QStringLiteral("\r"), modifiers);
        binder.sync();
        EXPECT_EQ(k.Readout.Caption(), "20");
    }
}
