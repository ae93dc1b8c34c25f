// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/window/kavocalc_controls.h"

#include <array>
#include <string_view>

#include "calc/window/kavocalc.h"
#include "calc/window/control_style.h"
#include "calc/palette.h"

namespace calc {

namespace {

using palette::KeyGrey;
using style::arial;
using style::key;
using style::plainKey;
using style::sansSerif;
using style::SysActiveBorder;
using style::SysScrollBars;
using style::SysWindowBackground;

namespace caption {
constexpr const char* Copy = "Copy";
constexpr const char* Paste = "Paste";
constexpr const char* OpenP = "(   ";
constexpr const char* CloseP = " ) ";
constexpr const char* Exp = "exp";
constexpr const char* Hyp = "Hyp";
constexpr const char* Arc = "Arc";
constexpr const char* Deg = "Deg";
constexpr const char* Rad = "Rad";
constexpr const char* RaDeg = "D<>R";
constexpr const char* Memories = "          Memories          ";
constexpr const char* MMplus = "M+";
constexpr const char* MMrecall = "Recall";
constexpr const char* MMminus = "Mc";
constexpr const char* ClearAll = "Clear all";
constexpr const char* MemoryValue = "0";
constexpr const char* MemoryClear = "c";
constexpr const char* CA = "CA";
constexpr const char* Back = "Back";
constexpr const char* Ln = "Ln";
constexpr const char* Tan = "      tan ";
constexpr const char* Ctn = "ctn";
constexpr const char* Log = "log";
constexpr const char* Cos = "      cos";
constexpr const char* Sec = "sec";
constexpr const char* Factorial = "n!";
constexpr const char* Sin = "      sin ";
constexpr const char* Csc = "csc";
constexpr const char* Sign = "+/-";
constexpr const char* Point = ".";
constexpr const char* Percent = "%";
constexpr const char* T = "T  ";
constexpr const char* Pi = "3.14";
constexpr const char* Reciprocal = "1/ X";
constexpr const char* Print = "Print";
constexpr const char* Octal = " Octal Hex";
constexpr const char* Fract = " Frac, Binary";
constexpr const char* DemoGraph = "Demo Graph";
constexpr const char* Assist = "Assist, Intgrl ";
constexpr const char* Eqn = "Eqn";
constexpr const char* CE = "CE";
constexpr const char* Del = "Del";
constexpr const char* Hyp2 = "Hyp2";
constexpr const char* Arc2 = "Arc2";
constexpr const char* GoCalc = "open Vantorel";
constexpr const char* PasteX = "pasteX";
constexpr const char* Zero = "0";
}  // namespace caption

namespace tip {
constexpr const char* Copy = " Copy Data of Display Window ";
constexpr const char* Paste = " Paste data to Display Window ";
constexpr const char* OpenP = " Open  (  ";
constexpr const char* Kwal = " Open ( ";
constexpr const char* CloseP = " Close  )  ";
constexpr const char* Readout = " Display Window ";
constexpr const char* Exp = " Input Scientific Notation, like 1.234E+56  ";
constexpr const char* Hyp = " Hyperbolic ";
constexpr const char* Arc = " Inverse Function  for Trig/Hyp ";
constexpr const char* Deg = " Degree ";
constexpr const char* Rad = " Radian ";
constexpr const char* RaDeg = " Convert Degree <> Radian ";
constexpr const char* MMMin = " Store/add Display to  Memory ";
constexpr const char* MMMout = " Recall Memory to Display ";
constexpr const char* MMMsub = " Clear Memory ";
constexpr const char* MMMclear = " Clear all Memories ";
constexpr const char* CA = " Clear All, except Memories / Previous Works ";
constexpr const char* Back = " Delete last typing/input ";
constexpr const char* Expo = " x power of e (2.718281828) ";
constexpr const char* NatLog = " Log(e)X, Natural Logarithm  ";
constexpr const char* Tan = " Tangent ";
constexpr const char* Ctn = " Cotangent = 1 / Tangent ";
constexpr const char* Exp10 = " x power of 10 ";
constexpr const char* Loga = " Log(10)X, Common Logarithm  ";
constexpr const char* Cos = " Cosine ";
constexpr const char* Sec = " Secant = 1 / Cosine ";
constexpr const char* Factorial = " Factorial, 1 x 2 x 3 x ... x n  ";
constexpr const char* Cube = " Cube ";
constexpr const char* CubeRoot = " Cube root , x ^ 1/3 ";
constexpr const char* Sin = " Sine ";
constexpr const char* Csc = " Cosecant = 1 / Sine ";
constexpr const char* Sign = " Change Sign of Display ";
constexpr const char* Point = " Decimal Point ";
constexpr const char* Percent = " Percent, 1/100 ";
constexpr const char* T = " Variable T ";
constexpr const char* Square = " Square ";
constexpr const char* SquareRoot = " Square root, x ^ 1/2 ";
constexpr const char* Pi = " Pi = 3.14159265358979 ";
constexpr const char* Reciprocal = " Reciprocal, Multiplicative Inverse  ";
constexpr const char* Area = " Circular Area from Diameter ";
constexpr const char* Print = " Print out Calculations, Equations, and Graphs  ";
constexpr const char* Formula = " Former Calculations and Equations with left Scroll Bar ";
constexpr const char* Slide = " Former Calculations with left Scroll Bar ";
constexpr const char* Octal = " Show Octal and Hexadecimal Number  ";
constexpr const char* Fract = " Show Fraction and Binary number of decimal fraction part ";
constexpr const char* Graph = " Graph of f(T) or Demonstrate Functions ";
constexpr const char* Assist = " Open/Close Assist Box ";
constexpr const char* Eqn = " Equation / Function / Formula,  f(T) ";
constexpr const char* PythaPlus = " Pythagorean Theorem ' ";
constexpr const char* PythaOne = " Pythagorean Theorem ";
constexpr const char* CE = " Clear Entry (Clear Display only) ";
constexpr const char* Del = " Delete One Digit ";
}  // namespace tip

// What a reader speaks for a key that shows a formula: the formula in words, its tool tip after.
namespace spoken {
constexpr const char* Expo = "e to the x";
constexpr const char* Exp10 = "10 to the x";
constexpr const char* Cube = "x cubed";
constexpr const char* CubeRoot = "cube root of x";
constexpr const char* Square = "x squared";
constexpr const char* SquareRoot = "square root of x";
constexpr const char* Area = "pi D squared over 4";
constexpr const char* PythaPlus = "square root of 1 plus x squared";
constexpr const char* PythaOne = "square root of 1 minus x squared";
}  // namespace spoken

namespace picture {
constexpr const char* Thanks = "pic:calc-thanks";
constexpr const char* SlideBody = "pic:calc-slide-body";
constexpr const char* Slide = "pic:calc-slide";
constexpr const char* SlideLine = "pic:calc-slide-line";
constexpr const char* ExpX = "pic:calc-expx";
constexpr const char* TenPowX = "pic:calc-tenpowx";
constexpr const char* Square = "pic:calc-xsquare";
constexpr const char* Cube = "pic:calc-xcube";
constexpr const char* SquareRoot = "pic:calc-sqrt";
constexpr const char* CubeRoot = "pic:calc-cuberoot";
constexpr const char* Area = "pic:calc-area";
constexpr const char* PythaPlus = "pic:calc-pytha-plus";
constexpr const char* PythaOne = "pic:calc-pytha-one";
}  // namespace picture

struct DigitKey {
    const char* tip;
    ui::Rect rect;
};
constexpr std::array<DigitKey, 10> Digits = {{
    {" Zero ", {3870, 3345, 840, 675}},
    {" One, I ", {2940, 2565, 840, 675}},
    {" Two, II ", {3870, 2565, 840, 675}},
    {" Three, III ", {4800, 2565, 840, 675}},
    {" Four, IV ", {2940, 1785, 840, 675}},
    {" Five, V ", {3870, 1785, 840, 675}},
    {" Six, VI ", {4800, 1785, 840, 675}},
    {" Seven, VII ", {2940, 1020, 840, 675}},
    {" Eight, VIII ", {3870, 1020, 840, 675}},
    {" Nine, IX ", {4800, 1020, 840, 675}},
}};

// Keys 0 to 4 keep their captions even where a picture shows: the arithmetic compares them.
struct OperatorKey {
    const char* caption;
    const char* tip;
    const char* picture;
    ui::Rect rect;
    bool arithmetic;     // drawn in the digits' font
    const char* spoken;  // the picture's formula in words, where it shows no caption
};
constexpr std::array<OperatorKey, 12> Operators = {{
    {"+", " Plus, Add ", "", {5760, 2565, 795, 675}, true, ""},
    {"-", " Minus, Subtract ", "", {6570, 2565, 795, 690}, true, ""},
    {"=", " Equal, Finish and Save Calculations ", "", {5760, 3345, 795, 675}, true, ""},
    {"X", " Multiply ", "", {5760, 1785, 795, 675}, true, ""},
    {"/", " Divide ", "pic:calc-divide", {6570, 1785, 795, 675}, true, ""},
    {"nCr", " Combination, n! / (n-r)! / r!  ", "", {10440, 3345, 870, 675}, false, ""},
    {"nPr", " Permutation, n! / (n-r)!  ", "", {10440, 2565, 870, 675}, false, ""},
    {"", " y power of X ", "pic:calc-xpowy", {7515, 240, 870, 675}, false, "x to the y"},
    {"LogxY", " Log(x)Y, Logarithm to the base x of Y ", "", {8400, 4125, 870, 600}, false, ""},
    {"", " Pythagorean Theorem, from hypotenuse ", "pic:calc-pytha-from", {9720, 6720, 870, 600}, false,
     "square root of the absolute value of x squared minus y squared"},
    {"", " Pythagorean Theorem, to hypotenuse ", "pic:calc-pytha-to", {8520, 6600, 870, 600}, false,
     "square root of x squared plus y squared"},
    {"", " 1/y power of X ", "pic:calc-xrooty", {8400, 240, 870, 675}, false, "y-th root of x"},
}};

// Memory rows inside frameMem: Index 4 on top, Index 1 at the bottom.
constexpr int MemoryRowHeight = 540;
constexpr int memoryRowTop(int index) { return (5 - index) * MemoryRowHeight; }
// The colour the redraw gives memory m (m mod 7) while the bar is at 0.
constexpr ui::Color memoryRowColor(int index) { return palette::Cycle[index].display; }

// A hidden, unreachable element so that an array starting at Index 1 indexes by Index.
void placeholder(ui::ControlArray<ui::Button>& array, ui::Container& frame, const char* name)
{
    auto& none = array.add(frame, name, ui::Rect{}, "", 0);
    none.setVisible(false);
    none.setEnabled(false);
    none.setTabStop(false);
}

}  // namespace

KavoCalcControls::KavoCalcControls(KavoCalc& form)
    : imgThanks(form, "imgThanks", {10485, 435, 765, 1185}, picture::Thanks)
    , frameRD(form, "frameRD", {10440, 240, 870, 1455})
    , cmdDeg(frameRD, "cmdDeg", {0, 0, 870, 390}, caption::Deg)
    , cmdRad(frameRD, "cmdRad", {0, 390, 870, 390}, caption::Rad)
    , cmdRaDeg(frameRD, "cmdRaDeg", {0, 780, 870, 675}, caption::RaDeg)
    , cmdCopy(form, "cmdCopy", {240, 240, 750, 330}, caption::Copy, ui::onClick(form, &KavoCalc::cmdCopy_Click))
    , cmdPaste(form, "cmdPaste", {240, 570, 750, 330}, caption::Paste, ui::onClick(form, &KavoCalc::cmdPaste_Click))
    , cmdOpenP(form, "cmdOpenP", {1140, 240, 510, 660}, caption::OpenP)
    , txtKwal(form, "txtKwal", {1315, 480, 255, 240}, caption::Zero, ui::onClick(form, &KavoCalc::txtKwal_Click))
    , cmdCloseP(form, "cmdCloseP", {1650, 240, 510, 660}, caption::CloseP)
    , Readout(form, "Readout", {2280, 360, 4185, 480}, caption::Zero)
    , cmdExp(form, "cmdExp", {6570, 240, 795, 675}, caption::Exp)
    , cmdHyp(form, "cmdHyp", {9420, 240, 870, 315}, caption::Hyp)
    , cmdArc(form, "cmdArc", {9420, 600, 870, 315}, caption::Arc)
    , frameMem(form, "frameMem", {240, 1020, 2535, 3000}, caption::Memories)
    , lblMMplus(frameMem, "lblMMplus", {30, 300, 480, 240}, caption::MMplus)
    , lblMMrecall(frameMem, "lblMMrecall", {1095, 300, 915, 240}, caption::MMrecall)
    , lblMMminus(frameMem, "lblMMminus", {2025, 300, 480, 240}, caption::MMminus)
    , scrMem(frameMem, "scrMem", {525, 300, 570, 2640}, ui::onChange(form, &KavoCalc::scrMem_Change))
    , cmdCoverScroll(frameMem, "cmdCoverScroll", {1470, 540, 540, 2160}, "",
                     ui::onClick(form, &KavoCalc::cmdCoverScroll_Click))
    , MMMclear(frameMem, "MMMclear", {1440, 2700, 1065, 270}, caption::ClearAll,
               ui::onClick(form, &KavoCalc::MMMclear_Click), ui::destroysWork)
    , Cancel(form, "Cancel", {5760, 1020, 795, 675}, caption::CA, ui::destroysWork)
    , cmdBack(form, "cmdBack", {6570, 1020, 795, 675}, caption::Back, ui::destroysWork)
    , Expo(form, "Expo", {7515, 1020, 870, 675}, "")
    , NatLog(form, "NatLog", {8400, 1020, 870, 675}, caption::Ln)
    , Ttan(form, "Ttan", {9420, 1020, 870, 675}, caption::Tan)
    , Cotan(form, "Cotan", {9690, 1020, 600, 300}, caption::Ctn)
    , exp10(form, "exp10", {7515, 1785, 870, 675}, "")
    , Loga(form, "Loga", {8400, 1785, 870, 675}, caption::Log)
    , Ccos(form, "Ccos", {9420, 1785, 870, 675}, caption::Cos)
    , Secant(form, "Secant", {9690, 1800, 600, 300}, caption::Sec)
    , nFac(form, "nFac", {10440, 1785, 870, 675}, caption::Factorial)
    , Cubi(form, "Cubi", {7515, 2565, 870, 675}, "")
    , CuR(form, "CuR", {8400, 2565, 870, 675}, "")
    , SSin(form, "SSin", {9420, 2565, 870, 675}, caption::Sin)
    , Cosec(form, "Cosec", {9690, 2565, 600, 300}, caption::Csc)
    , Sign(form, "Sign", {2940, 3345, 840, 675}, caption::Sign)
    , cmdDeci(form, "cmdDeci", {4800, 3345, 840, 675}, caption::Point)
    , Percent(form, "Percent", {6570, 3345, 795, 675}, caption::Percent)
    , cmdT(form, "cmdT", {6570, 3345, 795, 675}, caption::T)
    , Squar(form, "Squar", {7515, 3345, 870, 675}, "")
    , SqRt(form, "SqRt", {8400, 3345, 870, 675}, "")
    , Pipi(form, "Pipi", {9420, 3345, 870, 675}, caption::Pi)
    , Rever(form, "Rever", {7515, 4125, 870, 600}, caption::Reciprocal)
    , cmdArea(form, "cmdArea", {9420, 4125, 870, 600}, "")
    , cmdPrint(form, "cmdPrint", {10440, 4125, 870, 600}, caption::Print, ui::onClick(form, &KavoCalc::cmdPrint_Click))
    , ScrForm(form, "ScrForm", {240, 4155, 570, 1230}, ui::onChange(form, &KavoCalc::ScrForm_Change))
    , txtScroll(form, "txtScroll", {390, 4695, 240, 240}, caption::Zero)
    , lblFormula(form, "lblFormula", {975, 4155, 6345, 1230})
    , frameSlide(form, "frameSlide", {1020, 4185, 6255, 1185})
    , imgSbody(frameSlide, "imgSbody", {-5301, 0, 12435, 1170}, picture::SlideBody)
    , imgSlide(frameSlide, "imgSlide", {-7920, 195, 18360, 810}, picture::Slide)
    , imgLine(frameSlide, "imgLine", {1440, 0, 15, 1170}, picture::SlideLine)
    , cmdFract(form, "cmdFract", {7515, 4815, 870, 600}, caption::Fract)
    , cmdOctal(form, "cmdOctal", {7515, 4800, 870, 600}, caption::Octal)
    , lblRead2(form, "lblRead2", {7125, 4935, 165, 420}, "")
    , cmdGraph(form, "cmdGraph", {8400, 4800, 870, 600}, caption::DemoGraph,
               ui::onClick(form, &KavoCalc::cmdGraph_Click))
    , cmdAssist(form, "cmdAssist", {9420, 4800, 870, 600}, caption::Assist,
                ui::onClick(form, &KavoCalc::cmdAssist_Click))
    , cmdTeqn(form, "cmdTeqn", {10440, 4800, 870, 600}, caption::Eqn, ui::onClick(form, &KavoCalc::cmdTeqn_Click))
    , cmdPythaPlus(form, "cmdPythaPlus", {8400, 5895, 900, 570}, "")
    , cmdPythaOne(form, "cmdPythaOne", {7800, 7200, 870, 600}, "")
    , CancelEntry(form, "CancelEntry", {6000, 6015, 795, 675}, caption::CE, ui::destroysWork)
    , cmdDelete(form, "cmdDelete", {4800, 6015, 795, 675}, caption::Del, ui::destroysWork)
    , cmdHyp2(form, "cmdHyp2", {240, 6600, 870, 390}, caption::Hyp2)
    , cmdArc2(form, "cmdArc2", {1200, 6600, 870, 390}, caption::Arc2)
    , cmdPasteX(form, "cmdPasteX", {3360, 6015, 1095, 735}, caption::PasteX)
    , txtCopy(form, "txtCopy", {960, 6015, 3375, 495})
    , cmdGoCalc(form, "cmdGoCalc", {7560, 7680, 870, 600}, caption::GoCalc,
                ui::onClick(form, &KavoCalc::cmdGoCalc_Click))
    , oleHelp(form, "oleHelp", {7800, 8880, 915, 705}, ":/help/calculator.html",
              ui::onClick(form, &KavoCalc::oleHelp_Click))
    , tmrTimer2(form, "tmrTimer2", 25, true, ui::onTimer(form, &KavoCalc::tmrTimer2_Timer))
{
    const ui::Font& window = design::WindowFont;
    const ui::Font digits = arial(18, true);

    // Top rows and the angle frame.
    key(cmdCopy, window, KeyGrey, tip::Copy);
    key(cmdPaste, window, KeyGrey, tip::Paste);
    key(cmdOpenP, digits, KeyGrey, tip::OpenP);
    txtKwal.setFont(arial(9.75, true));
    txtKwal.setToolTipText(tip::Kwal);
    txtKwal.setAlignment(ui::Alignment::Center);
    txtKwal.setBorderStyle(0);  // a bare count on the "(" key
    txtKwal.setEnabled(false);
    key(cmdCloseP, digits, KeyGrey, tip::CloseP);
    cmdCloseP.setEnabled(false);
    Readout.setFont(arial(18));
    Readout.setForeColor(0x008000);
    Readout.setBackColor(ui::colors::White);
    Readout.setAlignment(ui::Alignment::Right);
    Readout.setBorderStyle(1);
    Readout.setToolTipText(tip::Readout);
    key(cmdExp, arial(15.75), KeyGrey, tip::Exp);
    key(cmdHyp, sansSerif(12, true), KeyGrey, tip::Hyp);
    key(cmdArc, sansSerif(12, true), KeyGrey, tip::Arc);
    frameRD.setFont(window);
    frameRD.setBorderStyle(0);  // no caption: only its keys show
    key(cmdDeg, window, palette::UnitOn, tip::Deg);
    key(cmdRad, window, KeyGrey, tip::Rad);
    key(cmdRaDeg, window, KeyGrey, tip::RaDeg);
    cmdDeg.setChecked(true);  // as its colour shows

    // Memory frame.
    frameMem.setFont(window);
    frameMem.setBorderStyle(1);
    for (ui::Label* heading : {&lblMMplus, &lblMMrecall, &lblMMminus}) {
        heading->setFont(arial(9.75, true));
        heading->setAlignment(ui::Alignment::Center);
        heading->setTransparent(true);
    }
    scrMem.setMin(29);  // the top end shows the highest memories
    scrMem.setMax(0);
    scrMem.setSmallChange(1);
    scrMem.setLargeChange(4);
    scrMem.setValue(0);
    plainKey(cmdCoverScroll, window, "");
    cmdCoverScroll.setTabStop(false);
    key(MMMclear, arial(9.75, true), KeyGrey, tip::MMMclear);
    placeholder(MMMin, frameMem, "MMMin");
    placeholder(MMMout, frameMem, "MMMout");
    placeholder(MMMsub, frameMem, "MMMsub");
    for (int i = 1; i <= 4; ++i) {
        key(MMMin.add(frameMem, "MMMin", ui::Rect{30, memoryRowTop(i), 480, MemoryRowHeight}, std::to_string(i), i,
                      ui::destroysWork),  // it adds the display to what the memory holds
            window, memoryRowColor(i), tip::MMMin);
    }
    for (int i = 1; i <= 4; ++i)
        plainKey(MMMout.add(frameMem, "MMMout", ui::Rect{525, memoryRowTop(i), 1485, MemoryRowHeight},
                            caption::MemoryValue, i),
                 arial(12, true), tip::MMMout);
    for (int i = 1; i <= 4; ++i)
        key(MMMsub.add(frameMem, "MMMsub", ui::Rect{2025, memoryRowTop(i), 480, MemoryRowHeight}, caption::MemoryClear,
                       i, ui::destroysWork),
            arial(14.25, true), memoryRowColor(i), tip::MMMsub);

    // Digits and operators.
    for (int i = 0; i <= 9; ++i) {
        const DigitKey& d = Digits[static_cast<size_t>(i)];
        key(Number.add(form, "Number", d.rect, std::to_string(i), i), digits, SysActiveBorder, d.tip);
    }
    for (int i = 0; i <= 11; ++i) {
        const OperatorKey& o = Operators[static_cast<size_t>(i)];
        ui::Button& b =
            Operator.add(form, "Operator", o.rect, o.caption, i, ui::onClick(form, &KavoCalc::Operator_Click));
        key(b, o.arithmetic ? digits : window, KeyGrey, o.tip, o.picture);
        b.setShownName(o.spoken);
    }
    key(Sign, arial(20.25), SysActiveBorder, tip::Sign);
    key(cmdDeci, ui::Font{"Courier New", 27.75, true}, SysActiveBorder, tip::Point);

    // Function keys.
    key(Cancel, window, KeyGrey, tip::CA);
    key(cmdBack, window, KeyGrey, tip::Back);
    key(Expo, window, KeyGrey, tip::Expo, picture::ExpX);
    Expo.setShownName(spoken::Expo);
    key(NatLog, arial(15.75), KeyGrey, tip::NatLog);
    key(exp10, window, KeyGrey, tip::Exp10, picture::TenPowX);
    exp10.setShownName(spoken::Exp10);
    key(Loga, arial(15.75), KeyGrey, tip::Loga);
    key(nFac, arial(15.75), KeyGrey, tip::Factorial);
    key(Ttan, arial(15.75), KeyGrey, tip::Tan);
    key(Ccos, arial(15.75), KeyGrey, tip::Cos);
    key(SSin, arial(15.75), KeyGrey, tip::Sin);
    key(Cotan, arial(12), SysScrollBars, tip::Ctn);
    key(Secant, arial(12), SysScrollBars, tip::Sec);
    key(Cosec, arial(12), SysScrollBars, tip::Csc);
    key(Cubi, window, KeyGrey, tip::Cube, picture::Cube);
    Cubi.setShownName(spoken::Cube);
    key(CuR, window, KeyGrey, tip::CubeRoot, picture::CubeRoot);
    CuR.setShownName(spoken::CubeRoot);
    key(Squar, window, KeyGrey, tip::Square, picture::Square);
    Squar.setShownName(spoken::Square);
    key(SqRt, window, KeyGrey, tip::SquareRoot, picture::SquareRoot);
    SqRt.setShownName(spoken::SquareRoot);
    key(Percent, window, KeyGrey, tip::Percent);
    key(cmdT, window, 0x00CCFF, tip::T);
    cmdT.setEnabled(false);
    key(Pipi, window, KeyGrey, tip::Pi);
    key(Rever, window, KeyGrey, tip::Reciprocal);
    key(cmdArea, window, KeyGrey, tip::Area, picture::Area);
    cmdArea.setShownName(spoken::Area);
    key(cmdPrint, window, KeyGrey, tip::Print);

    // Review bar, formula line and the slide-rule cover.
    ScrForm.setMin(0);
    ScrForm.setMax(33);
    ScrForm.setSmallChange(1);
    ScrForm.setLargeChange(1);  // one entry shows at a time
    ScrForm.setValue(0);
    txtScroll.setFont(arial(9.75, true));
    txtScroll.setAlignment(ui::Alignment::Center);
    txtScroll.setBorderStyle(0);  // a bare count on the review bar
    txtScroll.setEnabled(false);
    lblFormula.setFont(window);
    lblFormula.setBackColor(ui::colors::White);
    lblFormula.setBorderStyle(1);
    lblFormula.setToolTipText(tip::Formula);
    lblFormula.setKeepsEndInView(true);  // the keys just typed
    frameSlide.setFont(window);
    frameSlide.setBorderStyle(0);  // flat: the slide rule fills it
    frameSlide.setBackColor(SysWindowBackground);
    frameSlide.setToolTipText(tip::Slide);
    for (ui::Image* image : {&imgSbody, &imgSlide, &imgLine})
        image->setToolTipText(tip::Slide);

    // Number views and the row at Top 4800.
    key(cmdFract, sansSerif(9.75, true), SysActiveBorder, tip::Fract);
    cmdFract.setEnabled(false);
    key(cmdOctal, arial(11.25, true, true), KeyGrey, tip::Octal);
    // The keys that show a mode by their colour tell it as a state as well (KavoCalc::showModes).
    // The view keys light nothing and a press never turns their view off (it shows the other
    // one): they are plain keys, the view heard on its line.
    for (ui::Button* mode : {&cmdHyp, &cmdArc, &cmdDeg, &cmdRad})
        mode->setCheckable(true);
    cmdDeg.setOneOfGroup(true);
    cmdRad.setOneOfGroup(true);
    cmdOctal.setEnabled(false);
    lblRead2.setFont(sansSerif(13.5, true));
    lblRead2.setForeColor(ui::colors::Black);
    lblRead2.setBackColor(0xA5D7FF);
    lblRead2.setAlignment(ui::Alignment::Right);
    lblRead2.setBorderStyle(1);
    lblRead2.setWordWrap(false);  // one line, as wide as its text
    lblRead2.setAutoSize(true);
    lblRead2.setVisible(false);
    key(cmdGraph, arial(11, true), KeyGrey, tip::Graph);
    key(cmdAssist, arial(12, true, true), 0xFFC7C7, tip::Assist);
    key(cmdTeqn, arial(14), KeyGrey, tip::Eqn);

    // Below the visible part.
    key(cmdPythaPlus, window, KeyGrey, tip::PythaPlus, picture::PythaPlus);
    cmdPythaPlus.setShownName(spoken::PythaPlus);
    key(cmdPythaOne, window, KeyGrey, tip::PythaOne, picture::PythaOne);
    cmdPythaOne.setShownName(spoken::PythaOne);
    key(CancelEntry, window, KeyGrey, tip::CE);
    key(cmdDelete, sansSerif(13.5, false), KeyGrey, tip::Del);
    cmdDelete.setEnabled(false);
    key(cmdHyp2, window, KeyGrey, "");
    key(cmdArc2, window, KeyGrey, "");
    plainKey(cmdPasteX, window, "");
    cmdPasteX.setTabStop(false);
    txtCopy.setFont(window);
    txtCopy.setBorderStyle(1);
    txtCopy.setTabStop(false);
    key(cmdGoCalc, ui::Font{"Arial Narrow", 9.75, true}, KeyGrey, tip::Graph);
    oleHelp.setBackColor(ui::colors::White);
    // The cover's slide is for the user at the calculator: behind another window it rests.
    tmrTimer2.runOnlyWhileActive();
}

KavoCalcLayout::KavoCalcLayout(KavoCalc& form)
    : KavoCalcControls(form), EquationPanelControls(form), AssistControls(form), GraphPageControls(form)
{
    // Tab order: reading order of the keypad, then the panels, the graph page (the page itself
    // first: a key of the keypad it covers hands the focus on to it) and what lies below the
    // visible part.
    ui::Control* const tabOrder[] = {
        &cmdCopy, &cmdPaste, &cmdOpenP, &txtKwal, &cmdCloseP, &cmdExp, &Operator[7], &Operator[11], &cmdHyp,
        &cmdArc, &cmdDeg, &cmdRad, &cmdRaDeg,
        &MMMin[4], &MMMout[4], &MMMsub[4], &MMMin[3], &MMMout[3], &MMMsub[3], &MMMin[2], &MMMout[2], &MMMsub[2],
        &MMMin[1], &MMMout[1], &MMMsub[1], &scrMem, &cmdCoverScroll, &MMMclear,
        &Number[7], &Number[8], &Number[9], &Cancel, &cmdBack, &Expo, &NatLog, &Ttan, &Cotan,
        &Number[4], &Number[5], &Number[6], &Operator[3], &Operator[4], &exp10, &Loga, &Ccos, &Secant, &nFac,
        &Number[1], &Number[2], &Number[3], &Operator[0], &Operator[1], &Cubi, &CuR, &SSin, &Cosec, &Operator[6],
        &Sign, &Number[0], &cmdDeci, &Operator[2], &Percent, &cmdT, &Squar, &SqRt, &Pipi, &Operator[5],
        &ScrForm, &txtScroll, &Rever, &Operator[8], &cmdArea, &cmdPrint,
        &cmdOctal, &cmdFract, &cmdGraph, &cmdAssist, &cmdTeqn,
        &cmdTform, &cmdTvalue, &cmdTcalcu, &cmdTsolve,
        &cmdSlope, &cmdIntegral, &cmdLength, &cmdXCyl, &cmdYCol, &cmdXsurf, &cmdYsurf, &cmdMinMax, &cmdVaskMode,
        &cmdVaskMode2, &cmdExitAssist,
        &picGraph, &cmdExitGraph, &cmdZoomPlus, &cmdZoomMinus, &cmdYaxLeft, &cmdYaxRite, &cmdGoDemo, &cmdGraPrint,
        &cmdPrior, &cmdGoNext,
        &cmdPythaPlus, &txtCopy, &cmdPasteX, &cmdDelete, &CancelEntry, &cmdHyp2, &cmdArc2, &Operator[10],
        &Operator[9], &cmdPythaOne, &cmdGoCalc, &oleHelp,
    };
    int index = 0;
    for (ui::Control* c : tabOrder)
        c->setTabIndex(index++);
}

}  // namespace calc
