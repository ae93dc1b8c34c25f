// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's option groups as a keyboard user meets them: the arrows choose, as a click does,
// and keep the focus in the group, going round it; Tab stops at a group once, at its chosen
// option. First on the window models through the input path, then on real widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "equations/frmEqtns.h"
#include "finance/loan.h"
#include "numeric/text.h"
#include "program_windows.h"
#include "sumchart/KavoSum.h"
#include "support/test_desktop.h"
#include "ui/input.h"
#include "ui/qt/widget_option.h"
#include "window_names.h"

namespace {

std::string nameOf(const ui::Control* c)
{
    if (!c)
        return "(none)";
    return c->index() < 0 ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
}

// A group as the window shows it: one of its options, named as the window declares it, and how
// many options the user sees in it.
struct GroupCase {
    const char* name;
    const char* window;
    const char* option;
    int index;
    size_t shown;
    // The arrows go round in reading order as the options stand; the chart's relations laid out
    // in columns keep the order of their design column, going down each column from the right.
    bool inReadingOrder;
    std::function<void(ui::Form&)> prepare;  // lays the window out first, where needed
};

const GroupCase Groups[] = {
    {"the calculator's angle unit", window::KavoCalc, "cmdDeg", -1, 2, true, {}},
    {"the kinds of equation", window::frmEqtns, "optEqn", 1, 4, true, {}},
    {"the chart's relations", window::KavoSum, "optSign", 0, 7, true, {}},
    {"the chart's relations with three columns", window::KavoSum, "optSign", 0, 7, false,
     [](ui::Form& f) { ui::input::click(*f.find("optSign", 6)); }},
    {"the chart's decimal point", window::KavoSum, "optAuto", -1, 4, true, {}},
    {"the chart's bottom line", window::KavoSum, "optTtl", -1, 2, true, {}},
    {"the loan's payment day", window::frmLoan, "optEnd", -1, 2, true, {}},
};

class OptionGroups : public ::testing::TestWithParam<GroupCase> {
protected:
    OptionGroups() { app::registerAllWindows(d.desktop); }

    ui::Form& open()
    {
        d.desktop.show(GetParam().window);
        ui::Form& f = *d.desktop.form(GetParam().window);
        if (GetParam().prepare)
            GetParam().prepare(f);
        return f;
    }

    // The group's options that the user sees and can work.
    std::vector<ui::Control*> shownGroup(ui::Form& f)
    {
        ui::Control* option = f.find(GetParam().option, GetParam().index);
        EXPECT_NE(option, nullptr);
        if (!option)
            return {};
        std::vector<ui::Control*> group = ui::optionGroup(*option);
        std::erase_if(group, [](const ui::Control* c) { return !c->inView(); });
        return group;
    }

    bool in(const std::vector<ui::Control*>& group, const ui::Control* c)
    {
        return std::find(group.begin(), group.end(), c) != group.end();
    }

    // One round of Tab or Shift+Tab from the focus, back to it.
    std::vector<const ui::Control*> round(ui::Form& f, bool backwards)
    {
        const ui::Control* start = f.ActiveControl();
        std::vector<const ui::Control*> stops;
        for (size_t i = 0; i < f.controls().size() + 1; ++i) {
            ui::input::tab(f, backwards);
            stops.push_back(f.ActiveControl());
            if (stops.back() == start)
                break;
        }
        EXPECT_EQ(stops.back(), start) << "Tab does not come round";
        return stops;
    }

    testsupport::TestDesktop d;
};

// Tab and Shift+Tab go round the window stopping once at the group, at the option chosen;
// from there, the arrows choose one option after the other, each the focus and the only one
// chosen, Down and Right in reading order and round to the first after the last, Up and Left
// back the same way; Tab then leaves the group and Shift+Tab comes back to the option chosen.
TEST_P(OptionGroups, ArrowsChooseInTheGroupAndTabStopsAtItOnce)
{
    ui::Form& f = open();
    const std::vector<ui::Control*> group = shownGroup(f);
    ASSERT_EQ(group.size(), GetParam().shown);
    const auto chosen = [&] {
        std::vector<const ui::Control*> out;
        for (const ui::Control* c : group)
            if (ui::chosenInGroup(*c))
                out.push_back(c);
        return out;
    };
    for (const bool backwards : {false, true}) {
        std::vector<const ui::Control*> inGroup;
        for (const ui::Control* c : round(f, backwards))
            if (in(group, c))
                inGroup.push_back(c);
        EXPECT_EQ(inGroup, chosen()) << (backwards ? "Shift+Tab" : "Tab");
    }
    for (size_t i = 0; i < f.controls().size() && !in(group, f.ActiveControl()); ++i)
        ui::input::tab(f);
    ASSERT_TRUE(in(group, f.ActiveControl()));
    const ui::Control* start = f.ActiveControl();

    const auto press = [&](int key) {
        EXPECT_EQ(ui::input::keyDown(f, key), 0);
        const ui::Control* now = f.ActiveControl();
        EXPECT_TRUE(in(group, now)) << "the focus left the group for " << nameOf(now);
        EXPECT_EQ(chosen(), std::vector<const ui::Control*>{now}) << nameOf(now);
        return now;
    };
    // `a` reads after `b`: below it, or on the same line and to its right.
    const auto readsAfter = [](const ui::Control* a, const ui::Control* b) {
        return a->Top() > b->Top() || (a->Top() == b->Top() && a->Left() > b->Left());
    };
    for (const int key : {ui::keys::Down, ui::keys::Right}) {
        SCOPED_TRACE(key);
        std::vector<const ui::Control*> forth{start};
        for (size_t i = 0; i < group.size(); ++i)
            forth.push_back(press(key));
        EXPECT_EQ(forth.back(), start) << "round the group";
        std::vector<const ui::Control*> met(forth.begin() + 1, forth.end());
        std::sort(met.begin(), met.end());
        EXPECT_EQ(std::unique(met.begin(), met.end()), met.end()) << "every option once";
        int wraps = 0;
        for (size_t i = 1; i < forth.size(); ++i)
            wraps += readsAfter(forth[i], forth[i - 1]) ? 0 : 1;
        if (GetParam().inReadingOrder) {
            EXPECT_EQ(wraps, 1);
        } else {
            int rightward = 0;
            for (size_t i = 1; i < forth.size(); ++i) {
                if (forth[i]->Left() == forth[i - 1]->Left())
                    EXPECT_GT(forth[i]->Top(), forth[i - 1]->Top()) << "down the column";
                else
                    rightward += forth[i]->Left() > forth[i - 1]->Left() ? 1 : 0;
            }
            EXPECT_EQ(rightward, 1) << "columns from the right";
        }
        const int back = key == ui::keys::Down ? ui::keys::Up : ui::keys::Left;
        std::vector<const ui::Control*> backAgain{start};
        for (size_t i = 0; i < group.size(); ++i)
            backAgain.push_back(press(back));
        EXPECT_EQ(backAgain, std::vector<const ui::Control*>(forth.rbegin(), forth.rend()));
    }
    ASSERT_EQ(ui::input::keyDown(f, ui::keys::Down), 0);
    const ui::Control* picked = f.ActiveControl();
    ui::input::tab(f);
    EXPECT_FALSE(in(group, f.ActiveControl())) << nameOf(f.ActiveControl());
    ui::input::tab(f, true);
    EXPECT_EQ(f.ActiveControl(), picked);
    EXPECT_TRUE(d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionGroups, ::testing::ValuesIn(Groups),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// sin 30 in the calculator: 0.5 in degrees; Down on Deg chooses radians, so the next sin 30 is
// the sine of 30 radians.
TEST(OptionGroupsCalc, DownOnDegChoosesRadiansForTheNextSine)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    d.desktop.show(calc::KavoCalc::Name);
    auto& k = *d.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    const auto sin30 = [&] {
        for (ui::Button* key : {&k.Cancel, &k.Number[3u], &k.Number[0u], &k.SSin})
            d.click(*key);
        const std::optional<double> shown = numeric::CDbl(k.Readout.Caption());
        EXPECT_TRUE(shown.has_value()) << k.Readout.Caption();
        return shown.value_or(NAN);
    };
    EXPECT_DOUBLE_EQ(sin30(), 0.5);
    for (size_t i = 0; i < k.controls().size() && k.ActiveControl() != &k.cmdDeg; ++i)
        ui::input::tab(k);
    ASSERT_EQ(k.ActiveControl(), &k.cmdDeg);
    EXPECT_EQ(ui::input::keyDown(k, ui::keys::Down), 0);
    EXPECT_TRUE(k.cmdRad.checked());
    EXPECT_FALSE(k.cmdDeg.checked());
    EXPECT_EQ(k.ActiveControl(), &k.cmdRad);
    EXPECT_NEAR(sin30(), std::sin(30.0), 1e-12);
    EXPECT_TRUE(d.messages().empty());
}

class OptionGroupWidgets : public testsupport::ProgramWindowsTest {
protected:
    const QWidget* focusedWidget() const { return QApplication::focusWidget(); }
};

// On real widgets, Down chooses the next option, which the screen shows chosen and a screen
// reader hears checked, the focus on it; Tab from it leaves the group.
TEST_F(OptionGroupWidgets, DownChoosesTheNextOptionAndTheFocusStaysOnIt)
{
    struct Case {
        const char* window;
        const char* from;
        int fromIndex;
        const char* to;  // the next as the window lays them out
        int toIndex;
    };
    const Case cases[] = {
        {window::KavoCalc, "cmdDeg", -1, "cmdRad", -1},
        {window::frmEqtns, "optEqn", 1, "optEqn", 2},   // beside it, on the same line
        {window::KavoSum, "optSign", 0, "optSign", 4},  // "No" lies lowest: round to "A / B" on top
        {window::frmLoan, "optEnd", -1, "optFirst", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Form& form = open(c.window);
        ui::Control& from = control(form, c.from, c.fromIndex);
        ui::Control& to = control(form, c.to, c.toIndex);
        d.focus(from);
        ASSERT_TRUE(activated(form));
        ASSERT_EQ(focusedWidget(), binder.widget(from));
        testsupport::pressKey(Qt::Key_Down);
        binder.sync();
        EXPECT_TRUE(ui::chosenInGroup(to));
        EXPECT_FALSE(ui::chosenInGroup(from));
        EXPECT_EQ(form.ActiveControl(), &to);
        EXPECT_EQ(focusedWidget(), binder.widget(to));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(binder.widget(to));
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::RadioButton);
        EXPECT_TRUE(heard->state().checked);
        EXPECT_TRUE(heard->state().focused);
        testsupport::pressTab();
        binder.sync();
        const auto group = ui::optionGroup(to);
        EXPECT_EQ(std::find(group.begin(), group.end(), form.ActiveControl()), group.end());
    }
    EXPECT_TRUE(d.messages().empty());
}

// An option's widget moves the focus nowhere on an arrow by itself: only the model's choice does.
TEST(OptionWidget, AnArrowMovesNoFocusByItself)
{
    QWidget window;
    auto* first = new ui::qt::OptionWidget(&window);
    auto* second = new ui::qt::OptionWidget(&window);
    for (ui::qt::OptionWidget* o : {first, second}) {
        o->setAutoExclusive(false);  // as the binder makes them: the model keeps them exclusive
        o->setFocusPolicy(Qt::StrongFocus);
    }
    second->move(0, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        QTest::keyClick(first, key);
        EXPECT_TRUE(first->hasFocus()) << key;
        EXPECT_FALSE(first->isChecked() || second->isChecked()) << key;
    }
}

}  // namespace
