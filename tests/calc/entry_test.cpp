// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Number entry: digits, ".", "+/-", "Del" and "exp" as the user types them.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calctest::Reach;
using calctest::Row;
using calctest::Session;

namespace {

const std::string AfterParen = " Need Operating Sign or . . . after (  ).";
const std::string AfterValue = " Need Operating Sign or . . . after Functions or Memories.";
const std::string OverLimit = " Sorry, Over Limit of this Calculator. ";
const std::string PointAlready = " Decimal Point is working arleady.";
const std::string PointRefused = " Decimal Point is not working for memories or calculated values.";
const std::string ExponentAlready = " Sorry, Exponent form already ";

const Row EntryRows[] = {
    // Digits and regrouping.
    {"0 0", "0"},
    {"0 0 7", "7"},
    {"+/- 7", "-7"},
    {"1 2 3 4", "1,234"},
    {"1 2 3 4 5", "12,345"},
    {"12345 .", "12,345."},
    {"12345 . 6", "12,345.6"},
    {"12345.6 7 8 9", "12,345.6789"},
    {"1234567890123456", "1,234,567,890,123,460"},
    {"0.0000000000000000000001", "0.0000000000000000000001"},
    {"5 + 7", "7"},
    {"5 = 7", "7", ""},
    // The point.
    {".", "0."},
    {". .", "0.", std::nullopt, {}, Reach::Keyboard},
    {". 5", "0.5"},
    {"0.5 .", "0.5", std::nullopt, {PointAlready}, Reach::Keyboard},
    {"5 + .", "0."},
    {"( 2 ) .", "2", std::nullopt, {PointRefused}, Reach::Keyboard},
    // Exponents and their limit.
    {"2 exp", "2E+0"},
    {"2 exp 5 0", "2E+50"},
    {"2 exp 5 0 0", "2E+50", std::nullopt, {OverLimit}},
    {"1 exp 3 0 8", "1E+308"},
    {"2 exp 3 0 8", "2E+30", std::nullopt, {OverLimit}},
    {"5 exp +/- 3 0 9", "5E-30", std::nullopt, {OverLimit}},
    {"5 exp +/- 3 0 8", "5E-308"},
    {"2 exp 0", "2E+0"},
    {"1.5 exp 1 2 +/-", "1.5E-12"},
    {"1.5 exp 1 2 +/- +/-", "1.5E+12"},
    {"0.001 exp 3 0 6", "0.001E+306"},
    {"0.001 exp 3 0 6 +/-", "0.001E-30", std::nullopt, {OverLimit}},
    // "exp" is off after "exp" and on a 0, and no character types it: only a replay presses it.
    {"12 exp exp", "12E+0", std::nullopt, {ExponentAlready}, Reach::Replay},
    {"exp", "0", std::nullopt, {}, Reach::Replay},
    {"0.0 exp", "0.0", std::nullopt, {}, Reach::Replay},
    {"2 exp 5 .", "2E+5"},
    {"2 exp 5 =", "200,000."},
    {"2 exp 5 CE 3 . 4", "3.4", std::nullopt, {}, Reach::Keyboard},
    {"2 exp 5 CE 9 2 +/-", "-92", std::nullopt, {}, Reach::Keyboard},
    // Del.
    {"1 exp 7 5 Del", "1E+7", std::nullopt, {}, Reach::Keyboard},
    {"1 exp 7 5 Del Del", "1E+0", std::nullopt, {}, Reach::Keyboard},
    {"1 exp 7 5 Del Del Del", "1", std::nullopt, {}, Reach::Keyboard},
    {"1.5 Del", "1.", std::nullopt, {}, Reach::Keyboard},
    {"1.5 Del Del", "1", std::nullopt, {}, Reach::Keyboard},
    {"7 +/- Del", "0", std::nullopt, {}, Reach::Keyboard},
    {"12 Del", "1", std::nullopt, {}, Reach::Keyboard},
    {"12 +/- Del", "-1", std::nullopt, {}, Reach::Keyboard},
    {"5 . Del", "5", std::nullopt, {}, Reach::Keyboard},
    {"12345 Del", "12,34", std::nullopt, {}, Reach::Keyboard},
    {"12345 Del 6", "12,346", std::nullopt, {}, Reach::Keyboard},
    {"7 Del", "0", std::nullopt, {}, Reach::Keyboard},
    {"7 Del 3", "3", std::nullopt, {}, Reach::Keyboard},
    {"5 + Del", "5", std::nullopt, {}, Reach::Replay},  // Del is off without a typed number
    {"( 2 ) Del", "2", std::nullopt, {}, Reach::Replay},
    // The sign.
    {"0 +/-", "-0"},
    {"5 +/-", "-5"},
    {"5 +/- +/-", "5"},
    {"12345 +/-", "-12,345"},
    {"5 + +/-", "-0"},
    {"5 + +/- 3 =", "2"},
    {"5 = +/-", "-0", ""},
    {"( 2 ) +/-", "-2", " (  2 )  neg. ", {}, Reach::Keyboard},
    {"( 2 ) +/- +/-", "2", " (  2 ) ", {}, Reach::Keyboard},
    // A digit after a closed value.
    {"( 2 ) 3", "2", std::nullopt, {AfterParen}, Reach::Keyboard},
    {"( 2 ) 3 + 1 =", "3", std::nullopt, {AfterParen}, Reach::Keyboard},
};

class Entry : public ::testing::TestWithParam<Row> {};

TEST_P(Entry, KeysGiveDisplay) { calctest::checkRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Entry, ::testing::ValuesIn(EntryRows));

TEST(EntryTable, BackIsCheckedOnMostRows)
{
    int applied = 0;
    for (const Row& row : EntryRows)
        applied += calctest::checkRow(row) ? 1 : 0;
    EXPECT_GT(applied, static_cast<int>(std::size(EntryRows)) / 2);
}

TEST(Entry, EveryKeyIsRecordedBeforeItsChecks)
{
    Session s;
    s.press("( 2 ) 3 .", Reach::Keyboard);
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 18, 2, 19, 3, 11}));
    EXPECT_EQ(s.messages(), (std::vector<std::string>{AfterParen, PointRefused}));
    s.press("Del exp", Reach::Replay);
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 18, 2, 19, 3, 11, 14, 15}));
}

TEST(Entry, SecondSignActsAsBackAndNeitherStaysInTheLog)
{
    Session s;
    s.press("0 +/-");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 0, 12}));
    s.press("+/-");
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.log(), (std::vector<int16_t>{32, 41, 99, 0}));
}

TEST(Entry, DigitAfterRecalledValueIsRefusedAndRecorded)
{
    Session s;
    s.press("5 +");
    numeric::Variant v = 7;
    s.k().act([&](calc::KeyEngine& e) { return e.showValue(v); });
    s.k().act([&](calc::KeyEngine& e) { return e.settleResult(); });
    calctest::state(s.k().engine).LevelInput[0] = calc::Input::Number;  // as a recall leaves it
    s.press("3", Reach::Keyboard);
    EXPECT_EQ(s.display(), "7");
    EXPECT_EQ(s.messages(), std::vector<std::string>{AfterValue});
    EXPECT_EQ(s.log().back(), 3);
    // A point is refused the same way.
    s.press(".", Reach::Keyboard);
    EXPECT_EQ(s.messages(), (std::vector<std::string>{AfterValue, PointRefused}));
}

TEST(Entry, SignOnRecalledZeroWaitsForAnOperandButKeepsTheValueLocked)
{
    Session s;
    numeric::Variant v = 0;
    s.k().act([&](calc::KeyEngine& e) { return e.showValue(v); });
    s.k().act([&](calc::KeyEngine& e) { return e.settleResult(); });
    calctest::state(s.k().engine).LevelInput[0] = calc::Input::Number;
    s.press("+/-");
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.k().engine.state().LevelInput[0], calc::Input::Operator);
    EXPECT_EQ(s.k().engine.state().ValueLocked, -1);
    s.press("4");
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.messages(), std::vector<std::string>{AfterValue});
}

// Outside an evaluation the availability rules clear DecimalTyped after a complete value;
// during one it stays, and the refusal shows no message there.
TEST(Entry, DelAfterComputedValueWithPointChangesNothingDuringEvaluation)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    numeric::Variant v = 2.5;
    s.k().act([&](calc::KeyEngine& e) { return e.showValue(v); });
    s.k().act([&](calc::KeyEngine& e) { return e.settleResult(); });
    s.press("Del", Reach::Replay);
    EXPECT_EQ(s.display(), "2.5");
    // Its message would show in every state, but none interrupts an evaluation.
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
}

// The point's message shows in every state when typed, but none during an evaluation.
TEST(Entry, MessagesOfDigitsAndPointsAreSilentDuringEvaluation)
{
    Session s;
    s.press("( 2 )");
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("3", Reach::Keyboard);
    s.press(".", Reach::Keyboard);
    EXPECT_TRUE(s.messages().empty());
    calctest::state(s.k().engine).EqnState = calc::eqn::None;
    s.press(".", Reach::Keyboard);
    EXPECT_EQ(s.messages(), std::vector<std::string>{PointRefused});
}

TEST(Entry, ExponentLimitIsSilentDuringEvaluation)
{
    Session s;
    s.press("2 exp 3 0");
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("8");
    EXPECT_EQ(s.display(), "2E+30");
    EXPECT_TRUE(s.messages().empty());
}

TEST(Entry, FontDropsTo16PointsBeyond22Characters)
{
    Session s;
    s.press("123456789");
    EXPECT_EQ(s.k().Readout.font().Size, 18);
    s.press("1234567890");  // 19 digits grouped: 25 characters
    EXPECT_GT(s.display().size(), 22u);
    EXPECT_EQ(s.k().Readout.font().Size, 16);
    s.press("CA 0.00000000000000000000");
    EXPECT_EQ(s.display().size(), 22u);
    EXPECT_EQ(s.k().Readout.font().Size, 18);
    s.press("1");
    EXPECT_EQ(s.k().Readout.font().Size, 16);
}

TEST(Entry, TypedNumberIsBlueAndExpectsMoreDigits)
{
    Session s;
    s.press("2.5");
    EXPECT_EQ(s.k().Readout.ForeColor(), calc::ink::Typing);
    EXPECT_FALSE(s.k().cmdDeci.Enabled());
    EXPECT_TRUE(s.k().cmdFract.Enabled());
    EXPECT_FALSE(s.k().cmdOctal.Visible());
    EXPECT_FALSE(s.k().Operator[5].Enabled());
    s.press("CA 25");
    EXPECT_TRUE(s.k().cmdDeci.Enabled());
    EXPECT_TRUE(s.k().cmdExp.Enabled());
    EXPECT_TRUE(s.k().Operator[5].Enabled());
    EXPECT_TRUE(s.k().cmdOpenP.Enabled());
    s.press("exp");
    EXPECT_TRUE(s.k().engine.state().ExpEntry);
    EXPECT_FALSE(s.k().cmdExp.Enabled());
    EXPECT_FALSE(s.k().cmdDeci.Enabled());
    EXPECT_FALSE(s.k().cmdOpenP.Enabled());
    EXPECT_FALSE(s.k().Operator[5].Enabled());
}

TEST(Entry, ZeroAfterOperatorLeavesExpDisabled)
{
    Session s;
    s.press("5 + 0");
    EXPECT_FALSE(s.k().cmdExp.Enabled());
    s.press("5");
    EXPECT_TRUE(s.k().cmdExp.Enabled());
}

// A whole number may be as long as the double range allows, and no longer. The key log's
// bound stops a recorded entry long before; a silent evaluation records nothing and meets
// the range.
TEST(Entry, WholeNumberStopsAtTheDoubleRange)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("1" + std::string(308, '0'));
    EXPECT_EQ(numeric::CDbl(s.display()), 1e308);
    s.press("0");
    EXPECT_EQ(numeric::CDbl(s.display()), 1e308);
    s.press(". 5");
    EXPECT_EQ(numeric::CDbl(s.display()), 1e308);
    s.press("CA 17976931348623157" + std::string(292, '0'));
    EXPECT_EQ(numeric::CDbl(s.display()), DBL_MAX);
    s.press(". 9");
    EXPECT_TRUE(numeric::CDbl(s.display()).has_value()) << s.display();
    EXPECT_TRUE(s.messages().empty());
}

// The first exponent digit is not tested against the limit; a mantissa at the edge of the
// double range must still never leave a text that is not a number.
TEST(Entry, ExponentOfHugeMantissaStaysANumber)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Silent;
    s.press("1" + std::string(300, '0') + " exp 9");
    EXPECT_EQ(numeric::CDbl(s.display()), 1e300) << s.display();
    s.press("CA 1" + std::string(300, '0') + " exp +/- 9");
    EXPECT_EQ(numeric::CDbl(s.display()), 1e291);
    s.press("+/-");  // E+9 is beyond the range: the digit goes, the placeholder 0 comes back
    EXPECT_EQ(numeric::CDbl(s.display()), 1e300) << s.display();
    EXPECT_TRUE(s.messages().empty());
}

// Recorded, the same entries stop at the key log's bound with its message.
TEST(Entry, LongEntryStopsAtTheKeyLogBound)
{
    Session s;
    s.press(std::string(400, '7'));
    EXPECT_EQ(s.k().engine.state().OrderCount, calc::MaxLogCodes - 1);  // the last slot is kept for the equals key
    EXPECT_TRUE(numeric::CDbl(s.display()).has_value());
    EXPECT_FALSE(s.messages().empty());
    s.press("=");
    EXPECT_EQ(s.k().engine.state().OrderCount, 3);
}

TEST(Entry, FormulaInTKeepsTheTKeyEnabled)
{
    Session s;
    calctest::state(s.k().engine).EqnState = calc::eqn::Typing;
    s.press("5");
    EXPECT_TRUE(s.k().cmdT.Enabled());
    EXPECT_EQ(s.k().cmdT.BackColor(), 0x0080FFu);
}

TEST(Entry, ButtonsAreWired)
{
    Session s;
    s.d.click(s.k().Number[4]);
    s.d.click(s.k().cmdDeci);
    s.d.click(s.k().Number[2]);
    s.d.click(s.k().Sign);
    EXPECT_EQ(s.display(), "-4.2");
    s.d.click(s.k().cmdDelete);
    EXPECT_EQ(s.display(), "-4.");
    s.d.click(s.k().cmdExp);
    EXPECT_EQ(s.display(), "-4.E+0");
}

}  // namespace
