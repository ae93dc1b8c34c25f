// The power class of the evaluator: nCr, nPr, x^y, LogxY, the two Pythagorean keys and
// x^(1/y). Each returns its value or refuses through CA, and ends with the end test.
#include <cmath>
#include <string>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "calc/numbers.h"

namespace calc {

namespace {

const char* const SorryNotAvailable3 = "Sorry, Not Available !!! ";
const char* const PermuteRefused = " Not Available !! ";
const char* const CombiTooBig = "Sorry, Too Big, Not Available !!! ";
const char* const PermuteTooBig = "Sorry, Too Big, Not Available !!!! ";
const char* const TooBigTail = "  Sorry, Too Big, Not Available !!!! =";
const char* const NegativePower = " Not Available, Non-integer power of negative (minus) number !! ";
const char* const NegativeRoot = " Not Available, Non-integer power of negative(minus) number !! ";
const char* const RootTooBig = "Sorry, Not Available, Too big at this calculator !!!! ";
const char* const PythaTooBig = "Sorry, too big number !! ";
constexpr double RootLimit = 308;
constexpr double PythaLimit = 154;

double tenTo304() { return std::exp(304 * std::log(10.0)); }

}  // namespace

void KeyEngine::endTest()
{
    if (EvalError)
        Cancel_Click();
}

void KeyEngine::tooBig(const char* text)
{
    message(text);
    // Started by "=", the failed calculation is filed with its verdict.
    if (!FormulaText.empty() && FormulaText.back() == '=')
        FormulaText += TooBigTail;
    Cancel_Click();
}

Variant KeyEngine::combinations(Variant& X, Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    Variant result;
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1) {
        face.lblFormula.setCaption(text::combiHelp());
        refuseOperation(text::NotAvailable, true);
    } else if (r == 1) {
        result = X;
    } else if (r == n) {
        result = Variant::ofInteger(1);
    } else {
        // The shorter of the two products; X - k stays at least 1 because m < n.
        const double m = n / 2 >= r ? r : n - r;
        double p = 1;
        for (double k = 1; k <= m; ++k) {
            const bool guard = p > tenTo304() * k / (n - k);
            if (guard) {
                p = 0;
                tooBig(CombiTooBig);
            }
            p = p * (n - k + 1) / k;
            if (guard)
                break;
        }
        result = p;
    }
    endTest();
    return result;
}

Variant KeyEngine::permutations(Variant& X, Variant& Y)
{
    const double n = X.number();
    const double r = Y.number();
    Variant result;
    if (!isWhole(r) || !isWhole(n) || r > n || r < 1) {
        face.lblFormula.setCaption(text::permuteHelp());
        refuseOperation(PermuteRefused, true);
    } else if (r == 1) {
        result = X;
    } else if (n > 1e15) {
        const double t = 307.5 / log10Of(n);
        if (r <= t)
            result = std::pow(n, r);
        else
            tooBig(PermuteTooBig);
    } else {
        double p = 1;
        for (double k = n - r + 1; k <= n; ++k) {
            const bool guard = p > tenTo304() / k;
            if (guard) {
                p = 0;
                tooBig(PermuteTooBig);
            }
            p = p * k;
            if (guard)
                break;
        }
        result = p;
    }
    endTest();
    return result;
}

Variant KeyEngine::raisePower(Variant& X, Variant& Y)
{
    EvalError = false;
    const double x = X.number();
    const double y = Y.number();
    Variant result;
    if (x == 0) {
        if (y < 0)
            refuseOperation(text::SorryNotAvailable);
        else
            result = Variant::ofInteger(y == 0 ? 1 : 0);
    } else {
        const double l = y * log10Of(x);
        if (l < -LogRange)
            result = 0.0;
        else if (l > LogRange)
            refuseOperation(text::SorryNotAvailable);
        else if (x < 0 && !isWhole(y))
            refuseOperation(NegativePower);
        else
            result = std::pow(x, y);
    }
    endTest();
    return result;
}

Variant KeyEngine::takeRoot(Variant& X, Variant& Y)
{
    EvalError = false;
    const double x = X.number();
    const double y = Y.number();
    Variant result;
    if (y == 0) {
        refuseOperation(text::SorryNotAvailable);
    } else if (x == 0) {
        if (y < 0)
            refuseOperation(SorryNotAvailable3);
        else
            result = Variant::ofInteger(0);
    } else {
        const double l = log10Of(x) / y;
        if (l < -RootLimit)
            result = 0.0;
        else if (l > RootLimit)
            refuseOperation(RootTooBig);
        else if (x < 0 && !isWhole(1 / y))
            refuseOperation(NegativeRoot);
        else
            result = std::pow(x, 1 / y);
    }
    endTest();
    return result;
}

Variant KeyEngine::logarithmBase(Variant& X, Variant& Y)
{
    EvalError = false;
    const double x = X.number();
    const double y = Y.number();
    Variant result;
    if (x <= 0 || y <= 0 || x == 1) {
        face.lblFormula.setCaption(text::logHelp());
        refuseOperation(text::SorryNotAvailable);
    } else if (y == x) {
        result = Variant::ofInteger(1);
    } else if (y == 1) {
        result = Variant::ofInteger(0);
    } else {
        result = std::log(y) / std::log(x);
    }
    endTest();
    return result;
}

Variant KeyEngine::pythagoreanDifference(Variant& X, Variant& Y)
{
    EvalError = false;
    const double x = std::abs(X.number());
    const double y = std::abs(Y.number());
    X = x;
    Y = y;
    Variant result;
    if (x == y)
        result = Variant::ofInteger(0);
    else if (y == 0)
        result = X;
    else if (x == 0)
        result = Y;
    else if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit)
        refuseOperation(PythaTooBig);
    else
        result = SqR(std::abs(y * y - x * x));
    endTest();
    return result;
}

Variant KeyEngine::pythagoreanSum(Variant& X, Variant& Y)
{
    EvalError = false;
    const double x = X.number();
    const double y = Y.number();
    Variant result;
    if (x == 0) {
        result = std::abs(y);
    } else if (y == 0) {
        result = std::abs(x);
    } else if (std::abs(x) == std::abs(y)) {
        // Two equal legs near the top of the range have a hypotenuse beyond it.
        const double h = SqR(2).number() * std::abs(x);
        if (std::isfinite(h))
            result = h;
        else
            refuseOperation(PythaTooBig);
    } else if (log10Of(x) > PythaLimit || log10Of(y) > PythaLimit) {
        refuseOperation(PythaTooBig);
    } else {
        result = SqR(x * x + y * y);
    }
    endTest();
    return result;
}

}  // namespace calc
