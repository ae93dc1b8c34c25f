// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies of the program on one file: each window's record divides into the fields a user
// changes one at a time, and a save writes, field by field, the change of whichever copy made
// one; only a field both copies changed, to different values, is a conflict.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kept/fields.h"

namespace kept {

// One element of an array-valued key of a record, or the whole key (`index` -1).
struct Part {
    std::string key;
    int index = -1;
};

// A field made of parts of a record: a memory slot, a cell with its typed text, a limit.
struct FieldShape {
    std::string name;  // as the user knows it: "memory 3"
    std::vector<Part> parts;
    // For a field both copies may move by themselves: its value when both changed it (the
    // parts' values, this copy's and the other's), which is then no conflict.
    std::function<Tree(const Tree& mine, const Tree& theirs)> settle = nullptr;
};

// Rows of parallel arrays that move as new rows come in (the history, the saved formulas): a
// row is a field known by its identity, wherever it stands, and new rows of either copy come
// first. Rows whose identity is empty are the list's free places.
struct ListShape {
    std::string name;
    std::vector<std::string> keys;
    int first = 0, last = -1;
    // A row (an object of key → element) → what names it, or null for a free place.
    std::function<Tree(const Tree& row)> identity;
    // What the user reads of a row.
    std::function<std::string(const Tree& row)> label;
    Tree freeRow;  // the elements of a free place, by key
};

// How one window's record divides. What no field or list covers is one more field, "the rest":
// the window's figures as a whole, or (`restQuiet`) where the user left the window, which the
// copy that saves last writes without a word.
struct Shape {
    std::vector<FieldShape> fields;
    std::vector<ListShape> lists;
    std::string restName = "figures";
    bool restQuiet = false;
};

// A window's fields by key; a list's rows also in their order, newest first, and where each
// stood (the free places between them stay in the rest).
struct FieldValues {
    std::map<std::string, Tree> values;
    std::map<std::string, std::vector<std::string>> order;
    std::map<std::string, int> where;
};
FieldValues fieldsOf(const Shape& shape, const Tree& record);

// The fields whose values differ, or that only one side holds.
bool sameFields(const FieldValues& a, const FieldValues& b);

struct Conflict {
    std::string field;  // its name as the user knows it
    Tree theirs;        // the other copy's value
};

struct WindowMerge {
    Tree record;  // what the copy writes
    std::vector<Conflict> conflicts;
};

// `mine` this copy's fields now; `ownBase` its fields when it last read or wrote the file;
// `file` the file's record now (null when the file has none) and `fileBase` its fields then. A
// field this copy changed is written as it has it, any other as the file has it.
WindowMerge mergeWindow(const Shape& shape, const FieldValues& mine, const FieldValues& ownBase, const Tree& file,
                        const std::optional<FieldValues>& fileBase);

// The record with its fields: `record` gives what no field covers, and what `fields` does not
// hold. A list whose rows all have
// their places is written as it stood; any other is written from its first place on.
Tree withFields(const Shape& shape, Tree record, const FieldValues& fields);

// What one copy takes from the other at once: a field, a whole list (its rows, free places and
// their order), or the rest.
struct Unit {
    std::string key;   // a field's key, a list's name, or the rest's
    std::string name;  // as the user knows it
    bool list = false;
    bool rest = false;
};
std::vector<Unit> unitsOf(const Shape& shape);
// The values of `unit` in `fields`; and `fields` with them replaced by those of `part`.
FieldValues unitOf(const FieldValues& fields, const Unit& unit);
FieldValues withUnit(FieldValues fields, const Unit& unit, const FieldValues& part);
bool operator==(const FieldValues& a, const FieldValues& b);
// Whether `record` holds every part of `unit`, each where it belongs (a list's keys as lists
// long enough); the rest always.
bool holdsUnit(const Shape& shape, const Unit& unit, const Tree& record);
// The keys of a record that hold `unit`; none for the rest, which holds every other key.
std::set<std::string> keysOf(const Shape& shape, const Unit& unit);
// What a record holds of a unit, as one value: a field's parts, a list's rows, the rest.
Tree unitValue(const FieldValues& fields, const Unit& unit);

// The fields of `base` that an opening or closing of the window moved from `before` to
// `after`: a window that opens changes no field.
FieldValues rebased(const FieldValues& base, const FieldValues& before, const FieldValues& after);

}  // namespace kept
