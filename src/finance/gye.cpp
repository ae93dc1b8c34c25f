// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/gye.h"

#include <cmath>
#include <utility>

#include "finance/framework.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/numeric.h"
#include "print/logo.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
const std::string Window = "  Mutual Financing  (Gye) , Proportional Distribution" + std::string(26, ' ') + "계 ";
constexpr const char* Notes[] = {"", "1. Every Number receives same Amount.", "2. Every Number pays constant Payment.",
                                 "3. Receivers pay also when receiving. "};
constexpr const char* NumberOnly = " Please Enter Number Only ! ";
constexpr const char* NoFraction = " Sorry!  No Decimal Fraction. ";
constexpr const char* TooBig = " Sorry!  Too  Long/Big  ... ";
constexpr const char* Members = " Sorry!  2 - 24 ";
constexpr const char* RateRange = " Sorry!  ( Rate = 1 - 100 % ) ";
constexpr const char* LeaveTitle = "   Vantorel  ";
constexpr const char* RangeTitle = "  Vantorel  ";
constexpr const char* EnterTitle = " Vantorel ";
constexpr const char* PrintQuestion = " Print out ??? ";
constexpr const char* QuestionTitle = " Vantorel";
}  // namespace caption

constexpr ui::Color Pink = 0xFFD0D0;
constexpr ui::Color LightYellow = 0xCCFFFF;  // RGB(255, 255, 204)
constexpr ui::Color NoteText = 0xC00000;
constexpr int Rows = 12;                     // parts in a column

numeric::Decimal dec(int v) { return numeric::Decimal(v); }

}  // namespace

ui::Rect frmGye::partRect(int k)
{
    if (k == 0)
        return {6480, 4875, 2040, 405};
    const int column = (k - 1) / Rows, row = (k - 1) % Rows;
    return {4260 + column * 2220, 450 + row * 345, 2040, 315};
}

frmGye::frmGye(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(caption::Window);
    cmdExit.setCancel(true);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(8700, 5490);

    const char* inputCaptions[] = {"Amount  ", "Total Number", "Annual P. Rate "};
    for (int i = 0; i < 3; ++i)
        lblBBB.add(fraData, "lblBBB", ui::Rect{120, 420 + 540 * i, 1380, 300}, inputCaptions[i], i);
    lblBBB.add(*this, "lblBBB", ui::Rect{4260, 60, 4260, 300}, "Each Proportinal Payment", 3);
    lblBBB.add(*this, "lblBBB", ui::Rect{4260, 4935, 2100, 300}, "Total Payment", 4);
    for (int i = 0; i <= 4; ++i) {
        const ui::Rect r = i >= 1 && i <= 3 ? ui::Rect{1560, 360 + 540 * (i - 1), 1620, 405} : ui::Rect{1560, 1980, 60, 60};
        ui::TextBox& box = txtBBB.add(fraData, "txtBBB", r, "", i, ui::onGotFocus(*this, &frmGye::txtBBB_GotFocus),
                                      ui::onLostFocus(*this, &frmGye::txtBBB_LostFocus),
                                      ui::onKeyPress(*this, &frmGye::txtBBB_KeyPress));
        box.setFont(arial(13.5, true));
        box.setAlignment(ui::Alignment::Right);
        box.setBackColor(LightYellow);
        box.setVisible(i >= 1 && i <= 3);
        box.setTabStop(i >= 1 && i <= 3);
        box.setTabIndex(i >= 1 && i <= 3 ? i - 1 : 100 + i);
        box.setErasesOnEntry(true);  // its GotFocus clears the parts
    }
    for (int i = 0; i <= 3; ++i) {
        const ui::Rect r = i > 0 ? ui::Rect{60, 300 + 330 * (i - 1), 3780, 285} : ui::Rect{120, 300, 60, 60};
        ui::Label& note = lblCondi.add(fraCondi, "lblCondi", r, "Label1", i);
        note.setForeColor(NoteText);
        note.setFont(arial(9.75));
        note.setWordWrap(false);
        note.setAutoSize(true);
        note.setVisible(i > 0);
    }
    for (int k = 0; k <= 24; ++k) {
        ui::Label& part = lblAAA.add(*this, "lblAAA", partRect(k), "", k);
        part.setAlignment(ui::Alignment::Right);
        part.setBorderStyle(1);
        part.setBackColor(Pink);
        part.setFont(arial(k == 0 ? 13.5 : 12, true));
        // Heard by the caption over the parts and the part's number, the total by its own.
        part.setShownName(k == 0 ? lblBBB[4].Caption() : lblBBB[3].Caption() + " " + std::to_string(k));
    }
    lblAAA[0].attach(ui::resultNamedBy(lblBBB[4]));
    // The tags stand in front of their parts, at the left end.
    for (int k = 0; k <= 24; ++k) {
        const ui::Rect p = partRect(k);
        const std::string tag = k >= 10 || k == 0 ? std::to_string(k) : " " + std::to_string(k);
        ui::TextBox& t = txtMonth.add(*this, "txtMonth", ui::Rect{p.Left + 30, p.Top + 30, 375, p.Height - 60}, tag, k);
        t.setEnabled(false);
        t.setBorderStyle(0);
        t.setAlignment(ui::Alignment::Center);
        t.setFont(arial(9.75));
        t.setBackColor(Pink);
        t.setVisible(false);
        t.setTabStop(false);
    }

    fraData.setBackColor(Pink);
    fraData.setFont(arial(9.75, true));
    Frame1.setBackColor(Pink);
    for (ui::Label* l : {&lblBBB[0], &lblBBB[1], &lblBBB[2], &Label1}) {
        l->setFont(arial(10, true));
        l->setTransparent(true);
        l->setWordWrap(false);
    }
    lblBBB[0].setAlignment(ui::Alignment::Right);
    lblBBB[1].setAlignment(ui::Alignment::Right);
    lblBBB[2].setAlignment(ui::Alignment::Right);
    for (int i : {3, 4})
        lblBBB[static_cast<size_t>(i)].setFont(arial(11, true));
    for (ui::Button* b : {&cmdCalc, &cmdDelete, &cmdPrint, &cmdExit})
        b->setFont(arial(10, true));
    int tab = 3;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdCalc, &cmdDelete, &cmdPrint, &cmdExit})
        c->setTabIndex(tab++);

    const auto parts = offerTable([this] { return partsTable(); },
                                  {&txtBBB[1], &txtBBB[2], &txtBBB[3], &lblBBB[3], &lblBBB[4], &cmdCalc, &cmdPrint});
    for (size_t k = 0; k <= 24; ++k) {
        lblAAA[k].setOffer(parts);
        txtMonth[k].setOffer(parts);
    }
}

void frmGye::Form_Load()
{
    shell::placeBelowLauncher(*this);
    for (int i = 1; i <= 3; ++i)
        lblCondi[static_cast<size_t>(i)].setCaption(caption::Notes[i]);
    FmtCount = "###,##0";
    FmtRate = "###,##0.######";
    FmtZero = "###,##0.";
    PubDelete();
}

void frmGye::PubClear()
{
    for (int k = 0; k <= 24; ++k) {
        lblAAA[static_cast<size_t>(k)].setCaption("");
        GyePart[static_cast<size_t>(k)] = 0;
        GyeRemainder[static_cast<size_t>(k)] = 0;
        txtMonth[static_cast<size_t>(k)].setVisible(false);
    }
}

void frmGye::PubDelete()
{
    for (size_t k = 1; k <= 3; ++k) {
        GyeInput[k] = 0;
        txtBBB[k].setText("");
    }
    PubClear();
}

void frmGye::PubCheckSpace(const std::string& text)
{
    OnlySpaces = 0;
    if (!text.empty() && text.size() <= 6 && text.find_first_not_of(' ') == std::string::npos)
        OnlySpaces = -1;
}

void frmGye::pasteUnanswered(ui::TextBox&)
{
    refuse(caption::NumberOnly, caption::EnterTitle);
}

void frmGye::refuse(const char* text, const char* title)
{
    MsgBox(text, ui::MsgIcon::Exclamation, title);
}

void frmGye::txtBBB_GotFocus(int Index)
{
    ui::TextBox& box = txtBBB[static_cast<size_t>(Index)];
    box.setBackColor(ui::colors::White);
    OldText = box.Text();
    PubClear();
}

void frmGye::txtBBB_LostFocus(int Index)
{
    ui::TextBox& box = txtBBB[static_cast<size_t>(Index)];
    box.setBackColor(LightYellow);
    PubCheckSpace(box.Text());
    if (OnlySpaces)
        box.setText("");
    const std::string text = box.Text();
    if (text.empty()) {
        GyeInput[static_cast<size_t>(Index)] = 0;
        return;
    }
    if (!numeric::IsNumeric(text)) {
        box.setBackColor(ui::colors::White);
        refuse(caption::NumberOnly, caption::LeaveTitle);
        box.setText(OldText);
        box.SetFocus();
        return;
    }
    // A number beyond the exact decimal is far beyond every box's range.
    const auto typed = numeric::CDec(text);
    const char* refusal = nullptr;
    const char* const beyond[] = {"", caption::TooBig, caption::Members, caption::RateRange};
    if (!typed) {
        refusal = beyond[Index];
    } else {
        GyeWork = *typed;
        const bool whole = GyeWork == numeric::Int(GyeWork);
        if (Index == 1)
            refusal = GyeWork < dec(1) || !whole ? caption::NoFraction : GyeWork > dec(1000000000) ? caption::TooBig : nullptr;
        else if (Index == 2)
            refusal = !whole || GyeWork < dec(2) || GyeWork > dec(24) ? caption::Members : nullptr;
        else
            refusal = GyeWork < dec(1) || GyeWork > dec(100) ? caption::RateRange : nullptr;
    }
    if (refusal) {
        if (Index != 3)
            box.setBackColor(ui::colors::White);
        refuse(refusal, caption::RangeTitle);
        box.setText("");
        box.SetFocus();
        return;
    }
    GyeInput[static_cast<size_t>(Index)] = GyeWork;
    box.setText(numeric::Format(GyeWork, Index == 1 ? FmtZero : Index == 2 ? FmtCount : FmtRate));
}

void frmGye::txtBBB_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    ui::TextBox& box = txtBBB[static_cast<size_t>(Index)];
    PubCheckSpace(box.Text());
    if (OnlySpaces)
        box.setText("");
    // An empty box takes what the box before it shows.
    const size_t i = static_cast<size_t>(Index);
    if (box.Text().empty() && (Index == 2 || Index == 3) && GyeInput[i].isZero() && !GyeInput[i - 1].isZero())
        box.setText(txtBBB[i - 1].Text());
    if (!box.Text().empty() && !numeric::IsNumeric(box.Text())) {
        refuse(caption::NumberOnly, caption::EnterTitle);
        box.setText(OldText);
        return;
    }
    box.setBackColor(LightYellow);
    if (Index < 3)
        txtBBB[i + 1].SetFocus();
    else
        cmdCalc.SetFocus();
}

void frmGye::cmdCalc_Click()
{
    if ((GyeInput[1] * GyeInput[2] * GyeInput[3]) > dec(0))
        PubCalc();
}

void frmGye::cmdDelete_Click()
{
    PubDelete();
    txtBBB[1].SetFocus();
}

void frmGye::cmdExit_Click()
{
    Unload();
}

void frmGye::PubCalc()
{
    using numeric::Decimal;
    for (size_t k = 0; k <= 24; ++k) {
        lblAAA[k].setCaption("");
        GyePart[k] = 0;
    }
    const numeric::Decimal A = GyeInput[1], R = GyeInput[3];
    const int N = static_cast<int>(GyeInput[2].toDouble());
    for (int k = 1; k <= 24; ++k)
        txtMonth[static_cast<size_t>(k)].setVisible(k <= N);

    // The level payment that repays A in N months at i; each number's exact part is that
    // payment discounted over its months, so the parts fall geometrically and add up to A.
    const Decimal i = R / dec(1200);
    const Decimal growth = Decimal::fromDouble(std::pow((dec(1) + i).toDouble(), N));
    GyeWork = A * growth * R / dec(1200) / (growth - dec(1));
    for (int k = 1; k <= N; ++k) {
        const size_t n = static_cast<size_t>(k);
        GyeWork = GyeWork / (dec(1) + i);
        GyePart[n] = numeric::Int(GyeWork);
        GyeRemainder[n] = (GyeWork - GyePart[n]).toDouble();
        GyeOrder[n] = k;
        GyePart[0] += GyePart[n];
    }
    // The numbers with the largest remainders get a unit each until the parts make A.
    if (GyePart[0] < A) {
        for (size_t k = 1; k < static_cast<size_t>(N); ++k)
            for (size_t j = k + 1; j <= static_cast<size_t>(N); ++j)
                if (GyeRemainder[k] < GyeRemainder[j]) {
                    std::swap(GyeRemainder[k], GyeRemainder[j]);
                    std::swap(GyeOrder[k], GyeOrder[j]);
                }
        for (size_t k = 1; k <= static_cast<size_t>(N); ++k) {
            GyePart[static_cast<size_t>(GyeOrder[k])] += dec(1);
            GyePart[0] += dec(1);
            if (GyePart[0] >= A)
                break;
        }
    }
    for (size_t k = 0; k <= static_cast<size_t>(N); ++k)
        lblAAA[k].setCaption(numeric::Format(GyePart[k], FmtZero));
}

// The parts as the window shows them, whole amounts, as money in every finance window's tables.
ui::Table frmGye::partsTable() const
{
    ui::Table table{"Gye proportional payments", {"Number", captionText(lblBBB[3].Caption())}, {}};
    for (size_t k = 1; k <= 24; ++k)
        if (!lblAAA[k].Caption().empty())
            table.rows.push_back({std::to_string(k), plainAmount(GyePart[k])});
    if (!lblAAA[0].Caption().empty())
        table.rows.push_back({captionText(lblBBB[4].Caption()), plainAmount(GyePart[0])});
    return table;
}

void frmGye::cmdPrint_Click()
{
    if (!((GyeInput[1] * GyeInput[2] * GyeInput[3]) > dec(0)))
        return;
    PubCalc();
    if (!AskYesNo(caption::PrintQuestion, caption::QuestionTitle, ui::MsgIcon::None))
        return;
    cmdCalc.SetFocus();
    PubPrint();
}

void frmGye::PubPrint()
{
    using ui::Tab;
    ui::Printer& p = printer();
    p.setFontSize(14);
    p.ForeColor = ui::colors::Black;
    for (int k = 0; k < 6; ++k)
        p.Print();
    p.Print({Tab{30}, std::string("Amount  : "), Tab{50}, numeric::Format(GyeInput[1], FmtZero)});
    p.Print();
    p.Print({Tab{30}, std::string("Number  : "), Tab{52}, numeric::Format(GyeInput[2], FmtCount)});
    p.Print();
    p.Print({Tab{30}, std::string("APRate  : "), Tab{52}, numeric::Format(GyeInput[3], FmtRate), std::string(" % ")});
    p.Print();
    p.Print();
    const int N = static_cast<int>(GyeInput[2].toDouble());
    for (int k = 1; k <= N; ++k) {
        // The numbers 1 to 9 one column further right, so that the units stand under each other.
        p.Print({Tab{k < 10 ? 42 : 41}, numeric::Format(static_cast<double>(k), FmtCount), Tab{52},
                 numeric::Format(GyePart[static_cast<size_t>(k)], FmtZero)});
        if (N < 13)
            p.Print();
    }
    p.Print();
    p.Print({Tab{36}, std::string("Total  :  "), Tab{50}, numeric::Format(GyePart[0], FmtZero)});
    print::PubSignature(p, 13000, LogoX, LogoY);
    p.EndDoc();
}


}  // namespace finance
