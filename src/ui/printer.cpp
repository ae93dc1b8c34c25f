// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/printer.h"

#include <utility>

namespace ui {

void PaperDevice::tell(MsgIcon icon, std::string text) const
{
    if (dialogs_)
        dialogs_->MsgBox(Message{std::move(text), Title, icon});
}

void PaperDevice::print(const Document& document)
{
    if (document.pages.empty())
        return;
    failure.clear();
    const QueueState queue = queueState();
    auto toPreview = [&](std::string reason) {
        if (reason.empty())
            reason = StartFailed;
        tell(MsgIcon::Exclamation, PreviewText + reason);
        preview(document, reason);
    };
    if (queue.state == Queue::Unavailable)
        return toPreview(queue.reason.empty() ? NoPrinter : queue.reason);
    if (!begin())
        return toPreview(failure);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if ((i > 0 && !newPage()) || !paint(document.pages[i])) {
            abort();
            return toPreview(failure.empty() ? PageFailed + std::to_string(i + 1) + "." : failure);
        }
    }
    if (!end())
        return toPreview(failure.empty() ? std::string(JobRefused) : failure);
    if (queue.state == Queue::Stopped)
        tell(MsgIcon::Exclamation, HeldText);
    else
        tell(MsgIcon::Information, PrintedText);
}

Printer::Printer(PrintDevice& device, const TextMetrics& metrics) : Canvas(metrics, Font{"Arial", 10}), device_(device) {}

Printer::~Printer() = default;

bool Printer::pending() const
{
    return !ops().empty() || !document_.pages.empty();
}

void Printer::NewPage()
{
    if (pending())
        document_.pages.push_back(takeOps());
    CurrentX = CurrentY = 0;
}

// A line of text that would run past the page's bottom goes to the top of a new page, as
// the platform's printer does, rather than off the paper.
void Printer::beforeText()
{
    if (scaled() || CurrentY <= 0 || CurrentY + TextHeight() <= surfaceHeight())
        return;
    const double x = CurrentX;
    NewPage();
    CurrentX = x;
}

void Printer::EndDoc()
{
    if (!ops().empty())
        document_.pages.push_back(takeOps());
    CurrentX = CurrentY = 0;
    if (!document_.pages.empty())
        device_.print(std::exchange(document_, {}));
}

}  // namespace ui
