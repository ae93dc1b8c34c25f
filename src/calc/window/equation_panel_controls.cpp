// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/equation_panel_controls.h"

#include "calc/window/control_style.h"
#include "calc/window/kavocalc.h"
#include "calc/palette.h"

namespace calc {

namespace {

namespace caption {
constexpr const char* Tsolve = "solve";
constexpr const char* Tcalcu = "calcu";
constexpr const char* Tvalue = "T= 0.1";
constexpr const char* Tform = "Y=f(T)";
}  // namespace caption

namespace tip {
constexpr const char* Tsolve = " Solve Equation f(T)=0 ";
constexpr const char* Tcalcu = " Calculate   f(T) ";
constexpr const char* Tvalue = " Input T-value ";
constexpr const char* Tform = " Input f(T)";
}  // namespace tip

}  // namespace

EquationPanelControls::EquationPanelControls(KavoCalc& form)
    : frmEquation(form, "frmEquation", {10440, 1785, 870, 2940})
    // The panel's keys line up with the rows they cover: n!, nPr, nCr and Print.
    , cmdTform(frmEquation, "cmdTform", {0, 0, 870, 675}, caption::Tform, ui::onClick(form, &KavoCalc::cmdTform_Click))
    , cmdTvalue(frmEquation, "cmdTvalue", {0, 780, 870, 675}, caption::Tvalue,
                ui::onClick(form, &KavoCalc::cmdTvalue_Click))
    , cmdTcalcu(frmEquation, "cmdTcalcu", {0, 1560, 870, 675}, caption::Tcalcu,
                ui::onClick(form, &KavoCalc::cmdTcalcu_Click))
    , cmdTsolve(frmEquation, "cmdTsolve", {0, 2340, 870, 600}, caption::Tsolve,
                ui::onClick(form, &KavoCalc::cmdTsolve_Click))
{
    using style::key;
    const ui::Font& window = design::WindowFont;
    frmEquation.setFont(window);
    frmEquation.setBorderStyle(0);  // no caption: a plain panel over the keys it covers
    frmEquation.setBackColor(palette::PanelFrame);
    frmEquation.setVisible(false);
    key(cmdTform, window, palette::PanelKey, tip::Tform);
    key(cmdTvalue, window, palette::PanelFrame, tip::Tvalue);
    key(cmdTcalcu, window, palette::PanelKey, tip::Tcalcu);
    key(cmdTsolve, window, palette::PanelKey, tip::Tsolve);
    // Lit while their input is in progress, they tell it as a state as well.
    cmdTform.setCheckable(true);
    cmdTvalue.setCheckable(true);
}

}  // namespace calc
