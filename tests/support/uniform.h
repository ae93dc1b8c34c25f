// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers drawn straight from a standard engine's output. The engines' sequences are fixed by
// the standard, but std::uniform_int_distribution and its kin are each library's own: through
// them one seed gives another run with another standard library. Drawn here, a seed means the
// same run everywhere.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace testsupport {

namespace detail {

// 32 or 64 whole bits a call, as std::mt19937 and std::mt19937_64 give.
template <class Engine>
constexpr int engineBits()
{
    static_assert(Engine::min() == 0, "an engine whose output starts at 0");
    constexpr auto top = Engine::max();
    static_assert(top == 0xFFFFFFFFu || top == 0xFFFFFFFFFFFFFFFFu, "an engine of 32 or 64 whole bits");
    return top == 0xFFFFFFFFu ? 32 : 64;
}

// 64 bits: one call of a 64-bit engine, two of a 32-bit one (the first the high half).
template <class Engine>
std::uint64_t draw64(Engine& engine)
{
    if constexpr (engineBits<Engine>() == 64) {
        return static_cast<std::uint64_t>(engine());
    } else {
        const std::uint64_t high = static_cast<std::uint32_t>(engine());
        const std::uint64_t low = static_cast<std::uint32_t>(engine());
        return high << 32 | low;
    }
}

// Uniform in [0, span], by rejection: the words below 2^w mod (span + 1) are thrown back, so
// that every remainder is left as often.
template <class Word, class Draw>
Word below(Word span, Draw draw)
{
    if (span == std::numeric_limits<Word>::max())
        return draw();
    const Word count = span + 1;
    const Word rejected = static_cast<Word>(-count) % count;  // 2^w mod count
    for (;;) {
        const Word w = draw();
        if (w >= rejected)
            return w % count;
    }
}

}  // namespace detail

// A whole number in [lo, hi], each as likely. A range that fits 32 bits takes one word of a
// 32-bit engine a try.
template <class Int, class Engine>
Int uniformInt(Engine& engine, Int lo, Int hi)
{
    static_assert(std::is_integral_v<Int> && sizeof(Int) <= 8);
    using U = std::make_unsigned_t<Int>;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<U>(static_cast<U>(hi) - static_cast<U>(lo)));
    std::uint64_t offset;
    if (detail::engineBits<Engine>() == 32 && span <= 0xFFFFFFFFu)
        offset = detail::below<std::uint32_t>(static_cast<std::uint32_t>(span),
                                              [&] { return static_cast<std::uint32_t>(engine()); });
    else
        offset = detail::below<std::uint64_t>(span, [&] { return detail::draw64(engine); });
    return static_cast<Int>(static_cast<U>(static_cast<U>(lo) + static_cast<U>(offset)));
}

// A double in [0, 1), a multiple of 2^-53: 53 bits of the engine's output (of a 32-bit engine
// the top 27 bits of one call and the top 26 of the next).
template <class Engine>
double unitReal(Engine& engine)
{
    std::uint64_t bits;
    if constexpr (detail::engineBits<Engine>() == 64) {
        bits = static_cast<std::uint64_t>(engine()) >> 11;
    } else {
        const std::uint64_t high = static_cast<std::uint32_t>(engine()) >> 5;
        const std::uint64_t low = static_cast<std::uint32_t>(engine()) >> 6;
        bits = high << 26 | low;
    }
    return static_cast<double>(bits) * 0x1p-53;
}

// A double in [lo, hi) (hi itself only by rounding).
template <class Engine>
double uniformReal(Engine& engine, double lo, double hi)
{
    return lo + (hi - lo) * unitReal(engine);
}

// The same as objects, where a test keeps its ranges beside each other.
template <class Int>
struct UniformInt {
    Int lo = std::numeric_limits<Int>::min();
    Int hi = std::numeric_limits<Int>::max();

    template <class Engine>
    Int operator()(Engine& engine) const
    {
        return uniformInt<Int>(engine, lo, hi);
    }
};

struct UniformReal {
    double lo = 0;
    double hi = 1;

    template <class Engine>
    double operator()(Engine& engine) const
    {
        return uniformReal(engine, lo, hi);
    }
};

}  // namespace testsupport
