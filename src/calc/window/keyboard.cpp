// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys' wiring and the keyboard map, both from the key table. A key's click acts on the
// engine, unless the window's own handler, given where the control is declared, does more. The
// window sees every character first (KeyPreview) and presses the key it stands for by calling
// that key's handler, whatever the button's state; the handler applies its own tests. The focus
// stays where the user put it; only "+" takes it to itself. The character itself then goes on
// to the control it was typed into: Space presses it, and Return where it is not "=".
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "calc/engine/key_table.h"
#include "calc/operators.h"
#include "calc/window/kavocalc.h"
#include "ui/input.h"

namespace calc {

void KavoCalc::bindKeys()
{
    for (const Key& key : keyTable()) {
        if (key.control.empty())
            continue;
        int found = 0;
        for (ui::Control* c : controls()) {
            if (c->name() != key.control || c->index() < key.fromIndex || c->index() > key.toIndex)
                continue;
            ++found;
            keypadKeys.push_back(c);
            if (key.click) {
                if (c->onClick)
                    throw std::logic_error(c->name() + " has a handler of its own and one from the key table");
                c->onClick = [this, click = key.click, index = c->index()] { act(click, index); };
            }
            if (!c->onClick)
                throw std::logic_error(c->name() + " has no handler: the key table leaves its click to the window");
            // While a formula is typed, a key that computes goes through its guard.
            if (computes(key.kind))
                c->onClick = [this, press = std::move(c->onClick), code = key.first] { typeFormulaKey(code, press); };
            // Heard pressed before its action ends, and so before the window tells what changed.
            const bool equals = key.kind == KeyKind::Operator && c->index() == op::Equals;
            c->onClick = [this, press = std::move(c->onClick), kind = key.kind, equals] {
                keyPressed = true;
                equalsPressed = equalsPressed || equals;
                numberTyped = numberTyped || kind == KeyKind::Digit || kind == KeyKind::Point ||
                              kind == KeyKind::Exponent;
                press();
            };
            for (const char t : key.typed)
                typedKeys.at(static_cast<size_t>(t)) = c;
        }
        if (found != key.toIndex - key.fromIndex + 1)
            throw std::logic_error("the key table's control " + std::string(key.control) + " is not the window's");
    }
}

ui::Control* KavoCalc::escapeKey() { return picGraph.Visible() ? &cmdExitGraph : &CancelEntry; }

void KavoCalc::Form_KeyPress(int& KeyAscii)
{
    // Return on the keypad is "=", as on every calculator, wherever typing put the focus; on
    // the panels and the window's other buttons it keeps its meaning and goes on to the
    // focused control. Escape is escapeKey's.
    const bool result = KeyAscii == ui::keys::Return;
    if (KeyAscii == ui::keys::Escape || (result && std::ranges::find(keypadKeys, ActiveControl()) == keypadKeys.end()))
        return;
    // Space on a focused key is that key's click and nothing more: the preparation of a typed
    // key would end what the click continues (a T value being typed, Hyp, Arc).
    if (!result && ui::input::pressesFocused(*this, KeyAscii))
        return;
    const EngineAction action(*this);
    // The preparation ends Hyp and Arc for any character; a key that then records nothing
    // leaves them armed, as the log that replays to the screen still holds them.
    const bool hyp = engine.state().HypOn, arc = engine.state().ArcOn;
    const CalcKeys before = (hyp || arc) ? engine.currentKeys() : CalcKeys{};
    engine.prepareKey();
    if (KeyAscii >= 0 && static_cast<size_t>(KeyAscii) < typedKeys.size())
        if (ui::Control* pressed = typedKeys[static_cast<size_t>(KeyAscii)]) {
            pressed->onClick();
            // The graph page covers the keypad: the focus stays on the page, where it shows.
            if (pressed == &Operator[op::Plus] && Loaded() && !picGraph.Visible())
                pressed->SetFocus();
        }
    if ((hyp || arc) && !engine.state().HypOn && !engine.state().ArcOn && engine.currentKeys() == before)
        engine.rearmHypArc(hyp, arc);
    if (result)
        KeyAscii = 0;  // the focused key is not pressed as well
}

}  // namespace calc
