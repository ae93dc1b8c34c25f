// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operator evaluator: each operator key finishes what its priority allows and leaves the
// rest pending in the record of its parenthesis level; "(" and ")" open and close levels.
// operate does one operation of "+", "-", "X", "/" and "="; operatePower the power class's.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/format.h"

namespace calc {

namespace {

const char* const ParenStillOpen = "   ' ( ' is still open !! ";
const char* const ParenLimit = "  ' ( ) ' is opend 33 times already. Sorry for Maximum 33 times only.";
const char* const NeedOperator = "Need Operating Sign or ... after numbers or ... ";
const char* const ParenNotOpen = "  ' (  ) ' is not opened or closed fully. ";
const char* const ParenDivideByZero = "Can not divide by zero . ";
const char* const LogBaseRefused = " x>0,  x<>1   Sorry, Not Available !! ";
const char* const AdjustT = "  Adjust the initial value T  (maybe) ";

// The formula-line texts of the power-class keys.
const char* const PowerText[] = {" C", " P", " ^", " Log(x)Y", " sqrt|X2-Y2|", " sqrt(X2+Y2)", " ^ 1/"};
static_assert(std::size(PowerText) == op::Last - op::FirstPower + 1);

}  // namespace

void KeyEngine::Operator_Click(int Index)
{
    if (Index < 0 || Index > op::Last)
        return;
    const bool typingFormula = EqnOpen && EqnState == eqn::Typing;
    // "=" is what the full log's message asks for, so it is never refused for room.
    if (Index != op::Equals && !roomInLog(typingFormula ? 2 : 1))
        return;
    operatorKey(Index);
}

// LogxY refuses a base of 0 or less or 1 before it records anything.
void KeyEngine::refuseLogBase() { refuseLogarithm(text::logHelp(), LogBaseRefused, AdjustT); }

bool KeyEngine::operatorAccepted(int Index)
{
    // 3, 4. Refused, "=" is not recorded, so it changes nothing, not even the preparation.
    if (ParenLevel > 0 && Index == op::Equals && !silent()) {
        message(ParenStillOpen);
        return false;
    }
    prepareKey();

    // 5. A reviewed result becomes the first operand.
    leaveReview(true);

    // 6, 7, 8.
    if (Index == op::Equals && !silent()) {
        outcome.width(WidthRequest::Keypad);
        face.Percent.setEnabled(true);
    }
    if (Recording) {
        TokenCode = static_cast<int16_t>(token::FirstOperator + Index);
        record(TokenCode);
    }
    if (Index != op::Equals)
        prepareKey();
    else
        equalsFirstSteps();

    // 9 to 21 (20 is what "=" saves).
    face.frameSlide.setVisible(false);
    return true;
}

bool KeyEngine::operatorStarted(int Index)
{
    // A refused operation started a new log, yet the key stays pending on the cleared level:
    // it runs again from the new log's start, as that log's replay runs it, so that Back and
    // replays find it pending and the formula line shows it as they will.
    if (Index != op::Equals && EvalError && OrderCount == 3 && recordsNow()) {
        showStartValue();
        Operator_Click(Index);
        EvalError = true;
        return false;
    }
    return true;
}

bool KeyEngine::operatorWaiting(int Index)
{
    if (Index != op::Equals)
        return true;
    // A new T that asks for a solve stops the key here: it waits for the window's solve.
    return equalsSaving() && !outcome.solve;
}

void KeyEngine::operatorStarting(bool powerKey)
{
    if (!silent())
        enablePowerKeys(!powerKey);
}

void KeyEngine::restartedFrom(const Variant& start)
{
    ArgValue = start;
    face.Readout.setForeColor(ink::Computed);
}

void KeyEngine::operatorFormulaLine(int Index)
{
    face.Readout.setForeColor(ink::Computed);
    // A silent replay writes no formula line: the display's text is not copied for it.
    if (!FuncShown && !silent())
        writeFormulaValue(Variant(face.Readout.Caption()));
    if (Index >= op::FirstPower && EqnState != eqn::Silent) {
        FormulaText += PowerText[Index - op::FirstPower];
    } else if (!silent()) {
        FormulaText += " " + face.Operator[static_cast<size_t>(Index)].Caption();
        cutFormulaAtEquals();
    }
    face.lblFormula.setCaption(FormulaText);
}

void KeyEngine::solveFinished()
{
    if (std::exchange(awaitedSolve, std::nullopt))
        endOperator(op::Equals);
}

void KeyEngine::operatorEnding(int Index)
{
    enableForNewNumber();
    if (Index != op::Equals)
        face.CancelEntry.setEnabled(true);
}

// 22. nCr and nPr need a whole n of at least 1.
void KeyEngine::refuseCount(int Index)
{
    face.lblFormula.setCaption(Index == op::Combi ? text::combiHelp() : text::permuteHelp());
    if (!silent())
        message(text::NotAvailable);
    clearFormulaLine();
    Cancel_Click();
}

// 23.
void KeyEngine::refuseTakenLogBase()
{
    if (!silent()) {
        face.lblFormula.setCaption(text::logHelp());
        message(text::NotAvailable);
        clearFormulaLine();
        Cancel_Click();
    } else {
        EvalError = true;
    }
}

// 24. After "=" the key log starts afresh with the result as its start value.
void KeyEngine::equalsEnding()
{
    if (!EqnOpen || EqnState == eqn::Typing) {
        startKeyLog();
        if (!silent())
            Recording = true;
    }
    OrderCount = 3;
    if (!silent())
        startKeyLog();
}

// 25 to 27.
void KeyEngine::operatorEnded()
{
    if (const auto grouped = groupedText())
        setReadout(*grouped);
    if (EqnOpen && !EvalError && EqnState == eqn::Typing)
        Number_Click(0);
}

std::string KeyEngine::finishedText() const
{
    return groupedText().value_or(face.Readout.Caption());
}

std::optional<std::string> KeyEngine::groupedText() const
{
    return groupedDigits(face.Readout.Caption(), ReadoutValue());
}

void KeyEngine::cmdOpenP_Click()
{
    leaveReview(false);
    openParen(token::OpenParen);
}

bool KeyEngine::txtKwal_Click()
{
    leaveReview(false);
    // The counter box opens a level as "(" does, recording its own code in place of 18, so
    // that a replay of that code opens exactly one level.
    if (!face.cmdOpenP.Enabled()) {
        if (roomInLog())
            record(token::ParenCounter);
        return false;
    }
    openParen(token::ParenCounter);
    return true;
}

void KeyEngine::openParen(int16_t code)
{
    if (ParenLevel >= MaxParenLevel) {
        message(ParenLimit);
        return;
    }
    giveWayToLoneZero();
    const int last = lastCode();
    const bool multiply = recordsNow() && ((last >= 0 && last < 10) || last == token::CloseParen);
    // Room also for the ")" this level will need.
    if (!roomInLog(multiply ? 3 : 2))
        return;
    prepareKey();
    if (recordsNow()) {
        // A number or a closed parenthesis before "(" is multiplied by what it will hold.
        if (multiply)
            Operator_Click(op::Times);
        record(code);
    }
    openLevel();
    face.frameSlide.setVisible(false);
}

void KeyEngine::cmdCloseP_Click()
{
    leaveReview(false);
    // Its own code is part of the room kept for the open levels.
    if (!roomInLog(0))
        return;
    prepareKey();
    if (Recording)
        record(token::CloseParen);
    closeParen();
}

void KeyEngine::needOperatorBeforeLevel()
{
    if (!silent())
        message(NeedOperator);
}

void KeyEngine::levelOpening()
{
    if (!silent()) {
        FormulaText += " ( ";
        face.lblFormula.setCaption(FormulaText);
    }
    face.Readout.setForeColor(ink::Typing);
}

void KeyEngine::levelOpened()
{
    memo.levelsUsed = std::max(memo.levelsUsed, level());
    face.txtKwal.setText(std::to_string(ParenLevel));
    enablePowerKeys(true);
    face.cmdCloseP.setEnabled(true);
    if (!silent())
        face.Operator[op::Equals].setEnabled(false);
    face.cmdDelete.setEnabled(false);
    face.CancelEntry.setEnabled(false);
    if (!silent())
        face.cmdExp.setEnabled(false);
    if (!EqnOpen)
        closeNumberViews();
}

void KeyEngine::parenNotOpen()
{
    if (!silent())
        message(ParenNotOpen);
}

void KeyEngine::levelClosing()
{
    if (!FuncShown && !silent())
        writeFormulaValue(Variant(face.Readout.Caption()));
    if (!silent()) {
        FormulaText += " ) ";
        face.lblFormula.setCaption(FormulaText);
    }
}

void KeyEngine::refuseDivisionAtClose()
{
    if (silent()) {
        EvalError = true;
        return;
    }
    message(ParenDivideByZero);
    clearFormulaLine();
    Cancel_Click();
}

std::optional<Variant> KeyEngine::parkedSum(Operation parked, const Variant& left, const Variant& right)
{
    const double sum = parkedSumValue(parked, left.number(), right.number());
    // Never beyond the range.
    if (!std::isfinite(sum)) {
        refuseOperation(text::SorryNotAvailable);
        return std::nullopt;
    }
    return sum;
}

void KeyEngine::levelClosed()
{
    face.Readout.setForeColor(ink::Computed);
    face.txtKwal.setText(std::to_string(ParenLevel));
    enablePowerKeys(true);
    if (ParenLevel == 0 && !silent()) {
        face.cmdCloseP.setEnabled(false);
        face.Operator[op::Equals].setEnabled(true);
    }
    enableForResult();
    face.CancelEntry.setEnabled(false);
    if (isPowerClass(LevelPowOp[level()]) && !silent())
        enablePowerKeys(false);
    if (EqnState < eqn::Complete)
        face.Sign.setEnabled(false);
}

void KeyEngine::refuseOperation(const std::string& text, bool everyState)
{
    if (everyState || !silent())
        message(text);
    clearFormulaLine();
    Cancel_Click();
}

Variant KeyEngine::operate(const std::string& op, Variant& left, Variant& right)
{
    // A text of no operator gives an empty value, as None does.
    return operate(op.size() == 1 ? operationOfSymbol(op[0]) : Operation::None, left, right);
}

Variant KeyEngine::operate(Operation op, Variant& left, Variant& right)
{
    if (right.isString() && right.text()->empty())
        right = Variant::ofInteger(0);
    const double l = valueOf(left).value_or(0.0);
    const double r = valueOf(right).value_or(0.0);
    // The power class and None give an empty value.
    const auto o = keymath::operation(arithmeticSymbol(op), l, r);
    if (!o)
        return {};
    if (o->refused()) {
        refuseOperation(o->message);
        return {};
    }
    return o->value;
}

}  // namespace calc
