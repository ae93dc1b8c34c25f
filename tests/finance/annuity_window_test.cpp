// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annuity window drawn by the binder on Qt's offscreen platform, at its design size.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "finance/annuity.h"
#include "finance/windows.h"
#include "support/qt_window.h"

using finance::frmAnnuity;

namespace {

QColor rgb(ui::Color c) { return QColor(ui::red(c), ui::green(c), ui::blue(c)); }

// The annuity window open on real widgets.
class AnnuityWindow : public testsupport::QtWindowTest {
protected:
    frmAnnuity& w = open<frmAnnuity>(finance::registerFinanceWindows);
};

}  // namespace

TEST_F(AnnuityWindow, RendersItsInputFrameBetweenTheDepositAndTheFutureAmount)
{
    d.type(w.txtRate, "12", &w.txtPay);
    d.type(w.txtPay, "100", &w.cmdCalculate);
    binder.sync();

    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    const auto& twips = binder.twips();
    EXPECT_EQ(window->size(), designSize(w));

    // Every control lies inside its container, which lies inside the window.
    for (const ui::Control* c : w.controls())
        EXPECT_TRUE(insideItsContainer(*c));

    // The deposit on top of the input frame, the future amount at its bottom, the rate and the
    // term between them; the buttons in a column to the right.
    const QRect frame = binder.widget(w.Frame1)->geometry();
    const QRect pay = binder.widget(w.txtPay)->geometry();
    const QRect amount = binder.widget(w.txtAmount)->geometry();
    EXPECT_EQ(pay, twips.rect(w.txtPay.rect()));
    EXPECT_EQ(frame, twips.rect(w.Frame1.rect()));
    for (const ui::Control* between : std::initializer_list<const ui::Control*>{&w.txtRate, &w.scrRate, &w.scrYear,
                                                                                 &w.scrMonth, &w.lblYears}) {
        const QRect r = binder.widget(*between)->geometry();
        EXPECT_GT(r.top(), pay.bottom()) << between->name();
        EXPECT_LT(r.bottom(), amount.top()) << between->name();
    }
    for (const ui::Control* button : std::initializer_list<const ui::Control*>{&w.cmdCalculate, &w.cmdClear,
                                                                                &w.cmdPrint, &w.cmdExit})
        EXPECT_GT(binder.widget(*button)->geometry().left(), frame.right()) << button->name();

    // The texts the model shows.
    EXPECT_EQ(shown(w.txtAmount), QStringLiteral("4,350.76"));
    EXPECT_EQ(shown(w.lblSum), QStringLiteral("3,600."));
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(w.Caption()));

    EXPECT_TRUE(textsFit(w));
    const QImage image = picture(w, "annuity.png");
    ASSERT_EQ(image.size(), window->size());
    auto at = [&](const ui::Control& c, int dx, int dy) {
        const QPoint origin = binder.widget(c)->mapTo(window, QPoint(0, 0));
        return image.pixelColor(origin + QPoint(dx, dy));
    };
    // The window's ground, the input frame, the rate box, the markers and the sum label.
    EXPECT_EQ(image.pixelColor(twips.px(60), twips.px(w.ScaleHeight() - 60)), rgb(0xE0E0E0));
    // The style shades a frame's inside a little.
    const QColor inside = at(w.Frame1, twips.px(60), frame.height() / 2);
    EXPECT_EQ(binder.widget(w.Frame1)->palette().color(QPalette::Window), rgb(0xDDF4FF));
    EXPECT_LE(std::abs(inside.red() - 0xFF) + std::abs(inside.green() - 0xF4) + std::abs(inside.blue() - 0xDD), 12);
    EXPECT_EQ(at(w.txtRate, 4, 8), rgb(0xC0FFFF));
    EXPECT_EQ(at(w.lblAAA, 2, 2), rgb(0x8080FF));
    EXPECT_EQ(at(w.lblPPP, 2, 2), rgb(0x8080FF));
    EXPECT_EQ(at(w.lblSum, 4, 4), rgb(0xE0E0E0));
}

TEST_F(AnnuityWindow, TheTabKeyOutOfAnAmountBoxKeepsBothAmounts)
{
    d.type(w.txtRate, "12", &w.txtPay);
    expectTabKeepsBoth(w, w.txtPay, w.txtAmount,
                       {{&w.txtPay, "100", Qt::Key_Tab, "100.", "4,350.76"},
                        {&w.txtPay, "100", Qt::Key_Backtab, "100.", "4,350.76"},
                        {&w.txtAmount, "10000", Qt::Key_Tab, "229.84", "10,000."},
                        {&w.txtAmount, "10000", Qt::Key_Backtab, "229.84", "10,000."}});
}
