// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's own frame: its messages, the scroll bars it moves, and the evaluation of a saved
// formula in a copy of itself.
#include "calc/engine/key_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/functions/key_math.h"
#include "calc/palette.h"

namespace calc {

KeyEngine::KeyEngine()
{
    // Pasted values live as long as the program: saved formulas replay them after a reopening.
    PastePool.fill(FreePasteSlot);
}

void KeyEngine::message(const std::string& shown, bool inCalcu)
{
    if (EqnState == eqn::Silent || (EqnState == eqn::Calculating && !inCalcu))
        return;
    tell(shown);
}

void KeyEngine::tell(const std::string& shown, bool information)
{
    outcome.messages.push_back({shown, information, face.Readout.Caption(), face.lblFormula.Caption()});
}

void KeyEngine::scrollReview(int value)
{
    const int before = face.ScrForm.Value();
    face.ScrForm.setValue(value);
    if (face.ScrForm.Value() != before)
        ScrForm_Change();
}

bool KeyEngine::rowHoldsFormula(size_t r) const
{
    return r < EntryRows && EntryTable[r][column::LastCode].number() >= 3;
}

void KeyEngine::saveEqnState()
{
    const auto r = static_cast<size_t>(EntryIndex);
    EntryTable[r][column::EqnState] = EqnState;
    if (r == 0 && EntryTable[0][column::LastCode] == EntryTable[1][column::LastCode])
        EntryTable[1][column::EqnState] = EqnState;
    if (EqnState == eqn::Typing)
        scrollReview(0);
}

std::optional<double> KeyEngine::replayForValue(size_t row, double t, int16_t state)
{
    EqnState = state;
    Recording = false;
    EntryIndex = static_cast<int16_t>(row);
    EvalT = t;
    EvalError = false;
    replayRow();
    if (EvalError)
        return std::nullopt;
    return numberOf(face.Readout.Caption());
}

std::optional<double> KeyEngine::evaluate(size_t row, double t, const Quartic& quartic, Aftermath* after) const
{
    if (!rowHoldsFormula(row))
        return std::nullopt;
    KeyEngine scratch(*this);
    scratch.outcome = {};
    scratch.given.quartic = quartic;
    const std::optional<double> value = scratch.replayForValue(row, t, eqn::Silent);
    if (after) {
        after->cleared = scratch.outcome.cleared;
        after->domainErrors = scratch.DomainErrorCount - DomainErrorCount;
    }
    return value;
}

std::optional<double> KeyEngine::evaluateShown(size_t row, double t, int16_t state)
{
    if (!rowHoldsFormula(row))
        return std::nullopt;
    KeyEngine shown(*this);
    const std::optional<double> value = shown.replayForValue(row, t, state);
    // The replay's calculation is what the display shows now, with its keys and messages; the
    // user stays where they stood.
    shown.standWhere(*this, row);
    *this = std::move(shown);
    return value;
}

void KeyEngine::standWhere(const KeyEngine& user, size_t row)
{
    Order = user.Order;
    OrderCount = user.OrderCount;
    Recording = user.Recording;
    EntryStartValue[0] = user.EntryStartValue[0];
    EntryIndex = user.EntryIndex;
    EqnState = user.EqnState;
    InitialT = user.InitialT;
    EntryTable[row][column::EqnState] = user.EntryTable[row][column::EqnState];
    showKeySetting(user.keySetting());
    if (face.scrMem.Value() != user.face.scrMem.Value())
        scrollMemories(user.face.scrMem.Value());
    // A CA of the replay's own ends no solve of the user's.
    outcome.cleared = user.outcome.cleared;
}

std::optional<double> KeyEngine::workingT(const std::vector<int16_t>& codes, std::optional<double> first) const
{
    // Values of T of either sign and of several sizes, clear of the poles of the circular
    // functions in degrees and radians.
    static constexpr double Tried[] = {1, 2, 0.5, 3.1, 10.3, 0.1, 101.7, 1234.5, 1e6 + 0.3,
                                       -1, -2, -0.5, -3.1, -10.3, -0.1, -101.7, -1234.5, -1e6 - 0.3};
    const size_t n = std::min(codes.size(), static_cast<size_t>(LogSlots - column::Log));
    if (n < 4)
        return std::nullopt;
    KeyEngine trial(*this);
    auto& row = trial.EntryTable[WorkingRow];
    for (size_t i = 0; i < n; ++i)
        row[column::Log + i] = codes[i];
    row[column::LastCode] = static_cast<int>(n) - 1;
    trial.EntryStartValue[WorkingRow] = EntryStartValue[0];
    if (first && trial.evaluate(WorkingRow, *first, given.quartic))
        return first;
    for (double t : Tried)
        if (trial.evaluate(WorkingRow, t, given.quartic))
            return t;
    return std::nullopt;
}

std::optional<double> curveValue(int16_t code, double x, double piValue, const std::array<Variant, 6>& quartic)
{
    const auto gauss = [&](double deviation) {
        return std::exp((x * -x) / (2 * deviation * deviation)) / *keymath::squareRoot(2 * piValue) / deviation;
    };
    double y = 0;
    switch (code) {
    case token::CircleDn:
    case token::CircleUp: {
        const auto r = keymath::squareRoot(1 - x * x);
        if (!r)
            return std::nullopt;
        y = code == token::CircleDn ? -*r : *r;
        break;
    }
    case token::XTimesGaussian: y = x * std::exp(x * -x); break;
    case token::Rayleigh: y = x * std::exp((x * -x) / 2); break;
    case token::Gauss1: y = gauss(1); break;
    case token::Gauss2: y = gauss(2); break;
    case token::Gauss3: y = gauss(3); break;
    // The density of deviation 5: its exponent is that deviation's, so is its divisor.
    case token::Gauss5: y = gauss(5); break;
    case token::HistogramQuartic: {
        const double a4 = quartic[1].number();
        if (quartic[1].isEmpty() || a4 == 0)
            return std::nullopt;
        const double p = a4 * std::pow(x, 4) + quartic[2].number() * std::pow(x, 3) + quartic[3].number() * x * x +
                         quartic[4].number() * x;
        // Brings the leading coefficient near 1 in size.
        const double s = std::abs(a4);
        const double whole = std::floor(s);
        const double inverseRoot = std::floor(1 / *keymath::squareRoot(s));
        y = whole > 1 ? p / whole : inverseRoot > 2 ? p * inverseRoot : p;
        break;
    }
    default: return std::nullopt;
    }
    // An overflow shows no "inf": the point is outside what the curve can show.
    if (!std::isfinite(y))
        return std::nullopt;
    return y;
}

void KeyEngine::demonstrationFunction(int16_t code)
{
    // The histogram mode's curve without its quartic leaves the display as it is.
    if (code == token::HistogramQuartic && (given.quartic[1].isEmpty() || given.quartic[1].number() == 0))
        return;
    const double x = ReadoutValue();
    if (const auto y = curveValue(code, x, PiValue, given.quartic)) {
        Variant shown = *y;
        showNumber(face.Readout, shown);
        return;
    }
    if (code == token::CircleDn || code == token::CircleUp) {
        // Outside the circle: the root's refusal, and the negation of its empty value.
        refuseSquareRoot();
        setReadout(code == token::CircleDn ? "0" : "");
    } else {
        EvalError = true;
    }
}

}  // namespace calc
