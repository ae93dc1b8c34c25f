// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator window on real widgets (offscreen): what a key press costs to apply and to
// draw, and how much memory the colour change of each CA leaves behind (a figure that means
// something only in a build without the sanitizers).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

#include "resident.h"

using benchsupport::residentKb;

#include "program.h"

namespace {

using calc::KavoCalc;

using benchsupport::PaintCounter;


struct Calculator {
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    KavoCalc* k = nullptr;

    Calculator()
    {
        artwork::registerAll(pictures);
        binder.quit = [] {};
        app::registerAllWindows(d.desktop);
        d.desktop.show(KavoCalc::Name);
        binder.sync();
        k = d.desktop.form<KavoCalc>(KavoCalc::Name);
        drawn();
    }
    // A key as the user clicks it, then the window drawn again.
    void press(ui::Control& key)
    {
        static_cast<QAbstractButton*>(binder.widget(key))->click();
        drawn();
    }
    // The updates it asked for, painted as the event loop would.
    void drawn() { QCoreApplication::processEvents(); }
};

// Each CA changes the window's colours; only seven ever occur, so after the first round
// nothing new should be kept.
void PressCAOffscreen(benchmark::State& state)
{
    Calculator c;
    for (int i = 0; i < 100; ++i)
        c.press(c.k->Cancel);
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const double before = residentKb();
    for (auto _ : state)
        c.press(c.k->Cancel);
    const double grown = residentKb() - before;
    const auto presses = static_cast<double>(state.iterations());
    state.counters["rss_kB_per_1000"] = grown * 1000 / presses;
    state.counters["paints_per_press"] = static_cast<double>(counter.paints) / presses;
}
BENCHMARK(PressCAOffscreen)->Iterations(5000)->Unit(benchmark::kMillisecond);

// A digit for comparison: it changes the display, not the colours. Each run of twelve
// starts afresh with CA, outside the timing.
void PressDigitOffscreen(benchmark::State& state)
{
    Calculator c;
    int typed = 0;
    for (auto _ : state) {
        if (++typed == 12) {
            state.PauseTiming();
            c.press(c.k->Cancel);
            typed = 0;
            state.ResumeTiming();
        }
        c.press(c.k->Number[7]);
    }
}
BENCHMARK(PressDigitOffscreen)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
