// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random user of the launcher and the About box over the program's real windows: clicks where
// the controls lie (what lies in front takes the click), keys, the slideshow's ticks, and the
// windows opened and closed. After each action the launcher is still there, a window opened is
// the one its control names and exists once, and About shows its texts or is closed clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/windows.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "support/hit.h"
#include "support/seeds.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace {

using shell::frmAbout;
using shell::frmMain;

// Each launcher control that opens a window, and that window.
const std::map<std::string, std::string> Opens = {
    {"cmdAbout", window::frmAbout},   {"cmdUnit1", window::frmConver}, {"cmdSumm", window::KavoSum},
    {"cmdStatis", window::frmStatistics}, {"cmdEquation", window::frmEqtns}, {"cmdMYCalc", window::KavoCalc},
    {"cmdLease", window::frmAuto},    {"cmdInstall", window::frmAnnuity}, {"cmdGye", window::frmGye},
    {"cmdPresent", window::frmPresent}, {"cmdBond", window::frmBond}, {"cmdOrd", window::frmLoan},
    {"imgSum", window::KavoSum},      {"imgCalc", window::KavoCalc},  {"imgLeas", window::frmAuto},
    {"imgLoan", window::frmLoan},
};

// The launcher's layouts: wide, narrow, and widened for the finance column (by Finance or Loan).
const std::set<int> LauncherWidths = {6570, 1880, 8505, 8500};

// The windows that close, in order, as the desktop tells.
class Closings : public ui::DesktopObserver {
public:
    void formShown(ui::Form&) override {}
    void formUnloaded(ui::Form& form) override { closed.push_back(form.name()); }
    void lastFormClosed() override {}
    std::vector<std::string> closed;
};

class ShellRandomUser : public testsupport::Seeded<> {
protected:
    ShellRandomUser() : random(GetParam())
    {
        app::registerAllWindows(d.desktop);
        d.desktop.setObserver(&closings);
        d.desktop.show(window::frmMain);
    }
    ~ShellRandomUser() override { d.desktop.setObserver(nullptr); }

    frmMain& m() { return *d.desktop.form<frmMain>(window::frmMain); }
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    template <class T>
    T& any(std::vector<T>& items)
    {
        return items[static_cast<size_t>(pick(static_cast<int>(items.size())))];
    }
    std::set<std::string> loadedWindows()
    {
        std::set<std::string> loaded;
        for (const char* name : window::all)
            if (const ui::Form* f = d.desktop.existing(name); f && f->Loaded())
                loaded.insert(name);
        return loaded;
    }
    // The window a key goes to: About or the launcher, whichever is in front; when another
    // window is, the user first clicks the launcher's title bar.
    ui::Form& keyTarget()
    {
        ui::Form* about = d.desktop.existing(window::frmAbout);
        if (about && about->Loaded() && d.desktop.activeForm() == about)
            return *about;
        d.desktop.activate(m());
        return m();
    }

    testsupport::TestDesktop d;
    Closings closings;
    std::mt19937 random;
};

TEST_P(ShellRandomUser, OpensEachWindowItsControlNamesOnceAndKeepsTheLauncher)
{
    const int letters[] = {'a', 'q', 'z', 'A', 'M', '1', '7', '+', '=', 'x', 'X', 'C', 'S', 3, 22};
    const int downKeys[] = {ui::keys::Left, ui::keys::Right, ui::keys::Up, ui::keys::Down, ui::keys::Escape,
                            ui::keys::Home, ui::keys::End, ui::keys::Delete};
    std::map<std::string, const ui::Form*> created;  // each window as first created
    int opened = 0, aboutClosed = 0, helps = 0;
    const int steps = testsupport::actions(3000);
    for (int step = 0; step < steps; ++step) {
        const std::set<std::string> before = loadedWindows();
        const size_t helpBefore = d.help.opened.size();
        closings.closed.clear();
        // What the action presses on the launcher (its handler runs), and the window it closes.
        const ui::Control* pressed = nullptr;
        std::string closes;
        std::string what;
        d.dialogs.answers.push_back(pick(2) ? ui::MsgResult::Yes : ui::MsgResult::No);
        const int action = pick(20);
        if (action < 7) {
            // A click at the middle of any of the launcher's controls.
            std::vector<ui::Control*> all = m().controls();
            ui::Control* target = testsupport::hitAtMiddle(*any(all));
            what = "click " + (target ? target->name() : std::string("outside"));
            if (target) {
                if (target->reachable() && target->onClick)
                    pressed = target;
                d.click(*target);
            }
        } else if (action < 9) {
            const bool back = pick(2) == 0;
            what = back ? "Shift+Tab" : "Tab";
            ui::input::tab(keyTarget(), back);
        } else if (action < 11) {
            ui::Form& f = keyTarget();
            const int key = pick(2) ? ui::keys::Return : ui::keys::Space;
            what = (key == ui::keys::Return ? "Enter on " : "Space on ") + f.name();
            ui::Control* focused = f.ActiveControl();
            if (focused && focused->reachable() && focused->onClick) {
                if (&f == &m())
                    pressed = focused;
                else
                    closes = window::frmAbout;
            }
            d.keyPress(f, key);
        } else if (action < 12) {
            ui::Form& f = keyTarget();
            const int key = downKeys[pick(static_cast<int>(std::size(downKeys)))];
            what = "key down " + std::to_string(key) + " on " + f.name();
            d.keyDown(f, key, pick(4) == 0 ? ui::keys::ShiftMask : 0);
        } else if (action < 13) {
            ui::Form& f = keyTarget();
            const int key = letters[pick(static_cast<int>(std::size(letters)))];
            what = "character " + std::to_string(key) + " on " + f.name();
            d.keyPress(f, key);
        } else if (action < 15) {
            what = "tick";
            d.tick(m().tmrTimer, 1 + pick(60));
        } else if (action < 16) {
            // The launcher's title bar: its window comes to the front.
            what = "activate the launcher";
            d.desktop.activate(m());
        } else if (action < 18) {
            auto* about = d.desktop.form<frmAbout>(window::frmAbout);
            what = "About's OK";
            if (about && about->Loaded()) {
                closes = window::frmAbout;
                if (pick(3) == 0) {
                    what = "About's close box";
                    d.closeBox(*about);
                } else {
                    d.click(about->cmdOK);
                }
            }
        } else {
            // The close box of one of the windows the launcher opened.
            std::vector<std::string> others;
            for (const std::string& name : loadedWindows())
                if (name != window::frmMain)
                    others.push_back(name);
            what = "close box";
            if (!others.empty()) {
                closes = any(others);
                what += " of " + closes;
                d.closeBox(*d.desktop.existing(closes));
            }
        }
        d.dialogs.answers.clear();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);

        ASSERT_TRUE(m().Loaded());
        ASSERT_TRUE(LauncherWidths.count(m().Width())) << m().Width();
        const std::set<std::string> after = loadedWindows();
        std::string expected;
        if (pressed) {
            if (const auto it = Opens.find(pressed->name()); it != Opens.end())
                expected = it->second;
        }
        if (!expected.empty()) {
            ASSERT_TRUE(after.count(expected)) << expected;
            ASSERT_EQ(d.desktop.activeForm(), d.desktop.existing(expected)) << expected;
            opened += before.count(expected) ? 0 : 1;
        }
        for (const std::string& name : after)
            ASSERT_TRUE(before.count(name) || name == expected) << name << " opened";
        for (const std::string& name : closings.closed)
            ASSERT_EQ(name, closes) << name << " closed";
        for (const std::string& name : before)
            ASSERT_TRUE(after.count(name) || name == closes) << name << " went away";
        // A second click brings a window back: never a second copy.
        for (const char* name : window::all) {
            const ui::Form* f = d.desktop.existing(name);
            if (!f)
                continue;
            const auto [it, fresh] = created.emplace(name, f);
            ASSERT_EQ(it->second, f) << name;
        }
        // The help area opens the launcher's page and nothing else.
        for (size_t i = helpBefore; i < d.help.opened.size(); ++i)
            ASSERT_EQ(d.help.opened[i], ":/help/launcher.html");
        helps += static_cast<int>(d.help.opened.size() - helpBefore);
        ASSERT_TRUE(d.messages().empty()) << d.messages().front().text;

        auto* about = d.desktop.form<frmAbout>(window::frmAbout);
        if (about && about->Loaded()) {
            ASSERT_EQ(about->Top(), m().Height() + 1080);
            ASSERT_EQ(about->Label1.Caption().rfind("Vantorel \r\n", 0), 0u);
            ASSERT_EQ(about->Label2.Caption(), "Developed for Any Person with Happy Smiles. \r\n1999. 10.");
        } else if (about) {
            // Closed clean: its labels back at their design values.
            ASSERT_EQ(about->Label1.Caption(), "");
            ASSERT_EQ(about->Label2.Caption(), "");
            ASSERT_EQ(about->Label3.Caption(), "");
            aboutClosed += before.count(window::frmAbout) ? 1 : 0;
        }
    }
    RecordProperty("opened", opened);
    // The user reached every kind of action often enough for the invariants to mean something.
    EXPECT_GT(opened, steps / 40);
    EXPECT_GT(aboutClosed, steps / 400);
    EXPECT_GT(helps, 0);
    EXPECT_EQ(created.size(), std::size(window::all));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShellRandomUser, testsupport::seeds(), testsupport::seedName);

}  // namespace
