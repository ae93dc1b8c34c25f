// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run of points or lines drawn as one operation paints what its points and lines paint one
// by one, on the screen's and on paper's resolution.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/uniform.h"
#include "ui/canvas.h"
#include "ui/qt/print_device.h"

using ui::qt::QtPrintDevice;

namespace {

// Twips across and down the drawn area; figures go a little beyond it on every side.
constexpr double Across = 6855, Down = 6770;

struct Resolution {
    const char* name;
    double pixelsPerTwip;
};
const Resolution Resolutions[] = {{"screen", 96.0 / ui::TwipsPerInch}, {"paper", 600.0 / ui::TwipsPerInch}};

// Where the two pages differ, as a message; empty when they paint alike.
std::string difference(const ui::Page& runs, const Resolution& r)
{
    const QSize size(static_cast<int>(std::ceil(Across * r.pixelsPerTwip)),
                     static_cast<int>(std::ceil(Down * r.pixelsPerTwip)));
    const QImage together = QtPrintDevice::renderPage(runs, size, r.pixelsPerTwip);
    const QImage alone = QtPrintDevice::renderPage(testsupport::oneByOne(runs), size, r.pixelsPerTwip);
    if (together.isNull() || together.size() != alone.size())
        return "no picture";
    int differing = 0;
    QPoint first;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (together.pixel(x, y) != alone.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return {};
    return std::string(r.name) + ": " + std::to_string(differing) + " pixels differ, the first at (" +
           std::to_string(first.x()) + ", " + std::to_string(first.y()) + ")";
}

// Whether the page paints some pixel at all, so that a comparison is not of two blank pages.
bool paintsSomething(const ui::Page& page, const Resolution& r)
{
    const QSize size(static_cast<int>(Across * r.pixelsPerTwip), static_cast<int>(Down * r.pixelsPerTwip));
    const QImage image = QtPrintDevice::renderPage(page, size, r.pixelsPerTwip);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

using RenderRuns = testsupport::Seeded<>;

}  // namespace

// Curves as the graphs plot them (a point or a short upright stroke per twip, overlapping at
// low resolutions), lines at random, widths and pen styles of each kind, with points and ends
// beyond the area and some not a number; runs of several colours painting over each other.
TEST_P(RenderRuns, PaintTheSamePixelsAsTheirPartsOneByOne)
{
    std::mt19937 random(GetParam());
    auto uniform = [&](double lo, double hi) { return testsupport::uniformReal(random, lo, hi); };
    auto pick = [&](int n) { return testsupport::uniformInt(random, 0, n - 1); };
    const ui::Color colours[] = {0x0000FF, 0xFF0000, 0x008000, 0x000000};
    const double NaN = std::numeric_limits<double>::quiet_NaN();

    ui::Page page;
    for (int run = 0; run < 12; ++run) {
        const ui::Color colour = colours[pick(4)];
        const int thick = pick(3);
        const int width = 1 + thick * pick(2);  // mostly 1, as the graphs draw
        const int style = pick(3) == 0 ? pick(5) : 0;
        const int count = 1 + pick(3000);
        // A curve's height, a random walk from column to column.
        double y = uniform(-200, Down + 200), x = uniform(-200, Across / 2);
        if (pick(2) == 0) {
            ui::PointsOp points{{}, colour, width};
            for (int i = 0; i < count; ++i, x += 1) {
                y += uniform(-8, 8);
                points.points.push_back({x, pick(500) == 0 ? NaN : y});
            }
            page.push_back(points);
        } else {
            ui::LinesOp lines{{}, colour, width, style};
            for (int i = 0; i < count; ++i, x += 1) {
                if (pick(4) == 0) {  // a line anywhere, now and then
                    lines.ends.push_back({uniform(-500, Across + 500), uniform(-500, Down + 500)});
                    lines.ends.push_back({uniform(-500, Across + 500), pick(300) == 0 ? NaN : uniform(-500, Down + 500)});
                    continue;
                }
                const double next = y + uniform(-40, 40);
                lines.ends.push_back({x, y});
                lines.ends.push_back({x, next});
                y = next;
            }
            page.push_back(lines);
        }
        // Now and then a figure of its own between runs, as the graphs' marks come.
        if (pick(3) == 0)
            page.push_back(ui::CircleOp{uniform(0, Across), uniform(0, Down), 60, colours[pick(4)], 1, 0, 1.0, {}, {}});
    }
    for (const Resolution& r : Resolutions) {
        ASSERT_TRUE(paintsSomething(page, r)) << r.name;
        EXPECT_EQ(difference(page, r), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RenderRuns, testsupport::seeds(), testsupport::seedName);

// The canvas records a run in its user scale and leaves the current position where the last
// PSet or Line would.
TEST(CanvasRuns, RecordOneOperationInTwipsAndMoveTheCurrentPosition)
{
    struct Surface : ui::Canvas {
        using Canvas::Canvas;
        double surfaceWidth() const override { return 2000; }
        double surfaceHeight() const override { return 1000; }
    };
    struct NoMetrics : ui::TextMetrics {
        double textWidth(const std::string&, const ui::Font&) const override { return 0; }
        double textHeight(const ui::Font&) const override { return 0; }
        double averageCharWidth(const ui::Font&) const override { return 0; }
    } metrics;
    Surface c(metrics, ui::Font{});
    c.Scale(0, 10, 20, 0);  // 100 twips a unit across, 100 up
    c.ForeColor = 0x00FF00;
    c.DrawWidth = 2;
    c.DrawStyle = 2;
    c.PSetEach({{1, 1}, {2, 3}}, 0x0000FF);
    EXPECT_EQ(c.CurrentX, 2);
    EXPECT_EQ(c.CurrentY, 3);
    c.LineEach({{0, 0}, {20, 10}, {5, 5}});  // the odd end has no line
    EXPECT_EQ(c.CurrentX, 20);
    EXPECT_EQ(c.CurrentY, 10);
    c.PSetEach({});
    c.LineEach({{1, 1}});
    EXPECT_EQ(c.CurrentX, 20);
    ASSERT_EQ(c.ops().size(), 2u);
    const auto& points = std::get<ui::PointsOp>(c.ops()[0]);
    EXPECT_EQ(points.points, (std::vector<ui::Point>{{100, 900}, {200, 700}}));
    EXPECT_EQ(points.color, 0x0000FFu);
    EXPECT_EQ(points.width, 2);
    const auto& lines = std::get<ui::LinesOp>(c.ops()[1]);
    EXPECT_EQ(lines.ends, (std::vector<ui::Point>{{0, 1000}, {2000, 0}}));
    EXPECT_EQ(lines.color, 0x00FF00u);
    EXPECT_EQ(lines.width, 2);
    EXPECT_EQ(lines.style, 2);
}
