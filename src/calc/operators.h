// The operator keys `Operator`(Index) by Index: "+", "-", "=", "X" and "/", then the power
// class, the two-operand functions, from Index 5 on.
#pragma once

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
