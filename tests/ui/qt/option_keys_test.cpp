// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Arrows in an option group on real widgets choose, as in a radio group: the option the focus
// moves to is chosen at once, and the window shows what a click on that option shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "finance/bond.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "window_names.h"

namespace {

class OptionKeys : public testsupport::ProgramWindowsTest {
protected:
    // The key pressed on the focused widget, as the user's comes.
    void arrow(Qt::Key key)
    {
        testsupport::pressKey(key);
        binder.sync();
    }
    bool qtFocusOn(const ui::Control& c) const
    {
        const QWidget* w = binder.widget(c);
        return w && w == QApplication::focusWidget();
    }
};

const char* const WithOptions[] = {window::frmLoan,   window::frmAuto,   window::frmPresent, window::frmBond,
                                   window::frmConver, window::frmEqtns,  window::KavoSum};

// The window's option groups as a user meets them: the options of one container that are in
// view and available, in the order the arrows take, the group's tab order (as they read, but for
// the chart's relations, which keep their design column's order when laid out anew); groups of
// one option left out.
std::vector<std::vector<ui::OptionButton*>> optionGroups(const ui::Form& form)
{
    std::map<const ui::Container*, std::vector<ui::OptionButton*>> byContainer;
    for (ui::Control* c : form.controls())
        if (c->kind() == ui::Kind::OptionButton && c->reachable() && c->inView())
            byContainer[&c->parent()].push_back(static_cast<ui::OptionButton*>(c));
    std::vector<std::vector<ui::OptionButton*>> groups;
    for (auto& [container, options] : byContainer) {
        if (options.size() < 2)
            continue;
        std::ranges::stable_sort(options, {}, &ui::Control::TabIndex);
        groups.push_back(options);
    }
    return groups;
}

std::string label(const ui::Control& c) { return testsupport::label(c); }

}  // namespace

// From every option of every group, Down and Right choose the next (the first after the last),
// Up and Left the one before, and the window then shows what clicking that option shows, the
// focus staying on the option chosen, in the window and in Qt alike.
TEST_F(OptionKeys, ArrowsChooseAsAClickDoes)
{
    const std::pair<Qt::Key, int> arrows[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -1}, {Qt::Key_Left, -1}};
    for (const char* name : WithOptions) {
        SCOPED_TRACE(name);
        ui::Form& form = open(name);
        const size_t groupCount = optionGroups(form).size();
        EXPECT_GT(groupCount, 0u);
        int chosen = 0;
        for (size_t g = 0; g < groupCount; ++g)
            for (size_t i = 0;; ++i) {
                const auto groups = optionGroups(form);  // a choice may show or hide options
                if (g >= groups.size() || i >= groups[g].size())
                    break;
                for (const auto& [key, step] : arrows) {
                    ui::OptionButton& from = *groups[g][i];
                    d.click(from);
                    d.focus(from);  // as Tab brings it where the window's Click sent it on
                    // The group as it stands once `from` is chosen: a choice may lay it out anew.
                    std::vector<ui::OptionButton*> group;
                    for (const auto& now : optionGroups(form))
                        if (std::ranges::find(now, &from) != now.end())
                            group = now;
                    ASSERT_FALSE(group.empty());
                    const auto n = static_cast<long>(group.size());
                    const auto at = static_cast<long>(std::ranges::find(group, &from) - group.begin());
                    ui::OptionButton& to = *group[static_cast<size_t>((at + step + n) % n)];
                    SCOPED_TRACE(label(from) + " -> " + label(to));
                    ASSERT_TRUE(activated(form));
                    ASSERT_TRUE(from.hasFocus());
                    arrow(key);
                    EXPECT_TRUE(to.Value());
                    EXPECT_FALSE(from.Value());
                    EXPECT_EQ(form.ActiveControl(), &to);
                    EXPECT_TRUE(qtFocusOn(to));
                    const auto afterArrow = shownTexts(form);
                    d.click(from);
                    d.click(to);
                    binder.sync();
                    EXPECT_EQ(shownTexts(form), afterArrow);
                    ++chosen;
                }
            }
        EXPECT_GE(chosen, 8);
    }
    EXPECT_TRUE(d.messages().empty());
}

// Savings compounded daily, Down: Monthly is chosen and the future amount follows at once.
TEST_F(OptionKeys, SavingsDailyDownGivesMonthly)
{
    auto& w = show<finance::frmBond>();
    d.type(w.txtAmount, "10000", &w.txtRate);
    d.click(w.optDay);
    binder.sync();
    const std::string daily = w.txtTom.Text();
    ASSERT_FALSE(daily.empty());
    ASSERT_TRUE(activated(w));
    arrow(Qt::Key_Down);
    EXPECT_TRUE(w.optOne.Value());
    EXPECT_TRUE(w.optOne.hasFocus());
    const std::string monthly = w.txtTom.Text();
    EXPECT_NE(monthly, daily);
    d.click(w.optDay);
    d.click(w.optOne);
    EXPECT_EQ(w.txtTom.Text(), monthly);
}
