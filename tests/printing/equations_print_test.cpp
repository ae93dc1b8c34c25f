// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window's page through a real print queue: one page on the queue's paper, with
// the texts where the window put them, and the parabola in red inside its frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>

#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "printing/print_queue.h"
#include "ui/input.h"

namespace {

using equations::frmEqtns;

// Opens the equation window, types the coefficients of an equation of the kind (1 quadratic,
// 2 cubic) into boxes 1 on, draws its graph and prints it, answering Yes: the window.
template <class Desktop>
frmEqtns& printGraph(Desktop& d, int kind, std::initializer_list<const char*> coefficients)
{
    equations::registerEquationWindows(d.desktop);
    d.desktop.show(frmEqtns::Name);
    auto& w = *d.desktop.template form<frmEqtns>(frmEqtns::Name);
    if (kind != 1)
        ui::input::click(w.optEqn[kind]);
    int box = 1;
    for (const char* text : coefficients) {
        ui::input::type(w.txtBBB[box++], text);
        ui::input::focus(w.cmdCalc);
    }
    ui::input::click(w.cmdGraph);
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    return w;
}
using printing::PrintQueueTest;

TEST_F(PrintQueueTest, EquationPagePrintsAsDrawn)
{
    const frmEqtns& w = printGraph(*d, 1, {"1", "-3", "2"});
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

// A cubic whose curve runs where its maximum's and minimum's lines stand: on paper no red of
// the curve lies on any caption inside the frame.
TEST_F(PrintQueueTest, CubicPageKeepsItsCaptionsClearOfTheCurve)
{
    printGraph(*d, 2, {"0.1", "0", "-3", "0"});
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    const ui::Page& drawn = d->printDevice.documents[0].pages.at(0);
    const std::string pdf = takePdf("cubic-page.pdf");
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());

    const QSize area = (printable().size() * Dpi / 72.0).toSize();
    const double scale = Dpi / double(ui::TwipsPerInch);
    int captions = 0;
    for (const ui::DrawOp& op : drawn) {
        const auto* t = std::get_if<ui::TextOp>(&op);
        if (!t || t->x <= 2000 || t->x >= 10000 || t->y <= 2000 || t->y >= 10000 || t->text == "X" || t->text == "Y")
            continue;
        ++captions;
        // The caption's own ink, as the renderer draws it alone.
        const QImage alone = ui::qt::QtPrintDevice::renderPage({op}, area, scale);
        QRect ink;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (alone.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << t->text;
        // Red on paper within the caption's ink box, where the caption leaves the paper white.
        int red = 0;
        const QPoint origin = pixel(0, 0);
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QPoint p = QPoint(x, y) + origin;
                red += alone.pixel(x, y) == qRgb(255, 255, 255) && page.valid(p) &&
                       printing::closeColour(page.pixel(p), qRgb(255, 0, 0));
            }
        EXPECT_EQ(red, 0) << t->text;
    }
    EXPECT_GE(captions, 4);
}

}  // namespace
