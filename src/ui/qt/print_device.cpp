// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
// no printer: the default printer's, or the locale's when there is none or no answer in time
// (then `answered` is false).
QPageLayout fallbackLayout(PrintCalls& calls, bool* answered = nullptr)
{
    QPageSize paper = localePaper(QLocale::system());
    if (PrintSystem* system = haveGui() ? printSystem() : nullptr) {
        const std::optional<QPageSize> printers = calls.ask<QPageSize>([system] { return system->defaultPaper(); });
        if (printers && printers->isValid())
            paper = *printers;
        if (answered)
            *answered = printers.has_value();
    }
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

bool writePdfOn(const ui::Document& document, const QString& fileName, const QPageLayout& layout);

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

struct QtPrintDevice::Job {
    PrintSystem* system = nullptr;
    std::unique_ptr<QPagedPaintDevice> paper;
    QPainter painter;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    // A job left by a call that ended too late is dropped, never handed in.
    ~Job() { drop(); }

    // No job for the pages drawn so far.
    void drop()
    {
        if (paper && system)
            system->abort(*paper);
        if (painter.isActive())
            painter.end();
        paper.reset();
    }
};

QtPrintDevice::QtPrintDevice() = default;
QtPrintDevice::QtPrintDevice(QString queue) : queue_(std::move(queue)) {}
QtPrintDevice::~QtPrintDevice()
{
    if (job_)
        abort();
}

QPageLayout QtPrintDevice::layout() const
{
    if (!layout_) {
        bool answered = true;
        layout_ = fallbackLayout(calls_, &answered);
        layoutGuessed_ = !answered;
        if (PrintSystem* system = haveGui() ? printSystem() : nullptr) {
            const std::optional<std::optional<QPageLayout>> page =
                calls_.ask<std::optional<QPageLayout>>([system, queue = queue_]() -> std::optional<QPageLayout> {
                    if (const std::unique_ptr<QPagedPaintDevice> printer = system->printer(queue))
                        return printer->pageLayout();
                    return std::nullopt;
                });
            if (!page)
                layoutGuessed_ = true;
            else if (*page) {
                const QSizeF size = (*page)->paintRect(QPageLayout::Inch).size();
                if (size.width() > 0 && size.height() > 0)
                    layout_ = **page;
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
    if (system == nullptr)
        return QueueState{Queue::Unavailable, NoPrinter};
    const std::optional<QueueState> state =
        calls_.ask<QueueState>([system, queue = queue_] { return system->queueState(queue); });
    return state ? *state : QueueState{Queue::Unavailable, NotAnswering};
}

bool QtPrintDevice::begin()
{
    auto job = std::make_shared<Job>();
    job->system = printSystem();
    enum Start { Started, NoPaper, NotStarted };
    const std::optional<Start> start =
        calls_.ask<Start>([job, open = openPaper, queue = queue_] {
            if (open)
                job->paper = open(queue);
            else if (job->system)
                job->paper = job->system->printer(queue);
            if (!job->paper)
                return NoPaper;
            if (!job->painter.begin(job->paper.get())) {
                job->paper.reset();
                return NotStarted;
            }
            return Started;
        });
    if (!start) {
        failure = NotAnswering;
        return false;
    }
    if (*start == NoPaper) {
        failure = NoPrinter;
        return false;
    }
    if (*start == NotStarted) {
        failure = tempFolderWritable() ? StartFailed : TempNotWritable;
        return false;
    }
    job_ = std::move(job);
    return true;
}

// Drawing asks the print server nothing: no deadline, but the windows' events go on.
bool QtPrintDevice::newPage()
{
    if (!job_)
        return false;
    return calls_.ask<bool>([job = job_] { return job->paper->newPage(); }, false).value_or(false);
}

bool QtPrintDevice::paint(const ui::Page& page)
{
    if (!job_)
        return false;
    return calls_
        .ask<bool>(
            [job = job_, page] {
                if (!job->painter.isActive())
                    return false;
                render(job->painter, page, job->paper->logicalDpiY() / double(ui::TwipsPerInch));
                return job->painter.isActive();
            },
            false)
        .value_or(false);
}

bool QtPrintDevice::end()
{
    // Qt's printer hands the job to CUPS as the painter ends; its answer is read at once, on
    // the same thread, before anything else asks CUPS.
    struct Ended {
        bool ended = false;
        std::optional<std::string> refused;
    };
    if (!job_)
        return false;
    const std::optional<Ended> answer =
        calls_.ask<Ended>([job = std::exchange(job_, nullptr), refusal = jobRefused] {
            Ended e;
            e.ended = job->painter.end();
            if (e.ended && refusal)
                e.refused = refusal();
            else if (e.ended && job->system)
                e.refused = job->system->jobRefused();
            job->paper.reset();
            return e;
        });
    if (!answer) {
        failure = NotAnswering;
        return false;
    }
    if (!answer->ended || answer->refused) {
        failure = answer->refused ? *answer->refused : JobRefused;
        return false;
    }
    return true;
}

void QtPrintDevice::abort()
{
    if (!job_)
        return;
    calls_.run([job = std::exchange(job_, nullptr)] { job->drop(); });
}

void QtPrintDevice::preview(const ui::Document& document, const std::string& reason)
{
    // A page guessed while the system was silent is asked for again at the next printout.
    struct Forget {
        const QtPrintDevice& device;
        ~Forget()
        {
            if (device.layoutGuessed_)
                device.layout_.reset();
        }
    } forget{*this};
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
        if (writePdfOn(document, name, fallbackLayout(calls_))) {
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
    const QPageLayout page = layout();
    // Where the server does not answer, the preview's printer does not ask it.
    std::optional<std::unique_ptr<QPagedPaintDevice>> paper =
        calls_.ask<std::unique_ptr<QPagedPaintDevice>>([system] { return system->previewPaper(true); });
    if (!paper || !*paper)
        paper = system->previewPaper(false);
    return system->preview(std::move(*paper), page, previewTitle(reason),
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
    PrintCalls calls;
    return writePdfOn(document, fileName, fallbackLayout(calls));
}

namespace {

bool writePdfOn(const ui::Document& document, const QString& fileName, const QPageLayout& layout)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(layout);
    return paintDocument(writer, document);
}

}  // namespace

}  // namespace ui::qt
