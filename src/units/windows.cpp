#include "units/windows.h"

#include "units/frmConver.h"

namespace units {

void registerUnitWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmConver::Name, [](ui::Desktop& d) { return std::make_unique<frmConver>(d); });
}

}  // namespace units
