// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's page of saved formulas and calculations through a real print
// queue: one page on the queue's paper, every text where the page put it, and the closing logo
// on the paper, inside its printable width.
#include <gtest/gtest.h>

#include <variant>

#include "calc/calc_keys.h"
#include "calc/windows.h"
#include "printing/print_queue.h"
#include "shell/windows.h"
#include "support/engine_access.h"

namespace {

using printing::PrintQueueTest;

// The logo's outline colour and its smile's red, as PubLogo draws them.
bool logoInk(QRgb p) { return qGray(p) < 96 || printing::closeColour(p, qRgb(255, 0, 0)); }

TEST_F(PrintQueueTest, SavedEquationsPagePrintsAsDrawn)
{
    shell::registerShellWindows(d->desktop);
    calc::registerCalcWindows(d->desktop);
    d->desktop.show(calc::KavoCalc::Name);
    auto& k = *d->desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    calctest::press(k, calctest::keyList("2 + 3 = 7 X 6 = Eqn Y=f(T) T - 2 = T= 1 = T= 3 = Y=f(T) T + 1 ="));
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    calctest::press(k, {"Print"});
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    const ui::Page& drawn = d->printDevice.documents[0].pages[0];

    const std::string pdf = takePdf("saved-equations-page.pdf");
    expectPrintedAsDrawn(pdf, d->printDevice.documents[0]);

    // The closing logo, the last thing drawn, lies inside the printable width whatever the paper.
    double left = 1e9, right = -1e9, top = 1e9;
    for (auto op = drawn.rbegin(); op != drawn.rend() && !std::holds_alternative<ui::TextOp>(*op); ++op)
        if (const auto* p = std::get_if<ui::PointOp>(&*op)) {
            left = std::min(left, p->x);
            right = std::max(right, p->x);
            top = std::min(top, p->y);
        }
    ASSERT_LT(left, right);
    EXPECT_LE(right, printable().width() * 20);
    EXPECT_EQ(k.LogoY, 9400);

    // Its ink on paper: the outline's left and right edges halfway down the shield.
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    for (const double x : {left, right}) {
        const QPoint at = pixel(x, top + 160);
        int ink = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                ink += page.valid(at.x() + dx, at.y() + dy) && logoInk(page.pixel(at.x() + dx, at.y() + dy));
        EXPECT_GT(ink, 0) << "at x " << x;
    }
}

}  // namespace
