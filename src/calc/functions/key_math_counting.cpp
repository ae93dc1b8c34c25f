// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Counting: n! and the power class's combinations (nCr) and permutations (nPr).
#include <cmath>
#include <cstdlib>

#include <boost/multiprecision/cpp_int.hpp>

#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc/functions/key_math_internal.h"
#include "calc/messages.h"
#include "calc/numbers.h"

namespace calc::keymath {

namespace {

constexpr double LargestByProduct = 170;  // 171! is beyond the double range
constexpr double LargestFactorial = 123456789;

const char* const PermuteRefused = " Not Available !! ";
const char* const CombiTooBig = "Sorry, Too Big, Not Available !!! ";
const char* const PermuteTooBig = "Sorry, Too Big, Not Available !!!! ";

double tenTo304() { return std::exp(304 * std::log(10.0)); }

}  // namespace

FactorialCase factorialCase(double n)
{
    if (n == 0)
        return FactorialCase::One;
    if (n < 0 || !isWhole(n))
        return FactorialCase::NotWhole;
    if (n > LargestFactorial)
        return FactorialCase::TooLarge;
    if (n > LargestByProduct)
        return FactorialCase::Large;
    return FactorialCase::Product;
}

double factorial(int n)
{
    // From the exact product: a product of doubles rounds at every factor from 23 on and drifts
    // into the 15th digit.
    boost::multiprecision::cpp_int product = 1;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return showable(std::strtold(product.str().c_str(), nullptr));
}

namespace internal {

Operation combinations(const Variant& X, const Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1)
        return refusedWithHelp(text::NotAvailable, text::combiHelp, true);
    if (r == 1)
        return valued(X);
    if (r == n)
        return valued(Variant::ofInteger(1));
    // The shorter of the two products; X - k stays at least 1 because m < n.
    const double m = n / 2 >= r ? r : n - r;
    double p = 1;
    for (double k = 1; k <= m; ++k) {
        // Refused, the key still takes one more step, from 0.
        if (p > tenTo304() * k / (n - k))
            return refusedTooBig(CombiTooBig, 0 * (n - k + 1) / k);
        p = p * (n - k + 1) / k;
    }
    return valued(p);
}

Operation permutations(const Variant& X, const Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1)
        return refusedWithHelp(PermuteRefused, text::permuteHelp, true);
    if (r == 1)
        return valued(X);
    if (n > 1e15) {
        const double t = 307.5 / log10Of(n);
        if (r <= t)
            return valued(std::pow(n, r));
        return refusedTooBig(PermuteTooBig);
    }
    double p = 1;
    for (double k = n - r + 1; k <= n; ++k) {
        if (p > tenTo304() / k)
            return refusedTooBig(PermuteTooBig, 0 * k);
        p = p * k;
    }
    return valued(p);
}

}  // namespace internal

}  // namespace calc::keymath
