// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/engine/key_table.h"

#include <algorithm>
#include <array>

#include "calc/engine/key_engine.h"
#include "calc/key_codes.h"

namespace calc {

namespace {

using Action = void (KeyEngine::*)();

template <Action action>
void clicked(KeyEngine& e, int)
{
    (e.*action)();
}

template <Action action>
void replayed(KeyEngine& e, int16_t)
{
    (e.*action)();
}

// A key whose click and replay are the same action.
template <Action action>
constexpr Key key(KeyKind kind, int16_t code, std::string_view control, std::string_view typed = {})
{
    return {kind, code, code, control, Key::NoIndex, Key::NoIndex, typed, clicked<action>, replayed<action>};
}

// A key that records no code.
template <Action action>
constexpr Key unrecorded(std::string_view control, std::string_view typed = {})
{
    return {KeyKind::Unrecorded, Key::NoCode, Key::NoCode, control, Key::NoIndex, Key::NoIndex, typed, clicked<action>};
}

constexpr Key digit(int16_t d, std::string_view typed)
{
    return {KeyKind::Digit,
            d,
            d,
            "Number",
            d,
            d,
            typed,
            [](KeyEngine& e, int index) { e.Number_Click(index); },
            [](KeyEngine& e, int16_t code) { e.Number_Click(code); }};
}

// An operator: its click is the window's, which solves where "=" asks it to.
constexpr Key operatorKey(int index, std::string_view typed = {})
{
    const auto code = static_cast<int16_t>(token::FirstOperator + index);
    return {KeyKind::Operator,
            code,
            code,
            "Operator",
            index,
            index,
            typed,
            nullptr,
            [](KeyEngine& e, int16_t c) { e.Operator_Click(c - token::FirstOperator); }};
}

// The memory rows' keys, Index 1 to 4 each.
constexpr int FirstRow = 1, LastRow = 4;

constexpr Key Keys[] = {
    digit(0, "0"),
    digit(1, "1"),
    digit(2, "2"),
    digit(3, "3"),
    digit(4, "4"),
    digit(5, "5"),
    digit(6, "6"),
    digit(7, "7"),
    digit(8, "8"),
    digit(9, "9"),
    key<&KeyEngine::cmdDeci_Click>(KeyKind::Point, token::Point, "cmdDeci", "."),
    key<&KeyEngine::Sign_Click>(KeyKind::Sign, token::Sign, "Sign", "Ss"),
    key<&KeyEngine::Pipi_Click>(KeyKind::Pi, token::Pi, "Pipi", "Pp"),
    key<&KeyEngine::cmdDelete_Click>(KeyKind::Delete, token::Delete, "cmdDelete"),
    key<&KeyEngine::cmdExp_Click>(KeyKind::Exponent, token::Exp, "cmdExp"),
    key<&KeyEngine::CancelEntry_Click>(KeyKind::ClearEntry, token::ClearEntry, "CancelEntry"),
    key<&KeyEngine::Cancel_Click>(KeyKind::ClearAll, token::CancelAll, "Cancel", "CcNn"),
    key<&KeyEngine::cmdOpenP_Click>(KeyKind::OpenParen, token::OpenParen, "cmdOpenP", "("),
    key<&KeyEngine::cmdCloseP_Click>(KeyKind::CloseParen, token::CloseParen, "cmdCloseP", ")"),
    operatorKey(0, "+"),
    operatorKey(1, "-"),
    operatorKey(2, "=\r"),  // Return too
    operatorKey(3, "*Xx"),
    operatorKey(4, "/"),
    operatorKey(5),
    operatorKey(6),
    operatorKey(7, "^"),
    operatorKey(8),
    operatorKey(9),
    operatorKey(10),
    operatorKey(11),
    {KeyKind::Header, token::StartMark, token::StartMark, {}, Key::NoIndex, Key::NoIndex, {}, nullptr,
     [](KeyEngine&, int16_t) {}},
    key<&KeyEngine::cmdT_Click>(KeyKind::T, token::T, "cmdT"),
    key<&KeyEngine::Ttan_Click>(KeyKind::Trig, token::Tan, "Ttan"),
    key<&KeyEngine::Ccos_Click>(KeyKind::Trig, token::Cos, "Ccos"),
    key<&KeyEngine::SSin_Click>(KeyKind::Trig, token::Sin, "SSin"),
    key<&KeyEngine::Cotan_Click>(KeyKind::Trig, token::Cot, "Cotan"),
    key<&KeyEngine::Secant_Click>(KeyKind::Trig, token::Sec, "Secant"),
    key<&KeyEngine::Cosec_Click>(KeyKind::Trig, token::Csc, "Cosec"),
    key<&KeyEngine::cmdRaDeg_Click>(KeyKind::ConvertAngle, token::RaDeg, "cmdRaDeg"),
    key<&KeyEngine::cmdDeg_Click>(KeyKind::Degrees, token::Degrees, "cmdDeg"),
    key<&KeyEngine::cmdRad_Click>(KeyKind::Radians, token::Radians, "cmdRad"),
    key<&KeyEngine::cmdHyp_Click>(KeyKind::Hyp, token::Hyp, "cmdHyp"),
    key<&KeyEngine::cmdArc_Click>(KeyKind::Arc, token::Arc, "cmdArc"),
    key<&KeyEngine::nFac_Click>(KeyKind::Function, token::Factorial, "nFac", "!"),
    key<&KeyEngine::cmdArea_Click>(KeyKind::Function, token::Area, "cmdArea"),
    key<&KeyEngine::cmdPythaOne_Click>(KeyKind::Function, token::PythaOne, "cmdPythaOne"),
    key<&KeyEngine::cmdPythaPlus_Click>(KeyKind::Function, token::PythaPlus, "cmdPythaPlus"),
    key<&KeyEngine::Percent_Click>(KeyKind::Percent, token::Percent, "Percent", "%"),
    key<&KeyEngine::Rever_Click>(KeyKind::Function, token::Reciprocal, "Rever"),
    key<&KeyEngine::Squar_Click>(KeyKind::Function, token::Square, "Squar"),
    key<&KeyEngine::Cubi_Click>(KeyKind::Function, token::Cube, "Cubi"),
    key<&KeyEngine::exp10_Click>(KeyKind::Function, token::TenPower, "exp10"),
    key<&KeyEngine::Expo_Click>(KeyKind::Function, token::EPower, "Expo"),
    key<&KeyEngine::NatLog_Click>(KeyKind::Function, token::NatLog, "NatLog"),
    key<&KeyEngine::Loga_Click>(KeyKind::Function, token::Log, "Loga"),
    key<&KeyEngine::SqRt_Click>(KeyKind::Function, token::SquareRoot, "SqRt"),
    key<&KeyEngine::CuR_Click>(KeyKind::Function, token::CubeRoot, "CuR"),
    // The counter's click is the window's: it takes the focus to "(" when it opened a level.
    {KeyKind::ParenCounter, token::ParenCounter, token::ParenCounter, "txtKwal", Key::NoIndex, Key::NoIndex, {},
     nullptr, [](KeyEngine& e, int16_t) { e.txtKwal_Click(); }},
    // A recall records the memory it showed, which the row's Index and the list's position chose.
    {KeyKind::Recall, token::FirstRecall, token::LastRecall, "MMMout", FirstRow, LastRow, {},
     [](KeyEngine& e, int index) { e.MMMout_Click(index); },
     [](KeyEngine& e, int16_t code) { e.recallMemory(code - token::FirstRecall + 1); }},
    key<&KeyEngine::cmdHyp2_Click>(KeyKind::HypOn, token::HypOn, "cmdHyp2"),
    key<&KeyEngine::cmdArc2_Click>(KeyKind::ArcOn, token::ArcOn, "cmdArc2"),
    {KeyKind::StartValue, token::StartValue, token::StartValue, {}, Key::NoIndex, Key::NoIndex, {}, nullptr,
     [](KeyEngine& e, int16_t) { e.showStartValue(); }},
    // The paste's click is the window's, which reads the clipboard; its code names the slot.
    {KeyKind::Paste, token::FirstPaste, token::LastPaste, "cmdPaste", Key::NoIndex, Key::NoIndex, "\x16", nullptr,
     [](KeyEngine& e, int16_t) { e.recallPasted(); }},
    {KeyKind::Curve, token::CircleDn, token::HistogramQuartic, {}, Key::NoIndex, Key::NoIndex, {}, nullptr,
     [](KeyEngine& e, int16_t code) { e.demonstrationFunction(code); }},

    unrecorded<&KeyEngine::cmdBack_Click>("cmdBack", "\bBbDd"),
    // Copy's click is the window's, which fills the clipboard.
    {KeyKind::Unrecorded, Key::NoCode, Key::NoCode, "cmdCopy", Key::NoIndex, Key::NoIndex, "\x03"},
    unrecorded<&KeyEngine::cmdFract_Click>("cmdFract"),
    unrecorded<&KeyEngine::cmdOctal_Click>("cmdOctal"),
    unrecorded<&KeyEngine::lblRead2_Click>("lblRead2"),
    {KeyKind::Unrecorded, Key::NoCode, Key::NoCode, "MMMin", FirstRow, LastRow, {},
     [](KeyEngine& e, int index) { e.MMMin_Click(index); }},
    {KeyKind::Unrecorded, Key::NoCode, Key::NoCode, "MMMsub", FirstRow, LastRow, {},
     [](KeyEngine& e, int index) { e.MMMsub_Click(index); }},
};

constexpr int16_t HighestCode = std::ranges::max(Keys, {}, &Key::last).last;

// Each code's row, checked as the table is built: a code held by two rows, a key that nothing
// presses or a character bound twice does not compile. (That each code has its replay, a test
// checks: the compiler does not compare a function's address here.)
constexpr auto RowOfCode = [] {
    std::array<int16_t, HighestCode + 1> rows{};
    rows.fill(-1);
    std::array<bool, 128> typed{};
    for (size_t r = 0; r < std::size(Keys); ++r) {
        const Key& k = Keys[r];
        if ((k.first == Key::NoCode) != (k.last == Key::NoCode) || k.first > k.last ||
            (k.first == Key::NoCode) != (k.kind == KeyKind::Unrecorded))
            throw "a key replays exactly the codes it records";
        if (k.control.empty() && (!k.typed.empty() || k.first == Key::NoCode))
            throw "a key without a control is a code that only a replay runs";
        if ((!k.typed.empty() || computes(k.kind)) && k.fromIndex != k.toIndex)
            throw "a character presses one control";
        if (computes(k.kind) && k.first != k.last)
            throw "a key that computes has one code, which its guard checks";
        for (char c : k.typed) {
            if (c < 0 || typed[static_cast<size_t>(c)])
                throw "a character presses one key";
            typed[static_cast<size_t>(c)] = true;
        }
        for (int c = k.first; k.first != Key::NoCode && c <= k.last; ++c) {
            if (rows[static_cast<size_t>(c)] != -1)
                throw "a code is one key's";
            rows[static_cast<size_t>(c)] = static_cast<int16_t>(r);
        }
    }
    return rows;
}();

}  // namespace

std::span<const Key> keyTable() { return Keys; }

const Key* keyOfCode(int16_t code)
{
    if (code < 0 || code > HighestCode)
        return nullptr;
    const int16_t row = RowOfCode[static_cast<size_t>(code)];
    return row < 0 ? nullptr : &Keys[row];
}

}  // namespace calc
