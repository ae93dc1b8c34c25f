// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/arithmetic.h"

#include <cmath>

#include "numeric/decimal.h"
#include "numeric/functions.h"

namespace finance {

using numeric::Decimal;
using numeric::Variant;

bool withinDecimal(const Variant& a)
{
    return a.type() == Variant::Type::Decimal || Decimal::fromDouble(a.number()).ok();
}

namespace {

template <class DecimalOp, class DoubleOp>
Variant mixed(const Variant& a, double b, DecimalOp decimalOp, DoubleOp doubleOp)
{
    if (a.type() == Variant::Type::Decimal) {
        const Decimal other = Decimal::fromDouble(b);
        if (other.ok()) {
            const Decimal result = decimalOp(*a.toDecimal(), other);
            if (result.ok())
                return result;
        }
    }
    return doubleOp(a.number(), b);
}

// Two fields: a decimal on either side makes the sum a decimal.
template <class DecimalOp, class DoubleOp>
Variant mixed(const Variant& a, const Variant& b, DecimalOp decimalOp, DoubleOp doubleOp)
{
    if (b.type() != Variant::Type::Decimal)
        return mixed(a, b.number(), decimalOp, doubleOp);
    const Decimal x = a.type() == Variant::Type::Decimal ? *a.toDecimal() : Decimal::fromDouble(a.number());
    if (x.ok()) {
        const Decimal result = decimalOp(x, *b.toDecimal());
        if (result.ok())
            return result;
    }
    return doubleOp(a.number(), b.number());
}

}  // namespace

Variant times(const Variant& a, double b)
{
    return mixed(a, b, [](const Decimal& x, const Decimal& y) { return x * y; },
                 [](double x, double y) { return x * y; });
}

Variant dividedBy(const Variant& a, double b)
{
    return mixed(a, b, [](const Decimal& x, const Decimal& y) { return x / y; },
                 [](double x, double y) { return x / y; });
}

Variant plus(const Variant& a, double b)
{
    return mixed(a, b, [](const Decimal& x, const Decimal& y) { return x + y; },
                 [](double x, double y) { return x + y; });
}

Variant plus(const Variant& a, const Variant& b)
{
    return mixed(a, b, [](const Decimal& x, const Decimal& y) { return x + y; },
                 [](double x, double y) { return x + y; });
}

Variant minus(const Variant& a, const Variant& b)
{
    return mixed(a, b, [](const Decimal& x, const Decimal& y) { return x - y; },
                 [](double x, double y) { return x - y; });
}

Variant wholePart(const Variant& a)
{
    if (a.type() == Variant::Type::Decimal)
        return numeric::Int(*a.toDecimal());
    return numeric::Int(a.number());
}

std::optional<numeric::DecimalDigits> shownDigits(const Variant& amount, int places)
{
    numeric::DecimalDigits d;
    switch (amount.type()) {
    case Variant::Type::Decimal: {
        const auto exact = amount.toDecimal();
        if (!exact || !exact->ok())
            return std::nullopt;
        d = exact->digits();
        break;
    }
    case Variant::Type::Single:
    case Variant::Type::Integer:
    case Variant::Type::Long:
    case Variant::Type::Double: {
        const double value = amount.number();
        if (!std::isfinite(value))
            return std::nullopt;
        d = numeric::digitsOf(value, amount.type() == Variant::Type::Single ? 7 : 15);
        break;
    }
    default:
        return std::nullopt;
    }
    numeric::roundAwayFromZero(d, places);
    return d;
}

Variant roundedAsShown(const Variant& amount, int places)
{
    const auto d = shownDigits(amount, places);
    if (!d)
        return amount;
    const Decimal rounded = Decimal::fromDigits(*d);
    return rounded.ok() ? Variant(rounded) : amount;
}

}  // namespace finance
