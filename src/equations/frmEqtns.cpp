// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equations/frmEqtns.h"

#include <algorithm>
#include <cmath>

#include "equations/shown.h"
#include "numeric/numeric.h"
#include "shell/placement.h"

namespace equations {

namespace {

namespace text {
constexpr const char* Window = "  Kavo   Equation ";
constexpr const char* NumberOnly = " Please Enter Number Only ! ";
constexpr const char* TooManyDecimals = " Sorry! Upto  0.000 000 1 ,  No Lower Numer. ";
constexpr const char* TooLong = " Sorry!  Too  Long / Big  ... ";
constexpr const char* ErrorTitle = "Vantorel";
constexpr const char* WholeFormat = "##0";
constexpr const char* FractionFormat = "##0.#######";
}  // namespace text

// What each kind shows: its title, the connecting captions and the answer captions.
struct KindLayout {
    const char* title;
    int lastBox;  // boxes 1 to lastBox are shown, but for kind 3 only 1 to 3 and 5 to 7
    const char* ccc1;
    const char* ccc2;
    const char* ccc3;
    int ccc3Left;
    const char* ccc4;
    const char* ccc6;
    const char* exponent13;  // nullptr: hidden
    const char* exponent14;
    int box3Left;
    int box4Left;  // 0: not moved
    const char* abs[4];
};

const KindLayout Layouts[5] = {
    {},
    {" Quadratic  Equation ", 3, " X   +", "  X  +", "  =  0", 4920, "", "", "2", nullptr, 3720, 0,
     {" X1", " X2", "Note", "Note"}},
    {" 3rd-degree Polynomial (Cubic) Equation ", 4, " X   +", " X   +", "X +", 4890, "=0", "", "3", "2", 3640, 5260,
     {" X1", " X2", " X3", "Note"}},
    {"2-unknown 1st-degree Simultaneous Eq.", 7, " X  +", "Y =", "", 4920, "", "Y =", nullptr, nullptr, 3720, 0,
     {" X", " Y", "Note", "Note"}},
    {"3-unknown 1st-degree Simultaneous Eq.", 12, " X  +", " Y  +", " Z  = ", 4920, "", " Y  +", nullptr, nullptr,
     3720, 5520, {" X", " Y", " Z", "Note"}},
};

// The kind buttons show the general form of their equation.
const char* const KindForms[5] = {"", "aX² + bX + c = 0", "aX³ + bX² + cX + d = 0", "a₁X + b₁Y = c₁\na₂X + b₂Y = c₂",
                                  "a₁X + b₁Y + c₁Z = d₁\na₂X + ...  (3 rows)"};

const char* const RowSubscripts[3] = {"₁", "₂", "₃"};

constexpr ui::Color BoxBack = 0xC0FFFF;
constexpr ui::Color BoxLeft = ui::rgb(255, 255, 200);
constexpr ui::Color Grey = 0xC0C0C0;
constexpr ui::Color RowColor[4] = {0, 0x0000FF, 0xFF0000, 0x008000};
constexpr ui::Color SelectedLook = 0xE0FFFF;
constexpr ui::Color GuideGreen = 0x008000;

bool shownInKind(int kind, int box)
{
    if (kind == 3)
        return (box >= 1 && box <= 3) || (box >= 5 && box <= 7);
    return box >= 1 && box <= Layouts[kind].lastBox;
}

ui::Font sansSerif(double size, bool bold = false) { return {"MS Sans Serif", size, bold}; }

// The decimal places of a number's text, every digit counted (0 for a whole number).
int decimalPlaces(const std::string& text)
{
    std::optional<numeric::DecimalDigits> d = numeric::scanNumber(text, numeric::ScanMode::Full);
    if (!d)
        return 0;
    d->trim();
    return std::max(0, static_cast<int>(d->digits.size()) - d->exponent);
}

}  // namespace

frmEqtns::frmEqtns(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(text::Window);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(7080, 6900);
    KeyPreview = true;
    cmdExit.setCancel(true);
    for (ui::Frame* f : {&fmSelect, &fmData, &fmAns})
        f->setBackColor(Grey);

    const ui::Rect kindRects[5] = {
        {}, {240, 300, 2655, 525}, {3120, 300, 3495, 525}, {240, 960, 2655, 855}, {3120, 960, 3495, 855}};
    // One handler for the whole array; it ignores the placeholder.
    auto& none = optEqn.add(fmSelect, "optEqn", ui::Rect{}, "", 0, ui::onClick(*this, &frmEqtns::optEqn_Click));
    none.setVisible(false);
    none.setEnabled(false);
    none.setTabStop(false);
    for (int kind = 1; kind <= 4; ++kind) {
        auto& option = optEqn.add(fmSelect, "optEqn", kindRects[kind], KindForms[kind], kind,
                                  ui::onClick(*this, &frmEqtns::optEqn_Click));
        option.setGraphical(true);
        option.setFont(sansSerif(12, true));
        option.setTabIndex(15 + kind);
    }
    // The chosen kind is the option itself, checked and in its selected colour, so that Tab
    // reaches it and a screen reader hears it chosen.
    showChosenKind(1);
    optEqn[1].setToolTipText(" including  aX + b = 0 ");
    txtCompex.setBorderStyle(0);
    txtCompex.setBackColor(Grey);
    txtCompex.setLocked(true);
    txtCompex.setTabIndex(20);

    const int columns[4] = {120, 1920, 3720, 5520};
    const int rows[3] = {360, 840, 1320};
    const char* const tips[14] = {"",      "  a  ", "  b  ", "  c  ", "  d  ", "", "", "",
                                  "  h  ", "  i  ", "  j  ", "  k  ", "  L  ", ""};
    for (int n = 0; n <= 13; ++n) {
        const bool inGrid = n >= 1 && n <= 12;
        const ui::Rect r = inGrid ? ui::Rect{columns[(n - 1) % 4], rows[(n - 1) / 4], 1215, 375}
                                  : ui::Rect{7080, n == 0 ? 240 : 1320, 1215, 375};
        auto& box = txtBBB.add(fmData, "txtBBB", r, "", n);
        box.attach(ui::onGotFocus(*this, &frmEqtns::txtBBB_GotFocus),
                   ui::onLostFocus(*this, &frmEqtns::txtBBB_LostFocus),
                   ui::onKeyPress(*this, &frmEqtns::txtBBB_KeyPress));
        box.setAlignment(ui::Alignment::Right);
        box.setFont(sansSerif(12));
        box.setBackColor(BoxBack);
        box.setToolTipText(tips[n]);
        box.setTabIndex(inGrid ? n - 1 : 30 + n);
        if (!inGrid) {
            box.setVisible(false);
            box.setTabStop(false);
        }
    }

    struct Connector {
        int left, top;
        const char* caption;
    };
    const Connector connectors[15] = {
        {},
        {1320, 480, ""},        {3120, 480, ""},        {4920, 480, ""},         {6530, 480, ""},
        {1320, 960, " X  +"},   {3120, 960, " Y  +"},   {4920, 960, "  Z  = "},  {6360, 960, ""},
        {1320, 1440, " X  +"},  {3120, 1440, " Y  +"},  {4920, 1440, "  Z  = "}, {7800, 960, ""},
        {1500, 360, "2"},       {3300, 360, "2"},
    };
    auto& noLabel = lblCCC.add(fmData, "lblCCC", ui::Rect{}, "", 0);
    noLabel.setVisible(false);
    for (int n = 1; n <= 14; ++n) {
        const Connector& c = connectors[n];
        const bool exponent = n >= 13;
        // The last column ends at the frame's edge (the empty twelfth lies beyond it).
        const int width = exponent ? 195 : std::clamp(6795 - c.left, 0, 600);
        auto& label = lblCCC.add(fmData, "lblCCC", ui::Rect{c.left, c.top, width, exponent ? 255 : 300}, c.caption, n);
        label.setTransparent(true);
        label.setWordWrap(false);
        label.setFont(sansSerif(9.75, true));
        label.setForeColor(exponent ? RowColor[1] : RowColor[(n - 1) / 4 + 1]);
    }
    lblCCC[14].setVisible(false);

    for (int i = 0; i <= 3; ++i) {
        const int top = 360 + 480 * i;
        auto& caption = lblABS.add(fmAns, "lblABS", ui::Rect{120, top, 555, 375}, Layouts[1].abs[i], i);
        caption.setTransparent(true);
        caption.setFont(sansSerif(9.75, true));
        auto& answer = lblAns.add(fmAns, "lblAns", ui::Rect{720, top, 4395, 375}, "", i);
        answer.setBorderStyle(1);
        answer.setFont(sansSerif(12));
        answer.setBackColor(ui::colors::WindowBackground);
        answer.setWordWrap(false);
        answer.attach(ui::resultNamedBy(caption));  // the answers and the verdict line
    }
    lblAns[3].setForeColor(0x0000FF);

    const struct {
        ui::Button* button;
        const char* tip;
    } buttons[] = {{&cmdCalc, " Solve equation "},
                   {&cmdGraph, " Show Graph "},
                   {&cmdDel, " Delete inputted coefficient data "},
                   {&cmdExit, " Close Equations "}};
    int tab = 12;
    for (const auto& b : buttons) {
        b.button->setFont(sansSerif(12, true));
        b.button->setToolTipText(b.tip);
        b.button->setTabIndex(tab++);
    }

    picGraph.setBorderStyle(0);
    picGraph.setBackColor(Grey);
    picGraph.setVisible(false);
    for (int i = 0; i <= 3; ++i) {
        const int tops[4] = {6120, 5100, 5400, 5700};
        auto& line = lblFx.add(picGraph, "lblFx", ui::Rect{120, tops[i], 5400, 255}, "", i);
        line.setTransparent(true);
        line.setWordWrap(false);
        line.setFont(sansSerif(9.75));
        line.setAutoSize(i == 0);
        line.setVisible(false);
    }
    lblZZ.setAutoSize(true);
    lblZZ.setTransparent(true);
    lblZZ.setFont(sansSerif(9.75, true));
    lblZZ.setVisible(false);
    designGraphPanel();
    attachOffers();
}

void frmEqtns::designGraphPanel()
{
    lineY1.setBorderColor(GuideGreen);
    lineY1.setBorderStyle(ui::lineStyle::DashDot);
    lineX1.setBorderStyle(ui::lineStyle::Dot);
    lineX1.setVisible(false);
    lblX1.setVisible(false);
    lblY1.setForeColor(GuideGreen);
    for (ui::Label* label : {&lblY1, &lblX1, &lblX, &lblY}) {
        label->setTransparent(true);
        label->setWordWrap(false);
        label->setFont(sansSerif(9.75));
    }
    lblY1.setAutoSize(true);
    lblX1.setAutoSize(true);
    lblX.setAlignment(ui::Alignment::Center);
    lblY.setAlignment(ui::Alignment::Center);

    const struct {
        const char* caption;
        ui::Rect rect;
        ui::Font font;
    } zoom[6] = {
        {"Zoom +", {5640, 120, 1095, 375}, sansSerif(12, true)}, {"Zoom -", {5640, 600, 1095, 375}, sansSerif(12, true)},
        {"^", {6000, 1080, 375, 495}, sansSerif(18)},            {">", {6390, 1200, 340, 375}, sansSerif(12, true)},
        {"V", {6000, 1380, 375, 375}, sansSerif(8.25, true)},    {"<", {5640, 1200, 340, 375}, sansSerif(12, true)},
    };
    for (int i = 0; i <= 5; ++i) {
        auto& button = cmdZoom.add(picGraph, "cmdZoom", zoom[i].rect, zoom[i].caption, i,
                                   ui::onClick(*this, &frmEqtns::cmdZoom_Click));
        button.setFont(zoom[i].font);
        button.setTabIndex(63 + i);
    }
    for (ui::Button* b : {&cmdPrint, &cmdReturn}) {
        b->setFont(sansSerif(12, true));
        b->setToolTipText(" Return to front ");
    }
}

void frmEqtns::Form_Load()
{
    shell::placeBelowLauncher(*this);
    picGraph.setVisible(false);
    EqnKind = 1;
    lblAns[3].setCaption(Layouts[1].title);
    for (int n = 4; n <= 12; ++n) {
        txtBBB[n].setVisible(false);
        lblCCC[n].setVisible(false);
    }
    lblCCC[1].setCaption(Layouts[1].ccc1);
    lblCCC[2].setCaption(Layouts[1].ccc2);
    lblCCC[3].setCaption(Layouts[1].ccc3);
    nameCoefficients(1);
    for (int n = 1; n <= 12; ++n) {
        Coef[n] = 0;
        txtBBB[n].setText("");
        txtBBB[n].setHeight(375);
    }
    RootFormat = "###,###,##0.###########";
    BigValueFormat = "#####0.0";
    ValueFormat = "####0.#####";
    PadFormat = "@@@@@@@@@";
}

void frmEqtns::optEqn_Click(int Index)
{
    if (Index < 1 || Index > 4 || Index == EqnKind)
        return;
    clearAnswers();
    clearCoefficients();
    lblZZ.setVisible(false);
    EqnKind = Index;
    showChosenKind(Index);
    applyLayout(Index);
    for (LoopIndex = 0; LoopIndex <= 2; ++LoopIndex)
        lblAns[LoopIndex].setCaption("");
    txtBBB[1].SetFocus();
}

void frmEqtns::showChosenKind(int kind)
{
    for (int k = 1; k <= 4; ++k)
        optEqn[k].setBackColor(k == kind ? SelectedLook : ui::colors::ButtonFace);
    optEqn[kind].setValue(true);  // raises Click, which does nothing for the chosen kind
}

// The note opens the calculator from the keyboard as a click does.
void frmEqtns::txtCompex_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return && KeyAscii != ui::keys::Space)
        return;
    KeyAscii = 0;
    txtCompex_Click();
}

// A coefficient is heard as the kind's form writes it: a, b, c, d along a row, and with the
// row's number below it where there are rows.
void frmEqtns::nameCoefficients(int kind)
{
    for (int n = 1; n <= 12; ++n) {
        std::string letter(1, "abcd"[(n - 1) % 4]);
        if (kind >= 3)
            letter += RowSubscripts[(n - 1) / 4];
        txtBBB[n].setShownName(letter);
    }
}

void frmEqtns::applyLayout(int kind)
{
    const KindLayout& l = Layouts[kind];
    lblAns[3].setCaption(l.title);
    for (int n = 1; n <= 12; ++n) {
        const bool shown = shownInKind(kind, n);
        txtBBB[n].setVisible(shown);
        lblCCC[n].setVisible(shown);
    }
    lblCCC[1].setCaption(l.ccc1);
    lblCCC[2].setCaption(l.ccc2);
    lblCCC[3].setCaption(l.ccc3);
    lblCCC[3].setLeft(l.ccc3Left);
    lblCCC[4].setCaption(l.ccc4);
    if (kind >= 3)
        lblCCC[6].setCaption(l.ccc6);
    lblCCC[7].setVisible(kind == 4);
    lblCCC[13].setVisible(l.exponent13 != nullptr);
    if (l.exponent13)
        lblCCC[13].setCaption(l.exponent13);
    lblCCC[14].setVisible(l.exponent14 != nullptr);
    if (l.exponent14)
        lblCCC[14].setCaption(l.exponent14);
    nameCoefficients(kind);
    txtBBB[3].setLeft(l.box3Left);
    if (l.box4Left)
        txtBBB[4].setLeft(l.box4Left);
    for (int i = 0; i <= 3; ++i)
        lblABS[i].setCaption(l.abs[i]);
    // A connector with nothing to show ends its row: hidden, so that no one hears an empty label.
    for (int n = 1; n <= 12; ++n)
        if (lblCCC[n].Caption().empty())
            lblCCC[n].setVisible(false);
}

void frmEqtns::clearAnswers()
{
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex)
        lblAns[LoopIndex].setCaption("");
}

void frmEqtns::clearCoefficients()
{
    for (int n = 1; n <= 12; ++n) {
        txtBBB[n].setText("");
        Coef[n] = 0;
    }
}

bool frmEqtns::boxVisible(int Index) const
{
    return Index >= 0 && Index <= 13 && txtBBB[Index].Visible();
}

void frmEqtns::txtBBB_GotFocus(int Index)
{
    CurrentRow = Index;
    OldCoef = Coef[Index];
    txtBBB[Index].setBackColor(ui::colors::White);
}

void frmEqtns::txtBBB_LostFocus(int Index)
{
    ui::TextBox& box = txtBBB[Index];
    box.setBackColor(BoxLeft);
    const std::string typed = box.Text();
    if (typed.empty()) {
        Coef[Index] = 0;
        box.setText("0");
    } else {
        if (!numeric::IsNumeric(typed))
            return refuse(Index, text::NumberOnly);
        // The places are counted on the number as typed: the exact decimal would round 1E-29
        // to 0, which is not the number the solver would use.
        if (decimalPlaces(typed) > 7)
            return refuse(Index, text::TooManyDecimals);
        // A number beyond the exact decimal's range is too big as well.
        const std::optional<numeric::Decimal> exact = numeric::CDec(typed);
        if (!exact || typed.size() > 9 || *exact >= numeric::Decimal(100000000))
            return refuse(Index, text::TooLong);
        Coef[Index] = unsignedZero(numeric::CDbl(typed).value_or(0.0));
        const double value = Coef[Index];
        box.setText(numeric::Format(value, value == std::floor(value) ? text::WholeFormat : text::FractionFormat));
    }
    if (Coef[Index] != OldCoef)
        clearAnswers();
}

// A refused entry: the box empties, its coefficient is 0 and the user types again there.
void frmEqtns::refuse(int Index, const char* message)
{
    ui::TextBox& box = txtBBB[Index];
    box.setBackColor(ui::colors::White);
    MsgBox(message, ui::MsgIcon::Exclamation, text::ErrorTitle);
    box.setText("");
    Coef[Index] = 0;
    box.SetFocus();
}

void frmEqtns::txtBBB_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    txtBBB[Index].setBackColor(BoxLeft);
    if (CurrentRow > 0 && CurrentRow < 12)
        moveDown();
    else
        cmdCalc.SetFocus();
}

void frmEqtns::moveTo(int row)
{
    CurrentRow = row;
    txtBBB[row].SetFocus();
}

void frmEqtns::moveDown()
{
    if (boxVisible(CurrentRow + 1))
        moveTo(CurrentRow + 1);
    else if (EqnKind == 3 && CurrentRow == 3)
        moveTo(5);
    else
        cmdCalc.SetFocus();
}

void frmEqtns::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::keys::Up && CurrentRow > 1 && CurrentRow < 13) {
        if (boxVisible(CurrentRow - 1))
            moveTo(CurrentRow - 1);
        else if (EqnKind == 3 && CurrentRow == 5)
            moveTo(3);
        else
            moveTo(1);
    } else if (KeyCode == ui::keys::Down && CurrentRow > 0 && CurrentRow < 12) {
        moveDown();
    }
}

void frmEqtns::PubClear()
{
    clearCoefficients();
    clearAnswers();
    txtBBB[1].SetFocus();
}

void frmEqtns::cmdDel_Click()
{
    PubClear();
}

void frmEqtns::cmdExit_Click()
{
    Unload();
}

}  // namespace equations
