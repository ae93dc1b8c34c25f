// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The data cells: the window's load, validation and formats, Count, Sum and Average as they
// are typed, the scrolling window of 20 cells, Enter and the arrow keys, and a random user.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "numeric/numeric.h"
#include "shell/placement.h"
#include "statistics_fixture.h"
#include "support/seeds.h"

using stattest::frmStatistics;
using stattest::StatisticsWindow;

namespace {

// Cells typed from cell 1 on, Enter after each → what the last typed cell shows, Count,
// Sum, Average and the messages.
struct CellRow {
    const char* name;
    std::vector<std::string> typed;
    const char* lastCell;
    const char* count;
    const char* sum;
    const char* average;
    std::vector<std::string> messages;
};

const CellRow cellRows[] = {
    {"ThreeBlanksBlankACell", {"5", "   "}, "", "1", "5", "5", {}},
    {"TwentyFourBlanksAreText", {std::string(24, ' ')}, "", "0", "0", "0", {stattest::NumberOnly}},
    {"SixIntegerDigits", {"123456"}, "123,456.", "1", "123456", "123456", {}},
    {"SevenIntegerDigits", {"1234567"}, "", "0", "0", "0", {stattest::TooLong}},
    {"SevenDigitsWithCommas", {"1,234,567"}, "", "0", "0", "0", {stattest::TooLong}},
    {"ExponentForm", {"1e5"}, "100,000.", "1", "100000", "100000", {}},
    {"WholeNumberKeepsItsPoint", {"5"}, "5.", "1", "5", "5", {}},
    {"CountSumAverage", {"1", "2", "2"}, "2.", "3", "5", "1.66666666666667", {}},
    {"NegativeOfEightCharacters", {"-1234567"}, "-1,234,567.", "1", "-1234567", "-1234567", {}},
    {"NineCharactersSmallValue", {"1.0000001"}, "", "0", "0", "0", {stattest::TooManyDecimals}},
    {"NineCharactersSixDecimals", {"1.000001", "12.000001"}, "", "1", "1.000001", "1.000001", {stattest::TooLong}},
    {"SixDecimalsCountedExactly", {"2.01", "4.1", "1.001"}, "1.001", "3", "7.111", "2.37033333333333", {}},
    {"SevenDecimals", {"0.1234567"}, "", "0", "0", "0", {stattest::TooManyDecimals}},
    {"Letters", {"abc"}, "", "0", "0", "0", {stattest::NumberOnly}},
    {"GroupingCommasAccepted", {"1,234.5"}, "1,234.5", "1", "1234.5", "1234.5", {}},
};

class Cells : public StatisticsWindow, public ::testing::WithParamInterface<CellRow> {};

}  // namespace

TEST_P(Cells, ShowCountSumAndAverage)
{
    const CellRow& row = GetParam();
    enter(row.typed);
    const int lastRow = static_cast<int>(row.typed.size());
    // A refused entry keeps the focus in its cell; an accepted one moved on.
    if (!row.messages.empty()) {
        EXPECT_EQ(focusedRow(), lastRow);
    }
    EXPECT_EQ(cell(lastRow).Text(), row.lastCell);
    EXPECT_EQ(shown(0), row.count);
    EXPECT_EQ(shown(1), row.sum);
    EXPECT_EQ(shown(2), row.average);
    EXPECT_EQ(d.messageTexts(), row.messages);
    for (const ui::Message& m : d.messages()) {
        EXPECT_EQ(m.title, "Vantorel");
        EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
    }
}

INSTANTIATE_TEST_SUITE_P(Statistics, Cells, ::testing::ValuesIn(cellRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsWindow, LoadsBelowTheLauncherClearedWithTheFocusInCellOne)
{
    EXPECT_EQ(w().Top(), shell::LauncherHeight(d.desktop) + 360);
    EXPECT_EQ(w().Caption(), "  Statistics in Normal Distribution    ");
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_EQ(w().DataFormat, "###,###,##0.######");
    EXPECT_EQ(w().CountFormat, "###,##0");
    EXPECT_EQ(w().PercentFormat, "##0.## %");
    EXPECT_EQ(w().ShortFormat, "#,##0.###");
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(label(r), std::to_string(r));
        EXPECT_EQ(cell(r).Text(), "");
    }
    EXPECT_EQ(w().fmData.Caption(), " Data  ");
    EXPECT_EQ(w().scrFive.Max(), 0);
}

TEST_F(StatisticsWindow, TheLaunchersButtonOpensTheWindow)
{
    testsupport::TestDesktop fresh;
    auto& launcher = testsupport::showLauncher(fresh, statistics::registerStatisticsWindows);
    fresh.click(launcher.cmdStatis);
    auto* opened = fresh.desktop.form<frmStatistics>(frmStatistics::Name);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Loaded());
    EXPECT_EQ(opened->Top(), launcher.Height() + 360);
}

TEST_F(StatisticsWindow, EveryButtonHasItsHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

TEST_F(StatisticsWindow, EnterInCellNineteenScrollsFiveOn)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 19; ++i)
        values.push_back(std::to_string(i * 10));
    enter(values);
    EXPECT_EQ(w().WindowOffset, 5);
    EXPECT_EQ(w().scrFive.Value(), 1);
    EXPECT_EQ(focusedRow(), 15);
    EXPECT_EQ(w().CurrentCell, 20);
    EXPECT_EQ(label(15), "20");
    EXPECT_EQ(cell(14).Text(), "190.");  // cell 19's value, stored once under data number 19
    EXPECT_EQ(w().CellText[19], "190.");
    EXPECT_EQ(w().CellText[20], "");
    EXPECT_EQ(shown(0), "19");
    EXPECT_EQ(w().Last(), 19);
    EXPECT_EQ(cell(20).BackColor(), ui::rgb(255, 255, 204));
    // The next value goes under data number 20.
    enter({"200"});
    EXPECT_EQ(w().CellText[20], "200.");
    EXPECT_EQ(shown(0), "20");
    EXPECT_EQ(shown(1), "2100");
}

TEST_F(StatisticsWindow, ArrowsWalkThroughTheDataBothWays)
{
    enter({"1", "2", "3"});
    for (int i = 0; i < 30; ++i)
        d.keyDown(w(), ui::keys::Down);
    EXPECT_EQ(w().CurrentCell, 34);
    EXPECT_EQ(w().WindowOffset, 15);
    EXPECT_EQ(focusedRow(), 19);
    for (int i = 0; i < 33; ++i)
        d.keyDown(w(), ui::keys::Up);
    EXPECT_EQ(w().CurrentCell, 1);
    EXPECT_EQ(w().WindowOffset, 0);
    EXPECT_EQ(focusedRow(), 1);
    // Up from cell 2 of a scrolled window reaches cell 1, which scrolls back five.
    d.scroll(w().scrFive, 2);
    d.focus(cell(2));
    d.keyDown(w(), ui::keys::Up);
    EXPECT_EQ(w().scrFive.Value(), 1);
    EXPECT_EQ(focusedRow(), 6);
    EXPECT_EQ(w().CurrentCell, 11);
    EXPECT_EQ(shown(0), "3");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(StatisticsWindow, AValueBeyondLastMakesItLastAndGrowsTheScrollRange)
{
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(std::to_string(i));
    enter(twelve);
    while (w().CurrentCell < 30)
        d.keyPress(w(), ui::keys::Return);
    d.type(cell(focusedRow()), "30");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().CellText[30], "30.");
    EXPECT_EQ(w().Last(), 30);
    EXPECT_EQ(aim(1).Text(), "30");
    EXPECT_EQ(shown(0), "13");
    EXPECT_EQ(shown(1), "108");
    EXPECT_GE(w().scrFive.Max(), 3);
}

TEST_F(StatisticsWindow, RetypingTheSameValueKeepsTheResults)
{
    enter({"4", "6"});
    calculate();
    ASSERT_EQ(shown(3), "1.");
    d.type(cell(1), "4", &w().cmdCalc);
    EXPECT_EQ(shown(3), "1.");
    EXPECT_EQ(shown(0), "2");
    d.type(cell(1), "5", &w().cmdCalc);
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(shown(1), "11");
}

TEST_F(StatisticsWindow, BlankingAValueCountsItOut)
{
    enter({"10", "20", "30"});
    d.type(cell(2), "", &w().cmdCalc);
    EXPECT_EQ(shown(0), "2");
    EXPECT_EQ(shown(1), "40");
    EXPECT_EQ(shown(2), "20");
    EXPECT_EQ(w().Last(), 3);
}

TEST_F(StatisticsWindow, BlankingTheOnlyValueShowsAverageZero)
{
    enter({"7"});
    d.type(cell(1), "", &w().cmdCalc);
    EXPECT_EQ(shown(0), "0");
    EXPECT_EQ(shown(1), "0");
    EXPECT_EQ(shown(2), "0");
}

TEST_F(StatisticsWindow, TabFromCellThirteenPassesTheHiddenCellToCalculate)
{
    enter({"1"});
    d.focus(cell(13));
    d.focus(cell(21));
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_EQ(w().CurrentRow, 0);
    EXPECT_EQ(shown(0), "1");
    EXPECT_EQ(w().CellText[13], "");
    // With no current row the arrows go nowhere.
    d.keyDown(w(), ui::keys::Down);
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
}

TEST_F(StatisticsWindow, ACellBeyondTwelveHundredIsRefused)
{
    d.type(aim(1), "1200", &w().cmdCalc);
    d.focus(w().scrFive);
    d.scroll(w().scrFive, w().scrFive.Max());
    ASSERT_EQ(w().WindowOffset, 1185);
    d.focus(cell(16));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{stattest::TooMany});
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_EQ(w().WindowOffset, 1185);
    for (int n = 1201; n < statistics::ArraySize; ++n)
        EXPECT_EQ(w().CellText[n], "");
    // Data number 1,200 itself takes a value.
    d.type(cell(15), "9", &w().cmdCalc);
    EXPECT_EQ(w().CellText[1200], "9.");
    EXPECT_EQ(w().Last(), 1200);
}

TEST_F(StatisticsWindow, ReopeningShowsTheDataAndTheResultsAgain)
{
    enter({"2", "4", "", "6"});
    d.type(aim(2), "3", &w().cmdCalc);
    d.scroll(w().scrFive, 0);
    d.click(w().cmdExit);
    EXPECT_FALSE(w().Loaded());
    d.desktop.show(frmStatistics::Name);
    EXPECT_EQ(shown(0), "3");
    EXPECT_EQ(shown(1), "12");
    EXPECT_EQ(shown(2), "4");
    EXPECT_EQ(aim(1).Text(), "4");
    EXPECT_EQ(aim(2).Text(), "3.");
    EXPECT_EQ(shown(3), "1.632993");
    EXPECT_EQ(shown(4), "1");
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_FALSE(w().SortedView);
    EXPECT_EQ(w().fmData.Caption(), "Data");
    EXPECT_EQ(cell(1).Text(), "2.");
    EXPECT_EQ(cell(3).Text(), "");
    EXPECT_EQ(cell(4).Text(), "6.");
    EXPECT_EQ(label(4), "4");
}

TEST_F(StatisticsWindow, ReopeningAfterScrollingStartsAtDataNumberOne)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 40; ++i)
        values.push_back(std::to_string(i));
    enter(values);
    ASSERT_GT(w().WindowOffset, 0);
    d.click(w().cmdExit);
    d.desktop.show(frmStatistics::Name);
    EXPECT_EQ(w().WindowOffset, 0);
    EXPECT_EQ(w().CurrentCell, 1);
    EXPECT_EQ(cell(1).Text(), "1.");
    EXPECT_EQ(label(20), "20");
    // The whole range is there to scroll through again.
    EXPECT_GE(w().scrFive.Max(), 5);
}

TEST_F(StatisticsWindow, AZeroLimitShowsAfterReopening)
{
    enter({"-1", "1"});
    d.type(aim(2), "0", &w().cmdCalc);
    calculate();
    EXPECT_EQ(shown(4), "1");
    d.click(w().cmdExit);
    d.desktop.show(frmStatistics::Name);
    EXPECT_EQ(aim(2).Text(), "0.");
    EXPECT_EQ(shown(4), "1");
    EXPECT_EQ(shown(6), "50. %");
}

namespace {

// What must hold after every user action, whatever it was.
void checkInvariants(frmStatistics& w, const std::string& step)
{
    SCOPED_TRACE(step);
    int count = 0, lastFilled = 0;
    double sum = 0;
    for (int n = 1; n < statistics::ArraySize; ++n) {
        if (!w.CellText[n].empty()) {
            ++count;
            lastFilled = n;
            ASSERT_LE(n, statistics::MaxData);
            EXPECT_EQ(w.CellText[n], numeric::Format(w.CellValue[n], "###,###,##0.######"));
        } else {
            EXPECT_EQ(w.CellValue[n], 0);
        }
        sum += w.CellValue[n];
    }
    EXPECT_EQ(w.DataCount, count);
    EXPECT_GE(w.Last(), lastFilled);
    EXPECT_LE(w.Last(), statistics::MaxData);
    EXPECT_NEAR(w.DataSum, sum, 1e-6 * (1 + std::fabs(sum)));
    EXPECT_EQ(w.WindowOffset, w.scrFive.Value() * 5);
    if (count == 0) {
        // Empty, or 0 as the cells or Delete 1 write it: no average of data gone.
        const std::string average = w.lblDDD[2].Caption();
        EXPECT_TRUE(average.empty() || average == "0" || average == "0.") << average;
    }
    for (int r = 1; r <= 20 && !w.SortedView; ++r) {
        if (w.ActiveControl() != &w.txtBBB[static_cast<size_t>(r)]) {
            EXPECT_EQ(w.txtBBB[static_cast<size_t>(r)].Text(), w.CellText[w.WindowOffset + r]) << "row " << r;
        }
    }
}

// The graph, while shown, shows the cells' values: their average and three population
// deviations each side, to the places its captions show.
void checkGraph(frmStatistics& w)
{
    long double sum = 0, squares = 0;
    int count = 0;
    for (int n = 1; n < statistics::ArraySize; ++n)
        if (!w.CellText[n].empty()) {
            sum += w.CellValue[n];
            ++count;
        }
    ASSERT_GT(count, 1);
    const long double mean = sum / count;
    for (int n = 1; n < statistics::ArraySize; ++n)
        if (!w.CellText[n].empty())
            squares += (w.CellValue[n] - mean) * (w.CellValue[n] - mean);
    const long double deviation = std::sqrt(squares / count);
    const struct {
        const ui::Label& label;
        long double value;
        double places;
    } shown[] = {{w.lblAvg[1], mean, 6}, {w.lblN3d[2], mean - 3 * deviation, 3}, {w.lblP3d[2], mean + 3 * deviation, 3}};
    for (const auto& c : shown) {
        const std::optional<double> v = numeric::CDbl(c.label.Caption());
        ASSERT_TRUE(v.has_value()) << c.label.Caption();
        EXPECT_NEAR(*v, static_cast<double>(c.value), 0.5 * std::pow(10.0, -c.places) + 1e-9 * std::fabs(c.value))
            << c.label.name();
    }
}

}  // namespace

using StatisticsRandomUser = testsupport::Seeded<StatisticsWindow>;

TEST_P(StatisticsRandomUser, KeepsTheDataConsistent)
{
    std::mt19937 rng(GetParam());
    const std::vector<std::string> texts = {"5",   "-3",     "0",    "2.5",  "123456", "1234567", "1e5", "",
                                            "   ", "abc",    "0.1234567",   "7.25", "-9999999",  "1,000",  "3"};
    const std::set<std::string> allowed = {stattest::NumberOnly, stattest::TooManyDecimals, stattest::TooLong,
                                           stattest::TooMany, " Must be Integer ", " Must be Integer >= Count, 0-1200 ",
                                           " There are more data beyond this number. ", " Delete All Data ??? ",
                                           " Graph is not available. ", " Thanks for using Vantorel. ", " Print out ??? "};
    int graphs = 0;
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < testsupport::actions(3000); ++step) {
        std::string what;
        // The graph covers the window: only its own keys are in reach.
        if (w().PicGraph.Visible()) {
            what = "graph's keys";
            d.dialogs.answers.push_back(pick(2) ? ui::MsgResult::Yes : ui::MsgResult::No);
            const int key = pick(4);
            if (key < 2)
                d.keyPress(w(), key ? ui::keys::Return : ui::keys::Space);
            else
                d.click(key == 2 ? w().cmdReturn : w().cmdPrint2);
            d.dialogs.answers.clear();
        } else switch (pick(13)) {
        case 0: {
            const int row = 1 + pick(20);
            what = "click row " + std::to_string(row);
            d.focus(cell(row));
            break;
        }
        case 1:
        case 2: {
            // Typing goes to the cell that has the focus.
            what = "type";
            if (auto* box = dynamic_cast<ui::TextBox*>(w().ActiveControl()))
                d.type(*box, texts[static_cast<size_t>(pick(static_cast<int>(texts.size())))]);
            break;
        }
        case 3:
            // In a cell: on a focused button Enter would press that button.
            what = "Enter";
            if (dynamic_cast<ui::TextBox*>(w().ActiveControl()))
                d.keyPress(w(), ui::keys::Return);
            break;
        case 4:
            what = "arrow";
            d.keyDown(w(), pick(2) ? ui::keys::Up : ui::keys::Down);
            break;
        case 5:
            what = "scroll";
            d.scroll(w().scrFive, pick(w().scrFive.Max() + 1));
            break;
        case 6:
            what = "sort or data";
            d.click(pick(2) ? static_cast<ui::Control&>(w().cmdSort) : w().cmdOrder);
            break;
        case 7: {
            const int n = 1 + pick(3);
            what = "box " + std::to_string(n);
            const char* boxTexts[] = {"", "10", "45", "12.5", "1201", "-2", "0", "abc"};
            d.type(aim(n), boxTexts[pick(8)], &w().cmdCalc);
            break;
        }
        case 8:
            what = "calculate";
            calculate();
            break;
        case 9:
            what = "graph";
            d.click(w().cmdGraph);
            graphs += w().PicGraph.Visible();
            break;
        case 10:
            what = "insert";
            d.click(w().cmdInsert);
            break;
        case 11:
            what = "delete 1";
            d.click(w().cmdOne);
            break;
        case 12:
            what = "delete all";
            // Rarely yes, so that the data grow.
            d.dialogs.answers.push_back(pick(8) == 0 ? ui::MsgResult::Yes : ui::MsgResult::No);
            d.click(w().cmdDel);
            d.dialogs.answers.clear();
            break;
        default:
            what = "scroll bar focus";
            d.focus(w().scrFive);
            break;
        }
        checkInvariants(w(), "step " + std::to_string(step) + ": " + what);
        if (w().PicGraph.Visible())
            checkGraph(w());
        if (HasFailure())
            return;
    }
    EXPECT_GT(graphs, 0);
    for (const std::string& m : d.messageTexts())
        EXPECT_EQ(allowed.count(m), 1u) << m;
}

INSTANTIATE_TEST_SUITE_P(Seeds, StatisticsRandomUser, testsupport::seeds(), testsupport::seedName);

TEST_F(StatisticsWindow, PassingThroughAStoredValueOfMoreThanEightCharactersKeepsIt)
{
    enter({"-123456", "123456.5"});
    ASSERT_EQ(cell(1).Text(), "-123,456.");
    ASSERT_EQ(cell(2).Text(), "123,456.5");
    d.focus(cell(1));
    d.focus(cell(2));
    d.focus(w().cmdCalc);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(w().CellText[1], "-123,456.");
    EXPECT_EQ(w().CellText[2], "123,456.5");
    EXPECT_EQ(shown(0), "2");
}

TEST_F(StatisticsWindow, ACellRefusedAsTheWindowMovesTakesTheDatumItShows)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 25; ++i)
        values.push_back(std::to_string(i));
    enter(values);
    d.scroll(w().scrFive, 0);
    d.type(cell(7), "abc");
    // The bar's click leaves the cell, which refuses and keeps the focus: the window stays.
    d.scroll(w().scrFive, 1);
    ASSERT_EQ(d.messageTexts(), std::vector<std::string>{stattest::NumberOnly});
    ASSERT_EQ(w().ActiveControl(), &cell(7));
    EXPECT_EQ(w().scrFive.Value(), 0);
    EXPECT_EQ(cell(7).Text(), "7.");
    d.type(cell(7), "99");
    d.scroll(w().scrFive, 1);  // accepted now: the window moves
    ASSERT_EQ(w().scrFive.Value(), 1);
    EXPECT_EQ(cell(7).Text(), "12.");
    d.focus(w().cmdCalc);
    EXPECT_EQ(w().CellText[7], "99.");
    EXPECT_EQ(w().CellText[12], "12.");
    EXPECT_EQ(shown(0), "25");
}

TEST_F(StatisticsWindow, DeleteAllAfterARefusedEntryLeavesCountZero)
{
    enter({"5", "6"});
    d.type(cell(2), "0.1234567");
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdDel);  // refused: the emptied cell keeps the focus and Delete All waits
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{stattest::TooManyDecimals}));
    d.click(w().cmdDel);
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{stattest::TooManyDecimals, " Delete All Data ??? "}));
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_EQ(w().DataCount, 0);
    d.type(cell(1), "4", &w().cmdCalc);
    EXPECT_EQ(shown(0), "1");
    EXPECT_EQ(w().CellText[0], "");
}
