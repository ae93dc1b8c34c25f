// "Detail Status" on a loan of 600 months fills 601 grid rows at once: the fill of the model
// and the fill a user sees, the binder bringing it onto the real grid. Both stay under 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "finance/loan.h"
#include "finance/windows.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

namespace {

constexpr double Budget = 0.050;  // seconds for one fill

struct Loan {
    testsupport::TestDesktop d;
    finance::frmLoan* w = nullptr;
    Loan()
    {
        finance::registerFinanceWindows(d.desktop);
        d.desktop.show(finance::frmLoan::Name);
        w = d.desktop.form<finance::frmLoan>(finance::frmLoan::Name);
        d.scroll(w->scrMonth, 600);
        d.type(w->txtAmount, "1234567.89", &w->cmdCalculate);
    }
};

// Fails the benchmark when a fill took longer than the budget.
void checkBudget(benchmark::State& state, double slowest)
{
    state.counters["slowest_ms"] = slowest * 1000;
    if (slowest > Budget)
        state.SkipWithError("a fill of 601 rows took more than 50 ms");
}

void FillLoanSchedule601Rows(benchmark::State& state)
{
    Loan loan;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loan.w->PubDetails();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(loan.w->Table.TextMatrix(600, 5));
    }
    if (loan.w->Table.Rows() != 601)
        state.SkipWithError("the grid has not 601 rows");
    checkBudget(state, slowest);
}
BENCHMARK(FillLoanSchedule601Rows)->Unit(benchmark::kMillisecond);

// Detail Status clicked, the grid filled on real widgets, Return clicked.
void ShowLoanSchedule601RowsOnWidgets(benchmark::State& state)
{
    Loan loan;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{loan.d.desktop, pictures};
    binder.quit = [] {};
    binder.sync();
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loan.d.click(loan.w->cmdDetails);
        binder.sync();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        loan.d.click(loan.w->cmdReturn);
        binder.sync();
        state.ResumeTiming();
    }
    checkBudget(state, slowest);
}
BENCHMARK(ShowLoanSchedule601RowsOnWidgets)->Unit(benchmark::kMillisecond);

}  // namespace
