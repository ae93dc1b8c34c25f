#include "ui/qt/print_device.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QtGlobal>

#include "ui/qt/print_system.h"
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
    if (PrintSystem* system = haveGui() ? printSystem() : nullptr) {
        const QPageSize printers = system->defaultPaper();
        if (printers.isValid())
            paper = printers;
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

// Draws the pages on a paint device that pages with newPage (printer or PDF writer).
bool paintDocument(QPagedPaintDevice& device, const ui::Document& document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double devicePixelsPerTwip = device.logicalDpiY() / double(ui::TwipsPerInch);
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

QStringList printModulePlaces()
{
    if (QCoreApplication::instance() == nullptr)
        return {};
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(VANTOREL_PRINT_MODULE_NAME);
    return {program.filePath(name),
            QDir::cleanPath(program.filePath(QStringLiteral(VANTOREL_PRINT_MODULE_INSTALLED) + QLatin1Char('/') + name))};
}

namespace {

QString& loadedModule()
{
    static QString file;
    return file;
}

}  // namespace

QString printModuleFile() { return loadedModule(); }

PrintSystem* printSystem()
{
    static PrintSystem* const loaded = []() -> PrintSystem* {
        QString why = QStringLiteral("the program's folder is not known");
        for (const QString& place : printModulePlaces()) {
            QLibrary module(place);
            if (auto entry = reinterpret_cast<PrintSystem* (*)()>(module.resolve("vantorel_print_system"))) {
                loadedModule() = module.fileName();
                return entry();
            }
            why = module.errorString();
        }
        qWarning("Printing is not available: %s", qPrintable(why));
        return nullptr;
    }();
    return loaded;
}

QtPrintDevice::QtPrintDevice() = default;
QtPrintDevice::QtPrintDevice(QString queue) : queue_(std::move(queue)) {}
QtPrintDevice::~QtPrintDevice() = default;

QPageLayout QtPrintDevice::layout() const
{
    if (!layout_) {
        layout_ = fallbackLayout();
        if (PrintSystem* system = haveGui() ? printSystem() : nullptr) {
            if (const std::unique_ptr<QPagedPaintDevice> printer = system->printer(queue_)) {
                const QPageLayout page = printer->pageLayout();
                const QSizeF size = page.paintRect(QPageLayout::Inch).size();
                if (size.width() > 0 && size.height() > 0)
                    layout_ = page;
            }
        }
    }
    return *layout_;
}

double QtPrintDevice::pageWidth() const { return layout().paintRect(QPageLayout::Inch).width() * ui::TwipsPerInch; }
double QtPrintDevice::pageHeight() const { return layout().paintRect(QPageLayout::Inch).height() * ui::TwipsPerInch; }

ui::PaperDevice::QueueState QtPrintDevice::queueState()
{
    if (queueQuery)
        return queueQuery(queue_);
    PrintSystem* system = haveGui() ? printSystem() : nullptr;  // Qt's printers need a GUI application
    return system != nullptr ? system->queueState(queue_) : QueueState{Queue::Unavailable, NoPrinter};
}

bool QtPrintDevice::begin()
{
    if (openPaper)
        paper_ = openPaper(queue_);
    else if (PrintSystem* system = printSystem())
        paper_ = system->printer(queue_);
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
    std::optional<std::string> refused;
    if (ended && jobRefused)
        refused = jobRefused();
    else if (PrintSystem* system = ended ? printSystem() : nullptr)
        refused = system->jobRefused();
    paper_.reset();
    if (!ended || refused) {
        failure = refused ? *refused : JobRefused;
        return false;
    }
    return true;
}

void QtPrintDevice::abort()
{
    if (PrintSystem* system = paper_ ? printSystem() : nullptr)
        system->abort(*paper_);  // no job for the pages drawn so far
    if (painter_.isActive())
        painter_.end();
    paper_.reset();
}

void QtPrintDevice::preview(const ui::Document& document, const std::string& reason)
{
    if (canShowWindows()) {
        if (const std::unique_ptr<QDialog> dialog = previewOf(document, reason)) {
            dialog->exec();
            return;
        }
    } else if (headlessPreview) {
        headlessPreview(document);
        return;
    }
    // No preview can be shown (no screen, or no print system): nothing is lost silently.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vantorel-printout-XXXXXX.pdf")));
    file.setAutoRemove(false);
    if (file.open()) {
        const QString name = file.fileName();
        file.close();
        if (writePdf(document, name)) {
            qWarning("No preview can be shown: the printout was written to %s", qPrintable(name));
            return;
        }
    }
    qWarning("No preview can be shown, and the printout could not be written anywhere.");
}

std::unique_ptr<QDialog> QtPrintDevice::previewOf(const ui::Document& document, const std::string& reason) const
{
    PrintSystem* system = printSystem();
    if (system == nullptr)
        return nullptr;
    return system->preview(layout(), previewTitle(reason),
                           [document](QPagedPaintDevice& target) { paintDocument(target, document); });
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
