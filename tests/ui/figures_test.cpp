// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables, graphs and values out of a window and in: the text a spreadsheet reads, the values
// a paste gives, and the menu and keys that reach them, on a small window of their own.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/table_text.h"
#include "support/test_desktop.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/form.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 as a spreadsheet reads it: CRLF between records, quoted fields with doubled quotes.
Rows readCsv(const std::string& text)
{
    Rows rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::exchange(field, {}));
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && rows.back().empty()) << "the last record ends with CRLF";
    rows.pop_back();
    return rows;
}

Rows readTabs(const std::string& text)
{
    Rows rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto& row = rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            row.push_back(cell);
        if (!line.empty() && line.back() == '\t')
            row.emplace_back();
    }
    return rows;
}

const ui::Table Tricky{"Loan schedule",
                       {"Month", "Payment, $", "Note"},
                       {{"1", "1234.5", "He said \"paid\""},
                        {"2", "-0.25", "two\nlines"},
                        {"3", "1E+300", "tab\there"},
                        {"4", "", "\u00e9t\u00e9 \u20ac"}}};

TEST(TableText, CsvAndTabsReadBackCellForCell)
{
    const Rows csv = readCsv(ui::commaSeparated(Tricky));
    ASSERT_EQ(csv.size(), Tricky.rows.size() + 1);
    EXPECT_EQ(csv[0], Tricky.header);
    for (size_t r = 0; r < Tricky.rows.size(); ++r)
        EXPECT_EQ(csv[r + 1], Tricky.rows[r]) << "row " << r + 1;

    // Tabs: one line a row; a tab or line break inside a cell must not split it.
    const Rows tabs = readTabs(ui::tabSeparated(Tricky));
    ASSERT_EQ(tabs.size(), Tricky.rows.size() + 1);
    EXPECT_EQ(tabs[0], Tricky.header);
    EXPECT_EQ(tabs[2], (std::vector<std::string>{"2", "-0.25", "two lines"}));
    EXPECT_EQ(tabs[3], (std::vector<std::string>{"3", "1E+300", "tab here"}));
    EXPECT_EQ(tabs[4], Tricky.rows[3]);
}

TEST(PlainNumbers, EveryDigitWithAPointAndNothingElse)
{
    for (double v : {0.1, -1234.5, 1.0 / 3, 2.0 / 3 * 1e-300, 5e-324, 1.7976931348623157e308, 123456789012345678.0, 42.0}) {
        const std::string text = ui::plainNumber(v);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_not_of("0123456789.-+E"), std::string::npos);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << "reads back as the same double";
        // Shortest: one digit fewer no longer reads back (for these, which need all they have).
    }
    EXPECT_EQ(ui::plainNumber(0.1), "0.1");
    EXPECT_EQ(ui::plainNumber(-0.0), "0");
    EXPECT_EQ(ui::plainNumber(1e300), "1E+300");
    // A large integer keeps no more digits than a double holds: the exponent form then.
    EXPECT_EQ(ui::plainNumber(121932631112635008.0), "1.21932631112635E+17");
    EXPECT_EQ(ui::plainNumber(-1152921504606846976.0), "-1.152921504606847E+18");
    EXPECT_EQ(ui::plainNumber(123456789012345678.0), "123456789012345680");
    EXPECT_EQ(ui::plainNumber(std::nan("")), "");
    EXPECT_EQ(ui::plainNumber(HUGE_VAL), "");

    const struct {
        const char* shown;
        const char* plain;
    } shown[] = {{"$1,234.50", "1234.50"}, {"(1,234.50)", "-1234.50"}, {"$(12.00)", "-12.00"}, {"7.25%", "7.25"},
                 {"  -0.001 ", "-0.001"},  {"1.5E+20", "1.5E+20"},     {"\u20ac 3", "3"},         {"n/a", "n/a"},
                 {"", ""},                 {"12 months", "12 months"}, {"1,000,000", "1000000"}};
    for (const auto& c : shown)
        EXPECT_EQ(ui::plainShown(c.shown), c.plain) << c.shown;

    // Captions lose the blanks that only place them on screen; their lines read as one.
    const struct {
        const char* caption;
        const char* words;
    } captions[] = {{"  Average  ", "Average"}, {"Over  limit (%)", "Over limit (%)"}, {"X1 = \n  2 roots ", "X1 =; 2 roots"},
                    {"\nTotal\r\n\n", "Total"}, {"   ", ""}};
    for (const auto& c : captions)
        EXPECT_EQ(ui::captionWords(c.caption), c.words) << c.caption;
}

struct ReadCase {
    const char* name;
    const char* text;
    char decimal;
    Rows rows;                 // when read
    ui::NotANumber bad = {};  // when refused
};

// Each text gives its rows, or the refusal of its first value that is no number.
template <size_t N>
void readsAsExpected(const ReadCase (&cases)[N])
{
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ui::readValues(c.text, c.decimal);
        const auto* bad = std::get_if<ui::NotANumber>(&read);
        const auto* values = std::get_if<ui::Values>(&read);
        if (c.bad.row)
            EXPECT_TRUE(bad && *bad == c.bad) << (bad ? bad->text : "read, not refused");
        else
            EXPECT_TRUE(values && values->rows == c.rows) << (bad ? "refused: " + bad->text : "other rows");
    }
}

TEST(ReadValues, SeparatorsMarksAndTheFirstBadValue)
{
    const ReadCase cases[] = {
        {"a column", "1\n2.5\n-3\n", '.', {{"1"}, {"2.5"}, {"-3"}}},
        {"CRLF and blank lines", "1\r\n\r\n2\r\n", '.', {{"1"}, {"2"}}},
        {"a row of tabs", "1\t2\t3", '.', {{"1", "2", "3"}}},
        {"a block with an empty cell", "1\t2\n3\t\n", '.', {{"1", "2"}, {"3", ""}}},
        {"commas between values", "1.5,2.5,3", '.', {{"1.5", "2.5", "3"}}},
        {"semicolons, decimal commas", "1,5;2,25", ',', {{"1.5", "2.25"}}},
        {"a decimal comma in its locale", "1,5\n2,5", ',', {{"1.5"}, {"2.5"}}},
        {"grouped thousands", "1,234.5\n1,000,000", '.', {{"1234.5"}, {"1000000"}}},
        {"grouped the other way", "1.234,5\t1.000.000", ',', {{"1234.5", "1000000"}}},
        {"blanks as groups", "1\u00a0234,5", ',', {{"1234.5"}}},
        {"signs and exponents", "+4\n-1e3\n2.5E-2\n\u22127", '.', {{"4"}, {"-1E+3"}, {"2.5E-2"}, {"-7"}}},
        {"quoted CSV with a header", "\"No.\",\"Value\"\r\n1,\"1,234.5\"\r\n2,7\r\n", '.', {{"1", "1234.5"}, {"2", "7"}}},
        {"a leading point", ".5", '.', {{"0.5"}}},
        {"a word", "1\nabc\n3", '.', {}, {"abc", 2, 1}},
        {"a word in a block", "1\t2\n3\tx4", '.', {}, {"x4", 2, 2}},
        {"bad groups", "12,34.5\t1", '.', {}, {"12,34.5", 1, 1}},
        {"numbers between commas that make no one number", "12,34.5\n1,5,7", '.', {{"12", "34.5"}, {"1", "5", "7"}}},
        {"two decimal points", "1.2.3", '.', {}, {"1.2.3", 1, 1}},
        {"too large for a double", "1e400", '.', {}, {"1e400", 1, 1}},
        {"a lone sign", "-", '.', {}, {"-", 1, 1}},
    };
    readsAsExpected(cases);
    const auto headed = std::get<ui::Values>(ui::readValues("Data\n4\n5", '.'));
    EXPECT_EQ(headed.header, std::vector<std::string>{"Data"});
    EXPECT_EQ(headed.inOrder(), (std::vector<std::string>{"4", "5"}));

    EXPECT_EQ(ui::notANumberMessage({"abc", 3, 2}), "\u201c" "abc\u201d in row 3, column 2 is not a number. Nothing was pasted.");
    ui::Values many;
    many.rows = {{"1"}, {"2"}, {"3"}};
    EXPECT_EQ(ui::tooManyValuesMessage(many, 2), "There are 3 values, and this table holds 2 at most. Nothing was pasted.");

    for (const auto& [text, several] : std::vector<std::pair<const char*, bool>>{
             {"12.5", false}, {"1,234.5", false}, {" 7\n", true}, {"1\t2", true}, {"1, 5", true}, {"1,5", false}, {"abc", false}})
        EXPECT_EQ(ui::holdsSeveralValues(text, '.'), several) << text;
    EXPECT_FALSE(ui::holdsSeveralValues("1,5", ','));
}

// What a user pastes from another program or types by hand: each value read whole, or the
// paste refused naming the first value that is none. A comma or a blank never splits or
// joins values on a guess; the separator is decided once for the whole text.
TEST(ReadValues, NothingSplitOrJoinedByGuessing)
{
    const char nbsp[] = "\u00a0";
    const ReadCase cases[] = {
        // A decimal comma under a point locale is refused, not split into two values.
        {"decimal commas under a point", "1,5\n2,5\n3,5\n", '.', {}, {"1,5", 1, 1}},
        {"decimal commas under C", "2,5", '.', {}, {"2,5", 1, 1}},
        {"a no-break group and a decimal comma under a point", "1\u00a0234,5\n2", '.', {}, {std::string("1") + nbsp + "234,5", 1, 1}},
        {"the same in its own locale", "1\u00a0234,5\n2", ',', {{"1234.5"}, {"2"}}},
        {"a narrow no-break group", "1\u202f234\u202f567", '.', {{"1234567"}}},
        // A plain space is no group mark: columns typed with blanks are refused as typed.
        {"two columns between blanks", "10 250\n20 140\n", '.', {}, {"10 250", 1, 1}},
        {"three columns between blanks", "100 250 300\n120 140 160", '.', {}, {"100 250 300", 1, 1}},
        {"blanks in a decimal-comma locale", "10 250", ',', {}, {"10 250", 1, 1}},
        // The separator is the whole text's: one tab makes every comma part of a number.
        {"a tab decides for every line", "1,5\n2\t3", '.', {}, {"1,5", 1, 1}},
        {"semicolons decide, decimal commas read", "1,5;2\n3;4,25", ',', {{"1.5", "2"}, {"3", "4.25"}}},
        {"semicolons decide, commas group", "1,234;5", '.', {{"1234", "5"}}},
        // A CSV shows itself: a header of names, quotes, a blank after its commas, two points.
        {"a CSV with a header under a comma locale", "Period,Payment\r\n1,1.125\r\n2,3\r\n", ',', {{"1", "1.125"}, {"2", "3"}}},
        {"our own CSV read back under a comma locale", "Data Number,Data\r\n1,0.125\r\n2,1234.5\r\n", ',', {{"1", "0.125"}, {"2", "1234.5"}}},
        {"a list typed with blanks after commas", "1, 2, 3", '.', {{"1", "2", "3"}}},
        {"points between commas", "1.5,2.5\n3.5,4.5", ',', {{"1.5", "2.5"}, {"3.5", "4.5"}}},
        {"a quoted decimal comma in a CSV", "\"1,5\",2\n3,4", ',', {{"1.5", "2"}, {"3", "4"}}},
        // A point in a comma locale: a group of three where it can be one, else the decimal mark.
        {"a point that groups", "1.234\n1.234.567", ',', {{"1234"}, {"1234567"}}},
        {"a point that cannot group", "1.5\n0.25\n12.3456", ',', {{"1.5"}, {"0.25"}, {"12.3456"}}},
        {"a point beside comma groups", "1,234.5", ',', {{"1234.5"}}},
        {"a leading zero groups nothing", "0.125", ',', {{"0.125"}}},
        // A text of points alone reads as this program's own tables write it, every point decimal.
        {"our own column under a comma locale", "1.125\n2.5\n3", ',', {{"1.125"}, {"2.5"}, {"3"}}},
        {"our own table under a comma locale", "Data Number\tData\n1\t1.125\n2\t0.5\n", ',', {{"1", "1.125"}, {"2", "0.5"}}},
        // What was accepted before stays accepted.
        {"a header, blank lines, CRLF and trailing tabs", "Value\t\r\n\r\n1\t\r\n2.5\t\r\n", '.', {{"1", ""}, {"2.5", ""}}},
        {"quoted numbers", "\"1,234.5\"\n\"7\"", '.', {{"1234.5"}, {"7"}}},
        {"grouped with a point locale", "1,234.5", '.', {{"1234.5"}}},
        {"grouped with a comma locale", "1.234,5", ',', {{"1234.5"}}},
        {"an exponent and a Unicode minus", "1e3\n\u22122.5", '.', {{"1E+3"}, {"-2.5"}}},
    };
    readsAsExpected(cases);
    // The refusal names what the user typed, where it stands.
    EXPECT_EQ(ui::notANumberMessage(std::get<ui::NotANumber>(ui::readValues("100 250 300\n120 140 160", '.'))),
              "\u201c" "100 250 300\u201d in row 1, column 1 is not a number. Nothing was pasted.");
    EXPECT_EQ(ui::notANumberMessage(std::get<ui::NotANumber>(ui::readValues("4\n1,5\n", '.')), true),
              "\u201c" "1,5\u201d in row 2, column 1 is not a number. Nothing was read.");
}

// A window with a table of two cells (its own values taken by a paste), a caption that
// shows the same table, a graph, and a box that shows none.
class Sheet : public ui::Form {
public:
    explicit Sheet(ui::Desktop& d) : ui::Form(d, "Sheet")
    {
        setCaption("Sheet");
        KeyPreview = true;
    }
    void Form_Load() override
    {
        area.Line(0, 0, 1000, 1000, ui::colors::Black);
        areaMark.setBorderStyle(ui::lineStyle::Dot);
    }
    void Form_KeyDown(int& keyCode, int shift) override { windowKeys.push_back({keyCode, shift}); }

    std::shared_ptr<ui::Offer> offer = std::make_shared<ui::Offer>();
    ui::TextBox cell1{*this, "cell1", {0, 0, 1000, 300}, "1.5", ui::offers(tableOffer())};
    ui::TextBox cell2{*this, "cell2", {0, 300, 1000, 300}, "2", ui::offers(offer)};
    ui::Label caption{*this, "caption", {0, 600, 1000, 300}, "Sum 3.5", ui::offers(offer)};
    ui::TextBox plain{*this, "plain", {0, 900, 1000, 300}};
    ui::DrawingArea area{*this, "area", {2000, 0, 3000, 2000}};
    ui::Label areaTitle{area, "areaTitle", {100, 100, 1000, 240}, "y = x"};
    ui::LineShape areaMark{area, "areaMark", 0, 1500, 3000, 1500};
    std::vector<std::pair<int, int>> windowKeys;
    std::vector<ui::Values> pasted;

private:
    std::shared_ptr<ui::Offer> tableOffer()
    {
        offer->table = [this] {
            return ui::Table{"Sheet values", {"Value"}, {{ui::plainShown(cell1.Text())}, {ui::plainShown(cell2.Text())}}};
        };
        offer->paste = [this](const ui::Values& v, ui::Control&) {
            if (v.count() > 2)
                return (void)dialogs().MsgBox({ui::tooManyValuesMessage(v, 2), "Sheet"});
            pasted.push_back(v);
        };
        offer->opensFiles = true;
        return offer;
    }
};

class Figures : public ::testing::Test {
protected:
    Figures()
    {
        sheet.area.attach(ui::offers(graph));
        graph->picture = [this] { return ui::pictureOf(sheet.area, d.metrics, "Sheet graph"); };
    }
    std::string folder()
    {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vantorel-figures-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        made_ = dir;
        return dir.string();
    }
    ~Figures() override
    {
        std::error_code ignored;
        if (!made_.empty())
            std::filesystem::remove_all(made_, ignored);
    }
    testsupport::TestDesktop d;
    Sheet& sheet = d.open<Sheet>("Sheet");
    std::shared_ptr<ui::Offer> graph = std::make_shared<ui::Offer>();
    std::filesystem::path made_;
};

TEST_F(Figures, TheMenuOffersWhatTheControlShowsAndRunsTheChoice)
{
    ASSERT_TRUE(d.menu(sheet.caption, "Copy table"));
    EXPECT_EQ(d.shownNow.menus.back(),
              (std::vector<std::string>{"Copy table", "Save table as CSV\u2026", "Paste values", "Open values\u2026"}));
    EXPECT_EQ(d.clipboard.text, "Value\n1.5\n2\n");
    // The same cells for a spreadsheet that takes CSV or an HTML table.
    EXPECT_EQ(d.clipboard.csv, "Value\r\n1.5\r\n2\r\n");
    EXPECT_NE(d.clipboard.html.find("<table>\n<tr><th>Value</th></tr>\n<tr><td>1.5</td></tr>\n<tr><td>2</td></tr>\n</table>"),
              std::string::npos);

    ASSERT_TRUE(d.menu(sheet.area, "Copy picture"));
    EXPECT_EQ(d.shownNow.menus.back(), (std::vector<std::string>{"Copy picture", "Save picture\u2026"}));
    ASSERT_EQ(d.pictures.copied.size(), 1u);
    const ui::Picture& p = d.pictures.copied[0];
    EXPECT_EQ(p.width, 3000);
    EXPECT_EQ(p.height, 2000);
    // The area's own line, then its caption's back and text where the label stands, and its
    // line control with its dots.
    ASSERT_EQ(p.page.size(), 4u);
    const auto marks = [](const ui::Picture& picture) {
        std::vector<ui::LineOp> found;
        for (const auto& op : picture.page)
            if (const auto* line = std::get_if<ui::LineOp>(&op); line && line->y1 == 1500 && line->y2 == 1500)
                found.push_back(*line);
        return found;
    };
    ASSERT_EQ(marks(p).size(), 1u);
    EXPECT_EQ(marks(p)[0].style, 2);
    EXPECT_TRUE(std::holds_alternative<ui::LineOp>(p.page[0]));
    const auto* back = std::get_if<ui::LineOp>(&p.page[2]);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->box && back->filled);
    EXPECT_EQ(back->color, sheet.areaTitle.BackColor());
    const auto* text = std::get_if<ui::TextOp>(&p.page[3]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "y = x");
    EXPECT_EQ(text->x, 100);
    EXPECT_EQ(text->y, 100);
    sheet.areaMark.setBorderStyle(ui::lineStyle::Transparent);
    ASSERT_TRUE(d.menu(sheet.area, "Copy picture"));
    EXPECT_TRUE(marks(d.pictures.copied.back()).empty()) << "an unseen line is not drawn";

    // A box with no table has no menu of the window's: the toolkit shows its own edits.
    EXPECT_FALSE(d.menu(sheet.plain, "Copy table"));
    // Nor has a control the user cannot reach.
    sheet.caption.setEnabled(false);
    EXPECT_FALSE(d.menu(sheet.caption, "Copy table"));
}

TEST_F(Figures, KeysReachTheTableWhereItHasTheFocus)
{
    using ui::keys::CtrlMask;
    d.focus(sheet.cell2);
    sheet.cell2.SelLength = 0;
    d.keyDown(sheet, ui::keys::C, CtrlMask);
    EXPECT_EQ(d.clipboard.text, "Value\n1.5\n2\n");
    EXPECT_TRUE(sheet.windowKeys.empty()) << "the copy ate the key";

    // With text selected in the box, Ctrl+C is the box's own copy.
    d.clipboard.text.clear();
    sheet.cell2.SelLength = 1;
    EXPECT_EQ(ui::input::keyDown(sheet, ui::keys::C, CtrlMask), ui::keys::C);
    EXPECT_EQ(d.clipboard.text, "");

    // Ctrl+V of several values pastes them from the cell; of one value, the box pastes it.
    d.clipboard.text = "4\n5\n";
    d.keyDown(sheet, ui::keys::V, CtrlMask);
    ASSERT_EQ(sheet.pasted.size(), 1u);
    EXPECT_EQ(sheet.pasted[0].inOrder(), (std::vector<std::string>{"4", "5"}));
    d.clipboard.text = "6";
    EXPECT_EQ(ui::input::keyDown(sheet, ui::keys::V, CtrlMask), ui::keys::V);
    EXPECT_EQ(sheet.pasted.size(), 1u);

    // Shift+F10 and the Menu key open the menu of the focused control.
    for (const auto& [key, shift] : std::vector<std::pair<int, int>>{{ui::keys::F10, ui::keys::ShiftMask}, {ui::keys::Menu, 0}}) {
        const size_t menus = d.shownNow.menus.size();
        d.keyDown(sheet, key, shift);
        EXPECT_EQ(d.shownNow.menus.size(), menus + 1) << key;
    }
    // Elsewhere the keys are the window's as before.
    d.focus(sheet.plain);
    sheet.windowKeys.clear();
    d.clipboard.text = "x";
    d.keyDown(sheet, ui::keys::C, CtrlMask);
    d.keyDown(sheet, ui::keys::F10, ui::keys::ShiftMask);
    EXPECT_EQ(d.clipboard.text, "x");
    EXPECT_EQ(sheet.windowKeys, (std::vector<std::pair<int, int>>{{ui::keys::C, CtrlMask}, {ui::keys::F10, ui::keys::ShiftMask}}));
}

TEST_F(Figures, APasteIsTakenWholeOrRefusedWithOneMessage)
{
    const struct {
        const char* clipboard;
        const char* message;  // "" when taken
    } cases[] = {
        {"7\t8", ""},
        {"7\nseven\n9", "\u201cseven\u201d in row 2, column 1 is not a number. Nothing was pasted."},
        {"1\n2\n3", "There are 3 values, and this table holds 2 at most. Nothing was pasted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        d.dialogs.messages.clear();
        sheet.pasted.clear();
        d.clipboard.text = c.clipboard;
        ASSERT_TRUE(d.menu(sheet.cell1, "Paste values"));
        if (*c.message) {
            ASSERT_EQ(d.messageTexts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(sheet.pasted.empty());
        } else {
            EXPECT_TRUE(d.messages().empty());
            ASSERT_EQ(sheet.pasted.size(), 1u);
        }
    }
}

TEST_F(Figures, SavingWritesTheFileChosenUnderASensibleName)
{
    const std::string dir = folder();
    d.files.answers.push_back(dir + "/table.csv");
    ASSERT_TRUE(d.menu(sheet.cell1, "Save table as CSV\u2026"));
    ASSERT_EQ(d.files.requests.size(), 1u);
    EXPECT_EQ(d.files.requests[0].suggestedName, "Sheet values " + testsupport::today() + ".csv");
    EXPECT_EQ(d.files.requests[0].filters, std::vector<std::string>{"CSV files (*.csv)"});
    EXPECT_EQ(readCsv(testsupport::readFile(dir + "/table.csv")), (Rows{{"Value"}, {"1.5"}, {"2"}}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/table.csv.part"));

    // A cancelled dialog writes nothing; a folder that is not there gives one message.
    ASSERT_TRUE(d.menu(sheet.cell1, "Save table as CSV\u2026"));
    d.files.answers.push_back(dir + "/missing/table.csv");
    ASSERT_TRUE(d.menu(sheet.cell1, "Save table as CSV\u2026"));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text.rfind("The table could not be saved as \u201c" + dir + "/missing/table.csv\u201d: ", 0), 0u)
        << d.messages()[0].text;
    EXPECT_EQ(d.messages()[0].icon, ui::MsgIcon::Exclamation);

    // A picture: PNG unless the name asks for SVG; a name with neither gets ".png".
    for (const auto& [chosen, path, format] : std::vector<std::tuple<std::string, std::string, ui::PictureFormat>>{
             {"/a.svg", "/a.svg", ui::PictureFormat::Svg},
             {"/b.PNG", "/b.PNG", ui::PictureFormat::Png},
             {"/c", "/c.png", ui::PictureFormat::Png}}) {
        d.files.answers.push_back(dir + chosen);
        ASSERT_TRUE(d.menu(sheet.area, "Save picture\u2026"));
        ASSERT_FALSE(d.pictures.saved.empty());
        EXPECT_EQ(d.pictures.saved.back().path, dir + path);
        EXPECT_EQ(d.pictures.saved.back().format, format);
    }
    EXPECT_EQ(d.files.requests.back().suggestedName, "Sheet graph " + testsupport::today() + ".png");
    d.pictures.refusal = "disk full";
    d.files.answers.push_back(dir + "/d.png");
    d.dialogs.messages.clear();
    ASSERT_TRUE(d.menu(sheet.area, "Save picture\u2026"));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{"The picture could not be saved as \u201c" + dir + "/d.png\u201d: disk full."});
}

// The reason a save fails is the system's, in the program's language whatever the desktop's:
// under a German locale the sentence stays English from end to end.
TEST_F(Figures, AFailedSaveSaysWhyInOneLanguage)
{
    const std::string dir = folder();
    // The locale goes back whatever the test finds, so that the tests after it run in C.
    struct Locale {
        std::string before = std::setlocale(LC_ALL, nullptr);
        ~Locale() { std::setlocale(LC_ALL, before.c_str()); }
    } restored;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here (scripts/deps.sh makes one)";
    const struct {
        const char* name;
        std::string path;
        rlim_t fileSize;  // the largest file this process may write
        const char* reason;
    } cases[] = {
        {"a folder that is not there", dir + "/missing/t.csv", RLIM_INFINITY, "No such file or directory"},
        {"a file larger than allowed", dir + "/t.csv", 4, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.dialogs.messages.clear();
        d.files.answers.push_back(c.path);
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit lowered{std::min(c.fileSize, limit.rlim_max), limit.rlim_max};
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const bool limited = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        if (limited)
            d.menu(sheet.cell1, "Save table as CSV\u2026");
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldSignal);
        ASSERT_TRUE(limited);
        EXPECT_EQ(d.messageTexts(),
                  std::vector<std::string>{"The table could not be saved as \u201c" + c.path + "\u201d: " + c.reason + "."});
        EXPECT_FALSE(std::filesystem::exists(c.path)) << "nothing half written";
        EXPECT_FALSE(std::filesystem::exists(c.path + ".part"));
    }
}

TEST_F(Figures, AFileOfValuesIsReadOrRefusedWithItsReason)
{
    const std::string dir = folder();
    const auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir + "/" + name, std::ios::binary) << content;
        return dir + "/" + name;
    };
    const std::string good = write("good.csv", "\xef\xbb\xbfValue\r\n4\r\n5\r\n");
    const std::string binary = write("binary.dat", std::string("1\n\0\n2", 5));
    const std::string latin1 = write("latin1.txt", "1\n\xe9\n");
    const std::string large = dir + "/large.txt";
    std::filesystem::resize_file(write("large.txt", ""), ui::MaxValuesFile + 1);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {good, ""},
        {dir + "/none.csv", "The file \u201c" + dir + "/none.csv\u201d could not be read: "},
        {large, "The file \u201c" + large + "\u201d is too large: it holds 4,194,305 bytes, more than this window can hold. Nothing was read."},
        {binary, "The file \u201c" + binary + "\u201d is not a text file of values. Nothing was read."},
        {latin1, "The file \u201c" + latin1 + "\u201d is not a text file of values. Nothing was read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        d.dialogs.messages.clear();
        sheet.pasted.clear();
        d.files.answers.push_back(c.path);
        ASSERT_TRUE(d.menu(sheet.cell1, "Open values\u2026"));
        if (c.message.empty()) {
            EXPECT_TRUE(d.messages().empty());
            ASSERT_EQ(sheet.pasted.size(), 1u);
            EXPECT_EQ(sheet.pasted[0].inOrder(), (std::vector<std::string>{"4", "5"}));
            EXPECT_TRUE(sheet.pasted[0].fromFile);
        } else {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text.rfind(c.message, 0), 0u) << d.messages()[0].text;
            EXPECT_TRUE(sheet.pasted.empty());
        }
    }
    EXPECT_EQ(d.files.requests.back().filters.front(), "CSV or text files (*.csv *.txt *.tsv)");
}

}  // namespace
