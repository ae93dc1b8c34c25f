// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's keys, one row each: the codes a key records, the control that presses it,
// the characters of the keyboard that press it too, what it does to the engine when clicked and
// when one of its codes is replayed, and what kind of key it is to a replay. The window binds
// its controls and its keyboard from these rows, the replay runs them, and a code that no row
// holds is refused.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace calc {

class KeyEngine;

// What a key is to a replay, as the translation of a formula reads its codes.
enum class KeyKind : uint8_t {
    Unrecorded,  // records no code (Back, Copy, the number views, the memory rows' store and clear)
    Header,      // the log's start mark: nothing to do
    StartValue,  // the log's start value on a cleared calculation
    Degrees,
    Radians,
    Digit,
    Point,
    Sign,
    Pi,
    Delete,
    Exponent,
    ClearEntry,
    ClearAll,  // CA, which starts a new log and so is never in one
    OpenParen,
    ParenCounter,  // the "(" counter, which opens a level while "(" is available
    CloseParen,
    Operator,
    T,
    Trig,
    ConvertAngle,  // D<>R
    Hyp,
    Arc,
    HypOn,
    ArcOn,
    Function,  // a key of one operand: x², x³, their roots, 1/x, 10^x, e^x, ln, log, n!, the area, the Pythagorean keys
    Percent,
    Recall,  // a memory, its number in the code
    Paste,   // a pasted value, its slot in the code
    Curve,   // a demonstration curve's function, which no control offers
};

// A key computes with the value on the display: while a formula is typed, the value T stands
// for may make it refuse.
constexpr bool computes(KeyKind kind)
{
    return kind == KeyKind::Operator || kind == KeyKind::CloseParen || kind == KeyKind::Trig ||
           kind == KeyKind::Function || kind == KeyKind::Percent;
}

struct Key {
    static constexpr int16_t NoCode = -1;
    static constexpr int NoIndex = -1;

    KeyKind kind = KeyKind::Unrecorded;
    // The codes it records and replays as, first to last; NoCode when it records none.
    int16_t first = NoCode, last = NoCode;
    // The window's control that presses it, by name; empty when none does. A control array's
    // elements fromIndex to toIndex, each pressing it with its Index.
    std::string_view control;
    int fromIndex = NoIndex, toIndex = NoIndex;
    // The characters of the keyboard map that press its control.
    std::string_view typed;
    // A click: the engine's action, given the control's Index; null where the window's own
    // handler, given where the control is declared, does more than the engine's action.
    void (*click)(KeyEngine&, int index) = nullptr;
    // A code of it replayed: the engine's action, given the code; null when it records none.
    void (*replay)(KeyEngine&, int16_t code) = nullptr;

    bool holds(int16_t code) const { return first != NoCode && code >= first && code <= last; }
};

// Every key of the calculator, in the order of their codes, those that record none last.
std::span<const Key> keyTable();
// The key whose code it is, or nullptr for a code that no key records.
const Key* keyOfCode(int16_t code);

}  // namespace calc
