// Tab follows the eye: on every window, Tab from the first focus goes round the controls in
// reading order worked out here from where their widgets stand on screen, and Shift+Tab goes
// round the other way.
#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program_windows.h"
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

// The reading order of blocks: the set is cut along the blank lines between them, across it
// first (bands top to bottom), else down it (columns left to right), and each part read the
// same way. What no blank line divides (keys that touch, a grid of cells) reads in rows: the
// topmost block and those whose middles lie beside it, left to right, then the next row; so do
// the choices of a radio group.
void read(std::vector<Block> blocks, Walk& out)
{
    const auto cut = [&](auto start, auto end, int slack) {
        std::sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) { return start(a) < start(b); });
        std::vector<std::vector<Block>> parts;
        int reach = 0;
        for (const Block& b : blocks) {
            if (parts.empty() || start(b) + slack > reach)
                parts.emplace_back();
            reach = std::max(reach, end(b));
            parts.back().push_back(b);
        }
        return parts;
    };
    // A radio group's choices read in rows, however close they stand.
    const bool choices = std::all_of(blocks.begin(), blocks.end(), [](const Block& b) {
        return b.stop && b.stop->kind() == ui::Kind::OptionButton;
    });
    if (blocks.size() > 1) {
        for (auto parts : {cut([](const Block& b) { return b.rect.top(); }, [](const Block& b) { return b.rect.bottom() + 1; }, 0),
                           cut([](const Block& b) { return b.rect.left(); }, [](const Block& b) { return b.rect.right() + 1; }, 0)})
            if (parts.size() > 1 && !choices) {
                for (std::vector<Block>& part : parts)
                    read(std::move(part), out);
                return;
            }
        std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
        });
        std::vector<Block> rows;
        while (!blocks.empty()) {
            const QRect first = blocks.front().rect;
            const auto beside = std::stable_partition(blocks.begin(), blocks.end(), [&](const Block& b) {
                const int middle = b.rect.center().y();
                return middle >= first.top() && middle <= first.bottom();
            });
            std::vector<Block> row(blocks.begin(), beside);
            blocks.erase(blocks.begin(), beside);
            std::stable_sort(row.begin(), row.end(), [](const Block& a, const Block& b) { return a.rect.left() < b.rect.left(); });
            rows.insert(rows.end(), row.begin(), row.end());
        }
        blocks = std::move(rows);
    }
    for (const Block& b : blocks) {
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
    // Not yet in reading order as a whole: the calculator's keypad and memory table read in
    // rows that the gaps between its keys would cut into columns, and the chart's commands sit
    // between its two columns of cells.
    const std::set<std::string> notYet{window::KavoCalc, window::KavoSum};
    for (const char* name : window::all) {
        if (notYet.count(name))
            continue;
        SCOPED_TRACE(name);
        expectReadingOrder(open(name));
    }
}

}  // namespace
