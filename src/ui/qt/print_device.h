// The real printer behind ui::Printer: the default printer, or a print preview (from which
// the pages can be printed to PDF) when none is installed.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "ui/printer.h"

namespace ui::qt {

class QtPrintDevice : public ui::PrintDevice {
public:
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
    QSizeF printableInches() const;
    void preview(const ui::Document& document);

    mutable std::optional<QSizeF> printable_;  // asking the print system is slow; once is enough
};

}  // namespace ui::qt
