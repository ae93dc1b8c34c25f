// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replaying key codes: Back replays the log but its last key; saved formulas are replayed
// at a value of T, thousands of times per solve, so the dispatcher does only what a key does.
#include <algorithm>
#include <array>
#include <vector>

#include "calc/engine/key_engine.h"
#include "calc/engine/key_table.h"
#include "calc/palette.h"

namespace calc {

void KeyEngine::runCode(int16_t code)
{
    DispatchToken = code;
    if (const Key* key = keyOfCode(code))
        key->replay(*this, code);
    else
        EvalError = true;  // a code that no key records fails the replay rather than be skipped
}

void KeyEngine::replayRow()
{
    bool failed = false;
    const auto& row = EntryTable[static_cast<size_t>(EntryIndex)];
    // A row holds its codes in columns 30 to 333; they are read once, and each key asks for
    // the code before it.
    const int last = std::min(static_cast<int>(row[column::LastCode].number()), LogSlots - 1 - column::Log);
    std::array<int16_t, LogSlots - column::Log> codes;
    for (int p = 0; p <= last; ++p)
        codes[static_cast<size_t>(p)] = static_cast<int16_t>(row[static_cast<size_t>(column::Log + p)].number());
    const bool outer = rowReplay;
    const int16_t* outerCodes = rowCodes;
    const int outerAt = replayAt;
    rowReplay = true;
    rowCodes = codes.data();
    for (int p = 0; p <= last; ++p) {
        ReplayPos = p;
        replayAt = p;
        runCode(codes[static_cast<size_t>(p)]);
        failed = failed || EvalError;
    }
    rowReplay = outer;
    rowCodes = outerCodes;
    replayAt = outerAt;
    if (failed)
        EvalError = true;
}

int KeyEngine::logCount() const
{
    if (!rowReplay)
        return OrderCount;
    if (rowCodes)
        return replayAt;
    return std::clamp(static_cast<int>(ReplayPos.number()), 0, LogSlots - column::Log);
}

int16_t KeyEngine::lastCode() const
{
    const int n = logCount();
    if (n < 1)
        return -1;
    if (rowReplay && rowCodes)
        return rowCodes[static_cast<size_t>(n - 1)];
    if (rowReplay)
        return static_cast<int16_t>(
            EntryTable[static_cast<size_t>(EntryIndex)][static_cast<size_t>(column::Log + n - 1)].number());
    return n <= LogSlots ? Order[static_cast<size_t>(n - 1)] : -1;
}

void KeyEngine::giveWayToLoneZero()
{
    if (EqnState == eqn::Typing && dropLoneZero())
        LevelInput[level()] = Input::Operator;
}

bool KeyEngine::dropLoneZero()
{
    const std::string& shown = face.Readout.Caption();
    if (!recordsNow() || lastCode() != 0 || (shown != "0" && shown != "-0"))
        return false;
    --OrderCount;
    return true;
}

void KeyEngine::retakeLastKey(int16_t last, const std::string& formulaBefore)
{
    if (!rowReplay && logCount() > 3) {
        cmdBack_Click();
        runCode(last);
    } else if (!silent()) {
        face.lblFormula.setCaption(formulaBefore);
    }
}

void KeyEngine::cmdBack_Click()
{
    face.Percent.setEnabled(true);
    // The graph page keeps the window at its own width, the Assist panel out of view; the
    // keyboard reaches Back there too.
    outcome.width(WidthRequest::KeypadUnlessGraph);
    disarmHypArc();
    Replaying = -1;
    if (OrderCount > 3) {
        const int n = OrderCount - 1;
        clearForReplay();
        // A formula's keys are played where they work: a key kept in it although T's stand-in
        // refused it would be refused again, and taken out.
        Variant t = EvalT;
        if (EqnOpen && FormulaInput && EqnState == eqn::Typing && n > 3) {
            const std::vector<int16_t> codes(Order.begin(), Order.begin() + std::min(n, LogSlots));
            if (const auto working = workingT(codes, EvalT.number()))
                t = *working;
        }
        {
            const StandIn standIn(EvalT, t);
            replayOrder(n);
        }
        if (n == 3)
            face.cmdBack.setEnabled(false);
        if (face.Readout.Caption().empty())
            setReadout("0");
    } else {
        Cancel_Click();
    }
    Replaying = 0;
}

void KeyEngine::replayOrder(int count)
{
    // The codes as they stood: a key may record more than its own code (a formula's operator
    // types a 0 after it, which a T or "(" then took back), over the next key's code.
    const std::array<int16_t, LogSlots> codes = Order;
    for (int i = 0; i < std::min(count, LogSlots); ++i) {
        runCode(codes[static_cast<size_t>(i)]);
        OrderCount = static_cast<int16_t>(i + 1);
    }
}

void KeyEngine::showStartValue() { startValue(EntryStartValue[static_cast<size_t>(EntryIndex)].toString()); }

double KeyEngine::replaySpan(int first, int last, double t, bool equals)
{
    const EntryRow& row = EntryTable[static_cast<size_t>(EntryIndex)];
    last = std::min(last, lastCodePosition(row));
    // A part of the log runs in the angle unit its keys were typed in, and as a replay starts,
    // with Hyp and Arc not armed.
    const bool degrees = inDegreesBefore(row, first);
    if (DegreeMode != degrees)
        showAngleUnit(degrees);
    disarmHypArc();

    EvalT = t;
    clearCalculation();
    const bool outer = rowReplay;
    rowReplay = true;
    for (int p = std::max(first, 0); p <= last; ++p) {
        ReplayPos = p;
        runCode(codeAt(row, p));
    }
    if (equals) {
        ReplayPos = std::max(first, last + 1);
        runCode(token::Equals);
    }
    rowReplay = outer;
    return ReadoutValue();
}

void KeyEngine::replayUpTo(int end)
{
    const EntryRow& row = EntryTable[static_cast<size_t>(EntryIndex)];
    end = std::min(end, lastCodePosition(row) + 1);
    const bool outer = rowReplay;
    rowReplay = true;
    for (int p = 0; p < end; ++p) {
        ReplayPos = p;
        runCode(codeAt(row, p));
    }
    rowReplay = outer;
}

}  // namespace calc
