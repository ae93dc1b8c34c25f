// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/frmAbout.h"

#include "shell/placement.h"

namespace shell {

namespace {

const char* const CrLf = "\r\n";
const std::string Credit = "(c) 1999-2026 The Vantorel team";
// Each line fits its label unwrapped at the design font.
const std::string Contact = "Contact: the issue tracker";
const std::string Download = "Download: the release page";
const std::string Legal = std::string("Free software: GNU GPL version 3 or later.") + CrLf +
                          "It comes with no warranty of any kind.";

}  // namespace

frmAbout::frmAbout(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption("  About  Vantorel");
    setBackColor(0xCCFFFF);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(5760, 2805);
    setLeft(6675);
    setPicture("pic:about-background");
    const ui::Font text{"MS Sans Serif", 9.75, false};
    for (ui::Label* label : {&Label1, &Label2, &Label3}) {
        label->setTransparent(true);
        label->setFont(text);
    }
    Line1.setBorderWidth(2);
    cmdOK.setGraphical(true);
    cmdOK.setPicture("pic:thanks");
    cmdOK.setFont(ui::Font{"MS Sans Serif", 9.75, true});
    cmdOK.setTabIndex(0);
    cmdOK.setCancel(true);  // Escape closes the box, as its button does
}

void frmAbout::Form_Load()
{
    setTop(LauncherHeight(desktop()) + 1080);
    Label1.setCaption("Vantorel " + std::string(CrLf) + Credit + CrLf + Contact + CrLf + Download);
    Label2.setCaption(std::string("Developed for Any Person with Happy Smiles. ") + CrLf + "1999. 10.");
    Label3.setCaption(Legal);
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

}  // namespace shell
