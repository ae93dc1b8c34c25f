// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window drawn by the binder on Qt's offscreen platform, at its design size.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "support/qt_window.h"
#include "support/table_text.h"
#include "ui/qt/services.h"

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

// ---- figures out and in on real widgets ----

// A right click on a cell opens its menu, its own edits first and the data's entries after;
// "Paste values" fills from that cell on. The data saved from a number's menu read back.
TEST_F(StatisticsWidgets, ARightClickOnACellPastesAndTheDataSaveAsTheCellsShowThem)
{
    ASSERT_TRUE(activated(w));
    enter({"1", "2", "3"});
    d.clipboard.text = "10\t20\t30.25\n";
    QWidget* second = binder.widget(w.txtBBB[2]);
    const auto entries = testsupport::chooseFromMenu([&] { testsupport::rightClick(second, {5, 5}); }, "Paste values");
    const std::vector<QString> data{"Copy table", "Save table as CSV\u2026", "Paste values", "Open values\u2026"};
    ASSERT_GE(entries.size(), data.size());
    EXPECT_EQ(std::vector<QString>(entries.end() - 4, entries.end()), data);
    binder.sync();
    EXPECT_EQ(shown(w.txtBBB[1]), QStringLiteral("1."));
    EXPECT_EQ(shown(w.txtBBB[2]), QStringLiteral("10."));
    EXPECT_EQ(shown(w.txtBBB[3]), QStringLiteral("20."));
    EXPECT_EQ(shown(w.txtBBB[4]), QStringLiteral("30.25"));
    EXPECT_EQ(shown(w.lblDDD[0]), QStringLiteral("4"));
    EXPECT_EQ(shown(w.lblDDD[1]), QStringLiteral("61.25"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + "/data.csv").toStdString();
    d.files.answers.push_back(path);
    testsupport::chooseFromMenu([&] { testsupport::rightClick(binder.widget(w.lblCCC[3]), {3, 3}); },
                                "Save table as CSV\u2026");
    const testsupport::Cells saved = testsupport::parseCsv(testsupport::readFile(path));
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0], (std::vector<std::string>{"Data Number", "Data"}));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(QString::fromStdString(saved[static_cast<size_t>(r)][0]), shown(w.lblCCC[r]));
        QString cell = shown(w.txtBBB[r]);
        if (cell.endsWith('.'))
            cell.chop(1);
        EXPECT_EQ(QString::fromStdString(saved[static_cast<size_t>(r)][1]), cell);
    }
    EXPECT_TRUE(d.messages().empty());
}

namespace {
// A right press and release on the widget as the window system delivers them, through its
// window: Qt gives the focus by the widget's policy before the press, and opens the context
// menu on it.
void rightPressAndRelease(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint there = window->mapFromGlobal(widget->mapToGlobal(at));
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, there);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, there);
}
}  // namespace

// A cell's menu in the sorted view, opened by the right button, the Menu key or Shift+F10,
// gives the groups as the cells show them, copied and saved, and the cells go on showing them.
// A left click on a cell then enters it: the data come back.
TEST_F(StatisticsWidgets, ACellsMenuInTheSortedViewGivesTheGroupsAndLeavesThemShown)
{
    ASSERT_TRUE(activated(w));
    enter({"5", "2", "", "5", "-1.5", "2", "5"});
    // Worked out by hand: the blank first, then the values ascending with their quantities.
    const testsupport::Cells groups = {{"Quantity", "Data"}, {"1", ""}, {"1", "-1.5"}, {"2", "2"}, {"3", "5"}};
    const QString shownGroups[4][2] = {{"1", ""}, {"1", "-1.5"}, {"2", "2."}, {"3", "5."}};
    QWidget* third = binder.widget(w.txtBBB[3]);
    const struct Way {
        const char* name;
        bool keys;  // from the keyboard, in the cell Tab reached
        std::function<void()> open;
    } ways[] = {
        {"right button", false, [&] { rightPressAndRelease(third, {5, 5}); }},
        {"Menu key", true, [] { testsupport::pressKey(Qt::Key_Menu); }},
        {"Shift+F10", true, [] { testsupport::pressKey(Qt::Key_F10, {}, Qt::ShiftModifier); }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(activated(w));  // a menu closed leaves no window active on this platform
        testsupport::clickAt(binder.widget(w.cmdSort));
        ASSERT_EQ(w.fmData.Caption(), "Sorted");
        if (way.keys)
            for (int i = 0; i < 80 && w.ActiveControl() != &w.txtBBB[3]; ++i)
                testsupport::pressTab();
        ui::Control* focused = way.keys ? static_cast<ui::Control*>(&w.txtBBB[3]) : &w.cmdSort;
        ASSERT_EQ(w.ActiveControl(), focused);
        const auto stillSorted = [&] {
            binder.sync();
            EXPECT_TRUE(w.SortedView);
            EXPECT_EQ(w.fmData.Caption(), "Sorted");
            for (int r = 1; r <= 4; ++r) {
                EXPECT_EQ(shown(w.lblCCC[r]), shownGroups[r - 1][0]) << r;
                EXPECT_EQ(shown(w.txtBBB[r]), shownGroups[r - 1][1]) << r;
            }
            EXPECT_EQ(shown(w.lblCCC[5]), QString());
            // The focus stays where it was, in the model and on the screen.
            EXPECT_EQ(w.ActiveControl(), focused);
            EXPECT_EQ(binder.window(w)->focusWidget(), binder.widget(*focused));
        };

        d.clipboard.text.clear();
        const auto entries = testsupport::chooseFromMenu(way.open, "Copy table");
        EXPECT_NE(std::find(entries.begin(), entries.end(), QStringLiteral("Copy table")), entries.end());
        EXPECT_EQ(testsupport::parseTsv(d.clipboard.text), groups);
        stillSorted();

        const std::string path = (dir.path() + "/" + way.name + ".csv").toStdString();
        d.files.answers.push_back(path);
        ASSERT_TRUE(activated(w));
        testsupport::chooseFromMenu(way.open, "Save table as CSV\u2026");
        EXPECT_EQ(testsupport::parseCsv(testsupport::readFile(path)), groups);
        stillSorted();

        // Entering another cell by a click shows the data from data number 1.
        ASSERT_TRUE(activated(w));
        testsupport::clickAt(binder.widget(w.txtBBB[2]));
        binder.sync();
        EXPECT_FALSE(w.SortedView);
        EXPECT_EQ(w.fmData.Caption(), "Data");
        EXPECT_EQ(w.ActiveControl(), &w.txtBBB[2]);
        EXPECT_EQ(shown(w.lblCCC[2]), QStringLiteral("2"));
        EXPECT_EQ(shown(w.txtBBB[2]), QStringLiteral("2."));
    }
    EXPECT_EQ(w.lblDDD[0].Caption(), "6");
    EXPECT_TRUE(d.messages().empty());
}

// The deviation says it is the population's to a listener, as its tool tip does to the eye;
// the frame keeps its caption.
TEST_F(StatisticsWidgets, TheDeviationIsToldAsThePopulations)
{
    // The population deviation of these is 2; a sample's would be sqrt(32 / 7).
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    d.click(w.cmdCalc);
    binder.sync();
    EXPECT_EQ(shown(w.lblDDD[3]), QStringLiteral("2."));
    EXPECT_EQ(shown(w.lblTitle[6]), QStringLiteral("Deviation"));
    QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(binder.widget(w.lblDDD[3]));
    ASSERT_NE(figure, nullptr);
    const QString name = figure->text(QAccessible::Name);
    EXPECT_TRUE(name.contains(QStringLiteral("deviation"), Qt::CaseInsensitive)) << name.toStdString();
    const QString description = figure->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("population"), Qt::CaseInsensitive)) << description.toStdString();
    EXPECT_TRUE(binder.widget(w.lblDDD[3])->toolTip().contains(QStringLiteral("population"), Qt::CaseInsensitive));
}

// The graph saved from its menu: the PNG at the overlay's shape with the density's green at
// its peak above the average and the cumulative curve's red through its middle; the SVG
// parses and holds the average's caption as text.
TEST_F(StatisticsWidgets, TheGraphSavedAsPngAndSvgReadsBack)
{
    ASSERT_TRUE(activated(w));
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.PicGraph.Visible());
    binder.sync();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::SavedGraph graph;
    ASSERT_TRUE(testsupport::saveGraphAndReadBack(d, binder.widget(w.PicGraph), {20, 20}, dir.path(), {6495, 7305}, graph));
    const auto green = [](const QColor& c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; };
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // The density's peak 4000 / sqrt(2 pi) above the axis at 5000; the cumulative curve's
    // middle 2000 above it.
    EXPECT_TRUE(graph.near(3000, 5000 - 4000 / std::sqrt(2 * M_PI), green));
    EXPECT_FALSE(graph.near(3000, 5000 - 4000 / std::sqrt(2 * M_PI) - 300, green));
    EXPECT_TRUE(graph.near(3000, 3000, red));
    EXPECT_TRUE(graph.near(3000 + 700, 3000 - 4000 * 0.3413, red));  // one deviation on: 84 %

    EXPECT_TRUE(graph.texts.contains(QString::fromStdString(w.lblAvg[1].Caption()))) << graph.texts.join('|').toStdString();
    EXPECT_TRUE(d.messages().empty());
}

// The window over a desktop whose clipboard is the Qt service, as the program runs it: a
// column on the system's clipboard pasted by Ctrl+V into a cell.
class StatisticsQtClipboard : public ::testing::Test {
protected:
    StatisticsQtClipboard()
    {
        binder.quit = [] {};
        statistics::registerStatisticsWindows(desktop);
        desktop.show(frmStatistics::Name);
        binder.sync();
        binder.window(w())->activateWindow();
        QApplication::processEvents();
    }
    frmStatistics& w() { return *desktop.form<frmStatistics>(frmStatistics::Name); }

    testsupport::ScriptedDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{desktop, pictures};
};

TEST_F(StatisticsQtClipboard, CtrlVPastesAColumnIntoTheCellsFromTheFocusedOne)
{
    QWidget* third = binder.widget(w().txtBBB[3]);
    ASSERT_NE(third, nullptr);
    third->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w().ActiveControl(), &w().txtBBB[3]);
    QApplication::clipboard()->setText(QStringLiteral("2\r\n4\r\n4\r\n4\r\n5\r\n5\r\n7\r\n9\r\n"));
    testsupport::sendKey(third, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    binder.sync();
    const char* const column[] = {"2.", "4.", "4.", "4.", "5.", "5.", "7.", "9."};
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(qobject_cast<QLineEdit*>(binder.widget(w().txtBBB[r]))->text(), QString(column[r - 3])) << r;
    EXPECT_EQ(w().lblDDD[0].Caption(), "8");
    EXPECT_EQ(w().lblDDD[2].Caption(), "5");
    EXPECT_EQ(w().txtAim[1].Text(), "10");

    // A single value is the box's own paste.
    QApplication::clipboard()->setText(QStringLiteral("6"));
    QWidget* first = binder.widget(w().txtBBB[1]);
    first->setFocus();
    QApplication::processEvents();
    testsupport::sendKey(first, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(qobject_cast<QLineEdit*>(first)->text(), QStringLiteral("6"));
    EXPECT_EQ(w().lblDDD[0].Caption(), "8");

    // Shift+Insert is the same paste.
    QApplication::clipboard()->setText(QStringLiteral("1.5\t2.5"));
    QWidget* twelfth = binder.widget(w().txtBBB[12]);
    twelfth->setFocus();
    QApplication::processEvents();
    testsupport::sendKey(twelfth, Qt::Key_Insert, {}, Qt::ShiftModifier);
    binder.sync();
    EXPECT_EQ(qobject_cast<QLineEdit*>(twelfth)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(w().txtBBB[13].Text(), "2.5");
    EXPECT_EQ(w().txtAim[1].Text(), "13");
    EXPECT_TRUE(dialogs.messages.empty());
}
