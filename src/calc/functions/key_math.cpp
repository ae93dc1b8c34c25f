// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions' dispatch: the routine or the operation that each key's code runs.
#include "calc/functions/key_math.h"

#include <cmath>

#include "calc/functions/key_math_internal.h"
#include "calc/key_codes.h"
#include "calc/operators.h"

namespace calc::keymath {

using internal::combinations;
using internal::logarithmBase;
using internal::permutations;
using internal::pythagoreanDifference;
using internal::pythagoreanSum;
using internal::raisePower;
using internal::takeRoot;

std::optional<Routine> trigRoutine(int16_t code, bool hyp, bool arc, const Variant& x, const Angles& angles)
{
    const auto pick = [&](Routine (*plain)(const Variant&, const Angles&), Routine (*inverse)(const Variant&, const Angles&),
                          Routine (*hyperbolic)(const Variant&), Routine (*area)(const Variant&)) {
        return hyp ? (arc ? area(x) : hyperbolic(x)) : (arc ? inverse(x, angles) : plain(x, angles));
    };
    switch (code) {
    case token::Tan: return pick(tangent, arcTangent, hyperbolicTangent, areaHyperbolicTangent);
    case token::Cos: return pick(cosine, arcCosine, hyperbolicCosine, areaHyperbolicCosine);
    case token::Sin: return pick(sine, arcSine, hyperbolicSine, areaHyperbolicSine);
    case token::Cot: return pick(cotangent, arcCotangent, hyperbolicCotangent, areaHyperbolicCotangent);
    case token::Sec: return pick(secant, arcSecant, hyperbolicSecant, areaHyperbolicSecant);
    case token::Csc: return pick(cosecant, arcCosecant, hyperbolicCosecant, areaHyperbolicCosecant);
    default: return std::nullopt;
    }
}

namespace {

// What showFunction lets through: a value the display can hold.
std::optional<Variant> shownByFunction(std::optional<double> y)
{
    if (!y || !std::isfinite(*y))
        return std::nullopt;
    return Variant(*y);
}

}  // namespace

std::optional<Variant> functionValue(int16_t code, bool hyp, bool arc, const Angles& angles, const std::string& shown,
                                     double x)
{
    switch (code) {
    case token::Tan:
    case token::Cos:
    case token::Sin:
    case token::Cot:
    case token::Sec:
    case token::Csc: {
        // tan puts a 0 on an empty display before it starts.
        const Variant argument = code == token::Tan && shown.empty() ? Variant("0") : Variant(shown);
        const auto r = trigRoutine(code, hyp, arc, argument, angles);
        if (!r || r->refused())
            return std::nullopt;
        return r->value;
    }
    case token::Reciprocal:
        if (!reciprocalDefined(x))
            return std::nullopt;
        return shownByFunction(reciprocal(shown));
    case token::Square: return shownByFunction(square(shown, x));
    case token::Cube: return shownByFunction(cube(shown, x));
    case token::Area: return shownByFunction(circleArea(shown, x));
    case token::SquareRoot:
        if (!squareRootDefined(x))
            return std::nullopt;
        // A value the square root refuses fails the replay (EvalError).
        return shownByFunction(squareRoot(Variant(shown).number()));
    case token::CubeRoot: return shownByFunction(cubeRoot(Variant(shown).number()).number());
    // The Pythagorean keys show their value as it comes.
    case token::PythaOne:
        if (const auto y = pythaOne(shown, x))
            return Variant(*y);
        return std::nullopt;
    case token::PythaPlus:
        if (const auto y = pythaPlus(shown, x))
            return Variant(*y);
        return std::nullopt;
    case token::TenPower: return shownByFunction(tenPower(shown, x));
    case token::EPower: return shownByFunction(ePower(shown, x));
    case token::Log:
        if (!logarithmDefined(x))
            return std::nullopt;
        return shownByFunction(commonLog(shown));
    case token::NatLog:
        if (!logarithmDefined(x))
            return std::nullopt;
        return shownByFunction(naturalLog(shown));
    case token::Factorial:
        switch (factorialCase(x)) {
        case FactorialCase::One: return Variant("1");
        case FactorialCase::Product: return Variant(factorial(static_cast<int>(x)));
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

std::optional<Operation> powerOperation(int op, const Variant& left, const Variant& right)
{
    switch (op) {
    case op::Combi: return combinations(left, right);
    case op::Permute: return permutations(left, right);
    case op::Power: return raisePower(left.number(), right.number());
    case op::LogXY: return logarithmBase(left.number(), right.number());
    case op::PythaFrom: return pythagoreanDifference(std::abs(left.number()), std::abs(right.number()));
    case op::PythaTo: return pythagoreanSum(left.number(), right.number());
    case op::Root: return takeRoot(left.number(), right.number());
    default: return std::nullopt;
    }
}

std::optional<Variant> powerClass(int op, double left, double right)
{
    const auto o = powerOperation(op, left, right);
    if (!o || o->refused())
        return std::nullopt;
    return o->value;
}

}  // namespace calc::keymath
