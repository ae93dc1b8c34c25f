// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The relation options: each row's sum, difference, product or quotient in a third column
// with its total, the refusal of a product that is too long, the three-column mode and the
// narrow and wide layouts; a random user over all of it.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "numeric/numeric.h"
#include "sumchart_fixture.h"
#include "support/seeds.h"

using namespace sumtest;

namespace {

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Cells typed under a relation -> the row results, their total and the bottom line.
struct RelationRow {
    const char* name;
    Mode mode;
    Sign sign;
    Typed typed;
    std::map<int, std::string> answers;  // row -> its result as shown
    std::string total, bottom;
    std::vector<std::string> messages;
};

void PrintTo(const RelationRow& row, std::ostream* os) { *os << row.name; }

class Relations : public SumChart, public ::testing::TestWithParam<RelationRow> {};

TEST_P(Relations, ShowEachRowAndTheirTotal)
{
    const RelationRow& row = GetParam();
    if (row.mode != Mode::Auto)
        mode(row.mode);
    sign(row.sign);
    enter(row.typed);
    for (const auto& [r, text] : row.answers)
        EXPECT_EQ(w().lblAns[r].Caption(), text) << "row " << r;
    EXPECT_EQ(w().lblAmt[4].Caption(), row.total);
    EXPECT_EQ(bottom(), row.bottom);
    EXPECT_EQ(d.messageTexts(), row.messages);
}

const std::string TenTo18 = "1,000,000,000,000,000,000.";

const RelationRow RelationRows[] = {
    {"PlusAddsTheShownValues", Mode::Auto, Plus, {{1, "1.5"}, {13, "2.25"}}, {{1, "3.75"}, {2, ""}}, "3.75", "3.75", {}},
    {"MinusOfALoneValue", Mode::Auto, Minus, {{2, "100"}, {15, "30"}}, {{1, ""}, {2, "100."}, {3, "-30."}}, "70.", "130.",
     {}},
    {"PlusLinesUpFullDecimals", Mode::Auto, Plus, {{1, "1.125"}, {13, "2"}, {2, "1"}, {14, "1"}},
     {{1, "3.125"}, {2, "2." + Blanks(6)}}, "5.125", "5.125", {}},
    {"PlusInModeZeroAddsRoundedValues", Mode::Zero, Plus, {{1, "2.5"}, {13, "0.3"}}, {{1, "3."}}, "3.", "3.", {}},
    {"AOverBThreeDecimals", Mode::Auto, AOverB, {{1, "1"}, {13, "3"}, {2, "2"}, {14, "1"}, {3, "5"}},
     {{1, "0.333"}, {2, "2." + Blanks(6)}, {3, ""}}, "2.333", "", {}},
    {"BOverAQuarter", Mode::Auto, BOverA, {{1, "4"}, {13, "1"}}, {{1, "0.25" + Blanks(2)}}, "0.25", "", {}},
    {"NegativeQuotient", Mode::Auto, AOverB, {{1, "-2"}, {13, "3"}}, {{1, "-0.667"}}, "-0.667", "", {}},
    {"TimesWholeNumbers", Mode::Auto, Times, {{1, "6"}, {13, "7"}}, {{1, "42."}}, "42.", "", {}},
    {"TimesOnceADecimalIsThere", Mode::Auto, Times, {{1, "6"}, {13, "7"}, {2, "0.5"}}, {{1, "42." + Blanks(6)}, {2, ""}},
     "42.", "", {}},
    {"TimesTenToTheNineSquared", Mode::Auto, Times, {{1, "1000000000"}, {13, "1000000000"}}, {{1, TenTo18}}, TenTo18, "",
     {}},
    {"TimesNineteenDigitsPass", Mode::Auto, Times, {{1, "1000000000"}, {13, "10000000000"}},
     {{1, "10,000,000,000,000,000,000."}}, "10,000,000,000,000,000,000.", "", {}},
    {"TimesTwentyDigitsRefused", Mode::Auto, Times, {{1, "6"}, {13, "7"}, {2, "10000000000"}, {14, "10000000000"}},
     {{1, ""}, {2, ""}}, "42.", "20,000,000,013.", {msg::ProductTooLong}},
    {"RelationTotalOfTenToTheSeventeenIsWhole", Mode::Auto, Plus, {{1, "99999999999999999"}, {13, "1"}},
     {{1, "100,000,000,000,000,000."}}, "100,000,000,000,000,000.", "100,000,000,000,000,000.", {}},
    // Shown values that round to 0: no division by zero, no logarithm of 0.
    {"QuotientByARoundedZeroIsSkipped", Mode::Zero, AOverB, {{1, "5"}, {13, "0.3"}}, {{1, ""}}, "0.", "", {}},
    {"ReverseQuotientByARoundedZeroIsSkipped", Mode::Zero, BOverA, {{1, "0.3"}, {13, "5"}, {2, "2"}, {14, "1"}},
     {{1, ""}, {2, "0.5" + Blanks(4)}}, "0.5", "", {}},
    {"ProductOfARoundedZeroIsSkipped", Mode::Two, Times, {{1, "5"}, {13, "0.004"}}, {{1, ""}}, "0.", "", {}},
};
INSTANTIATE_TEST_SUITE_P(SumChart, Relations, ::testing::ValuesIn(RelationRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SumChartTest, RelationSlotsHoldTheRowResults)
{
    sign(AOverB);
    enter({{1, "1"}, {13, "3"}, {2, "5"}});
    EXPECT_EQ(w().ShowVal[41], numeric::Decimal(333) / 1000);
    EXPECT_TRUE(w().CellVal[42].isZero());
    EXPECT_EQ(w().DecCount[41], 3);
    EXPECT_EQ(w().RelTotal, numeric::Decimal(333) / 1000);
    // The print alignment: 52 less one digit's width and no decimals.
    EXPECT_EQ(w().PrintPad[41], 49);
    EXPECT_EQ(w().PrintPad[58], 49);
}

TEST_F(SumChartTest, ATooLongProductTurnsTheChartBackToTwoColumns)
{
    sign(Times);
    EXPECT_EQ(w().Width(), 11475);
    enter({{1, "10000000000"}, {2, "3"}, {14, "4"}});
    enter(13, "10000000000");
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0], (ui::Message{msg::ProductTooLong, " Kavo Sum", ui::MsgIcon::Exclamation}));
    EXPECT_EQ(w().SignMode, 0);
    EXPECT_TRUE(w().optSign[No].Value());
    EXPECT_EQ(w().Width(), 9380);
    EXPECT_EQ(w().LastInput, 24);
    EXPECT_EQ(w().lblAns[1].BackColor(), ui::colors::White);
    EXPECT_EQ(w().lblAns[1].Caption(), "");
    EXPECT_FALSE(w().lblAns[1].Visible());
    EXPECT_FALSE(w().lblAmt[4].Visible());
    EXPECT_TRUE(w().CellVal[41].isZero());
    // The entry itself stands; only the product was refused.
    EXPECT_EQ(cell(13).Text(), "10,000,000,000.");
    EXPECT_EQ(bottom(), "20,000,000,007.");
    EXPECT_TRUE(focused(cell(15)));
}

TEST_F(SumChartTest, ThreeColumnsWidenTheWindowAndTakeInput)
{
    enter({{1, "1"}, {13, "2"}});
    d.click(w().optBal);
    sign(ABCFull);
    EXPECT_EQ(w().Width(), 11475);
    EXPECT_EQ(w().LastInput, 36);
    EXPECT_TRUE(w().optTtl.Value());
    EXPECT_EQ(w().lblThird.Caption(), " 25 ~~ 36");
    for (int i = 1; i <= 36; ++i) {
        EXPECT_TRUE(cell(i).Visible()) << i;
        EXPECT_TRUE(w().txtMonth[i].Visible()) << i;
    }
    EXPECT_EQ(w().txtMonth[7].Caption(), " 7");
    EXPECT_EQ(w().txtMonth[36].Caption(), "36");
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(w().Label1[static_cast<size_t>(r)].Visible()) << r;
    EXPECT_TRUE(w().Label1[12].Visible());
    for (int k = 0; k <= 4; ++k)
        EXPECT_FALSE(w().lineSai[static_cast<size_t>(k)].Visible()) << k;
    EXPECT_TRUE(w().lblAmt[3].Visible());
    EXPECT_FALSE(w().lblAmt[4].Visible());

    enter(25, "4");
    EXPECT_EQ(w().lblAmt[3].Caption(), "4.");
    EXPECT_EQ(bottom(), "7.");
    d.click(w().optBal);
    EXPECT_EQ(bottom(), "");
    d.focus(cell(14));
    d.keyDown(w(), ui::keys::Right);
    EXPECT_TRUE(focused(cell(26)));
    d.focus(cell(36));
    d.keyDown(w(), ui::keys::Down);
    EXPECT_TRUE(focused(w().cmdCalc));

    d.click(w().optTtl);
    sign(No);
    EXPECT_EQ(w().Width(), 9380);
    EXPECT_EQ(w().LastInput, 24);
    EXPECT_FALSE(cell(25).Visible());
    EXPECT_FALSE(w().lblAmt[3].Visible());
    EXPECT_EQ(w().CellVal[25], numeric::Decimal(4));  // hidden, and kept
    EXPECT_EQ(w().SumCC, numeric::Decimal(4));
    EXPECT_EQ(bottom(), "3.");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SumChartTest, LeavingThreeColumnsFromTheThirdColumnGoesToCalc)
{
    sign(ABCFull);
    enter(30, "4");
    EXPECT_TRUE(focused(cell(31)));
    sign(Plus);
    EXPECT_EQ(w().CurCell, 0);
    EXPECT_TRUE(focused(w().cmdCalc));
}

struct LayoutCase {
    Sign sign;
    int width;
    const char* heading;
    bool answersShown;
};

TEST_F(SumChartTest, EachModeHasItsLayoutAndHeading)
{
    const LayoutCase cases[] = {{Plus, 11475, "AAA + BBB", true}, {Minus, 11475, "AAA - BBB", true},
                                {Times, 11475, "AAA x BBB", true}, {AOverB, 11475, "AAA / BBB", true},
                                {BOverA, 11475, "BBB / AAA", true}, {No, 9380, "", false}};
    for (const LayoutCase& c : cases) {
        sign(c.sign);
        EXPECT_EQ(w().SignMode, c.sign);
        EXPECT_EQ(w().Width(), c.width) << c.sign;
        EXPECT_EQ(w().lblThird.Caption(), c.heading) << c.sign;
        EXPECT_EQ(w().lblAns[12].Visible(), c.answersShown) << c.sign;
        EXPECT_EQ(w().lblAmt[4].Visible(), c.answersShown) << c.sign;
        EXPECT_EQ(w().frmExtra.Visible(), !c.answersShown) << c.sign;
        EXPECT_EQ(w().Frame3.Top(), c.answersShown ? 5160 : 3000) << c.sign;
        EXPECT_EQ(w().Frame3.Height(), c.answersShown ? 1095 : 3255) << c.sign;
        EXPECT_EQ(w().optSign[ABCFull].Top(), c.answersShown ? 300 : 2460) << c.sign;
        EXPECT_EQ(w().optSign[AOverB].Left(), c.answersShown ? 2040 : 240) << c.sign;
        EXPECT_EQ(w().LastInput, 24);
    }
    EXPECT_EQ(w().Frame3.Width(), 1455);
    sign(Plus);
    EXPECT_EQ(w().Frame3.Width(), 3135);
}

// A window closed in a relation mode opens again with "No" shown, and the chart follows
// what is shown: no relation is computed behind hidden labels or printed.
TEST_F(SumChartTest, AReopenedWindowFollowsTheRelationItShows)
{
    sign(Plus);
    enter({{1, "1"}, {13, "2"}});
    d.closeBox(w());
    d.desktop.show(KavoSum::Name);
    EXPECT_TRUE(w().optSign[No].Value());
    EXPECT_EQ(w().SignMode, 0);
    EXPECT_EQ(w().Width(), 9380);
    EXPECT_EQ(w().lblAns[1].Caption(), "");
    enter(2, "5");
    EXPECT_EQ(w().lblAns[1].Caption(), "");
    EXPECT_EQ(bottom(), "8.");
}

// A random user types, switches relations and decimal modes, copies, clears and answers
// the questions at random; after every step the relation column agrees with the cells.
using RelationsRandomUser = testsupport::Seeded<SumChartTest>;

TEST_P(RelationsRandomUser, KeepsTheRelationsConsistent)
{
    std::mt19937 rng(GetParam());
    const std::vector<std::string> texts = {"",  "0",  "1",   "2.5", "-2.5", "0.3", "0.004", "7", "1e20", "abc",
                                            "3", "-4", "1000000000", "10000000000", "99999999999999999",
                                            "0.000001", "12345678901.123456", "-100000000000000000"};
    const std::set<std::string> allowed = {msg::NumberOnly,   msg::TooBig,       msg::TooManyDecimals,
                                           msg::TooLong,      msg::OverCapacity, msg::ProductTooLong,
                                           msg::ClearQuestion, msg::PrintQuestion};
    ui::OptionButton* options[] = {&w().optAuto, &w().optZero, &w().optTwo, &w().optFull, &w().optTtl, &w().optBal};
    ui::Button* buttons[] = {&w().cmdCcc, &w().cmdCopyD, &w().cmdDitto, &w().cmdClear, &w().cmdPrint, &w().cmdCalc};
    const int keys[] = {ui::keys::Up, ui::keys::Down, ui::keys::Left, ui::keys::Right};
    for (int step = 0; step < testsupport::actions(3000); ++step) {
        switch (rng() % 7) {
        case 0:
        case 1: {
            const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(w().LastInput));
            d.type(cell(row), texts[rng() % texts.size()]);
            break;
        }
        case 2:
            d.keyPress(w(), ui::keys::Return);
            break;
        case 3:
            d.keyDown(w(), keys[rng() % 4]);
            break;
        case 4:
            d.click(*options[rng() % 6]);
            break;
        case 5:
            sign(static_cast<Sign>(rng() % 7));
            break;
        default:
            answer(rng() % 2 ? ui::MsgResult::Yes : ui::MsgResult::No);
            d.click(*buttons[rng() % 6]);
            break;
        }
        ASSERT_TRUE(w().Loaded());
        ASSERT_EQ(w().LastInput, w().SignMode == ABCFull ? 36 : 24) << step;
        ASSERT_EQ(w().Width(), w().SignMode == No ? 9380 : 11475) << step;
        ASSERT_TRUE(w().optSign[static_cast<size_t>(w().SignMode)].Value()) << step;
        numeric::Decimal total;
        for (int r = 1; r <= 12; ++r)
            total += w().ShowVal[static_cast<size_t>(r + 40)];
        if (w().SignMode >= Plus && w().SignMode <= BOverA && !w().lblAmt[4].Caption().empty()) {
            ASSERT_EQ(total, w().RelTotal) << step;
        }
        for (int s = 41; s <= 52; ++s)
            ASSERT_TRUE(w().CellVal[static_cast<size_t>(s)].ok()) << step;
    }
    for (const auto& text : d.messageTexts())
        EXPECT_EQ(allowed.count(text), 1u) << text;
    d.dialogs.answers.clear();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RelationsRandomUser, testsupport::seeds(), testsupport::seedName);

}  // namespace
