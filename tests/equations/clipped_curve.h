// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawn curve against the curve the test computes itself: the strokes and points of one
// colour stay within the rows the graph shows and lie on the true curve, a stroke that the
// edge cuts ends where the true curve crosses that edge, and nothing runs along an edge.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "support/print_pages.h"
#include "ui/canvas.h"

namespace eqtest {

// The row of the curve a x^3 + b x^2 + c x + d (a = 0: a parabola) at a column, for a view:
// x = (column - originX) / scaleX, row = originY - scaleY * f(x).
struct TrueCurve {
    long double k[4];
    long double originX, originY, scaleX, scaleY;
    long double row(long double column) const
    {
        const long double x = (column - originX) / scaleX;
        return originY - scaleY * (((k[0] * x + k[1]) * x + k[2]) * x + k[3]);
    }
};

// Where the curve is drawn: rows top to bottom, columns first to last.
struct Band {
    double top, bottom;
    int first, last;
};

struct CurveReport {
    std::string fault;  // empty when the drawing is the true curve, clipped
    int strokes = 0;
    int topCrossings = 0, bottomCrossings = 0;
    int reentries = 0;  // the curve comes back into the band after leaving it
};

// `excused`: places where the drawing leaves the curve out on purpose (a caption on the page);
// what lies there need not be drawn.
inline CurveReport checkClippedCurve(const ui::Page& ops, ui::Color color, const TrueCurve& f, const Band& band,
                                     const std::function<bool(double x, double y)>& excused = {})
{
    CurveReport report;
    // The first few faults in full, then only their count.
    int faults = 0;
    std::ostringstream shown;
    auto complain = [&](const std::string& what) {
        if (faults++ < 5)
            shown << what << "; ";
    };
    constexpr long double Near = 1e-6L;  // twips
    // The true curve meets row y within Near of column x.
    auto onCurve = [&](double x, double y) {
        const long double here = f.row(x) - y;
        if (std::abs(here) <= Near)
            return true;
        const long double before = f.row(x - Near) - y, after = f.row(x + Near) - y;
        return (before <= 0 && after >= 0) || (before >= 0 && after <= 0);
    };
    std::vector<ui::Point> ends;
    for (const ui::DrawOp& op : testsupport::oneByOne(ops)) {
        // The curve's points, set column by column, lie on it too.
        if (const auto* p = std::get_if<ui::PointOp>(&op); p && p->color == color) {
            if (!(p->y >= band.top && p->y <= band.bottom) || std::abs(f.row(p->x) - p->y) > Near)
                complain("the point (" + std::to_string(p->x) + ", " + std::to_string(p->y) + ") is off the curve");
            continue;
        }
        const auto* l = std::get_if<ui::LineOp>(&op);
        if (!l || l->color != color)
            continue;
        ++report.strokes;
        std::ostringstream stroke;
        stroke << "the stroke (" << l->x1 << ", " << l->y1 << ")-(" << l->x2 << ", " << l->y2 << ")";
        for (const ui::Point p : {ui::Point{l->x1, l->y1}, ui::Point{l->x2, l->y2}}) {
            if (!(p.y >= band.top && p.y <= band.bottom && p.x >= band.first && p.x <= band.last)) {
                complain(stroke.str() + " leaves the band");
            } else if (!onCurve(p.x, p.y)) {
                std::ostringstream off;
                off << stroke.str() << " ends off the curve, whose row at " << p.x << " is "
                    << static_cast<double>(f.row(p.x));
                complain(off.str());
            }
            ends.push_back(p);
        }
        if (l->y1 == l->y2 && (l->y1 == band.top || l->y1 == band.bottom))
            complain(stroke.str() + " runs along an edge");
        // Its ends on the curve and at most a column apart: every point of it is within a
        // column of the curve at its own row.
        if (std::abs(l->x2 - l->x1) > 1 + 1e-9)
            complain(stroke.str() + " spans more than a column");
    }
    std::sort(ends.begin(), ends.end(), [](const ui::Point& a, const ui::Point& b) { return a.x < b.x; });
    auto hasEnd = [&](long double x, long double y) {
        auto p = std::lower_bound(ends.begin(), ends.end(), x - Near,
                                  [](const ui::Point& e, long double from) { return e.x < from; });
        for (; p != ends.end() && p->x <= x + Near; ++p)
            if (std::abs(p->y - y) <= Near)
                return true;
        return false;
    };
    // Every column where the curve is inside, and every crossing of an edge, is a stroke's end.
    bool wasInside = false, left = false;
    for (int column = band.first; column <= band.last; ++column) {
        const long double y = f.row(column);
        const bool inside = y > band.top + Near && y < band.bottom - Near;
        if (inside && !hasEnd(column, y) && !(excused && excused(column, static_cast<double>(y))))
            complain("column " + std::to_string(column) + " at row " + std::to_string(static_cast<double>(y)) +
                     " is not drawn");
        if (inside && left)
            ++report.reentries;
        if (inside)
            wasInside = true, left = false;
        else if (wasInside)
            left = true;
        if (column == band.first)
            continue;
        for (const double edge : {band.top, band.bottom}) {
            long double lo = column - 1, hi = column;
            const long double g0 = f.row(lo) - edge, g1 = f.row(hi) - edge;
            if (!((g0 < 0 && g1 > 0) || (g0 > 0 && g1 < 0)))
                continue;
            ++(edge == band.top ? report.topCrossings : report.bottomCrossings);
            for (int i = 0; i < 200; ++i) {
                const long double mid = (lo + hi) / 2;
                if ((f.row(mid) - edge < 0) == (g0 < 0))
                    lo = mid;
                else
                    hi = mid;
            }
            if (!hasEnd(lo, edge) && !(excused && excused(static_cast<double>(lo), edge)))
                complain("the crossing of row " + std::to_string(edge) + " at column " +
                         std::to_string(static_cast<double>(lo)) + " ends no stroke");
        }
    }
    if (faults > 0)
        report.fault = std::to_string(faults) + " faults: " + shown.str();
    return report;
}

}  // namespace eqtest
