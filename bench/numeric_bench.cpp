// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator turns its display text into a number and back on every key of a replay.
#include <benchmark/benchmark.h>

#include "numeric/format.h"
#include "numeric/text.h"

namespace {

const double Values[] = {0.1 + 0.2, 1234.5, 100.0 / 3, 1.23456789012345678e17, 2.5e-7, -987654.321};

void DisplayRoundTrip(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        const std::string text = numeric::CStr(Values[i++ % std::size(Values)]);
        benchmark::DoNotOptimize(numeric::CDbl(text));
    }
}
BENCHMARK(DisplayRoundTrip);

void FormatAmount(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(numeric::Format(Values[i++ % std::size(Values)], "###,###,###,###,##0.##"));
}
BENCHMARK(FormatAmount);

}  // namespace
