// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart out and in: its cells and totals copied and saved as a table, read back and held
// against the screen, the printout and arithmetic done here; values pasted from a cell on,
// which leave the chart as typing them one by one does, or are refused whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kept/fields.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/table_text.h"
#include "sumchart_fixture.h"

using namespace sumtest;
using testsupport::Cells;

namespace {

// ---- Exact decimals, worked here ----

__extension__ typedef __int128 Wide;

// units / 10^scale
struct Fixed {
    // The same value can have several forms: 2.5 is 25 at scale 1 and 250 at scale 2. The
    // operators below line the scales up first, so compare with operator== and not field by field.
    Wide units = 0;
    int scale = 0;
};

// A negative n gives 1, not a fraction, so callers must not ask for less than 10^0.
Wide tenTo(int n)
{
    Wide p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

// A plain number: a sign, digits, a point and digits; nothing else.
std::optional<Fixed> fixed(const std::string& text)
{
    // "-12.50" ends as units -1250 and scale 2; the trailing zero stays in the scale, which lets
    // shownAs tell 12.5 from 12.50.
    Fixed f;
    bool negative = false, point = false, digits = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A minus anywhere but in front falls through to the last branch and makes the text no
        // number.
        if (i == 0 && c == '-') {
            negative = true;
        } else if (c == '.' && !point) {
            // A second point fails this condition and is refused below.
            point = true;
        } else if (c >= '0' && c <= '9') {
            f.units = f.units * 10 + (c - '0');
            // The flag counts as 0 or 1, so the scale grows by one for each digit after the point
            // and not for those before it.
            f.scale += point;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    // The empty text, "-" and "." have no digit and are refused, and so is "5." with its open end;
    // ".5" is taken as 5 at scale 1.
    if (!digits || (point && text.back() == '.'))
        return std::nullopt;
    if (negative)
        f.units = -f.units;
    return f;
}

// Raises the scale without changing the value: 2.5 at scale 3 becomes 2500. The scale asked for
// must not be below the one f has, since tenTo would then multiply by 1 while the scale still
// dropped.
Fixed at(const Fixed& f, int scale) { return {f.units * tenTo(scale - f.scale), scale}; }
Fixed operator+(const Fixed& a, const Fixed& b)
{
    // 1.5 + 0.25 meets at scale 2 as 150 + 25 = 175, which is 1.75. Nothing is rounded, so the
    // checks on totals can ask for equality.
    const int s = std::max(a.scale, b.scale);
    return {at(a, s).units + at(b, s).units, s};
}
Fixed operator-(const Fixed& a) { return {-a.units, a.scale}; }
Fixed operator-(const Fixed& a, const Fixed& b) { return a + -b; }
// The scales add up and no digit is dropped: 1.5 * 2.25 is 15 * 225 = 3375 at scale 3, or 3.375.
Fixed operator*(const Fixed& a, const Fixed& b) { return {a.units * b.units, a.scale + b.scale}; }
bool operator==(const Fixed& a, const Fixed& b)
{
    // Brings both to the larger scale, so 2.5 equals 2.50.
    const int s = std::max(a.scale, b.scale);
    return at(a, s).units == at(b, s).units;
}

// For figures that must be numbers. A bad one is recorded as a failure and counted as zero, so the
// test goes on to its other checks; a fatal ASSERT cannot be used in a function that returns a
// value.
Fixed number(const std::string& text)
{
    const auto f = fixed(text);
    EXPECT_TRUE(f.has_value()) << "\"" << text << "\" is not a plain number";
    return f.value_or(Fixed{});
}

Fixed sum(const std::vector<std::string>& figures)
{
    Fixed total;
    // Empty cells are skipped because number() would report them as failures; a column without
    // values therefore adds up to zero.
    for (const std::string& f : figures)
        if (!f.empty())
            total = total + number(f);
    return total;
}

// A shown number as a spreadsheet takes it: no grouping, no blanks, no point at the end.
std::string plainOf(std::string shown)
{
    // Blanks go before the point is looked for, so a point followed by blanks still counts as the
    // last character. "1,234." becomes "1234".
    std::erase_if(shown, [](char c) { return c == ',' || c == ' '; });
    if (!shown.empty() && shown.back() == '.')
        shown.pop_back();
    return shown;
}

// The figure has exactly the digits shown, or more, and rounds to the shown ones; on paper,
// where a total may print more decimals than it has, the same value will do.
testing::AssertionResult shownAs(const std::string& figure, const std::string& shown, bool onPaper = false)
{
    const std::string plain = plainOf(shown);
    // An empty side matches nothing but an empty side, so a figure missing from the table cannot
    // pass as zero.
    if (plain.empty() || figure.empty())
        return figure == plain ? testing::AssertionSuccess()
                               : testing::AssertionFailure() << "\"" << figure << "\" for \"" << shown << "\"";
    const auto f = fixed(figure), s = fixed(plain);
    if (!f || !s)
        return testing::AssertionFailure() << "\"" << figure << "\" for \"" << shown << "\": not plain numbers";
    // Here 2.5 in the table matches 2.50 on the page, as the values are compared and not the
    // digits.
    if (onPaper && f->scale <= s->scale)
        return *f == *s ? testing::AssertionSuccess()
                        : testing::AssertionFailure() << "\"" << figure << "\" is not \"" << shown << "\"";
    // On the screen the digits themselves must agree: 2.5 in the table does not pass for a shown
    // 2.50.
    if (f->scale <= s->scale)
        return figure == plain ? testing::AssertionSuccess()
                               : testing::AssertionFailure() << "\"" << figure << "\" has not the digits of \"" << shown << "\"";
    // The difference may be at most half a unit of the last shown place. For 3.375 shown as 3.38
    // it is 3375 - 3380 = -5, and twice 5 is within 10^(3-2) = 10. An exact half passes in both
    // directions, so 3.37 would pass as well.
    const Wide off = f->units - at(*s, f->scale).units;
    if (2 * (off < 0 ? -off : off) <= tenTo(f->scale - s->scale))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << figure << "\" does not round to \"" << shown << "\"";
}

// ---- The table out ----

struct TempFile {
    // The object's address in the name keeps files apart that are alive at the same time in one
    // process. The constructor makes only the path; the save under test writes the file.
    TempFile()
        : path(std::filesystem::path(testing::TempDir()) /
               ("chart_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".csv"))
    {
    }
    // The file goes even when a check fails halfway. If it was never written, remove just returns
    // false.
    ~TempFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

// Both lists are compared whole, so the order and the wording of the entries count too. A total
// has no entry for pasting.
const std::vector<std::string> CellMenu{"Copy table", "Save table as CSV\u2026", "Paste values"};
const std::vector<std::string> TotalMenu{"Copy table", "Save table as CSV\u2026"};

// Copied from a focused cell by its menu from the keyboard and by Ctrl+C (the same text), and
// saved from the bottom line's menu; the file holds the same cells.
Cells copyAndSave(SumChart& s, int focusedCell)
{
    auto& w = s.w();
    s.d.focus(s.cell(focusedCell));
    EXPECT_TRUE(s.focused(s.cell(focusedCell)));
    // Emptied before each way of copying, so that text left by the one before cannot pass for a
    // new copy.
    s.d.clipboard.text.clear();
    s.d.shownNow.menuChoices.push_back("Copy table");
    s.d.keyDown(w, ui::keys::F10, ui::keys::ShiftMask);
    EXPECT_EQ(s.d.shownNow.menus.back(), CellMenu);
    const std::string copied = s.d.clipboard.text;
    s.d.clipboard.text.clear();
    s.d.keyDown(w, ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(s.d.clipboard.text, copied);
    // With text selected in the cell, Ctrl+C is the box's own.
    s.d.clipboard.text = "kept";
    // One selected character is enough to hand Ctrl+C over to the text box; the clipboard then has
    // to keep its marker text.
    s.cell(focusedCell).SelLength = 1;
    s.d.keyDown(w, ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(s.d.clipboard.text, "kept");
    s.cell(focusedCell).SelLength = 0;

    const TempFile file;
    // The answer to the file question has to be waiting before the menu entry is chosen.
    s.d.files.answers.push_back(file.path.string());
    EXPECT_TRUE(s.d.menu(w.lblAmt[0], "Save table as CSV\u2026"));
    EXPECT_EQ(s.d.shownNow.menus.back(), TotalMenu);
    EXPECT_EQ(s.d.files.requests.back().suggestedName, "Summation chart " + testsupport::today() + ".csv");
    const Cells table = testsupport::parseTsv(copied);
    // Both texts are parsed before they are compared, so the separators and quoting of the two
    // formats may differ while the cells may not.
    EXPECT_EQ(testsupport::parseCsv(testsupport::readFile(file.path)), table);
    return table;
}

// The printed figures by line label ("1".."12", "T", "Grand Total :", "Balance  :") and tab
// column: the blanks before a figure start at its tab.
std::map<std::string, std::map<int, std::string>> printed(SumChart& s)
{
    // The answer is queued before the click because printing asks a question first.
    s.answer(ui::MsgResult::Yes);
    s.d.click(s.w().cmdPrint);
    std::map<std::string, std::map<int, std::string>> lines;
    EXPECT_EQ(s.d.printDevice.documents.size(), 1u);
    // Without a document the at(0) below would throw; an empty result lets the caller's own checks
    // fail instead.
    if (s.d.printDevice.documents.empty())
        return lines;
    const ui::Page& page = s.d.printDevice.documents.at(0).pages.at(0);
    // The chart's lines are picked out by their type size, 12 for the plain two-column chart and
    // 10 for the others. Text in another size is passed over.
    const double size = s.w().optSign[No].Value() ? 12 : 10;
    std::map<double, std::vector<std::pair<int, std::string>>> byLine;
    std::optional<testsupport::PrintedText> blanks;
    for (const auto& t : testsupport::texts(page)) {
        if (t.size != size)
            continue;
        // A piece made of blanks alone is held back, since its start gives the tab of the figure
        // that follows.
        if (t.text.find_first_not_of(' ') == std::string::npos) {
            blanks = t;
            continue;
        }
        // The blanks count only when they are on the same line as the figure; otherwise the
        // figure's own start is used.
        const double tabX = blanks && blanks->y == t.y ? blanks->x : t.x;
        // Used up by one figure, so the next one on the line cannot inherit its tab.
        blanks.reset();
        const std::string text = t.text.substr(t.text.find_first_not_of(' '));
        // Turns a position into a column counted from 1, each column being ten times the type size
        // wide. At size 12, x = 600 gives 600 / 120 + 1 = 6; at size 10, x = 4100 gives 42.
        byLine[t.y].emplace_back(static_cast<int>(std::lround(tabX / (size * 10))) + 1, text);
    }
    for (const auto& [y, items] : byLine) {
        // A line that starts beyond column 25 has no row label in front, so its first text must
        // not be taken for one.
        if (items.empty() || items[0].first > 25)
            continue;
        // The first text on a line is its label and the rest are its figures. Two lines with the
        // same label would share one entry, the lower one replacing figures at the same tab.
        auto& line = lines[items[0].second];
        for (size_t i = 1; i < items.size(); ++i)
            line[items[i].first] = items[i].second;
    }
    return lines;
}

struct TableCase {
    // Becomes part of the test's name through the generator at the suite's end, so it has to be
    // unique there and made of letters and digits.
    const char* name;
    Mode mode;
    Sign sign;
    bool balance;
    Typed typed;
    std::vector<std::string> header;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// The chart is a base of the fixture, so each case starts with a chart of its own and can call the
// chart's helpers directly.
class ChartTable : public SumChart, public ::testing::TestWithParam<TableCase> {};

TEST_P(ChartTable, GoesOutAsTheScreenAndThePrintoutShowIt)
{
    const TableCase& c = GetParam();
    auto& w = this->w();
    sign(c.sign);
    mode(c.mode);
    if (c.balance)
        d.click(w.optBal);
    enter(c.typed);
    // A refused value would leave a chart other than the one the case describes, so the test stops
    // here.
    ASSERT_TRUE(d.messages().empty()) << d.messageTexts().at(0);

    const Cells table = copyAndSave(*this, 2);
    // A relation column is worked out from AAA and BBB, while the third column of ABCFull is typed
    // in. Both take the table's fourth place but are checked differently.
    const bool threeColumns = c.sign == ABCFull, relation = c.sign != No && !threeColumns;
    const size_t columns = c.sign == No ? 3 : 4;
    // Heading, twelve rows and T make 14 lines; the bottom line is a fifteenth and appears only
    // when the screen shows one.
    ASSERT_EQ(table.size(), 1u + 12 + 1 + (w.lblAmt[0].Caption().empty() ? 0 : 1));
    EXPECT_EQ(table[0], c.header);
    // The widths are settled here because the checks below index the rows without looking.
    for (const auto& row : table)
        ASSERT_EQ(row.size(), columns);

    // Row by row, each figure as its cell or relation shows it.
    std::vector<std::vector<std::string>> byColumn(columns);
    for (int r = 1; r <= 12; ++r) {
        const auto& row = table[static_cast<size_t>(r)];
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(row[0], std::to_string(r));
        EXPECT_TRUE(shownAs(row[1], w.txtAAA[r].Text()));
        // Cells are numbered down the columns, so row 3 is made of cells 3, 15 and 27.
        EXPECT_TRUE(shownAs(row[2], w.txtAAA[r + 12].Text()));
        if (threeColumns) {
            EXPECT_TRUE(shownAs(row[3], w.txtAAA[r + 24].Text()));
        }
        if (relation) {
            EXPECT_TRUE(shownAs(row[3], w.lblAns[r].Caption()));
        }
        // Kept as text for the sums below. The entry for column 0 stays empty, since row labels
        // are not added.
        for (size_t k = 1; k < columns; ++k)
            byColumn[k].push_back(row[k]);
    }
    const auto& totals = table[13];
    EXPECT_EQ(totals[0], "T");
    EXPECT_TRUE(shownAs(totals[1], w.lblAmt[1].Caption()));
    EXPECT_TRUE(shownAs(totals[2], w.lblAmt[2].Caption()));
    // The total must be the exact sum of the figures in the table, not of the values as typed. The
    // T line needs a number even above nothing: a column without values has to give zero, as BBB
    // does in the case past seventeen digits.
    EXPECT_TRUE(number(totals[1]) == sum(byColumn[1])) << totals[1];
    EXPECT_TRUE(number(totals[2]) == sum(byColumn[2])) << totals[2];
    if (threeColumns) {
        EXPECT_TRUE(shownAs(totals[3], w.lblAmt[3].Caption()));
        EXPECT_TRUE(number(totals[3]) == sum(byColumn[3])) << totals[3];
    }
    // The relation's total is held against the screen only and is not added up from the rows.
    if (relation) {
        EXPECT_TRUE(shownAs(totals[3], w.lblAmt[4].Caption()));
    }
    if (table.size() > 14) {
        const auto& bottom = table[14];
        EXPECT_EQ(bottom[0], c.balance ? "Balance" : "Total");
        // The bottom figure stands under BBB, and the cell under AAA stays empty.
        EXPECT_EQ(bottom[1], "");
        EXPECT_TRUE(shownAs(bottom[2], w.lblAmt[0].Caption()));
        // Worked out from the T line. In the three-column case that is 3.5 + 3 + 3.25 = 9.75.
        Fixed expected = c.balance ? number(totals[1]) - number(totals[2]) : number(totals[1]) + number(totals[2]);
        if (threeColumns)
            expected = expected + number(totals[3]);
        EXPECT_TRUE(number(bottom[2]) == expected) << bottom[2];
    }

    // The relation column worked out here from the table's own two columns.
    for (int r = 1; relation && r <= 12; ++r) {
        const auto& row = table[static_cast<size_t>(r)];
        SCOPED_TRACE("relation of row " + std::to_string(r));
        // A row with one value has no relation to work out, such as the 5 without a divisor in the
        // quotient case.
        if (row[1].empty() || row[2].empty())
            continue;
        const Fixed a = number(row[1]), b = number(row[2]), got = number(row[3]);
        switch (c.sign) {
        case Plus: EXPECT_TRUE(got == a + b) << row[3]; break;
        case Minus: EXPECT_TRUE(got == a - b) << row[3]; break;
        case Times: EXPECT_TRUE(got == a * b) << row[3]; break;
        case AOverB:
        case BOverA: {
            // Every digit the quotient was worked out to: within a unit of its last place.
            const Fixed num = c.sign == AOverB ? a : b, den = c.sign == AOverB ? b : a;
            // Multiplying back avoids a division that Fixed could not hold exactly. For 10 / 3
            // given as 3.33 the product is 9.99, which is off by one unit at scale 2; the
            // divisor's 3 units are what one unit in the quotient's last place amounts to.
            const Fixed off = got * den - num;
            const Wide slack = den.units < 0 ? -den.units : den.units;
            EXPECT_LE(off.units < 0 ? -off.units : off.units, slack) << row[3];
            // A quotient that does not come out even must have at least 20 decimals. 1 / 8 = 0.125
            // multiplies back exactly and may stay short.
            if (!(got * den == num)) {
                EXPECT_GE(got.scale, 20) << row[3];
            }
            break;
        }
        default: break;
        }
    }

    // The printout's figures are the table's, as the page rounds them.
    const auto page = printed(*this);
    // The position in this list is the table's column: a figure at tab 42 belongs to column 2,
    // BBB. The leading 0 stands in for the row labels.
    const int tabs[4] = {0, 6, 42, 81};
    size_t seen = 0;
    for (int r = 1; r <= 13; ++r) {
        const auto line = page.find(r == 13 ? "T" : std::to_string(r));
        // The page may leave rows out, so a missing line is no failure in itself.
        if (line == page.end())
            continue;
        for (const auto& [tab, text] : line->second) {
            // An unknown tab gives 4, which is not below any column count here. Tab 81 gives 3 and
            // so fails on a chart of two columns.
            const auto k = std::find(std::begin(tabs), std::end(tabs), tab) - std::begin(tabs);
            ASSERT_LT(k, static_cast<std::ptrdiff_t>(columns)) << "tab " << tab << " \"" << text << "\"";
            const std::string& figure = table[static_cast<size_t>(r)][static_cast<size_t>(k)];
            // The page prints an empty first cell as 0 when its rows hold one column only.
            EXPECT_TRUE(shownAs(figure.empty() ? "0" : figure, text, true)) << "line " << line->first;
            ++seen;
        }
    }
    // If the page were read wrongly and gave no lines, the loop above would check nothing and
    // pass; this makes sure that figures were compared.
    EXPECT_GT(seen, 2u);
    // The page has a bottom line when the second column holds a value,
    const auto bottom = page.find(c.balance ? "Balance  :" : "Grand Total :");
    if (bottom != page.end()) {
        ASSERT_GT(table.size(), 14u);
        EXPECT_TRUE(shownAs(table[14][2], bottom->second.at(42), true));
    } else {
        // Nor has it one for a product or quotient, which leave the bottom line empty.
        EXPECT_TRUE(table.size() == 14 ||
                    std::all_of(table.begin() + 1, table.begin() + 13, [](const auto& row) { return row[2].empty(); }));
    }
}

// The first heading is empty because the row labels have none.
const std::vector<std::string> TwoColumns{"", "AAA", "BBB"};

// Cells 1 to 12 are AAA, 13 to 24 BBB and 25 to 36 the third column, so {2, "1.5"} and {14,
// "2.25"} share row 2 and their product is 3.375.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartTable,
    ::testing::Values(
        TableCase{"AutoShowsEveryDecimalAndTheGrandTotal", Mode::Auto, No, false,
                  {{1, "1234.5"}, {2, "-20"}, {3, "0.125"}, {13, "7"}, {14, "1,000,000"}, {20, "0.000001"}},
                  TwoColumns},
        TableCase{"TwoDecimalsShowTheTrailingZeroAndTheRoundedSums", Mode::Two, No, true,
                  {{1, "1.005"}, {2, "2.5"}, {3, "-3.999"}, {13, "10"}, {24, "0.004"}},
                  TwoColumns},
        TableCase{"WholeNumbersRoundTheCellsTheTotalsAdd", Mode::Zero, No, true,
                  {{1, "2.5"}, {2, "3.4999"}, {12, "-7.5"}, {13, "100.5"}},
                  TwoColumns},
        TableCase{"TotalsPastSeventeenDigitsKeepTheirDecimals", Mode::Auto, No, false,
                  {{1, "9999999999999999.9"}, {2, "9999999999999999.9"}, {3, "9999999999999999.9"},
                   {4, "9999999999999999.9"}, {5, "9999999999999999.9"}, {6, "9999999999999999.9"},
                   {7, "9999999999999999.9"}, {8, "9999999999999999.9"}, {9, "9999999999999999.9"},
                   {10, "9999999999999999.9"}, {11, "9999999999999999.9"}, {12, "9999999999999999.9"}},
                  TwoColumns},
        TableCase{"SumsOfRowsAndTheirTotal", Mode::Two, Plus, false,
                  {{1, "1.25"}, {13, "2.5"}, {2, "-4"}, {15, "3.333"}},
                  {"", "AAA", "BBB", "AAA + BBB"}},
        TableCase{"DifferencesOfRowsInFull", Mode::Full, Minus, true,
                  {{1, "10.5"}, {13, "0.25"}, {3, "1"}, {15, "4.000001"}},
                  {"", "AAA", "BBB", "AAA - BBB"}},
        TableCase{"ProductsGiveEveryDigitTheyHave", Mode::Auto, Times, false,
                  {{1, "1.1234"}, {13, "2.5678"}, {2, "1.5"}, {14, "2.25"}, {3, "-12"}, {15, "0.5"}},
                  {"", "AAA", "BBB", "AAA x BBB"}},
        TableCase{"QuotientsGiveEveryDigitTheyHave", Mode::Auto, AOverB, false,
                  {{1, "10"}, {13, "3"}, {2, "1"}, {14, "8"}, {3, "-2"}, {15, "7"}, {4, "5"}},
                  {"", "AAA", "BBB", "AAA / BBB"}},
        TableCase{"ReverseQuotients", Mode::Two, BOverA, false, {{1, "3"}, {13, "2"}, {2, "7"}, {14, "1"}},
                  {"", "AAA", "BBB", "BBB / AAA"}},
        TableCase{"ThreeColumnsAndTheirGrandTotal", Mode::Full, ABCFull, false,
                  {{1, "1"}, {12, "2.5"}, {13, "3"}, {25, "4.25"}, {36, "-1"}},
                  {"", "AAA", "BBB", "25 ~~ 36"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A chart with nothing in it gives its rows and totals empty; the relation labels and totals
// give the table as the cells do.
TEST_F(SumChartTest, AnEmptyChartGivesItsEmptyRowsAndEveryTotalGivesTheTable)
{
    d.menu(w().lblAmt[1], "Copy table");
    const Cells empty = testsupport::parseTsv(d.clipboard.text);
    // The bottom line is left out altogether here, while the T line stays with empty totals.
    ASSERT_EQ(empty.size(), 14u);
    for (size_t r = 1; r <= 12; ++r)
        EXPECT_EQ(empty[r], (std::vector<std::string>{std::to_string(r), "", ""}));
    EXPECT_EQ(empty[13], (std::vector<std::string>{"T", "", ""}));

    sign(Plus);
    enter({{1, "2"}, {13, "3"}});
    d.clipboard.text.clear();
    d.click(w().cmdCalc);
    std::vector<std::string> copies;
    // One control of each kind: a relation label, the relation's total, a column's total and a
    // cell.
    for (ui::Control* c : {static_cast<ui::Control*>(&w().lblAns[1]), static_cast<ui::Control*>(&w().lblAmt[4]),
                           static_cast<ui::Control*>(&w().lblAmt[2]), static_cast<ui::Control*>(&cell(13))}) {
        d.clipboard.text.clear();
        EXPECT_TRUE(d.menu(*c, "Copy table")) << c->name() << c->index();
        copies.push_back(d.clipboard.text);
    }
    for (const std::string& copy : copies)
        EXPECT_EQ(copy, copies[0]);
    const Cells table = testsupport::parseTsv(copies[0]);
    ASSERT_EQ(table.size(), 15u);
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", "2", "3", "5"}));
    EXPECT_EQ(table[13], (std::vector<std::string>{"T", "2", "3", "5"}));
    // The total stands under BBB; the relation column has no figure in this line.
    EXPECT_EQ(table[14], (std::vector<std::string>{"Total", "", "5", ""}));
}

// In three columns a cell's number stands on the cell, and its menu is the cell's.
TEST_F(SumChartTest, ACellsNumberPastesFromItsCell)
{
    sign(ABCFull);
    enter({{1, "4"}});
    d.clipboard.text = "1.5\n2.5\n";
    EXPECT_TRUE(d.menu(w().txtMonth[30], "Paste values"));
    EXPECT_EQ(d.shownNow.menus.back(), CellMenu);
    EXPECT_EQ(cell(30).Text(), "1.50");
    EXPECT_EQ(cell(31).Text(), "2.50");
    // 1.5 + 2.5 makes 4 in the third column, and with the 4 in cell 1 the bottom line comes to 8.
    EXPECT_EQ(w().lblAmt[3].Caption(), "4.00");
    EXPECT_EQ(bottom(), "8.00");
}

// ---- Values in ----

// Everything a user sees of the chart and everything it keeps, but what a cell held when it
// was last entered, which depends on the way there.
struct ChartState {
    // Cells first, then relations, then totals. States are compared by position, so the order in
    // stateOf is part of the meaning.
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    std::string focus;
    kept::Tree kept;
    // Compares all four members; a field added here counts at once, but stateOf has to fill it.
    bool operator==(const ChartState&) const = default;
};

void PrintTo(const ChartState& s, std::ostream* os)
{
    *os << "focus " << s.focus << ", enabled";
    for (bool e : s.enabled)
        *os << " " << e;
    *os << ", kept " << s.kept.dump() << ", texts";
    for (const auto& t : s.texts)
        *os << " |" << t;
}

ChartState stateOf(SumChart& s)
{
    auto& w = s.w();
    ChartState state;
    // All 36 cells are read, also when the chart has two columns, so a value that strays into the
    // third is noticed.
    for (int i = 1; i <= 36; ++i)
        state.texts.push_back(w.txtAAA[i].Text());
    for (int r = 1; r <= 12; ++r)
        state.texts.push_back(w.lblAns[r].Caption());
    for (int c = 0; c <= 4; ++c)
        state.texts.push_back(w.lblAmt[c].Caption());
    for (ui::Button* b : {&w.cmdCcc, &w.cmdDitto, &w.cmdClear, &w.cmdPrint})
        state.enabled.push_back(b->Enabled());
    // The index tells cells apart that share a name. With no active control the focus stays an
    // empty text.
    if (const ui::Control* c = w.ActiveControl())
        state.focus = c->name() + "(" + std::to_string(c->index()) + ")";
    kept::Fields fields(state.kept);
    w.keepFields(fields);
    // Must come after keepFields, which fills the tree.
    state.kept.erase("OldText");
    return state;
}

// The typed values go row by row from left to right, so the last one is the block's bottom right
// cell. The focus left after it is compared along with the values.
struct PasteCase {
    const char* name;
    Mode mode;
    Sign sign;
    Typed before;
    int from;
    std::string clipboard;
    Typed typed;  // the same values typed one by one
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

// The chart after a paste, by Ctrl+V in the focused cell or by the cell's menu, and the chart
// after the same values typed in.
void expectPasteAsTyped(const PasteCase& c, bool byMenu)
{
    // Two charts get the same sign, mode and earlier values, so a difference at the end can come
    // only from pasting against typing.
    SumChart pasted, typed;
    for (SumChart* s : {&pasted, &typed}) {
        s->sign(c.sign);
        s->mode(c.mode);
        s->enter(c.before);
    }
    pasted.d.clipboard.text = c.clipboard;
    // The menu is opened on the cell itself without focusing it first, while Ctrl+V goes to the
    // window and needs the focus in the right cell.
    if (byMenu) {
        EXPECT_TRUE(pasted.d.menu(pasted.cell(c.from), "Paste values"));
    } else {
        pasted.d.focus(pasted.cell(c.from));
        pasted.d.keyDown(pasted.w(), ui::keys::V, ui::keys::CtrlMask);
    }
    typed.enter(c.typed);
    EXPECT_EQ(pasted.d.messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(typed.d.messageTexts(), std::vector<std::string>{}) << "the case types what a cell refuses";
    EXPECT_EQ(stateOf(pasted), stateOf(typed));
}

// Needs no chart as a base, since expectPasteAsTyped makes its own two.
class PasteShapes : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteShapes, LeaveTheChartAsTypingTheValuesDoes)
{
    SCOPED_TRACE("Ctrl+V");
    expectPasteAsTyped(GetParam(), false);
}

TEST_P(PasteShapes, LeaveTheChartAsTypingTheValuesDoesFromTheCellsMenu)
{
    expectPasteAsTyped(GetParam(), true);
}

// A single column runs on from cell 12 into 13, but a wider block keeps its rows, so the right
// neighbour of cell 5 is 17. A line of headings uses up no row: the values under it start in the
// cell pasted into. An empty place in a block empties its cell, as with the 6 in cell 13 and the 8
// in cell 3.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PasteShapes,
    ::testing::Values(
        PasteCase{"AColumnDownTheFirst", Mode::Auto, No, {}, 3, "12\n-4.5\n1,234.25\n1E+3\n0.000001\n",
                  {{3, "12"}, {4, "-4.5"}, {5, "1234.25"}, {6, "1000"}, {7, "0.000001"}}},
        PasteCase{"AColumnRunsOnIntoTheSecond", Mode::Two, No, {{15, "9"}}, 10, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",
                  {{10, "1"}, {11, "2"}, {12, "3"}, {13, "4"}, {14, "5"}, {15, "6"}}},
        PasteCase{"ARowAcross", Mode::Full, No, {}, 5, "7.5\t-8\n", {{5, "7.5"}, {17, "-8"}}},
        PasteCase{"ABlockWithEmptyCellsEmptiesThem", Mode::Auto, No, {{1, "5"}, {13, "6"}, {3, "8"}}, 1,
                  "1\t\n2\t3\n\t4\n", {{1, "1"}, {13, ""}, {2, "2"}, {14, "3"}, {3, ""}, {15, "4"}}},
        PasteCase{"ABlockOnTheLastRowEndsOnCalc", Mode::Full, No, {}, 12, "1.5\t2\n", {{12, "1.5"}, {24, "2"}}},
        PasteCase{"ABlockOfThreeColumns", Mode::Zero, ABCFull, {{1, "3"}}, 11, "1\t2\t3\n4.5\t5\t6\n",
                  {{11, "1"}, {23, "2"}, {35, "3"}, {12, "4.5"}, {24, "5"}, {36, "6"}}},
        PasteCase{"AColumnBesideAQuotient", Mode::Auto, AOverB, {{13, "3"}, {14, "7"}}, 1, "10\n22\n",
                  {{1, "10"}, {2, "22"}}},
        PasteCase{"ABlockUnderItsHeadings", Mode::Two, Plus, {}, 2, "AAA\tBBB\n1\t2\n3\t4\n",
                  {{2, "1"}, {14, "2"}, {3, "3"}, {15, "4"}}},
        PasteCase{"ValuesBetweenSemicolons", Mode::Auto, No, {}, 8, "1;2\n3;4\n",
                  {{8, "1"}, {20, "2"}, {9, "3"}, {21, "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class RandomPaste : public testsupport::Seeded<> {};

// A random block of random values from a random cell that holds it, over a random chart.
TEST_P(RandomPaste, LeavesTheChartAsTypingTheValuesDoes)
{
    // Everything random in a test comes from this one generator, so a failing seed can be run
    // again.
    std::mt19937 random(GetParam());
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // At most six digits before the point and six after it, because a seventh decimal is refused,
    // as the TooManyDecimals case shows, and this test is about values the cells take.
    const auto value = [&] {
        std::string text = (pick(0, 3) == 0 ? "-" : "") + std::to_string(pick(0, 999999));
        if (const int decimals = pick(0, 6); decimals > 0) {
            text += '.';
            for (int k = 0; k < decimals; ++k)
                text += static_cast<char>('0' + pick(0, 9));
        }
        return text;
    };
    const Sign signs[] = {No, Plus, Times, AOverB, ABCFull};
    for (int round = 0; round < testsupport::actions(6); ++round) {
        PasteCase c{"random", static_cast<Mode>(pick(0, 3)), signs[pick(0, 4)], {}, 0, "", {}};
        // The last cell that takes input is 24 with two columns and 36 with three.
        const int columns = c.sign == ABCFull ? 3 : 2, lastInput = 12 * columns;
        for (int k = pick(0, 6); k > 0; --k)
            c.before.emplace_back(pick(1, lastInput), value());
        c.from = pick(1, lastInput);
        // Both count from 0: cell 17 is row 4 of column 1.
        const int fromRow = (c.from - 1) % 12, fromColumn = (c.from - 1) / 12;
        const int width = pick(1, columns - fromColumn);
        // A single column may run on into the next one and is bounded by the last input cell: from
        // 20 in two columns at most 5 values fit. A wider block has to end by row 12.
        const int rows = width == 1 ? pick(1, std::min(lastInput - c.from + 1, 16)) : pick(1, 12 - fromRow);
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> row;
            for (int col = 0; col < width; ++col)
                row.push_back(width > 1 && pick(0, 5) == 0 ? "" : value());
            // Fills the first place when both ends are empty, so no row of a block is blank
            // throughout.
            if (row[0].empty() && row.back().empty())
                row[0] = value();
            for (int col = 0; col < width; ++col) {
                c.clipboard += (col ? "\t" : "") + row[static_cast<size_t>(col)];
                // One column to the right is 12 cells further: from cell 5, the second row and
                // second column is 5 + 1 + 12 = 18.
                c.typed.emplace_back(width == 1 ? c.from + r : c.from + r + 12 * col, row[static_cast<size_t>(col)]);
            }
            c.clipboard += "\n";
        }
        SCOPED_TRACE("round " + std::to_string(round) + " from cell " + std::to_string(c.from) + ":\n" + c.clipboard);
        expectPasteAsTyped(c, pick(0, 1) == 1);
        // Stops at the first failing round, so the report shows that block and not the ones after
        // it.
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPaste, testsupport::seeds(), testsupport::seedName);

// A paste that cannot be taken whole says why and leaves every cell, total and kept field as
// they were.
struct BadCase {
    const char* name;
    Sign sign;
    Typed before;
    int from;
    std::string clipboard;
    // The whole text of the one message expected, including the value and the cell it was meant
    // for.
    std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadPaste : public SumChart, public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPaste, SaysWhyAndKeepsTheCells)
{
    const BadCase& c = GetParam();
    sign(c.sign);
    enter(c.before);
    d.focus(cell(c.from));
    // Taken after the focus has moved, since the focus and the buttons' state are part of what is
    // compared.
    const ChartState before = stateOf(*this);
    d.clipboard.text = c.clipboard;
    d.keyDown(w(), ui::keys::V, ui::keys::CtrlMask);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{c.message});
    // Values ahead of the bad one must not have been stored either, nor any total changed.
    EXPECT_EQ(stateOf(*this), before);
    EXPECT_TRUE(focused(cell(c.from)));
}

// Values in both columns, so that a cell overwritten or a total recalculated by a refused paste
// shows up.
const Typed Filled{{1, "10"}, {2, "-2.5"}, {13, "7"}, {24, "1000"}};

// The limits in the messages follow from the numbering: cell 22 is BBB 10 and leaves 22, 23 and
// 24, three values. Cell 11 leaves rows 11 and 12, and cell 14 is BBB 2 with 11 rows and its own
// column. In most cases the bad value comes after good ones, and the cell named is its own: the
// third value from cell 2 is meant for AAA 4.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadPaste,
    ::testing::Values(
        BadCase{"NotANumber", No, Filled, 3, "1\nabc\n3\n",
                "\u201cabc\u201d in row 2, column 1 is not a number. Nothing was pasted."},
        BadCase{"AColumnPastTheLastCell", No, Filled, 22, "1\n2\n3\n4\n",
                "There are 4 values, and from cell BBB 10 on the chart holds 3 at most. Nothing was pasted."},
        BadCase{"ABlockPastTheLastRow", No, Filled, 11, "1\t2\n3\t4\n5\t6\n",
                "The values fill 3 rows and 2 columns, and from cell AAA 11 on the chart holds 2 rows and 2 "
                "columns at most. Nothing was pasted."},
        BadCase{"ABlockPastTheLastColumn", No, Filled, 14, "1\t2\n",
                "The values fill 1 row and 2 columns, and from cell BBB 2 on the chart holds 11 rows and 1 "
                "column at most. Nothing was pasted."},
        BadCase{"ThreeColumnsInTwo", Plus, Filled, 1, "1\t2\t3\n",
                "The values fill 1 row and 3 columns, and from cell AAA 1 on the chart holds 12 rows and 2 "
                "columns at most. Nothing was pasted."},
        BadCase{"TooManyDecimals", No, Filled, 3, "1\n0.1234567\n",
                "\u201c0.1234567\u201d for cell AAA 4: Sorry! Upto  0.000 001,  No Lower Numer. Nothing was "
                "pasted."},
        BadCase{"TooLong", ABCFull, Filled, 25, "5\n123456789012345678\n",
                "\u201c123456789012345678\u201d for cell 25 ~~ 36 26: Sorry!  Too  Long  ... Nothing was pasted."},
        BadCase{"TooBig", No, Filled, 5, "1\n1E+20\n",
                "\u201c1E+20\u201d for cell AAA 6: Too Big, Out of Range ! Nothing was pasted."},
        BadCase{"OverSeventeenDigitsWithTheOthers", No, {{1, "10000000000000000"}}, 2, "1\n0.5\n0.05\n",
                "\u201c0.05\u201d for cell AAA 4: Calculation is over 17 digits. \r\n or Screen is limited...... "
                "Nothing was pasted."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
