// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's kept fields, visited in one list that serves three ways: writing them into a
// tree, checking a tree without touching the window, and taking them back from a checked tree.
// Checking first and taking back only after every window's check passed is what makes a load
// all or nothing.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <set>
#include <vector>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "numeric/decimal.h"
#include "numeric/variant.h"

namespace kept {

using Tree = nlohmann::json;

// A tree that does not hold what the list asks for; reading stops at the first.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A file of a newer version than this program's, refused whole.
class Newer : public Refused {
public:
    using Refused::Refused;
};

// The longest text a field may hold: far above any line a window writes.
inline constexpr size_t MaxText = 1 << 16;

// Whole numbers within [lo, hi], stored in T.
template <class T>
struct Bounded {
    T& value;
    int64_t lo, hi;
    Bounded on(T& other) const { return {other, lo, hi}; }  // the same check on another value
};
template <class T>
Bounded<T> within(T& value, int64_t lo, int64_t hi)
{
    return {value, lo, hi};
}

// A Variant field holds a number or nothing: a text or a true/false there is damage, which the
// window would otherwise read as 0. The few fields that hold texts as well say so.
template <class T>
struct AnyKind {
    T& value;
    AnyKind on(T& other) const { return {other}; }
};
template <class T>
AnyKind<T> anyKind(T& value)
{
    return {value};
}

// Encoding of the plain kinds. A type of a window's own adds `toTree`/`fromTree` overloads
// in its namespace or here.
Tree toTree(bool v);
Tree toTree(double v);
Tree toTree(float v);
Tree toTree(const std::string& v);
Tree toTree(const numeric::Variant& v);
Tree toTree(const numeric::Decimal& v);
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
Tree toTree(T v)
{
    return static_cast<int64_t>(v);
}
template <class T>
Tree toTree(const std::optional<T>& v)
{
    return v ? toTree(*v) : Tree();
}
template <class T, size_t N>
Tree toTree(const std::array<T, N>& a)
{
    Tree out = Tree::array();
    for (const T& v : a)
        out.push_back(toTree(v));
    return out;
}

void fromTree(const Tree& t, bool& v);
void fromTree(const Tree& t, double& v);  // finite only
void fromTree(const Tree& t, float& v);
void fromTree(const Tree& t, std::string& v);
void fromTree(const Tree& t, numeric::Variant& v);  // a number or nothing
void fromTree(const Tree& t, AnyKind<numeric::Variant> v);
void fromTree(const Tree& t, numeric::Decimal& v);
int64_t wholeNumber(const Tree& t, int64_t lo, int64_t hi);
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
void fromTree(const Tree& t, T& v)
{
    v = static_cast<T>(wholeNumber(t, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
template <class T>
void fromTree(const Tree& t, std::optional<T>& v)
{
    if (t.is_null()) {
        v.reset();
        return;
    }
    T inner{};
    fromTree(t, inner);
    v = std::move(inner);
}
template <class T, size_t N>
void fromTree(const Tree& t, std::array<T, N>& a)
{
    if (!t.is_array() || t.size() != N)
        throw Refused("a list of the wrong length");
    for (size_t i = 0; i < N; ++i)
        fromTree(t[i], a[i]);
}
template <class T, size_t N>
void fromTree(const Tree& t, AnyKind<std::array<T, N>> a)
{
    if (!t.is_array() || t.size() != N)
        throw Refused("a list of the wrong length");
    for (size_t i = 0; i < N; ++i)
        fromTree(t[i], AnyKind<T>{a.value[i]});
}
template <class T>
Tree toTree(const AnyKind<T>& a)
{
    return toTree(a.value);
}
// A number within [lo, hi]: whole for a whole-number field.
template <class T>
T boundedNumber(const Tree& t, int64_t lo, int64_t hi)
{
    if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        fromTree(t, d);
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
            throw Refused("a number out of range");
        return static_cast<T>(d);
    } else {
        return static_cast<T>(wholeNumber(t, lo, hi));
    }
}
template <class T>
void fromTree(const Tree& t, Bounded<T> b)
{
    b.value = boundedNumber<T>(t, b.lo, b.hi);
}
template <class T, size_t N>
void fromTree(const Tree& t, Bounded<std::array<T, N>> b)
{
    if (!t.is_array() || t.size() != N)
        throw Refused("a list of the wrong length");
    for (size_t i = 0; i < N; ++i)
        b.value[i] = boundedNumber<T>(t[i], b.lo, b.hi);
}
// A value out of its bounds is written at the nearest bound: the file never holds what its
// reader would refuse.
template <class T>
T clamped(T v, int64_t lo, int64_t hi)
{
    if constexpr (std::is_floating_point_v<T>)
        return !(v >= static_cast<T>(lo)) ? static_cast<T>(lo) : v > static_cast<T>(hi) ? static_cast<T>(hi) : v;
    else
        return static_cast<int64_t>(v) < lo ? static_cast<T>(lo) : static_cast<int64_t>(v) > hi ? static_cast<T>(hi) : v;
}
template <class T>
Tree toTree(const Bounded<T>& b)
{
    return toTree(clamped(b.value, b.lo, b.hi));
}
template <class T, size_t N>
Tree toTree(const Bounded<std::array<T, N>>& b)
{
    Tree out = Tree::array();
    for (const T& v : b.value)
        out.push_back(toTree(clamped(v, b.lo, b.hi)));
    return out;
}

// A window's fields copied as they are, each written into a record later, on another thread:
// the copy is what the windows' thread pays for a save.
using Copied = std::vector<std::function<void(Tree&)>>;
Tree recordOf(const Copied& copied);

class Fields {
public:
    enum class Mode { Write, Copy, Check, Take };

    // Writing into `tree`; with `only`, just the fields it names.
    explicit Fields(Tree& tree, const std::set<std::string>* only = nullptr)
        : mode_(Mode::Write), out_(&tree), in_(&tree), only_(only)
    {
    }
    // Copying into `copied`.
    explicit Fields(Copied& copied) : mode_(Mode::Copy), copied_(&copied) {}
    // Checking (`take` false) or taking back from `tree`. `partial`: the fields `tree` lacks
    // are left as they are, for a window that takes some of its fields.
    Fields(const Tree& tree, bool take, bool partial = false)
        : mode_(take ? Mode::Take : Mode::Check), in_(&tree), partial_(partial)
    {
        if (!tree.is_object())
            throw Refused("a window that is not a record");
    }

    Mode mode() const { return mode_; }
    bool taking() const { return mode_ == Mode::Take; }

    template <class T>
    void operator()(const char* name, T& value)
    {
        if (mode_ == Mode::Copy) {
            copied_->push_back([name, value](Tree& out) { out[name] = toTree(value); });
            return;
        }
        if (mode_ == Mode::Write) {
            if (!only_ || only_->count(name))
                (*out_)[name] = toTree(value);
            return;
        }
        const Tree* t = at(name);
        if (!t)
            return;
        if (mode_ == Mode::Take) {
            fromTree(*t, value);
        } else {
            // Checked, then dropped; the window's own value is never read, so that a check may
            // run while the window works on.
            T scratch{};
            fromTree(*t, scratch);
        }
    }
    // A field with a check of its own (within, anyKind).
    template <template <class> class Checked, class T>
        requires std::same_as<Checked<T>, Bounded<T>> || std::same_as<Checked<T>, AnyKind<T>>
    void operator()(const char* name, Checked<T> value)
    {
        if (mode_ == Mode::Copy) {
            copied_->push_back([name, copy = value.value, checked = value](Tree& out) mutable {
                out[name] = toTree(checked.on(copy));
            });
            return;
        }
        if (mode_ == Mode::Write) {
            if (!only_ || only_->count(name))
                (*out_)[name] = toTree(value);
            return;
        }
        const Tree* t = at(name);
        if (!t)
            return;
        if (mode_ == Mode::Take) {
            fromTree(*t, value);
        } else {
            T scratch{};
            fromTree(*t, value.on(scratch));
        }
    }

private:
    const Tree* at(const char* name) const
    {
        const auto it = in_->find(name);
        if (it != in_->end())
            return &*it;
        if (partial_)
            return nullptr;
        throw Refused(std::string("no field ") + name);
    }

    Mode mode_;
    Tree* out_ = nullptr;
    const Tree* in_ = nullptr;
    const std::set<std::string>* only_ = nullptr;
    Copied* copied_ = nullptr;
    bool partial_ = false;
};

}  // namespace kept
