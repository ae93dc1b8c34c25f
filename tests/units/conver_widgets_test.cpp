// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit conversion window drawn by the binder on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <cmath>
#include <optional>

#include "numeric/numeric.h"
#include "support/qt_window.h"
#include "units/frmConver.h"
#include "units/windows.h"

using units::frmConver;

namespace {

class ConversionWidgets : public testsupport::QtWindowTest {
protected:
    frmConver& w = open<frmConver>(units::registerUnitWindows);
};

}  // namespace

TEST_F(ConversionWidgets, TheGridOpensAtItsFirstCategories)
{
    binder.sync();
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    // Filling the notes through the current cell must not leave the view scrolled to the last one.
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(ConversionWidgets, TheTabKeyOutOfABoxKeepsBothValues)
{
    d.clickCell(w.Table, 3, 1);  // foot = 30.48 cm
    expectTabKeepsBoth(w, w.txtAA, w.txtBB,
                       {{&w.txtAA, "12", Qt::Key_Tab, "12", "365.76"},
                        {&w.txtAA, "12", Qt::Key_Backtab, "12", "365.76"},
                        {&w.txtBB, "25.4", Qt::Key_Tab, "0.833333", "25.4"},
                        {&w.txtBB, "25.4", Qt::Key_Backtab, "0.833333", "25.4"}});
}

TEST_F(ConversionWidgets, TheWindowShowsItsGridBoxesAndLabelsWhole)
{
    d.click(w.optCoun[1]);
    d.clickCell(w.Table, 3, 1);
    d.type(w.txtAA, "2");
    d.keyPress(w, ui::keys::Return);
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), designSize(w));
    for (const ui::Control* c : w.controls()) {
        if (!c->reachable() || (c->kind() == ui::Kind::Label && c->Caption().empty()))
            continue;
        // The grid is designed 15 twips wider than the window: one pixel of its border.
        EXPECT_TRUE(insideItsContainer(*c, c == &w.Table ? 1 : 0));
    }
    // The unit labels are as wide as their captions, so " feet " shows whole.
    EXPECT_EQ(w.lblAA.Caption(), " feet ");
    QWidget* label = binder.widget(w.lblAA);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(w.lblAA.Caption())));
    // Every row of notes is in view; only the columns scroll.
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    EXPECT_LE(grid->rowViewportPosition(11) + grid->rowHeight(11), grid->viewport()->height());
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(textsFit(w));
    picture(w, "conversion.png");
}

TEST_F(ConversionWidgets, TheLongestSliderReadingsShowWhole)
{
    d.click(w.optChoice[2]);
    d.scroll(w.HscrAll, 641);
    binder.sync();
    for (const ui::Label* reading : {&w.lblFP, &w.lblKM}) {
        QWidget* label = binder.widget(*reading);
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(reading->Caption())))
            << reading->name();
    }
    EXPECT_TRUE(textsFit(w));
    picture(w, "conversion-slider.png");
}

TEST_F(ConversionWidgets, TabReachesEveryControlWithOrWithoutAPair)
{
    EXPECT_TRUE(tabReachesEveryControl(w));
    d.clickCell(w.Table, 3, 1);  // foot = 30.48 cm
    binder.sync();
    const auto shown = shownTexts(w);
    EXPECT_TRUE(tabReachesEveryControl(w));
    EXPECT_EQ(shownTexts(w), shown);  // passing through the boxes keeps the pair's values
}

// From opening to a result with the keyboard alone: the focused grid frames its current cell,
// the arrows move it (the grid scrolling to it), Enter chooses its pair, Tab reaches a box
// and what is typed there converts when Tab leaves it.
TEST_F(ConversionWidgets, TheKeyboardAloneChoosesAPairAndConverts)
{
    ASSERT_TRUE(activated(w));
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    testsupport::pressKey(Qt::Key_End);
    for (int i = 0; i < 11; ++i)
        testsupport::pressKey(Qt::Key_Up);
    EXPECT_EQ(w.Table.Row(), 1);
    EXPECT_EQ(w.Table.Col(), 10);
    const QRect last = grid->visualRect(grid->model()->index(1, 10));
    EXPECT_TRUE(grid->viewport()->rect().contains(last)) << "column 10 scrolled into view";
    testsupport::pressKey(Qt::Key_Home);
    testsupport::pressKey(Qt::Key_Down);
    testsupport::pressKey(Qt::Key_Down);
    ASSERT_EQ(w.Table.Row(), 3);
    ASSERT_EQ(w.Table.Col(), 1);

    // The current cell is framed in the highlight colour while the grid has the focus.
    const auto frameColour = [&] {
        binder.sync();
        const QRect cell = grid->visualRect(grid->currentIndex());
        return grid->viewport()->grab().toImage().pixelColor(cell.left() + 1, cell.center().y());
    };
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(frameColour().name().toStdString(), highlight.name().toStdString());

    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w.lblAA.Caption(), " foot ");
    EXPECT_EQ(shown(w.txtBB), QStringLiteral("30.48"));
    for (int i = 0; i < 20 && w.ActiveControl() != &w.txtAA; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtAA);
    EXPECT_NE(frameColour().name().toStdString(), highlight.name().toStdString());
    testsupport::pressKey(Qt::Key_1, QStringLiteral("1"));
    testsupport::pressKey(Qt::Key_2, QStringLiteral("2"));
    testsupport::pressTab();
    EXPECT_EQ(shown(w.txtAA), QStringLiteral("12"));
    EXPECT_EQ(shown(w.txtBB), QStringLiteral("365.76"));
    EXPECT_EQ(w.lblAA.Caption(), " feet ");
    EXPECT_TRUE(d.messages().empty());
    picture(w, "conversion-keyboard.png");
}

// The task as a keyboard user does it: Tab round to the grid, the arrows to "inch=in=2.54 cm",
// Space or Enter on it, Tab on to a box, 10 typed there and Tab out; the other box shows the
// conversion, worked out here from the inch's definition (2.54 cm), and the captions name the
// units.
TEST_F(ConversionWidgets, TheKeyboardAloneChoosesAPairTypesTenAndReadsTheConversion)
{
    struct Case {
        const char* path;
        Qt::Key choose;
        ui::TextBox frmConver::*typedInto;
        ui::TextBox frmConver::*result;
        double expected;
        double places;  // of the result's format
    };
    const Case cases[] = {
        {"Space, 10 inch", Qt::Key_Space, &frmConver::txtAA, &frmConver::txtBB, 10 * 2.54, 4},
        {"Enter, 10 inch", Qt::Key_Return, &frmConver::txtAA, &frmConver::txtBB, 10 * 2.54, 4},
        {"Space, 10 cm", Qt::Key_Space, &frmConver::txtBB, &frmConver::txtAA, 10 / 2.54, 6},
        {"Enter, 10 cm", Qt::Key_Return, &frmConver::txtBB, &frmConver::txtAA, 10 / 2.54, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        w.Unload();
        d.desktop.show(frmConver::Name);
        ASSERT_TRUE(activated(w));
        auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
        ASSERT_NE(grid, nullptr);
        // Round the window once and back to the grid.
        testsupport::pressTab();
        for (int i = 0; i < 20 && w.ActiveControl() != &w.Table; ++i)
            testsupport::pressTab();
        ASSERT_EQ(w.ActiveControl(), &w.Table);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        testsupport::pressKey(Qt::Key_Home);
        for (int i = 0; i < 11; ++i)
            testsupport::pressKey(Qt::Key_Up);
        testsupport::pressKey(Qt::Key_Down);
        ASSERT_EQ(w.Table.Row(), 2);
        ASSERT_EQ(w.Table.Col(), 1);
        testsupport::pressKey(c.choose, c.choose == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        EXPECT_EQ(w.lblAA.Caption(), " inch ");
        EXPECT_EQ(w.lblBB.Caption(), " cm ");
        ui::TextBox& box = w.*c.typedInto;
        for (int i = 0; i < 20 && w.ActiveControl() != &box; ++i)
            testsupport::pressTab();
        ASSERT_EQ(w.ActiveControl(), &box);
        ASSERT_EQ(QApplication::focusWidget(), binder.widget(box));
        testsupport::typeKeys(QStringLiteral("10"));
        EXPECT_EQ(shown(box), QStringLiteral("10"));
        testsupport::pressTab();
        EXPECT_EQ(shown(box), QStringLiteral("10"));
        const std::optional<double> result = numeric::CDbl(shown(w.*c.result).toStdString());
        ASSERT_TRUE(result.has_value()) << shown(w.*c.result).toStdString();
        EXPECT_NEAR(*result, c.expected, 0.5 * std::pow(10.0, -c.places));
        EXPECT_EQ(w.lblAA.Caption(), " inch ");
        EXPECT_EQ(w.lblBB.Caption(), " cm ");
        EXPECT_TRUE(d.messages().empty());
    }
}
// Letters typed on the grid do not move its frame behind the window's back: the cell framed
// and announced stays the one Space chooses.
TEST_F(ConversionWidgets, LettersTypedOnTheGridLeaveItsCurrentCell)
{
    ASSERT_TRUE(activated(w));
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    testsupport::pressKey(Qt::Key_Home);
    for (int i = 0; i < 11; ++i)
        testsupport::pressKey(Qt::Key_Up);
    testsupport::pressKey(Qt::Key_Down);  // inch=in=2.54 cm
    testsupport::typeKeys(QStringLiteral("mi"));  // "mile= 1760 yd" and "micron" start so
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(w.lblAA.Caption(), " inch ");
    EXPECT_EQ(grid->currentIndex().row(), w.Table.Row());
    EXPECT_EQ(grid->currentIndex().column(), w.Table.Col());
}
