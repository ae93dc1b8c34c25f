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

#include "program.h"

namespace {

using calc::KavoCalc;
using testsupport::clickAt;
using testsupport::sendKey;

using benchsupport::PaintCounter;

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
void CalculatorKey(benchmark::State& state, const char* which)
{
    Screen s;
    auto& k = s.open<KavoCalc>(window::KavoCalc);
    const std::string key = which;
    ui::Control& pressed = key == "7" ? static_cast<ui::Control&>(k.Number[7])
                           : key == "CA" ? static_cast<ui::Control&>(k.Cancel)
                                         : static_cast<ui::Control&>(k.Operator[calc::op::Equals]);
    int typed = 0;
    for (auto _ : state) {
        if (key == "=") {
            // 7 + 2, then the timed =.
            for (ui::Control* c : std::vector<ui::Control*>{&k.Cancel, &k.Number[7], &k.Operator[calc::op::Plus], &k.Number[2]})
                clickAt(s.widget(*c));
            s.settle();
        } else if (key == "7" && ++typed == 12) {
            clickAt(s.widget(k.Cancel));
            s.settle();
            typed = 0;
        }
        s.time(state, [&] { clickAt(s.widget(pressed)); });
    }
    s.report(state);
}
BENCHMARK_CAPTURE(CalculatorKey, digit, "7")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKey, ca, "CA")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculatorKey, equals, "=")->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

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
void FinanceEnter(benchmark::State& state)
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
BENCHMARK(FinanceEnter)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// "Detail Status" of the 600-month loan: 601 rows of the schedule shown.
void LoanDetailStatus(benchmark::State& state)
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
BENCHMARK(LoanDetailStatus)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// Calculate over 1,200 values; between presses one value changes, so the results do.
void StatisticsCalculate(benchmark::State& state)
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
BENCHMARK(StatisticsCalculate)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// A unit conversion: feet typed, Enter shows them in centimetres.
void UnitConversion(benchmark::State& state)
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
BENCHMARK(UnitConversion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
