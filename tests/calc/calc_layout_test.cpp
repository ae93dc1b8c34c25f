// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's controls at their design values, built on a bare window: the keypad
// grid, what lies out of view, frames and their contents, stacking, texts and states.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "calc/window/kavocalc.h"
#include "support/test_desktop.h"
#include "version.h"

using ui::Rect;

namespace {

// The calculator as built, its load left out: the controls at their design values. The window
// is looked at, never clicked.
class LayoutForm : public calc::KavoCalc {
public:
    static constexpr const char* Name = "KavoCalcLayout";
    using KavoCalc::KavoCalc;
    void Form_Load() override {}
};

class Layout : public ::testing::Test {
protected:
    testsupport::TestDesktop d;
    LayoutForm& f = d.open<LayoutForm>(LayoutForm::Name);

    // The window at its load size: Width 11640, Height 6060.
    void loadSize() { f.Move(f.Left(), 1920, 11640, 6060); }
};

bool overlap(const Rect& a, const Rect& b)
{
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

bool inside(const Rect& inner, const Rect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top &&
           inner.Left + inner.Width <= outer.Left + outer.Width && inner.Top + inner.Height <= outer.Top + outer.Height;
}

std::string label(const ui::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

bool isPlaceholder(const ui::Control& c)
{
    return c.index() == 0 && c.name().rfind("MMM", 0) == 0;
}

}  // namespace

TEST_F(Layout, WindowDesignValues)
{
    const std::string caption = calc::design::Caption;
    const std::string version = "V" + std::string(vantorel::Version);
    // The blanks after the version fill the caption to "(15 digits)" at its 88-character width.
    EXPECT_EQ(caption, " Kavo Orlenta" + std::string(18, ' ') + version + std::string(45 - version.size(), ' ') + "(15 digits) ");
    EXPECT_EQ(caption.size(), 88u);
    const std::string opened = calc::design::OpenedCaption;
    EXPECT_EQ(opened, "  Orlenta" + std::string(43, ' ') + "(15 digits) ");
    EXPECT_EQ(opened.find("Kavo"), std::string::npos);
    EXPECT_EQ(opened.find(version), std::string::npos);
    EXPECT_EQ(calc::design::ClientWidth, 12585);
    EXPECT_EQ(calc::design::ClientHeight, 11190);
    EXPECT_EQ(calc::design::BackColor, 0xC0C0C0u);
    EXPECT_EQ(calc::design::WindowFont, (ui::Font{"Arial", 12, true}));
}

TEST_F(Layout, EveryWindowLevelControlInItsPlace)
{
    loadSize();
    ASSERT_EQ(f.ScaleHeight(), 5640);  // everything from Top 5640 down is out of view
    enum Where { Keypad, Below, Beyond };
    const struct {
        ui::Control* c;
        Rect rect;
        Where where;
    } cases[] = {
        // Top rows: Copy at the top left.
        {&f.cmdCopy, {240, 240, 750, 330}, Keypad},
        {&f.cmdPaste, {240, 570, 750, 330}, Keypad},
        {&f.cmdOpenP, {1140, 240, 510, 660}, Keypad},
        {&f.txtKwal, {1315, 480, 255, 240}, Keypad},
        {&f.cmdCloseP, {1650, 240, 510, 660}, Keypad},
        {&f.Readout, {2280, 360, 4185, 480}, Keypad},
        {&f.cmdExp, {6570, 240, 795, 675}, Keypad},
        {&f.Operator[7], {7515, 240, 870, 675}, Keypad},
        {&f.Operator[11], {8400, 240, 870, 675}, Keypad},
        {&f.cmdHyp, {9420, 240, 870, 315}, Keypad},
        {&f.cmdArc, {9420, 600, 870, 315}, Keypad},
        {&f.frameRD, {10440, 240, 870, 1455}, Keypad},
        {&f.imgThanks, {10485, 435, 765, 1185}, Keypad},
        {&f.frameMem, {240, 1020, 2535, 3000}, Keypad},
        // Row at Top 1020.
        {&f.Number[7], {2940, 1020, 840, 675}, Keypad},
        {&f.Number[8], {3870, 1020, 840, 675}, Keypad},
        {&f.Number[9], {4800, 1020, 840, 675}, Keypad},
        {&f.Cancel, {5760, 1020, 795, 675}, Keypad},
        {&f.cmdBack, {6570, 1020, 795, 675}, Keypad},
        {&f.Expo, {7515, 1020, 870, 675}, Keypad},
        {&f.NatLog, {8400, 1020, 870, 675}, Keypad},
        {&f.Ttan, {9420, 1020, 870, 675}, Keypad},
        {&f.Cotan, {9690, 1020, 600, 300}, Keypad},
        // Row at Top 1785.
        {&f.Number[4], {2940, 1785, 840, 675}, Keypad},
        {&f.Number[5], {3870, 1785, 840, 675}, Keypad},
        {&f.Number[6], {4800, 1785, 840, 675}, Keypad},
        {&f.Operator[3], {5760, 1785, 795, 675}, Keypad},
        {&f.Operator[4], {6570, 1785, 795, 675}, Keypad},
        {&f.exp10, {7515, 1785, 870, 675}, Keypad},
        {&f.Loga, {8400, 1785, 870, 675}, Keypad},
        {&f.Ccos, {9420, 1785, 870, 675}, Keypad},
        {&f.Secant, {9690, 1800, 600, 300}, Keypad},
        {&f.nFac, {10440, 1785, 870, 675}, Keypad},
        // Row at Top 2565.
        {&f.Number[1], {2940, 2565, 840, 675}, Keypad},
        {&f.Number[2], {3870, 2565, 840, 675}, Keypad},
        {&f.Number[3], {4800, 2565, 840, 675}, Keypad},
        {&f.Operator[0], {5760, 2565, 795, 675}, Keypad},
        {&f.Operator[1], {6570, 2565, 795, 690}, Keypad},
        {&f.Cubi, {7515, 2565, 870, 675}, Keypad},
        {&f.CuR, {8400, 2565, 870, 675}, Keypad},
        {&f.SSin, {9420, 2565, 870, 675}, Keypad},
        {&f.Cosec, {9690, 2565, 600, 300}, Keypad},
        {&f.Operator[6], {10440, 2565, 870, 675}, Keypad},
        // Row at Top 3345.
        {&f.Sign, {2940, 3345, 840, 675}, Keypad},
        {&f.Number[0], {3870, 3345, 840, 675}, Keypad},
        {&f.cmdDeci, {4800, 3345, 840, 675}, Keypad},
        {&f.Operator[2], {5760, 3345, 795, 675}, Keypad},
        {&f.Percent, {6570, 3345, 795, 675}, Keypad},
        {&f.cmdT, {6570, 3345, 795, 675}, Keypad},
        {&f.Squar, {7515, 3345, 870, 675}, Keypad},
        {&f.SqRt, {8400, 3345, 870, 675}, Keypad},
        {&f.Pipi, {9420, 3345, 870, 675}, Keypad},
        {&f.Operator[5], {10440, 3345, 870, 675}, Keypad},
        // Row at Top 4125 and the formula line.
        {&f.Rever, {7515, 4125, 870, 600}, Keypad},
        {&f.Operator[8], {8400, 4125, 870, 600}, Keypad},
        {&f.cmdArea, {9420, 4125, 870, 600}, Keypad},
        {&f.cmdPrint, {10440, 4125, 870, 600}, Keypad},
        {&f.ScrForm, {240, 4155, 570, 1230}, Keypad},
        {&f.txtScroll, {390, 4695, 240, 240}, Keypad},
        {&f.lblFormula, {975, 4155, 6345, 1230}, Keypad},
        {&f.frameSlide, {1020, 4185, 6255, 1185}, Keypad},
        // The last row, at Top 4800.
        {&f.cmdOctal, {7515, 4800, 870, 600}, Keypad},
        {&f.cmdFract, {7515, 4815, 870, 600}, Keypad},
        {&f.lblRead2, {7125, 4935, 165, 420}, Keypad},
        {&f.cmdGraph, {8400, 4800, 870, 600}, Keypad},
        {&f.cmdAssist, {9420, 4800, 870, 600}, Keypad},
        {&f.cmdTeqn, {10440, 4800, 870, 600}, Keypad},
        {&f.frmEquation, {10440, 1785, 870, 2940}, Keypad},
        {&f.frameAssist, {11460, 240, 900, 5175}, Beyond},
        // Below the visible part.
        {&f.picGraph, {240, 5640, 11070, 5190}, Below},
        {&f.CancelEntry, {6000, 6015, 795, 675}, Below},
        {&f.cmdDelete, {4800, 6015, 795, 675}, Below},
        {&f.cmdPythaPlus, {8400, 5895, 900, 570}, Below},
        {&f.cmdPythaOne, {7800, 7200, 870, 600}, Below},
        {&f.Operator[10], {8520, 6600, 870, 600}, Below},
        {&f.Operator[9], {9720, 6720, 870, 600}, Below},
        {&f.cmdHyp2, {240, 6600, 870, 390}, Below},
        {&f.cmdArc2, {1200, 6600, 870, 390}, Below},
        {&f.cmdGoCalc, {7560, 7680, 870, 600}, Below},
        {&f.cmdPasteX, {3360, 6015, 1095, 735}, Below},
        {&f.txtCopy, {960, 6015, 3375, 495}, Below},
        {&f.oleHelp, {7800, 8880, 915, 705}, Below},
    };
    const Rect client{0, 0, f.ScaleWidth(), f.ScaleHeight()};
    std::set<const ui::Control*> listed;
    for (const auto& c : cases) {
        SCOPED_TRACE(label(*c.c));
        listed.insert(c.c);
        EXPECT_EQ(&c.c->parent(), static_cast<ui::Container*>(&f));
        EXPECT_EQ(c.c->rect(), c.rect);
        switch (c.where) {
        case Keypad:
            EXPECT_TRUE(inside(c.rect, client));
            EXPECT_GE(c.rect.Left, 240);
            EXPECT_GE(c.rect.Top, 240);
            EXPECT_LE(c.rect.Top, 4935);
            break;
        case Below:
            EXPECT_GE(c.rect.Top, f.ScaleHeight());
            break;
        case Beyond:
            EXPECT_GT(c.rect.Left + c.rect.Width, f.ScaleWidth());
            EXPECT_FALSE(c.c->Visible());
            break;
        }
    }
    // Nothing else lies on the window itself but the timer.
    for (const ui::Control* c : f.children())
        if (!listed.count(c)) {
            EXPECT_EQ(c->kind(), ui::Kind::Timer) << label(*c);
        }
}

TEST_F(Layout, FramesAndThePageHoldTheirControlsRelativeToThem)
{
    const struct {
        ui::Control* c;
        ui::Container* container;
        Rect rect;
    } cases[] = {
        {&f.cmdDeg, &f.frameRD, {0, 0, 870, 390}},
        {&f.cmdRad, &f.frameRD, {0, 390, 870, 390}},
        {&f.cmdRaDeg, &f.frameRD, {0, 780, 870, 675}},
        {&f.MMMclear, &f.frameMem, {1440, 2700, 1065, 270}},
        {&f.scrMem, &f.frameMem, {525, 300, 570, 2640}},
        {&f.cmdCoverScroll, &f.frameMem, {1470, 540, 540, 2160}},
        {&f.imgSbody, &f.frameSlide, {-5301, 0, 12435, 1170}},
        {&f.imgSlide, &f.frameSlide, {-7920, 195, 18360, 810}},
        {&f.imgLine, &f.frameSlide, {1440, 0, 15, 1170}},
        // The two histogram keys each have their own place, the aids' keys closer together.
        {&f.cmdSlope, &f.frameAssist, {0, 0, 900, 450}},
        {&f.cmdIntegral, &f.frameAssist, {0, 495, 900, 450}},
        {&f.cmdLength, &f.frameAssist, {0, 990, 900, 450}},
        {&f.cmdXCyl, &f.frameAssist, {0, 1485, 900, 450}},
        {&f.cmdYCol, &f.frameAssist, {0, 1980, 900, 450}},
        {&f.cmdXsurf, &f.frameAssist, {0, 2475, 900, 450}},
        {&f.cmdYsurf, &f.frameAssist, {0, 2970, 900, 450}},
        {&f.cmdMinMax, &f.frameAssist, {0, 3465, 900, 510}},
        {&f.cmdVaskMode, &f.frameAssist, {0, 4020, 900, 570}},
        {&f.cmdVaskMode2, &f.frameAssist, {0, 4635, 900, 540}},
        {&f.cmdExitAssist, &f.frameAssist, {240, 2040, 660, 315}},
        {&f.lblX, &f.picGraph, {10080, 2880, 240, 285}},
        {&f.lblDemoNbr, &f.picGraph, {120, 420, 2400, 285}},
        {&f.lblEqX, &f.picGraph, {120, 120, 1020, 285}},
        {&f.lblModeMax, &f.picGraph, {4440, 2280, 690, 210}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(*c.c));
        EXPECT_EQ(&c.c->parent(), c.container);
        EXPECT_EQ(c.c->rect(), c.rect);
    }
    // The equation panel's four keys, the Assist buttons and the page's keys stay inside.
    for (ui::Container* holder : {static_cast<ui::Container*>(&f.frmEquation), static_cast<ui::Container*>(&f.frameAssist),
                                  static_cast<ui::Container*>(&f.picGraph), static_cast<ui::Container*>(&f.frameRD)}) {
        const ui::Control& frame = *holder->asControl();
        for (const ui::Control* c : holder->children())
            if (c->kind() == ui::Kind::Button) {
                EXPECT_TRUE(inside(c->rect(), Rect{0, 0, frame.Width(), frame.Height()})) << label(*c);
            }
    }
    EXPECT_EQ(f.frmEquation.children().size(), 4u);
    EXPECT_EQ(f.frameAssist.children().size(), 11u);

    const struct {
        ui::LineShape* line;
        int x1, y1, x2, y2;
    } lines[] = {
        {&f.lineXX, 200, 3000, 10020, 3000},
        {&f.lineYY, 4995, 150, 4995, 5000},
        {&f.linePrint, 9600, 4800, 10560, 4680},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line->name());
        EXPECT_EQ(&l.line->parent(), static_cast<ui::Container*>(&f.picGraph));
        EXPECT_EQ(std::make_pair(l.line->X1(), l.line->Y1()), std::make_pair(l.x1, l.y1));
        EXPECT_EQ(std::make_pair(l.line->X2(), l.line->Y2()), std::make_pair(l.x2, l.y2));
    }
    EXPECT_EQ(f.lblY.Top(), 75);
    EXPECT_EQ(f.lblY.Left(), f.lineYY.X1());
    EXPECT_EQ(f.lblPi2.Left(), 9600);
}

TEST_F(Layout, MemoryRowsHigherIndexAbove)
{
    const int rowTop[] = {0, 2160, 1620, 1080, 540};
    for (int i = 1; i <= 4; ++i) {
        const size_t k = static_cast<size_t>(i);
        SCOPED_TRACE(i);
        const struct {
            ui::Button& b;
            const char* name;
            Rect rect;
            std::string caption;
            const char* tip;
        } row[] = {
            {f.MMMin[k], "MMMin", {30, rowTop[i], 480, 540}, std::to_string(i), " Store/add Display to  Memory "},
            {f.MMMout[k], "MMMout", {525, rowTop[i], 1485, 540}, "0", " Recall Memory to Display "},
            {f.MMMsub[k], "MMMsub", {2025, rowTop[i], 480, 540}, "c", " Clear Memory "},
        };
        for (const auto& r : row) {
            EXPECT_EQ(r.b.name(), r.name);
            EXPECT_EQ(r.b.index(), i);
            EXPECT_EQ(&r.b.parent(), static_cast<ui::Container*>(&f.frameMem));
            EXPECT_EQ(r.b.rect(), r.rect);
            EXPECT_EQ(r.b.Caption(), r.caption);
            EXPECT_EQ(r.b.ToolTipText(), r.tip);
            EXPECT_TRUE(r.b.Visible() && r.b.Enabled());
            // The rows lie in front of the bar and the cover button.
            EXPECT_GT(r.b.zIndex(), f.scrMem.zIndex());
            EXPECT_GT(r.b.zIndex(), f.cmdCoverScroll.zIndex());
        }
        EXPECT_FALSE(f.MMMout[k].graphical());
        EXPECT_EQ(f.MMMout[k].font(), (ui::Font{"Arial", 12, true}));
        EXPECT_EQ(f.MMMsub[k].font().Size, 14.25);
        EXPECT_EQ(f.MMMin[k].BackColor(), f.MMMsub[k].BackColor());
    }
    EXPECT_EQ(f.MMMin[1].BackColor(), 0x9999FFu);
    EXPECT_EQ(f.MMMin[4].BackColor(), 0xBBFFBBu);
    // Index 0 exists only so that MMMin[i] is memory row i.
    for (auto* array : {&f.MMMin, &f.MMMout, &f.MMMsub}) {
        ASSERT_EQ(array->size(), 5u);
        EXPECT_FALSE((*array)[0].Visible());
        EXPECT_FALSE((*array)[0].Enabled());
        EXPECT_FALSE((*array)[0].TabStop());
    }
    EXPECT_EQ(f.frameMem.Caption(), std::string(10, ' ') + "Memories" + std::string(10, ' '));
    const std::pair<ui::Label*, const char*> headings[] = {
        {&f.lblMMplus, "M+"}, {&f.lblMMrecall, "Recall"}, {&f.lblMMminus, "Mc"}};
    const ui::ControlArray<ui::Button>* columns[] = {&f.MMMin, &f.MMMout, &f.MMMsub};
    for (size_t i = 0; i < 3; ++i) {
        const ui::Label& h = *headings[i].first;
        const ui::Button& top = (*columns[i])[4];
        EXPECT_EQ(h.Caption(), headings[i].second);
        EXPECT_EQ(&h.parent(), static_cast<ui::Container*>(&f.frameMem));
        // Above its column, within the column's width.
        EXPECT_LE(h.Top() + h.Height(), top.Top());
        EXPECT_GE(h.Left(), top.Left());
        EXPECT_LE(h.Left() + h.Width(), top.Left() + top.Width());
    }
    // Min 29 at the top end, Max 0 at the bottom, steps of 1, at 0.
    EXPECT_EQ(f.scrMem.Min(), 29);
    EXPECT_EQ(f.scrMem.Max(), 0);
    EXPECT_EQ(f.scrMem.SmallChange(), 1);
    EXPECT_EQ(f.scrMem.Value(), 0);
    EXPECT_EQ(f.scrMem.kind(), ui::Kind::VScrollBar);
}

TEST_F(Layout, StackingWhereControlsOverlap)
{
    const struct {
        ui::Control& front;
        ui::Control& back;
    } cases[] = {
        {f.Cotan, f.Ttan},       {f.Secant, f.Ccos},        {f.Cosec, f.SSin},
        {f.txtKwal, f.cmdOpenP}, {f.txtScroll, f.ScrForm},  {f.frameSlide, f.lblFormula},
        {f.cmdOctal, f.cmdFract}, {f.frameRD, f.imgThanks}, {f.imgLine, f.imgSlide},
        {f.imgSlide, f.imgSbody}, {f.frmEquation, f.nFac},  {f.frmEquation, f.Operator[6]},
        {f.frmEquation, f.Operator[5]}, {f.frmEquation, f.cmdPrint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(c.front) + " over " + label(c.back));
        EXPECT_EQ(&c.front.parent(), &c.back.parent());
        EXPECT_TRUE(overlap(c.front.rect(), c.back.rect()));
        EXPECT_GT(c.front.zIndex(), c.back.zIndex());
    }
    // The small keys sit in the upper right part of the large ones.
    const std::pair<ui::Button*, ui::Button*> smallOverLarge[] = {
        {&f.Cotan, &f.Ttan}, {&f.Secant, &f.Ccos}, {&f.Cosec, &f.SSin}};
    for (const auto& [small, large] : smallOverLarge) {
        EXPECT_TRUE(inside(small->rect(), large->rect())) << small->name();
        EXPECT_EQ(small->Left() + small->Width(), large->Left() + large->Width()) << small->name();
        EXPECT_EQ(large->Caption().substr(0, 6), std::string(6, ' ')) << large->name();
        EXPECT_NE(large->Caption()[6], ' ') << large->name();
    }
    // Octal Hex 15 twips higher on the same place; T and % on one place.
    EXPECT_EQ(f.cmdOctal.Top(), f.cmdFract.Top() - 15);
    EXPECT_EQ(f.cmdOctal.Left(), f.cmdFract.Left());
    EXPECT_EQ(f.cmdOctal.Width(), f.cmdFract.Width());
    EXPECT_EQ(f.cmdT.rect(), f.Percent.rect());
    EXPECT_TRUE(inside(f.imgThanks.rect(), f.frameRD.rect()));
    for (ui::Control* covered : {static_cast<ui::Control*>(&f.nFac), static_cast<ui::Control*>(&f.Operator[5]),
                                 static_cast<ui::Control*>(&f.Operator[6]), static_cast<ui::Control*>(&f.cmdPrint)})
        EXPECT_TRUE(inside(covered->rect(), f.frmEquation.rect())) << label(*covered);
    // The graph page, moved over the keys, lies in front of everything it covers.
    const Rect shown{240, 240, f.picGraph.Width(), f.picGraph.Height()};
    int covered = 0;
    for (const ui::Control* c : f.children())
        if (c != &f.picGraph && overlap(c->rect(), shown)) {
            ++covered;
            EXPECT_GT(f.picGraph.zIndex(), c->zIndex()) << label(*c);
        }
    EXPECT_GT(covered, 60);
}

TEST_F(Layout, OperatorKeys)
{
    const struct {
        const char* caption;
        const char* tip;
        bool picture;
    } cases[] = {
        {"+", " Plus, Add ", false},
        {"-", " Minus, Subtract ", false},
        {"=", " Equal, Finish and Save Calculations ", false},
        {"X", " Multiply ", false},
        {"/", " Divide ", true},
        {"nCr", " Combination, n! / (n-r)! / r!  ", false},
        {"nPr", " Permutation, n! / (n-r)!  ", false},
        {"", " y power of X ", true},
        {"LogxY", " Log(x)Y, Logarithm to the base x of Y ", false},
        {"", " Pythagorean Theorem, from hypotenuse ", true},
        {"", " Pythagorean Theorem, to hypotenuse ", true},
        {"", " 1/y power of X ", true},
    };
    ASSERT_EQ(f.Operator.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ui::Button& key = f.Operator[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(key.name(), "Operator");
        EXPECT_EQ(key.index(), static_cast<int>(i));
        EXPECT_EQ(key.Caption(), cases[i].caption);
        EXPECT_EQ(key.ToolTipText(), cases[i].tip);
        EXPECT_EQ(!key.Picture().empty(), cases[i].picture);
        EXPECT_TRUE(key.graphical());
    }
    EXPECT_EQ(f.Operator[7].Picture(), "pic:calc-xpowy");
}

TEST_F(Layout, DigitKeys)
{
    const char* const tips[] = {" Zero ",    " One, I ",   " Two, II ",    " Three, III ", " Four, IV ",
                                " Five, V ", " Six, VI ",  " Seven, VII ", " Eight, VIII ", " Nine, IX "};
    ASSERT_EQ(f.Number.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const ui::Button& key = f.Number[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(key.name(), "Number");
        EXPECT_EQ(key.index(), static_cast<int>(i));
        EXPECT_EQ(key.Caption(), std::to_string(i));
        EXPECT_EQ(key.ToolTipText(), tips[i]);
        EXPECT_EQ(key.font(), (ui::Font{"Arial", 18, true}));
        EXPECT_EQ(key.BackColor(), 0x8000000Au);
        EXPECT_TRUE(key.graphical());
    }
}

TEST_F(Layout, CaptionsAndToolTipsOfTheOtherKeys)
{
    const struct {
        ui::Control& c;
        const char* caption;
        const char* tip;
    } cases[] = {
        {f.cmdCopy, "Copy", " Copy Data of Display Window "},
        {f.cmdPaste, "Paste", " Paste data to Display Window "},
        {f.cmdOpenP, "(   ", " Open  (  "},
        {f.txtKwal, "0", " Open ( "},
        {f.cmdCloseP, " ) ", " Close  )  "},
        {f.Readout, "0", " Display Window "},
        {f.cmdExp, "exp", " Input Scientific Notation, like 1.234E+56  "},
        {f.cmdHyp, "Hyp", " Hyperbolic "},
        {f.cmdArc, "Arc", " Inverse Function  for Trig/Hyp "},
        {f.cmdDeg, "Deg", " Degree "},
        {f.cmdRad, "Rad", " Radian "},
        {f.cmdRaDeg, "D<>R", " Convert Degree <> Radian "},
        {f.MMMclear, "Clear all", " Clear all Memories "},
        {f.Cancel, "CA", " Clear All, except Memories / Previous Works "},
        {f.cmdBack, "Back", " Delete last typing/input "},
        {f.Expo, "", " x power of e (2.718281828) "},
        {f.NatLog, "Ln", " Log(e)X, Natural Logarithm  "},
        {f.Ttan, "      tan ", " Tangent "},
        {f.Cotan, "ctn", " Cotangent = 1 / Tangent "},
        {f.exp10, "", " x power of 10 "},
        {f.Loga, "log", " Log(10)X, Common Logarithm  "},
        {f.Ccos, "      cos", " Cosine "},
        {f.Secant, "sec", " Secant = 1 / Cosine "},
        {f.nFac, "n!", " Factorial, 1 x 2 x 3 x ... x n  "},
        {f.Cubi, "", " Cube "},
        {f.CuR, "", " Cube root , x ^ 1/3 "},
        {f.SSin, "      sin ", " Sine "},
        {f.Cosec, "csc", " Cosecant = 1 / Sine "},
        {f.Sign, "+/-", " Change Sign of Display "},
        {f.cmdDeci, ".", " Decimal Point "},
        {f.Percent, "%", " Percent, 1/100 "},
        {f.cmdT, "T  ", " Variable T "},
        {f.Squar, "", " Square "},
        {f.SqRt, "", " Square root, x ^ 1/2 "},
        {f.Pipi, "3.14", " Pi = 3.14159265358979 "},
        {f.Rever, "1/ X", " Reciprocal, Multiplicative Inverse  "},
        {f.cmdArea, "", " Circular Area from Diameter "},
        {f.cmdPrint, "Print", " Print out Calculations, Equations, and Graphs  "},
        {f.lblFormula, "", " Former Calculations and Equations with left Scroll Bar "},
        {f.frameSlide, "", " Former Calculations with left Scroll Bar "},
        {f.imgSlide, "", " Former Calculations with left Scroll Bar "},
        {f.imgSbody, "", " Former Calculations with left Scroll Bar "},
        {f.cmdOctal, " Octal Hex", " Show Octal and Hexadecimal Number  "},
        {f.cmdFract, " Frac, Binary", " Show Fraction and Binary number of decimal fraction part "},
        {f.cmdGraph, "Demo Graph", " Graph of f(T) or Demonstrate Functions "},
        {f.cmdAssist, "Assist, Intgrl ", " Open/Close Assist Box "},
        {f.cmdTeqn, "Eqn", " Equation / Function / Formula,  f(T) "},
        {f.cmdPythaPlus, "", " Pythagorean Theorem ' "},
        {f.cmdPythaOne, "", " Pythagorean Theorem "},
        {f.CancelEntry, "CE", " Clear Entry (Clear Display only) "},
        {f.cmdDelete, "Del", " Delete One Digit "},
        {f.cmdHyp2, "Hyp2", ""},
        {f.cmdArc2, "Arc2", ""},
        {f.cmdGoCalc, "open Vantorel", " Graph of f(T) or Demonstrate Functions "},
        {f.cmdPasteX, "pasteX", ""},
        {f.cmdTsolve, "solve", " Solve Equation f(T)=0 "},
        {f.cmdTcalcu, "calcu", " Calculate   f(T) "},
        {f.cmdTvalue, "T= 0.1", " Input T-value "},
        {f.cmdTform, "Y=f(T)", " Input f(T)"},
        {f.cmdSlope, "Slope", " Derivative at a point  "},
        {f.cmdIntegral, "Intgrl", " Integral between X = M(1) ~ M(2) "},
        {f.cmdLength, "Length", " Length between X = M(1) ~ M(2) "},
        {f.cmdXCyl, "X-Vol", " Volume between X = M(1) ~ M(2), Rotating X-axis "},
        {f.cmdYCol, "Y-Vol", " Volume between X = M(1) ~ M(2), Rotating Y-axis "},
        {f.cmdXsurf, "X-Surf", ""},
        {f.cmdYsurf, "Y-Surf", " Surface between X = M(1) ~ M(2), Rotating Y-axis "},
        {f.cmdMinMax, "   Max  /  Min ", " Min/Max between X = M(1) ~ M(2) "},
        {f.cmdVaskMode, " Vask's  Mode ", " Calculate better mode: Put Y1~Y5 to M(1)~M(5), Y(3)=Highest "},
        {f.cmdVaskMode2, " Vask's Mode2", " Calculate better mode: Put Y1,Y2(Hi),Y3, Interval at Mem.(1,2,3,4). "},
        {f.cmdExitAssist, "Close", " Close all Assist "},
        {f.frameAssist, "Assist", ""},
        {f.cmdZoomPlus, "Zoom +", " Zoom In "},
        {f.cmdZoomMinus, "Zoom -", " Zoom Out "},
        {f.cmdYaxLeft, "<", " Move Graph Left "},
        {f.cmdYaxRite, ">", " Move Graph Right "},
        {f.cmdExitGraph, "Exit Graph", " Exit Graph and Return to Calculator "},
        {f.cmdGoDemo, "Go Demo", " Go to Demo of Graph "},
        {f.cmdGoNext, "Next", " Go to Next Demo "},
        {f.cmdPrior, "Prior", " Go to Prior Demo "},
        {f.cmdGraPrint, "Print", " Print Graph "},
        {f.lblY, "Y", ""},
        {f.lblX, "T", ""},
        {f.lblDemoNbr, "###", ""},
        {f.lblEqX, "Equation", ""},
        {f.lblSq, "1,1", ""},
        {f.lblPi2, "Pi/2", ""},
        {f.lblModeMax, "Max at ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(c.c));
        EXPECT_EQ(c.c.Caption(), c.caption);
        EXPECT_EQ(c.c.ToolTipText(), c.tip);
    }
}

TEST_F(Layout, DesignVisibilityAndAvailability)
{
    const std::set<const ui::Control*> hidden = {
        &f.lblRead2, &f.frmEquation, &f.frameAssist, &f.cmdExitAssist, &f.cmdGoNext, &f.cmdPrior, &f.line11,
        &f.line12,   &f.line13,      &f.line14,      &f.lblPi2,        &f.lblModeMax, &f.tmrTimer2,
    };
    const std::set<const ui::Control*> disabled = {
        &f.txtKwal, &f.cmdCloseP, &f.txtScroll, &f.cmdOctal, &f.cmdFract, &f.cmdT, &f.cmdDelete,
    };
    for (const ui::Control* c : f.controls()) {
        if (isPlaceholder(*c))
            continue;
        SCOPED_TRACE(label(*c));
        EXPECT_EQ(c->Visible(), !hidden.count(c));
        EXPECT_EQ(c->Enabled(), !disabled.count(c));
    }
    // The controls inside the hidden panels are themselves visible; their frame hides them.
    EXPECT_TRUE(f.cmdTform.Visible());
    EXPECT_FALSE(f.cmdTform.reachable());
    EXPECT_FALSE(f.cmdSlope.reachable());
    EXPECT_TRUE(f.cmdZoomPlus.reachable());  // the page is visible at design, below the keys
}

TEST_F(Layout, GraphicalStyleAndPictureKeys)
{
    const std::set<const ui::Control*> standard = {&f.MMMout[1], &f.MMMout[2], &f.MMMout[3], &f.MMMout[4],
                                                   &f.cmdCoverScroll, &f.cmdPasteX};
    int buttons = 0;
    for (const ui::Control* c : f.controls())
        if (c->kind() == ui::Kind::Button && !isPlaceholder(*c)) {
            ++buttons;
            EXPECT_EQ(static_cast<const ui::Button*>(c)->graphical(), !standard.count(c)) << label(*c);
        }
    EXPECT_EQ(buttons, 108);

    const std::pair<const ui::Button*, const char*> pictures[] = {
        {&f.Operator[7], "xpowy"},       {&f.Operator[11], "xrooty"},       {&f.Operator[4], "divide"},
        {&f.Operator[9], "pytha-from"},  {&f.Operator[10], "pytha-to"},     {&f.Expo, "expx"},
        {&f.exp10, "tenpowx"},           {&f.Squar, "xsquare"},             {&f.Cubi, "xcube"},
        {&f.SqRt, "sqrt"},               {&f.CuR, "cuberoot"},              {&f.cmdArea, "area"},
        {&f.cmdPythaPlus, "pytha-plus"}, {&f.cmdPythaOne, "pytha-one"},
    };
    std::set<std::string> keys;
    for (const auto& [button, what] : pictures) {
        EXPECT_EQ(button->Picture(), std::string("pic:calc-") + what) << label(*button);
        keys.insert(button->Picture());
    }
    const std::pair<const ui::Image*, const char*> images[] = {
        {&f.imgThanks, "thanks"}, {&f.imgSbody, "slide-body"}, {&f.imgSlide, "slide"}, {&f.imgLine, "slide-line"}};
    for (const auto& [image, what] : images) {
        EXPECT_EQ(image->Picture(), std::string("pic:calc-") + what) << image->name();
        keys.insert(image->Picture());
    }
    EXPECT_EQ(keys.size(), std::size(pictures) + std::size(images));
    // No other key shows a picture.
    int withPicture = 0;
    for (const ui::Control* c : f.controls())
        if (c->kind() == ui::Kind::Button && !static_cast<const ui::Button*>(c)->Picture().empty())
            ++withPicture;
    EXPECT_EQ(withPicture, static_cast<int>(std::size(pictures)));
}

TEST_F(Layout, FontsAndColoursTheKeysCarry)
{
    const ui::Font window{"Arial", 12, true};
    const struct {
        ui::Control& c;
        ui::Font font;
        ui::Color back;
    } cases[] = {
        {f.cmdExp, {"Arial", 15.75}, 0xC0C0C0},
        {f.cmdHyp, {"MS Sans Serif", 12, true}, 0xC0C0C0},
        {f.cmdArc, {"MS Sans Serif", 12, true}, 0xC0C0C0},
        {f.cmdDeg, window, 0xC0FFC0},
        {f.cmdRad, window, 0xC0C0C0},
        {f.cmdRaDeg, window, 0xC0C0C0},
        {f.NatLog, {"Arial", 15.75}, 0xC0C0C0},
        {f.Loga, {"Arial", 15.75}, 0xC0C0C0},
        {f.nFac, {"Arial", 15.75}, 0xC0C0C0},
        {f.Ttan, {"Arial", 15.75}, 0xC0C0C0},
        {f.Ccos, {"Arial", 15.75}, 0xC0C0C0},
        {f.SSin, {"Arial", 15.75}, 0xC0C0C0},
        {f.Cotan, {"Arial", 12}, 0x80000000},
        {f.Secant, {"Arial", 12}, 0x80000000},
        {f.Cosec, {"Arial", 12}, 0x80000000},
        {f.Sign, {"Arial", 20.25}, 0x8000000A},
        {f.cmdDeci, {"Courier New", 27.75, true}, 0x8000000A},
        {f.cmdDelete, {"MS Sans Serif", 13.5}, 0xC0C0C0},
        {f.cmdT, window, 0x00CCFF},
        {f.cmdOctal, {"Arial", 11.25, true, true}, 0xC0C0C0},
        {f.cmdFract, {"MS Sans Serif", 9.75, true}, 0x8000000A},
        {f.lblRead2, {"MS Sans Serif", 13.5, true}, 0xA5D7FF},
        {f.cmdAssist, {"Arial", 12, true, true}, 0xFFC7C7},
        {f.cmdTeqn, {"Arial", 14}, 0xC0C0C0},
        {f.cmdGraph, {"Arial", 11, true}, 0xC0C0C0},
        {f.cmdGoCalc, {"Arial Narrow", 9.75, true}, 0xC0C0C0},
        {f.frmEquation, window, 0x80C0FF},
        {f.cmdTsolve, window, 0x80CCFF},
        {f.cmdTcalcu, window, 0x80CCFF},
        {f.cmdTvalue, window, 0x80C0FF},
        {f.cmdTform, window, 0x80CCFF},
        {f.frameAssist, window, 0x80000003},
        {f.cmdSlope, window, 0xFFC0C0},
        {f.cmdMinMax, window, 0xFFC0C0},
        {f.cmdVaskMode, {"Arial", 12, true, true}, 0xFFC0C0},
        {f.cmdVaskMode2, window, 0xFFC0C0},
        {f.cmdExitAssist, {"Arial", 9.75, true}, 0xC0C0C0},
        {f.cmdGoDemo, {"Arial", 12, true}, 0xC0C0C0},
        {f.cmdGoNext, window, 0xC0FFC0},
        {f.cmdPrior, window, 0xC0FFC0},
        {f.frameSlide, window, 0x80000005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(c.c));
        EXPECT_EQ(c.c.font(), c.font);
        EXPECT_EQ(c.c.BackColor(), c.back);
    }
    // The display: Arial 18, green digits, right-aligned, single border.
    EXPECT_EQ(f.Readout.font(), (ui::Font{"Arial", 18}));
    EXPECT_EQ(f.Readout.ForeColor(), 0x008000u);
    EXPECT_EQ(f.Readout.alignment(), ui::Alignment::Right);
    EXPECT_EQ(f.Readout.BorderStyle(), 1);
    EXPECT_EQ(f.lblRead2.ForeColor(), 0u);
    EXPECT_EQ(f.lblRead2.alignment(), ui::Alignment::Right);
    EXPECT_EQ(f.lblRead2.BorderStyle(), 1);
    // The two counter boxes: bold, centred, without border.
    for (ui::TextBox* box : {&f.txtKwal, &f.txtScroll}) {
        EXPECT_TRUE(box->font().Bold) << box->name();
        EXPECT_EQ(box->alignment(), ui::Alignment::Center) << box->name();
        EXPECT_EQ(box->BorderStyle(), 0) << box->name();
    }
    EXPECT_EQ(f.txtScroll.font().Size, 9.75);
    // Only the memory frame and the copy buffer keep the bordered default; the other frames are flat.
    for (ui::Control* flat : std::initializer_list<ui::Control*>{&f.frameRD, &f.frameSlide, &f.frmEquation,
                                                                  &f.frameAssist})
        EXPECT_EQ(flat->BorderStyle(), 0) << flat->name();
    EXPECT_EQ(f.frameMem.BorderStyle(), 1);
    EXPECT_EQ(f.txtCopy.BorderStyle(), 1);
    // Graph page annotations.
    for (ui::Label* blue : {&f.lblDemoNbr, &f.lblEqX}) {
        EXPECT_EQ(blue->ForeColor(), 0xFF0000u) << blue->name();
        EXPECT_EQ(blue->font(), (ui::Font{"Arial", 12})) << blue->name();
    }
    for (ui::Label* orange : {&f.lblSq, &f.lblPi2, &f.lblModeMax})
        EXPECT_EQ(orange->ForeColor(), 0x0080FFu) << orange->name();
    EXPECT_EQ(f.lblSq.font(), (ui::Font{"Arial", 6.75, true}));
    EXPECT_EQ(f.lblPi2.font(), (ui::Font{"Arial", 8.25, true}));
    for (ui::LineShape* edge : {&f.line11, &f.line12, &f.line13, &f.line14})
        EXPECT_EQ(edge->BorderColor(), 0x0080FFu) << edge->name();
    EXPECT_TRUE(f.lblX.transparent());
    EXPECT_TRUE(f.lblY.transparent());
}

TEST_F(Layout, BarsTimerHelpAndGraphPage)
{
    EXPECT_EQ(f.ScrForm.kind(), ui::Kind::VScrollBar);
    EXPECT_EQ(f.ScrForm.Min(), 0);
    EXPECT_EQ(f.ScrForm.Max(), 33);
    EXPECT_EQ(f.ScrForm.Value(), 0);
    EXPECT_EQ(f.ScrForm.SmallChange(), 1);

    EXPECT_EQ(f.tmrTimer2.Interval(), 25);
    EXPECT_TRUE(f.tmrTimer2.Enabled());
    EXPECT_TRUE(f.tmrTimer2.running());

    EXPECT_EQ(f.oleHelp.kind(), ui::Kind::Ole);
    EXPECT_EQ(f.oleHelp.Document(), ":/help/calculator.html");
    EXPECT_EQ(f.oleHelp.BackColor(), 0xFFFFFFu);

    EXPECT_EQ(f.picGraph.kind(), ui::Kind::DrawingArea);
    EXPECT_NE(dynamic_cast<ui::DrawingArea*>(&f.picGraph), nullptr);
    EXPECT_EQ(f.picGraph.children().size(), 23u);
}

TEST_F(Layout, EveryControlOnceWithItsOwnTabPlace)
{
    // 145 controls and the three placeholders of the memory rows.
    EXPECT_EQ(f.controls().size(), 148u);
    std::set<std::pair<std::string, int>> names;
    std::set<int> tabs;
    for (const ui::Control* c : f.controls()) {
        EXPECT_TRUE(names.insert({c->name(), c->index()}).second) << label(*c);
        EXPECT_EQ(f.find(c->name(), c->index()), c) << label(*c);
        if (c->focusable() && !isPlaceholder(*c)) {
            EXPECT_TRUE(tabs.insert(c->TabIndex()).second) << label(*c);
        }
    }
    // Reading order: Copy first, then across the top row; "+" after the digits 1, 2, 3.
    EXPECT_EQ(f.cmdCopy.TabIndex(), 0);
    EXPECT_LT(f.cmdPaste.TabIndex(), f.cmdOpenP.TabIndex());
    EXPECT_LT(f.Number[3].TabIndex(), f.Operator[0].TabIndex());
    EXPECT_LT(f.cmdTeqn.TabIndex(), f.CancelEntry.TabIndex());
    // Buffers and keys without a purpose are not tab stops.
    EXPECT_FALSE(f.txtCopy.TabStop());
    EXPECT_FALSE(f.cmdPasteX.TabStop());
    EXPECT_FALSE(f.cmdCoverScroll.TabStop());
    EXPECT_TRUE(f.CancelEntry.TabStop());
}
