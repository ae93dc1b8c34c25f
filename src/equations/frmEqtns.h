// The equation window: a grid of up to twelve coefficients for a quadratic (or first-degree),
// a cubic, or a system of two or three linear equations, its Solve, Delete and Exit, and the
// answers with their verdict.
#pragma once

#include <array>
#include <string>

#include "ui/desktop.h"
#include "ui/form.h"
#include "window_names.h"

namespace equations {

class frmEqtns : public ui::Form {
public:
    static constexpr const char* Name = window::frmEqtns;
    explicit frmEqtns(ui::Desktop& desktop);

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void optEqn_Click(int Index);
    void txtBBB_GotFocus(int Index);
    void txtBBB_LostFocus(int Index);
    void txtBBB_KeyPress(int Index, int& KeyAscii);
    void cmdCalc_Click();
    void cmdDel_Click();
    void cmdExit_Click();
    void PubClear();

    // The solver (solver.cpp).
    void PubCalc();
    void PubSlope();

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
    double MaximaX = 0, MinimaX = 0, MaximaY = 0, MinimaY = 0, FocusY = 0;
    std::string RootFormat, BigValueFormat, ValueFormat, PadFormat;

    // Selecting a kind: 1 to 4 the buttons, 5 to 8 their selected look lying over them.
    ui::Frame fmSelect{*this, "fmSelect", {120, 120, 6855, 2175}, " Select  Equation "};
    ui::ControlArray<ui::OptionButton> optEqn;  // Index 0 is an unreachable placeholder
    ui::TextBox txtCompex{fmSelect, "txtCompex", {2640, 1860, 4140, 285}, "More complex equations : see the Orlenta"};

    ui::Frame fmData{*this, "fmData", {120, 2400, 6855, 1935}, " Input  Coefficient / Constant  "};
    ui::ControlArray<ui::TextBox> txtBBB;  // 1 to 12 the grid; 0 and 13 hidden beyond it
    ui::ControlArray<ui::Label> lblCCC;    // 1 to 12 after each box, 13 and 14 the exponents

    ui::Frame fmAns{*this, "fmAns", {120, 4440, 6855, 2295}, " Answer  "};
    ui::ControlArray<ui::Label> lblAns;  // 0 to 2 the answers, 3 the title or verdict
    ui::ControlArray<ui::Label> lblABS;  // their captions
    ui::Button cmdCalc{fmAns, "cmdCalc", {5280, 360, 1335, 375}, "Solve", ui::onClick(&frmEqtns::cmdCalc_Click)};
    ui::Button cmdGraph{fmAns, "cmdGraph", {5280, 840, 1335, 375}, "Graph"};
    ui::Button cmdDel{fmAns, "cmdDel", {5280, 1320, 1335, 375}, "Delete", ui::onClick(&frmEqtns::cmdDel_Click)};
    ui::Button cmdExit{fmAns, "cmdExit", {5280, 1800, 1335, 375}, "Exit", ui::onClick(&frmEqtns::cmdExit_Click)};

    // The graph panel over the window; the solver writes its result lines.
    ui::Frame picGraph{*this, "picGraph", {120, 0, 6855, 6770}};
    ui::ControlArray<ui::Label> lblFx;  // 0 the graph's caption, 1 maximum, 2 minimum, 3 focus or inflection
    ui::Label lblZZ{picGraph, "lblZZ", {240, 150, 3000, 255}};
    ui::Button cmdPrint{picGraph, "cmdPrint", {5640, 5640, 1095, 375}, "Print"};

private:
    void applyLayout(int kind);
    void clearAnswers();
    void clearCoefficients();
    void refuse(int Index, const char* message);
    void moveTo(int row);
    bool boxVisible(int Index) const;
    // The solver's parts.
    void solveQuadratic();
    void solveCubic();
    void newtonSolve(double start);
    void deflate();
    void showExtrema();
    std::string pointCoordinate(double v) const;
    void solveTwoUnknowns();
    void solveThreeUnknowns();
};

}  // namespace equations
