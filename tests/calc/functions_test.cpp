// The one-operand keys: percent, π, 1/x, powers and roots, the Pythagorean keys, the circle's
// area, n!, powers of 10 and e, the logarithms; and the number views on the second line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_keys.h"

using calctest::Reach;
using calctest::Row;
using calctest::Session;
using Codes = std::vector<int16_t>;
using numeric::Variant;

namespace {

const std::string PercentRefused = "% not work this case ";
const std::string NeedSign = " Need Operating Sign.";
const std::string AfterValue = " Need Operating Sign or . . . after memories or calculated values.";
const std::string AfterParen = " Need Operating Sign or . . . after (  ).";
const std::string ReciprocalOfZero = " Must not be 0 for 1/X ";
const std::string TooBig = "Sorry, Not Available (too big) !! ";
const std::string NegativeRoot = "  Must be >= 0 for Square Root ";
const std::string PythaTooBig = " Sorry,  too big number !! ";
const std::string NotAvailable = "Sorry, Not Available.";
const std::string LogMustBe = "  Must be > 0,   Log ";
const std::string LnMustBe = "  Must be > 0,   Ln ";
const std::string WholeOnly = " 0 or Positive Integer Only !!!";
const std::string ReallyNeed = "Sorry, Really need it ?? ";
const std::string NotForCalculation = "Sorry, Not Available for conti. calc..\r\nBut  Factorial Value is :";

const Row FunctionRows[] = {
    // The frame: operand, tag and value in braces on the formula line.
    {"4 1/x", "0.25", " 4 1/x { 0.25} "},
    {"2 x2", "4", " 2 ^2 { 4} "},
    {"2 +/- x3", "-8", " -2 ^3 { -8} "},
    {"8 +/- cbrt", "-2", " -8 ^1/3 { -2} "},
    {"0 cbrt", "0"},
    {"9 sqrt", "3", " 9 ^1/2 { 3} "},
    {"2 area", "3.14159265358979", " 2 PiD2/4 { 3.14159} "},
    {"3 + 4 x2 =", "19"},
    {"2 = x2", "4", " 2 ^2 { 4} "},  // after "=" a function key takes the result
    // Undo pairs: right after its inverse a key returns the earlier value exactly.
    {"4 1/x 1/x", "4"},
    {"4 1/x 1/x 1/x", "0.25"},
    {"2 sqrt x2", "2"},
    {"2 x2 sqrt", "2"},  // no undo: the root of 4
    {"2 x3 cbrt", "2"},
    {"2 cbrt x3", "2"},
    {"2 log 10^x", "2"},
    {"100 10^x log", "100"},
    {"3 ln e^x", "3"},
    {"3 e^x ln", "3"},
    // Limits.
    {"1 exp 154 x2", "1E+308", std::nullopt, {}},
    {"2 exp 154 x2", "0", "", {TooBig}},
    {"5 exp 102 x3", "1.25E+308"},
    {"5 +/- exp 102 x3", "-1.25E+308"},
    {"5.4 exp 102 x3", "0", "", {TooBig}},
    {"2 exp 154 area", "0", "", {TooBig}},
    {"0 1/x", "0", "", {ReciprocalOfZero}},
    {"4 +/- sqrt", "-4", std::nullopt, {NegativeRoot}},
    // Percent: a part of the sum after + or -, a hundredth after X or at the start.
    {"5 %", "0.05", " 5 % { 0.05} "},
    {"200 + 5 %", "10"},
    {"200 + 5 % =", "210", " 200 + 5 % { 10}  ="},
    {"200 - 5 % =", "190"},
    {"200 X 5 % =", "10"},
    {"200 / 5 %", "5", std::nullopt, {PercentRefused}},
    {"2 = %", "2", std::nullopt, {PercentRefused}},
    // "(" starts its level clean: the second parenthesis takes 5 % as a hundredth.
    {"( 2 + 3 ) + ( 5 % ) =", "5.05"},
    {"( 5 % )", "0.05"},
    // π.
    {"pi", "3.14159265358979", ""},
    {"+/- pi", "-3.14159265358979", std::nullopt, {}, Reach::Keyboard},
    {"2 + pi =", "5.14159265358979"},
    {"5 pi", "5", std::nullopt, {NeedSign}, Reach::Keyboard},
    {"2 x2 pi", "4", std::nullopt, {AfterParen}, Reach::Keyboard},
    // The Pythagorean keys, below the view: the keyboard reaches them.
    {"0.6 sqrt(1-x2)", "0.8", " 0.6 sqrt(1-X2) ", {}, Reach::Keyboard},
    {"1.25 sqrt(1-x2)", "0.75", " 1.25 sqrt(X2-1) ", {}, Reach::Keyboard},
    {"1 exp 17 sqrt(1-x2)", "1E+17", std::nullopt, {}, Reach::Keyboard},
    {"0.75 sqrt(1+x2)", "1.25", " 0.75 sqrt(1+X2) ", {}, Reach::Keyboard},
    {"1.5 exp 308 sqrt(1+x2)", "0", "", {PythaTooBig}, Reach::Keyboard},
    // Factorials: by the product up to 170!.
    {"0 n!", "1", " 0 n! "},
    {"1 n!", "1"},
    {"5 n!", "120", " 5 n! { 120} "},
    {"170 n!", "7.25741561530799E+306"},
    {"2.5 n!", "0", "", {WholeOnly}, Reach::Keyboard},
    {"3 +/- n!", "0", "", {WholeOnly}},
    {"123456790 n!", "0", "", {ReallyNeed}},
    // Powers and logarithms with their limits.
    {"2 10^x", "100", " 2 10^x { 100} "},
    {"308.2 10^x", "1.58489319246107E+308"},
    {"308.2 +/- 10^x", "6.3095734448021E-309"},
    {"308.21 10^x", "0", "", {NotAvailable}},
    {"709.7 e^x", "1.65498402768026E+308"},
    {"709.71 e^x", "0", "", {NotAvailable}},
    {"728.01 +/- e^x", "0", "", {NotAvailable}},
    {"1000 log", "3", " 1000 log { 3} "},
    {"1 e^x ln", "1"},
    {"2 ln", "0.693147180559945"},
    // A refused logarithm leaves the display and the formula line as they were.
    {"0 log", "0", "", {LogMustBe}},
    {"5 +/- ln", "-5", std::nullopt, {LnMustBe}},
    {"3 + 5 +/- log", "-5", " 3 +", {LogMustBe}},
    {"2 - 3 = log", "-1", " 2 - 3 =", {LogMustBe}},
};

class Functions : public ::testing::TestWithParam<Row> {};

TEST_P(Functions, KeysGiveDisplay) { calctest::checkRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Functions, ::testing::ValuesIn(FunctionRows));

}  // namespace
