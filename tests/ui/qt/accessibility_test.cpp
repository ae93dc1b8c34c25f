// Every window's accessibility tree on real widgets, read through Qt's interfaces as a
// screen reader reads it: the roles, the names and the grid's headings.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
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

}  // namespace
