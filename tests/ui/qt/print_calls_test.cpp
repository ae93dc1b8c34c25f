// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A call into the print system that outlives its deadline does no harm: it owns what it uses,
// so the caller's objects and the PrintCalls that made it may go while it runs; its answer is
// dropped with it, on its thread; nothing else enters the print system until it ends; and the
// program's end waits for it a bounded time, then leaves without freeing anything under it.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_desktop.h"
#include "ui/qt/print_calls.h"
#include "ui/qt/print_device.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using ui::qt::PrintCalls;

// A print server that answers when the test says so.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

// What the late call saw and where what it held was let go of.
struct Seen {
    std::mutex mutex;
    std::string text;
    QString queue;
    bool callEnded = false;
    std::thread::id callThread, answerDroppedOn, refusedDroppedOn;
    bool refusedDroppedAfterTheCall = false;
};

struct Answer {
    explicit Answer(std::shared_ptr<Seen> s) : seen(std::move(s)) {}
    Answer(Answer&& other) noexcept : seen(std::move(other.seen)) {}
    Answer& operator=(Answer&& other) noexcept
    {
        seen = std::move(other.seen);
        return *this;
    }
    ~Answer()
    {
        if (seen) {
            const std::lock_guard lock(seen->mutex);
            seen->answerDroppedOn = std::this_thread::get_id();
        }
    }
    std::shared_ptr<Seen> seen;
};

// Held by a call that is refused.
struct RefusedHold {
    explicit RefusedHold(std::shared_ptr<Seen> s) : seen(std::move(s)) {}
    RefusedHold(const RefusedHold&) = delete;
    RefusedHold& operator=(const RefusedHold&) = delete;
    ~RefusedHold()
    {
        const std::lock_guard lock(seen->mutex);
        seen->refusedDroppedOn = std::this_thread::get_id();
        seen->refusedDroppedAfterTheCall = seen->callEnded;
    }
    std::shared_ptr<Seen> seen;
};

// The window's objects a print call is made for.
struct Caller {
    std::string text = "Page 1 of the loan schedule";
    QString queue = QStringLiteral("Vantorel-queue");
};

}  // namespace

TEST(PrintCalls, ACallLeftRunningOutlivesItsCallerAndDropsWhatItHoldsOnItsOwnThread)
{
    auto gate = std::make_shared<Gate>();
    auto seen = std::make_shared<Seen>();
    auto caller = std::make_unique<Caller>();
    auto calls = std::make_unique<PrintCalls>();

    const Clock::time_point asked = Clock::now();
    std::optional<Answer> answer =
        calls->ask<Answer>([gate, seen, text = caller->text, queue = caller->queue] {
            gate->wait();
            const std::lock_guard lock(seen->mutex);
            seen->text = text;
            seen->queue = queue;
            seen->callThread = std::this_thread::get_id();
            seen->callEnded = true;
            return Answer(seen);
        });
    EXPECT_FALSE(answer.has_value());
    EXPECT_GE(Clock::now() - asked, PrintCalls::Patience);
    EXPECT_TRUE(PrintCalls::silent());

    // Nothing else enters the print system meanwhile, through this PrintCalls or another; what
    // a refused call holds is kept until the late call has ended.
    bool ran = false;
    {
        auto hold = std::make_shared<RefusedHold>(seen);
        EXPECT_FALSE(calls->run([hold, &ran] { ran = true; }));
    }
    PrintCalls other;
    EXPECT_FALSE(other.run([&ran] { ran = true; }));
    EXPECT_FALSE(ran);

    // The caller's objects and the PrintCalls go while the call still runs.
    const Clock::time_point going = Clock::now();
    caller.reset();
    calls.reset();
    EXPECT_LT(Clock::now() - going, 1s) << "the end of a PrintCalls waits for no late call";
    EXPECT_FALSE(PrintCalls::settle(100ms));

    gate->release();
    ASSERT_TRUE(PrintCalls::settle());
    EXPECT_FALSE(PrintCalls::silent());
    {
        const std::lock_guard lock(seen->mutex);
        EXPECT_EQ(seen->text, "Page 1 of the loan schedule");
        EXPECT_EQ(seen->queue, QStringLiteral("Vantorel-queue"));
        EXPECT_NE(seen->callThread, std::this_thread::get_id());
        EXPECT_EQ(seen->answerDroppedOn, seen->callThread) << "the late answer is dropped where it was made";
        EXPECT_EQ(seen->refusedDroppedOn, seen->callThread);
        EXPECT_TRUE(seen->refusedDroppedAfterTheCall);
    }

    // The server answers again: calls are served again.
    EXPECT_EQ(other.ask<int>([] { return 7; }), 7);
}

// A print device whose printer takes longer to open than the deadline: the pages go to the
// preview, saying the server does not answer, and the device and the window's objects go while
// the printer is still being opened; the job made late is dropped, never handed in.
TEST(PrintCalls, APrintDeviceGoesWhileItsPrinterIsStillBeingOpened)
{
    using ui::PaperDevice;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto gate = std::make_shared<Gate>();
    auto opened = std::make_shared<std::atomic<int>>(0);
    {
        testsupport::ScriptedDialogs dialogs;
        std::vector<ui::Document> previewed;
        auto device = std::make_unique<ui::qt::QtPrintDevice>(QStringLiteral("Vantorel-scripted"));
        device->setDialogs(&dialogs);
        device->headlessPreview = [&previewed](const ui::Document& d) { previewed.push_back(d); };
        device->queueQuery = [](const QString&) { return PaperDevice::QueueState{}; };
        device->openPaper = [gate, opened, file = folder.filePath(QStringLiteral("paper.pdf"))](const QString&) {
            gate->wait();
            ++*opened;
            return std::make_unique<QPdfWriter>(file);
        };
        const ui::Document twoPages{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}},
                                     ui::Page{ui::PointOp{300, 400, ui::colors::Black, 1}}}};
        device->print(twoPages);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, std::string(PaperDevice::PreviewText) + PaperDevice::NotAnswering);
        ASSERT_EQ(previewed.size(), 1u);
        EXPECT_EQ(previewed[0].pages.size(), 2u);
        EXPECT_TRUE(PrintCalls::silent());
        device.reset();
    }
    EXPECT_EQ(*opened, 0);
    gate->release();
    ASSERT_TRUE(PrintCalls::settle());
    EXPECT_EQ(*opened, 1);
    EXPECT_FALSE(PrintCalls::silent());
}

namespace {

struct Ended {
    int exitCode = -1;
    QString output, errors;
    Clock::duration took{};
};

Ended endWithACallRunning(const QString& how)
{
    QProcess program;
    const Clock::time_point start = Clock::now();
    program.start(QStringLiteral(VANTOREL_PRINT_CALLS_END), {how});
    Ended e;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    e.took = Clock::now() - start;
    e.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    e.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    e.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return e;
}

}  // namespace

// The call ends half a second after its deadline, as the program ends: the end waits for it,
// and the program ends as it would have.
TEST(PrintCalls, TheProgramsEndWaitsForACallLeftRunning)
{
    const Ended e = endWithACallRunning(QStringLiteral("ends"));
    EXPECT_EQ(e.output, QStringLiteral("answered: 0\ncall ended\n")) << e.errors.toStdString();
    EXPECT_EQ(e.exitCode, 3) << e.errors.toStdString();
    EXPECT_GE(e.took, PrintCalls::Patience + 500ms);
}

// The call never ends: the program leaves once the end's patience is over too, freeing nothing
// under the call, without a fault.
TEST(PrintCalls, TheProgramsEndLeavesACallThatDoesNotEnd)
{
    const Ended e = endWithACallRunning(QStringLiteral("stuck"));
    EXPECT_EQ(e.output, QStringLiteral("answered: 0\n"));
    EXPECT_EQ(e.exitCode, 0) << e.errors.toStdString();
    EXPECT_FALSE(e.errors.contains(QStringLiteral("Sanitizer"))) << e.errors.toStdString();
    EXPECT_GE(e.took, 2 * PrintCalls::Patience);
    EXPECT_LT(e.took, 2 * PrintCalls::Patience + 5s);
}
