// The key log: a header, then one code per key.
#include "calc/engine/kavocalc.h"

namespace calc {

void KavoCalc::record(int16_t code)
{
    if (!Recording)
        return;
    // A full log takes no more codes rather than writing past its end.
    if (OrderCount < 0 || OrderCount >= LogSlots)
        return;
    Order[static_cast<size_t>(OrderCount)] = code;
    ++OrderCount;
}

void KavoCalc::PubIniOrder()
{
    const int last = OrderCount - 1;
    if (last >= 0 && last < LogSlots && Order[static_cast<size_t>(last)] == 22)
        EntryStartValue[0] = 0;
    else
        EntryStartValue[0] = Readout.Caption();
    Order[0] = token::StartMark;
    Order[1] = DegreeMode ? token::Degrees : token::Radians;
    Order[2] = token::StartValue;
    OrderCount = 3;
    if (EqnOpen) {
        auto& row = EntryTable[static_cast<size_t>(EntryIndex)];
        InitialT = row[column::InitialT];
        row[column::EqnState] = EqnState;
        if (EqnState < 5)
            Recording = true;
    }
}

}  // namespace calc
