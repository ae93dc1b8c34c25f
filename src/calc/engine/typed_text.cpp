// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/engine/typed_text.h"

#include <cmath>

#include "calc/numbers.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

std::string negated(const std::string& text)
{
    if (!text.empty() && text[0] == '-')
        return text.substr(1);
    if (!text.empty() && text[0] == '+')
        return "-" + text.substr(1);
    return "-" + text;
}

bool endsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

bool hasExponent(const std::string& text) { return text.find_first_of("Ee") != std::string::npos; }

std::optional<std::string> groupedDigits(const std::string& shown, std::optional<double> value)
{
    if (!value || hasExponent(shown))
        return std::nullopt;
    const double a = std::abs(*value);
    if (a >= 1000 && a < 1e15)
        return numeric::Format(*value, "###,##0.####################");
    return std::nullopt;
}

int exponentTail(const std::string& text)
{
    const int n = static_cast<int>(text.size());
    for (int i = 2; i <= 5; ++i) {
        const int at = n - i - 1;
        if (at >= 0 && text[static_cast<size_t>(at)] == 'E')
            return i;
    }
    return 1;
}

std::optional<double> exponentSize(const std::string& text)
{
    const size_t e = text.find_first_of("Ee");
    const auto mantissa = numeric::CDbl(text.substr(0, e));
    if (!mantissa)
        return std::nullopt;
    double exponent = 0;
    if (e != std::string::npos)
        exponent = numeric::Val(text.substr(e + 1)).value_or(0);
    // A zero mantissa is the number 0, within any limit.
    if (*mantissa == 0)
        return 0.0;
    return std::log(std::abs(*mantissa)) / std::log(10.0) + exponent;
}

namespace {

bool withinRange(const std::string& text)
{
    const auto size = exponentSize(text);
    return size && *size >= -LogRange && *size <= LogRange;
}

}  // namespace

Typed withMantissaDigit(const std::string& before, const std::string& digit, int decimalTyped)
{
    std::string text = before;
    if (decimalTyped == -1)
        text += digit;
    else if (text == "-0")
        text = "-" + digit;
    else if (text == "0")
        text = digit;
    else
        text += digit;
    // No count of digits is kept, but the value must stay within the double range.
    const auto x = numeric::CDbl(text);
    if (!x)
        return {before, true};
    if (std::abs(*x) >= 1000 && decimalTyped == 0)
        text = numeric::Format(*x, "###,###");
    return {text};
}

Typed withExponentDigit(const std::string& before, int digit)
{
    const std::string d = std::to_string(digit);
    if (endsWith(before, "+0") || endsWith(before, "-0")) {
        // The first digit replaces the placeholder 0; only a mantissa already at the edge of
        // the double range can carry it beyond, and then it is refused like the others.
        const std::string text = before.substr(0, before.size() - 1) + d;
        return numeric::CDbl(text) ? Typed{text} : Typed{before, true};
    }
    if (exponentTail(before) >= 5)
        return {before};
    const std::string text = before + d;
    return withinRange(text) ? Typed{text} : Typed{before, true};
}

Typed withExponentSignChanged(const std::string& before)
{
    std::string text = before;
    const size_t e = text.find_last_of("Ee");
    if (e == std::string::npos || e + 1 >= text.size())
        return {before};
    char& sign = text[e + 1];
    if (sign == '+')
        sign = '-';
    else if (sign == '-')
        sign = '+';
    if (withinRange(text))
        return {text};
    text.pop_back();
    // A one-digit exponent leaves its sign alone: the placeholder 0 keeps the text a number.
    if (text.back() == '+' || text.back() == '-')
        text += '0';
    return {text, true};
}

Deleted deleteLast(const std::string& typed)
{
    Deleted d{typed};
    std::string& text = d.text;
    const size_t n = text.size();
    const auto dropPoint = [&] {
        text.pop_back();
        d.pointDropped = true;
    };
    if (n > 3) {
        if (endsWith(text, ".")) {
            dropPoint();
        } else if (endsWith(text, "E+0") || endsWith(text, "E-0")) {
            text.erase(n - 3);
            d.exponentDropped = true;
        } else if (text[n - 3] == 'E') {
            text[n - 1] = '0';
        } else {
            text.pop_back();
        }
    } else if (n == 1) {
        text = "0";
        d.emptied = true;
    } else if (n == 2) {
        if (endsWith(text, "."))
            dropPoint();
        else if (std::abs(numeric::CDbl(text).value_or(0.0)) < 10)
            text = "0";
        else
            text.pop_back();
    } else if (n == 3) {
        if (endsWith(text, "."))
            dropPoint();
        else
            text.pop_back();
    }
    if (!numeric::CDbl(text))
        text = "0";
    return d;
}

}  // namespace calc
