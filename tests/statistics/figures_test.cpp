// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window's figures out and in, driven as a user drives it: the data and the
// report copied and saved, read back and held against the screen, the printout and figures
// worked out here in exact arithmetic; the graph handed over as a picture; columns pasted and
// files opened into the cells, which must give what typing the same values gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kept/fields.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "statistics_fixture.h"
#include "support/print_pages.h"
#include "support/table_out.h"
#include "support/table_text.h"
#include "support/test_desktop.h"

using statistics::frmStatistics;
using testsupport::Cells;
using testsupport::parseCsv;
using testsupport::parseTsv;

namespace {

constexpr const char* CopyTable = "Copy table";
constexpr const char* SaveTable = "Save table as CSV\u2026";
constexpr const char* CopyPicture = "Copy picture";
constexpr const char* SavePicture = "Save picture\u2026";
constexpr const char* PasteValues = "Paste values";
constexpr const char* OpenValues = "Open values\u2026";
const std::vector<std::string> CellMenu = {CopyTable, SaveTable, PasteValues, OpenValues};

std::filesystem::path tempFile(const std::string& name)
{
    static int n = 0;
    return std::filesystem::path(testing::TempDir()) /
           ("statistics-" + std::to_string(getpid()) + "-" + std::to_string(++n) + "-" + name);
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A figure without its grouping, percent sign and blanks, and without the data format's
// point after a whole number ("1,234." -> "1234").
std::string bare(std::string shown)
{
    std::string out;
    for (char c : shown)
        if (c != ',' && c != '%' && c != ' ')
            out += c;
    if (out.size() > 1 && out.back() == '.')
        out.pop_back();
    return out;
}

// The full figure rounded as the screen or paper shows it: to the decimals `shown` has.
std::string roundedLike(const std::string& full, const std::string& shown)
{
    const std::string b = bare(shown);
    const size_t point = b.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(b.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, std::stold(full));
    std::string out = text;
    return out == "-0" ? "0" : out;
}

// Values of at most six decimals as whole millionths, so that sums are exact.
int64_t micro(const std::string& text)
{
    return std::llround(std::stold(text) * 1000000.0L);
}

std::string exactDecimal(int64_t millionths)
{
    std::string sign = millionths < 0 ? "-" : "";
    const uint64_t m = static_cast<uint64_t>(millionths < 0 ? -millionths : millionths);
    std::string fraction = std::to_string(m % 1000000);
    fraction = std::string(6 - fraction.size(), '0') + fraction;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return sign + std::to_string(m / 1000000) + (fraction.empty() ? "" : "." + fraction);
}

struct Moments {
    size_t count;
    int64_t sum;  // millionths
    long double mean, deviation;
};
Moments momentsOf(const std::vector<std::string>& data)
{
    Moments m{0, 0, 0, 0};
    for (const std::string& t : data)
        if (!t.empty()) {
            ++m.count;
            m.sum += micro(t);
        }
    m.mean = static_cast<long double>(m.sum) / 1000000.0L / static_cast<long double>(m.count);
    long double squares = 0;
    for (const std::string& t : data)
        if (!t.empty())
            squares += (std::stold(t) - m.mean) * (std::stold(t) - m.mean);
    m.deviation = std::sqrt(squares / static_cast<long double>(m.count));
    return m;
}

// Two doubles a few units of the last place apart at most.
testing::AssertionResult closeTo(const std::string& text, long double expected, double ulps = 4)
{
    const double value = std::stod(text);
    const double e = static_cast<double>(expected);
    if (std::fabs(value - e) <= ulps * std::numeric_limits<double>::epsilon() * std::fabs(e))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << text << " is not " << std::setprecision(20) << expected;
}

// A statistics window on a desktop of its own, whose user writes decimals with `decimal`.
class Session {
public:
    explicit Session(char decimal = '.')
        : own(ui::Services{d.dialogs, d.clipboard, d.printDevice, d.help, d.metrics, &d.worker, &d.files, &d.pictures,
                           decimal})
    {
        own.setObserver(&d.shownNow);
        statistics::registerStatisticsWindows(own);
        own.show(frmStatistics::Name);
    }

    frmStatistics& w() { return *own.form<frmStatistics>(frmStatistics::Name); }
    ui::TextBox& cell(int row) { return w().txtBBB[static_cast<size_t>(row)]; }
    ui::Label& number(int row) { return w().lblCCC[static_cast<size_t>(row)]; }
    ui::Label& result(int n) { return w().lblDDD[static_cast<size_t>(n)]; }
    ui::TextBox& aim(int n) { return w().txtAim[static_cast<size_t>(n)]; }
    int focusedRow() { return stattest::focusedRow(w()); }
    // Each text typed into the focused cell, then Enter.
    void enter(const std::vector<std::string>& texts) { stattest::enterInTurn(d, w(), texts); }
    void typeAim(int n, const std::string& text) { d.type(aim(n), text, &w().cmdCalc); }
    void calculate() { d.click(w().cmdCalc); }
    // The text put on the clipboard and pasted by Ctrl+V into the cell, which has the focus.
    void pasteInto(int row, const std::string& text)
    {
        d.focus(cell(row));
        d.clipboard.text = text;
        d.keyDown(w(), ui::keys::V, ui::keys::CtrlMask);
    }
    // The file chosen in "Open values…" of the cell.
    void open(int row, const std::filesystem::path& path)
    {
        d.focus(cell(row));
        d.files.answers.push_back(path.string());
        EXPECT_TRUE(d.menu(cell(row), OpenValues));
    }

    // "Copy table" and "Save table as CSV…" from the control's menu: the same cells both ways,
    // the file named after the table and today.
    Cells tableOut(ui::Control& c, const std::string& name) { return testsupport::tableOut(d, c, name); }

    // Everything the frame shows: Count, Sum, Average, the results and the three boxes.
    std::vector<std::string> figures()
    {
        std::vector<std::string> out;
        for (int n = 0; n <= 9; ++n)
            out.push_back(result(n).Caption());
        for (int n = 1; n <= 3; ++n)
            out.push_back(aim(n).Text());
        return out;
    }
    // The twenty cells and their labels as shown.
    std::vector<std::string> cells()
    {
        std::vector<std::string> out;
        for (int r = 1; r <= 20; ++r) {
            out.push_back(number(r).Caption());
            out.push_back(cell(r).Text());
        }
        return out;
    }
    // The data as the window keeps them across a close.
    kept::Tree keptData()
    {
        kept::Tree record = kept::Tree::object();
        kept::Fields fields(record);
        w().keepFields(fields);
        kept::Tree data = kept::Tree::object();
        for (const char* name : {"DataCount", "CellValue", "CellText", "Last", "DataSum", "DataAverage", "ExactSum"})
            data[name] = record[name];
        return data;
    }

    testsupport::TestDesktop d;
    ui::Desktop own;
};

// The kept data alike, or where they first differ.
testing::AssertionResult sameData(const kept::Tree& a, const kept::Tree& b)
{
    for (const auto& [key, value] : a.items()) {
        if (!b.contains(key))
            return testing::AssertionFailure() << key << " missing";
        if (value == b[key])
            continue;
        if (value.is_array() && b[key].is_array() && value.size() == b[key].size())
            for (size_t i = 0; i < value.size(); ++i)
                if (value[i] != b[key][i])
                    return testing::AssertionFailure() << key << "[" << i << "]: " << value[i] << " vs " << b[key][i];
        return testing::AssertionFailure() << key << ": " << value.dump().substr(0, 200) << " vs "
                                           << b[key].dump().substr(0, 200);
    }
    return testing::AssertionSuccess();
}

// The worked data: a blank at data number 3, a duplicate, the extremes of what a cell takes.
const std::vector<std::string> Data = {"2", "4", "", "4.5", "-12345.5", "99999.25", "0.000001", "7", "1.1", "4"};
const std::vector<std::string> Items = {"Count",
                                        "Sum",
                                        "Last",
                                        "Average",
                                        "Deviation (population)",
                                        "Limit Low",
                                        "Limit High",
                                        "Over limit Low",
                                        "Over limit High",
                                        "Over limit (%) Low",
                                        "Over limit (%) High",
                                        "Statistically over limit(%) Low",
                                        "Statistically over limit(%) High"};

// The texts printed after `label` on its line.
std::vector<std::string> printedAfter(const ui::Document& doc, const std::string& label)
{
    for (const ui::Page& page : doc.pages) {
        const auto texts = testsupport::texts(page);
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].text == label) {
                std::vector<std::string> after;
                for (size_t k = i + 1; k < texts.size() && texts[k].y == texts[i].y; ++k)
                    after.push_back(texts[k].text);
                return after;
            }
    }
    return {};
}

}  // namespace

TEST(StatisticsFiguresOut, TheDataLeaveAsTheCellsShowThemAndTheGroupsAsTheSortedViewAndThePrintoutList)
{
    Session s;
    s.enter(Data);
    s.typeAim(2, "3");
    s.typeAim(3, "8");
    s.calculate();

    // Calculate shows the groups: the blank group first, then the values ascending.
    const Cells sorted = s.tableOut(s.cell(2), "Statistics sorted data");
    const Cells groups = {{"Quantity", "Data"}, {"1", ""},  {"1", "-12345.5"}, {"1", "0.000001"}, {"1", "1.1"},
                          {"1", "2"},           {"2", "4"}, {"1", "4.5"},      {"1", "7"},        {"1", "99999.25"}};
    EXPECT_EQ(sorted, groups);
    for (int r = 1; r <= 20; ++r) {
        const bool row = r < static_cast<int>(sorted.size());
        EXPECT_EQ(s.number(r).Caption(), row ? sorted[r][0] : "") << r;
        EXPECT_EQ(bare(s.cell(r).Text()), row ? sorted[r][1] : "") << r;
    }

    // Back in the data view: every data number up to Last, the blank one empty.
    s.d.click(s.w().cmdOrder);
    const Cells data = s.tableOut(s.number(4), "Statistics data");
    Cells expected = {{"Data Number", "Data"}};
    for (size_t n = 1; n <= Data.size(); ++n)
        expected.push_back({std::to_string(n), Data[n - 1]});
    EXPECT_EQ(data, expected);
    for (int r = 1; r <= 20; ++r) {
        const bool row = r < static_cast<int>(data.size());
        EXPECT_EQ(s.number(r).Caption(), std::to_string(r));
        EXPECT_EQ(bare(s.cell(r).Text()), row ? data[r][1] : "") << r;
    }
    EXPECT_EQ(s.tableOut(s.w().scrFive, "Statistics data"), data);
    EXPECT_EQ(s.tableOut(s.w().fmData, "Statistics data"), data);

    // The printout's list holds the same groups, the blank one by name.
    s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    s.d.click(s.w().cmdPrint);
    ASSERT_EQ(s.d.printDevice.documents.size(), 1u);
    const ui::Document& doc = s.d.printDevice.documents[0];
    Cells printed;
    bool listed = false;
    for (size_t p = 1; p < doc.pages.size(); ++p)
        for (const auto& t : testsupport::texts(doc.pages[p])) {
            if (t.text == " Quantity              Data ") {
                listed = true;
                printed.push_back({"Quantity", "Data"});
                continue;
            }
            if (!listed)
                continue;
            // Each line: the quantity, then the value or "Blank".
            if (printed.back().size() == 2)
                printed.emplace_back();
            printed.back().push_back(printed.back().empty() ? bare(t.text) : t.text == "Blank" ? "" : bare(t.text));
        }
    EXPECT_EQ(printed, groups);
}

// Every value the window holds goes out, not only the twenty in view, wherever it scrolls.
TEST(StatisticsFiguresOut, TheDataBeyondTheCellsInViewLeaveToo)
{
    Session s;
    std::vector<std::string> typed;
    for (int i = 1; i <= 33; ++i)
        typed.push_back(i % 7 == 0 ? "" : std::to_string(i * 37) + (i % 10 ? "." + std::to_string(i % 10) : ""));
    s.enter(typed);
    s.d.scroll(s.w().scrFive, 2);
    const Cells data = s.tableOut(s.cell(7), "Statistics data");
    ASSERT_EQ(data.size(), typed.size() + 1);
    for (size_t n = 1; n <= typed.size(); ++n)
        EXPECT_EQ(data[n], (std::vector<std::string>{std::to_string(n), bare(typed[n - 1])}));
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(bare(s.cell(r).Text()), 10 + r <= 33 ? data[static_cast<size_t>(10 + r)][1] : "");

    // A cell still being typed in gives what it holds (here the blank 28th).
    s.d.type(s.cell(18), "1,234.5");
    s.d.clipboard.text.clear();
    s.d.keyDown(s.w(), ui::keys::C, ui::keys::CtrlMask);
    const Cells typing = parseTsv(s.d.clipboard.text);
    ASSERT_EQ(typing.size(), data.size());
    EXPECT_EQ(typing[28], (std::vector<std::string>{"28", "1234.5"}));
    EXPECT_EQ(typing[27], data[27]);
}

TEST(StatisticsFiguresOut, TheReportLeavesWithEveryDigitAndMatchesTheScreenAndThePrintout)
{
    Session s;
    s.enter(Data);
    s.typeAim(2, "3");
    s.typeAim(3, "8");
    s.calculate();
    const Cells report = s.tableOut(s.result(3), "Statistics report");

    // The keyboard reaches it from Calculate: Ctrl+C, and Shift+F10 for the menu.
    s.d.focus(s.w().cmdCalc);
    s.d.clipboard.text.clear();
    s.d.keyDown(s.w(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(parseTsv(s.d.clipboard.text), report);
    s.d.keyDown(s.w(), ui::keys::F10, ui::keys::ShiftMask);
    ASSERT_FALSE(s.d.shownNow.menus.empty());
    EXPECT_EQ(s.d.shownNow.menus.back(), (std::vector<std::string>{CopyTable, SaveTable}));
    for (ui::Control* c : {static_cast<ui::Control*>(&s.w().frmStat), static_cast<ui::Control*>(&s.w().lblTitle[8]),
                           static_cast<ui::Control*>(&s.aim(2))})
        EXPECT_EQ(s.tableOut(*c, "Statistics report"), report);

    ASSERT_EQ(report.size(), Items.size() + 1);
    EXPECT_EQ(report[0], (std::vector<std::string>{"Item", "Value"}));
    std::map<std::string, std::string> value;
    for (size_t i = 0; i < Items.size(); ++i) {
        EXPECT_EQ(report[i + 1][0], Items[i]);
        value[report[i + 1][0]] = report[i + 1][1];
    }

    // Worked out here: the exact sum, the mean and the population deviation.
    const Moments m = momentsOf(Data);
    EXPECT_EQ(value["Count"], "9");
    EXPECT_EQ(value["Sum"], exactDecimal(m.sum));
    EXPECT_EQ(value["Last"], "10");
    EXPECT_TRUE(closeTo(value["Average"], m.mean));
    // The population's deviation, as the row says: over Count, not Count - 1.
    EXPECT_TRUE(closeTo(value["Deviation (population)"], m.deviation, 64));  // the window sums its squares in doubles
    EXPECT_EQ(value["Limit Low"], "3");
    EXPECT_EQ(value["Limit High"], "8");
    EXPECT_EQ(value["Over limit Low"], "4");  // -12345.5, 0.000001, 1.1, 2
    EXPECT_EQ(value["Over limit High"], "1");
    EXPECT_EQ(std::stod(value["Over limit (%) Low"]), 400.0 / 9);
    EXPECT_EQ(std::stod(value["Over limit (%) High"]), 100.0 / 9);

    // The screen shows each figure rounded, or whole: the table's figure rounds to it.
    const std::vector<const ui::Control*> shows = {&s.result(0), &s.result(1), &s.aim(1),    &s.result(2), &s.result(3),
                                                   &s.aim(2),    &s.aim(3),    &s.result(4), &s.result(5), &s.result(6),
                                                   &s.result(7), &s.result(8), &s.result(9)};
    for (size_t i = 0; i < Items.size(); ++i) {
        const std::string shown = shows[i]->Caption();
        ASSERT_FALSE(shown.empty()) << Items[i];
        EXPECT_EQ(roundedLike(value[Items[i]], shown), bare(shown)) << Items[i];
    }
    // The statistical shares carry more than the two decimals shown.
    EXPECT_NE(value["Statistically over limit(%) Low"], bare(s.result(8).Caption()));
    EXPECT_NE(value["Statistically over limit(%) High"], bare(s.result(9).Caption()));

    // The printout rounds the same figures its own way.
    s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    s.d.click(s.w().cmdPrint);
    ASSERT_EQ(s.d.printDevice.documents.size(), 1u);
    const ui::Document& doc = s.d.printDevice.documents[0];
    const struct {
        const char* label;
        std::vector<std::string> items;
    } lines[] = {
        {"Count : ", {"Count", "Last"}},
        {" Sum  : ", {"Sum"}},
        {"Average : ", {"Average"}},
        {"Deviation : ", {"Deviation (population)"}},
        {"Limit", {"Limit Low", "Limit High"}},
        {"Over Limit", {"Over limit Low", "Over limit High"}},
        {"Over Limit (%)", {"Over limit (%) Low", "Over limit (%) High"}},
        {"Statistically Over Limit : ", {"Statistically over limit(%) Low", "Statistically over limit(%) High"}},
    };
    for (const auto& line : lines) {
        const auto printed = printedAfter(doc, line.label);
        ASSERT_GE(printed.size(), line.items.size()) << line.label;
        for (size_t i = 0; i < line.items.size(); ++i)
            EXPECT_EQ(roundedLike(value[line.items[i]], printed[i]), bare(printed[i])) << line.items[i];
    }
}

// Figures not yet worked out go out empty, as the screen shows them; a box being typed in
// gives what it holds.
TEST(StatisticsFiguresOut, TheReportGivesWhatTheFrameShowsBeforeCalculateAndWhileTyping)
{
    Session s;
    s.enter({"1", "2", "2"});
    const Cells report = s.tableOut(s.w().cmdCalc, "Statistics report");
    ASSERT_EQ(report.size(), Items.size() + 1);
    for (size_t i = 1; i < report.size(); ++i) {
        const std::string& item = report[i][0];
        if (item == "Count")
            EXPECT_EQ(report[i][1], "3");
        else if (item == "Sum")
            EXPECT_EQ(report[i][1], "5");
        else if (item == "Last")
            EXPECT_EQ(report[i][1], "3");
        else if (item == "Average")
            EXPECT_TRUE(closeTo(report[i][1], 5.0L / 3, 1)) << report[i][1];
        else
            EXPECT_EQ(report[i][1], "") << item;
    }
    s.d.type(s.aim(2), "1,5");
    s.d.clipboard.text.clear();
    s.d.keyDown(s.w(), ui::keys::C, ui::keys::CtrlMask);
    const Cells typing = parseTsv(s.d.clipboard.text);
    ASSERT_EQ(typing.size(), Items.size() + 1);
    EXPECT_EQ(typing[6], (std::vector<std::string>{"Limit Low", "15"}));
}

TEST(StatisticsFiguresOut, TheGraphLeavesAsAPictureOfWhatItShows)
{
    Session s;
    s.enter(Data);
    s.typeAim(2, "3");
    s.typeAim(3, "8");
    s.d.click(s.w().cmdGraph);
    ASSERT_TRUE(s.w().PicGraph.Visible());
    ASSERT_EQ(s.w().ActiveControl(), &s.w().cmdReturn);

    // Ctrl+C on the focused Return key copies the picture; Shift+F10 opens its menu.
    s.d.keyDown(s.w(), ui::keys::C, ui::keys::CtrlMask);
    s.d.keyDown(s.w(), ui::keys::F10, ui::keys::ShiftMask);
    ASSERT_FALSE(s.d.shownNow.menus.empty());
    EXPECT_EQ(s.d.shownNow.menus.back(), (std::vector<std::string>{CopyPicture, SavePicture}));
    EXPECT_TRUE(s.d.menu(s.w().lblAvg[1], CopyPicture));
    ASSERT_EQ(s.d.pictures.copied.size(), 2u);

    const auto png = tempFile("graph.png"), svg = tempFile("graph.svg");
    s.d.files.answers.push_back(png.string());
    EXPECT_TRUE(s.d.menu(s.w().PicGraph, SavePicture));
    s.d.files.answers.push_back(svg.string());
    EXPECT_TRUE(s.d.menu(s.w().cmdPrint2, SavePicture));
    ASSERT_EQ(s.d.pictures.saved.size(), 2u);
    EXPECT_EQ(s.d.pictures.saved[0].path, png.string());
    EXPECT_EQ(s.d.pictures.saved[0].format, ui::PictureFormat::Png);
    EXPECT_EQ(s.d.pictures.saved[1].path, svg.string());
    EXPECT_EQ(s.d.pictures.saved[1].format, ui::PictureFormat::Svg);
    EXPECT_EQ(s.d.files.requests.back().suggestedName, "Statistics graph " + testsupport::today() + ".png");

    for (const ui::Picture& p : {s.d.pictures.copied[0], s.d.pictures.copied[1], s.d.pictures.saved[0].picture,
                                 s.d.pictures.saved[1].picture}) {
        EXPECT_EQ(p.name, "Statistics graph");
        EXPECT_EQ(p.width, 6495);
        EXPECT_EQ(p.height, 7305);
        // The curves as drawn on the area, then the captions that show over them.
        size_t green = 0, red = 0;
        std::vector<std::string> texts;
        for (const ui::DrawOp& op : testsupport::oneByOne(p.page)) {
            if (const auto* l = std::get_if<ui::LineOp>(&op)) {
                green += l->color == ui::rgb(0, 128, 0);
                red += l->color == ui::rgb(255, 0, 0);
            } else if (const auto* t = std::get_if<ui::TextOp>(&op)) {
                texts.push_back(t->text);
            }
        }
        EXPECT_GE(green, 660u);
        EXPECT_GE(red, 730u);
        const frmStatistics& w = s.w();
        for (const ui::Label* l : {&w.lblAvg[1], &w.lblN3d[2], &w.lblP3d[2], &w.lblMin[2], &w.lblMax[2]}) {
            ASSERT_FALSE(l->Caption().empty());
            EXPECT_NE(std::find(texts.begin(), texts.end(), l->Caption()), texts.end()) << l->Caption();
        }
        // The keys do not show in the picture.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Return"), texts.end());
    }
    EXPECT_TRUE(s.d.messages().empty());
}

// ---- values in ----

struct PasteCase {
    const char* name;
    std::string text;
    char decimal;
    std::vector<std::string> typed;  // the same values as a user types them
};

// A column pasted, or opened as a file, from the first cell gives the cells, the figures and
// the kept work that typing the values one by one gives.
TEST(StatisticsValuesIn, APasteOrAFileGivesWhatTypingTheValuesGives)
{
    const PasteCase cases[] = {
        {"a spreadsheet column", "2\n4\n4\n4\n5\n5\n7\n9\n", '.', {"2", "4", "4", "4", "5", "5", "7", "9"}},
        {"a row with a header", "Weight\tWeight\tWeight\r\n61.5\t72\t-0.25\r\n", '.', {"61.5", "72", "-0.25"}},
        {"semicolons and decimal commas", "1,5; 2,25;3\n-0,5", ',', {"1.5", "2.25", "3", "-0.5"}},
        {"commas between values", "10,20,30.5,999999", '.', {"10", "20", "30.5", "999999"}},
        {"grouped thousands", "\"1,234.5\"\n\"12,000\"\n7", '.', {"1234.5", "12000", "7"}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session typed(c.decimal), pasted(c.decimal), opened(c.decimal);
        typed.enter(c.typed);
        pasted.pasteInto(1, c.text);
        const auto file = tempFile("values.csv");
        writeFile(file, c.text);
        opened.open(1, file);
        std::filesystem::remove(file);

        for (Session* s : {&pasted, &opened}) {
            EXPECT_TRUE(s->d.messages().empty()) << s->d.messageTexts().front();
            EXPECT_EQ(s->cells(), typed.cells());
            EXPECT_EQ(s->figures(), typed.figures());
            EXPECT_TRUE(sameData(s->keptData(), typed.keptData()));
            EXPECT_TRUE(s->w().closeLosesWork());
        }
        // And so do the statistics worked out from them, with limits either side.
        const Moments m = momentsOf(c.typed);
        for (Session* s : {&typed, &pasted, &opened}) {
            s->typeAim(2, "3");
            s->typeAim(3, "8");
            s->calculate();
            EXPECT_TRUE(closeTo(bare(s->result(2).Caption()), m.mean, 1e5)) << s->result(2).Caption();
            EXPECT_TRUE(closeTo(bare(s->result(3).Caption()), m.deviation, 1e12)) << s->result(3).Caption();
        }
        for (Session* s : {&pasted, &opened}) {
            EXPECT_EQ(s->figures(), typed.figures());
            EXPECT_EQ(s->tableOut(s->w().cmdCalc, "Statistics report"),
                      typed.tableOut(typed.w().cmdCalc, "Statistics report"));
        }
    }
}

// From a middle cell the values overwrite and extend the data as typing them from there
// does; in a scrolled window from the data number the cell shows, in the sorted view from the
// data number the cell gets when entered.
TEST(StatisticsValuesIn, AValueAtATimeFromTheCellsDataNumber)
{
    const std::vector<std::string> first = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                            "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"};
    const std::vector<std::string> values = {"10.5", "20", "-3", "40"};

    struct Where {
        const char* name;
        std::function<void(Session&)> before;  // the window as the paste finds it
        int row;
        bool byMenu;  // the menu of a cell without the focus, else Ctrl+V in the cell
    };
    const Where places[] = {
        {"the third cell", [](Session&) {}, 3, false},
        {"a scrolled window", [](Session& s) { s.d.scroll(s.w().scrFive, 1); }, 17, false},
        {"the sorted view", [](Session& s) { s.calculate(); }, 4, true},
    };
    for (const Where& p : places) {
        SCOPED_TRACE(p.name);
        Session typed, pasted;
        for (Session* s : {&typed, &pasted}) {
            s->enter(first);
            p.before(*s);
        }
        typed.d.focus(typed.cell(p.row));
        typed.enter(values);
        if (p.byMenu) {
            ASSERT_EQ(pasted.focusedRow(), 0);
            pasted.d.clipboard.text = "10.5\n20\n-3\n40";
            EXPECT_TRUE(pasted.d.menu(pasted.cell(p.row), PasteValues));
            EXPECT_EQ(pasted.w().fmData.Caption(), "Data");
        } else {
            pasted.pasteInto(p.row, "10.5\n20\n-3\n40");
        }
        EXPECT_TRUE(pasted.d.messages().empty());
        EXPECT_TRUE(sameData(pasted.keptData(), typed.keptData()));
        EXPECT_EQ(pasted.figures(), typed.figures());
        // The data read back whole: typing may have scrolled, a paste leaves the window where it was.
        EXPECT_EQ(pasted.tableOut(pasted.number(1), "Statistics data"),
                  typed.tableOut(typed.number(1), "Statistics data"));
    }
}

// The window's own data table pasted back gives the data again, blanks in their places.
TEST(StatisticsValuesIn, TheDataTableCopiedComesBackWithItsBlanks)
{
    Session s;
    s.enter(Data);
    s.d.click(s.w().cmdOrder);
    const Cells data = s.tableOut(s.cell(1), "Statistics data");
    const kept::Tree before = s.keptData();
    const std::vector<std::string> figures = s.figures();
    const std::string copied = s.d.clipboard.text;

    s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    s.d.click(s.w().cmdDel);
    ASSERT_EQ(s.cell(1).Text(), "");
    s.pasteInto(1, copied);
    EXPECT_TRUE(s.d.messages().size() == 1) << "only the question to delete";
    EXPECT_TRUE(sameData(s.keptData(), before));
    EXPECT_EQ(s.figures(), figures);
    EXPECT_EQ(s.tableOut(s.cell(1), "Statistics data"), data);

    // Closed and opened again, the window shows the data pasted as it shows them typed.
    const std::vector<std::string> cells = s.cells();
    s.w().Unload();
    s.own.show(frmStatistics::Name);
    EXPECT_EQ(s.cells(), cells);
    EXPECT_EQ(s.result(0).Caption(), figures[0]);
    EXPECT_EQ(s.result(1).Caption(), figures[1]);
    EXPECT_EQ(s.result(2).Caption(), figures[2]);
}

// A paste of 1,200 values fills every data number; a paste that cannot fit is not taken at
// all, nor one with a value a cell refuses; the data, the figures and the results stay.
TEST(StatisticsValuesIn, WhatCannotBeTakenWholeIsNotTakenAtAll)
{
    Session s;
    std::string all;
    for (int n = 1; n <= 1200; ++n)
        all += std::to_string(n % 97) + "." + std::to_string(n % 10) + "\n";
    s.pasteInto(1, all);
    EXPECT_TRUE(s.d.messages().empty());
    EXPECT_EQ(s.result(0).Caption(), "1200");
    EXPECT_EQ(s.aim(1).Text(), "1,200");
    const Cells data = s.tableOut(s.cell(1), "Statistics data");
    ASSERT_EQ(data.size(), 1201u);
    EXPECT_EQ(data[1200], (std::vector<std::string>{"1200", "36"}));
    EXPECT_EQ(data[97], (std::vector<std::string>{"97", "0.7"}));

    // From data number 1,195 six values fit.
    s.typeAim(2, "10");
    s.calculate();
    s.d.click(s.w().cmdOrder);
    s.d.scroll(s.w().scrFive, s.w().scrFive.Max());
    ASSERT_EQ(s.w().WindowOffset, 1185);
    const kept::Tree before = s.keptData();
    const std::vector<std::string> figures = s.figures();
    ASSERT_NE(s.result(4).Caption(), "");

    const struct {
        const char* name;
        std::string text;
        int row;
        std::string message;
        bool fromTheFirst = false;
    } refused[] = {
        {"seven from 1,195", "1\n2\n3\n4\n5\n6\n7", 10,
         "There are 7 values, and this table holds 6 at most. Nothing was pasted."},
        {"a word", "1\n2\nabc\n4", 10, "\u201c" "abc\u201d in row 3, column 1 is not a number. Nothing was pasted."},
        {"seven decimals", "1;0.1234567;3", 10,
         "\u201c" "0.1234567\u201d for data number 1,196: Sorry! Upto 0.000 001, No Lower Numer. Nothing was pasted."},
        {"a million", "5\n6\n1000000", 10,
         "\u201c" "1000000\u201d for data number 1,197: Sorry! Too Long / Big ... Nothing was pasted."},
        {"1,201 from the first", all + "5\n", 1,
         "There are 1,201 values, and this table holds 1,200 at most. Nothing was pasted.", true},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        s.d.dialogs.messages.clear();
        if (r.fromTheFirst)
            s.d.scroll(s.w().scrFive, 0);
        s.pasteInto(r.row, r.text);
        EXPECT_EQ(s.d.messageTexts(), std::vector<std::string>{r.message});
        EXPECT_TRUE(sameData(s.keptData(), before));
        EXPECT_EQ(s.figures(), figures);
    }

    // At the end the last cells show data numbers past 1,200, which take nothing.
    s.d.scroll(s.w().scrFive, s.w().scrFive.Max());
    s.d.dialogs.messages.clear();
    s.d.clipboard.text = "1\n2";
    ASSERT_EQ(s.number(17).Caption(), "1,202");
    EXPECT_TRUE(s.d.menu(s.cell(17), PasteValues));
    EXPECT_EQ(s.d.messageTexts(), std::vector<std::string>{" Sorry!  Too Many Data ... "});
    EXPECT_TRUE(sameData(s.keptData(), before));
}

// A file that cannot be read, is too large or is no text gives its one message; the data stay.
TEST(StatisticsValuesIn, AFileThatCannotBeTakenLeavesTheDataAsTheyWere)
{
    Session s;
    s.enter(Data);
    s.calculate();
    s.d.click(s.w().cmdOrder);
    const kept::Tree before = s.keptData();
    const std::vector<std::string> figures = s.figures();

    const auto large = tempFile("large.csv"), binary = tempFile("binary.csv"), missing = tempFile("missing.csv"),
               words = tempFile("words.csv");
    writeFile(large, std::string((size_t{4} << 20) + 1, '1'));
    writeFile(binary, std::string("1\n2\n\xff\xfe\x00\x01", 8));
    writeFile(words, "value\n1\ntwo\n");
    const struct {
        std::filesystem::path path;
        std::string message;
    } files[] = {
        {large, "The file \u201c" + large.string() +
                    "\u201d is too large: it holds 4,194,305 bytes, more than this window can hold. Nothing was read."},
        {binary, "The file \u201c" + binary.string() + "\u201d is not a text file of values. Nothing was read."},
        {missing, "The file \u201c" + missing.string() + "\u201d could not be read: No such file or directory."},
        {words, "\u201ctwo\u201d in row 3, column 1 is not a number. Nothing was read."},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path.string());
        s.d.dialogs.messages.clear();
        s.open(2, f.path);
        EXPECT_EQ(s.d.messageTexts(), std::vector<std::string>{f.message});
        EXPECT_TRUE(sameData(s.keptData(), before));
        EXPECT_EQ(s.figures(), figures);
    }
    // Refused in the sorted view, the groups stay on show.
    s.calculate();
    ASSERT_EQ(s.w().fmData.Caption(), "Sorted");
    s.d.dialogs.messages.clear();
    s.d.clipboard.text = "1;0.1234567";
    EXPECT_TRUE(s.d.menu(s.cell(2), PasteValues));
    EXPECT_EQ(s.d.messageTexts(), std::vector<std::string>{"\u201c" "0.1234567\u201d for data number 3: Sorry! Upto "
                                                           "0.000 001, No Lower Numer. Nothing was pasted."});
    EXPECT_EQ(s.w().fmData.Caption(), "Sorted");
    EXPECT_EQ(s.number(1).Caption(), "1");  // the blank group's quantity
    for (const auto& f : {large, binary, words})
        std::filesystem::remove(f);
}

// The cells offer the data's menu with the paste; the frame and the scroll bar the data alone.
TEST(StatisticsValuesIn, TheCellsAndTheirNumbersOfferThePaste)
{
    Session s;
    EXPECT_FALSE(s.w().closeLosesWork());
    for (ui::Control* c : {static_cast<ui::Control*>(&s.cell(1)), static_cast<ui::Control*>(&s.cell(20)),
                           static_cast<ui::Control*>(&s.number(12))}) {
        EXPECT_FALSE(s.d.menu(*c, ""));
        EXPECT_EQ(s.d.shownNow.menus.back(), CellMenu);
    }
    EXPECT_FALSE(s.d.menu(s.w().scrFive, ""));
    EXPECT_EQ(s.d.shownNow.menus.back(), (std::vector<std::string>{CopyTable, SaveTable}));
    // The keyboard reaches the paste and the file from the cell in focus.
    s.d.focus(s.cell(5));
    const size_t menus = s.d.shownNow.menus.size();
    s.d.keyDown(s.w(), ui::keys::F10, ui::keys::ShiftMask);
    ASSERT_EQ(s.d.shownNow.menus.size(), menus + 1);
    EXPECT_EQ(s.d.shownNow.menus.back(), CellMenu);

    // A label's paste starts at its data number; a single value by Ctrl+V is the box's own.
    s.d.clipboard.text = "5\n6";
    EXPECT_TRUE(s.d.menu(s.number(12), PasteValues));
    EXPECT_EQ(s.cell(12).Text(), "5.");
    EXPECT_EQ(s.cell(13).Text(), "6.");
    EXPECT_EQ(s.aim(1).Text(), "13");
    EXPECT_EQ(s.result(0).Caption(), "2");
    EXPECT_TRUE(s.w().closeLosesWork());
    s.pasteInto(2, "7");
    EXPECT_EQ(s.cell(2).Text(), "") << "a single value is left to the box's own paste";
    EXPECT_EQ(s.result(0).Caption(), "2");
}
