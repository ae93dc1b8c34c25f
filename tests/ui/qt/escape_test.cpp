// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Escape on real widgets: a window with nothing typed closes by it, as its Exit does (after
// the question where Exit asks one) or, with no Exit, as its close box does; typed work is
// never lost without a question whose default keeps the window; a second page goes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "finance/loan.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "window_names.h"

namespace {

class EscapeKey : public testsupport::ProgramWindowsTest {};

const char* const ClosedByEscape[] = {window::frmLoan,  window::frmAuto,       window::frmPresent, window::frmBond,
                                      window::frmAnnuity, window::frmGye,    window::frmEqtns,   window::frmStatistics,
                                      window::frmConver,  window::frmAbout};

// The windows with boxes a user types into.
const char* const TypedInto[] = {window::frmLoan,       window::frmAuto,   window::frmPresent, window::frmBond,
                                 window::frmAnnuity,    window::frmGye,    window::frmEqtns,   window::frmStatistics,
                                 window::frmConver,     window::KavoSum};

// The first box in tab order that a user can type into.
ui::TextBox* firstBox(ui::Form& form)
{
    ui::TextBox* first = nullptr;
    for (ui::Control* c : form.controls())
        if (c->kind() == ui::Kind::TextBox && c->reachable() && c->inView() && !static_cast<ui::TextBox*>(c)->Locked() &&
            (!first || c->TabIndex() < first->TabIndex()))
            first = static_cast<ui::TextBox*>(c);
    return first;
}

void escape() { testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b")); }

}  // namespace

TEST_F(EscapeKey, ClosesEachWindowWhereverTheFocusIs)
{
    for (const char* name : ClosedByEscape) {
        SCOPED_TRACE(name);
        // Where the window opens it, and on the next control Tab reaches.
        for (int tabs : {0, 1}) {
            ui::Form& form = open(name);
            ASSERT_TRUE(activated(form));
            for (int i = 0; i < tabs; ++i)
                testsupport::pressTab();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
            EXPECT_FALSE(form.Loaded()) << tabs;
            binder.sync();
            QWidget* window = binder.window(form);
            EXPECT_TRUE(!window || !window->isVisible()) << tabs;
        }
    }
    EXPECT_TRUE(d.messages().empty());
}

// The summation chart's Exit asks first: No keeps it open, Yes closes it.
TEST_F(EscapeKey, AsksFirstWhereTheWindowsExitAsks)
{
    ui::Form& chart = open(window::KavoSum);
    ASSERT_TRUE(activated(chart));
    d.dialogs.answers.push_back(ui::MsgResult::No);
    testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_TRUE(chart.Loaded());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].buttons, ui::MsgButtons::YesNo);
    ASSERT_TRUE(activated(chart));
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(chart.Loaded());
    EXPECT_EQ(d.messages().size(), 2u);
}

// A digit typed into a box, then Escape: the window asks, keeping it is the default, and No
// keeps the window with what was typed; Yes closes it.
TEST_F(EscapeKey, AsksBeforeTypedWorkIsLost)
{
    for (const char* name : TypedInto) {
        SCOPED_TRACE(name);
        d.dialogs.messages.clear();
        ui::Form& form = open(name);
        // The conversion window's boxes wait for a unit pair: foot and cm.
        if (name == std::string(window::frmConver))
            d.clickCell(static_cast<ui::Grid&>(*form.find("Table")), 3, 1);
        ui::TextBox* box = firstBox(form);
        ASSERT_NE(box, nullptr);
        d.focus(*box);
        ASSERT_TRUE(activated(form));
        testsupport::typeKeys(QStringLiteral("7"));
        const ui::Control* typedInto = form.ActiveControl();
        ASSERT_TRUE(typedInto && typedInto->kind() == ui::Kind::TextBox);
        const std::string typed = static_cast<const ui::TextBox*>(typedInto)->Text();
        ASSERT_NE(typed.find('7'), std::string::npos);
        d.dialogs.answers.push_back(ui::MsgResult::No);
        escape();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(d.messages()[0].defaultAnswer, ui::MsgResult::No);
        ASSERT_TRUE(form.Loaded());
        EXPECT_EQ(static_cast<const ui::TextBox*>(typedInto)->Text(), typed);
        EXPECT_EQ(shown(*typedInto).toStdString(), typed);
        ASSERT_TRUE(activated(form));
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        escape();
        EXPECT_EQ(d.messages().size(), 2u);
        EXPECT_FALSE(form.Loaded());
    }
}

// On the loan's schedule page Escape goes back to the front page, typed amount and all, with
// no question; on the front page it asks.
TEST_F(EscapeKey, GoesBackFromTheLoansSchedule)
{
    auto& loan = show<finance::frmLoan>();
    d.focus(loan.txtAmount);
    ASSERT_TRUE(activated(loan));
    testsupport::typeKeys(QStringLiteral("5000"));
    d.click(loan.cmdDetails);
    const std::string amount = loan.txtAmount.Text();
    ASSERT_NE(amount.find("5,000"), std::string::npos);
    ASSERT_TRUE(loan.frameDet.Visible());
    ASSERT_TRUE(activated(loan));
    escape();
    EXPECT_TRUE(d.messages().empty());
    ASSERT_TRUE(loan.Loaded());
    EXPECT_FALSE(loan.frameDet.Visible());
    EXPECT_TRUE(loan.Frame1.Visible());
    EXPECT_EQ(loan.txtAmount.Text(), amount);
    ASSERT_TRUE(activated(loan));
    escape();
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(loan.Loaded());
}

// In the calculator Escape clears the entry as CE does and the calculation goes on: 12 + 3,
// Escape, 4 = gives 16. On the graph page it goes back to the keypad as Exit Graph does,
// pressing nothing under the page.
TEST_F(EscapeKey, ClearsTheCalculatorsEntryAndLeavesTheGraphPage)
{
    auto& k = show<calc::KavoCalc>();
    ASSERT_TRUE(activated(k));
    testsupport::typeKeys(QStringLiteral("12+3"));
    escape();
    EXPECT_EQ(k.Readout.Caption(), "0");
    EXPECT_TRUE(k.Loaded());
    testsupport::typeKeys(QStringLiteral("4="));
    EXPECT_EQ(k.Readout.Caption(), "16");
    d.click(k.cmdGraph);
    ASSERT_TRUE(k.picGraph.Visible());
    const std::string display = k.Readout.Caption();
    ASSERT_TRUE(activated(k));
    escape();
    EXPECT_FALSE(k.picGraph.Visible());
    EXPECT_EQ(k.Readout.Caption(), display);
    EXPECT_TRUE(k.Loaded());
    EXPECT_TRUE(d.messages().empty());
}
