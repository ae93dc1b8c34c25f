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
    if (pending()) {
        document_.pages.push_back(ops());
        clearOps();
    }
    CurrentX = CurrentY = 0;
}

void Printer::EndDoc()
{
    if (!ops().empty())
        document_.pages.push_back(ops());
    clearOps();
    CurrentX = CurrentY = 0;
    if (!document_.pages.empty())
        device_.print(std::exchange(document_, {}));
}

}  // namespace ui
