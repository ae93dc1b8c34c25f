// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Print: the page of saved formulas and calculations, read from the recording printer. Lines
// are counted in 11-point type from each document's first line; an empty line holds no text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/print_pages.h"

using calctest::Session;
using calctest::typeFormula;
using testsupport::PrintedText;
namespace column = calc::column;

namespace {

const testsupport::Type eleven{11};
constexpr double LogoWidth = 320;  // the shield's width in twips

// A printed line: its row below the document's first line, its tab column and its text.
struct Line {
    int row;
    int column;
    std::string text;
    bool operator==(const Line&) const = default;
};
void PrintTo(const Line& l, std::ostream* os) { *os << "row " << l.row << " col " << l.column << " \"" << l.text << "\""; }

std::vector<Line> body(const ui::Page& page)
{
    std::vector<Line> out;
    std::optional<double> top;
    for (const PrintedText& t : testsupport::texts(page)) {
        if (t.size != 11)
            continue;
        if (!top)
            top = t.y;
        out.push_back({static_cast<int>(std::lround((t.y - *top) / eleven.line())),
                       static_cast<int>(std::lround(t.x / eleven.column())) + 1, t.text});
    }
    return out;
}

// The span of the figures drawn after the page's first `texts` texts and before the next one.
struct Span {
    double left = 1e9, right = -1e9;
    int count = 0;
};
Span figuresAfter(const ui::Page& page, size_t texts)
{
    Span s;
    for (const testsupport::Figure& f : testsupport::figures(page))
        if (f.textsBefore == texts) {
            s.left = std::min(s.left, f.x);
            s.right = std::max(s.right, f.x);
            ++s.count;
        }
    return s;
}

void print(Session& s, bool yes = true)
{
    s.d.dialogs.answers.push_back(yes ? ui::MsgResult::Yes : ui::MsgResult::No);
    s.press("Print");
}

// The body of a document's single page.
std::vector<Line> printed(Session& s, size_t document = 0)
{
    const auto& documents = s.d.printDevice.documents;
    EXPECT_GT(documents.size(), document);
    if (documents.size() <= document)
        return {};
    EXPECT_EQ(documents[document].pages.size(), 1u);
    return body(documents[document].pages.at(0));
}

// Answers of entry 1 as a solve registers them: T of answer j in column 2j - 1, f in 2j.
void giveAnswers(Session& s, const std::vector<double>& answers)
{
    auto& row = calctest::state(s.k().engine).EntryTable[1];
    row[column::AnswerCount] = static_cast<int>(answers.size());
    for (size_t j = 1; j <= answers.size(); ++j) {
        row[2 * j - 1] = answers[j - 1];
        row[2 * j] = 0.0;
    }
}

const Line Equations{0, 20, "EQUATIONS"};

}  // namespace

TEST(SavedPrintout, AsksFirstAndNoPrintsNothing)
{
    Session s;
    print(s, false);
    EXPECT_TRUE(s.d.printDevice.documents.empty());
    ASSERT_EQ(s.d.messages().size(), 1u);
    const ui::Message& m = s.d.messages()[0];
    EXPECT_EQ(m.text, " Print out Equations/Calculations ??? ");
    EXPECT_EQ(m.title, " Orlenta ");
    EXPECT_EQ(m.icon, ui::MsgIcon::None);
    EXPECT_EQ(m.buttons, ui::MsgButtons::YesNo);
}

// Nothing saved: the name, the logo, both headings with their empty lines, the closing logo
// inside the page: 8 inches of printable width end far before 15000.
TEST(SavedPrintout, EmptyListsGiveTheHeadingsAndBothLogos)
{
    Session s;
    print(s);
    ASSERT_EQ(s.d.printDevice.documents.size(), 1u);
    EXPECT_EQ(printed(s), (std::vector<Line>{Equations, {2, 20, "CALCULATIONS"}}));
    const ui::Page& page = s.d.printDevice.documents[0].pages.at(0);
    const auto texts = testsupport::texts(page);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (PrintedText{9000, 1200, "Vantorel", 8}));
    // The heading starts on the line after the logo's last stroke, inside the shield.
    EXPECT_GT(texts[1].y, 1100);
    EXPECT_LT(texts[1].y, 1100 + LogoWidth + eleven.line());

    const Span first = figuresAfter(page, 1);
    EXPECT_GT(first.count, 100);
    EXPECT_EQ(first.left, 9800);
    EXPECT_EQ(first.right, 9800 + LogoWidth);
    const Span closing = figuresAfter(page, 3);
    EXPECT_EQ(closing.count, first.count);
    const double width = s.d.printDevice.pageWidth();
    ASSERT_EQ(width, 8 * 1440);
    // Whole inside the edge, with room for its pen, and no further in than the pens need.
    EXPECT_EQ(closing.right - closing.left, LogoWidth);
    EXPECT_LT(closing.right, width - 20);
    EXPECT_GT(closing.right, width - 200);
    EXPECT_EQ(s.k().LogoY, 9400);
}

// The formulas newest first, each with its answers or its note, then the calculations: the
// result at column 13 and the formula below it at column 24.
TEST(SavedPrintout, EquationsWithAndWithoutAnswersAndCalculations)
{
    Session s;
    auto& k = s.k();
    s.press("2 + 3 = 7 X 6 =");
    ASSERT_EQ(k.engine.state().CalcText[1], " 7 X 6 =");
    ASSERT_EQ(k.engine.state().CalcResult[1], "42");
    ASSERT_EQ(k.engine.state().CalcText[2], " 2 + 3 =");
    ASSERT_EQ(k.engine.state().CalcResult[2], "5");
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 =");
    s.press("Y=f(T) T + 1 =");
    ASSERT_EQ(k.engine.state().EntryText[1], " T + 1 =");
    ASSERT_EQ(k.engine.state().EntryText[2], " T - 2 =");
    print(s);
    EXPECT_EQ(printed(s), (std::vector<Line>{
                           Equations,
                           {2, 13, "Eqn # 1       T + 1 = 0   : No Answer Calculated "},
                           {4, 13, "Eqn # 2       T - 2 = 0 "},
                           {5, 13, "    : Ans# 1=  2"},
                           {7, 20, "CALCULATIONS"},
                           {9, 13, "Calc # 1      42"},
                           {10, 24, " 7 X 6 ="},
                           {12, 13, "Calc # 2      5"},
                           {13, 24, " 2 + 3 ="},
                       }));
}

// Answer lines: the first holds at least three answers; a further answer starts a new line once
// the values' texts pass 45 characters, counted afresh from the line's second answer.
TEST(SavedPrintout, AnswersWrapPastFortyFiveCharactersAfterTheThird)
{
    const struct {
        const char* name;
        std::vector<double> answers;
        std::vector<std::string> lines;
    } cases[] = {
        {"five values of 20 characters",
         {1.00000000000001e20, 2.00000000000001e20, 3.00000000000001e20, 4.00000000000001e20, 5.00000000000001e20},
         {"    : Ans# 1=  1.00000000000001E+20    : Ans# 2=  2.00000000000001E+20    : Ans# 3=  3.00000000000001E+20",
          "    : Ans# 4=  4.00000000000001E+20    : Ans# 5=  5.00000000000001E+20"}},
        {"eleven short values",
         {1980, 1800, 1620, 1440, 1260, 1080, 900, 720, 540, 360, 180},
         {"    : Ans# 1=  1980    : Ans# 2=  1800    : Ans# 3=  1620    : Ans# 4=  1440    : Ans# 5=  1260"
          "    : Ans# 6=  1080    : Ans# 7=  900    : Ans# 8=  720    : Ans# 9=  540    : Ans# 10=  360"
          "    : Ans# 11=  180"}},
        {"eight negative values of 22 characters",
         {-1.00000000000001e-100, -2.00000000000001e-100, -3.00000000000001e-100, -4.00000000000001e-100,
          -5.00000000000001e-100, -6.00000000000001e-100, -7.00000000000001e-100, -8.00000000000001e-100},
         {"    : Ans# 1= -1.00000000000001E-100    : Ans# 2= -2.00000000000001E-100    : Ans# 3= -3.00000000000001E-100",
          "    : Ans# 4= -4.00000000000001E-100    : Ans# 5= -5.00000000000001E-100    : Ans# 6= -6.00000000000001E-100",
          "    : Ans# 7= -7.00000000000001E-100    : Ans# 8= -8.00000000000001E-100"}},
    };
    for (const auto& c : cases) {
        Session s;
        typeFormula(s, "T - 2");
        giveAnswers(s, c.answers);
        print(s);
        std::vector<Line> expected{Equations, {2, 13, "Eqn # 1       T - 2 = 0 "}};
        for (const std::string& a : c.lines)
            expected.push_back({static_cast<int>(expected.size()) + 1, 13, a});
        const int calculations = static_cast<int>(expected.size()) + 2;
        expected.push_back({calculations, 20, "CALCULATIONS"});
        EXPECT_EQ(printed(s), expected) << c.name;
    }
}

// A line longer than 90 characters is printed whole, and the formula's last 45 characters (no
// answer) or 60 (with answers) are printed again at column 30 on the next line.
TEST(SavedPrintout, ALongEquationLineRepeatsTheFormulasEnd)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 - 140");
    giveAnswers(s, {2});
    s.press("Y=f(T) T + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 =");
    const std::string withAnswer = " T + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 - 140 =";
    const std::string without = " T + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 =";
    ASSERT_EQ(k.engine.state().EntryText[1], without);
    ASSERT_EQ(k.engine.state().EntryText[2], withAnswer);
    print(s);
    EXPECT_EQ(printed(s), (std::vector<Line>{
                              Equations,
                              {2, 13, "Eqn # 1      " + without + " 0   : No Answer Calculated "},
                              {3, 30, " 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 = 0   : No Answer Calculated "},
                              {5, 13, "Eqn # 2      " + withAnswer + " 0 "},
                              {6, 30, "10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 + 10 - 140 = 0 "},
                              {7, 13, "    : Ans# 1=  2"},
                              {9, 20, "CALCULATIONS"},
                          }));
}

// The list of formulas ends at the first row without one.
TEST(SavedPrintout, RowsAfterTheFirstEmptyOneAreNotPrinted)
{
    Session s;
    auto& k = s.k();
    typeFormula(s, "T + 3");
    s.press("Y=f(T) T + 2 = Y=f(T) T + 1 =");
    ASSERT_LT(k.engine.state().EntryTable[4][column::LastCode].number(), 3);
    calctest::state(k.engine).EntryTable[5] = k.engine.state().EntryTable[1];
    calctest::state(k.engine).EntryText[5] = k.engine.state().EntryText[1];
    print(s);
    EXPECT_EQ(printed(s), (std::vector<Line>{
                              Equations,
                              {2, 13, "Eqn # 1       T + 1 = 0   : No Answer Calculated "},
                              {4, 13, "Eqn # 2       T + 2 = 0   : No Answer Calculated "},
                              {6, 13, "Eqn # 3       T + 3 = 0   : No Answer Calculated "},
                              {8, 20, "CALCULATIONS"},
                          }));
}

// The heading counts 9 lines, a formula without answers 2, the calculations' heading 1 and a
// calculation 3, then 1 after the check: the first count above 62 ends the document, and the
// next one starts seven empty lines down with the count at 7.
TEST(SavedPrintout, AFullCountEndsTheDocumentAndTheRestGoesOnInANewOne)
{
    const struct {
        int formulas, calculations;
        std::string lastOfFirst;   // the first document's last text
        std::string firstOfNext;   // the second document's first text
        int nextRow;               // and its line, counted from the top
    } cases[] = {
        // 9 + 3 x 2 + 1 = 16; calculation 12 brings 16 + 11 x 4 + 3 = 63. Its empty line
        // follows in the new document.
        {3, 16, " 5 + 1 =", "Calc # 13      5", 8},
        // 9 + 27 x 2 = 63 after the 27th formula; the calculations' heading follows at once.
        {27, 0, "Eqn # 27       T + 27 = 0   : No Answer Calculated ", "CALCULATIONS", 7},
    };
    for (const auto& c : cases) {
        Session s;
        auto& k = s.k();
        for (int j = 1; j <= c.calculations; ++j)
            s.press(std::to_string(j) + " + 1 =");
        for (int i = c.formulas; i >= 1; --i)
            s.press((i == c.formulas ? "Eqn Y=f(T) T + " : "Y=f(T) T + ") + std::to_string(i) + " =");
        ASSERT_EQ(k.engine.state().CalcText[static_cast<size_t>(c.calculations)].empty(), c.calculations == 0);
        ASSERT_TRUE(k.engine.state().CalcText[static_cast<size_t>(c.calculations + 1)].empty());
        ASSERT_EQ(k.engine.state().EntryText[static_cast<size_t>(c.formulas)], " T + " + std::to_string(c.formulas) + " =");
        print(s);
        const auto& documents = s.d.printDevice.documents;
        ASSERT_EQ(documents.size(), 2u) << c.formulas;
        // A first document longer than the paper goes on over a second page.
        const auto first = testsupport::texts(documents[0].pages.back());
        const auto next = testsupport::texts(documents[1].pages.at(0));
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(testsupport::texts(documents[0].pages.front()).front().text, "Vantorel");
        EXPECT_EQ(first.back().text, c.lastOfFirst) << c.formulas;
        EXPECT_EQ(next.front().text, c.firstOfNext) << c.formulas;
        EXPECT_EQ(next.front().y, c.nextRow * eleven.line()) << c.formulas;
        // Only the first document carries the name and the first logo; the closing logo is
        // drawn in the last.
        EXPECT_EQ(std::count_if(next.begin(), next.end(), [](const PrintedText& t) { return t.size != 11; }), 0);
        EXPECT_EQ(figuresAfter(documents[0].pages.back(), first.size()).count, 0);
        EXPECT_GT(figuresAfter(documents[1].pages[0], next.size()).count, 100);
        EXPECT_LT(figuresAfter(documents[1].pages[0], next.size()).right, s.d.printDevice.pageWidth());
        // Every saved calculation and formula is printed once.
        int calculations = 0, formulas = 0;
        for (const auto& d : documents)
            for (const auto& page : d.pages)
                for (const PrintedText& t : testsupport::texts(page)) {
                    calculations += t.text.starts_with("Calc #");
                    formulas += t.text.starts_with("Eqn #");
                    EXPECT_LE(t.y + eleven.line(), s.d.printDevice.pageHeight()) << t.text;
                }
        EXPECT_EQ(calculations, c.calculations);
        EXPECT_EQ(formulas, c.formulas);
    }
}

// Afterwards the review bar is back at the work in hand and nothing saved has changed.
TEST(SavedPrintout, LeavesTheSavedWorkAsItWasAndTheReviewAtTheWorkInHand)
{
    Session s;
    auto& k = s.k();
    s.press("2 + 3 =");
    typeFormula(s, "T - 2");
    s.press("T= 1 = T= 3 = Y=f(T) T + 1 =");
    const auto entries = k.engine.state().EntryTable;
    const auto entryTexts = k.engine.state().EntryText;
    const auto calcTexts = k.engine.state().CalcText;
    const auto calcResults = k.engine.state().CalcResult;
    print(s);
    EXPECT_EQ(k.ScrForm.Value(), 0);
    EXPECT_EQ(k.txtScroll.Text(), "0");
    EXPECT_TRUE(k.engine.state().EntryTable == entries);
    EXPECT_EQ(k.engine.state().EntryText, entryTexts);
    EXPECT_EQ(k.engine.state().CalcText, calcTexts);
    EXPECT_EQ(k.engine.state().CalcResult, calcResults);
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Print out Equations/Calculations ??? "});
}
