// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The context menus of the program's tables and graphs on real widgets, as a screen reader
// hears them: each is named after its figure, and Ctrl+C stands beside the one entry the key
// runs where the menu opened.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "program_windows.h"
#include "window_names.h"

namespace {

using testsupport::rightClick;

struct Entry {
    QString name;
    QString shortcut;  // as heard: "Ctrl+C"
};

struct HeardMenu {
    bool opened = false;
    QString name, title;
    std::vector<Entry> entries;
};

const QString CtrlC = QKeySequence(Qt::CTRL | Qt::Key_C).toString();

// Opens the menu as `open` does, hears it and closes it unchosen.
HeardMenu hear(const std::function<void()>& open)
{
    HeardMenu heard;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        heard.opened = true;
        heard.title = menu->title();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(menu);
        if (spoken) {
            heard.name = spoken->text(QAccessible::Name);
            for (int i = 0; i < spoken->childCount(); ++i)
                if (QAccessibleInterface* item = spoken->child(i); item && item->role() == QAccessible::MenuItem)
                    heard.entries.push_back({item->text(QAccessible::Name), item->text(QAccessible::Accelerator)});
        }
        menu->close();
    });
    open();
    QApplication::processEvents();
    return heard;
}

std::vector<std::string> withCtrlC(const HeardMenu& menu)
{
    std::vector<std::string> names;
    for (const Entry& e : menu.entries)
        if (e.shortcut == CtrlC)
            names.push_back(e.name.toStdString());
    return names;
}

class FigureMenus : public testsupport::ProgramWindowsTest {
protected:
    void type(ui::Form& form, const char* box, int index, const char* text)
    {
        d.type(static_cast<ui::TextBox&>(control(form, box, index)), text);
    }
};

// Each figure's menu, on the controls that show it: named and titled as the figure's own name,
// not the window's caption; one entry with Ctrl+C, the figure's copy.
TEST_F(FigureMenus, AMenuIsNamedAfterItsFigure)
{
    struct Case {
        const char* window;
        const char* control;
        int index;
        const char* name;
        std::function<void(ui::Form&)> reach;  // from the window as it opens
        const char* copy = "Copy table";
    };
    const auto loanSchedule = [this](ui::Form& form) {
        type(form, "txtRate", -1, "10");
        type(form, "txtAmount", -1, "100000");
        d.click(control(form, "cmdDetails"));
    };
    const auto data = [this](ui::Form& form) {
        type(form, "txtBBB", 1, "5");
        type(form, "txtBBB", 2, "7");
    };
    const auto report = [this, data](ui::Form& form) {
        data(form);
        d.click(control(form, "cmdCalc"));
    };
    const Case cases[] = {
        {window::frmLoan, "Table", -1, "Loan schedule", loanSchedule},
        {window::frmLoan, "cmdCalculate", -1, "Loan results", nullptr},
        {window::frmAnnuity, "txtRate", -1, "Annuity results", nullptr},
        {window::frmStatistics, "txtBBB", 1, "Statistics data", data},
        {window::frmStatistics, "cmdCalc", -1, "Statistics report", report},
        {window::KavoSum, "txtAAA", 1, "Summation chart", nullptr},
        {window::KavoCalc, "ScrForm", -1, "Calculator history", nullptr},
        // The graph page opens on the gallery's first curve.
        {window::KavoCalc, "cmdExitGraph", -1, "Gallery curve 1",
         [this](ui::Form& form) { d.click(control(form, "cmdGraph")); }, "Copy picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.control);
        ui::Form& form = open(c.window);
        if (c.reach)
            c.reach(form);
        binder.sync();
        QWidget* w = binder.widget(control(form, c.control, c.index));
        ASSERT_TRUE(w && w->isVisible());
        const HeardMenu menu = hear([&] { rightClick(w, {5, 5}); });
        ASSERT_TRUE(menu.opened);
        EXPECT_EQ(menu.name.toStdString(), c.name);
        EXPECT_EQ(menu.title.toStdString(), c.name);
        EXPECT_NE(menu.name, QString::fromStdString(form.Caption()).simplified());
        EXPECT_EQ(withCtrlC(menu), std::vector<std::string>{c.copy});
        d.desktop.unload(form);
    }
}

// In a data cell Ctrl+C copies the text selected in it, else the whole table: the menu shows
// the key beside that one entry alone, the other copy without it.
TEST_F(FigureMenus, ACellsMenuShowsCtrlCBesideTheCopyTheKeyRuns)
{
    struct Case {
        const char* window;
        const char* cell;
        int index;
        const char* typed;
    };
    const Case cases[] = {
        {window::frmStatistics, "txtBBB", 1, "5"},
        {window::KavoSum, "txtAAA", 1, "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.cell);
        ui::Form& form = open(c.window);
        type(form, c.cell, c.index, c.typed);
        binder.sync();
        ASSERT_TRUE(activated(form));
        auto* box = qobject_cast<QLineEdit*>(binder.widget(control(form, c.cell, c.index)));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QApplication::processEvents();

        box->deselect();
        const HeardMenu whole = hear([&] { rightClick(box, {5, 5}); });
        ASSERT_TRUE(whole.opened);
        EXPECT_EQ(withCtrlC(whole), std::vector<std::string>{"Copy table"});
        // And the key does so.
        d.clipboard.text.clear();
        testsupport::sendKey(box, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
        EXPECT_GT(std::count(d.clipboard.text.begin(), d.clipboard.text.end(), '\n'), 1) << "a table, not one value";

        box->selectAll();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasSelectedText());
        const HeardMenu part = hear([&] { rightClick(box, {5, 5}); });
        ASSERT_TRUE(part.opened);
        EXPECT_EQ(withCtrlC(part), std::vector<std::string>{"Copy"});
        d.clipboard.text.clear();
        testsupport::sendKey(box, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
        EXPECT_EQ(d.clipboard.text, "") << "the table was copied";
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.typed));
        // The table's copy stays offered, without the key.
        bool tableOffered = false;
        for (const Entry& e : part.entries)
            tableOffered |= e.name == QLatin1String("Copy table");
        EXPECT_TRUE(tableOffered);
        d.desktop.unload(form);
    }
}

}  // namespace
