// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The refiner's local models of f: whether f has a root at a point, and settling a root's digits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calc/solver/root_refiner.h"
#include "calc/solver/root_refiner_internal.h"

namespace calc {

using refine::Digits;
using refine::Eps13;
using refine::opposite;
using refine::toDigits;
using refine::unitOf;

namespace {

bool sameSide(double a, double b) { return (a < 0 && b < 0) || (a > 0 && b > 0); }

// Settling a root. The evaluation reads T and every result to 15 significant digits, so f is a
// staircase that a smooth model fits only on a scale wider than its steps: the model is fitted
// on r ± h for h from FirstScale·|r| up, a hundredfold each time, until it places the root well
// within h.
constexpr double FirstScale = 1e-10;
constexpr double ScaleGrowth = 100;
constexpr double WidestScale = 1e-3;  // of max(|r|, 1)
constexpr double SampleGrowth = 8;    // between the points read within h of r
constexpr double Resolved = 64;       // the root placed within h / Resolved
constexpr double NoiseReach = 16;     // units of T's last digit over which f's noise is read
constexpr double CapLimit = 1e17;

// How far from r the root may lie where f is s·d + c·d² give or take m: where |s·d + c·d²| ≤ m
// around d = 0. A steep f pins it to m / |s|; a flat one lets it reach past the vertex.
double spreadOf(double s, double c, double m)
{
    s = std::abs(s);
    c = std::abs(c);
    if (m == 0)
        return s > 0 || c > 0 ? 0 : std::numeric_limits<double>::infinity();
    if (c == 0)
        return s > 0 ? m / s : std::numeric_limits<double>::infinity();
    // Where f turns within twice m of 0, the model's two roots may be one where f touches 0:
    // the root may lie anywhere up to past the turn.
    if (s * s / (4 * c) <= 2 * m)
        m *= 2;
    const double d = s * s - 4 * c * m;
    if (d > 0)
        return 2 * m / (s + std::sqrt(d));
    return (s + std::sqrt(s * s + 4 * c * m)) / (2 * c);
}

// The step from a point where f is fr to where f ≈ fr + s·d + c·d², give or take noise, meets 0
// nearest it, or to the model's vertex (vertex set) where it does not meet 0 or touches it: at a
// touching root Newton's step would only halve the distance.
double modelStep(double fr, double s, double c, double noise, bool& vertex)
{
    vertex = false;
    if (c == 0)
        return s != 0 ? -fr / s : 0;
    // Where the model's lowest |f| lies within its noise of 0, its two roots may be one.
    const double d = s * s - 4 * c * fr;
    if (!(d > 0) || std::abs(fr - s / (4 * c) * s) <= noise) {
        vertex = true;
        return -s / (2 * c);
    }
    const double q = s + (s < 0 ? -std::sqrt(d) : std::sqrt(d));
    return q != 0 ? -2 * fr / q : 0;
}

}  // namespace

bool RootRefiner::rootAt(double t, double y, std::optional<Reading>* across)
{
    if (y == 0)
        return true;
    if (!std::isfinite(t))
        return false;
    // Reads x and tells whether f crosses or meets 0 there, against y.
    const auto crossesOrMeets = [y, across](double x, double v) {
        if (v != 0 && !opposite(v, y))
            return false;
        if (across)
            *across = Reading{x, v};
        return true;
    };
    Reads read{{t, y}};
    if (plainlyAway(t, y, read))
        return false;
    const double grid = unitOf(t, Digits);
    for (const double side : {-grid, grid}) {
        const double x = toDigits(t + side, Digits);
        if (const std::optional<double> v = probe(x); v && crossesOrMeets(x, *v))
            return true;
    }
    // Only a model that places the bottom well within its points tells f's noise there: a wider
    // one may span many turns of f.
    std::optional<LocalModel> model = fitScales(t, y, read).resolved;
    if (!model)
        return false;  // no valley or crossing within reach of t
    // A valley that dips below 0 within the model's reach holds two roots: its bottom, read,
    // shows the other sign between them.
    if (model->c != 0) {
        const double d = -model->s / (2 * model->c);
        const double bottom = toDigits(t + d, Digits);
        const double depth = y + model->s * d / 2;  // the model's value there
        if (std::abs(d) <= model->scale && bottom != t && opposite(depth, y) && std::abs(depth) > 2 * model->noise)
            if (const std::optional<double> v = probe(bottom); v && *v != 0 && crossesOrMeets(bottom, *v))
                return true;
    }
    // To the bottom of the model's valley, or where it meets 0, as the settling steps.
    double r = t, fr = y;
    bool vertex = false;
    for (int i = 0; i < NewtonSteps; ++i) {
        const double next = toDigits(r + modelStep(fr, model->slopeAt(r), model->c, model->noise, vertex), Digits);
        if (!(std::abs(next - model->origin) <= model->scale) || next == r)
            break;
        const std::optional<double> v = probe(next);
        if (!v || std::abs(*v) >= std::abs(fr))
            break;
        if (crossesOrMeets(next, *v))
            return true;
        r = next;
        fr = *v;
        if (vertex) {
            const Fit there = fitScales(r, fr, read);
            if (there.resolved)
                model = there.resolved;
        }
    }
    // A bottom within 10^-13 of 0 is the root 0 that the finishing makes of it, if f touches 0
    // there: T's digits are no limit next to 0.
    if (std::abs(r) < Eps13 && r != 0) {
        const std::optional<double> v = probe(0);
        if (!v)
            return false;
        if (crossesOrMeets(0, *v))
            return true;
        r = 0;
        fr = *v;
    }
    const double slope = model->slopeAt(r);
    modelStep(fr, slope, model->c, model->noise, vertex);
    if (!vertex)
        return false;  // the model meets 0 beyond its reach: a crossing the march will step over
    // The noise of f's values at the bottom: how far they stray from the model a few units of
    // T's last digit away, where the model's own error is too small to show.
    const double unit = unitOf(r, Digits);
    double noise = 0;
    for (double k = 1; k <= NoiseReach; k *= 2) {
        for (const double side : {-1.0, 1.0}) {
            const double x = toDigits(r + side * k * unit, Digits);
            const std::optional<double> v = probe(x);
            if (!v)
                return false;
            if (crossesOrMeets(x, *v))
                return true;
            const double d = x - r;
            noise = std::max(noise, std::abs(*v - fr - slope * d - model->c * d * d));
        }
    }
    // The lowest |f| that T's last digit lets the bottom show, and that noise.
    return std::abs(fr) <= 4 * noise + 4 * std::abs(model->c) * unit * unit;
}

std::optional<double> RootRefiner::readAt(double t, Reads& read)
{
    for (const auto& [x, y] : read)
        if (x == t)
            return std::isnan(y) ? std::nullopt : std::optional<double>(y);
    if (read.size() >= MaxSettleReads)
        return std::nullopt;  // the scales left would cost more than they tell
    const std::optional<double> y = probe(t);
    read.emplace_back(t, y.value_or(std::numeric_limits<double>::quiet_NaN()));
    return y;
}

bool RootRefiner::withinDomain(double low, double high) const
{
    return low >= domain_.lower && high <= domain_.upper &&
           (!domain_.bracket || domain_.bracket(low, high) == DomainFacts::Bracket::Clear);
}

bool RootRefiner::plainlyAway(double t, double y, Reads& read)
{
    if (t == 0)
        return false;
    // The widest of the scales the models are fitted on.
    const double widest = WidestScale * std::max(std::abs(t), 1.0);
    double h = FirstScale * std::abs(t);
    while (h * ScaleGrowth <= widest)
        h *= ScaleGrowth;
    const double lowT = toDigits(t - h, Digits), highT = toDigits(t + h, Digits);
    if (!withinDomain(lowT, highT))
        return false;
    const std::optional<double> low = readAt(lowT, read), high = readAt(highT, read);
    if (!low || !high || !sameSide(*low, y) || !sameSide(*high, y))
        return false;  // a crossing, a 0 or a failure within reach
    // Through (t, y) and both ends, and how far f strays from that halfway out.
    const double dl = lowT - t, dh = highT - t;
    const double ql = (*low - y) / dl, qh = (*high - y) / dh;
    const double c = (qh - ql) / (dh - dl), s = qh - c * dh;
    double stray = 0;
    for (const double side : {-0.5, 0.5}) {
        const double x = toDigits(t + side * h, Digits);
        const std::optional<double> v = readAt(x, read);
        if (!v || !sameSide(*v, y))
            return false;
        const double d = x - t;
        stray = std::max(stray, std::abs(*v - y - s * d - c * d * d));
    }
    // Smooth over the whole reach, f comes no nearer 0 within it than the model lets it.
    return spreadOf(s, c, std::abs(y) + 2 * stray) > h;
}

std::optional<RootRefiner::LocalModel> RootRefiner::modelAt(double r, double fr, double h, Reads& read)
{
    const auto f = [&](double t) { return readAt(t, read); };
    const double lowT = toDigits(r - h, Digits), highT = toDigits(r + h, Digits);
    if (!withinDomain(lowT, highT))
        return std::nullopt;
    const std::optional<double> low = f(lowT), high = f(highT);
    if (!low || !high)
        return std::nullopt;
    // Through (r, fr) and both ends.
    const double dl = lowT - r, dh = highT - r;
    const double ql = (*low - fr) / dl, qh = (*high - fr) / dh;
    LocalModel m;
    m.origin = r;
    m.scale = h;
    m.c = (qh - ql) / (dh - dl);
    m.s = qh - m.c * dh;
    const double grid = unitOf(r, Digits);
    for (double d = grid; d <= h / SampleGrowth; d *= SampleGrowth) {
        for (const double side : {-1.0, 1.0}) {
            const double t = toDigits(r + side * d, Digits);
            const std::optional<double> y = f(t);
            if (!y)
                return std::nullopt;
            const double dt = t - r;
            m.noise = std::max(m.noise, std::abs(*y - fr - m.s * dt - m.c * dt * dt));
        }
    }
    m.spread = spreadOf(m.s, m.c, std::abs(fr) + m.noise);
    if (!std::isfinite(m.s) || !std::isfinite(m.c) || std::isnan(m.spread))
        return std::nullopt;
    return m;
}

RootRefiner::Fit RootRefiner::fitScales(double r, double fr, Reads& read)
{
    Fit fit;
    if (r == 0)
        return fit;  // no scale relative to r
    const double widest = WidestScale * std::max(std::abs(r), 1.0);
    for (double h = FirstScale * std::abs(r); h <= widest; h *= ScaleGrowth) {
        const std::optional<LocalModel> m = modelAt(r, fr, h, read);
        if (!m)
            break;  // f fails within h of the root, or a point where it is undefined lies there
        if (m->spread <= h / Resolved) {
            fit.resolved = m;
            return fit;
        }
        // A model that places the root beyond the points it was fitted on tells nothing.
        if (m->spread <= h) {
            fit.spread = std::max(fit.spread, m->spread);
            fit.within = m;
        }
    }
    return fit;
}

void RootRefiner::settle()
{
    s_.RootSpread = 0;
    double r = toDigits(s_.RootT, Digits);
    if (!std::isfinite(r) || std::abs(r) < Eps13 || std::abs(r) > CapLimit)
        return;
    std::optional<double> fr = probe(r);
    if (!fr)
        return;
    Reads read{{r, *fr}};
    Fit fit = fitScales(r, *fr, read);
    double spread = fit.resolved ? fit.resolved->spread : fit.spread;  // about r
    // The model the steps follow: one placing the root within its points will do for them.
    std::optional<LocalModel> model = fit.resolved ? fit.resolved : fit.within;
    if (!model)
        return;  // nothing to tell by
    bool resolved = fit.resolved.has_value();
    double fr0 = *fr;
    // A step or two to where the model meets 0, or to its vertex where it touches 0; a model
    // fitted again after a step to the vertex, whose steps would only halve the distance.
    for (int i = 0; i < NewtonSteps && fr0 != 0; ++i) {
        bool vertex = false;
        const double step = modelStep(fr0, model->slopeAt(r), model->c, model->noise, vertex);
        const double t = toDigits(r + step, Digits);
        if (!(std::abs(t - model->origin) <= model->scale) || t == r)
            break;
        const std::optional<double> y = probe(t);
        if (!y || std::abs(*y) >= std::abs(fr0))
            break;
        // The root lay within the spread of the point left: it lies within that of the new one.
        spread += std::abs(t - r);
        r = t;
        fr0 = *y;
        if (vertex) {
            Fit there = fitScales(r, fr0, read);
            if (there.resolved) {
                model = there.resolved;
                resolved = true;
            }
        }
    }
    if (resolved) {
        for (int i = 0; i < NeighbourSteps && fr0 != 0; ++i) {
            const double grid = unitOf(r, Digits);
            double best = r, bestY = fr0;
            for (const double t : {toDigits(r - grid, Digits), toDigits(r + grid, Digits)}) {
                const std::optional<double> y = probe(t);
                if (y && std::abs(*y) < std::abs(bestY)) {
                    best = t;
                    bestY = *y;
                }
            }
            if (best == r)
                break;
            spread += std::abs(best - r);
            r = best;
            fr0 = bestY;
        }
        // The model's own spread about the point reached, where its slope is another.
        spread = std::min(spread, spreadOf(model->slopeAt(r), model->c, std::abs(fr0) + model->noise));
    }
    // Each digit shown is right within one unit of the last when that unit exceeds the spread.
    int digits = Digits;
    while (digits > 1 && unitOf(r, digits) <= spread)
        --digits;
    // Where f may touch 0 rather than cross it (the model's lowest |f| within its noise of 0),
    // the root lies where |f| stays within that noise: a digit stands only where f climbs clear
    // of it on both sides of the last digit's unit, or changes sign across it.
    bool touching = false;
    if (resolved)
        modelStep(fr0, model->slopeAt(r), model->c, model->noise, touching);
    if (touching) {
        const double floor = std::abs(fr0) + 2 * model->noise;
        for (; digits > 1; --digits) {
            const double unit = unitOf(r, digits);
            const std::optional<double> below = probe(toDigits(r - unit, Digits));
            const std::optional<double> above = probe(toDigits(r + unit, Digits));
            if (!below || !above || opposite(*below, *above) ||
                (std::abs(*below) > floor && std::abs(*above) > floor))
                break;
        }
    }
    s_.RootT = r;
    s_.RootY = fr0;
    s_.RootSpread = unitOf(r, digits);
    if (digits < Digits) {
        const double shown = toDigits(r, digits);
        if (const std::optional<double> y = probe(shown)) {
            s_.RootT = shown;
            s_.RootY = *y;
        }
    }
}

}  // namespace calc
