// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one-operand keys: percent, π, 1/x, powers and roots, the Pythagorean keys, the circle's
// area, n!, powers of 10 and e, the logarithms; and the number views on the second line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"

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
    // Back returns to a number being typed, which then goes on as typed.
    {"8 . exp 7 1/x 1/x", "8.E+7"},
    {"1234 1/x 1/x 5", "12,345"},
    // Limits.
    {"1 exp 154 x2", "1E+308", std::nullopt, {}},
    {"2 exp 154 x2", "0", "", {TooBig}},
    {"5 exp 102 x3", "1.25E+308"},
    {"5 +/- exp 102 x3", "-1.25E+308"},
    {"5.4 exp 102 x3", "0", "", {TooBig}},
    {"2 exp 154 area", "0", "", {TooBig}},
    {"0 1/x", "0", "", {ReciprocalOfZero}},
    {"4 +/- sqrt", "-4", std::nullopt, {NegativeRoot}},
    // A refusal that records nothing leaves the typed text for the next digit.
    {"0 . 1/x 5", "0.5", std::nullopt, {ReciprocalOfZero}},
    {"5 +/- exp 9 sqrt 1", "-5E+91", std::nullopt, {NegativeRoot}},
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
    {"2.5 n!", "0", "", {WholeOnly}, Reach::Keyboard},
    {"3 +/- n!", "0", "", {WholeOnly}},
    {"123456790 n!", "0", "", {ReallyNeed}},
    // Powers and logarithms with their limits.
    {"2 10^x", "100", " 2 10^x { 100} "},
    {"308.2 +/- 10^x", "6.30957344480193E-309"},  // 10^-0.2 = 0.630957344480193249...
    {"308.21 10^x", "0", "", {NotAvailable}},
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

namespace {

// Rows where Back applies: most keys add one code to the log.
TEST(FunctionTable, BackIsCheckedOnMostRows)
{
    int applied = 0;
    for (const Row& row : FunctionRows)
        applied += calctest::checkRow(row) ? 1 : 0;
    EXPECT_GE(applied, 30);
}

TEST(Functions, AnUndoneKeyLeavesTheLogAsBeforeItsInverse)
{
    const struct {
        const char* keys;
        Codes log;
    } cases[] = {
        {"4 1/x 1/x", {32, 41, 99, 4}},
        {"4 1/x 1/x 1/x", {32, 41, 99, 4, 51}},
        {"2 sqrt x2", {32, 41, 99, 2}},
        {"2 log 10^x", {32, 41, 99, 2}},
        {"100 10^x log", {32, 41, 99, 1, 0, 0}},
        {"2 x2 sqrt", {32, 41, 99, 2, 52, 58}},
    };
    for (const auto& c : cases) {
        Session s;
        s.press(c.keys);
        EXPECT_EQ(s.log(), c.log) << c.keys;
    }
}

TEST(Functions, WithOneKeyInTheLogTheInverseComputes)
{
    // After "=", log is the only key in the new log: 10^x computes 10^(log 2).
    Session s;
    s.press("2 = log 10^x");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 57, 54}));
    EXPECT_EQ(s.display(), "2");
}

TEST(Percent, CaseANarrowsTheWindowUntilEqualsCaOrBack)
{
    for (const char* closing : {"=", "CA", "Back"}) {
        Session s;
        auto& k = s.k();
        s.press("200 + 5 %");
        EXPECT_EQ(k.Width(), 7515) << closing;
        EXPECT_FALSE(k.Percent.Enabled()) << closing;
        s.press(closing, Reach::Keyboard);
        EXPECT_EQ(k.Width(), 11640) << closing;
        EXPECT_TRUE(k.Percent.Enabled()) << closing;
    }
    Session s;
    s.press("5 %");
    EXPECT_EQ(s.k().Width(), 11640);  // case B leaves the window
}

TEST(Reciprocal, OfZeroKeepsTheCalculationAndSetsTheErrorFlag)
{
    Session s;
    s.press("3 + 0 1/x");
    EXPECT_TRUE(s.k().engine.state().EvalError);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 3, 20, 0}));
    s.press("+ 2 =");
    EXPECT_EQ(s.display(), "5");
}

TEST(SquareRoot, WhileAFormulaIsTypedAsksToAdjustT)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Typing;
    s.press("4 +/- sqrt");
    EXPECT_EQ(s.messages(), (std::vector<std::string>{NegativeRoot, "  Adjust the initial value T "}));
    EXPECT_TRUE(s.k().engine.state().EvalError);
    EXPECT_EQ(s.display(), "-4");
}

TEST(Logarithm, RefusedWhileAFormulaIsTypedShowsTwoMessages)
{
    const struct {
        const char* keys;
        std::vector<std::string> messages;
    } cases[] = {
        {"0 log", {LogMustBe, "  Adjust the initial value T  (maybe)  "}},
        {"0 ln", {LnMustBe, "  Adjust the initial value T   (maybe) "}},
    };
    for (const auto& c : cases) {
        Session s;
        calctest::state(s.k().engine).EqnState = calc::eqn::Typing;
        s.press(c.keys);
        EXPECT_EQ(s.messages(), c.messages) << c.keys;
    }
}

TEST(Logarithm, RefusalRebuildsTheCalculationAndCountsTheDomainError)
{
    Session s;
    auto& k = s.k();
    s.press("3 + 5 +/-");
    const Codes before = s.log();
    s.press("ln");
    EXPECT_EQ(s.log(), before);
    EXPECT_EQ(s.display(), "-5");
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_EQ(k.engine.state().DomainErrorCount, 1);
    EXPECT_EQ(k.engine.state().LogoX, calc::token::Sign);
    s.press("=");
    EXPECT_EQ(s.display(), "-2");
}

// A silent evaluation shows no message; each refusal reaches it through the error flag.
TEST(Functions, SilentRefusalsSetTheErrorFlag)
{
    const struct {
        const char* keys;  // after "3 +"
        const char* display;
        bool cleared;      // the refusal ran CA
    } cases[] = {
        {"2 exp 154 x2", "0", true},
        {"5.4 exp 102 x3", "5.4E+102", false},  // x³ stops without CA
        {"2 exp 154 area", "0", true},
        {"1.5 exp 308 sqrt(1-x2)", "0", true},
        {"0 1/x", "0", false},
        {"4 +/- sqrt", "-4", false},
        {"0 log", "0", false},
        {"1 +/- ln", "-1", false},
        {"308.3 10^x", "0", true},
        {"800 e^x", "0", true},
    };
    for (const auto& c : cases) {
        Session s;
        calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
        s.press(std::string("3 + ") + c.keys, Reach::Replay);
        EXPECT_TRUE(s.k().engine.state().EvalError) << c.keys;
        EXPECT_EQ(s.display(), c.display) << c.keys;
        EXPECT_EQ(s.k().engine.state().LevelAddOp[0] != calc::Operation::Plus, c.cleared) << c.keys;
        EXPECT_TRUE(s.messages().empty()) << c.keys;
    }
}

TEST(Functions, SilentKeysAddNoTags)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("4 1/x x2 sqrt", Reach::Replay);
    EXPECT_EQ(s.display(), "0.25");
    EXPECT_EQ(s.k().engine.state().FormulaText, "");
}

// What the keys gave when typed, a saved formula gives on every replay, whatever the live log
// holds.
TEST(Replay, ASavedFormulaWithFunctionKeysGivesWhatItsKeysGave)
{
    const struct {
        const char* keys;
        const char* display;
    } rows[] = {
        {"5 %", "0.05"},
        {"200 + 5 %", "210"},
        {"( 2 + 3 ) + ( 5 % )", "5.05"},
        {"4 1/x 1/x 1/x", "0.25"},
        {"2 sqrt x2 + 1", "3"},
        {"2 = log 10^x", "2"},
        {"3 n! + 2 x3 - 2 area", "10.8584073464102"},
        {"2 ln e^x X 10 log", "2"},
        {"5 pi", "5"},
        {"0 log + 1", "1"},
    };
    for (const char* live : {"", "2 log", "2 1/x", "7 10^x"}) {
        for (const auto& r : rows) {
            Session s;
            s.press(r.keys, Reach::Keyboard);
            Codes codes = s.log();
            codes.push_back(calc::token::Equals);
            const Variant start = s.k().engine.state().EntryStartValue[0];
            s.press("=");
            EXPECT_EQ(s.display(), r.display) << r.keys;
            // The live log ends with an inverse of a key the formula holds.
            s.press(live);
            EXPECT_EQ(s.replaySilently(codes, start), r.display) << r.keys << " after " << live;
            EXPECT_FALSE(s.k().engine.state().EvalError) << r.keys << " after " << live;
        }
    }
}

TEST(Replay, AFormulaHoldingAKeyAndItsInverseComputesBoth)
{
    // Typing undoes such a pair; a formula's own code list may hold it. The live log stays.
    Session s;
    s.press("7 +");
    const Codes live = s.log();
    EXPECT_EQ(s.replaySilently({32, 41, 99, 9, 58, 52}), "9");
    EXPECT_EQ(s.replaySilently({32, 41, 99, 1, 0, 0, 57, 54}), "100");
    EXPECT_FALSE(s.k().engine.state().EvalError);
    EXPECT_EQ(s.log(), live);
}

TEST(Replay, ARefusedPercentFailsTheReplay)
{
    Session s;
    EXPECT_EQ(s.replaySilently({32, 41, 99, 2, 24, 5, 50, 22}), "0.4");
    EXPECT_TRUE(s.k().engine.state().EvalError);
    // Shown in every state when typed, yet no message interrupts an evaluation.
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// n! beyond the double range: shown in the formula line, the message and the history only.
TEST(Factorial, BeyondTheDoubleRangeIsShownAndFiled)
{
    const struct {
        const char* n;
        const char* text;
        const char* shown;  // n as the display showed it
    } cases[] = {
        {"171", " 171 ! = 1.24101807022E+ 309", "171"},
        {"1000", " 1,000 ! = 4.02387260077E+ 2567", "1,000"},
        {"4999999", " 4,999,999 ! = 4.58953592975E+ 31323374", "4,999,999"},
        {"5000000", " 5,000,000 ! = 2.29476796488E+ 31323381", "5,000,000"},
        {"9999999", " 9,999,999 ! = 1.20242340052E+ 65657052", "9,999,999"},
        {"50000000", " 50,000,000 ! = 2.34538036993E+ 363233780", "50,000,000"},
        {"123456789", " 123,456,789 ! = 2.85351252191E+ 945335859", "123,456,789"},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        s.press(std::string(c.n) + " n!");
        EXPECT_EQ(s.messages(), std::vector<std::string>{NotForCalculation}) << c.n;
        EXPECT_EQ(s.display(), "0") << c.n;
        EXPECT_EQ(s.formula(), "") << c.n;
        EXPECT_TRUE(k.engine.state().EvalError) << c.n;
        EXPECT_EQ(s.log(), (Codes{32, 41, 99})) << c.n;
        for (size_t row : {0u, 1u}) {
            EXPECT_EQ(k.engine.state().CalcText[row], c.text) << c.n;
            EXPECT_EQ(k.engine.state().CalcResult[row], c.shown) << c.n;
        }
    }
}

TEST(Factorial, BeyondTheDoubleRangeFilesNothingWhenSilent)
{
    Session s;
    auto& k = s.k();
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    s.press("171 n!", Reach::Replay);
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(k.engine.state().CalcText[1], "");
}

// The number views: each press shows the next view and records nothing.
TEST(NumberViews, ShowFractionBinaryOctalAndHex)
{
    const struct {
        const char* keys;
        const char* view;  // the key pressed again and again
        std::vector<std::string> lines;
    } cases[] = {
        {"2.375", "Frac", {" 3 / 8 ", " Bin: 0.011 ", " 3 / 8 "}},
        {"2.375 +/-", "Frac", {" 3 / 8 ", " Bin: 0.011 "}},
        {"0.1", "Frac", {" 1 / 10 ", " Bin: 0.0001100110011 . . . "}},
        {"0.7", "Frac", {" 7 / 10 ", " Bin: 0.101100110011001 . . . "}},
        {"0.333333333333333", "Frac", {" about  1 / 3 "}},
        {"3.14159265358979", "Frac", {" about  16 / 113 "}},
        {"0.999", "Frac", {" about  1 / 1 "}},
        {"0.00001", "Frac", {" 1 / 100000 ", " Bin: 0.0 . . . "}},
        {"8", "Oct", {" Oct:  10 ", " Hex:  8 ", " Oct:  10 "}},
        {"255", "Oct", {" Oct:  377 ", " Hex:  FF "}},
        {"1073741824", "Oct", {" Oct:  10000000000 "}},
        {"1 +/-", "Oct", {" Oct:  37777777777 ", " Hex:  FFFFFFFF "}},
        {"2.5 X 2 =", "Oct", {" Oct:  5 ", " Hex:  5 "}},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        s.press(c.keys);
        const Codes log = s.log();
        const std::string shown = s.display();
        for (const std::string& line : c.lines) {
            EXPECT_EQ(s.press(c.view), Reach::Click) << c.keys;
            EXPECT_EQ(k.lblRead2.Caption(), line) << c.keys;
            EXPECT_TRUE(k.lblRead2.Visible()) << c.keys;
        }
        EXPECT_EQ(s.log(), log) << c.keys;
        EXPECT_EQ(s.display(), shown) << c.keys;
        EXPECT_TRUE(s.messages().empty()) << c.keys;
    }
}

TEST(NumberViews, OctalTellsOfATooBigNumberEitherSign)
{
    for (const char* keys : {"1073741825", "1073741825 +/-", "1 +/- exp 20 ="}) {
        Session s;
        auto& k = s.k();
        s.press(keys);
        s.press("Oct");
        ASSERT_EQ(s.d.messages().size(), 1u) << keys;
        EXPECT_EQ(s.d.messages()[0].text, " Too Big Number. (octal) ") << keys;
        EXPECT_EQ(s.d.messages()[0].icon, ui::MsgIcon::Information) << keys;
        EXPECT_EQ(s.d.messages()[0].title, " Orlenta") << keys;
        EXPECT_FALSE(k.lblRead2.Visible()) << keys;
    }
}

TEST(NumberViews, AClickHidesTheLineAndOctalStartsAgain)
{
    Session s;
    auto& k = s.k();
    s.press("8 Oct");
    s.d.click(k.lblRead2);
    EXPECT_FALSE(k.lblRead2.Visible());
    s.press("Oct");
    EXPECT_EQ(k.lblRead2.Caption(), " Oct:  10 ");
    // The next key hides the line.
    s.press("+");
    EXPECT_FALSE(k.lblRead2.Visible());
}

TEST(NumberViews, FractionOfAWholeNumberShowsNothingAndOfZeroClears)
{
    Session s;
    auto& k = s.k();
    s.press("2.5 X 2 =");
    k.act(&calc::KeyEngine::cmdFract_Click);  // under cmdOctal for a whole number
    EXPECT_EQ(k.lblRead2.Caption(), "");
    EXPECT_EQ(k.engine.state().FractShown, -1);
    s.press("CA");
    k.act(&calc::KeyEngine::cmdFract_Click);
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_EQ(s.display(), "0");
}

}  // namespace
