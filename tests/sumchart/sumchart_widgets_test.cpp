// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summation chart drawn by the binder on Qt's offscreen platform: numbers seen whole in
// the cells and totals, the Tab order, and a picture of a filled chart.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <set>
#include <vector>

#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/artifacts.h"
#include "support/print_pages.h"
#include "support/qt_window.h"
#include "ui/input.h"
#include "ui/qt/metrics.h"
#include "ui/qt/render.h"
#include "ui/qt/widgets.h"

using sumchart::KavoSum;

namespace {

class SumChartWidgets : public testsupport::QtWindowTest {
protected:
    KavoSum& w = open<KavoSum>(sumchart::registerSumChartWindows);

    void enter(int i, const char* text)
    {
        d.type(w.txtAAA[i], text);
        d.click(w.cmdCalc);
    }

    void expectInside(QWidget* window, const ui::Control& c)
    {
        QWidget* widget = binder.widget(c);
        ASSERT_NE(widget, nullptr) << c.name();
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(window->rect().contains(place)) << c.name() << "(" << c.index() << ")";
    }

    // The box shows its whole text.
    testing::AssertionResult textWhole(const ui::Control& c) const
    {
        auto* edit = dynamic_cast<ui::qt::EditWidget*>(binder.widget(c));
        if (!edit)
            return testing::AssertionFailure() << c.name() << c.index() << " is not a box";
        if (edit->shownText() != edit->text())
            return testing::AssertionFailure() << c.name() << c.index() << " shows " << edit->shownText().toStdString();
        return testing::AssertionSuccess();
    }

    // The label shows its whole caption, inside its width.
    testing::AssertionResult captionWhole(const ui::Control& c) const
    {
        auto* label = dynamic_cast<ui::qt::LabelWidget*>(binder.widget(c));
        if (!label)
            return testing::AssertionFailure() << c.name() << c.index() << " is not a label";
        if (label->text() != label->caption())
            return testing::AssertionFailure() << c.name() << c.index() << " shows " << label->text().toStdString();
        if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->contentsRect().width())
            return testing::AssertionFailure() << c.name() << c.index() << " is too narrow for its caption";
        return testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(SumChartWidgets, TheWidestNumbersShowWholeInsideTheWindow)
{
    for (int i = 1; i <= 12; ++i)
        enter(i, "99999999999999999");
    enter(13, "-100000000000000000");
    d.click(w.optBal);
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), designSize(w).width());
    for (int i : {1, 12, 13}) {
        ASSERT_TRUE(textWhole(w.txtAAA[i]));
        EXPECT_TRUE(window->rect().contains(binder.widget(w.txtAAA[i])->geometry())) << i;
    }
    for (int c = 0; c <= 2; ++c) {
        ASSERT_TRUE(captionWhole(w.lblAmt[c]));
        EXPECT_TRUE(window->rect().contains(binder.widget(w.lblAmt[c])->geometry())) << c;
    }
    EXPECT_EQ(w.lblAmt[0].Caption(), "1,299,999,999,999,999,988.");
    EXPECT_TRUE(textsFit(w));
    picture(w, "sumchart-full.png");
}

TEST_F(SumChartWidgets, TabGoesThroughTheCellsThenTheCommandsNeverToASpareBox)
{
    ASSERT_TRUE(activated(w));
    ASSERT_EQ(QApplication::focusWidget(), binder.widget(w.txtAAA[1]));
    // The first focus of a cell enabled Clear 1; the empty chart has nothing to clear all, print
    // or copy down.
    const std::vector<const ui::Control*> commands = {&w.cmdCalc, &w.cmdCcc, &w.cmdCopyD};
    for (int next = 2; next <= 27; ++next) {
        testsupport::pressTab();
        const ui::Control* expected = next <= 24 ? static_cast<ui::Control*>(&w.txtAAA[next]) : commands[next - 25];
        EXPECT_EQ(w.ActiveControl(), expected) << next;
    }
    for (int step = 0; step < 12; ++step) {
        testsupport::pressTab();
        EXPECT_NE(w.ActiveControl(), &w.txtAAA[0]);
        EXPECT_NE(w.ActiveControl(), &w.txtAAA[37]);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartWidgets, ThreeColumnsFitTheWidenedWindow)
{
    d.click(w.optSign[6]);
    for (int i = 1; i <= 36; ++i)
        enter(i, i % 12 == 0 ? "-999999999999999" : "1234567.25");
    EXPECT_TRUE(d.messages().empty());
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(w.Width(), 11475);
    EXPECT_EQ(window->width(), designSize(w).width());
    for (int i = 1; i <= 36; ++i) {
        expectInside(window, w.txtAAA[i]);
        expectInside(window, w.txtMonth[i]);
        EXPECT_TRUE(captionWhole(w.txtMonth[i]));
        EXPECT_TRUE(textWhole(w.txtAAA[i]));
    }
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&w.lblAmt[0], &w.lblAmt[3], &w.lblThird,
                                                                          &w.Frame3, &w.cmdPrint, &w.Frame2})
        expectInside(window, *c);
    for (int k = 0; k <= 6; ++k)
        EXPECT_TRUE(insideItsContainer(w.optSign[static_cast<size_t>(k)]));
    EXPECT_TRUE(captionWhole(w.lblAmt[3]));
    EXPECT_TRUE(textsFit(w));
    picture(w, "sumchart-abc-full.png");
}

TEST_F(SumChartWidgets, TheWidestProductShowsWholeInItsRow)
{
    d.click(w.optSign[3]);
    enter(1, "1000000000");
    enter(13, "10000000000");
    enter(2, "-99999999.5");
    enter(14, "99999999999");
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(d.messages().empty());
    for (int r : {1, 2}) {
        expectInside(window, w.lblAns[r]);
        EXPECT_TRUE(captionWhole(w.lblAns[r]));
    }
    EXPECT_EQ(w.lblAns[1].Caption(), "10,000,000,000,000,000,000.");
    EXPECT_TRUE(textsFit(w));
    picture(w, "sumchart-products.png");
}

// In three columns Tab goes through all 36 cells, then the buttons and options, and never
// lands on a hidden or disabled box.
TEST_F(SumChartWidgets, TabGoesThroughTheThreeColumnsThenTheCommands)
{
    d.click(w.optSign[6]);
    ASSERT_TRUE(activated(w));
    d.focus(w.txtAAA[1]);
    binder.sync();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), binder.widget(w.txtAAA[1]));
    for (int next = 2; next <= 37; ++next) {
        testsupport::pressTab();
        const ui::Control* expected = next <= 36 ? static_cast<ui::Control*>(&w.txtAAA[next]) : &w.cmdCalc;
        EXPECT_EQ(w.ActiveControl(), expected) << next;
    }
    for (int step = 0; step < 40; ++step) {
        testsupport::pressTab();
        const ui::Control* now = w.ActiveControl();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->reachable()) << now->name();
        EXPECT_NE(now->name(), "txtMonth");
        EXPECT_NE(now, &w.txtAAA[0]);
        EXPECT_NE(now, &w.txtAAA[37]);
        EXPECT_NE(now, &w.txtCopyD);
    }
    EXPECT_TRUE(d.messages().empty());
}

// The page as the printer's type lays it out, saved for a person to look at.
TEST(SumChartPage, PrintsInTheRealTypeWithTheColumnsInPlace)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    ui::qt::QtTextMetrics metrics;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    sumchart::registerSumChartWindows(desktop);
    desktop.show(KavoSum::Name);
    auto& w = *desktop.form<KavoSum>(KavoSum::Name);
    ui::input::click(w.optSign[4]);
    const char* typed[][2] = {{"1", "1,250"}, {"2", "-37.5"},  {"3", "1234567.125"}, {"5", "8"},
                               {"13", "3"},    {"14", "2.5"},   {"15", "-12"},        {"17", "0.25"}};
    for (const auto& [cell, text] : typed) {
        ui::input::type(w.txtAAA[static_cast<size_t>(std::stoi(cell))], text);
        ui::input::click(w.cmdCalc);
    }
    dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(printDevice.documents.size(), 1u);
    ASSERT_EQ(printDevice.documents[0].pages.size(), 1u);
    const ui::Page& page = printDevice.documents[0].pages[0];
    // Nothing runs past the page, and each row's values stay on the line of its number.
    const double sixthColumn = 5 * metrics.averageCharWidth(ui::Font{"Arial", 10});
    double rowY = -1;
    int values = 0;
    for (const testsupport::PrintedText& t : testsupport::texts(page)) {
        EXPECT_LE(t.x + metrics.textWidth(t.text, ui::Font{"Arial", t.size}), printDevice.pageWidth()) << t.text;
        if (t.size != 10)
            continue;
        if (t.x < sixthColumn - 1) {
            rowY = t.y;
        } else {
            EXPECT_EQ(t.y, rowY) << t.text;
            values += t.text.find_first_not_of(' ') != std::string::npos;
        }
    }
    EXPECT_EQ(values, 16);  // twelve in the rows, three totals, the symbol
    const double dpi = 100;
    QImage image(static_cast<int>(printDevice.pageWidth() / 1440 * dpi),
                 static_cast<int>(printDevice.pageHeight() / 1440 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::qt::render(painter, page, dpi / 1440);
    painter.end();
    image.save(QString::fromStdString(testsupport::artifactPath("sumchart-page.png")));
}

// Every control in view, in two columns and in three, Exit included: it shows whole inside
// the window, under the decimal options.
TEST_F(SumChartWidgets, TabReachesEveryControlInViewExitIncluded)
{
    for (const bool three : {false, true}) {
        SCOPED_TRACE(three ? "three columns" : "two columns");
        if (three)
            d.click(w.optSign[6]);
        enter(1, "5");
        EXPECT_TRUE(tabReachesEveryControl(w));
        const std::vector<const ui::Control*> walk = tabWalk(w);
        EXPECT_NE(std::find(walk.begin(), walk.end(), &w.cmdExit), walk.end());
        binder.sync();
        QWidget* window = binder.window(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), designSize(w));
        QWidget* exit = binder.widget(w.cmdExit);
        ASSERT_NE(exit, nullptr);
        EXPECT_TRUE(exit->isVisible());
        EXPECT_TRUE(window->rect().contains(exit->geometry()));
        EXPECT_TRUE(w.cmdExit.inView());
        EXPECT_GE(exit->geometry().top(), binder.widget(w.Frame2)->geometry().bottom());
        picture(w, three ? "sumchart-exit-three.png" : "sumchart-exit.png");
    }
}

// Opened again over kept data, the chart shows Clear 1 enabled (the first focus of a cell
// enables it) and Clear All and Print (the data), not Ditto (nothing lies above cell 1): Tab
// reaches each one enabled after the cells and Calc. Opened empty, it offers Clear 1 alone, and
// Tab passes over nothing that shows enabled.
TEST_F(SumChartWidgets, TabReachesEveryCommandThatShowsEnabled)
{
    const std::vector<const ui::Button*> commands = {&w.cmdCcc, &w.cmdDitto, &w.cmdClear, &w.cmdPrint};
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept data" : "empty");
        if (kept) {
            enter(1, "5");
            w.Unload();
            d.desktop.show(KavoSum::Name);
        }
        ASSERT_EQ(w.ActiveControl(), &w.txtAAA[1]);
        std::vector<const ui::Control*> offered;
        for (const ui::Button* b : commands) {
            ASSERT_EQ(b->Enabled(), b == &w.cmdCcc || (kept && b != &w.cmdDitto)) << b->name();
            if (b->Enabled())
                offered.push_back(b);
        }
        std::vector<const ui::Control*> round;
        for (const ui::Control* c : tabWalk(w)) {
            round.push_back(c);
            if (c == &w.txtAAA[1])
                break;
        }
        std::vector<const ui::Control*> wanted;
        for (int i = 2; i <= 24; ++i)
            wanted.push_back(&w.txtAAA[i]);
        wanted.push_back(&w.cmdCalc);
        ASSERT_GE(round.size(), wanted.size());
        EXPECT_EQ(std::vector<const ui::Control*>(round.begin(), round.begin() + static_cast<long>(wanted.size())), wanted);
        for (const ui::Control* b : offered)
            EXPECT_NE(std::find(round.begin(), round.end(), b), round.end()) << b->name();
        EXPECT_FALSE(w.cmdDitto.Enabled());
    }
}

// The keyboard alone: from the cell the user was in, Shift+Tab reaches Ditto and Tab reaches
// Clear 1 set for that cell, and Space presses them for it (Tab meets Calc. first, whose focus
// recalculates and takes Ditto away). 5 and 7 typed, 7 repeated by Ditto: column 1 holds 19;
// cell 2 cleared by Clear 1 leaves 12.
TEST_F(SumChartWidgets, DittoAndClearOneWorkFromTheKeyboardOnTheCellLeft)
{
    ASSERT_TRUE(activated(w));
    const auto typeIn = [](const char* text) {
        for (const char* p = text; *p; ++p)
            testsupport::pressKey(Qt::Key_unknown, QString(QChar(*p)));
        testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    };
    typeIn("5");
    typeIn("7");
    ASSERT_EQ(w.ActiveControl(), &w.txtAAA[3]);
    const auto tabTo = [&](const ui::Control& target, Qt::Key key) {
        for (int i = 0; i < 60 && w.ActiveControl() != &target; ++i)
            testsupport::pressTab(key);
        ASSERT_EQ(w.ActiveControl(), &target) << target.name();
    };
    ASSERT_TRUE(w.cmdDitto.Enabled());
    tabTo(w.cmdDitto, Qt::Key_Backtab);
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    binder.sync();
    EXPECT_EQ(w.CellVal[3], numeric::Decimal(7));
    EXPECT_EQ(w.CellVal[1] + w.CellVal[2] + w.CellVal[3], numeric::Decimal(19));
    EXPECT_EQ(shown(w.lblAmt[1]).trimmed().remove(',').toDouble(), 19.0);

    // Back to cell 2 with the arrow, then Tab to Clear 1.
    for (int i = 0; i < 5 && w.ActiveControl() != &w.txtAAA[2]; ++i)
        testsupport::pressKey(Qt::Key_Up);
    ASSERT_EQ(w.ActiveControl(), &w.txtAAA[2]);
    ASSERT_TRUE(w.cmdCcc.Enabled());
    tabTo(w.cmdCcc, Qt::Key_Tab);
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    binder.sync();
    EXPECT_EQ(w.CellVal[2], numeric::Decimal(0));
    EXPECT_EQ(w.ActiveControl(), &w.cmdCcc);  // a key pressed keeps the focus
    EXPECT_EQ(shown(w.lblAmt[1]).trimmed().remove(',').toDouble(), 12.0);
    EXPECT_TRUE(d.messages().empty());
}
