// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/frmMain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "version.h"

namespace shell {

namespace {

const std::string CounterPicture = "pic:count-";

struct ButtonDesign {
    ui::Button frmMain::*button;
    ui::Color back;
    const char* font;
    double size;
    const char* tip;
};

// The launcher's rows of keys, 360 twips apart.
constexpr int RowHeight = 360;
constexpr int LastRow = 2;

}  // namespace

frmMain::frmMain(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(std::string("  Vantorel    V ") + vantorel::Version + " ");
    setBackColor(0xE0E0E0);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(8355, 1095);

    const ButtonDesign buttons[] = {
        {&frmMain::cmdAbout, 0xC7FFFF, "Courier", 9.75, ""},
        {&frmMain::cmdUnit1, 0xFFFFC0, "Arial", 12, " Conversion table and converter  "},
        {&frmMain::cmdSumm, 0xBBFFFF, "Arial", 12, " Universal summation chart "},
        {&frmMain::cmdStatis, 0xFFDDDD, "Arial", 12, " Statistics with graph "},
        {&frmMain::cmdEquation, 0xE0E0E0, "Arial", 12, " Solve equations with graph "},
        {&frmMain::cmdMYCalc, 0xE7E7FF, "MS Sans Serif", 12, " Scientific calculator "},
        {&frmMain::cmdFinances, 0xCCFFCC, "Arial", 12, " Show other Finance Menu "},
        {&frmMain::cmdLease, 0xCCFFCC, "MS Sans Serif", 12, " Lease, Monthly payment, plus "},
        {&frmMain::cmdOrd, 0xFFEECC, "Arial", 12, " Loan, Present Amount <> Monthly Payment "},
        {&frmMain::cmdInstall, 0xCEF2FF, "Arial", 12, " Annuity, Installment Savings, Monthly Payment <> Future Amount "},
        {&frmMain::cmdGye, 0xFFD0D0, "Arial", 12, " Mutual Financing  (Gye)  "},
        {&frmMain::cmdPresent, 0xC0E0FF, "Arial", 12, " Present Amount <> Monthly Payment "},
        {&frmMain::cmdBond, 0xDDFFBB, "Arial", 12, " Savings, CD, Draft, Note, Present Amount <> Future Amount "},
    };
    for (const auto& b : buttons) {
        ui::Button& button = this->*b.button;
        button.setGraphical(true);
        button.setBackColor(b.back);
        button.setFont(ui::Font{b.font, b.size, true});
        button.setToolTipText(b.tip);
    }
    cmdAbout.setPicture("pic:about-button");
    cmdMYCalc.setPicture("pic:calc-button");
    oleHelp.setBackColor(ui::colors::White);
    imgHelp.setEnabled(false);
    imgHelp.setToolTipText(" Help: the page packaged inside the program ");
    imgLeas.setToolTipText(" Lease ");
    imgLoan.setToolTipText(" Loan ");
    imgExit.setToolTipText(" Resize this Menu ");
    imgSum.setToolTipText(" Summation chart ");
    imgCalc.setToolTipText(" Calculator ");
    // The pictures that take a click are keys too: in the narrow layout they are all the
    // keyboard reaches.
    for (ui::Image* picture : {&imgSum, &imgCalc, &imgLeas, &imgLoan, &imgExit})
        picture->setTabStop(true);

    // A higher index lies in front, so picture 0 shown again never hides the current one.
    for (int i = 0; i <= 10; ++i) {
        auto& picture = imgDan.add(*this, "imgDan", ui::Rect{5790, 0, 675, 1080}, CounterPicture + std::to_string(i), i);
        picture.setVisible(i == 0);
    }
    imgExit.ZOrder(0);
    orderTabsByRows();
}

// Tab goes as the eye reads, row by row and from left to right in each row, in whichever layout
// the keys stand: a key belongs to the row its middle lies in; the counting picture, as tall as
// all the rows, is read after the keys to its left, with the last row.
void frmMain::orderTabsByRows()
{
    std::vector<ui::Control*> keys = {&cmdAbout,  &imgSum,  &cmdUnit1,    &cmdSumm,  &imgCalc, &cmdStatis, &cmdEquation,
                                      &cmdMYCalc, &oleHelp, &cmdFinances, &imgLeas,  &cmdLease, &imgLoan,  &cmdOrd,
                                      &imgExit};
    const auto row = [](const ui::Control* c) {
        const int at = c->Height() > 2 * RowHeight ? c->Top() + c->Height() - 1 : c->Top() + c->Height() / 2;
        return std::clamp(at / RowHeight, 0, LastRow);
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const ui::Control* a, const ui::Control* b) {
        return row(a) != row(b) ? row(a) < row(b) : a->Left() < b->Left();
    });
    // The finance column beside the counting picture reads after it, top to bottom.
    for (ui::Control* c : {&cmdInstall, &cmdGye, &cmdPresent, &cmdBond})
        keys.push_back(c);
    int tab = 0;
    for (ui::Control* c : keys)
        c->setTabIndex(tab++);
}

void frmMain::Form_Load()
{
    MenuNarrowLeft = 7605;
    MenuWideLeft = 5910;
    MenuNarrowWidth = 1880;
    MenuWideWidth = 6570;
    MenuFinanceWidth = 8505;
    setTop(180);
    setLeft(static_cast<int>(MenuWideLeft.number()));
    setWidth(static_cast<int>(MenuWideWidth.number()));
}

void frmMain::show(const char* name)
{
    desktop().show(name);
}

void frmMain::cmdAbout_Click() { show(window::frmAbout); }
void frmMain::cmdUnit1_Click() { show(window::frmConver); }
void frmMain::cmdSumm_Click() { show(window::KavoSum); }
void frmMain::cmdStatis_Click() { show(window::frmStatistics); }
void frmMain::cmdEquation_Click() { show(window::frmEqtns); }
void frmMain::cmdMYCalc_Click() { show(window::KavoCalc); }
void frmMain::cmdLease_Click() { show(window::frmAuto); }
void frmMain::cmdInstall_Click() { show(window::frmAnnuity); }
void frmMain::cmdGye_Click() { show(window::frmGye); }
void frmMain::cmdPresent_Click() { show(window::frmPresent); }
void frmMain::cmdBond_Click() { show(window::frmBond); }

void frmMain::cmdFinances_Click()
{
    setWidth(MenuFinanceWidth);
    cmdFinances.setEnabled(false);
    cmdFinances.setVisible(false);
}

void frmMain::cmdOrd_Click()
{
    show(window::frmLoan);
    setWidth(8500);
    cmdFinances.setEnabled(false);
    cmdFinances.setVisible(false);
}

void frmMain::imgSum_Click()
{
    show(window::KavoSum);
    imgExit_Click();
}

void frmMain::imgCalc_Click()
{
    show(window::KavoCalc);
    imgExit_Click();
}

void frmMain::imgLeas_Click()
{
    show(window::frmAuto);
    imgExit_Click();
    cmdFinances_Click();
}

void frmMain::imgLoan_Click()
{
    show(window::frmLoan);
    imgExit_Click();
    cmdFinances_Click();
}

void frmMain::setSlotLeft(int left)
{
    imgExit.setLeft(left);
    for (auto& picture : imgDan)
        picture->setLeft(left);
}

void frmMain::imgExit_Click()
{
    if (Width() >= 5000) {
        setWidth(static_cast<int>(MenuNarrowWidth.number()));
        setLeft(static_cast<int>(MenuNarrowLeft.number()));
        cmdAbout.setVisible(false);
        cmdUnit1.setVisible(false);
        cmdSumm.setVisible(false);
        imgLeas.Move(550, 100, imgLeas.Width(), imgLeas.Height());
        imgLoan.Move(536, 550, imgLoan.Width(), imgLoan.Height());
        setSlotLeft(1100);
    } else {
        setLeft(static_cast<int>(MenuWideLeft.number()));
        setWidth(static_cast<int>(MenuWideWidth.number()));
        cmdFinances.setEnabled(true);
        cmdFinances.setVisible(true);
        cmdAbout.setVisible(true);
        cmdUnit1.setVisible(true);
        cmdSumm.setVisible(true);
        imgLeas.Move(3840, 330, imgLeas.Width(), imgLeas.Height());
        imgLoan.Move(3840, 660, imgLoan.Width(), imgLoan.Height());
        setSlotLeft(5790);
    }
    orderTabsByRows();
    MenuTicks = 100;
}

void frmMain::tmrTimer_Timer()
{
    if (SlideIndex < 1 || SlideIndex > 10) {
        SlideIndex = 0;
        imgDan[0].setVisible(true);
        imgDan[10].setVisible(false);
    } else {
        const auto i = static_cast<size_t>(SlideIndex.number());
        imgDan[i].setVisible(true);
        imgDan[i - 1].setVisible(false);
    }
    SlideIndex = static_cast<int>(SlideIndex.number()) + 1;
    MenuTicks = static_cast<int>(MenuTicks.number()) + 1;
    if (MenuTicks > 200) {
        MenuTicks = 0;
        if (Width() > 3000)
            imgExit_Click();
    }
}

void frmMain::oleHelp_Click()
{
    desktop().help().open(oleHelp.Document());
}

}  // namespace shell
