// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The busy sign on Back around the long computations of one key (a solve, the solve of "=" at
// a new T, an aid's numeric path): shown at once, before the work starts, and gone after it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"

using calc::KavoCalc;
using calctest::Session;

namespace {

struct BusyRow {
    const char* name;
    const char* before;                      // keys typed first
    std::function<void(Session&)> work;      // the user's action that computes
    const char* message;                     // the message it ends with, if any
};

std::ostream& operator<<(std::ostream& os, const BusyRow& r) { return os << r.name; }

void clickAid(Session& s, ui::Button KavoCalc::*aid)
{
    s.d.click(s.k().cmdAssist);
    s.d.click(s.k().*aid);
}

// T² sin T in degrees has no standard form: the aids sample it.
const BusyRow Rows[] = {
    {"Solve", "Eqn Y=f(T) T x2 - 2 =", [](Session& s) { s.press("solve"); }, nullptr},
    {"EqualsAtANewT", "Eqn Y=f(T) T x2 - 5 = T= 3 =", [](Session& s) { s.press("T= 2 ="); }, nullptr},
    {"Integral", "3 M+2 CA Eqn Y=f(T) T x2 X T sin =", [](Session& s) { clickAid(s, &KavoCalc::cmdIntegral); },
     " Integral (= Area) is at   Memory(3).   "},
    {"Length", "3 M+2 CA Eqn Y=f(T) T x2 X T sin =", [](Session& s) { clickAid(s, &KavoCalc::cmdLength); },
     " Length  is  at   Memory(3).   "},
};

class BusySign : public testing::TestWithParam<BusyRow> {};

}  // namespace

TEST_P(BusySign, IsShownBeforeTheWorkStartsAndGoneAfter)
{
    const BusyRow& row = GetParam();
    Session s;
    KavoCalc& k = s.k();
    s.press(row.before);
    s.d.dialogs.messages.clear();
    // In order: each time Back is shown at once, as it stood, and the first evaluation under the sign.
    std::vector<std::string> seen;
    s.d.shownNow.whileShown = [&](ui::Control& c) {
        if (&c == &k.cmdBack)
            seen.push_back("shown " + k.cmdBack.Caption() + " " + std::to_string(k.cmdBack.Width()) + " " +
                           std::to_string(k.cmdBack.BackColor()));
    };
    k.onFormulaReplay = [&] {
        if (k.cmdBack.Caption() != "Back" && (seen.empty() || seen.back() != "work"))
            seen.push_back("work");
    };
    row.work(s);
    k.onFormulaReplay = nullptr;
    // &HC0FFC0 while busy.
    EXPECT_EQ(seen, (std::vector<std::string>{"shown Pls Wait. 1800 " + std::to_string(0xC0FFC0), "work"}));
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(k.cmdBack.Width(), 795);
    EXPECT_EQ(k.cmdBack.BackColor(), 0xC0C0C0u);
    EXPECT_EQ(s.messages(), row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
}

// The work off the window's thread, held until the test lets it end: meanwhile the busy sign
// shows, every key the user presses is refused and nothing of the user's work changes; once it
// ends the calculator stands where the same work done at once leaves it.
TEST_P(BusySign, WhileTheWorkIsOutTheKeysAreRefusedAndItsResultIsTheSame)
{
    const BusyRow& row = GetParam();
    Session direct;
    direct.press(row.before);
    row.work(direct);

    Session s;
    KavoCalc& k = s.k();
    s.press(row.before);
    s.d.worker.hold = true;
    row.work(s);
    ASSERT_EQ(s.d.worker.held(), 1u);
    ASSERT_TRUE(k.working());
    EXPECT_EQ(k.cmdBack.Caption(), "Pls Wait.");
    const calc::KeyEngine before = k.engine;
    const std::string display = s.display(), formula = s.formula();
    for (ui::Control* key : std::initializer_list<ui::Control*>{&k.Number[7], &k.CancelEntry, &k.MMMin[1], &k.Operator[2],
                                                               &k.cmdTsolve, &k.cmdBack, &k.cmdAssist, &k.cmdExitAssist})
        s.d.click(*key);
    s.d.keys(k, "5*2=");
    s.d.scroll(k.scrMem, 3);
    EXPECT_EQ(k.engine, before);
    EXPECT_EQ(s.display(), display);
    EXPECT_EQ(s.formula(), formula);
    EXPECT_EQ(k.cmdBack.Caption(), "Pls Wait.");

    s.d.worker.release();
    EXPECT_FALSE(k.working());
    EXPECT_EQ(k.engine, direct.k().engine);
    EXPECT_EQ(k.solver.AnswerCaption, direct.k().solver.AnswerCaption);
    EXPECT_EQ(k.aids.AssistBusy, direct.k().aids.AssistBusy);
    EXPECT_EQ(s.display(), direct.display());
    EXPECT_EQ(s.formula(), direct.formula());
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(s.messages(), direct.messages());
    // The keys work again.
    s.press("CA 7");
    EXPECT_EQ(s.display(), "7");
}

INSTANTIATE_TEST_SUITE_P(Keys, BusySign, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<BusyRow>& info) { return std::string(info.param.name); });

// The graph page's curve is traced off the window's thread: the page shows its annotations
// meanwhile, takes no key, and then holds the same drawing as when traced at once.
TEST(GraphWork, WhileTheCurveIsTracedThePageTakesNoKeyAndThenShowsTheSameDrawing)
{
    const char* formula = "Eqn Y=f(T) T x2 - 2 =";
    Session direct;
    direct.press(formula);
    direct.d.click(direct.k().cmdGraph);

    Session s;
    KavoCalc& k = s.k();
    s.press(formula);
    s.d.worker.hold = true;
    s.d.click(k.cmdGraph);
    ASSERT_EQ(s.d.worker.held(), 1u);
    EXPECT_TRUE(k.picGraph.Visible());
    EXPECT_LT(k.picGraph.ops().size(), direct.k().picGraph.ops().size());
    const double scale = k.graph.GraphScale.number();
    s.d.click(k.cmdZoomPlus);
    s.d.click(k.cmdExitGraph);
    EXPECT_EQ(k.graph.GraphScale.number(), scale);
    EXPECT_TRUE(k.picGraph.Visible());

    s.d.worker.release();
    EXPECT_FALSE(k.working());
    // Each line's ends, in the order drawn.
    const auto lines = [](const ui::Page& page) {
        std::vector<std::array<double, 4>> ends;
        for (const ui::DrawOp& op : page)
            if (const auto* l = std::get_if<ui::LineOp>(&op))
                ends.push_back({l->x1, l->y1, l->x2, l->y2});
        return ends;
    };
    EXPECT_EQ(k.picGraph.ops().size(), direct.k().picGraph.ops().size());
    EXPECT_EQ(lines(k.picGraph.ops()), lines(direct.k().picGraph.ops()));
    EXPECT_EQ(k.engine, direct.k().engine);
    EXPECT_EQ(s.messages(), direct.messages());
}
