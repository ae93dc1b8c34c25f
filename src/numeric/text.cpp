// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "numeric/functions.h"

namespace numeric {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Enough digits to round any double correctly; those beyond only count the exponent.
constexpr size_t MaxKeptDigits = 800;
constexpr int ExponentCap = 100000;

class Scanner {
public:
    Scanner(std::string_view text, ScanMode mode) : text_(text), mode_(mode) {}

    std::optional<DecimalDigits> scan()
    {
        if (mode_ == ScanMode::Full) {
            while (!text_.empty() && isBlank(text_.back()))
                text_.remove_suffix(1);
            while (pos_ < text_.size() && isBlank(text_[pos_]))
                ++pos_;
        }
        DecimalDigits d;
        if (peek() == '+' || peek() == '-')
            d.negative = next() == '-';
        bool any = false;
        for (char c = peek(); isDigit(c) || (c == ',' && any && mode_ == ScanMode::Full); c = peek()) {
            next();
            if (c == ',')
                continue;
            any = true;
            addDigit(d, c, true);
        }
        if (peek() == '.') {
            next();
            for (char c = peek(); isDigit(c); c = peek()) {
                next();
                any = true;
                addDigit(d, c, false);
            }
        }
        if (!any)
            return mode_ == ScanMode::Full ? std::nullopt : std::optional(DecimalDigits{});
        const char e = peek();
        if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
            const size_t mark = pos_;
            next();
            bool negExp = false;
            if (peek() == '+' || peek() == '-')
                negExp = next() == '-';
            if (isDigit(peek())) {
                int x = 0;
                while (isDigit(peek()))
                    x = std::min(ExponentCap, x * 10 + (next() - '0'));
                d.exponent += negExp ? -x : x;
            } else if (mode_ == ScanMode::Full) {
                return std::nullopt;
            } else {
                pos_ = mark;
            }
        }
        if (mode_ == ScanMode::Full && pos_ != text_.size())
            return std::nullopt;
        d.trim();
        return d;
    }

private:
    char peek()
    {
        if (mode_ == ScanMode::Leading)
            while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == '\n' || text_[pos_] == '\r'))
                ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    char next() { return text_[pos_++]; }

    void addDigit(DecimalDigits& d, char c, bool whole)
    {
        const bool leadingZero = c == '0' && d.digits.empty();
        if (whole && !leadingZero)
            ++d.exponent;
        if (!whole && leadingZero)
            --d.exponent;
        if (!leadingZero && d.digits.size() < MaxKeptDigits)
            d.digits += c;
    }

    std::string_view text_;
    ScanMode mode_;
    size_t pos_ = 0;
};

// The text as std::from_chars may read it for the full conversion: digits, point, exponent
// and signs, less the grouping commas that conversion skips (those after a digit of the whole
// part). nullopt for any other text, or a grouped one longer than the buffer.
std::optional<std::string_view> plainNumber(std::string_view text, std::array<char, 64>& buffer)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const bool grouped = text.find(',') != std::string_view::npos;
    if (grouped && text.size() > buffer.size())
        return std::nullopt;
    size_t n = 0;
    bool digit = false, whole = true;
    for (const char c : text) {
        if (c == ',') {
            if (!digit || !whole)
                return std::nullopt;
            continue;
        }
        if (isDigit(c))
            digit = true;
        else if (c == '.' || c == 'e' || c == 'E')
            whole = false;
        else if (c != '+' && c != '-')
            return std::nullopt;
        if (grouped)
            buffer[n++] = c;
    }
    return grouped ? std::string_view(buffer.data(), n) : text;
}

// The general text form of a rounded value: its digits without the trailing zeros, plain from
// 1E-04 up to 10^significant, else one digit before the point and an exponent of two digits
// at least. Written over `out`, whose storage is kept.
void generalText(const ScaledDigits& q, int significant, std::string& out)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, q.whole).ptr;
    const int exponent = static_cast<int>(end - digits) - 1 - q.scale;  // of the first digit
    while (end[-1] == '0')
        --end;
    const int n = static_cast<int>(end - digits);
    char text[48];
    char* p = text;
    if (q.negative)
        *p++ = '-';
    if (exponent < -4 || exponent >= significant) {
        *p++ = digits[0];
        if (n > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, end, p);
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10)
            *p++ = '0';
        p = std::to_chars(p, text + sizeof text, std::abs(exponent)).ptr;
    } else if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(digits, end, p);
    } else if (n <= exponent + 1) {
        p = std::copy(digits, end, p);
        p = std::fill_n(p, exponent + 1 - n, '0');
    } else {
        p = std::copy(digits, digits + exponent + 1, p);
        *p++ = '.';
        p = std::copy(digits + exponent + 1, end, p);
    }
    out.assign(text, p);
}

std::string radixText(double value, int bitsPerDigit)
{
    const int64_t whole = CLng(value).value();
    uint32_t v = static_cast<uint32_t>(whole);
    const char* symbols = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), symbols[v & ((1u << bitsPerDigit) - 1)]);
        v >>= bitsPerDigit;
    } while (v != 0);
    return out;
}

}  // namespace

std::optional<DecimalDigits> scanNumber(std::string_view text, ScanMode mode)
{
    return Scanner(text, mode).scan();
}

std::optional<double> toDouble(const DecimalDigits& d)
{
    if (d.isZero())
        return 0.0;
    if (d.exponent > 310)
        return std::nullopt;
    if (d.exponent < -330)
        return d.negative ? -0.0 : 0.0;
    std::string s = d.negative ? "-0." : "0.";
    s += d.digits;
    s += 'e';
    s += std::to_string(d.exponent);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (d.exponent <= 0)
            return 0.0;
        // The largest double's own 15-digit text lies just above it; it reads back as itself.
        if (d.exponent == 309 && d.digits.size() <= 15 && d.digits <= "179769313486232")
            return d.negative ? -DBL_MAX : DBL_MAX;
        return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string CStr(double value, int significant)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    // The shortest form of `significant` digits switches to an exponent below 1E-04 and
    // from 10^significant, as the general text form does; only the letter differs.
    if (const auto q = quickDigits(value, significant))
        return CStr(*q, significant);
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string out(buf, res.ptr);
    if (const size_t e = out.find('e'); e != std::string::npos)
        out[e] = 'E';
    return out;
}

std::string CStr(const ScaledDigits& rounded, int significant)
{
    std::string text;
    generalText(rounded, significant, text);
    return text;
}

void CStr(const ScaledDigits& rounded, std::string& text, int significant)
{
    generalText(rounded, significant, text);
}

std::string Str(double value)
{
    std::string text = CStr(value);
    // Str writes no 0 before the point of a number below 1.
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.compare(sign, 2, "0.") == 0)
        text.erase(sign, 1);
    return sign ? text : " " + text;
}

std::optional<double> Val(std::string_view text)
{
    return toDouble(*scanNumber(text, ScanMode::Leading));
}

std::optional<double> CDbl(std::string_view text)
{
    // The calculator reads its display back on every key: plain texts, grouped or not, go
    // straight through.
    std::array<char, 64> buffer;
    if (const auto plain = plainNumber(text, buffer)) {
        double v = 0;
        const char* end = plain->data() + plain->size();
        const auto res = std::from_chars(plain->data(), end, v);
        // The full conversion reads a grouped -0 as 0.
        const bool groupedZero = v == 0 && plain->data() != text.data();
        if (res.ec == std::errc() && res.ptr == end && std::isfinite(v) && !groupedZero)
            return v;
    }
    auto d = scanNumber(text, ScanMode::Full);
    if (!d)
        return std::nullopt;
    return toDouble(*d);
}

bool IsNumeric(std::string_view text)
{
    return CDbl(text).has_value();
}

std::optional<Decimal> CDec(std::string_view text)
{
    return Decimal::parse(text);
}

std::optional<Decimal> CDec(double value)
{
    Decimal d = Decimal::fromDouble(value);
    if (!d.ok())
        return std::nullopt;
    return d;
}

std::optional<std::string> Hex(double value)
{
    if (!CLng(value))
        return std::nullopt;
    return radixText(value, 4);
}

std::optional<std::string> Oct(double value)
{
    if (!CLng(value))
        return std::nullopt;
    return radixText(value, 3);
}

std::string Space(int count)
{
    return std::string(static_cast<size_t>(std::max(count, 0)), ' ');
}

}  // namespace numeric
