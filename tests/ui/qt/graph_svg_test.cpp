// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphs of the statistics window and the calculator written out as SVG: each curve one
// shape, its points in their order, whatever number of strokes drew it.
#include <gtest/gtest.h>

#include <QColor>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "calc/calc_keys.h"
#include "calc/calc_widgets.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "support/qt_window.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/widget_units.h"

namespace {

// The stroked shapes of an SVG, by the colour of their stroke: how many points each holds
// (a line's two, a polyline's own), in their order.
std::map<QString, std::vector<int>> strokedShapes(const QByteArray& svg)
{
    std::map<QString, std::vector<int>> shapes;
    QXmlStreamReader xml(svg);
    std::vector<QString> strokes{"none"};
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("g"))
                strokes.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const QString stroke = attributes.hasAttribute("stroke") ? attributes.value("stroke").toString() : strokes.back();
        if (xml.name() == QLatin1String("g")) {
            strokes.push_back(stroke);
            continue;
        }
        if (stroke == QLatin1String("none"))
            continue;
        if (xml.name() == QLatin1String("polyline"))
            shapes[QColor(stroke).name()].push_back(
                int(attributes.value("points").toString().split(' ', Qt::SkipEmptyParts).size()));
        else if (xml.name() == QLatin1String("line"))
            shapes[QColor(stroke).name()].push_back(2);
        else if (xml.name() == QLatin1String("path"))
            shapes[QColor(stroke).name()].push_back(
                int(attributes.value("d").toString().count(QRegularExpression("[MLml]"))));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return shapes;
}

QByteArray svgOf(const ui::Control& graph)
{
    if (!graph.offer() || !graph.offer()->picture) {
        ADD_FAILURE() << "the graph offers no picture";
        return {};
    }
    return ui::qt::QtPictures::svg(graph.offer()->picture(), ui::qt::screenPixelsPerTwip());
}

class StatisticsGraphSvg : public testsupport::QtWindowTest {
protected:
    statistics::frmStatistics& w = open<statistics::frmStatistics>(statistics::registerStatisticsWindows);
};

class CalculatorGraphSvg : public calctest::CalculatorWidgets {};

ui::Picture pictureOf(ui::Page page)
{
    return ui::Picture{"Curves", 6000, 4500, ui::colors::White, std::move(page)};
}

// A curve of `count` lines from (x, y), a step of 30 twips right and one down or up by turns.
std::vector<ui::Point> zigzag(double x, double y, int count, double step = 30)
{
    std::vector<ui::Point> points{{x, y}};
    for (int i = 0; i < count; ++i)
        points.push_back({points.back().x + step, points.back().y + (i % 2 ? -step : step)});
    return points;
}

void lines(ui::Page& page, const std::vector<ui::Point>& points, ui::Color colour, int width = 1, int style = 0)
{
    for (size_t i = 0; i + 1 < points.size(); ++i)
        page.push_back(ui::LineOp{points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour, width, style});
}

}  // namespace

// Each curve as the graphs draw them, and the shapes of its colour the SVG holds, by points.
TEST(CurvesInSvg, ACurveIsOneShapeOfAllItsPoints)
{
    const ui::Color Blue = ui::rgb(0, 0, 255), Red = ui::rgb(255, 0, 0);
    struct Case {
        const char* name;
        std::function<void(ui::Page&)> draw;
        std::map<QString, std::vector<int>> shapes;
    };
    const Case cases[] = {
        {"lines one by one", [&](ui::Page& p) { lines(p, zigzag(300, 2000, 50), Blue); }, {{"#0000ff", {51}}}},
        {"one operation of many lines",
         [&](ui::Page& p) {
             ui::LinesOp op{{}, Blue, 1, 0};
             const auto points = zigzag(300, 2000, 50);
             for (size_t i = 0; i + 1 < points.size(); ++i) {
                 op.ends.push_back(points[i]);
                 op.ends.push_back(points[i + 1]);
             }
             p.push_back(op);
         },
         {{"#0000ff", {51}}}},
        {"both ways from one point",
         [&](ui::Page& p) {
             lines(p, zigzag(3000, 2000, 20), Blue);
             lines(p, zigzag(3000, 2000, 30, -30), Blue);
         },
         {{"#0000ff", {51}}}},
        {"two halves by turns",
         [&](ui::Page& p) {
             const auto right = zigzag(3000, 2000, 40), left = zigzag(3000, 2000, 40, -30);
             for (size_t i = 0; i + 1 < right.size(); ++i) {
                 lines(p, {right[i], right[i + 1]}, Red);
                 lines(p, {left[i], left[i + 1]}, Red);
             }
         },
         {{"#ff0000", {81}}}},
        {"two curves side by side by turns",
         [&](ui::Page& p) {
             const auto upper = zigzag(300, 1000, 30), lower = zigzag(300, 3000, 30);
             for (size_t i = 0; i + 1 < upper.size(); ++i) {
                 lines(p, {upper[i], upper[i + 1]}, Red);
                 lines(p, {lower[i], lower[i + 1]}, Red);
             }
         },
         {{"#ff0000", {31, 31}}}},
        {"a line of no length on the way",
         [&](ui::Page& p) {
             auto points = zigzag(300, 2000, 10);
             points.insert(points.begin() + 4, points[4]);
             lines(p, points, Blue);
         },
         {{"#0000ff", {11}}}},
        // What another pen draws between stays between: the curve goes on as a second shape.
        {"another pen between",
         [&](ui::Page& p) {
             const auto points = zigzag(300, 2000, 20);
             lines(p, {points.begin(), points.begin() + 11}, Blue);
             lines(p, {{300, 300}, {5000, 300}}, Red);
             lines(p, {points.begin() + 10, points.end()}, Blue);
         },
         {{"#0000ff", {11, 11}}, {"#ff0000", {2}}}},
        {"a wider pen between",
         [&](ui::Page& p) {
             const auto points = zigzag(300, 2000, 20);
             lines(p, {points.begin(), points.begin() + 11}, Blue);
             lines(p, {points.begin() + 10, points.end()}, Blue, 2);
         },
         {{"#0000ff", {11, 11}}}},
        // A dashed pen's pattern starts again with each line, as on screen.
        {"a dashed pen", [&](ui::Page& p) { lines(p, zigzag(300, 2000, 4), Blue, 1, 1); },
         {{"#0000ff", {2, 2, 2, 2}}}},
        {"lines that do not join", [&](ui::Page& p) { lines(p, {{300, 300}, {900, 300}}, Blue); lines(p, {{300, 600}, {900, 600}}, Blue); },
         {{"#0000ff", {2, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Page page;
        c.draw(page);
        EXPECT_EQ(strokedShapes(ui::qt::QtPictures::svg(pictureOf(page), 1.0 / 15)), c.shapes);
    }
}

// The statistics graph: the density drawn from z = -3.3 in 660 steps, one shape of 661 points;
// the cumulative curve drawn from its middle each way by turns in 365 steps, one of 731. The
// window's lines of those colours (the legend, the limits) are single lines.
TEST_F(StatisticsGraphSvg, EachCurveIsOneShape)
{
    ASSERT_TRUE(activated(w));
    for (const char* value : {"2", "4", "4", "4", "5", "5", "7", "9"}) {
        auto* cell = dynamic_cast<ui::TextBox*>(w.ActiveControl());
        ASSERT_NE(cell, nullptr);
        d.type(*cell, value);
        d.keyPress(w, ui::keys::Return);
    }
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.PicGraph.Visible());
    const QByteArray svg = svgOf(w.PicGraph);
    const auto shapes = strokedShapes(svg);
    for (const auto& [colour, points] : std::map<QString, int>{{"#008000", 661}, {"#ff0000", 731}}) {
        SCOPED_TRACE(colour.toStdString());
        ASSERT_EQ(shapes.count(colour), 1u);
        const std::vector<int>& counts = shapes.at(colour);
        EXPECT_EQ(std::count(counts.begin(), counts.end(), points), 1);
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 2) + 1, long(counts.size()));
    }
    // Its shapes all told are a few dozen, not one for each of its 1,390 lines.
    int all = 0;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            QStringList{"path", "polyline", "polygon", "line", "rect", "circle", "ellipse"}.contains(xml.name().toString()))
            ++all;
    EXPECT_LT(all, 100);
}

// The calculator's graph of T x2 - 2: the tracer draws it each way from where it starts, and
// the SVG holds it as one shape from the page's top edge on the left to the top edge on the
// right, every point on the curve (origin at (5000, 3000) twips, 900 twips a unit).
TEST_F(CalculatorGraphSvg, TheFunctionsCurveIsOneShape)
{
    calctest::press(k(), calctest::keyList("Eqn Y=f(T) T x2 - 2 ="));
    d.click(k().cmdGraph);
    ASSERT_TRUE(k().picGraph.Visible());
    const QByteArray svg = svgOf(k().picGraph);
    QXmlStreamReader xml(svg);
    std::vector<QStringList> curves;
    std::vector<QString> strokes{"none"};
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g"))
            strokes.pop_back();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const QString stroke = attributes.hasAttribute("stroke") ? attributes.value("stroke").toString() : strokes.back();
        if (xml.name() == QLatin1String("g"))
            strokes.push_back(stroke);
        else if (xml.name() == QLatin1String("polyline") && QColor(stroke) == QColor(0, 0, 255) &&
                 attributes.value("points").toString().split(' ', Qt::SkipEmptyParts).size() > 2)
            curves.push_back(attributes.value("points").toString().split(' ', Qt::SkipEmptyParts));
    }
    ASSERT_EQ(curves.size(), 1u);
    const double twips = 1 / ui::qt::screenPixelsPerTwip();
    const double pixel = 1 / 60.0;  // a pixel in units: 15 twips of 900
    const QStringList& points = curves.front();
    ASSERT_GT(points.size(), 100);
    double lastT = -10;
    for (const QString& xy : points) {
        const QStringList parts = xy.split(',');
        ASSERT_EQ(parts.size(), 2);
        const double t = (parts[0].toDouble() * twips - 5000) / 900, y = (3000 - parts[1].toDouble() * twips) / 900;
        EXPECT_NEAR(y, t * t - 2, 2 * pixel * std::max(1.0, 2 * std::abs(t))) << xy.toStdString();
        EXPECT_GT(t, lastT) << "the points go left to right";
        lastT = t;
    }
    const auto ends = [&](const QString& xy) { return xy.split(',')[1].toDouble(); };
    EXPECT_EQ(ends(points.front()), 0);
    EXPECT_EQ(ends(points.back()), 0);
    const auto tOf = [&](const QString& xy) { return (xy.split(',')[0].toDouble() * twips - 5000) / 900; };
    EXPECT_NEAR(tOf(points.front()), -std::sqrt(16.0 / 3), 2 * pixel);
    EXPECT_NEAR(tOf(points.back()), std::sqrt(16.0 / 3), 2 * pixel);
}

