// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of states against what the screen shows, on real widgets: a key
// that shows a mode by its colour is checked while the mode is on, and listeners hear it change;
// a control is available on screen, in Tab and in the tree alike; a key's name holds what it
// shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/palette.h"
#include "calc/window/kavocalc.h"
#include "shell/frmMain.h"
#include "sumchart/KavoSum.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "ui/qt/help_window.h"
#include "window_names.h"
#include "support/engine_access.h"
#include "support/seeds.h"

namespace {

using calc::KavoCalc;
using testsupport::drawnAt;
using testsupport::label;

class Told : public testsupport::ProgramWindowsTest {
protected:
    QAccessibleInterface* heard(const ui::Control& c) const
    {
        QWidget* w = binder.widget(c);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

    // Checkable, and checked or not, as the tree tells it.
    testing::AssertionResult told(const ui::Control& c, bool checked) const
    {
        QAccessibleInterface* i = heard(c);
        if (!i)
            return testing::AssertionFailure() << label(c) << " is not in the tree";
        const QAccessible::State s = i->state();
        if (!s.checkable)
            return testing::AssertionFailure() << label(c) << " is not checkable";
        if (bool(s.checked) != checked)
            return testing::AssertionFailure() << label(c) << (checked ? " is not" : " is") << " told checked";
        return testing::AssertionSuccess();
    }
};

// ---- the modes a key shows ----

// Whether the screen shows the key's mode on, read off what it draws: the angle unit, Hyp and
// Arc lit in their colour, the formula and T-value keys in theirs.
bool lit(const KavoCalc& k, const ui::Control& key)
{
    const bool tKey = &key == &k.cmdTform || &key == &k.cmdTvalue;
    return key.BackColor() == (tKey ? calc::palette::TKeyActive : calc::palette::UnitOn);
}

std::vector<const ui::Control*> modeKeys(const KavoCalc& k)
{
    return {&k.cmdDeg, &k.cmdRad, &k.cmdHyp, &k.cmdArc, &k.cmdTform, &k.cmdTvalue};
}

class ModeKeys : public Told {
protected:
    // Every mode key in the tree as the screen shows it: a radio button (Deg, Rad) or a check
    // box (the rest), checkable, and checked exactly while lit. The view keys light nothing, and
    // a press shows their other view rather than ending it: plain keys, never checked.
    testing::AssertionResult toldAsShown(const KavoCalc& k) const
    {
        for (const ui::Control* key : {&k.cmdOctal, &k.cmdFract}) {
            QWidget* w = binder.widget(*key);
            if (!w || !w->isVisible())
                continue;
            const QAccessibleInterface* i = heard(*key);
            if (i->role() != QAccessible::Button || i->state().checkable || i->state().checked)
                return testing::AssertionFailure() << label(*key) << " is told as a mode";
        }
        for (const ui::Control* key : modeKeys(k)) {
            QWidget* w = binder.widget(*key);
            if (!w || !w->isVisible())
                continue;  // not in the tree
            QAccessibleInterface* i = heard(*key);
            const QAccessible::Role role = key == &k.cmdDeg || key == &k.cmdRad ? QAccessible::RadioButton
                                                                                 : QAccessible::CheckBox;
            if (i->role() != role)
                return testing::AssertionFailure() << label(*key) << " has the role " << i->role();
            const bool on = lit(k, *key);
            if (testing::AssertionResult t = told(*key, on); !t)
                return t;
        }
        return testing::AssertionSuccess();
    }
};

// Each user's step turns modes on and off, in each of the calculator's modes; after each, every
// mode key is told as the screen shows it.
TEST_F(ModeKeys, TheCalculatorsModeKeysAreToldAsTheyShowAfterEachStep)
{
    auto& k = show<KavoCalc>();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<const ui::Control*> on;  // the mode keys that are on after it
    };
    const auto formula = [&] {
        d.click(k.cmdT);
        d.keys(k, "*");
        d.click(k.cmdT);
        d.keys(k, "-2=");
    };
    const std::vector<Step> steps = {
        {"as it opens", [] {}, {&k.cmdDeg}},
        {"Rad", [&] { d.click(k.cmdRad); }, {&k.cmdRad}},
        {"Hyp", [&] { d.click(k.cmdHyp); }, {&k.cmdRad, &k.cmdHyp}},
        {"Arc", [&] { d.click(k.cmdArc); }, {&k.cmdRad, &k.cmdHyp, &k.cmdArc}},
        {"Hyp again", [&] { d.click(k.cmdHyp); }, {&k.cmdRad, &k.cmdArc}},
        {"sin ends them", [&] { d.keys(k, "1"); d.click(k.SSin); }, {&k.cmdRad}},
        {"Deg", [&] { d.keys(k, "c"); d.click(k.cmdDeg); }, {&k.cmdDeg}},
        {"Octal Hex on 10", [&] { d.keys(k, "10"); d.click(k.cmdOctal); }, {&k.cmdDeg}},
        {"Octal Hex again: hexadecimal", [&] { d.click(k.cmdOctal); }, {&k.cmdDeg}},
        {"the line clicked away", [&] { d.click(k.lblRead2); }, {&k.cmdDeg}},
        {"Octal Hex, then +", [&] { d.click(k.cmdOctal); d.keys(k, "+"); }, {&k.cmdDeg}},
        {"Frac on 0.5", [&] { d.keys(k, "c0.5"); d.click(k.cmdFract); }, {&k.cmdDeg}},
        {"Frac again: binary", [&] { d.click(k.cmdFract); }, {&k.cmdDeg}},
        {"a new number hides the view", [&] { d.keys(k, "c7"); }, {&k.cmdDeg}},
        {"Hyp on the keypad", [&] { d.click(k.cmdHyp); }, {&k.cmdDeg, &k.cmdHyp}},
        {"the equation panel", [&] { d.keys(k, "c"); d.click(k.cmdTeqn); }, {&k.cmdDeg}},
        {"a formula typed", [&] { d.click(k.cmdTform); }, {&k.cmdDeg, &k.cmdTform}},
        {"Rad in the panel", [&] { d.click(k.cmdRad); }, {&k.cmdRad, &k.cmdTform}},
        {"the formula ended", [&] { formula(); }, {&k.cmdRad}},
        {"T's value typed", [&] { d.click(k.cmdTvalue); d.keys(k, "1="); }, {&k.cmdRad}},
        {"T's value key", [&] { d.click(k.cmdTvalue); }, {&k.cmdRad, &k.cmdTvalue}},
        {"T's value ended", [&] { d.keys(k, "1="); }, {&k.cmdRad}},
        {"Octal Hex in the panel on 10", [&] { d.keys(k, "10"); d.click(k.cmdOctal); }, {&k.cmdRad}},
        {"the assist panel", [&] { d.click(k.cmdAssist); }, {&k.cmdRad}},
        {"Arc with the assist panel", [&] { d.click(k.cmdArc); }, {&k.cmdRad, &k.cmdArc}},
        {"Deg with the assist panel", [&] { d.click(k.cmdDeg); }, {&k.cmdDeg, &k.cmdArc}},
        {"the graph page ends Arc", [&] { d.click(k.cmdGraph); }, {&k.cmdDeg}},
        {"Hyp on the graph page", [&] { d.click(k.cmdHyp); }, {&k.cmdDeg, &k.cmdHyp}},
        {"Exit Graph brings back the modes of before", [&] { d.click(k.cmdExitGraph); }, {&k.cmdDeg, &k.cmdArc}},
        {"the panels closed end Arc", [&] { d.click(k.cmdAssist); d.click(k.cmdTeqn); }, {&k.cmdDeg}},
        {"CA", [&] { d.click(k.Cancel); }, {&k.cmdDeg}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        binder.sync();
        EXPECT_TRUE(toldAsShown(k));
        // The screen shows what the step meant.
        for (const ui::Control* key : modeKeys(k)) {
            if (binder.widget(*key) && binder.widget(*key)->isVisible()) {
                EXPECT_EQ(lit(k, *key), step.on.count(key) != 0) << label(*key);
            }
        }
    }
}

// A user pressing the calculator's keys at random, from every mode: after each key every mode
// key is told as the screen shows it.
class RandomModeKeys : public testsupport::Seeded<ModeKeys> {};

TEST_P(RandomModeKeys, ModeKeysAreToldAsTheyShowAfterEveryKey)
{
    std::mt19937 rng{GetParam()};
    d.dialogs.inputs.clear();
    auto& k = show<KavoCalc>();
    std::vector<ui::Control*> keys;
    for (ui::Control* c : k.controls())
        if (c->kind() == ui::Kind::Button)
            keys.push_back(c);
    keys.push_back(&k.lblRead2);
    const int count = testsupport::actions(300);
    for (int action = 0; action < count; ++action) {
        if (!k.Loaded())
            show<KavoCalc>();
        std::vector<ui::Control*> shown;
        for (ui::Control* c : keys)
            if (c->inView())
                shown.push_back(c);
        ASSERT_FALSE(shown.empty());
        // Now and then a key typed instead of clicked.
        const std::string typed = "0123456789.+-*/=()%cPSB";
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
            const char ch = typed[std::uniform_int_distribution<size_t>(0, typed.size() - 1)(rng)];
            SCOPED_TRACE("action " + std::to_string(action) + ": typed " + std::string(1, ch));
            d.keys(k, std::string(1, ch));
            binder.sync();
            ASSERT_TRUE(toldAsShown(k));
            continue;
        }
        ui::Control* key = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(rng)];
        SCOPED_TRACE("action " + std::to_string(action) + ": " + label(*key));
        d.click(*key);
        binder.sync();
        ASSERT_TRUE(toldAsShown(k));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModeKeys, testsupport::seeds(), testsupport::seedName);

// The summation chart's options are told chosen as they show.
TEST_F(Told, TheSummationChartsOptionsAreCheckedAsChosen)
{
    auto& s = show<sumchart::KavoSum>();
    const std::vector<std::vector<ui::OptionButton*>> groups = {{&s.optBal, &s.optTtl},
                                                                {&s.optAuto, &s.optZero, &s.optTwo, &s.optFull}};
    for (const auto& group : groups)
        for (ui::OptionButton* chosen : group) {
            SCOPED_TRACE(label(*chosen));
            d.click(*chosen);
            binder.sync();
            for (const ui::OptionButton* option : group) {
                EXPECT_EQ(option->Value(), option == chosen);
                EXPECT_TRUE(told(*option, option == chosen));
            }
        }
}

// ---- one state on screen, in Tab and in the tree ----

// Every control of every window as it opens: drawn available exactly when the tree tells it
// available and the model lets the user work it.
TEST_F(Told, AvailabilityIsOneStateOnScreenInTabAndInTheTree)
{
    for (const char* name : window::all) {
        SCOPED_TRACE(name);
        d.desktop.show(name);
        binder.sync();
        ui::Form& form = *d.desktop.form(name);
        for (const ui::Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (!w || !w->isVisible() || !c->focusable())
                continue;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(i, nullptr) << label(*c);
            EXPECT_EQ(w->isEnabled(), c->reachable()) << label(*c) << " drawn otherwise than the user works it";
            EXPECT_EQ(!i->state().disabled, c->reachable()) << label(*c) << " told otherwise than the user works it";
        }
    }
}

// The summation chart empty: Clear All, Print and Ditto are drawn, told and passed by Tab as
// unavailable.
TEST_F(Told, AnEmptySummationChartsCommandsAreUnavailableEverywhere)
{
    auto& s = show<sumchart::KavoSum>();
    for (const ui::Control* key : std::initializer_list<const ui::Control*>{&s.cmdClear, &s.cmdPrint, &s.cmdDitto}) {
        SCOPED_TRACE(label(*key));
        EXPECT_FALSE(key->reachable());
        ASSERT_NE(binder.widget(*key), nullptr);
        EXPECT_FALSE(binder.widget(*key)->isEnabled());
        EXPECT_TRUE(heard(*key)->state().disabled);
    }
}

// ---- what lies behind the graph page ----

// A solve shows its busy sign on Back, in front of the keys beside it; the graph page opened
// afterwards covers Back as every other key: none of them is drawn through it or heard.
TEST_F(Told, NothingBehindTheGraphPageShowsOrIsHeard)
{
    auto& k = show<KavoCalc>();
    d.click(k.cmdTeqn);
    d.click(k.cmdTform);
    d.click(k.cmdT);
    d.keys(k, "*");
    d.click(k.cmdT);
    d.keys(k, "-2=");
    d.click(k.cmdTvalue);
    d.keys(k, "1=");
    d.click(k.cmdTsolve);
    ASSERT_NEAR(calctest::state(k.engine).Memories[1].number(), std::sqrt(2.0), 1e-12);
    d.click(k.cmdGraph);
    binder.sync();
    ASSERT_TRUE(k.picGraph.Visible());
    QWidget* window = binder.window(k);
    QWidget* page = binder.widget(k.picGraph);
    ASSERT_NE(page, nullptr);
    int covered = 0;
    for (const ui::Control* c : k.controls()) {
        QWidget* w = binder.widget(*c);
        if (&c->parent() != static_cast<ui::Container*>(&k) || c == &k.picGraph || !w || !w->isVisible())
            continue;
        const ui::Rect r = c->rect(), p = k.picGraph.rect();
        if (r.Left < p.Left || r.Top < p.Top || r.Left + r.Width > p.Left + p.Width || r.Top + r.Height > p.Top + p.Height)
            continue;
        SCOPED_TRACE(label(*c));
        ++covered;
        EXPECT_FALSE(c->inSight());
        const QAccessible::State state = QAccessible::queryAccessibleInterface(w)->state();
        EXPECT_TRUE(state.invisible && state.offscreen);
        const QWidget* top = drawnAt(window, w->geometry().center());
        EXPECT_TRUE(top == page || page->isAncestorOf(top));
    }
    EXPECT_GT(covered, 20);
}

// ---- names that hold what shows ----

TEST_F(Told, AKeysNameHoldsTheTextItShows)
{
    auto& m = show<shell::frmMain>();
    EXPECT_EQ(heard(m.cmdMYCalc)->text(QAccessible::Name).toStdString(), "Orlenta, scientific calculator");
    EXPECT_EQ(heard(m.cmdAbout)->text(QAccessible::Name).toStdString(), "About Vantorel");
    // Every button and option of every window: its caption, as read, is in its name.
    for (const char* name : window::all) {
        SCOPED_TRACE(name);
        d.desktop.show(name);
        binder.sync();
        for (const ui::Control* c : d.desktop.form(name)->controls()) {
            if (c->kind() != ui::Kind::Button && c->kind() != ui::Kind::OptionButton)
                continue;
            QWidget* w = binder.widget(*c);
            const auto* button = qobject_cast<QAbstractButton*>(w);
            if (!button || button->text().isEmpty())
                continue;
            const QString shown = QString(button->text()).remove(QLatin1Char('&')).simplified();
            EXPECT_TRUE(w->accessibleName().contains(shown, Qt::CaseInsensitive))
                << label(*c) << ": \"" << w->accessibleName().toStdString() << "\" without \"" << shown.toStdString()
                << "\"";
        }
    }
}

TEST_F(Told, TheHelpWindowIsAWindowWithItsTitle)
{
    ui::qt::HelpWindow help({});
    help.showPage(QStringLiteral(":/help/launcher.html"));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&help);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Window);
    EXPECT_FALSE(help.windowTitle().isEmpty());
    EXPECT_EQ(i->text(QAccessible::Name), help.windowTitle());
    help.close();
}

}  // namespace
