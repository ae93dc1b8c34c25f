// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What only Qt's print support and CUPS can do. They bring a dozen libraries with them (TLS,
// Kerberos, service discovery), so they live in a module of their own, loaded at the first
// print instead of at every start. Every call but preview() and previewPaper(false) may wait
// on the print server: callers make them through PrintCalls, away from the windows' thread.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/printer.h"

class QDialog;
class QPagedPaintDevice;

namespace ui::qt {

class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // What CUPS says of a queue (empty: the default printer): whether the server answers, the
    // queue exists, accepts jobs and is enabled.
    virtual ui::PaperDevice::QueueState queueState(const QString& queue) = 0;
    // Why the job last handed to CUPS on this thread was not taken; nullopt when it was.
    virtual std::optional<std::string> jobRefused() = 0;
    // The queue's printer (empty: the default one) at its high resolution; null when there is
    // no such printer.
    virtual std::unique_ptr<QPagedPaintDevice> printer(const QString& queue) = 0;
    // Drops the job of a printer from printer(): none of its pages is printed.
    virtual void abort(QPagedPaintDevice& printer) = 0;
    // The default printer's paper; invalid without a default printer.
    virtual QPageSize defaultPaper() = 0;
    // The printer a preview shows its pages on: the default one, else a PDF writer. Without
    // `askServer` the print server is not asked at all (it does not answer), and the preview
    // prints to PDF: a printer made as the module loaded, lent to one preview at a time, so
    // that it enters Qt's printer support beside no call left running there.
    virtual std::unique_ptr<QPagedPaintDevice> previewPaper(bool askServer) = 0;
    // A preview window (a QPrintPreviewDialog, owning `paper` from previewPaper) of pages laid
    // out on `layout`; `paint` draws them on the device it is handed.
    virtual std::unique_ptr<QDialog> preview(std::unique_ptr<QPagedPaintDevice> paper, const QPageLayout& layout,
                                             const QString& title,
                                             std::function<void(QPagedPaintDevice&)> paint) = 0;
};

// The module, loaded at the first call from where printModulePlaces() says; null when it cannot
// be loaded (said once on the console): nothing can be printed or previewed then.
PrintSystem* printSystem();

}  // namespace ui::qt

// The module's one entry point.
extern "C" ui::qt::PrintSystem* vantorel_print_system();
