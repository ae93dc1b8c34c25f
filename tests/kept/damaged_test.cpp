// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files the program did not write whole, or wrote in a newer version: nothing is taken from
// them and no window changes; what a newer version adds and this one does not know is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "calc/calc_keys.h"
#include "kept/document.h"
#include "kept_fixture.h"
#include "statistics/frmStatistics.h"
#include "support/engine_access.h"

namespace {

using kepttest::ProgramRun;
using kept::Tree;

// A file with the calculator's memories 7 and 2.5 and the statistics data 2, 4, 6.
std::string goodFile()
{
    ProgramRun a;
    auto& k = a.window<calc::KavoCalc>(window::KavoCalc);
    calctest::press(k, calctest::keyList("7 M+1 CA 2.5 M+2 CA"));
    auto& s = a.window<statistics::frmStatistics>(window::frmStatistics);
    for (int r = 1; r <= 3; ++r)
        a.d.type(s.txtBBB[static_cast<size_t>(r)], std::to_string(2 * r), &s.cmdCalc);
    return a.kept();
}

// A run with work of its own: memory 1 holds 99 and the statistics hold 5.
struct OwnWork : ProgramRun {
    OwnWork()
    {
        auto& k = window<calc::KavoCalc>(window::KavoCalc);
        calctest::press(k, calctest::keyList("99 M+1 CA"));
        auto& s = window<statistics::frmStatistics>(window::frmStatistics);
        d.type(s.txtBBB[1], "5", &s.cmdCalc);
    }
};

std::string edited(const std::function<void(Tree&)>& edit)
{
    Tree doc = Tree::parse(goodFile());
    edit(doc);
    return doc.dump();
}

struct Damage {
    const char* name;
    std::function<std::string()> file;
};

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const std::vector<Damage>& damages()
{
    static const std::vector<Damage> all = {
        {"Empty", [] { return std::string(); }},
        {"NotJson", [] { return std::string("memories: 7, 2.5\n"); }},
        {"TruncatedNearTheEnd", [] { const std::string f = goodFile(); return f.substr(0, f.size() - 10); }},
        {"TruncatedInTheMiddle", [] { const std::string f = goodFile(); return f.substr(0, f.size() / 2); }},
        {"BadBytesInAText",
         [] {
             std::string f = goodFile();
             const size_t at = f.find("\"CalcText\"");
             f.insert(at + 14, "\xff\xfe\xc0");
             return f;
         }},
        {"ZeroBytes", [] { std::string f = goodFile(); f[f.size() / 3] = '\0'; return f; }},
        {"HugeNumberAsText",
         [] {
             std::string f = goodFile();
             const size_t at = f.find("\"DataSum\":") + 10;
             const size_t end = f.find_first_of(",}", at);
             return f.replace(at, end - at, "1e400");
         }},
        {"IndexOutOfRange",
         [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["CurrentCell"] = 100000; }); }},
        {"LastBeyondTheCells",
         [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["Last"] = 1e300; }); }},
        {"NegativeCount", [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["DataCount"] = -3; }); }},
        {"FractionWhereWhole",
         [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["DataCount"] = 2.5; }); }},
        {"TextWhereNumber",
         [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["DataSum"] = "12"; }); }},
        {"NumberWhereText",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["FormulaText"] = 5; }); }},
        {"TextInAMemory",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["Memories"][1] = Tree{{"s", "abc"}}; }); }},
        {"TrueOrFalseInAPastedValue",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["PastePool"][3] = Tree{{"b", true}}; }); }},
        {"UnknownValueKind",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["Memories"][1] = Tree{{"q", 7}}; }); }},
        {"ListTooShort",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["Memories"].erase(size_t{3}); }); }},
        {"ListTooLong",
         [] {
             return edited([](Tree& d) {
                 Tree& cells = d["windows"]["frmStatistics"]["CellText"];
                 for (int i = 0; i < 100000; ++i)
                     cells.push_back("1");
             });
         }},
        {"TextTooLong",
         [] {
             return edited([](Tree& d) { d["windows"]["KavoCalc"]["FormulaText"] = std::string(1 << 20, '7'); });
         }},
        {"MissingField", [] { return edited([](Tree& d) { d["windows"]["frmStatistics"].erase("CellText"); }); }},
        {"WindowNotARecord", [] { return edited([](Tree& d) { d["windows"]["KavoCalc"] = Tree::array(); }); }},
        {"DeepNesting",
         [] { return edited([](Tree& d) { d["windows"]["KavoCalc"]["Extra"] = Tree::parse(nested(30)); }); }},
        {"VeryDeepNesting", [] { return nested(100000); }},
        {"NewerVersion", [] { return edited([](Tree& d) { d["version"] = kept::Version + 1; }); }},
        {"HugeVersion", [] { return edited([](Tree& d) { d["version"] = UINT64_MAX; }); }},
        {"NoVersion", [] { return edited([](Tree& d) { d.erase("version"); }); }},
        {"VersionZero", [] { return edited([](Tree& d) { d["version"] = 0; }); }},
        {"VersionAsText", [] { return edited([](Tree& d) { d["version"] = "1"; }); }},
        {"AnotherFormat", [] { return edited([](Tree& d) { d["format"] = "spreadsheet"; }); }},
        {"RowCellOutOfRange",
         [] {
             return edited([](Tree& d) {
                 d["windows"]["KavoCalc"]["EntryTable"][1] = Tree::parse("[[5000, {\"i\": 1}]]");
             });
         }},
        {"DecimalTooLong",
         [] { return edited([](Tree& d) { d["windows"]["frmStatistics"]["ExactSum"] = std::string(40, '9'); }); }},
    };
    return all;
}

class Damaged : public ::testing::TestWithParam<Damage> {};

TEST_P(Damaged, NothingIsTakenAndNoWindowChanges)
{
    const std::string file = GetParam().file();
    OwnWork b;
    const std::string before = b.kept();
    EXPECT_NE(app::restoreKept(b.d.desktop, file), std::nullopt);
    EXPECT_TRUE(b.keepsAsBefore(before));
    auto& k = *b.d.desktop.form<calc::KavoCalc>(window::KavoCalc);
    EXPECT_EQ(k.engine.state().Memories[1], 99);
}

INSTANTIATE_TEST_SUITE_P(Files, Damaged, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A damaged file in the kept place at the start: set aside whole, nothing taken from it, and
// the message says why in words the user knows the windows by.
struct Told {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The good file with the loan window's record as well.
std::string withLoan(const std::function<void(Tree&)>& edit)
{
    Tree doc = Tree::parse(goodFile());
    ProgramRun a;
    a.d.desktop.show(window::frmLoan);
    doc["windows"]["frmLoan"] = Tree::parse(a.kept())["windows"]["frmLoan"];
    edit(doc);
    return doc.dump();
}

const Told Tolds[] = {
    {"TextInAMemory",
     [](const std::string& p) {
         writeFile(p, edited([](Tree& d) { d["windows"]["KavoCalc"]["Memories"][1] = Tree{{"s", "abc"}}; }));
     },
     "The file is damaged in the figures of the window \"Kavo Orlenta\"."},
    {"TrueOrFalseInAMemory",
     [](const std::string& p) {
         writeFile(p, edited([](Tree& d) { d["windows"]["KavoCalc"]["Memories"][2] = Tree{{"b", true}}; }));
     },
     "The file is damaged in the figures of the window \"Kavo Orlenta\"."},
    {"TextInALoanAmount",
     [](const std::string& p) { writeFile(p, withLoan([](Tree& d) { d["windows"]["frmLoan"]["LoanAmount"] = Tree{{"s", "x"}}; })); },
     "The file is damaged in the figures of the window \"Loan\"."},
    {"ANumberOutOfRange",
     [](const std::string& p) { writeFile(p, withLoan([](Tree& d) { d["windows"]["frmLoan"]["LastCol"] = 9; })); },
     "The file is damaged in the figures of the window \"Loan\"."},
    {"AStatisticsIndexOutOfRange",
     [](const std::string& p) {
         writeFile(p, edited([](Tree& d) { d["windows"]["frmStatistics"]["CurrentCell"] = 100000; }));
     },
     "The file is damaged in the figures of the window \"Statistics in Normal Distribution\"."},
    {"NewerVersion", [](const std::string& p) { writeFile(p, edited([](Tree& d) { d["version"] = kept::Version + 1; })); },
     "The file was written by a newer version of Vantorel."},
    {"NotJson", [](const std::string& p) { writeFile(p, "memories: 7, 2.5\n"); }, "The file is damaged."},
    {"Truncated", [](const std::string& p) { writeFile(p, goodFile().substr(0, 40)); }, "The file is damaged."},
    {"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); },
     "The file itself cannot be read (it is not a file)."},
    {"TooLarge", [](const std::string& p) { writeFile(p, std::string(kept::MaxFileBytes + 1, ' ')); },
     "The file itself cannot be read (it is too large)."},
};

class DamageTold : public ::testing::TestWithParam<Told> {};

TEST_P(DamageTold, TheFileIsSetAsideNothingTakenAndTheMessageSaysWhy)
{
    kepttest::TempFolder t;
    const std::string path = t.path() + "/work.json";
    GetParam().make(path);
    ProgramRun b;
    app::KeptWork work(b.d.desktop, t.path(), false);
    work.start(0);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.path()))
        names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("work-unreadable-", 0), 0u) << names[0];
    const std::string aside = t.path() + "/" + names[0];
    EXPECT_EQ(b.d.messageTexts(),
              std::vector<std::string>{"Your work from the last time could not be read, so Vantorel starts without it. " +
                                       std::string(GetParam().reason) + " The file was kept as " + aside + "."});
    for (const app::KeptWindow& w : app::keptWindows())
        if (ui::Form* f = b.d.desktop.existing(w.name)) {
            // Nothing taken: the window keeps what a window made afresh keeps.
            ProgramRun fresh;
            EXPECT_EQ(app::keptRecords(b.d.desktop)[w.name],
                      [&] {
                          fresh.d.desktop.form(w.name);
                          return app::keptRecords(fresh.d.desktop)[w.name];
                      }())
                << w.name;
            (void)f;
        }
}

INSTANTIATE_TEST_SUITE_P(Files, DamageTold, ::testing::ValuesIn(Tolds),
                         [](const ::testing::TestParamInfo<Told>& info) { return std::string(info.param.name); });

// The calculator's record comes first and is whole; the statistics' record is broken: the
// calculator takes nothing either.
TEST(DamagedFile, AWholeRecordBeforeABrokenOneIsNotTaken)
{
    const std::string file = edited([](Tree& d) { d["windows"]["frmStatistics"]["DataCount"] = "three"; });
    OwnWork b;
    EXPECT_NE(app::restoreKept(b.d.desktop, file), std::nullopt);
    EXPECT_EQ(b.d.desktop.form<calc::KavoCalc>(window::KavoCalc)->engine.state().Memories[1], 99);
}

TEST(NewerFile, FieldsAndWindowsItDoesNotKnowAreIgnored)
{
    const std::string file = edited([](Tree& d) {
        d["windows"]["KavoCalc"]["HistoryColours"] = Tree::array({1, 2, 3});
        d["windows"]["frmSpreadsheet"] = Tree{{"cells", 5}};
        d["saved"] = "2031-01-01";
    });
    ProgramRun b;
    EXPECT_EQ(app::restoreKept(b.d.desktop, file), std::nullopt);
    auto& k = b.window<calc::KavoCalc>(window::KavoCalc);
    EXPECT_EQ(k.engine.state().Memories[1], 7);
    EXPECT_EQ(k.engine.state().Memories[2], 2.5);
    EXPECT_EQ(b.d.desktop.existing("frmSpreadsheet"), nullptr);
}

// Each kind of value comes back as the kind it was.
TEST(KeptValues, VariantsKeepTheirKindAndValue)
{
    using numeric::Variant;
    const Variant values[] = {
        Variant(),
        Variant::ofInteger(-32768),
        Variant::ofLong(2147483647),
        Variant::ofSingle(0.1f),
        Variant(0.1),
        Variant(-1e296),
        Variant(true),
        Variant(std::string("T x2 \xe2\x88\x92 2")),
        Variant(numeric::Decimal::parse("1.50").value()),
        Variant(numeric::Decimal::parse("-79228162514264337593543950335").value()),
    };
    for (const Variant& v : values) {
        const Tree t = Tree::parse(kept::toTree(v).dump());
        Variant back = 5;
        kept::fromTree(t, kept::anyKind(back));
        EXPECT_EQ(back.type(), v.type()) << t.dump();
        EXPECT_EQ(back.toString(), v.toString()) << t.dump();
        EXPECT_EQ(kept::toTree(back), kept::toTree(v));
    }
    // A failed decimal stays failed, with its reason.
    const numeric::Decimal failed = numeric::Decimal(1) / numeric::Decimal(0);
    numeric::Decimal back;
    kept::fromTree(Tree::parse(kept::toTree(failed).dump()), back);
    EXPECT_FALSE(back.ok());
    EXPECT_EQ(back.status(), failed.status());
}

TEST(KeptValues, AnOutOfBoundsValueIsWrittenAtItsBound)
{
    int16_t row = 40;
    Tree written = Tree::object();
    kept::Fields out(written);
    out("CurrentRow", kept::within(row, 0, 20));
    EXPECT_EQ(written["CurrentRow"], 20);
    int16_t back = 0;
    kept::Fields in(written, true);
    in("CurrentRow", kept::within(back, 0, 20));
    EXPECT_EQ(back, 20);
}

}  // namespace
