// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/solver/domain_table.h"

#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

#include "calc/engine/kavocalc_state.h"
#include "calc/numbers.h"
#include "calc/operators.h"

namespace calc::domain {

namespace {

constexpr int16_t operatorKey(int index) { return static_cast<int16_t>(token::FirstOperator + index); }
constexpr int16_t Minus = operatorKey(op::Minus);
constexpr int16_t Divide = operatorKey(op::Divide);
constexpr int16_t Power = operatorKey(op::Power);
constexpr int16_t LogXY = operatorKey(op::LogXY);
constexpr int16_t Root = operatorKey(op::Root);

bool isTrig(int16_t c) { return c >= token::Tan && c <= token::Csc; }
// The keys that may stand between a trigonometric key and its argument.
bool isModifier(int16_t c)
{
    return (c >= token::Degrees && c <= token::Arc) || c == token::HypOn || c == token::ArcOn;
}
bool isCloseParen(int16_t c) { return c == token::CloseParen; }
bool isTermEnd(int16_t c) { return c >= token::FirstOperator && c <= Divide; }  // + - = X /

const double PowerProbes[] = {1, 3.1, 5.2, 7.3, 9.4, 11.5};
const double BracketRootProbes[] = {3, 5, 7, 9, 11, 13};
const double BaseProbes[] = {-13, -8.3, -3.6, 1.1, 5.8, 10.5, 15.2, 19.9};

// Limits on a·T of the trigonometric rows, and the nearness to ±1 of the inverse hyperbolic tangent.
constexpr double TrigLimit = 1e4;
constexpr double HypLimit = 1e6;
constexpr double Eps13 = 1e-13;

}  // namespace

void Table::clear()
{
    for (auto& row : cells_)
        row = {0, -Far, Far, Far, Far, Far};
}

double Table::operator()(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return column == col::Flag ? 0 : column == col::Low ? -Far : Far;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool Table::write(int row, const Constraint& c)
{
    if (row < 1 || row >= Rows)
        return false;
    cells_[static_cast<size_t>(row)] = {Written, c.low, c.high, c.point, c.from, c.to};
    return true;
}

bool Table::merge()
{
    auto& whole = cells_[0];
    for (size_t k = 1; k < Rows; ++k) {
        auto& r = cells_[k];
        if (r[col::Flag] < 1)
            continue;
        whole[col::Flag] = Written;
        if (r[col::Low] > r[col::High])
            std::swap(r[col::Low], r[col::High]);
        if (r[col::Low] > whole[col::Low])
            whole[col::Low] = r[col::Low];
        if (r[col::High] < whole[col::High])
            whole[col::High] = r[col::High];
    }
    const bool crossed = whole[col::Low] > whole[col::High];
    for (size_t k = FirstIntervalRow; k < Rows; ++k) {
        auto& r = cells_[k];
        if (r[col::Flag] < 1)
            continue;
        whole[col::Flag] = Written;
        if (r[col::From] > r[col::To])
            std::swap(r[col::From], r[col::To]);
    }
    return crossed;
}

bool Table::preset(double demoNumber)
{
    static const struct {
        double demo, low, high;
    } presets[] = {
        {37, -1, 1},   // the halves of the unit circle
        {38, -11, 11}, // five times the normal density
        {39, 0, 100},  // 5·T·e^(-T²/2)
        {40, 0, 100},  // 5·T·e^(-T²)
        {41, -2, 2},   // the histogram mode's quartic
    };
    for (const auto& p : presets) {
        if (p.demo != demoNumber)
            continue;
        // Rows left by an earlier formula would put its poles on the curve.
        clear();
        cells_[0][col::Flag] = Written;
        cells_[0][col::Low] = p.low;
        cells_[0][col::High] = p.high;
        return true;
    }
    return false;
}

Analysis::Analysis(Table& table, std::vector<int16_t> codes, Replays replays, double big13, double eps11)
    : table_(table), codes_(std::move(codes)), replays_(std::move(replays)), big13_(big13), eps11_(eps11),
      last_(static_cast<int>(codes_.size()) - 1)
{
}

bool Analysis::run()
{
    table_.clear();
    scanDivisionsAndLogs();
    scanPowersAndRoots();
    scanTrigKeys();
    return table_.merge();
}

int16_t Analysis::code(int p) const
{
    return p >= 0 && p <= last_ ? codes_[static_cast<size_t>(p)] : int16_t{-1};
}

int Analysis::next(int from, bool (*isStop)(int16_t)) const
{
    for (int p = from; p <= last_; ++p)
        if (isStop(code(p)))
            return p;
    return last_ + 1;
}

void Analysis::line(double a, double b, double probe)
{
    ArgLinear = true;
    ArgSlope = a;
    ArgAtZero = b;
    ArgProbeT = probe;
}

int Analysis::walkTo(int from, int step, int16_t bracket)
{
    ArgProbeT = 0;
    for (ArgScanPos = from; ArgScanPos >= 0 && ArgScanPos < last_; ArgScanPos += step) {
        const int16_t c = code(ArgScanPos);
        if (c == bracket)
            return ArgScanPos;
        if (c == token::T) {
            ArgLinear = true;
            ArgProbeT = code(ArgScanPos - 1) == Minus ? -1 : 1;
            if (code(ArgScanPos + 1) == token::Sign)
                ArgProbeT = -ArgProbeT;
        }
    }
    // A bracket that never closes bounds nothing.
    ArgLinear = false;
    return -1;
}

void Analysis::reduceBracket(int open, int close)
{
    ArgSkip = open + 1;  // where the argument's replay starts
    ArgAtZero = replays_.span(ArgSkip, close - 1, 0, true);
    ArgSlope = (replays_.span(ArgSkip, close - 1, ArgProbeT, true) - ArgAtZero) / ArgProbeT;
    // A value beyond the doubles gives no line.
    if (!std::isfinite(ArgAtZero) || !std::isfinite(ArgSlope))
        ArgLinear = false;
}

void Analysis::argumentBefore()
{
    ArgLinear = false;
    int q = DomScanPos;
    ArgSkip = 0;
    if (isTrig(code(q))) {
        while (ArgSkip < 4 && isModifier(code(q - 1))) {
            --q;
            ++ArgSkip;
        }
    }
    if (code(q - 1) == token::T) {
        line(1, 0, 1);
    } else if (code(q - 1) == token::Sign && code(q - 2) == token::T) {
        line(-1, 0, -1);
    } else if (code(q - 1) == token::CloseParen) {
        const int open = walkTo(q - 2, -1, token::OpenParen);
        if (open >= 0 && ArgProbeT != 0)
            reduceBracket(open, q - 1);
        else if (open >= 0)
            ArgSlope = 0;
    }
    if (ArgSlope == 0)
        ArgSlope = 1;
}

void Analysis::argumentAfter()
{
    ArgLinear = false;
    const int p = DomScanPos;
    if (code(p + 1) == token::T) {
        if (code(p + 2) == token::Sign)
            line(-1, 0, -1);
        else
            line(1, 0, 1);
    } else if (code(p + 1) == token::OpenParen) {
        const int close = walkTo(p + 1, 1, token::CloseParen);
        if (close >= 0 && ArgProbeT != 0)
            reduceBracket(p + 1, close);
    }
    if (ArgSlope == 0)
        ArgSlope = 1;
}

void Analysis::ray(double s, double far)
{
    if (ArgSlope > 0) {
        DomLow = at(s);
        DomHigh = far / ArgSlope;
    } else {
        DomLow = far / ArgSlope;
        DomHigh = at(s);
    }
}

void Analysis::between(double lo, double hi)
{
    DomLow = ArgSlope > 0 ? at(lo) : at(hi);
    DomHigh = ArgSlope > 0 ? at(hi) : at(lo);
}

void Analysis::wide(double limit)
{
    DomLow = -limit / ArgSlope;
    DomHigh = limit / ArgSlope;
}

void Analysis::writeRow(double point, double from, double to)
{
    table_.write(DomRow, {DomLow, DomHigh, point, from, to});
    ++DomRow;
}

void Analysis::scanDivisionsAndLogs()
{
    enum class Kind { Pole, Radicand, LogBase, LogArgument };
    static const struct {
        int first, last;
        int16_t key, otherKey;
        bool rear;  // the argument follows the key
        Kind kind;
    } kinds[] = {
        {10, 14, Divide, Divide, true, Kind::Pole},
        {15, 19, token::Reciprocal, token::Reciprocal, false, Kind::Pole},
        {20, 24, token::SquareRoot, token::SquareRoot, false, Kind::Radicand},
        {25, 29, LogXY, LogXY, false, Kind::LogBase},
        {30, 34, LogXY, LogXY, true, Kind::LogArgument},
        {35, 44, token::NatLog, token::Log, false, Kind::LogArgument},
    };
    for (const auto& k : kinds) {
        DomRow = k.first;
        for (int p = 2; p < last_ && DomRow <= k.last; ++p) {
            if (code(p) != k.key && code(p) != k.otherKey)
                continue;
            DomScanPos = p;
            if (k.rear)
                argumentAfter();
            else
                argumentBefore();
            if (!ArgLinear)
                continue;
            switch (k.kind) {
            case Kind::Pole:
                wide(big13_);
                writeRow(at(0));
                break;
            case Kind::Radicand:
                ray(0, big13_);
                writeRow();
                break;
            case Kind::LogBase:  // the base must be positive and not 1
                ray(eps11_, big13_);
                writeRow(at(1));
                break;
            case Kind::LogArgument:
                ray(eps11_, big13_);
                writeRow();
                break;
            }
        }
    }
}

void Analysis::scanPowersAndRoots()
{
    // The exponent of a power, or the index of a root, as it follows the key.
    const auto followingSpan = [&](int p) {
        return code(p + 1) == token::OpenParen ? std::pair{p + 2, next(p + 2, isCloseParen) - 1}
                                               : std::pair{p + 1, next(p + 1, isTermEnd) - 1};
    };

    // A base that may be negative takes an exponent or a root index that is not always whole.
    DomRow = 50;
    for (int p = 2; p < last_ && DomRow <= 54; ++p) {
        if (code(p) != Power)
            continue;
        const auto [first, last] = followingSpan(p);
        bool containsT = false;
        for (int i = first; i <= last; ++i)
            containsT = containsT || code(i) == token::T;
        bool notWhole = false;
        for (ArgScanPos = 0; ArgScanPos < static_cast<int>(std::size(PowerProbes)) && !notWhole; ++ArgScanPos)
            notWhole = !isWhole(replays_.span(first, last, PowerProbes[ArgScanPos], true));
        if (!notWhole)
            continue;
        DomScanPos = p;
        argumentBefore();
        if (!ArgLinear)
            continue;
        // With T in the exponent the base grows no further than 100.
        ray(0, containsT ? 100 : big13_);
        writeRow();
    }

    DomRow = 55;
    for (int p = 2; p < last_ && DomRow <= 59; ++p) {
        if (code(p) != Root)
            continue;
        const auto [first, last] = followingSpan(p);
        const bool bracket = code(p + 1) == token::OpenParen;
        bool notWhole = false;
        for (ArgScanPos = 0; ArgScanPos < static_cast<int>(std::size(PowerProbes)) && !notWhole; ++ArgScanPos) {
            const double y = replays_.span(first, last, bracket ? BracketRootProbes[ArgScanPos] : PowerProbes[ArgScanPos], true);
            notWhole = y != 0 && !isWhole(1 / y);
        }
        if (!notWhole)
            continue;
        DomScanPos = p;
        argumentBefore();
        if (!ArgLinear)
            continue;
        ray(0, big13_);
        writeRow();
    }

    // A base that can be negative limits the exponent or the root index.
    for (const auto& [key, first, lastRow, start] :
         {std::tuple{Power, 60, 64, 0.0}, std::tuple{Root, 65, 69, eps11_}}) {
        DomRow = first;
        for (int p = 2; p < last_ && DomRow <= lastRow; ++p) {
            if (code(p) != key)
                continue;
            bool negative = false;
            for (ArgScanPos = 0; ArgScanPos < static_cast<int>(std::size(BaseProbes)) && !negative; ++ArgScanPos)
                negative = replays_.span(0, p - 1, BaseProbes[ArgScanPos], false) < 0;
            if (!negative)
                continue;
            DomScanPos = p;
            argumentAfter();
            if (!ArgLinear)
                continue;
            ray(start, 100);
            writeRow();
        }
    }
}

void Analysis::scanTrigKeys()
{
    DomRow = 80;
    for (int p = 3; p < last_; ++p) {
        if (!isTrig(code(p)))
            continue;
        DomScanPos = p;
        scanTrigKey(replays_.modesBefore(p));
        if (DomRow > 96)
            break;
    }
}

void Analysis::scanTrigKey(const TrigModes& modes)
{
    const int16_t key = code(DomScanPos);
    const bool tanSec = key == token::Tan || key == token::Sec;
    const bool ctnCsc = key == token::Cot || key == token::Csc;
    const bool sinCos = key == token::Sin || key == token::Cos;
    int rows = 0;
    if (!modes.hyp && !modes.arc)
        rows = tanSec || ctnCsc ? 6 : 0;
    else if (!modes.hyp)
        rows = key == token::Tan ? 0 : 1;
    else if (!modes.arc)
        rows = ctnCsc ? 1 : 0;
    else
        rows = key == token::Sin ? 0 : 1;
    // A key whose rows would pass the table's last row is left out.
    if (rows == 0 || DomRow + rows > Rows)
        return;
    argumentBefore();
    if (!ArgLinear)
        return;

    if (rows == 6) {
        // Where the argument has a pole, in degrees or in quarters of π.
        static const double tanSecPoles[2][6] = {{90, -90, 270, -270, 450, -450}, {2, -2, 6, -6, 10, -10}};
        static const double ctnCscPoles[2][6] = {{0, 0, 180, -180, 360, -360}, {0, 0, 4, -4, 8, -8}};
        const double quarter = std::atan(1.0);
        const auto& poles = (tanSec ? tanSecPoles : ctnCscPoles)[modes.degrees ? 0 : 1];
        wide(TrigLimit);
        for (double pole : poles)
            writeRow(at(modes.degrees ? pole : pole * quarter));
        return;
    }
    if (!modes.hyp) {
        if (sinCos) {
            between(-1, 1);
            writeRow();
        } else if (key == token::Cot) {
            wide(TrigLimit);
            writeRow(at(-eps11_));
        } else {  // sec, csc
            wide(TrigLimit);
            writeRow(Far, at(-1 + eps11_), at(1 - eps11_));
        }
        return;
    }
    if (!modes.arc || key == token::Csc) {  // cotangent and cosecant, and the inverse cosecant
        wide(HypLimit);
        writeRow(at(0));
        return;
    }
    switch (key) {
    case token::Cos: ray(1, big13_); writeRow(); break;
    case token::Tan: between(Eps13 - 1, 1 - Eps13); writeRow(); break;
    case token::Sec: between(Eps13, 1); writeRow(); break;
    default:  // the inverse cotangent
        wide(HypLimit);
        writeRow(Far, at(-1), at(1));
        break;
    }
}

}  // namespace calc::domain
