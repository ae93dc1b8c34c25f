// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Angle units, D<>R, Hyp and Arc, and the circular and hyperbolic keys with their exact
// values, poles and limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calctest::Reach;
using calctest::Row;
using calctest::Session;
using Codes = std::vector<int16_t>;
using numeric::Variant;

namespace {

const std::string TanPole = "  +  -  Infinity.  tan ";
const std::string CotPole = "  +  -  Infinity.  cotan ";
const std::string CscPole = "  +  -  Infinity.  cosec(0) ";

const Row TrigRows[] = {
    // Degrees: exact values at special angles.
    {"30 sin", "0.5", " 30 d.sin { 0.5} "},
    {"30 +/- sin", "-0.5"},
    {"390 sin", "0.5"},
    {"180 sin", "0"},
    {"90 cos", "0"},
    {"270 cos", "0"},
    {"180 cos", "-1"},
    {"60 cos", "0.5"},
    {"45 tan", "1", " 45 d.tan { 1} "},
    {"135 tan", "-1"},
    {"90 ctn", "0"},
    {"60 sec", "2"},
    {"210 csc", "-2", " 210 d.cosec { -2} "},
    {"180 tan", "0", " 180 d.tan { 0} "},
    {"540 +/- tan", "0"},
    {"0 tan", "0"},
    {"cos", "1"},
    {"sec", "1"},
    {"0.5 + 30 sin =", "1"},
    // Degrees: the poles and their sides.
    {"90 tan", "0", "", {TanPole}},
    {"89.99999999999 tan", "0", "", {"  +  Infinity.  tan "}},
    {"90.000000000005 tan", "0", "", {"  -  Infinity.  tan "}},
    {"270 sec", "0", "", {"  + -   Infinity.  sec "}},
    {"269.99999999999 sec", "0", "", {"  -   Infinity.  sec "}},
    {"270.00000000005 sec", "0", "", {"  +  Infinity.  sec "}},
    {"0 csc", "0", "", {CscPole}},
    {"179.99999999999 csc", "0", "", {"  +  Infinity. cosec(180-)  "}},
    {"180 ctn", "0", "", {CotPole}},
    // Radians, with π from its key.
    {"Rad pi sin", "0", " 3.14159 r.sin { 0} "},
    {"Rad pi cos", "-1"},
    {"Rad pi tan", "0"},
    {"Rad pi ctn", "0", "", {CotPole}},
    {"Rad pi csc", "0", "", {CscPole}},
    {"Rad pi / 6 = sin", "0.5"},
    {"Rad 6.28318530717959 sin", "0"},
    {"Rad 6.28318530717959 cos", "1"},
    {"Rad pi / 2 = tan", "0", "", {TanPole}},
    // The inverses.
    {"0.5 Arc cos", "60", " 0.5 d.acos { 60} "},
    {"0.5 +/- Arc cos", "120"},
    {"0 Arc cos", "90"},
    {"Rad 0.5 Arc cos", "1.0471975511966"},
    {"1 +/- Arc ctn", "-45"},
    {"Rad 1 +/- Arc ctn", "2.35619449019234"},
    {"0.5 Arc sin", "30"},
    {"1 Arc tan", "45"},
    {"2 Arc sec", "60"},
    {"2 +/- Arc csc", "-30"},
    {"2 Arc sin", "0", "", {"  Must be -1 <= x =<1 for Asin. "}},
    {"0.5 Arc sec", "0", "", {"  Must be   |x| => 1   Asec "}},
    {"0.5 Arc csc", "0", "", {"  Must be  |x|  >=  1    Acosec "}},
    {"1.5 Arc cos", "0", "", {"  Must be   1 => x => -1   Acos "}},
    // D<>R converts and switches the unit; right after itself it is Back.
    {"180 D<>R", "3.14159265358979", " 180 >Rad "},
    {"180 D<>R D<>R", "180"},
    {"Rad 1 D<>R", "57.2957795130823", " 1 >Deg "},
    {"180 D<>R Arc D<>R", "180", " 180 "},
    {"180 D<>R sin", "0"},
    // Hyperbolic functions and their inverses.
    {"709 Hyp sin", "4.10920373077749E+307"},
    {"709.5 Hyp sin", "0", "", {" Too big here. (sinH) "}},
    {"709.5 +/- Hyp sin", "0", "", {" Too big here. (sinH) "}},
    {"710 Hyp cos", "0", "", {" Too big here,  cosH"}},
    {"1 Hyp cos", "1.54308063481524", " 1 cosH { 1.54308} "},
    {"24.5 Hyp tan", "1"},
    {"24.4 Hyp tan", "1"},
    {"25 +/- Hyp tan", "-1"},
    {"24.5 Hyp ctn", "1"},
    {"710 Hyp sec", "0"},
    {"710 Hyp csc", "0"},
    {"0 Hyp csc", "0", "", {" + - infinity  cosecH "}},
    {"1 exp 17 +/- Hyp csc", "0", "", {" + infinity   cosecH "}},
    {"1 Arc Hyp ctn", "0", "", {" + Infinity.   |x| > 1    (x<-1 or x>1)   AcotanH  "}},
    {"0.5 Arc Hyp ctn", "0", "", {"   |x| > 1    (x<-1 or x>1)   AcotanH "}},
    {"2 Arc Hyp ctn", "0.549306144334055"},
    {"1 Hyp Arc tan", "0", "", {" + Infinity.  Absolue Value need to be lesser than  1  atanH .  "}},
    {"1 +/- Hyp Arc tan", "0", "", {" - Infinity.  Absolue Value need to be lesser than  1  atanH.  "}},
    {"2 Hyp Arc tan", "0", "", {" Absolue Value need to be lesser than  1  atanH.  "}},
    {"0.5 Hyp Arc tan", "0.549306144334055", " 0.5 atanH { 0.54931} "},
    {"0 Hyp Arc sec", "0", "", {" + -  infinity   AsecH "}},
    {"1.5 Hyp Arc sec", "0", "", {" Must be   0 <= x <=1  AsecH"}},
    {"1 Hyp Arc sec", "0"},
    {"0.5 Hyp Arc cos", "0", "", {" Must be >= One (1)    AcosH"}},
    {"1 Hyp Arc cos", "0"},
    {"0.5 Hyp Arc sin", "0.481211825059603"},
    {"2 exp 10 Hyp Arc sin", "24.4121452910603"},
    {"2 +/- exp 10 Hyp Arc sin", "-24.4121452910603"},
    {"2 exp 16 Hyp Arc csc", "0"},
    {"5 exp 16 +/- Hyp Arc csc", "0", "", {" + Infinity   acosecH "}},
    // Hyp and Arc serve the next key only: a digit in between disarms them.
    {"Hyp 3 0 sin", "0.5"},
    {"Arc 0.5 cos", "0.999961923064171"},
};

class Trig : public ::testing::TestWithParam<Row> {};

TEST_P(Trig, KeysGiveDisplay) { calctest::checkRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Trig, ::testing::ValuesIn(TrigRows));

TEST(TrigTable, BackIsCheckedOnMostRows)
{
    int applied = 0;
    for (const Row& row : TrigRows)
        applied += calctest::checkRow(row) ? 1 : 0;
    EXPECT_GE(applied, 40);
}

TEST(AngleKeys, ColoursAndTheFrameFollowTheState)
{
    Session s;
    auto& k = s.k();
    using calc::palette::KeyGrey;
    using calc::palette::UnitOn;
    EXPECT_EQ(k.cmdDeg.BackColor(), UnitOn);
    EXPECT_EQ(k.cmdRad.BackColor(), KeyGrey);
    EXPECT_EQ(k.cmdHyp.BackColor(), KeyGrey);
    EXPECT_TRUE(k.frameRD.Visible());
    s.press("Hyp");
    EXPECT_TRUE(k.engine.state().HypOn);
    EXPECT_EQ(k.cmdHyp.BackColor(), UnitOn);
    EXPECT_FALSE(k.frameRD.Visible());  // the unit keys wait while Hyp is armed
    s.press("Arc");
    EXPECT_EQ(k.cmdArc.BackColor(), UnitOn);
    s.press("1 sin", Reach::Keyboard);
    EXPECT_FALSE(k.engine.state().HypOn);
    EXPECT_FALSE(k.engine.state().ArcOn);
    EXPECT_EQ(k.cmdHyp.BackColor(), KeyGrey);
    EXPECT_EQ(k.cmdArc.BackColor(), KeyGrey);
    EXPECT_TRUE(k.frameRD.Visible());
}

TEST(AngleKeys, HypOrArcTwiceInARowLeavesNoTrace)
{
    for (const char* keys : {"2 Hyp Hyp", "2 Arc Arc"}) {
        Session s;
        s.press(keys);
        EXPECT_EQ(s.log(), (Codes{32, 41, 99, 2})) << keys;
        EXPECT_FALSE(s.k().engine.state().HypOn) << keys;
        EXPECT_FALSE(s.k().engine.state().ArcOn) << keys;
        EXPECT_TRUE(s.k().frameRD.Visible()) << keys;
    }
}

TEST(AngleKeys, HypAndArcOnOfTheDemonstrationsRecordNothing)
{
    Session s;
    auto& k = s.k();
    s.press("0.5");
    k.act([&](calc::KeyEngine& e) { return e.runCode(calc::token::HypOn); });
    k.act([&](calc::KeyEngine& e) { return e.runCode(calc::token::ArcOn); });
    EXPECT_TRUE(k.engine.state().HypOn);
    EXPECT_TRUE(k.engine.state().ArcOn);
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, 0, 11, 5}));
    s.press("sin", Reach::Keyboard);
    EXPECT_EQ(s.display(), "0.481211825059603");
}

TEST(AngleKeys, DegAndRadInTheirOwnUnitRecordNothing)
{
    Session s;
    s.press("Deg");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99}));
    s.press("Rad Rad");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99, calc::token::Radians}));
}

TEST(AngleKeys, SilentDegreesToRadiansLeavesTheFormulaText)
{
    Session s;
    auto& k = s.k();
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    s.press("180 D<>R", Reach::Replay);
    EXPECT_EQ(s.display(), "3.14159265358979");
    EXPECT_FALSE(k.engine.state().DegreeMode);
    EXPECT_EQ(k.engine.state().FormulaText, "");
}

// The routines as the calculus aids call them: a number in, the result back and on the display.
TEST(TrigRoutines, ReturnTheirResultOrAnUnsetValue)
{
    Session s;
    auto& k = s.k();
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    const Variant half = k.act([&](calc::KeyEngine& e) { return e.sine(30); });
    EXPECT_EQ(half.number(), 0.5);
    EXPECT_EQ(s.display(), "0.5");
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.cosine(90); }).isString());  // the exact zero
    EXPECT_EQ(k.act([&](calc::KeyEngine& e) { return e.tangent(45); }).type(), Variant::Type::Integer);
    EXPECT_FALSE(k.engine.state().EvalError);
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.tangent(90); }).isEmpty());
    EXPECT_TRUE(k.engine.state().EvalError);
    EXPECT_TRUE(k.act([&](calc::KeyEngine& e) { return e.areaHyperbolicCosine(0.5); }).isEmpty());
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(k.engine.state().FormulaText, "");
}

TEST(TrigRoutines, ADefinitionShowsBehindTheMessageThenCAClearsIt)
{
    Session s;
    auto& k = s.k();
    s.press("0.5 Hyp Arc cos", Reach::Keyboard);
    EXPECT_EQ(s.formula(), "");
    EXPECT_FALSE(k.frameSlide.Visible());
    // In a silent evaluation areaHyperbolicCotangent leaves the slide cover as it was;
    // areaHyperbolicTangent hides it.
    calctest::face(k.engine).frameSlide.setVisible(true);
    calctest::state(k.engine).EqnState = calc::eqn::Silent;
    k.act([&](calc::KeyEngine& e) { return e.areaHyperbolicCotangent(0.5); });
    EXPECT_TRUE(k.frameSlide.Visible());
    k.act([&](calc::KeyEngine& e) { return e.areaHyperbolicTangent(2); });
    EXPECT_FALSE(k.frameSlide.Visible());
}

// Every evaluation of a saved formula gives what its keys gave: Hyp serves its own key in a
// replay too, and the unit comes back from the log's start.
TEST(Replay, AFormulaWithHypAndTheUnitGivesOneValueEveryTime)
{
    const struct {
        const char* keys;
        const char* display;
    } rows[] = {
        {"1 Hyp sin + 1 cos", "2.17504888880019"},
        {"0.5 Hyp Arc tan X 60 cos", "0.274653072167028"},
        {"Rad 1 sin", "0.841470984807897"},
        {"180 D<>R sin + 2 Arc Hyp ctn", "0.549306144334055"},
    };
    for (const auto& r : rows) {
        Session s;
        s.press(r.keys, Reach::Keyboard);
        Codes codes = s.log();
        codes.push_back(calc::token::Equals);
        const Variant start = s.k().engine.state().EntryStartValue[0];
        s.press("=");
        EXPECT_EQ(s.display(), r.display) << r.keys;
        s.press("Deg");
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(s.replaySilently(codes, start), r.display) << r.keys << " evaluation " << i;
            EXPECT_FALSE(s.k().engine.state().EvalError) << r.keys;
            EXPECT_FALSE(s.k().engine.state().HypOn) << r.keys;
        }
    }
}

}  // namespace
