// The calculator's square and cube roots, shared by its keys, the solver and the aids.
#include <cmath>

#include "calc/engine/key_engine.h"

namespace calc {

namespace {
const char* const NegativeSquareRoot = "  Must be >= 0 for Square Root ";
}  // namespace

Variant KeyEngine::SqR(const Variant& x)
{
    const double v = x.number();
    if (v >= 0)
        return std::pow(v, 0.5);
    if (EqnState == eqn::Silent) {
        EvalError = true;
    } else {
        message(NegativeSquareRoot, true);
        Cancel_Click();
    }
    return {};
}

Variant KeyEngine::CuRoot(const Variant& x)
{
    const double v = x.number();
    if (v == 0)
        return Variant::ofInteger(0);
    // The mean of two ways of taking the root, with the sign of x.
    const double a = std::abs(v);
    const double r = (std::exp(std::log(a) / 3) + std::pow(a, 1.0 / 3.0)) / 2;
    return v < 0 ? -r : r;
}

}  // namespace calc
