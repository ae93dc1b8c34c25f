// The memory rows: four of the 33 memories at a time, the higher number above.
#include "calc/engine/kavocalc.h"
#include "numeric/text.h"

namespace calc {

void KavoCalc::scrMem_Change()
{
    for (int i = 1; i <= 4; ++i) {
        const int slot = i + scrMem.Value();
        if (slot < 1 || slot > MemoryCount)
            continue;
        MemSlot = slot;
        const std::string text = Memories[static_cast<size_t>(slot)].toString();
        auto& value = MMMout[static_cast<size_t>(i)];
        value.setFontSize(text.size() < 10 ? 12 : 10);
        value.setCaption(text.empty() ? "0" : text);
        MMMin[static_cast<size_t>(i)].setCaption(std::to_string(slot));
        ArgValue = slot % 7;
        const ui::Color back = ColorPalette[static_cast<size_t>(slot % 7)];
        MMMin[static_cast<size_t>(i)].setBackColor(back);
        MMMsub[static_cast<size_t>(i)].setBackColor(back);
    }
    LoopI = 5;
}

}  // namespace calc
