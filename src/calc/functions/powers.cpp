// Powers of 10 and e, and the logarithms, which refuse a value of 0 or less by taking the last
// key back and running it again.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/functions/exact_argument.h"
#include "calc/numbers.h"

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

// The limits of e^x: its value stays within the double range, subnormal at the low end.
constexpr double EPowerLow = -728;
constexpr double EPowerHigh = 709.7;

// A power's relative error is its exponent's absolute one times ln 10 or 1: the exponent is
// taken exactly. A logarithm near 1 is taken from the exact x - 1.
long double tenTo(const ExactArgument& x) { return std::pow(10.0L, x.value()); }
long double ePower(const ExactArgument& x) { return std::exp(x.value()); }
long double naturalLog(const ExactArgument& x)
{
    const long double v = x.value();
    return v > 0.5L && v < 2 ? std::log1p(x.beyondOne()) : std::log(v);
}
long double commonLog(const ExactArgument& x)
{
    const long double v = x.value();
    return v > 0.5L && v < 2 ? std::log1p(x.beyondOne()) / std::log(10.0L) : std::log10(v);
}

}  // namespace

void KeyEngine::powerKey(int16_t code, int16_t inverse, double low, double high, ExactFunction f, const char* tag)
{
    if (!startFunction(code, inverse))
        return;
    const double x = ReadoutValue();
    if (x < low || x > high)
        refuseTooBig(NotAvailable);
    else
        showFunction(showable(f(ExactArgument(face.Readout.Caption()))), tag);
    groupDisplayDigits();
}

void KeyEngine::exp10_Click() { powerKey(token::TenPower, token::Log, -LogRange, LogRange, tenTo, " 10^x "); }

void KeyEngine::Expo_Click() { powerKey(token::EPower, token::NatLog, EPowerLow, EPowerHigh, ePower, " e^x "); }

void KeyEngine::logarithmKey(int16_t code, int16_t inverse, ExactFunction f, const char* tag)
{
    if (startFunction(code, inverse, Prepare::AfterUndoTest))
        showFunction(showable(f(ExactArgument(face.Readout.Caption()))), tag);
}

void KeyEngine::Loga_Click()
{
    leaveReview(true);
    if (ReadoutValue() <= 0)
        refuseLogarithm(LogHelp, LogMustBe, LogAdjustT);
    else
        logarithmKey(token::Log, token::TenPower, commonLog, " log ");
}

void KeyEngine::NatLog_Click()
{
    leaveReview(true);
    if (ReadoutValue() <= 0)
        refuseLogarithm(LnHelp, LnMustBe, LnAdjustT);
    else
        logarithmKey(token::NatLog, token::EPower, naturalLog, " ln ");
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
