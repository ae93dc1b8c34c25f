// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculator tells a screen reader after each action, without moving the focus.
#include <algorithm>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"

namespace calc {

KavoCalc::Heard KavoCalc::nowHeard() const
{
    Heard now{Readout.Caption(), lblRead2.Visible() ? lblRead2.Caption() : std::string{}, lblFormula.Caption(), {}};
    for (int m = 1; m <= MemoryCount; ++m) {
        const std::string value = engine.state().Memories[static_cast<size_t>(m)].toString();
        now.memories[static_cast<size_t>(m)] = value.empty() ? "0" : value;
    }
    return now;
}

void KavoCalc::tellChanges()
{
    const bool pressed = std::exchange(keyPressed, false);
    const bool typed = std::exchange(numberTyped, false);
    const bool equals = std::exchange(equalsPressed, false);
    const std::vector<int> roots = std::exchange(solver.StoredIn, {});
    Heard now = nowHeard();
    if (heard && Loaded()) {
        if ((now.display != heard->display || equals) && !typed)
            announce(now.display);
        if (now.secondLine != heard->secondLine && !now.secondLine.empty())
            announce(now.secondLine);
        if (now.formulaLine != heard->formulaLine && !pressed && !now.formulaLine.empty())
            announce(now.formulaLine);
        for (int m = 1; m <= MemoryCount; ++m)
            if (const std::string& value = now.memories[static_cast<size_t>(m)];
                value != heard->memories[static_cast<size_t>(m)] || std::ranges::find(roots, m) != roots.end())
                announce("Memory " + std::to_string(m) + " = " + value);
    }
    heard = std::move(now);
}

}  // namespace calc
