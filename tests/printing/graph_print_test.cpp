// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's graph page through a real print queue: the frame, the axes,
// the annotations and the curve where the page drew them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "printing/print_queue.h"
#include "shell/windows.h"
#include "ui/input.h"

namespace {

using printing::PrintQueueTest;

TEST_F(PrintQueueTest, CalculatorGraphPagePrintsAsDrawn)
{
    shell::registerShellWindows(d->desktop);
    calc::registerCalcWindows(d->desktop);
    d->desktop.show(calc::KavoCalc::Name);
    auto& k = *d->desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    ui::input::click(k.cmdGraph);
    while (k.graph.DemoNumber.number() != 15)  // sin T, its roots marked
        ui::input::click(k.cmdGoNext);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(k.cmdGraPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);

    const std::string pdf = takePdf("calculator-graph.pdf");
    // The texts as drawn; the square's caption and the axes' letters sit on lines.
    ui::Document texts;
    texts.pages.emplace_back();
    for (const ui::DrawOp& op : d->printDevice.documents[0].pages[0])
        if (const auto* t = std::get_if<ui::TextOp>(&op); t && t->text.size() > 3)
            texts.pages.back().push_back(op);
    expectPrintedAsDrawn(pdf, texts);

    // The curve's ink on paper at sin T, half a unit right of the axis.
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const QPoint at = pixel(0.5 * 900 + 6000, 5500 - 900 * std::sin(0.5));
    int blue = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const QPoint p = at + QPoint(dx, dy);
            blue += page.valid(p) && qBlue(page.pixel(p)) > 150 && qRed(page.pixel(p)) < 120;
        }
    EXPECT_GT(blue, 0);
}

}  // namespace
