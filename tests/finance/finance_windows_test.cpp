// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows on real widgets under Qt's offscreen platform: what
// they show, and Tab out of an amount box, which must keep both amounts as Enter does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

#include "finance/annuity.h"
#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance/windows.h"
#include "support/qt_window.h"
#include "support/table_text.h"

using finance::frmBond;
using finance::frmAuto;
using finance::frmGye;
using finance::frmLoan;
using finance::frmPresent;

namespace {

class FinanceWidgets : public testsupport::QtWindowTest {
protected:
    template <class Window>
    Window& open()
    {
        return QtWindowTest::open<Window>(finance::registerFinanceWindows);
    }

    // Every control shown lies inside its container and every text shows whole; the window is
    // saved for a person to look at.
    void expectDrawnWhole(const ui::Form& w, const char* file)
    {
        binder.sync();
        EXPECT_TRUE(textsFit(w));
        QWidget* window = binder.window(w);
        ASSERT_NE(window, nullptr);
        for (const ui::Control* c : w.controls()) {
            QWidget* widget = binder.widget(*c);
            if (widget ? !widget->isVisibleTo(window) : !testsupport::shownInModel(*c))
                continue;
            EXPECT_TRUE(insideItsContainer(*c));
        }
        ASSERT_FALSE(picture(w, file).isNull());
    }
};

}  // namespace

TEST_F(FinanceWidgets, ThePresentAmountWindowShowsItsConversionWhole)
{
    auto& w = open<frmPresent>();
    d.type(w.txtRate, "12", &w.txtPay);
    d.type(w.txtPay, "1000", &w.cmdCalculate);
    expectDrawnWhole(w, "present.png");
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("70,397.53"));
    EXPECT_EQ(shown(w.lblSum2), QStringLiteral("120,000."));

    // Permanent pay hides the term and the total.
    d.click(w.optPerm);
    binder.sync();
    EXPECT_FALSE(binder.widget(w.scrMonth)->isVisible());
    EXPECT_FALSE(binder.widget(w.lblSum2)->isVisible());
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("101,000."));
    expectDrawnWhole(w, "present-permanent.png");
}

TEST_F(FinanceWidgets, TheSavingsWindowShowsItsAmountsAndYieldWhole)
{
    auto& w = open<frmBond>();
    d.click(w.optOne);
    d.type(w.txtRate, "10", &w.txtAmount);
    d.type(w.txtAmount, "1000000", &w.cmdCalculate);
    expectDrawnWhole(w, "savings.png");
    EXPECT_EQ(shown(w.txtTom), QStringLiteral("1,348,181.84"));
    EXPECT_EQ(shown(w.lblAPY2), QStringLiteral("10.47131"));
    // The yield stands inside its frame's blanks.
    const QRect frame = binder.widget(w.lblAPY1)->geometry(), yield = binder.widget(w.lblAPY2)->geometry();
    EXPECT_TRUE(frame.contains(yield));
}

TEST_F(FinanceWidgets, TabOutOfAPresentAmountBoxKeepsBothAmounts)
{
    auto& w = open<frmPresent>();
    d.type(w.txtRate, "12", &w.cmdCalculate);
    expectTabKeepsBoth(w, w.txtAmount, w.txtPay,
                       {{&w.txtPay, "1000", Qt::Key_Tab, "70,397.53", "1,000."},
                        {&w.txtPay, "1000", Qt::Key_Backtab, "70,397.53", "1,000."},
                        {&w.txtAmount, "100000", Qt::Key_Tab, "100,000.", "1,420.5"},
                        {&w.txtAmount, "100000", Qt::Key_Backtab, "100,000.", "1,420.5"}});
}

TEST_F(FinanceWidgets, TabOutOfASavingsAmountBoxKeepsBothAmounts)
{
    auto& w = open<frmBond>();
    d.click(w.optOne);
    d.type(w.txtRate, "10", &w.cmdCalculate);
    expectTabKeepsBoth(w, w.txtAmount, w.txtTom,
                       {{&w.txtAmount, "1000000", Qt::Key_Tab, "1,000,000.", "1,348,181.84"},
                        {&w.txtAmount, "1000000", Qt::Key_Backtab, "1,000,000.", "1,348,181.84"},
                        {&w.txtTom, "1000000", Qt::Key_Tab, "741,739.7", "1,000,000."},
                        {&w.txtTom, "1000000", Qt::Key_Backtab, "741,739.7", "1,000,000."}});
}

TEST_F(FinanceWidgets, TheLoanWindowShowsItsPaymentAndItsScheduleWhole)
{
    auto& w = open<frmLoan>();
    d.type(w.txtRate, "10", &w.txtAmount);
    d.type(w.txtAmount, "100000", &w.cmdCalculate);
    expectDrawnWhole(w, "loan.png");
    EXPECT_EQ(shown(w.txtPay), QStringLiteral("3,226.72"));
    EXPECT_EQ(shown(w.lblSum), QStringLiteral("116,161.92"));

    d.click(w.cmdAmor);
    expectDrawnWhole(w, "loan-interest-only.png");
    EXPECT_EQ(shown(w.txtSome), QStringLiteral("861.11"));
    d.click(w.cmdAmor);

    d.click(w.cmdDetails);
    expectDrawnWhole(w, "loan-schedule.png");
    EXPECT_TRUE(binder.widget(w.Table)->isVisible());
    EXPECT_FALSE(binder.widget(w.txtAmount)->isVisible());
    // The heading row shows above the first payment.
    auto* view = qobject_cast<QAbstractItemView*>(binder.widget(w.Table));
    ASSERT_NE(view, nullptr);
    const QRect heading = view->visualRect(view->model()->index(0, 1));
    EXPECT_GE(heading.top(), 0);
    EXPECT_LT(heading.top(), view->visualRect(view->model()->index(1, 1)).top());
    // The two buttons stand beside the grid: they show and cover none of its periods.
    QWidget* grid = binder.widget(w.Table);
    for (const ui::Control* b : std::initializer_list<const ui::Control*>{&w.cmdReturn, &w.cmdPrint}) {
        QWidget* button = binder.widget(*b);
        const QPoint centre = button->geometry().center();
        EXPECT_EQ(button->parentWidget()->childAt(centre), button) << b->name();
        EXPECT_FALSE(grid->geometry().intersects(button->geometry())) << b->name();
    }

    // The widest amounts and the longest term: the numbers in a smaller type, whole.
    d.click(w.cmdReturn);
    d.type(w.txtRate, "24", &w.txtAmount);
    d.type(w.txtAmount, "999999999999999", &w.cmdCalculate);
    d.scroll(w.scrYear, 50);
    d.click(w.cmdDetails);
    EXPECT_EQ(w.Table.Rows(), 601);
    expectDrawnWhole(w, "loan-schedule-widest.png");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(FinanceWidgets, TabOutOfALoanAmountBoxKeepsBothAmounts)
{
    auto& w = open<frmLoan>();
    d.type(w.txtRate, "10", &w.cmdCalculate);
    expectTabKeepsBoth(w, w.txtAmount, w.txtPay,
                       {{&w.txtAmount, "100000", Qt::Key_Tab, "100,000.", "3,226.72"},
                        {&w.txtAmount, "100000", Qt::Key_Backtab, "100,000.", "3,226.72"},
                        {&w.txtPay, "3000", Qt::Key_Tab, "92,973.71", "3,000."},
                        {&w.txtPay, "3000", Qt::Key_Backtab, "92,973.71", "3,000."}});
}

TEST_F(FinanceWidgets, TheGyeWindowShowsEveryPartWhole)
{
    auto& w = open<frmGye>();
    d.type(w.txtBBB[1], "1000000000", &w.txtBBB[2]);
    d.type(w.txtBBB[2], "24", &w.txtBBB[3]);
    d.type(w.txtBBB[3], "100", &w.cmdCalc);
    d.click(w.cmdCalc);
    expectDrawnWhole(w, "gye.png");
    EXPECT_EQ(shown(w.lblAAA[0]), QStringLiteral("1,000,000,000."));
    // Each number's tag stands inside its part, left of the amount.
    for (size_t k = 1; k <= 24; ++k) {
        const QRect part = binder.widget(w.lblAAA[k])->geometry(), tag = binder.widget(w.txtMonth[k])->geometry();
        EXPECT_TRUE(binder.widget(w.txtMonth[k])->isVisible()) << k;
        EXPECT_TRUE(part.contains(tag)) << k;
    }
}

TEST_F(FinanceWidgets, TheLeaseWindowShowsBothLayoutsWhole)
{
    auto& w = open<frmAuto>();
    d.type(w.txtAmountAA, "10000", &w.cmdCalculate);
    expectDrawnWhole(w, "lease-simple.png");
    EXPECT_EQ(shown(w.lblPay), QStringLiteral("298.47"));
    // Sized for one line until a tax rate is typed: the first line shows whole, the second not
    // at all.
    EXPECT_EQ(shown(w.lblPay2), QStringLiteral("Monthly Payment"));
    EXPECT_EQ(binder.window(w)->height(), designSize(w).height());

    d.click(w.optDetail);
    for (const auto& [box, typed] : std::initializer_list<std::pair<ui::TextBox*, const char*>>{
             {&w.txtPrice, "20000"}, {&w.txtCost, "500"}, {&w.txtResidual, "8000"}, {&w.txtDown, "2000"},
             {&w.txtRebate, "1000"}, {&w.txtTaxRate, "6"}, {&w.txtExtra, "1500"}})
        d.type(*box, typed, &w.cmdCalculate);
    expectDrawnWhole(w, "lease-detail.png");
    EXPECT_EQ(shown(w.lblAmountPP), QStringLiteral("10,583.49"));
    EXPECT_EQ(shown(w.lblAct2), QStringLiteral("17.2026"));
    EXPECT_TRUE(binder.widget(w.lblTax2)->isVisible());
    EXPECT_EQ(shown(w.lblPay2), QStringLiteral("Monthly Payment (with Sales Tax)"));
}

// ---- the keyboard ----

// Each finance window after a computation, in each of its layouts: Tab and Shift+Tab reach
// every control in view, and passing through the boxes (whose entry clears amounts or sets an
// empty box to 0) changes nothing shown.
TEST_F(FinanceWidgets, TabAndShiftTabRoundEveryWindowAndChangeNothingShown)
{
    struct Case {
        const char* name;
        std::function<ui::Form&()> computed;
    };
    const Case cases[] = {
        {"annuity", [&]() -> ui::Form& {
             auto& w = open<finance::frmAnnuity>();
             d.type(w.txtRate, "12", &w.txtPay);
             d.type(w.txtPay, "100", &w.cmdCalculate);
             return w;
         }},
        {"present", [&]() -> ui::Form& {
             auto& w = open<frmPresent>();
             d.type(w.txtRate, "12", &w.txtPay);
             d.type(w.txtPay, "1000", &w.cmdCalculate);
             return w;
         }},
        {"savings", [&]() -> ui::Form& {
             auto& w = open<frmBond>();
             d.click(w.optOne);
             d.type(w.txtRate, "10", &w.txtAmount);
             d.type(w.txtAmount, "1000000", &w.cmdCalculate);
             return w;
         }},
        {"loan", [&]() -> ui::Form& {
             auto& w = open<frmLoan>();
             d.type(w.txtRate, "10", &w.txtAmount);
             d.type(w.txtAmount, "100000", &w.cmdCalculate);
             return w;
         }},
        {"loan schedule", [&]() -> ui::Form& {
             auto& w = open<frmLoan>();
             d.click(w.cmdDetails);
             return w;
         }},
        {"gye", [&]() -> ui::Form& {
             auto& w = open<frmGye>();
             d.type(w.txtBBB[1], "1000000", &w.txtBBB[2]);
             d.type(w.txtBBB[2], "12", &w.txtBBB[3]);
             d.type(w.txtBBB[3], "10", &w.cmdCalc);
             d.click(w.cmdCalc);
             return w;
         }},
        {"lease simple", [&]() -> ui::Form& {
             auto& w = open<frmAuto>();
             d.type(w.txtAmountAA, "10000", &w.cmdCalculate);
             return w;
         }},
        {"lease detail", [&]() -> ui::Form& {
             auto& w = open<frmAuto>();
             d.click(w.optDetail);
             d.type(w.txtPrice, "20000", &w.cmdCalculate);
             d.type(w.txtResidual, "8000", &w.cmdCalculate);
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form& w = c.computed();
        binder.sync();
        ASSERT_TRUE(d.messages().empty());
        const auto before = shownTexts(w);
        EXPECT_TRUE(tabReachesEveryControl(w));
        EXPECT_EQ(shownTexts(w), before);
    }
}

// Passing through keeps what is shown; the first key typed into the box enters it as a click
// would have: the Base choice clears both amounts, and the key starts the new one.
TEST_F(FinanceWidgets, AKeyTypedIntoABoxTabReachedStartsItsEntry)
{
    auto& w = open<frmPresent>();
    d.type(w.txtRate, "12", &w.txtPay);
    d.type(w.txtPay, "1000", &w.cmdCalculate);
    ASSERT_TRUE(activated(w));
    for (int i = 0; i < 20 && w.ActiveControl() != &w.txtAmount; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtAmount);
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("70,397.53"));
    EXPECT_EQ(shown(w.txtPay), QStringLiteral("1,000."));
    EXPECT_EQ(qobject_cast<QLineEdit*>(binder.widget(w.txtAmount))->selectedText(), QStringLiteral("70,397.53"));
    testsupport::pressKey(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("5"));
    EXPECT_EQ(shown(w.txtPay), QString());
    EXPECT_EQ(w.lblAAA.Caption(), "Base");
    EXPECT_EQ(w.lblPPP.Caption(), "");
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("5."));
    EXPECT_TRUE(d.messages().empty());
}

// The schedule page puts the focus on Return; Return hides itself, and the rate box that then
// takes the focus runs its GotFocus (which empties it and the sum), every time.
TEST_F(FinanceWidgets, TheLoansPagesGiveTheFocusWhereTheySayAndTheGridLetsItGo)
{
    auto& w = open<frmLoan>();
    ASSERT_TRUE(activated(w));
    d.type(w.txtRate, "6.5", &w.txtAmount);
    d.type(w.txtAmount, "100000", &w.cmdCalculate);
    binder.sync();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        testsupport::clickAt(binder.widget(w.cmdDetails));
        // The schedule's grid gets its widget when its page first shows.
        auto* grid = qobject_cast<QAbstractItemView*>(binder.widget(w.Table));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(w.ActiveControl(), &w.cmdReturn);
        EXPECT_EQ(QApplication::focusWidget(), binder.widget(w.cmdReturn));
        // Into the grid by a click on a cell, out of it by Tab or Shift+Tab.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            testsupport::clickAt(grid->viewport(), grid->visualRect(grid->model()->index(3, 2)).center());
            ASSERT_EQ(w.ActiveControl(), &w.Table);
            testsupport::pressTab(key);
            EXPECT_NE(w.ActiveControl(), &w.Table);
            EXPECT_NE(QApplication::focusWidget(), grid);
            EXPECT_EQ(QApplication::focusWidget(), binder.widget(*w.ActiveControl()));
        }
        testsupport::clickAt(binder.widget(w.cmdReturn));
        EXPECT_EQ(w.ActiveControl(), &w.txtRate);
        EXPECT_EQ(QApplication::focusWidget(), binder.widget(w.txtRate));
        EXPECT_EQ(shown(w.txtRate), QString());
        EXPECT_EQ(shown(w.lblSum), QString());
        testsupport::pressKey(Qt::Key_7, QStringLiteral("7"));
        testsupport::pressTab();
        EXPECT_EQ(shown(w.txtRate), QStringLiteral("7.00"));
        d.type(w.txtRate, "6.5", &w.cmdCalculate);
    }
    EXPECT_TRUE(d.messages().empty());
}

// The box opens while Qt still holds the press on the slider, and stays open longer than the
// press takes to start repeating: one click is still one step, with one message.
TEST_F(FinanceWidgets, OneClickOnALeaseSliderIsOneStepWhateverItsChangeShows)
{
    auto& w = open<frmAuto>();
    ASSERT_TRUE(activated(w));
    d.type(w.txtExtra, "12000", &w.cmdCalculate);
    d.type(w.txtAmountAA, "10000", &w.cmdCalculate);
    ASSERT_EQ(d.messageTexts(), std::vector<std::string>{"Extra Money is more than Lease Amount ! "});
    binder.sync();
    testsupport::keepBoxesOpen(d.dialogs, 700);
    struct Case {
        ui::ScrollBar* slider;
        QStyle::SubControl part;
        int step;
    };
    // A year's step moves the month slider too, and both recompute: still one message.
    const Case cases[] = {{&w.scrYear, QStyle::SC_ScrollBarAddLine, 1}, {&w.scrRate, QStyle::SC_ScrollBarAddPage, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->name());
        d.dialogs.messages.clear();
        const int before = c.slider->Value();
        auto* bar = qobject_cast<QScrollBar*>(binder.widget(*c.slider));
        ASSERT_NE(bar, nullptr);
        const QPoint at = testsupport::partOf(bar, c.part);
        testsupport::sendMouse(bar, QEvent::MouseButtonPress, at);  // the box eats its release
        QApplication::processEvents();
        EXPECT_EQ(d.messageTexts(), std::vector<std::string>{"Extra Money is more than Lease Amount ! "});
        EXPECT_EQ(c.slider->Value(), before + c.step);
        testsupport::sendMouse(bar, QEvent::MouseButtonRelease, at);
    }
}

// A click on Calc whose focus the amount box's refusal takes back computes nothing: the totals
// the box cleared on entry stay empty beside it.
TEST_F(FinanceWidgets, ACalcClickAfterARefusedGyeAmountComputesNothing)
{
    auto& w = open<frmGye>();
    ASSERT_TRUE(activated(w));
    d.type(w.txtBBB[1], "3", &w.txtBBB[2]);
    d.type(w.txtBBB[2], "24", &w.txtBBB[3]);
    d.type(w.txtBBB[3], "2.5", &w.cmdCalc);
    d.click(w.cmdCalc);
    ASSERT_FALSE(w.lblAAA[0].Caption().empty());
    d.type(w.txtBBB[1], "0.5");
    binder.sync();
    testsupport::clickAt(binder.widget(w.cmdCalc));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Sorry!  No Decimal Fraction. "});
    EXPECT_EQ(w.ActiveControl(), &w.txtBBB[1]);
    EXPECT_EQ(QApplication::focusWidget(), binder.widget(w.txtBBB[1]));
    for (size_t k = 0; k <= 24; ++k)
        EXPECT_EQ(shown(w.lblAAA[k]), QString()) << k;
}

namespace {

// The right button on the widget, then the entry of its menu with this text, chosen as a
// keyboard user does so that the menu answers with it; the menu's entries.
QStringList menuChoice(QWidget* w, const QString& entry)
{
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        testsupport::sendKey(menu, Qt::Key_Return);
    });
    const QPoint middle = w->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, w->mapToGlobal(middle));
    QApplication::sendEvent(w, &event);
    return seen;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The schedule saved through the grid's own menu, read back as CSV: every period, each figure
// the cents the grid shows; the front page's results copied from a label's menu.
TEST_F(FinanceWidgets, TheLoanScheduleAndResultsLeaveThroughTheirMenus)
{
    auto& w = open<frmLoan>();
    d.type(w.txtRate, "10", &w.txtAmount);
    d.type(w.txtAmount, "100000", &w.cmdCalculate);
    binder.sync();
    ASSERT_TRUE(menuChoice(binder.widget(w.lblSum), QStringLiteral("Copy table")).contains("Copy table"));
    const auto results = testsupport::parseTsv(d.clipboard.text);
    ASSERT_GE(results.size(), 6u);
    EXPECT_EQ(results.back(), (std::vector<std::string>{"Sum of Payments", "116161.92"}));

    d.click(w.cmdDetails);
    binder.sync();
    auto* view = qobject_cast<QAbstractItemView*>(binder.widget(w.Table));
    ASSERT_NE(view, nullptr);
    const auto path = std::filesystem::path(testing::TempDir()) / ("loan-schedule-" + std::to_string(getpid()) + ".csv");
    d.files.answers.push_back(path.string());
    const QStringList entries = menuChoice(view->viewport(), QString::fromUtf8("Save table as CSV\u2026"));
    EXPECT_TRUE(entries.contains(QStringLiteral("Copy table"))) << entries.join(", ").toStdString();
    const auto rows = testsupport::parseCsv(readFile(path));
    std::filesystem::remove(path);
    ASSERT_EQ(rows.size(), 37u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Period", "Principal", "Interest", "Sum of Interest", "Principal Paid", "Balance"}));
    // The first month's interest is a month's interest on the whole loan, in cents.
    EXPECT_EQ(rows[1][2], "833.33");
    for (int k = 1; k <= 36; ++k) {
        ASSERT_EQ(rows[static_cast<size_t>(k)].size(), 6u);
        EXPECT_EQ(rows[static_cast<size_t>(k)][0], std::to_string(k));
        for (int c = 1; c <= 5; ++c) {
            std::string cell = w.Table.TextMatrix(k, c);
            std::erase(cell, ',');
            EXPECT_EQ(rows[static_cast<size_t>(k)][static_cast<size_t>(c)], cell.starts_with(".") ? "0" + cell : cell)
                << "period " << k << ", column " << c;
        }
    }
}
