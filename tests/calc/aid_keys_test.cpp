// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interval aids of the Assist panel driven through the keys: a formula typed in the
// equation panel, the interval in memories 1 and 2, a click on the aid's key. Expected figures
// come from integrals, volumes and lengths worked out in closed form here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numeric/multiprecision.h"

#include "calc_keys.h"
#include "numeric/functions.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;
using Texts = std::vector<std::string>;
constexpr double Pi = std::numbers::pi;

// Keys typed as a number: a minus sign becomes +/- after the digits.
std::string typed(double v)
{
    std::string s = numeric::CStr(std::abs(v));
    return v < 0 ? s + " +/-" : s;
}

// Memories 1 to 3 typed and added with the memory keys, the formula typed in the equation
// panel, and the Assist panel opened.
void prepare(Session& s, const std::string& formula, double m1, double m2, double m3 = 0)
{
    s.press(typed(m1) + " M+1 CA " + typed(m2) + " M+2 CA " + typed(m3) + " M+3 CA");
    calctest::typeFormula(s, formula);
    s.d.click(s.k().cmdAssist);
}

// The gallery's way of showing curve `demo`: the curve's keys in row 33, the review bar on it,
// GraphMode 2. The gallery is not built yet; its keys for curves 1 to 3 are those typed here.
void showDemo(Session& s, int demo)
{
    auto& k = s.k();
    calctest::state(k.engine).EntryTable[calc::WorkingRow] = k.engine.state().EntryTable[1];
    calctest::state(k.engine).EntryText[calc::WorkingRow] = k.engine.state().EntryText[1];
    k.ScrForm.setValue(static_cast<int>(calc::WorkingRow));
    k.graph.DemoNumber = demo;
    k.graph.GraphMode = 2;
}

double shown(Session& s) { return numeric::CDbl(s.display()).value(); }

const std::string NotWorking = " Not Working...!!!  ";
const std::string TooBig = " Too Big  ...!!! e ";
const std::string Integral = " Integral is at   Memory(3).   ";
const std::string Area = " Integral (= Area) is at   Memory(3).   ";
const std::string MinusArea = " Integral (= - Area) is at   Memory(3).   ";
const std::string AreaRough = " Too wide range (recomend <101). Integral (= Area) at Mem(3)  is rough. ";
const std::string XVolume = " Volume rotating X-axis is at   Memory(3).   ";
const std::string YVolume = " Volume rotating Y-axis is at   Memory(3).   ";
const std::string SameSign = "  Memory(1, 2) both need to be same sign(+,-) or one is zero. ";
const std::string Length = " Length  is  at   Memory(3).   ";
const std::string XSurface = " Surface rotating X-axis  is  at   Memory(3).   ";
const std::string YSurface = " Surface rotating Y-axis  is  at   Memory(3).   ";
const std::string Extremes = " Min(X), Min(Y), Max(X), Max(Y)  at  Memory(3,4,5,6).   ";

// ---- the integral ----

TEST(IntegralKey, TheSquareCurveOnShowGivesNineAsAnAreaAndMinusNineBackwards)
{
    for (const auto& [m1, m2, value, said] : {std::tuple{0.0, 3.0, 9.0, Area}, std::tuple{3.0, 0.0, -9.0, MinusArea}}) {
        Session s;
        auto& k = s.k();
        prepare(s, "T x2", m1, m2);
        showDemo(s, 3);
        s.d.click(k.cmdIntegral);
        EXPECT_EQ(shown(s), value);
        EXPECT_EQ(k.engine.state().Memories[3], value);
        EXPECT_EQ(k.aids.FormCode, 0);  // the curve's own antiderivative
        EXPECT_EQ(s.messages(), Texts{said});
        EXPECT_EQ(k.cmdIntegral.BackColor(), 0xFFE0E0u);
        EXPECT_TRUE(k.cmdCopy.Enabled());
        EXPECT_FALSE(k.aids.AssistBusy);
    }
}

TEST(IntegralKey, AFormulaInRowThirtyThreeWithAStaleCurveNumberTakesItsOwnPath)
{
    Session s;
    auto& k = s.k();
    prepare(s, "T", 0, 3);
    // Row 33 holds the typed T while DemoNumber still names curve 3 (T²) that the gallery
    // showed before; a typed formula's "=" has put GraphMode back to 0.
    showDemo(s, 3);
    k.graph.GraphMode = 0;
    s.d.click(k.cmdIntegral);
    EXPECT_EQ(shown(s), 4.5);  // ∫ T from 0 to 3, not the 9 of T²
    EXPECT_EQ(k.aids.FormCode, 1);
    EXPECT_EQ(s.messages(), Texts{Area});
}

TEST(IntegralKey, TheGaussBellOnTheUnitIntervalGoesTheNumericWay)
{
    Session s;
    auto& k = s.k();
    prepare(s, "T x2 +/- e^x", 0, 1, 7);
    s.d.click(k.cmdIntegral);
    // ∫ e^(-T²) from 0 to 1 = √π/2 · erf(1), to 6 digits.
    EXPECT_EQ(shown(s), 0.746824);
    EXPECT_NEAR(std::sqrt(Pi) / 2 * std::erf(1.0), 0.746824, 5e-7);
    EXPECT_EQ(k.engine.state().Memories[3], 0.746824);
    EXPECT_EQ(k.aids.FormCode, calc::NoForm);
    EXPECT_EQ(s.messages(), Texts{Area});
}

TEST(IntegralKey, AnIntervalWiderThanTwoHundredIsRoundedToFourPlacesAndCalledRough)
{
    Session s;
    auto& k = s.k();
    prepare(s, "( 1 + T x2 ) 1/x", 0, 300);
    s.d.click(k.cmdIntegral);
    EXPECT_EQ(shown(s), 1.5675);
    EXPECT_NEAR(std::atan(300.0), 1.5675, 5e-5);
    EXPECT_EQ(s.messages(), Texts{AreaRough});
}

TEST(IntegralKey, ASumPastTheLimitStopsWhileTheBusySignIsUp)
{
    Session s;
    auto& k = s.k();
    // T·e^T passes 1E15 in the first pass, near T = 30.
    prepare(s, "T X T e^x", 0, 60, 7);
    std::string back;
    s.d.dialogs.whileOpen = [&](const ui::Message&) { back = k.cmdBack.Caption(); };
    s.d.click(k.cmdIntegral);
    EXPECT_EQ(s.messages(), Texts{TooBig});
    EXPECT_EQ(back, "Pls Wait.");
    EXPECT_EQ(k.cmdBack.Caption(), "Back");
    EXPECT_EQ(k.engine.state().Memories[3], 7);
    EXPECT_FALSE(k.aids.AssistBusy);
}

// ---- typed formulas against closed forms ----

struct Known {
    const char* keys;
    double m1, m2;
    ui::Button calc::KavoCalc::*key;  // clicked as the user clicks it
    double exact;
    double tolerance;  // relative: the numeric paths keep 6 or 7 digits
};

class KnownAnswers : public testing::TestWithParam<Known> {};

TEST_P(KnownAnswers, TheKeyGivesTheClosedFormsValue)
{
    const Known& c = GetParam();
    Session s;
    auto& k = s.k();
    prepare(s, c.keys, c.m1, c.m2);
    s.d.click(k.*c.key);
    ASSERT_EQ(s.messages().size(), 1u) << c.keys;
    EXPECT_NEAR(shown(s), c.exact, std::abs(c.exact) * c.tolerance) << c.keys;
    EXPECT_EQ(k.engine.state().Memories[3], shown(s));
}

using K = calc::KavoCalc;
const double E = std::numbers::e;
INSTANTIATE_TEST_SUITE_P(
    Aids, KnownAnswers,
    testing::Values(
        // ∫ T·e^T = (T − 1)·e^T
        Known{"T X T e^x", 0, 1, &K::cmdIntegral, 1, 1e-6},
        Known{"T ln", 1, 2, &K::cmdIntegral, 2 * std::log(2.0) - 1, 1e-6},
        Known{"T sqrt", 0, 4, &K::cmdIntegral, 16.0 / 3, 1e-6},
        // ∫ T·ln T = T²·ln T/2 − T²/4
        Known{"T X T ln", 1, 2, &K::cmdIntegral, 2 * std::log(2.0) - 0.75, 1e-6},
        // π ∫ (√T)² and π ∫ T²·e^(2T) = π·e^(2T)(2T² − 2T + 1)/4
        Known{"T sqrt", 0, 2, &K::cmdXCyl, 2 * Pi, 1e-6},
        Known{"T X T e^x", 0, 1, &K::cmdXCyl, Pi * (E * E - 1) / 4, 1e-6},
        // π ∫ x² dy with y = x³ from 0 to 1: π ∫ y^(2/3) dy = 3π/5
        Known{"T x3", 0, 1, &K::cmdYCol, 3 * Pi / 5, 1e-5},
        // y = T·e^T rises from 0 to e: π ∫ x²(1 + x)e^x dx = π(4 − e)
        Known{"T X T e^x", 0, 1, &K::cmdYCol, Pi * (4 - E), 1e-5},
        // ∫ √(1 + 4T²) = (2√5 + asinh 2)/4 from 0 to 1
        Known{"T x2", 0, 1, &K::cmdLength, (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4, 1e-6},
        Known{"T x3", 0, 1, &K::cmdXsurf, Pi / 27 * (std::pow(10.0, 1.5) - 1), 1e-5},
        Known{"T x2", 0, 1, &K::cmdYsurf, Pi / 6 * (std::pow(5.0, 1.5) - 1), 1e-5}));

// ---- the volumes ----

TEST(VolumeKeys, TheLineOnShowAboutTheXAxisAndTheHyperbolaAboutTheYAxis)
{
    {
        Session s;
        auto& k = s.k();
        prepare(s, "T", 0, 3);
        showDemo(s, 1);
        s.d.click(k.cmdXCyl);
        EXPECT_EQ(s.display(), "28.274333882308");  // 9π to 14 digits
        EXPECT_NEAR(9 * Pi, 28.274333882308, 1e-12);
        EXPECT_EQ(s.messages(), Texts{XVolume});
        EXPECT_EQ(k.aids.FormCode, 0);
    }
    {
        Session s;
        auto& k = s.k();
        prepare(s, "T 1/x", 1, 3);
        showDemo(s, 2);
        s.d.click(k.cmdYCol);
        EXPECT_EQ(s.display(), "6.2831853071796");  // 2π
        EXPECT_NEAR(2 * Pi, 6.2831853071796, 1e-12);
        EXPECT_EQ(s.messages(), Texts{YVolume});
        EXPECT_EQ(k.aids.FormCode, 0);
    }
}

TEST(VolumeKeys, EndsOnEitherSideOfTheYAxisAreRefusedByBothYAxisAids)
{
    for (auto key : {&K::cmdYCol, &K::cmdYsurf}) {
        Session s;
        auto& k = s.k();
        prepare(s, "T x2", -1, 2, 7);
        s.d.click(k.*key);
        EXPECT_EQ(s.messages(), Texts{SameSign});
        EXPECT_EQ(k.engine.state().Memories[3], 0);
        EXPECT_EQ(k.cmdBack.Caption(), "Back");
        EXPECT_FALSE(k.aids.AssistBusy);  // a refusal leaves the memory keys to the user
    }
    Session s;
    auto& k = s.k();
    prepare(s, "T x2", 0, -2);  // an end at 0 passes
    s.d.click(k.cmdYCol);
    // π ∫ x² dy for y = x², heights 0 to 4: π ∫ y dy = 8π
    EXPECT_NEAR(shown(s), 8 * Pi, 8 * Pi * 1e-12);
    EXPECT_EQ(s.messages(), Texts{YVolume});
}

TEST(VolumeKeys, AWideIntervalWithoutAFormIsRoundedToFourPlacesAndCalledRough)
{
    Session s;
    auto& k = s.k();
    prepare(s, "( 1 + T x2 ) 1/x", 0, 300);
    s.d.click(k.cmdXCyl);
    // π ∫ 1/(1 + T²)² = π (atan T + T/(1 + T²))/2
    const double exact = Pi * (std::atan(300.0) + 300 / (1 + 300.0 * 300)) / 2;
    EXPECT_NEAR(shown(s), exact, 1e-4);
    EXPECT_EQ(shown(s), numeric::Round(shown(s), 4));
    EXPECT_EQ(s.messages(), Texts{" Too wide range (recomend <101). Answer  at Memory(3)  is rough. "});
}

TEST(VolumeKeys, AnArcRisingAboveItsUpperHeightIsRefusedAfterTheBusySign)
{
    Session s;
    auto& k = s.k();
    // T·(3 − T)² is 0 at both ends and above 0 between: the shells would overlap.
    prepare(s, "T X ( 3 - T ) x2", 0, 3, 7);
    std::string back;
    s.d.dialogs.whileOpen = [&](const ui::Message&) { back = k.cmdBack.Caption(); };
    s.d.click(k.cmdYCol);
    EXPECT_EQ(s.messages(), Texts{" Not Working......!!!    "});
    EXPECT_EQ(back, "Back");
    EXPECT_EQ(k.engine.state().Memories[3], 7);
    EXPECT_FALSE(k.aids.AssistBusy);
}

// ---- length and surfaces ----

TEST(ArcKeys, TheLineAndTheUnitCircleHaveExactAnswers)
{
    {
        Session s;
        auto& k = s.k();
        prepare(s, "2 X T + 1", 0, 3);
        s.d.click(k.cmdLength);
        EXPECT_NEAR(shown(s), std::sqrt(45.0), 1e-13);
        EXPECT_EQ(k.aids.FormCode, 1);
        EXPECT_EQ(s.messages(), Texts{Length});
        EXPECT_TRUE(k.cmdCopy.Enabled());
    }
    {
        Session s;
        auto& k = s.k();
        prepare(s, "( 1 - T x2 ) sqrt", -1, 1);
        k.cmdCopy.setEnabled(false);
        s.d.click(k.cmdXsurf);
        EXPECT_EQ(s.display(), "12.566370614359");  // the unit sphere's 4π
        EXPECT_NEAR(4 * Pi, 12.566370614359, 1e-12);
        EXPECT_EQ(k.aids.FormCode, 35);
        EXPECT_EQ(s.messages(), Texts{XSurface});
        EXPECT_FALSE(k.cmdCopy.Enabled());  // an exact surface leaves the copy key as it was
    }
}

TEST(ArcKeys, AChordSumEnablesTheCopyKey)
{
    Session s;
    auto& k = s.k();
    prepare(s, "T x2", 0, 1);
    s.d.click(k.cmdYsurf);
    EXPECT_EQ(s.messages(), Texts{YSurface});
    EXPECT_TRUE(k.cmdCopy.Enabled());
}

// ---- minimum and maximum ----

TEST(MinMaxKey, ThePitOfAParabolaIsFoundBetweenTheSamples)
{
    Session s;
    auto& k = s.k();
    prepare(s, "( T - 1 ) x2", 0, 3, 7);
    s.d.click(k.cmdMinMax);
    EXPECT_EQ(k.engine.state().Memories[3], 1);
    EXPECT_EQ(k.engine.state().Memories[4], 0);
    EXPECT_EQ(k.engine.state().Memories[5], 3);
    EXPECT_EQ(k.engine.state().Memories[6], 4);
    EXPECT_EQ(k.scrMem.Value(), 2);  // memories 3 to 6 in view
    EXPECT_EQ(s.display(), "4");     // the maximum
    EXPECT_EQ(s.messages(), Texts{Extremes});
}

TEST(MinMaxKey, ACubicsLocalMinimumAndItsHigherEnd)
{
    Session s;
    auto& k = s.k();
    // T³ − 3T on [−1.5, 2.5]: the local minimum −2 at 1; the maximum is the end value
    // 2.5³ − 7.5 = 8.125, above the local maximum 2 at −1.
    prepare(s, "T x3 - 3 X T", -1.5, 2.5);
    s.d.click(k.cmdMinMax);
    EXPECT_NEAR(k.engine.state().Memories[3].number(), 1, 1e-9);
    EXPECT_NEAR(k.engine.state().Memories[4].number(), -2, 1e-9);
    EXPECT_EQ(k.engine.state().Memories[5], 2.5);
    EXPECT_EQ(k.engine.state().Memories[6], 8.125);
    EXPECT_EQ(s.messages(), Texts{Extremes});
}

// An interior extreme's X is shown to 10 digits, each of them the true X's: the X rounded to
// 10 digits, against extremes worked out in 50 digits from where the derivative is 0.
TEST(MinMaxKey, AnInteriorExtremesXShowsItsTenDigitsRight)
{
    namespace mp = boost::multiprecision;
    using Exact = mp::number<mp::cpp_dec_float<50>, mp::et_off>;
    const Exact pi50("3.1415926535897932384626433832795028841971693993751");
    const Exact third = Exact(1) / 3;
    // sin T·e^(-T/3): the derivative is 0 where tan T = 3.
    const auto damped = [&](const Exact& t) { return sin(t) * exp(-t * third); };
    // ln T / T: where ln T = 1. cos T + T/2: where sin T = 1/2.
    const auto logOver = [](const Exact& t) { return log(t) / t; };
    const auto cosLine = [](const Exact& t) { return cos(t) + t / 2; };
    const Exact e = exp(Exact(1));
    const struct {
        const char* name;
        const char* keys;
        double a, b;
        bool radians;
        Exact minX, minY, maxX, maxY;
    } cases[] = {
        {"sin T·e^(-T/3) on [0, 6]", "T sin X ( 0 - T / 3 ) e^x", 0, 6, true, atan(Exact(3)) + pi50,
         damped(atan(Exact(3)) + pi50), atan(Exact(3)), damped(atan(Exact(3)))},
        {"ln T / T on [1, 5]", "T ln / T", 1, 5, false, 1, 0, e, logOver(e)},
        {"cos T + T/2 on [0, 3]", "T cos + T / 2", 0, 3, true, 5 * pi50 / 6, cosLine(5 * pi50 / 6), pi50 / 6,
         cosLine(pi50 / 6)},
    };
    // One unit of the 10th significant digit of x.
    const auto unit = [](const Exact& x) {
        return pow(Exact(10), static_cast<int>(floor(log10(abs(x)))) - 9);
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        if (c.radians)
            s.press("Rad");
        prepare(s, c.keys, c.a, c.b);
        s.d.click(k.cmdMinMax);
        EXPECT_EQ(s.messages(), Texts{Extremes}) << c.name;
        const Exact expected[] = {c.minX, c.minY, c.maxX, c.maxY};
        const char* const names[] = {"Min(X)", "Min(Y)", "Max(X)", "Max(Y)"};
        for (size_t i = 0; i < 4; ++i) {
            const double m = k.engine.state().Memories[3 + i].number();
            const Exact shown(numeric::CStr(m));
            if (expected[i] == 0) {
                EXPECT_EQ(m, 0) << c.name << ", " << names[i];
                continue;
            }
            // Rounded to 10 digits: within half a unit of the 10th.
            EXPECT_LE(abs(shown - expected[i]), unit(expected[i]) / 2)
                << c.name << ", " << names[i] << ": " << numeric::CStr(m) << " for " << expected[i].str(15);
        }
    }
}

TEST(MinMaxKey, TheLowerHalfOfACirclePutsItsLowestPointInTheMinimum)
{
    Session s;
    auto& k = s.k();
    prepare(s, "2 +/- X ( 1 - T x2 ) sqrt", -0.5, 0.5);
    s.d.click(k.cmdMinMax);
    ASSERT_EQ(k.aids.FormCode, 35);
    EXPECT_EQ(k.engine.state().Memories[3], 0);
    EXPECT_EQ(k.engine.state().Memories[4], -2);
    EXPECT_EQ(k.engine.state().Memories[5], 0.5);  // level ends: the maximum stays at the later one
    EXPECT_NEAR(k.engine.state().Memories[6].number(), -std::sqrt(3.0), 1e-14);
}

TEST(MinMaxKey, ALineTakesItsEndsInOrder)
{
    Session s;
    auto& k = s.k();
    prepare(s, "2 - T", -1, 4);
    s.d.click(k.cmdMinMax);
    EXPECT_EQ(k.engine.state().Memories[3], 4);
    EXPECT_EQ(k.engine.state().Memories[4], -2);
    EXPECT_EQ(k.engine.state().Memories[5], -1);
    EXPECT_EQ(k.engine.state().Memories[6], 3);
}

}  // namespace

namespace {

// The value each aid's box speaks of is on the display while the box is open.
struct BoxOverResult {
    const char* name;
    double m1, m2;
    const char* formula;
    ui::Button calc::KavoCalc::*aid;
    double value;  // worked out in closed form
};

const BoxOverResult BoxRows[] = {
    {"Integral", 1, 2, "T x2 + 1", &calc::KavoCalc::cmdIntegral, 10.0 / 3},
    {"Length", 0, 3, "2 X T + 1", &calc::KavoCalc::cmdLength, std::sqrt(45.0)},
    {"Surface", -1, 1, "( 1 - T x2 ) sqrt", &calc::KavoCalc::cmdXsurf, 4 * Pi},
    {"XVolume", 0, 3, "T", &calc::KavoCalc::cmdXCyl, 9 * Pi},  // a cone: π r² h / 3
    {"MinMax", 0, 3, "( T - 1 ) x2", &calc::KavoCalc::cmdMinMax, 4},
};

std::ostream& operator<<(std::ostream& os, const BoxOverResult& r) { return os << r.name; }

class AidBox : public testing::TestWithParam<BoxOverResult> {};

TEST_P(AidBox, OpensOverTheResultItSpeaksOf)
{
    const BoxOverResult& row = GetParam();
    Session s;
    prepare(s, row.formula, row.m1, row.m2);
    std::vector<std::string> displayed;
    s.d.dialogs.whileOpen = [&](const ui::Message&) { displayed.push_back(s.k().Readout.Caption()); };
    s.d.click(s.k().*row.aid);
    ASSERT_EQ(displayed.size(), 1u) << s.messages().size();
    EXPECT_NEAR(numeric::CDbl(displayed[0]).value_or(0), row.value, 1e-11 * std::max(1.0, std::abs(row.value)))
        << displayed[0];
    EXPECT_EQ(displayed[0], s.display());
}

INSTANTIATE_TEST_SUITE_P(Aids, AidBox, testing::ValuesIn(BoxRows),
                         [](const testing::TestParamInfo<BoxOverResult>& info) { return std::string(info.param.name); });

}  // namespace
