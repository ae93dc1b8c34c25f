// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules by which the keys calculate, written once: the parenthesis levels, the operator
// tiers, the sum parked while "X" and "/" work, and the entry flags those keys set. Two hosts run
// them. The key engine runs them on its values and its display, and adds what the keys do
// besides calculating (messages, the formula line, the keys' availability). The formula's
// translation runs them on the registers of the program it builds: its values are steps, and
// where a rule asks a question of a value that only the run knows, the answer is checked there
// and a run that finds another hands its T to the replay.
//
// A host H supplies the calculation's fields under the engine's names (ParenLevel, the Level
// arrays, FuncShown, DecimalTyped, ValueLocked, ExpEntry, HypOn, ArcOn), a value type held in
// the levels, and these operations:
//   display(), displayEmpty(), setReadout(text)        the display, as a text or a value
//   levelValue(shown), showValue(value), zero()     a display read as a value, a value shown
//   operate(op, a, b), operatePower(op, a, b)       "+" to "/" and the power class
//   parkedSum(op, a, b)                             the parked sum's ± (none: refused)
//   isZero(value), allows(guard, value)             questions only the value answers
//   level(), lastCode(), startNewCalculation(), disarmHypArc()
// and the hooks named where the rules call them, which the translation leaves empty.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/engine/kavocalc_state.h"
#include "calc/engine/typed_text.h"
#include "calc/key_codes.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "numeric/text.h"

namespace calc {

// The "+" or "-" of a sum parked at ")": computed directly, without the rounding of operate.
constexpr double parkedSumValue(Operation parked, double left, double right)
{
    return parked == Operation::Plus ? left + right : left - right;
}

// Percent's value: a part x of the sum s, or a hundredth of x.
constexpr double percentValue(double x, double s, bool ofSum) { return ofSum ? x * s / 100 : x / 100; }

// D<>R's value: v into radians, or into degrees.
inline double angleUnitValue(double v, bool toRadians)
{
    return toRadians ? v * std::atan(1.0) / 45 : v * 45 / std::atan(1.0);
}

// What an operator key asks of the display's value before it goes on: LogxY a base above 0
// other than 1, nCr and nPr a whole count of at least 1.
enum class Guard : uint8_t { LogBase, Count };
inline bool guardHolds(Guard guard, double v)
{
    if (guard == Guard::LogBase)
        return !(v <= 0 || v == 1);
    return isWhole(v) && !(v < 1);
}

// The sign of a display that holds a lone 0 as typed ("0" or "0.": 1, "-0" or "-0.": -1), or 0
// for any other text: T and π take that place, with its sign.
inline int loneZeroSign(const std::string& text)
{
    if (text == "0" || text == "0.")
        return 1;
    if (text == "-0" || text == "-0.")
        return -1;
    return 0;
}

// Why a key that puts a value on the display does nothing.
namespace refusal {
inline constexpr const char* AfterParen = " Need Operating Sign or . . . after (  ).";
inline constexpr const char* AfterValue = " Need Operating Sign or . . . after memories or calculated values.";
inline constexpr const char* NeedSign = " Need Operating Sign.";
inline constexpr const char* AfterFunction = " Need Operating Sign or . . . after Functions or Memories.";
}  // namespace refusal

template <class Host>
class CalcRules {
public:
    bool operator==(const CalcRules&) const = default;

    // The calculation cleared at every level it used, with the entry flags.
    void clearCalculation()
    {
        Host& s = host();
        if (s.displayEmpty())
            s.setReadout("0");
        resetLevels(s.clearingCalculation());
        s.levelsCleared();
        s.FuncShown = false;
        s.DecimalTyped = 0;
        s.ValueLocked = 0;
        // A replay starts here: no exponent entry may carry over from the keys before it.
        s.ExpEntry = false;
        s.calculationCleared();
    }

    // A log's start value: every replay starts as its log did, on a cleared calculation, and
    // Hyp and Arc left armed by an earlier one go.
    void startValue(std::string text)
    {
        Host& s = host();
        s.disarmHypArc();
        s.clearForReplay();
        s.setReadout(std::move(text));
    }

    // Levels 0 to `last` as a new calculation finds them, with level 0 the current one.
    void resetLevels(size_t last)
    {
        Host& s = host();
        const auto zero = s.zero();
        for (size_t i = 0; i <= last; ++i) {
            s.LevelSum[i] = s.LevelAddend[i] = s.LevelPowLeft[i] = s.LevelPowRight[i] = s.LevelAddLeft[i] = zero;
            s.LevelTermCount[i] = 0;
            s.LevelInput[i] = Input::Operator;
            s.LevelAddOp[i] = Operation::None;
            s.LevelShown[i] = "0";
            s.LevelPowOp[i] = Operation::None;
            s.LevelLastOp[i] = Operation::None;
            s.LevelAddIndex[i] = Operation::Plus;
        }
        s.ParenLevel = 0;
    }

    // A value a key computed is on the display: no digit, point or π may follow it.
    void settleResult()
    {
        Host& s = host();
        s.DecimalTyped = -1;
        s.ValueLocked = -1;
        s.resultSettled();
    }

protected:
    Host& host() { return static_cast<Host&>(*this); }

    // Hyp and Arc serve one key, also in a formula's replay, or a later key of the formula
    // would take them; after T they wait for the function key that follows.
    void disarmUnlessAfterT()
    {
        Host& s = host();
        if (s.lastCode() != token::T)
            s.disarmHypArc();
    }

    // A key after "=" starts a new calculation, unless a power-class key waits for its operand.
    void newCalculationTest()
    {
        Host& s = host();
        if (s.LevelLastOp[s.level()] == Operation::Equals && !isPowerClass(s.LevelPowOp[s.level()]))
            s.startNewCalculation();
    }

    // CE: the number being typed goes; a value a function left stays.
    void clearEntry()
    {
        Host& s = host();
        if (s.FuncShown)
            return;
        if (s.LevelLastOp[s.level()] == Operation::Equals)
            s.startNewCalculation();
        s.ValueLocked = 0;
        s.setReadout("0");
        s.DecimalTyped = 0;
        s.ExpEntry = false;
        s.LevelInput[s.level()] = Input::Operator;
        s.entryCleared();
    }

    // A one-operand key's value y on the display, or false where it cannot show it.
    template <class Value>
    bool functionResult(Value y, const char* tag, bool tagAlways = false)
    {
        Host& s = host();
        s.functionOperandWritten();
        s.FuncShown = true;
        if (!s.showResult(y, tag, tagAlways))
            return false;
        settleResult();
        return true;
    }

    // Percent after "+" or "-" is that part of the level's sum, after "X" a hundredth; at the
    // start of a level (no operator yet counts as "+") a hundredth where the sum is 0. Which
    // applies, or none where the key refuses.
    struct PercentCase {
        bool part = false;   // the sum is not 0 and an operator is pending
        bool ofSum = false;  // a part of the sum, not a hundredth
    };
    std::optional<PercentCase> percentCase()
    {
        Host& s = host();
        const Operation k = s.LevelPowOp[s.level()];
        const bool afterPlus = k == Operation::Plus || k == Operation::None;
        const int before = s.logCount();
        const bool part = before > 4 && (afterPlus || k == Operation::Minus || k == Operation::Times);
        const bool hundredth = afterPlus && before >= 4;
        if (!part && !hundredth)
            return std::nullopt;
        const bool zero = s.isZeroNumber(s.LevelSum[s.level()]);
        if (!zero && part)
            return PercentCase{true, k != Operation::Times};
        if (zero && hundredth)
            return PercentCase{};
        return std::nullopt;
    }

    // The percent key: where no case applies it is refused before anything else, neither
    // prepared nor recorded; else prepared, then it acts. The case it acted in, or none where
    // it was refused or its value cannot show.
    std::optional<PercentCase> percentKey()
    {
        Host& s = host();
        const auto which = percentCase();
        if (!which) {
            s.percentRefused();
            return std::nullopt;
        }
        s.percentPrepared();
        if (!percent(*which))
            return std::nullopt;
        return which;
    }

    // Percent once it acts, on the level's sum as the key found it; false where its value
    // cannot show.
    bool percent(PercentCase c)
    {
        Host& s = host();
        auto sum = s.LevelSum[s.level()];
        newCalculationTest();
        return functionResult(s.percentOf(s.readoutValue(), sum, c.ofSum), " % ", true);
    }

    // π typed: on a lone 0, with its sign, or on a new operand.
    void pi()
    {
        Host& s = host();
        if (s.FuncShown)
            return s.refuse(refusal::AfterParen);
        newCalculationTest();
        if (s.ValueLocked != 0)
            return s.refuse(refusal::AfterValue);
        int sign = 1;
        if (s.LevelInput[s.level()] == Input::Number && (sign = s.loneZero()) == 0)
            return s.refuse(refusal::NeedSign);
        s.setReadout(numeric::CStr(sign < 0 ? -s.PiValue : s.PiValue));
        s.piShown();
        settleResult();
        s.LevelInput[s.level()] = Input::Number;
    }

    // T's value on the display: on a lone 0, with its sign, or on a new operand. After "="
    // the calculation starts afresh as a replay starts.
    void tValue()
    {
        Host& s = host();
        if (s.FuncShown)
            return s.refuse(refusal::AfterParen);
        if (s.LevelLastOp[s.level()] == Operation::Equals && !isPowerClass(s.LevelPowOp[s.level()]))
            s.clearForReplay();
        if (s.ValueLocked != 0)
            return s.refuse(refusal::AfterValue);
        int sign = 1;
        if (s.LevelInput[s.level()] == Input::Number && (sign = s.loneZero()) == 0)
            return s.refuse(refusal::NeedSign);
        s.showT(sign < 0);
        settleResult();
    }

    // The T key: whatever T's value did, the level holds an operand.
    void tKey()
    {
        tValue();
        Host& s = host();
        s.LevelInput[s.level()] = Input::Number;
    }

    // "+/-": a new operand starts as -0, or as the negated value after T or a recall (the key
    // before it, `before`); a typed number or a value changes its sign, but a value of 0; in
    // an exponent being typed, the exponent's.
    void sign(int before)
    {
        Host& s = host();
        newCalculationTest();
        if (s.FuncShown) {
            if (!s.displayIsZeroText()) {
                s.negateDisplay();
                s.valueNegated();
            }
            return;
        }
        if (s.LevelInput[s.level()] == Input::Operator) {
            s.signStarting();
            if (before == token::T || before >= 100)
                s.showNegatedReadout();
            else
                s.setReadout("-0");
            s.LevelInput[s.level()] = Input::Number;
            s.DecimalTyped = 0;
        } else if (s.ExpEntry) {
            s.flipExponentSign();
        } else if (!(s.ValueLocked == -1 && s.isZeroNumber(s.readoutValue()) && !s.displayHasMinus())) {
            s.negateDisplay();
        }
        s.signEntered();
        if (s.ValueLocked == -1 && s.displayIsZeroText()) {
            s.newNumberAwaited();
            s.LevelInput[s.level()] = Input::Operator;
        }
    }

    // A digit: typed into the mantissa or, after "exp", the exponent of the number being typed;
    // a new operand starts from 0.
    void digit(int d)
    {
        Host& s = host();
        if (s.FuncShown)
            return s.refuse(refusal::AfterParen);
        newCalculationTest();
        if (s.ValueLocked == -1) {
            s.refuse(refusal::AfterFunction);
        } else {
            s.digitStarting();
            if (s.LevelInput[s.level()] != Input::Number) {
                s.setReadout("0");
                s.DecimalTyped = 0;
            }
            if (s.ExpEntry)
                s.exponentDigit(d);
            else
                s.mantissaDigit(d);
            s.LevelInput[s.level()] = Input::Number;
        }
        s.digitTyped();
        if (s.displayEmpty())
            s.setReadout("0");
        s.digitShown();
    }

    // ".": a new operand starts as "0.", a typed number takes one point; the point has no place
    // in an exponent.
    void point()
    {
        Host& s = host();
        newCalculationTest();
        const bool typed = s.LevelInput[s.level()] == Input::Number && s.ValueLocked == 0 && !s.FuncShown;
        if (typed && s.displayHasExponent())
            return;
        if (s.LevelInput[s.level()] == Input::Operator) {
            s.setReadout("0.");
            s.DecimalTyped = -1;
            s.pointTyped();
            s.LevelInput[s.level()] = Input::Number;
            s.entryTyping();
        } else if (typed && s.DecimalTyped == 0) {
            if (auto text = s.withPointAppended()) {
                s.DecimalTyped = -1;
                s.setReadout(std::move(*text));
                s.pointTyped();
                s.LevelInput[s.level()] = Input::Number;
                s.entryTyping();
            }
        } else if (typed && s.DecimalTyped == -1) {
            s.pointAlready();
        } else {
            s.pointRefused();
        }
        s.groupDisplayDigits();
    }

    // "Del": the last character of a typed number; a display left at "0" waits for a new operand.
    void deleteKey()
    {
        Host& s = host();
        if (s.ValueLocked == 0 && s.LevelInput[s.level()] == Input::Number && !s.FuncShown) {
            const Deleted d = s.deletedText();
            if (d.pointDropped || d.emptied)
                s.DecimalTyped = 0;
            if (d.exponentDropped)
                s.ExpEntry = false;
            s.setReadout(d.text);
            s.characterDeleted(d);
        } else if (s.DecimalTyped == -1) {
            s.deleteRefused();
        }
        if (!s.FuncShown && s.displayIsZeroText()) {
            s.newNumberAwaited();
            s.LevelInput[s.level()] = Input::Operator;
        }
    }

    // "exp": on 0 a new calculation; on a typed number its exponent, typed next.
    void exponent()
    {
        Host& s = host();
        if (s.isZeroNumber(s.readoutValue())) {
            s.startNewCalculation();
            return;
        }
        if (s.LevelLastOp[s.level()] == Operation::Equals)
            s.formulaLineCleared();
        if (s.displayEmpty())
            s.setReadout("0");
        if (!(s.ValueLocked == 0 && s.LevelInput[s.level()] == Input::Number))
            return;
        if (s.displayHasExponent()) {
            s.exponentAlready();
        } else {
            s.setReadout(s.displayText() + "E+0");
            s.exponentTyped();
        }
        s.exponentStarted();
        s.ExpEntry = true;
        s.setOpenAvailable(false);
    }

    // D<>R: the display's value into the other unit, which becomes the setting.
    void angleUnitKey()
    {
        Host& s = host();
        newCalculationTest();
        const bool toRadians = s.DegreeMode;
        if (!functionResult(s.inOtherUnit(s.readoutValue(), toRadians), nullptr))
            return;
        s.DegreeMode = !toRadians;
        s.angleUnitChanged(toRadians);
    }

    // A trigonometric key: Hyp and Arc choose its routine, the unit its argument's.
    void trigonometric(int16_t code)
    {
        Host& s = host();
        if (code == token::Tan && s.displayEmpty())
            s.setReadout("0");
        newCalculationTest();
        s.functionOperandWritten();
        s.FuncShown = true;
        if (!s.showTrigonometric(code, s.HypOn, s.ArcOn))
            return;
        s.trigonometricShown();
        settleResult();
    }

    // Hyp and Arc arm the next trigonometric key or disarm it, and a replay's codes that arm
    // them do so whatever they were; Deg and Rad set the unit.
    void settingKey(int16_t code)
    {
        Host& s = host();
        s.HypOn = code == token::Hyp ? !s.HypOn : s.HypOn || code == token::HypOn;
        s.ArcOn = code == token::Arc ? !s.ArcOn : s.ArcOn || code == token::ArcOn;
        if (code == token::Degrees || code == token::Radians)
            s.DegreeMode = code == token::Degrees;
        s.settingShown(code);
    }

    // A recall of a memory or a pasted value: after "=" the calculation is cancelled first.
    void recallStarting()
    {
        Host& s = host();
        if (s.LevelLastOp[s.level()] == Operation::Equals)
            s.cancelAll();
    }

    // A memory onto a new operand (0 as typed), never onto one the level holds.
    template <class Memory>
    void recallMemory(Memory&& memory)
    {
        Host& s = host();
        if (s.LevelInput[s.level()] != Input::Number) {
            auto&& value = s.memoryValue(memory);
            if (!s.isZero(value)) {
                s.showValue(value);
                settleResult();
            } else {
                s.setReadout("0");
            }
        } else {
            s.memoryHeld(memory);
        }
        s.LevelInput[s.level()] = Input::Number;
    }

    // A pasted value onto a new operand, never onto one the level holds.
    template <class Slot>
    void recallPasted(Slot&& slot)
    {
        Host& s = host();
        if (s.LevelInput[s.level()] != Input::Number) {
            auto&& value = s.pastedValue(slot);
            s.showValue(value);
            settleResult();
        } else {
            s.pasteHeld(slot);
        }
        s.LevelInput[s.level()] = Input::Number;
    }

    // "(" below the top level: a new level starts with 0 on the display; after a number it
    // needs an operator first.
    void openLevel()
    {
        Host& s = host();
        if (s.LevelLastOp[s.level()] == Operation::Equals)
            s.startNewCalculation();
        if (s.LevelInput[s.level()] == Input::Number) {
            s.needOperatorBeforeLevel();
            return;
        }
        s.ValueLocked = 0;
        s.levelOpening();
        s.setReadout("0");
        s.FuncShown = false;
        const size_t below = s.level();
        s.ParenLevel = static_cast<decltype(s.ParenLevel)>(s.ParenLevel + 1);
        s.LevelInput[s.level()] = s.LevelInput[below];
        // Percent reads the level's sum before its first operator: an earlier parenthesis of
        // the same depth must leave nothing there.
        s.LevelSum[s.level()] = s.zero();
        s.ExpEntry = false;
        s.levelOpened();
    }

    // ")": the level's pending operations finish and its value goes to the level below.
    void closeParen()
    {
        Host& s = host();
        if (s.ParenLevel == 0)
            s.parenNotOpen();
        else if (closeLevel())
            return;
        s.setOpenAvailable(true);
        s.ExpEntry = false;
    }

    // True when ")" ends without closing: a refusal cleared the calculation.
    bool closeLevel()
    {
        Host& s = host();
        const size_t PL = s.level();
        s.LevelInput[PL] = Input::Number;
        s.levelClosing();
        s.FuncShown = true;
        s.ValueLocked = 0;
        s.LevelShown[PL] = s.display();
        if (isPowerClass(s.LevelPowOp[PL])) {
            applyPendingPower();
            // A refused operation has cleared the calculation: the level is gone.
            if (s.level() != PL)
                return true;
        }
        s.LevelTermCount[PL] += 1;
        if (s.LevelTermCount[PL] == 1)
            s.LevelSum[PL] = s.levelValue(s.display());
        if (s.LevelTermCount[PL] == 2) {
            s.LevelAddend[PL] = s.levelValue(s.LevelShown[PL]);
            if (s.LevelAddOp[PL] == Operation::Divide && s.isZero(s.LevelAddend[PL])) {
                s.refuseDivisionAtClose();
                return true;
            }
            auto sum = s.operate(s.LevelAddOp[PL], s.LevelSum[PL], s.LevelAddend[PL]);
            if (s.level() != PL)
                return true;
            s.LevelSum[PL] = sum;
            const Operation parked = s.LevelAddIndex[PL];
            if (bindsTighterThanSum(s.LevelLastOp[PL]) && (parked == Operation::Plus || parked == Operation::Minus)) {
                const auto whole = s.parkedSum(parked, s.LevelAddLeft[PL], s.LevelSum[PL]);
                if (!whole)
                    return true;
                s.LevelSum[PL] = *whole;
            }
        }
        if (s.refused())
            return true;
        s.showValue(s.LevelSum[PL]);
        s.LevelAddLeft[PL] = s.zero();
        s.LevelTermCount[PL] = 0;
        s.LevelAddOp[PL] = Operation::None;
        s.LevelPowOp[PL] = Operation::None;
        s.LevelAddIndex[PL] = Operation::Plus;
        s.LevelLastOp[PL] = Operation::None;
        s.ParenLevel = static_cast<decltype(s.ParenLevel)>(s.ParenLevel - 1);
        s.LevelInput[s.level()] = Input::Number;
        s.levelClosed();
        return false;
    }

    // An operator key: LogxY refuses its base before anything else; the key takes the display
    // as its level's operand and waits there for the next; nCr and nPr need a whole count.
    void operatorKey(int Index)
    {
        Host& s = host();
        if (s.displayEmpty())
            s.setReadout("0");
        if (Index == op::LogXY && !s.allows(Guard::LogBase, s.readoutValue()))
            return s.refuseLogBase();
        if (!s.operatorAccepted(Index))
            return;
        startOperator(Index);
        if (!s.operatorStarted(Index))
            return;
        operatorPending(Index);
        if (s.operatorWaiting(Index))
            endOperator(Index);
    }

    // The end of an operator key, once its operation has been done (for "=" that waited for a
    // solve, once the solve is done).
    void endOperator(int Index)
    {
        Host& s = host();
        s.operatorEnding(Index);
        if ((Index == op::Combi || Index == op::Permute) && !s.allows(Guard::Count, s.readoutValue()))
            s.refuseCount(Index);
        // Only a result taken from the review bar gets here with a base LogxY refuses.
        if (Index == op::LogXY && !s.allows(Guard::LogBase, s.readoutValue()))
            return s.refuseTakenLogBase();
        // After "=" the next key starts a new operand.
        if (Index == op::Equals) {
            s.LevelInput[s.level()] = Input::Operator;
            s.equalsEnding();
        }
        s.ExpEntry = false;
        s.operatorEnded();
    }

    // An operator key up to its tier step: after "=" a new calculation, the display taken as
    // the level's latest operand.
    void startOperator(int Index)
    {
        Host& s = host();
        const bool powerKey = Index >= op::FirstPower;
        if (s.LevelLastOp[s.level()] == Operation::Equals)
            s.startNewCalculation();
        if (s.LevelInput[s.level()] == Input::Operator && (!powerKey || !isPowerClass(s.LevelPowOp[s.level()])))
            s.LevelInput[s.level()] = Input::Number;
        s.operatorStarting(powerKey);
        if (powerKey && isPowerClass(s.LevelPowOp[s.level()])) {
            // A power-class key after another: the calculation starts afresh from the display.
            auto start = s.levelValue(s.display());
            s.startNewCalculation();
            s.showValue(start);
            s.restartedFrom(start);
            s.LevelInput[0] = Input::Number;
        }
        s.ValueLocked = 0;
        s.LevelShown[s.level()] = s.display();
        s.operatorFormulaLine(Index);
        s.FuncShown = false;
        tierStep(Index);
    }

    // After the tier step the key waits on its level for the next operand.
    void operatorPending(int Index)
    {
        Host& s = host();
        s.LevelInput[s.level()] = Input::Operator;
        s.LevelPowOp[s.level()] = operationOf(Index);
    }

    void applyPendingPower()
    {
        Host& s = host();
        const size_t pl = s.level();
        s.LevelPowRight[pl] = s.levelValue(s.display());
        auto result = s.operatePower(s.LevelPowOp[pl], s.LevelPowLeft[pl], s.LevelPowRight[pl]);
        s.LevelPowLeft[s.level()] = result;
        s.showValue(s.LevelPowLeft[s.level()]);
        s.LevelShown[s.level()] = s.display();
    }

    // What an operator key finishes on its level: the power class first, then "X" and "/"
    // over the sum parked with its "+" or "-", and "+", "-", "=" over everything.
    void tierStep(int Index)
    {
        Host& s = host();
        const auto PL = [&s] { return s.level(); };
        if (Index >= op::FirstPower) {
            s.LevelPowRight[PL()] = s.levelValue(s.display());
            s.LevelPowLeft[PL()] = s.LevelPowRight[PL()];
            s.showValue(s.LevelPowLeft[PL()]);
            s.LevelShown[PL()] = s.display();
            return;
        }
        const Operation key = operationOf(Index);
        if (isPowerClass(s.LevelPowOp[PL()]))
            applyPendingPower();
        if (s.LevelInput[PL()] == Input::Number)
            s.LevelTermCount[PL()] += 1;
        if (s.LevelTermCount[PL()] == 1)
            s.LevelSum[PL()] = s.levelValue(s.display());
        if (s.LevelTermCount[PL()] == 2) {
            s.LevelAddend[PL()] = s.levelValue(s.LevelShown[PL()]);
            const Operation pending = s.LevelAddOp[PL()];
            if (Index <= op::Equals) {
                auto sum = s.operate(pending, s.LevelSum[PL()], s.LevelAddend[PL()]);
                s.LevelSum[PL()] = sum;
                const Operation parked = s.LevelAddIndex[PL()];
                if (bindsTighterThanSum(s.LevelLastOp[PL()]) && (parked == Operation::Plus || parked == Operation::Minus)) {
                    sum = s.operate(parked, s.LevelAddLeft[PL()], s.LevelSum[PL()]);
                    s.LevelSum[PL()] = sum;
                }
                s.LevelAddIndex[PL()] = key;
                s.LevelAddLeft[PL()] = s.LevelSum[PL()];
                s.LevelAddOp[PL()] = key;
            } else if (pending == Operation::Equals) {
                s.LevelSum[PL()] = s.LevelAddend[PL()];
            } else if (pending == Operation::Plus || pending == Operation::Minus) {
                s.LevelAddIndex[PL()] = pending;
                s.LevelAddLeft[PL()] = s.LevelSum[PL()];
                s.LevelSum[PL()] = s.LevelAddend[PL()];
            } else if (pending == Operation::Times || pending == Operation::Divide) {
                auto product = s.operate(pending, s.LevelSum[PL()], s.LevelAddend[PL()]);
                s.LevelSum[PL()] = product;
            }
        }
        s.LevelLastOp[PL()] = key;
        s.showValue(s.LevelSum[PL()]);
        s.LevelTermCount[PL()] = 1;
        s.LevelAddOp[PL()] = key;
    }
};

}  // namespace calc
