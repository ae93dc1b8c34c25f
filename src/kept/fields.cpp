// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kept/fields.h"

#include <cmath>

namespace kept {

using numeric::Decimal;
using numeric::Variant;

Tree toTree(bool v) { return v; }

// The windows keep no infinity or NaN; should one turn up, 0 is written rather than a value
// the reader would refuse, which would cost the whole file.
Tree toTree(double v) { return std::isfinite(v) ? v : 0.0; }
Tree toTree(float v) { return toTree(static_cast<double>(v)); }
Tree toTree(const std::string& v) { return v; }

Tree toTree(const Decimal& v)
{
    if (!v.ok())
        return Tree{{"failed", static_cast<int>(v.status())}};
    return v.toString();
}

// A Variant keeps its kind: {"kind": value}, Empty as null.
Tree toTree(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
        return nullptr;
    case Variant::Type::Integer:
        return Tree{{"i", static_cast<int64_t>(v.number())}};
    case Variant::Type::Long:
        return Tree{{"l", static_cast<int64_t>(v.number())}};
    case Variant::Type::Single:
        return Tree{{"f", toTree(v.number())}};
    case Variant::Type::Double:
        return Tree{{"d", toTree(v.number())}};
    case Variant::Type::Boolean:
        return Tree{{"b", v.toBool().value_or(false)}};
    case Variant::Type::String:
        return Tree{{"s", *v.text()}};
    case Variant::Type::Decimal:
        return Tree{{"m", toTree(v.toDecimal().value_or(Decimal()))}};
    }
    return nullptr;
}

void fromTree(const Tree& t, bool& v)
{
    if (!t.is_boolean())
        throw Refused("not true or false");
    v = t.get<bool>();
}

void fromTree(const Tree& t, double& v)
{
    if (!t.is_number())
        throw Refused("not a number");
    const double d = t.get<double>();
    if (!std::isfinite(d))
        throw Refused("not a finite number");
    v = d;
}

void fromTree(const Tree& t, float& v)
{
    double d = 0;
    fromTree(t, d);
    if (std::abs(d) > std::numeric_limits<float>::max())
        throw Refused("beyond a single's range");
    v = static_cast<float>(d);
}

void fromTree(const Tree& t, std::string& v)
{
    if (!t.is_string())
        throw Refused("not a text");
    const auto& s = t.get_ref<const std::string&>();
    if (s.size() > MaxText)
        throw Refused("a text too long");
    v = s;
}

int64_t wholeNumber(const Tree& t, int64_t lo, int64_t hi)
{
    if (t.is_number_integer()) {
        // Unsigned values above int64's range come as unsigned.
        if (t.is_number_unsigned() && t.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw Refused("a whole number out of range");
        const int64_t n = t.get<int64_t>();
        if (n < lo || n > hi)
            throw Refused("a whole number out of range");
        return n;
    }
    throw Refused("not a whole number");
}

void fromTree(const Tree& t, Decimal& v)
{
    if (t.is_object()) {
        const auto it = t.find("failed");
        if (t.size() != 1 || it == t.end())
            throw Refused("not a decimal");
        const auto status = static_cast<Decimal::Status>(wholeNumber(*it, 1, 3));
        v = Decimal::failure(status);
        return;
    }
    if (!t.is_string())
        throw Refused("not a decimal");
    const auto& s = t.get_ref<const std::string&>();
    // The canonical form only: digits, one point, a leading minus; at most 29 digits and 28 places.
    size_t digits = 0, places = 0;
    bool point = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-' && i == 0)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw Refused("not a decimal");
        ++digits;
        places += point;
    }
    if (digits == 0 || digits > 29 || places > static_cast<size_t>(Decimal::MaxScale))
        throw Refused("not a decimal");
    const std::optional<Decimal> d = Decimal::parse(s);
    if (!d || !d->ok())
        throw Refused("not a decimal");
    v = *d;
}

namespace {

void readVariant(const Tree& t, Variant& v, bool anyKind)
{
    if (t.is_null()) {
        v = Variant();
        return;
    }
    if (!t.is_object() || t.size() != 1)
        throw Refused("not a value");
    const auto only = t.begin();
    const std::string& kind = only.key();
    const Tree& value = only.value();
    if (!anyKind && (kind == "b" || kind == "s"))
        throw Refused("not a number");
    if (kind == "i") {
        v = Variant::ofInteger(static_cast<int16_t>(wholeNumber(value, INT16_MIN, INT16_MAX)));
    } else if (kind == "l") {
        v = Variant::ofLong(static_cast<int32_t>(wholeNumber(value, INT32_MIN, INT32_MAX)));
    } else if (kind == "f") {
        float f = 0;
        fromTree(value, f);
        v = Variant::ofSingle(f);
    } else if (kind == "d") {
        double d = 0;
        fromTree(value, d);
        v = Variant(d);
    } else if (kind == "b") {
        bool b = false;
        fromTree(value, b);
        v = Variant(b);
    } else if (kind == "s") {
        std::string s;
        fromTree(value, s);
        v = Variant(std::move(s));
    } else if (kind == "m") {
        Decimal m;
        fromTree(value, m);
        v = Variant(m);
    } else {
        throw Refused("not a value");
    }
}

}  // namespace

Tree recordOf(const Copied& copied)
{
    Tree out = Tree::object();
    for (const auto& write : copied)
        write(out);
    return out;
}

void fromTree(const Tree& t, Variant& v) { readVariant(t, v, false); }
void fromTree(const Tree& t, AnyKind<Variant> v) { readVariant(t, v.value, true); }

}  // namespace kept
