// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display's 15 digits of a value, as a compiled formula takes them at every value it shows
// and before every one-operand key: the value they read back as, and their text.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "calc/engine/shown_numbers.h"

namespace {

// What a formula's steps show: sums, products and function values of T near 1.
std::vector<double> formulaValues()
{
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> t(0.5, 1.5);
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) {
        const double x = t(random);
        v.insert(v.end(), {x, 2 * x + 1, x * x, (x - 7) / 9, 0.5 * x});
    }
    return v;
}

// Doubles of every exponent and sign, the far ones taking the general conversions.
std::vector<double> anyValues()
{
    std::mt19937_64 random(2);
    std::vector<double> v;
    while (v.size() < 4096)
        if (const double x = std::bit_cast<double>(random()); std::isfinite(x))
            v.push_back(x);
    return v;
}

// `take` of each value in turn.
template <class Take>
void each(benchmark::State& state, const std::vector<double>& values, Take take)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(take(values[i]));
        i = i + 1 < values.size() ? i + 1 : 0;
    }
}

const auto value = [](double x) { return calc::shownValue(x); };
const auto form = [](double x) { return calc::shownForm(x); };

void ShownValueOfFormulaValues(benchmark::State& state) { each(state, formulaValues(), value); }
BENCHMARK(ShownValueOfFormulaValues);
void ShownValueOfAnyDouble(benchmark::State& state) { each(state, anyValues(), value); }
BENCHMARK(ShownValueOfAnyDouble);
void ShownFormOfFormulaValues(benchmark::State& state) { each(state, formulaValues(), form); }
BENCHMARK(ShownFormOfFormulaValues);
void ShownFormOfAnyDouble(benchmark::State& state) { each(state, anyValues(), form); }
BENCHMARK(ShownFormOfAnyDouble);

}  // namespace

BENCHMARK_MAIN();
