// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window drawn by the binder on Qt's offscreen platform, at its design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <string>
#include <QWidget>
#include <set>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "support/qt_window.h"

using statistics::frmStatistics;

namespace {

class StatisticsWidgets : public testsupport::QtWindowTest {
protected:
    frmStatistics& w = open<frmStatistics>(statistics::registerStatisticsWindows);

    // Types each text into the focused cell and presses Enter.
    void enter(const std::vector<std::string>& texts)
    {
        for (const std::string& t : texts) {
            auto* cell = dynamic_cast<ui::TextBox*>(w.ActiveControl());
            ASSERT_NE(cell, nullptr);
            d.type(*cell, t);
            d.keyPress(w, ui::keys::Return);
        }
    }

    void expectInsideTheirFrames()
    {
        binder.sync();
        EXPECT_TRUE(textsFit(w));
        QWidget* window = binder.window(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), designSize(w));
        for (const ui::Control* c : w.controls()) {
            // The two extra cells and their labels lie beyond the frame on purpose.
            const bool beyond = (c->name() == "txtBBB" || c->name() == "lblCCC") && (c->index() == 0 || c->index() == 21);
            if (!c->reachable() || beyond)
                continue;
            if (c->kind() == ui::Kind::Label && c->Caption().empty())
                continue;
            EXPECT_TRUE(insideItsContainer(*c));
        }
    }
};

}  // namespace

TEST_F(StatisticsWidgets, TheDataAndResultsFitInsideTheirFrames)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9", "", "-12345.5", "99999.25", "123456"});
    d.type(w.txtAim[2], "3", &w.cmdCalc);
    d.type(w.txtAim[3], "-9999999", &w.cmdCalc);
    d.click(w.cmdCalc);
    EXPECT_TRUE(d.messages().empty());
    expectInsideTheirFrames();
    picture(w, "statistics-sorted.png");
    d.click(w.cmdOrder);
    expectInsideTheirFrames();
    picture(w, "statistics-data.png");
}

TEST_F(StatisticsWidgets, TheGraphFitsItsCaptionsOverTheWindow)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    d.type(w.txtAim[2], "3", &w.cmdCalc);
    d.type(w.txtAim[3], "8", &w.cmdCalc);
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.PicGraph.Visible());
    expectInsideTheirFrames();
    picture(w, "statistics-graph.png");
}

// The window's Up and Down move the focus once from a button, one cell from the last one typed in.
TEST_F(StatisticsWidgets, AnArrowOnAButtonMovesTheFocusOneCell)
{
    struct Case {
        ui::Button* button;
        Qt::Key key;
        int row;
    };
    const Case cases[] = {{&w.cmdSort, Qt::Key_Up, 7}, {&w.cmdSort, Qt::Key_Down, 9}, {&w.cmdCalc, Qt::Key_Up, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->name() + (c.key == Qt::Key_Up ? " Up" : " Down"));
        w.txtBBB[1].SetFocus();
        enter({"1", "2", "3", "4", "5", "6", "7"});
        d.type(w.txtBBB[8], "8");  // cell 8 keeps the focus until the click
        ASSERT_TRUE(activated(w));
        testsupport::clickAt(binder.widget(*c.button));
        testsupport::pressKey(c.key);
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[c.row]);
        EXPECT_EQ(QApplication::focusWidget(), binder.widget(w.txtBBB[c.row]));
    }
    EXPECT_TRUE(d.messages().empty());
}

// Tab reaches every cell in data order, then the scroll bar and the cell commands under them,
// the commands row by row, the Last and limit boxes and Graph, and passes the cells by: cell
// 20 does not scroll the data on. Enter and the arrows move from cell to cell, also from a
// cell Tab passed into. On the graph only its own buttons.
TEST_F(StatisticsWidgets, TabReachesEveryControlAndEveryCell)
{
    EXPECT_TRUE(tabReachesEveryControl(w));
    ASSERT_TRUE(activated(w));
    d.focus(w.txtBBB[1]);
    binder.sync();
    std::vector<const ui::Control*> wanted;
    for (int n = 2; n <= 20; ++n)
        wanted.push_back(&w.txtBBB[n]);
    wanted.insert(wanted.end(), {&w.scrFive, &w.cmdInsert, &w.cmdOne, &w.cmdCalc});  // the row under the cells
    std::vector<const ui::Control*> walked;
    for (const ui::Control* c : tabWalk(w)) {
        walked.push_back(c);
        if (c == &w.cmdCalc)
            break;
    }
    EXPECT_EQ(walked, wanted);
    EXPECT_EQ(w.lblCCC[20].Caption(), "20");  // passed by, cell 20 scrolled nothing
    for (int i = 0; i < 80 && w.ActiveControl() != &w.txtBBB[7]; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[7]);
    testsupport::pressKey(Qt::Key_Down);
    EXPECT_EQ(w.ActiveControl(), &w.txtBBB[8]);
    for (int i = 0; i < 80 && w.ActiveControl() != &w.txtBBB[4]; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[4]);
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w.ActiveControl(), &w.txtBBB[5]);

    ASSERT_TRUE(activated(w));
    d.focus(w.txtBBB[1]);
    binder.sync();
    for (int n = 2; n <= 19; ++n) {
        testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[n]);
    }
    for (int n = 18; n >= 1; --n) {
        testsupport::pressKey(Qt::Key_Up);
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[n]);
    }
    for (int n = 2; n <= 19; ++n) {
        testsupport::pressKey(Qt::Key_Down);
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[n]);
    }
    testsupport::pressKey(Qt::Key_Down);  // cell 20 scrolls the data on and hands over to 15
    EXPECT_EQ(w.ActiveControl(), &w.txtBBB[15]);
    EXPECT_EQ(w.lblCCC[15].Caption(), "20");

    enter({"2", "4", "4", "4", "5"});
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.PicGraph.Visible());
    EXPECT_TRUE(tabReachesEveryControl(w));
    for (const ui::Control* c : tabWalk(w))
        EXPECT_TRUE(c == &w.cmdPrint2 || c == &w.cmdReturn) << testsupport::label(*c);
}

// From opening to the average with keys alone: twenty data typed with Tab from cell to cell,
// where Tab puts the focus (cell 20 too), Calculate reached by Tab and pressed with Space; Down from cell 20
// scrolls the data on to the cell of the 21st datum, Enter goes on from there, and Up from
// the first cell scrolls back.
TEST_F(StatisticsWidgets, TheKeyboardAloneTypesTheCellsInOrderAndCalculates)
{
    ASSERT_TRUE(activated(w));
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[1]);
    const char* const typed[22] = {"2",   "-4.5", "4",  "4.25", "5",   "5",    "7",   "9",  "-1",   "12.5", "3",
                                   "0.5", "8",    "-6", "10",   "2.75", "4",   "-3",  "6",  "11",   "1.5",  "-7"};
    const auto averageOf = [&](int count) {
        double sum = 0;
        for (int n = 0; n < count; ++n)
            sum += std::stod(typed[n]);
        return sum / count;
    };
    const auto shownAverage = [&] { return numeric::CDbl(w.lblDDD[2].Caption()).value_or(NAN); };
    for (int n = 1; n <= 20; ++n) {
        ASSERT_EQ(w.ActiveControl(), &w.txtBBB[n]) << n;
        testsupport::typeKeys(QString::fromLatin1(typed[n - 1]));
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[n]) << "typing keeps the cell Tab reached";
        testsupport::pressTab();
    }
    EXPECT_EQ(w.lblCCC[20].Caption(), "20");
    for (int i = 0; i < 3 && w.ActiveControl() != &w.cmdCalc; ++i)  // past the row under the cells
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.cmdCalc);
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(w.lblDDD[0].Caption(), "20");
    EXPECT_NEAR(shownAverage(), averageOf(20), 1e-12);

    // Back to cell 20, then on past it: the data scroll five and the 21st datum's cell has the focus.
    for (int i = 0; i < 40 && w.ActiveControl() != &w.txtBBB[20]; ++i)
        testsupport::pressTab(Qt::Key_Backtab);
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[20]);
    testsupport::pressKey(Qt::Key_Down);
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[16]);
    EXPECT_EQ(w.lblCCC[16].Caption(), "21");
    EXPECT_EQ(shown(w.txtBBB[15]), QStringLiteral("11."));  // the 20th datum, kept
    testsupport::typeKeys(QString::fromLatin1(typed[20]));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[17]);
    testsupport::typeKeys(QString::fromLatin1(typed[21]));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    // Up to cell 2, Shift+Tab to the first cell, and Up from it back: the cell that shows the
    // datum before it has the focus.
    for (int n = 17; n >= 2; --n) {
        testsupport::pressKey(Qt::Key_Up);
        ASSERT_EQ(w.ActiveControl(), &w.txtBBB[n]);
    }
    testsupport::pressTab(Qt::Key_Backtab);
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[1]);
    ASSERT_EQ(w.lblCCC[1].Caption(), "6");
    testsupport::pressKey(Qt::Key_Up);
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[5]);
    EXPECT_EQ(w.lblCCC[5].Caption(), "5");
    EXPECT_EQ(shown(w.txtBBB[5]), QStringLiteral("5."));
    for (int i = 0; i < 40 && w.ActiveControl() != &w.cmdCalc; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.cmdCalc);
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w.lblDDD[0].Caption(), "22");
    EXPECT_NEAR(shownAverage(), averageOf(22), 1e-12);

    EXPECT_TRUE(d.messages().empty());
}
