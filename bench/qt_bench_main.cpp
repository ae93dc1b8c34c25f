// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One QApplication for the benchmarks of real widgets, always on the offscreen platform: no
// display, as their names say. What a display adds is measured by bench_key_on_display.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/qt/widgets.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::preferSocketPixels();  // as the program does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
