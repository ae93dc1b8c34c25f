// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operator evaluator, its four-function arithmetic and the two-operand functions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calctest::Reach;
using calctest::Row;
using calctest::Session;
using numeric::Variant;

namespace {

const std::string DivideByZero = "Can't divide by zero";
const std::string ParenDivideByZero = "Can not divide by zero . ";
const std::string NotAvailable2 = "Sorry, Not Available !! ";
const std::string NotAvailable3 = "Sorry, Not Available !!! ";
const std::string NcrRefused = " Not Available !!! ";
const std::string NprRefused = " Not Available !! ";
const std::string NcrTooBig = "Sorry, Too Big, Not Available !!! ";
const std::string NprTooBig = "Sorry, Too Big, Not Available !!!! ";
const std::string NegativePower = " Not Available, Non-integer power of negative (minus) number !! ";
const std::string NegativeRoot = " Not Available, Non-integer power of negative(minus) number !! ";
const std::string RootTooBig = "Sorry, Not Available, Too big at this calculator !!!! ";
const std::string PythaTooBig = "Sorry, too big number !! ";
const std::string LogBase = " x>0,  x<>1   Sorry, Not Available !! ";
const std::string StillOpen = "   ' ( ' is still open !! ";
const std::string NotOpen = "  ' (  ) ' is not opened or closed fully. ";
const std::string NeedOperator = "Need Operating Sign or ... after numbers or ... ";
const std::string ParenLimit = "  ' ( ) ' is opend 33 times already. Sorry for Maximum 33 times only.";

const Row EvaluatorRows[] = {
    // Priorities and order.
    {"2 + 3 X 4 =", "14", " 2 + 3 X 4 ="},
    {"2 + 3 X", "3", " 2 + 3 X"},
    {"2 X 3 + 4 =", "10"},
    {"2 X 3 +", "6"},
    {"7 - 8 / 2 X 3 + 1 =", "-4"},
    {"7 - 8 / 2 X 3 +", "-5"},
    {"2 x^y 3 X 2 =", "16"},
    {"5 + 2 x^y 3 X 2 =", "21", " 5 + 2 ^ 3 X 2 ="},
    {"5 + 2 x^y 3 X", "8"},
    {"8 / 2 / 2 =", "2"},
    {"8 - 2 - 2 =", "4"},
    {"2 + 3 X 4 X 5 =", "62"},
    {"5 + +", "10"},
    {"5 + + =", "20"},
    {"5 + X 3 =", "20"},
    {"12 = + 3 =", "15", " 12 + 3 ="},
    {"12 = 5", "5", ""},
    {"2 =", "2", " 2 ="},
    // Parentheses.
    {"2 ( 3 + 4 ) =", "14", " 2 X (  3 + 4 )  ="},
    {"2 X ( 3 + 4 ) =", "14"},
    {"2 X ( 3 + 4", "4"},
    {"2 X ( 3 + 4 )", "7"},
    {"( 2 ) ( 3 ) =", "6", " (  2 )  X (  3 )  ="},
    {"( 2 + )", "4"},
    {"( + 3 )", "3"},
    {"( - 3 )", "-3"},
    {"( )", "0"},
    {"( ( 1 + 2 ) X ( 3 + 4 ) ) - 1 =", "20"},
    {"2 x^y ( 1 + 2 ) =", "8"},
    {"( 2 x^y 3 )", "8"},
    {")", "0", std::nullopt, {NotOpen}, Reach::Keyboard},
    {"5 )", "5", std::nullopt, {NotOpen}, Reach::Keyboard},
    {"( 2 =", "2", std::nullopt, {StillOpen}, Reach::Keyboard},
    {"( 2 ) 5 (", "0", std::nullopt, {" Need Operating Sign or . . . after (  )."}, Reach::Keyboard},
    {"5 +/- (", "-5", std::nullopt, {NeedOperator}, Reach::Keyboard},
    // Four-function arithmetic.
    {"1 - 0.9 =", "0.1"},
    // A sum keeps 15 significant digits of its larger operand, so no residue stays.
    {"1 - 0.9 - 0.1 =", "0"},
    {"0.1 + 0.2 - 0.3 =", "0"},
    {"0.00001 + 0.00002 - 0.00003 =", "0"},
    {"0.00005 - 0.03 + 0.02995 =", "0"},
    {"2.6 + 0.083 - 2.683 =", "0"},
    {"0.0254 + 24.1 - 24.1254 =", "0"},
    {"282 - 0.00001 - 281.99999 =", "0"},
    {"2 + 3 =", "5"},
    {"9.99 exp 14 + 0.55 =", "999,000,000,000,001."},
    {"1 exp 15 + 0.4 =", "1E+15"},
    {"5 + 0 =", "5"},
    {"0 - 5 =", "-5"},
    {"1234.5 + 1 =", "1,235.5"},
    {"1234.5 +", "1,234.5"},
    {"1234 =", "1,234."},
    {"1 exp 15 =", "1E+15"},
    {"1 / 0 =", "0", "", {DivideByZero}},
    {"1 / 0 = 5 + 1 =", "6", std::nullopt, {DivideByZero}},
    {"0 / 0 =", "0", "", {DivideByZero}},
    {"0 / 5 =", "0"},
    {"( 1 / 0 )", "0", "", {ParenDivideByZero}},
    {"( 1 / 0 + 1 )", "1", " 0 +", {DivideByZero, NotOpen}, Reach::Keyboard},
    {"1 exp 308 X 10 =", "0", "", {NotAvailable2}},
    {"1 exp 308 X 0.5 =", "5E+307"},
    {"1 exp 300 +/- X 1 exp 300 +/- =", "0"},
    {"1 exp 300 / 1 exp 10 +/- =", "0", "", {NotAvailable2}},
    {"1 exp 300 +/- / 1 exp 10 =", "9.99999999999997E-311"},
    // nCr and nPr.
    {"5 nCr 2 =", "10"},
    {"52 nCr 5 =", "2,598,960.", " 52 C 5 ="},
    {"10 nCr 9 =", "10"},
    {"7 nCr 7 =", "1"},
    {"7 nCr 1 =", "7"},
    {"1000 nCr 500 =", "2.70288240945436E+299"},
    {"1020 nCr 510 =", "0", std::nullopt, {NcrTooBig}},
    {"1234 nCr 2 =", "760,761."},
    {"5 nCr 2.5 =", "0", "", {NcrRefused}},
    {"2 nCr 5 =", "0", "", {NcrRefused}},
    {"5 nCr 0 =", "0", "", {NcrRefused}},
    {"2.5 nCr", "0", "", {NcrRefused}, Reach::Replay},  // nCr is off for a fraction
    {"0 nCr", "0", "", {NcrRefused}},
    {"3 +/- nPr", "0", "", {NcrRefused}},
    {"5 nPr 2 =", "20", " 5 P 2 ="},
    {"10 nPr 10 =", "3,628,800."},
    {"170 nPr 170 =", "0", std::nullopt, {NprTooBig}},
    {"1 exp 16 nPr 19 =", "1E+304", std::nullopt, {}, Reach::Replay},  // nPr is off during exponent entry
    {"1 exp 16 nPr 20 =", "0", std::nullopt, {NprTooBig}, Reach::Replay},
    {"5 nPr 6 =", "0", "", {NprRefused}},
    // Powers and roots.
    {"0 x^y 0 =", "1"},
    {"0 x^y 1 +/- =", "0", "", {NotAvailable2}},
    {"8 +/- x^y 3 =", "-512"},
    {"8 +/- x^y 0.5 =", "0", "", {NegativePower}},
    {"10 x^y 308 =", "1E+308"},
    {"10 x^y 309 =", "0", "", {NotAvailable2}},
    {"10 x^y 309 +/- =", "0"},
    {"2 x^y 10 =", "1,024."},
    {"8 root 3 =", "2", " 8 ^ 1/ 3 ="},
    {"8 +/- root 3 =", "0", "", {NegativeRoot}},
    {"8 +/- root 0.5 =", "64"},
    {"5 root 0 =", "0", "", {NotAvailable2}},
    {"0 root 2 =", "0"},
    {"0 root 2 +/- =", "0", "", {NotAvailable3}},
    {"10 root 0.0025 =", "0", "", {RootTooBig}},
    // Logarithms.
    {"2 LogxY 8 =", "3", " 2 Log(x)Y 8 ="},
    {"5 LogxY 5 =", "1"},
    {"5 LogxY 1 =", "0"},
    {"2 LogxY 0 =", "0", "", {NotAvailable2}},
    {"2 LogxY 3 +/- =", "0", "", {NotAvailable2}},
    {"1 LogxY", "1", std::nullopt, {LogBase}},
    {"0 LogxY", "0", std::nullopt, {LogBase}},
    {"5 +/- LogxY", "-5", std::nullopt, {LogBase}},
    {"3 + 1 LogxY", "1", std::nullopt, {LogBase}},
    // The Pythagorean keys.
    {"5 from 3 =", "4", " 5 sqrt|X2-Y2| 3 =", {}, Reach::Keyboard},
    {"3 from 5 =", "4", std::nullopt, {}, Reach::Keyboard},
    {"5 +/- from 0 =", "5", std::nullopt, {}, Reach::Keyboard},
    {"3 from 3 =", "0", std::nullopt, {}, Reach::Keyboard},
    {"3 to 4 =", "5", " 3 sqrt(X2+Y2) 4 =", {}, Reach::Keyboard},
    {"2 to 2 =", "2.82842712474619", std::nullopt, {}, Reach::Keyboard},
    {"0 to 4 +/- =", "4", std::nullopt, {}, Reach::Keyboard},
    {"2 exp 154 to 1 =", "0", "", {PythaTooBig}, Reach::Keyboard},
    {"9.9 exp 153 to 1 =", "9.9E+153", std::nullopt, {}, Reach::Keyboard},
    {"2 exp 154 from 1 =", "0", "", {PythaTooBig}, Reach::Keyboard},
    // A power-class key right after another starts afresh from the display.
    {"5 + 2 x^y x^y 3 =", "8", " 2 ^ 3 =", {}, Reach::Keyboard},
    // Faults mended: sums beyond the double range, a refusal inside a parenthesis.
    {"1 exp 308 + 1 exp 308 =", "0", "", {NotAvailable2}},
    {"( 1 exp 308 + 1 exp 308 X 1 )", "0", "", {NotAvailable2}},
    {"1.5 exp 308 to 1.5 exp 308 =", "0", "", {PythaTooBig}, Reach::Keyboard},
    {"( 0 x^y 1 +/- ) ( 5 + 1 )", "6", std::nullopt, {NotAvailable2}},
    // After a refusal the key stays pending on the cleared level, and so in the new log.
    {"0 x^y 1 +/- X 3 +", "0", std::nullopt, {NotAvailable2}},
    {"1 / 0 / 4 X 2 =", "0", std::nullopt, {DivideByZero}},
};

class Evaluator : public ::testing::TestWithParam<Row> {};

TEST_P(Evaluator, KeysGiveDisplay) { calctest::checkRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Evaluator, ::testing::ValuesIn(EvaluatorRows));

TEST(EvaluatorTable, BackIsCheckedOnMostRows)
{
    int applied = 0;
    for (const Row& row : EvaluatorRows)
        applied += calctest::checkRow(row) ? 1 : 0;
    // Rows ending in "=" restart the log, so Back there is CA.
    EXPECT_GE(applied, 15);
}

TEST(Evaluator, ImplicitMultiplyIsRecordedBeforeTheParenthesis)
{
    Session s;
    s.press("2 (");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 2, 23, 18}));
    s.press("Back");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 2, 23}));
    EXPECT_EQ(s.k().engine.state().ParenLevel, 0);
    EXPECT_EQ(s.k().engine.state().LevelAddOp[0], calc::Operation::Times);
    s.press("3 =");
    EXPECT_EQ(s.display(), "6");
}

TEST(Evaluator, ThirtyFourthParenthesisIsRefusedOnce)
{
    Session s;
    for (int i = 0; i < 34; ++i)
        s.press("(");
    EXPECT_EQ(s.k().engine.state().ParenLevel, 33);
    EXPECT_EQ(s.k().txtKwal.Text(), "33");
    EXPECT_EQ(s.messages(), std::vector<std::string>{ParenLimit});
    EXPECT_EQ(s.k().engine.state().OrderCount, 3 + 33);
    s.press("1 + 2");
    for (int i = 0; i < 33; ++i)
        s.press(")");
    EXPECT_EQ(s.k().engine.state().ParenLevel, 0);
    EXPECT_EQ(s.k().txtKwal.Text(), "0");
    s.press("=");
    EXPECT_EQ(s.display(), "3");
}

TEST(Evaluator, EqualsFinishesAndRestartsTheLogWithTheResult)
{
    Session s;
    s.press("2 + 3 =");
    EXPECT_EQ(s.display(), "5");
    EXPECT_EQ(s.k().engine.state().LevelLastOp[0], calc::Operation::Equals);
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99}));
    EXPECT_EQ(s.k().engine.state().EntryStartValue[0], "5");
    EXPECT_FALSE(s.k().cmdBack.Enabled());
    s.press("X 4 =");
    EXPECT_EQ(s.display(), "20");
}

TEST(Evaluator, RefusedOperationClearsTheCalculation)
{
    Session s;
    s.press("2 + ( 1 / 0 =", Reach::Keyboard);  // "=" refuses while "(" is open, then ")" divides by zero
    s.press(")");
    EXPECT_EQ(s.k().engine.state().ParenLevel, 0);
    EXPECT_TRUE(s.k().engine.state().EvalError);
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.messages(), (std::vector<std::string>{StillOpen, ParenDivideByZero}));
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99}));
}

TEST(Evaluator, RefusedOperatorIsRecordedAgainInTheNewLog)
{
    Session s;
    s.press("7 + 1 / 0 X");
    EXPECT_EQ(s.messages(), std::vector<std::string>{DivideByZero});
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 23}));
    EXPECT_EQ(s.k().engine.state().EntryStartValue[0], "0");
    EXPECT_EQ(s.k().engine.state().LevelAddOp[0], calc::Operation::Times);
    s.press("5 Back");
    EXPECT_EQ(s.k().engine.state().LevelAddOp[0], calc::Operation::Times);
    EXPECT_EQ(s.display(), "0");
    // "=" leaves nothing pending, so its log is only the header.
    s.press("CA 1 / 0 =");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99}));
}

TEST(Evaluator, ReviewedResultBecomesTheFirstOperand)
{
    Session s;
    s.press("5");
    calctest::state(s.k().engine).EntryIndex = 1;  // the review stands on a saved entry
    calctest::state(s.k().engine).SavedReadout = "7";
    s.press("+");
    EXPECT_EQ(s.display(), "7");
    EXPECT_EQ(s.k().engine.state().EntryStartValue[0], "7");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 20}));
    s.press("3 =");
    EXPECT_EQ(s.display(), "10");
}

TEST(Evaluator, LogxYOnAReviewedBaseOfOneIsRefused)
{
    Session s;
    s.press("5");
    calctest::state(s.k().engine).EntryIndex = 1;
    calctest::state(s.k().engine).SavedReadout = "1";
    s.press("LogxY");
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Not Available !!! "});
    EXPECT_EQ(s.display(), "0");
    EXPECT_TRUE(s.k().engine.state().EvalError);
}

TEST(Evaluator, ResultsBeyondAThousandAreGroupedBelow10To15)
{
    Session s;
    s.press("1234.5 =");
    EXPECT_EQ(s.display(), "1,234.5");
    s.press("X 1000000000000 =");
    EXPECT_EQ(s.display(), "1.2345E+15");
    s.press("CA 999 + 1 +");
    EXPECT_EQ(s.display(), "1,000.");
}

TEST(Evaluator, PowerKeysDisabledWhileOneIsPending)
{
    Session s;
    s.press("2 x^y");
    // nCr and nPr follow the availability of a whole number again (step 21 after step 12).
    for (int i = 7; i <= 11; ++i)
        EXPECT_FALSE(s.k().Operator[static_cast<size_t>(i)].Enabled()) << i;
    s.press("3 +");
    for (int i = 7; i <= 11; ++i)
        EXPECT_TRUE(s.k().Operator[static_cast<size_t>(i)].Enabled()) << i;
    s.press("CA 2 x^y (");
    EXPECT_TRUE(s.k().Operator[7].Enabled());
    s.press("3 )");
    EXPECT_FALSE(s.k().Operator[7].Enabled());
}

TEST(Evaluator, ParenthesisKeysSetTheOtherKeys)
{
    Session s;
    s.press("(");
    EXPECT_TRUE(s.k().cmdCloseP.Enabled());
    EXPECT_FALSE(s.k().Operator[2].Enabled());
    EXPECT_EQ(s.k().Readout.ForeColor(), calc::ink::Typing);
    s.press("2 )");
    EXPECT_FALSE(s.k().cmdCloseP.Enabled());
    EXPECT_TRUE(s.k().Operator[2].Enabled());
    EXPECT_TRUE(s.k().engine.state().FuncShown);
    EXPECT_EQ(s.k().Readout.ForeColor(), calc::ink::Computed);
    EXPECT_FALSE(s.k().Sign.Enabled());
    EXPECT_TRUE(s.k().cmdOpenP.Enabled());
}

TEST(Evaluator, LogOfBadBaseStepsBackAndReplaysTheLastKey)
{
    Session s;
    s.press("3 + 1");
    const std::vector<int16_t> before = s.log();
    s.press("LogxY");
    EXPECT_EQ(s.log(), before);
    EXPECT_EQ(s.display(), "1");
    EXPECT_TRUE(s.k().engine.state().EvalError);
    EXPECT_EQ(s.k().engine.state().DomainErrorCount, 1);
    EXPECT_EQ(s.k().engine.state().LogoX, 1);
    s.press("=");
    EXPECT_EQ(s.display(), "4");
}

TEST(Evaluator, LogxYRefusedRightAfterEqualsKeepsTheResult)
{
    Session s;
    s.press("2 - 3 =");
    s.press("LogxY");
    EXPECT_EQ(s.messages(), std::vector<std::string>{LogBase});
    EXPECT_EQ(s.display(), "-1");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99}));
    EXPECT_EQ(s.k().engine.state().EntryStartValue[0], "-1");
    EXPECT_TRUE(s.k().engine.state().EvalError);
    s.press("X 3 =");
    EXPECT_EQ(s.display(), "-3");
}

TEST(Evaluator, LogxYRefusalAddsItsHelpWhileAFormulaIsTyped)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Typing;
    s.press("0 LogxY");
    EXPECT_EQ(s.messages(), (std::vector<std::string>{LogBase, "  Adjust the initial value T  (maybe) "}));
}

TEST(Evaluator, SilentEvaluationShowsNoMessagesNotEvenNcrs)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("1 / 0 =");
    s.press("( 2 =");
    s.press("2 x^y 1 exp 309 =");
    s.press("2 nCr 5 =");
    EXPECT_TRUE(s.messages().empty());
    calctest::state(s.k().engine).EqnState = calc::eqn::None;
    s.press("CA 2 nCr 5 =");
    EXPECT_EQ(s.messages(), std::vector<std::string>{NcrRefused});
}

TEST(Evaluator, NcrGuardFilesTheVerdictWithTheCalculation)
{
    Session s;
    s.press("1020 nCr 510 =");
    EXPECT_EQ(s.k().engine.state().CalcText[1], " 1020 C 510 =  Sorry, Too Big, Not Available !!!! =");
    EXPECT_EQ(s.k().engine.state().CalcResult[1], "510");
    EXPECT_TRUE(s.k().engine.state().EvalError);
}

TEST(Evaluator, OperateRoundsSumsToTheLargerOperand)
{
    Session s;
    calc::KavoCalc& k = s.k();
    struct Case {
        const char* op;
        Variant left, right;
        double result;
    };
    const Case cases[] = {
        {"+", 1.0, -0.9, 0.1},
        {"-", 1.0, 0.9, 0.1},
        {"+", "1,234.5", 1.0, 1235.5},
        {"+", 9.99e14, 0.55, 9.99e14 + 1},
        {"+", 1e15, 0.4, 1e15},
        {"+", 5.0, 0.0, 5.0},
        {"-", 0.0, 5.0, -5.0},
        {"+", 1e-300, 1e-300, 2e-300},
        {"=", 3.0, "7", 7.0},
        {"X", 1e308, 0.5, 5e307},
        {"X", 1e-300, 1e-300, 0.0},
        {"/", 0.0, 5.0, 0.0},
    };
    for (const Case& c : cases) {
        Variant l = c.left, r = c.right;
        const Variant result = k.act([&](calc::KeyEngine& e) { return e.operate(c.op, l, r); });
        EXPECT_EQ(result.number(), c.result) << c.op << ' ' << c.left.toString() << ' ' << c.right.toString();
    }
    EXPECT_TRUE(s.messages().empty());
    // The empty text as right operand is 0, written back into the caller's variable.
    Variant l = 4.0, r = "";
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.operate("/", l, r); }).isEmpty());
    EXPECT_EQ(r.type(), Variant::Type::Integer);
    EXPECT_EQ(s.messages(), std::vector<std::string>{DivideByZero});
    EXPECT_TRUE(k.engine.state().EvalError);
    Variant a = 2.0, b = 3.0;
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.operatePower(calc::Operation::None, a, b); }).isEmpty());
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.operatePower(calc::Operation::Divide, a, b); }).isEmpty());
    EXPECT_EQ(k.act([&](calc::KeyEngine& e) { return e.operate("%", a, b); }).isEmpty(), true);
}

TEST(Evaluator, PythaFromWritesAbsoluteOperandsBack)
{
    Session s;
    Variant x = -5.0, y = "-3";
    EXPECT_EQ(s.k().act([&](calc::KeyEngine& e) { return e.operatePower(calc::Operation::PythaFrom, x, y); }).number(), 4);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
}

TEST(Evaluator, RootsOfTheCalculator)
{
    Session s;
    calc::KavoCalc& k = s.k();
    EXPECT_EQ(k.act([&](calc::KeyEngine& e) { return e.squareRoot(Variant(25.0)); }).number(), 5);
    EXPECT_EQ(k.act([&](calc::KeyEngine& e) { return e.squareRoot(Variant("2")); }).number(), std::pow(2.0, 0.5));
    EXPECT_EQ(calc::KeyEngine::cubeRoot(Variant(0.0)).type(), Variant::Type::Integer);
    EXPECT_NEAR(calc::KeyEngine::cubeRoot(Variant(27.0)).number(), 3, 1e-15);
    EXPECT_NEAR(calc::KeyEngine::cubeRoot(Variant(-8.0)).number(), -2, 1e-15);
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.squareRoot(Variant(-1.0)); }).isEmpty());
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_TRUE(s.messages().empty());
    calctest::state(k.engine).EqnState = calc::eqn::None;
    s.press("5 +");
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.squareRoot(Variant(-1.0)); }).isEmpty());
    EXPECT_EQ(s.messages(), std::vector<std::string>{"  Must be >= 0 for Square Root "});
    EXPECT_EQ(k.engine.state().OrderCount, 3);
    EXPECT_TRUE(k.engine.state().EvalError);
}

TEST(Evaluator, ButtonsAndCounterAreWired)
{
    Session s;
    s.d.click(s.k().Number[2]);
    s.d.click(s.k().cmdOpenP);
    EXPECT_EQ(s.k().txtKwal.Text(), "1");
    s.d.click(s.k().Number[3]);
    s.d.click(s.k().Operator[0]);
    s.d.click(s.k().Number[4]);
    s.d.click(s.k().cmdCloseP);
    s.d.click(s.k().Operator[2]);
    EXPECT_EQ(s.display(), "14");
    // The counter box is never enabled: only a replay of its code reaches its click.
    s.k().txtKwal_Click();
    EXPECT_EQ(s.k().engine.state().ParenLevel, 1);
    EXPECT_EQ(s.log().back(), calc::token::ParenCounter);
    EXPECT_TRUE(s.k().cmdOpenP.hasFocus());
    s.press("5 )");
    EXPECT_EQ(s.display(), "5");
    s.k().act(&calc::KeyEngine::cmdBack_Click);
    s.k().act(&calc::KeyEngine::cmdBack_Click);
    EXPECT_EQ(s.k().engine.state().ParenLevel, 1);
    EXPECT_EQ(s.display(), "0");
}

}  // namespace

// An operator whose own computation is refused stays pending on the cleared calculation: the
// formula line shows it there as Back and the replay rebuild it, 0 and the operator.
TEST(Evaluator, AnOperatorPendingAfterARefusalShowsAsBackRebuildsIt)
{
    const struct {
        const char* keys;
        const char* formula;  // after the keys
        const char* display;
        const char* filed;    // after "2 ="
        const char* result;
    } rows[] = {
        {"1 / 0 + 5 X", " 0 + 5 X", "5", " 0 + 5 X 2 =", "10"},
        {"1 / 0 - 5 X", " 0 - 5 X", "5", " 0 - 5 X 2 =", "-10"},
        {"1 / 0 X 5 +", " 0 X 5 +", "0", " 0 X 5 + 2 =", "2"},
    };
    for (const auto& r : rows) {
        Session s;
        s.press(r.keys);
        EXPECT_EQ(s.messages(), std::vector<std::string>{DivideByZero}) << r.keys;
        EXPECT_EQ(s.formula(), r.formula) << r.keys;
        EXPECT_EQ(s.display(), r.display) << r.keys;
        const std::string formula = s.formula();
        s.press("2 Back");
        EXPECT_EQ(s.formula(), formula) << r.keys << " 2 Back";
        EXPECT_EQ(s.display(), r.display) << r.keys << " 2 Back";
        s.press("Back");
        EXPECT_EQ(s.formula(), std::string(r.formula).substr(0, 4)) << r.keys << " Back";
        s.press(std::string(r.keys).substr(std::string(r.keys).size() - 1) + " 2 =");
        EXPECT_EQ(s.display(), r.result) << r.keys;
        EXPECT_EQ(s.k().engine.state().CalcText[1], r.filed) << r.keys;
        EXPECT_EQ(s.k().engine.state().CalcResult[1], r.result) << r.keys;
    }
}
