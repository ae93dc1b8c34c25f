// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tab follows the eye: on every window, Tab from the first focus goes round the controls in
// reading order worked out here from where their widgets stand on screen, and Shift+Tab goes
// round the other way.
#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "equations/frmEqtns.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "program_windows.h"
#include "shell/frmMain.h"
#include "statistics/frmStatistics.h"
#include "sumchart/KavoSum.h"
#include "sumchart/chart_design.h"
#include "window_names.h"

namespace {

using namespace testsupport;
using Walk = std::vector<const ui::Control*>;

// A block on screen: one control Tab stops at, or a frame holding some, read as one group.
struct Block {
    QRect rect;
    const ui::Control* stop = nullptr;  // null for a frame
    std::vector<Block> inside;
};

// The blocks split wherever a blank line runs between them, across the set (`down` false:
// bands top to bottom) or down it (columns left to right), each part with the width of the
// blank before it.
struct Part {
    std::vector<Block> blocks;
    int blank = 0;
};
std::vector<Part> split(std::vector<Block> blocks, bool down)
{
    const auto start = [down](const Block& b) { return down ? b.rect.left() : b.rect.top(); };
    const auto end = [down](const Block& b) { return down ? b.rect.right() + 1 : b.rect.bottom() + 1; };
    std::sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) { return start(a) < start(b); });
    std::vector<Part> parts;
    int reach = 0;
    for (const Block& b : blocks) {
        if (parts.empty() || start(b) > reach)
            parts.push_back({{}, start(b) - reach});
        reach = std::max(reach, end(b));
        parts.back().blocks.push_back(b);
    }
    return parts;
}

// The blocks in rows: the topmost and those whose middles lie beside it, left to right, then
// the next row.
std::vector<std::vector<Block>> rows(std::vector<Block> blocks)
{
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    std::vector<std::vector<Block>> out;
    while (!blocks.empty()) {
        const QRect first = blocks.front().rect;
        const auto beside = std::stable_partition(blocks.begin(), blocks.end(), [&](const Block& b) {
            const int middle = b.rect.center().y();
            return middle >= first.top() && middle <= first.bottom();
        });
        out.emplace_back(blocks.begin(), beside);
        blocks.erase(blocks.begin(), beside);
        std::stable_sort(out.back().begin(), out.back().end(),
                         [](const Block& a, const Block& b) { return a.rect.left() < b.rect.left(); });
    }
    return out;
}

// The reading order of blocks: bands top to bottom where blank lines cross the whole set;
// else the set parts at its widest blank column, left before right (narrower blanks may lie
// between the keys of one group, which reads in rows); each part read the same way. What no
// blank line divides (keys that touch, cells) reads in rows, and so do the choices of a radio
// group that stand in rows, however close.
void read(const std::vector<Block>& blocks, Walk& out)
{
    const std::vector<std::vector<Block>> lines = rows(blocks);
    const bool choicesInRows = std::all_of(blocks.begin(), blocks.end(), [](const Block& b) {
        return b.stop && b.stop->kind() == ui::Kind::OptionButton;
    }) && std::all_of(lines.begin(), lines.end(), [](const std::vector<Block>& line) {
        return std::all_of(line.begin(), line.end(),
                           [&](const Block& b) { return std::abs(b.rect.top() - line.front().rect.top()) <= 3; });
    });
    if (blocks.size() > 1 && !choicesInRows) {
        if (std::vector<Part> bands = split(blocks, false); bands.size() > 1) {
            for (const Part& band : bands)
                read(band.blocks, out);
            return;
        }
        if (std::vector<Part> columns = split(blocks, true); columns.size() > 1) {
            const auto widest = std::max_element(columns.begin() + 1, columns.end(),
                                                 [](const Part& a, const Part& b) { return a.blank < b.blank; });
            std::vector<Block> left, right;
            for (auto it = columns.begin(); it != columns.end(); ++it) {
                std::vector<Block>& to = it < widest ? left : right;
                to.insert(to.end(), it->blocks.begin(), it->blocks.end());
            }
            read(left, out);
            read(right, out);
            return;
        }
    }
    for (const std::vector<Block>& line : lines)
        for (const Block& b : line) {
            if (b.stop)
                out.push_back(b.stop);
            else
                read(b.inside, out);
        }
}

class TabOrder : public ProgramWindowsTest {
protected:
    QRect onScreen(const ui::Control& c) const
    {
        const QWidget* w = binder.widget(c);
        return {w->mapTo(binder.window(c.form()), QPoint(0, 0)), w->size()};
    }

    // The stops in reading order, each frame holding some read as one block.
    Walk readingOrder(const std::set<const ui::Control*>& stops) const
    {
        std::map<const ui::Control*, std::set<const ui::Control*>> held;  // by frame, null for the window
        for (const ui::Control* c : stops)
            for (const ui::Control* in = c->parent().asControl(); held[in].insert(c).second && in;
                 c = in, in = in->parent().asControl()) {
            }
        const auto blocksIn = [&](const auto& self, const ui::Control* frame) -> std::vector<Block> {
            std::vector<Block> blocks;
            for (const ui::Control* c : held[frame])
                blocks.push_back(
                    {onScreen(*c), stops.count(c) ? c : nullptr, held.count(c) ? self(self, c) : std::vector<Block>{}});
            return blocks;
        };
        Walk out;
        read(blocksIn(blocksIn, nullptr), out);
        return out;
    }

    // One round of Tab (or Shift+Tab): from the control after `first` on to `first` again.
    Walk round(const ui::Form& form, Qt::Key key, const ui::Control* first)
    {
        const Walk walk = tabWalk(form, key);
        const auto from = std::find(walk.begin(), walk.end(), first);
        const auto to = from == walk.end() ? walk.end() : std::find(from + 1, walk.end(), first);
        return to == walk.end() ? walk : Walk(from + 1, to + 1);
    }

    void expectReadingOrder(const ui::Form& form)
    {
        const ui::Control* first = form.ActiveControl();
        ASSERT_NE(first, nullptr);
        const Walk forth = round(form, Qt::Key_Tab, first);
        const std::set<const ui::Control*> stops(forth.begin(), forth.end());
        ASSERT_EQ(stops.size(), forth.size()) << "Tab comes round twice to a control before the first focus";
        Walk expected = readingOrder(stops);
        // The round starts after the first focus and ends on it.
        const auto at = std::find(expected.begin(), expected.end(), first);
        ASSERT_NE(at, expected.end()) << "Tab never comes back to " << label(*first);
        std::rotate(expected.begin(), at + 1, expected.end());
        EXPECT_EQ(names(forth), names(expected)) << "Tab";
        Walk backwards(expected.rbegin() + 1, expected.rend());
        backwards.push_back(first);
        EXPECT_EQ(names(round(form, Qt::Key_Backtab, first)), names(backwards)) << "Shift+Tab";
    }

    static std::vector<std::string> names(const Walk& walk)
    {
        std::vector<std::string> out;
        for (const ui::Control* c : walk)
            out.push_back(c ? label(*c) : "(none)");
        return out;
    }
};

TEST_F(TabOrder, EveryWindowIsReadLeftToRightTopToBottomGroupByGroup)
{
    // Not read as a whole here: the calculator, whose keypad and memory table the eye reads in
    // rows while the pixel-wide gaps between their keys cut them into columns; the chart, whose
    // columns of cells read as one table before the commands under them
    // (tests/sumchart/tab_order_test.cpp).
    const std::set<std::string> notYet{window::KavoCalc, window::KavoSum};
    for (const char* name : window::all) {
        if (notYet.count(name))
            continue;
        SCOPED_TRACE(name);
        expectReadingOrder(open(name));
    }
}

// Tab stops once at each of the chart's option groups, at the option chosen, with two columns
// of cells and with three.
TEST_F(TabOrder, TabStopsOnceAtEachOfTheChartsOptionGroups)
{
    auto& w = show<sumchart::KavoSum>();
    for (const bool three : {false, true}) {
        SCOPED_TRACE(three ? "three columns" : "two columns");
        if (three) {
            d.click(w.optSign[sumchart::ModeThreeColumns]);
            binder.sync();
        }
        const Walk forth = round(w, Qt::Key_Tab, w.ActiveControl());
        for (const ui::Frame* frame : {&w.Frame1, &w.Frame2, &w.Frame3}) {
            Walk inFrame;
            std::copy_if(forth.begin(), forth.end(), std::back_inserter(inFrame),
                         [&](const ui::Control* c) { return c && &c->parent() == frame; });
            ASSERT_EQ(inFrame.size(), 1u) << frame->name();
            EXPECT_TRUE(static_cast<const ui::OptionButton*>(inFrame.front())->Value()) << frame->name();
        }
    }
}

// The other faces windows turn to: the launcher's finance column and narrow strip, the loan's
// schedule, the lease in detail, each kind of equation, the statistics graph.
TEST_F(TabOrder, EveryOtherFaceOfAWindowIsReadTheSameWay)
{
    using finance::frmAuto;
    using finance::frmLoan;
    using shell::frmMain;
    struct Face {
        const char* what;
        std::function<ui::Form&()> reach;
    };
    const Face faces[] = {
        {"the launcher with its finance column",
         [&]() -> ui::Form& {
             auto& m = show<frmMain>();
             d.click(m.cmdFinances);
             return m;
         }},
        {"the launcher's narrow strip",
         [&]() -> ui::Form& {
             auto& m = show<frmMain>();
             d.click(m.imgExit);
             return m;
         }},
        {"the loan's schedule",
         [&]() -> ui::Form& {
             auto& w = show<frmLoan>();
             d.type(w.txtRate, "10", &w.txtAmount);
             d.type(w.txtAmount, "100000", &w.cmdCalculate);
             d.click(w.cmdDetails);
             return w;
         }},
        {"the lease in detail",
         [&]() -> ui::Form& {
             auto& w = show<frmAuto>();
             d.click(w.optDetail);
             return w;
         }},
        {"the statistics graph",
         [&]() -> ui::Form& {
             auto& w = show<statistics::frmStatistics>();
             for (int n = 1; n <= 5; ++n)
                 d.type(w.txtBBB[n], std::to_string(n));
             d.click(w.cmdGraph);
             return w;
         }},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.what);
        ui::Form& form = face.reach();
        binder.sync();
        expectReadingOrder(form);
        form.Unload();
        binder.sync();
    }
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE("equations of kind " + std::to_string(kind));
        auto& w = show<equations::frmEqtns>();
        d.click(w.optEqn[kind]);
        binder.sync();
        expectReadingOrder(w);
    }
}

}  // namespace
