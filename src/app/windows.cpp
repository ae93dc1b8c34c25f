#include "app/windows.h"

#include "calc/engine/kavocalc.h"
#include "finance/windows.h"
#include "shell/windows.h"

namespace app {

void registerAllWindows(ui::Desktop& desktop)
{
    shell::registerShellWindows(desktop);
    calc::registerCalculator(desktop);
    finance::registerFinanceWindows(desktop);
}

}  // namespace app
