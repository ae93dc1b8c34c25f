// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the user is told when the real print queue cannot take a printout: a queue that
// rejects jobs, one that is stopped, one that is missing, a temporary folder that cannot be
// written. Each case makes a queue of its own (named for this process) and removes it after.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <memory>

#include "finance/annuity.h"
#include "finance/windows.h"
#include "printing/print_queue.h"
#include "ui/qt/print_system.h"
#include "ui/input.h"

namespace {

using ui::PaperDevice;

// Runs a CUPS tool; its output, or a recorded failure.
QString tool(const QString& program, const QStringList& arguments)
{
    const printing::ToolRun r = printing::runTool(program, arguments, 60);
    if (!r.succeeded)
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": " << r.errors.toStdString();
    return r.output;
}

class PrintFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tested = qEnvironmentVariable("VANTOREL_TEST_PRINTER");
        if (tested.isEmpty())
            GTEST_SKIP() << "no print queue: VANTOREL_TEST_PRINTER names one (.ci/run sets up a CUPS PDF queue)";
        own = QStringLiteral("VantorelFault-%1").arg(QCoreApplication::applicationPid());
        // The same device as the tested queue, so that nothing else is needed.
        const QString device = tool(QStringLiteral("lpstat"), {QStringLiteral("-v"), tested});
        const auto uri = QRegularExpression(QStringLiteral(":\\s+(\\S+)\\s*$")).match(device);
        ASSERT_TRUE(uri.hasMatch()) << device.toStdString();
        const printing::ToolRun lpadmin =
            printing::runTool(QStringLiteral("lpadmin"),
                              {QStringLiteral("-p"), own, QStringLiteral("-E"), QStringLiteral("-v"), uri.captured(1),
                               QStringLiteral("-o"), QStringLiteral("printer-is-shared=false")},
                              60);
        if (!lpadmin.succeeded)
            GTEST_SKIP() << "cannot add a print queue here (CI adds them as root): " << lpadmin.errors.toStdString();
        created = true;
    }
    void TearDown() override
    {
        d.reset();
        if (created) {
            printing::runTool(QStringLiteral("cancel"), {QStringLiteral("-a"), own}, 60);
            tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), own});
        }
    }

    // The annuity window's page printed on `queue`, Print and Yes as the user clicks them.
    void printAnnuity(const QString& queue)
    {
        d = std::make_unique<printing::QueueDesktop>(queue);
        finance::registerFinanceWindows(d->desktop);
        d->desktop.show(finance::frmAnnuity::Name);
        auto& w = *d->desktop.form<finance::frmAnnuity>(finance::frmAnnuity::Name);
        ui::input::type(w.txtRate, "12");
        ui::input::type(w.txtPay, "100");
        ui::input::focus(w.cmdCalculate);
        const std::string rate = w.txtRate.Text(), pay = w.txtPay.Text(), amount = w.txtAmount.Text();
        d->dialogs.answers.push_back(ui::MsgResult::Yes);
        ui::input::click(w.cmdPrint);
        ASSERT_EQ(d->printDevice.documents.size(), 1u);
        // What the user entered stays, whatever became of the page.
        EXPECT_EQ(w.txtRate.Text(), rate);
        EXPECT_EQ(w.txtPay.Text(), pay);
        EXPECT_EQ(w.txtAmount.Text(), amount);
    }
    // The last box the user saw.
    std::string told() const { return d->dialogs.messages.empty() ? "" : d->dialogs.messages.back().text; }
    int jobsWaiting() const
    {
        return tool(QStringLiteral("lpstat"), {QStringLiteral("-o"), own}).split('\n', Qt::SkipEmptyParts).size();
    }

    QString tested, own;
    bool created = false;
    std::unique_ptr<printing::QueueDesktop> d;
};

TEST_F(PrintFaultTest, CupsTellsEachQueuesState)
{
    ui::qt::PrintSystem* const cups = ui::qt::printSystem();
    ASSERT_NE(cups, nullptr);
    tool(QStringLiteral("cupsreject"), {own});
    auto rejecting = cups->queueState(own);
    EXPECT_EQ(rejecting.state, PaperDevice::Queue::Unavailable);
    EXPECT_EQ(rejecting.reason, PaperDevice::NotAccepting);

    tool(QStringLiteral("cupsaccept"), {own});
    tool(QStringLiteral("cupsdisable"), {own});
    EXPECT_EQ(cups->queueState(own).state, PaperDevice::Queue::Stopped);

    EXPECT_EQ(cups->queueState(tested).state, PaperDevice::Queue::Ready);
    const auto missing = cups->queueState(own + QStringLiteral("-missing"));
    EXPECT_EQ(missing.state, PaperDevice::Queue::Unavailable);
    EXPECT_EQ(missing.reason, PaperDevice::NoPrinter);
}

TEST_F(PrintFaultTest, ARejectingQueueGetsNoJobAndThePreviewSaysWhy)
{
    tool(QStringLiteral("cupsreject"), {own});
    printAnnuity(own);
    EXPECT_EQ(told(), std::string(PaperDevice::PreviewText) + PaperDevice::NotAccepting);
    EXPECT_EQ(d->printDevice.previewed, 1);
    EXPECT_EQ(jobsWaiting(), 0);
}

// The queue turned to rejecting between the check and the job: the job's own answer tells.
TEST_F(PrintFaultTest, AJobTheQueueRefusesIsToldAndPreviewed)
{
    tool(QStringLiteral("cupsreject"), {own});
    d = std::make_unique<printing::QueueDesktop>(own);
    d->printDevice.qtDevice().queueQuery = [](const QString&) { return PaperDevice::QueueState{}; };
    d->desktop.printer().Print({"a page"});
    d->desktop.printer().EndDoc();
    EXPECT_EQ(told(), std::string(PaperDevice::PreviewText) + PaperDevice::NotAccepting);
    EXPECT_EQ(d->printDevice.previewed, 1);
    EXPECT_EQ(jobsWaiting(), 0);
}

TEST_F(PrintFaultTest, AStoppedQueueHoldsTheJobAndSaysSo)
{
    tool(QStringLiteral("cupsdisable"), {own});
    printAnnuity(own);
    EXPECT_EQ(told(), PaperDevice::HeldText);
    EXPECT_EQ(d->printDevice.previewed, 0);
    EXPECT_EQ(jobsWaiting(), 1);
}

TEST_F(PrintFaultTest, AMissingQueueIsPreviewedAndSaysWhy)
{
    printAnnuity(own + QStringLiteral("-missing"));
    EXPECT_EQ(told(), std::string(PaperDevice::PreviewText) + PaperDevice::NoPrinter);
    EXPECT_EQ(d->printDevice.previewed, 1);
}

// CUPS writes the document to the temporary folder before it hands it in.
TEST_F(PrintFaultTest, AnUnwritableTemporaryFolderIsPreviewedAndSaysWhy)
{
    struct TempFolder {
        const bool had = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray before = qgetenv("TMPDIR");
        TempFolder() { qputenv("TMPDIR", "/nonexistent-vantorel-temporary-folder"); }
        ~TempFolder() { had ? qputenv("TMPDIR", before) : qunsetenv("TMPDIR"); }
    };
    {
        const TempFolder missing;
        printAnnuity(own);
    }
    EXPECT_EQ(told(), std::string(PaperDevice::PreviewText) + PaperDevice::TempNotWritable);
    EXPECT_EQ(d->printDevice.previewed, 1);
    EXPECT_EQ(jobsWaiting(), 0);
}

}  // namespace
