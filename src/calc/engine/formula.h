// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A saved formula translated once into a short program on doubles: what its silent replay
// computes, with the priorities, the pending operations and the rounding to 15 digits at
// exactly the steps where the replay passes a value through the display, but no engine and no
// control. The replay stays what a formula means: where the program meets a case it does not
// take (a refusal, a value the keys treat apart), it hands that value of T to the replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"

namespace calc {

// What an evaluation of a formula gives: its value, or none where a key failed, and what its
// replay reports besides.
struct FormulaValue {
    std::optional<double> value;
    KeyEngine::Aftermath after;
    bool replayed = false;  // the program left this T to the replay
};

class Formula {
public:
    // A formula that always replays.
    Formula() = default;
    // The formula of entry row `row` as a silent replay in `engine` runs it. Keys that have no
    // translation leave the formula to the replay (compiled() is then false).
    Formula(const KeyEngine& engine, size_t row);

    bool compiled() const { return compiled_; }
    size_t row() const { return row_; }
    // Whether this is still the translation of its row in `engine`: the same keys, start value
    // and setting. Memories and pasted values may have changed: the program reads them.
    bool translates(const KeyEngine& engine) const;
    // f at t, as engine.evaluate(row(), t, quartic) gives it: the engine supplies what the
    // formula recalls (memories, pasted values) and the replay for the cases the program leaves
    // to it, the window the histogram mode's quartic. `engine` must be the one compiled from,
    // or a copy of it whose row and setting are unchanged.
    FormulaValue operator()(double t, const KeyEngine& engine, const Quartic& quartic) const;

    // Whether the program's values depend on T alone: it recalls no memory, pasted value or
    // quartic, and holds no counter box's code.
    bool readsOnlyT() const { return compiled_ && readsOnlyT_; }
    // The program's own value at t; nothing where it leaves t to the replay (or the formula
    // has no program). For tests and benchmarks, beside steps().
    std::optional<double> program(double t, const KeyEngine& engine, const Quartic& quartic) const;
    size_t steps() const { return program_.size(); }
    size_t registers() const { return start_.size(); }

    // One step: a value into register `to` from registers a and b.
    struct Step {
        enum class Kind : uint8_t {
            T,            // ±T
            Memory,       // memory `code`, which must be 0 exactly when `flag` says
            Pasted,       // pasted value `code`
            Show,         // a on the display: its 15 digits read back
            Arithmetic,   // operate's "+", "-", "X", "/" (code the operator's character)
            PowerClass,   // the power class (code the operator's Index)
            Function,     // a one-operand key (code) on the display a
            ParkedSum,    // a + b (flag) or a - b, unrounded, as ")" finishes a parked sum
            Negate,       // the display's sign changed
            NonZero,      // no value: a must not be 0
            Zero,         // no value: a must be 0
            CombiCount,   // no value: a must be a whole number of at least 1
            LogBase,      // no value: a must be above 0 and not 1
            Percent,      // a hundredth of a, or (flag, where b is not 0) a percent of the sum b
            AngleUnit,    // D<>R: a into radians (flag) or degrees
            Curve,        // a demonstration curve's function (code) of a
        };
        Kind kind;
        bool flag = false;
        bool hyp = false, arc = false, degrees = false;
        int16_t code = 0;
        int to = -1, a = -1, b = -1;

        // Switches over every kind, so that a new kind is placed in each by the compiler's
        // warning, not by a list kept by hand.
        // A check gives no value: it only tests its operand.
        static constexpr bool isCheck(Kind k)
        {
            switch (k) {
            case Kind::NonZero:
            case Kind::Zero:
            case Kind::CombiCount:
            case Kind::LogBase: return true;
            case Kind::T:
            case Kind::Memory:
            case Kind::Pasted:
            case Kind::Show:
            case Kind::Arithmetic:
            case Kind::PowerClass:
            case Kind::Function:
            case Kind::ParkedSum:
            case Kind::Negate:
            case Kind::Percent:
            case Kind::AngleUnit:
            case Kind::Curve: return false;
            }
            return false;
        }
        // The step reads more than T: a memory, a pasted value, the histogram mode's quartic.
        bool readsBeyondT() const
        {
            switch (kind) {
            case Kind::Memory:
            case Kind::Pasted: return true;
            case Kind::Curve: return code == token::HistogramQuartic;
            case Kind::T:
            case Kind::Show:
            case Kind::Arithmetic:
            case Kind::PowerClass:
            case Kind::Function:
            case Kind::ParkedSum:
            case Kind::Negate:
            case Kind::NonZero:
            case Kind::Zero:
            case Kind::CombiCount:
            case Kind::LogBase:
            case Kind::Percent:
            case Kind::AngleUnit: return false;
            }
            return false;
        }
    };

private:
    friend class FormulaCompiler;

    size_t row_ = 0;
    // What the translation read of the engine besides its memories and pasted values.
    std::vector<int16_t> codes_;
    std::string startText_;
    bool takesT_ = false;  // "=" takes a typed value of T
    bool compiled_ = false;
    std::vector<Step> program_;
    std::vector<double> start_;  // the registers as every run starts: the constants in place
    int result_ = -1;            // the register the display ends on
    keymath::Angles angles_;
    // The "(" key's availability the counter box's code found, where the formula holds one.
    std::optional<bool> openAvailable_;
    bool readsOnlyT_ = true;
};

}  // namespace calc
