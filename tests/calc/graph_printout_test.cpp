// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page's printout through the recording printer: the frame, the axes and their
// letters, the curve and annotations as the page draws them, the formula, the answers and the
// signature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/print_pages.h"

namespace {

using calctest::Session;
using calctest::typeFormula;
using testsupport::PrintedText;
namespace column = calc::column;

constexpr ui::Color Blue = 0xFF0000;

class GraphPrintout : public ::testing::Test {
protected:
    calc::KavoCalc& k() { return s.k(); }
    void click(ui::Control& c) { s.d.click(c); }
    // Presses Print and answers the question; the page printed, or none.
    const ui::Page* print(bool yes = true)
    {
        s.d.dialogs.answers.push_back(yes ? ui::MsgResult::Yes : ui::MsgResult::No);
        const size_t before = s.d.printDevice.documents.size();
        click(k().cmdGraPrint);
        if (s.d.printDevice.documents.size() == before)
            return nullptr;
        EXPECT_EQ(s.d.printDevice.documents.size(), before + 1);
        EXPECT_EQ(s.d.printDevice.documents.back().pages.size(), 1u);
        return &s.d.printDevice.documents.back().pages.at(0);
    }
    template <class Op>
    static std::vector<Op> all(const ui::Page& page)
    {
        std::vector<Op> out;
        for (const ui::DrawOp& op : page)
            if (const auto* o = std::get_if<Op>(&op))
                out.push_back(*o);
        return out;
    }
    static bool printed(const ui::Page& page, const std::string& text)
    {
        const auto t = testsupport::texts(page);
        return std::any_of(t.begin(), t.end(), [&](const PrintedText& p) { return p.text == text; });
    }
    static std::optional<PrintedText> find(const ui::Page& page, const std::string& text)
    {
        for (const PrintedText& p : testsupport::texts(page))
            if (p.text == text)
                return p;
        return std::nullopt;
    }

    Session s;
};

TEST_F(GraphPrintout, ThePageCarriesTheFrameAxesCurveFormulaAnswerAndSignature)
{
    click(k().cmdGraph);  // curve 1, f = T, its root at 0
    EXPECT_EQ(print(false), nullptr);
    EXPECT_EQ(s.d.dialogs.messages.back().text, " Print out Graph ??? ");
    EXPECT_EQ(s.d.dialogs.messages.back().title, " Orlenta ");
    const ui::Page* page = print();
    ASSERT_NE(page, nullptr);

    const auto lines = all<ui::LineOp>(*page);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].box);
    EXPECT_EQ(lines[0].width, 6);
    EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(1000., 1000., 11000., 10000.));
    EXPECT_EQ(std::tie(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2), std::make_tuple(1300., 5500., 10500., 5500.));
    EXPECT_EQ(lines[1].width, 2);
    EXPECT_EQ(std::tie(lines[2].x1, lines[2].y1, lines[2].x2, lines[2].y2), std::make_tuple(6000., 1500., 6000., 9500.));
    const auto t = find(*page, "T");
    ASSERT_TRUE(t);
    EXPECT_EQ(std::tie(t->x, t->y), std::make_tuple(10500., 5400.));
    const auto y = find(*page, "Y");
    ASSERT_TRUE(y);
    EXPECT_EQ(std::tie(y->x, y->y), std::make_tuple(6000., 1300.));

    // The curve: each segment on the screen is a narrow blue box on paper, 1000 right and
    // 2500 down; the paper's frame reaches further up and down than the screen's page, so it
    // holds more of the curve, all of it inside the frame.
    std::vector<ui::LineOp> screen;
    for (const ui::DrawOp& op : k().picGraph.ops())
        if (const auto* l = std::get_if<ui::LineOp>(&op); l && l->color == Blue)
            screen.push_back(*l);
    std::vector<ui::LineOp> paper;
    for (const auto& l : lines)
        if (l.box && l.color == Blue)
            paper.push_back(l);
    ASSERT_GT(paper.size(), screen.size());
    for (const auto& l : paper) {
        EXPECT_EQ(l.width, 2);
        EXPECT_EQ(l.style, 4);
        EXPECT_GE(std::min(l.y1, l.y2), 1000);
        EXPECT_LE(std::max(l.y1, l.y2), 10000);
        // f = T on paper: Y = 5500 - (X - 6000).
        if (l.y1 > 1000 && l.y1 < 10000) {
            EXPECT_NEAR(l.y1, 11500 - l.x1, 1e-6);
        }
    }
    for (const auto& l : screen) {
        const bool onPaper = std::any_of(paper.begin(), paper.end(), [&](const ui::LineOp& p) {
            return std::abs(p.x1 - 1000 - l.x1) <= 1 && std::abs(p.x2 - 1000 - l.x2) <= 1;
        });
        EXPECT_TRUE(onPaper) << l.x1 << ", " << l.y1;
    }
    // The unit square at ±1, its caption, and the root's circle.
    const auto square = std::find_if(lines.begin(), lines.end(), [](const ui::LineOp& l) {
        return l.box && l.color == 0x007FFF;
    });
    ASSERT_NE(square, lines.end());
    EXPECT_EQ(std::tie(square->x1, square->y1, square->x2, square->y2), std::make_tuple(6900., 6400., 5100., 4600.));
    const auto one = find(*page, "1,1");
    ASSERT_TRUE(one);
    EXPECT_EQ(std::tie(one->x, one->y), std::make_tuple(6800., 4400.));
    const auto circles = all<ui::CircleOp>(*page);
    ASSERT_FALSE(circles.empty());
    EXPECT_EQ(std::tie(circles[0].x, circles[0].y, circles[0].radius), std::make_tuple(6000., 5500., 60.));

    const auto formula = find(*page, "Y =   T ");
    ASSERT_TRUE(formula);
    EXPECT_EQ(std::tie(formula->x, formula->y, formula->size, formula->color),
              std::make_tuple(1000., 10300., 12., Blue));
    const auto ans = find(*page, "  Ans. # ");
    ASSERT_TRUE(ans);
    EXPECT_EQ(std::tie(ans->x, ans->y), std::make_tuple(1100., 10750.));
    EXPECT_TRUE(printed(*page, "1: "));
    const auto name = find(*page, "Vantorel");
    ASSERT_TRUE(name);
    EXPECT_EQ(std::tie(name->x, name->y, name->size), std::make_tuple(9200., 14000., 8.));
    // The page on screen is as it was.
    EXPECT_TRUE(k().picGraph.Visible());
    EXPECT_EQ(k().graph.GraphToPrinter, 0);
    EXPECT_TRUE(k().cmdExitGraph.hasFocus());
}

TEST_F(GraphPrintout, ElevenAnswersEndAtY14250AndNoneLeaveNoLine)
{
    typeFormula(s, "T sin");
    // As a solve leaves them: eleven answers with the entry.
    auto& row = calctest::state(k().engine).EntryTable[1];
    row[column::AnswerCount] = 11;
    for (int j = 1; j <= 11; ++j)
        row[static_cast<size_t>(2 * j - 1)] = (j - 6) * 180.0;
    click(k().cmdGraph);
    const ui::Page* page = print();
    ASSERT_NE(page, nullptr);
    std::vector<PrintedText> numbers;
    for (const PrintedText& p : testsupport::texts(*page))
        if (p.text == "  Ans. # ")
            numbers.push_back(p);
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(numbers.back().y, 14250);
    EXPECT_TRUE(printed(*page, "11: "));
    const auto texts = testsupport::texts(*page);
    const auto last = std::find_if(texts.begin(), texts.end(),
                                   [](const PrintedText& t) { return t.x == 2400 && t.y == 14250; });
    ASSERT_NE(last, texts.end());
    EXPECT_EQ(last->text.rfind("900.", 0), 0u) << last->text;  // T of the 11th answer

    click(k().cmdExitGraph);
    click(k().cmdGraph);
    click(k().cmdGoDemo);
    click(k().cmdGoNext);  // curve 2, 1/T: no roots stored
    page = print();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(printed(*page, "  Ans. # "));
    EXPECT_TRUE(printed(*page, "Y =  1 / T "));
}

TEST_F(GraphPrintout, AnAxisBeyondTheFrameIsLeftOutAndTheHistogramLettersX)
{
    click(k().cmdGraph);
    k().graph.GraphOriginX = 10000;  // as a drawing at that origin leaves it
    const ui::Page* page = print();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(printed(*page, "Y"));
    for (const auto& l : all<ui::LineOp>(*page))
        EXPECT_FALSE(l.x1 == 11000 && l.y1 == 1500);
    click(k().cmdExitGraph);

    k().aids.QuarticCoef[1] = 0.5;
    k().aids.QuarticCoef[2] = -1;
    k().aids.QuarticCoef[3] = 0;
    k().aids.QuarticCoef[4] = 1;
    k().aids.VaskAmend = 0.5;
    k().graph.GraphMode = 5;
    k().graph.DemoNumber = 41;
    k().ScrForm.setValue(33);
    k().graph.GraphScale = 900;
    k().graph.GraphOriginX = 5000;
    click(k().cmdGraph);
    page = print();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(printed(*page, "X"));
    EXPECT_FALSE(printed(*page, "T"));
    const auto texts = testsupport::texts(*page);
    const auto formula = std::find_if(texts.begin(), texts.end(),
                                      [](const PrintedText& t) { return t.text.rfind("Y = 0.5X^4", 0) == 0; });
    ASSERT_NE(formula, texts.end());
    ASSERT_NE(formula + 1, texts.end());
    EXPECT_EQ((formula + 1)->text, "Max. at X = 0.5");
    EXPECT_EQ((formula + 1)->y, 10300 + 12 * 24);
}

}  // namespace
