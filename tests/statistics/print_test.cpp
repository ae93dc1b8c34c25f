// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printout through the recording printer: the question first, the checks, the graph
// page, the figures with their tab columns, and the groups from the top of a new page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/print_pages.h"
#include "statistics_fixture.h"

using stattest::StatisticsWindow;
using testsupport::PrintedText;

namespace {

const std::vector<std::string> worked = {"2", "4", "4", "4", "5", "5", "7", "9"};
const testsupport::Type twelve{12};

class Printout : public StatisticsWindow {
protected:
    void print(bool yes = true)
    {
        d.dialogs.answers.push_back(yes ? ui::MsgResult::Yes : ui::MsgResult::No);
        d.click(w().cmdPrint);
    }
    const ui::Document& document()
    {
        EXPECT_EQ(d.printDevice.documents.size(), 1u);
        return d.printDevice.documents.at(0);
    }
    // The texts of a page at 12 points, as (column, text) by line from the top.
    static std::vector<std::vector<std::pair<int, std::string>>> lines(const ui::Page& page, double from = 0)
    {
        std::vector<std::vector<std::pair<int, std::string>>> out;
        double lastY = -1;
        for (const PrintedText& t : testsupport::texts(page)) {
            if (t.size != 12 || t.y < from)
                continue;
            if (t.y != lastY)
                out.emplace_back();
            lastY = t.y;
            out.back().emplace_back(static_cast<int>(std::lround(t.x / twelve.column())) + 1, t.text);
        }
        return out;
    }
    static bool has(const ui::Page& page, const PrintedText& wanted)
    {
        const auto all = testsupport::texts(page);
        return std::find(all.begin(), all.end(), wanted) != all.end();
    }
};

using Line = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST_F(Printout, AsksFirstAndNoPrintsNothing)
{
    enter(worked);
    print(false);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Print out ??? "});
    EXPECT_EQ(d.messages()[0].title, " Vantorel");
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_FALSE(w().PicGraph.Visible());
}

TEST_F(Printout, WithoutAGraphPrintsNothing)
{
    enter({"5", "5", "5"});
    print();
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{" Print out ??? ", " Graph is not available. "}));
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
}

TEST_F(Printout, TheGraphPageTheFiguresAndTheListWithBlanks)
{
    enter(worked);
    enter({"", ""});
    typeAim(1, "10");
    typeAim(2, "3");
    typeAim(3, "8");
    print();
    const ui::Document& doc = document();
    ASSERT_EQ(doc.pages.size(), 2u);
    const ui::Page& first = doc.pages[0];
    EXPECT_TRUE(w().PicGraph.Visible());
    EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
    EXPECT_EQ(w().LogoX.toDouble(), 9800);
    EXPECT_EQ(w().LogoY.toDouble(), 9400);

    // The graph page: captions at their places, limit captions beside the shifted lines.
    for (const PrintedText& t : std::vector<PrintedText>{{3320, 2840, "100%", 10},
                                                          {2120, 6800, "0%", 10},
                                                          {2700, 8300, "Std. Normarl Distribution", 10},
                                                          {4800, 7100, "5.", 10},
                                                          {2700, 7100, "-1.", 10},
                                                          {6900, 7100, "11.", 10},
                                                          {2700, 8800, "Min. Limit", 10},
                                                          {2300 + 1700, 3400, "15.866%", 10},
                                                          {2300 + 1900, 7440, "3.", 10},
                                                          {2700, 9050, "Max. Limit", 10},
                                                          {4050 + 1700, 2160, "93.319%", 10},
                                                          {4000, 7900, "PASS = 77.453%", 10},
                                                          {9000, 9500, "Vantorel", 8}})
        EXPECT_TRUE(has(first, t)) << t.text;
    // The frame, then the low limit's eight dashes at x 4300 and the high limit's eleven at 6050.
    size_t lowDashes = 0, highDashes = 0;
    bool frame = false;
    for (const ui::DrawOp& op : first)
        if (const auto* l = std::get_if<ui::LineOp>(&op)) {
            frame = frame || (l->box && l->x1 == 2000 && l->y1 == 2000 && l->x2 == 8500 && l->y2 == 9500 && l->width == 6);
            lowDashes += l->x1 == 4300 && l->x2 == 4300 && l->color == ui::rgb(255, 128, 0);
            highDashes += l->x1 == 6050 && l->x2 == 6050 && l->color == ui::rgb(0, 0, 255) && l->y2 - l->y1 == 400;
        }
    EXPECT_TRUE(frame);
    EXPECT_EQ(lowDashes, 8u);
    EXPECT_EQ(highDashes, 11u);

    // The figures from y 10500, blank cells counted at Tab 66.
    const auto figures = lines(first, 10500);
    const std::vector<Line> expected = {
        {{58, "INCLUDE BLANK "}},
        {{20, "Count : "}, {40, "8"}, {66, "10"}},
        {{20, " Sum  : "}, {40, "40."}},
        {{20, "Average : "}, {40, "5."}, {66, "4."}},
        {{20, "Deviation : "}, {40, "2."}},
        {{20, "(not include blank data)"}},
        {{45, "LOW"}, {65, "HIGH"}},
        {{25, "Limit"}, {45, "3."}, {65, "8."}},
        {{20, "Over Limit"}, {45, "1"}, {65, "1"}},
        {{20, "Over Limit (%)"}, {45, "12.5 %"}, {65, "12.5 %"}},
        {{15, "Statistically Over Limit : "}, {45, "15.87 %"}, {65, "6.68 %"}},
        {{15, "(as Standard Normal Distribution)"}},
    };
    EXPECT_EQ(figures, expected);
    const auto texts = testsupport::texts(first);
    EXPECT_EQ(std::find_if(texts.begin(), texts.end(), [](const PrintedText& t) { return t.text == "Blank"; }),
              texts.end());

    // The list at the top of its own page.
    const auto list = lines(doc.pages[1]);
    const std::vector<Line> groups = {
        {{20, " Quantity              Data "}},
        {{25, "2"}, {38, "Blank"}},
        {{25, "1"}, {40, "2."}},
        {{25, "3"}, {40, "4."}},
        {{25, "2"}, {40, "5."}},
        {{25, "1"}, {40, "7."}},
        {{25, "1"}, {40, "9."}},
    };
    EXPECT_EQ(list, groups);
    EXPECT_EQ(testsupport::texts(doc.pages[1]).front().y, 6 * twelve.line());
}

TEST_F(Printout, NoLimitsNoBlanks)
{
    enter(worked);
    print();
    const ui::Document& doc = document();
    ASSERT_EQ(doc.pages.size(), 2u);
    const std::vector<Line> expected = {
        {{20, "Count : "}, {40, "8"}},
        {{20, " Sum  : "}, {40, "40."}},
        {{20, "Average : "}, {40, "5."}},
        {{20, "Deviation : "}, {40, "2."}},
    };
    EXPECT_EQ(lines(doc.pages[0], 10500), expected);
    for (const PrintedText& t : testsupport::texts(doc.pages[0])) {
        EXPECT_EQ(t.text.find("Limit"), std::string::npos) << t.text;
        EXPECT_EQ(t.text.find("PASS"), std::string::npos) << t.text;
    }
    EXPECT_EQ(lines(doc.pages[1])[1], (Line{{25, "1"}, {40, "2."}}));
}

TEST_F(Printout, OnlyALowLimitFillsOnlyItsColumn)
{
    enter(worked);
    typeAim(2, "3");
    print();
    const auto figures = lines(document().pages.at(0), 10500);
    ASSERT_GE(figures.size(), 8u);
    EXPECT_EQ(figures[4], (Line{{45, "LOW"}, {65, "HIGH"}}));
    EXPECT_EQ(figures[5], (Line{{25, "Limit"}, {45, "3."}}));
    for (const PrintedText& t : testsupport::texts(document().pages.at(0)))
        EXPECT_EQ(t.text.find("PASS"), std::string::npos);
}

TEST_F(Printout, ALongListRunsOnOverPages)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 120; ++i)
        values.push_back(std::to_string(i));
    enter(values);
    print();
    const ui::Document& doc = document();
    ASSERT_GE(doc.pages.size(), 3u);
    size_t listed = 0;
    for (size_t p = 1; p < doc.pages.size(); ++p) {
        for (const PrintedText& t : testsupport::texts(doc.pages[p])) {
            EXPECT_LE(t.y + twelve.line(), d.printDevice.pageHeight()) << t.text;
            listed += t.x == twelve.tab(40);
        }
    }
    EXPECT_EQ(listed, 120u);
    EXPECT_EQ(lines(doc.pages.back()).back(), (Line{{25, "1"}, {40, "120."}}));
}

TEST_F(Printout, ThePrintButtonOnTheGraphReturnsThereWhateverTheAnswer)
{
    enter(worked);
    d.click(w().cmdGraph);
    d.dialogs.answers.push_back(ui::MsgResult::No);
    d.click(w().cmdPrint2);
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint2);
    EXPECT_EQ(d.printDevice.documents.size(), 1u);
}
