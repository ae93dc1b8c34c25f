// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation panel: opening and closing equation mode, starting a formula in T or a value
// of T, evaluating the formula once ("calcu"), and saving the state into the entry.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/palette.h"

namespace calc {

namespace {

namespace caption {
constexpr const char* Eqn = "Eqn";
constexpr const char* CloseEqn = "Close Eqn ";
}  // namespace caption

}  // namespace

void KavoCalc::cmdTeqn_Click()
{
    const EngineAction action(*this);
    graph.GraphToPrinter = 0;
    if (cmdTeqn.Caption() == caption::Eqn)
        openEquationPanel();
    else
        closeEquationPanel();
}

void KavoCalc::openEquationPanel()
{
    const EngineAction action(*this);
    engine.openEquationPanel();
    cmdTeqn.setCaption(caption::CloseEqn);
    cmdTeqn.setFont({"Arial", 12, true});
    showEngine();  // the panel shows before its key takes the focus
    cmdTform.SetFocus();
    cmdPrint.Move(7515, 4815, cmdPrint.Width(), cmdPrint.Height());
}

void KavoCalc::closeEquationPanel()
{
    const EngineAction action(*this);
    engine.closeEquationPanel();
    cmdPrint.Move(10440, 4125, cmdPrint.Width(), cmdPrint.Height());
    cmdTeqn.setCaption(caption::Eqn);
    cmdTeqn.setFont({"Arial", 14, false});
    picGraph.setVisible(false);
}

void KavoCalc::cmdTform_Click()
{
    const EngineAction action(*this);
    engine.cmdTform_Click();
}

void KavoCalc::cmdTvalue_Click()
{
    const EngineAction action(*this);
    solver.AutoSolved = false;
    engine.cmdTvalue_Click();
}

void KavoCalc::cmdTcalcu_Click()
{
    const EngineAction action(*this);
    if (onFormulaReplay && engine.rowHoldsFormula(static_cast<size_t>(engine.state().EntryIndex)) && engine.state().EqnState >= eqn::Complete)
        onFormulaReplay();
    engine.cmdTcalcu_Click();
}

void KavoCalc::typeFormulaKey(int16_t code, const std::function<void()>& press)
{
    const EngineAction action(*this);
    if (!engine.typeFormulaKeyAtWorkingT(code))
        press();
}

}  // namespace calc
