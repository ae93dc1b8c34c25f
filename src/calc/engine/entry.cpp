// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Number entry: the digits, ".", "+/-", "Del" and "exp" edit the display's text, which is
// the number itself; the operator and function keys read it back when they take it.
#include <cmath>
#include <optional>
#include <string>

#include "calc/engine/key_engine.h"
#include "calc/engine/typed_text.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const PointAlready = " Decimal Point is working arleady.";
const char* const PointRefused = " Decimal Point is not working for memories or calculated values.";
const char* const DeleteRefused = " Delete One Digit is not working for memories or calculated values.";
const char* const ExponentAlready = " Sorry, Exponent form already ";

constexpr double OctalLimit = 1152921504606846976.0;  // 8^20

}  // namespace

void KeyEngine::Number_Click(int Index)
{
    if (Index < 0 || Index > 9 || !roomInLog())
        return;
    if (!given.graphShown)
        leaveReview(false);
    prepareForValue();
    // A new log starts with the first key typed; a saved formula's replay (calcu among them)
    // types into no log.
    if (OrderCount == 3 && EqnState != eqn::Silent && !rowReplay) {
        setReadout("0");
        startKeyLog();
    }
    TokenCode = static_cast<int16_t>(Index);
    record(TokenCode);

    digit(Index);
    face.frameSlide.setVisible(false);
    if (!silent())
        face.cmdOpenP.setEnabled(!ExpEntry);
    if (EqnState == eqn::Typing) {
        face.cmdT.setEnabled(true);
        face.cmdT.setBackColor(palette::TKeyActive);
        // A lone 0, the user's or the one a formula's operator types, gives way to a memory
        // as it does to T.
        if (face.Readout.Caption() == "0" && !FuncShown && ValueLocked == 0)
            for (size_t i = 1; i <= 4; ++i)
                face.MMMout[i].setEnabled(true);
    }
}

void KeyEngine::digitStarting() { face.Readout.setForeColor(ink::Typing); }

void KeyEngine::digitShown()
{
    if (ReadoutValue() != 0 && !ExpEntry)
        face.cmdExp.setEnabled(true);
}

void KeyEngine::mantissaDigit(int digit)
{
    const Typed typed = withMantissaDigit(face.Readout.Caption(), face.Number[static_cast<size_t>(digit)].Caption(),
                                          DecimalTyped);
    if (typed.refused && !silent())
        message(text::OverLimit);
    setReadout(typed.text);

    const double x = ReadoutValue();
    if (DecimalTyped == -1 && !EqnOpen && !silent()) {
        if (!isWhole(x)) {
            face.cmdFract.setEnabled(true);
            face.cmdOctal.setVisible(false);
            enableWholeNumberKeys(false);
        } else if (x > 0 && x < OctalLimit) {
            face.cmdOctal.setEnabled(true);
            enableWholeNumberKeys(true);
        }
    }
    // The font is compared only by its size: a copy of it costs each digit of every replay.
    const double size = face.Readout.Caption().size() > 22 ? 16 : 18;
    if (face.Readout.FontSize() != size)
        face.Readout.setFontSize(size);
}

void KeyEngine::exponentDigit(int digit)
{
    const Typed typed = withExponentDigit(face.Readout.Caption(), digit);
    if (typed.refused) {
        if (!silent())
            message(text::OverLimit);
    } else {
        setReadout(typed.text);
    }
}

void KeyEngine::cmdDeci_Click()
{
    leaveReview(false);
    if (!roomInLog())
        return;
    prepareForValue();
    record(token::Point);
    point();
}

std::optional<std::string> KeyEngine::withPointAppended() const
{
    std::string text = face.Readout.Caption() + ".";
    if (!numberOf(text))
        return std::nullopt;
    return text;
}

void KeyEngine::pointTyped()
{
    face.Readout.setForeColor(ink::Typing);
    if (!silent())
        face.cmdDeci.setEnabled(false);
}

void KeyEngine::pointAlready()
{
    if (!endsWith(face.Readout.Caption(), "."))
        message(PointAlready);
}

void KeyEngine::pointRefused() { message(PointRefused); }

void KeyEngine::Sign_Click()
{
    leaveReview(false);
    // Only a sign change in the log being recorded can be taken back: a silent replay must
    // not undo a key of the live log.
    const bool undo = recordsNow() && OrderCount >= 1 && OrderCount <= LogSlots &&
                      Order[static_cast<size_t>(OrderCount - 1)] == token::Sign;
    if (!undo && !roomInLog())
        return;
    prepareForValue();
    // A sign change right after a sign change takes the first one back.
    if (undo) {
        cmdBack_Click();
        return;
    }
    record(token::Sign);
    // The key before this one: in the log being recorded, the one before the sign just
    // recorded; in a formula's replay, the row's, never the log the user is typing.
    const int before = !recordsNow() ? lastCode()
                       : OrderCount >= 2 && OrderCount <= LogSlots ? Order[static_cast<size_t>(OrderCount - 2)]
                                                                   : -1;
    sign(before);
    face.frameSlide.setVisible(false);
    // As after a digit, T may follow while a formula is typed: -0 T is -T.
    if (EqnState == eqn::Typing) {
        face.cmdT.setEnabled(true);
        face.cmdT.setBackColor(palette::TKeyActive);
    }
}

void KeyEngine::negateDisplay() { setReadout(negated(face.Readout.Caption())); }

void KeyEngine::valueNegated()
{
    enableForNewNumber();
    if (EqnState != eqn::Silent) {
        if (endsWith(FormulaText, "neg. "))
            FormulaText.erase(FormulaText.size() - 5);
        else
            FormulaText += " neg. ";
        face.lblFormula.setCaption(FormulaText);
    }
}

void KeyEngine::signStarting() { face.Readout.setForeColor(ink::Typing); }

void KeyEngine::showNegatedReadout()
{
    Variant value = -ReadoutValue();
    showNumber(face.Readout, value);
}

void KeyEngine::signEntered()
{
    enableForTyping();
    if (ValueLocked == -1)
        enableForResult();
}

void KeyEngine::flipExponentSign()
{
    const Typed typed = withExponentSignChanged(face.Readout.Caption());
    if (typed.refused && !silent())
        message(text::OverLimit);
    setReadout(typed.text);
}

void KeyEngine::cmdDelete_Click()
{
    leaveReview(false);
    if (!roomInLog())
        return;
    prepareForValue();
    record(token::Delete);
    deleteKey();
}

void KeyEngine::characterDeleted(const Deleted& d)
{
    if (d.pointDropped || d.exponentDropped) {
        face.cmdDeci.setEnabled(true);
        face.cmdDeci.setFontSize(32);
    }
    if (d.exponentDropped)
        face.cmdExp.setEnabled(true);
    enableForTyping();
    if (face.Readout.Caption() == "0")
        enableForNewNumber();
    if (ReadoutValue() == 0)
        face.cmdExp.setEnabled(false);
}

void KeyEngine::deleteRefused() { message(DeleteRefused); }

void KeyEngine::cmdExp_Click()
{
    leaveReview(false);
    if (!roomInLog())
        return;
    prepareForValue();
    record(token::Exp);
    exponent();
}

void KeyEngine::formulaLineCleared()
{
    clearFormulaLine();
    face.lblFormula.setCaption("");
}

void KeyEngine::exponentAlready() { message(ExponentAlready); }

void KeyEngine::exponentTyped()
{
    if (!silent()) {
        face.cmdDeci.setEnabled(false);
        face.cmdExp.setEnabled(false);
    }
    if (!EqnOpen)
        closeNumberViews();
}

void KeyEngine::exponentStarted()
{
    if (!silent())
        face.cmdExp.setEnabled(false);
}

}  // namespace calc
