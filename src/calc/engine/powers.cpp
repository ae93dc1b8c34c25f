// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Powers of 10 and e, and the logarithms, which refuse a value of 0 or less by taking the last
// key back and running it again.
#include "calc/engine/key_engine.h"
#include "calc/functions/key_math.h"

namespace calc {

namespace {

const char* const NotAvailable = "Sorry, Not Available.";
const char* const LogHelp = "  Logarithm  to  the  base  10. ";
const char* const LnHelp = "  Natural Logarithm, to  the  base  e=2.718281828 ";
const char* const LogMustBe = "  Must be > 0,   Log ";
const char* const LnMustBe = "  Must be > 0,   Ln ";
const char* const LogAdjustT = "  Adjust the initial value T  (maybe)  ";
const char* const LnAdjustT = "  Adjust the initial value T   (maybe) ";
const char* const NotWithFormula = "  Not Work with current Formula. ";

}  // namespace

void KeyEngine::powerKey(int16_t code, int16_t inverse, const char* tag)
{
    if (!startFunction(code, inverse))
        return;
    // Beyond its limits the power has no value.
    if (const auto y = keyValue(code))
        showFunction(y, tag);
    else
        refuseTooBig(NotAvailable);
    groupDisplayDigits();
}

void KeyEngine::exp10_Click() { powerKey(token::TenPower, token::Log, " 10^x "); }

void KeyEngine::Expo_Click() { powerKey(token::EPower, token::NatLog, " e^x "); }

void KeyEngine::logarithmKey(int16_t code, int16_t inverse, const char* tag)
{
    if (startFunction(code, inverse, Prepare::AfterUndoTest))
        showFunction(keyValue(code), tag);
}

void KeyEngine::Loga_Click()
{
    leaveReview(true);
    if (!keymath::logarithmDefined(ReadoutValue()))
        refuseLogarithm(LogHelp, LogMustBe, LogAdjustT);
    else
        logarithmKey(token::Log, token::TenPower, " log ");
}

void KeyEngine::NatLog_Click()
{
    leaveReview(true);
    if (!keymath::logarithmDefined(ReadoutValue()))
        refuseLogarithm(LnHelp, LnMustBe, LnAdjustT);
    else
        logarithmKey(token::NatLog, token::EPower, " ln ");
}

void KeyEngine::refuseLogarithm(const std::string& help, const char* mustBe, const char* adjustT)
{
    const int16_t last = lastCode();
    LogoX = last;
    const std::string formulaBefore = face.lblFormula.Caption();
    if (!silent()) {
        face.lblFormula.setCaption(help);
        message(mustBe);
    }
    if (EqnState == eqn::Typing)
        message(adjustT);
    else if (EqnState == eqn::Complete && TValueInput)
        message(NotWithFormula);
    // A local copy of the last key survives the replay.
    retakeLastKey(last, formulaBefore);
    EvalError = true;
    if (DomainErrorCount < INT16_MAX)
        ++DomainErrorCount;
}

}  // namespace calc
