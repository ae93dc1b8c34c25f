// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real printer behind ui::Printer: the default printer (or one named queue), or a print
// preview (from which the pages can be printed to PDF) when it cannot be reached. The print
// system (print_system.h, loaded at the first print) says whether the queue takes jobs and
// whether it took this one. It is asked on a thread of the device's own with a deadline
// (PrintCalls): a server that does not answer in time ends the print in the preview.
#pragma once

#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QPainter>

#include "ui/printer.h"
#include "ui/qt/print_calls.h"

class QDialog;
class QPagedPaintDevice;

namespace ui::qt {

// The paper that is the custom where the locale is: Letter in the Americas that use it and
// the Philippines, A4 elsewhere.
QPageSize localePaper(const QLocale& locale);

// Where the print module (print_system.h) is looked for, in order: beside the program, as the
// build lays it out, then where an install puts it. Both are relative to the program's own
// folder, so an installed copy never loads a module the environment, the working folder or
// the build tree holds.
QStringList printModulePlaces();
// The file the print module was loaded from; empty before the first print or when none loads.
QString printModuleFile();

class QtPrintDevice : public ui::PaperDevice {
public:
    // The desktop's default printer.
    QtPrintDevice();
    // Only the named queue, never the default printer: where the queue is missing the pages
    // go to the preview. Tests print through a queue of their own this way.
    explicit QtPrintDevice(QString queue);
    ~QtPrintDevice() override;

    double pageWidth() const override;
    double pageHeight() const override;

    // One page as it prints, on white paper of the given size.
    static QImage renderPage(const ui::Page& page, QSize pixels, double devicePixelsPerTwip);
    // Every page to a PDF on the system's paper with quarter-inch margins; false when it
    // cannot be written.
    static bool writePdf(const ui::Document& document, const QString& fileName);

    // The page the windows lay out for: the printer's, or without one the system's paper (the
    // default printer's, else the locale's) with quarter-inch margins.
    QPageLayout layout() const;
    // The preview of pages no printer took (a QPrintPreviewDialog; exec() shows it): its title
    // says why, and it shows them on the paper they were laid out for. Null when the print
    // system cannot be loaded.
    std::unique_ptr<QDialog> previewOf(const ui::Document& document, const std::string& reason = NoPrinter) const;

    // Where a document for the preview goes when no window can be shown (no GUI application,
    // or Qt's offscreen platform). Unset, it becomes a PDF in the temporary directory, named
    // in a warning, so that nothing is lost silently.
    std::function<void(const ui::Document&)> headlessPreview;

    // The print system's answers unless a test stands in: the queue's state, the paper the
    // pages are drawn on (null when none can be had; made and used on the print thread), and
    // why the job was not taken (asked on the print thread). The last two are copied into
    // calls that may outlive the device: they own what they use.
    std::function<QueueState(const QString& queue)> queueQuery;
    std::function<std::unique_ptr<QPagedPaintDevice>(const QString& queue)> openPaper;
    std::function<std::optional<std::string>()> jobRefused;

protected:
    QueueState queueState() override;
    bool begin() override;
    bool newPage() override;
    bool paint(const ui::Page& page) override;
    bool end() override;
    void abort() override;
    void preview(const ui::Document& document, const std::string& reason) override;

private:
    // The printer and its painter, used on the print thread only.
    struct Job;

    QString queue_;  // empty: the default printer
    std::shared_ptr<Job> job_;

    mutable PrintCalls calls_;
    mutable std::optional<QPageLayout> layout_;  // asking the print system is slow; once is enough
    mutable bool layoutGuessed_ = false;         // the system did not answer: asked again next time
};

}  // namespace ui::qt
