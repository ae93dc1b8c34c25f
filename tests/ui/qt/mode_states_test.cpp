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

// ---- the modes a key shows by its colour ----

// Each user's step turns modes on and off; after each, every mode key is told checked exactly
// while the screen shows its mode.
TEST_F(Told, TheCalculatorsModeKeysAreCheckedWhileTheirModeIsOn)
{
    auto& k = show<KavoCalc>();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<const ui::Control*> on;  // the mode keys that are on after it
    };
    const std::vector<Step> steps = {
        {"as it opens", [] {}, {&k.cmdDeg}},
        {"Rad", [&] { d.click(k.cmdRad); }, {&k.cmdRad}},
        {"Hyp", [&] { d.click(k.cmdHyp); }, {&k.cmdRad, &k.cmdHyp}},
        {"Arc", [&] { d.click(k.cmdArc); }, {&k.cmdRad, &k.cmdHyp, &k.cmdArc}},
        {"sin ends them", [&] { d.keys(k, "1"); d.click(k.SSin); }, {&k.cmdRad}},
        {"Deg", [&] { d.keys(k, "c"); d.click(k.cmdDeg); }, {&k.cmdDeg}},
        {"Octal Hex on 10", [&] { d.keys(k, "10"); d.click(k.cmdOctal); }, {&k.cmdDeg, &k.cmdOctal}},
        {"Frac on 0.5", [&] { d.keys(k, "c0.5"); d.click(k.cmdFract); }, {&k.cmdDeg, &k.cmdFract}},
        {"a new number hides the view", [&] { d.keys(k, "c7"); }, {&k.cmdDeg}},
        {"the equation panel", [&] { d.click(k.cmdTeqn); }, {&k.cmdDeg}},
        {"a formula typed", [&] { d.click(k.cmdTform); }, {&k.cmdDeg, &k.cmdTform}},
        {"T's value typed", [&] { d.click(k.cmdT); d.keys(k, "="); d.click(k.cmdTvalue); }, {&k.cmdDeg, &k.cmdTvalue}},
    };
    const std::vector<const ui::Control*> modeKeys = {&k.cmdDeg, &k.cmdRad, &k.cmdHyp, &k.cmdArc, &k.cmdOctal,
                                                      &k.cmdFract, &k.cmdTform, &k.cmdTvalue};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        binder.sync();
        for (const ui::Control* key : modeKeys) {
            if (!binder.widget(*key))
                continue;  // not shown yet
            const bool on = step.on.count(key) != 0;
            EXPECT_TRUE(told(*key, on));
            // The colour tells the same: lit while on.
            const ui::Color lit = key == &k.cmdTform || key == &k.cmdTvalue ? calc::palette::TKeyActive
                                                                             : calc::palette::UnitOn;
            if (key != &k.cmdOctal && key != &k.cmdFract) {
                EXPECT_EQ(key->BackColor() == lit, on) << label(*key);
            }
        }
    }
}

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
