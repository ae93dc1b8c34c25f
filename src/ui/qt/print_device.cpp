#include "ui/qt/print_device.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <cups/cups.h>

#include "ui/qt/render.h"

namespace ui::qt {

namespace {

// The preview's title says why the pages are there rather than on paper.
QString previewTitle(const std::string& reason)
{
    QString why = QString::fromStdString(reason);
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return QStringLiteral("Print preview: ") + why;
}

// Where CUPS (and Qt's printer with it) writes a document before handing it in.
bool tempFolderWritable()
{
    const QFileInfo folder(QDir::tempPath());
    return folder.isDir() && folder.isWritable();
}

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

ui::PaperDevice::QueueState cupsQueueState(const QString& queue)
{
    using ui::PaperDevice;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (http == nullptr)
        return {PaperDevice::Queue::Unavailable, PaperDevice::Unreachable};
    const QByteArray name = queue.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(http, name.isEmpty() ? nullptr : name.constData(), nullptr);
    const ipp_status_t status = cupsLastError();
    httpClose(http);
    if (dest == nullptr)
        return {PaperDevice::Queue::Unavailable, status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                                                     ? PaperDevice::Unreachable
                                                     : PaperDevice::NoPrinter};
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    PaperDevice::QueueState result;
    if (accepting != nullptr && std::strcmp(accepting, "false") == 0)
        result = {PaperDevice::Queue::Unavailable, PaperDevice::NotAccepting};
    else if (state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED)
        result.state = PaperDevice::Queue::Stopped;
    cupsFreeDests(1, dest);
    return result;
}

std::optional<std::string> cupsJobRefused()
{
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_REDIRECTION_OTHER_SITE)  // the successful answers
        return std::nullopt;
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return ui::PaperDevice::NotAccepting;
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return ui::PaperDevice::Unreachable;
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return ui::PaperDevice::NoPrinter;
    return ui::PaperDevice::JobRefused;
}

PrintPreview::PrintPreview() = default;
PrintPreview::PrintPreview(PrintPreview&&) noexcept = default;
PrintPreview::~PrintPreview() = default;

QtPrintDevice::QtPrintDevice() = default;
QtPrintDevice::QtPrintDevice(QString queue) : queue_(std::move(queue)) {}
QtPrintDevice::~QtPrintDevice() = default;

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

ui::PaperDevice::QueueState QtPrintDevice::queueState()
{
    if (!haveGui())  // Qt's printers need a GUI application
        return {Queue::Unavailable, NoPrinter};
    return queueQuery ? queueQuery(queue_) : QueueState{};
}

bool QtPrintDevice::begin()
{
    if (openPaper) {
        paper_ = openPaper(queue_);
    } else {
        const QPrinterInfo info = target();
        if (!info.isNull())
            paper_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (!paper_) {
        failure = NoPrinter;
        return false;
    }
    if (!painter_.begin(paper_.get())) {
        failure = tempFolderWritable() ? StartFailed : TempNotWritable;
        paper_.reset();
        return false;
    }
    return true;
}

bool QtPrintDevice::newPage() { return paper_->newPage(); }

bool QtPrintDevice::paint(const ui::Page& page)
{
    if (!painter_.isActive())
        return false;
    render(painter_, page, paper_->logicalDpiY() / double(ui::TwipsPerInch));
    return painter_.isActive();
}

bool QtPrintDevice::end()
{
    // Qt's printer hands the job to CUPS as the painter ends; its answer is read at once,
    // before anything else asks CUPS.
    const bool ended = painter_.end();
    const std::optional<std::string> refused = ended && jobRefused ? jobRefused() : std::nullopt;
    paper_.reset();
    if (!ended || refused) {
        failure = refused ? *refused : JobRefused;
        return false;
    }
    return true;
}

void QtPrintDevice::abort()
{
    if (auto* printer = dynamic_cast<QPrinter*>(paper_.get()))
        printer->abort();  // no job for the pages drawn so far
    if (painter_.isActive())
        painter_.end();
    paper_.reset();
}

void QtPrintDevice::preview(const ui::Document& document, const std::string& reason)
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
    previewOf(document, reason).dialog->exec();
}

PrintPreview QtPrintDevice::previewOf(const ui::Document& document, const std::string& reason) const
{
    PrintPreview preview;
    preview.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preview.printer->setPageLayout(layout());
    preview.dialog = std::make_unique<QPrintPreviewDialog>(preview.printer.get());
    preview.dialog->setWindowTitle(previewTitle(reason));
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
