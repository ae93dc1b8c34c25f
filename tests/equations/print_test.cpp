// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation printout through the recording printer: the question, the page of each kind
// (graph frame, curve or lines, equation, answers, title, product name and logo), and the
// view on screen unchanged afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "clipped_curve.h"
#include "equations_fixture.h"
#include "support/print_pages.h"

using eqtest::EquationWindow;
using eqtest::Typed;
using testsupport::PrintedText;

namespace {

constexpr ui::Color Black = ui::rgb(0, 0, 0);
constexpr ui::Color Red = ui::rgb(255, 0, 0);
constexpr ui::Color Blue = ui::rgb(0, 0, 255);
constexpr ui::Color Green = ui::rgb(0, 128, 0);

// A text's place, words and colour; the size is checked where it matters.
struct Piece {
    double x;
    std::string text;
    ui::Color color = Black;
    bool operator==(const Piece&) const = default;
};
void PrintTo(const Piece& p, std::ostream* os) { *os << "(" << p.x << ", \"" << p.text << "\", " << std::hex << p.color << ")"; }

class EquationPrint : public EquationWindow {
protected:
    // Graphs what is typed and prints it, answering the question with Yes.
    void printOut(int k, const Typed& typed)
    {
        if (k != w().EqnKind)
            kind(k);
        enter(typed);
        d.click(w().cmdGraph);
        ASSERT_TRUE(w().picGraph.Visible());
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrint);
        ASSERT_EQ(d.printDevice.documents.size(), 1u);
        ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);
    }
    const ui::Page& page() { return d.printDevice.documents.at(0).pages.at(0); }
    // The texts printed on the line at y, left to right as printed.
    std::vector<Piece> line(double y)
    {
        std::vector<Piece> found;
        for (const PrintedText& t : testsupport::texts(page()))
            if (t.y == y)
                found.push_back({t.x, t.text, t.color});
        return found;
    }
    std::vector<std::string> words(double y)
    {
        std::vector<std::string> found;
        for (const Piece& p : line(y))
            found.push_back(p.text);
        return found;
    }
    // The figures of one kind and colour, the logo's left out.
    template <class Op>
    std::vector<Op> drawn(ui::Color color)
    {
        std::vector<Op> found;
        for (const ui::DrawOp& op : testsupport::oneByOne(page()))
            if (const auto* o = std::get_if<Op>(&op); o && o->color == color && !inLogo(*o))
                found.push_back(*o);
        return found;
    }
    // The captions inside the frame as the test printer's type sets them; the axes' letters
    // stand on their axes by design.
    struct Box {
        double left, top, right, bottom;
        std::string text;
    };
    std::vector<Box> captionsInFrame()
    {
        std::vector<Box> captions;
        for (const PrintedText& t : testsupport::texts(page())) {
            const testsupport::Type type{t.size};
            if (t.x > 2000 && t.x < 10000 && t.y > 2000 && t.y < 10000 && t.text != "X" && t.text != "Y")
                captions.push_back({t.x, t.y, t.x + type.width(t.text), t.y + type.line(), t.text});
        }
        return captions;
    }
    template <class Op>
    static bool inLogo(const Op& o)
    {
        if constexpr (std::is_same_v<Op, ui::LineOp>)
            return o.x1 >= 9800 && o.y1 >= 13500;
        else
            return o.x >= 9800 && o.y >= 13500;
    }
};

}  // namespace

TEST_F(EquationPrint, NoPrintsNothingAndLeavesTheGraph)
{
    enter({{1, "1"}, {2, "-3"}, {3, "2"}});
    d.click(w().cmdGraph);
    const ui::Page before = w().picGraph.ops();
    d.click(w().cmdPrint);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, " Print out ??? ");
    EXPECT_EQ(d.messages()[0].title, " Vantorel ");
    EXPECT_EQ(d.messages()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_FALSE(d.desktop.printer().pending());
    EXPECT_TRUE(w().picGraph.Visible());
    EXPECT_EQ(w().picGraph.ops().size(), before.size());
}

TEST_F(EquationPrint, AQuadraticPageWritesItsEquationFromTheBoxesAndItsAnswers)
{
    printOut(1, {{1, "1"}, {2, "-3"}, {3, "2"}});
    EXPECT_EQ(words(10500), (std::vector<std::string>{" X^2   ", "-3  X   ", "   +  ", "2", "    =   0 "}));
    EXPECT_EQ(line(10500).front().x, 2200);
    EXPECT_EQ(words(11500), (std::vector<std::string>{"Answers:  2 different Real Numbers "}));
    EXPECT_EQ(words(11900), (std::vector<std::string>{"X1 =   2"}));
    EXPECT_EQ(words(12300), (std::vector<std::string>{"X2 =   1"}));
    EXPECT_EQ(words(12700), (std::vector<std::string>{" D=1."}));
    EXPECT_EQ(words(13500), (std::vector<std::string>{" Quadratic  Equation "}));
    // The legend: the minimum, its x, the focus in green, the scale line.
    EXPECT_EQ(line(8500), (std::vector<Piece>{{2200, "Min. = "}, {2900, "-0.25"}}));
    EXPECT_EQ(words(8700), (std::vector<std::string>{" at x = ", "1.5"}));
    EXPECT_EQ(line(9000), (std::vector<Piece>{{2200, "Focus = 1.5 ,  0.", Green}}));
    EXPECT_EQ(words(9500), (std::vector<std::string>{"Graph : f(x) = y"}));
    // The product name in 8-point type beside the logo.
    const auto texts = testsupport::texts(page());
    const auto name = std::find_if(texts.begin(), texts.end(), [](const PrintedText& t) { return t.text == "Vantorel"; });
    ASSERT_NE(name, texts.end());
    EXPECT_EQ(name->x, 9000);
    EXPECT_EQ(name->y, 13600);
    EXPECT_EQ(name->size, 8);
    EXPECT_EQ(w().LogoX, numeric::Variant(9800));
    EXPECT_EQ(w().LogoY, 13500);
    EXPECT_EQ(w().PrintAnswer, 6);
}

TEST_F(EquationPrint, EquationLinesOfEachKindOfTerm)
{
    const struct {
        const char* name;
        int kind;
        Typed typed;
        std::vector<std::string> pieces;
    } rows[] = {
        {"-x^2 + 4", 1, {{1, "-1"}, {2, "0"}, {3, "4"}}, {" - X^2   ", "   +  ", "4", "    =   0 "}},
        {"2.5x^2 - x", 1, {{1, "2.5"}, {2, "-1"}, {3, "0"}}, {"2.5  X^2   ", "  -  X   ", "    =   0 "}},
        {"2x + 1", 1, {{1, "0"}, {2, "2"}, {3, "1"}}, {"2  X   ", "   +  ", "1", "    =   0 "}},
        {"-x - 3", 1, {{1, "0"}, {2, "-1"}, {3, "-3"}}, {" - X   ", "-3", "    =   0 "}},
        {"x^3 + x^2 - x - 6", 2, {{1, "1"}, {2, "1"}, {3, "-1"}, {4, "-6"}},
         {" X^3   ", "   +  ", "  X^2   ", "  -  X   ", "-6", "    =   0 "}},
        {"-2x^3 + 3x", 2, {{1, "-2"}, {2, "0"}, {3, "3"}, {4, "0"}}, {"-2  X^3   ", "   +  ", "3  X   ", "    =   0 "}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        printOut(r.kind, r.typed);
        EXPECT_EQ(words(10500), r.pieces);
        for (const Piece& p : line(10500))
            EXPECT_EQ(p.color, Black);
        d.printDevice.documents.clear();
        d.dialogs.messages.clear();
        d.click(w().cmdReturn);
    }
}

TEST_F(EquationPrint, TheFirstDegreePageStandsItsRootLineByItsOwnScale)
{
    const struct {
        const char* b;
        const char* c;
        double line;
        const char* label;
    } roots[] = {{"2", "1", 5750, "-0.5"}, {"1", "-10", 8500, "10."}, {"1", "100", 3500, "-100."}};
    kind(1);
    for (const auto& r : roots) {
        SCOPED_TRACE(r.label);
        printOut(1, {{2, r.b}, {3, r.c}});
        const auto lines = drawn<ui::LineOp>(Red);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x1, r.line);
        EXPECT_EQ(lines[0].x2, r.line);
        EXPECT_EQ(lines[0].y1, 3000);
        EXPECT_EQ(lines[0].y2, 9000);
        EXPECT_EQ(line(9050), (std::vector<Piece>{{r.line - 100, r.label, Green}}));
        EXPECT_EQ(words(13500), (std::vector<std::string>{" First Deg. Equation "}));
        // The graph view chose its own scale and origin again.
        EXPECT_EQ(w().OriginX, 3400);
        EXPECT_TRUE(w().picGraph.Visible());
        EXPECT_FALSE(w().cmdZoom[0].Visible());
        EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
        d.printDevice.documents.clear();
        d.click(w().cmdReturn);
    }
}

TEST_F(EquationPrint, TheCurveStaysInsideTheFrameWithItsMarks)
{
    printOut(1, {{1, "1"}, {3, "-100"}});
    // The frame, pen width 6.
    const auto frame = std::get<ui::LineOp>(page().front());
    EXPECT_TRUE(frame.box);
    EXPECT_EQ(frame.width, 6);
    EXPECT_EQ(frame.x1, 2000);
    EXPECT_EQ(frame.y2, 10000);
    for (const ui::LineOp& l : drawn<ui::LineOp>(Red)) {
        EXPECT_GE(std::min(l.y1, l.y2), 2000);
        EXPECT_LE(std::max(l.y1, l.y2), 9999);
        EXPECT_EQ(l.width, 4);
    }
    EXPECT_GT(drawn<ui::LineOp>(Red).size(), 500u);
    for (const ui::PointOp& p : drawn<ui::PointOp>(Red))
        EXPECT_TRUE(p.y > 2005 && p.y < 9999);
    // Roots at +-10 on the page's x axis (the view's, moved 2600 right and down).
    std::vector<double> roots;
    for (const ui::CircleOp& c : drawn<ui::CircleOp>(Blue)) {
        roots.push_back(c.x);
        EXPECT_EQ(c.y, 6000);
    }
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, (std::vector<double>{4750, 7250}));
    // The focus at y = -99.75 lies far below: its mark is held at the frame's foot.
    const auto focus = drawn<ui::CircleOp>(Green);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].x, 6000);
    EXPECT_EQ(focus[0].y, 10015);
    // The vertex guide: thirteen green dashes and dots, labelled 0.
    EXPECT_EQ(drawn<ui::LineOp>(Green).size(), 26u);
    EXPECT_EQ(line(9450), (std::vector<Piece>{{5900, "0.", Green}}));
}

TEST_F(EquationPrint, AfterPrintingTheViewIsTheOneTheUserHad)
{
    enter({{1, "1"}, {2, "-3"}, {3, "2"}});
    d.click(w().cmdGraph);
    d.click(w().cmdZoom[0]);
    d.click(w().cmdZoom[3]);
    d.click(w().cmdZoom[2]);
    const int originX = w().OriginX;
    const double originY = w().OriginY, scale = w().ScaleX;
    const ui::Page before = w().picGraph.ops();
    const int mark1 = w().RootMark1X, mark2 = w().RootMark2X;
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(w().cmdPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    EXPECT_EQ(w().OriginX, originX);
    EXPECT_EQ(w().OriginY, originY);
    EXPECT_EQ(w().ScaleX, scale);
    EXPECT_EQ(w().RootMark1X, mark1);
    EXPECT_EQ(w().RootMark2X, mark2);
    EXPECT_TRUE(w().picGraph.Visible());
    EXPECT_EQ(w().picGraph.ops().size(), before.size());
    EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
    // The page drew the zoomed, panned view: its y axis at the view's x = 0 plus 2600.
    EXPECT_EQ(words(10500).front(), " X^2   ");
    const auto axis = std::get<ui::LineOp>(page()[1]);
    EXPECT_EQ(axis.x1, originX + 2600);
}

TEST_F(EquationPrint, ACubicPageNamesItsScalesAndShowsTheAnswersItHas)
{
    const struct {
        const char* name;
        Typed typed;
        std::vector<Piece> scaleLine;
        std::vector<std::string> answers;
    } cubics[] = {
        {"three roots, equal scales", {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}, {{2200, "Graph: f(x) = y"}},
         {"X1 =   1.", "X2 =   3.", "X3 =   2."}},
        {"one root, flatter", {{1, "1"}, {2, "0"}, {3, "0"}, {4, "-100"}},
         {{2200, "Graph: y = f(x) "}, {3800, "  /  15", Red}}, {"X1 =   4.64158883361"}},
        {"taller", {{1, "0.01"}, {2, "0"}, {3, "0"}, {4, "0"}}, {{2200, "Graph: y = f(x) "}, {3800, " *  6", Red}},
         {"X1 =   0 ", "X2 =   0", "X3 =   0"}},
    };
    kind(2);
    for (const auto& c : cubics) {
        SCOPED_TRACE(c.name);
        printOut(2, c.typed);
        EXPECT_EQ(line(9500), c.scaleLine);
        std::vector<std::string> answers;
        for (double y : {11900.0, 12300.0, 12700.0})
            for (const std::string& s : words(y))
                answers.push_back(s);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(words(13500), (std::vector<std::string>{" 3rd-degree Polynomial (Cubic) Equation "}));
        // The legend lines the solver wrote, the inflection point in green.
        const auto inflection = line(9100);
        ASSERT_EQ(inflection.size(), 1u);
        EXPECT_EQ(inflection[0].text, w().lblFx[3].Caption());
        EXPECT_EQ(inflection[0].color, Green);
        d.printDevice.documents.clear();
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
}

TEST_F(EquationPrint, TwoUnknownsPrintTheirRowsInColumnsAndTheirAnswers)
{
    printOut(3, {{1, "2"}, {2, "3"}, {3, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}});
    EXPECT_EQ(line(10500), (std::vector<Piece>{{2200, "        2", Red},
                                               {3300, "  X", Red},
                                               {3800, " + ", Red},
                                               {4300, "        3", Red},
                                               {5400, "  Y", Red},
                                               {5900, " =    6", Red}}));
    EXPECT_EQ(line(11000), (std::vector<Piece>{{3300, "  X", Blue}, {5000, " - ", Blue}, {5400, "  Y", Blue},
                                               {5900, " =    1", Blue}}));
    EXPECT_EQ(words(11900), (std::vector<std::string>{"Answer :"}));
    EXPECT_EQ(line(12300), (std::vector<Piece>{{2500, "X =   1.8"}}));
    EXPECT_EQ(line(12700), (std::vector<Piece>{{2500, "Y =   0.8"}}));
    EXPECT_EQ(words(13500), (std::vector<std::string>{"2-unknown 1st-degree Simultaneous Eq."}));
    // Guides through (1.8, 0.8) with the view's captions; both lines in their colours.
    const double xs = w().OriginX + 2600 + w().ScaleX * 1.8;
    EXPECT_EQ(line(9100), (std::vector<Piece>{{xs, "1.8"}}));
    EXPECT_FALSE(drawn<ui::PointOp>(Red).empty());
    EXPECT_FALSE(drawn<ui::PointOp>(Blue).empty());
    for (const ui::Color c : {Red, Blue})
        for (const ui::PointOp& p : drawn<ui::PointOp>(c))
            ASSERT_TRUE(p.x >= 2005 && p.x <= 9999 && p.y >= 2005 && p.y <= 9999);
}

TEST_F(EquationPrint, ThreeUnknownsPrintEachPlanesRowAndTrace)
{
    // x + y + z = 6, x - y + z = 2, 2z = 4: x = 2, y = 2, z = 2.
    printOut(4, {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "0"},
                 {10, "0"}, {11, "2"}, {12, "4"}});
    EXPECT_EQ(line(10400), (std::vector<Piece>{{3300, "  X", Red},
                                               {3800, " + ", Red},
                                               {5400, "  Y", Red},
                                               {5900, " + ", Red},
                                               {7500, "  Z", Red},
                                               {8000, " =    6", Red}}));
    EXPECT_EQ(line(11200), (std::vector<Piece>{{6400, "        2", Green}, {7500, "  Z", Green},
                                               {8000, " =    4", Green}}));
    // The third plane has no trace; the other two cross at the solution.
    EXPECT_TRUE(drawn<ui::PointOp>(Green).empty());
    EXPECT_FALSE(drawn<ui::PointOp>(Red).empty());
    EXPECT_EQ(line(2200), (std::vector<Piece>{{7500, "Plane of z = 2."}}));
    EXPECT_EQ(words(12200), (std::vector<std::string>{"X =   2"}));
    EXPECT_EQ(words(12500), (std::vector<std::string>{"Y =   2"}));
    EXPECT_EQ(words(12800), (std::vector<std::string>{"Z =   2"}));
    EXPECT_EQ(words(13500), (std::vector<std::string>{"3-unknown 1st-degree Simultaneous Eq."}));
    // Kind 4's guide dashes are black: 13 each way.
    EXPECT_EQ(drawn<ui::LineOp>(Black).size(), 1u + 2 + 26);
}

TEST_F(EquationPrint, ParallelLinesPrintWithoutGuides)
{
    printOut(3, {{1, "1"}, {2, "1"}, {3, "2"}, {5, "2"}, {6, "2"}, {7, "8"}});
    // Solve was never pressed: the answer labels are empty.
    EXPECT_EQ(words(12300), (std::vector<std::string>{"X =  "}));
    EXPECT_EQ(words(12700), (std::vector<std::string>{"Y =  "}));
    EXPECT_TRUE(line(9100).empty());
    EXPECT_FALSE(drawn<ui::PointOp>(Red).empty());
    EXPECT_FALSE(drawn<ui::PointOp>(Blue).empty());
}

// Nothing the graph draws (the curve, the axes, the guide) crosses a caption inside the frame:
// the extrema, the inflection point, the focus, the scale line and the guide's label stay
// readable wherever the curve runs.
TEST_F(EquationPrint, TheGraphsLinesLeaveTheCaptionsInTheFrameClear)
{
    const struct {
        const char* name;
        int kind;
        Typed typed;
    } rows[] = {
        {"x^3 - 6x^2 + 11x - 6", 2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}},
        {"x^3 - 3x", 2, {{1, "1"}, {2, "0"}, {3, "-3"}, {4, "0"}}},
        {"-x^3 + 3x + 1", 2, {{1, "-1"}, {2, "0"}, {3, "3"}, {4, "1"}}},
        {"x^3 + 3x^2 - 4", 2, {{1, "1"}, {2, "3"}, {3, "0"}, {4, "-4"}}},
        {"x^3 - 12x", 2, {{1, "1"}, {2, "0"}, {3, "-12"}, {4, "0"}}},
        {"x^3 - 100", 2, {{1, "1"}, {2, "0"}, {3, "0"}, {4, "-100"}}},
        {"x^2 - 3x + 2", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}},
        {"x^2 + 4x", 1, {{1, "1"}, {2, "4"}, {3, "0"}}},
        {"-x^2 + 4", 1, {{1, "-1"}, {2, "0"}, {3, "4"}}},
    };
    size_t crossingBefore = 0;  // captions the curve would cross uncut
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        printOut(r.kind, r.typed);
        const std::vector<Box> captions = captionsInFrame();
        ASSERT_GE(captions.size(), 3u);
        auto crosses = [&](double x1, double y1, double x2, double y2) -> const Box* {
            for (const Box& b : captions)
                if (std::max(x1, x2) >= b.left && std::min(x1, x2) <= b.right && std::max(y1, y2) >= b.top &&
                    std::min(y1, y2) <= b.bottom)
                    return &b;
            return nullptr;
        };
        for (const ui::DrawOp& op : testsupport::oneByOne(page())) {
            if (const auto* l = std::get_if<ui::LineOp>(&op); l && !l->box) {
                const Box* b = crosses(l->x1, l->y1, l->x2, l->y2);
                EXPECT_EQ(b, nullptr) << "a line from (" << l->x1 << ", " << l->y1 << ") to (" << l->x2 << ", "
                                      << l->y2 << ") crosses \"" << b->text << "\"";
            } else if (const auto* p = std::get_if<ui::PointOp>(&op)) {
                const Box* b = crosses(p->x, p->y, p->x, p->y);
                EXPECT_EQ(b, nullptr) << "a point at (" << p->x << ", " << p->y << ") lies on \"" << b->text << "\"";
            }
        }
        // Where the curve runs on the page, the view's origin moved 2600 right and down: it
        // does pass captions in some rows, so the cut is put to the test.
        auto f = [&](double x) {
            double y = 0;
            for (const auto& [box, text] : r.typed)
                y = y * x + std::stod(text);
            return y;
        };
        const double scaleY = r.kind == 2 ? w().ScaleY : w().ScaleX;
        for (const Box& b : captions)
            for (double x = b.left; x <= b.right; x += 10) {
                const double y = w().OriginY + 2600 - scaleY * f((x - w().OriginX - 2600) / w().ScaleX);
                if (y >= b.top && y <= b.bottom) {
                    ++crossingBefore;
                    break;
                }
            }
        d.printDevice.documents.clear();
        d.dialogs.messages.clear();
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
    EXPECT_GT(crossingBefore, 0u);
}

// On paper as on screen, a curve that leaves the frame is cut where it crosses the frame's top
// or foot, never drawn along it; where a caption stands, the curve may be left out.
TEST_F(EquationPrint, ACurveLeavingTheFrameIsCutAtItsEdgeNeverDrawnAlongIt)
{
    const struct {
        const char* name;
        int kind;
        Typed typed;
        bool leavesTop, leavesFoot;
    } rows[] = {
        {"x^3 - 3x^2 + 3x - 1", 2, {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}}, true, true},
        {"2x^2 - 7x + 3", 1, {{1, "2"}, {2, "-7"}, {3, "3"}}, true, false},
        {"x^2 - 100", 1, {{1, "1"}, {2, "0"}, {3, "-100"}}, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        printOut(r.kind, r.typed);
        // The view's curve moved 2600 right and down.
        eqtest::TrueCurve f{{0, 0, 0, 0}, static_cast<long double>(w().OriginX) + 2600, w().OriginY + 2600,
                            w().ScaleX, r.kind == 2 ? w().ScaleY : w().ScaleX};
        for (const auto& [box, text] : r.typed)
            f.k[r.kind == 2 ? box - 1 : box] = std::stold(text);
        // The legend's lines, in the lower-left corner, are kept clear as one block.
        std::vector<Box> captions = captionsInFrame();
        Box legend{10000, 10000, 2000, 2000, "legend"};
        for (const Box& b : captions)
            if (b.left == 2200)
                legend = {std::min(legend.left, b.left), std::min(legend.top, b.top), std::max(legend.right, b.right),
                          std::max(legend.bottom, b.bottom), legend.text};
        captions.push_back(legend);
        auto nearCaption = [&](double x, double y) {
            constexpr double Room = 100;
            return std::any_of(captions.begin(), captions.end(), [&](const Box& b) {
                return x >= b.left - Room && x <= b.right + Room && y >= b.top - Room && y <= b.bottom + Room;
            });
        };
        ui::Page curve;
        // Built in place, as in testsupport::oneByOne.
        for (const ui::LineOp& l : drawn<ui::LineOp>(Red))
            curve.emplace_back(std::in_place_type<ui::LineOp>, l);
        for (const ui::PointOp& p : drawn<ui::PointOp>(Red))
            curve.emplace_back(std::in_place_type<ui::PointOp>, p);
        const eqtest::CurveReport report =
            eqtest::checkClippedCurve(curve, Red, f, {2000, 9999, 2005, 9999}, nearCaption);
        EXPECT_EQ(report.fault, "");
        EXPECT_GT(report.strokes, 500);
        EXPECT_EQ(report.topCrossings > 0, r.leavesTop);
        EXPECT_EQ(report.bottomCrossings > 0, r.leavesFoot);
        d.printDevice.documents.clear();
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
}
