// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics report through a real print queue: the graph page with the figures, then
// the sorted list on a page of its own, with the texts where the window put them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "printing/print_queue.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "ui/input.h"

namespace {

using printing::PrintQueueTest;
using statistics::frmStatistics;

TEST_F(PrintQueueTest, StatisticsReportPrintsAsDrawn)
{
    statistics::registerStatisticsWindows(d->desktop);
    d->desktop.show(frmStatistics::Name);
    auto& w = *d->desktop.form<frmStatistics>(frmStatistics::Name);
    for (const char* value : {"2", "4", "4", "4", "5", "5", "7", "9", ""}) {
        auto* cell = dynamic_cast<ui::TextBox*>(w.ActiveControl());
        ASSERT_NE(cell, nullptr);
        ui::input::type(*cell, value);
        ui::input::keyPress(w, ui::keys::Return);
    }
    ui::input::type(w.txtAim[2], "3");
    ui::input::type(w.txtAim[3], "8");
    ui::input::focus(w.cmdCalc);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_GE(d->printDevice.documents[0].pages.size(), 2u);

    const std::string pdf = takePdf("statistics-report.pdf");
    // The texts as drawn. "0%" sits on the axis and the limits' captions on their dashed
    // lines, so their ink cannot be told apart from the lines'.
    const std::set<std::string> touching = {"0%", w.lblMin[1].Caption(), w.lblMin[2].Caption(), w.lblMax[1].Caption(),
                                            w.lblMax[2].Caption()};
    ui::Document texts;
    for (const ui::Page& page : d->printDevice.documents[0].pages) {
        texts.pages.emplace_back();
        for (const ui::DrawOp& op : page)
            if (const auto* t = std::get_if<ui::TextOp>(&op); t && !touching.count(t->text))
                texts.pages.back().push_back(op);
    }
    expectPrintedAsDrawn(pdf, texts);

    // The frame's left edge, halfway down the graph page.
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const QPoint edge = pixel(2000, 6000);
    int dark = 0;
    for (int dx = -3; dx <= 3; ++dx)
        dark += page.valid(edge.x() + dx, edge.y()) && qGray(page.pixel(edge.x() + dx, edge.y())) < 128;
    EXPECT_GT(dark, 0);
}

}  // namespace
