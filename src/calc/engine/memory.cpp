// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory bank: 33 memories, four rows at a time with the higher number above. Store adds
// the display, "c" clears one, Recall is a key of the log; none but Recall records a code.
#include <algorithm>
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "calc/operators.h"
#include "numeric/text.h"

namespace calc {

const Variant& KeyEngine::memory(int m) const
{
    return Memories[memorySlot(m)];
}

void KeyEngine::storeMemory(int m, Variant value)
{
    Memories[memorySlot(m)] = std::move(value);
}

void KeyEngine::scrMem_Change()
{
    for (int i = 1; i <= 4; ++i) {
        const int slot = i + face.scrMem.Value();
        if (slot < 1 || slot > MemoryCount)
            continue;
        const std::string text = Memories[static_cast<size_t>(slot)].toString();
        auto& value = face.MMMout[static_cast<size_t>(i)];
        value.setFontSize(text.size() < 10 ? 12 : 10);
        value.setCaption(text.empty() ? "0" : text);
        face.MMMin[static_cast<size_t>(i)].setCaption(std::to_string(slot));
        ArgValue = slot % 7;
        const ui::Color back = ColorPalette[static_cast<size_t>(slot % 7)];
        face.MMMin[static_cast<size_t>(i)].setBackColor(back);
        face.MMMsub[static_cast<size_t>(i)].setBackColor(back);
    }
}

void KeyEngine::MMMin_Click(int Index)
{
    const int m = Index + face.scrMem.Value();
    const std::string& shown = face.Readout.Caption();
    if (shown.empty())
        return;
    const auto x = numeric::CDbl(shown);
    const double sum = memory(m).number() + x.value_or(0);
    // A display that is no number, or a sum beyond the Double range, leaves the memory as it was.
    if (!x || !std::isfinite(sum)) {
        if (!silent())
            message(x ? text::OverLimit : text::NotNumeric);
        return;
    }
    storeMemory(m, sum);
    scrMem_Change();
}

void KeyEngine::MMMsub_Click(int Index)
{
    const int m = Index + face.scrMem.Value();
    storeMemory(m, Variant::ofInteger(0));
    scrMem_Change();
}

void KeyEngine::MMMout_Click(int Index)
{
    leaveReview(false);
    if (!roomInLog())
        return;
    prepareForValue();
    const int m = static_cast<int>(memorySlot(Index + face.scrMem.Value()));
    // After "=" the recall starts a new calculation: its code goes into the new log, so that
    // Back and the review rebuild it with the memory's value.
    recallStarting();
    giveWayToLoneZero();
    TokenCode = static_cast<int16_t>(token::FirstRecall - 1 + m);
    RecalledMemory = m;
    record(TokenCode);
    const Variant& value = memory(m);
    if (value != 0)
        face.frameSlide.setVisible(false);
    CalcRules::recallMemory(value);
}

void KeyEngine::memoryHeld(const Variant& value)
{
    const std::string& shown = face.Readout.Caption();
    if ((value != 0 || shown != "0") && !silent() && shown != value.toString())
        message(text::OperandHeld);
}

void KeyEngine::recallMemory(int m)
{
    // The list scrolls so that a row shows the memory, then that row's Recall runs.
    m = static_cast<int>(memorySlot(m));
    const int top = m <= 4 ? 0 : m <= 31 ? m - 4 : 29;
    scrollMemories(top);
    MMMout_Click(m - top);
}

bool KeyEngine::anyMemory() const
{
    for (size_t m = 1; m <= MemoryCount; ++m)
        if (Memories[m] != 0)
            return true;
    return false;
}

void KeyEngine::clearMemories()
{
    for (int m = 1; m <= MemoryCount; ++m)
        storeMemory(m, Variant::ofInteger(0));
    for (size_t i = 1; i <= 4; ++i) {
        face.MMMout[i].setFontSize(12);
        face.MMMout[i].setCaption("0");
    }
}

void KeyEngine::scrollMemories(int top)
{
    const int before = face.scrMem.Value();
    face.scrMem.setValue(top);
    if (face.scrMem.Value() != before)
        scrMem_Change();
}

}  // namespace calc
