// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The key math apart from the engine gives what the keys give: each function key on a table of
// arguments, in a saved formula's silent replay, shows the value functionValue gives, to the
// last bit, and fails exactly where it gives none; the operations give what operate and
// operatePower return on an engine; and both give the functions' known figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calc/engine/shown_numbers.h"
#include "calc/functions/exact_argument.h"
#include "calc/functions/key_math.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using calctest::Session;
using numeric::Variant;
namespace keymath = calc::keymath;
namespace token = calc::token;

// The display's texts the keys are pressed on: special angles in either unit, the poles and
// either side of them, the limits of each key and just beyond, domain edges, huge, tiny and
// subnormal values, negative zero and an empty display.
const char* const Arguments[] = {
    "0", "-0", "", "1", "-1", "0.5", "-0.5", "2", "-2", "3", "20", "2.5", "30", "45", "60", "90", "-90", "120",
    "135", "150", "180", "210", "270", "300", "330", "360", "-540", "720.000000000001", "89.99999999999",
    "90.000000000005", "89.9999999999", "90.00000000009", "179.99999999999", "180.00000000005", "269.99999999999",
    "270.00000000005", "359.99999999999", "359.999999999999", "1E-12", "1E-11",
    // Radians: the display's π and its fractions, and 2π just short.
    "3.14159265358979", "-3.14159265358979", "1.5707963267949", "4.71238898038469", "0.523598775598299",
    "0.785398163397448", "1.0471975511966", "6.28318530717959", "6.283185307179", "3E-13", "2E-13",
    // Domain edges of the inverses.
    "0.99999999999999", "1.00000000000001", "-1.0000001", "0.9999999", "0.25", "1.5", "-0.1",
    // Limits: hyperbolic, powers, squares, cubes, factorials.
    "24.4", "25", "709", "-709", "710", "1E-15", "2E-15", "-1E-16", "1E-16", "1E-17", "1E+16", "1E+17", "308.2",
    "308.3", "-308.2", "-400", "709.7", "709.8", "-728", "-728.1", "-745", "1E+102", "6E+102", "1E+154",
    "1.3E+154", "170", "171", "123456789", "123456790", "2.71828182845905", "1.00000000000001",
    // Huge, tiny and subnormal.
    "1E+22", "1E+300", "-1E+300", "1E+308", "1.1E+308", "1.7976931348623E+308", "1E-300", "-1E-300",
    "1E-310", "1E-320", "4.94065645841247E-324"};

struct Key {
    int16_t code;
    bool hyp, arc;
};

// The circular keys with Hyp and Arc as armed, then the other one-operand keys.
std::vector<Key> keys()
{
    std::vector<Key> all;
    for (int16_t code : {token::Tan, token::Cos, token::Sin, token::Cot, token::Sec, token::Csc})
        for (bool hyp : {false, true})
            for (bool arc : {false, true})
                all.push_back({code, hyp, arc});
    for (int16_t code : {token::Square, token::Cube, token::SquareRoot, token::CubeRoot, token::Reciprocal,
                         token::TenPower, token::EPower, token::NatLog, token::Log, token::Factorial, token::Area,
                         token::PythaOne, token::PythaPlus})
        all.push_back({code, false, false});
    return all;
}

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

// A value as the display shows it: rounded to its 15 digits and read back.
double displayed(const Variant& v)
{
    calc::KeyEngine e;
    Variant shown = v;
    e.showValue(shown);
    return e.ReadoutValue();
}

TEST(KeyMath, EveryFunctionKeyGivesWhatTheSilentReplayShows)
{
    Session s;
    s.press("Eqn");
    calc::KavoCalc& k = s.k();
    constexpr int Row = 7;
    int values = 0, refusals = 0;
    for (const bool degrees : {true, false}) {
        const keymath::Angles angles{degrees, k.engine.state().PiValue, k.engine.state().TwoPi, k.engine.state().PiLow, k.engine.state().PiHigh};
        for (const Key& key : keys()) {
            for (const char* text : Arguments) {
                // The key on a saved formula's start value, as the solver replays it.
                std::vector<int16_t> codes{token::StartMark, degrees ? token::Degrees : token::Radians, token::StartValue};
                if (key.hyp)
                    codes.push_back(token::Hyp);
                if (key.arc)
                    codes.push_back(token::Arc);
                codes.push_back(key.code);
                calctest::saveRow(k, Row, codes);
                calctest::state(k.engine).EntryStartValue[Row] = std::string(text);
                const std::optional<double> replayed = k.evaluate(Row, 0);

                const double x = numeric::CDbl(text).value_or(0.0);
                const std::optional<Variant> computed =
                    keymath::functionValue(key.code, key.hyp, key.arc, angles, text, x);
                const std::string context = "key " + std::to_string(key.code) + (key.hyp ? " Hyp" : "") +
                                            (key.arc ? " Arc" : "") + (degrees ? " Deg" : " Rad") + " on \"" +
                                            text + "\"";
                ASSERT_EQ(computed.has_value(), replayed.has_value()) << context;
                if (!replayed) {
                    ++refusals;
                    continue;
                }
                ++values;
                const double shown = displayed(*computed);
                EXPECT_EQ(bits(shown), bits(*replayed))
                    << context << ": " << numeric::CStr(shown) << " against " << numeric::CStr(*replayed);
            }
        }
    }
    // Both ends are reached, in numbers worth the table.
    EXPECT_GT(values, 2000);
    EXPECT_GT(refusals, 500);
}

// The display's text of a value.
std::string displayedText(const Variant& v)
{
    calc::KeyEngine e;
    Variant shown = v;
    e.showValue(shown);
    return e.faces().Readout.Caption();
}

constexpr bool Deg = true, Rad = false;

struct KnownFunction {
    int16_t code;
    bool hyp, arc, degrees;
    const char* argument;
    const char* shown;  // nullptr: refused
};

// Figures of the functions themselves, to 15 digits.
const KnownFunction KnownFunctions[] = {
    {token::Sin, false, false, Deg, "30", "0.5"},
    {token::Sin, false, false, Rad, "0.523598775598299", "0.5"},
    {token::Cos, false, false, Deg, "90", "0"},
    {token::Tan, false, false, Deg, "45", "1"},
    {token::Tan, false, false, Deg, "90", nullptr},
    {token::Csc, false, false, Rad, "3.14159265358979", nullptr},
    // Each quarter turn, and the display's 2π, which is left at exactly 0.
    {token::Sin, false, false, Rad, "2", "0.909297426825682"},
    {token::Cos, false, false, Rad, "2", "-0.416146836547142"},
    {token::Cos, false, false, Rad, "4", "-0.653643620863612"},
    {token::Sin, false, false, Rad, "-4", "0.756802495307928"},
    {token::Sin, false, false, Rad, "5", "-0.958924274663138"},
    {token::Sec, false, false, Rad, "3", "-1.01010866590799"},
    {token::Csc, false, false, Deg, "200", "-2.92380440016309"},
    {token::Cos, false, false, Deg, "100", "-0.17364817766693"},
    {token::Sin, false, false, Rad, "6.28318530717959", "0"},
    {token::Cos, false, false, Rad, "6.28318530717959", "1"},
    {token::Sec, false, false, Rad, "6.28318530717959", "1"},
    {token::Sin, false, true, Deg, "1", "90"},
    {token::Cos, false, true, Rad, "-1", "3.14159265358979"},
    {token::Tan, false, true, Deg, "1", "45"},
    {token::Sin, false, true, Deg, "1.0000001", nullptr},
    {token::Sin, true, false, Rad, "1", "1.1752011936438"},
    {token::Cos, true, false, Rad, "710", nullptr},
    {token::Sec, true, false, Rad, "710", "0"},
    {token::Tan, true, true, Rad, "1", nullptr},
    {token::Cos, true, true, Rad, "1", "0"},
    {token::Square, false, false, Deg, "3", "9"},
    {token::Square, false, false, Deg, "1.3E+154", nullptr},
    {token::Cube, false, false, Deg, "-2", "-8"},
    {token::SquareRoot, false, false, Deg, "2", "1.4142135623731"},
    {token::SquareRoot, false, false, Deg, "-1", nullptr},
    {token::CubeRoot, false, false, Deg, "-27", "-3"},
    {token::Reciprocal, false, false, Deg, "4", "0.25"},
    {token::Reciprocal, false, false, Deg, "0", nullptr},
    {token::TenPower, false, false, Deg, "3", "1000"},
    {token::EPower, false, false, Deg, "1", "2.71828182845905"},
    {token::NatLog, false, false, Deg, "1", "0"},
    {token::Log, false, false, Deg, "1000", "3"},
    {token::Log, false, false, Deg, "0", nullptr},
    {token::Factorial, false, false, Deg, "0", "1"},
    {token::Factorial, false, false, Deg, "5", "120"},
    {token::Factorial, false, false, Deg, "171", nullptr},
    {token::Factorial, false, false, Deg, "2.5", nullptr},
    {token::Area, false, false, Deg, "2", "3.14159265358979"},
    {token::PythaOne, false, false, Deg, "0.6", "0.8"},
    {token::PythaPlus, false, false, Deg, "0.75", "1.25"},
};

TEST(KeyMath, FunctionsGiveTheirKnownFigures)
{
    for (const KnownFunction& f : KnownFunctions) {
        const keymath::Angles angles{f.degrees, 3.14159265358979, 6.28318530717959, 3.141592653588, 3.141592653591};
        const auto v = keymath::functionValue(f.code, f.hyp, f.arc, angles, f.argument,
                                              numeric::CDbl(f.argument).value_or(0.0));
        const std::string context = std::to_string(f.code) + " on " + f.argument;
        ASSERT_EQ(v.has_value(), f.shown != nullptr) << context;
        if (v) {
            EXPECT_EQ(displayedText(*v), f.shown) << context;
        }
    }
}

struct KnownOperation {
    int op;  // a character of "+-X/=", or a power-class Index
    double left, right;
    const char* shown;  // nullptr: refused
};

const KnownOperation KnownOperations[] = {
    {'+', 0.1, 0.2, "0.3"},          {'-', 1, 0.9, "0.1"},
    {'X', 6, 7, "42"},               {'X', 1e200, 1e200, nullptr},
    {'/', 1, 4, "0.25"},             {'/', 7, 0, nullptr},
    {'=', 3, 4, "4"},                {calc::op::Combi, 5, 2, "10"},
    {calc::op::Combi, 2, 5, nullptr}, {calc::op::Permute, 5, 2, "20"},
    {calc::op::Power, 2, 10, "1024"}, {calc::op::Power, -8, 0.5, nullptr},
    {calc::op::LogXY, 2, 8, "3"},    {calc::op::LogXY, 1, 8, nullptr},
    {calc::op::PythaFrom, 3, -5, "4"}, {calc::op::PythaTo, 3, 4, "5"},
    {calc::op::Root, 27, 3, "3"},    {calc::op::Root, -8, 3, nullptr},
};

TEST(KeyMath, OperationsGiveTheirKnownFigures)
{
    for (const KnownOperation& o : KnownOperations) {
        const auto v = o.op >= calc::op::FirstPower && o.op <= calc::op::Last
                           ? keymath::powerClass(o.op, o.left, o.right)
                           : keymath::arithmetic(static_cast<char>(o.op), o.left, o.right);
        const std::string context = std::to_string(o.op) + " on " + numeric::CStr(o.left) + ", " + numeric::CStr(o.right);
        ASSERT_EQ(v.has_value(), o.shown != nullptr) << context;
        if (v) {
            EXPECT_EQ(displayedText(*v), o.shown) << context;
        }
    }
    // A product or quotient of 0 is the whole number 0, a sum keeps 15 digits.
    const auto zero = keymath::arithmetic('X', 0, 5);
    const auto sum = keymath::arithmetic('+', 0.1, 0.2);
    ASSERT_TRUE(zero && sum);
    EXPECT_EQ(zero->type(), Variant::Type::Integer);
    EXPECT_EQ(sum->number(), 0.3);
}

TEST(KeyMath, KeysOutsideTheOneOperandKeysGiveNothing)
{
    const keymath::Angles angles{true, 3.14159265358979, 6.28318530717959, 3.141592653588, 3.141592653591};
    for (int16_t code : {token::Percent, token::Pi, token::T, token::RaDeg, token::Equals, token::CircleDn})
        EXPECT_FALSE(keymath::functionValue(code, false, false, angles, "0.5", 0.5)) << code;
}

// The operands: signs, zeros, the 15-digit rounding of sums, whole numbers for nCr and nPr, and
// the edges of each range test.
const double Operands[] = {0, -0.0, 1, -1, 0.1, 0.2, 0.5, 2, -2, 2.5, 3, -3, 7, 10, 170, 1e15 + 3, 2e15, 1e16,
                           -8, 1e-300, 5e-324, 1e154, 1.5e154, 1e200, 1e300, 1e308, -1e308,
                           std::numeric_limits<double>::max()};

// Whether an engine's result and the pure one agree: refused together, else the same kind of
// Variant with the same bits.
void expectSame(const std::optional<Variant>& pure, bool refused, const Variant& engine, const std::string& context)
{
    ASSERT_EQ(pure.has_value(), !refused) << context;
    if (!pure)
        return;
    EXPECT_EQ(pure->type(), engine.type()) << context;
    EXPECT_EQ(bits(pure->number()), bits(engine.number())) << context;
}

TEST(KeyMath, ArithmeticGivesWhatOperateReturns)
{
    calc::KeyEngine e;
    calctest::state(e).EqnState = calc::eqn::Silent;
    int refusals = 0;
    for (const char op : {'+', '-', 'X', '/', '='}) {
        for (double l : Operands) {
            for (double r : Operands) {
                calctest::state(e).EvalError = false;
                Variant left = l, right = r;
                const Variant engine = e.operate(std::string(1, op), left, right);
                const bool refused = e.takeOutcome().cleared;
                refusals += refused;
                expectSame(keymath::arithmetic(op, l, r), refused, engine,
                           numeric::CStr(l) + " " + op + " " + numeric::CStr(r));
            }
        }
    }
    EXPECT_GT(refusals, 20);
    EXPECT_FALSE(keymath::arithmetic('%', 1, 2));
}

TEST(KeyMath, PowerClassGivesWhatOperatePowerReturns)
{
    calc::KeyEngine e;
    calctest::state(e).EqnState = calc::eqn::Silent;
    int refusals = 0;
    for (int op = calc::op::FirstPower; op <= calc::op::Last; ++op) {
        for (double l : Operands) {
            for (double r : Operands) {
                calctest::state(e).EvalError = false;
                Variant left = l, right = r;
                const Variant engine = e.operatePower(calc::operationOf(op), left, right);
                const bool refused = e.takeOutcome().cleared || e.state().EvalError;
                refusals += refused;
                expectSame(keymath::powerClass(op, l, r), refused, engine,
                           numeric::CStr(l) + " op " + std::to_string(op) + " " + numeric::CStr(r));
            }
        }
    }
    EXPECT_GT(refusals, 100);
    EXPECT_FALSE(keymath::powerClass(calc::op::Divide, 1, 2));
}

}  // namespace

namespace {

double sumKeepingFifteenDigits(double l, double r, bool plus)
{
    double s = plus ? l + r : l - r;
    const double larger = std::max(std::abs(l), std::abs(r));
    const double scale = std::pow(10.0, 14 - std::floor(std::log10(larger)));
    const double scaled = s * scale;
    if (std::isfinite(scale) && std::isfinite(scaled) && scale != 0)
        s = std::floor(scaled + 0.5) / scale;
    return s;
}

// A sum keeps 15 digits of its larger operand: Int(s · 10^(14 - floor(log10 |larger|)) + 0.5)
// over the same power, worked out here with the library's pow and log10 at every sum.
void expectSumAsWorkedOut(double l, double r, bool plus)
{
    const double want = sumKeepingFifteenDigits(l, r, plus);
    const auto got = keymath::arithmeticValue(plus ? '+' : '-', l, r);
    if (!std::isfinite(want)) {
        EXPECT_FALSE(got) << l << (plus ? " + " : " - ") << r;
        return;
    }
    ASSERT_TRUE(got) << l << (plus ? " + " : " - ") << r;
    EXPECT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(want)) << l << (plus ? " + " : " - ") << r;
}

}  // namespace

// Operands on and beside every power of ten, where the exponent is decided, and spread over the
// range.
TEST(KeyMath, SumsKeepFifteenDigitsOfTheLargerOperand)
{
    std::vector<double> operands;
    for (int k = -320; k <= 308; ++k) {
        const double p = std::pow(10.0, k);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), p * (1 + 1e-13), p * (1 - 1e-13),
                         p * 3.7, p * 9.999999999999})
            if (std::isfinite(v) && v > 0)
                operands.push_back(v);
    }
    std::mt19937 random(7);
    for (size_t i = 0; i < operands.size(); ++i) {
        const double l = operands[i];
        const double r = operands[static_cast<size_t>(testsupport::uniformInt(random, 0, static_cast<int>(operands.size()) - 1))];
        for (const bool plus : {true, false})
            ASSERT_NO_FATAL_FAILURE(expectSumAsWorkedOut(l, r, plus));
    }
}

using SumDigits = testsupport::Seeded<>;

// The same over the whole range of doubles: operands of any bits, either sign, subnormal or at
// the range's ends, paired with others of every magnitude, and sums that land on or beside the
// half of their 15th digit.
TEST_P(SumDigits, SumsKeepFifteenDigitsOfTheLargerOperandAnywhere)
{
    std::mt19937_64 random(GetParam());
    testsupport::UniformInt<uint64_t> bits{0, ~uint64_t{0}};
    testsupport::UniformInt<int> power{-330, 308};
    testsupport::UniformInt<uint64_t> figure{100000000000000, 999999999999999};
    const double ends[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), 1e308, 1e-308, 1e-323};
    const auto anyDouble = [&] {
        for (;;)
            if (const double v = std::bit_cast<double>(bits(random)); std::isfinite(v) && v != 0)
                return v;
    };
    for (int i = 0; i < testsupport::actions(20000); ++i) {
        const double l = anyDouble();
        // Of l's magnitude give or take a few powers of ten, or anywhere.
        const double near = l * std::pow(10.0, power(random) % 20) * (bits(random) % 2 ? 1 : -1);
        // 15 digits and a half at 10^-j: the sum lands on the half, or beside it, and an operand
        // far smaller leaves it as it is.
        const double ten = std::pow(10.0, std::abs(power(random)) % 21);
        const auto whole = static_cast<double>(figure(random));
        const double half = (whole + 0.5) / ten;
        const double pairs[][2] = {{l, anyDouble()},
                                   {l, near},
                                   {whole / ten, 0.5 / ten},
                                   {half, half * 1e-30},
                                   {std::nextafter(half, 0.0), half * 1e-30},
                                   {std::nextafter(half, 2 * half), -half * 1e-30},
                                   {l, ends[static_cast<size_t>(bits(random) % std::size(ends))]}};
        for (const auto& [a, b] : pairs) {
            if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0)
                continue;
            for (const bool plus : {true, false})
                ASSERT_NO_FATAL_FAILURE(expectSumAsWorkedOut(a, b, plus));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SumDigits, testsupport::seeds(), testsupport::seedName);

using ShownDigits = testsupport::Seeded<>;

// A compiled formula hands a circular key the 15 digits its argument shows, where the replay
// hands it their text: the two arguments are the same decimal (its value, distance from 1,
// reductions and sine and cosine bit for bit), and each key gives the same value or refusal in
// either unit. Over any bits, figures beside the poles and special angles of either unit, ties
// of the 15th digit, powers of ten, carries to the next power, and the edges of the quick
// digits' range (subnormals and the range's ends take the text, as in the program).
TEST_P(ShownDigits, CircularKeysReadTheShownDigitsAsTheirText)
{
    std::mt19937_64 random(GetParam());
    testsupport::UniformInt<uint64_t> anyBits{0, ~uint64_t{0}};
    testsupport::UniformInt<int> turns{-40, 40}, power{-12, 15}, ulps{-4, 4};
    testsupport::UniformInt<uint64_t> figure{100000000000000, 999999999999999};
    std::vector<double> xs = {0.5, -0.5, 1, -1, 90, 180, 270, 360, -720, 45, 30, 1.5707963267949,
                              3.14159265358979, 4.71238898038469, 6.28318530717959, 0.785398163397448,
                              123456789012345.5, 123456789012344.5, -999999999999999.5, 999999999999999.4,
                              99999999999999.95, 0.1, 1e-8, 9.99999999999999e-9, 1e15, 1e-300, 5e-324,
                              std::numeric_limits<double>::min(), std::numeric_limits<double>::max()};
    for (int k = -9; k <= 16; ++k)
        xs.push_back(std::pow(10.0, k));
    for (int i = 0; i < testsupport::actions(300); ++i) {
        const double quarter = turns(random) * (i % 2 ? 90.0 : 1.5707963267948966);
        const auto whole = static_cast<double>(figure(random));
        for (const double v : {std::bit_cast<double>(anyBits(random)), quarter + ulps(random) * std::abs(quarter) * 1e-15,
                               (whole + 0.5) / std::pow(10.0, power(random) + 12), whole * std::pow(10.0, power(random))})
            if (std::isfinite(v))
                xs.push_back(v);
    }
    const auto same = [](long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    int quick = 0;
    for (const double x : xs) {
        const auto digits = numeric::quickDigits(x, 15);
        if (!digits)
            continue;
        ++quick;
        std::string text;
        calc::shownText(x, text);
        const calc::ExactArgument fromDigits(*digits), fromText{Variant(text)};
        ASSERT_EQ(fromDigits.value(), fromText.value()) << text;
        ASSERT_EQ(fromDigits.beyondOne(), fromText.beyondOne()) << text;
        for (const double period : {360.0, 6.28318530717959})
            ASSERT_EQ(bits(fromDigits.reduced(period)), bits(fromText.reduced(period))) << text << " by " << period;
        for (const bool degrees : {false, true}) {
            const auto a = fromDigits.sinCos(degrees), b = fromText.sinCos(degrees);
            ASSERT_TRUE(same(a.sin, b.sin) && same(a.cos, b.cos)) << text << (degrees ? " degrees" : " radians");
            // Each alone is the same figure as both together.
            ASSERT_TRUE(same(fromDigits.sin(degrees), a.sin) && same(fromDigits.cos(degrees), a.cos)) << text;
            const keymath::Angles angles{degrees, 3.14159265358979, 6.28318530717959, 3.141592653588, 3.141592653591};
            for (int16_t code : {token::Tan, token::Cos, token::Sin, token::Cot, token::Sec, token::Csc}) {
                const auto fast = keymath::circularValue(code, angles, fromDigits);
                const auto slow = keymath::functionValue(code, false, false, angles, text, x);
                const std::string at = text + " code " + std::to_string(code) + (degrees ? " degrees" : " radians");
                ASSERT_EQ(fast.has_value(), slow.has_value()) << at;
                if (fast) {
                    EXPECT_EQ(fast->type(), slow->type()) << at;
                    EXPECT_EQ(bits(fast->number()), bits(slow->number())) << at;
                }
            }
        }
    }
    EXPECT_GT(quick, static_cast<int>(xs.size()) / 4);  // most arguments take the digits' road
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShownDigits, testsupport::seeds(), testsupport::seedName);

// The circular keys, and only they, have a value at an argument read already.
TEST(KeyMath, OnlyTheCircularKeysTakeAnArgumentReadAlready)
{
    const keymath::Angles angles{false, 3.14159265358979, 6.28318530717959, 3.141592653588, 3.141592653591};
    const calc::ExactArgument half{Variant("0.5")};
    for (const Key& key : keys()) {
        const bool circular = key.code == token::Tan || key.code == token::Cos || key.code == token::Sin ||
                              key.code == token::Cot || key.code == token::Sec || key.code == token::Csc;
        EXPECT_EQ(keymath::isCircular(key.code), circular) << key.code;
        EXPECT_EQ(keymath::circularValue(key.code, angles, half).has_value(), circular) << key.code;
    }
    for (int16_t code : {token::Percent, token::Pi, token::T, token::RaDeg, token::Equals, token::CircleDn})
        EXPECT_FALSE(keymath::isCircular(code)) << code;
}
