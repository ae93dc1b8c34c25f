// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <mutex>

#include <cups/cups.h>

namespace ui::qt {

namespace {

using ui::PaperDevice;

QPrinterInfo target(const QString& queue)
{
    return queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue);
}

// Where no print server can be: CUPS's answer is at once that it cannot be reached.
constexpr const char* NoServer = "/dev/null/vantorel-no-print-server";

// A PDF printer, made without asking any print server. Qt's printer asks CUPS for the default
// printer as it is made: this thread's requests go where none can answer for the while.
std::unique_ptr<QPrinter> offlinePrinter()
{
    cupsSetServer(NoServer);
    auto paper = std::make_unique<QPrinter>(QPrinter::HighResolution);
    cupsSetServer(nullptr);
    paper->setOutputFormat(QPrinter::PdfFormat);
    return paper;
}

// The PDF printer of the previews made while the server is silent. A call left running may
// then be inside Qt's printer support, which is not reentrant, and making a printer enters it:
// one is made before any call (as the module loads), lent to each such preview and given back
// when the preview closes.
class OfflinePaper {
public:
    OfflinePaper() : paper_(offlinePrinter()) {}
    std::unique_ptr<QPrinter> take()
    {
        {
            const std::lock_guard lock(mutex_);
            if (paper_)
                return std::move(paper_);
        }
        // Lent to a preview still open (a second preview at once): none is left but a new one.
        return offlinePrinter();
    }
    bool lent(const QPrinter* printer) const { return printer == lent_; }
    void lend(const QPrinter* printer) { lent_ = printer; }
    void giveBack(std::unique_ptr<QPrinter> paper)
    {
        const std::lock_guard lock(mutex_);
        if (!paper_)
            paper_ = std::move(paper);
    }

private:
    std::mutex mutex_;
    std::unique_ptr<QPrinter> paper_;
    const QPrinter* lent_ = nullptr;
};

// The preview's printer must outlive the dialog, which is built on it: a base built first. The
// offline printer goes back to be lent again.
struct PreviewPaper {
    PreviewPaper(std::unique_ptr<QPrinter> printer, OfflinePaper* lender) : paper(std::move(printer)), lender(lender)
    {
    }
    PreviewPaper(const PreviewPaper&) = delete;
    PreviewPaper& operator=(const PreviewPaper&) = delete;
    ~PreviewPaper()
    {
        if (lender)
            lender->giveBack(std::move(paper));
    }
    std::unique_ptr<QPrinter> paper;
    OfflinePaper* lender;
};

class PreviewDialog : private PreviewPaper, public QPrintPreviewDialog {
public:
    PreviewDialog(std::unique_ptr<QPrinter> printer, OfflinePaper* lender)
        : PreviewPaper(std::move(printer), lender), QPrintPreviewDialog(paper.get())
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
        std::unique_ptr<QPrinter> paper = offline_.take();
        offline_.lend(paper.get());
        return paper;
    }

    std::unique_ptr<QDialog> preview(std::unique_ptr<QPagedPaintDevice> paper, const QPageLayout& layout,
                                     const QString& title, std::function<void(QPagedPaintDevice&)> paint) override
    {
        std::unique_ptr<QPrinter> printer(dynamic_cast<QPrinter*>(paper.get()));
        if (!printer)
            return nullptr;
        paper.release();
        OfflinePaper* lender = offline_.lent(printer.get()) ? &offline_ : nullptr;
        auto dialog = std::make_unique<PreviewDialog>(std::move(printer), lender);
        dialog->printer()->setPageLayout(layout);
        dialog->setWindowTitle(title);
        QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested,
                         [paint = std::move(paint)](QPrinter* target) { paint(*target); });
        if (dialog->printer()->outputFormat() == QPrinter::PdfFormat)
            printToPdfOnly(*dialog);
        return dialog;
    }

private:
    OfflinePaper offline_;
};

}  // namespace

}  // namespace ui::qt

extern "C" Q_DECL_EXPORT ui::qt::PrintSystem* vantorel_print_system()
{
    // Made here, on the windows' thread before any print thread, and never freed: a call left
    // running at the program's end may still be inside it.
    static ui::qt::CupsPrintSystem* const system = new ui::qt::CupsPrintSystem;
    return system;
}
