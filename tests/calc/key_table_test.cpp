// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The key table: each code a key records is one row's, naming the control that records it; a
// click of that control records the code, and the code replayed does what the click did; a code
// that no row holds is refused by the replay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/engine/key_table.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calc::Key;
using calc::KeyKind;
using calc::keyOfCode;
using calc::keyTable;
namespace token = calc::token;

namespace {

// The codes of key_codes.h and the control that records each: a memory's recall whichever row
// shows it, a paste whatever its slot; the log's header and the curves' functions have none.
struct Recorded {
    int16_t first, last;
    std::string_view control;
    int index = Key::NoIndex;
};

std::vector<Recorded> recordedCodes()
{
    std::vector<Recorded> codes;
    for (int16_t d = 0; d <= 9; ++d)
        codes.push_back({d, d, "Number", d});
    for (int i = 0; i <= calc::op::Last; ++i) {
        const auto code = static_cast<int16_t>(token::FirstOperator + i);
        codes.push_back({code, code, "Operator", i});
    }
    const Recorded others[] = {
        {token::Point, token::Point, "cmdDeci"},
        {token::Sign, token::Sign, "Sign"},
        {token::Pi, token::Pi, "Pipi"},
        {token::Delete, token::Delete, "cmdDelete"},
        {token::Exp, token::Exp, "cmdExp"},
        {token::ClearEntry, token::ClearEntry, "CancelEntry"},
        {token::CancelAll, token::CancelAll, "Cancel"},
        {token::OpenParen, token::OpenParen, "cmdOpenP"},
        {token::CloseParen, token::CloseParen, "cmdCloseP"},
        {token::StartMark, token::StartMark, ""},
        {token::T, token::T, "cmdT"},
        {token::Tan, token::Tan, "Ttan"},
        {token::Cos, token::Cos, "Ccos"},
        {token::Sin, token::Sin, "SSin"},
        {token::Cot, token::Cot, "Cotan"},
        {token::Sec, token::Sec, "Secant"},
        {token::Csc, token::Csc, "Cosec"},
        {token::RaDeg, token::RaDeg, "cmdRaDeg"},
        {token::Degrees, token::Degrees, "cmdDeg"},
        {token::Radians, token::Radians, "cmdRad"},
        {token::Hyp, token::Hyp, "cmdHyp"},
        {token::Arc, token::Arc, "cmdArc"},
        {token::Factorial, token::Factorial, "nFac"},
        {token::Area, token::Area, "cmdArea"},
        {token::PythaOne, token::PythaOne, "cmdPythaOne"},
        {token::PythaPlus, token::PythaPlus, "cmdPythaPlus"},
        {token::Percent, token::Percent, "Percent"},
        {token::Reciprocal, token::Reciprocal, "Rever"},
        {token::Square, token::Square, "Squar"},
        {token::Cube, token::Cube, "Cubi"},
        {token::TenPower, token::TenPower, "exp10"},
        {token::EPower, token::EPower, "Expo"},
        {token::NatLog, token::NatLog, "NatLog"},
        {token::Log, token::Log, "Loga"},
        {token::SquareRoot, token::SquareRoot, "SqRt"},
        {token::CubeRoot, token::CubeRoot, "CuR"},
        {token::ParenCounter, token::ParenCounter, "txtKwal"},
        {token::FirstRecall, token::LastRecall, "MMMout"},
        {token::HypOn, token::HypOn, "cmdHyp2"},
        {token::ArcOn, token::ArcOn, "cmdArc2"},
        {token::StartValue, token::StartValue, ""},
        {token::FirstPaste, token::LastPaste, "cmdPaste"},
        {token::CircleDn, token::HistogramQuartic, ""},
    };
    codes.insert(codes.end(), std::begin(others), std::end(others));
    return codes;
}

const Recorded* recordedAs(int16_t code)
{
    static const std::vector<Recorded> codes = recordedCodes();
    for (const Recorded& r : codes)
        if (code >= r.first && code <= r.last)
            return &r;
    return nullptr;
}

// Codes below, between and above the recorded ones.
std::vector<int16_t> everyCode()
{
    std::vector<int16_t> codes = {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    for (int16_t c = -20; c <= 400; ++c)
        codes.push_back(c);
    return codes;
}

ui::Control* controlOf(calc::KavoCalc& k, const Key& key)
{
    for (ui::Control* c : k.controls())
        if (c->name() == key.control && c->index() == key.fromIndex)
            return c;
    return nullptr;
}

}  // namespace

TEST(KeyTable, EachRecordedCodeIsOneKeysAndNamesTheControlThatRecordsIt)
{
    int recorded = 0;
    for (const int16_t code : everyCode()) {
        int rows = 0;
        for (const Key& key : keyTable())
            rows += key.holds(code) ? 1 : 0;
        const Recorded* expected = recordedAs(code);
        const Key* key = keyOfCode(code);
        if (!expected) {
            EXPECT_EQ(rows, 0) << code;
            EXPECT_EQ(key, nullptr) << code;
            continue;
        }
        ++recorded;
        EXPECT_EQ(rows, 1) << code;
        ASSERT_NE(key, nullptr) << code;
        EXPECT_TRUE(key->holds(code)) << code;
        EXPECT_NE(key->replay, nullptr) << code;
        EXPECT_EQ(key->control, expected->control) << code;
        if (expected->index != Key::NoIndex) {
            EXPECT_EQ(key->fromIndex, expected->index) << code;
            EXPECT_EQ(key->toIndex, expected->index) << code;
        }
    }
    // 10 digits, 9 entry and clearing keys, 12 operators, the header's mark, 2 units and start value, T,
    // 6 trigonometric, D<>R, Hyp, Arc, Hyp2, Arc2, 13 one-operand keys and %, the counter, 33 memories,
    // 35 paste slots, 9 curves.
    EXPECT_EQ(recorded, 10 + 9 + 12 + 4 + 1 + 6 + 1 + 2 + 2 + 14 + 1 + 33 + 35 + 9);
}

// The keys with a control: in the first of these states where a click of the control records one
// of its codes, a second calculator in the same state replays that code instead, and the two end
// alike, every field of the engine and the messages shown; a paste, which the click also keeps
// and records, alike in what it shows. CA and "=" end the log, and Hyp2 and Arc2 record nothing
// of their own: their click and their code are compared in the first state.
TEST(KeyTable, ACodeReplayedDoesWhatTheClickOfItsControlDid)
{
    struct State {
        const char* clipboard;
        const char* keys;
    };
    const State states[] = {
        {"", "2 + 0.5"},     {"", "2 X"},
        {"", "( 2 + 3"},     {"", "Rad 2 + 0.5"},
        {"", "0.5 M+1 2 +"}, {"", "Eqn Y=f(T) 2 +"},
        {"1.5", "Paste +"},
    };
    const auto prepare = [](calctest::Session& s, const State& state) {
        s.d.clipboard.text = state.clipboard;
        s.press(state.keys, calctest::Reach::Keyboard);
    };
    const auto endsOrRecordsNone = [](const Key& key) {
        return key.kind == KeyKind::ClearAll || key.kind == KeyKind::HypOn || key.kind == KeyKind::ArcOn ||
               key.first == token::Equals;
    };
    for (const Key& key : keyTable()) {
        if (key.control.empty() || key.first == Key::NoCode)
            continue;
        const std::string name = std::string(key.control) + "(" + std::to_string(key.fromIndex) + ")";
        bool compared = false;
        for (const State& state : states) {
            calctest::Session clicked;
            prepare(clicked, state);
            ui::Control* control = controlOf(clicked.k(), key);
            ASSERT_NE(control, nullptr) << name;
            const std::vector<int16_t> before = clicked.log();
            control->onClick();
            const std::vector<int16_t> after = clicked.log();
            int16_t code = key.first;
            if (!endsOrRecordsNone(key)) {
                if (after.size() != before.size() + 1 || !std::equal(before.begin(), before.end(), after.begin()) ||
                    !key.holds(after.back()))
                    continue;
                code = after.back();
            }
            calctest::Session replayed;
            prepare(replayed, state);
            replayed.k().act([&](calc::KeyEngine& e) { e.runCode(code); });
            if (key.kind == KeyKind::Paste) {
                EXPECT_EQ(replayed.formula(), clicked.formula()) << name;
            } else {
                calctest::state(replayed.k().engine).DispatchToken = clicked.k().engine.state().DispatchToken;
                EXPECT_TRUE(replayed.k().engine == clicked.k().engine) << name << " in " << state.keys;
            }
            EXPECT_EQ(replayed.messages(), clicked.messages()) << name << " in " << state.keys;
            EXPECT_EQ(replayed.display(), clicked.display()) << name << " in " << state.keys;
            compared = true;
            break;
        }
        EXPECT_TRUE(compared) << name << " records none of its codes in any state";
    }
}

// The codes no control records: the log's header, which every replay runs, and the curves of the
// gallery, each its own function of T.
TEST(KeyTable, TheCurvesCodesReplayTheirOwnFunctions)
{
    const double x = 0.5;
    const double root2Pi = std::sqrt(2 * std::acos(-1.0));
    const auto gauss = [&](double s) { return std::exp(-x * x / (2 * s * s)) / root2Pi / s; };
    const struct {
        int16_t code;
        double value;
    } curves[] = {
        {token::CircleDn, -std::sqrt(1 - x * x)},
        {token::CircleUp, std::sqrt(1 - x * x)},
        {token::XTimesGaussian, x * std::exp(-x * x)},
        {token::Rayleigh, x * std::exp(-x * x / 2)},
        {token::Gauss1, gauss(1)},
        {token::Gauss2, gauss(2)},
        {token::Gauss3, gauss(3)},
        {token::Gauss5, gauss(5)},
        // (2x⁴ - 3x³ + x² + 4x) / 2: a leading coefficient of 2 halves the curve.
        {token::HistogramQuartic, (2 * x * x * x * x - 3 * x * x * x + x * x + 4 * x) / 2},
    };
    calctest::Session s;
    calc::KavoCalc& k = s.k();
    const calc::Quartic quartic = {2.0, 2.0, -3.0, 1.0, 4.0, 0.0};
    constexpr int Row = 7;
    for (const auto& c : curves) {
        calctest::saveRow(k, Row, {token::StartMark, token::Radians, token::StartValue, token::T, c.code, token::Equals});
        const std::optional<double> value = k.engine.evaluate(Row, x, quartic);
        ASSERT_TRUE(value.has_value()) << c.code;
        EXPECT_NEAR(*value, c.value, 1e-14 * std::abs(c.value)) << c.code;
    }
}

// A code that no key records fails the replay that meets it, as a key refused there does: the
// formula has no value, rather than the value of its other keys, whether replayed or translated.
TEST(KeyTable, ACodeNoKeyRecordsIsRefusedByTheReplay)
{
    calctest::Session s;
    calc::KavoCalc& k = s.k();
    constexpr int Row = 7;
    const std::vector<int16_t> twoPlusT = {token::StartMark, token::Degrees, token::StartValue, 2, token::FirstOperator,
                                           token::T, token::Equals};
    calctest::saveRow(k, Row, twoPlusT);
    ASSERT_EQ(k.engine.evaluate(Row, 3, k.aids.QuarticCoef), 5);
    int refused = 0;
    for (const int16_t code : everyCode()) {
        if (keyOfCode(code))
            continue;
        std::vector<int16_t> codes = twoPlusT;
        codes.insert(codes.begin() + 4, code);
        calctest::saveRow(k, Row, codes);
        EXPECT_EQ(k.engine.evaluate(Row, 3, k.aids.QuarticCoef), std::nullopt) << code;
        EXPECT_EQ(k.evaluate(Row, 3), std::nullopt) << code;  // by the formula's translation
        s.replaySilently(codes);
        EXPECT_TRUE(k.engine.state().EvalError) << code;
        ++refused;
    }
    EXPECT_GT(refused, 0);
}
