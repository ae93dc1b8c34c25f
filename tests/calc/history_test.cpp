// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "=" and the history of calculations: what is filed and what is not, the 33 rows kept, the
// history across a closed window; the review bar over the history and back to the work in
// hand; a formula in T stored and a value of T taken by "=" in the equation panel.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "calc/palette.h"
#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

using calc::KavoCalc;
using calctest::Session;
using numeric::Variant;
namespace token = calc::token;
namespace column = calc::column;

namespace {

using Codes = std::vector<int16_t>;

struct Saved {
    std::string text, result;
    bool operator==(const Saved&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Saved& s) { return os << '"' << s.text << "\" " << s.result; }

// The saved calculations, newest first, up to the first empty row of the 33.
std::vector<Saved> history(KavoCalc& k)
{
    std::vector<Saved> rows;
    for (size_t j = 1; j <= 33 && !k.engine.state().CalcText[j].empty(); ++j)
        rows.push_back({k.engine.state().CalcText[j], k.engine.state().CalcResult[j]});
    return rows;
}

struct HistoryRow {
    const char* name;
    const char* keys;
    std::vector<Saved> saved;  // newest first
    std::vector<std::string> messages = {};
};

std::ostream& operator<<(std::ostream& os, const HistoryRow& r) { return os << r.name; }

class Filing : public ::testing::TestWithParam<HistoryRow> {};

TEST_P(Filing, KeysLeaveTheHistory)
{
    const HistoryRow& row = GetParam();
    Session s;
    s.press(row.keys, calctest::Reach::Keyboard);  // "=" is off while "(" is open
    EXPECT_EQ(history(s.k()), row.saved);
    EXPECT_EQ(s.messages(), row.messages);
}

const HistoryRow FilingRows[] = {
    {"AddThenEquals", "2 + 3 =", {{" 2 + 3 =", "5"}}},
    {"RepeatFiledOnce", "2 + 3 = 2 + 3 =", {{" 2 + 3 =", "5"}}},
    {"RepeatAfterCAFiledOnce", "2 + 3 = CA 2 + 3 = CA", {{" 2 + 3 =", "5"}}},
    {"NewestFirst", "2 + 3 = 4 X 5 =", {{" 4 X 5 =", "20"}, {" 2 + 3 =", "5"}}},
    // The formula line rounds both to 0.33333: the keys tell them apart.
    {"SameLineOtherNumbers", "0.333331 X 3 = 0.333332 X 3 =",
     {{" 0.33333 X 3 =", "0.999996"}, {" 0.33333 X 3 =", "0.999993"}}},
    {"ResultGroupedAsShown", "1234 + 1235 =", {{" 1234 + 1235 =", "2,469."}}},
    {"ResultContinued", "2 + 3 = + 1 =", {{" 5 + 1 =", "6"}, {" 2 + 3 =", "5"}}},
    {"UnfinishedNotFiled", "2 + 3", {}},
    {"ErrorNotFiled", "5 / 0 =", {}, {"Can't divide by zero"}},
    {"OpenParenthesisNotFiled", "( 2 =", {}, {"   ' ( ' is still open !! "}},
};
INSTANTIATE_TEST_SUITE_P(Table, Filing, ::testing::ValuesIn(FilingRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(History, TheSameKeysFromAnotherStartValueAreAnotherCalculation)
{
    Session s;
    s.press("0.333331 = 1 / 3 = X 3 = CA");
    ASSERT_EQ(history(s.k()).front(), (Saved{" 0.33333 X 3 =", "0.999999999999999"}));
    s.d.scroll(s.k().ScrForm, 3);
    ASSERT_EQ(s.display(), "0.333331");
    s.press("X 3 =");  // from the reviewed 0.333331: the line and the keys read as before
    EXPECT_EQ(history(s.k()).front(), (Saved{" 0.33333 X 3 =", "0.999993"}));
    EXPECT_EQ(history(s.k()).size(), 4u);
}

TEST(History, EqualsStartsTheNextLogFromItsResult)
{
    Session s;
    s.press("2 + 3 =");
    EXPECT_EQ(s.log(), (Codes{32, 41, 99}));
    EXPECT_EQ(s.k().engine.state().EntryStartValue[0], "5");
    EXPECT_FALSE(s.k().cmdBack.Enabled());
    s.press("X 4 =");
    EXPECT_EQ(s.display(), "20");
}

TEST(History, KeepsTheNewest33AndLeavesTheRowsBelow)
{
    Session s;
    calctest::state(s.k().engine).CalcText[34] = "kept";
    for (int i = 1; i <= 34; ++i)
        s.press(std::to_string(i) + " + 1 =");
    const std::vector<Saved> rows = history(s.k());
    ASSERT_EQ(rows.size(), 33u);
    EXPECT_EQ(rows.front(), (Saved{" 34 + 1 =", "35"}));
    EXPECT_EQ(rows.back(), (Saved{" 2 + 1 =", "3"}));
    EXPECT_EQ(s.k().engine.state().CalcText[34], "kept");
    EXPECT_EQ(s.k().engine.state().CalcColor[1], s.k().engine.state().ColorIndex);
}

TEST(History, SurvivesClosingTheWindowWithItsResult)
{
    Session s;
    s.press("2 + 3 =");
    s.d.closeBox(s.k());
    s.d.desktop.show(KavoCalc::Name);
    EXPECT_EQ(history(s.k()), (std::vector<Saved>{{" 2 + 3 =", "5"}}));
    s.press("CA");
    s.d.closeBox(s.k());
    s.d.desktop.show(KavoCalc::Name);
    EXPECT_EQ(history(s.k()), (std::vector<Saved>{{" 2 + 3 =", "5"}}));
}

// What "=" files is the work in hand: a key pressed on a shown entry goes back to it first.
TEST(History, KeysOnAShownEntryFileTheWorkInHand)
{
    Session s;
    s.press("2 + 3 = 4 X");
    s.d.scroll(s.k().ScrForm, 1);
    s.press("5 =");  // a digit returns to the work in hand first
    EXPECT_EQ(history(s.k()).front(), (Saved{" 4 X 5 =", "20"}));
    s.press("6 X 7");
    s.d.scroll(s.k().ScrForm, 1);
    s.press("=");  // pressed on the shown entry, with keys in the log: 6 X 7
    EXPECT_EQ(history(s.k()).front(), (Saved{" 6 X 7 =", "42"}));
    EXPECT_EQ(history(s.k()).size(), 3u);
}

// The review bar.
class Review : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    void scroll(int value) { s.d.scroll(k().ScrForm, value); }
    Session s;
};

TEST_F(Review, ShowsAFormerCalculationInItsColour)
{
    s.press("2 + 3 = 5 X 3 =");
    const Variant colour = k().engine.state().CalcColor[2];
    s.press("7");
    scroll(2);
    EXPECT_EQ(s.display(), "5");
    EXPECT_EQ(s.formula(), " 2 + 3 =");
    EXPECT_EQ(k().Readout.BackColor(), k().engine.state().ColorPalette[static_cast<size_t>(colour.number())]);
    EXPECT_EQ(k().lblFormula.BackColor(), k().Readout.BackColor());
    EXPECT_EQ(k().Readout.ForeColor(), calc::ink::Stored);
    EXPECT_EQ(k().txtScroll.Text(), "2");
    EXPECT_EQ(k().engine.state().EntryIndex, 33);  // no formula in that row
    EXPECT_EQ(k().engine.state().SavedReadout, "5");
    EXPECT_TRUE(k().engine.state().Recording);
    EXPECT_FALSE(k().frameSlide.Visible());

    scroll(1);
    EXPECT_EQ(s.display(), "15");
    EXPECT_EQ(s.formula(), " 5 X 3 =");
    EXPECT_TRUE(k().cmdOctal.Visible());
    for (ui::Button* key : {&k().cmdOctal, &k().nFac, &k().Operator[5], &k().Operator[6]})
        EXPECT_TRUE(key->Enabled()) << key->name();
    EXPECT_FALSE(k().cmdFract.Enabled());
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(Review, AFractionalResultOffersTheFraction)
{
    s.press("5 / 2 =");
    scroll(1);
    EXPECT_EQ(s.display(), "2.5");
    EXPECT_TRUE(k().cmdFract.Enabled());
    EXPECT_FALSE(k().cmdOctal.Visible());
    EXPECT_FALSE(k().nFac.Enabled());
}

TEST_F(Review, AnEmptyRowShowsZeroUnderTheSlide)
{
    s.press("2 + 3 =");
    scroll(5);
    EXPECT_EQ(s.display(), "0");
    EXPECT_EQ(s.formula(), "");
    EXPECT_TRUE(k().frameSlide.Visible());
    EXPECT_TRUE(k().tmrTimer2.Enabled());
}

TEST_F(Review, AStoredTextThatIsNoNumberLeavesTheNumberKeysOff)
{
    calctest::state(k().engine).CalcText[1] = " 170 ! = x";
    calctest::state(k().engine).CalcResult[1] = "1E+999";
    scroll(1);
    EXPECT_FALSE(k().cmdFract.Enabled());
    EXPECT_FALSE(k().cmdOctal.Enabled());
    EXPECT_FALSE(k().nFac.Enabled());
}

// Back at 0 the work in hand is rebuilt from its keys, as it stood.
struct WorkRow {
    const char* name;
    const char* before;  // keys before the review
    const char* display;
    const char* formula;
    const char* after;  // keys after returning
    const char* result;
};

std::ostream& operator<<(std::ostream& os, const WorkRow& r) { return os << r.name; }

class BackToWork : public ::testing::TestWithParam<WorkRow> {};

TEST_P(BackToWork, RebuildsTheWorkInHand)
{
    const WorkRow& row = GetParam();
    Session s;
    s.press(row.before);
    const Codes log = s.log();
    s.d.scroll(s.k().ScrForm, 1);
    s.d.scroll(s.k().ScrForm, 0);
    EXPECT_EQ(s.display(), row.display);
    EXPECT_EQ(s.formula(), row.formula);
    EXPECT_EQ(s.log(), log);
    EXPECT_EQ(s.k().engine.state().EntryIndex, 0);
    EXPECT_TRUE(s.k().engine.state().Recording);
    s.press(row.after);
    EXPECT_EQ(s.display(), row.result);
    EXPECT_TRUE(s.messages().empty());
}

const WorkRow WorkRows[] = {
    {"PendingOperator", "2 + 3 = 45 + 6", "6", " 45 +", "=", "51"},
    {"TypedDigits", "2 + 3 = 45", "45", "", "6 + 1 =", "457"},
    {"Parenthesis", "2 + 3 = 4 X ( 1 + 2", "2", " 4 X (  1 +", ") =", "12"},
    {"ResultAsStartValue", "2 + 3 =", "5", "", "+ 1 =", "6"},
};
INSTANTIATE_TEST_SUITE_P(Table, BackToWork, ::testing::ValuesIn(WorkRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Review, BackAfterEqualsTakesTheNextColour)
{
    s.press("2 + 3 =");
    const int16_t colour = k().engine.state().ColorIndex;
    scroll(1);
    scroll(0);
    EXPECT_EQ(k().engine.state().ColorIndex, colour % 7 + 1);
    EXPECT_EQ(k().engine.state().CalcColor[0], k().engine.state().ColorIndex);
    EXPECT_EQ(k().Readout.BackColor(), k().engine.state().ColorPalette[static_cast<size_t>(k().engine.state().ColorIndex)]);
}

TEST_F(Review, AReviewedResultIsTheNextOperand)
{
    s.press("2 + 3 = CA");
    scroll(1);
    s.press("+ 1 =");
    EXPECT_EQ(s.display(), "6");
    EXPECT_EQ(history(k()).front(), (Saved{" 5 + 1 =", "6"}));
}

// Keys pressed while the review bar shows a former calculation. A key that takes the display
// takes the shown result when the work in hand holds at most one key; any other key goes back to
// the work in hand first. Either way the key acts once, and Back and the log's replay give what
// the user saw.
struct ReviewedRow {
    const char* name;
    const char* before;  // keys before the review
    int row;             // the review bar's position when `keys` begin
    const char* keys;
    const char* display;
    const char* formula;
    std::vector<Saved> newest = {};  // the newest saved calculations, when the keys file one
};

std::ostream& operator<<(std::ostream& os, const ReviewedRow& r) { return os << r.name; }

// A session after `before`, the review at `row` and the first `count` of `keys`.
std::unique_ptr<Session> reviewed(const ReviewedRow& r, size_t count)
{
    auto s = std::make_unique<Session>();
    s->press(r.before);
    s->d.scroll(s->k().ScrForm, r.row);
    const std::vector<std::string> keys = calctest::keyList(r.keys);
    s->press(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count)));
    return s;
}

class OnAReviewedResult : public ::testing::TestWithParam<ReviewedRow> {};

TEST_P(OnAReviewedResult, KeysActOnceAndBackAndReplayGiveWhatWasShown)
{
    const ReviewedRow& r = GetParam();
    const size_t n = calctest::keyList(r.keys).size();
    auto full = reviewed(r, n);
    EXPECT_EQ(full->display(), r.display);
    EXPECT_EQ(full->formula(), r.formula);
    EXPECT_TRUE(full->messages().empty());
    EXPECT_EQ(full->k().ScrForm.Value(), 0);
    if (!r.newest.empty()) {
        const std::vector<Saved> saved = history(full->k());
        ASSERT_GE(saved.size(), r.newest.size());
        EXPECT_EQ(std::vector<Saved>(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(r.newest.size())),
                  r.newest);
    }
    // A look back and a return rebuild what is shown; after "=" the line starts afresh.
    full->d.scroll(full->k().ScrForm, 1);
    full->d.scroll(full->k().ScrForm, 0);
    EXPECT_EQ(calctest::ungrouped(full->display()), calctest::ungrouped(r.display)) << "returned";
    EXPECT_EQ(full->formula(), r.newest.empty() ? r.formula : "") << "returned";

    // Back after each key that added one code shows what that key found.
    for (size_t i = 1; i <= n; ++i) {
        auto before = reviewed(r, i - 1);
        auto after = reviewed(r, i);
        const Codes shorter = before->log(), longer = after->log();
        const bool oneMore = longer.size() == shorter.size() + 1 &&
                             std::equal(shorter.begin(), shorter.end(), longer.begin()) &&
                             before->k().engine.state().EntryStartValue[0] == after->k().engine.state().EntryStartValue[0];
        if (!oneMore || before->k().ScrForm.Value() != 0)
            continue;
        after->press("Back", calctest::Reach::Keyboard);
        EXPECT_EQ(calctest::ungrouped(after->display()), calctest::ungrouped(before->display())) << "Back at " << i;
        EXPECT_EQ(after->formula(), before->formula()) << "Back at " << i;
    }
    auto replayed = reviewed(r, n);
    const std::string shown = replayed->display();
    EXPECT_EQ(calctest::ungrouped(replayed->replay()), calctest::ungrouped(shown)) << "replayed";
}

const ReviewedRow ReviewedRows[] = {
    // +/- begins a new number, as right after "=".
    {"SignBeginsANewNumber", "5 + 3 =", 1, "+/-", "-0", ""},
    {"SignThenDigitsAndOperator", "5 + 3 =", 1, "+/- 6 + 1", "1", " -6 +"},
    {"SignThenEquals", "5 + 3 =", 1, "+/- 6 + 1 =", "-5", " -6 + 1 =", {{" -6 + 1 =", "-5"}, {" 5 + 3 =", "8"}}},
    // Row 2 shows 4 from "2 X 2 =": 4² = 16, √4 = 2, log 4 = 0.60206, 1/4 = 0.25.
    {"SquareOfTheShownResult", "2 X 2 = 4 X 4 =", 2, "x2", "16", " 4 ^2 { 16} "},
    {"RootOfTheShownResult", "2 X 2 = 4 X 4 =", 2, "sqrt", "2", " 4 ^1/2 { 2} "},
    {"LogOfTheShownResult", "2 X 2 = 4 X 4 =", 2, "log", "0.602059991327962", " 4 log { 0.60206} "},
    {"ReciprocalOfTheShownResult", "2 X 2 = 4 X 4 =", 2, "1/x", "0.25", " 4 1/x { 0.25} "},
    {"RootAfterCA", "4 X 4 = CA", 1, "sqrt + 1 =", "5", " 16 ^1/2 { 4}  + 1 =", {{" 16 ^1/2 { 4}  + 1 =", "5"}}},
    // The one key typed before the review gives way to the shown 25.
    {"OperatorAfterOneKey", "5 X 5 = 8", 1, "X 2 =", "50", " 25 X 2 =", {{" 25 X 2 =", "50"}}},
    {"OperatorOnTheShownResult", "5 X 5 = 2 X 3 =", 2, "+ 1 =", "26", " 25 + 1 =", {{" 25 + 1 =", "26"}}},
    // With more keys in hand the key goes back to them: 3² = 9 after "2 +".
    {"FunctionOnTheWorkInHand", "5 X 5 = 2 + 3", 1, "x2", "9", " 2 + 3 ^2 { 9} "},
    {"EqualsOnTheWorkInHand", "5 X 5 = 2 + 3", 1, "=", "5", " 2 + 3 =", {{" 2 + 3 =", "5"}, {" 5 X 5 =", "25"}}},
};
INSTANTIATE_TEST_SUITE_P(Table, OnAReviewedResult, ::testing::ValuesIn(ReviewedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A random user who types, looks back through the history now and then and returns, or goes
// on typing while a former calculation is shown: the display always reads as a number, the
// history holds only finished calculations, and a look back and return leaves the work in
// hand as it was.
using ReviewRandomUser = testsupport::Seeded<>;

TEST_P(ReviewRandomUser, ALookBackLeavesTheWorkInHand)
{
    const char* const keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ".", "+", "-", "X", "/",
                                "=", "=", "(", ")", "CA", "Back", "x2", "sqrt", "+/-", "%"};
    std::mt19937 random(GetParam());
    testsupport::UniformInt<size_t> pickKey{0, std::size(keys) - 1};
    testsupport::UniformInt<int> pickRow{1, 33}, action{0, 11};
    Session s;
    KavoCalc& k = s.k();
    std::string done;
    for (int step = 0; step < testsupport::actions(4000); ++step) {
        const int a = action(random);
        if (a == 0 && k.ScrForm.Value() == 0) {
            const std::string shown = s.display();
            const Codes log = s.log();
            const int paren = k.engine.state().ParenLevel;
            for (int look = 0; look < 3; ++look) {
                const int row = pickRow(random);
                s.d.scroll(k.ScrForm, row);
                ASSERT_EQ(k.txtScroll.Text(), std::to_string(row)) << done;
                ASSERT_TRUE(numeric::CDbl(s.display()).has_value()) << done << "row " << row;
            }
            s.d.scroll(k.ScrForm, 0);
            done += "(look) ";
            ASSERT_EQ(calctest::ungrouped(s.display()), calctest::ungrouped(shown)) << done;
            ASSERT_EQ(s.log(), log) << done;
            ASSERT_EQ(k.engine.state().ParenLevel, paren) << done;
        } else if (a == 1) {
            const int row = pickRow(random);
            s.d.scroll(k.ScrForm, row);
            done += "(row " + std::to_string(row) + ") ";
        } else {
            const std::string key = keys[pickKey(random)];
            done += key + " ";
            calctest::press(k, {key}, calctest::Reach::Keyboard);
        }
        ASSERT_TRUE(numeric::CDbl(s.display()).has_value()) << done;
        ASSERT_LE(k.engine.state().OrderCount, calc::MaxLogCodes) << done;
        for (size_t j = 1; j <= 33 && !k.engine.state().CalcText[j].empty(); ++j)
            ASSERT_EQ(k.engine.state().CalcText[j].back(), '=') << done << "row " << j;
        if (done.size() > 600)
            done.erase(0, done.size() - 600);  // the latest keys tell what went wrong
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReviewRandomUser, testsupport::seeds(), testsupport::seedName);

// The equation panel's "=": a formula in T, a value of T. The panel's keys are driven
// through the state they set.
class PanelEquals : public ::testing::Test {
protected:
    KavoCalc& k() { return s.k(); }
    void typingFormula()
    {
        calctest::state(k().engine).EqnOpen = true;
        calctest::state(k().engine).EqnState = calc::eqn::Typing;
        calctest::state(k().engine).FormulaInput = true;
    }
    Session s;
};

TEST_F(PanelEquals, AFormulaWithoutTIsRefusedAndNotStored)
{
    typingFormula();
    s.press("2 + 1 =");
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Missed Variable T. Please start input again! "});
    EXPECT_EQ(k().engine.state().EqnState, calc::eqn::TValue);
    EXPECT_FALSE(k().engine.state().FormulaInput);
    EXPECT_FALSE(k().cmdT.Enabled());
    EXPECT_EQ(k().cmdT.BackColor(), calc::palette::PanelKey);
    EXPECT_EQ(k().cmdTform.BackColor(), calc::palette::PanelKey);
    EXPECT_EQ(k().engine.state().EntryTable[1][column::LastCode], 0);
    EXPECT_EQ(s.display(), "3");
}

TEST_F(PanelEquals, AFormulaIsStoredAsItsKeysInRowOne)
{
    calctest::saveRow(k(), 1, {32, 41, 99, 4, 22});
    calctest::state(k().engine).EntryText[1] = " older";
    calctest::saveRow(k(), 31, {32, 41, 99, 5, 22});
    calctest::saveRow(k(), 32, {32, 41, 99, 6, 22});
    calctest::saveRow(k(), 33, {32, 41, 99, 7});
    typingFormula();
    s.press("2 +");
    k().act([&](calc::KeyEngine& e) { return e.record(token::T); });  // the panel's T key
    Codes keys = s.log();
    s.press("=");
    keys.push_back(token::Equals);

    const auto& row = k().engine.state().EntryTable[1];
    ASSERT_EQ(row[column::LastCode], static_cast<int>(keys.size()) - 1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(row[column::Log + i], keys[i]) << i;
    EXPECT_EQ(row[column::EqnState], calc::eqn::Complete);
    EXPECT_EQ(k().engine.state().EntryText[2], " older");
    EXPECT_EQ(k().engine.state().EntryTable[32][column::Log + 3], 5);  // the oldest dropped
    EXPECT_EQ(k().engine.state().EntryTable[33][column::Log + 3], 7);  // the working row untouched
    EXPECT_EQ(k().engine.state().EntryTable[0][column::LastCode], 0);
    EXPECT_EQ(k().engine.state().EntryText[0], "");
    EXPECT_EQ(k().ScrForm.Value(), 1);
    EXPECT_EQ(k().engine.state().EqnState, calc::eqn::Complete);
    EXPECT_FALSE(k().engine.state().FormulaInput);
    EXPECT_EQ(k().engine.state().EquationText, k().engine.state().EntryText[1] + " 0 : ");  // as the review shows it
    EXPECT_EQ(s.formula(), k().engine.state().EquationText);
    EXPECT_TRUE(k().cmdTsolve.Enabled());
    EXPECT_TRUE(k().cmdTcalcu.Enabled());
    EXPECT_EQ(k().cmdGraph.Caption(), "Graph");
    EXPECT_EQ(k().graph.GraphScale, 900);
    EXPECT_EQ(k().graph.GraphOriginX, 5000);
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(PanelEquals, AValueOfTIsTakenAndTheFormulaEvaluatedThere)
{
    calctest::saveRow(k(), 1, {32, 41, 99, 2, 20, 3, 22});
    calctest::state(k().engine).EntryTable[1][column::EqnState] = calc::eqn::Complete;
    calctest::state(k().engine).EntryTable[1][column::InitialT] = 1;
    calctest::state(k().engine).EntryTable[1][column::EndDisplay] = "9";
    calctest::state(k().engine).EntryText[1] = " 2 + 3 =";
    calctest::state(k().engine).EqnOpen = true;
    s.d.scroll(k().ScrForm, 1);
    EXPECT_EQ(s.formula(), " 2 + 3 = 0 : ");
    EXPECT_EQ(k().engine.state().EntryIndex, 1);
    calctest::state(k().engine).TValueInput = true;  // the panel's T-value key
    s.press("0.125 +/- =");
    const auto& row = k().engine.state().EntryTable[1];
    EXPECT_EQ(row[column::PreviousT], 1);
    EXPECT_EQ(row[column::PreviousY], "9");
    EXPECT_EQ(row[column::InitialT], "-0.125");
    EXPECT_EQ(k().cmdTvalue.Caption(), "=-0.125");  // the last 7 characters of T=-0.125
    EXPECT_EQ(k().engine.state().EvalT, "-0.125");
    EXPECT_TRUE(k().engine.state().TValueSet);
    EXPECT_FALSE(k().engine.state().TValueInput);
    EXPECT_EQ(s.display(), "5");
    EXPECT_EQ(row[column::EndDisplay], "5");
}

TEST_F(PanelEquals, AFormulaThatFailsAtTKeepsTheNewTAndEndsTheKey)
{
    calctest::saveRow(k(), 1, {32, 41, 99, 5, 23 + 1, 0, 22});
    calctest::state(k().engine).EntryTable[1][column::EqnState] = calc::eqn::Complete;
    calctest::state(k().engine).EntryTable[1][column::EndDisplay] = "9";
    calctest::state(k().engine).EqnOpen = true;
    s.d.scroll(k().ScrForm, 1);
    calctest::state(k().engine).TValueInput = true;
    s.press("4 =");
    EXPECT_EQ(k().engine.state().EntryTable[1][column::InitialT], "4");
    EXPECT_EQ(k().engine.state().EntryTable[1][column::EndDisplay], "9");
    EXPECT_TRUE(k().engine.state().EvalError);
    EXPECT_EQ(s.messages(), std::vector<std::string>{"Can't divide by zero"});
}

TEST_F(PanelEquals, ASavedFormulaShowsItsAnswers)
{
    calctest::saveRow(k(), 2, {32, 41, 99, 2, 22});
    auto& row = calctest::state(k().engine).EntryTable[2];
    row[column::EqnState] = calc::eqn::Complete;
    row[column::AnswerCount] = 2;
    row[1] = 2;
    row[3] = -1;
    calctest::state(k().engine).EntryText[2] = " f";
    calctest::state(k().engine).EqnOpen = true;
    s.d.scroll(k().ScrForm, 2);
    EXPECT_EQ(s.formula(), " f 0 : Ans.# 1= 2  # 2=-1  ");
    EXPECT_TRUE(k().engine.state().ReviewEqn);
    EXPECT_EQ(k().engine.state().EqnState, calc::eqn::Complete);
    EXPECT_EQ(s.display(), "0");
    EXPECT_FALSE(k().cmdOctal.Visible());
    EXPECT_TRUE(k().cmdTsolve.Enabled());
}

}  // namespace
