// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message boxes one after another, as a user meets refusals: the memory they leave behind per
// thousand, which should stay near zero. Memory figures mean something only in a build without
// the sanitizers (or with ASAN_OPTIONS=quarantine_size_mb=0: freed memory held back by the
// sanitizer looks like growth).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/qt/services.h"

#include "resident.h"

using benchsupport::residentKb;

namespace {


// Shows the message and answers it with its first button once the box's own loop runs.
ui::MsgResult answered(ui::qt::QtDialogs& dialogs, const ui::Message& message)
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    return dialogs.MsgBox(message);
}

// Refusals with the odd question among them, texts changing as the user's entries do.
void MessagesOffscreen(benchmark::State& state)
{
    ui::qt::QtDialogs dialogs;
    const auto message = [](int i) {
        return i % 10 == 9 ? ui::Message{"Clear the list?", "Statistics", ui::MsgIcon::Question, ui::MsgButtons::YesNo}
                           : ui::Message{" Not Numeric or None ! " + std::to_string(i), "Calculator", ui::MsgIcon::Exclamation};
    };
    for (int i = 0; i < 2000; ++i)  // the boxes built and the allocator warmed outside the count
        answered(dialogs, message(i));
    const double before = residentKb();
    int shown = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(answered(dialogs, message(shown++)));
    const double grown = residentKb() - before;
    state.counters["rss_kB_grown"] = grown;
    state.counters["rss_kB_per_1000"] = grown * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(MessagesOffscreen)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
