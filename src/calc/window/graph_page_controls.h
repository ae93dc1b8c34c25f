// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page: a drawing area over the keypad that carries its own keys, labels and axes.
#pragma once

#include "ui/form.h"

namespace calc {

class KavoCalc;  // the window whose handlers the controls call

struct GraphPageControls {
    explicit GraphPageControls(KavoCalc& form);
    GraphPageControls(const GraphPageControls&) = delete;
    GraphPageControls& operator=(const GraphPageControls&) = delete;

    ui::DrawingArea picGraph;
    ui::LineShape lineXX, lineYY;
    ui::LineShape line11, line12, line13, line14;
    ui::LineShape linePrint;
    ui::Label lblY, lblX, lblDemoNbr, lblEqX, lblSq, lblPi2, lblModeMax;
    ui::Button cmdExitGraph, cmdZoomPlus, cmdZoomMinus, cmdYaxLeft, cmdYaxRite, cmdGoDemo;
    ui::Button cmdGraPrint, cmdPrior, cmdGoNext;

    // While the page shows: the control that had the focus when it opened, which the focus
    // goes back to when the page is left, and whether the Assist panel was put aside.
    ui::Control* pageOpener = nullptr;
    bool assistAside = false;
};

}  // namespace calc
