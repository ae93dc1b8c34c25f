// The summation chart under its window name, for the launcher to show.
#pragma once

#include "ui/desktop.h"

namespace sumchart {

void registerSumChartWindows(ui::Desktop& desktop);

}  // namespace sumchart
