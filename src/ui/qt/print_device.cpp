#include "ui/qt/print_device.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QtGlobal>
#include <cmath>

#include "ui/qt/render.h"

namespace ui::qt {

namespace {

// Letter with quarter-inch margins, the page the windows lay out for when there is no printer.
QPageLayout fallbackLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}

bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool canShowWindows()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Draws the pages on an open paint device that pages with newPage (printer or PDF writer).
template <class Device>
bool paintDocument(Device& device, const ui::Document& document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double devicePixelsPerTwip = device.resolution() / double(ui::TwipsPerInch);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        render(painter, document.pages[i], devicePixelsPerTwip);
    }
    return painter.end();
}

}  // namespace

QPrinterInfo QtPrintDevice::target() const
{
    return queue_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue_);
}

QSizeF QtPrintDevice::printableInches() const
{
    if (!printable_) {
        printable_ = fallbackLayout().paintRect(QPageLayout::Inch).size();
        if (haveGui()) {
            const QPrinterInfo info = target();
            if (!info.isNull()) {
                const QPrinter printer(info, QPrinter::HighResolution);
                const QSizeF size = printer.pageLayout().paintRect(QPageLayout::Inch).size();
                if (size.width() > 0 && size.height() > 0)
                    printable_ = size;
            }
        }
    }
    return *printable_;
}

double QtPrintDevice::pageWidth() const { return printableInches().width() * ui::TwipsPerInch; }
double QtPrintDevice::pageHeight() const { return printableInches().height() * ui::TwipsPerInch; }

void QtPrintDevice::print(const ui::Document& document)
{
    if (document.pages.empty())
        return;
    if (haveGui()) {
        const QPrinterInfo info = target();
        if (!info.isNull()) {
            QPrinter printer(info, QPrinter::HighResolution);
            if (paintDocument(printer, document))
                return;
            qWarning("Printing to %s failed; showing the print preview instead.", qPrintable(info.printerName()));
        }
    }
    preview(document);
}

void QtPrintDevice::preview(const ui::Document& document)
{
    if (!canShowWindows()) {
        if (headlessPreview) {
            headlessPreview(document);
            return;
        }
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vantorel-printout-XXXXXX.pdf")));
        file.setAutoRemove(false);
        if (file.open()) {
            const QString name = file.fileName();
            file.close();
            if (writePdf(document, name)) {
                qWarning("No printer and no screen: the printout was written to %s", qPrintable(name));
                return;
            }
        }
        qWarning("No printer and no screen: the printout could not be written anywhere.");
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(fallbackLayout());
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&document](QPrinter* target) { paintDocument(*target, document); });
    dialog.exec();
}

QImage QtPrintDevice::renderPage(const ui::Page& page, QSize pixels, double devicePixelsPerTwip)
{
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, page, devicePixelsPerTwip);
    return image;
}

bool QtPrintDevice::writePdf(const ui::Document& document, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(fallbackLayout());
    return paintDocument(writer, document);
}

}  // namespace ui::qt
