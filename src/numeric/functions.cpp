// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/functions.h"

#include <cmath>

#include "numeric/text.h"

namespace numeric {

namespace {

std::optional<int64_t> wholeHalfEven(double value, double lo, double hi)
{
    if (!std::isfinite(value))
        return std::nullopt;
    double f = std::floor(value);
    const double diff = value - f;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0))
        f += 1;
    if (f < lo || f > hi)
        return std::nullopt;
    return static_cast<int64_t>(f);
}

}  // namespace

double Round(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    DecimalDigits d = digitsOf(value, 15);
    roundHalfEven(d, places);
    return toDouble(d).value_or(value);
}

Decimal Round(const Decimal& value, int places)
{
    return value.roundHalfEven(places);
}

Decimal Int(const Decimal& value)
{
    return value.floor();
}

std::optional<int16_t> CInt(double value)
{
    auto v = wholeHalfEven(value, INT16_MIN, INT16_MAX);
    if (!v)
        return std::nullopt;
    return static_cast<int16_t>(*v);
}

std::optional<int32_t> CLng(double value)
{
    auto v = wholeHalfEven(value, INT32_MIN, INT32_MAX);
    if (!v)
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<double> Pmt(double rate, double nper, double pv, double fv, int type)
{
    if (nper == 0)
        return std::nullopt;
    const double growth = std::pow(1 + rate, nper);
    double payment;
    if (rate == 0 || growth == 1)
        payment = -(pv + fv) / nper;
    else
        payment = -(pv * growth + fv) * rate / ((1 + rate * (type != 0 ? 1 : 0)) * (growth - 1));
    if (!std::isfinite(payment))
        return std::nullopt;
    return payment;
}

}  // namespace numeric
