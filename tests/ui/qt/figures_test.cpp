// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long figures typed or computed in the windows, on real widgets under Qt's offscreen
// platform: each shows whole where its window sizes it to its text or widens its column, and
// where its box cannot hold it, it reads whole in the box's tool tip and to assistive tools.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QTableView>
#include <functional>
#include <string>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "units/frmConver.h"

using calc::KavoCalc;
using finance::frmLoan;
using finance::frmPresent;
using testsupport::carriesWhole;
using testsupport::seenWhole;
using units::frmConver;

namespace {

class Figures : public testsupport::ProgramWindowsTest {
protected:
    void press(ui::Control& key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            d.click(key);
    }
};

// "1234567" grouped by thousands: "1,234,567".
std::string grouped(const std::string& digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

// Each figure as its window shows it: `whole` when the window sizes it to its text (the
// present window's total), else whole or cut short and carried whole (seenWhole).
TEST_F(Figures, LongFiguresReadWholeInEveryWindow)
{
    struct Case {
        const char* name;
        std::function<const ui::Control&()> computed;
        std::string figure;
        bool whole;
    };
    const std::string nines22(22, '9');
    const Case cases[] = {
        {"present: a typed payment",
         [&]() -> const ui::Control& {
             auto& w = show<frmPresent>();
             d.type(w.txtRate, "12", &w.txtPay);
             d.type(w.txtPay, nines22, &w.cmdCalculate);
             return w.txtPay;
         },
         grouped(nines22) + ".", false},
        {"present: its total, 120 payments",
         [&]() -> const ui::Control& {
             auto& w = show<frmPresent>();
             d.type(w.txtRate, "12", &w.txtPay);
             d.type(w.txtPay, nines22, &w.cmdCalculate);
             return w.lblSum2;
         },
         grouped("1199999999999999999999880") + ".", true},
        {"present: a typed amount",
         [&]() -> const ui::Control& {
             auto& w = show<frmPresent>();
             d.type(w.txtRate, "12", &w.txtAmount);
             d.type(w.txtAmount, "3999999999999999999999", &w.cmdCalculate);
             return w.txtAmount;
         },
         grouped("3999999999999999999999") + ".", false},
        {"conversion: 1E40 inches in centimetres",
         [&]() -> const ui::Control& {
             auto& w = show<frmConver>();
             d.clickCell(w.Table, 2, 1);  // inch = 2.54 cm
             d.type(w.txtAA, "1e40");
             d.keyPress(w, ui::keys::Return);
             return w.txtBB;
         },
         grouped("254" + std::string(38, '0')) + ".", false},
        {"calculator: a memory of -123456789012345",
         [&]() -> const ui::Control& {
             auto& k = show<KavoCalc>();
             for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5})
                 press(k.Number[static_cast<size_t>(digit)]);
             press(k.Sign);
             press(k.MMMin[1]);
             return k.MMMout[1];
         },
         "-123456789012345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Control& control = c.computed();
        binder.sync();
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(control.Caption(), c.figure);
        QWidget* shown = binder.widget(control);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(seenWhole(shown));
        if (c.whole) {
            EXPECT_EQ(static_cast<ui::qt::LabelWidget*>(shown)->text().toStdString(), c.figure);
        }
        EXPECT_TRUE(textsFit(control.form()));
        picture(control.form(), std::string("figures-") + control.form().name() + "-" + control.name() + ".png");
    }
}

// Sums of 10^15 in the loan schedule: the column widens to its widest figure, which shows whole.
TEST_F(Figures, TheLoanScheduleWidensItsColumnsToTheirFigures)
{
    auto& w = show<frmLoan>();
    d.type(w.txtRate, "24", &w.txtAmount);
    d.type(w.txtAmount, "1000000000000000", &w.cmdCalculate);
    d.click(w.cmdDetails);
    binder.sync();
    ASSERT_TRUE(d.messages().empty());
    const int last = w.Table.Rows() - 1;
    ASSERT_GT(last, 1);
    // The last payment has paid the whole loan.
    EXPECT_EQ(w.Table.cell(last, 4).text, grouped("1000000000000000") + ".00");
    auto* view = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(view, nullptr);
    for (int col = 1; col < view->model()->columnCount(); ++col) {
        const QString widest = QString::fromStdString(w.Table.cell(last, col).text);
        const int wide = QFontMetrics(view->font(), view).horizontalAdvance(widest);
        EXPECT_LT(wide, view->columnWidth(col)) << widest.toStdString();
    }
    EXPECT_TRUE(textsFit(w));
}

// The formula line after a 40-key chain: the end of what was typed shows, after an
// ellipsis, and the whole line reads in its tool tip.
TEST_F(Figures, TheFormulaLineKeepsTheKeysJustTypedInView)
{
    auto& k = show<KavoCalc>();
    press(k.Number[2]);
    press(k.SqRt, 39);
    binder.sync();
    const QString formula = QString::fromStdString(k.lblFormula.Caption());
    // Every root after the 17th is 1 to five places: 2^(1/2^17) = 1.0000052...
    ASSERT_TRUE(formula.trimmed().endsWith(QStringLiteral("^1/2 { 1.}"))) << formula.toStdString();
    ASSERT_EQ(formula.count(QStringLiteral("^1/2")), 39);
    auto* line = dynamic_cast<ui::qt::LabelWidget*>(binder.widget(k.lblFormula));
    ASSERT_NE(line, nullptr);
    const QString shown = line->text();
    ASSERT_NE(shown, formula) << "the chain is meant to be too long for the line";
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(formula.endsWith(shown.mid(1))) << shown.toStdString();
    EXPECT_TRUE(carriesWhole(line, formula));
    // Its own tip follows the formula.
    EXPECT_TRUE(line->toolTip().endsWith(QString::fromStdString(k.lblFormula.ToolTipText())));
    EXPECT_TRUE(textsFit(k));
    picture(k, "figures-formula-line.png");
}

// A figure shown whole adds nothing: the tool tip and the description are the window's own.
TEST_F(Figures, AFigureShownWholeKeepsItsControlsOwnTip)
{
    auto& k = show<KavoCalc>();
    press(k.Number[7]);
    press(k.MMMin[1]);
    binder.sync();
    ASSERT_EQ(k.MMMout[1].Caption(), "7");
    QWidget* row = binder.widget(k.MMMout[1]);
    EXPECT_EQ(row->toolTip().toStdString(), k.MMMout[1].ToolTipText());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Description), QString::fromStdString(k.MMMout[1].ToolTipText()).trimmed());
}
