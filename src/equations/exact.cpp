// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equations/exact.h"

#include <algorithm>
#include <cmath>
#include <ios>

#include "equations/shown.h"
#include "numeric/digits.h"
#include "numeric/text.h"

namespace equations {

namespace {

// Decimals a number pattern shows: the digit places after its point.
int placesOf(std::string_view pattern)
{
    const size_t point = pattern.find('.');
    if (point == std::string_view::npos)
        return 0;
    int places = 0;
    for (size_t i = point + 1; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i)
        ++places;
    return places;
}

Whole powerOfTen(int n)
{
    return boost::multiprecision::pow(Whole(10), static_cast<unsigned>(n));
}

}  // namespace

Real Scaled::unit(int power) const
{
    return pow(Real(10), Real(exponent) * power);
}

Scaled scaled(std::initializer_list<double> values)
{
    struct Split {
        Whole mantissa;
        int exponent;
    };
    std::vector<Split> parts;
    int lowest = 0;
    bool any = false;
    for (double v : values) {
        numeric::DecimalDigits d = std::isfinite(v) ? numeric::digitsOf(v, 15) : numeric::DecimalDigits{};
        d.trim();
        Split part{0, 0};
        if (!d.isZero()) {
            part.mantissa = Whole(d.digits);
            if (d.negative)
                part.mantissa = -part.mantissa;
            part.exponent = d.exponent - static_cast<int>(d.digits.size());
            lowest = any ? std::min(lowest, part.exponent) : part.exponent;
            any = true;
        }
        parts.push_back(part);
    }
    Scaled s;
    s.exponent = lowest;
    for (const Split& p : parts)
        s.whole.push_back(p.mantissa == 0 ? Whole(0) : p.mantissa * powerOfTen(p.exponent - lowest));
    return s;
}

double nearest(const Real& v)
{
    return static_cast<double>(v) + 0.0;
}

double shownValue(const Real& v, int places)
{
    if (v == 0 || !isfinite(v))
        return nearest(v);
    // 40 digits carry far more than the 15 shown, so the one rounding below decides.
    const std::string text = v.str(40, std::ios_base::scientific);
    numeric::DecimalDigits d;
    d.negative = text.front() == '-';
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            d.digits += text[i];
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    d.trim();
    numeric::roundAwayFromZero(d, std::min(places, 15 - d.exponent));
    return numeric::toDouble(d).value_or(nearest(v)) + 0.0;
}

std::string plain(const Real& v)
{
    return plain(shownValue(v));
}

std::string formatted(const Real& v, std::string_view pattern)
{
    return formatted(shownValue(v, placesOf(pattern)), pattern);
}

Whole Cramer(const Whole& p1, const Whole& p2, const Whole& p3, const Whole& p4, const Whole& p5, const Whole& p6,
             const Whole& p7, const Whole& p8, const Whole& p9)
{
    return p1 * (p5 * p9 - p6 * p8) + p2 * (p6 * p7 - p4 * p9) + p3 * (p4 * p8 - p5 * p7);
}

void quadraticRoots(const Whole& a, const Whole& b, const Whole& c, const Whole& disc, Real& plusRoot,
                    Real& minusRoot)
{
    const Real w = sqrt(Real(disc));
    if (b >= 0) {
        const Real q = (-Real(b) - w) / 2;
        minusRoot = q / Real(a);
        plusRoot = q != 0 ? Real(c) / q : Real(0);
    } else {
        const Real q = (-Real(b) + w) / 2;
        plusRoot = q / Real(a);
        minusRoot = Real(c) / q;
    }
}

Real cubicRootBetween(const Real k[4], Real first, Real second, int signAtFirst, const Real& start)
{
    // Ends where the cubic is below and above 0, in either order along x.
    Real below = signAtFirst < 0 ? first : second;
    Real above = signAtFirst < 0 ? second : first;
    auto inside = [&](const Real& x) { return (x - below) * (x - above) < 0; };
    const Real tolerance("1e-40");
    Real x = inside(start) ? start : (below + above) / 2;
    Real step = abs(above - below);
    for (int i = 0; i < 600; ++i) {
        const Real f = ((k[0] * x + k[1]) * x + k[2]) * x + k[3];
        if (f == 0)
            break;
        (f < 0 ? below : above) = x;
        const Real slope = (3 * k[0] * x + 2 * k[1]) * x + k[2];
        const Real lastStep = step;
        // A Newton step that leaves the bracket, or shrinks slower than halving would, is
        // replaced by halving; so the bracket always closes in on the root.
        if (slope == 0 || abs(2 * f) > abs(lastStep * slope) || !inside(x - f / slope)) {
            const Real middle = (below + above) / 2;
            step = abs(middle - x);
            x = middle;
        } else {
            const Real next = x - f / slope;
            step = abs(next - x);
            x = next;
        }
        if (step <= tolerance * abs(x) || abs(above - below) <= tolerance * abs(x))
            break;
    }
    return x;
}

}  // namespace equations
