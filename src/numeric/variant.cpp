// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/variant.h"

#include <strings.h>

#include "numeric/format.h"
#include "numeric/text.h"

namespace numeric {

namespace {

std::partial_ordering order(double a, double b)
{
    return a <=> b;
}

std::partial_ordering order(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? std::partial_ordering::less : c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
}

// Two numbers: exactly when either is a Decimal, else as Doubles.
std::partial_ordering compareNumbers(const Variant& a, const Variant& b)
{
    if (a.type() == Variant::Type::Decimal || b.type() == Variant::Type::Decimal) {
        auto x = a.toDecimal(), y = b.toDecimal();
        if (x && y)
            return *x <=> *y;
    }
    return order(a.number(), b.number());
}

}  // namespace

Variant::Variant(int value)
{
    if (value >= INT16_MIN && value <= INT16_MAX)
        v_ = static_cast<int16_t>(value);
    else
        v_ = static_cast<int32_t>(value);
}

Variant Variant::ofInteger(int16_t value)
{
    Variant v;
    v.v_ = value;
    return v;
}

Variant Variant::ofLong(int32_t value)
{
    Variant v;
    v.v_ = value;
    return v;
}

Variant Variant::ofSingle(float value)
{
    Variant v;
    v.v_ = value;
    return v;
}

std::optional<double> Variant::otherToDouble() const
{
    switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Integer: return std::get<int16_t>(v_);
    case Type::Long: return std::get<int32_t>(v_);
    case Type::Single: return std::get<float>(v_);
    case Type::Double: return std::get<double>(v_);
    case Type::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case Type::String: return CDbl(std::get<std::string>(v_));
    case Type::Decimal: return std::get<Decimal>(v_).toDouble();
    }
    return std::nullopt;
}

std::optional<Decimal> Variant::toDecimal() const
{
    switch (type()) {
    case Type::Decimal: return std::get<Decimal>(v_);
    case Type::String: return CDec(std::get<std::string>(v_));
    case Type::Double:
    case Type::Single: return CDec(*toDouble());
    default: return Decimal(static_cast<int64_t>(*toDouble()));
    }
}

std::string Variant::toString() const
{
    switch (type()) {
    case Type::Empty: return {};
    case Type::Integer: return std::to_string(std::get<int16_t>(v_));
    case Type::Long: return std::to_string(std::get<int32_t>(v_));
    case Type::Single: return CStr(std::get<float>(v_), 7);
    case Type::Double: return CStr(std::get<double>(v_));
    case Type::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case Type::String: return std::get<std::string>(v_);
    case Type::Decimal: return std::get<Decimal>(v_).toString();
    }
    return {};
}

std::optional<bool> Variant::toBool() const
{
    if (type() == Type::Boolean)
        return std::get<bool>(v_);
    if (type() == Type::String) {
        const auto& s = std::get<std::string>(v_);
        if (strcasecmp(s.c_str(), "True") == 0)
            return true;
        if (strcasecmp(s.c_str(), "False") == 0)
            return false;
    }
    auto d = toDouble();
    if (!d)
        return std::nullopt;
    return *d != 0;
}

std::partial_ordering compare(const Variant& a, const Variant& b)
{
    if (a.isEmpty() && b.isEmpty())
        return std::partial_ordering::equivalent;
    if (a.isString() || b.isString()) {
        if (a.isString() && b.isString())
            return order(a.toString(), b.toString());
        if (a.isEmpty() || b.isEmpty())
            return order(a.toString(), b.toString());
        return a.isString() ? std::partial_ordering::greater : std::partial_ordering::less;
    }
    return compareNumbers(a, b);
}

std::partial_ordering compare(const Variant& a, double b)
{
    if (a.type() == Variant::Type::Decimal)
        return compareNumbers(a, Variant(b));
    auto x = a.toDouble();
    if (!x)
        return std::partial_ordering::unordered;
    return order(*x, b);
}

std::partial_ordering compare(const Variant& a, std::string_view b)
{
    return order(a.toString(), b);
}

std::string Format(const Variant& value, std::string_view pattern)
{
    switch (value.type()) {
    case Variant::Type::String: return Format(std::string_view(value.toString()), pattern);
    case Variant::Type::Decimal: return Format(*value.toDecimal(), pattern);
    case Variant::Type::Empty: return pattern.empty() ? std::string() : Format(0.0, pattern);
    case Variant::Type::Single: return Format(static_cast<float>(value.number()), pattern);
    default: return Format(value.number(), pattern);
    }
}

}  // namespace numeric
