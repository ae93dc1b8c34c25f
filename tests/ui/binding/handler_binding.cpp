// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built by ctest, never linked: with no case defined every control is bound to its own window's
// handlers and this compiles; each BIND_* case names the other window's class in one binding
// only, and must then fail to compile.
#include "ui/controls.h"
#include "ui/form.h"

#if defined(BIND_ON_FORM)
#define ON_FORM frmThere
#else
#define ON_FORM frmHere
#endif
#if defined(BIND_IN_FRAME)
#define IN_FRAME frmThere
#else
#define IN_FRAME frmHere
#endif
#if defined(BIND_IN_ARRAY)
#define IN_ARRAY frmThere
#else
#define IN_ARRAY frmHere
#endif
#if defined(BIND_BY_ATTACH)
#define BY_ATTACH frmThere
#else
#define BY_ATTACH frmHere
#endif

namespace {

// What both windows inherit: binding its handlers is binding the window's own.
class Shared : public ui::Form {
public:
    using Form::Form;
    void lblRate_Click() {}
};

class frmThere : public Shared {
public:
    using Shared::Shared;
    void cmdGo_Click() {}
    void cmdZoom_Click() {}
    void cmdKey_Click(int /*Index*/) {}
    void txtName_KeyPress(int& /*KeyAscii*/) {}
};

class frmHere : public Shared {
public:
    explicit frmHere(ui::Desktop& d) : Shared(d, "frmHere")
    {
        for (int i = 0; i < 2; ++i)
            keys.add(*this, "cmdKey", ui::Rect{0, 400 * i, 900, 375}, "", i, ui::onClick(*this, &IN_ARRAY::cmdKey_Click));
        txtName.attach(ui::onKeyPress(*this, &BY_ATTACH::txtName_KeyPress));
    }
    void cmdGo_Click() {}
    void cmdZoom_Click() {}
    void cmdKey_Click(int /*Index*/) {}
    void txtName_KeyPress(int& /*KeyAscii*/) {}

    ui::Button cmdGo{*this, "cmdGo", {0, 0, 900, 375}, "Go", ui::onClick(*this, &ON_FORM::cmdGo_Click)};
    ui::Label lblRate{*this, "lblRate", {0, 400, 900, 255}, "Rate", ui::onClick(*this, &Shared::lblRate_Click)};
    ui::Frame fraTools{*this, "fraTools", {1000, 0, 2000, 1000}};
    ui::Button cmdZoom{fraTools, "cmdZoom", {0, 0, 900, 375}, "Zoom", ui::onClick(*this, &IN_FRAME::cmdZoom_Click)};
    ui::ControlArray<ui::Button> keys;
    ui::TextBox txtName{*this, "txtName", {0, 800, 900, 315}};
};

}  // namespace

// Makes the window's class, and so its members' initialisers, be compiled.
ui::Form* makeHere(ui::Desktop& d) { return new frmHere(d); }
