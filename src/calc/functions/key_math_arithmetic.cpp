// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The four operations and "=", on doubles, within the calculator's range.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "numeric/functions.h"

namespace calc::keymath {

using internal::refused;
using internal::valued;

namespace {

const char* const DivideByZero = "Can't divide by zero";

// std::pow(10.0, k): the same figures, each worked out once. A sum takes one at every operator.
constexpr int LowTen = -400, HighTen = 400;
const std::array<double, HighTen - LowTen + 1> Tens = [] {
    std::array<double, HighTen - LowTen + 1> t{};
    for (int i = LowTen; i <= HighTen; ++i)
        t[static_cast<size_t>(i - LowTen)] = std::pow(10.0, i);
    return t;
}();

double tenTo(int k) { return k >= LowTen && k <= HighTen ? Tens[static_cast<size_t>(k - LowTen)] : std::pow(10.0, k); }

// std::floor(std::log10(x)) for a finite x > 0, by comparisons with the powers of ten; where x
// lies so near a power of ten that the logarithm's rounding could decide, by the logarithm.
double decimalExponent(double x)
{
    // From the binary exponent b, 2^b <= x < 2^(b+1): floor(b log10 2) or one more (78913 / 2^18
    // lies within 2^-25 below log10 2). A subnormal asks the library for b.
    const int biased = static_cast<int>(std::bit_cast<uint64_t>(x) >> 52 & 0x7ff);
    const int binary = biased != 0 ? biased - 1023 : std::ilogb(x);
    int k = (binary * 78913) >> 18;
    while (x < tenTo(k))
        --k;
    while (x >= tenTo(k + 1))
        ++k;
    if (x < tenTo(k) * (1 + 1e-12) || x > tenTo(k + 1) * (1 - 1e-12))
        return std::floor(std::log10(x));
    return k;
}

// Magnitudes whose product or quotient stays far inside the range: no logarithm needs asking.
constexpr double FarInside = 1e150;

}  // namespace

namespace {

// The four operations on doubles: the value, or the refusal's message. A product or quotient
// with 0 is the Integer 0, which reads as the double 0.
struct Worked {
    double value = 0;
    const char* refusal = nullptr;
    bool integerZero = false;
};

Worked work(char op, double l, double r)
{
    switch (op) {
    case '+':
    case '-': {
        double s = op == '+' ? l + r : l - r;
        if (l != 0 && r != 0) {
            // Keep 15 significant digits of the larger operand, no more than a double holds,
            // so that a sum such as 0.1 + 0.2 leaves no residue.
            const double larger = std::max(std::abs(l), std::abs(r));
            const double scale = tenTo(static_cast<int>(14 - decimalExponent(larger)));
            const double scaled = s * scale;
            // Beyond the double range the scaling cannot round: the sum stays as it is.
            if (std::isfinite(scale) && std::isfinite(scaled) && scale != 0)
                s = numeric::Int(scaled + 0.5) / scale;
        }
        if (!std::isfinite(s))
            return {0, text::SorryNotAvailable};
        return {s};
    }
    case 'X': {
        if (l == 0 || r == 0)
            return {0, nullptr, true};
        const double al = std::abs(l), ar = std::abs(r);
        // Both below 1, or both far inside the range, the product is allowed.
        const bool allowed = (al <= 1 && ar >= 1) || (al >= 1 && ar <= 1) || (al < 1 && ar < 1) ||
                             (al < FarInside && ar < FarInside) ||
                             (std::log(ar) + std::log(al)) / std::log(10.0) < LogRange;
        if (!allowed || !std::isfinite(l * r))
            return {0, text::SorryNotAvailable};
        return {l * r};
    }
    case '/': {
        if (r == 0)
            return {0, DivideByZero};
        if (l == 0)
            return {0, nullptr, true};
        const double al = std::abs(l), ar = std::abs(r);
        // A dividend below 1 and a divisor above, or both far inside the range, is allowed.
        const bool allowed = (al <= 1 && ar <= 1) || (al >= 1 && ar >= 1) || (al < 1 && ar > 1) ||
                             (al < FarInside && ar > 1 / FarInside) ||
                             (std::log(al) - std::log(ar)) / std::log(10.0) < LogRange;
        // A subnormal divisor can carry even a small quotient beyond the range.
        if (!allowed || !std::isfinite(l / r))
            return {0, text::SorryNotAvailable};
        return {l / r};
    }
    default: return {r};  // "=" gives the right operand
    }
}

bool takesOperator(char op) { return op == '=' || op == '+' || op == '-' || op == 'X' || op == '/'; }

}  // namespace

std::optional<Operation> operation(char op, double l, double r)
{
    if (!takesOperator(op))
        return std::nullopt;
    const Worked w = work(op, l, r);
    if (w.refusal)
        return refused(w.refusal);
    return valued(w.integerZero ? Variant::ofInteger(0) : Variant(w.value));
}

std::optional<double> arithmeticValue(char op, double left, double right)
{
    if (!takesOperator(op))
        return std::nullopt;
    const Worked w = work(op, left, right);
    if (w.refusal)
        return std::nullopt;
    return w.value;
}

std::optional<Variant> arithmetic(char op, double left, double right)
{
    const auto o = operation(op, left, right);
    if (!o || o->refused())
        return std::nullopt;
    return o->value;
}

}  // namespace calc::keymath
