// The real printer behind ui::Printer: the default printer (or one named queue), or a print
// preview (from which the pages can be printed to PDF) when it cannot be reached.
#pragma once

#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ui/printer.h"

class QPrintPreviewDialog;
class QPrinter;
class QPrinterInfo;

namespace ui::qt {

// The paper that is the custom where the locale is: Letter in the Americas that use it and
// the Philippines, A4 elsewhere.
QPageSize localePaper(const QLocale& locale);

// A preview window with the printer it previews on; exec() on the dialog shows it.
struct PrintPreview {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPrintPreviewDialog> dialog;  // declared last: it goes before its printer
    PrintPreview();
    PrintPreview(PrintPreview&&) noexcept;
    ~PrintPreview();
};

class QtPrintDevice : public ui::PrintDevice {
public:
    // The desktop's default printer.
    QtPrintDevice() = default;
    // Only the named queue, never the default printer: where the queue is missing the pages
    // go to the preview. Tests print through a queue of their own this way.
    explicit QtPrintDevice(QString queue) : queue_(std::move(queue)) {}

    double pageWidth() const override;
    double pageHeight() const override;
    void print(const ui::Document& document) override;

    // One page as it prints, on white paper of the given size.
    static QImage renderPage(const ui::Page& page, QSize pixels, double devicePixelsPerTwip);
    // Every page to a PDF on the system's paper with quarter-inch margins; false when it
    // cannot be written.
    static bool writePdf(const ui::Document& document, const QString& fileName);

    // The page the windows lay out for: the printer's, or without one the system's paper (the
    // default printer's, else the locale's) with quarter-inch margins.
    QPageLayout layout() const;
    // The preview of pages no printer took: its title says so, and it shows them on the
    // paper they were laid out for.
    PrintPreview previewOf(const ui::Document& document) const;

    // Where a document for the preview goes when no window can be shown (no GUI application,
    // or Qt's offscreen platform). Unset, it becomes a PDF in the temporary directory, named
    // in a warning, so that nothing is lost silently.
    std::function<void(const ui::Document&)> headlessPreview;

private:
    QPrinterInfo target() const;
    void preview(const ui::Document& document);

    QString queue_;  // empty: the default printer

    mutable std::optional<QPageLayout> layout_;  // asking the print system is slow; once is enough
};

}  // namespace ui::qt
