// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on real widgets for the key-to-screen benchmarks: the time from a user's key to
// the last paint it caused (and, on a display, to those pixels at the display server).
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calc/operators.h"
#include "calc/window/kavocalc.h"
#include "support/qt_window.h"
#include "window_names.h"

#include "program.h"

namespace benchsupport {

// The program on real widgets with the launcher open, and the time from each key to its paints.
class Screen : public benchsupport::Program {
public:
    Screen()
    {
        open(window::frmMain);
        QCoreApplication::instance()->installEventFilter(&counter_);
    }
    ~Screen() { QCoreApplication::instance()->removeEventFilter(&counter_); }

    template <class Form>
    Form& open(const char* name)
    {
        d.desktop.show(name);
        binder.sync();
        binder.window(*d.desktop.existing(name))->activateWindow();
        settle();
        return *d.desktop.form<Form>(name);
    }
    void open(const char* name) { open<ui::Form>(name); }

    QWidget* widget(const ui::Control& c) const { return binder.widget(c); }

    // Waits, after the paints, until what they drew is on the screen: on a display, a round
    // trip to its server; offscreen the paints are the end.
    std::function<void()> onScreen;

    // What the model changed outside the timing, drawn.
    void settle()
    {
        binder.sync();
        QCoreApplication::processEvents();
    }

    // Sends the key and waits until the updates it asked for are painted.
    template <class Send>
    void time(benchmark::State& state, Send send)
    {
        const long long before = counter_.paints;
        const double cpuBefore = benchsupport::processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        send();
        long long seen = 0;
        do {
            seen = counter_.paints;
            QCoreApplication::processEvents();
        } while (counter_.paints != seen);
        if (onScreen)
            onScreen();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times_.push_back(seconds);
        cpu_.push_back(benchsupport::processCpuSeconds() - cpuBefore);
        paints_ += counter_.paints - before;
    }

    void report(benchmark::State& state)
    {
        if (times_.empty())
            return;
        std::sort(times_.begin(), times_.end());
        const auto at = [this](double q) { return times_[static_cast<size_t>(q * static_cast<double>(times_.size() - 1))]; };
        state.counters["median_ms"] = at(0.5) * 1000;
        state.counters["p90_ms"] = at(0.9) * 1000;
        state.counters["max_ms"] = times_.back() * 1000;
        // Processor time of every thread, which a busy machine disturbs less than the clock.
        std::sort(cpu_.begin(), cpu_.end());
        state.counters["cpu_median_ms"] = cpu_[cpu_.size() / 2] * 1000;
        state.counters["paints_per_key"] = static_cast<double>(paints_) / static_cast<double>(times_.size());
        if (paints_ == 0)
            state.SkipWithError("the key drew nothing");
    }

private:
    PaintCounter counter_;
    std::vector<double> times_, cpu_;
    long long paints_ = 0;
};

// A calculator key clicked with the mouse; `before` pressed outside the timing first.
inline void calculatorKey(benchmark::State& state, Screen& s, const char* which)
{
    auto& k = s.open<calc::KavoCalc>(window::KavoCalc);
    const std::string key = which;
    ui::Control& pressed = key == "7" ? static_cast<ui::Control&>(k.Number[7])
                           : key == "CA" ? static_cast<ui::Control&>(k.Cancel)
                                         : static_cast<ui::Control&>(k.Operator[calc::op::Equals]);
    int typed = 0;
    for (auto _ : state) {
        if (key == "=") {
            // 7 + 2, then the timed =.
            for (ui::Control* c : std::vector<ui::Control*>{&k.Cancel, &k.Number[7], &k.Operator[calc::op::Plus], &k.Number[2]})
                testsupport::clickAt(s.widget(*c));
            s.settle();
        } else if (key == "7" && ++typed == 12) {
            testsupport::clickAt(s.widget(k.Cancel));
            s.settle();
            typed = 0;
        }
        s.time(state, [&] { testsupport::clickAt(s.widget(pressed)); });
    }
    s.report(state);
}

// A calculator key typed on the keyboard, as a user types it, into the window's focused
// control; `before` typed outside the timing first, and a digit's display cleared now and then.
inline void calculatorTyped(benchmark::State& state, Screen& s, char key, const char* before)
{
    s.open<calc::KavoCalc>(window::KavoCalc);
    const auto type = [](char c) {
        testsupport::pressKey(static_cast<Qt::Key>(QChar(c).toUpper().unicode()), QString(QChar(c)));
    };
    int typed = 0;
    for (auto _ : state) {
        for (const char* c = key == '7' && typed++ % 10 == 0 ? "c" : before; *c; ++c)
            type(*c);
        s.settle();
        s.time(state, [&] { type(key); });
    }
    s.report(state);
}

}  // namespace benchsupport
