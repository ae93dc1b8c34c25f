// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/format.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "numeric/text.h"

namespace numeric {

namespace {

enum class Kind : char { Literal, Digit, Point, Percent, Exponent, TextField };

struct Token {
    Kind kind;
    std::string text;    // Literal; Exponent: its letter
    bool zero = false;   // Digit: `0` rather than `#`; TextField: `@` rather than `&`
    bool plus = false;   // Exponent: `+` shows the sign of a positive exponent
    int place = 0;       // Digit: 0 in the whole part, k for the k-th decimal
};

// One section of a pattern, read once into tokens and the counts the layout needs.
struct Section {
    std::vector<Token> tokens;
    int wholePlaces = 0;    // digit placeholders before the point
    int wholeMinimum = 0;   // those from the first `0` to the point
    int decimalPlaces = 0;
    int decimalMinimum = 0; // up to the last `0` after the point
    int exponentMinimum = 0;
    bool grouping = false;
    bool percent = false;
    bool exponent = false;
    bool hasDigits = false;
    bool textFields = false;
    bool leftAlign = false;
    bool point = false;
    bool plain = false;     // digit placeholders and a point only
};

std::vector<std::string_view> splitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && !quoted)
            ++i;
        else if (c == ';' && !quoted) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

Section compile(std::string_view p)
{
    Section s;
    bool afterPoint = false, inExponent = false, sawZero = false;
    auto literal = [&](std::string_view text) {
        if (!s.tokens.empty() && s.tokens.back().kind == Kind::Literal)
            s.tokens.back().text += text;
        else
            s.tokens.push_back({Kind::Literal, std::string(text)});
    };
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '0' || c == '#') {
            s.hasDigits = true;
            if (inExponent) {
                if (c == '0')
                    ++s.exponentMinimum;
                continue;
            }
            s.tokens.push_back({Kind::Digit, {}, c == '0', false, afterPoint ? s.decimalPlaces + 1 : 0});
            if (afterPoint) {
                ++s.decimalPlaces;
                if (c == '0')
                    s.decimalMinimum = s.decimalPlaces;
            } else {
                ++s.wholePlaces;
                sawZero = sawZero || c == '0';
                if (sawZero)
                    ++s.wholeMinimum;
            }
        } else if (c == '.' && !afterPoint && !inExponent) {
            afterPoint = s.point = true;
            s.tokens.push_back({Kind::Point, {}});
        } else if (c == ',' && !afterPoint && !inExponent && s.hasDigits) {
            s.grouping = true;
        } else if (c == '%') {
            s.percent = true;
            s.tokens.push_back({Kind::Percent, {}});
        } else if ((c == 'e' || c == 'E') && i + 1 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-') && !inExponent) {
            inExponent = s.exponent = true;
            s.tokens.push_back({Kind::Exponent, std::string(1, c), false, p[i + 1] == '+'});
            ++i;
        } else if (c == '@' || c == '&') {
            s.textFields = true;
            s.tokens.push_back({Kind::TextField, {}, c == '@'});
        } else if (c == '!') {
            s.leftAlign = true;
        } else if (c == '\\' && i + 1 < p.size()) {
            literal(p.substr(++i, 1));
        } else if (c == '"') {
            const size_t end = p.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? p.size() : end;
            literal(p.substr(i + 1, stop - i - 1));
            i = stop;
        } else {
            literal(p.substr(i, 1));
        }
    }
    s.plain = !s.tokens.empty() && std::all_of(s.tokens.begin(), s.tokens.end(), [](const Token& t) {
        return t.kind == Kind::Digit || t.kind == Kind::Point;
    });
    return s;
}

void group(std::string& whole)
{
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<size_t>(i), 1, ',');
}

// The digit of d standing at 10^-k (k = 1 the first decimal, k = 0 the units...).
char digitAt(const DecimalDigits& d, int k)
{
    const int index = d.exponent + k - 1;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

// Lays out a non-negative value whose digits are already rounded to the section's places.
std::string layout(const Section& s, const DecimalDigits& d, int exponentValue)
{
    std::string whole;
    for (int k = 1 - std::max(d.exponent, 0); k <= 0; ++k)
        whole += digitAt(d, k);
    if (static_cast<int>(whole.size()) < s.wholeMinimum)
        whole.insert(0, static_cast<size_t>(s.wholeMinimum) - whole.size(), '0');
    if (s.grouping)
        group(whole);

    int shown = s.decimalMinimum;
    for (int k = s.decimalPlaces; k > shown; --k)
        if (digitAt(d, k) != '0') {
            shown = k;
            break;
        }

    // The common patterns ("0", "###,##0.####"): the whole part, then the point and the
    // decimals shown, as the tokens below would write them.
    if (s.plain) {
        if (s.point) {
            whole += '.';
            for (int k = 1; k <= shown; ++k)
                whole += digitAt(d, k);
        }
        return whole;
    }
    std::string out;
    bool wholeWritten = false;
    auto writeWhole = [&] {
        if (!wholeWritten)
            out += whole;
        wholeWritten = true;
    };
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Digit:
            if (t.place == 0)
                writeWhole();
            else if (t.place <= shown)
                out += digitAt(d, t.place);
            break;
        case Kind::Point:
            writeWhole();
            out += '.';
            break;
        case Kind::Percent:
            out += '%';
            break;
        case Kind::Exponent: {
            writeWhole();
            out += t.text;
            if (exponentValue < 0)
                out += '-';
            else if (t.plus)
                out += '+';
            std::string digits = std::to_string(std::abs(exponentValue));
            if (static_cast<int>(digits.size()) < s.exponentMinimum)
                digits.insert(0, static_cast<size_t>(s.exponentMinimum) - digits.size(), '0');
            out += digits;
            break;
        }
        case Kind::TextField:
            break;
        }
    }
    return out;
}

// Splits UTF-8 text into characters, so that a field counts letters, not bytes.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string fillText(const Section& s, std::string_view text)
{
    const auto chars = characters(text);
    const int n = static_cast<int>(chars.size());
    const int fields = static_cast<int>(std::count_if(s.tokens.begin(), s.tokens.end(),
                                                      [](const Token& t) { return t.kind == Kind::TextField; }));
    // Right alignment: the text's last letter in the last field, letters left over before the first.
    const int offset = s.leftAlign ? 0 : n - fields;
    std::string out;
    int field = 0;
    for (const Token& t : s.tokens) {
        if (t.kind != Kind::TextField) {
            if (t.kind == Kind::Literal)
                out += t.text;
            continue;
        }
        if (field == 0)
            for (int i = 0; i < offset; ++i)
                out += chars[static_cast<size_t>(i)];
        const int index = offset + field;
        if (index >= 0 && index < n)
            out += chars[static_cast<size_t>(index)];
        else if (t.zero)
            out += ' ';
        ++field;
        if (s.leftAlign && field == fields)
            for (int i = fields; i < n; ++i)
                out += chars[static_cast<size_t>(i)];
    }
    return out;
}

struct PatternHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Patterns are few and used over and over (every key of a replay): read each once. The one
// used last is looked at first: a caller mostly formats with the same pattern again.
const std::vector<Section>& sectionsOf(std::string_view pattern)
{
    thread_local std::unordered_map<std::string, std::vector<Section>, PatternHash, std::equal_to<>> cache;
    thread_local const std::pair<const std::string, std::vector<Section>>* last = nullptr;
    if (last && last->first == pattern)
        return last->second;
    if (auto it = cache.find(pattern); it != cache.end()) {
        last = &*it;
        return it->second;
    }
    if (cache.size() > 512)
        cache.clear();
    std::vector<Section> sections;
    for (std::string_view text : splitSections(pattern))
        sections.push_back(compile(text));
    last = &*cache.emplace(std::string(pattern), std::move(sections)).first;
    return last->second;
}

// `generalText` gives the value's plain text, wanted only by a text-field pattern.
template <class GeneralText>
std::string formatDigits(DecimalDigits d, std::string_view pattern, GeneralText generalText)
{
    const auto& sections = sectionsOf(pattern);
    const bool negative = d.negative && !d.isZero();
    size_t which = 0;
    if (d.isZero() && sections.size() >= 3 && !sections[2].tokens.empty())
        which = 2;
    else if (negative && sections.size() >= 2 && !sections[1].tokens.empty())
        which = 1;
    const Section& s = sections[which];
    if (s.textFields)
        return fillText(s, generalText());

    d.negative = false;
    if (s.percent && !d.isZero())
        d.exponent += 2;
    int exponentValue = 0;
    if (s.exponent) {
        const int wholeDigits = std::max(1, s.wholePlaces);
        if (!d.isZero()) {
            exponentValue = d.exponent - wholeDigits;
            d.exponent = wholeDigits;
            roundAwayFromZero(d, s.decimalPlaces);
            if (d.exponent > wholeDigits) {
                d.exponent = wholeDigits;
                ++exponentValue;
            }
        }
    } else {
        roundAwayFromZero(d, s.decimalPlaces);
    }
    std::string out = layout(s, d, exponentValue);
    // The negative section shows the magnitude; the first section carries the sign.
    if (negative && which == 0 && !d.isZero())
        out.insert(0, 1, '-');
    return out;
}

std::string numberPattern(int decimals)
{
    decimals = std::clamp(decimals, 0, 99);
    std::string p = "#,##0";
    if (decimals > 0) {
        p += '.';
        p.append(static_cast<size_t>(decimals), '0');
    }
    return p;
}

}  // namespace

std::string Format(double value, std::string_view pattern)
{
    if (pattern.empty() || !std::isfinite(value))
        return CStr(value);
    return formatDigits(digitsOf(value, 15), pattern, [&] { return CStr(value); });
}

std::string Format(float value, std::string_view pattern)
{
    if (pattern.empty() || !std::isfinite(value))
        return CStr(value, 7);
    return formatDigits(digitsOf(value, 7), pattern, [&] { return CStr(value, 7); });
}

std::string Format(const Decimal& value, std::string_view pattern)
{
    if (pattern.empty() || !value.ok())
        return value.toString();
    return formatDigits(value.digits(), pattern, [&] { return value.toString(); });
}

std::string Format(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return std::string(text);
    const Section& s = sectionsOf(pattern)[0];
    if (!s.textFields && s.hasDigits)
        if (auto d = scanNumber(text, ScanMode::Full))
            return formatDigits(*d, pattern, [&] { return std::string(text); });
    if (s.textFields)
        return fillText(s, text);
    return std::string(text);
}

std::string FormatNumber(double value, int decimals)
{
    return Format(value, numberPattern(decimals));
}

std::string FormatNumber(const Decimal& value, int decimals)
{
    return Format(value, numberPattern(decimals));
}

}  // namespace numeric
