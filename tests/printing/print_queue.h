// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing through a real print queue: the one named by VANTOREL_TEST_PRINTER, whose PDFs
// land in the folder named by VANTOREL_TEST_PRINTER_OUT (CI sets up a CUPS PDF queue). Where
// they are not set the tests skip: no test prints on the default printer.
//
// A printing window adds one case:
//   TEST_F(PrintQueueTest, LoanSchedule) {
//       ... drive the window on d->desktop until its print command has run ...
//       ASSERT_EQ(d->printDevice.documents.size(), 1u);
//       expectPrintedAsDrawn(takePdf("loan-schedule.pdf"), d->printDevice.documents[0]);
//   }
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "support/test_desktop.h"
#include "ui/desktop.h"
#include "ui/qt/metrics.h"
#include "ui/qt/print_device.h"

namespace printing {

// A command-line tool's run: whether it ended with 0, and what it wrote.
struct ToolRun {
    bool succeeded = false;
    QString output, errors;
};
// Started by fork and exec, which the thread checker follows (QProcess may start its child in
// the parent's memory, and what that child does there the checker takes for the parent's own,
// failing later sound checks); waits `seconds` at most.
ToolRun runTool(const QString& program, const QStringList& arguments, int seconds);

// Keeps each document and prints it on the queue through the Qt print path: the windows lay
// out for the queue's page as they do for the user's printer.
class QueueDevice : public ui::PrintDevice {
public:
    explicit QueueDevice(const QString& queue);
    double pageWidth() const override { return queue_.pageWidth(); }
    double pageHeight() const override { return queue_.pageHeight(); }
    void print(const ui::Document& document) override;

    std::vector<ui::Document> documents;
    int previewed = 0;  // documents the queue did not take (the preview got them)
    ui::qt::QtPrintDevice& qtDevice() { return queue_; }

private:
    ui::qt::QtPrintDevice queue_;
};

// A user's desktop printing on the queue: scripted message boxes, the real fonts.
struct QueueDesktop {
    explicit QueueDesktop(const QString& queue);

    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingHelp help;
    ui::qt::QtTextMetrics metrics;
    QueueDevice printDevice;
    ui::Desktop desktop;
};

// Every channel within 24 of the other's: a colour as the print path may shift it.
bool closeColour(QRgb a, QRgb b);

// Skips without a queue. A test has the queue to itself, since tests running side by side
// would take each other's PDFs.
class PrintQueueTest : public ::testing::Test {
protected:
    static constexpr int Dpi = 150;  // pages are compared as images at this resolution

    void SetUp() override;
    void TearDown() override;

    // Waits until the queue has written what was printed last, keeps the PDF as the test
    // artifact `name` and returns its path; empty after a failure.
    std::string takePdf(const std::string& name);

    // The PDF holds the document as the Qt renderer draws it: as many pages, on the queue's
    // paper, every text's ink in its place and every area of colour in its colour.
    void expectPrintedAsDrawn(const std::string& pdf, const ui::Document& document);

    // A page of the PDF as an image at Dpi (kept as an artifact beside the PDF); null after a
    // failure.
    QImage pageImage(const std::string& pdf, int page);
    // The words pdftotext finds on a page, each with its box in points from the paper's
    // top-left corner; empty after a failure.
    struct PdfWord {
        QRectF box;
        QString text;
    };
    std::vector<PdfWord> pdfWords(const std::string& pdf, int page);
    // Where a point of the printable area, in twips, lands on that image.
    QPoint pixel(double x, double y) const;
    // The queue's paper and its printable area, in points.
    QRectF paper() const;
    QRectF printable() const;

    QString queue;
    QString outFolder;
    std::unique_ptr<QueueDesktop> d;

private:
    QStringList pdfsWaiting() const;

    int lock_ = -1;
    QStringList before_;
};

}  // namespace printing
