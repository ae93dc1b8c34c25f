// The print module: Qt's printers and preview, and CUPS's answers about queues and jobs.
#include "ui/qt/print_system.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <cstring>

#include <cups/cups.h>

namespace ui::qt {

namespace {

using ui::PaperDevice;

QPrinterInfo target(const QString& queue)
{
    return queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue);
}

// The preview's printer must outlive the dialog, which is built on it: a base built first.
struct PreviewPaper {
    explicit PreviewPaper(std::unique_ptr<QPrinter> printer) : paper(std::move(printer)) {}
    std::unique_ptr<QPrinter> paper;
};

class PreviewDialog : private PreviewPaper, public QPrintPreviewDialog {
public:
    explicit PreviewDialog(std::unique_ptr<QPrinter> printer)
        : PreviewPaper(std::move(printer)), QPrintPreviewDialog(paper.get())
    {
    }
};

// The preview's Print on a PDF printer: Qt's print dialog would list CUPS's printers, and a
// server that does not answer would hold it up; the pages go to a PDF file the user names.
void printToPdfOnly(QPrintPreviewDialog& dialog)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != print)
            continue;
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog] {
            const QString file = QFileDialog::getSaveFileName(
                &dialog, QCoreApplication::translate("QPrintPreviewDialog", "Export to PDF"), QString(),
                QStringLiteral("*.pdf"));
            auto* pages = dialog.findChild<QPrintPreviewWidget*>();
            if (file.isEmpty() || pages == nullptr)
                return;
            dialog.printer()->setOutputFileName(file);
            pages->print();
            dialog.accept();
        });
    }
}

// Where no print server can be: CUPS's answer is at once that it cannot be reached.
constexpr const char* NoServer = "/dev/null/vantorel-no-print-server";

class CupsPrintSystem final : public PrintSystem {
public:
    PaperDevice::QueueState queueState(const QString& queue) override
    {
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

    std::optional<std::string> jobRefused() override
    {
        const ipp_status_t status = cupsLastError();
        if (status < IPP_STATUS_REDIRECTION_OTHER_SITE)  // the successful answers
            return std::nullopt;
        if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
            return PaperDevice::NotAccepting;
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return PaperDevice::Unreachable;
        if (status == IPP_STATUS_ERROR_NOT_FOUND)
            return PaperDevice::NoPrinter;
        return PaperDevice::JobRefused;
    }

    std::unique_ptr<QPagedPaintDevice> printer(const QString& queue) override
    {
        const QPrinterInfo info = target(queue);
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    void abort(QPagedPaintDevice& printer) override
    {
        if (auto* p = dynamic_cast<QPrinter*>(&printer))
            p->abort();
    }

    QPageSize defaultPaper() override
    {
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        return system.isNull() ? QPageSize() : system.defaultPageSize();
    }

    std::unique_ptr<QPagedPaintDevice> previewPaper(bool askServer) override
    {
        if (askServer)
            return std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Qt's printer asks CUPS for the default printer as it is made: this thread's
        // requests go where none can answer for the while, and it becomes a PDF writer.
        cupsSetServer(NoServer);
        auto paper = std::make_unique<QPrinter>(QPrinter::HighResolution);
        cupsSetServer(nullptr);
        paper->setOutputFormat(QPrinter::PdfFormat);
        return paper;
    }

    std::unique_ptr<QDialog> preview(std::unique_ptr<QPagedPaintDevice> paper, const QPageLayout& layout,
                                     const QString& title, std::function<void(QPagedPaintDevice&)> paint) override
    {
        std::unique_ptr<QPrinter> printer(dynamic_cast<QPrinter*>(paper.get()));
        if (!printer)
            return nullptr;
        paper.release();
        auto dialog = std::make_unique<PreviewDialog>(std::move(printer));
        dialog->printer()->setPageLayout(layout);
        dialog->setWindowTitle(title);
        QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested,
                         [paint = std::move(paint)](QPrinter* target) { paint(*target); });
        if (dialog->printer()->outputFormat() == QPrinter::PdfFormat)
            printToPdfOnly(*dialog);
        return dialog;
    }
};

}  // namespace

}  // namespace ui::qt

extern "C" Q_DECL_EXPORT ui::qt::PrintSystem* vantorel_print_system()
{
    static ui::qt::CupsPrintSystem system;
    return &system;
}
