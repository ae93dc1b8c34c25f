// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Assist panel beside the keypad, and the reset that ends every aid.

#include "calc/window/kavocalc.h"
#include "calc/assist/aid_look.h"

namespace calc {

namespace {

constexpr const char* OpenCaption = "Assist, Intgrl ";
constexpr const char* CloseCaption = "Close Assist";
constexpr int ClosedWidth = 11640;
constexpr int OpenWidth = 12690;
constexpr int HistogramCurve = 5;  // GraphMode of the histogram mode's curve

}  // namespace

void KavoCalc::cmdAssist_Click()
{
    const EngineAction action(*this);
    if (!frameAssist.Visible()) {
        frameAssist.setVisible(true);
        for (ui::Button* b : {&cmdIntegral, &cmdMinMax, &cmdXCyl, &cmdYCol, &cmdVaskMode})
            b->setBackColor(aidkey::Ready);
        cmdAssist.setCaption(CloseCaption);
        setWidth(OpenWidth);
        return;
    }
    cmdAssist.setCaption(OpenCaption);
    frameAssist.setVisible(false);
    setWidth(ClosedWidth);
    if (graph.GraphMode == HistogramCurve) {
        graph.GraphMode = 0;
        engine.scrollReview(0);
        graph.DemoNumber = 1;
    }
}

void KavoCalc::cmdExitAssist_Click()
{
    const EngineAction action(*this);
    frameAssist.setVisible(false);
}

void KavoCalc::readyKeysAfterAid()
{
    const EngineAction action(*this);
    engine.readyKeysAfterAid();
    showBusy(false);
}

}  // namespace calc
