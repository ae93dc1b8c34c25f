// The finance windows' pages through a real print queue: one page each,
// with the texts where the window put them.
#include <gtest/gtest.h>

#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance/windows.h"
#include "printing/print_queue.h"
#include "ui/input.h"

namespace {

using printing::PrintQueueTest;

TEST_F(PrintQueueTest, PresentAmountPagePrintsAsDrawn)
{
    using finance::frmPresent;
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmPresent::Name);
    auto& w = *d->desktop.form<frmPresent>(frmPresent::Name);
    ui::input::type(w.txtRate, "12");
    ui::input::type(w.txtPay, "1000");
    ui::input::focus(w.cmdCalculate);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    expectPrintedAsDrawn(takePdf("present-page.pdf"), d->printDevice.documents[0]);
}

TEST_F(PrintQueueTest, SavingsPagePrintsAsDrawn)
{
    using finance::frmBond;
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmBond::Name);
    auto& w = *d->desktop.form<frmBond>(frmBond::Name);
    ui::input::click(w.optOne);
    ui::input::type(w.txtRate, "10");
    ui::input::type(w.txtAmount, "1000000");
    ui::input::focus(w.cmdCalculate);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    expectPrintedAsDrawn(takePdf("savings-page.pdf"), d->printDevice.documents[0]);
}

// The schedule of 72 months: two pages.
TEST_F(PrintQueueTest, LoanSchedulePrintsAsDrawn)
{
    using finance::frmLoan;
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmLoan::Name);
    auto& w = *d->desktop.form<frmLoan>(frmLoan::Name);
    ui::input::scroll(w.scrMonth, 72);
    ui::input::type(w.txtAmount, "100000");
    ui::input::click(w.cmdDetails);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 2u);
    expectPrintedAsDrawn(takePdf("loan-schedule.pdf"), d->printDevice.documents[0]);
}

TEST_F(PrintQueueTest, GyePagePrintsAsDrawn)
{
    using finance::frmGye;
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmGye::Name);
    auto& w = *d->desktop.form<frmGye>(frmGye::Name);
    ui::input::type(w.txtBBB[1], "1000000");
    ui::input::type(w.txtBBB[2], "12");
    ui::input::type(w.txtBBB[3], "12");
    ui::input::focus(w.cmdCalc);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    expectPrintedAsDrawn(takePdf("gye-page.pdf"), d->printDevice.documents[0]);
}

// The Detail layout, with the sales tax and the actual rate.
TEST_F(PrintQueueTest, LeasePagePrintsAsDrawn)
{
    using finance::frmAuto;
    finance::registerFinanceWindows(d->desktop);
    d->desktop.show(frmAuto::Name);
    auto& w = *d->desktop.form<frmAuto>(frmAuto::Name);
    ui::input::click(w.optDetail);
    ui::input::type(w.txtPrice, "20000");
    ui::input::type(w.txtResidual, "8000");
    ui::input::type(w.txtTaxRate, "6");
    ui::input::type(w.txtExtra, "1500");
    ui::input::focus(w.cmdCalculate);
    d->dialogs.answers.push_back(ui::MsgResult::Yes);
    ui::input::click(w.cmdPrint);
    ASSERT_EQ(d->printDevice.documents.size(), 1u);
    ASSERT_EQ(d->printDevice.documents[0].pages.size(), 1u);
    expectPrintedAsDrawn(takePdf("lease-page.pdf"), d->printDevice.documents[0]);
}

}  // namespace
