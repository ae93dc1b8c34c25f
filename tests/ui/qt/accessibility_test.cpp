// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window's accessibility tree on real widgets, read through Qt's interfaces as a
// screen reader reads it: the roles, the names and the grid's headings.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/form.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

namespace {

class Access : public ::testing::Test {
protected:
    void SetUp() override
    {
        artwork::registerAll(pictures);
        binder.quit = [] {};
        app::registerAllWindows(d.desktop);
    }

    ui::Form& open(const char* name)
    {
        d.desktop.show(name);
        binder.sync();
        return *d.desktop.form(name);
    }

    QAccessibleInterface* read(QWidget* widget) const { return QAccessible::queryAccessibleInterface(widget); }

    // The control `name` (element `index` of an array) of an open window.
    const ui::Control* control(ui::Form& form, const std::string& name, int index = -1) const
    {
        for (const ui::Control* c : form.controls())
            if (c->name() == name && c->index() == index)
                return c;
        return nullptr;
    }

    // What a listener is told a control a user works is: a picture or the packaged document
    // that takes a click is pressed as a button is, with Enter or Space.
    static QAccessible::Role roleOf(const ui::Control& c)
    {
        switch (c.kind()) {
        case ui::Kind::Button:
            // A key that shows a mode says so: one of a group, or on and off alone.
            if (const auto& key = static_cast<const ui::Button&>(c); key.checkable())
                return key.oneOfGroup() ? QAccessible::RadioButton : QAccessible::CheckBox;
            return QAccessible::Button;
        case ui::Kind::Image:
        case ui::Kind::Ole: return QAccessible::Button;
        case ui::Kind::OptionButton: return QAccessible::RadioButton;
        case ui::Kind::TextBox:
            // A locked box that takes a click is a note pressed as a button.
            return static_cast<const ui::TextBox&>(c).Locked() && c.onClick ? QAccessible::Button
                                                                             : QAccessible::EditableText;
        case ui::Kind::HScrollBar:
        case ui::Kind::VScrollBar: return QAccessible::ScrollBar;
        case ui::Kind::Grid: return QAccessible::Table;
        default: return QAccessible::NoRole;
        }
    }

    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
};

TEST_F(Access, EveryWindowReadsAsAWindowAndItsOptionsAsRadioButtonsCheckedAsChosen)
{
    int options = 0;
    for (const char* name : window::all) {
        ui::Form& form = open(name);
        QAccessibleInterface* window = read(binder.window(form));
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->role(), QAccessible::Window) << name;
        for (ui::Control* c : form.controls()) {
            if (c->kind() != ui::Kind::OptionButton || !binder.widget(*c))
                continue;
            ++options;
            QAccessibleInterface* option = read(binder.widget(*c));
            ASSERT_NE(option, nullptr) << name << "." << c->name();
            EXPECT_EQ(option->role(), QAccessible::RadioButton) << name << "." << c->name();
            EXPECT_TRUE(option->state().checkable) << name << "." << c->name();
            EXPECT_EQ(option->state().checked, static_cast<ui::OptionButton*>(c)->Value())
                << name << "." << c->name();
            EXPECT_FALSE(option->text(QAccessible::Name).isEmpty()) << name << "." << c->name();
        }
    }
    EXPECT_GT(options, 10);
}

// Each window as it opens, and the states that show other controls: the launcher's finance
// column, the equation window's other kinds and the loan window's schedule.
TEST_F(Access, EveryControlAUserCanUseHasANameOfItsOwnInItsWindow)
{
    // The two Print keys of the loan window (the form's and the schedule's) are never shown
    // together.
    const std::set<std::pair<std::string, std::string>> shared = {{"frmLoan", "Print"}};
    struct State {
        const char* window;
        const char* name;
        std::function<void(ui::Form&)> reach;  // from the window as it opens
        const char* shows = nullptr;           // a control only this state shows
        int index = -1;
    };
    std::vector<State> states;
    for (const char* name : window::all)
        states.push_back({name, "as it opens", nullptr});
    const auto click = [this](const char* control, int index = -1) {
        return [this, control, index](ui::Form& form) {
            ui::Control* c = const_cast<ui::Control*>(this->control(form, control, index));
            ASSERT_NE(c, nullptr) << form.name() << "." << control;
            d.click(*c);
        };
    };
    states.push_back({"frmMain", "with its finance column", click("cmdFinances"), "cmdBond"});
    states.push_back({"frmEqtns", "cubic", click("optEqn", 2), "txtBBB", 4});
    states.push_back({"frmEqtns", "two unknowns", click("optEqn", 3), "txtBBB", 5});
    states.push_back({"frmEqtns", "three unknowns", click("optEqn", 4), "txtBBB", 12});
    states.push_back({"frmLoan", "schedule", [this, click](ui::Form& form) {
                          d.type(*dynamic_cast<ui::TextBox*>(const_cast<ui::Control*>(control(form, "txtRate"))), "10");
                          d.type(*dynamic_cast<ui::TextBox*>(const_cast<ui::Control*>(control(form, "txtAmount"))),
                                 "100000");
                          click("cmdDetails")(form);
                      },
                      "Table"});
    for (const State& state : states) {
        SCOPED_TRACE(std::string(state.window) + " " + state.name);
        ui::Form& form = open(state.window);
        if (state.reach)
            state.reach(form);
        binder.sync();
        if (state.shows) {
            const ui::Control* shown = control(form, state.shows, state.index);
            ASSERT_TRUE(shown && binder.widget(*shown) && binder.widget(*shown)->isVisible()) << state.shows;
        }
        std::map<QString, std::vector<std::string>> byName;
        for (const ui::Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (!w || !testsupport::worked(*c) || !w->isVisible())
                continue;
            const std::string where = form.name() + "." + testsupport::label(*c);
            QAccessibleInterface* i = read(w);
            ASSERT_NE(i, nullptr) << where;
            if (i->state().invisible || i->state().offscreen)
                continue;  // no one sees it, so no one hears it
            const QString heard = i->text(QAccessible::Name);
            EXPECT_FALSE(heard.trimmed().isEmpty()) << where;
            EXPECT_FALSE(heard.contains(QLatin1Char('\r')) || heard.contains(QLatin1Char('\n'))) << where << " " << heard.toStdString();
            EXPECT_EQ(i->text(QAccessible::Description), QString::fromStdString(c->ToolTipText()).trimmed()) << where;
            EXPECT_EQ(i->role(), roleOf(*c)) << where;
            // What a user presses, a listener can press; a disabled control waits.
            const bool pressed = i->role() == QAccessible::Button || i->role() == QAccessible::RadioButton ||
                                 i->role() == QAccessible::CheckBox;
            if (pressed && c->reachable()) {
                EXPECT_TRUE(i->actionInterface() &&
                            i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                    << where;
            }
            byName[heard].push_back(testsupport::label(*c));
        }
        for (const auto& [heard, controls] : byName) {
            if (controls.size() > 1 && !heard.isEmpty()) {
                EXPECT_TRUE(shared.count({state.window, heard.toStdString()}))
                    << state.window << ": \"" << heard.toStdString() << "\" names " << testing::PrintToString(controls);
            }
        }
    }
}

TEST_F(Access, ABoxReadsAsItsLabelAndAKeyAsWhatItDoes)
{
    struct Case {
        const char* window;
        const char* control;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {"frmMain", "cmdUnit1", -1, "Unit Conver."},  // its caption
        {"frmMain", "cmdAbout", -1, "About Vantorel"},  // what its picture shows: no caption, no tool tip
        {"frmAbout", "cmdOK", -1, "Thanks"},
        {"frmAnnuity", "txtRate", -1, "Annual P. Rate"},  // the label beside it, not its tool tip
        {"frmAnnuity", "scrRate", -1, "Annual P. Rate slider"},  // the box above it that it sets
        {"frmAnnuity", "txtPay", -1, "Monthly Payment"},  // blanks read once
        {"frmLoan", "txtRate", -1, "Annual Rate"},
        {"frmLoan", "Table", -1, "Principal, Interest and Balance"},
        {"frmGye", "txtBBB", 3, "Annual P. Rate"},
        {"frmBond", "lblAPY2", -1, "Annual P. Yield"},  // the yield inside its label: its words, not "Base"
        {"frmEqtns", "txtBBB", 2, "b"},  // not the "X +" after the box before it
        {"frmEqtns", "txtBBB", 3, "c"},
        {"frmMain", "imgSum", -1, "Kavo Sum icon"},  // a picture: the button that opens the same window
        {"frmMain", "imgCalc", -1, "Scientific calculator icon"},
        {"frmMain", "imgLeas", -1, "Lease icon"},
        {"frmMain", "imgLoan", -1, "Loan icon"},
        {"frmMain", "imgDan", 0, "Counting picture 0"},
        {"frmMain", "imgExit", -1, "Resize this Menu"},  // its tool tip: it opens no window
        {"frmMain", "oleHelp", -1, "Help"},
        {"KavoCalc", "oleHelp", -1, "Help"},
        {"KavoCalc", "MMMin", 1, "1, Store/add Display to Memory 1"},  // not the digit key "1"
        {"KavoCalc", "MMMout", 1, "0, Recall Memory 1"},               // the value it shows first
        {"KavoCalc", "scrMem", -1, "Memories"},
        {"KavoCalc", "ScrForm", -1, "Previous Works"},
        {"frmConver", "txtAA", -1, "unit A"},
        {"frmConver", "txtBB", -1, "unit B"},  // not the "=" between them
        {"frmConver", "HscrAll", -1, "Amount to convert"},
        {"frmConver", "Table", -1, "Conversion table"},
        {"KavoSum", "txtAAA", 3, "AAA 3"},  // its column's heading and its row's number
        {"frmStatistics", "txtBBB", 1, "Data 1"},
        {"frmStatistics", "txtAim", 2, "Low Limit of Pass"},  // "Low" beside it, in full in its tool tip
        {"frmStatistics", "txtAim", 3, "High Limit of Pass"},
        {"frmStatistics", "txtAim", 1, "Last"},  // a tool tip that does not say the label's word
        {"frmEqtns", "txtCompex", -1, "More complex equations : see the Orlenta"},
    };
    for (const Case& c : cases) {
        ui::Form& form = open(c.window);
        const ui::Control* control = this->control(form, c.control, c.index);
        ASSERT_NE(control, nullptr) << c.window << "." << c.control;
        // One hidden at open (the loan's schedule) is read once it shows.
        for (ui::Control* at = const_cast<ui::Control*>(control); at; at = at->parent().asControl())
            at->setVisible(true);
        binder.sync();
        QAccessibleInterface* i = read(binder.widget(*control));
        ASSERT_NE(i, nullptr) << c.window << "." << c.control;
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.name) << c.window << "." << c.control << " " << c.index;
    }
}

// A picture that takes a click, and the packaged document, read as buttons; pressed through
// the interface they do what a click does. A picture that only shows stays a graphic.
TEST_F(Access, APictureThatTakesAClickIsAButtonThatPressesIt)
{
    ui::Form& launcher = open("frmMain");
    struct Case {
        const char* control;
        const char* opened;
    };
    const Case cases[] = {{"imgSum", "KavoSum"}, {"imgCalc", "KavoCalc"}, {"imgLeas", "frmAuto"}, {"imgLoan", "frmLoan"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ui::Control* picture = control(launcher, c.control);
        ASSERT_NE(picture, nullptr);
        QAccessibleInterface* i = read(binder.widget(*picture));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Button);
        ASSERT_NE(i->actionInterface(), nullptr);
        ASSERT_TRUE(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        ASSERT_EQ(d.desktop.existing(c.opened), nullptr);
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        const ui::Form* opened = d.desktop.existing(c.opened);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->Loaded());
        EXPECT_EQ(launcher.ActiveControl(), picture);  // as a click, it takes the focus first
        d.desktop.unload(*const_cast<ui::Form*>(opened));
    }
    QAccessibleInterface* help = read(binder.widget(*control(launcher, "oleHelp")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->role(), QAccessible::Button);
    ASSERT_NE(help->actionInterface(), nullptr);
    help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(d.help.opened, std::vector<std::string>{":/help/launcher.html"});

    for (const auto& [window, shown] : {std::pair{"frmMain", "imgHelp"}, std::pair{"frmAbout", "imgMe"}}) {
        ui::Form& form = open(window);
        QAccessibleInterface* i = read(binder.widget(*control(form, shown)));
        ASSERT_NE(i, nullptr) << shown;
        EXPECT_EQ(i->role(), QAccessible::Graphic) << shown;
        EXPECT_FALSE(i->actionInterface() &&
                     i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << shown;
    }
}

TEST_F(Access, AGridReadsItsFixedRowAsItsColumnsHeadings)
{
    ui::Form& form = open("frmLoan");
    auto* grid = dynamic_cast<const ui::Grid*>(control(form, "Table"));
    ASSERT_NE(grid, nullptr);
    // A schedule, so that the headings are written.
    d.type(*dynamic_cast<ui::TextBox*>(const_cast<ui::Control*>(control(form, "txtRate"))), "10");
    d.type(*dynamic_cast<ui::TextBox*>(const_cast<ui::Control*>(control(form, "txtAmount"))), "100000");
    d.click(*const_cast<ui::Control*>(control(form, "cmdDetails")));
    binder.sync();
    ASSERT_GT(grid->Rows(), 1);
    QAccessibleInterface* table = read(binder.widget(*grid));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 5);
    ASSERT_NE(cell, nullptr);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name).toStdString(), grid->TextMatrix(0, 5));
    EXPECT_FALSE(grid->TextMatrix(0, 5).empty());
    for (QAccessibleInterface* header : headers)  // Qt hands them over unregistered
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
}

}  // namespace

