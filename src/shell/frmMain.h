// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher: a strip at the top of the screen that opens every other window, with a
// finance column, a narrow layout of icons and a slideshow of counting pictures.
#pragma once

#include "numeric/variant.h"
#include "ui/desktop.h"
#include "window_names.h"

namespace shell {

class frmMain : public ui::Form {
public:
    static constexpr const char* Name = window::frmMain;
    explicit frmMain(ui::Desktop& desktop);

    void Form_Load() override;
    void cmdAbout_Click();
    void cmdUnit1_Click();
    void cmdSumm_Click();
    void cmdStatis_Click();
    void cmdEquation_Click();
    void cmdMYCalc_Click();
    void cmdLease_Click();
    void cmdInstall_Click();
    void cmdGye_Click();
    void cmdPresent_Click();
    void cmdBond_Click();
    void cmdFinances_Click();
    void cmdOrd_Click();
    void imgSum_Click();
    void imgCalc_Click();
    void imgLeas_Click();
    void imgLoan_Click();
    void imgExit_Click();
    void tmrTimer_Timer();
    void oleHelp_Click();

    // Form-level fields: they outlive a close.
    numeric::Variant MenuNarrowLeft, MenuWideLeft, MenuNarrowWidth, MenuWideWidth;
    int16_t MenuFinanceWidth = 0;
    numeric::Variant SlideIndex, MenuTicks;

    // Back to front where they overlap: the icons lie behind the first column, the help
    // picture behind its container, the Lease row behind Finance, the pictures behind the hot spot.
    ui::Image imgSum{*this, "imgSum", {55, 60, 435, 330}, "pic:icon-sum", ui::onClick(*this, &frmMain::imgSum_Click)};
    ui::Image imgCalc{*this, "imgCalc", {60, 555, 375, 375}, "pic:icon-calc",
                      ui::onClick(*this, &frmMain::imgCalc_Click)};
    ui::Button cmdAbout{*this, "cmdAbout", {0, 0, 1935, 375}, "", ui::onClick(*this, &frmMain::cmdAbout_Click)};
    ui::Button cmdUnit1{*this, "cmdUnit1", {0, 360, 1935, 375}, "Unit Conver.",
                        ui::onClick(*this, &frmMain::cmdUnit1_Click)};
    ui::Button cmdSumm{*this, "cmdSumm", {0, 720, 1935, 375}, "Kavo Sum", ui::onClick(*this, &frmMain::cmdSumm_Click)};
    ui::Button cmdStatis{*this, "cmdStatis", {1920, 0, 1935, 375}, "Statistics",
                         ui::onClick(*this, &frmMain::cmdStatis_Click)};
    ui::Button cmdEquation{*this, "cmdEquation", {1920, 360, 1935, 375}, "Equations",
                           ui::onClick(*this, &frmMain::cmdEquation_Click)};
    ui::Button cmdMYCalc{*this, "cmdMYCalc", {1920, 720, 1935, 375}, "", ui::onClick(*this, &frmMain::cmdMYCalc_Click)};
    ui::Image imgHelp{*this, "imgHelp", {3840, 0, 1920, 375}, "pic:help"};
    ui::Ole oleHelp{*this, "oleHelp", {3840, 0, 1927, 375}, ":/help/launcher.html",
                    ui::onClick(*this, &frmMain::oleHelp_Click)};
    ui::Image imgLeas{*this, "imgLeas", {3840, 360, 480, 360}, "pic:icon-lease",
                      ui::onClick(*this, &frmMain::imgLeas_Click)};
    ui::Button cmdLease{*this, "cmdLease", {4320, 360, 1455, 375}, "Lease",
                        ui::onClick(*this, &frmMain::cmdLease_Click)};
    ui::Button cmdFinances{*this, "cmdFinances", {3840, 360, 1935, 375}, "Finance",
                           ui::onClick(*this, &frmMain::cmdFinances_Click)};
    ui::Image imgLoan{*this, "imgLoan", {3840, 660, 480, 480}, "pic:icon-loan",
                      ui::onClick(*this, &frmMain::imgLoan_Click)};
    ui::Button cmdOrd{*this, "cmdOrd", {4320, 720, 1455, 375}, "Loan", ui::onClick(*this, &frmMain::cmdOrd_Click)};
    ui::ControlArray<ui::Image> imgDan;
    ui::Image imgExit{*this, "imgExit", {5790, 0, 675, 1215}, "", ui::onClick(*this, &frmMain::imgExit_Click)};
    ui::Button cmdInstall{*this, "cmdInstall", {6480, 0, 1935, 300}, "Annuity",
                          ui::onClick(*this, &frmMain::cmdInstall_Click)};
    ui::Button cmdGye{*this, "cmdGye", {6480, 280, 1935, 300}, "Mutual Fin.",
                      ui::onClick(*this, &frmMain::cmdGye_Click)};
    ui::Button cmdPresent{*this, "cmdPresent", {6480, 560, 1935, 300}, "Present Amt.",
                          ui::onClick(*this, &frmMain::cmdPresent_Click)};
    ui::Button cmdBond{*this, "cmdBond", {6480, 825, 1935, 300}, "Savings / CD",
                       ui::onClick(*this, &frmMain::cmdBond_Click)};
    ui::Timer tmrTimer{*this, "tmrTimer", 2000, true, ui::onTimer(*this, &frmMain::tmrTimer_Timer)};

private:
    void show(const char* name);
    void setSlotLeft(int left);
    void orderTabsByRows();
};

}  // namespace shell
