#include "finance/windows.h"

#include "finance/annuity.h"

namespace finance {

void registerFinanceWindows(ui::Desktop& desktop)
{
    desktop.registerForm(frmAnnuity::Name, [](ui::Desktop& d) { return std::make_unique<frmAnnuity>(d); });
}

}  // namespace finance
