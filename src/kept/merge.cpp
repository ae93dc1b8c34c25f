// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kept/merge.h"

#include <algorithm>
#include <set>

namespace kept {

namespace {

constexpr const char* Rest = "rest";

std::string fieldKey(const FieldShape& f) { return "f:" + f.name; }
std::string listPrefix(const ListShape& l) { return "l:" + l.name + ":"; }
// A list's free places by where they stand: what a free place holds is no user's work, and
// moves as rows come in.
std::string freeKey(const ListShape& l) { return "free:" + l.name; }

// The part's value, taken out of `record`: what is left is the rest.
Tree take(Tree& record, const Part& p)
{
    const auto it = record.find(p.key);
    if (it == record.end())
        return nullptr;
    if (p.index < 0) {
        Tree v = std::move(*it);
        record.erase(it);
        return v;
    }
    if (!it->is_array() || static_cast<size_t>(p.index) >= it->size())
        return nullptr;
    return std::exchange((*it)[static_cast<size_t>(p.index)], nullptr);
}

void put(Tree& record, const Part& p, const Tree& value)
{
    if (p.index < 0) {
        record[p.key] = value;
        return;
    }
    const auto it = record.find(p.key);
    if (it != record.end() && it->is_array() && static_cast<size_t>(p.index) < it->size())
        (*it)[static_cast<size_t>(p.index)] = value;
}

const Tree* valueAt(const FieldValues& f, const std::string& key)
{
    const auto it = f.values.find(key);
    return it == f.values.end() ? nullptr : &it->second;
}

bool same(const Tree* a, const Tree* b) { return a == b || (a && b && *a == *b); }

const std::vector<std::string>& orderOf(const FieldValues& f, const std::string& list)
{
    static const std::vector<std::string> none;
    const auto it = f.order.find(list);
    return it == f.order.end() ? none : it->second;
}

}  // namespace

FieldValues fieldsOf(const Shape& shape, const Tree& record)
{
    FieldValues out;
    Tree rest = record.is_object() ? record : Tree::object();
    for (const FieldShape& f : shape.fields) {
        Tree v = Tree::array();
        for (const Part& p : f.parts)
            v.push_back(take(rest, p));
        out.values[fieldKey(f)] = std::move(v);
    }
    for (const ListShape& l : shape.lists) {
        std::vector<std::string>& order = out.order[l.name];
        std::map<std::string, int> seen;
        for (int i = l.first; i <= l.last; ++i) {
            Tree row = Tree::object();
            for (const std::string& k : l.keys) {
                const auto it = rest.find(k);
                row[k] = it != rest.end() && it->is_array() && static_cast<size_t>(i) < it->size()
                             ? (*it)[static_cast<size_t>(i)]
                             : Tree();
            }
            for (const std::string& k : l.keys)
                take(rest, {k, i});
            const Tree identity = l.identity(row);
            if (identity.is_null()) {
                out.values[freeKey(l)][std::to_string(i)] = std::move(row);
                continue;
            }
            // A row that stands in the list twice is two fields: the newer and the older.
            const std::string named = listPrefix(l) + identity.dump(-1, ' ', false, Tree::error_handler_t::replace);
            const std::string key = named + "#" + std::to_string(seen[named]++);
            order.push_back(key);
            out.where[key] = i;
            out.values[key] = std::move(row);
        }
    }
    out.values[Rest] = std::move(rest);
    return out;
}

bool sameFields(const FieldValues& a, const FieldValues& b) { return a.values == b.values; }

Tree withFields(const Shape& shape, Tree record, const FieldValues& fields)
{
    if (const Tree* rest = valueAt(fields, Rest))
        record = *rest;
    for (const FieldShape& f : shape.fields)
        if (const Tree* v = valueAt(fields, fieldKey(f)); v && v->is_array() && v->size() == f.parts.size())
            for (size_t i = 0; i < f.parts.size(); ++i)
                put(record, f.parts[i], (*v)[i]);
    for (const ListShape& l : shape.lists) {
        const std::vector<std::string>& order = orderOf(fields, l.name);
        if (std::all_of(order.begin(), order.end(), [&](const std::string& key) {
                return fields.where.count(key) && fields.values.count(key);
            })) {
            for (const std::string& key : order)
                for (const std::string& k : l.keys)
                    put(record, {k, fields.where.at(key)}, fields.values.at(key).value(k, Tree()));
            if (const Tree* free = valueAt(fields, freeKey(l)))
                for (auto it = free->begin(); it != free->end(); ++it)
                    for (const std::string& k : l.keys)
                        put(record, {k, std::stoi(it.key())}, it.value().value(k, Tree()));
            continue;
        }
        int i = l.first;
        for (const std::string& key : order) {
            const Tree* row = valueAt(fields, key);
            if (!row || i > l.last)
                continue;
            for (const std::string& k : l.keys)
                put(record, {k, i}, row->contains(k) ? (*row)[k] : Tree());
            ++i;
        }
        for (; i <= l.last; ++i)
            for (const std::string& k : l.keys)
                put(record, {k, i}, l.freeRow.contains(k) ? l.freeRow[k] : Tree());
    }
    return record;
}

WindowMerge mergeWindow(const Shape& shape, const FieldValues& mine, const FieldValues& ownBase, const Tree& file,
                        const std::optional<FieldValues>& fileBase)
{
    // Never read from the file: this copy started from what the file held then.
    const FieldValues base = fileBase.value_or(ownBase);
    // A file without the window says nothing of it: its fields stand as this copy last saw them.
    const FieldValues theirs = file.is_object() ? fieldsOf(shape, file) : base;

    std::set<std::string> keys;
    for (const FieldValues* f : {&mine, &ownBase, &theirs, &base})
        for (const auto& [key, value] : f->values)
            keys.insert(key);

    auto fieldOf = [&](const std::string& key) -> const FieldShape* {
        for (const FieldShape& f : shape.fields)
            if (key == fieldKey(f))
                return &f;
        return nullptr;
    };
    // What the user reads of a field.
    auto nameOf = [&](const std::string& key, const Tree* row) -> std::string {
        if (key == Rest)
            return shape.restName;
        if (const FieldShape* f = fieldOf(key))
            return f->name;
        for (const ListShape& l : shape.lists)
            if (key.rfind(listPrefix(l), 0) == 0)
                return l.name + " \"" + (row && l.label ? l.label(*row) : std::string()) + "\"";
        return key;
    };

    FieldValues merged;
    WindowMerge out;
    for (const std::string& key : keys) {
        const Tree* m = valueAt(mine, key);
        const Tree* f = valueAt(theirs, key);
        const Tree* result = f;
        Tree settled;
        if (key.rfind("free:", 0) == 0) {
            result = m ? m : f;
        } else if (!same(m, valueAt(ownBase, key))) {
            result = m;
            const bool theirsChanged = !same(f, valueAt(base, key));
            if (theirsChanged && !same(m, f) && !(key == Rest && shape.restQuiet)) {
                const FieldShape* field = fieldOf(key);
                if (field && field->settle && m && f)
                    result = &(settled = field->settle(*m, *f));
                else
                    out.conflicts.push_back({nameOf(key, f ? f : m), f ? *f : Tree()});
            }
        }
        // Only a list's rows come and go; any other field is always written.
        if (!result && key.rfind("l:", 0) != 0)
            result = m ? m : f;
        if (result)
            merged.values[key] = *result;
    }

    // New rows first, this copy's before the other's, then the rest as this copy has them.
    for (const ListShape& l : shape.lists) {
        std::vector<std::string>& order = merged.order[l.name];
        std::set<std::string> placed;
        auto place = [&](const std::string& key) {
            if (merged.values.count(key) && placed.insert(key).second)
                order.push_back(key);
        };
        for (const std::string& key : orderOf(mine, l.name))
            if (!valueAt(ownBase, key))
                place(key);
        for (const std::string& key : orderOf(theirs, l.name))
            if (!valueAt(mine, key) && !valueAt(base, key))
                place(key);
        for (const FieldValues* f : {&mine, &theirs})
            for (const std::string& key : orderOf(*f, l.name))
                place(key);
        // Rows as this copy has them stay where they stand.
        if (order == orderOf(mine, l.name))
            for (const std::string& key : order)
                merged.where[key] = mine.where.at(key);
    }
    out.record = withFields(shape, Tree::object(), merged);
    return out;
}

std::vector<Unit> unitsOf(const Shape& shape)
{
    std::vector<Unit> out;
    for (const FieldShape& f : shape.fields)
        out.push_back({fieldKey(f), f.name});
    for (const ListShape& l : shape.lists)
        out.push_back({l.name, l.name, true});
    out.push_back({Rest, shape.restName, false, true});
    return out;
}

FieldValues unitOf(const FieldValues& fields, const Unit& unit)
{
    FieldValues out;
    if (!unit.list) {
        if (const Tree* v = valueAt(fields, unit.key))
            out.values[unit.key] = *v;
        return out;
    }
    const std::string prefix = "l:" + unit.key + ":", free = "free:" + unit.key;
    for (auto it = fields.values.lower_bound(prefix); it != fields.values.end() && it->first.rfind(prefix, 0) == 0; ++it)
        out.values.insert(*it);
    if (const Tree* v = valueAt(fields, free))
        out.values[free] = *v;
    out.order[unit.key] = orderOf(fields, unit.key);
    for (const std::string& key : out.order[unit.key])
        if (const auto w = fields.where.find(key); w != fields.where.end())
            out.where.insert(*w);
    return out;
}

FieldValues withUnit(FieldValues fields, const Unit& unit, const FieldValues& part)
{
    const FieldValues old = unitOf(fields, unit);
    for (const auto& [key, value] : old.values)
        fields.values.erase(key);
    for (const auto& [key, place] : old.where)
        fields.where.erase(key);
    for (const auto& [key, value] : part.values)
        fields.values[key] = value;
    for (const auto& [key, place] : part.where)
        fields.where[key] = place;
    if (unit.list)
        fields.order[unit.key] = orderOf(part, unit.key);
    return fields;
}

bool operator==(const FieldValues& a, const FieldValues& b)
{
    return a.values == b.values && a.order == b.order && a.where == b.where;
}

bool holdsUnit(const Shape& shape, const Unit& unit, const Tree& record)
{
    if (!record.is_object() || unit.rest)
        return true;
    auto holds = [&](const std::string& key, int index) {
        const auto it = record.find(key);
        return it != record.end() && (index < 0 || (it->is_array() && static_cast<int>(it->size()) > index));
    };
    for (const FieldShape& f : shape.fields)
        if (fieldKey(f) == unit.key)
            return std::all_of(f.parts.begin(), f.parts.end(), [&](const Part& p) { return holds(p.key, p.index); });
    for (const ListShape& l : shape.lists)
        if (l.name == unit.key)
            return std::all_of(l.keys.begin(), l.keys.end(), [&](const std::string& k) { return holds(k, l.last); });
    return true;
}

std::set<std::string> keysOf(const Shape& shape, const Unit& unit)
{
    std::set<std::string> out;
    for (const FieldShape& f : shape.fields)
        if (fieldKey(f) == unit.key)
            for (const Part& p : f.parts)
                out.insert(p.key);
    for (const ListShape& l : shape.lists)
        if (l.name == unit.key)
            out.insert(l.keys.begin(), l.keys.end());
    return out;
}

Tree unitValue(const FieldValues& fields, const Unit& unit)
{
    const FieldValues part = unitOf(fields, unit);
    if (!unit.list)
        return part.values.empty() ? Tree() : part.values.begin()->second;
    Tree rows = Tree::array();
    for (const std::string& key : orderOf(part, unit.key))
        rows.push_back(part.values.at(key));
    return rows;
}

FieldValues rebased(const FieldValues& base, const FieldValues& before, const FieldValues& after)
{
    FieldValues out;
    std::set<std::string> keys;
    for (const FieldValues* f : {&base, &before, &after})
        for (const auto& [key, value] : f->values)
            keys.insert(key);
    for (const std::string& key : keys) {
        const Tree* b = valueAt(base, key);
        const Tree* v = same(valueAt(before, key), b) ? valueAt(after, key) : b;
        if (v)
            out.values[key] = *v;
    }
    return out;
}

}  // namespace kept
