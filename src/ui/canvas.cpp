// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ui {

Canvas::Canvas(const TextMetrics& metrics, Font font) : metrics_(metrics), font_(std::move(font)) {}

void Canvas::Scale(double x1, double y1, double x2, double y2)
{
    // A scale of no extent cannot map anything; the platform refuses it, here it is ignored.
    if (x1 == x2 || y1 == y2 || !std::isfinite(x1 + x2 + y1 + y2))
        return;
    scaled_ = true;
    sx1_ = x1;
    sy1_ = y1;
    sx2_ = x2;
    sy2_ = y2;
    CurrentX = x1;
    CurrentY = y1;
}

void Canvas::ScaleTwips()
{
    scaled_ = false;
    CurrentX = CurrentY = 0;
}

double Canvas::ScaleWidth() const { return scaled_ ? sx2_ - sx1_ : surfaceWidth(); }
double Canvas::ScaleHeight() const { return scaled_ ? sy2_ - sy1_ : surfaceHeight(); }

double Canvas::toX(double x) const { return scaled_ ? (x - sx1_) / (sx2_ - sx1_) * surfaceWidth() : x; }
double Canvas::toY(double y) const { return scaled_ ? (y - sy1_) / (sy2_ - sy1_) * surfaceHeight() : y; }
double Canvas::scaleLength(double r) const { return scaled_ ? std::abs(r / (sx2_ - sx1_) * surfaceWidth()) : r; }

void Canvas::draw(Sketch& drawn)
{
    Page ops = drawn.takeOps();
    ops_.insert(ops_.end(), std::make_move_iterator(ops.begin()), std::make_move_iterator(ops.end()));
    CurrentX = drawn.CurrentX;
    CurrentY = drawn.CurrentY;
    changed();
}

Sketch::Sketch(const Canvas& like, double width, double height) : Canvas(like), width_(width), height_(height)
{
    clearOps();
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Color> color)
{
    record(LineOp{toX(x1), toY(y1), toX(x2), toY(y2), color.value_or(ForeColor), DrawWidth, DrawStyle});
    CurrentX = x2;
    CurrentY = y2;
}

void Canvas::LineTo(double x2, double y2, std::optional<Color> color)
{
    Line(CurrentX, CurrentY, x2, y2, color);
}

void Canvas::Box(double x1, double y1, double x2, double y2, std::optional<Color> color, bool filled)
{
    record(LineOp{toX(x1), toY(y1), toX(x2), toY(y2), color.value_or(ForeColor), DrawWidth, DrawStyle, true, filled});
    CurrentX = x2;
    CurrentY = y2;
}

void Canvas::Circle(double x, double y, double radius, std::optional<Color> color, std::optional<double> start,
                    std::optional<double> end, double aspect)
{
    record(CircleOp{toX(x), toY(y), scaleLength(radius), color.value_or(ForeColor), DrawWidth, DrawStyle, aspect, start, end});
    CurrentX = x;
    CurrentY = y;
}

void Canvas::PSet(double x, double y, std::optional<Color> color)
{
    record(PointOp{toX(x), toY(y), color.value_or(ForeColor), DrawWidth});
    CurrentX = x;
    CurrentY = y;
}

void Canvas::PSetEach(std::vector<Point> points, std::optional<Color> color)
{
    if (points.empty())
        return;
    CurrentX = points.back().x;
    CurrentY = points.back().y;
    for (Point& p : points)
        p = {toX(p.x), toY(p.y)};
    record(PointsOp{std::move(points), color.value_or(ForeColor), DrawWidth});
}

void Canvas::LineEach(std::vector<Point> ends, std::optional<Color> color)
{
    // An odd end has no line to go with it.
    if (ends.size() % 2 != 0)
        ends.pop_back();
    if (ends.empty())
        return;
    CurrentX = ends.back().x;
    CurrentY = ends.back().y;
    for (Point& p : ends)
        p = {toX(p.x), toY(p.y)};
    record(LinesOp{std::move(ends), color.value_or(ForeColor), DrawWidth, DrawStyle});
}

double Canvas::TextWidth(const std::string& text) const
{
    const double twips = metrics_.textWidth(text, font_);
    return scaled_ ? twips / surfaceWidth() * (sx2_ - sx1_) : twips;
}

double Canvas::TextHeight(const std::string&) const
{
    const double twips = metrics_.textHeight(font_);
    return scaled_ ? twips / surfaceHeight() * (sy2_ - sy1_) : twips;
}

// A width measured already comes along: measuring is most of the work of a long printout.
void Canvas::printText(const std::string& text, std::optional<double> width)
{
    if (text.empty())
        return;
    beforeText();
    record(TextOp{toX(CurrentX), toY(CurrentY), text, font_, ForeColor});
    CurrentX += width ? *width : TextWidth(text);
}

void Canvas::printRightAligned(double right, const std::string& text)
{
    const bool lineHoldsText = CurrentX > ScaleLeft();
    const double width = TextWidth(text);
    CurrentX = std::max(right - width, lineHoldsText ? CurrentX + TextWidth(" ") : CurrentX);
    printText(text, width);
}

void Canvas::Print(std::initializer_list<PrintItem> items)
{
    Print(std::vector<PrintItem>(items));
}

void Canvas::Print(const std::vector<PrintItem>& items)
{
    const double left = scaled_ ? sx1_ : 0.0;
    const double column = metrics_.averageCharWidth(font_) / (scaled_ ? surfaceWidth() / (sx2_ - sx1_) : 1.0);
    auto newLine = [&] {
        CurrentX = left;
        CurrentY += TextHeight();
    };
    bool endLine = true;
    for (const PrintItem& item : items) {
        endLine = true;
        if (const auto* text = std::get_if<std::string>(&item)) {
            printText(*text);
        } else if (const auto* tab = std::get_if<Tab>(&item)) {
            // Column n starts n - 1 columns from the left edge; a position past it goes
            // to that column on the next line.
            const double x = left + (std::max(tab->column, 1) - 1) * column;
            if (CurrentX > x + 1e-9)
                newLine();
            CurrentX = x;
        } else if (const auto* spc = std::get_if<Spc>(&item)) {
            CurrentX += std::max(spc->count, 0) * column;
        } else if (std::get<Sep>(item) == Sep::Comma) {
            const double zone = 14 * column;
            CurrentX = left + (std::floor((CurrentX - left) / zone + 1e-9) + 1) * zone;
            endLine = false;
        } else {
            endLine = false;
        }
    }
    if (endLine)
        newLine();
}

}  // namespace ui
