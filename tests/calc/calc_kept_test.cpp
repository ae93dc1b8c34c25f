// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Looking at graphs, solving and running the aids leave the user's calculator as it was: the
// angle unit, Hyp and Arc, the memories and levels, and every control of the window, but for
// what each action is there to show.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calc::KavoCalc;
using calctest::Session;
using Names = std::set<std::string>;

// ---- what a user sees of the window and of the calculator ----

struct Look {
    std::string caption;
    bool visible, enabled;
    ui::Color fore, back;
    ui::Rect rect;
    ui::Font font;
    int value;  // a scroll bar's
    bool covered;  // inside a hidden frame
    bool operator==(const Look&) const = default;
};

bool insideHiddenFrame(const ui::Control& c)
{
    for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl())
        if (!p->Visible())
            return true;
    return false;
}

std::string nameOf(const ui::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

bool onGraphPage(const KavoCalc& k, const ui::Control& c)
{
    for (const ui::Control* p = c.parent().asControl(); p; p = p->parent().asControl())
        if (p == &k.picGraph)
            return true;
    return false;
}

// Every control of the window by name, and the window itself as "(window)". The graph page's
// own controls are left out: the page is hidden again, and it keeps its zoom and its curve.
// The keys of a frame hidden before and after (the equation panel in calculator mode) are not
// seen either: the panel sets them when it opens.
std::map<std::string, Look> controlsOf(KavoCalc& k)
{
    std::map<std::string, Look> out;
    for (const ui::Control* c : k.controls()) {
        if (onGraphPage(k, *c))
            continue;
        const auto* bar = dynamic_cast<const ui::ScrollBar*>(c);
        out[nameOf(*c)] = {c->Caption(), c->Visible(), c->Enabled(), c->ForeColor(), c->BackColor(),
                           c->rect(),    c->font(),    bar ? bar->Value() : 0, insideHiddenFrame(*c)};
    }
    out["(window)"] = {k.Caption(), k.Visible(), true, 0, k.BackColor(), {k.Left(), k.Top(), k.Width(), k.Height()},
                       {},          0,           false};
    return out;
}

std::string described(const Look& l)
{
    std::ostringstream os;
    os << "'" << l.caption << "' " << (l.visible ? "shown" : "hidden") << ' ' << (l.enabled ? "enabled" : "disabled")
       << std::hex << " fore " << l.fore << " back " << l.back << std::dec << " at " << l.rect.Left << ',' << l.rect.Top
       << ' ' << l.rect.Width << 'x' << l.rect.Height << " value " << l.value;
    return os.str();
}

// The calculator's own state, as the user set it.
struct Work {
    bool degrees, hyp, arc, eqnOpen;
    std::vector<numeric::Variant> memories;
    std::vector<int> levels;
    int paren;
};

Work workOf(const KavoCalc& k)
{
    return {k.engine.state().DegreeMode, k.engine.state().HypOn, k.engine.state().ArcOn, k.engine.state().EqnOpen,
            std::vector<numeric::Variant>(k.engine.state().Memories.begin(), k.engine.state().Memories.end()), calctest::levelsInUse(k),
            k.engine.state().ParenLevel};
}

// ---- the gallery and the user's calculator ----

// The ways through the gallery and back, from a fresh calculator.
using Keys = std::vector<ui::Button KavoCalc::*>;
const std::vector<Keys> GalleryWalks = {
    {&KavoCalc::cmdGraph, &KavoCalc::cmdExitGraph},
    {&KavoCalc::cmdGraph, &KavoCalc::cmdGoNext, &KavoCalc::cmdExitGraph},
    {&KavoCalc::cmdGraph, &KavoCalc::cmdPrior, &KavoCalc::cmdPrior, &KavoCalc::cmdExitGraph},
};

void walk(Session& s, const Keys& keys)
{
    for (ui::Button KavoCalc::*key : keys) {
        ui::Button& b = s.k().*key;
        ASSERT_TRUE(b.inView()) << b.name();
        s.d.click(b);
    }
}

TEST(GalleryKeepsTheUser, AngleUnitStaysDegrees)
{
    for (const auto& keys : GalleryWalks) {
        Session s;
        s.press("Deg 30 sin");
        ASSERT_EQ(s.display(), "0.5");
        walk(s, keys);
        s.press("30 sin");
        EXPECT_EQ(s.display(), "0.5") << keys.size();
        EXPECT_TRUE(s.k().engine.state().DegreeMode);
        EXPECT_EQ(s.k().cmdDeg.BackColor(), calc::palette::UnitOn);
        EXPECT_EQ(s.k().cmdRad.BackColor(), calc::palette::KeyGrey);
        // The curves are still drawn in radians.
        EXPECT_EQ(s.k().engine.state().EntryTable[calc::WorkingRow][calc::column::Log + 1], calc::token::Radians);
    }
}

TEST(GalleryKeepsTheUser, ArmedArcStaysArmed)
{
    for (const auto& keys : GalleryWalks) {
        Session s;
        s.press("Arc");
        walk(s, keys);
        EXPECT_TRUE(s.k().engine.state().ArcOn);
        EXPECT_EQ(s.k().cmdArc.BackColor(), calc::palette::UnitOn);
        s.press("cos");  // the arc cosine of the 0 the page leaves, in the user's degrees
        EXPECT_EQ(s.display(), "90");
        EXPECT_FALSE(s.k().engine.state().ArcOn);
    }
}

TEST(GalleryKeepsTheUser, WholeNumberKeysAndNumberViewsAfterCA)
{
    for (const auto& keys : GalleryWalks) {
        Session s;
        walk(s, keys);
        EXPECT_FALSE(s.k().engine.state().EqnOpen);
        s.press("CA 5");
        for (const ui::Button* key : {&s.k().nFac, &s.k().Operator[calc::op::Combi], &s.k().Operator[calc::op::Permute],
                                      &s.k().cmdOctal}) {
            EXPECT_TRUE(key->Visible()) << key->name();
            EXPECT_TRUE(key->Enabled()) << key->name();
        }
        // Both keys are pressed with the mouse.
        s.press("n!");
        EXPECT_EQ(s.display(), "120");
        s.press("CA 12 Oct");
        EXPECT_EQ(s.k().lblRead2.Caption(), " Oct:  14 ");
    }
}

TEST(GalleryKeepsTheUser, OpenEquationPanelKeepsItsPrintKeyInView)
{
    // The formula's graph, and the gallery reached from it.
    const std::vector<Keys> walks = {
        {&KavoCalc::cmdGraph, &KavoCalc::cmdExitGraph},
        {&KavoCalc::cmdGraph, &KavoCalc::cmdZoomPlus, &KavoCalc::cmdExitGraph},
        {&KavoCalc::cmdGraph, &KavoCalc::cmdGoDemo, &KavoCalc::cmdGoNext, &KavoCalc::cmdExitGraph},
    };
    for (const auto& keys : walks) {
        Session s;
        calctest::typeFormula(s, "T x2 - 2");
        ASSERT_TRUE(s.k().cmdPrint.inView());
        walk(s, keys);
        EXPECT_TRUE(s.k().engine.state().EqnOpen);
        EXPECT_FALSE(s.k().cmdOctal.Visible());
        EXPECT_FALSE(s.k().cmdFract.Visible());
        EXPECT_TRUE(s.k().cmdPrint.inView());
        s.press("Print");
        EXPECT_EQ(s.k().lblRead2.Caption().find("Oct"), std::string::npos);
        EXPECT_EQ(s.messages(), std::vector<std::string>{" Print out Equations/Calculations ??? "});
    }
}

// ---- the two histogram keys ----

// Bars 1, 4, 3 of width 10 for the three-bar key, and 5 in memory 5, typed into the memories;
// the Assist panel open.
void storeBars(Session& s)
{
    s.press("1 M+1 CA 4 M+2 CA 3 M+3 CA 10 M+4 CA");
    s.d.scroll(s.k().scrMem, 1);  // memory 5 in the fourth row
    s.press("5 M+4 CA");
    s.d.scroll(s.k().scrMem, 0);
    s.d.click(s.k().cmdAssist);
}

// The three bars' vertex lies d/2 · (3 − 1) / (8 − 3 − 1) = 2.5 right of the middle bar's;
// memory 5 keeps the whole tenths of the width, 2.
void expectThreeBars(Session& s)
{
    EXPECT_EQ(s.display(), "2.5");
    EXPECT_EQ(s.k().engine.state().Memories[5], 2);
    EXPECT_EQ(s.messages(), std::vector<std::string>{
                                " Amending part is at Memory(5), Quen Vask's Mode = Mode in histogram + Memory(5) "});
}

// The control a mouse meets in the middle of `c`'s face: the front one of its container there.
ui::Control* frontAtMiddleOf(const ui::Control& c)
{
    const int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
    ui::Control* front = nullptr;
    for (ui::Control* other : c.parent().children()) {
        const ui::Rect& r = other->rect();
        const bool there = x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
        if (other->Visible() && there && (!front || other->zIndex() > front->zIndex()))
            front = other;
    }
    return front;
}

TEST(HistogramKeys, BothAreInViewAndTheMouseClicksEach)
{
    for (ui::Button KavoCalc::*key : {&KavoCalc::cmdVaskMode2, &KavoCalc::cmdVaskMode}) {
        Session s;
        storeBars(s);
        ui::Button& wanted = s.k().*key;
        EXPECT_TRUE(wanted.inView()) << wanted.name();
        ui::Control* met = frontAtMiddleOf(wanted);
        ASSERT_EQ(met, &wanted) << wanted.name() << " lies under " << (met ? met->name() : "nothing");
        s.d.click(*met);
        if (key == &KavoCalc::cmdVaskMode2) {
            expectThreeBars(s);
        } else {
            EXPECT_EQ(s.messages(),
                      std::vector<std::string>{" Y1 ~ Y5 must be at  0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0."});
        }
    }
}

TEST(HistogramKeys, TabReachesEachAndSpacePressesIt)
{
    for (const ui::Button KavoCalc::*key : {&KavoCalc::cmdVaskMode, &KavoCalc::cmdVaskMode2}) {
        Session s;
        storeBars(s);
        const ui::Button& wanted = s.k().*key;
        for (size_t i = 0; i < 2 * s.k().controls().size() && !wanted.hasFocus(); ++i)
            ui::input::tab(s.k());
        ASSERT_TRUE(wanted.hasFocus()) << wanted.name();
        // The key with the focus shows: nothing lies over it.
        EXPECT_EQ(frontAtMiddleOf(wanted), &wanted) << wanted.name();
        ui::input::keyPress(s.k(), ' ');
        if (key == &KavoCalc::cmdVaskMode2) {
            expectThreeBars(s);
        } else {
            // Bars 1, 4, 3, 10, 5 have no highest in the middle: the five-bar key says so.
            EXPECT_EQ(s.messages(),
                      std::vector<std::string>{" Y1 ~ Y5 must be at  0 < M1 <= M2 <= M3(Highest) >= M(4) >=M5 > 0."});
        }
    }
}

// ---- the actions ----

// Each action is what a user clicks.
void click(Session& s, ui::Control& c) { s.d.click(c); }

// Where an action starts: a fresh calculator in degrees, or the equation panel open on a
// formula typed in radians (so that every evaluation switches the unit), the user then back in
// degrees, the interval or the bars in the memories and the Assist panel open.
enum class Start { Fresh, FormulaOnShow };

struct Action {
    const char* name;
    Start start;
    std::vector<const char*> memories;  // typed into M(1), M(2), ... before the formula
    std::function<void(Session&)> act;
    Names shows;                    // the controls the action is documented to change
    std::set<int> memoriesWritten;  // the memories it is documented to write
    // The action is a calculation of the user's: calcu computes f with the keys, and the
    // levels hold that calculation as "=" leaves them.
    bool calculates = false;
};

// What each kind of action is documented to show.
// The display and the formula line show the action's result or text.
const Names Display = {"Readout", "lblFormula"};
// A clearing (CA) starts a new calculation, which takes the next colour of the window.
const Names NewColour = {"(window)"};
// The memory rows show the memories written, and an aid or the histogram mode scrolls them.
const Names MemoryList = {"MMMin(1)",  "MMMin(2)",  "MMMin(3)",  "MMMin(4)",  "MMMout(1)", "MMMout(2)", "MMMout(3)",
                          "MMMout(4)", "MMMsub(1)", "MMMsub(2)", "MMMsub(3)", "MMMsub(4)", "scrMem"};
// Every aid's set-up paints the interval aids' keys, and the aid its own; the set-up's CA
// disables n! under the open panel, and the aids' reset enables the two-operand keys; the
// result may be copied.
const Names AidRun = {"cmdIntegral", "cmdLength",   "cmdXCyl",     "cmdYCol",     "cmdXsurf",    "cmdYsurf",
                      "cmdMinMax",   "cmdVaskMode", "nFac",        "Operator(5)", "Operator(6)", "Operator(7)",
                      "Operator(8)", "Operator(9)", "Operator(10)", "Operator(11)", "cmdCopy"};

Names with(std::initializer_list<Names> parts, Names more = {})
{
    for (const Names& p : parts)
        more.insert(p.begin(), p.end());
    return more;
}

void walkGallery(Session& s)
{
    KavoCalc& k = s.k();
    // Every curve that Next and Prior reach, the hyperbolic and inverse ones among them.
    for (int i = 0; i < 40; ++i)
        click(s, k.cmdGoNext);
    click(s, k.cmdPrior);
    click(s, k.cmdPrior);
}

const std::vector<Action>& actions()
{
    static const std::vector<Action> all = {
        {"GalleryFromTheCalculator", Start::Fresh, {},
         [](Session& s) {
             click(s, s.k().cmdGraph);
             walkGallery(s);
             click(s, s.k().cmdExitGraph);
         },
         // Exit Graph sets the keys for a new number on its 0: the fraction key goes with the 0.5.
         with({Display, NewColour}, {"cmdFract"}), {}},
        {"GalleryFromTheEquation", Start::FormulaOnShow, {"1", "2"},
         [](Session& s) {
             click(s, s.k().cmdGraph);
             click(s, s.k().cmdGoDemo);
             walkGallery(s);
             click(s, s.k().cmdExitGraph);
         },
         with({Display, NewColour}), {}},
        {"FormulaGraphZoomedAndPanned", Start::FormulaOnShow, {"1", "2"},
         [](Session& s) {
             KavoCalc& k = s.k();
             click(s, k.cmdGraph);
             for (ui::Control* key : {&k.cmdZoomPlus, &k.cmdZoomMinus, &k.cmdZoomMinus, &k.cmdYaxLeft, &k.cmdYaxRite})
                 click(s, *key);
             click(s, k.cmdExitGraph);
         },
         with({Display, NewColour}), {}},
        // The roots go to the next free memories and the formula line lists them.
        {"Solve", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { s.press("solve"); }, with({Display, MemoryList}),
         {3, 4}},
        {"Calcu", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { s.press("calcu"); }, Display, {}, true},
        {"Slope", Start::FormulaOnShow, {"1", "2"},
         [](Session& s) {
             s.d.dialogs.inputs.push_back("1.5");
             click(s, s.k().cmdSlope);
         },
         with({Display, NewColour, MemoryList, AidRun}, {"cmdSlope"}), {3}},
        {"Integral", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdIntegral); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"Length", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdLength); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"VolumeAboutX", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdXCyl); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"VolumeAboutY", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdYCol); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"SurfaceAboutX", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdXsurf); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"SurfaceAboutY", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdYsurf); },
         with({Display, NewColour, MemoryList, AidRun}), {3}},
        {"MinimumAndMaximum", Start::FormulaOnShow, {"1", "2"}, [](Session& s) { click(s, s.k().cmdMinMax); },
         with({Display, NewColour, MemoryList, AidRun}), {3, 4, 5, 6}},
        // The histogram mode writes memory 5 or 6 and scrolls the memory rows to it; its
        // buttons paint the interval aids' keys and the five-bar key.
        {"ThreeBars", Start::FormulaOnShow, {"1", "4", "3", "10"}, [](Session& s) { click(s, s.k().cmdVaskMode2); },
         with({Display, MemoryList}, {"cmdIntegral", "cmdMinMax", "cmdXCyl", "cmdYCol", "cmdVaskMode"}), {5}},
        // The scan clears the calculator at its first sample, which starts a new calculation
        // and returns the review to the work in hand.
        {"FiveBars", Start::FormulaOnShow, {"1", "3", "4", "2", "1"},
         [](Session& s) { click(s, s.k().cmdVaskMode); },
         with({Display, NewColour, MemoryList},
              {"cmdIntegral", "cmdMinMax", "cmdXCyl", "cmdYCol", "cmdVaskMode", "ScrForm", "txtScroll", "cmdTsolve",
               "cmdTcalcu", "nFac", "Operator(5)", "Operator(6)"}),
         {6}},
        // Leaving the page returns to the work in hand, whose graph key reads "Demo Graph".
        {"FiveBarsWithTheirGraph", Start::FormulaOnShow, {"1", "3", "4", "2", "1"},
         [](Session& s) {
             s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
             click(s, s.k().cmdVaskMode);
             EXPECT_TRUE(s.k().picGraph.Visible());
             click(s, s.k().cmdExitGraph);
         },
         with({Display, NewColour, MemoryList},
              {"cmdIntegral", "cmdMinMax", "cmdXCyl", "cmdYCol", "cmdVaskMode", "ScrForm", "txtScroll", "cmdTsolve",
               "cmdTcalcu", "nFac", "Operator(5)", "Operator(6)", "cmdGraph"}),
         {6}},
    };
    return all;
}

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

void prepare(Session& s, const Action& a)
{
    KavoCalc& k = s.k();
    if (a.start == Start::Fresh) {
        s.press("Deg 30 sin CA");
        return;
    }
    for (size_t i = 0; i < std::min<size_t>(a.memories.size(), 4); ++i)
        s.press(std::string(a.memories[i]) + " M+" + std::to_string(i + 1) + " CA");
    if (a.memories.size() > 4) {  // the fifth through the list scrolled by one
        s.d.scroll(k.scrMem, 1);
        s.press(std::string(a.memories[4]) + " M+4 CA");
        s.d.scroll(k.scrMem, 0);
    }
    click(s, k.cmdAssist);
    s.press("Rad");
    calctest::typeFormula(s, "T sin + T x2 - 2");
    s.press("Deg");
}

class Kept : public ::testing::TestWithParam<Action> {};

TEST_P(Kept, TheUsersCalculatorAndEveryControlAreAsTheyWere)
{
    const Action& a = GetParam();
    Session s;
    KavoCalc& k = s.k();
    prepare(s, a);
    ASSERT_TRUE(k.engine.state().DegreeMode);
    const std::map<std::string, Look> before = controlsOf(k);
    const Work was = workOf(k);

    a.act(s);

    const std::map<std::string, Look> after = controlsOf(k);
    for (const auto& [name, look] : before) {
        if (a.shows.count(name) || (look.covered && after.at(name).covered))
            continue;
        EXPECT_EQ(described(after.at(name)), described(look)) << name;
    }
    const Work is = workOf(k);
    EXPECT_EQ(is.degrees, was.degrees);
    EXPECT_EQ(is.hyp, was.hyp);
    EXPECT_EQ(is.arc, was.arc);
    EXPECT_EQ(is.eqnOpen, was.eqnOpen);
    if (!a.calculates) {
        EXPECT_EQ(is.levels, was.levels);
    }
    EXPECT_EQ(is.paren, was.paren);
    for (int m = 1; m <= calc::MemoryCount; ++m) {
        const auto i = static_cast<size_t>(m);
        if (a.memoriesWritten.count(m)) {
            EXPECT_NE(is.memories[i], was.memories[i]) << "memory " << m << " holds the action's answer";
        } else {
            EXPECT_EQ(is.memories[i], was.memories[i]) << "memory " << m;
        }
    }
    // The calculator still computes in the user's unit.
    s.press("CA 30 sin");
    EXPECT_EQ(s.display(), "0.5");
}

INSTANTIATE_TEST_SUITE_P(Actions, Kept, ::testing::ValuesIn(actions()),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

}  // namespace
