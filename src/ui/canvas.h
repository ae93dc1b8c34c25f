// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing in twips: the operations a drawing area and the printer share, so that a graph
// draws on screen and on paper through one interface.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "ui/types.h"

namespace ui {

// One recorded drawing operation, in twips from the top-left of the surface.
struct LineOp {
    double x1, y1, x2, y2;
    Color color;
    int width;      // pen width in pixels (DrawWidth)
    int style;      // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent
    bool box = false;
    bool filled = false;
};
struct CircleOp {
    double x, y, radius;
    Color color;
    int width;
    int style;
    double aspect = 1.0;
    std::optional<double> start, end;  // arc angles in radians
};
struct PointOp {
    double x, y;
    Color color;
    int width;
};
struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};
// Many points or lines of one pen, recorded as one operation and drawn in their order, each
// as PSet or Line draws it alone: a curve plotted point by point or stroke by stroke costs one
// operation instead of one per twip.
struct PointsOp {
    std::vector<Point> points;
    Color color;
    int width;
};
struct LinesOp {
    std::vector<Point> ends;  // two per line: its start, then its end
    Color color;
    int width;
    int style;
};
struct TextOp {
    double x, y;  // top-left of the text
    std::string text;
    Font font;
    Color color;
};
using DrawOp = std::variant<LineOp, CircleOp, PointOp, TextOp, PointsOp, LinesOp>;
using Page = std::vector<DrawOp>;

// Measures text as the output device will draw it.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double textWidth(const std::string& text, const Font& font) const = 0;  // twips
    virtual double textHeight(const Font& font) const = 0;                          // twips, one line
    virtual double averageCharWidth(const Font& font) const = 0;                    // twips, one column
};

// Items of a Print statement: text, Tab(n) to column n, Spc(n) blanks, and the separators.
struct Tab {
    int column;
};
struct Spc {
    int count;
};
enum class Sep { Semicolon, Comma };
using PrintItem = std::variant<std::string, Tab, Spc, Sep>;

class Sketch;

class Canvas {
public:
    explicit Canvas(const TextMetrics& metrics, Font font);
    virtual ~Canvas() = default;

    double CurrentX = 0;
    double CurrentY = 0;
    Color ForeColor = colors::Black;
    int DrawWidth = 1;
    int DrawStyle = 0;

    const Font& font() const { return font_; }
    double FontSize() const { return font_.Size; }
    void setFontSize(double size) { font_.Size = size; }
    void setFontName(std::string name) { font_.Name = std::move(name); }
    void setFontBold(bool bold) { font_.Bold = bold; }

    // A user scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void Scale(double x1, double y1, double x2, double y2);
    void ScaleTwips();  // back to twips from the top-left
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The user coordinate of the top-left corner (0 in twips).
    double ScaleLeft() const { return scaled_ ? sx1_ : 0; }
    double ScaleTop() const { return scaled_ ? sy1_ : 0; }

    // Each moves the current position: to the line's end, the point, the circle's centre.
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    void LineTo(double x2, double y2, std::optional<Color> color = {});  // from the current position
    void Box(double x1, double y1, double x2, double y2, std::optional<Color> color = {}, bool filled = false);
    void Circle(double x, double y, double radius, std::optional<Color> color = {},
                std::optional<double> start = {}, std::optional<double> end = {}, double aspect = 1.0);
    void PSet(double x, double y, std::optional<Color> color = {});
    // Each point as PSet sets it, or each pair of ends as Line draws it, in one operation;
    // the current position ends where the last call of those would leave it.
    void PSetEach(std::vector<Point> points, std::optional<Color> color = {});
    void LineEach(std::vector<Point> ends, std::optional<Color> color = {});

    // Text from the current position; without a trailing separator the line ends
    // (CurrentX back to the left edge, CurrentY one line down).
    void Print(std::initializer_list<PrintItem> items = {});
    void Print(const std::vector<PrintItem>& items);
    // Text on the current line that ends at x = right, measured as the device draws it, so
    // that figures of any width line up at their right edges; the line stays open. A text too
    // wide for the room left starts a blank after what the line already holds, or at the
    // line's start.
    void printRightAligned(double right, const std::string& text);
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text = "X") const;

    const Page& ops() const { return ops_; }
    // What was drawn on a sketch of this surface (Sketch), added after what this one holds;
    // the current position goes where the sketch's went.
    void draw(Sketch& drawn);

protected:
    // Surface size in twips; the printer's printable area or the drawing area's client size.
    virtual double surfaceWidth() const = 0;
    virtual double surfaceHeight() const = 0;
    virtual void changed() {}
    // Called before a text is drawn at the current position.
    virtual void beforeText() {}
    bool scaled() const { return scaled_; }
    // Built in place in the page: a variant moved in whole would copy every alternative's
    // bytes as far as the optimiser can tell, and g++ 12 warns of the unset ones.
    template <class Op>
    void record(Op&& op)
    {
        ops_.emplace_back(std::in_place_type<std::decay_t<Op>>, std::forward<Op>(op));
        changed();
    }
    void clearOps() { ops_.clear(); }
    // The drawing so far, handed over whole: a graph's page holds tens of thousands of ops.
    Page takeOps() { return std::exchange(ops_, {}); }

private:
    double toX(double x) const;  // user scale to twips
    double toY(double y) const;
    double scaleLength(double r) const;
    void printText(const std::string& text, std::optional<double> width = {});

    const TextMetrics& metrics_;
    Font font_;
    Page ops_;
    bool scaled_ = false;
    double sx1_ = 0, sy1_ = 0, sx2_ = 1, sy2_ = 1;
};

// A surface that only records, of a surface's size, pen, font and scale as they stand when it
// is made: work off the window's thread draws on it, and the surface takes the drawing after.
class Sketch : public Canvas {
public:
    explicit Sketch(const Canvas& like, double width, double height);

protected:
    double surfaceWidth() const override { return width_; }
    double surfaceHeight() const override { return height_; }

private:
    friend class Canvas;
    double width_, height_;
};

}  // namespace ui
