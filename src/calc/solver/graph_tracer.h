// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve tracer of the graph page: one direction of a curve, traced from a start point in
// steps of 20 twips on screen, over the domain table's singular points and excluded intervals,
// held at its bounds, clipped to the page, onto the page and, while printing, onto paper.
#pragma once

#include <functional>
#include <optional>

#include "calc/solver/domain_table.h"
#include "ui/canvas.h"

namespace calc {

// Where the page puts a point (T, f): X = T·scale + originX, Y = originY − f·scale.
struct GraphView {
    double scale = 900;
    double originX = 5000;
    double originY = 3000;
    bool gallery = false;  // the gallery and the histogram curve leave out the segments that jump
};

namespace trace {
constexpr double StepTwips = 20;
constexpr int StepLimit = 999;       // a direction counts its steps from 1 while below this
constexpr int ClampLimit = 3;        // held at a bound this often, the direction ends
constexpr double PageLeft = 200, PageRight = 10000;
constexpr double PageBottom = 5130;
constexpr double JumpTwips = 1110;   // a gallery segment this high is a jump
constexpr double PrintShiftX = 1000, PrintShiftY = 2500;
constexpr double PrintTop = 1000, PrintBottom = 10000;
constexpr double PrintJumpTwips = 3000;
constexpr ui::Color Ink = 0xFF0000;  // blue
}  // namespace trace

class GraphTracer {
public:
    using Evaluate = std::function<std::optional<double>(double t)>;

    // `paper` is the printer while the graph is printed, else null.
    GraphTracer(const domain::Table& domain, Evaluate f, const GraphView& view, ui::Canvas& screen,
                ui::Canvas* paper = nullptr)
        : domain_(domain), f_(std::move(f)), view_(view), screen_(screen), paper_(paper)
    {
    }

    enum class End { LeftPage, Steps, AtBound };
    // Traces from (t, y), where f(t) = y, with `step` in T until the curve leaves the page
    // sideways, the steps run out or the fourth clamp at a domain bound.
    End traceDirection(double t, double y, double step);

    // The fields of the last direction, for whoever reads them afterwards.
    int TraceCount = 0;  // steps
    double TracePrevT = 0, TracePrevY = 0, TraceNextT = 0, TraceNextY = 0;
    double TraceBackT = 0, TraceBackY = 0;
    double SegX1 = 0, SegY1 = 0, SegX2 = 0, SegY2 = 0;
    bool StepBroken = false;  // the last step went over the domain or from a point where f failed
    int evaluations = 0;  // in all the directions traced

private:
    // The next T over the domain's singular points and excluded intervals; false when the
    // direction ends at a bound.
    bool stepOverDomain(double step, int& clamps);
    // Draws the segment from the previous to the next point; false when it leaves the page.
    bool segment(bool drawn);

    const domain::Table& domain_;
    Evaluate f_;
    GraphView view_;
    ui::Canvas& screen_;
    ui::Canvas* paper_;
};

}  // namespace calc
