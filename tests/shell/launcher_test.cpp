// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/frmAbout.h"
#include "shell/windows.h"
#include "shell/frmMain.h"
#include "shell/placement.h"
#include "support/test_desktop.h"
#include "version.h"

using shell::frmAbout;
using shell::frmMain;

namespace {

// Stands in for the windows the launcher opens: it counts its loads and places itself
// below the launcher as every such window does.
class ProbeWindow : public ui::Form {
public:
    ProbeWindow(ui::Desktop& d, const std::string& name) : Form(d, name) {}
    void Form_Load() override
    {
        ++loads;
        setTop(shell::LauncherHeight(desktop()) + 360);
    }
    int loads = 0;
};

const char* const Windows[] = {"frmConver", "KavoSum", "frmStatistics", "frmEqtns", "KavoCalc", "frmAuto",
                               "frmAnnuity", "frmGye", "frmPresent", "frmBond", "frmLoan"};

class Launcher : public ::testing::Test {
protected:
    Launcher()
    {
        shell::registerShellWindows(d.desktop);
        for (const char* name : Windows)
            d.desktop.registerForm(name, [name](ui::Desktop& desk) { return std::make_unique<ProbeWindow>(desk, name); });
        d.desktop.show(frmMain::Name);
    }

    frmMain& m() { return *d.desktop.form<frmMain>(frmMain::Name); }
    int loads(const char* name)
    {
        auto* w = dynamic_cast<ProbeWindow*>(d.desktop.existing(name));
        return w ? w->loads : 0;
    }
    bool narrowArrangement()
    {
        return !m().cmdAbout.Visible() && m().imgLeas.Left() == 550 && m().imgLeas.Top() == 100 &&
               m().imgLoan.Left() == 536 && m().imgExit.Left() == 1100 && m().imgDan[10].Left() == 1100;
    }

    testsupport::TestDesktop d;
};

}  // namespace

TEST_F(Launcher, OpensWideAtTheTopOfTheScreen)
{
    EXPECT_EQ(m().Top(), 180);
    EXPECT_EQ(m().Left(), 5910);
    EXPECT_EQ(m().Width(), 6570);
    EXPECT_EQ(m().ScaleHeight(), 1095);
    EXPECT_EQ(m().Caption(), "  Vantorel    V " + std::string(vantorel::Version) + " ");
    // "Finance" covers the Lease row; the finance column lies beyond the right edge.
    EXPECT_TRUE(m().cmdFinances.Visible());
    EXPECT_GT(m().cmdFinances.zIndex(), m().cmdLease.zIndex());
    EXPECT_GT(m().cmdFinances.zIndex(), m().imgLeas.zIndex());
    EXPECT_GE(m().cmdInstall.Left(), m().ScaleWidth());
    EXPECT_GT(m().oleHelp.zIndex(), m().imgHelp.zIndex());
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(m().imgDan[i].Visible(), i == 0);
        EXPECT_GT(m().imgExit.zIndex(), m().imgDan[i].zIndex());
        if (i > 0) {
            EXPECT_GT(m().imgDan[i].zIndex(), m().imgDan[i - 1].zIndex());
        }
    }
    EXPECT_FALSE(m().imgHelp.Enabled());
    // Tab starts where the eye does, at the top left.
    for (const ui::Control* c : m().controls())
        if (c != &m().cmdAbout && c->TabStop()) {
            EXPECT_GT(c->TabIndex(), m().cmdAbout.TabIndex()) << c->name();
        }
}

TEST_F(Launcher, EachButtonAndIconShowsItsWindowOnce)
{
    const struct {
        ui::Button frmMain::*control;
        const char* window;
    } cases[] = {
        {&frmMain::cmdUnit1, "frmConver"},   {&frmMain::cmdSumm, "KavoSum"},      {&frmMain::cmdStatis, "frmStatistics"},
        {&frmMain::cmdEquation, "frmEqtns"}, {&frmMain::cmdMYCalc, "KavoCalc"},   {&frmMain::cmdOrd, "frmLoan"},
        {&frmMain::cmdLease, "frmAuto"},     {&frmMain::cmdInstall, "frmAnnuity"}, {&frmMain::cmdGye, "frmGye"},
        {&frmMain::cmdPresent, "frmPresent"}, {&frmMain::cmdBond, "frmBond"},
    };
    m().cmdFinances_Click();  // the Lease button comes out from behind Finance
    for (const auto& c : cases) {
        ui::Button& control = m().*c.control;
        d.click(control);
        d.click(control);
        EXPECT_EQ(loads(c.window), 1) << c.window;
        EXPECT_EQ(d.desktop.activeForm(), d.desktop.existing(c.window)) << c.window;
        EXPECT_EQ(d.desktop.existing(c.window)->Top(), m().Height() + 360);
    }
    // Icons, from the narrow strip.
    m().imgExit_Click();
    d.click(m().imgSum);
    d.click(m().imgCalc);
    EXPECT_EQ(loads("KavoSum"), 1);
    EXPECT_EQ(d.desktop.activeForm(), d.desktop.existing("KavoCalc"));
}

TEST_F(Launcher, EveryButtonAndIconHasItsHandler)
{
    EXPECT_TRUE(testsupport::unattachedClicks(m()).empty());
    for (const ui::Image* icon : {&m().imgSum, &m().imgCalc, &m().imgLeas, &m().imgLoan, &m().imgExit})
        EXPECT_TRUE(icon->onClick) << icon->name();
    EXPECT_TRUE(m().oleHelp.onClick);
    EXPECT_TRUE(m().tmrTimer.onTimer);
    d.desktop.show(frmAbout::Name);
    EXPECT_TRUE(testsupport::unattachedClicks(*d.desktop.existing(frmAbout::Name)).empty());
}

TEST_F(Launcher, ButtonsOfWindowsNotYetBuiltDoNothingVisible)
{
    testsupport::TestDesktop bare;
    shell::registerShellWindows(bare.desktop);
    bare.desktop.show(frmMain::Name);
    auto& launcher = *bare.desktop.form<frmMain>(frmMain::Name);
    bare.click(launcher.cmdStatis);
    EXPECT_EQ(bare.desktop.existing("frmStatistics"), nullptr);
    EXPECT_TRUE(bare.messages().empty());
}

TEST_F(Launcher, FinanceResizeAndBackToWide)
{
    d.click(m().cmdFinances);
    EXPECT_EQ(m().Width(), 8505);
    EXPECT_FALSE(m().cmdFinances.Visible());
    EXPECT_FALSE(m().cmdFinances.Enabled());
    d.click(m().imgExit);
    EXPECT_EQ(m().Width(), 1880);
    EXPECT_EQ(m().Left(), 7605);
    EXPECT_TRUE(narrowArrangement());
    EXPECT_FALSE(m().cmdFinances.Visible());  // keeps its state
    d.click(m().imgExit);
    EXPECT_EQ(m().Width(), 6570);
    EXPECT_EQ(m().Left(), 5910);
    EXPECT_TRUE(m().cmdFinances.Visible());
    EXPECT_TRUE(m().cmdFinances.Enabled());
    EXPECT_EQ(m().imgLeas.Top(), 330);
    EXPECT_EQ(m().imgExit.Left(), 5790);
}

TEST_F(Launcher, LoanButtonWidensTo8500AndHidesFinance)
{
    d.click(m().cmdOrd);
    EXPECT_EQ(loads("frmLoan"), 1);
    EXPECT_EQ(m().Width(), 8500);
    EXPECT_FALSE(m().cmdFinances.Visible());
}

TEST_F(Launcher, AWidthOfExactly5000CountsAsWide)
{
    m().setWidth(5000);
    m().imgExit_Click();
    EXPECT_EQ(m().Width(), 1880);
}

TEST_F(Launcher, LoanIconWhileWideLeavesTheOddLayout)
{
    d.click(m().imgLoan);
    EXPECT_EQ(loads("frmLoan"), 1);
    EXPECT_EQ(m().Width(), 8505);
    EXPECT_EQ(m().Left(), 7605);
    EXPECT_TRUE(narrowArrangement());
    m().imgExit_Click();  // counts as wide: goes narrow
    EXPECT_EQ(m().Width(), 1880);
}

TEST_F(Launcher, SlideshowRunsElevenPicturesInTurn)
{
    d.tick(m().tmrTimer, 11);
    EXPECT_TRUE(m().imgDan[10].Visible());
    EXPECT_FALSE(m().imgDan[9].Visible());
    d.tick(m().tmrTimer);  // the 12th tick
    EXPECT_TRUE(m().imgDan[0].Visible());
    EXPECT_FALSE(m().imgDan[10].Visible());
    EXPECT_EQ(m().SlideIndex, 1);
}

// Minimised or covered, the launcher's pictures rest, and its count to the collapse with them;
// behind another window, in view, they take turns on.
TEST_F(Launcher, SlideshowRestsWhileTheLauncherIsOutOfView)
{
    d.elapse(m().tmrTimer, 3 * 2000 + 1500);  // pictures 0, 1 and 2 in turn
    EXPECT_TRUE(m().imgDan[2].Visible());
    ui::input::windowView(m(), ui::WindowView::OutOfView);
    EXPECT_EQ(d.elapse(m(), 10 * 60 * 1000), 0);
    EXPECT_TRUE(m().imgDan[2].Visible());
    EXPECT_FALSE(m().imgDan[3].Visible());
    EXPECT_EQ(m().SlideIndex, 3);
    EXPECT_EQ(m().MenuTicks, 3);
    // Back in view behind the calculator: the next picture two seconds later.
    ui::input::windowView(m(), ui::WindowView::Behind);
    EXPECT_EQ(d.elapse(m(), 1999), 0);
    EXPECT_EQ(d.elapse(m(), 1), 1);
    EXPECT_TRUE(m().imgDan[3].Visible());
    EXPECT_FALSE(m().imgDan[2].Visible());
}

TEST_F(Launcher, CollapsesOnThe201stTickThen101TicksAfterEachResize)
{
    d.tick(m().tmrTimer, 200);
    EXPECT_EQ(m().Width(), 6570);
    d.tick(m().tmrTimer);
    EXPECT_EQ(m().Width(), 1880);
    m().imgExit_Click();  // wide again, count 100
    d.tick(m().tmrTimer, 100);
    EXPECT_EQ(m().Width(), 6570);
    d.tick(m().tmrTimer);
    EXPECT_EQ(m().Width(), 1880);
    d.tick(m().tmrTimer, 300);  // a narrow launcher stays narrow
    EXPECT_EQ(m().Width(), 1880);
}

TEST_F(Launcher, ReopensWideAndKeepsItsSlideshow)
{
    d.tick(m().tmrTimer, 5);
    m().imgExit_Click();
    d.closeBox(m());
    EXPECT_FALSE(d.desktop.running());
    d.desktop.show(frmMain::Name);
    EXPECT_EQ(m().Top(), 180);
    EXPECT_EQ(m().Left(), 5910);
    EXPECT_EQ(m().Width(), 6570);
    EXPECT_TRUE(m().cmdFinances.Visible());
    EXPECT_TRUE(m().cmdAbout.Visible());
    EXPECT_EQ(m().imgExit.Left(), 5790);
    EXPECT_EQ(m().SlideIndex, 5);
    EXPECT_EQ(m().MenuTicks, 100);
    EXPECT_TRUE(m().imgDan[0].Visible());
}

TEST_F(Launcher, ClosingTheLauncherLeavesOtherWindowsRunning)
{
    d.click(m().cmdStatis);
    d.closeBox(m());
    EXPECT_TRUE(d.desktop.running());
    d.closeBox(*d.desktop.existing("frmStatistics"));
    EXPECT_FALSE(d.desktop.running());
}

TEST_F(Launcher, HelpAreaOpensTheLaunchersEditionOfThePage)
{
    d.click(m().oleHelp);
    EXPECT_EQ(d.help.opened, (std::vector<std::string>{":/help/launcher.html"}));
}

TEST_F(Launcher, AboutBoxSitsBelowTheLauncherAndClosesWithOK)
{
    m().cmdFinances_Click();  // whatever the layout
    d.click(m().cmdAbout);
    d.click(m().cmdAbout);
    auto* about = d.desktop.form<frmAbout>(frmAbout::Name);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Loaded());
    EXPECT_EQ(about->Top(), m().Height() + 1080);
    EXPECT_EQ(about->Caption(), "  About  Vantorel");
    const std::string first = about->Label1.Caption();
    EXPECT_EQ(first.rfind("Vantorel \r\n", 0), 0u);
    EXPECT_EQ(about->Label2.Caption(), "Developed for Any Person with Happy Smiles. \r\n1999. 10.");
    EXPECT_EQ(std::count(about->Label3.Caption().begin(), about->Label3.Caption().end(), '\n'), 1);
    d.click(about->cmdOK);
    EXPECT_FALSE(about->Loaded());
    EXPECT_EQ(about->Label1.Caption(), "");  // back to its design value
    d.click(m().cmdAbout);
    EXPECT_TRUE(about->Loaded());
    EXPECT_EQ(about->Label1.Caption(), first);
    EXPECT_EQ(about->Top(), m().Height() + 1080);
}
