// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The key log: a header, then one code per key.
#include "calc/engine/key_engine.h"

namespace calc {

namespace {
const char* const LogFull = " Too many keys for one calculation.  Press = or CA, please. ";
}  // namespace

// A silent evaluation records nothing, even after a failed key's CA set Recording again.
bool KeyEngine::recordsNow() const
{
    return Recording && EqnState != eqn::Silent;
}

bool KeyEngine::roomInLog(int codes)
{
    // Room is kept for a ")" per open level and for "=", so a full calculation can still be
    // closed and ended.
    if (!recordsNow() || (OrderCount >= 0 && OrderCount + codes + ParenLevel + 1 <= MaxLogCodes))
        return true;
    if (!silent())
        message(LogFull);
    return false;
}

void KeyEngine::record(int16_t code)
{
    // Never past the end, whatever a caller forgot to ask.
    if (!recordsNow() || OrderCount < 0 || OrderCount >= MaxLogCodes)
        return;
    Order[static_cast<size_t>(OrderCount)] = code;
    ++OrderCount;
}

void KeyEngine::startKeyLog()
{
    const int last = OrderCount - 1;
    if (last >= 0 && last < LogSlots && Order[static_cast<size_t>(last)] == token::Equals)
        EntryStartValue[0] = 0;
    else
        EntryStartValue[0] = face.Readout.Caption();
    Order[0] = token::StartMark;
    Order[1] = DegreeMode ? token::Degrees : token::Radians;
    Order[2] = token::StartValue;
    OrderCount = 3;
    if (EqnOpen) {
        auto& row = EntryTable[static_cast<size_t>(EntryIndex)];
        // A formula typed in the working row keeps the T it is typed with: the row holds a
        // demonstration curve's T, or none.
        if (!(EqnState == eqn::Typing && static_cast<size_t>(EntryIndex) == WorkingRow))
            InitialT = row[column::InitialT];
        row[column::EqnState] = EqnState;
        if (!silent())
            Recording = true;
    }
}

}  // namespace calc
