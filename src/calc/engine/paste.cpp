// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copy and Paste through the clipboard. A pasted number keeps its value in a pool slot and the
// log records the slot, so Back, the review and a formula's evaluation take it from there.
#include <algorithm>
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "calc/operators.h"
#include "numeric/text.h"

namespace calc {

namespace {
const char* const BeyondControl = " Beyond/Below Control   ! ";
const char* const PoolFull = " Sorry, 33 different numbers are pasted already. ";
constexpr size_t DisplayChars = 22;

bool freeSlot(const Variant& slot) { return slot.number() > 1e295; }

std::string trimmed(std::string text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    text.erase(0, first);
    return text;
}
}  // namespace

void KeyEngine::copyDisplay() { face.txtCopy.setText(face.Readout.Caption()); }

// Whether the key log or a saved formula replays slot s.
bool KeyEngine::pasteSlotUsed(int s) const
{
    const auto holds = [s](double code) { return code == token::FirstPaste + s; };
    for (int i = 3; i < std::min<int>(OrderCount, LogSlots); ++i)
        if (holds(Order[static_cast<size_t>(i)]))
            return true;
    for (const auto& row : EntryTable) {
        const int last = std::clamp(static_cast<int>(row[column::LastCode].number()), -1, LogSlots - 1 - column::Log);
        for (int p = 3; p <= last; ++p)
            if (holds(row[static_cast<size_t>(column::Log + p)].number()))
                return true;
    }
    return false;
}

// The slot that holds the value, else the first free one, else the first that nothing replays
// any more; 0 when the log and the saved formulas use all of them.
int KeyEngine::pasteSlot(double value) const
{
    for (int s = 1; s <= PasteSlots; ++s)
        if (PastePool[static_cast<size_t>(s)].number() == value)
            return s;
    for (int s = 1; s <= PasteSlots; ++s)
        if (freeSlot(PastePool[static_cast<size_t>(s)]))
            return s;
    for (int s = 1; s <= PasteSlots; ++s)
        if (!pasteSlotUsed(s))
            return s;
    return 0;
}

void KeyEngine::pasteText(const std::string& clipboardText)
{
    // A refused text is not kept in the buffer either: the clipboard may hold megabytes.
    std::string pasted = trimmed(clipboardText);
    // The full conversion reads "1,234" as 1234, so equal values share a slot and no others.
    const auto value = numeric::CDbl(pasted);
    if (!value) {
        message(text::NotNumeric);
        return;
    }
    // Refused, the paste changes nothing, not even the preparation: it is not recorded.
    const double v = *value;
    if (std::abs(v) > 1e295 || (v != 0 && std::abs(v) < 1e-295)) {
        message(BeyondControl);
        return;
    }
    if (!roomInLog())
        return;
    const int s = pasteSlot(v);
    if (s == 0) {
        message(PoolFull);
        return;
    }
    leaveReview(false);
    prepareForValue();
    face.txtCopy.setText(v == 0 ? "0" : pasted);
    PastePool[static_cast<size_t>(s)] = v;
    // After "=" the paste starts a new calculation and its code goes into the new log.
    recallStarting();
    TokenCode = static_cast<int16_t>(token::FirstPaste + s);
    record(TokenCode);
    // A held operand refuses the paste as the replay of its code does, so Back agrees.
    if (LevelInput[level()] == Input::Number) {
        refusePaste(PastePool[static_cast<size_t>(s)]);
    } else {
        // The number as it was copied, unless it would not fit the display whole.
        setReadout(face.txtCopy.Text().size() <= DisplayChars ? face.txtCopy.Text() : numeric::CStr(v));
        settleResult();
    }
    LevelInput[level()] = Input::Number;
}

void KeyEngine::recallPasted()
{
    const int code = static_cast<int>(DispatchToken.number());
    prepareForValue();
    recallStarting();
    CalcRules::recallPasted(PastePool[slotOfPasteCode(code)]);
}

void KeyEngine::refusePaste(const Variant& slot)
{
    const std::string& shown = face.Readout.Caption();
    if ((shown != "0" || slot != 0) && slot.toString() != shown && !silent())
        message(text::OperandHeld);
}

}  // namespace calc
