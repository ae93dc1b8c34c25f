// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph view: Graph chooses the first view of each kind, the redraw paints the curves
// and marks at the current scale and origin, the zoom and pan buttons move that view, and
// Return goes back to the coefficients.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "equations/arithmetic.h"
#include "equations/frmEqtns.h"
#include "equations/shown.h"

namespace equations {

namespace {

constexpr const char* GraphCaption = "Graph";
constexpr const char* PlainNote = "Graph: f(x) = y";
constexpr const char* TallerNote = "Graph: y = f(x)  *  ";
constexpr const char* FlatterNote = "Graph: y = f(x)  /  ";
constexpr const char* RatioFormat = "#####0";
constexpr const char* PlaneCaption = "Plane of z = ";

constexpr ui::Color Red = 0x0000FF;
constexpr ui::Color Blue = 0xFF0000;
constexpr ui::Color DarkGreen = 0x008000;

// The plotted columns, and the bottom row of the view (its top is row 0): a curve beyond
// them is cut off where it crosses them.
constexpr int FirstColumn = 33;
constexpr int CubicFirstColumn = 11;
constexpr int LastColumn = 6700;
constexpr double BottomEdge = 6700;
constexpr double BelowView = 7000;  // where a focus beyond the view goes, so no mark shows
// How far from the middle column (3400) a root may lie: its mark stays whole on the plotted
// columns 11 to 6700.
constexpr double RootRoom = 3200;
// A control placed further out than this is out of sight anyway; the limit keeps far zooms
// from overflowing a position.
constexpr double OutOfSight = 20000;

// Int(v + 0.5), the rounded panel column of a mark; -1 (no mark) where no column can be.
int markColumn(double v)
{
    if (!(std::abs(v) <= OutOfSight))
        return -1;
    return static_cast<int>(std::floor(v + 0.5));
}

// A control's position in twips, held where it cannot overflow.
int placed(double v)
{
    if (std::isnan(v))
        return static_cast<int>(-OutOfSight);
    return static_cast<int>(std::lround(std::clamp(v, -OutOfSight, OutOfSight)));
}

// A whole-twip origin from a computed position (the cubic's).
int wholeOrigin(double v)
{
    return placed(std::nearbyint(v));
}

}  // namespace

void frmEqtns::cmdGraph_Click()
{
    if (cmdGraph.Caption() != GraphCaption) {
        cmdCalc.SetFocus();
    } else {
        const double a = Coef[1], b = Coef[2];
        switch (EqnKind) {
        case 1:
            if (a != 0)
                PubCalc();
            if (a != 0 || b != 0)
                PubGraph();
            break;
        case 2:
            if (a != 0) {
                PubCalc();
                PubGraph();
            }
            break;
        case 3:
            Determinant = systemDeterminant();
            if (Determinant != 0)
                PubCalc();
            if (hasLineToDraw())
                PubGraph();
            break;
        case 4:
            Determinant = systemDeterminant();
            if (Determinant != 0) {
                PubCalc();
                PubGraph();
            }
            break;
        default:
            break;
        }
    }
    if (picGraph.Visible())
        cmdReturn.SetFocus();
}

void frmEqtns::PubGraph()
{
    picGraph.setVisible(true);
    lineY1.setBorderStyle(ui::lineStyle::DashDot);
    lineX1.setVisible(false);
    lblX1.setVisible(false);
    OriginX = 3400;
    OriginY = 3400.0;
    lineY1.setBorderColor(DarkGreen);
    lblY1.setCaption("0");
    picGraph.Cls();
    switch (EqnKind) {
    case 1:
        if (Coef[1] != 0) {
            graphQuadratic();
        } else {
            clearSolverLines();
            return graphFirstDegree();
        }
        break;
    case 2:
        graphCubic();
        break;
    case 3:
    case 4:
        clearSolverLines();
        graphSystem();
        break;
    default:
        return;
    }
    BaseScale = ScaleX;
    pubZoom();
    pubShowYes();
}

void frmEqtns::graphQuadratic()
{
    const double a = Coef[1];
    lblFx[0].setCaption(PlainNote);
    lblFx[0].setVisible(true);
    ScaleX = 500;
    lblY1.setCaption(guideCaption(VertexX));
    double range = std::max(5.0, std::abs(VertexX));
    if (Discriminant == 0) {
        OriginY = a < 0 ? 1500 : 5500;
    } else if (Discriminant > 0) {
        OriginY = 3400;
        range = std::max(range, std::abs(Answer1 - Answer2));
    } else {
        OriginY = a < 0 ? 1300 : 5300;
        range = std::max(range, std::abs(VertexY));
    }
    ScaleX = scaleShowingRoots(5 * ScaleX / range, 0);
    placeAxes();
    RootMark1X = -1;
    RootMark2X = -1;
}

// A vertical line at the root; no curve and no zoom.
void frmEqtns::graphFirstDegree()
{
    ScaleX = 500;
    Answer1 = firstDegreeRoot();
    if (std::abs(Answer1) > 5)
        ScaleX = 5 * ScaleX / std::abs(Answer1);
    lineY1.setBorderStyle(ui::lineStyle::Solid);
    lineY1.setBorderColor(ui::rgb(255, 0, 0));
    OriginX = 3400;
    OriginY = 3400.0;
    placeAxes();
    placeGuideX(Answer1);
    lblY1.setCaption(guideCaption(Answer1));
    pubShowNo();
}

void frmEqtns::graphCubic()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3], d = Coef[4];
    auto f = [&](double x) { return Three3(a, b, c, d, x); };
    ScaleX = 700;
    lblFx[0].setVisible(true);
    VertexX = (-b / 3) / a;
    const double xi = VertexX;
    if (RootCount == 1) {
        const double d1 = std::abs(Answer1 - xi);
        if (d1 > 10 && d1 >= std::abs(xi))
            ScaleX = 10 * ScaleX / d1;
        if (std::abs(xi) > 5 && d1 < std::abs(xi))
            ScaleX = 5 * ScaleX / std::abs(xi);
    } else {
        double range = 5;
        for (double span : {std::abs(xi), std::abs(Answer1 - xi), std::abs(Answer2 - xi), std::abs(Answer3 - xi),
                            std::abs(Answer1 - Answer2), std::abs(Answer2 - Answer3), std::abs(Answer3 - Answer1)})
            range = std::max(range, span);
        ScaleX = 5 * ScaleX / range;
    }
    ScaleX = scaleShowingRoots(ScaleX, xi);
    if (FocusY * ScaleX > 2000)
        OriginY = 5000;
    else if (FocusY * ScaleX < -2000)
        OriginY = 2000;

    ScaleY = ScaleX;
    if (std::abs(a) > 10)
        ScaleY = ScaleX / std::abs(a);
    // The vertical span over the panel's width; a span too small to divide by (equal values
    // at both ends) leaves the scale as it is.
    const double span = std::abs(f(-xi - 3300 / ScaleX) - f(xi + 3300 / ScaleX));
    if (span * ScaleX < 9000 && std::isfinite(9000 / span))
        ScaleY = 9000 / span;
    if (std::abs(FocusY * ScaleY) > 5000)
        ScaleY = 4500 / std::abs(FocusY);

    // A whole ratio between the scales, which the scale note names.
    if (ScaleY > ScaleX)
        ScaleY = ScaleX * wholeRatio(ScaleY / ScaleX);
    else
        ScaleX = ScaleY * wholeRatio(ScaleX / ScaleY);
    // Rounding the ratio up may have pushed a root off the panel: both scales shrink alike.
    if (const double fitted = scaleShowingRoots(ScaleX, xi); fitted < ScaleX) {
        ScaleY *= fitted / ScaleX;
        ScaleX = fitted;
    }

    // While the x axis is still in the middle, it moves where the curve's ends leave room.
    auto endY = [&](double s) { return 3400 - ScaleY * f(s); };
    if (OriginY > 3000 && OriginY < 4000) {
        const double y = endY(-6800 / ScaleX);
        if (a > 0 && y < 5000)
            OriginY = 5000;
        if (a < 0 && y > 2000)
            OriginY = 2000;
    }
    if (OriginY > 3000 && OriginY < 4000) {
        const double y = endY(3500 / ScaleX);
        if (a > 0 && y > 2000)
            OriginY = 2000;
        if (a < 0 && y < 5000)
            OriginY = 5000;
    }
    OriginX = wholeOrigin(3400 - ScaleX * xi);
    placeAxes();
    lblY1.setCaption(guideCaption(xi));
    RootMark1X = RootMark2X = -1;
    RootMark3X = -1.0;
}

// Two or three unknowns: the solution's x and y set the quarter the origin moves away from.
void frmEqtns::graphSystem()
{
    lineY1.setBorderStyle(ui::lineStyle::Dot);
    ScaleX = 500;
    double range = 0;
    if (EqnKind == 4 || Determinant != 0) {
        const double x = Answer1, y = Answer2;
        if (x != 0)
            OriginX = x > 0 ? 2000 : 4500;
        if (y != 0)
            OriginY = y > 0 ? 4500 : 2000;
        range = std::max({7.0, std::abs(x), std::abs(y)});
        ScaleX = 7 * ScaleX / range;
        return;
    }
    // Parallel or equal lines: the view takes in where each line meets an axis.
    range = 5;
    for (int row : {1, 5}) {
        const double a = Coef[row], b = Coef[row + 1], c = Coef[row + 2];
        if (a != 0 && a == b)
            range = std::max(range, std::abs(c / a));
        if (std::abs(a) > std::abs(b))
            range = std::max(range, std::abs(c / a));
        if (std::abs(b) > std::abs(a))
            range = std::max(range, std::abs(c / b));
    }
    ScaleX = 5 * ScaleX / range;
}

// The captions the solver writes belong to a quadratic or a cubic; a line or a system on
// show has none.
void frmEqtns::clearSolverLines()
{
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex)
        lblFx[LoopIndex].setCaption("");
}

// The scale at most `scale`, and small enough that every real root lies within RootRoom of
// the panel column where x = centre stands (the middle column).
double frmEqtns::scaleShowingRoots(double scale, double centre) const
{
    const double roots[3] = {Answer1, Answer2, Answer3};
    const int count = EqnKind == 2 && RootCount > 1 ? 3 : std::min(RootCount, 2);
    for (int i = 0; i < count; ++i) {
        const double distance = std::abs(roots[i] - centre);
        if (scale * distance > RootRoom)
            scale = RootRoom / distance;
    }
    return scale;
}

void frmEqtns::pubShowYes()
{
    for (LoopIndex = 0; LoopIndex <= 5; ++LoopIndex)
        cmdZoom[LoopIndex].setVisible(true);
}

void frmEqtns::pubShowNo()
{
    for (LoopIndex = 0; LoopIndex <= 5; ++LoopIndex)
        cmdZoom[LoopIndex].setVisible(false);
}

void frmEqtns::cmdZoom_Click(int Index)
{
    switch (Index) {
    case 0:
        if (!(ScaleX < 20 * BaseScale))
            return;
        ScaleX *= 1.5;
        ScaleY *= 1.5;
        break;
    case 1:
        if (!(ScaleX > BaseScale / 10))
            return;
        ScaleX /= 1.5;
        ScaleY /= 1.5;
        break;
    case 2:
        if (!(OriginY > 1000))
            return;
        OriginY -= 1000;
        break;
    case 3:
        if (!(OriginX < 5800))
            return;
        OriginX += 1000;
        break;
    case 4:
        if (!(OriginY < 5800))
            return;
        OriginY += 1000;
        break;
    case 5:
        if (!(OriginX > 1000))
            return;
        OriginX -= 1000;
        break;
    default:
        return;
    }
    pubZoom();
}

void frmEqtns::cmdReturn_Click()
{
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex)
        lblFx[LoopIndex].setCaption("");
    picGraph.setVisible(false);
    cmdGraph.SetFocus();
}

void frmEqtns::txtCompex_Click()
{
    desktop().show(window::KavoCalc);
}

// ---- The redraw ----

void frmEqtns::placeAxes()
{
    const int y = placed(OriginY);
    lineXX.setPoints(lineXX.X1(), y, lineXX.X2(), y);
    lineYY.setPoints(OriginX, lineYY.Y1(), OriginX, lineYY.Y2());
    lblX.setTop(placed(OriginY - 120));
    lblY.setLeft(OriginX - 120);
}

// The vertical guide and its caption's place at x.
void frmEqtns::placeGuideX(double x)
{
    const int sx = placed(OriginX + ScaleX * x);
    lineY1.setPoints(sx, lineY1.Y1(), sx, lineY1.Y2());
    lblY1.setLeft(placed(OriginX + ScaleX * x - 100));
}

// The horizontal guide of a system's solution, shown, with its caption.
void frmEqtns::placeGuideY(double y)
{
    const double sy = OriginY - ScaleX * y;
    lineX1.setPoints(lineX1.X1(), placed(sy), lineX1.X2(), placed(sy));
    lineX1.setVisible(true);
    lblX1.setTop(placed(sy - 200));
    lblX1.setCaption(" " + guideCaption(y));
    lblX1.setVisible(true);
}

std::string frmEqtns::guideCaption(double v) const
{
    return formatted(v, std::abs(v) > 1e4 ? BigValueFormat : ValueFormat);
}

void frmEqtns::pubZoom()
{
    placeAxes();
    switch (EqnKind) {
    case 1:
        // The first-degree line is the first view's own drawing.
        if (Coef[1] != 0)
            drawCurve();
        break;
    case 2:
        drawCurve();
        break;
    case 3:
        if (Determinant != 0) {
            placeGuideX(Answer1);
            lblY1.setCaption(guideCaption(Answer1));
            placeGuideY(Answer2);
        } else if (Coef[1] != 0) {
            const double x = Coef[3] / Coef[1];
            placeGuideX(x);
            lblY1.setCaption(guideCaption(x));
        }
        picGraph.Cls();
        drawLine(Coef[1], Coef[2], Coef[3], Red);
        drawLine(Coef[5], Coef[6], Coef[7], Blue);
        break;
    case 4: {
        lblZZ.setCaption(PlaneCaption + guideCaption(Answer3));
        lblZZ.setVisible(true);
        placeGuideX(Answer1);
        lblY1.setCaption(guideCaption(Answer1));
        placeGuideY(Answer2);
        picGraph.Cls();
        const ui::Color colors[3] = {Red, Blue, DarkGreen};
        for (int plane = 0; plane < 3; ++plane) {
            const double* k = &Coef[1 + 4 * plane];
            // The plane's trace where z is the solution's z.
            drawLine(k[0], k[1], k[3] - k[2] * Answer3, colors[plane]);
        }
        break;
    }
    default:
        break;
    }
}

// The quadratic's and the cubic's values at x.
double frmEqtns::quadraticAt(double x) const
{
    return Coef[1] * x * x + Coef[2] * x + Coef[3];
}

double frmEqtns::cubicAt(double x) const
{
    return Coef[1] * x * x * x + Coef[2] * x * x + Coef[3] * x + Coef[4];
}

// The columns of the roots that RootCount names and of the vertex or inflection point at the
// view as it stands; the other marks keep their values.
void frmEqtns::markRoots()
{
    if (RootCount > 0)
        RootMark1X = markColumn(ScaleX * Answer1 + OriginX);
    if (RootCount > 1) {
        RootMark2X = markColumn(ScaleX * Answer2 + OriginX);
        if (EqnKind == 2)
            RootMark3X = markColumn(ScaleX * Answer3 + OriginX);
    }
    VertexMarkX = markColumn(ScaleX * VertexX + OriginX);
}

namespace {

// A place along a line: how far from its start (0) to its end (1), and the point there.
struct Along {
    double t;
    ui::Point at;
};

// The stretch of the line from a to b that lies within the box (edges included), or none.
// Where the box cuts the line, the cut point takes the box's edge exactly.
std::optional<std::pair<Along, Along>> insideBox(ui::Point a, ui::Point b, const ClearBox& box)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    Along entry{0, a}, exit{1, b};
    // Each edge in turn: p the line's speed out through it, q the room left inside it.
    auto through = [&](double p, double q, bool upright, double edge) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        const ui::Point cut = upright ? ui::Point{edge, a.y + t * dy} : ui::Point{a.x + t * dx, edge};
        if (p < 0 && t > entry.t)
            entry = {t, cut};
        else if (p > 0 && t < exit.t)
            exit = {t, cut};
        return true;
    };
    if (!through(-dx, a.x - box.left, true, box.left) || !through(dx, box.right - a.x, true, box.right) ||
        !through(-dy, a.y - box.top, false, box.top) || !through(dy, box.bottom - a.y, false, box.bottom) ||
        entry.t > exit.t)
        return std::nullopt;
    return std::pair{entry, exit};
}

// The pieces of the line that the boxes leave, as pairs of ends in the line's own direction,
// added to `ends`.
void piecesAround(std::vector<ui::Point>& ends, double x1, double y1, double x2, double y2,
                  const std::vector<ClearBox>& boxes)
{
    const ui::Point a{x1, y1}, b{x2, y2};
    // What a cut leaves shorter than a point would only show as a speck.
    constexpr double Speck = 20;
    auto length = [](const Along& from, const Along& to) {
        return std::hypot(to.at.x - from.at.x, to.at.y - from.at.y);
    };
    std::vector<std::pair<Along, Along>> parts = {{{0, a}, {1, b}}};
    for (const ClearBox& box : boxes) {
        const std::optional<std::pair<Along, Along>> cut = insideBox(a, b, box);
        if (!cut)
            continue;
        std::vector<std::pair<Along, Along>> kept;
        for (const auto& [from, to] : parts) {
            if (to.t < cut->first.t || from.t > cut->second.t) {
                kept.push_back({from, to});
                continue;
            }
            if (length(from, cut->first) >= Speck)
                kept.push_back({from, cut->first});
            if (length(cut->second, to) >= Speck)
                kept.push_back({cut->second, to});
        }
        parts = std::move(kept);
    }
    for (const auto& [from, to] : parts) {
        ends.push_back(from.at);
        ends.push_back(to.at);
    }
}

// Where between columns x0 and x1 the curve y(x) crosses row `edge`, given that y(x0) is on
// the band's side of it and y(x1) beyond: halved until the columns meet, so the cut end lies
// on the curve.
template <class Row>
double crossing(const Row& y, double x0, double x1, double edge)
{
    const bool up = y(x1) < edge;
    auto beyond = [&](double x) {
        const double row = y(x);
        return up ? !(row >= edge) : !(row <= edge);
    };
    for (;;) {
        const double mid = x0 + (x1 - x0) / 2;
        if (mid == x0 || mid == x1)
            return x0;
        (beyond(mid) ? x1 : x0) = mid;
    }
}

}  // namespace

void lineAround(ui::Canvas& c, double x1, double y1, double x2, double y2, ui::Color color,
                const std::vector<ClearBox>& boxes)
{
    std::vector<ui::Point> ends;
    piecesAround(ends, x1, y1, x2, y2, boxes);
    for (size_t i = 0; i + 1 < ends.size(); i += 2)
        c.Line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y, color);
}

void frmEqtns::plotCurve(ui::Canvas& c, const CurvePlot& plot)
{
    const bool cubic = EqnKind == 2;
    auto curveY = [&](double column) {
        const double x = (column - OriginX) / ScaleX;
        return OriginY - plot.scaleY * (cubic ? cubicAt(x) : quadraticAt(x));
    };
    auto isRoot = [&](int column) {
        return column == RootMark1X || column == RootMark2X || (cubic && column == RootMark3X);
    };
    // The strokes and points gathered so far go out as one operation each, in their order
    // with the marks drawn between them.
    const auto columns = static_cast<size_t>(std::max(plot.lastColumn - plot.firstColumn + 1, 0));
    std::vector<ui::Point> strokes;
    strokes.reserve(2 * columns);
    auto drawStrokes = [&] { c.LineEach(std::exchange(strokes, {}), Red); };
    // From each column to the next a stroke along the curve, so steep parts show no gaps.
    // Where the curve leaves the rows between top and bottom, the stroke ends at the crossing
    // and nothing is drawn until the curve comes back: a curve off the view is not there.
    auto edgeBeyond = [&](double y) -> std::optional<double> {
        if (y < plot.top)
            return plot.top;
        if (y > plot.bottom)
            return plot.bottom;
        return std::nullopt;
    };
    auto strokeTo = [&](double x0, double y0, double x1, double y1) {
        const std::optional<double> out0 = edgeBeyond(y0), out1 = edgeBeyond(y1);
        if (std::isnan(y0) || std::isnan(y1) || (out0 && out0 == out1))
            return;
        ui::Point from{x0, y0}, to{x1, y1};
        if (out0)
            from = {crossing(curveY, x1, x0, *out0), *out0};
        if (out1)
            to = {crossing(curveY, x0, x1, *out1), *out1};
        if (from == to)
            return;
        piecesAround(strokes, from.x, from.y, to.x, to.y, plot.clear);
    };
    double previous = curveY(plot.firstColumn);
    for (int column = plot.firstColumn; column <= plot.lastColumn; ++column) {
        const double y = curveY(column);
        if (cubic && isRoot(column)) {
            drawStrokes();
            c.Circle(column, OriginY, 60, Blue);
        }
        if (column > plot.firstColumn)
            strokeTo(column - 1, previous, column, y);
        previous = y;
    }
    drawStrokes();
    auto clear = [&](double x, double y) {
        return std::none_of(plot.clear.begin(), plot.clear.end(), [&](const ClearBox& b) { return b.holds(x, y); });
    };
    std::vector<ui::Point> points;
    points.reserve(columns);
    auto drawPoints = [&] { c.PSetEach(std::exchange(points, {}), Red); };
    for (int column = plot.pointsFrom; column <= plot.lastColumn; ++column) {
        const double y = curveY(column);
        if (y > plot.low && y < plot.high && clear(column, y))
            points.push_back({static_cast<double>(column), y});
        if (!cubic && isRoot(column)) {
            drawPoints();
            c.Circle(column, OriginY, 60, Blue);
        }
        if (column == VertexMarkX)
            if (const std::optional<double> mark = plot.vertexMark(y)) {
                drawPoints();
                c.Circle(column, *mark, 35, DarkGreen);
            }
    }
    drawPoints();
}

// The parabola or the cubic, with the guide through its vertex or inflection point.
void frmEqtns::drawCurve()
{
    placeGuideX(VertexX);
    markRoots();
    if (VertexMarkX < 0 || VertexMarkX > LastColumn)
        VertexMarkX = 0;
    picGraph.Cls();
    if (EqnKind == 1) {
        // The focus a quarter of 1 / a above the vertex; beyond the view it goes below the panel.
        const double focusShift = ScaleX * (1 / Coef[1]) / 4;
        plotCurve(picGraph, {ScaleX, FirstColumn, FirstColumn, LastColumn, 0, BottomEdge, FirstColumn, LastColumn,
                             [&](double y) -> std::optional<double> {
                                 const double focus = y - focusShift;
                                 return focus >= 0 && focus <= BelowView ? focus : BelowView;
                             }});
        return;
    }
    if (ScaleX == ScaleY)
        lblFx[0].setCaption(PlainNote);
    else if (ScaleY > ScaleX)
        lblFx[0].setCaption(TallerNote + formatted(ScaleY / ScaleX, RatioFormat));
    else
        lblFx[0].setCaption(FlatterNote + formatted(ScaleX / ScaleY, RatioFormat));
    // Points beyond the panel's edges are left out, and so is an inflection mark there.
    plotCurve(picGraph, {ScaleY, CubicFirstColumn, FirstColumn, LastColumn, 0, BottomEdge, CubicFirstColumn,
                         LastColumn, [](double y) -> std::optional<double> {
                             if (y > CubicFirstColumn && y < LastColumn)
                                 return y;
                             return std::nullopt;
                         }});
}

// a x + b y = r point by point, along the columns and along the rows from `first` to `last`,
// so that steep and flat lines both come out without gaps; points strictly inside only.
void frmEqtns::sweepLine(ui::Canvas& c, double a, double b, double r, ui::Color color, int first, int last)
{
    const auto count = static_cast<size_t>(std::max(last - first + 1, 0));
    if (b != 0) {
        std::vector<ui::Point> points;
        points.reserve(count);
        for (int sx = first; sx <= last; ++sx) {
            const double x = (sx - OriginX) / ScaleX;
            const double sy = OriginY - ScaleX * ((r - a * x) / b);
            if (sy > first && sy < last)
                points.push_back({static_cast<double>(sx), sy});
        }
        c.PSetEach(std::move(points), color);
    }
    if (a != 0) {
        std::vector<ui::Point> points;
        points.reserve(count);
        for (int sy = first; sy <= last; ++sy) {
            const double y = (OriginY - sy) / ScaleX;
            const double sx = OriginX + ScaleX * ((r - b * y) / a);
            if (sx > first && sx < last)
                points.push_back({sx, static_cast<double>(sy)});
        }
        c.PSetEach(std::move(points), color);
    }
}

void frmEqtns::drawLine(double a, double b, double r, ui::Color color)
{
    sweepLine(picGraph, a, b, r, color, FirstColumn, LastColumn);
}

}  // namespace equations
