// What assistive tools are told about the binder's widgets that Qt's own interfaces tell wrongly.
#pragma once

namespace ui::qt {

// Installs, once per process, the interfaces for the option buttons (radio buttons, though
// the model and not Qt keeps them exclusive) and the top-level windows (windows, not fillers).
void installAccessibleInterfaces();

}  // namespace ui::qt
