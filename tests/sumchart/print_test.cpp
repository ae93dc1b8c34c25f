// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's printout through the recording printer: which lines and tab columns hold
// what, the fonts and colours, the symbol, the product name and the logo. The page is
// measured in a type where a blank, a comma, a point and a minus are half as wide as a digit,
// as in the printer's proportional type, so that the leading blanks line up the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "numeric/numeric.h"
#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/print_pages.h"
#include "support/test_desktop.h"
#include "sumchart_fixture.h"

using namespace sumtest;
using testsupport::PrintedText;

namespace {

// Digits and letters size x 10 twips wide, the narrow marks size x 5; a line size x 24
// twips high, a tab column size x 10 wide.
class ProportionalType : public ui::TextMetrics {
public:
    double textWidth(const std::string& text, const ui::Font& font) const override
    {
        double units = 0;
        for (char c : text)
            units += (c == ' ' || c == ',' || c == '.' || c == '-') ? 5 : 10;
        return units * font.Size;
    }
    double textHeight(const ui::Font& font) const override { return font.Size * 24; }
    double averageCharWidth(const ui::Font& font) const override { return font.Size * 10; }
};

// A user's desktop printing in that type.
struct PrintingDesktop {
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    ProportionalType type;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, type}};
};

// A printed text by its line (counted from 0 at the top) and its tab column.
struct Item {
    int line;
    int column;
    std::string text;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os)
{
    *os << "line " << item.line << " tab " << item.column << " \"" << item.text << "\"";
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first);
}

// The chart on that desktop, driven as a user drives it, with readers of its page.
class PrintingChart {
public:
    PrintingChart()
    {
        sumchart::registerSumChartWindows(p.desktop);
        p.desktop.show(KavoSum::Name);
    }

    KavoSum& w() { return *p.desktop.form<KavoSum>(KavoSum::Name); }
    void enter(const Typed& typed)
    {
        for (const auto& [i, text] : typed) {
            ui::input::type(w().txtAAA[static_cast<size_t>(i)], text);
            ui::input::click(w().cmdCalc);
        }
    }
    void click(ui::Control& c) { ui::input::click(c); }
    void sign(Sign k) { click(w().optSign[k]); }

    // Print answered Yes: the one page printed.
    const ui::Page& print()
    {
        p.dialogs.answers.push_back(ui::MsgResult::Yes);
        click(w().cmdPrint);
        EXPECT_EQ(p.printDevice.documents.size(), 1u);
        EXPECT_EQ(p.printDevice.documents.at(0).pages.size(), 1u);
        return p.printDevice.documents.at(0).pages.at(0);
    }

    // A text with the place its line's tab put it: the blanks that right-align a value start
    // at the tab, the value follows them.
    struct Placed {
        PrintedText text;
        double tabX;
        bool symbol;  // after the 99 blanks of the relation's symbol
    };
    static std::vector<Placed> placed(const ui::Page& page)
    {
        std::vector<Placed> out;
        std::optional<PrintedText> blanks;
        for (const PrintedText& t : testsupport::texts(page)) {
            if (!t.text.empty() && trimmed(t.text).empty()) {
                blanks = t;
                continue;
            }
            const bool follows = blanks && blanks->y == t.y;
            out.push_back({t, follows ? blanks->x : t.x, follows && blanks->text.size() == 99});
            blanks.reset();
        }
        return out;
    }

    // The chart's texts of one size by line and tab column, the mode's symbol apart.
    static std::vector<Item> items(const ui::Page& page, double size)
    {
        std::vector<Item> out;
        for (const Placed& p : placed(page))
            if (p.text.size == size && !p.symbol)
                out.push_back({static_cast<int>(std::lround(p.text.y / (size * 24))),
                               static_cast<int>(std::lround(p.tabX / (size * 10))) + 1, trimmed(p.text.text)});
        return out;
    }

    // Where the point of a number falls: the blanks printed before it place it.
    double pointAt(const PrintedText& t) const
    {
        const auto point = t.text.find('.');
        return t.x + p.type.textWidth(t.text.substr(0, point + 1), ui::Font{"", t.size});
    }

    // In every tab column of numbers, the points stand one under the other.
    void expectPointsLineUp(const ui::Page& page)
    {
        std::map<double, std::optional<double>> columns;  // the tab's place -> its point
        for (const Placed& placedText : placed(page)) {
            const PrintedText& t = placedText.text;
            if (t.size == 8 || t.text.find('.') == std::string::npos || t.text.find(':') != std::string::npos)
                continue;
            auto& point = columns[placedText.tabX];
            if (!point)
                point = pointAt(t);
            EXPECT_DOUBLE_EQ(pointAt(t), *point) << '"' << t.text << '"';
        }
        EXPECT_GE(columns.size(), 1u);
    }

    PrintingDesktop p;
};

class ChartPrintout : public PrintingChart, public ::testing::Test {};

// The product name at its place in 8-point black type, the logo drawn after it.
void expectNameAndLogo(const ui::Page& page)
{
    const auto all = testsupport::texts(page);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), (PrintedText{9000, 13000, "Vantorel", 8, ui::colors::Black}));
    const auto drawn = testsupport::figures(page);
    ASSERT_FALSE(drawn.empty());
    for (const auto& f : drawn) {
        EXPECT_EQ(f.textsBefore, all.size());
        EXPECT_GE(f.x, 9800 - 1);
        EXPECT_LE(f.x, 9800 + 321);
        EXPECT_GE(f.y, 12900 - 1);
        EXPECT_LE(f.y, 12900 + 400);
    }
}

// The relation's symbol in 10-point type after 99 blanks on its line, the last before the
// product name.
void expectSymbol(const ui::Page& page, int line, const std::string& symbol)
{
    const auto all = testsupport::texts(page);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], (PrintedText{0, line * 240.0, std::string(99, ' '), 10}));
    EXPECT_EQ(all[all.size() - 2], (PrintedText{99 * 50, line * 240.0, symbol, 10}));
}

// Values left in a hidden third column: their rows print with an empty first column.
TEST_F(ChartPrintout, HiddenThirdColumnValuesPrintTheirRowsEmpty)
{
    sign(ABCFull);
    enter({{26, "4"}});
    sign(No);
    const ui::Page& page = print();
    const std::vector<Item> expected = {{10, 3, "1"}, {10, 6, "0."}, {12, 3, "2"}, {12, 6, "0."},
                                        {24, 1, "T"}, {24, 6, "0."}};
    EXPECT_EQ(items(page, 12), expected);
    // An empty cell's 0 after its 48 blanks.
    EXPECT_EQ(testsupport::texts(page)[1].text, std::string(48, ' '));
    EXPECT_EQ(testsupport::texts(page)[2].text, "0.");
    expectNameAndLogo(page);
    EXPECT_EQ(w().LogoX, 9800);
    EXPECT_EQ(w().LogoY, 12900);
}

TEST_F(ChartPrintout, OneColumnPrintsEveryRowUpToTheLastFilled)
{
    enter({{1, "5"}, {3, "1,234.5"}});
    const ui::Page& page = print();
    const std::vector<Item> expected = {
        {10, 3, "1"},  {10, 6, "5.00"}, {12, 3, "2"},  {12, 6, "0.00"}, {14, 3, "3"}, {14, 6, "1,234.50"},
        {25, 1, "T"},  {25, 6, "1,239.50"},
    };
    EXPECT_EQ(items(page, 12), expected);
    expectPointsLineUp(page);
    expectNameAndLogo(page);
}

TEST_F(ChartPrintout, TwoColumnsInTotalPrintTheGrandTotal)
{
    enter({{1, "100"}, {13, "150"}, {2, "-7"}, {23, "12345678"}});
    const ui::Page& page = print();
    std::vector<Item> expected = {{10, 3, "1"}, {10, 6, "100."}, {10, 42, "150."}, {12, 3, "2"}, {12, 6, "-7."}};
    for (int r = 3; r <= 9; ++r)  // rows with no value keep their number
        expected.push_back({8 + 2 * r, 3, std::to_string(r)});
    const std::vector<Item> rest = {{28, 2, "10"}, {30, 2, "11"}, {30, 42, "12,345,678."},
                                    {33, 1, "T"},  {33, 6, "93."}, {33, 42, "12,345,828."},
                                    {36, 25, "Grand Total :"}, {36, 42, "12,345,921."}};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(items(page, 12), expected);
    expectPointsLineUp(page);
    for (const PrintedText& t : testsupport::texts(page))
        EXPECT_EQ(t.color, ui::colors::Black) << t.text;
    expectNameAndLogo(page);
}

TEST_F(ChartPrintout, ANegativeBalancePrintsInRed)
{
    enter({{1, "100"}, {13, "150"}});
    click(w().optBal);
    const ui::Page& page = print();
    const auto all = testsupport::texts(page);
    const auto caption = std::find_if(all.begin(), all.end(), [](const PrintedText& t) {
        return t.text == "    Balance  :";
    });
    ASSERT_NE(caption, all.end());
    ASSERT_GE(all.end() - caption, 4);
    EXPECT_EQ(caption[1].text, std::string(static_cast<size_t>(w().PrintPad[59]), ' '));
    EXPECT_EQ(caption[2].text, "-50.");
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(caption[k].color, 0x0000FFu) << k;
    EXPECT_EQ(caption[-1].color, ui::colors::Black);
    expectNameAndLogo(page);

    p.printDevice.documents.clear();
    enter({{2, "60"}});
    const auto positive = testsupport::texts(print());
    EXPECT_EQ(positive[positive.size() - 2].color, 0xFF0000u);  // a balance of 10 in blue
}

// A relation's page: the cells typed -> the 10-point lines, and the symbol's line.
struct RelationPage {
    const char* name;
    Sign sign;
    Typed typed;
    std::vector<Item> lines;
    int symbolLine;
    const char* symbol;
};

TEST(ChartPrintouts, RelationsPrintTheirThirdColumnAndSymbol)
{
    const RelationPage pages[] = {
        // Quotients with three decimals, none for a row with an empty cell; no bottom line.
        {"quotients", AOverB, {{1, "1"}, {13, "3"}, {2, "5"}, {3, "2"}, {15, "-1"}},
         {{10, 3, "1"}, {10, 6, "1."}, {10, 42, "3."}, {10, 81, "0.333"},
          {12, 3, "2"}, {12, 6, "5."},
          {14, 3, "3"}, {14, 6, "2."}, {14, 42, "-1."}, {14, 81, "-2.000"},
          {25, 1, "T"}, {25, 6, "8."}, {25, 42, "2."}, {25, 81, "-1.667"}},
         46, "/"},
        // Sums of every row, an empty one adding 0; the bottom line.
        {"sums", Plus, {{1, "1"}, {13, "2"}, {3, "4"}},
         {{10, 3, "1"}, {10, 6, "1."}, {10, 42, "2."}, {10, 81, "3."},
          {12, 3, "2"}, {12, 81, "0."},
          {14, 3, "3"}, {14, 6, "4."}, {14, 81, "4."},
          {25, 1, "T"}, {25, 6, "5."}, {25, 42, "2."}, {25, 81, "7."},
          {28, 25, "Grand Total :"}, {28, 42, "7."}},
         49, "+"},
        // The third input column with its total, in the grand total.
        {"threeColumns", ABCFull, {{1, "1.5"}, {13, "2"}, {26, "3"}},
         {{10, 3, "1"}, {10, 6, "1.50"}, {10, 42, "2.00"},
          {12, 3, "2"}, {12, 81, "3.00"},
          {24, 1, "T"}, {24, 6, "1.50"}, {24, 42, "2.00"}, {24, 81, "3.00"},
          {27, 25, "Grand Total :"}, {27, 42, "6.50"}},
         48, "3 Col."},
    };
    for (const RelationPage& c : pages) {
        SCOPED_TRACE(c.name);
        PrintingChart chart;
        chart.sign(c.sign);
        chart.enter(c.typed);
        const ui::Page& page = chart.print();
        EXPECT_EQ(chart.items(page, 10), c.lines);
        expectSymbol(page, c.symbolLine, c.symbol);
        chart.expectPointsLineUp(page);
        expectNameAndLogo(page);
    }
}

// A product of 19 integer digits while a cell has six decimals leaves no room for blanks.
TEST_F(ChartPrintout, ALongProductPrintsWithoutBlanks)
{
    sign(Times);
    enter({{1, "999999999"}, {13, "9999999999"}, {2, "0.000001"}});
    EXPECT_EQ(w().PrintPad[41], 52 - 45 - 12);
    const auto all = testsupport::texts(print());
    const auto product = std::find_if(all.begin(), all.end(), [](const PrintedText& t) {
        return t.text == "9,999,999,989,000,000,001.";
    });
    EXPECT_NE(product, all.end());
}

// After a reopening the options show "No": the page is the two-column page.
TEST_F(ChartPrintout, AReopenedChartPrintsTheRelationItShows)
{
    sign(Plus);
    enter({{1, "1"}, {13, "2"}});
    ui::input::closeBox(w());
    p.desktop.show(KavoSum::Name);
    const ui::Page& page = print();
    EXPECT_EQ(items(page, 10), std::vector<Item>{});
    const std::vector<Item> expected = {{10, 3, "1"},  {10, 6, "1."},  {10, 42, "2."},
                                        {23, 1, "T"},  {23, 6, "1."},  {23, 42, "2."},
                                        {26, 25, "Grand Total :"}, {26, 42, "3."}};
    EXPECT_EQ(items(page, 12), expected);
}

TEST_F(ChartPrintout, PrintAsksAndThenGoesToTheFirstEmptyCell)
{
    enter({{1, "5"}});
    click(w().cmdPrint);  // No
    EXPECT_TRUE(p.printDevice.documents.empty());
    EXPECT_EQ(p.dialogs.messages,
              (std::vector<ui::Message>{{msg::PrintQuestion, " Kavo Sum", ui::MsgIcon::None, ui::MsgButtons::YesNo}}));
    EXPECT_EQ(w().ActiveControl(), &w().txtAAA[2]);
    print();
    EXPECT_EQ(w().ActiveControl(), &w().txtAAA[2]);
}

}  // namespace
