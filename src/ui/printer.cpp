#include "ui/printer.h"

#include <utility>

namespace ui {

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
