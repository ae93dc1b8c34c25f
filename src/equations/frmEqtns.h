// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window: a grid of up to twelve coefficients for a quadratic (or first-degree),
// a cubic, or a system of two or three linear equations, its Solve, Delete and Exit, and the
// answers with their verdict.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "numeric/variant.h"
#include "ui/desktop.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "ui/printer.h"
#include "window_names.h"

namespace kept {
class Fields;
}

namespace equations {

// A place in the graph that its lines leave clear: where a caption stands on the printed page.
struct ClearBox {
    double left, top, right, bottom;
    bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
// A line drawn without its parts inside the boxes; only a vertical or horizontal line has any
// cut out.
void lineAround(ui::Canvas& c, double x1, double y1, double x2, double y2, ui::Color color,
                const std::vector<ClearBox>& boxes);

class frmEqtns : public ui::Form {
public:
    static constexpr const char* Name = window::frmEqtns;
    explicit frmEqtns(ui::Desktop& desktop);

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void optEqn_Click(int Index);
    void txtBBB_GotFocus(int Index);
    void txtBBB_LostFocus(int Index);
    void txtBBB_KeyPress(int Index, int& KeyAscii);
    void cmdCalc_Click();
    void cmdDel_Click();
    void cmdExit_Click();
    void PubClear();

    // The graph view (graph.cpp).
    void cmdGraph_Click();
    void PubGraph();
    void pubZoom();
    void pubShowYes();
    void pubShowNo();
    void cmdZoom_Click(int Index);
    void cmdReturn_Click();
    void txtCompex_Click();
    void txtCompex_KeyPress(int& KeyAscii);

    // The printout (print.cpp).
    void cmdPrint_Click();
    void PubPrint();

    // The solver (solver.cpp).
    void PubCalc();
    void PubSlope();

    // What goes out for a spreadsheet or a report (figures.cpp): the coefficients and the
    // answers as shown, a complex root as its real and imaginary parts, and the graph view.
    ui::Table equationsTable() const;
    ui::Picture graphPicture() const;

    // Form-level fields: they outlive a close.
    int LoopIndex = 0;
    int EqnKind = 1;     // 1 quadratic (first degree when a = 0), 2 cubic, 3 two unknowns, 4 three
    int CurrentRow = 0;  // the coefficient box that has or last had the focus
    int RootCount = 0;   // distinct real roots of a quadratic or cubic
    std::array<double, 20> Coef{};  // box n holds Coef[n], 1 to 12
    double Answer1 = 0, Answer2 = 0, Answer3 = 0;
    double Determinant = 0;
    double NewtonSteps = 0;
    double OldCoef = 0;
    double VertexX = 0, VertexY = 0, Discriminant = 0, DiscRoot = 0;
    // q of a quadratic's complex roots VertexX + i q and VertexX - i q; negative when a < 0.
    double ImaginaryPart = 0;
    double MaximaX = 0, MinimaX = 0, MaximaY = 0, MinimaY = 0, FocusY = 0;
    std::string RootFormat, BigValueFormat, ValueFormat, PadFormat;
    // The graph's view: twips per unit and the panel position of (0, 0); BaseScale is the
    // first view's ScaleX, which bounds the zoom.
    double ScaleX = 0, ScaleY = 0, BaseScale = 0;
    int OriginX = 0;
    double OriginY = 0;
    // Panel columns where the vertex or inflection point and the roots are marked; -1 none.
    int VertexMarkX = 0, RootMark1X = 0, RootMark2X = 0;
    double RootMark3X = 0;
    numeric::Variant LogoX;
    int16_t LogoY = 0;
    int16_t PrintAnswer = 0;

    // Selecting a kind: 1 to 4, the chosen one checked in its selected colour.
    ui::Frame fmSelect{*this, "fmSelect", {120, 120, 6855, 2175}, " Select  Equation "};
    ui::ControlArray<ui::OptionButton> optEqn;  // Index 0 is an unreachable placeholder
    ui::TextBox txtCompex{fmSelect, "txtCompex", {2640, 1860, 4140, 285}, "More complex equations : see the Orlenta",
                          ui::onClick(*this, &frmEqtns::txtCompex_Click),
                          ui::onKeyPress(*this, &frmEqtns::txtCompex_KeyPress)};

    ui::Frame fmData{*this, "fmData", {120, 2400, 6855, 1935}, " Input  Coefficient / Constant  "};
    ui::ControlArray<ui::TextBox> txtBBB;  // 1 to 12 the grid; 0 and 13 hidden beyond it
    ui::ControlArray<ui::Label> lblCCC;    // 1 to 12 after each box, 13 and 14 the exponents

    ui::Frame fmAns{*this, "fmAns", {120, 4440, 6855, 2295}, " Answer  "};
    ui::ControlArray<ui::Label> lblAns;  // 0 to 2 the answers, 3 the title or verdict
    ui::ControlArray<ui::Label> lblABS;  // their captions
    ui::Button cmdCalc{fmAns, "cmdCalc", {5280, 360, 1335, 375}, "Solve", ui::onClick(*this, &frmEqtns::cmdCalc_Click),
                       ui::tellsResults};
    ui::Button cmdGraph{fmAns, "cmdGraph", {5280, 840, 1335, 375}, "Graph",
                        ui::onClick(*this, &frmEqtns::cmdGraph_Click)};
    ui::Button cmdDel{fmAns, "cmdDel", {5280, 1320, 1335, 375}, "Delete",
                      ui::onClick(*this, &frmEqtns::cmdDel_Click), ui::destroysWork};
    ui::Button cmdExit{fmAns, "cmdExit", {5280, 1800, 1335, 375}, "Exit",
                       ui::onClick(*this, &frmEqtns::cmdExit_Click), ui::destroysWork};

    // The graph panel over the window; the solver writes its result lines.
    // The graph panel: the curves under the axes, guides, captions and buttons it holds.
    ui::DrawingArea picGraph{*this, "picGraph", {120, 0, 6855, 6770}};
    ui::LineShape lineXX{picGraph, "lineXX", 240, 3300, 6480, 3300};
    ui::LineShape lineYY{picGraph, "lineYY", 3300, 240, 3300, 6480};
    ui::LineShape lineY1{picGraph, "lineY1", 3300, 480, 3300, 5760};  // vertical guide
    ui::Label lblY1{picGraph, "lblY1", {3180, 5880, 1500, 255}, "0"};
    ui::LineShape lineX1{picGraph, "lineX1", 480, 3300, 6360, 3300};  // horizontal guide of a system
    ui::Label lblX1{picGraph, "lblX1", {360, 3060, 1500, 255}, "0"};
    ui::Label lblX{picGraph, "lblX", {6480, 2880, 255, 255}, "x"};
    ui::Label lblY{picGraph, "lblY", {3180, 0, 255, 255}, "y"};
    ui::ControlArray<ui::Label> lblFx;  // 0 the graph's caption, 1 maximum, 2 minimum, 3 focus or inflection
    ui::Label lblZZ{picGraph, "lblZZ", {240, 150, 3000, 255}};
    ui::ControlArray<ui::Button> cmdZoom;  // Zoom +, Zoom -, and the four moves
    ui::Button cmdPrint{picGraph, "cmdPrint", {5640, 5640, 1095, 375}, "Print",
                        ui::onClick(*this, &frmEqtns::cmdPrint_Click)};
    ui::Button cmdReturn{picGraph, "cmdReturn", {5640, 6120, 1095, 375}, "Return",
                         ui::onClick(*this, &frmEqtns::cmdReturn_Click), ui::destroysWork};

private:
    void designGraphPanel();
    void attachOffers();
    // The figure an answer line shows: every digit of the value kept behind it where that
    // value is the one shown, else the shown digits.
    std::string answerFigure(const std::string& shown, double kept) const;
    void applyLayout(int kind);
    void nameCoefficients(int kind);
    void showChosenKind(int kind);
    void clearAnswers();
    void clearCoefficients();
    void refuse(int Index, const char* message);
    void moveTo(int row);
    // To the next shown box below the current row, or to Calc after the last.
    void moveDown();
    bool boxVisible(int Index) const;
    // The solver's parts.
    void solveQuadratic();
    void solveCubic();
    // The Newton iteration (PubSlope) from `start`; its last iterate.
    double newtonFrom(double start);
    void solveTwoUnknowns();
    void solveThreeUnknowns();
    double systemDeterminant() const;
    double firstDegreeRoot() const;
    bool hasLineToDraw() const;
    // The graph's parts.
    void graphQuadratic();
    void graphFirstDegree();
    void graphCubic();
    void graphSystem();
    void clearSolverLines();
    // The scale shrunk, when needed, so that every real root lies on the panel.
    double scaleShowingRoots(double scale, double centre) const;
    void placeAxes();
    void placeGuideX(double x);
    void placeGuideY(double y);
    std::string guideCaption(double v) const;
    void drawCurve();
    void drawLine(double a, double b, double r, ui::Color color);
    // Shared by the panel and the printed page, at the view fields as they stand.
    struct CurvePlot {
        double scaleY;
        int firstColumn, pointsFrom, lastColumn;
        double top, bottom;  // the strokes of the first pass are cut off beyond these rows
        double low, high;    // the points of the second pass lie strictly between these
        // Where the vertex or inflection mark goes, given the curve's Y in its column; none: no mark.
        std::function<std::optional<double>(double y)> vertexMark;
        std::vector<ClearBox> clear = {};  // the curve is cut where these stand
    };
    double quadraticAt(double x) const;
    double cubicAt(double x) const;
    void markRoots();
    void plotCurve(ui::Canvas& c, const CurvePlot& plot);
    void sweepLine(ui::Canvas& c, double a, double b, double r, ui::Color color, int first, int last);
    // The page's parts.
    void printPageStart();
    void printAxes(ui::Printer& p, const std::vector<ClearBox>& clear);
    void printPageEnd();
    std::optional<double> guideColumn() const;
    void printVertexGuide(ui::Printer& p, double labelY, const std::vector<ClearBox>& clear);
    void printCurve(ui::Printer& p, double scaleY, double focusShift, const std::vector<ClearBox>& clear);
    std::vector<ui::PrintItem> equationPieces(int firstBox, const std::vector<const char*>& letters) const;
    void printQuadratic(ui::Printer& p);
    void printFirstDegree(ui::Printer& p);
    void printCubic(ui::Printer& p);
    void printSystem(ui::Printer& p);
    void printSystemRow(ui::Printer& p, int firstBox, double y, ui::Color color);
};

}  // namespace equations
