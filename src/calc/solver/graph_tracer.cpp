// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/solver/graph_tracer.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

double screenX(double t, const GraphView& v) { return t * v.scale + v.originX; }
double screenY(double f, const GraphView& v) { return v.originY - f * v.scale; }

// Also false for a value that is no number, so that no comparison lets it through.
bool onPage(double x) { return x >= trace::PageLeft && x <= trace::PageRight; }

bool strictlyInside(double y, double low, double high) { return y > low && y < high; }

}  // namespace

GraphTracer::End GraphTracer::traceDirection(double t, double y, double step)
{
    TraceCount = 1;
    int clamps = 0;
    StepBroken = false;
    TracePrevT = t;
    TracePrevY = y;
    // A point where f failed is stepped past: no segment joins it, but the trace goes on.
    bool prevKnown = true;
    while (TraceCount < trace::StepLimit) {
        StepBroken = false;
        TraceNextT = TracePrevT + step;
        if (!stepOverDomain(step, clamps))
            return End::AtBound;
        ++evaluations;
        const std::optional<double> f = f_(TraceNextT);
        const bool known = f && std::isfinite(*f);
        if (known) {
            TraceNextY = *f;
            if (!segment(prevKnown && !StepBroken))
                return End::LeftPage;
        } else {
            StepBroken = true;
            TraceNextY = TracePrevY;
            if (!onPage(screenX(TraceNextT, view_)))
                return End::LeftPage;
        }
        prevKnown = known;
        TraceBackT = TracePrevT;
        TraceBackY = TracePrevY;
        TracePrevT = TraceNextT;
        TracePrevY = TraceNextY;
        ++TraceCount;
    }
    return End::Steps;
}

bool GraphTracer::stepOverDomain(double step, int& clamps)
{
    using namespace domain;
    if (!domain_.bounded())
        return true;
    if (TraceNextT < domain_.lower() || TraceNextT > domain_.upper()) {
        TraceNextT = TraceNextT < domain_.lower() ? domain_.lower() : domain_.upper();
        if (++clamps > trace::ClampLimit)
            return false;
    }
    for (int k = FirstPointRow; k < Rows; ++k) {
        if (!domain_.inUse(k))
            continue;
        const double point = domain_(k, col::Point);
        if (TraceNextT == point) {
            TraceNextT += step;
        } else if ((point - TracePrevT) * (point - TraceNextT) < 0) {
            TraceNextT = point + step;
        } else {
            continue;
        }
        StepBroken = true;
        break;
    }
    // Each interval sees the T the ones before it moved.
    for (int k = FirstIntervalRow; k < Rows; ++k) {
        if (!domain_.inUse(k))
            continue;
        const double from = domain_(k, col::From), to = domain_(k, col::To);
        if (TracePrevT <= from && TraceNextT > from) {
            TraceNextT = to + step;
            StepBroken = true;
        } else if (TracePrevT >= to && TraceNextT < to) {
            TraceNextT = from + step;
            StepBroken = true;
        }
    }
    return true;
}

bool GraphTracer::segment(bool drawn)
{
    SegX1 = screenX(TracePrevT, view_);
    SegY1 = screenY(TracePrevY, view_);
    SegX2 = screenX(TraceNextT, view_);
    SegY2 = screenY(TraceNextY, view_);
    // The paper takes the points before the screen clips them.
    double px1 = SegX1 + trace::PrintShiftX, py1 = SegY1 + trace::PrintShiftY;
    const double px2 = SegX2 + trace::PrintShiftX;
    double py2 = SegY2 + trace::PrintShiftY;
    if (!onPage(SegX1) || !onPage(SegX2))
        return false;
    SegY1 = std::trunc(std::clamp(SegY1, 0.0, trace::PageBottom));
    SegY2 = std::trunc(std::clamp(SegY2, 0.0, trace::PageBottom));
    SegX1 = std::trunc(SegX1);
    SegX2 = std::trunc(SegX2);
    const double rise = std::abs(SegY1 - SegY2);
    if (drawn &&
        (strictlyInside(SegY1, 0, trace::PageBottom) || strictlyInside(SegY2, 0, trace::PageBottom)) &&
        (!view_.gallery || rise < trace::JumpTwips))
        screen_.Line(SegX1, SegY1, SegX2, SegY2, trace::Ink);
    if (paper_) {
        py1 = std::clamp(py1, trace::PrintTop, trace::PrintBottom);
        py2 = std::clamp(py2, trace::PrintTop, trace::PrintBottom);
        if (drawn &&
            (strictlyInside(py1, trace::PrintTop, trace::PrintBottom) ||
             strictlyInside(py2, trace::PrintTop, trace::PrintBottom)) &&
            rise < trace::PrintJumpTwips) {
            paper_->DrawWidth = 2;
            paper_->DrawStyle = 4;
            paper_->Box(px1, py1, px2, py2, trace::Ink);
        }
    }
    return true;
}

}  // namespace calc
