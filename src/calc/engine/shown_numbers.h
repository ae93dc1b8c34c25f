// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers the display showed lately, with their texts and what those texts read back as:
// a formula's replay shows T, sin T, 2T + 1... again at every term, and reads them back from
// the levels that hold their texts, and reads the digits typed again. Found by bits or by text.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/digits.h"

namespace calc {

// The text the display shows for a number, and the value that text reads back as.
struct ShownForm {
    std::string text;
    std::optional<double> readBack;
};
ShownForm shownForm(double number);
// Its text alone, written over `text`: a formula's one-operand keys read it at every run, and a
// string kept from one to the next spares its storage.
void shownText(double number, std::string& text);

// The same value without the text: a compiled formula takes it at every value it shows. Its
// 15 digits read back as the double nearest to them; 0 and -0 show as "0".
std::optional<double> shownValueByText(double number);
inline std::optional<double> shownValue(double number)
{
    if (const auto q = numeric::quickDigits(number, 15))
        return q->nearest();
    if (number == 0)
        return 0.0;
    return shownValueByText(number);
}

// Two short texts compared in place, 8 characters at a time: the display's texts are compared
// hundreds of times per replay, and mostly equal.
inline bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

class ShownNumbers {
public:
    struct Entry {
        uint64_t bits = 0;
        std::string text;
        std::optional<double> readBack;
    };

    const Entry* byBits(double value) const
    {
        const auto bits = std::bit_cast<uint64_t>(value);
        // The newest first: a key mostly shows what the key before it showed.
        for (size_t n = 0, i = next_; n < count_; ++n) {
            i = i == 0 ? entries_.size() - 1 : i - 1;
            if (entries_[i].bits == bits)
                return &entries_[i];
        }
        return nullptr;
    }
    const Entry* byText(std::string_view text) const
    {
        for (size_t i = 0; i < count_; ++i)
            if (sameText(entries_[i].text, text))
                return &entries_[i];
        return nullptr;
    }
    // The oldest entry gives way.
    const Entry& add(double value, const std::string& text, std::optional<double> readBack)
    {
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        count_ = count_ < entries_.size() ? count_ + 1 : count_;
        e.bits = std::bit_cast<uint64_t>(value);
        e.text = text;
        e.readBack = readBack;
        return e;
    }

private:
    std::array<Entry, 16> entries_;
    size_t next_ = 0, count_ = 0;
};

}  // namespace calc
