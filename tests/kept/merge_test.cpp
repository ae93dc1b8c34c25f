// The rules by which a copy of the program merges its windows into a file another copy may
// have written: one row per case, the records reduced to one figure each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kept/merge.h"

namespace {

using kept::Tree;

struct Row {
    const char* name;
    const char* file;      // the file's windows now
    const char* now;       // this copy's windows now
    const char* baseFile;  // what this copy last read or wrote, per window
    const char* baseOwn;   // what its own windows held then
    const char* written;   // what it writes
    std::vector<std::string> bothChanged;
};

const Row Rows[] = {
    {"OnlyThisCopyChanged", R"({"A":1})", R"({"A":2})", R"({"A":1})", R"({"A":1})", R"({"A":2})", {}},
    {"OnlyTheOtherChanged", R"({"A":3})", R"({"A":1})", R"({"A":1})", R"({"A":1})", R"({"A":3})", {}},
    {"BothChangedOneWindow", R"({"A":3})", R"({"A":2})", R"({"A":1})", R"({"A":1})", R"({"A":2})", {"A"}},
    {"BothChangedItAlike", R"({"A":2})", R"({"A":2})", R"({"A":1})", R"({"A":1})", R"({"A":2})", {}},
    {"NeitherChanged", R"({"A":1})", R"({"A":1})", R"({"A":1})", R"({"A":1})", R"({"A":1})", {}},
    {"EachChangedAnother", R"({"A":1,"B":5})", R"({"A":2,"B":1})", R"({"A":1,"B":1})", R"({"A":1,"B":1})",
     R"({"A":2,"B":5})", {}},
    {"AWindowOnlyInTheFile", R"({"A":1,"Z":9})", R"({"A":2})", R"({"A":1})", R"({"A":1})", R"({"A":2,"Z":9})", {}},
    {"AWindowNewHere", R"({"A":1})", R"({"A":1,"C":4})", R"({"A":1})", R"({"A":1})", R"({"A":1,"C":4})", {}},
    {"AWindowNewInBoth", R"({"C":5})", R"({"C":4})", R"({})", R"({})", R"({"C":4})", {"C"}},
    // The other's record kept earlier while this copy's window stayed as it was: a change here
    // now is a change to an older record, so the other's is kept aside.
    {"TheOthersRecordKeptThenChangedHere", R"({"A":3})", R"({"A":4})", R"({"A":1})", R"({"A":1})", R"({"A":4})",
     {"A"}},
    {"TheFileGone", R"({})", R"({"A":2})", R"({"A":1})", R"({"A":1})", R"({"A":2})", {}},
    {"TheFileGoneNothingChangedHere", R"({})", R"({"A":1})", R"({"A":1})", R"({"A":1})", R"({"A":1})", {}},
    // Read differently from how the file held it (the file's record then was 0): no change here.
    {"ReadAsAnotherRecord", R"({"A":0})", R"({"A":1})", R"({"A":0})", R"({"A":1})", R"({"A":0})", {}},
};

class MergeRules : public ::testing::TestWithParam<Row> {};

TEST_P(MergeRules, WriteAndKeepAside)
{
    const Row& r = GetParam();
    const kept::Bases bases{Tree::parse(r.baseFile), Tree::parse(r.baseOwn)};
    const kept::Merged m = kept::merge(Tree::parse(r.file), Tree::parse(r.now), bases);
    EXPECT_EQ(m.windows, Tree::parse(r.written)) << m.windows.dump();
    EXPECT_EQ(m.bothChanged, r.bothChanged);
    // Whatever is written as this copy's own is this copy's record.
    const Tree now = Tree::parse(r.now);
    for (const std::string& name : m.own)
        EXPECT_EQ(m.windows.at(name), now.at(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeRules, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A record of the other copy's kept in the file stays there at every later save until this
// copy's user changes that window.
TEST(MergeRules, TheOthersRecordStaysUntilThisCopyChangesTheWindow)
{
    kept::Bases bases{Tree::parse(R"({"A":1,"B":1})"), Tree::parse(R"({"A":1,"B":1})")};
    Tree file = Tree::parse(R"({"A":1,"B":7})");  // the other copy changed B
    Tree now = Tree::parse(R"({"A":2,"B":1})");
    kept::Merged m = kept::merge(file, now, bases);
    EXPECT_EQ(m.windows, Tree::parse(R"({"A":2,"B":7})"));
    kept::wrote(bases, m);
    EXPECT_EQ(bases.file, Tree::parse(R"({"A":2,"B":1})"));
    EXPECT_FALSE(kept::changedHere(now, bases));
    now["A"] = 3;
    EXPECT_TRUE(kept::changedHere(now, bases));
    m = kept::merge(m.windows, now, bases);
    EXPECT_EQ(m.windows, Tree::parse(R"({"A":3,"B":7})"));
    EXPECT_TRUE(m.bothChanged.empty());
    kept::wrote(bases, m);
    now["B"] = 4;
    m = kept::merge(m.windows, now, bases);
    EXPECT_EQ(m.windows, Tree::parse(R"({"A":3,"B":4})"));
    EXPECT_EQ(m.bothChanged, std::vector<std::string>{"B"});
}

}  // namespace
