// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window: its load below the launcher, the layout of each kind, the coefficient
// boxes (validation, formats, colours, stale answers), Enter and the arrow keys, Delete and
// Exit, and a random user.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "equations_fixture.h"
#include "shell/placement.h"
#include "support/seeds.h"
#include "support/uniform.h"

using eqtest::EquationWindow;
using eqtest::frmEqtns;
using eqtest::Typed;

namespace {

constexpr ui::Color BoxBack = 0xC0FFFF;
constexpr ui::Color BoxLeft = ui::rgb(255, 255, 200);

const char* const NumberOnly = " Please Enter Number Only ! ";
const char* const TooManyDecimals = " Sorry! Upto  0.000 000 1 ,  No Lower Numer. ";
const char* const TooLong = " Sorry!  Too  Long / Big  ... ";
const char* const PrintQuestion = " Print out ??? ";

std::vector<int> visibleBoxes(frmEqtns& w)
{
    std::vector<int> shown;
    for (int n = 0; n <= 13; ++n)
        if (w.txtBBB[n].Visible())
            shown.push_back(n);
    return shown;
}

}  // namespace

TEST_F(EquationWindow, LoadsBelowTheLauncherWithTheQuadraticGrid)
{
    EXPECT_EQ(w().Top(), shell::LauncherHeight(d.desktop) + 360);
    EXPECT_GT(shell::LauncherHeight(d.desktop), 0);
    EXPECT_EQ(w().Caption(), "  Kavo   Equation ");
    EXPECT_EQ(w().EqnKind, 1);
    EXPECT_EQ(answer(3), " Quadratic  Equation ");
    EXPECT_EQ(visibleBoxes(w()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w().lblCCC[1].Caption(), " X   +");
    EXPECT_EQ(w().lblCCC[2].Caption(), "  X  +");
    EXPECT_EQ(w().lblCCC[3].Caption(), "  =  0");
    EXPECT_TRUE(w().lblCCC[13].Visible());
    EXPECT_FALSE(w().lblCCC[14].Visible());
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(box(n).Text(), "");
        EXPECT_EQ(w().Coef[n], 0);
    }
    EXPECT_TRUE(w().optEqn[1].Value());
    EXPECT_FALSE(w().optEqn[2].Value());
    EXPECT_FALSE(w().picGraph.Visible());
    EXPECT_EQ(w().ActiveControl(), &box(1));
    EXPECT_EQ(w().RootFormat, "###,###,##0.###########");
    EXPECT_EQ(w().ValueFormat, "####0.#####");
    EXPECT_EQ(w().BigValueFormat, "#####0.0");
    EXPECT_EQ(w().PadFormat, "@@@@@@@@@");
}

TEST(EquationLauncher, TheEquationsButtonOpensTheWindowBelowTheLauncher)
{
    testsupport::TestDesktop d;
    auto& launcher = testsupport::showLauncher(d, equations::registerEquationWindows);
    d.click(launcher.cmdEquation);
    auto* w = d.desktop.form<frmEqtns>(frmEqtns::Name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Loaded());
    EXPECT_EQ(w->Top(), launcher.Height() + 360);
}

TEST_F(EquationWindow, EachKindLaysOutItsGrid)
{
    struct Layout {
        int kind;
        const char* title;
        std::vector<int> boxes;
        const char* ccc[4];
        bool ccc4Visible, ccc7Visible;
        const char* exponent13;  // nullptr: hidden
        const char* exponent14;
        int box3Left, ccc3Left;
        const char* abs[4];
    };
    const Layout layouts[] = {
        {2, " 3rd-degree Polynomial (Cubic) Equation ", {1, 2, 3, 4}, {" X   +", " X   +", "X +", "=0"}, true, false,
         "3", "2", 3640, 4890, {" X1", " X2", " X3", "Note"}},
        {3, "2-unknown 1st-degree Simultaneous Eq.", {1, 2, 3, 5, 6, 7}, {" X  +", "Y =", "", "=0"}, false, false,
         nullptr, nullptr, 3720, 4920, {" X", " Y", "Note", "Note"}},
        {4, "3-unknown 1st-degree Simultaneous Eq.", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {" X  +", " Y  +", " Z  = ", ""}, false, true, nullptr, nullptr, 3720, 4920, {" X", " Y", " Z", "Note"}},  // empty: hidden
        {1, " Quadratic  Equation ", {1, 2, 3}, {" X   +", "  X  +", "  =  0", ""}, false, false, "2", nullptr, 3720,
         4920, {" X1", " X2", "Note", "Note"}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.kind);
        kind(l.kind);
        EXPECT_EQ(w().EqnKind, l.kind);
        EXPECT_EQ(answer(3), l.title);
        EXPECT_EQ(visibleBoxes(w()), l.boxes);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w().lblCCC[i + 1].Caption(), l.ccc[i]);
        if (l.ccc4Visible) {
            EXPECT_EQ(w().lblCCC[4].Caption(), l.ccc[3]);
        }
        EXPECT_EQ(w().lblCCC[4].Visible(), l.ccc4Visible);
        EXPECT_EQ(w().lblCCC[7].Visible(), l.ccc7Visible);
        if (l.kind >= 3) {
            EXPECT_EQ(w().lblCCC[6].Caption(), l.kind == 3 ? "Y =" : " Y  +");
            EXPECT_TRUE(w().lblCCC[6].Visible());
        }
        EXPECT_EQ(w().lblCCC[13].Visible(), l.exponent13 != nullptr);
        EXPECT_EQ(w().lblCCC[14].Visible(), l.exponent14 != nullptr);
        if (l.exponent13) {
            EXPECT_EQ(w().lblCCC[13].Caption(), l.exponent13);
        }
        if (l.exponent14) {
            EXPECT_EQ(w().lblCCC[14].Caption(), l.exponent14);
        }
        EXPECT_EQ(box(3).Left(), l.box3Left);
        EXPECT_EQ(w().lblCCC[3].Left(), l.ccc3Left);
        if (l.kind == 2 || l.kind == 4) {
            EXPECT_EQ(box(4).Left(), l.kind == 2 ? 5260 : 5520);
        }
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(w().lblABS[i].Caption(), l.abs[i]);
        // The chosen kind only is checked and in the selected colour (&HE0FFFF).
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(w().optEqn[k].Value(), k == l.kind);
            EXPECT_EQ(w().optEqn[k].BackColor() == 0xE0FFFF, k == l.kind);
        }
        EXPECT_EQ(w().ActiveControl(), &box(1));
    }
}

TEST_F(EquationWindow, ChoosingAnotherKindClearsEveryBoxAndAnswer)
{
    kind(4);
    enter({{1, "1"}, {6, "1"}, {11, "1"}, {12, "5"}});
    solve();
    ASSERT_EQ(answer(2), " 5");
    w().lblZZ.setVisible(true);
    kind(3);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(box(n).Text(), "") << n;
        EXPECT_EQ(w().Coef[n], 0) << n;
    }
    EXPECT_EQ(answer(0), "");
    EXPECT_EQ(answer(2), "");
    EXPECT_FALSE(w().lblZZ.Visible());

    // A click on the chosen kind leaves the boxes as they are.
    enter(1, "7");
    kind(3);
    EXPECT_EQ(box(1).Text(), "7");
    EXPECT_EQ(w().Coef[1], 7);
    w().optEqn_Click(3);  // its Click raised by code does nothing either
    EXPECT_EQ(w().EqnKind, 3);
    EXPECT_EQ(box(1).Text(), "7");
}

TEST_F(EquationWindow, ALeftBoxIsValidatedAndShownInItsFormat)
{
    struct {
        const char* typed;
        const char* shown;
        double coef;
        const char* message;  // nullptr: none
    } cases[] = {
        {"", "0", 0, nullptr},
        {"2.50", "2.5", 2.5, nullptr},
        {"3.0", "3", 3, nullptr},
        {"0.57", "0.57", 0.57, nullptr},  // exact: 0.57 * 10^7 is whole
        {"0.0000001", "0.0000001", 1e-7, nullptr},
        {"-0.0000001", "", 0, TooLong},
        {"0.00000001", "", 0, TooManyDecimals},
        {"1E-8", "", 0, TooManyDecimals},
        // Far below the exact decimal's last place: refused, not taken as a 0 it shows but does not use.
        {"1E-29", "", 0, TooManyDecimals},
        {"-1E-29", "", 0, TooManyDecimals},
        {"1.5E-28", "", 0, TooManyDecimals},
        {"1E-7", "0.0000001", 1e-7, nullptr},
        {"123456789", "", 0, TooLong},
        {"12345.1234567", "", 0, TooLong},
        {"99999999", "99999999", 99999999, nullptr},
        {"-99999999", "-99999999", -99999999, nullptr},
        {"100000000", "", 0, TooLong},
        {"1E8", "", 0, TooLong},
        {"1E30", "", 0, TooLong},  // beyond the exact decimal
        {"-1E30", "", 0, TooLong},
        {"1,000", "1000", 1000, nullptr},
        {"-0", "0", 0, nullptr},
        {"-0.0", "0", 0, nullptr},
        {"abc", "", 0, NumberOnly},
        {"1.2.3", "", 0, NumberOnly},
        {"-", "", 0, NumberOnly},
        {" 12 ", "12", 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        d.dialogs.messages.clear();
        enter(2, c.typed);
        EXPECT_EQ(box(2).Text(), c.shown);
        EXPECT_EQ(w().Coef[2], c.coef);
        if (w().Coef[2] == 0) {
            EXPECT_FALSE(std::signbit(w().Coef[2]));
        }
        if (c.message) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text, c.message);
            EXPECT_EQ(d.messages()[0].title, "Vantorel");
            EXPECT_EQ(d.messages()[0].icon, ui::MsgIcon::Exclamation);
            // The focus is back in the box, which is white again for the next try.
            EXPECT_EQ(w().ActiveControl(), &box(2));
            EXPECT_EQ(box(2).BackColor(), ui::colors::White);
        } else {
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(box(2).BackColor(), BoxLeft);
        }
    }
}

TEST_F(EquationWindow, OnlyAChangedValueClearsTheAnswers)
{
    auto solved = [&] {
        enter({{1, "1"}, {2, "-3"}, {3, "2"}});
        solve();
        ASSERT_EQ(answer(0), " 2");
    };
    solved();
    enter(2, "-3.00");  // the same value
    EXPECT_EQ(answer(0), " 2");
    EXPECT_EQ(answer(3), " 2 different Real Numbers ");
    enter(2, "-4");
    for (int line = 0; line <= 3; ++line)
        EXPECT_EQ(answer(line), "") << line;

    // A refused entry sets its coefficient to 0 but leaves the answers.
    solved();
    enter(3, "x");
    EXPECT_EQ(answer(0), " 2");
    EXPECT_EQ(w().Coef[3], 0);
}

TEST_F(EquationWindow, ABoxIsWhiteWhileItHasTheFocusAndPaleYellowOnceLeft)
{
    EXPECT_EQ(box(1).BackColor(), ui::colors::White);  // focused at opening
    EXPECT_EQ(box(2).BackColor(), BoxBack);
    d.focus(box(2));
    EXPECT_EQ(box(1).BackColor(), BoxLeft);
    EXPECT_EQ(box(2).BackColor(), ui::colors::White);
    EXPECT_EQ(w().CurrentRow, 2);
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(box(2).BackColor(), BoxLeft);
    EXPECT_EQ(w().ActiveControl(), &box(3));
}

TEST_F(EquationWindow, EnterMovesToTheNextBoxAndFromTheLastToSolve)
{
    struct {
        int kind, from;
        ui::Control* (*to)(frmEqtns&);
    } cases[] = {
        {1, 1, [](frmEqtns& w) -> ui::Control* { return &w.txtBBB[2]; }},
        {1, 3, [](frmEqtns& w) -> ui::Control* { return &w.cmdCalc; }},
        {2, 3, [](frmEqtns& w) -> ui::Control* { return &w.txtBBB[4]; }},
        {2, 4, [](frmEqtns& w) -> ui::Control* { return &w.cmdCalc; }},
        {3, 3, [](frmEqtns& w) -> ui::Control* { return &w.txtBBB[5]; }},
        {3, 7, [](frmEqtns& w) -> ui::Control* { return &w.cmdCalc; }},
        {4, 4, [](frmEqtns& w) -> ui::Control* { return &w.txtBBB[5]; }},
        {4, 11, [](frmEqtns& w) -> ui::Control* { return &w.txtBBB[12]; }},
        {4, 12, [](frmEqtns& w) -> ui::Control* { return &w.cmdCalc; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", box " + std::to_string(c.from));
        kind(c.kind);
        d.focus(box(c.from));
        d.keyPress(w(), ui::keys::Return);
        EXPECT_EQ(w().ActiveControl(), c.to(w()));
    }
    // Other keys type as usual.
    d.type(box(1), "");
    d.keys(w(), "12");
    EXPECT_EQ(box(1).Text(), "12");
    EXPECT_EQ(w().ActiveControl(), &box(1));
}

TEST_F(EquationWindow, TheArrowKeysStepThroughTheBoxesInIndexOrder)
{
    struct {
        int kind, from, key;
        int to;  // 0: Solve
    } cases[] = {
        {1, 2, ui::keys::Up, 1},    {1, 1, ui::keys::Up, 1},     {1, 1, ui::keys::Down, 2},
        {1, 3, ui::keys::Down, 0},  {3, 5, ui::keys::Up, 3},     {3, 3, ui::keys::Down, 5},
        {3, 7, ui::keys::Down, 0},  {4, 5, ui::keys::Up, 4},     {4, 4, ui::keys::Down, 5},
        {4, 12, ui::keys::Down, 12}, {4, 12, ui::keys::Up, 11}, {2, 4, ui::keys::Down, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", box " + std::to_string(c.from) + ", key " +
                     std::to_string(c.key));
        kind(c.kind);
        d.focus(box(c.from));
        d.keyDown(w(), c.key);
        EXPECT_EQ(w().ActiveControl(), c.to == 0 ? static_cast<ui::Control*>(&w().cmdCalc) : &box(c.to));
    }
    // From a button the arrows start at the box that last had the focus.
    kind(4);
    d.focus(box(6));
    d.focus(w().cmdDel);
    d.keyDown(w(), ui::keys::Up);
    EXPECT_EQ(w().ActiveControl(), &box(5));
    d.focus(w().cmdExit);
    d.keyDown(w(), ui::keys::Down);
    EXPECT_EQ(w().ActiveControl(), &box(6));
}

TEST_F(EquationWindow, DeleteClearsTheBoxesAndAnswersAndExitClosesTheWindow)
{
    kind(2);
    enter({{1, "1"}, {3, "-1"}});
    solve();
    d.click(w().cmdDel);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(box(n).Text(), "");
        EXPECT_EQ(w().Coef[n], 0);
    }
    for (int line = 0; line <= 3; ++line)
        EXPECT_EQ(answer(line), "");
    EXPECT_EQ(w().ActiveControl(), &box(1));
    EXPECT_EQ(w().EqnKind, 2);

    // Exit: the window closes; the next opening starts with an empty quadratic, but the
    // results of the last solve stay in the window's fields.
    enter({{1, "1"}, {3, "-1"}});
    solve();
    d.click(w().cmdExit);
    EXPECT_FALSE(w().Loaded());
    d.desktop.show(frmEqtns::Name);
    EXPECT_EQ(w().EqnKind, 1);
    EXPECT_EQ(answer(3), " Quadratic  Equation ");
    EXPECT_EQ(answer(0), "");
    EXPECT_EQ(visibleBoxes(w()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w().Coef[3], 0);
    EXPECT_EQ(w().RootCount, 3);
    EXPECT_DOUBLE_EQ(w().Answer3, 1);
    EXPECT_TRUE(w().optEqn[1].Value());
    EXPECT_FALSE(w().optEqn[2].Value());
    // The close box closes it as well, without asking.
    d.closeBox(w());
    EXPECT_FALSE(w().Loaded());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(EquationWindow, EveryButtonHasItsHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

// A user who picks kinds, types good and bad numbers, moves with Enter and the arrows and
// solves: the boxes, coefficients, answers and focus always agree.
using EquationsRandomUser = testsupport::Seeded<EquationWindow>;

TEST_P(EquationsRandomUser, KeepsBoxesCoefficientsAndAnswersInAgreement)
{
    std::mt19937 random(GetParam());
    const char* const texts[] = {"", "0", "1", "-2", "3.5", "0.0000001", "-99999999", "1E30", "abc", "0.00000001",
                                 "123456789", "1,000", "-0", "7", "12.25", "-4.5", "2", "99999999", "0.57", "1E-7"};
    // Enter on Graph leaves the focus on the graph page's first key that throws nothing away,
    // Print, which asks before it prints.
    const std::set<std::string> allowed = {NumberOnly, TooManyDecimals, TooLong, PrintQuestion};
    auto pick = [&](int n) { return testsupport::uniformInt(random, 0, n - 1); };
    for (int step = 0; step < testsupport::actions(4000); ++step) {
        const std::vector<int> shown = visibleBoxes(w());
        bool solved = false;
        switch (pick(8)) {
        case 0:
            kind(1 + pick(4));
            break;
        case 1:
        case 2: {
            ui::TextBox& into = box(shown[pick(static_cast<int>(shown.size()))]);
            d.type(into, texts[pick(20)]);
            break;
        }
        case 3:
            d.keyPress(w(), ui::keys::Return);
            break;
        case 4:
            d.keyDown(w(), pick(2) ? ui::keys::Up : ui::keys::Down);
            break;
        case 5:
        case 6:
            solve();
            solved = d.messages().empty();  // a refused entry keeps the focus, and Solve does not run
            break;
        default:
            d.click(pick(5) ? static_cast<ui::Control&>(w().cmdGraph) : static_cast<ui::Control&>(w().cmdDel));
            break;
        }
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NE(w().ActiveControl(), nullptr);
        ASSERT_TRUE(w().ActiveControl()->reachable());
        for (int n = 1; n <= 12; ++n) {
            if (!box(n).Visible()) {
                ASSERT_EQ(w().Coef[n], 0) << n;
            } else if (w().ActiveControl() != &box(n) && !box(n).Text().empty()) {
                // A left box shows its coefficient.
                ASSERT_EQ(numeric::CDbl(box(n).Text()).value_or(-1e300), w().Coef[n]) << n << " " << box(n).Text();
            }
        }
        for (const ui::Message& m : d.messages())
            ASSERT_EQ(allowed.count(m.text), 1u) << m.text;
        d.dialogs.messages.clear();
        // The answers of a solved quadratic or cubic are its roots, to the places shown.
        const std::string verdict = answer(3);
        if (solved && w().EqnKind <= 2 && verdict.find("Real") != std::string::npos) {
            const double k[4] = {w().EqnKind == 2 ? w().Coef[1] : 0, w().Coef[w().EqnKind == 2 ? 2 : 1],
                                 w().Coef[w().EqnKind == 2 ? 3 : 2], w().Coef[w().EqnKind == 2 ? 4 : 3]};
            const std::string lines[3] = {answer(0), answer(1), w().EqnKind == 2 ? answer(2) : ""};
            ASSERT_TRUE(eqtest::realAnswersAreRoots(k, lines))
                << k[0] << " " << k[1] << " " << k[2] << " " << k[3] << ":" << verdict;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EquationsRandomUser, testsupport::seeds(), testsupport::seedName);
