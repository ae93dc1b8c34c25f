// One QApplication for the benchmarks of real widgets: on the offscreen platform unless
// QT_QPA_PLATFORM names another (a virtual X server, to see what drawing on a screen costs).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/qt/widgets.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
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
