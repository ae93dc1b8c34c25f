// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/assist_controls.h"

#include "calc/window/control_style.h"
#include "calc/window/kavocalc.h"
#include "calc/window/kavocalc_controls.h"
#include "calc/palette.h"

namespace calc {

namespace {

// The two histogram keys each have a place of their own below the aids, so that both are seen
// and clicked: the one-line aid keys are a little lower and closer to make room.

namespace caption {
constexpr const char* AssistFrame = "Assist";
constexpr const char* Slope = "Slope";
constexpr const char* Integral = "Intgrl";
constexpr const char* Length = "Length";
constexpr const char* XCyl = "X-Vol";
constexpr const char* YCol = "Y-Vol";
constexpr const char* Xsurf = "X-Surf";
constexpr const char* Ysurf = "Y-Surf";
constexpr const char* MinMax = "   Max  /  Min ";
constexpr const char* VaskMode = " Vask's  Mode ";
constexpr const char* VaskMode2 = " Vask's Mode2";
constexpr const char* ExitAssist = "Close";
}  // namespace caption

namespace tip {
constexpr const char* Slope = " Derivative at a point  ";
constexpr const char* Integral = " Integral between X = M(1) ~ M(2) ";
constexpr const char* Length = " Length between X = M(1) ~ M(2) ";
constexpr const char* XCyl = " Volume between X = M(1) ~ M(2), Rotating X-axis ";
constexpr const char* YCol = " Volume between X = M(1) ~ M(2), Rotating Y-axis ";
constexpr const char* Ysurf = " Surface between X = M(1) ~ M(2), Rotating Y-axis ";
constexpr const char* MinMax = " Min/Max between X = M(1) ~ M(2) ";
constexpr const char* VaskMode = " Calculate better mode: Put Y1~Y5 to M(1)~M(5), Y(3)=Highest ";
constexpr const char* VaskMode2 = " Calculate better mode: Put Y1,Y2(Hi),Y3, Interval at Mem.(1,2,3,4). ";
constexpr const char* ExitAssist = " Close all Assist ";
}  // namespace tip

}  // namespace

AssistControls::AssistControls(KavoCalc& form)
    : frameAssist(form, "frameAssist", {11460, 240, 900, 5175}, caption::AssistFrame)
    , cmdSlope(frameAssist, "cmdSlope", {0, 0, 900, 450}, caption::Slope, ui::onClick(form, &KavoCalc::cmdSlope_Click))
    , cmdIntegral(frameAssist, "cmdIntegral", {0, 495, 900, 450}, caption::Integral,
                  ui::onClick(form, &KavoCalc::cmdIntegral_Click))
    , cmdLength(frameAssist, "cmdLength", {0, 990, 900, 450}, caption::Length,
                ui::onClick(form, &KavoCalc::cmdLength_Click))
    , cmdXCyl(frameAssist, "cmdXCyl", {0, 1485, 900, 450}, caption::XCyl, ui::onClick(form, &KavoCalc::cmdXCyl_Click))
    , cmdYCol(frameAssist, "cmdYCol", {0, 1980, 900, 450}, caption::YCol, ui::onClick(form, &KavoCalc::cmdYCol_Click))
    , cmdXsurf(frameAssist, "cmdXsurf", {0, 2475, 900, 450}, caption::Xsurf,
               ui::onClick(form, &KavoCalc::cmdXsurf_Click))
    , cmdYsurf(frameAssist, "cmdYsurf", {0, 2970, 900, 450}, caption::Ysurf,
               ui::onClick(form, &KavoCalc::cmdYsurf_Click))
    , cmdMinMax(frameAssist, "cmdMinMax", {0, 3465, 900, 510}, caption::MinMax,
                ui::onClick(form, &KavoCalc::cmdMinMax_Click))
    , cmdVaskMode(frameAssist, "cmdVaskMode", {0, 4020, 900, 570}, caption::VaskMode,
                  ui::onClick(form, &KavoCalc::cmdVaskMode_Click))
    , cmdVaskMode2(frameAssist, "cmdVaskMode2", {0, 4635, 900, 540}, caption::VaskMode2,
                   ui::onClick(form, &KavoCalc::cmdVaskMode2_Click))
    , cmdExitAssist(frameAssist, "cmdExitAssist", {240, 2040, 660, 315}, caption::ExitAssist,
                    ui::onClick(form, &KavoCalc::cmdExitAssist_Click), ui::destroysWork)
{
    using style::arial;
    using style::key;
    const ui::Font& window = design::WindowFont;
    frameAssist.setFont(window);
    frameAssist.setBorderStyle(0);  // its caption is not drawn
    frameAssist.setBackColor(style::SysInactiveTitle);
    frameAssist.setVisible(false);
    constexpr ui::Color AidKey = 0xFFC0C0;
    key(cmdSlope, window, AidKey, tip::Slope);
    key(cmdIntegral, window, AidKey, tip::Integral);
    key(cmdLength, window, AidKey, tip::Length);
    key(cmdXCyl, window, AidKey, tip::XCyl);
    key(cmdYCol, window, AidKey, tip::YCol);
    key(cmdXsurf, window, AidKey, "");
    key(cmdYsurf, window, AidKey, tip::Ysurf);
    key(cmdMinMax, window, AidKey, tip::MinMax);
    key(cmdVaskMode, arial(12, true, true), AidKey, tip::VaskMode);
    key(cmdVaskMode2, window, AidKey, tip::VaskMode2);
    key(cmdExitAssist, arial(9.75, true), palette::KeyGrey, tip::ExitAssist);
    cmdExitAssist.setVisible(false);
}

}  // namespace calc
