// The real printer behind ui::Printer: the default printer (or one named queue), or a print
// preview (from which the pages can be printed to PDF) when it cannot be reached.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "ui/printer.h"

class QPrinterInfo;

namespace ui::qt {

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
    // Every page to a PDF on Letter paper with quarter-inch margins; false when it cannot be written.
    static bool writePdf(const ui::Document& document, const QString& fileName);

    // Where a document for the preview goes when no window can be shown (no GUI application,
    // or Qt's offscreen platform). Unset, it becomes a PDF in the temporary directory, named
    // in a warning, so that nothing is lost silently.
    std::function<void(const ui::Document&)> headlessPreview;

private:
    QPrinterInfo target() const;
    QSizeF printableInches() const;
    void preview(const ui::Document& document);

    QString queue_;  // empty: the default printer

    mutable std::optional<QSizeF> printable_;  // asking the print system is slow; once is enough
};

}  // namespace ui::qt
