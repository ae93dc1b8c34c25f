// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation printout: one page per equation, its graph in a square frame at the view's
// scale and position, then the equation, the answers, the title, the product name and logo.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "equations/frmEqtns.h"
#include "equations/shown.h"
#include "numeric/format.h"
#include "print/logo.h"

namespace equations {

namespace {

namespace text {
constexpr const char* PrintQuestion = " Print out ??? ";
constexpr const char* QuestionTitle = " Vantorel ";
constexpr const char* QuadraticTitle = " Quadratic  Equation ";
constexpr const char* FirstDegreeTitle = " First Deg. Equation ";
constexpr const char* CubicTitle = " 3rd-degree Polynomial (Cubic) Equation ";
constexpr const char* TwoUnknownsTitle = "2-unknown 1st-degree Simultaneous Eq.";
constexpr const char* ThreeUnknownsTitle = "3-unknown 1st-degree Simultaneous Eq.";
constexpr const char* KindOneLegend = "Graph : f(x) = y";
constexpr const char* EqualScales = "Graph: f(x) = y";
constexpr const char* OtherScales = "Graph: y = f(x) ";
constexpr const char* Taller = " *  ";
constexpr const char* Flatter = "  /  ";
constexpr const char* RatioFormat = "######0";
constexpr const char* EqualsZero = "    =   0 ";
constexpr const char* Plus = "   +  ";
}  // namespace text

constexpr ui::Color Black = ui::rgb(0, 0, 0);
constexpr ui::Color Red = ui::rgb(255, 0, 0);
constexpr ui::Color Blue = ui::rgb(0, 0, 255);
constexpr ui::Color Green = ui::rgb(0, 128, 0);

// The graph frame, and where the view's origin moves on paper.
constexpr double FrameLeft = 2000, FrameRight = 10000;
constexpr int PageOffset = 2600;
constexpr int FirstColumn = 2005, LastColumn = 9999;
constexpr double MarkTop = 1985, MarkBottom = 10015;  // a focus or inflection mark stays near the frame

void printAt(ui::Printer& p, double x, double y, std::vector<ui::PrintItem> items)
{
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(items);
}

void setType(ui::Printer& p, ui::Color color, double size)
{
    p.ForeColor = color;
    p.setFontSize(size);
}

bool insideFrame(double v) { return v > FrameLeft && v < FrameRight; }

// A caption inside the graph frame, in 10-point type: its pieces printed one after another.
struct FrameCaption {
    double x, y;
    std::vector<std::pair<std::string, ui::Color>> pieces;
};
constexpr double CaptionSize = 10;
constexpr double CaptionMargin = 80;  // twips kept clear around a caption's text

// The block the captions stand in, a little beyond their text: what the graph's lines leave
// clear, in one piece so that no sliver of a line shows between two captions.
ClearBox clearBox(ui::Printer& p, const std::vector<FrameCaption>& captions)
{
    const double size = p.FontSize();
    p.setFontSize(CaptionSize);
    ClearBox box{FrameRight, FrameRight, FrameLeft, FrameLeft};
    for (const FrameCaption& c : captions) {
        double width = 0;
        for (const auto& [text, color] : c.pieces)
            width += p.TextWidth(text);
        box = {std::min(box.left, c.x - CaptionMargin), std::min(box.top, c.y - CaptionMargin),
               std::max(box.right, c.x + width + CaptionMargin),
               std::max(box.bottom, c.y + p.TextHeight() + CaptionMargin)};
    }
    p.setFontSize(size);
    return box;
}

// The x of the vertex or inflection point under its guide.
FrameCaption guideLabel(double column, double y, const std::string& x) { return {column - 100, y, {{x, Green}}}; }

void printCaption(ui::Printer& p, const FrameCaption& c)
{
    p.setFontSize(CaptionSize);
    p.CurrentX = c.x;
    p.CurrentY = c.y;
    for (const auto& [text, color] : c.pieces) {
        p.ForeColor = color;
        p.Print({text, ui::Sep::Semicolon});
    }
    p.Print();
}

double heldNearFrame(double y) { return std::isnan(y) ? MarkBottom : std::clamp(y, MarkTop, MarkBottom); }

}  // namespace

void frmEqtns::cmdPrint_Click()
{
    PrintAnswer = AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None) ? 6 : 7;
    if (PrintAnswer != 6)
        return;
    const double a = Coef[1], b = Coef[2];
    switch (EqnKind) {
    case 1:
    case 2:
        if (a != 0) {
            PubCalc();
            PubPrint();
            picGraph.setVisible(true);
            pubZoom();
        } else if (EqnKind == 1 && b != 0) {
            // The first-degree page takes its own scale and origin; the view chooses its own again.
            PubCalc();
            PubPrint();
            picGraph.setVisible(true);
            PubGraph();
        } else {
            return;
        }
        break;
    case 3:
        Determinant = systemDeterminant();
        if (Determinant != 0)
            PubCalc();
        if (hasLineToDraw())
            PubPrint();
        picGraph.setVisible(true);
        pubZoom();
        break;
    case 4:
        Determinant = systemDeterminant();
        if (Determinant != 0) {
            PubCalc();
            PubPrint();
        }
        picGraph.setVisible(true);
        pubZoom();
        break;
    default:
        return;
    }
    cmdReturn.SetFocus();
}

void frmEqtns::PubPrint()
{
    ui::Printer& p = printer();
    p.DrawWidth = 6;
    p.DrawStyle = 1;
    p.Box(FrameLeft, FrameLeft, FrameRight, FrameRight, Black);
    switch (EqnKind) {
    case 1:
        if (Coef[1] != 0)
            printQuadratic(p);
        else
            printFirstDegree(p);
        break;
    case 2:
        printCubic(p);
        break;
    case 3:
    case 4:
        printSystem(p);
        break;
    default:
        break;
    }
    print::PubSignature(p, 13600, LogoX, LogoY);
    p.EndDoc();
}


// The view's origin moves onto the page.
void frmEqtns::printPageStart()
{
    OriginY += PageOffset;
    OriginX += PageOffset;
}

// The axes through the origin, around the captions' places.
void frmEqtns::printAxes(ui::Printer& p, const std::vector<ClearBox>& clear)
{
    p.DrawWidth = 2;
    p.DrawStyle = 1;
    lineAround(p, OriginX, 2270, OriginX, 9800, Black, clear);
    printAt(p, OriginX - 50, 2050, {std::string("Y")});
    lineAround(p, 2200, OriginY, 9700, OriginY, Black, clear);
    printAt(p, 9750, OriginY - 100, {std::string("X")});
}

void frmEqtns::printPageEnd()
{
    OriginY -= PageOffset;
    OriginX -= PageOffset;
}

// The page column of the vertex or inflection point's guide; none outside the frame.
std::optional<double> frmEqtns::guideColumn() const
{
    const double px = OriginX + VertexX * ScaleX;
    return insideFrame(px) ? std::optional<double>(px) : std::nullopt;
}

// Green dashes and dots through the vertex or inflection point, with its x under them.
void frmEqtns::printVertexGuide(ui::Printer& p, double labelY, const std::vector<ClearBox>& clear)
{
    const std::optional<double> px = guideColumn();
    if (!px)
        return;
    p.DrawWidth = 2;
    for (int i = 2650; i <= 8700; i += 500) {
        lineAround(p, *px, i, *px, i + 350, Green, clear);
        lineAround(p, *px, i + 400, *px, i + 450, Green, clear);
    }
    printCaption(p, guideLabel(*px, labelY, guideCaption(VertexX)));
}

void frmEqtns::printCurve(ui::Printer& p, double scaleY, double focusShift, const std::vector<ClearBox>& clear)
{
    p.DrawWidth = 4;
    p.DrawStyle = 1;
    p.ForeColor = Red;
    plotCurve(p, {scaleY, FirstColumn, FirstColumn, LastColumn, FrameLeft, LastColumn, FirstColumn, LastColumn,
                  [focusShift](double y) -> std::optional<double> { return heldNearFrame(y - focusShift); }, clear});
}

// The equation written out from the boxes' texts: a leading term, then each later term with
// its sign, the constant, and "= 0". Coefficient 1 shows its letter alone, -1 a minus sign.
std::vector<ui::PrintItem> frmEqtns::equationPieces(int firstBox, const std::vector<const char*>& letters) const
{
    std::vector<ui::PrintItem> pieces;
    int box = firstBox;
    for (const char* letter : letters) {
        const double k = Coef[box];
        const bool leading = box == firstBox;
        const std::string name = letter;
        if (!leading && k > 0)
            pieces.emplace_back(std::string(text::Plus));
        if (k == 1)
            pieces.emplace_back((leading ? " " : "  ") + name + "   ");
        else if (k == -1)
            pieces.emplace_back((leading ? " - " : "  -  ") + name + "   ");
        else if (k != 0)
            pieces.emplace_back(txtBBB[box].Text() + "  " + name + "   ");
        ++box;
    }
    if (Coef[box] > 0)
        pieces.emplace_back(std::string(text::Plus));
    if (Coef[box] != 0)
        pieces.emplace_back(txtBBB[box].Text());
    pieces.emplace_back(std::string(text::EqualsZero));
    return pieces;
}

void frmEqtns::printQuadratic(ui::Printer& p)
{
    const double a = Coef[1];
    printPageStart();
    // The legend with the scale line, and the guide's label: the graph's lines leave their
    // places clear.
    constexpr double GuideLabelY = 9450;
    const std::vector<FrameCaption> legend = {
        {2200, 8500, {{a < 0 ? "Max. = " : "Min. = ", Black}, {guideCaption(VertexY), Black}}},
        {2800, 8700, {{" at x = ", Black}, {guideCaption(VertexX), Black}}},
        {2200, 9000, {{"Focus = " + guideCaption(VertexX) + " ,  " + guideCaption(FocusY), Green}}},
    };
    const FrameCaption scaleLine = {2200, 9500, {{text::KindOneLegend, Black}}};
    std::vector<FrameCaption> block = legend;
    block.push_back(scaleLine);
    std::vector<ClearBox> clear = {clearBox(p, block)};
    if (const std::optional<double> px = guideColumn())
        clear.push_back(clearBox(p, {guideLabel(*px, GuideLabelY, guideCaption(VertexX))}));

    printAxes(p, clear);
    printVertexGuide(p, GuideLabelY, clear);
    markRoots();
    printCurve(p, ScaleX, ScaleX * (1 / a) / 4, clear);
    for (const FrameCaption& c : legend)
        printCaption(p, c);

    setType(p, Black, 14);
    printAt(p, 2200, 10500, equationPieces(1, {"X^2", "X"}));
    setType(p, Black, 12);
    printAt(p, 2200, 11500, {"Answers: " + lblAns[3].Caption()});
    printAt(p, 2200, 11900, {"X1 =  " + lblAns[0].Caption()});
    printAt(p, 2200, 12300, {"X2 =  " + lblAns[1].Caption()});
    printAt(p, 2200, 12700, {lblAns[2].Caption()});
    printAt(p, 2200, 13500, {std::string(text::QuadraticTitle)});
    printPageEnd();
    printCaption(p, scaleLine);
}

// A red line at the root on axes of its own; the scale keeps the root within 2500 twips.
void frmEqtns::printFirstDegree(ui::Printer& p)
{
    ScaleX = 500;
    Answer1 = firstDegreeRoot();
    if (std::abs(Answer1) > 5)
        ScaleX = (500 / std::abs(Answer1)) * 5;
    OriginX = 6000;
    p.DrawWidth = 2;
    p.Line(OriginX, 2300, OriginX, 9700, Black);
    printAt(p, OriginX - 50, 2050, {std::string("Y")});
    OriginY = 6000;
    p.Line(2300, OriginY, 9600, OriginY, Black);
    printAt(p, 9650, OriginY - 50, {std::string("X")});
    const double root = OriginX + Answer1 * ScaleX;
    p.DrawWidth = 4;
    p.Line(root, 3000, root, 9000, Red);
    p.ForeColor = Green;
    printAt(p, root - 100, 9050, {guideCaption(Answer1)});

    setType(p, Black, 14);
    printAt(p, 2200, 10500, equationPieces(2, {"X"}));
    setType(p, Black, 12);
    printAt(p, 2200, 11500, {"Answers: " + lblAns[0].Caption()});
    printAt(p, 2200, 13500, {std::string(text::FirstDegreeTitle)});
    setType(p, Black, 10);
    printAt(p, 2200, 9500, {std::string(text::KindOneLegend)});
}

void frmEqtns::printCubic(ui::Printer& p)
{
    printPageStart();
    // The extrema and inflection lines with the scale line, and the guide's label: the
    // graph's lines leave their places clear.
    constexpr double GuideLabelY = 9350;
    const struct {
        int line;
        double y;
        ui::Color color;
    } lines[] = {{1, 8500, Black}, {2, 8800, Black}, {3, 9100, Green}};
    std::vector<FrameCaption> legend;
    for (const auto& l : lines)
        if (!lblFx[l.line].Caption().empty())
            legend.push_back({2200, l.y, {{lblFx[l.line].Caption(), l.color}}});
    if (ScaleY == ScaleX) {
        legend.push_back({2200, 9500, {{text::EqualScales, Black}}});
    } else {
        const bool taller = ScaleY > ScaleX;
        const std::string ratio = std::string(taller ? text::Taller : text::Flatter) +
                                  formatted(taller ? ScaleY / ScaleX : ScaleX / ScaleY, text::RatioFormat);
        legend.push_back({2200, 9500, {{text::OtherScales, Black}, {ratio, Red}}});
    }
    std::vector<ClearBox> clear = {clearBox(p, legend)};
    if (const std::optional<double> px = guideColumn())
        clear.push_back(clearBox(p, {guideLabel(*px, GuideLabelY, guideCaption(VertexX))}));

    printAxes(p, clear);
    printVertexGuide(p, GuideLabelY, clear);
    RootMark1X = RootMark2X = -1;
    RootMark3X = -1;
    markRoots();
    printCurve(p, ScaleY, 0, clear);
    for (const FrameCaption& c : legend)
        printCaption(p, c);

    setType(p, Black, 14);
    printAt(p, 2200, 10500, equationPieces(1, {"X^3", "X^2", "X"}));
    setType(p, Black, 12);
    printAt(p, 2200, 11500, {"Answers: " + lblAns[3].Caption()});
    printAt(p, 2200, 11900, {"X1 =  " + lblAns[0].Caption()});
    if (!lblAns[2].Caption().empty()) {
        printAt(p, 2200, 12300, {"X2 =  " + lblAns[1].Caption()});
        printAt(p, 2200, 12700, {"X3 =  " + lblAns[2].Caption()});
    }
    printAt(p, 2200, 13500, {std::string(text::CubicTitle)});
    printPageEnd();
}

// Two or three unknowns: guides through the solution, the lines or the planes' traces at the
// solution's z, one coloured row per equation, the answers and the title.
void frmEqtns::printSystem(ui::Printer& p)
{
    const bool three = EqnKind == 4;
    printPageStart();
    printAxes(p, {});

    const double xs = OriginX + ScaleX * Answer1, ys = OriginY - ScaleX * Answer2;
    if (three || !lblAns[0].Caption().empty()) {
        // The dashes of two unknowns take the printer's colour as it stands.
        const std::optional<ui::Color> dash = three ? std::optional<ui::Color>(Black) : std::nullopt;
        if (insideFrame(xs)) {
            for (int i = 2700; i <= 8700; i += 500)
                p.Line(xs, i, xs, i + 400, dash);
            setType(p, Black, 10);
            printAt(p, xs, 9100, {lblY1.Caption()});
        }
        if (insideFrame(ys)) {
            for (int i = three ? 2700 : 2900; i <= (three ? 8700 : 8400); i += 500)
                p.Line(i, ys, i + 400, ys, dash);
            setType(p, Black, 10);
            printAt(p, 2700, ys - 200, {lblX1.Caption()});
        }
    }

    p.DrawWidth = 4;
    p.DrawStyle = 1;
    const ui::Color colors[3] = {Red, Blue, Green};
    const int rows = three ? 3 : 2;
    for (int row = 0; row < rows; ++row) {
        const double* k = &Coef[1 + 4 * row];
        const double r = three ? k[3] - k[2] * Answer3 : k[2];
        if (k[0] != 0 || k[1] != 0)
            sweepLine(p, k[0], k[1], r, colors[row], FirstColumn, LastColumn);
    }
    if (three) {
        setType(p, Black, 10);
        printAt(p, 7500, 2200, {lblZZ.Caption()});
    }

    const double rowTops[2][3] = {{10500, 11000, 0}, {10400, 10800, 11200}};
    for (int row = 0; row < rows; ++row)
        printSystemRow(p, 1 + 4 * row, rowTops[three][row], colors[row]);

    setType(p, Black, 12);
    printAt(p, 2200, 11900, {std::string("Answer :")});
    printAt(p, 2500, three ? 12200 : 12300, {"X =  " + lblAns[0].Caption()});
    printAt(p, 2500, three ? 12500 : 12700, {"Y =  " + lblAns[1].Caption()});
    if (three)
        printAt(p, 2500, 12800, {"Z =  " + lblAns[2].Caption()});
    setType(p, Black, 12);
    printAt(p, 2200, 13500, {std::string(three ? text::ThreeUnknownsTitle : text::TwoUnknownsTitle)});
    printPageEnd();
}

// One equation of a system in fixed columns: each coefficient right-aligned before its
// letter, 1 as the letter alone, -1 as a minus sign, 0 left out; the right-hand side last.
void frmEqtns::printSystemRow(ui::Printer& p, int firstBox, double y, ui::Color color)
{
    const bool three = EqnKind == 4;
    setType(p, color, 14);
    auto piece = [&](double x, const std::string& s) { printAt(p, x, y, {s}); };
    auto padded = [&](int box) { return numeric::Format(std::string_view(txtBBB[box].Text()), PadFormat); };
    const double a = Coef[firstBox], b = Coef[firstBox + 1], c = three ? Coef[firstBox + 2] : 0;
    if (a != 0 && std::abs(a) != 1)
        piece(2200, padded(firstBox));
    if (a == -1)
        piece(3000, " - ");
    if (a != 0)
        piece(3300, "  X");
    if (a != 0 && b > 0)
        piece(3800, " + ");
    if (b != 0 && std::abs(b) != 1)
        piece(4300, padded(firstBox + 1));
    if (b == -1)
        piece(5000, " - ");
    if (b != 0)
        piece(5400, "  Y");
    if (three) {
        if ((a != 0 || b != 0) && c > 0)
            piece(5900, " + ");
        if (c != 0 && std::abs(c) != 1)
            piece(6400, padded(firstBox + 2));
        if (c == -1)
            piece(7100, " - ");
        if (c != 0)
            piece(7500, "  Z");
    }
    const int last = firstBox + (three ? 3 : 2);
    printAt(p, three ? 8000 : 5900, y, {" =    " + txtBBB[last].Text(), ui::Sep::Semicolon});
}

}  // namespace equations
