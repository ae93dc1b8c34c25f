// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summation chart's page through a real print queue: one page on the queue's paper with
// every text where the chart put it, the relation column inside the paper, the negative
// balance in red.
#include <gtest/gtest.h>

#include <variant>

#include "printing/print_queue.h"
#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "ui/input.h"

namespace {

using printing::PrintQueueTest;
using sumchart::KavoSum;

TEST_F(PrintQueueTest, SumChartPagePrintsAsDrawn)
{
    sumchart::registerSumChartWindows(d->desktop);
    d->desktop.show(KavoSum::Name);
    auto& w = *d->desktop.form<KavoSum>(KavoSum::Name);
    ui::input::click(w.optSign[1]);
    for (const auto& [cell, text] : {std::pair{1, "1,250"}, {2, "-37.5"}, {13, "99999999.125"}, {14, "2.5"}}) {
        ui::input::type(w.txtAAA[static_cast<size_t>(cell)], text);
        ui::input::click(w.cmdCalc);
    }
    ui::input::click(w.optBal);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    const ui::Page& drawn = d->printDevice.documents[0].pages[0];

    const std::string pdf = takePdf("sumchart-page.pdf");
    expectPrintedAsDrawn(pdf, d->printDevice.documents[0]);

    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const ui::TextOp* balance = nullptr;
    for (const auto& op : drawn) {
        if (const auto* t = std::get_if<ui::TextOp>(&op)) {
            // Every text, the relation column's included, ends inside the printable area.
            EXPECT_LE(t->x + d->metrics.textWidth(t->text, t->font), printable().width() * 20) << t->text;
            if (t->color == 0x0000FF && t->text.find_first_of("0123456789") != std::string::npos)
                balance = t;
        }
    }
    ASSERT_NE(balance, nullptr);
    const double width = d->metrics.textWidth(balance->text, balance->font);
    const QPoint from = pixel(balance->x, balance->y);
    const QPoint to = pixel(balance->x + width, balance->y + d->metrics.textHeight(balance->font));
    int red = 0;
    for (int y = from.y(); y <= to.y(); ++y)
        for (int x = from.x(); x <= to.x(); ++x)
            red += page.valid(x, y) && printing::closeColour(page.pixel(x, y), qRgb(255, 0, 0));
    EXPECT_GT(red, 4);
}

}  // namespace
