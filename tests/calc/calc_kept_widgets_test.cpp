// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator on real widgets after the graph page, and the two histogram-mode keys of the
// Assist panel, each seen, clicked and reached with the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calc_widgets.h"
#include "calc/window/kavocalc.h"
#include "calc/operators.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/qt_window.h"

using calc::KavoCalc;

namespace {

class KeptWidgets : public calctest::CalculatorWidgets {
protected:
    // A mouse click in the middle of the key's face as the window shows it now: whatever
    // widget lies there takes it.
    void click(ui::Control& c)
    {
        binder.sync();
        QWidget* w = binder.widget(c);
        ASSERT_NE(w, nullptr) << c.name();
        const QPoint centre = w->mapTo(binder.window(k()), w->rect().center());
        QWidget* top = binder.window(k())->childAt(centre);
        ASSERT_NE(top, nullptr) << c.name();
        testsupport::clickAt(top);
    }
    void clickKeys(std::initializer_list<ui::Control*> keys)
    {
        for (ui::Control* key : keys)
            click(*key);
    }
    // Stores v in memory m through the keys: the list scrolled so that row 4 shows it.
    void store(int m, const char* digits)
    {
        d.scroll(k().scrMem, m > 4 ? m - 4 : 0);
        for (const char* c = digits; *c; ++c)
            click(k().Number[static_cast<size_t>(*c - '0')]);
        click(k().MMMin[static_cast<size_t>(m > 4 ? 4 : m)]);
        click(k().Cancel);
        d.scroll(k().scrMem, 0);
    }
};

}  // namespace

TEST_F(KeptWidgets, AfterTheGalleryFactorialAndOctalAreThereAndWork)
{
    clickKeys({&k().cmdGraph, &k().cmdGoNext, &k().cmdExitGraph, &k().Cancel, &k().Number[5]});
    binder.sync();
    for (ui::Control* key : {static_cast<ui::Control*>(&k().nFac), static_cast<ui::Control*>(&k().cmdOctal),
                             static_cast<ui::Control*>(&k().Operator[calc::op::Combi])}) {
        QWidget* w = binder.widget(*key);
        ASSERT_NE(w, nullptr) << key->name();
        EXPECT_TRUE(w->isVisible()) << key->name();
        EXPECT_TRUE(w->isEnabled()) << key->name();
        EXPECT_TRUE(inView(*key)) << key->name();
    }
    click(k().nFac);
    EXPECT_EQ(k().Readout.Caption(), "120");
    clickKeys({&k().Cancel, &k().Number[1], &k().Number[2], &k().cmdOctal});
    EXPECT_EQ(k().lblRead2.Caption(), " Oct:  14 ");
}

TEST_F(KeptWidgets, AfterTheGraphTheEquationPanelsPrintKeyTakesItsClick)
{
    clickKeys({&k().cmdTeqn, &k().cmdTform, &k().cmdT, &k().Squar, &k().Operator[calc::op::Equals]});
    clickKeys({&k().cmdGraph, &k().cmdExitGraph});
    binder.sync();
    EXPECT_TRUE(inView(k().cmdPrint));
    EXPECT_FALSE(binder.widget(k().cmdOctal) && binder.widget(k().cmdOctal)->isVisible());
    click(k().cmdPrint);
    ASSERT_EQ(d.messageTexts(), std::vector<std::string>{" Print out Equations/Calculations ??? "});
}

// Bars 1, 4, 3 of width 10: the vertex lies 2.5 right of the middle, cut to 2 in memory 5.
TEST_F(KeptWidgets, BothHistogramKeysAreSeenAndClicked)
{
    store(1, "1");
    store(2, "4");
    store(3, "3");
    store(4, "10");
    click(k().cmdAssist);
    binder.sync();
    for (ui::Control* key : {static_cast<ui::Control*>(&k().cmdVaskMode), static_cast<ui::Control*>(&k().cmdVaskMode2)})
        EXPECT_TRUE(inView(*key)) << key->name();
    EXPECT_TRUE(textsFit(k()));
    picture(k(), "assist_panel.png");
    click(k().cmdVaskMode2);
    EXPECT_EQ(k().engine.state().Memories[5], 2);
    EXPECT_EQ(k().Readout.Caption(), "2.5");
    // Five bars 1, 3, 4, 2, 1: the quartic's peak lies left of the middle, a cut amendment of
    // at least two tenths goes to memory 6 (the bars are set here, the key clicked).
    for (int m = 1; m <= 5; ++m)
        calctest::state(k().engine).Memories[static_cast<size_t>(m)] = std::array{1, 3, 4, 2, 1}[static_cast<size_t>(m - 1)];
    click(k().cmdVaskMode);
    EXPECT_LT(k().engine.state().Memories[6].number(), 0);
}

TEST_F(KeptWidgets, TabReachesBothHistogramKeysAndSpacePressesThem)
{
    click(k().cmdAssist);
    ASSERT_TRUE(activated(k()));
    const std::vector<const ui::Control*> walk = tabWalk(k());
    for (const ui::Control* key : {static_cast<const ui::Control*>(&k().cmdVaskMode),
                                   static_cast<const ui::Control*>(&k().cmdVaskMode2)}) {
        EXPECT_NE(std::find(walk.begin(), walk.end(), key), walk.end()) << key->name();
    }
    // Tab to the three-bar key, then Space: its refusal of empty memories shows.
    for (int i = 0; i < 400 && !k().cmdVaskMode2.hasFocus(); ++i)
        testsupport::pressTab();
    ASSERT_TRUE(k().cmdVaskMode2.hasFocus());
    // The key with the focus shows: it is the widget met in the middle of its face.
    binder.sync();
    QWidget* w = binder.widget(k().cmdVaskMode2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(binder.window(k())->childAt(w->mapTo(binder.window(k()), w->rect().center())), w);
    testsupport::pressKey(Qt::Key_Space, " ");
    EXPECT_EQ(d.messageTexts(),
              std::vector<std::string>{" Each of Y1, Y2, Y3, and Interval  at Memory (1, 2, 3, 4)  must be > 0."});
}
