// The launcher: a strip at the top of the screen that opens every other window, with a
// finance column, a narrow layout of icons and a slideshow of counting pictures.
#pragma once

#include "numeric/variant.h"
#include "ui/desktop.h"

namespace shell {

class frmMain : public ui::Form {
public:
    static constexpr const char* Name = "frmMain";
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
    ui::Image imgSum{*this, "imgSum", {55, 60, 435, 330}, "pic:icon-sum"};
    ui::Image imgCalc{*this, "imgCalc", {60, 555, 375, 375}, "pic:icon-calc"};
    ui::Button cmdAbout{*this, "cmdAbout", {0, 0, 1935, 375}};
    ui::Button cmdUnit1{*this, "cmdUnit1", {0, 360, 1935, 375}, "Unit Conver."};
    ui::Button cmdSumm{*this, "cmdSumm", {0, 720, 1935, 375}, "Kavo Sum"};
    ui::Button cmdStatis{*this, "cmdStatis", {1920, 0, 1935, 375}, "Statistics"};
    ui::Button cmdEquation{*this, "cmdEquation", {1920, 360, 1935, 375}, "Equations"};
    ui::Button cmdMYCalc{*this, "cmdMYCalc", {1920, 720, 1935, 375}};
    ui::Image imgHelp{*this, "imgHelp", {3840, 0, 1920, 375}, "pic:help"};
    ui::Ole oleHelp{*this, "oleHelp", {3840, 0, 1927, 375}, ":/help/launcher.html"};
    ui::Image imgLeas{*this, "imgLeas", {3840, 360, 480, 360}, "pic:icon-lease"};
    ui::Button cmdLease{*this, "cmdLease", {4320, 360, 1455, 375}, "Lease"};
    ui::Button cmdFinances{*this, "cmdFinances", {3840, 360, 1935, 375}, "Finance"};
    ui::Image imgLoan{*this, "imgLoan", {3840, 660, 480, 480}, "pic:icon-loan"};
    ui::Button cmdOrd{*this, "cmdOrd", {4320, 720, 1455, 375}, "Loan"};
    ui::ControlArray<ui::Image> imgDan;
    ui::Image imgExit{*this, "imgExit", {5790, 0, 675, 1215}};
    ui::Button cmdInstall{*this, "cmdInstall", {6480, 0, 1935, 300}, "Annuity"};
    ui::Button cmdGye{*this, "cmdGye", {6480, 280, 1935, 300}, "Mutual Fin."};
    ui::Button cmdPresent{*this, "cmdPresent", {6480, 560, 1935, 300}, "Present Amt."};
    ui::Button cmdBond{*this, "cmdBond", {6480, 825, 1935, 300}, "Savings / CD"};
    ui::Timer tmrTimer{*this, "tmrTimer", 2000};

private:
    void show(const char* window);
    void setSlotLeft(int left);
};

// The launcher's outer height, which every other window's load reads to place itself
// below it; 0 when the launcher was never created.
int LauncherHeight(ui::Desktop& desktop);

}  // namespace shell
