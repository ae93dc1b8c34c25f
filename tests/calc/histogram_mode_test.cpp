// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The histogram mode: three bars and the interval give the vertex of the parabola through the
// bar tops; five bars give a flat top's amendment by table or the peak of the quartic through
// their tops. Expected figures are solved here from the bars, apart from the program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calc::KavoCalc;
using Texts = std::vector<std::string>;

const std::string Title = " Orlenta";
const std::string ThreeBarsNotPositive = " Each of Y1, Y2, Y3, and Interval  at Memory (1, 2, 3, 4)  must be > 0.";
const std::string ThreeBarsNoPeak = "  Y1, Y2(highest bar), Y3, and Interval at Memory (1, 2, 3, 4)  ";
const std::string Y2NotHighest = " Y2 in Memory(2) is the highest bar.  Impossible.";
const std::string ThreeBarsDone = " Amending part is at Memory(5), Quen Vask's Mode = Mode in histogram + Memory(5) ";
const std::string FiveBarsRefused = " Y1 ~ Y5 must be at  0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0.";
const std::string ModeAtM2 = "  M1 = M2 = M3(Highest) > M(4) ,  Mode is at M(2) here.";
const std::string ModeAtM4 = "  M2 <  M3(Highest) = M(4) = M(5) ,  Mode is at M(4) here.";
const std::string DataNotFit =
    "  Data not fit Here.  Not Recomend Result.  Better use Highest Bar(Y3) as the Mode.  But Show Result.   ";
const std::string SeeGraph = " Amending Part = Interval (d)  x  Memory(6).       See Graph??   ";
const std::string Amended = " Amending part = Interval (d)  x  Memory(6). ";
const std::string NoAmend = " Mode in histogram (X3) is Okay.   No Amend.  ";
const std::string ThreeBarFormula = " Quen Vask's Mode = X2 + d/2 * (Y3-Y1) / (2Y2-Y3-Y1) :" + std::string(14, ' ') +
                                    "Find better Mode in Histogram of Continuous Distribution.    Details in HELP  and    ";
const std::string FiveBarFormula =
    " Quen Vask's Mode = Find  more reasonable  Mode in Histogram of Continuous Distribution. "
    "      Y1 ~ Y5 must be  at   0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0.              ref:   ";
const std::string AmendedFormula = " Quen Vask's Mode = Mode in histogram (X3)  +  Mem(6) * Interval(d) ";

// Solves A·c = b by Gaussian elimination with partial pivoting.
template <size_t N>
std::array<long double, N> solve(std::array<std::array<long double, N>, N> a, std::array<long double, N> b)
{
    for (size_t col = 0; col < N; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t r = 0; r < N; ++r) {
            if (r == col)
                continue;
            const long double f = a[r][col] / a[col][col];
            for (size_t c = col; c < N; ++c)
                a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    std::array<long double, N> x{};
    for (size_t i = 0; i < N; ++i)
        x[i] = b[i] / a[i][i];
    return x;
}

// The polynomial c0 + c1·x + ... through the points (x_i, y_i).
template <size_t N>
std::array<long double, N> through(const std::array<double, N>& xs, const std::array<double, N>& ys)
{
    std::array<std::array<long double, N>, N> a{};
    std::array<long double, N> b{};
    for (size_t i = 0; i < N; ++i) {
        for (size_t k = 0; k < N; ++k)
            a[i][k] = std::pow(static_cast<long double>(xs[i]), static_cast<long double>(k));
        b[i] = ys[i];
    }
    return solve(a, b);
}

template <size_t N>
long double valueAt(const std::array<long double, N>& c, long double x)
{
    long double y = 0;
    for (size_t k = N; k-- > 0;)
        y = y * x + c[k];
    return y;
}

// A calculator with its Assist panel open, as its key opens it: the frame shows and the window
// widens to it.
struct Calc {
    Calc()
    {
        k().frameAssist.setVisible(true);
        k().setWidth(12690);
    }
    KavoCalc& k() { return s.k(); }

    // Types v and stores it into memory m with the memory rows, as a user does.
    void store(int m, double v)
    {
        const int top = m <= 4 ? 0 : m - 4;
        const auto row = static_cast<size_t>(m - top);
        s.d.scroll(k().scrMem, top);
        s.press("CA " + numeric::CStr(std::abs(v)) + (v < 0 ? " +/-" : ""));
        s.d.click(k().MMMsub[row]);
        s.d.click(k().MMMin[row]);
    }
    // Memories 1, 2, ... hold `values`; then CA, and no message so far.
    void memories(const std::vector<double>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            store(static_cast<int>(i) + 1, values[i]);
        s.press("CA");
        s.d.dialogs.messages.clear();
    }
    double memory(int m) { return k().engine.state().Memories[static_cast<size_t>(m)].number(); }
    double shown() { return numeric::CDbl(s.display()).value_or(NAN); }
    Texts messages() { return s.messages(); }
    void expectOwnBoxes()
    {
        for (const ui::Message& m : s.d.messages()) {
            EXPECT_EQ(m.title, Title) << m.text;
            EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation) << m.text;
            EXPECT_EQ(m.buttons, m.text == SeeGraph ? ui::MsgButtons::YesNo : ui::MsgButtons::OK) << m.text;
        }
    }

    calctest::Session s;
};

TEST(HistogramMode, ThreeBarsGiveTheParabolasVertexCutToTenthsOfTheInterval)
{
    const struct {
        std::array<double, 3> bars;
        double d;
        double memory5;  // whole tenths of d, none below two
    } cases[] = {
        {{1, 4, 3}, 10, 2},       // vertex 2.5
        {{3, 4, 1}, 10, -2},      // vertex -2.5
        {{3, 4, 2.8}, 10, 0},     // vertex -0.45...: under two tenths
        {{2, 4, 2}, 1, 0},        // symmetric
        {{1, 4, 3.5}, 2, 0.6},    // vertex 0.71...: three tenths
        {{1, 1.5, 1.2}, 0.5, 0},  // vertex 0.0625: one tenth, dropped
    };
    for (const auto& c : cases) {
        Calc h;
        h.memories({c.bars[0], c.bars[1], c.bars[2], c.d});
        h.store(5, 7);  // replaced, not added to
        h.s.press("CA");
        h.s.d.dialogs.messages.clear();
        h.s.d.click(h.k().cmdVaskMode2);

        // The parabola through the tops at X2 - d, X2 and X2 + d; its vertex from X2.
        const auto p = through<3>({-c.d, 0, c.d}, c.bars);
        const double vertex = static_cast<double>(-p[1] / (2 * p[2]));
        EXPECT_NEAR(h.shown(), vertex, 1e-13 * std::max(1.0, std::abs(vertex))) << c.bars[0];
        EXPECT_EQ(h.memory(5), c.memory5) << c.bars[0];
        EXPECT_EQ(h.messages(), Texts{ThreeBarsDone}) << c.bars[0];
        EXPECT_EQ(h.k().scrMem.Value(), 1);  // the list shows memory 5
        EXPECT_EQ(h.s.formula(), ThreeBarFormula);
        h.expectOwnBoxes();
    }
}

TEST(HistogramMode, ThreeBarsRefuseWhatIsNoPeak)
{
    const struct {
        std::array<double, 4> memories;
        std::string message;
    } cases[] = {
        {{0, 4, 3, 10}, ThreeBarsNotPositive},   {{1, 4, 3, 0}, ThreeBarsNotPositive},
        {{1, -4, 3, 10}, ThreeBarsNotPositive},  {{1, 4, 3, -1}, ThreeBarsNotPositive},
        {{4, 3, 5, 1}, ThreeBarsNoPeak},         {{2, 2, 3, 1}, ThreeBarsNoPeak},
        {{5, 4, 2, 1}, Y2NotHighest},            {{1, 4, 4.5, 1}, Y2NotHighest},
    };
    for (const auto& c : cases) {
        Calc h;
        h.memories({c.memories[0], c.memories[1], c.memories[2], c.memories[3], 7});
        h.s.press("1 2");
        h.s.d.click(h.k().cmdVaskMode2);
        EXPECT_EQ(h.messages(), Texts{c.message}) << c.memories[0] << " " << c.memories[1];
        EXPECT_EQ(h.memory(5), 7);
        EXPECT_EQ(h.s.display(), "12");
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(h.memory(m), c.memories[static_cast<size_t>(m - 1)]);
        h.expectOwnBoxes();
    }
}

TEST(HistogramMode, ThreeEqualBarsNeedNoAmendment)
{
    Calc h;
    h.memories({4, 4, 4, 1});
    h.s.d.click(h.k().cmdVaskMode2);
    EXPECT_EQ(h.s.display(), "0");
    EXPECT_EQ(h.memory(5), 0);
    EXPECT_EQ(h.messages(), Texts{ThreeBarsDone});
}

TEST(HistogramMode, EitherMethodPaintsTheAidKeysHidesTheCoverAndEnablesTheRecalls)
{
    Calc h;
    auto& k = h.k();
    for (ui::Button* key : {&k.cmdVaskMode2, &k.cmdVaskMode}) {
        h.memories({0});  // refused: only the start of the method runs
        for (ui::Button* b : {&k.cmdIntegral, &k.cmdMinMax, &k.cmdXCyl, &k.cmdYCol, &k.cmdVaskMode, &k.cmdVaskMode2})
            b->setBackColor(0xFFC0C0);
        calctest::face(k.engine).frameSlide.setVisible(true);
        for (size_t i = 1; i <= 4; ++i)
            calctest::face(k.engine).MMMout[i].setEnabled(false);
        h.s.d.click(*key);
        for (ui::Button* b : {&k.cmdIntegral, &k.cmdMinMax, &k.cmdXCyl, &k.cmdYCol})
            EXPECT_EQ(b->BackColor(), 0xFFC7C7u) << b->name();
        EXPECT_EQ(k.cmdVaskMode.BackColor(), 0xFFE0E0u);
        EXPECT_EQ(k.cmdVaskMode2.BackColor(), 0xFFC0C0u);
        EXPECT_FALSE(k.frameSlide.Visible());
        for (size_t i = 1; i <= 4; ++i)
            EXPECT_TRUE(k.MMMout[i].Enabled());
        EXPECT_EQ(h.s.formula(), key == &k.cmdVaskMode ? FiveBarFormula : ThreeBarFormula);
    }
}

// Flat tops by their table; the amendment t is in units of the interval.
TEST(HistogramMode, FiveBarsWithAFlatTopTakeTheTablesAmendment)
{
    const struct {
        std::vector<double> bars;
        double memory6;
        Texts messages;
    } cases[] = {
        {{2, 2, 2, 2, 2}, 0, {NoAmend}},
        {{1, 3, 3, 3, 2}, 0, {NoAmend}},
        {{3, 3, 3, 3, 1}, -0.5, {Amended}},
        {{1, 3, 3, 3, 3}, 0.5, {Amended}},
        {{3, 3, 3, 2, 1}, -1, {ModeAtM2, Amended}},
        {{1, 2, 3, 3, 3}, 1, {ModeAtM4, Amended}},
        {{1, 3, 3, 2, 1}, -0.5, {Amended}},
        {{1, 2, 3, 3, 1}, 0.5, {Amended}},
        {{1, 2, 3, 2, 1}, 0, {NoAmend}},
    };
    for (const auto& c : cases) {
        Calc h;
        h.memories(c.bars);
        h.store(6, 7);
        h.s.press("CA");
        h.s.d.dialogs.messages.clear();
        h.s.d.click(h.k().cmdVaskMode);
        const std::string name = ::testing::PrintToString(c.bars);
        EXPECT_EQ(h.memory(6), c.memory6) << name;
        EXPECT_EQ(h.k().aids.VaskAmend.number(), c.memory6) << name;
        EXPECT_EQ(h.shown(), c.memory6) << name;
        EXPECT_EQ(h.messages(), c.messages) << name;
        EXPECT_EQ(h.k().aids.QuarticCoef[0].number(), 0) << name;  // no quartic: no graph offered
        EXPECT_EQ(h.s.formula(), c.memory6 != 0 ? AmendedFormula : "") << name;
        EXPECT_EQ(h.k().scrMem.Value(), 2) << name;
        for (size_t m = 1; m <= 5; ++m)
            EXPECT_EQ(h.memory(static_cast<int>(m)), c.bars[m - 1]) << name;
        h.expectOwnBoxes();
    }
}

TEST(HistogramMode, FiveBarsRefuseAnythingButAPeakInTheMiddle)
{
    const std::vector<double> refused[] = {
        {0, 1, 2, 1, 1}, {1, 1, 2, 1, 0}, {-1, 1, 2, 1, 1}, {2, 1, 3, 1, 1},
        {1, 3, 2, 1, 1}, {1, 2, 3, 4, 1}, {1, 2, 3, 1, 2},
    };
    for (const auto& b : refused) {
        Calc h;
        h.memories(b);
        h.store(6, 7);
        h.s.press("CA 1 2");
        h.s.d.dialogs.messages.clear();
        h.s.d.click(h.k().cmdVaskMode);
        const std::string name = ::testing::PrintToString(b);
        EXPECT_EQ(h.messages(), Texts{FiveBarsRefused}) << name;
        EXPECT_EQ(h.memory(6), 7) << name;
        EXPECT_EQ(h.s.display(), "12") << name;
        EXPECT_EQ(h.s.formula(), FiveBarFormula) << name;
    }
}

// The quartic through the five tops at x = -2 .. 2 is solved here; its peak between -0.5 and
// 0.5 found on a grid a hundred times finer than the program's; the turns of the curve over
// -2 to 2 counted from the sign changes of its slope.
TEST(HistogramMode, FiveBarsFitAQuarticAndTakeItsPeak)
{
    const struct {
        std::array<double, 5> bars;
        double memory6;         // stored, as the amendment's whole tenths or 0
        bool pointsLower;       // the peak lies toward the lower neighbour: 0 is stored
        double exampleSample;   // the best sample of the method's own worked example, or NAN
    } cases[] = {
        {{1, 3, 5, 4.5, 2}, 0.3, false, 0.32},
        {{1, 2, 4, 3, 1}, 0.1, false, 0.185},
        {{1, 4, 5, 3, 2}, -0.2, false, NAN},
        {{1, 1.1, 5, 4.9, 4.8}, 0.4, false, NAN},
        {{1, 2, 5, 1.9, 1.8}, 0, false, NAN},   // peak at -0.018: under a tenth
        {{1, 4.5, 5, 4.8, 4.5}, 0, true, NAN},  // peak at -0.14 while M4 > M2
    };
    for (const auto& c : cases) {
        Calc h;
        h.memories({c.bars.begin(), c.bars.end()});
        h.s.d.dialogs.answers.push_back(ui::MsgResult::No);
        h.s.d.click(h.k().cmdVaskMode);
        const std::string name = ::testing::PrintToString(c.bars);

        const auto q = through<5>({-2, -1, 0, 1, 2}, c.bars);
        ASSERT_NEAR(static_cast<double>(q[0]), c.bars[2], 1e-12);
        for (size_t i = 1; i <= 4; ++i)
            EXPECT_NEAR(h.k().aids.QuarticCoef[i].number(), static_cast<double>(q[5 - i]), 1e-12) << name << " a" << 5 - i;

        long double peak = -0.5;
        for (int i = -50000; i <= 50000; ++i)
            if (valueAt(q, i / 100000.0L) > valueAt(q, peak))
                peak = i / 100000.0L;
        int turns = 0;
        long double slopeBefore = 0;
        for (int i = -200000; i <= 200000; ++i) {
            const long double x = i / 100000.0L;
            const long double slope = valueAt(q, x + 1e-7L) - valueAt(q, x - 1e-7L);
            if (slope * slopeBefore < 0)
                ++turns;
            if (slope != 0)
                slopeBefore = slope;
        }
        const double amend = h.k().aids.VaskAmend.number();
        EXPECT_NEAR(amend, static_cast<double>(peak), 0.0025 + 1e-9) << name;  // within half a step
        EXPECT_DOUBLE_EQ(std::round(amend * 200), amend * 200) << name;       // a sample of the scan
        if (!std::isnan(c.exampleSample)) {
            EXPECT_DOUBLE_EQ(amend, c.exampleSample) << name;
        }
        // The expected memory needs the peak clear of a tenth's boundary by more than a step.
        const double tenths = std::trunc(static_cast<double>(peak) * 10) / 10;
        ASSERT_GT(std::abs(static_cast<double>(peak) - std::round(static_cast<double>(peak) * 10) / 10), 0.005) << name;
        EXPECT_EQ(c.pointsLower ? 0 : tenths, c.memory6) << name;
        EXPECT_EQ(h.memory(6), c.memory6) << name;
        EXPECT_EQ(h.shown(), c.memory6) << name;

        const bool shoulders = 2 * c.bars[1] - c.bars[0] - c.bars[2] <= 0 && 2 * c.bars[3] - c.bars[2] - c.bars[4] <= 0;
        Texts expected;
        if (c.memory6 == 0) {
            expected = {NoAmend};
        } else {
            if (shoulders || turns > 1)
                expected.push_back(DataNotFit);
            expected.push_back(SeeGraph);
        }
        EXPECT_EQ(h.messages(), expected) << name << " turns " << turns;
        EXPECT_EQ(h.s.formula(), c.memory6 != 0 ? AmendedFormula : "") << name;
        // The question closes the quartic's offer; without it the fit stays on offer.
        EXPECT_EQ(h.k().aids.QuarticCoef[0].number(), c.memory6 != 0 ? 0 : 2) << name;
        EXPECT_EQ(h.k().graph.GraphMode.number(), 0) << name;  // No: no graph
        h.expectOwnBoxes();
        for (const ui::Message& m : h.s.d.messages())
            EXPECT_EQ(m.buttons, m.text == SeeGraph ? ui::MsgButtons::YesNo : ui::MsgButtons::OK);
    }
}

TEST(HistogramMode, YesShowsTheQuarticOnTheGraphPage)
{
    Calc h;
    h.memories({1, 3, 5, 4.5, 2});
    h.s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    h.s.d.click(h.k().cmdVaskMode);
    EXPECT_EQ(h.messages(), Texts{SeeGraph});
    EXPECT_EQ(h.k().graph.GraphMode.number(), 5);
    EXPECT_EQ(h.k().graph.DemoNumber.number(), 41);
    EXPECT_EQ(h.k().ScrForm.Value(), 33);  // the demonstration row
    EXPECT_EQ(h.k().lblX.Caption(), "X");
    EXPECT_EQ(h.k().Width(), 11640);
    EXPECT_EQ(h.k().aids.QuarticCoef[0].number(), 0);
    EXPECT_EQ(h.k().aids.QuarticCoef[1].number(), 0.125);  // kept for the curve
}

// The quartic's samples run with the calculator silent; afterwards it is in the state the
// method found: the keys record, compute and show their messages as on a calculator that
// never ran it.
TEST(HistogramMode, TheCalculatorAnswersNormallyAfterAFiveBarRun)
{
    const std::string keys = "2 + 3 = 1 / 0 = 4 X 5 =";
    calctest::Session fresh;
    fresh.press("CA " + keys);
    Calc h;

    h.memories({1, 3, 5, 4.5, 2});
    h.s.d.click(h.k().cmdVaskMode);
    ASSERT_EQ(h.messages(), Texts{SeeGraph});
    EXPECT_EQ(h.k().engine.state().EqnState, calc::eqn::None);
    h.s.d.dialogs.messages.clear();
    h.s.press(keys);
    EXPECT_EQ(h.s.display(), fresh.display());
    EXPECT_EQ(h.s.display(), "20");
    EXPECT_EQ(h.s.formula(), fresh.formula());
    EXPECT_EQ(h.s.log(), fresh.log());
    EXPECT_EQ(h.messages(), fresh.messages());
    EXPECT_EQ(h.messages(), Texts{"Can't divide by zero"});
    h.s.press("Back", calctest::Reach::Keyboard);
    fresh.press("Back", calctest::Reach::Keyboard);
    EXPECT_EQ(h.s.display(), fresh.display());
    EXPECT_EQ(h.s.log(), fresh.log());
}

// The method clears the calculation as CA does; with the panel open and a formula complete
// the calculator is then where CA leaves it, and answers as it does after CA.
TEST(HistogramMode, WithTheEquationPanelOpenAFiveBarRunLeavesTheCalculatorAsCADoes)
{
    const std::string keys = "T= 3 =";
    calctest::Session fresh;
    calctest::typeFormula(fresh, "T + 1");
    fresh.press("CA");
    const int16_t afterCA = fresh.k().engine.state().EqnState;
    fresh.press(keys);

    Calc h;
    h.memories({1, 3, 5, 4.5, 2});
    calctest::typeFormula(h.s, "T + 1");
    ASSERT_EQ(h.k().engine.state().EqnState, calc::eqn::Complete);
    h.s.d.click(h.k().cmdVaskMode);
    EXPECT_EQ(h.k().engine.state().EqnState, afterCA);
    ASSERT_EQ(h.messages(), Texts{SeeGraph});
    h.s.d.dialogs.messages.clear();
    h.s.press(keys);
    EXPECT_EQ(h.s.display(), fresh.display());
    EXPECT_EQ(h.s.formula(), fresh.formula());
    EXPECT_EQ(h.k().cmdTvalue.Caption(), "T=3");
    EXPECT_EQ(h.k().engine.state().EqnState, fresh.k().engine.state().EqnState);
    EXPECT_EQ(h.messages(), fresh.messages());
}

}  // namespace
