// Every window of the program under its name: what main shows and the tests check.
#pragma once

#include "ui/desktop.h"

namespace app {

void registerAllWindows(ui::Desktop& desktop);

}  // namespace app
