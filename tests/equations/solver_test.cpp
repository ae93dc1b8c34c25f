// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Solve: the answers, verdicts and result lines of each kind, the faults of the iteration
// mended, and every real root shown checked against its equation.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "equations_fixture.h"
#include "support/seeds.h"
#include "support/uniform.h"

using eqtest::EquationWindow;
using eqtest::Typed;

namespace {

const std::string Blanks(int n) { return std::string(n, ' '); }
const std::string OnlyOne(int blanks) { return " Only 1 Real Number Ans." + Blanks(blanks); }
const std::string TwoSameOfThree = " 3 (2-Same) Real Number Ans." + Blanks(11);

struct SolveRow {
    const char* name;
    int kind;
    Typed typed;
    std::string lines[4];    // lblAns(0) to (3)
    int rootCount;           // -1: left as it was
    const char* graph = "Graph";
};

const SolveRow Rows[] = {
    {"2x + 1, first degree", 1, {{1, "0"}, {2, "2"}, {3, "1"}}, {" -0.5", "", "", " First Deg. Equation "}, -1},
    {"0x^2 + 0x + 7", 1, {{1, "0"}, {2, "0"}, {3, "7"}}, {"", "", "", " Sorry, Not Good Here.  "}, -1, "no Graph"},
    {"x^2 - 3x + 2", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}, {" 2", " 1", " D=1.", " 2 different Real Numbers "}, 2},
    {"x^2 - 2x + 1", 1, {{1, "1"}, {2, "-2"}, {3, "1"}}, {" 1", " 1", " D=0.", " Same Numbers "}, 1},
    {"x^2 + 1", 1, {{1, "1"}, {3, "1"}}, {"  +  i x 1.", "  -  i x 1.", " D=-4.", " 2 Imaginary Num."}, 0},
    {"x^2 + 2x + 5", 1, {{1, "1"}, {2, "2"}, {3, "5"}},
     {" -1.  +  i x 2.", " -1.  -  i x 2.", " D=-16.", " 2 Complex(including Imaginary) Num."}, 0},
    {"-x^2 - 1: the imaginary part keeps the sign of a", 1, {{1, "-1"}, {3, "-1"}},
     {"  +  i x -1.", "  -  i x -1.", " D=-4.", " 2 Imaginary Num."}, 0},
    {"-x^2 + 2x + 3, opening downwards", 1, {{1, "-1"}, {2, "2"}, {3, "3"}},
     {" -1", " 3", " D=16.", " 2 different Real Numbers "}, 2},
    {"x^2 + 99999999x + 1, a root beside 0", 1, {{1, "1"}, {2, "99999999"}, {3, "1"}},
     {" -1.00000001E-08", " -99999999", " D=9999999800000000.0", " 2 different Real Numbers "}, 2},
    {"x^3 = 0 (A)", 2, {{1, "1"}}, {" 0 ", " 0", " 0", " 3 Same Real Numbers." + Blanks(19)}, 1},
    {"x^3 - 2x^2 + x (B)", 2, {{1, "1"}, {2, "-2"}, {3, "1"}},
     {" 0 ", " 1", " 1", " 3 (2-Same) Real Number Ans." + Blanks(11) + ". "}, 2},
    {"x^3 - x (C)", 2, {{1, "1"}, {3, "-1"}}, {" 0 ", " -1", " 1", " 3 different Real Numbers." + Blanks(12)}, 3},
    {"x^3 - x^2 (C, c = 0)", 2, {{1, "1"}, {2, "-1"}}, {" 0 ", " 0", " 1", " 3 (2-Same) Real Number Ans." + Blanks(12)},
     2},
    {"x^3 + x^2 + x (D)", 2, {{1, "1"}, {2, "1"}, {3, "1"}}, {" 0 ", " ", " ", OnlyOne(13)}, 1},
    {"x^3 - 3x^2 + 3x - 1 (E)", 2, {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}},
     {" 1", " 1", " 1", " 3 Same Number Ans." + Blanks(13)}, 1},
    {"x^3 + 1 (F)", 2, {{1, "1"}, {4, "1"}}, {" -1.", "", "", OnlyOne(10)}, 1},
    {"x^3 + x^2 + x + 1 (G)", 2, {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}}, {" -1.", "", "", OnlyOne(13)}, 1},
    {"x^3 - 3x - 2 (H)", 2, {{1, "1"}, {3, "-3"}, {4, "-2"}}, {" 2", " -1", " -1", TwoSameOfThree}, 2},
    {"x^3 - 3x - 18 (I)", 2, {{1, "1"}, {3, "-3"}, {4, "-18"}}, {" 3.", "", "", OnlyOne(15)}, 1},
    {"x^3 - 3x + 2 (J)", 2, {{1, "1"}, {3, "-3"}, {4, "2"}}, {" -2", " 1", " 1", TwoSameOfThree}, 2},
    {"x^3 - 3x + 18 (K)", 2, {{1, "1"}, {3, "-3"}, {4, "18"}}, {" -3.", "", "", OnlyOne(18)}, 1},
    {"x^3 - 6x^2 + 11x - 6 (L)", 2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}},
     {" 1.", " 3.", " 2.", " 3 Real Number Answers" + Blanks(19)}, 3},
    {"0x^3 + x^2", 2, {{2, "1"}}, {"", "", "", " Sorry, Use Quadratic Eqn.  or ......."}, -1, "no Graph"},
    {"x + y = 3, x - y = 1", 3, {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}, {" 2", " 1", "", ""}, -1},
    {"parallel lines", 3, {{1, "1"}, {2, "2"}, {3, "3"}, {5, "2"}, {6, "4"}, {7, "5"}}, {"", "", "", " No  Answer. "}, -1,
     "no Graph"},
    {"x + y + z = 6, x - y + z = 2, 2x + y - z = 1", 4,
     {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"}, {11, "-1"},
      {12, "1"}},
     {" 1", " 2", " 3", "      D = 6"}, -1},
    {"a singular 3 x 3", 4,
     {{1, "1"}, {2, "2"}, {3, "3"}, {4, "6"}, {5, "2"}, {6, "4"}, {7, "6"}, {8, "12"}, {9, "1"}, {10, "1"}, {11, "1"},
      {12, "3"}},
     {"", "", "", " Sorry,  Not  Good  Here.           D=0"}, -1, "no Graph"},
};

}  // namespace

TEST_F(EquationWindow, SolveShowsTheAnswersAndTheVerdictOfEachKind)
{
    for (const SolveRow& row : Rows) {
        SCOPED_TRACE(row.name);
        kind(row.kind);
        enter(row.typed);
        w().RootCount = -7;
        solve();
        for (int line = 0; line <= 3; ++line)
            EXPECT_EQ(answer(line), row.lines[line]) << "lblAns(" << line << ")";
        EXPECT_EQ(w().RootCount, row.rootCount == -1 ? -7 : row.rootCount);
        EXPECT_EQ(w().cmdGraph.Caption(), row.graph);
        // The focus goes to Graph when there is one, else stays on Solve.
        EXPECT_EQ(w().ActiveControl(), row.graph == std::string("Graph") ? &w().cmdGraph : &w().cmdCalc);
        EXPECT_FALSE(w().picGraph.Visible());
        EXPECT_TRUE(d.messages().empty());
        d.click(w().cmdDel);
    }
}

TEST_F(EquationWindow, TheQuadraticShowsItsExtremeValueAndFocus)
{
    struct {
        Typed typed;
        const char* extreme;
        const char* focus;
    } cases[] = {
        {{{1, "1"}, {2, "-2"}, {3, "1"}}, "Min. = 0. at x = 1.", "Focus = 1. , 0.25"},
        {{{1, "1"}, {2, "-3"}, {3, "2"}}, "Min. = -0.25 at x = 1.5", "Focus = 1.5 , 0."},
        {{{1, "-2"}, {2, "4"}, {3, "1"}}, "Max. = 3. at x = 1.", "Focus = 1. , 2.875"},
        // Each coordinate of the focus takes one decimal on its own once it passes 10^4.
        {{{1, "1"}, {2, "-40000"}}, "Min. = -400000000. at x = 20000.", "Focus = 20000.0 , -399999999.8"},
    };
    for (const auto& c : cases) {
        enter(c.typed);
        solve();
        EXPECT_EQ(w().lblFx[2].Caption(), c.extreme);
        EXPECT_EQ(w().lblFx[3].Caption(), c.focus);
        EXPECT_TRUE(w().lblFx[2].Visible());
        EXPECT_TRUE(w().lblFx[3].Visible());
        d.click(w().cmdDel);
    }
}

TEST_F(EquationWindow, TheCubicShowsItsInflectionPointAndExtremaWhereItsCaseHasThem)
{
    kind(2);
    enter({{1, "1"}, {3, "-3"}, {4, "-2"}});  // case H
    solve();
    EXPECT_EQ(w().lblFx[1].Caption(), "Maxima=-1. , 0.");
    EXPECT_EQ(w().lblFx[2].Caption(), "Minima =1. , -4.");
    EXPECT_EQ(w().lblFx[3].Caption(), "Inflection Point = 0. , -2.");
    EXPECT_DOUBLE_EQ(w().MaximaX, -1);
    EXPECT_DOUBLE_EQ(w().MinimaY, -4);

    // The local maximum stays the maximum when a < 0 turns the curve over.
    d.click(w().cmdDel);
    enter({{1, "-1"}, {3, "3"}, {4, "2"}});
    solve();
    EXPECT_EQ(w().lblFx[1].Caption(), "Maxima=1. , 4.");
    EXPECT_EQ(w().lblFx[2].Caption(), "Minima =-1. , 0.");

    // Case G has none: the lines of the former solve are cleared.
    d.click(w().cmdDel);
    enter({{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}});
    solve();
    EXPECT_EQ(w().lblFx[1].Caption(), "");
    EXPECT_EQ(w().lblFx[2].Caption(), "");
    EXPECT_EQ(w().lblFx[3].Caption(), "Inflection Point = -0.33333 , 0.74074");
}

TEST_F(EquationWindow, TheSystemsKeepTheirDeterminant)
{
    kind(3);
    enter({{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}});
    solve();
    EXPECT_DOUBLE_EQ(w().Determinant, 2);  // b1 a2 - a1 b2
    EXPECT_DOUBLE_EQ(w().Answer1, 2);
    EXPECT_DOUBLE_EQ(w().Answer2, 1);
}

// Newton's iteration from 0 cycles between 0 and -3 on this cubic; once it showed its last
// iterate as a root. Each root shown now satisfies the equation.
TEST_F(EquationWindow, EveryRootShownOfACubicWhoseIterationCyclesIsARoot)
{
    const struct {
        const char* name;
        Typed typed;
        double k[4];
        int roots;
    } cases[] = {
        {"3x^3 + 17x^2 - 3x - 9", {{1, "3"}, {2, "17"}, {3, "-3"}, {4, "-9"}}, {3, 17, -3, -9}, 3},
        // Cases I and K with a < 0 start on the side of the root: once -2.09 was shown here.
        {"-2x^3 - 5x^2 + 11 (K, a < 0)", {{1, "-2"}, {2, "-5"}, {4, "11"}}, {-2, -5, 0, 11}, 1},
        {"-x^3 + 3x - 18 (I, a < 0)", {{1, "-1"}, {3, "3"}, {4, "-18"}}, {-1, 0, 3, -18}, 1},
    };
    kind(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.typed);
        solve();
        for (int line = 0; line < c.roots; ++line) {
            const std::optional<double> x = eqtest::shownNumber(answer(line));
            ASSERT_TRUE(x.has_value()) << answer(line);
            EXPECT_LT(eqtest::relativeResidual(c.k, *x), 1e-9) << answer(line);
        }
        EXPECT_EQ(w().RootCount, c.roots);
        d.click(w().cmdDel);
    }
    // The roots of the first: -5.5153..., 0.7136..., -0.8649...; all three distinct.
    enter({{1, "3"}, {2, "17"}, {3, "-3"}, {4, "-9"}});
    solve();
    std::set<std::string> distinct{answer(0), answer(1), answer(2)};
    EXPECT_EQ(distinct.size(), 3u);
    // -2x^3 - 5x^2 + 11 has its one root near 1.21651.
    enter({{1, "-2"}, {2, "-5"}, {3, "0"}, {4, "11"}});
    solve();
    EXPECT_NEAR(*eqtest::shownNumber(answer(0)), 1.21651, 1e-5);
}

TEST_F(EquationWindow, AZeroAnswerShowsNoSign)
{
    struct {
        const char* name;
        int kind;
        Typed typed;
        int line;
        const char* shown;
    } cases[] = {
        {"2x + 0", 1, {{1, "0"}, {2, "2"}, {3, "0"}}, 0, " 0"},
        {"x^2 + 0x + 0", 1, {{1, "1"}}, 0, " 0"},
        // The root near -1E-15 rounds to zero in eleven decimals.
        {"x^3 + 99999999x + 0.0000001", 2, {{1, "1"}, {3, "99999999"}, {4, "0.0000001"}}, 0, " 0."},
        {"x + y = 0, x - y = 0", 3, {{1, "1"}, {2, "1"}, {5, "1"}, {6, "-1"}}, 0, " 0"},
        {"x + y = 0, x - y = 0", 3, {{1, "1"}, {2, "1"}, {5, "1"}, {6, "-1"}}, 1, " 0"},
        {"-x = 0 in three unknowns", 4, {{1, "-1"}, {6, "1"}, {11, "1"}}, 0, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.kind);
        enter(c.typed);
        solve();
        EXPECT_EQ(answer(c.line), c.shown);
        d.click(w().cmdDel);
    }
}

// A few thousand integer cubics and quadratics: every real root shown is a root, to the places
// it shows.
using RandomEquations = testsupport::Seeded<EquationWindow>;

TEST_P(RandomEquations, EveryRealRootShownOfIntegerEquationsSatisfiesIt)
{
    std::mt19937 random(GetParam());
    std::map<std::string, int> verdicts;
    const std::string kinds[] = {"quadratic", "cubic"};
    for (int eqnKind = 1; eqnKind <= 2; ++eqnKind) {
        kind(eqnKind);
        for (int i = 0; i < testsupport::actions(1500); ++i) {
            const int range = i % 3 == 0 ? 1000 : 12;
            testsupport::UniformInt<int> coefficient{-range, range};
            double k[4] = {0, 0, 0, 0};
            const int count = eqnKind + 2;
            for (int n = 1; n <= count; ++n) {
                int v = coefficient(random);
                if (n == 1 && v == 0)
                    v = 1;
                k[4 - count + n - 1] = v;
                enter(n, std::to_string(v));
            }
            solve();
            verdicts[answer(3)]++;
            for (int line = 0; line <= 2; ++line) {
                const std::optional<double> x = eqtest::shownNumber(answer(line));
                if (eqnKind == 1 && line == 2)
                    continue;  // the discriminant
                if (x) {
                    ASSERT_LT(eqtest::relativeResidual(k, *x), 1e-6)
                        << kinds[eqnKind - 1] << " " << k[0] << " " << k[1] << " " << k[2] << " " << k[3] << ": "
                        << answer(line);
                }
            }
            ASSERT_EQ(answer(3).find("something wrong"), std::string::npos);
        }
    }
    // The cubics reach the cases of one root and of three, not only the easy ones.
    EXPECT_GT(verdicts[OnlyOne(13)], 50);
    EXPECT_GT(verdicts[OnlyOne(15)] + verdicts[OnlyOne(18)], 50);
    EXPECT_GT(verdicts[" 3 Real Number Answers" + Blanks(19)], 50);
    EXPECT_GT(verdicts[" 2 different Real Numbers "], 200);
    EXPECT_TRUE(d.messages().empty());
}

// A coefficient below the seventh place is refused whatever its form, so the equation solved
// is the one shown: here the first-degree 2x + 1, not a quadratic with a root near -2E+29.
TEST_F(EquationWindow, ACoefficientRefusedForItsPlacesIsNotUsed)
{
    enter(1, "1E-29");
    ASSERT_EQ(d.messageTexts(), (std::vector<std::string>{" Sorry! Upto  0.000 000 1 ,  No Lower Numer. "}));
    enter({{2, "2"}, {3, "1"}});
    solve();
    EXPECT_EQ(box(1).Text(), "0");
    EXPECT_EQ(w().Coef[1], 0);
    EXPECT_EQ(answer(0), " -0.5");
    EXPECT_EQ(answer(3), " First Deg. Equation ");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEquations, testsupport::seeds(), testsupport::seedName);
