// The launcher and the About box under their window names.
#pragma once

#include "ui/desktop.h"

namespace shell {

void registerShellWindows(ui::Desktop& desktop);

}  // namespace shell
