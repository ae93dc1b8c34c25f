#include "equations/windows.h"

#include "equations/frmEqtns.h"

namespace equations {

void registerEquationWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmEqtns::Name, [](ui::Desktop& d) { return std::make_unique<frmEqtns>(d); });
}

}  // namespace equations
