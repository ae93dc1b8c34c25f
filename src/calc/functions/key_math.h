// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values of the calculator's function keys and operations, apart from any engine: the keys
// compute through these and turn a refusal into its message and CA, and a compiled formula calls
// the same functions, so that the two cannot give different values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numeric/variant.h"

namespace calc {
class ExactArgument;
}

namespace calc::keymath {

using numeric::Variant;

// The calculator's constants and angle unit that the circular keys read.
struct Angles {
    bool degrees = false;
    double piValue = 0, twoPi = 0, piLow = 0, piHigh = 0;  // KavoCalcState::PiValue, TwoPi, PiLow, PiHigh
};

// ---------------------------------------------------------------------------------------------
// The circular and hyperbolic routines on the display's value x.

// What the slide frame does when a refusal shows its function's definition.
enum class Slide : uint8_t {
    HiddenWithDefinition,  // hidden where the definition shows
    HiddenAlways,          // hidden even in a silent replay, where the definition does not show
    Kept,                  // the definition goes in the formula line alone
};

// What a routine gives: a value with the tag the formula line takes, or a refusal with its
// message (the routine then runs CA) and the definition shown behind it.
struct Routine {
    Variant value;                      // shown, unless refused
    const char* tag = nullptr;          // none: a saturated value that leaves the formula line as it was
    bool refreshAlways = true;          // the formula line is set again even in a silent replay
    const char* refusal = nullptr;      // the refusal's message
    const char* definition = nullptr;   // the function's definition, in the formula line
    bool definitionEveryState = false;  // even in a silent replay
    Slide slide = Slide::HiddenWithDefinition;
    std::optional<double> argValue;     // what the routine leaves in ArgValue
    bool refused() const { return refusal != nullptr; }
};

Routine sine(const Variant& x, const Angles& angles);
Routine cosine(const Variant& x, const Angles& angles);
Routine tangent(const Variant& x, const Angles& angles);
Routine cotangent(const Variant& x, const Angles& angles);
Routine secant(const Variant& x, const Angles& angles);
Routine cosecant(const Variant& x, const Angles& angles);
Routine arcSine(const Variant& x, const Angles& angles);
Routine arcCosine(const Variant& x, const Angles& angles);
Routine arcTangent(const Variant& x, const Angles& angles);
Routine arcCotangent(const Variant& x, const Angles& angles);
Routine arcSecant(const Variant& x, const Angles& angles);
Routine arcCosecant(const Variant& x, const Angles& angles);
Routine hyperbolicSine(const Variant& x);
Routine hyperbolicCosine(const Variant& x);
Routine hyperbolicTangent(const Variant& x);
Routine hyperbolicCotangent(const Variant& x);
Routine hyperbolicSecant(const Variant& x);
Routine hyperbolicCosecant(const Variant& x);
Routine areaHyperbolicSine(const Variant& x);
Routine areaHyperbolicCosine(const Variant& x);
Routine areaHyperbolicTangent(const Variant& x);
Routine areaHyperbolicCotangent(const Variant& x);
Routine areaHyperbolicSecant(const Variant& x);
Routine areaHyperbolicCosecant(const Variant& x);

// The routine a circular key (token::Tan ... token::Csc) runs with Hyp and Arc as armed; nullopt
// for another code.
std::optional<Routine> trigRoutine(int16_t code, bool hyp, bool arc, const Variant& x, const Angles& angles);

// A circular key without Hyp and Arc at an argument read already, as functionValue gives it:
// the value, or nullopt where the key refuses it or for another code.
bool isCircular(int16_t code);
std::optional<Variant> circularValue(int16_t code, const Angles& angles, const ExactArgument& x);

// ---------------------------------------------------------------------------------------------
// The other one-operand keys. `shown` is the display's text, which the keys take exactly; x is
// its value (KeyEngine::ReadoutValue). A key that tests x before it starts has a test here; a
// limit tested once it has started gives nullopt.

bool reciprocalDefined(double x);  // 1/x refuses 0 before it starts
double reciprocal(const std::string& shown);
std::optional<double> square(const std::string& shown, double x);
std::optional<double> cube(const std::string& shown, double x);
std::optional<double> circleArea(const std::string& shown, double x);  // πx²/4
bool squareRootDefined(double x);  // the square root refuses x < 0 before it starts
// The square root of a value, nullopt below 0.
std::optional<double> squareRoot(double v);
// The cube root: an Integer 0 at 0, else the Double.
Variant cubeRoot(double v);
std::optional<double> pythaOne(const std::string& shown, double x);   // sqrt(1 - x²) or sqrt(x² - 1)
std::optional<double> pythaPlus(const std::string& shown, double x);  // sqrt(1 + x²)
std::optional<double> tenPower(const std::string& shown, double x);
std::optional<double> ePower(const std::string& shown, double x);
bool logarithmDefined(double x);  // log and ln refuse x <= 0 before they start
double commonLog(const std::string& shown);
double naturalLog(const std::string& shown);

// n!: how the key takes the display's value n.
enum class FactorialCase : uint8_t {
    One,       // n = 0: the display shows 1
    NotWhole,  // negative or not whole: refused
    TooLarge,  // beyond 123456789: refused
    Large,     // 171 to 123456789: the formula line alone shows it, then CA
    Product,   // 1 to 170: factorial(n)
};
FactorialCase factorialCase(double n);
double factorial(int n);  // up to 170

// ---------------------------------------------------------------------------------------------
// The one-operand keys as a silent replay runs them once the key has started: the Variant the
// key shows for the display's text `shown` and its value x, or nullopt where it refuses in any
// way (CA, EvalError, a domain error, a limit, a value the display cannot hold). Codes other
// than the circular keys, x², x³, their roots, 1/x, 10^x, e^x, ln, log, n!, the area and the two
// Pythagorean keys give nullopt.
std::optional<Variant> functionValue(int16_t code, bool hyp, bool arc, const Angles& angles,
                                     const std::string& shown, double x);

// ---------------------------------------------------------------------------------------------
// The two-operand operations of the evaluator on the levels' values.

// An operation's value, or a refusal, which clears the calculation.
struct Operation {
    enum class Refusal : uint8_t {
        None,
        Plain,       // its message, after the formula line's help where there is one
        TooBig,      // too big: a failed "=" is filed with its verdict
        SquareRoot,  // as the square root refuses a value below 0 (only an operand that is not a number gets there)
    };
    Variant value;  // also set beside some refusals, as the key returns it
    Refusal refusal = Refusal::None;
    const char* message = nullptr;
    bool messageEveryState = false;   // the message is asked for in every state
    std::string (*help)() = nullptr;  // the formula line's help, set before the refusal
    bool refused() const { return refusal != Refusal::None; }
};

// "+", "-", "X", "/", and "=" which gives the right operand. Sums keep 15 digits of the larger
// operand. nullopt for another operator.
std::optional<Operation> operation(char op, double left, double right);
// The power class, op::Combi to op::Root, on the levels' values as they stand (nCr and nPr
// give their left operand itself for r = 1). nullopt for another operator.
std::optional<Operation> powerOperation(int op, const Variant& left, const Variant& right);

// The same projected: the Variant operate / operatePower returns, nullopt where it refuses or
// for an operator it does not take.
std::optional<Variant> arithmetic(char op, double left, double right);
// The value of arithmetic read as a double (its Integer 0 as 0).
std::optional<double> arithmeticValue(char op, double left, double right);
std::optional<Variant> powerClass(int op, double left, double right);

}  // namespace calc::keymath
