// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Detail Status" on a loan of 600 months fills 601 grid rows at once: the fill of the model
// and the fill a user sees, the binder bringing it onto the real grid. Both stay under 50 ms.
// Printing that schedule (17 pages) with the real fonts, to paper or to the preview, holds
// the window under a second.
#include <benchmark/benchmark.h>

#include <QPdfWriter>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

#include "finance/loan.h"
#include "finance/windows.h"
#include "support/test_desktop.h"
#include "ui/input.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"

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
void ShowLoanSchedule601RowsOnWidgetsOffscreen(benchmark::State& state)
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
BENCHMARK(ShowLoanSchedule601RowsOnWidgetsOffscreen)->Unit(benchmark::kMillisecond);

constexpr double PrintBudget = 1.0;  // seconds the window may wait for a printout

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The loan window on a desktop with the real fonts, whose printouts go to the preview (the
// offscreen platform hands them to the test instead of opening it).
struct PrintingLoan {
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingHelp help;
    ui::qt::QtTextMetrics metrics;
    ui::qt::QtPrintDevice device{QStringLiteral("Vantorel-bench-no-such-queue")};
    ui::Desktop desktop{ui::Services{dialogs, clipboard, device, help, metrics}};
    std::vector<ui::Document> previewed;
    finance::frmLoan* w = nullptr;
    PrintingLoan()
    {
        device.headlessPreview = [this](const ui::Document& doc) { previewed.push_back(doc); };
        // No print server asked: its answer takes what the machine's CUPS takes.
        device.queueQuery = [](const QString&) {
            return ui::PaperDevice::QueueState{ui::PaperDevice::Queue::Unavailable, ui::PaperDevice::NoPrinter};
        };
        finance::registerFinanceWindows(desktop);
        desktop.show(finance::frmLoan::Name);
        w = desktop.form<finance::frmLoan>(finance::frmLoan::Name);
        ui::input::scroll(w->scrMonth, 600);
        ui::input::type(w->txtAmount, "1234567.89");
        ui::input::focus(w->cmdCalculate);
        ui::input::click(w->cmdDetails);
    }
    // Print clicked and Yes answered: the pages laid out and handed to the device.
    const ui::Document& print()
    {
        previewed.clear();
        dialogs.answers.push_back(ui::MsgResult::Yes);
        ui::input::click(w->cmdPrint);
        return previewed.at(0);
    }
};

void checkPrintBudget(benchmark::State& state, double slowest, std::optional<size_t> pages = {})
{
    state.counters["slowest_ms"] = slowest * 1000;
    if (pages)
        state.counters["pages"] = static_cast<double>(*pages);
    if (pages && *pages < 17)
        state.SkipWithError("the schedule did not print on 17 pages");
    else if (slowest > PrintBudget)
        state.SkipWithError("a printout held the window more than a second");
}

// From the click on Print to the pages handed to the device, on a window that has not printed
// before (nothing measured yet).
void LayOutLoanSchedule600Rows(benchmark::State& state)
{
    double slowest = 0;
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loan = std::make_unique<PrintingLoan>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        pages = loan->print().pages.size();
        slowest = std::max(slowest, since(start));
        state.PauseTiming();
        loan.reset();
        state.ResumeTiming();
    }
    checkPrintBudget(state, slowest, pages);
}
BENCHMARK(LayOutLoanSchedule600Rows)->Unit(benchmark::kMillisecond);

// The laid-out pages until the preview can show its first page.
void PreviewLoanSchedule600RowsOffscreen(benchmark::State& state)
{
    PrintingLoan loan;
    const ui::Document document = loan.print();
    double slowest = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<QDialog> preview = loan.device.previewOf(document);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        pages = widget->pageCount();
        slowest = std::max(slowest, since(start));
    }
    checkPrintBudget(state, slowest, static_cast<size_t>(pages));
}
BENCHMARK(PreviewLoanSchedule600RowsOffscreen)->Unit(benchmark::kMillisecond);

// The laid-out pages drawn on a printer at its resolution (a PDF file stands for the queue).
void PaintLoanSchedule600Rows(benchmark::State& state)
{
    PrintingLoan loan;
    const ui::Document document = loan.print();
    QTemporaryDir dir;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!ui::qt::QtPrintDevice::writePdf(document, dir.filePath(QStringLiteral("loan.pdf"))))
            state.SkipWithError("the PDF could not be written");
        slowest = std::max(slowest, since(start));
    }
    checkPrintBudget(state, slowest, document.pages.size());
}
BENCHMARK(PaintLoanSchedule600Rows)->Unit(benchmark::kMillisecond);

// The whole wait of a user who clicks Print and Yes: the schedule laid out, checked with the
// queue and drawn on the printer's paper (a PDF file stands for it) until the message says so.
void PrintLoanSchedule600RowsOnPaper(benchmark::State& state)
{
    QTemporaryDir dir;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loan = std::make_unique<PrintingLoan>();
        loan->device.queueQuery = [](const QString&) { return ui::PaperDevice::QueueState{}; };
        loan->device.jobRefused = [] { return std::optional<std::string>(); };
        loan->device.openPaper = [&](const QString&) {
            auto paper = std::make_unique<QPdfWriter>(dir.filePath(QStringLiteral("loan.pdf")));
            paper->setPageLayout(loan->device.layout());
            return paper;
        };
        loan->dialogs.answers.push_back(ui::MsgResult::Yes);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ui::input::click(loan->w->cmdPrint);
        slowest = std::max(slowest, since(start));
        state.PauseTiming();
        if (loan->dialogs.messages.empty() || loan->dialogs.messages.back().text != ui::PaperDevice::PrintedText)
            state.SkipWithError("the schedule did not go to the paper");
        loan.reset();
        state.ResumeTiming();
    }
    checkPrintBudget(state, slowest);
}
BENCHMARK(PrintLoanSchedule600RowsOnPaper)->Unit(benchmark::kMillisecond);

}  // namespace
