// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annuity window's page through a real print queue: one page on the queue's paper, with
// the texts where the window put them and the logo in its colours.
#include <gtest/gtest.h>

#include <QRectF>
#include <variant>

#include "finance/annuity.h"
#include "finance/windows.h"
#include "printing/print_queue.h"
#include "ui/input.h"

namespace {

using finance::frmAnnuity;
using printing::PrintQueueTest;

// The twips the page's lines, circles and points cover.
QRectF figures(const ui::Page& page)
{
    QRectF box;
    for (const auto& op : page) {
        if (const auto* l = std::get_if<ui::LineOp>(&op))
            box |= QRectF(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2)).normalized().adjusted(0, 0, 1, 1);
        else if (const auto* c = std::get_if<ui::CircleOp>(&op))
            box |= QRectF(c->x - c->radius, c->y - c->radius, 2 * c->radius, 2 * c->radius);
        else if (const auto* p = std::get_if<ui::PointOp>(&op))
            box |= QRectF(p->x, p->y, 1, 1);
    }
    return box;
}

TEST_F(PrintQueueTest, AnnuityPagePrintsAsDrawn)
{
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmAnnuity::Name);
    auto& w = *d->desktop.form<frmAnnuity>(frmAnnuity::Name);
    ui::input::type(w.txtRate, "12");
    ui::input::type(w.txtPay, "100");
    ui::input::focus(w.cmdCalculate);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);

    const std::string pdf = takePdf("annuity-page.pdf");
    expectPrintedAsDrawn(pdf, d->printDevice.documents[0]);

    // The logo (the page's only figure) in its yellow, red and brown, where it was drawn.
    const QImage page = pageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const QRectF figure = figures(d->printDevice.documents[0].pages[0]);
    ASSERT_FALSE(figure.isEmpty());
    const QRect logo(pixel(figure.left(), figure.top()), pixel(figure.right(), figure.bottom()));
    for (const QRgb colour : {qRgb(255, 231, 153), qRgb(255, 0, 0), qRgb(96, 48, 24)}) {
        int found = 0;
        for (int y = logo.top(); y <= logo.bottom(); ++y)
            for (int x = logo.left(); x <= logo.right(); ++x)
                found += page.valid(x, y) && printing::closeColour(page.pixel(x, y), colour);
        EXPECT_GT(found, 4) << std::hex << colour;
    }
}

}  // namespace
