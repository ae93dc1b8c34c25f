// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operator keys `Operator`(Index) by Index: "+", "-", "=", "X" and "/", then the power
// class, the two-operand functions, from Index 5 on.
#pragma once

#include <cstdint>

namespace calc::op {

constexpr int Plus = 0;
constexpr int Minus = 1;
constexpr int Equals = 2;
constexpr int Times = 3;
constexpr int Divide = 4;
constexpr int Combi = 5;      // nCr
constexpr int Permute = 6;    // nPr
constexpr int Power = 7;      // x^y
constexpr int LogXY = 8;      // the logarithm of Y to the base x
constexpr int PythaFrom = 9;  // sqrt|X² - Y²|
constexpr int PythaTo = 10;   // sqrt(X² + Y²)
constexpr int Root = 11;      // x^(1/y)
constexpr int FirstPower = Combi;
constexpr int Last = Root;

}  // namespace calc::op

namespace calc {

// An operator key as the evaluator keeps it pending, in the keys' Index order; None where a
// level holds no operator. Ask the predicates below, never the order: None comes last.
enum class Operation : uint8_t {
    Plus,
    Minus,
    Equals,
    Times,
    Divide,
    Combi,
    Permute,
    Power,
    LogXY,
    PythaFrom,
    PythaTo,
    Root,
    None,
};

// The key of Index 0 to op::Last; None for any other Index.
constexpr Operation operationOf(int index)
{
    return index >= 0 && index <= op::Last ? static_cast<Operation>(index) : Operation::None;
}

// The key's Index, as the key codes and the arithmetic number the keys.
constexpr int indexOf(Operation o) { return static_cast<int>(o); }

// The power class binds tightest; "X" and "/" bind tighter than "+", "-" and "=".
constexpr bool isPowerClass(Operation o) { return o >= Operation::Combi && o <= Operation::Root; }
constexpr bool bindsTighterThanSum(Operation o) { return o >= Operation::Times && o <= Operation::Root; }

// The symbol by which the arithmetic knows "+", "-", "=", "X" and "/"; none for the others.
constexpr char arithmeticSymbol(Operation o)
{
    switch (o) {
    case Operation::Plus: return '+';
    case Operation::Minus: return '-';
    case Operation::Equals: return '=';
    case Operation::Times: return 'X';
    case Operation::Divide: return '/';
    default: return '\0';
    }
}

// The operation of that symbol; None for any other character.
constexpr Operation operationOfSymbol(char symbol)
{
    for (const Operation o : {Operation::Plus, Operation::Minus, Operation::Equals, Operation::Times, Operation::Divide})
        if (arithmeticSymbol(o) == symbol)
            return o;
    return Operation::None;
}

static_assert(indexOf(Operation::Root) == op::Last && operationOf(op::Combi) == Operation::Combi);

}  // namespace calc
