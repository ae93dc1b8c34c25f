// The finance windows' pages through a real print queue: one page each,
// with the texts where the window put them.
#include <gtest/gtest.h>

#include <string>

#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance/windows.h"
#include "printing/print_queue.h"
#include "ui/input.h"

namespace {

class FinancePrintTest : public printing::PrintQueueTest {
protected:
    // The finance window open on the queue's desktop.
    template <class Window>
    Window& open()
    {
        finance::registerFinanceWindows(d->desktop);
        d->desktop.show(Window::Name);
        return *d->desktop.form<Window>(Window::Name);
    }

    // Answers Yes to the print question: one document of `pages` pages, printed as drawn in
    // the PDF kept as `pdf`.
    void printsAsDrawn(ui::Button& print, size_t pages, const std::string& pdf)
    {
        d->dialogs.answers.push_back(ui::MsgResult::Yes);
        ui::input::click(print);
        ASSERT_EQ(d->printDevice.documents.size(), 1u);
        ASSERT_EQ(d->printDevice.documents[0].pages.size(), pages);
        expectPrintedAsDrawn(takePdf(pdf), d->printDevice.documents[0]);
    }
};

TEST_F(FinancePrintTest, PresentAmountPagePrintsAsDrawn)
{
    auto& w = open<finance::frmPresent>();
    ui::input::type(w.txtRate, "12");
    ui::input::type(w.txtPay, "1000");
    ui::input::focus(w.cmdCalculate);
    printsAsDrawn(w.cmdPrint, 1, "present-page.pdf");
}

TEST_F(FinancePrintTest, SavingsPagePrintsAsDrawn)
{
    auto& w = open<finance::frmBond>();
    ui::input::click(w.optOne);
    ui::input::type(w.txtRate, "10");
    ui::input::type(w.txtAmount, "1000000");
    ui::input::focus(w.cmdCalculate);
    printsAsDrawn(w.cmdPrint, 1, "savings-page.pdf");
}

// The schedule of 72 months: two pages.
TEST_F(FinancePrintTest, LoanSchedulePrintsAsDrawn)
{
    auto& w = open<finance::frmLoan>();
    ui::input::scroll(w.scrMonth, 72);
    ui::input::type(w.txtAmount, "100000");
    ui::input::click(w.cmdDetails);
    printsAsDrawn(w.cmdPrint, 2, "loan-schedule.pdf");
}

TEST_F(FinancePrintTest, GyePagePrintsAsDrawn)
{
    auto& w = open<finance::frmGye>();
    ui::input::type(w.txtBBB[1], "1000000");
    ui::input::type(w.txtBBB[2], "12");
    ui::input::type(w.txtBBB[3], "12");
    ui::input::focus(w.cmdCalc);
    printsAsDrawn(w.cmdPrint, 1, "gye-page.pdf");
}

// The Detail layout, with the sales tax and the actual rate.
TEST_F(FinancePrintTest, LeasePagePrintsAsDrawn)
{
    auto& w = open<finance::frmAuto>();
    ui::input::click(w.optDetail);
    ui::input::type(w.txtPrice, "20000");
    ui::input::type(w.txtResidual, "8000");
    ui::input::type(w.txtTaxRate, "6");
    ui::input::type(w.txtExtra, "1500");
    ui::input::focus(w.cmdCalculate);
    printsAsDrawn(w.cmdPrint, 1, "lease-page.pdf");
}

}  // namespace
