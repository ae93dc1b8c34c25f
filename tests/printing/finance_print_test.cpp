// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows' pages through a real print queue: one page each,
// with the texts where the window put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
        pdf_ = takePdf(pdf);
        expectPrintedAsDrawn(pdf_, d->printDevice.documents[0]);
    }

    // The loan rows in the PDF printed last (lines of six words below the heading's fourteen:
    // the period and five amounts): their count, after checking that each column's right
    // edges agree within half a point.
    size_t rowsLinedUp(const std::string& name, int pages)
    {
        SCOPED_TRACE(name);
        size_t rows = 0;
        for (int page = 1; page <= pages; ++page) {
            auto words = pdfWords(pdf_, page);
            std::stable_sort(words.begin(), words.end(),
                             [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
            std::vector<std::vector<QRectF>> lines;
            for (const PdfWord& word : words) {
                if (lines.empty() || word.box.top() - lines.back().front().top() > 3)
                    lines.emplace_back();
                lines.back().push_back(word.box);
            }
            std::optional<std::vector<QRectF>> first;
            bool belowHeading = false;
            for (auto& line : lines) {
                belowHeading = belowHeading || line.size() == 14;
                if (!belowHeading || line.size() != 6)
                    continue;
                ++rows;
                std::sort(line.begin(), line.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
                if (!first)
                    first = line;
                for (size_t j = 0; j < line.size(); ++j)
                    EXPECT_NEAR(line[j].right(), (*first)[j].right(), 0.5)
                        << "page " << page << ", column " << j + 1 << " at y " << line[j].top();
            }
        }
        return rows;
    }

private:
    std::string pdf_;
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

// The schedule of 72 months: two pages, whose amounts line up at their columns' right edges
// on paper, whatever their widths.
TEST_F(FinancePrintTest, LoanSchedulePrintsAsDrawn)
{
    auto& w = open<finance::frmLoan>();
    ui::input::scroll(w.scrMonth, 72);
    ui::input::type(w.txtAmount, "100000");
    ui::input::click(w.cmdDetails);
    printsAsDrawn(w.cmdPrint, 2, "loan-schedule.pdf");
    EXPECT_EQ(rowsLinedUp("loan-schedule.pdf", 2), 72u);
}

TEST_F(FinancePrintTest, LoanSummaryPrintsAsDrawn)
{
    auto& w = open<finance::frmLoan>();
    ui::input::type(w.txtAmount, "100000");
    printsAsDrawn(w.cmdPrintF, 1, "loan-summary.pdf");
    EXPECT_EQ(rowsLinedUp("loan-summary.pdf", 1), 25u);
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
