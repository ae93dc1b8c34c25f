// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a user waits to see what a key did, on real widgets (offscreen): from the input
// event sent to the last paint it caused, as the event loop paints. Each figure's median
// (median_ms) should stay within one frame, 8 ms; paints_per_key shows that the key drew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "calc/operators.h"
#include "finance/loan.h"
#include "statistics/frmStatistics.h"
#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "units/frmConver.h"
#include "window_names.h"

#include "key_screen.h"
#include "program.h"

namespace {

using calc::KavoCalc;
using testsupport::clickAt;
using testsupport::sendKey;

using benchsupport::PaintCounter;
using benchsupport::Screen;

// A calculator key clicked with the mouse.
void CalculatorKeyOffscreen(benchmark::State& state, const char* which)
{
    Screen s;
    benchsupport::calculatorKey(state, s, which);
}
BENCHMARK_CAPTURE(CalculatorKeyOffscreen, digit, "7")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKeyOffscreen, ca, "CA")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKeyOffscreen, equals, "=")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The loan window with a loan of 600 months.
finance::frmLoan& openLoan(Screen& s)
{
    auto& w = s.open<finance::frmLoan>(window::frmLoan);
    s.d.scroll(w.scrMonth, 600);
    s.d.type(w.txtAmount, "1234567.89", &w.cmdCalculate);
    s.settle();
    return w;
}

// Enter in the loan's amount box: the payment computed and shown.
void FinanceEnterOffscreen(benchmark::State& state)
{
    Screen s;
    auto& w = openLoan(s);
    int n = 0;
    for (auto _ : state) {
        s.d.focus(w.txtAmount);
        s.d.type(w.txtAmount, ++n % 2 ? "2345678.9" : "1234567.89");
        s.settle();
        s.time(state, [&] { sendKey(s.widget(w.txtAmount), Qt::Key_Return, QStringLiteral("\r")); });
    }
    s.report(state);
}
BENCHMARK(FinanceEnterOffscreen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// "Detail Status" of the 600-month loan: 601 rows of the schedule shown.
void LoanDetailStatusOffscreen(benchmark::State& state)
{
    Screen s;
    auto& w = openLoan(s);
    for (auto _ : state) {
        s.time(state, [&] { clickAt(s.widget(w.cmdDetails)); });
        clickAt(s.widget(w.cmdReturn));
        s.settle();
    }
    s.report(state);
}
BENCHMARK(LoanDetailStatusOffscreen)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// Calculate over 1,200 values; between presses one value changes, so the results do.
void StatisticsCalculateOffscreen(benchmark::State& state)
{
    Screen s;
    auto& w = s.open<statistics::frmStatistics>(window::frmStatistics);
    s.d.type(w.txtAim[1], "1200", &w.cmdCalc);
    // Typed in as a user does, Enter after each value moving on to the next cell.
    s.d.focus(w.txtBBB[1]);
    for (int n = 1; n <= 1200; ++n) {
        ui::Control* focused = w.ActiveControl();
        if (!focused || focused->kind() != ui::Kind::TextBox)
            break;
        s.d.type(static_cast<ui::TextBox&>(*focused), std::to_string(n % 97) + "." + std::to_string(n % 10));
        s.d.keyPress(w, ui::keys::Return);
    }
    s.settle();
    int n = 0;
    for (auto _ : state) {
        // A new low limit, so that the results change.
        s.d.type(w.txtAim[2], ++n % 2 ? "10" : "20", &w.cmdCalc);
        s.settle();
        s.time(state, [&] { clickAt(s.widget(w.cmdCalc)); });
    }
    if (w.Last() != 1200 || w.DataCount != 1200)
        state.SkipWithError(("the 1,200 values were not taken: last " + std::to_string(w.Last()) + ", count " +
                             std::to_string(w.DataCount))
                                .c_str());
    s.report(state);
}
BENCHMARK(StatisticsCalculateOffscreen)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// A unit conversion: feet typed, Enter shows them in centimetres.
void UnitConversionOffscreen(benchmark::State& state)
{
    Screen s;
    auto& w = s.open<units::frmConver>(window::frmConver);
    s.d.clickCell(w.Table, 3, 1);
    int n = 0;
    for (auto _ : state) {
        s.d.focus(w.txtAA);
        s.d.type(w.txtAA, ++n % 2 ? "12" : "13");
        s.settle();
        s.time(state, [&] { sendKey(s.widget(w.txtAA), Qt::Key_Return, QStringLiteral("\r")); });
    }
    s.report(state);
}
BENCHMARK(UnitConversionOffscreen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
