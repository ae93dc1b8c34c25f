// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies on one kept file while one of them solves: what the other copy changed meanwhile
// waits for the solve's result; then a figure the solve left is taken, and a memory both
// changed (the other copy's figure, this copy's root) is a conflict told to both users, the
// root kept and the other's figure set aside.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_keys.h"
#include "kept/document.h"
#include "kept_fixture.h"

namespace {

namespace fs = std::filesystem;
using kepttest::contentsOf;
using kepttest::ProgramRun;
using kepttest::TempFolder;

calc::KavoCalc& calculator(ProgramRun& r) { return r.window<calc::KavoCalc>(window::KavoCalc); }

void press(ProgramRun& r, const std::string& keys) { calctest::press(calculator(r), calctest::keyList(keys)); }

std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path().string());
    return out;
}

TEST(TakingWhileSolving, TheOthersFiguresWaitForTheResultAndAMemoryBothChangedIsAConflict)
{
    TempFolder t;
    ProgramRun aRun, bRun;
    std::optional<app::KeptWork> a, b;
    b.emplace(bRun.d.desktop, t.path(), false);
    a.emplace(aRun.d.desktop, t.path(), false);
    b->start(0);
    a->start(0);
    calculator(aRun);
    calc::KavoCalc& k = calculator(bRun);
    a->saveIfChanged();
    b->saveIfChanged();

    // B solves T² - 2 = 0, whose roots go to memories 1 and 2; meanwhile A stores into memories
    // 1 and 4.
    press(bRun, "Eqn Y=f(T) T x2 - 2 =");
    b->saveIfChanged();
    bRun.d.worker.hold = true;
    press(bRun, "solve");
    ASSERT_TRUE(k.working());
    press(aRun, "8 M+1 CA 3 M+4 CA");
    a->saveIfChanged();
    b->look();
    EXPECT_TRUE(b->takesWaiting());
    EXPECT_EQ(k.engine.state().Memories[1], 0);
    EXPECT_EQ(k.engine.state().Memories[4], 0);

    bRun.d.worker.release();
    ASSERT_FALSE(k.working());
    const double root = k.engine.state().Memories[1].number();
    EXPECT_NEAR(std::abs(root), std::sqrt(2.0), 1e-14);
    b->look(true);  // as the program looks again while takes wait
    EXPECT_EQ(k.MMMout[4].Caption(), "3");
    EXPECT_EQ(k.engine.state().Memories[1].number(), root);
    b->saveIfChanged();

    const std::vector<std::string> aside = filesIn(t.path(), "work-other-copy-");
    ASSERT_EQ(aside.size(), 1u);
    const kept::Tree kept = kept::Tree::parse(contentsOf(aside[0]));
    ASSERT_EQ(kept["fields"].size(), 1u);
    EXPECT_EQ(kept["fields"][0]["field"], "memory 1");
    EXPECT_EQ(kept["fields"][0]["value"][0]["d"], 8.0);
    const std::string field = app::windowTitle(k.Caption()) + ": memory 1";
    EXPECT_EQ(bRun.d.messageTexts(), std::vector<std::string>{app::otherCopyMessage({field}, aside[0])});
    a->look();
    EXPECT_EQ(aRun.d.messageTexts(), std::vector<std::string>{app::otherCopyKeptMessage({field}, aside[0])});
    EXPECT_EQ(calculator(aRun).engine.state().Memories[1].number(), root);
    EXPECT_EQ(calculator(aRun).engine.state().Memories[4], 3);
}

}  // namespace
