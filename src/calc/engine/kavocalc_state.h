// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's form-level record. Its engine, function keys, solver, graphs
// and calculus aids read and write these fields directly (the solver, the graph page and the
// aids keep their own besides); they live as long as the program,
// and the window's load decides what is set afresh at each opening.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calc/engine/entry_row.h"
#include "calc/key_codes.h"
#include "calc/operators.h"
#include "numeric/variant.h"
#include "ui/types.h"

namespace calc {

using numeric::Variant;

constexpr int LevelCount = 34;    // parenthesis levels 0 to 33
constexpr int MaxParenLevel = 33;
constexpr int LogSlots = 334;     // key-log codes 0 to 333
// A log longer than an entry row (columns 30 to 333) could not be saved by "=".
constexpr int MaxLogCodes = LogSlots - 30;
constexpr int EntryRows = 37;     // history and entry rows 0 to 36
constexpr size_t WorkingRow = 33; // the row of a formula being typed and of a demonstration
constexpr int MemoryCount = 33;   // M(1) to M(33)
constexpr int PasteSlots = 33;    // pasted values 1 to 33
constexpr int PaletteSize = 10;   // indexes 0 to 9, 0 to 7 used

// The memory a number addresses, kept within M(1) to M(33).
constexpr size_t memorySlot(int m) { return static_cast<size_t>(std::clamp(m, 1, MemoryCount)); }
// The slot a paste code addresses, kept within the pool.
constexpr size_t slotOfPasteCode(int code) { return static_cast<size_t>(std::clamp(code - token::FirstPaste, 0, PasteSlots + 1)); }

// Columns of an entry row.
namespace column {
constexpr int AnswerCount = 0;
constexpr int PreviousT = 23;
constexpr int PreviousY = 24;
constexpr int InitialT = 25;
constexpr int EndDisplay = 26;
constexpr int Color = 27;
constexpr int EqnState = 28;
constexpr int LastCode = 29;
constexpr int Log = 30;
}  // namespace column

// A row of the entry table, columns 0 to 333.
using EntryRow = SparseRow<LogSlots>;

// The position of a row's last code, within the row's columns; -1 for a row without codes.
inline int lastCodePosition(const EntryRow& row)
{
    const double n = row[column::LastCode].number();
    return n >= 0 ? static_cast<int>(std::min<double>(n, LogSlots - 1 - column::Log)) : -1;
}

// The code at position p of a row; a cell that holds no key's code reads as -1, which no key has.
inline int16_t codeAt(const EntryRow& row, int p)
{
    const double c = row[static_cast<size_t>(column::Log + p)].number();
    return c >= std::numeric_limits<int16_t>::min() && c <= std::numeric_limits<int16_t>::max()
               ? static_cast<int16_t>(c)
               : int16_t{-1};
}

// The angle unit that the codes of a row before position `end` leave: the unit of the log's
// header, then each unit key.
inline bool inDegreesBefore(const EntryRow& row, int end)
{
    bool degrees = codeAt(row, 1) != token::Radians;
    for (int p = 3; p < end; ++p) {
        const int16_t c = codeAt(row, p);
        if (c == token::Degrees)
            degrees = true;
        else if (c == token::Radians)
            degrees = false;
        else if (c == token::RaDeg)
            degrees = !degrees;
    }
    return degrees;
}

// What a level's display holds for the keys that follow: an operator's result, which the next
// digit replaces, or a number typed or recalled, which needs an operator before another.
enum class Input : uint8_t { Operator, Number };

// A free paste slot.
constexpr double FreePasteSlot = 1e296;

// The keys of a calculation in the history: its key log, the start value it began from and the
// values it pasted, whose slots a later paste may take. The formula line rounds its numbers, so
// two different calculations may read the same.
struct CalcKeys {
    std::vector<int16_t> codes;
    std::string start;
    std::vector<std::string> pasted;
    bool operator==(const CalcKeys&) const = default;
};

// A number of the formula line and the value the calculation took for it: the line shows
// numbers rounded ("1.235e+6" for 1234567), which could not give the result again.
struct FormulaNumber {
    size_t at = 0;     // where its text starts in the line
    std::string text;  // as the line shows it
    double value = 0;
    bool operator==(const FormulaNumber&) const = default;
};

struct KavoCalcState {
    template <class T>
    using Levels = std::array<T, LevelCount>;
    template <class T>
    static constexpr Levels<T> allLevels(T value)
    {
        Levels<T> all{};
        all.fill(value);
        return all;
    }

    // Constants, set by every load.
    double PiValue = 0, TwoPi = 0, PiLow = 0, PiHigh = 0, Eps13 = 0, Big13 = 0, Eps11 = 0;

    // The current entry and its operator levels.
    int16_t ParenLevel = 0;
    Levels<Variant> LevelSum, LevelAddend, LevelPowLeft, LevelPowRight, LevelAddLeft;
    Levels<int> LevelTermCount{};  // the terms the pending operation holds, 0 to 2
    Levels<Input> LevelInput{};
    Levels<Operation> LevelAddOp = allLevels(Operation::None);  // the "+", "-", "=", "X" or "/" pending
    Levels<std::string> LevelShown;
    // The level's last operator key: a power-class one waits there for its second operand.
    Levels<Operation> LevelPowOp = allLevels(Operation::None);
    Levels<Operation> LevelLastOp = allLevels(Operation::None);  // its last key of "+" to "/"
    // The "+" or "-" parked with LevelAddLeft while "X" and "/" work: a level starts as 0 +.
    Levels<Operation> LevelAddIndex = allLevels(Operation::Plus);
    bool FuncShown = false;
    int16_t DecimalTyped = 0;
    int16_t ValueLocked = 0;
    bool ExpEntry = false;
    Variant ArgValue;
    Variant RecalledMemory;
    std::string FormulaText;
    std::vector<FormulaNumber> FormulaNumbers;  // the numbers written into FormulaText

    // The key log.
    std::array<int16_t, LogSlots> Order{};
    int16_t OrderCount = 0;
    bool Recording = false;
    int16_t TokenCode = 0;
    int16_t Replaying = 0;
    std::array<Variant, LogSlots> KeyCopy;
    Variant DispatchToken;  // the code the dispatcher runs
    Variant ReplayPos;      // the position a formula's replay has reached
    std::array<Variant, EntryRows> EntryStartValue;

    // Memories M(1) to M(33) in elements 1 to 33, and the paste pool's slots 1 to 33.
    std::array<Variant, MemoryCount + 2> Memories;
    std::array<Variant, PasteSlots + 2> PastePool;

    // Saved calculations and formulas.
    std::array<std::string, EntryRows> CalcText, CalcResult;
    std::array<Variant, EntryRows> CalcColor;
    std::array<CalcKeys, EntryRows> CalcLog;  // empty where the keys are not known
    // The numbers of each saved calculation's line with their values; empty where not known
    // (an older file, a large n!).
    std::array<std::vector<FormulaNumber>, EntryRows> CalcNumbers;
    int16_t LastOrderIndex = 0;               // the position of the last code at "="
    std::array<EntryRow, EntryRows> EntryTable;
    std::array<std::string, EntryRows> EntryText;
    int16_t EntryIndex = 0;
    std::string SavedReadout;
    bool ReviewEqn = false;
    int16_t LastEntry = 0;
    std::string EquationText;

    // Modes and colours.
    bool DegreeMode = false;
    bool HypOn = false, ArcOn = false;
    int16_t FractShown = 0;
    bool OctalShown = false;
    int16_t ColorIndex = 0;
    bool ColorPending = false;
    std::array<ui::Color, PaletteSize> ColorPalette{};
    std::array<std::string, PaletteSize> ColorPalette2;

    // The equation mode and evaluation.
    int16_t EqnState = 0;
    bool EqnOpen = false;
    bool FormulaInput = false;
    bool TValueInput = false;
    bool TValueSet = false;
    Variant InitialT;
    // The T value the T-value key shows: what T stands for while a formula is typed.
    Variant TValueShown;
    Variant EvalT;
    bool EvalError = false;
    int16_t DomainErrorCount = 0;
    int16_t DomainBusy = 0;

    // The key before a refused logarithm, which its refusal takes back.
    Variant LogoX;

    bool operator==(const KavoCalcState&) const = default;
};

}  // namespace calc
