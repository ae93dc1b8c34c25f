// The equation window's page through a real print queue: one page on the queue's paper, with
// the texts where the window put them, and the parabola in red inside its frame.
#include <gtest/gtest.h>

#include <variant>

#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "printing/print_queue.h"
#include "ui/input.h"

namespace {

using equations::frmEqtns;
using printing::PrintQueueTest;

TEST_F(PrintQueueTest, EquationPagePrintsAsDrawn)
{
    equations::registerEquationWindows(d->desktop);
    d->desktop.show(frmEqtns::Name);
    auto& w = *d->desktop.form<frmEqtns>(frmEqtns::Name);
    for (const auto& [box, text] : {std::pair{1, "1"}, {2, "-3"}, {3, "2"}}) {
        ui::input::type(w.txtBBB[box], text);
        ui::input::focus(w.cmdCalc);
    }
    ui::input::click(w.cmdGraph);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);

    const std::string pdf = takePdf("equation-page.pdf");
    // The texts as drawn. The axis letters touch their axes, so their ink cannot be told
    // apart; the figures, pens a printer pixel wide on paper, are looked for below.
    ui::Document texts;
    texts.pages.emplace_back();
    for (const ui::DrawOp& op : d->printDevice.documents[0].pages[0])
        if (const auto* t = std::get_if<ui::TextOp>(&op); t && t->text != "X" && t->text != "Y")
            texts.pages[0].push_back(op);
    expectPrintedAsDrawn(pdf, texts);

    // The curve's red where the page put its vertex, (1.5, -0.25) at the view's scale.
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const double x = w.OriginX + 2600 + w.ScaleX * 1.5, y = w.OriginY + 2600 + w.ScaleX * 0.25;
    const QPoint at = pixel(x, y);
    int red = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            red += page.valid(at.x() + dx, at.y() + dy) &&
                   printing::closeColour(page.pixel(at.x() + dx, at.y() + dy), qRgb(255, 0, 0));
    EXPECT_GT(red, 4);
    // The frame's left edge, halfway down.
    const QPoint edge = pixel(2000, 6000);
    int dark = 0;
    for (int dx = -3; dx <= 3; ++dx)
        dark += page.valid(edge.x() + dx, edge.y()) && qGray(page.pixel(edge.x() + dx, edge.y())) < 128;
    EXPECT_GT(dark, 0);
}

}  // namespace
