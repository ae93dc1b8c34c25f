// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies on one kept file, step by step: what one copy changed appears in the other's open
// windows, so that the other's user works on the figure that is true; a figure that could not
// be taken makes a change on it a conflict, never a silent overwrite; a field edited into the
// file by hand that fails its check is set aside and told, and the rest of the file kept; a
// message owed to a copy that ended is told at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/calc_keys.h"
#include "kept/document.h"
#include "kept_fixture.h"
#include "support/engine_access.h"

namespace {

namespace fs = std::filesystem;
using kepttest::contentsOf;
using kepttest::ProgramRun;
using kepttest::TempFolder;

calc::KavoCalc& calculator(ProgramRun& r) { return r.window<calc::KavoCalc>(window::KavoCalc); }

void press(ProgramRun& r, const std::string& keys) { calctest::press(calculator(r), calctest::keyList(keys)); }

// What the user reads on memory 2's row.
std::string memoryTwo(ProgramRun& r) { return calculator(r).MMMout[2].Caption(); }

std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path().string());
    return out;
}

kept::Tree fileWindows(const std::string& folder) { return kept::windowsOf(contentsOf(folder + "/work.json")); }

double memoryInFile(const std::string& folder, size_t slot)
{
    numeric::Variant v;
    kept::fromTree(fileWindows(folder).at(window::KavoCalc).at("Memories").at(slot), v);
    return v.number();
}

struct TakingCopies : ::testing::Test {
    void SetUp() override
    {
        b.emplace(bRun.d.desktop, t.path(), false);
        a.emplace(aRun.d.desktop, t.path(), false);
        b->start(0);
        a->start(0);
        calculator(aRun);
        calculator(bRun);
        a->saveIfChanged();
        b->saveIfChanged();
    }
    TempFolder t;
    ProgramRun aRun, bRun;
    std::optional<app::KeptWork> a, b;
};

// A stores 3 in memory 2; B's open calculator shows it at B's next look, and B's Store/add
// adds to the 3 its user sees: 12 is kept, and nobody is told of anything.
TEST_F(TakingCopies, TheOthersFigureShowsAndStoreAddsToIt)
{
    press(aRun, "CA 3 M+2");
    a->saveIfChanged();
    EXPECT_EQ(memoryTwo(bRun), "0");
    b->look();
    EXPECT_EQ(memoryTwo(bRun), "3");
    press(bRun, "CA 9 M+2");
    EXPECT_EQ(memoryTwo(bRun), "12");
    b->saveIfChanged();
    a->look();
    EXPECT_EQ(memoryInFile(t.path(), 2), 12);
    EXPECT_EQ(memoryTwo(aRun), "12");
    EXPECT_TRUE(filesIn(t.path(), "work-other-copy-").empty());
    EXPECT_TRUE(aRun.d.messages().empty());
    EXPECT_TRUE(bRun.d.messages().empty());
}

// The case users met: A stores 98, B makes a calculation and saves (which read A's 98), then
// B stores 56 with Store/add into the same memory: it adds to 98.
TEST_F(TakingCopies, ACalculationSavedBetweenTakesTheOthersFigureToo)
{
    press(aRun, "CA 98 M+2");
    a->saveIfChanged();
    press(bRun, "907 + 314 =");
    b->saveIfChanged();
    EXPECT_EQ(memoryTwo(bRun), "98");
    press(bRun, "CA 56 M+2");
    b->saveIfChanged();
    EXPECT_EQ(memoryInFile(t.path(), 2), 154);
    EXPECT_TRUE(filesIn(t.path(), "work-other-copy-").empty());
    EXPECT_TRUE(bRun.d.messages().empty());
}

// B cannot take A's figure while a box is open in B, not at a look nor at a save of another
// figure; its user then stores on the old figure: that is a conflict, A's 3 is kept aside, and
// both users are told, A at its next look.
TEST_F(TakingCopies, AFigureThatCouldNotBeTakenMakesAConflict)
{
    press(aRun, "CA 3 M+2");
    a->saveIfChanged();
    b->setBusy([] { return true; });
    b->look();
    EXPECT_EQ(memoryTwo(bRun), "0");
    EXPECT_TRUE(b->takesWaiting());
    press(bRun, "CA 1 M+1");
    b->saveIfChanged();
    EXPECT_EQ(memoryTwo(bRun), "0");
    b->setBusy({});
    press(bRun, "CA 9 M+2");
    b->saveIfChanged();
    EXPECT_EQ(memoryInFile(t.path(), 2), 9);
    const std::vector<std::string> aside = filesIn(t.path(), "work-other-copy-");
    ASSERT_EQ(aside.size(), 1u);
    const kept::Tree kept = kept::Tree::parse(contentsOf(aside[0]));
    EXPECT_EQ(kept["fields"][0]["field"], "memory 2");
    EXPECT_EQ(kept["fields"][0]["value"][0]["d"], 3.0);
    const std::string field = app::windowTitle(calculator(aRun).Caption()) + ": memory 2";
    EXPECT_EQ(bRun.d.messageTexts(), std::vector<std::string>{app::otherCopyMessage({field}, aside[0])});
    a->look();
    EXPECT_EQ(aRun.d.messageTexts(), std::vector<std::string>{app::otherCopyKeptMessage({field}, aside[0])});
    // A now shows the figure that is kept.
    EXPECT_EQ(memoryTwo(aRun), "9");
    a->look(true);
    EXPECT_EQ(aRun.d.messages().size(), 1u);
}

// Figures edited into the file by hand while a copy runs: a field that fails its check is set
// aside and told, the rest of the file is taken, and the next start takes the whole file.
struct HandEdit {
    const char* name;
    void (*edit)(kept::Tree& windows);
    const char* window;
    std::vector<std::string> fields;  // told, after the window's title
};

class HandEdited : public ::testing::TestWithParam<HandEdit> {};

TEST_P(HandEdited, TheBadFieldIsSetAsideAndTheNextStartTakesTheRest)
{
    TempFolder t;
    {
        ProgramRun run;
        app::KeptWork work(run.d.desktop, t.path(), false);
        work.start(0);
        press(run, "CA 11 M+1 CA 33 M+3");
        run.d.desktop.show(window::frmLoan);
        work.saveIfChanged();
        kept::Document doc = kept::documentOf(contentsOf(t.path() + "/work.json"));
        GetParam().edit(doc.windows);
        std::ofstream(t.path() + "/work.json") << kept::compose(doc.windows, doc.notes, doc.writer);
        press(run, "CA 5 M+4");
        work.saveIfChanged();
        std::vector<std::string> told;
        const std::string title = app::windowTitle(run.form(GetParam().window).Caption());
        for (const std::string& f : GetParam().fields)
            told.push_back(title + ": " + f);
        const std::vector<std::string> aside = filesIn(t.path(), "work-unreadable-figures-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(run.d.messageTexts(), std::vector<std::string>{app::unreadableFiguresMessage(told, aside[0])});
        EXPECT_EQ(kept::Tree::parse(contentsOf(aside[0]))["fields"].size(), told.size());
    }
    ProgramRun next;
    app::KeptWork work(next.d.desktop, t.path(), false);
    work.start(0);
    EXPECT_TRUE(next.d.messages().empty()) << next.d.messageTexts()[0];
    const auto& memories = calctest::state(calculator(next).engine).Memories;
    EXPECT_EQ(memories[1], 11);
    EXPECT_EQ(memories[3], 33);
    EXPECT_EQ(memories[4], 5);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, HandEdited,
    ::testing::Values(
        HandEdit{"AMemoryThatIsText",
                 [](kept::Tree& w) { w[window::KavoCalc]["Memories"][3] = {{"s", "seventy"}}; }, window::KavoCalc,
                 {"memory 3"}},
        HandEdit{"TheMemoriesTakenOut", [](kept::Tree& w) { w[window::KavoCalc].erase("Memories"); },
                 window::KavoCalc,
                 [] {
                     std::vector<std::string> all;
                     for (int m = 1; m <= 33; ++m)
                         all.push_back("memory " + std::to_string(m));
                     return all;
                 }()},
        HandEdit{"AWindowOfNothingButNonsense", [](kept::Tree& w) { w[window::frmLoan] = {{"bogus", 1}}; },
                 window::frmLoan, {"figures"}}),
    [](const ::testing::TestParamInfo<HandEdit>& info) { return info.param.name; });

// A note of a conflict whose copies both ended before their users were told: told at the next
// start, once; the start after that says nothing.
TEST(OwedMessages, AConflictNobodyWasToldOfIsToldAtTheNextStart)
{
    TempFolder t;
    {
        ProgramRun run;
        app::KeptWork work(run.d.desktop, t.path(), false);
        work.start(0);
        press(run, "CA 7 M+1");
        work.saveIfChanged();
    }
    const std::string aside = "work-other-copy-2026-12-18-101010.json";
    std::ofstream(t.path() + "/" + aside) << "{}";
    kept::Document doc = kept::documentOf(contentsOf(t.path() + "/work.json"));
    // Copies whose processes are gone: no process has such a number.
    doc.notes.push_back({{"copy", "999999998.1.aa"}, {"for", "999999999.1.bb"}, {"file", aside},
                         {"fields", {"Calculator: memory 1"}}, {"told", kept::Tree::array()}});
    std::ofstream(t.path() + "/work.json") << kept::compose(doc.windows, doc.notes, doc.writer);
    {
        ProgramRun run;
        app::KeptWork work(run.d.desktop, t.path(), false);
        work.start(0);
        EXPECT_EQ(run.d.messageTexts(),
                  std::vector<std::string>{app::lastRunMessage({"Calculator: memory 1"}, t.path() + "/" + aside)});
        work.saveIfChanged();
    }
    ProgramRun again;
    app::KeptWork work(again.d.desktop, t.path(), false);
    work.start(0);
    EXPECT_TRUE(again.d.messages().empty());
}

// A file's notes are read in one pass, the newest kept; a note naming a file outside the kept
// folder, or of no name the program gives, is no note.
TEST(Notes, OnlyTheNewestOfTheirFormAreReadAndNoneNamesAPath)
{
    kept::Tree notes = kept::Tree::array();
    for (int n = 0; n < 20000; ++n)
        notes.push_back({{"copy", "c"}, {"file", "work-other-copy-2026-01-01-000000-" + std::to_string(n) + ".json"},
                         {"fields", {"memory 1"}}});
    notes.push_back({{"copy", "c"}, {"file", "/etc/passwd"}, {"fields", kept::Tree::array()}});
    notes.push_back({{"copy", "c"}, {"file", "../work-other-copy-x.json"}, {"fields", kept::Tree::array()}});
    notes.push_back({{"copy", "c"}, {"file", "/home/u/.local/state/vantorel/work-other-copy-2026-01-01-000000.json"},
                     {"fields", kept::Tree::array()}});
    const kept::Document doc = kept::documentOf(kept::compose(kept::Tree::object(), notes));
    ASSERT_EQ(doc.notes.size(), kept::MaxNotes);
    EXPECT_EQ(doc.notes.back()["file"], "work-other-copy-2026-01-01-000000.json");
    EXPECT_EQ(doc.notes.front()["file"], "work-other-copy-2026-01-01-000000-19985.json");
    for (const kept::Tree& note : doc.notes)
        EXPECT_TRUE(kept::asideName(note["file"].get<std::string>(), kept::AsideOtherCopy)) << note.dump();
}

}  // namespace
