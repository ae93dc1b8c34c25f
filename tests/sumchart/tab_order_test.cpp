// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's Tab order against where its controls stand: the cells as one table in their own
// order, then the commands and option groups under and beside them as the eye reads them,
// never going back up or to the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sumchart_fixture.h"
#include "ui/input.h"

namespace {

using namespace sumtest;

struct Area {
    int left, top, right, bottom;
};

// Where a control stands in the window's client area, in twips.
Area placeOf(const ui::Control& c)
{
    int left = c.Left(), top = c.Top();
    for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl()) {
        left += p->Left();
        top += p->Top();
    }
    return {left, top, left + c.Width(), top + c.Height()};
}

Area around(const Area& a, const Area& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// `a` reads before `b`: wholly above it, or beside it on the same lines and wholly to its left.
bool readsBefore(const Area& a, const Area& b)
{
    const bool sameLines = a.top < b.bottom && b.top < a.bottom;
    return a.bottom <= b.top || (sameLines && a.right <= b.left);
}

std::string nameOf(const ui::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

// What Tab stops at, as the eye takes it in: the table of cells, an option group, a control.
struct Unit {
    std::string name;
    Area area;
};

class ChartTabOrder : public SumChartTest {
protected:
    bool isCell(const ui::Control& c) const { return c.name() == "txtAAA"; }

    Unit unitOf(const ui::Control& c)
    {
        std::vector<ui::Control*> members;
        std::string name = nameOf(c);
        if (isCell(c)) {
            for (ui::Control* m : w().controls())
                if (isCell(*m) && m->inView())
                    members.push_back(m);
            name = "the cells";
        } else if (const auto group = ui::optionGroup(c); group.size() > 1) {
            for (ui::Control* m : group)
                if (m->inView())
                    members.push_back(m);
            name = "the group of " + nameOf(c);
        } else {
            members.push_back(const_cast<ui::Control*>(&c));
        }
        Area area = placeOf(*members.front());
        for (const ui::Control* m : members)
            area = around(area, placeOf(*m));
        return {name, area};
    }

    // One round of Tab (Shift+Tab when `backwards`) from the focused cell, in Tab's own order
    // and from the first cell on.
    std::vector<const ui::Control*> round(bool backwards)
    {
        const ui::Control* start = w().ActiveControl();
        std::vector<const ui::Control*> stops;
        for (size_t i = 0; i < w().controls().size(); ++i) {
            ui::input::tab(w(), backwards);
            stops.push_back(w().ActiveControl());
            if (stops.back() == start || !stops.back())
                break;
        }
        EXPECT_EQ(stops.back(), start) << "Tab never comes round";
        if (backwards)
            std::reverse(stops.begin(), stops.end());
        const auto first = std::find(stops.begin(), stops.end(), &cell(1));
        if (first != stops.end())
            std::rotate(stops.begin(), first, stops.end());
        return stops;
    }

    // The round reads as the screen does: the cells in their order, each group once at its
    // chosen option, and no unit read before one that Tab reached earlier.
    void expectReadingOrder(const std::vector<const ui::Control*>& stops, const std::vector<const ui::Control*>& needed)
    {
        std::vector<Unit> units;
        int lastCell = 0;
        for (const ui::Control* c : stops) {
            ASSERT_NE(c, nullptr);
            if (ui::choosesInGroup(*c) && ui::optionGroup(*c).size() > 1) {
                EXPECT_TRUE(ui::chosenInGroup(*c)) << nameOf(*c);
            }
            if (isCell(*c)) {
                EXPECT_GT(c->index(), lastCell) << "the cells in their order";
                lastCell = c->index();
            }
            Unit u = unitOf(*c);
            if (units.empty() || units.back().name != u.name) {
                for (const Unit& seen : units)
                    EXPECT_NE(seen.name, u.name) << "Tab comes back to " << u.name;
                units.push_back(u);
            }
        }
        for (const ui::Control* c : needed)
            EXPECT_NE(std::find(stops.begin(), stops.end(), c), stops.end()) << nameOf(*c) << " not reached";
        for (size_t i = 0; i < units.size(); ++i)
            for (size_t j = i + 1; j < units.size(); ++j)
                EXPECT_FALSE(readsBefore(units[j].area, units[i].area))
                    << units[j].name << " reads before " << units[i].name << ", yet Tab reaches it later";
    }
};

// With two columns of cells and with three: Calc., Clear 1, Copy and Balance/Total, then Print,
// Clear All, Ditto and the decimal options, the relations, and Exit last.
TEST_F(ChartTabOrder, TabGoesAsTheScreenReads)
{
    for (const bool three : {false, true}) {
        SCOPED_TRACE(three ? "three columns" : "two columns");
        if (three)
            d.click(w().optSign[ABCFull]);
        enter(1, "5");
        d.click(cell(1));  // Clear 1 for a cell with a value
        const std::vector<const ui::Control*> forth = round(false);
        expectReadingOrder(forth, {&w().cmdCalc, &w().cmdCcc, &w().cmdCopyD, &w().cmdPrint, &w().cmdClear,
                                   &w().optTtl, &w().optAuto, &w().optSign[three ? ABCFull : No], &w().cmdExit});
        // Ditto, for the empty cell under a value, until the focus on Calc. recalculates.
        d.click(cell(2));
        ASSERT_TRUE(w().cmdDitto.Enabled());
        expectReadingOrder(round(true), {&w().cmdDitto, &w().cmdCalc, &w().cmdExit});
        EXPECT_TRUE(d.messages().empty());
    }
}

}  // namespace
