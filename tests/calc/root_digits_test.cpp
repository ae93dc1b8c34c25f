// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every digit of a root the solver registers is the true root's digit, and a root found twice is
// one answer: formulas typed with the keys, solved by the "solve" key and by "=" at a new T,
// against their roots taken in 50 digits; and the finishing of roots of plain functions that
// round as the calculator's display does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numeric/multiprecision.h"

#include "calc/solver/root_refiner.h"
#include "calc_keys.h"
#include "numeric/digits.h"
#include "numeric/text.h"
#include "support/engine_access.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

namespace mp = boost::multiprecision;
using Exact = mp::number<mp::cpp_dec_float<50>, mp::et_off>;
using ExactF = std::function<Exact(const Exact&)>;
using Function = std::function<std::optional<double>(double)>;

using calc::RootRefiner;
using calc::RootState;
using calctest::Session;
using calctest::typeFormula;
namespace column = calc::column;

const Exact Pi = 4 * atan(Exact(1));

// The root of f next to `near`, by Newton's method in 50 digits; the slope by a central
// difference 10^-20 wide, which leaves the root right to far more than 15 digits.
Exact rootNear(const ExactF& f, double near)
{
    Exact x = near;
    const Exact h("1e-20");
    for (int i = 0; i < 60; ++i) {
        const Exact slope = (f(x + h) - f(x - h)) / (2 * h);
        if (slope == 0)
            break;
        const Exact step = f(x) / slope;
        x -= step;
        if (abs(step) <= abs(x) * Exact("1e-40"))
            break;
    }
    return x;
}

// The digits a registered root shows: its text as the memories and the printout write it.
struct Shown {
    Exact value;
    Exact unit;  // one unit of its last digit
    int digits = 0;
};

Shown shown(double v)
{
    const numeric::DecimalDigits d = numeric::digitsOf(v, 15);
    Shown s;
    s.digits = static_cast<int>(d.digits.size());
    s.value = Exact(numeric::CStr(v));
    s.unit = pow(Exact(10), d.exponent - s.digits);
    return s;
}

// Every digit of v equals the true root's, rounded to as many digits, within one unit of the
// last: |v - round(root)| ≤ one unit.
::testing::AssertionResult digitsRight(double v, const Exact& root)
{
    const Shown s = shown(v);
    if (s.digits == 0)
        return abs(root) < Exact("1e-13") ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure() << "0 for the root " << root.str(20);
    const Exact rounded = round(root / s.unit) * s.unit;
    if (abs(s.value - rounded) <= s.unit * Exact("1.000001"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << numeric::CStr(v) << " for the root " << root.str(20);
}

// The answers kept with entry 1, as the printout lists them.
std::vector<double> answers(calc::KavoCalc& k)
{
    std::vector<double> out;
    const auto& row = k.engine.state().EntryTable[1];
    for (int j = 1; j <= static_cast<int>(row[column::AnswerCount].number()); ++j)
        out.push_back(row[static_cast<size_t>(2 * j - 1)].number());
    return out;
}

// Types f(T) in the angle unit it needs, then T's value when one is given.
void enterFormula(Session& s, bool radians, const char* keys, const char* t)
{
    if (radians)
        s.press("Rad");
    typeFormula(s, keys);
    if (*t)
        s.press(std::string("T= ") + t + " =");
}

struct Formula {
    const char* name;
    const char* keys;
    const char* t;  // the T value typed before the solve; empty: the start value 1
    ExactF f;
    std::vector<double> near;  // the roots the solve finds, roughly, in the order found
    // How far each root may lie from the true one, relative: one unit of the 15th digit where
    // the evaluation can tell the root to 15 digits, more where it cannot.
    double relative = 1e-14;
    bool radians = false;
};

const std::vector<Formula>& formulas()
{
    static const std::vector<Formula> table = {
        {"T X T - 2", "T X T - 2", "", [](const Exact& t) { return t * t - 2; }, {1.41421356237310, -1.41421356237310}},
        {"e^T - 5", "T e^x - 5", "0", [](const Exact& t) { return exp(t) - 5; }, {1.6094379124341}},
        {"T³ - 2T - 5", "T x3 - 2 X T - 5", "", [](const Exact& t) { return t * t * t - 2 * t - 5; },
         {2.09455148154233}},
        {"T³ + 7, a negative root", "T x3 + 7", "", [](const Exact& t) { return t * t * t + 7; }, {-1.91293118277239}},
        // 3T reads to 10^-14 only, where f' is -√5 at the lower root: a few units of its 15th digit.
        {"T² - 3T + 1, two roots", "T x2 - 3 X T + 1", "", [](const Exact& t) { return t * t - 3 * t + 1; },
         {2.61803398874989, 0.381966011250105}, 2e-14},
        {"T² - 12345678, large roots", "T x2 - 12345678", "3000", [](const Exact& t) { return t * t - 12345678; },
         {3513.64170057221, -3513.64170057221}},
        // ln T reads to 10^-13 where f' is 1/22026: the root is known to 2.2E-9 and rounded.
        {"ln T - 10, a large root", "T ln - 10", "20000", [](const Exact& t) { return log(t) - 10; },
         {22026.4657948067}, 3e-13},
        // ln T reads to 10^-14 where f' is 1/e: the root is known to 2.7E-14 and rounded.
        {"ln T - 1", "T ln - 1", "", [](const Exact& t) { return log(t) - 1; }, {2.71828182845905}, 4e-14},
        {"cos T - T", "T cos - T", "", [](const Exact& t) { return cos(t) - t; }, {0.739085133215161}, 1e-14, true},
        {"sin T - 0.3, several roots", "T sin - 0.3", "", [](const Exact& t) { return sin(t) - Exact("0.3"); },
         {2.8368999995744, 6.58787796119498, 9.12008530675398, 0.304692654015397, -3.44628530760519,
          -5.97849265316419},
         1e-14, true},
        {"T² + T - 0.0000123, a root near 0", "T x2 + T - 0.0000123", "",
         [](const Exact& t) { return t * t + t - Exact("0.0000123"); }, {1.22998487137216e-5, -1.00001229984871}},
        // e^T reads 1.000001 to 15 digits only: the root near 0 is known to about 10 of its digits.
        {"e^T - 1.000001, a root near 0 with fewer digits", "T e^x - 1.000001", "",
         [](const Exact& t) { return exp(t) - Exact("1.000001"); }, {9.99999500000333e-7}, 1e-8},
        // Next to a double root f is flat: the two roots are known to about 10 digits.
        {"(T - 1)² - 2E-10, two flat roots", "T x2 - 2 X T + 0.9999999998", "",
         [](const Exact& t) { return t * t - 2 * t + Exact("0.9999999998"); },
         {1.00001414213562, 0.999985857864376}, 1e-9},
        // f touches 0 at √2, and its values, read to 10^-14, stay that near 0 within 10^-7 of
        // it: the root shows 7 digits.
        {"(T - √2)², a double root", "T x2 - 2 sqrt X 2 X T + 2", "0",
         [](const Exact& t) { return t * t - sqrt(Exact(2)) * 2 * t + 2; }, {1.4142135623731}, 1e-6},
        // (T - 1.5)³ reads 10^-14 within 2E-5 of its root: the root shows 5 digits at most.
        {"(T - 1.5)³, a flat root", "T x3 - 4.5 X T x2 + 6.75 X T - 3.375", "",
         [](const Exact& t) { return t * t * t - Exact("4.5") * t * t + Exact("6.75") * t - Exact("3.375"); }, {1.5},
         1e-4},
    };
    return table;
}

// The solve key: every root registered, in the memories and with the entry, shows only right
// digits, and as many as the evaluation can tell.
TEST(RootDigits, TheSolveKeyRegistersOnlyRightDigits)
{
    for (const Formula& c : formulas()) {
        Session s;
        auto& k = s.k();
        enterFormula(s, c.radians, c.keys, c.t);
        ASSERT_EQ(answers(k).size(), 0u) << c.name;
        s.press("solve");
        const std::vector<double> found = answers(k);
        ASSERT_EQ(found.size(), c.near.size()) << c.name;
        for (size_t i = 0; i < c.near.size(); ++i) {
            const double m = k.engine.state().Memories[i + 1].number();
            const Exact root = rootNear(c.f, c.near[i]);
            ASSERT_LT(abs(root - Exact(c.near[i])), abs(root) * Exact("1e-6") + Exact("1e-12")) << c.name;
            EXPECT_TRUE(digitsRight(m, root)) << c.name << ", root " << i + 1;
            EXPECT_LE(abs(Exact(m) - root), abs(root) * Exact(c.relative)) << c.name << ", root " << i + 1;
            // The entry keeps the same root.
            EXPECT_TRUE(std::count(found.begin(), found.end(), m) == 1) << c.name << ", root " << i + 1;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
    }
}

// The solve that "=" starts at a new T that brackets a root gives the same right digits, and a
// solve afterwards finds the same root: the entry keeps one answer per root.
TEST(RootDigits, TheSolveOfEqualsAndALaterSolveKeepOneAnswerPerRoot)
{
    const struct {
        const char* name;
        const char* keys;
        const char* from;
        const char* to;
        ExactF f;
        std::vector<double> roots;  // all the roots the entry keeps, roughly
        bool radians = false;
    } cases[] = {
        {"T X T - 2", "T X T - 2", "1", "2", [](const Exact& t) { return t * t - 2; }, {1.4142135623731, -1.4142135623731}},
        {"e^T - 5", "T e^x - 5", "1", "2", [](const Exact& t) { return exp(t) - 5; }, {1.6094379124341}},
        {"T³ - 2T - 5", "T x3 - 2 X T - 5", "2", "3", [](const Exact& t) { return t * t * t - 2 * t - 5; },
         {2.09455148154233}},
        {"cos T - T", "T cos - T", "0.5", "1", [](const Exact& t) { return cos(t) - t; }, {0.739085133215161}, true},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        enterFormula(s, c.radians, c.keys, "");
        s.press(std::string("T= ") + c.from + " =");
        s.press(std::string("T= ") + c.to + " =");
        ASSERT_EQ(answers(k).size(), 1u) << c.name;
        const Exact first = rootNear(c.f, c.roots[0]);
        EXPECT_TRUE(digitsRight(answers(k)[0], first)) << c.name << " by =";
        EXPECT_TRUE(digitsRight(k.engine.state().Memories[1].number(), first)) << c.name << " by =";
        s.press("solve");
        const std::vector<double> found = answers(k);
        EXPECT_EQ(found.size(), c.roots.size()) << c.name;
        for (const double t : found) {
            size_t near = 0;
            for (size_t i = 1; i < c.roots.size(); ++i)
                if (std::abs(t - c.roots[i]) < std::abs(t - c.roots[near]))
                    near = i;
            EXPECT_TRUE(digitsRight(t, rootNear(c.f, c.roots[near]))) << c.name;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
        // The printout lists the entry's answers: one per root.
        s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
        s.press("Print");
        ASSERT_EQ(s.d.printDevice.documents.size(), 1u) << c.name;
        size_t listed = 0;
        for (const auto& page : s.d.printDevice.documents[0].pages)
            for (const testsupport::PrintedText& line : testsupport::texts(page))
                for (size_t at = line.text.find("Ans#"); at != std::string::npos; at = line.text.find("Ans#", at + 1))
                    ++listed;
        EXPECT_EQ(listed, c.roots.size()) << c.name;
    }
}

// ---- The finishing of roots of plain functions ----

// x as the calculator's display shows it, to 15 significant digits.
double fifteen(double x) { return numeric::toDouble(numeric::digitsOf(x, 15)).value_or(x); }

struct PlainCase {
    const char* name;
    std::function<std::optional<double>(double)> f;
    double p, n;  // the bracket
    ExactF exact;
    double relative;  // how far the finished root may lie from the true one
};

// Bisected and finished, a root of a function that reads T and its results to 15 digits, as
// the calculator does, keeps only right digits and as many as that evaluation can tell.
TEST(RootDigits, TheRefinerFinishesAPlainFunctionsRootToTheDigitsItsValuesTell)
{
    const auto display = [](std::function<double(double)> g) {
        return [g](double t) { return std::optional<double>(fifteen(g(fifteen(t)))); };
    };
    const PlainCase cases[] = {
        {"T² - 2", display([](double t) { return fifteen(t * t) - 2; }), 1, 2,
         [](const Exact& t) { return t * t - 2; }, 1e-14},
        {"e^T - 5", display([](double t) { return fifteen(std::exp(t)) - 5; }), 1, 2,
         [](const Exact& t) { return exp(t) - 5; }, 1e-14},
        {"sin T on [3, 3.5]", display([](double t) { return std::sin(t); }), 3, 3.5,
         [](const Exact& t) { return sin(t); }, 1e-14},
        {"T³ - 2T - 5 on [3, 2]", display([](double t) { return fifteen(fifteen(t * t * t) - 2 * t) - 5; }), 3, 2,
         [](const Exact& t) { return t * t * t - 2 * t - 5; }, 1e-14},
        {"-T - 1E-7 near 0", display([](double t) { return -t - 1e-7; }), -1, 0.5,
         [](const Exact& t) { return -t - Exact("1e-7"); }, 1e-14},
        // T + 1000 reads to 10^-11 only: f climbs in steps 10^-11 wide, and the root shows the
        // digits above them.
        {"(T + 1000) - 1000 - √2", display([](double t) { return fifteen(fifteen(t + 1000) - 1000) - std::sqrt(2.0); }),
         1, 2, [](const Exact& t) { return t - sqrt(Exact(2)); }, 5e-11},
        // Next to a double root f is flat: (T - 1)² reads 10^-15 in 10^-8 of T.
        {"T² - 2T + 1 - 1E-12", display([](double t) { return fifteen(fifteen(t * t) - 2 * t) + 1 - 1e-12; }), 1.5,
         1.0000001, [](const Exact& t) { return t * t - 2 * t + 1 - Exact("1e-12"); }, 1e-8},
    };
    for (const auto& c : cases) {
        RootState s;
        s.TracePrevT = c.p;
        s.TracePrevY = *c.f(c.p);
        s.TraceNextT = c.n;
        s.TraceNextY = *c.f(c.n);
        RootRefiner r(s, c.f);
        r.cross();
        ASSERT_TRUE(s.rootWaits()) << c.name;
        const int bisected = r.evaluations();
        EXPECT_TRUE(r.finish()) << c.name;
        // The settling's reads and steps, then the rounding's five and the snap's one at most.
        EXPECT_LE(r.evaluations() - bisected,
                  static_cast<int>(RootRefiner::MaxSettleReads) + RootRefiner::MaxSettleSteps + 5 + 1)
            << c.name;
        const Exact root = rootNear(c.exact, s.RootT);
        EXPECT_TRUE(digitsRight(s.RootT, root)) << c.name;
        EXPECT_LE(abs(Exact(s.RootT) - root), abs(root) * Exact(c.relative)) << c.name;
    }
}

// Cubics with random decimal coefficients, evaluated as the calculator does (T and each result
// read to 15 digits): every root bracketed on a scan of [-50, 50], bisected and finished keeps
// only right digits.
class RandomCubics : public testsupport::Seeded<> {};

TEST_P(RandomCubics, EveryFinishedRootShowsOnlyRightDigits)
{
    std::mt19937 rng(GetParam());
    testsupport::UniformInt<int> mantissa{-9999, 9999};
    testsupport::UniformInt<int> exponent{-3, 1};
    int roots = 0;
    for (int n = 0; n < testsupport::actions(6); ++n) {
        std::array<std::string, 4> text;
        std::array<double, 4> c{};
        for (size_t i = 0; i < 4; ++i) {
            text[i] = std::to_string(mantissa(rng));
            text[i] += "e" + std::to_string(exponent(rng));
            c[i] = std::stod(text[i]);
        }
        const auto f = [c](double t) {
            const double x = fifteen(t);
            double y = c[3];
            for (int i = 2; i >= 0; --i)
                y = fifteen(fifteen(y * x) + c[static_cast<size_t>(i)]);
            return std::optional<double>(y);
        };
        const ExactF exact = [text](const Exact& t) {
            return ((Exact(text[3]) * t + Exact(text[2])) * t + Exact(text[1])) * t + Exact(text[0]);
        };
        double previous = -50, fPrevious = *f(previous);
        for (int step = 1; step <= 200; ++step) {
            const double t = -50 + 0.5 * step, fT = *f(t);
            const bool crossed = (fPrevious < 0 && fT > 0) || (fPrevious > 0 && fT < 0);
            RootState s;
            s.TracePrevT = previous;
            s.TracePrevY = fPrevious;
            s.TraceNextT = t;
            s.TraceNextY = fT;
            previous = t;
            fPrevious = fT;
            if (!crossed)
                continue;
            RootRefiner r(s, f);
            r.cross();
            if (!s.rootWaits())
                continue;
            r.finish();
            ++roots;
            const Exact root = rootNear(exact, s.RootT);
            EXPECT_TRUE(digitsRight(s.RootT, root))
                << text[3] << " T³ + " << text[2] << " T² + " << text[1] << " T + " << text[0];
        }
    }
    EXPECT_GT(roots, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCubics, testsupport::seeds(), testsupport::seedName);

}  // namespace

namespace {

// ---- Touching and multiple roots, and roots whose f cannot come near 0 ----

// A root the solve must find, as an exact value in 50 digits.
struct Expected {
    Exact root;
    // How far the shown root may lie from it, relative: the digits that f's values can tell,
    // as worked out for each formula. A root 0 shows 0.
    Exact relative;
};

struct ExactRootCase {
    const char* name;
    const char* keys;
    const char* t;  // the T value typed before the solve; empty: the start value 1
    std::vector<Expected> roots;  // in any order
    bool radians = false;
};

// The solve key finds each root once, every memory it fills shows only the true root's digits,
// and no memory shows a value that is no root.
void expectExactRoots(const ExactRootCase& c)
{
    Session s;
    auto& k = s.k();
    enterFormula(s, c.radians, c.keys, c.t);
    ASSERT_EQ(answers(k).size(), 0u) << c.name;
    s.press("solve");
    EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(s.formula().find("find no answer"), std::string::npos) << c.name << ": " << s.formula();
    std::vector<bool> met(c.roots.size(), false);
    // The roots go to consecutive memories from the first, all of them free here.
    for (size_t m = 1; m <= c.roots.size(); ++m) {
        const double v = k.engine.state().Memories[m].number();
        size_t nearest = 0;
        for (size_t i = 1; i < c.roots.size(); ++i)
            if (abs(Exact(v) - c.roots[i].root) < abs(Exact(v) - c.roots[nearest].root))
                nearest = i;
        const Expected& e = c.roots[nearest];
        EXPECT_FALSE(met[nearest]) << c.name << ": " << e.root.str(20) << " twice";
        met[nearest] = true;
        EXPECT_TRUE(digitsRight(v, e.root)) << c.name << ", memory " << m;
        EXPECT_LE(abs(Exact(v) - e.root), abs(e.root) * e.relative)
            << c.name << ", memory " << m << ": " << numeric::CStr(v) << " for " << e.root.str(20);
    }
    EXPECT_EQ(k.engine.state().Memories[c.roots.size() + 1], 0.0) << c.name;
    EXPECT_EQ(answers(k).size(), std::min<size_t>(c.roots.size(), calc::MaxAnswers)) << c.name;
}

// f touches 0 without changing sign, or changes sign where it is flat: the digits shown are
// those that f's values vouch for, whether they were read where f changes sign or not.
TEST(RootDigits, TouchingAndMultipleRootsShowOnlyRightDigits)
{
    const Exact Pi50("3.1415926535897932384626433832795028841971693993751");
    const Exact Ln2("0.69314718055994530941723212145817656807550013436026");
    const Exact OneAndAHalf("1.5");
    const auto digits = [](int n) { return pow(Exact(10), -n); };
    const ExactRootCase cases[] = {
        // sin T reads T to 15 digits and gives d = T - kπ to as many: the values of sin²T = d²
        // pin each root to its 14th digit, and 0 itself is a root.
        {"sin²T", "T sin x2", "",
         {{Pi50, digits(13)}, {2 * Pi50, digits(13)}, {3 * Pi50, digits(13)}, {0, 0}, {-Pi50, digits(13)},
          {-2 * Pi50, digits(13)}},
         true},
        {"(T - 1.5)²", "( T - 1.5 ) x2", "", {{OneAndAHalf, digits(14)}}},
        // Expanded, f carries the noise of its terms, some 10^-15: the root shows what
        // (T - 1.5)² = 10^-15 leaves, about 7 digits.
        {"T² - 3T + 2.25", "T x2 - 3 X T + 2.25", "", {{OneAndAHalf, digits(6)}}},
        // cos T + 1 is (π/180)²·d²/2 near the roots, read to 10^-15: d within 4E-6.
        {"cos T + 1 in degrees", "T cos + 1", "",
         {{180, digits(7)}, {540, digits(7)}, {900, digits(7)}, {-180, digits(7)}, {-540, digits(7)},
          {-900, digits(7)}}},
        // e^T - 2 is read to 10^-15, then squared.
        {"(e^T - 2)²", "( T e^x - 2 ) x2", "", {{Ln2, digits(10)}}},
        // 4d² near ±1, its terms read to 10^-15: d within 3E-8.
        {"T⁴ - 2T² + 1", "T x2 x2 - 2 X T x2 + 1", "", {{1, digits(6)}, {-1, digits(6)}}},
        // Triple roots: f changes sign but is flat there.
        {"(T - 1.5)³", "( T - 1.5 ) x3", "", {{OneAndAHalf, digits(14)}}},
        {"sin³T", "T sin x3", "",
         {{Pi50, digits(4)}, {2 * Pi50, digits(4)}, {3 * Pi50, digits(4)}, {0, 0}, {-Pi50, digits(4)},
          {-2 * Pi50, digits(4)}},
         true},
    };
    for (const auto& c : cases)
        expectExactRoots(c);
}

// Near a large or steep root the step between neighbouring values of T changes f by more
// than 10^-12: a change of sign across a step that the display's digits cannot split is a root.
// Near a root of a flat f, |f| stays below 10^-12 far from it: the digits come from the sign.
TEST(RootDigits, RootsOfLargeAndSmallScaleShowEveryDigitRight)
{
    const ExactRootCase cases[] = {
        // T² is read to 10^-6 where its slope is 22222: T to 5E-11, 15 digits.
        {"T² - 123456789", "T x2 - 123456789", "",
         {{sqrt(Exact(123456789)), Exact("2e-14")}, {-sqrt(Exact(123456789)), Exact("2e-14")}}},
        // e^T is read to 10^-10 where its slope is 10^5: T to 10^-15, and T itself to 10^-13.
        {"e^T - 100000", "T e^x - 100000", "", {{log(Exact(100000)), Exact("2e-14")}}},
        {"1E8·T - 3", "1 exp 8 X T - 3", "", {{Exact("3e-8"), Exact("1e-14")}}},
        // |f| stays below 10^-12 within 10^-3 of 100: T / 10^9 is read to 10^-21, T to 10^-12.
        {"T / 1E9 - 1E-7", "T / 1 exp 9 - 0.0000001", "", {{100, Exact("1e-14")}}},
    };
    for (const auto& c : cases)
        expectExactRoots(c);
}

// The refiner alone: a bracket whose ends are neighbouring doubles, f large at both, is a root;
// the same bracket across a pole is none.
TEST(RootDigits, ABracketOfNeighbouringDoublesIsARootUnlessFGrowsTowardsIt)
{
    const double root = 1.1;
    // 0 a hundredth of a double's step below 1.1: f is ±10^4 at the neighbouring doubles.
    const Function steep = [root](double t) { return std::optional<double>(1e20 * (t - root) + 1); };
    const Function pole = [root](double t) { return std::optional<double>(-1 / (t - root)); };
    {
        RootState s;
        s.TracePrevT = 1;
        s.TracePrevY = *steep(1);
        s.TraceNextT = 1.2;
        s.TraceNextY = *steep(1.2);
        RootRefiner r(s, steep);
        r.cross();
        ASSERT_TRUE(s.rootWaits());
        EXPECT_LE(std::abs(s.RootT - root), 2 * std::numeric_limits<double>::epsilon()) << s.RootT;
        EXPECT_LT(r.evaluations(), 200);
    }
    {
        RootState s;
        s.TracePrevT = 1;
        s.TracePrevY = *pole(1);
        s.TraceNextT = 1.2;
        s.TraceNextY = *pole(1.2);
        RootRefiner r(s, pole);
        r.cross();
        EXPECT_FALSE(s.rootWaits()) << s.RootT;
    }
}

}  // namespace

namespace {

// ---- Which roots a solve finds: a root at f's own scale, whatever the start ----

// The answers of a solve from `start`, typed as the user types it (a minus by +/-), with those
// that "=" at the start found by itself.
struct Solved {
    std::vector<double> roots;
    std::string formula;  // the formula line afterwards
};

Solved solveFrom(bool radians, const char* keys, const std::string& start)
{
    Session s;
    if (radians)
        s.press("Rad");
    typeFormula(s, keys);
    s.press(start[0] == '-' ? "T= " + start.substr(1) + " +/- =" : "T= " + start + " =");
    s.press("solve");
    EXPECT_EQ(s.messages(), std::vector<std::string>{}) << keys << " from " << start;
    return {answers(s.k()), s.formula()};
}

// Every root found is one of `expected`, found once, with every digit it shows right; and
// every root expected is found. No root expected: the formula line says so.
void expectRootSet(const Solved& solved, const std::vector<Exact>& expected, const std::string& what)
{
    std::vector<int> met(expected.size(), 0);
    for (const double t : solved.roots) {
        size_t nearest = 0;
        for (size_t i = 1; i < expected.size(); ++i)
            if (abs(Exact(t) - expected[i]) < abs(Exact(t) - expected[nearest]))
                nearest = i;
        if (expected.empty() || !digitsRight(t, expected[nearest])) {
            ADD_FAILURE() << what << ": " << numeric::CStr(t) << " is no root";
            continue;
        }
        ++met[nearest];
    }
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(met[i], 1) << what << ": the root " << expected[i].str(20);
    if (expected.empty()) {
        EXPECT_NE(solved.formula.find("find no answer"), std::string::npos) << what << ": " << solved.formula;
    }
}

struct RootSetCase {
    const char* name;
    const char* keys;
    bool radians;
    std::vector<std::string> starts;
    std::vector<Exact> roots;  // all of f's roots, each within reach of every start
};

void expectSameRootsFromEveryStart(const RootSetCase& c)
{
    for (const std::string& start : c.starts)
        expectRootSet(solveFrom(c.radians, c.keys, start), c.roots, std::string(c.name) + " from " + start);
}

// Where f only comes near 0 it has no root, however small it gets; a steep or scaled f has
// its one root, wherever |f| is small.
TEST(RootScale, ACurveThatOnlyComesNearZeroHasNoRootAndAScaledOneHasItsOwn)
{
    const RootSetCase cases[] = {
        {"e^(-T²)", "T x2 +/- e^x", false, {"1", "3", "-3", "0", "6"}, {}},
        {"e^T", "T e^x", false, {"1", "-10", "5", "-31"}, {}},
        // x^y's result underflows to 0 below 10^-308: a 0 that f only reaches that way is no root.
        {"10^T", "10 x^y T", false, {"1", "-5", "-290"}, {}},
        {"T·e^T", "T X T e^x", false, {"1", "-3", "5", "-30"}, {0}},
        {"(T + 0.3)²·e^T", "( T + 0.3 ) x2 X T e^x", false, {"1", "-3", "0", "-20"}, {Exact("-0.3")}},
        {"(T - 3) / 1E12", "( T - 3 ) / 1 exp 12", false, {"1", "-5", "10", "2.99"}, {3}},
        {"1E-13·(T - 3)", "1 exp 13 +/- X ( T - 3 )", false, {"1", "-5", "10", "3.01"}, {3}},
        {"1E8·T - 3", "1 exp 8 X T - 3", false, {"1", "-5", "0"}, {Exact("3e-8")}},
        {"(T - √2)·1E-20", "( T - 2 sqrt ) X 1 exp 20 +/-", false, {"1", "5"}, {sqrt(Exact(2))}},
        // Scaled up: f never comes within 10^-13 of 0 on the doubles the searches meet.
        {"1E15·T", "T X 1 exp 15", false, {"-5", "1"}, {0}},
        {"(T - 0.3)²·1E23", "( T - 0.3 ) x2 X 1 exp 23", false, {"-2.5", "-2.9", "3"}, {Exact("0.3")}},
        {"(T + 1.4)²·1E32", "( T + 1.4 ) x2 X 1 exp 32", false, {"-0.9", "4.6"}, {Exact("-1.4")}},
        {"(T² + 1)·1E30", "( T x2 + 1 ) X 1 exp 30", false, {"1", "-3"}, {}},
        // A valley 1E-7 and 1E-12 above 0, met again and again up to T = 2E5 and beyond, where
        // a quadratic fitted over many turns of f strays by more than the valley's depth.
        {"sin T + 1.0000001", "T sin + 1.0000001", true, {"0", "2"}, {}},
        {"cos T + 1.000000000001", "T cos + 1.000000000001", true, {"0"}, {}},
    };
    for (const auto& c : cases)
        expectSameRootsFromEveryStart(c);
}

// f touches 0 without changing sign: the turning-point search finds the valley's bottom from
// either side, near or far, however lopsided the valley.
TEST(RootScale, TouchingRootsAreFoundFromEveryStart)
{
    const RootSetCase cases[] = {
        {"(ln T)²", "T ln x2", false, {"0.1", "0.5", "0.9", "1.5", "2", "3", "4", "6", "10", "100", "1000"}, {1}},
        {"(T - 1.5)²", "( T - 1.5 ) x2", false, {"-100", "-10", "-1", "0", "1", "1.4", "1.6", "3", "10", "100"},
         {Exact("1.5")}},
        {"(e^T - 3)²", "( T e^x - 3 ) x2", false, {"-10", "-1", "0", "1", "1.2", "2", "5", "10"}, {log(Exact(3))}},
    };
    for (const auto& c : cases)
        expectSameRootsFromEveryStart(c);
    // cos²T touches 0 at every odd multiple of π/2: three each way from the start.
    for (const char* start : {"-10", "-3", "0", "1", "1.5", "1.6", "3", "10"}) {
        const double t = std::stod(start);
        std::vector<Exact> nearest;
        const int first = static_cast<int>(std::floor(t / std::acos(-1.0) - 0.5));  // the last odd multiple below
        for (int k = first - 2; k <= first + 3; ++k)
            nearest.push_back((2 * k + 1) * Pi / 2);
        expectRootSet(solveFrom(true, "T cos x2", start), nearest, std::string("cos²T from ") + start);
    }
}

// Next to a pole the degree tangent refuses the last values before it: the change of sign
// before them is still a root, from every start below the pole, as it is in radians.
TEST(RootScale, ARootJustBeforeAPoleIsFoundFromEveryStart)
{
    // tan T = 1000 at 90° - atan(1/1000) and every 180° on.
    const Exact first = 90 - atan(Exact("0.001")) * 180 / Pi;
    for (const char* start : {"45", "0", "10", "60", "89", "89.9", "-80"}) {
        const Solved solved = solveFrom(false, "T tan - 1000", start);
        bool met = false;
        for (const double t : solved.roots) {
            const Exact k = round((Exact(t) - first) / 180);
            EXPECT_TRUE(digitsRight(t, first + 180 * k)) << "from " << start;
            met = met || k == 0;
        }
        EXPECT_TRUE(met) << "from " << start << ": " << solved.formula;
    }
    const Exact radians = Pi / 2 - atan(Exact("0.001"));
    expectRootSet(solveFrom(true, "T tan - 1000", "1"),
                  {radians - 2 * Pi, radians - Pi, radians, radians + Pi, radians + 2 * Pi, radians - 3 * Pi},
                  "tan T - 1000 in radians from 1");
}

// f with a few roots, one of them 0: the solve finds the same set from starts across their range.
TEST(RootScale, EveryRootIsFoundFromEveryStart)
{
    // (4.1T³ + cos T - 1)·T: a root at 0 and one where 4.1T³ = 1 - cos T.
    const Exact quartic = rootNear([](const Exact& t) { return Exact("4.1") * t * t * t + cos(t) - 1; }, 0.1218);
    const Exact tangent = rootNear([](const Exact& t) { return exp(t) - t - 2; }, -1.84);
    const RootSetCase cases[] = {
        {"(4.1T³ + cos T)·T - T", "( 4.1 X T x3 + T cos ) X T - T", true,
         {"1", "0.5", "0.2", "0.06", "-1", "3", "-3"}, {0, quartic}},
        {"T³ - T", "T x3 - T", false, {"-5", "-1.5", "-0.5", "0.3", "0.5", "1.5", "5"}, {-1, 0, 1}},
        {"(T² - 2)·T", "( T x2 - 2 ) X T", false, {"-5", "-1", "-0.3", "0.3", "1", "5"},
         {-sqrt(Exact(2)), 0, sqrt(Exact(2))}},
        {"e^T - T - 2", "T e^x - T - 2", false, {"-5", "-1", "0", "1", "3"},
         {tangent, rootNear([](const Exact& t) { return exp(t) - t - 2; }, 1.146)}},
    };
    for (const auto& c : cases)
        expectSameRootsFromEveryStart(c);
}

// Two roots closer than the march's step: f changes sign twice between two of its points, and
// both roots are found from starts on either side, far off and next to them.
TEST(RootScale, TwoRootsCloserThanTheStepAreBothFound)
{
    const std::vector<std::string> aroundThree = {"0", "10", "-20", "2.9999", "3.02"};
    const struct {
        const char* low;
        const char* high;
        std::vector<std::string> starts;
    } pairs[] = {
        {"3", "3.01", aroundThree},
        {"3", "3.001", aroundThree},
        {"3", "3.0001", aroundThree},
        {"3", "3.00001", aroundThree},
        {"3", "3.000001", aroundThree},
        {"3", "3.0000001", aroundThree},
        {"3", "3.00000001", aroundThree},
        {"3", "3.000000001", aroundThree},
        {"1000000", "1000000.001", {"0", "3000000", "-1000", "999999.9999"}},
    };
    for (const auto& p : pairs) {
        const std::string keys = std::string("( T - ") + p.low + " ) X ( T - " + p.high + " )";
        const std::string name = std::string("(T - ") + p.low + ")(T - " + p.high + ")";
        expectSameRootsFromEveryStart({name.c_str(), keys.c_str(), false, p.starts, {Exact(p.low), Exact(p.high)}});
    }
}

// f touches 0 twice, and from a far start one step of the march goes over both: each is found,
// the one nearer the start first.
TEST(RootScale, TouchingPairsAreFoundFromAnyStart)
{
    const Exact root2 = sqrt(Exact(2));
    const RootSetCase cases[] = {
        {"T⁴ - 4T² + 4", "T x2 x2 - 4 X T x2 + 4", false, {"0", "3", "0.001", "100", "1000", "-1000"}, {-root2, root2}},
        {"(T² - 2)²·1E6", "( T x2 - 2 ) x2 X 1 exp 6", false, {"0", "100", "1000", "-1000", "-100"}, {-root2, root2}},
        {"(T² - 9)²", "( T x2 - 9 ) x2", false, {"0", "100", "1000", "-1000", "-100"}, {Exact(-3), Exact(3)}},
    };
    for (const auto& c : cases)
        expectSameRootsFromEveryStart(c);
    // cos²T in degrees touches 0 at every odd multiple of 90: the three nearest each way.
    for (const char* start : {"1000", "-1000", "12345", "-54321"}) {
        const long t = std::stol(start);
        std::vector<Exact> nearest;
        long below = (t - 90) / 180 * 180 + 90;  // an odd multiple of 90 at most t
        if (below > t)
            below -= 180;
        for (int k = -2; k <= 3; ++k)
            nearest.push_back(Exact(below + 180L * k));
        expectRootSet(solveFrom(false, "T cos x2", start), nearest, std::string("cos²T from ") + start);
    }
}

// "=" at a new T where f is small but does not vanish at its scale: no root there; the change
// of sign since the previous T is bisected instead.
TEST(RootScale, EqualsAtASmallValueTakesOnlyARootAtFsScale)
{
    const struct {
        const char* name;
        const char* keys;
        const char* from;  // the first T, then the second
        const char* to;
        std::vector<Exact> roots;
    } cases[] = {
        // f(-31) = 3.4E-14, and f keeps one sign: nothing.
        {"e^T", "T e^x", "1", "31 +/-", {}},
        // f(3.01) = 1E-15 after f(1) = -2E-13: the root 3 between them.
        {"1E-13·(T - 3)", "1 exp 13 +/- X ( T - 3 )", "1", "3.01", {3}},
        // f touches 0 at 1.5, to within its values' noise: the new T is the root.
        {"T² - 3T + 2.25", "T x2 - 3 X T + 2.25", "1", "1.5000001", {Exact("1.5")}},
    };
    for (const auto& c : cases) {
        Session s;
        typeFormula(s, c.keys);
        s.press(std::string("T= ") + c.from + " =");
        s.press(std::string("T= ") + c.to + " =");
        const std::vector<double> found = answers(s.k());
        ASSERT_EQ(found.size(), c.roots.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_LE(abs(Exact(found[i]) - c.roots[i]), Exact("1e-6")) << c.name << ": " << found[i];
            EXPECT_TRUE(digitsRight(s.k().engine.state().Memories[1].number(), c.roots[i])) << c.name;
        }
        if (c.roots.empty()) {
            EXPECT_EQ(s.k().engine.state().Memories[1], 0.0) << c.name;
        }
        EXPECT_EQ(s.messages(), std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
