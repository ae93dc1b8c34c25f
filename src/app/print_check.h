// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A check of an installed program: when VANTOREL_PRINT_CHECK names a print queue, the program,
// once its launcher shows, prints one page (the product name and the logo that sign every
// printout) on that queue alone, writes to its standard output the file its print module was
// loaded from and what the printer said, and quits: 0 when the print module loaded, 1 when it
// could not. Nothing happens when the variable is unset.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "numeric/variant.h"
#include "print/logo.h"
#include "ui/printer.h"
#include "ui/qt/print_device.h"
#include "ui/services.h"

namespace app {

class PrintCheck {
public:
    static void runWhenAsked(const ui::TextMetrics& metrics)
    {
        if (!qEnvironmentVariableIsSet("VANTOREL_PRINT_CHECK"))
            return;
        const QString queue = qEnvironmentVariable("VANTOREL_PRINT_CHECK");
        QTimer::singleShot(0, qApp, [queue, &metrics] { QCoreApplication::exit(run(queue, metrics)); });
    }

private:
    // The printer's messages, written out instead of shown.
    struct Written : ui::Dialogs {
        ui::MsgResult MsgBox(const ui::Message& message) override
        {
            std::printf("printer: %s\n", message.text.c_str());
            return ui::MsgResult::OK;
        }
        std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
        {
            return std::nullopt;
        }
    };

    static int run(const QString& queue, const ui::TextMetrics& metrics)
    {
        if (queue.isEmpty()) {
            std::printf("VANTOREL_PRINT_CHECK names no queue\n");
            return 2;
        }
        ui::qt::QtPrintDevice device(queue);
        Written written;
        device.setDialogs(&written);
        device.headlessPreview = [](const ui::Document& document) {
            std::printf("preview: %zu page(s)\n", document.pages.size());
        };
        {
            ui::Printer printer(device, metrics);
            numeric::Variant logoX, logoY;
            print::PubSignature(printer, 1000, logoX, logoY);
            printer.EndDoc();
        }
        const QString module = ui::qt::printModuleFile();
        std::printf("module: %s\n", module.isEmpty() ? "none" : qPrintable(module));
        std::fflush(stdout);
        return module.isEmpty() ? 1 : 0;
    }
};

}  // namespace app
