// The calculator's windows under their window names.
#pragma once

#include "ui/desktop.h"

namespace calc {

void registerCalcWindows(ui::Desktop& desktop);

}  // namespace calc
