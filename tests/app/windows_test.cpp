// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's registry of windows against what the windows open and the pictures they name.
#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <string>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace {

// Windows still to be built: this list only shrinks.
const std::set<std::string> NotYetBuilt = {};

std::set<std::string> registeredWindows(const ui::Desktop& desktop)
{
    std::set<std::string> names;
    for (const char* name : window::all)
        if (desktop.registered(name))
            names.insert(name);
    return names;
}

}  // namespace

TEST(Windows, EveryWindowIsRegisteredButThoseStillToBeBuilt)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    for (const char* name : window::all)
        EXPECT_NE(d.desktop.registered(name), NotYetBuilt.count(name) == 1) << name;
}

TEST(Windows, EveryWindowTheLauncherOpensIsRegisteredOrStillToBeBuilt)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    d.desktop.show(window::frmMain);
    ui::Form& launcher = *d.desktop.existing(window::frmMain);
    // Each control's own handler, called as its click would be: some lie behind others.
    for (ui::Control* c : launcher.controls())
        if (c->onClick)
            c->onClick();
    std::set<std::string> asked(d.desktop.unregisteredRequests().begin(), d.desktop.unregisteredRequests().end());
    for (const std::string& name : asked)
        EXPECT_EQ(NotYetBuilt.count(name), 1u) << name << " is opened but neither registered nor still to be built";
    for (const char* name : window::all) {
        if (std::string(name) != window::frmMain && !NotYetBuilt.count(name)) {
            EXPECT_NE(d.desktop.existing(name), nullptr) << name << " is registered but the launcher never opens it";
        }
    }
}

TEST(Windows, EveryPictureAWindowNamesIsDrawnAndEveryDrawingIsNamed)
{
    testsupport::TestDesktop d;
    app::registerAllWindows(d.desktop);
    std::set<std::string> named;
    for (const std::string& name : registeredWindows(d.desktop)) {
        ui::Form& form = *d.desktop.form(name);
        if (!form.Picture().empty())
            named.insert(form.Picture());
        for (const ui::Control* c : form.controls()) {
            std::string picture;
            if (auto* b = dynamic_cast<const ui::Button*>(c))
                picture = b->Picture();
            else if (auto* i = dynamic_cast<const ui::Image*>(c))
                picture = i->Picture();
            else if (auto* a = dynamic_cast<const ui::DrawingArea*>(c))
                picture = a->Picture();
            if (!picture.empty())
                named.insert(picture);
        }
    }
    const std::set<std::string> drawn(artwork::keys().begin(), artwork::keys().end());
    EXPECT_EQ(named, drawn);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
