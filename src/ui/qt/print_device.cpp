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

// Why the pages show in a preview rather than on paper.
const char* const PreviewTitle = "Print preview: no printer available";

bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The system's paper with quarter-inch margins, the page the windows lay out for when there is
// no printer.
QPageLayout fallbackLayout()
{
    QPageSize paper = localePaper(QLocale::system());
    if (haveGui()) {
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        if (!system.isNull() && system.defaultPageSize().isValid())
            paper = system.defaultPageSize();
    }
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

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

QPageSize localePaper(const QLocale& locale)
{
    static constexpr QLocale::Territory LetterTerritories[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,     QLocale::Belize,      QLocale::Guatemala,
        QLocale::ElSalvador,   QLocale::Nicaragua,  QLocale::CostaRica,  QLocale::Panama,      QLocale::Colombia,
        QLocale::Venezuela,    QLocale::Chile,      QLocale::PuertoRico, QLocale::Philippines,
    };
    for (QLocale::Territory t : LetterTerritories)
        if (locale.territory() == t)
            return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

PrintPreview::PrintPreview() = default;
PrintPreview::PrintPreview(PrintPreview&&) noexcept = default;
PrintPreview::~PrintPreview() = default;

QPrinterInfo QtPrintDevice::target() const
{
    return queue_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue_);
}

QPageLayout QtPrintDevice::layout() const
{
    if (!layout_) {
        layout_ = fallbackLayout();
        if (haveGui()) {
            const QPrinterInfo info = target();
            if (!info.isNull()) {
                const QPrinter printer(info, QPrinter::HighResolution);
                const QSizeF size = printer.pageLayout().paintRect(QPageLayout::Inch).size();
                if (size.width() > 0 && size.height() > 0)
                    layout_ = printer.pageLayout();
            }
        }
    }
    return *layout_;
}

double QtPrintDevice::pageWidth() const { return layout().paintRect(QPageLayout::Inch).width() * ui::TwipsPerInch; }
double QtPrintDevice::pageHeight() const { return layout().paintRect(QPageLayout::Inch).height() * ui::TwipsPerInch; }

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
    previewOf(document).dialog->exec();
}

PrintPreview QtPrintDevice::previewOf(const ui::Document& document) const
{
    PrintPreview preview;
    preview.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preview.printer->setPageLayout(layout());
    preview.dialog = std::make_unique<QPrintPreviewDialog>(preview.printer.get());
    preview.dialog->setWindowTitle(QString::fromUtf8(PreviewTitle));
    QObject::connect(preview.dialog.get(), &QPrintPreviewDialog::paintRequested,
                     [document](QPrinter* target) { paintDocument(*target, document); });
    return preview;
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
