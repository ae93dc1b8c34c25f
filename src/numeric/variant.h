// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's Variant: a value that holds one of several kinds and may change kind.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "numeric/decimal.h"

namespace numeric {

class Variant {
public:
    enum class Type : uint8_t { Empty, Integer, Long, Single, Double, Boolean, String, Decimal };

    Variant() = default;
    // A whole number is an Integer when it fits 16 bits, else a Long, as a literal would be.
    Variant(int value);                // NOLINT(google-explicit-constructor)
    Variant(double value) : v_(value) {}        // NOLINT
    Variant(bool value) : v_(value) {}          // NOLINT
    Variant(std::string value) : v_(std::move(value)) {}  // NOLINT
    Variant(const char* value) : v_(std::string(value)) {}  // NOLINT
    Variant(std::string_view value) : v_(std::string(value)) {}  // NOLINT
    Variant(const numeric::Decimal& value) : v_(value) {}  // NOLINT

    static Variant ofInteger(int16_t value);
    static Variant ofLong(int32_t value);
    static Variant ofSingle(float value);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return !isEmpty() && !isString(); }  // Boolean counts as a number

    // Conversions: Empty reads as 0, "" and False; True is -1.
    // A String converts by the full conversion; nullopt when it does not read as a number.
    // Doubles and Integers, by far the most read (a replay's codes, the levels' values), take
    // no call.
    std::optional<double> toDouble() const
    {
        if (const double* d = std::get_if<double>(&v_))
            return *d;
        if (const int16_t* i = std::get_if<int16_t>(&v_))
            return *i;
        return otherToDouble();
    }
    std::optional<numeric::Decimal> toDecimal() const;
    std::string toString() const;  // numbers in their general text form, Booleans "True"/"False"
    // The text a String holds, read in place; nullptr for the other kinds.
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    std::optional<bool> toBool() const;

    // The value as a Double, 0 for text that is not a number (for callers that checked).
    double number() const { return toDouble().value_or(0.0); }

private:
    std::optional<double> otherToDouble() const;

    std::variant<std::monostate, int16_t, int32_t, float, double, bool, std::string, numeric::Decimal> v_;
};

// Comparisons, unordered when the platform would stop on a type mismatch:
// - two Variants: numbers numerically, texts as texts, a number below any text,
//   Empty as 0 against a number and as "" against a text;
// - a Variant with a number: a String reads as the number it denotes;
// - a Variant with a text: texts compared, a number by its general text form.
std::partial_ordering compare(const Variant& a, const Variant& b);
std::partial_ordering compare(const Variant& a, double b);
std::partial_ordering compare(const Variant& a, std::string_view b);

inline std::partial_ordering operator<=>(const Variant& a, const Variant& b) { return compare(a, b); }
inline bool operator==(const Variant& a, const Variant& b) { return compare(a, b) == 0; }
inline std::partial_ordering operator<=>(const Variant& a, double b) { return compare(a, b); }
inline bool operator==(const Variant& a, double b) { return compare(a, b) == 0; }
inline std::partial_ordering operator<=>(const Variant& a, int b) { return compare(a, static_cast<double>(b)); }
inline bool operator==(const Variant& a, int b) { return compare(a, static_cast<double>(b)) == 0; }
inline std::partial_ordering operator<=>(const Variant& a, std::string_view b) { return compare(a, b); }
inline bool operator==(const Variant& a, std::string_view b) { return compare(a, b) == 0; }
inline std::partial_ordering operator<=>(const Variant& a, const char* b) { return compare(a, std::string_view(b)); }
inline bool operator==(const Variant& a, const char* b) { return compare(a, std::string_view(b)) == 0; }

std::string Format(const Variant& value, std::string_view pattern);

}  // namespace numeric
