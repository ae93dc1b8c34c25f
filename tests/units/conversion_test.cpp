// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two boxes: a selected pair shown with its preset, typed values converted either way
// with the temperature formulas and the magnitude formats, the message, and a random user.
#include <cmath>
#include <random>
#include <set>

#include "numeric/text.h"
#include "support/seeds.h"
#include "support/uniform.h"
#include "units_fixture.h"

using namespace unittest;

namespace {

// A pair selected, a value typed into one box and Enter: what the other box and the
// unit-A label show.
struct Row {
    const char* name;
    Cell cell;
    bool intoA;
    const char* typed;
    const char* other;
    const char* unitA;
};

const Row Rows[] = {
    {"inches", Inch, true, "10", "25.4", " inch "},
    {"inches grouped", Inch, true, "1,000", "2,540.", " inch "},
    {"centimetres grouped", Inch, false, "2,540", "1,000.", " inch "},
    {"an empty box is 0", Inch, true, "", "0.", " inch "},
    {"212 F", Fahrenheit, true, "212", "100.", " degF "},
    {"37 C", Fahrenheit, false, "37", "98.6", " degF "},
    {"-40 F", Fahrenheit, true, "-40", "-40.", " degF "},
    {"-40 C", Fahrenheit, false, "-40", "-40.", " degF "},
    {"empty F", Fahrenheit, true, "", "-17.7778", " degF "},
    {"empty C", Fahrenheit, false, "", "32.", " degF "},
    {"0 K", Kelvin, true, "0", "-273.15", " degK "},
    {"0 C", Kelvin, false, "0", "273.15", " degK "},
    {"9 R", RankineKelvin, true, "9", "5.", " degR "},
    {"5 K", RankineKelvin, false, "5", "9.", " degR "},
    {"0 R", Cell{7, 9}, true, "0", "-459.67", " degR "},
    {"one foot", Foot, true, "1", "30.48", " foot "},
    {"two feet", Foot, true, "2", "60.96", " feet "},
    {"half a foot", Foot, true, "0.5", "15.24", " foot "},
    {"minus two feet", Foot, true, "-2", "-60.96", " foot "},
    {"two feet from centimetres", Foot, false, "60.96", "2.", " feet "},
    {"a foot from centimetres", Foot, false, "30.48", "1.", " foot "},
    // Pounds to ounces multiplies by 16 exactly, so each result sits where it is meant to.
    {"exactly 10, six places", Pound, true, "0.625", "10.", " lb=pound "},
    {"just above 10, four places", Pound, true, "0.62500003125", "10.", " lb=pound "},
    {"just below 10, six places", Pound, true, "0.6249999375", "9.999999", " lb=pound "},
    {"10.5", Pound, true, "0.65625", "10.5", " lb=pound "},
    {"-10.5", Pound, true, "-0.65625", "-10.5", " lb=pound "},
    {"just above 1000, two places", Pound, true, "62.5000078125", "1,000.", " lb=pound "},
    {"above 1000, rounded half away", Pound, true, "62.5078125", "1,000.13", " lb=pound "},
    {"1000.25", Pound, true, "62.515625", "1,000.25", " lb=pound "},
    {"100000.5, no places", Pound, true, "6250.03125", "100,001.", " lb=pound "},
    {"just above 100000, no places", Pound, true, "6250.000625", "100,000.", " lb=pound "},
    {"123456.7", Pound, true, "7716.04375", "123,457.", " lb=pound "},
    {"ounces to pounds", Pound, false, "1", "0.0625", " lb=pound "},
    {"tons to pounds", Ton, true, "1", "2,204.62", " ton "},
    {"a cubic metre in inches", CubicInch, false, "1", "61,023.74", " cu.in "},
    {"miles", Mile, true, "1", "1,760.", " mile "},
};

}  // namespace

TEST_F(ConversionWindow, TypedValuesConvertIntoTheOtherBox)
{
    for (const Row& r : Rows) {
        SCOPED_TRACE(r.name);
        select(Cell{0, 0});  // nothing, so the pair shows afresh
        select(r.cell);
        ui::TextBox& typed = r.intoA ? w().txtAA : w().txtBB;
        ui::TextBox& other = r.intoA ? w().txtBB : w().txtAA;
        enter(typed, r.typed);
        EXPECT_EQ(other.Text(), r.other);
        EXPECT_EQ(typed.Text(), r.typed);
        EXPECT_EQ(w().lblAA.Caption(), r.unitA);
        EXPECT_EQ(typed.ForeColor(), ui::colors::Black);
        EXPECT_TRUE(w().Table.hasFocus());
        EXPECT_EQ(d.messages().size(), 0u);
    }
}

TEST_F(ConversionWindow, SelectingAPairShowsItsNamesAndThePresetOne)
{
    const struct {
        Cell cell;
        const char* a;
        const char* b;
        const char* unitA;
        const char* unitB;
    } shown[] = {
        {Inch, "1", "2.54", " inch ", " cm "},
        {Mile, "1", "1,760.", " mile ", " yard "},
        {Ton, "1", "2,204.62", " ton ", " lb=pound "},
        {Cell{6, 7}, "1", "12,000.", " ton ", " BTU/hr "},
        {CubicInch, "61,024.", "1", " cu.in ", " cu.M "},
        {Cell{1, 3}, "1", "16.3871", " cu.in ", " cc=cm3 "},
        {Fahrenheit, "", "", " degF ", " degC "},
        {Kelvin, "", "", " degK ", " degC "},
        {RankineKelvin, "", "", " degR ", " degK "},
        {Cell{8, 2}, "", "", "", ""},  // a Korean note under Most+USA
        {Cell{6, 10}, "1", "1.609344", " mph ", " km/hr "},
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(s.unitA);
        select(s.cell);
        EXPECT_EQ(w().txtAA.Text(), s.a);
        EXPECT_EQ(w().txtBB.Text(), s.b);
        EXPECT_EQ(w().lblAA.Caption(), s.unitA);
        EXPECT_EQ(w().lblBB.Caption(), s.unitB);
    }
}

TEST_F(ConversionWindow, ReselectingTheFootPairAfterAnotherShowsFootAgain)
{
    select(Foot);
    enter(w().txtAA, "3");
    EXPECT_EQ(w().lblAA.Caption(), " feet ");
    select(Inch);
    select(Foot);
    EXPECT_EQ(w().lblAA.Caption(), " foot ");
}

TEST_F(ConversionWindow, ClickingThePairAlreadyShownKeepsWhatWasTyped)
{
    select(Pound);
    enter(w().txtAA, "2");
    EXPECT_EQ(w().txtBB.Text(), "32.");
    select(Pound);
    EXPECT_EQ(w().txtAA.Text(), "2");
    EXPECT_EQ(w().txtBB.Text(), "32.");
    select(Cell{4, 4});  // kg=2.2046 lb: the same pair as lb=0.4536 kg
    select(Cell{2, 4});
    EXPECT_EQ(w().lblAA.Caption(), " lb=pound ");
    EXPECT_EQ(w().lblBB.Caption(), " kg ");
    const std::string typed = w().txtAA.Text();
    select(Cell{4, 4});
    EXPECT_EQ(w().txtAA.Text(), typed);
}

TEST_F(ConversionWindow, BeforeAnyPairTheBoxesHandTheFocusToTheGrid)
{
    d.click(w().txtAA);
    EXPECT_TRUE(w().Table.hasFocus());
    d.click(w().txtBB);
    EXPECT_TRUE(w().Table.hasFocus());
    EXPECT_EQ(w().txtAA.Text(), "click table ");
    EXPECT_EQ(w().txtBB.Text(), "& type-in");

    select(Cell{1, 1});  // a note that selects nothing empties the designed texts
    EXPECT_EQ(w().txtAA.Text(), "");
    EXPECT_EQ(w().txtBB.Text(), "");
    EXPECT_EQ(w().lblAA.Caption(), "");
    EXPECT_EQ(w().lblBB.Caption(), "");
    d.click(w().txtBB);
    EXPECT_TRUE(w().Table.hasFocus());

    select(Inch);
    enter(w().txtAA, "3");
    select(Cell{8, 1});  // nothing again, while a pair is shown
    EXPECT_EQ(w().txtAA.Text(), "");
    EXPECT_EQ(w().lblBB.Caption(), "");
    d.click(w().txtAA);
    EXPECT_TRUE(w().Table.hasFocus());
    EXPECT_EQ(d.messages().size(), 0u);
}

TEST_F(ConversionWindow, FocusOnABoxEmptiesBothAndMarksItBlue)
{
    select(Inch);
    d.click(w().txtBB);
    EXPECT_TRUE(w().txtBB.hasFocus());
    EXPECT_EQ(w().txtAA.Text(), "");
    EXPECT_EQ(w().txtBB.Text(), "");
    EXPECT_EQ(w().txtBB.ForeColor(), 0xFF0000u);
    d.keys(w(), "5");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().txtAA.Text(), "1.968504");
    EXPECT_EQ(w().txtBB.ForeColor(), ui::colors::Black);
    EXPECT_EQ(w().ValBB, 5);
    EXPECT_DOUBLE_EQ(w().ValAA, 5 / 2.54);
}

TEST_F(ConversionWindow, LettersShowTheMessageOnceAndReturnToTheEmptiedBox)
{
    select(Inch);
    for (bool intoA : {true, false}) {
        SCOPED_TRACE(intoA);
        enter(w().txtAA, "7");
        ui::TextBox& box = intoA ? w().txtAA : w().txtBB;
        d.dialogs.messages.clear();
        enter(box, "12abc");
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0], (ui::Message{NumbersOnly, "Vantorel", ui::MsgIcon::Exclamation, ui::MsgButtons::OK}));
        EXPECT_TRUE(box.hasFocus());
        EXPECT_EQ(w().txtAA.Text(), "");
        EXPECT_EQ(w().txtBB.Text(), "");
        EXPECT_EQ(w().ValAA, 7);  // no value changes
        EXPECT_DOUBLE_EQ(w().ValBB, 17.78);
    }
    // Leaving by a click on the grid refuses the same way.
    d.dialogs.messages.clear();
    d.type(w().txtBB, "x");
    select(Inch);
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(w().txtBB.hasFocus());
}

TEST_F(ConversionWindow, AResultBeyondTheDoublesRangeShowsNoNumber)
{
    select(Mile);
    enter(w().txtAA, "2");
    enter(w().txtAA, "1E308");
    EXPECT_EQ(w().txtBB.Text(), "");
    EXPECT_EQ(w().ValAA, 2);
    EXPECT_EQ(d.messages().size(), 0u);
    enter(w().txtAA, "1E300");
    EXPECT_EQ(w().txtBB.Text().substr(0, 6), "1,760,");
}

// A random user among the cells, the options and the boxes: the labels always name the
// pair the boxes convert with, a conversion always shows the value the pair's formula
// gives, and no message but the one for letters appears.
using ConversionRandomUser = testsupport::Seeded<ConversionWindow>;

TEST_P(ConversionRandomUser, KeepsLabelsBoxesAndValuesInAgreement)
{
    std::mt19937 random(GetParam());
    const char* const texts[] = {"",      "0",     "1",      "-40",   "212",    "37",     "1,000", "2.5",
                                 "abc",   "1E300", "1E308",  "-0.001", "123456.7", " 5 ",  "0.625", "1e-9",
                                 "99999", "-273.15", "12,345.678", "."};
    auto pick = [&](int n) { return testsupport::uniformInt(random, 0, n - 1); };
    for (int step = 0; step < testsupport::actions(3000); ++step) {
        SCOPED_TRACE(step);
        switch (pick(7)) {
        case 0:
        case 1:
            select(Cell{pick(12), pick(11)});
            break;
        case 2:
            d.click(w().optCoun[pick(2)]);
            break;
        case 3:
            if (pick(10) == 0)
                reopen();
            else
                d.click(w().txtAA);
            break;
        default: {
            const bool intoA = pick(2);
            ui::TextBox& box = intoA ? w().txtAA : w().txtBB;
            const char* typed = texts[pick(20)];
            d.dialogs.messages.clear();
            enter(box, typed);
            const int k = w().SelUnit;
            if (k == 0) {
                EXPECT_TRUE(w().Table.hasFocus());
                break;
            }
            const auto value = *typed ? numeric::CDbl(typed) : std::optional<double>(0);
            if (!value) {
                EXPECT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.messages()[0].text, NumbersOnly);
                break;
            }
            EXPECT_EQ(d.messages().size(), 0u);
            const double f = w().Factor[k];
            double expected = intoA ? *value * f : *value / f;
            if (k == 71)
                expected = intoA ? (*value - 32) / 9 * 5 : *value / 5 * 9 + 32;
            if (k == 72 || k == 73)
                expected = intoA ? *value - f : *value + f;
            std::string shown = (intoA ? w().txtBB : w().txtAA).Text();
            if (!std::isfinite(expected)) {
                EXPECT_EQ(shown, "");
                break;
            }
            std::erase(shown, ',');
            const double m = std::fabs(expected) * (1 + 1e-12);
            const int places = m > 100000 ? 0 : m > 1000 ? 2 : m > 10 ? 4 : 6;
            EXPECT_NEAR(*numeric::CDbl(shown), expected, 0.5 * std::pow(10.0, -places) + std::fabs(expected) * 1e-12)
                << typed << " pair " << k;
        }
        }
        // The labels name the pair the boxes convert with, or no pair at all.
        if (w().PrevUnit == 100) {
            EXPECT_EQ(w().SelUnit, 0);
            EXPECT_EQ(w().lblAA.Caption(), " unit A ");
        } else {
            EXPECT_EQ(w().SelUnit, w().PrevUnit);
            EXPECT_EQ(w().lblBB.Caption(), w().UnitBB[w().PrevUnit]);
            if (w().PrevUnit != 2) {
                EXPECT_EQ(w().lblAA.Caption(), w().UnitAA[w().PrevUnit]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConversionRandomUser, testsupport::seeds(), testsupport::seedName);
