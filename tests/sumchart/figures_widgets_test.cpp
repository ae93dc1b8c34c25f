// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart out and in on real widgets, through the Qt clipboard: a right click's menu copies
// and saves the chart as its widgets show it; Ctrl+V and the menu from the keyboard paste a
// block into the cells, or refuse it whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/qt_window.h"
#include "support/table_text.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/services.h"

using sumchart::KavoSum;
using testsupport::chooseFromMenu;
using testsupport::rightClick;
using testsupport::sendKey;

namespace {

// The chart on real widgets over a desktop whose clipboard is the Qt service, reading Qt's own.
class ChartFiguresWidgets : public ::testing::Test {
protected:
    KavoSum& open()
    {
        binder.quit = [] {};
        sumchart::registerSumChartWindows(desktop);
        desktop.show(KavoSum::Name);
        auto& chart = *desktop.form<KavoSum>(KavoSum::Name);
        binder.sync();
        binder.window(chart)->activateWindow();
        QApplication::processEvents();
        return chart;
    }

    void enter(int i, const char* text)
    {
        ui::input::type(w.txtAAA[i], text);
        ui::input::click(w.cmdCalc);
    }
    QWidget* widget(const ui::Control& c)
    {
        binder.sync();
        return binder.widget(c);
    }
    QString shown(const ui::Control& c)
    {
        QWidget* shownBy = widget(c);
        if (auto* edit = qobject_cast<QLineEdit*>(shownBy))
            return edit->text();
        auto* label = qobject_cast<QLabel*>(shownBy);
        return label ? label->text() : QString();
    }
    // A shown number as a spreadsheet takes it.
    std::string plain(const ui::Control& c)
    {
        std::string text = shown(c).toStdString();
        std::erase_if(text, [](char ch) { return ch == ',' || ch == ' '; });
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    // The cell's widget clicked, as a user enters it.
    QWidget* clickCell(int i)
    {
        QWidget* cell = widget(w.txtAAA[i]);
        testsupport::clickAt(cell);
        QApplication::processEvents();
        return cell;
    }

    testsupport::ScriptedDialogs dialogs;
    ui::qt::QtClipboard clipboard{[](QClipboard::Mode mode, ui::qt::QtClipboard::Clock::time_point) {
        return std::optional<QByteArray>(QGuiApplication::clipboard()->text(mode).toUtf8());
    }};
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    testsupport::ScriptedFiles files;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics, nullptr, &files}};
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{desktop, pictures};
    KavoSum& w = open();
};

}  // namespace

TEST_F(ChartFiguresWidgets, ARightClickCopiesAndSavesTheChartAsItsWidgetsShowIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::input::click(w.optSign[1]);
    enter(1, "1234.5");
    enter(2, "-0.125");
    enter(13, "7");
    enter(24, "1000000");

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(w.lblAmt[1]), {5, 5}); }, "Copy table"),
              (std::vector<QString>{"Copy table", "Save table as CSV\u2026"}));
    const testsupport::Cells table = testsupport::parseTsv(QGuiApplication::clipboard()->text().toStdString());
    ASSERT_EQ(table.size(), 15u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"", "AAA", "BBB", "AAA + BBB"}));
    for (int r = 1; r <= 12; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto& row = table[static_cast<size_t>(r)];
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(row[0], shown(w.Label1[static_cast<size_t>(r - 1)]).toStdString());
        EXPECT_EQ(row[1], plain(w.txtAAA[r]));
        EXPECT_EQ(row[2], plain(w.txtAAA[r + 12]));
        EXPECT_EQ(row[3], plain(w.lblAns[r]));
    }
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", "1234.5", "7", "1241.5"}));
    EXPECT_EQ(table[13], (std::vector<std::string>{"T", plain(w.lblAmt[1]), plain(w.lblAmt[2]), plain(w.lblAmt[4])}));
    EXPECT_EQ(table[14], (std::vector<std::string>{"Total", "", plain(w.lblAmt[0]), ""}));

    // A cell's menu holds the box's own edits, then the chart's.
    const std::string path = (dir.path() + "/chart.csv").toStdString();
    files.answers.push_back(path);
    const auto menu = chooseFromMenu([&] { rightClick(widget(w.txtAAA[5]), {5, 5}); }, "Save table as CSV\u2026");
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(std::vector<QString>(menu.end() - 3, menu.end()),
              (std::vector<QString>{"Copy table", "Save table as CSV\u2026", "Paste values"}));
    EXPECT_EQ(testsupport::parseCsv(testsupport::readFile(path)), table);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChartFiguresWidgets, CtrlVPastesABlockFromTheQtClipboardAndTheMenuKeyRefusesAWord)
{
    enter(1, "100");
    QGuiApplication::clipboard()->setText("1.5\t2\n3\t4.25\n");
    QWidget* cell = clickCell(2);
    ASSERT_EQ(w.ActiveControl(), &w.txtAAA[2]);
    sendKey(cell, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.empty());
    for (const auto& [i, text] : std::vector<std::pair<int, const char*>>{
             {1, "100.00"}, {2, "1.50"}, {3, "3.00"}, {4, ""}, {14, "2.00"}, {15, "4.25"}, {16, ""}})
        EXPECT_EQ(shown(w.txtAAA[i]), text) << "cell " << i;
    EXPECT_EQ(shown(w.lblAmt[1]), "104.50");
    EXPECT_EQ(shown(w.lblAmt[2]), "6.25");
    EXPECT_EQ(shown(w.lblAmt[0]), "110.75");
    // On to the first empty cell after the block's last, as Enter goes.
    EXPECT_EQ(QApplication::focusWidget(), widget(w.txtAAA[16]));

    // Shift+F10 in the focused cell: a value that is no number refuses the whole paste.
    QGuiApplication::clipboard()->setText("5\nfive\n");
    const auto menu = chooseFromMenu([&] { sendKey(widget(w.txtAAA[16]), Qt::Key_F10, {}, Qt::ShiftModifier); },
                                     "Paste values");
    EXPECT_EQ(menu.back(), "Paste values");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "\u201cfive\u201d in row 2, column 1 is not a number. Nothing was pasted.");
    EXPECT_EQ(shown(w.txtAAA[16]), "");
    EXPECT_EQ(shown(w.txtAAA[17]), "");
    EXPECT_EQ(shown(w.lblAmt[2]), "6.25");
}
