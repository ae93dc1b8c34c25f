// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window, its reference grid, the Countries choice and the pair a click on each cell selects.
#include <map>
#include <vector>

#include "units_fixture.h"

using namespace unittest;

namespace {

constexpr ui::Color Ground = 0xFFFFC0, CellBack = 0xFFFF80, KoreaBack = 0xFFFFEE;

// The twelve cells of the Korean notes, as (row, column).
const std::vector<Cell> KoreaCells = {{10, 1}, {11, 1}, {6, 2}, {8, 2},  {9, 2},  {10, 2},
                                      {11, 2}, {10, 3}, {11, 3}, {9, 4}, {10, 4}, {11, 4}};

// The cells that select each pair (0: nothing), swept by clicks.
std::map<int, std::vector<std::pair<int, int>>> selections(frmConver& w, testsupport::TestDesktop& d)
{
    std::map<int, std::vector<std::pair<int, int>>> found;
    for (int row = 0; row < w.Table.Rows(); ++row)
        for (int col = 0; col < w.Table.Cols(); ++col) {
            d.clickCell(w.Table, row, col);
            found[w.SelUnit].emplace_back(row, col);
        }
    return found;
}

}  // namespace

TEST_F(ConversionWindow, OpensBelowTheLauncherWithItsDesignedTexts)
{
    const ui::Form& launcher = *d.desktop.existing(window::frmMain);
    EXPECT_EQ(w().Top(), launcher.Height() + 360);
    EXPECT_EQ(w().Caption(), "  Unit   Conversion  ");
    EXPECT_EQ(w().txtAA.Text(), "click table ");
    EXPECT_EQ(w().txtBB.Text(), "& type-in");
    EXPECT_EQ(w().lblAA.Caption(), " unit A ");
    EXPECT_EQ(w().lblBB.Caption(), " unit B ");
    EXPECT_TRUE(w().optCoun[0].Value());
    EXPECT_TRUE(w().Table.hasFocus());
    EXPECT_EQ(w().Fmt6, "#,##0.######");
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

TEST_F(ConversionWindow, TheGridHoldsItsHeadersNotesFontsAndWidths)
{
    const ui::Grid& g = w().Table;
    const char* headers[11] = {"",       "DISTANCE", "AREA",      "VOLUME",      "WEIGHT,MASS", "WATER",
                               "ENERGY,WORK", "POWER ", "PRESSURE ", "TEMPERATURE", "OTHERS"};
    for (int col = 0; col <= 10; ++col)
        EXPECT_EQ(g.TextMatrix(0, col), headers[col]) << col;
    const int widths[11] = {100, 2200, 2040, 2200, 2040, 2700, 2100, 2040, 2100, 2040, 2280};
    for (int col = 0; col <= 10; ++col)
        EXPECT_EQ(g.ColWidth(col), widths[col]) << col;
    EXPECT_EQ(g.RowHeight(0), 500);
    const struct {
        int row, col;
        const char* text;
        double size;
        ui::Alignment alignment;
    } notes[] = {
        {1, 1, "ft=12 in ,   yd=3 ft", 12, ui::Alignment::Left},
        {2, 3, "61024 cu.in=1 M3    ", 12, g.alignment()},
        {6, 1, "       = 1.609 km", 12, g.alignment()},
        {9, 1, "cm= 1 x 10^8 Angstrom", 10, g.alignment()},
        {11, 5, "   vaporization = 540 cal/gram", 10, ui::Alignment::Left},
        {2, 9, "degC=(F-32) x 5/9", 10, ui::Alignment::Left},
        {8, 10, " = 331.6 m/s = 1194 km/h ", 10, ui::Alignment::Left},
        {11, 10, "lb/ft3 = 16.018 kg/m3", 10, ui::Alignment::Left},
        {7, 8, "   =14.7 Psi", 12, g.alignment()},
        {3, 9, "", 12, g.alignment()},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(g.TextMatrix(n.row, n.col), n.text);
        EXPECT_EQ(g.cell(n.row, n.col).fontSize.value_or(g.font().Size), n.size);
        EXPECT_EQ(g.cell(n.row, n.col).alignment.value_or(g.alignment()), n.alignment);
    }
    int small = 0, left = 0, written = 0;
    for (int row = 0; row <= 11; ++row) {
        EXPECT_EQ(g.TextMatrix(row, 0), "") << row;
        for (int col = 1; col <= 10; ++col) {
            small += g.cell(row, col).fontSize.has_value();
            left += g.cell(row, col).alignment == ui::Alignment::Left;
            written += row > 0 && !g.TextMatrix(row, col).empty();
        }
    }
    EXPECT_EQ(small, 21);
    EXPECT_EQ(left, 16);
    EXPECT_EQ(written, 83);
    EXPECT_EQ(g.Row(), 11);
    EXPECT_EQ(g.Col(), 10);
}

TEST_F(ConversionWindow, KoreaShowsItsTwelveNotesAndMostUsaEmptiesThemInTheWindowsGround)
{
    korea();
    ui::Grid& g = w().Table;
    EXPECT_EQ(g.TextMatrix(11, 1), "         chi=3.03 cm");
    EXPECT_EQ(g.TextMatrix(10, 2), "     = abt  36 sq.ft");
    EXPECT_EQ(g.TextMatrix(10, 3), "doe=1.8 Liter");
    int small = 0;
    for (Cell c : KoreaCells) {
        EXPECT_NE(g.TextMatrix(c.row, c.col), "") << c.row << "," << c.col;
        EXPECT_EQ(g.cell(c.row, c.col).backColor, KoreaBack);
        small += g.cell(c.row, c.col).fontSize == 10.0;
    }
    EXPECT_EQ(small, 4);
    EXPECT_EQ(g.Row(), 11);
    EXPECT_EQ(g.Col(), 4);

    std::vector<ui::Grid::Cell> before;
    for (Cell c : KoreaCells)
        before.push_back(g.cell(c.row, c.col));
    korea();
    for (size_t i = 0; i < KoreaCells.size(); ++i)
        EXPECT_EQ(g.cell(KoreaCells[i].row, KoreaCells[i].col), before[i]);

    mostUsa();
    for (Cell c : KoreaCells) {
        EXPECT_EQ(g.TextMatrix(c.row, c.col), "");
        EXPECT_EQ(g.cell(c.row, c.col).backColor, Ground);
    }
    EXPECT_FALSE(g.cell(10, 5).backColor.has_value());  // never touched: the grid's own
    EXPECT_EQ(g.BackColor(), CellBack);
    EXPECT_EQ(g.cell(11, 2).fontSize, 10.0);  // the font stays
    EXPECT_EQ(g.Row(), 11);
    EXPECT_EQ(g.Col(), 4);
}

TEST_F(ConversionWindow, EachNoteSelectsItsPairAndKoreanNotesOnlyUnderKorea)
{
    auto usa = selections(w(), d);
    korea();
    auto all = selections(w(), d);

    size_t usaCells = 0, allCells = 0;
    for (const auto& [pair, cells] : usa)
        usaCells += pair ? cells.size() : 0;
    for (const auto& [pair, cells] : all)
        allCells += pair ? cells.size() : 0;
    EXPECT_EQ(usaCells, 59u);
    EXPECT_EQ(allCells, 66u);
    EXPECT_EQ(all.size() - 1, 63u);  // every pair of the table, and 0
    EXPECT_EQ(usa.size() - 1, 56u);
    for (const auto& [pair, cells] : all) {
        if (pair == 0)
            continue;
        SCOPED_TRACE(pair);
        EXPECT_NE(w().UnitAA[pair], "");
        // The tens follow the category column; the water column has the one pair 39.
        const int column = pair < 39 ? pair / 10 + 1 : pair == 39 ? 5 : pair / 10 + 2;
        for (auto [row, col] : cells)
            EXPECT_EQ(col, column) << row;
    }
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(all[32], (Cells{{2, 4}, {4, 4}}));
    EXPECT_EQ(all[71], (Cells{{1, 9}, {2, 9}, {4, 9}}));
    EXPECT_EQ(all[39], (Cells{{4, 5}}));
    EXPECT_EQ(all[29], (Cells{{10, 3}}));
    EXPECT_EQ(usa.count(29), 0u);
    for (const Cell c : {Mal, Cell{9, 2}, Cell{9, 4}, Cell{10, 4}, Cell{11, 4}, ShortTon, Cell{0, 1}, Cell{1, 0}}) {
        select(c);
        EXPECT_EQ(w().SelUnit, 0) << c.row << "," << c.col;
    }
}

TEST_F(ConversionWindow, AKoreanPairStaysShownAndConvertingAfterMostUsaUntilItsEmptyCellIsClicked)
{
    korea();
    select(Doe);
    EXPECT_EQ(w().lblAA.Caption(), " doe ");
    EXPECT_EQ(w().txtBB.Text(), "1.8");
    mostUsa();
    EXPECT_EQ(w().Table.TextMatrix(Doe.row, Doe.col), "");
    EXPECT_EQ(w().lblAA.Caption(), " doe ");
    enter(w().txtAA, "10");
    EXPECT_EQ(w().txtBB.Text(), "18.");
    select(Doe);
    EXPECT_EQ(w().SelUnit, 0);
    EXPECT_EQ(w().lblAA.Caption(), "");
    EXPECT_EQ(w().txtAA.Text(), "");
    EXPECT_EQ(w().txtBB.Text(), "");
}

TEST_F(ConversionWindow, ExitClosesAndReopeningStartsFromTheDesignWithNoPairToConvert)
{
    korea();
    select(Doe);
    reopen();
    EXPECT_TRUE(w().optCoun[0].Value());
    EXPECT_EQ(w().Table.TextMatrix(Doe.row, Doe.col), "");
    EXPECT_FALSE(w().Table.cell(Doe.row, Doe.col).backColor.has_value());
    EXPECT_EQ(w().lblAA.Caption(), " unit A ");
    EXPECT_EQ(w().txtAA.Text(), "click table ");
    EXPECT_EQ(w().Top(), d.desktop.existing(window::frmMain)->Height() + 360);
    // The labels name no pair, so the boxes take no input.
    d.click(w().txtAA);
    EXPECT_TRUE(w().Table.hasFocus());
    EXPECT_EQ(w().txtAA.Text(), "click table ");
    // The pair shown before the close shows afresh.
    select(Inch);
    EXPECT_EQ(w().lblAA.Caption(), " inch ");
    EXPECT_EQ(w().txtBB.Text(), "2.54");
}

TEST_F(ConversionWindow, MovingTheLauncherLaterDoesNotMoveTheWindow)
{
    const int top = w().Top();
    d.desktop.existing(window::frmMain)->setTop(5000);
    EXPECT_EQ(w().Top(), top);
}

// The grid from the keyboard: the arrows move its current cell, Enter or Space on it chooses
// the cell's pair as a click does.
TEST_F(ConversionWindow, EnterOrSpaceOnTheGridsCurrentCellChoosesItsPairAsAClick)
{
    ASSERT_TRUE(w().Table.hasFocus());
    struct Case {
        std::vector<int> moves;
        int key;  // Enter or Space
        const char* a;
        const char* b;
        const char* bValue;
    };
    const Case cases[] = {
        // From wherever the load left the current cell: Home and Up to row 1 of column 1.
        {{ui::keys::Home, ui::keys::Up, ui::keys::Up, ui::keys::Up, ui::keys::Up, ui::keys::Up, ui::keys::Up,
          ui::keys::Up, ui::keys::Up, ui::keys::Up, ui::keys::Up, ui::keys::Down, ui::keys::Down},
         ui::keys::Return, " foot ", " cm ", "30.48"},
        {{ui::keys::Up}, ui::keys::Space, " inch ", " cm ", "2.54"},
        {{ui::keys::Right, ui::keys::Right, ui::keys::Right, ui::keys::Up}, ui::keys::Return, " lb=pound ", " oz ", "16."},
    };
    for (const Case& c : cases) {
        for (int key : c.moves)
            d.keyDown(w(), key);
        d.keyPress(w(), c.key);
        EXPECT_EQ(w().lblAA.Caption(), c.a);
        EXPECT_EQ(w().lblBB.Caption(), c.b);
        EXPECT_EQ(w().txtAA.Text(), "1");
        EXPECT_EQ(w().txtBB.Text(), c.bValue);
        EXPECT_TRUE(w().Table.hasFocus());
    }
    EXPECT_TRUE(d.messages().empty());
}

// Tab into a box passes through it: the pair's values stay until the user types, and with
// no pair chosen the box keeps the focus, so that Tab goes on to Exit.
TEST_F(ConversionWindow, TabPassesThroughTheBoxesToExitWithOrWithoutAPair)
{
    for (const bool paired : {false, true}) {
        SCOPED_TRACE(paired ? "a pair chosen" : "no pair");
        if (paired)
            select(Foot);
        const std::string a = w().txtAA.Text(), b = w().txtBB.Text();
        std::vector<std::string> reached;
        w().Table.SetFocus();
        for (int i = 0; i < 12 && w().ActiveControl() != &w().cmdExit; ++i) {
            ui::input::tab(w());
            reached.push_back(w().ActiveControl()->name());
        }
        EXPECT_EQ(w().ActiveControl(), &w().cmdExit);
        ASSERT_GE(reached.size(), 2u);
        EXPECT_EQ(reached[0], "txtAA");
        EXPECT_EQ(reached[1], "txtBB");
        ui::input::tab(w());
        EXPECT_EQ(w().ActiveControl(), &w().Table);
        EXPECT_EQ(w().txtAA.Text(), a);
        EXPECT_EQ(w().txtBB.Text(), b);
    }
    // Typing into a box Tab reached converts as after a click.
    ui::input::tab(w());
    d.keys(w(), "12");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().txtBB.Text(), "365.76");
    EXPECT_TRUE(d.messages().empty());
}


// A screen reader hears the figure the other box took, with its unit, and nothing of what was typed.
TEST_F(ConversionWindow, TheConvertedFigureIsToldWithItsUnit)
{
    select(Cell{2, 4});  // lb = 0.4536 kg
    d.shownNow.announced.clear();
    enter(w().txtAA, "10");
    ASSERT_EQ(d.announcements().size(), 1u) << testing::PrintToString(d.announcements());
    const std::string& told = d.announcements()[0];
    EXPECT_EQ(told.substr(told.rfind(' ') + 1), "kg") << told;
    EXPECT_NEAR(std::stod(told.substr(0, told.find(' '))), 10 * 0.45359237, 5e-5) << told;  // the pound's definition
}

