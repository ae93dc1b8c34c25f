// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules by which a copy of the program merges a window's record into a file another copy
// may have written, field by field: one row per case, on a small record of two slots, a list
// of three rows and the rest.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kept/merge.h"

namespace {

using kept::Tree;

kept::Shape shape(bool quiet = false)
{
    kept::Shape s;
    s.fields = {{"slot 1", {{"M", 1}}}, {"slot 2", {{"M", 2}}}};
    // A row is known by its name T; V is its value.
    s.lists.push_back({"row",
                       {"T", "V"},
                       1,
                       3,
                       [](const Tree& row) { return row["T"] == "" ? Tree() : Tree(row["T"]); },
                       [](const Tree& row) { return row["T"].get<std::string>(); },
                       {{"T", ""}, {"V", 0}}});
    s.restQuiet = quiet;
    return s;
}

using Rows = std::vector<std::pair<std::string, int>>;  // name and value, newest first

// A record: slots 1 and 2, the rows in places 1 to 3 (place 0 is the row being made), and X.
Tree record(int m1, int m2, const Rows& rows, int x)
{
    Tree t = Tree::array({"", "", "", ""}), v = Tree::array({0, 0, 0, 0});
    for (size_t i = 0; i < rows.size(); ++i) {
        t[i + 1] = rows[i].first;
        v[i + 1] = rows[i].second;
    }
    return {{"M", {0, m1, m2}}, {"T", t}, {"V", v}, {"X", x}};
}

struct Case {
    const char* name;
    Tree baseOwn, now, baseFile, file;  // file null: the file holds no such window
    Tree written;
    std::vector<std::pair<std::string, Tree>> conflicts;
    bool quiet = false;
};

const Rows None{};
const Tree Start = record(0, 0, None, 0);

std::vector<Case> cases()
{
    return {
        {"OnlyThisCopyChangedASlot", Start, record(5, 0, None, 0), Start, Start, record(5, 0, None, 0), {}},
        {"EachChangedAnotherSlot", Start, record(5, 0, None, 0), Start, record(0, 7, None, 0), record(5, 7, None, 0),
         {}},
        {"BothChangedOneSlot", Start, record(5, 0, None, 0), Start, record(7, 0, None, 0), record(5, 0, None, 0),
         {{"slot 1", {7}}}},
        {"BothChangedItAlike", Start, record(5, 0, None, 0), Start, record(5, 0, None, 0), record(5, 0, None, 0), {}},
        {"OnlyTheOtherChangedTheRest", Start, Start, Start, record(0, 0, None, 4), record(0, 0, None, 4), {}},
        {"BothChangedTheRest", Start, record(0, 0, None, 3), Start, record(0, 0, None, 4), record(0, 0, None, 3),
         {{"figures", Tree::parse(R"({"M":[0,null,null],"T":["",null,null,null],"V":[0,null,null,null],"X":4})")}}},
        {"BothChangedAQuietRest", Start, record(0, 0, None, 3), Start, record(0, 0, None, 4), record(0, 0, None, 3),
         {}, true},
        // Rows: new ones of both come first, this copy's before the other's.
        {"BothAddedRows", record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"b", 2}, {"a", 1}}, 0),
         record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"c", 3}, {"a", 1}}, 0),
         record(0, 0, {{"b", 2}, {"c", 3}, {"a", 1}}, 0), {}},
        {"TheOtherDeletedARow", record(0, 0, {{"a", 1}, {"b", 2}}, 0), record(0, 0, {{"a", 1}, {"b", 2}}, 0),
         record(0, 0, {{"a", 1}, {"b", 2}}, 0), record(0, 0, {{"b", 2}}, 0), record(0, 0, {{"b", 2}}, 0), {}},
        {"DeletedHereAddedThere", record(0, 0, {{"a", 1}}, 0), Start, record(0, 0, {{"a", 1}}, 0),
         record(0, 0, {{"c", 3}, {"a", 1}}, 0), record(0, 0, {{"c", 3}}, 0), {}},
        {"MoreRowsThanPlaces", Start, record(0, 0, {{"a", 1}, {"b", 2}}, 0), Start,
         record(0, 0, {{"c", 3}, {"d", 4}}, 0), record(0, 0, {{"a", 1}, {"b", 2}, {"c", 3}}, 0), {}},
        {"ARowTwice", record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"a", 1}, {"a", 1}}, 0),
         record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"a", 1}, {"a", 1}}, 0), {}},
        {"BothChangedOneRow", record(0, 0, {{"a", 1}}, 0), record(0, 0, {{"a", 2}}, 0), record(0, 0, {{"a", 1}}, 0),
         record(0, 0, {{"a", 3}}, 0), record(0, 0, {{"a", 2}}, 0), {{"row \"a\"", {{"T", "a"}, {"V", 3}}}}},
        // A free place between rows (its name empty) stays where it stands, with what it holds,
        // while nothing came into the list.
        {"AFreePlaceStays", record(0, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0), record(5, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0),
         record(0, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0), record(0, 6, {{"a", 1}, {"", 7}, {"c", 3}}, 0),
         record(5, 6, {{"a", 1}, {"", 7}, {"c", 3}}, 0), {}},
        {"ARowChangedThereKeepsItsPlace", record(0, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0),
         record(0, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0), record(0, 0, {{"a", 1}, {"", 7}, {"c", 3}}, 0),
         record(0, 0, {{"a", 1}, {"", 7}, {"c", 4}}, 0), record(0, 0, {{"a", 1}, {"", 7}, {"c", 4}}, 0), {}},
        // The file holds no such window: it says nothing of it, and nothing is dropped.
        {"TheFileWithoutTheWindow", record(0, 0, {{"a", 1}}, 0), record(5, 0, {{"a", 1}}, 0),
         record(0, 0, {{"a", 1}}, 0), nullptr, record(5, 0, {{"a", 1}}, 0), {}},
        // Never read from the file: what this copy started from is what the file held.
        {"NeverRead", Start, record(5, 0, None, 0), nullptr, record(0, 7, {{"c", 3}}, 0),
         record(5, 7, {{"c", 3}}, 0), {}},
    };
}

class MergeRules : public ::testing::TestWithParam<Case> {};

TEST_P(MergeRules, WriteAndKeepAside)
{
    const Case& c = GetParam();
    const kept::Shape s = shape(c.quiet);
    const std::optional<kept::FieldValues> fileBase =
        c.baseFile.is_null() ? std::nullopt : std::optional(kept::fieldsOf(s, c.baseFile));
    const kept::WindowMerge m =
        kept::mergeWindow(s, kept::fieldsOf(s, c.now), kept::fieldsOf(s, c.baseOwn), c.file, fileBase);
    EXPECT_EQ(m.record, c.written) << m.record.dump();
    std::vector<std::pair<std::string, Tree>> conflicts;
    for (const kept::Conflict& k : m.conflicts)
        conflicts.emplace_back(k.field, k.theirs);
    EXPECT_EQ(conflicts, c.conflicts);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeRules, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Splitting a record into fields and putting them back gives the record.
TEST(MergeFields, ARecordComesBackWhole)
{
    const kept::Shape s = shape();
    for (const Tree& r : {Start, record(1, 2, {{"a", 1}, {"b", 2}, {"c", 3}}, 9), record(0, 4, {{"z", 0}}, -1),
                          record(0, 0, {{"", 5}, {"b", 2}, {"", 6}}, 0)})
        EXPECT_EQ(kept::withFields(s, Tree::object(), kept::fieldsOf(s, r)), r);
}

// What an opening moved by itself becomes the base; a field the user changed before stays a change.
TEST(MergeFields, AnOpeningMovesTheBaseOfWhatItMoved)
{
    const kept::Shape s = shape();
    const kept::FieldValues base = kept::fieldsOf(s, record(0, 0, None, 0));
    const kept::FieldValues before = kept::fieldsOf(s, record(0, 5, None, 0));  // slot 2 changed by the user
    const kept::FieldValues after = kept::fieldsOf(s, record(0, 5, None, 8));   // the opening moved X
    const kept::FieldValues rebased = kept::rebased(base, before, after);
    EXPECT_TRUE(kept::sameFields(rebased, kept::fieldsOf(s, record(0, 0, None, 8))));
}

}  // namespace
