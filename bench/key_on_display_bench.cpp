// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a user waits to see what a key did, on the X display (a virtual one serves): from
// the click handed to the program to the last paint it caused and those pixels at the display
// server. Without a display the benchmarks are skipped, and the program says so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

#include "ui/qt/widgets.h"

#include "key_screen.h"

namespace {

// A round trip on the program's own connection: every request before it, the pictures put
// in its windows among them, has been carried out by the server when the answer comes.
void roundTrip()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void CalculatorKeyOnDisplay(benchmark::State& state, const char* which)
{
    benchsupport::Screen s;
    s.onScreen = roundTrip;
    benchsupport::calculatorKey(state, s, which);
}
BENCHMARK_CAPTURE(CalculatorKeyOnDisplay, digit, "7")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKeyOnDisplay, equals, "=")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKeyOnDisplay, ca, "CA")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The same keys typed, as the X harness types them.
void CalculatorTypedOnDisplay(benchmark::State& state, char key, const char* before)
{
    benchsupport::Screen s;
    s.onScreen = roundTrip;
    benchsupport::calculatorTyped(state, s, key, before);
}
BENCHMARK_CAPTURE(CalculatorTypedOnDisplay, digit, '7', "")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorTypedOnDisplay, equals, '=', "7+2")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorTypedOnDisplay, ca, 'c', "75")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Whether an X server answers at DISPLAY; Qt would end the program otherwise.
bool displayAnswers()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!displayAnswers()) {
        std::printf("No X display answers at DISPLAY: the benchmarks on the display are skipped.\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    ui::qt::preferSocketPixels();  // as the program does
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
