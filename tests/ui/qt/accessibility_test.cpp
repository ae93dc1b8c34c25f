// Every window's accessibility tree on real widgets, read through Qt's interfaces as a
// screen reader reads it: the roles, the names and the grid's headings.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <map>
#include <set>
#include <string>

#include "app/artwork.h"
#include "app/windows.h"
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

    static bool takesInput(const ui::Control& c)
    {
        switch (c.kind()) {
        case ui::Kind::Button:
        case ui::Kind::OptionButton:
        case ui::Kind::TextBox:
        case ui::Kind::HScrollBar:
        case ui::Kind::VScrollBar:
        case ui::Kind::Grid:
            return true;
        default:
            return false;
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

TEST_F(Access, EveryControlAUserCanUseHasANameOfItsOwnInItsWindow)
{
    // Controls that do the same thing may share a name: a rate's box and its slider, and the
    // two Print keys of the loan window (the form's and the schedule's, never shown together),
    // the chosen equation kind and the copy that shows it selected.
    const std::set<std::pair<std::string, std::string>> shared = {
        {"frmAnnuity", "Annual P. Rate"}, {"frmPresent", "Annual P. Rate"}, {"frmBond", "Annual P. Rate"},
        {"frmAuto", "Annual P. Rate"},    {"frmLoan", "Annual Rate"},        {"frmLoan", "Print"},
        {"frmEqtns", "aX² + bX + c = 0"},
    };
    for (const char* name : window::all) {
        ui::Form& form = open(name);
        std::map<QString, std::vector<std::string>> byName;
        for (const ui::Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (!w || !takesInput(*c) || !w->isVisible())
                continue;
            QAccessibleInterface* i = read(w);
            ASSERT_NE(i, nullptr) << name << "." << c->name();
            const QString heard = i->text(QAccessible::Name);
            EXPECT_FALSE(heard.trimmed().isEmpty()) << name << "." << c->name() << "_" << c->index();
            EXPECT_FALSE(heard.contains(QLatin1Char('\r')) || heard.contains(QLatin1Char('\n'))) << name << "." << c->name() << " " << heard.toStdString();
            EXPECT_EQ(i->text(QAccessible::Description), QString::fromStdString(c->ToolTipText()).trimmed())
                << name << "." << c->name();
            byName[heard].push_back(c->name() + "_" + std::to_string(c->index()));
        }
        for (const auto& [heard, controls] : byName) {
            if (controls.size() > 1 && !heard.isEmpty()) {
                EXPECT_TRUE(shared.count({name, heard.toStdString()}))
                    << name << ": \"" << heard.toStdString() << "\" names " << testing::PrintToString(controls);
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
        {"frmMain", "cmdAbout", -1, "About"},         // chosen: no caption, no tool tip
        {"frmAbout", "cmdOK", -1, "Thanks"},
        {"frmAnnuity", "txtRate", -1, "Annual P. Rate"},  // the label beside it, not its tool tip
        {"frmAnnuity", "scrRate", -1, "Annual P. Rate"},  // the box above it that it sets
        {"frmAnnuity", "txtPay", -1, "Monthly Payment"},  // blanks read once
        {"frmLoan", "txtRate", -1, "Annual Rate"},
        {"frmLoan", "Table", -1, "Principal, Interest and Balance"},
        {"frmGye", "txtBBB", 3, "Annual P. Rate"},
        {"frmBond", "lblAPY2", -1, "(Annual P. Yield = %)"},  // the yield inside its label, not "Base"
        {"frmEqtns", "txtBBB", 2, "b"},  // not the "X +" after the box before it
        {"frmEqtns", "txtBBB", 3, "c"},
        {"KavoCalc", "MMMin", 1, "Store/add Display to Memory 1"},  // not the digit key "1"
        {"KavoCalc", "MMMout", 1, "Recall Memory 1"},               // not the value it shows
        {"KavoCalc", "scrMem", -1, "Memories"},
        {"KavoCalc", "ScrForm", -1, "Previous Works"},
        {"frmConver", "txtAA", -1, "unit A"},
        {"frmConver", "txtBB", -1, "unit B"},  // not the "=" between them
        {"frmConver", "HscrAll", -1, "Amount to convert"},
        {"frmConver", "Table", -1, "Conversion table"},
        {"KavoSum", "txtAAA", 3, "Cell 3"},
        {"frmStatistics", "txtBBB", 1, "Data 1"},
    };
    for (const Case& c : cases) {
        ui::Form& form = open(c.window);
        const ui::Control* control = this->control(form, c.control, c.index);
        ASSERT_NE(control, nullptr) << c.window << "." << c.control;
        QAccessibleInterface* i = read(binder.widget(*control));
        ASSERT_NE(i, nullptr) << c.window << "." << c.control;
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.name) << c.window << "." << c.control << " " << c.index;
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
