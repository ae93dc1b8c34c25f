// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One row of the calculator's entry table: cells 0 to Columns - 1, read and written as an
// array's. Most rows hold a short key log or none, so the cells live in blocks made when one of
// theirs is first written; a cell never written reads Empty. A block, once made, stays where it
// is for the row's life, so a reference to a cell stays good as it would in an array.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

#include "numeric/variant.h"

namespace calc {

template <size_t Columns>
class SparseRow {
    static constexpr size_t BlockSize = 32;
    using Block = std::array<numeric::Variant, BlockSize>;

    template <class Row, class Ref>
    class Cursor {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = numeric::Variant;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = std::remove_reference_t<Ref>*;

        Cursor() = default;
        Cursor(Row* row, difference_type at) : row_(row), at_(at) {}

        Ref operator*() const { return (*row_)[static_cast<size_t>(at_)]; }
        pointer operator->() const { return &**this; }
        Ref operator[](difference_type n) const { return (*row_)[static_cast<size_t>(at_ + n)]; }
        Cursor& operator++() { ++at_; return *this; }
        Cursor operator++(int) { Cursor was = *this; ++at_; return was; }
        Cursor& operator--() { --at_; return *this; }
        Cursor operator--(int) { Cursor was = *this; --at_; return was; }
        Cursor& operator+=(difference_type n) { at_ += n; return *this; }
        Cursor& operator-=(difference_type n) { at_ -= n; return *this; }
        friend Cursor operator+(Cursor c, difference_type n) { return c += n; }
        friend Cursor operator+(difference_type n, Cursor c) { return c += n; }
        friend Cursor operator-(Cursor c, difference_type n) { return c -= n; }
        friend difference_type operator-(const Cursor& a, const Cursor& b) { return a.at_ - b.at_; }
        friend bool operator==(const Cursor& a, const Cursor& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Cursor& a, const Cursor& b) { return a.at_ <=> b.at_; }

    private:
        Row* row_ = nullptr;
        difference_type at_ = 0;
    };

public:
    using value_type = numeric::Variant;
    using iterator = Cursor<SparseRow, numeric::Variant&>;
    using const_iterator = Cursor<const SparseRow, const numeric::Variant&>;

    SparseRow() = default;
    SparseRow(const SparseRow& other) { *this = other; }
    SparseRow& operator=(const SparseRow& other)
    {
        if (this == &other)
            return *this;
        for (size_t b = 0; b < blocks_.size(); ++b) {
            if (other.blocks_[b]) {
                if (!blocks_[b])
                    blocks_[b] = std::make_unique<Block>();
                *blocks_[b] = *other.blocks_[b];
            } else if (blocks_[b]) {
                blocks_[b]->fill(numeric::Variant());
            }
        }
        return *this;
    }

    const numeric::Variant& operator[](size_t column) const
    {
        const Block* block = blocks_[column / BlockSize].get();
        return block ? (*block)[column % BlockSize] : empty();
    }
    numeric::Variant& operator[](size_t column)
    {
        std::unique_ptr<Block>& block = blocks_[column / BlockSize];
        if (!block)
            block = std::make_unique<Block>();
        return (*block)[column % BlockSize];
    }

    // Cell by cell, as arrays compare.
    friend bool operator==(const SparseRow& a, const SparseRow& b)
    {
        for (size_t c = 0; c < Columns; ++c)
            if (!(a[c] == b[c]))
                return false;
        return true;
    }

    static constexpr size_t size() { return Columns; }
    // The cells the row takes room for: whole blocks, none until one is written.
    size_t heldCells() const
    {
        size_t held = 0;
        for (const auto& block : blocks_)
            held += block ? BlockSize : 0;
        return held;
    }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, static_cast<std::ptrdiff_t>(Columns)}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(Columns)}; }

private:
    static const numeric::Variant& empty()
    {
        static const numeric::Variant none;
        return none;
    }

    std::array<std::unique_ptr<Block>, (Columns + BlockSize - 1) / BlockSize> blocks_;
};

}  // namespace calc
