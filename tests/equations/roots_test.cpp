// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every digit shown is right: each equation and system is typed into the window, also scaled by
// powers of ten, and every root or unknown shown is checked against its true value, computed
// here from the typed decimals in 100 digits. A scaled equation gets the same verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "numeric/multiprecision.h"

#include "equations_fixture.h"
#include "numeric/decimal.h"

using eqtest::EquationWindow;

namespace {

// Decimal, so every typed coefficient and every product of a few of them is exact.
using Hp = boost::multiprecision::cpp_dec_float_100;

const std::string Blanks(int n) { return std::string(n, ' '); }
const std::string TwoReal = " 2 different Real Numbers ";
const std::string Same = " Same Numbers ";
const std::string Complex = " 2 Complex(including Imaginary) Num.";
const std::string Imaginary = " 2 Imaginary Num.";
const std::string OnlyOne(int blanks) { return " Only 1 Real Number Ans." + Blanks(blanks); }
const std::string ThreeReal = " 3 Real Number Answers" + Blanks(19);
const std::string ThreeSame = " 3 Same Number Ans." + Blanks(13);
const std::string TwoSameAtExtremum = " 3 (2-Same) Real Number Ans." + Blanks(11);
const std::string ThreeSameAtZero = " 3 Same Real Numbers." + Blanks(19);
const std::string TwoSameAtZero = " 3 (2-Same) Real Number Ans." + Blanks(11) + ". ";
const std::string ThreeAtZero = " 3 different Real Numbers." + Blanks(12);
const std::string TwoSameOfThreeAtZero = " 3 (2-Same) Real Number Ans." + Blanks(12);
const std::string NoAnswer = " No  Answer. ";
const std::string Singular = " Sorry,  Not  Good  Here.           D=0";

// How roots are shown: the plain text form (15 significant digits), or the root pattern (at
// most 11 decimals as well).
constexpr int Plain = 1000;
constexpr int RootPattern = 11;

// The number of a caption, every digit: " -1,000,001.", " 2.16E+16", "D = 6".
Hp shownValue(std::string text)
{
    std::erase(text, ',');
    std::erase(text, ' ');
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return Hp(text);
}

// The caption shows `truth` rounded to at most `places` decimals and 15 significant digits.
::testing::AssertionResult showsRounded(const std::string& caption, const Hp& truth, int places)
{
    const Hp shown = shownValue(caption);
    if (truth == 0) {
        if (shown == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << caption << "\" for 0";
    }
    int whole = 0;  // digits before the point
    while (abs(truth) >= pow(Hp(10), whole))
        ++whole;
    while (abs(truth) < pow(Hp(10), whole - 1))
        --whole;
    const Hp unit = pow(Hp(10), -std::min(places, 15 - whole));
    if (abs(shown - truth) <= unit / 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << caption << "\" for " << truth.str(40);
}

// The real roots of a x^2 + b x + c or a x^3 + b x^2 + c x + d, each as often as it counts,
// ascending; the verdict comes from the exact discriminant.
std::vector<Hp> realRoots(const std::vector<Hp>& k)
{
    std::vector<Hp> roots;
    if (k.back() == 0) {
        // x times the equation of one degree less.
        roots = k.size() == 3 ? std::vector<Hp>{-k[1] / k[0]} : realRoots({k[0], k[1], k[2]});
        roots.push_back(0);
    } else if (k.size() == 3) {
        const Hp &a = k[0], &b = k[1], &c = k[2];
        const Hp disc = b * b - 4 * a * c;
        if (disc >= 0)
            roots = {(-b - sqrt(disc)) / (2 * a), (-b + sqrt(disc)) / (2 * a)};
    } else {
        const Hp &a = k[0], &b = k[1], &c = k[2], &d = k[3];
        const Hp disc = 18 * a * b * c * d - 4 * b * b * b * d + b * b * c * c - 4 * a * c * c * c - 27 * a * a * d * d;
        // x = t + shift turns it into t^3 + p t + q.
        const Hp shift = -b / (3 * a);
        const Hp p = (3 * a * c - b * b) / (3 * a * a);
        const Hp q = (2 * b * b * b - 9 * a * b * c + 27 * a * a * d) / (27 * a * a * a);
        if (disc > 0) {
            const Hp pi = acos(Hp(-1));
            const Hp theta = acos(3 * q / (2 * p) * sqrt(-3 / p));
            for (int j = 0; j < 3; ++j)
                roots.push_back(shift + 2 * sqrt(-p / 3) * cos(theta / 3 - 2 * pi * j / 3));
        } else if (disc < 0) {
            // Cardano, taking the larger cube root first so nothing cancels.
            const Hp s = sqrt(q * q / 4 + p * p * p / 27);
            const Hp u = cbrt(q > 0 ? Hp(-q / 2 - s) : Hp(-q / 2 + s));
            roots.push_back(shift + u - p / (3 * u));
        } else if (b * b == 3 * a * c) {
            roots = {shift, shift, shift};
        } else {
            roots = {shift + 3 * q / p, shift - 3 * q / (2 * p), shift - 3 * q / (2 * p)};
        }
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

// The typed texts times 10^power, where each still fits a box (at most 7 decimals, below
// 10^8, 9 characters).
std::optional<std::vector<std::string>> scaledBy(const std::vector<std::string>& typed, int power)
{
    numeric::Decimal factor = 1;
    for (int i = 0; i < std::abs(power); ++i)
        factor = power > 0 ? factor * 10 : factor / 10;
    std::vector<std::string> out;
    for (const std::string& t : typed) {
        const numeric::Decimal v = *numeric::Decimal::parse(t) * factor;
        if (!v.ok() || v.roundHalfEven(7) != v || v >= numeric::Decimal(100000000) ||
            v <= numeric::Decimal(-100000000))
            return std::nullopt;
        out.push_back(v.toString());
        if (out.back().size() > 9)
            return std::nullopt;
    }
    return out;
}

struct RootRow {
    const char* name;
    std::vector<std::string> typed;  // a, b, c for a quadratic; a, b, c, d for a cubic
    std::string verdict;
    int places = Plain;
};

void PrintTo(const RootRow& row, std::ostream* os) { *os << row.name; }

const RootRow Quadratics[] = {
    {"OneAndTwo", {"1", "-3", "2"}, TwoReal},
    {"CloseBeside100", {"1", "-200", "9999.9999"}, TwoReal},
    {"ZeroAndMinusAThird", {"3", "1", "0"}, TwoReal},
    {"NotQuiteADoubleRoot", {"1", "-2", "0.9999999"}, TwoReal},
    {"OneAndOneTenMillionth", {"2", "-2.0000002", "0.0000002"}, TwoReal},
    {"OneRootBesideZero", {"1", "99999999", "1"}, TwoReal},
    {"RootsFarApart", {"0.0000001", "99999999", "0.0000001"}, TwoReal},
    {"OpeningDown", {"-1", "2", "3"}, TwoReal},
    {"DoubleRoot", {"1", "-2", "1"}, Same},
    {"DoubleRootAt12_3", {"1", "-24.6", "151.29"}, Same},
    {"ComplexPair", {"1", "1", "1"}, Complex, RootPattern},
    {"ComplexOpeningDown", {"-3", "1", "-7"}, Complex, RootPattern},
    {"Imaginary", {"1", "0", "1"}, Imaginary, RootPattern},
};

const RootRow Cubics[] = {
    {"TripleRootAt12_3", {"1", "-36.9", "453.87", "-1860.867"}, ThreeSame},
    {"TripleRootAtOne", {"1", "-3", "3", "-1"}, ThreeSame},
    {"RootsOneAndOnePointZeroZeroZeroOneAndTwo", {"1", "-4.0001", "5.0003", "-2.0002"}, ThreeReal, RootPattern},
    {"OneTwoThree", {"1", "-6", "11", "-6"}, ThreeReal, RootPattern},
    {"NewtonCyclesFromZero", {"3", "17", "-3", "-9"}, ThreeReal, RootPattern},
    {"TwoRootsCloseToOne", {"1", "-4", "5", "-1.9999999"}, ThreeReal, RootPattern},
    {"JustMissesADoubleRoot", {"1", "-4", "5", "-2.0000001"}, OnlyOne(15), RootPattern},
    {"OneRootBelowMinusAMillion", {"0.001", "1000", "-1000", "1000"}, OnlyOne(18), RootPattern},
    {"OneRootNearMinus10ToThe15", {"0.0000001", "99999999", "-99999999", "99999999"}, OnlyOne(18), RootPattern},
    {"OpeningDownOneRoot", {"-2", "-5", "0", "11"}, OnlyOne(18), RootPattern},
    {"OpeningDownBeyondTheMaximum", {"-1", "0", "3", "-18"}, OnlyOne(15), RootPattern},
    {"CubeRootOf1000", {"1", "0", "0", "-1000"}, OnlyOne(10), RootPattern},
    {"NoExtrema", {"1", "0", "1", "1"}, OnlyOne(13), RootPattern},
    {"DoubleRootAtTheMaximum", {"1", "0", "-3", "-2"}, TwoSameAtExtremum},
    {"DoubleRootAtTheMinimum", {"1", "0", "-3", "2"}, TwoSameAtExtremum},
    {"DoubleRootAtAHalf", {"1", "2", "-2.75", "0.75"}, TwoSameAtExtremum},
    {"TripleRootAtZero", {"1", "0", "0", "0"}, ThreeSameAtZero},
    {"DoubleRootBesideZero", {"1", "-2", "1", "0"}, TwoSameAtZero},
    {"ZeroAndTwoMore", {"1", "0", "-1", "0"}, ThreeAtZero},
    {"DoubleRootAtZero", {"1", "-1", "0", "0"}, TwoSameOfThreeAtZero},
    {"ZeroAndAComplexPair", {"1", "1", "1", "0"}, OnlyOne(13)},
};

class ShownRoots : public EquationWindow, public ::testing::WithParamInterface<RootRow> {
protected:
    // Solves the equation typed and checks the verdict and every root shown.
    void check(const std::vector<std::string>& typed, const RootRow& row)
    {
        SCOPED_TRACE(::testing::PrintToString(typed));
        for (size_t n = 0; n < typed.size(); ++n)
            enter(static_cast<int>(n) + 1, typed[n]);
        solve();
        EXPECT_EQ(answer(3), row.verdict);
        std::vector<Hp> k;
        for (const std::string& t : typed)
            k.emplace_back(t);
        if (row.verdict == Complex || row.verdict == Imaginary)
            return checkComplex(k, row);
        std::vector<Hp> shown;
        std::vector<std::string> captions;
        const int lines = typed.size() == 3 ? 2 : 3;  // a quadratic's third line is its discriminant
        for (int line = 0; line < lines; ++line)
            if (answer(line).find_first_not_of(' ') != std::string::npos) {
                captions.push_back(answer(line));
                shown.push_back(shownValue(answer(line)));
            }
        const std::vector<Hp> truth = realRoots(k);
        ASSERT_EQ(shown.size(), truth.size());
        // Rounding keeps the order, so the shown roots sorted pair with the true ones sorted.
        std::vector<size_t> order(shown.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return shown[i] < shown[j]; });
        for (size_t i = 0; i < truth.size(); ++i)
            EXPECT_TRUE(showsRounded(captions[order[i]], truth[i], row.places));
    }

    // "re  +  i x im" and "re  -  i x im": re = -b / 2a, im = sqrt(4ac - b^2) / 2a with the sign of a.
    void checkComplex(const std::vector<Hp>& k, const RootRow& row)
    {
        const Hp re = -k[1] / (2 * k[0]), im = sqrt(4 * k[0] * k[2] - k[1] * k[1]) / (2 * k[0]);
        const char* const marks[2] = {"  +  i x ", "  -  i x "};
        for (int line = 0; line < 2; ++line) {
            const std::string text = answer(line);
            const size_t at = text.find(marks[line]);
            ASSERT_NE(at, std::string::npos) << text;
            if (row.verdict == Imaginary)
                EXPECT_EQ(at, 0u) << text;
            else
                EXPECT_TRUE(showsRounded(text.substr(0, at), re, RootPattern));
            EXPECT_TRUE(showsRounded(text.substr(at + std::string(marks[line]).size()), im, RootPattern));
        }
    }
};

}  // namespace

TEST_P(ShownRoots, AreTheTrueRootsRoundedAtEveryScale)
{
    const RootRow& row = GetParam();
    kind(row.typed.size() == 3 ? 1 : 2);
    int scales = 0;
    for (int power = -7; power <= 7; ++power)
        if (const auto typed = scaledBy(row.typed, power)) {
            check(*typed, row);
            ++scales;
        }
    EXPECT_GE(scales, 1);
    EXPECT_TRUE(d.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Quadratic, ShownRoots, ::testing::ValuesIn(Quadratics),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cubic, ShownRoots, ::testing::ValuesIn(Cubics),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Rows of a x + b y (+ c z) = d in box order; an empty verdict: solved.
struct SystemRow {
    const char* name;
    int kind;
    std::vector<std::string> typed;
    std::string verdict;
};

void PrintTo(const SystemRow& row, std::ostream* os) { *os << row.name; }

const SystemRow Systems[] = {
    {"TwoAndOne", 3, {"1", "1", "3", "1", "-1", "1"}, ""},
    {"InconsistentDecimals", 3, {"0.1", "0.3", "1", "0.7", "2.1", "5"}, NoAnswer},
    {"OneLineTwice", 3, {"0.1", "0.3", "1", "0.7", "2.1", "7"}, NoAnswer},
    {"SmallDecimals", 3, {"0.0000001", "0.0000003", "0.0000001", "0.0000002", "-0.0000001", "0.0000005"}, ""},
    {"ThirdsAndSevenths", 3, {"3", "7", "1", "7", "-3", "2"}, ""},
    {"OneTwoThree", 4, {"1", "1", "1", "6", "1", "-1", "1", "2", "2", "1", "-1", "1"}, ""},
    {"SmallDiagonal", 4, {"0.0001", "0", "0", "0.0000001", "0", "0.0001", "0", "0.0000001", "0", "0", "0.0001",
                          "0.0000001"}, ""},
    {"SmallerDiagonal", 4, {"0.00001", "0", "0", "1", "0", "0.00001", "0", "2", "0", "0", "0.00001", "3"}, ""},
    {"UnevenDecimals", 4, {"1.1", "2.2", "3.3", "1", "0.4", "0.5", "0.6", "2", "7", "8", "9.5", "3"}, ""},
    {"DependentRows", 4, {"0.1", "0.2", "0.3", "1", "0.4", "0.5", "0.6", "2", "0.7", "0.8", "0.9", "3"}, Singular},
};

class SolvedSystems : public EquationWindow, public ::testing::WithParamInterface<SystemRow> {};

Hp det3(const std::vector<Hp>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

}  // namespace

TEST_P(SolvedSystems, ShowTheTrueSolutionRoundedAtEveryScale)
{
    const SystemRow& row = GetParam();
    kind(row.kind);
    const int width = row.kind == 3 ? 3 : 4;
    int scales = 0;
    for (int power = -7; power <= 7; ++power) {
        const auto typed = scaledBy(row.typed, power);
        if (!typed)
            continue;
        ++scales;
        SCOPED_TRACE(::testing::PrintToString(*typed));
        std::vector<Hp> k;
        for (size_t i = 0; i < typed->size(); ++i) {
            enter(static_cast<int>(i / width) * 4 + static_cast<int>(i % width) + 1, (*typed)[i]);
            k.emplace_back((*typed)[i]);
        }
        solve();
        if (!row.verdict.empty()) {
            EXPECT_EQ(answer(3), row.verdict);
            EXPECT_EQ(answer(0), "");
            EXPECT_EQ(w().cmdGraph.Caption(), "no Graph");
            continue;
        }
        // Cramer's rule in exact decimals; only the quotients are rounded, in 100 digits.
        std::vector<Hp> truth;
        if (row.kind == 3) {
            const Hp det = k[0] * k[4] - k[1] * k[3];
            truth = {(k[2] * k[4] - k[1] * k[5]) / det, (k[0] * k[5] - k[2] * k[3]) / det};
        } else {
            const std::vector<Hp> m = {k[0], k[1], k[2], k[4], k[5], k[6], k[8], k[9], k[10]};
            const Hp det = det3(m);
            for (int unknown = 0; unknown < 3; ++unknown) {
                std::vector<Hp> replaced = m;
                for (int r = 0; r < 3; ++r)
                    replaced[3 * r + unknown] = k[4 * r + 3];
                truth.push_back(det3(replaced) / det);
            }
            ASSERT_EQ(answer(3).rfind("      D = ", 0), 0u) << answer(3);
            EXPECT_TRUE(showsRounded(answer(3).substr(10), det, Plain));
        }
        for (size_t i = 0; i < truth.size(); ++i)
            EXPECT_TRUE(showsRounded(answer(static_cast<int>(i)), truth[i], Plain)) << "unknown " << i;
    }
    EXPECT_GE(scales, 1);
}

INSTANTIATE_TEST_SUITE_P(Equations, SolvedSystems, ::testing::ValuesIn(Systems),
                         [](const auto& info) { return std::string(info.param.name); });

// Graph agrees with Solve: the determinant it tests is the exact one too.
TEST_F(EquationWindow, GraphOfAnInconsistentSystemOfDecimalsDrawsTheParallelLines)
{
    kind(3);
    enter({{1, "0.1"}, {2, "0.3"}, {3, "1"}, {5, "0.7"}, {6, "2.1"}, {7, "5"}});
    d.click(w().cmdGraph);
    EXPECT_EQ(w().Determinant, 0);
    EXPECT_TRUE(w().picGraph.Visible());
    EXPECT_EQ(answer(0), "");
    EXPECT_EQ(answer(1), "");
}
