// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A paste of a clipboard holding 10 MB, through the Qt clipboard service on real widgets
// (offscreen): what it costs in the calculator and in a box, and the memory it leaves behind
// (a figure that means something only in a build without the sanitizers).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/test_desktop.h"
#include "ui/input.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/services.h"

#include "resident.h"

using benchsupport::residentKb;

namespace {

// What the clipboard holds, by the benchmark's argument.
QByteArray held(int kind)
{
    constexpr qsizetype Ten = qsizetype{10} << 20;
    switch (kind) {
    case 0: return QByteArray(Ten, 'x');  // letters
    case 1: return QByteArray(Ten, '9');  // digits
    default: return "2.5" + QByteArray(Ten, ' ');  // a number and blanks
    }
}

struct Windows {
    explicit Windows(QByteArray text) : text_(std::move(text))
    {
        binder.quit = [] {};
        calc::registerCalcWindows(desktop);
        sumchart::registerSumChartWindows(desktop);
    }
    QByteArray text_;
    testsupport::ScriptedDialogs dialogs;
    ui::qt::QtClipboard clipboard{[this](QClipboard::Mode, ui::qt::QtClipboard::Clock::time_point) { return text_; }};
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{desktop, pictures};
};

void CalculatorPasteOffscreen(benchmark::State& state)
{
    Windows w(held(static_cast<int>(state.range(0))));
    w.desktop.show(calc::KavoCalc::Name);
    auto& k = *w.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    w.binder.sync();
    const double before = residentKb();
    for (auto _ : state) {
        ui::input::click(k.Cancel);
        ui::input::click(k.cmdPaste);
        w.binder.sync();
        w.dialogs.messages.clear();
    }
    state.counters["rss_kB_grown"] = residentKb() - before;
}
BENCHMARK(CalculatorPasteOffscreen)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

void BoxPasteOffscreen(benchmark::State& state)
{
    Windows w(held(static_cast<int>(state.range(0))));
    w.desktop.show(sumchart::KavoSum::Name);
    auto& sum = *w.desktop.form<sumchart::KavoSum>(sumchart::KavoSum::Name);
    w.binder.sync();
    auto* edit = qobject_cast<QLineEdit*>(w.binder.widget(sum.txtAAA[1]));
    edit->setFocus();
    const double before = residentKb();
    for (auto _ : state) {
        edit->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(edit, &press);
    }
    state.counters["rss_kB_grown"] = residentKb() - before;
}
BENCHMARK(BoxPasteOffscreen)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
