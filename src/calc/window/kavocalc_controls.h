// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of the scientific calculator window with their design values and handlers; the
// calculator's keys take theirs from the key table (KavoCalc::bindKeys). The window class sets
// its own properties from calc::design.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "calc/window/assist_controls.h"
#include "calc/window/equation_panel_controls.h"
#include "calc/window/graph_page_controls.h"
#include "ui/form.h"
#include "version.h"

namespace calc {

class KavoCalc;  // the window whose handlers the controls call

namespace design {
// " Kavo Orlenta", 18 blanks, "V" and the version, then blanks to "(15 digits)" and 1 blank
// at the 88th character.
inline constexpr auto CaptionText = [] {
    constexpr std::string_view head = " Kavo Orlenta                  V", tail = "(15 digits) ";
    constexpr std::string_view version = vantorel::Version;
    static_assert(head.size() + version.size() + 1 + tail.size() <= 88, "no blank left before (15 digits)");
    std::array<char, 88 + 1> text{};
    std::ranges::fill(text, ' ');
    std::ranges::copy(head, text.begin());
    std::ranges::copy(version, text.begin() + head.size());
    std::ranges::copy(tail, text.end() - 1 - tail.size());
    text.back() = '\0';
    return text;
}();
inline constexpr const char* Caption = CaptionText.data();
// After "open Vantorel": 2 blanks, "Orlenta", 43 blanks, "(15 digits)", 1 blank.
inline constexpr char OpenedCaption[] = "  Orlenta                                           (15 digits) ";
static_assert(std::string_view(Caption).size() == 88 && sizeof(OpenedCaption) - 1 == 64);

inline constexpr int ClientWidth = 12585;
inline constexpr int ClientHeight = 11190;
inline constexpr ui::Color BackColor = 0xC0C0C0;
inline const ui::Font WindowFont{"Arial", 12, true};
}  // namespace design

// Members are declared back to front: a later control lies in front of an earlier one of
// the same container. The control arrays are filled in the constructor, after the rest.
struct KavoCalcControls {
    explicit KavoCalcControls(KavoCalc& form);
    KavoCalcControls(const KavoCalcControls&) = delete;
    KavoCalcControls& operator=(const KavoCalcControls&) = delete;

    // Behind frameRD: shows while the frame is hidden (Hyp armed).
    ui::Image imgThanks;
    ui::Frame frameRD;
    ui::Button cmdDeg, cmdRad, cmdRaDeg;

    ui::Button cmdCopy, cmdPaste;
    ui::Button cmdOpenP;
    ui::TextBox txtKwal;  // the "(" counter, over the right part of cmdOpenP
    ui::Button cmdCloseP;
    ui::Label Readout;
    ui::Button cmdExp;
    ui::Button cmdHyp, cmdArc;

    // The rows MMMin/MMMout/MMMsub lie in front of the bar and the cover button, so the
    // bar's arrows show above and below the four rows.
    ui::Frame frameMem;
    ui::Label lblMMplus, lblMMrecall, lblMMminus;
    ui::VScrollBar scrMem;
    ui::Button cmdCoverScroll;
    ui::Button MMMclear;
    ui::ControlArray<ui::Button> MMMin, MMMout, MMMsub;  // Index 1..4; 0 is a hidden placeholder

    ui::ControlArray<ui::Button> Number;    // 0..9
    ui::ControlArray<ui::Button> Operator;  // 0..11

    ui::Button Cancel, cmdBack;
    ui::Button Expo, NatLog;
    ui::Button Ttan, Cotan;  // ctn over the upper right part of tan
    ui::Button exp10, Loga;
    ui::Button Ccos, Secant;  // sec over cos
    ui::Button nFac;
    ui::Button Cubi, CuR;
    ui::Button SSin, Cosec;  // csc over sin
    ui::Button Sign, cmdDeci;
    ui::Button Percent, cmdT;  // one place; the load hides cmdT
    ui::Button Squar, SqRt, Pipi;
    ui::Button Rever, cmdArea, cmdPrint;

    ui::VScrollBar ScrForm;
    ui::TextBox txtScroll;  // over the middle of ScrForm
    ui::Label lblFormula;
    ui::Frame frameSlide;  // the slide-rule cover over the formula line
    ui::Image imgSbody, imgSlide, imgLine;

    ui::Button cmdFract, cmdOctal;  // cmdOctal in front, 15 twips higher
    ui::Label lblRead2;
    ui::Button cmdGraph, cmdAssist, cmdTeqn;

    // Below the visible part of the window at its load height.
    ui::Button cmdPythaPlus, cmdPythaOne;
    ui::Button CancelEntry, cmdDelete;
    ui::Button cmdHyp2, cmdArc2;
    ui::Button cmdPasteX;
    ui::TextBox txtCopy;
    ui::Button cmdGoCalc;
    ui::Ole oleHelp;
    ui::Timer tmrTimer2;
};

// The whole window's controls: the keypad, then the equation panel, the aids' panel and the
// graph page, each in front of what comes before it.
struct KavoCalcLayout : KavoCalcControls, EquationPanelControls, AssistControls, GraphPageControls {
    explicit KavoCalcLayout(KavoCalc& form);
};

}  // namespace calc
