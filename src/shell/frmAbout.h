// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the product name, the makers' credit, a dedication and a legal notice.
#pragma once

#include "ui/desktop.h"
#include "window_names.h"

namespace shell {

class frmAbout : public ui::Form {
public:
    static constexpr const char* Name = window::frmAbout;
    explicit frmAbout(ui::Desktop& desktop);

    void Form_Load() override;
    void cmdOK_Click();

    ui::Image imgMe{*this, "imgMe", {240, 300, 1920, 1485}, "pic:about-photo"};
    ui::Label Label1{*this, "Label1", {2520, 120, 3015, 975}};
    ui::Label Label2{*this, "Label2", {2520, 1200, 3015, 735}};
    ui::LineShape Line1{*this, "Line1", 240, 2040, 5400, 2040};
    ui::Label Label3{*this, "Label3", {240, 2160, 4335, 615}};
    ui::Button cmdOK{*this, "cmdOK", {4440, 2280, 1095, 375}, "", ui::onClick(*this, &frmAbout::cmdOK_Click)};
};

}  // namespace shell
