// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines that join end to end, drawn as one polyline, paint what each line drawn alone with
// the window's pen paints: the window, a saved PNG and paper look as they did line by line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <variant>
#include <random>
#include <string>
#include <vector>

#include "support/seeds.h"
#include "support/uniform.h"
#include "ui/canvas.h"
#include "ui/qt/render.h"

namespace {

// Logical pixels across and down; twips at the screen's 15 to a pixel.
constexpr int Across = 420, Down = 300;
constexpr double PixelsPerTwip = 1.0 / 15;

struct Line {
    ui::Point from, to;
    ui::Color colour;
    int width, style;
};

// A curve drawn as the graphs draw one, as lines or as one operation of many.
void record(ui::Page& page, const std::vector<Line>& lines, bool asOne)
{
    if (!asOne) {
        for (const Line& l : lines)
            page.push_back(ui::LineOp{l.from.x, l.from.y, l.to.x, l.to.y, l.colour, l.width, l.style});
        return;
    }
    ui::LinesOp op{{}, lines.front().colour, lines.front().width, lines.front().style};
    for (const Line& l : lines) {
        op.ends.push_back(l.from);
        op.ends.push_back(l.to);
    }
    page.push_back(op);
}

QImage blank(double ratio)
{
    QImage image(int(std::ceil(Across * ratio)), int(std::ceil(Down * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Each line alone with the pen the windows draw with: round ends, no antialiasing, a pattern
// only on a line one pixel wide, none at all for the transparent style (5).
void drawLineByLine(QPainter& painter, const std::vector<Line>& lines)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (const Line& l : lines) {
        const Qt::PenStyle style = l.style == 5                                  ? Qt::NoPen
                                   : l.width > 1 || l.style < 0 || l.style > 4 ? Qt::SolidLine
                                                                               : styles[l.style];
        painter.setPen(QPen(QColor(ui::red(l.colour), ui::green(l.colour), ui::blue(l.colour)), l.width, style,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(l.from.x * PixelsPerTwip, l.from.y * PixelsPerTwip),
                         QPointF(l.to.x * PixelsPerTwip, l.to.y * PixelsPerTwip));
    }
}

QImage lineByLine(const std::vector<Line>& lines, double ratio)
{
    QImage image = blank(ratio);
    QPainter painter(&image);
    drawLineByLine(painter, lines);
    return image;
}

// Drawn where the drawing is kept as shapes (as paper and SVG keep it), then played back
// into pixels as the window paints.
QImage playedBack(const std::function<void(QPainter&)>& draw, double ratio)
{
    QPicture shapes;
    shapes.setBoundingRect(QRect(0, 0, Across, Down));
    {
        QPainter painter(&shapes);
        draw(painter);
    }
    QImage image = blank(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPicture(0, 0, shapes);
    return image;
}

QImage rendered(const ui::Page& page, double ratio)
{
    QImage image = blank(ratio);
    QPainter painter(&image);
    ui::qt::render(painter, page, PixelsPerTwip);
    return image;
}

// Pixels of one image whose colour is not within two pixels of them in the other: a polyline
// is rasterised along its own steps, a pixel aside here and there from its lines drawn one by
// one, and leaves out or adds a pixel at some joins.
std::string differenceBeyondAPixelOrTwo(const QImage& drawn, const QImage& expected)
{
    if (drawn.size() != expected.size())
        return "sizes differ";
    const auto near = [](const QImage& image, int x, int y, QRgb colour) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    };
    const QRgb none = qRgb(255, 255, 255);
    int differing = 0, far = 0;
    QPoint first;
    // At the edges, the pixels beyond that would match are not there.
    for (int y = 2; y < drawn.height() - 2; ++y)
        for (int x = 2; x < drawn.width() - 2; ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            if (a == b)
                continue;
            ++differing;
            if (((a != none && !near(expected, x, y, a)) || (b != none && !near(drawn, x, y, b))) && far++ == 0)
                first = QPoint(x, y);
        }
    if (far == 0)
        return {};
    return std::to_string(far) + " of " + std::to_string(differing) + " differing pixels are far from their colour, the first at (" +
           std::to_string(first.x()) + ", " + std::to_string(first.y()) + ")";
}

// The operations and lines of one colour, so that no other colour drawn over them hides
// where they differ.
ui::Page ofColour(const ui::Page& page, ui::Color colour)
{
    ui::Page out;
    for (const ui::DrawOp& op : page) {
        const auto* line = std::get_if<ui::LineOp>(&op);
        const auto* lines = std::get_if<ui::LinesOp>(&op);
        if ((line && line->color == colour) || (lines && lines->color == colour))
            out.push_back(op);
    }
    return out;
}
std::vector<Line> ofColour(const std::vector<Line>& lines, ui::Color colour)
{
    std::vector<Line> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [&](const Line& l) { return l.colour == colour; });
    return out;
}

// Where the two differ, as a message; empty when they paint alike.
std::string difference(const QImage& drawn, const QImage& expected)
{
    if (drawn.size() != expected.size())
        return "sizes differ";
    int differing = 0;
    QPoint first;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return {};
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first.x()) + ", " +
           std::to_string(first.y()) + ")";
}

using Polylines = testsupport::Seeded<>;

}  // namespace

// Curves of every kind the graphs draw: a random walk of short lines, some of no length; a
// curve drawn both ways from one point; two curves of one pen drawn by turns; curves of
// other pens crossing them in between, pens one to three pixels wide, some patterned; all
// partly beyond the area's edges. At the window's 1, 1.25 and 2 device pixels to a logical one
// (a saved PNG's 2), the page paints what its lines paint one by one.
TEST_P(Polylines, PaintWhatTheirLinesPaintOneByOne)
{
    std::mt19937 random(GetParam());
    auto uniform = [&](double lo, double hi) { return testsupport::uniformReal(random, lo, hi); };
    auto pick = [&](int n) { return testsupport::uniformInt(random, 0, n - 1); };
    const ui::Color colours[] = {0x0000FF, 0x0000FF, 0xFF0000, 0x008000};
    // Within 40 pixels beyond the edges, where the window's drawing cuts nothing short.
    const auto step = [&](ui::Point p) {
        const double length = pick(8) == 0 ? 0 : uniform(1, 400);
        const double angle = uniform(0, 2 * M_PI);
        return ui::Point{std::clamp(p.x + length * std::cos(angle), -600.0, Across * 15 + 600.0),
                         std::clamp(p.y + length * std::sin(angle), -600.0, Down * 15 + 600.0)};
    };

    ui::Page page;
    std::vector<Line> all;
    for (int curve = 0; curve < 10; ++curve) {
        const ui::Color colour = colours[pick(4)];
        const int width = pick(3) == 0 ? 1 + pick(3) : 1;
        const int style = pick(4) == 0 ? pick(7) : 0;
        const int count = 1 + pick(120);
        const ui::Point start{uniform(-600, Across * 15 + 600), uniform(-600, Down * 15 + 600)};
        std::vector<Line> lines;
        switch (pick(3)) {
        case 0:  // a walk from its start
            for (ui::Point at = start; int(lines.size()) < count;) {
                const ui::Point next = step(at);
                lines.push_back({at, next, colour, width, style});
                at = next;
            }
            break;
        case 1:  // each way from its start in turn
        case 2: {  // each way, one after the other
            std::vector<Line> one, other;
            for (ui::Point a = start, b = start; int(one.size()) < count;) {
                const ui::Point na = step(a), nb = step(b);
                one.push_back({a, na, colour, width, style});
                other.push_back({b, nb, colour, width, style});
                a = na;
                b = nb;
            }
            if (pick(2) == 0) {
                lines = one;
                lines.insert(lines.end(), other.begin(), other.end());
            } else {
                for (size_t i = 0; i < one.size(); ++i) {
                    lines.push_back(one[i]);
                    lines.push_back(other[i]);
                }
            }
            break;
        }
        }
        // Now and then a line of another pen across it, and a part of it as one operation.
        for (size_t from = 0; from < lines.size();) {
            const size_t to = std::min(lines.size(), from + 1 + size_t(pick(60)));
            record(page, std::vector<Line>(lines.begin() + long(from), lines.begin() + long(to)), pick(2) == 0);
            all.insert(all.end(), lines.begin() + long(from), lines.begin() + long(to));
            if (pick(3) == 0) {
                const Line across{{uniform(0, Across * 15), uniform(0, Down * 15)},
                                  {uniform(0, Across * 15), uniform(0, Down * 15)}, colours[pick(4)], 1 + pick(2), 0};
                record(page, {across}, false);
                all.push_back(across);
            }
            from = to;
        }
    }
    for (double ratio : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        const QImage expected = lineByLine(all, ratio);
        ASSERT_NE(difference(expected, blank(ratio)), "");
        EXPECT_EQ(difference(rendered(page, ratio), expected), "");
        // Kept as shapes, each curve is one; played back, one colour at a time, each paints
        // where its lines paint.
        for (ui::Color colour : {0x0000FF, 0xFF0000, 0x008000}) {
            SCOPED_TRACE("colour " + std::to_string(colour));
            const ui::Page one = ofColour(page, colour);
            const std::vector<Line> itsLines = ofColour(all, colour);
            EXPECT_EQ(differenceBeyondAPixelOrTwo(
                          playedBack([&](QPainter& p) { ui::qt::render(p, one, PixelsPerTwip); }, ratio),
                          playedBack([&](QPainter& p) { drawLineByLine(p, itsLines); }, ratio)),
                      "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Polylines, testsupport::seeds(), testsupport::seedName);
