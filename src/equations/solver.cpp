// Solve: the first-degree equation, the quadratic by its formulas, the cubic by its cases
// around the inflection point and the extrema, and the linear systems by Cramer's rule.
#include <algorithm>
#include <cmath>
#include <string>

#include "equations/arithmetic.h"
#include "equations/frmEqtns.h"
#include "equations/shown.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace equations {

namespace {

namespace verdict {
constexpr const char* FirstDegree = " First Deg. Equation ";
constexpr const char* NotGoodHere = " Sorry, Not Good Here.  ";
constexpr const char* UseQuadratic = " Sorry, Use Quadratic Eqn.  or .......";
constexpr const char* NoAnswer = " No  Answer. ";
constexpr const char* SingularSystem = " Sorry,  Not  Good  Here.           D=0";
constexpr const char* SameNumbers = " Same Numbers ";
constexpr const char* TwoReal = " 2 different Real Numbers ";
constexpr const char* TwoImaginary = " 2 Imaginary Num.";
constexpr const char* TwoComplex = " 2 Complex(including Imaginary) Num.";
const std::string ThreeSameReal = " 3 Same Real Numbers." + std::string(19, ' ');
const std::string TwoSameAtZero = " 3 (2-Same) Real Number Ans." + std::string(11, ' ') + ". ";
const std::string ThreeDifferent = " 3 different Real Numbers." + std::string(12, ' ');
const std::string TwoSameOfThree = " 3 (2-Same) Real Number Ans." + std::string(12, ' ');
const std::string ThreeSame = " 3 Same Number Ans." + std::string(13, ' ');
const std::string TwoSameAtExtremum = " 3 (2-Same) Real Number Ans." + std::string(11, ' ');
const std::string ThreeReal = " 3 Real Number Answers" + std::string(19, ' ');
std::string onlyOneReal(int blanks) { return " Only 1 Real Number Ans." + std::string(blanks, ' '); }
// The deflated quadratic of three real roots came out without real roots.
const std::string SomethingWrong = " something wrong" + std::string(5, ' ') + "(L)";
}  // namespace verdict

constexpr const char* Graph = "Graph";
constexpr const char* NoGraph = "no Graph";
constexpr double Tiny = 1e-13;

// The roots (-b + w) / 2a and (-b - w) / 2a of a quadratic with w = sqrt(b^2 - 4ac), the one
// that would subtract nearly equal numbers taken from the product of the roots instead.
void quadraticRoots(double a, double b, double c, double w, double& plusRoot, double& minusRoot)
{
    if (b >= 0) {
        const double q = (-b - w) / 2;
        minusRoot = q / a;
        plusRoot = q != 0 ? c / q : 0.0;
    } else {
        const double q = (-b + w) / 2;
        plusRoot = q / a;
        minusRoot = c / q;
    }
}

}  // namespace

void frmEqtns::cmdCalc_Click()
{
    picGraph.setVisible(false);
    cmdGraph.setCaption(Graph);
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex)
        lblAns[LoopIndex].setCaption("");
    const double a = Coef[1], b = Coef[2], c = Coef[3];
    auto noAnswer = [this](const std::string& why) {
        lblAns[3].setCaption(why);
        cmdGraph.setCaption(NoGraph);
    };
    switch (EqnKind) {
    case 1:
        if (a != 0) {
            PubCalc();
        } else if (b != 0) {
            Answer1 = unsignedZero(-c / b);
            lblAns[0].setCaption(" " + plain(Answer1));
            lblAns[3].setCaption(verdict::FirstDegree);
        } else {
            noAnswer(verdict::NotGoodHere);
        }
        break;
    case 2:
        if (a != 0)
            PubCalc();
        else
            noAnswer(verdict::UseQuadratic);
        break;
    case 3:
        Determinant = systemDeterminant();
        if (Determinant != 0)
            PubCalc();
        else
            noAnswer(verdict::NoAnswer);
        break;
    case 4:
        Determinant = systemDeterminant();
        if (Determinant != 0)
            PubCalc();
        else
            noAnswer(verdict::SingularSystem);
        break;
    default:
        break;
    }
    if (cmdGraph.Caption() == Graph)
        cmdGraph.SetFocus();
}

// The determinant of the current system: b1 a2 - a1 b2 of two rows, or the 3 x 3 one.
double frmEqtns::systemDeterminant() const
{
    if (EqnKind == 3)
        return Coef[2] * Coef[5] - Coef[1] * Coef[6];
    return Cramer(Coef[1], Coef[2], Coef[3], Coef[5], Coef[6], Coef[7], Coef[9], Coef[10], Coef[11]);
}

// A two-unknown system has a line to draw when some row has an x or a y.
bool frmEqtns::hasLineToDraw() const
{
    return Coef[1] != 0 || Coef[2] != 0 || Coef[5] != 0 || Coef[6] != 0;
}

void frmEqtns::PubCalc()
{
    picGraph.setVisible(false);
    switch (EqnKind) {
    case 1:
        if (Coef[1] != 0)
            solveQuadratic();
        break;
    case 2:
        if (Coef[1] != 0)
            solveCubic();
        break;
    case 3:
        if (Determinant != 0)
            solveTwoUnknowns();
        break;
    case 4:
        if (Determinant != 0)
            solveThreeUnknowns();
        break;
    default:
        break;
    }
}

// A point's coordinate: one decimal once it is large.
std::string frmEqtns::pointCoordinate(double v) const
{
    return formatted(v, std::abs(v) > 1e4 ? BigValueFormat : ValueFormat);
}

void frmEqtns::solveQuadratic()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3];
    VertexX = (-b / 2) / a;
    VertexY = a * VertexX * VertexX + b * VertexX + c;
    FocusY = VertexY + 0.25 / a;
    lblFx[3].setCaption("Focus = " + pointCoordinate(VertexX) + " , " + pointCoordinate(FocusY));
    lblFx[3].setVisible(true);
    Discriminant = b * b - 4 * a * c;
    if (std::abs(Discriminant) < Tiny) {
        Discriminant = 0;
        DiscRoot = 0;
        RootCount = 1;
    }
    lblAns[2].setCaption(" D=" + pointCoordinate(Discriminant));
    lblFx[2].setCaption(std::string(a > 0 ? "Min. = " : "Max. = ") + formatted(VertexY, ValueFormat) + " at x = " +
                        formatted(VertexX, ValueFormat));
    lblFx[2].setVisible(true);

    if (Discriminant == 0) {
        Answer1 = VertexX;
        DiscRoot = 0;
        lblAns[0].setCaption(" " + plain(Answer1));
        lblAns[1].setCaption(" " + plain(Answer1));
        lblAns[3].setCaption(verdict::SameNumbers);
        RootCount = 1;
    } else if (Discriminant > 0) {
        DiscRoot = std::sqrt(Discriminant);
        quadraticRoots(a, b, c, DiscRoot, Answer1, Answer2);
        lblAns[0].setCaption(" " + plain(Answer1));
        lblAns[1].setCaption(" " + plain(Answer2));
        lblAns[3].setCaption(verdict::TwoReal);
        RootCount = 2;
    } else {
        DiscRoot = std::sqrt(-Discriminant);
        const std::string q = formatted((DiscRoot / 2) / a, RootFormat);
        const std::string real = b == 0 ? "" : " " + formatted(VertexX, RootFormat);
        lblAns[0].setCaption(real + "  +  i x " + q);
        lblAns[1].setCaption(real + "  -  i x " + q);
        lblAns[3].setCaption(b == 0 ? verdict::TwoImaginary : verdict::TwoComplex);
        RootCount = 0;
    }
}

void frmEqtns::solveCubic()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3], d = Coef[4];
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex) {
        lblFx[LoopIndex].setCaption("");
        lblAns[LoopIndex].setCaption("");
    }
    RootCount = 0;
    Discriminant = b * b - 3 * a * c;
    if (std::abs(Discriminant) < 1e-14)
        Discriminant = 0;
    VertexX = (-b / 3) / a;
    FocusY = Three3(a, b, c, d, VertexX);
    lblFx[3].setCaption("Inflection Point = " + pointCoordinate(VertexX) + " , " + pointCoordinate(FocusY));
    lblFx[3].setVisible(true);

    const double r = std::pow(b, 2) - 4 * a * c;
    auto show = [this](int line, double v) { lblAns[line].setCaption(" " + plain(v)); };
    if (d == 0) {
        Answer1 = 0;
        lblAns[0].setCaption(" 0 ");
        if (std::abs(r) < Tiny) {
            Answer2 = Answer3 = unsignedZero((-b / 2) / a);
            show(1, Answer2);
            show(2, Answer3);
            if (std::abs(b) < Tiny) {
                lblAns[3].setCaption(verdict::ThreeSameReal);
                RootCount = 1;
            } else {
                lblAns[3].setCaption(verdict::TwoSameAtZero);
                RootCount = 2;
                showExtrema();
            }
        } else if (r > 0) {
            quadraticRoots(a, b, c, std::sqrt(r), Answer3, Answer2);
            show(1, Answer2);
            show(2, Answer3);
            lblAns[3].setCaption(c == 0 ? verdict::TwoSameOfThree : verdict::ThreeDifferent);
            RootCount = c == 0 ? 2 : 3;
            showExtrema();
        } else {
            lblAns[1].setCaption(" ");
            lblAns[2].setCaption(" ");
            lblAns[3].setCaption(verdict::onlyOneReal(13));
            RootCount = 1;
        }
        return;
    }
    if (std::abs(Discriminant) < Tiny || Discriminant < 0) {
        if (std::abs(Discriminant) < Tiny && std::abs(FocusY) < Tiny) {
            Answer1 = Answer2 = Answer3 = VertexX;
            for (int line = 0; line <= 2; ++line)
                show(line, VertexX);
            lblAns[3].setCaption(verdict::ThreeSame);
        } else {
            newtonSolve(0);
            lblAns[3].setCaption(verdict::onlyOneReal(std::abs(Discriminant) < Tiny ? 10 : 13));
        }
        RootCount = 1;
        return;
    }

    showExtrema();
    // The one root lies beyond the extremum on the side where the curve leaves the axis; the
    // start goes there, mirrored when a < 0 turns the curve over.
    const double outward = a > 0 ? 999 : -999;
    auto doubleRootAt = [&](double twice) {
        Answer2 = Answer3 = twice;
        Answer1 = unsignedZero(-b / a - 2 * twice);
        show(0, Answer1);
        show(1, twice);
        show(2, twice);
        lblAns[3].setCaption(verdict::TwoSameAtExtremum);
        RootCount = 2;
    };
    if (std::abs(MaximaY) < Tiny) {
        doubleRootAt(MaximaX);
    } else if (MaximaY < 0) {
        newtonSolve(MinimaX + outward);
        lblAns[3].setCaption(verdict::onlyOneReal(15));
        RootCount = 1;
    } else if (std::abs(MinimaY) < Tiny) {
        doubleRootAt(MinimaX);
    } else if (MinimaY > 0) {
        newtonSolve(MinimaX - outward);
        lblAns[3].setCaption(verdict::onlyOneReal(18));
        RootCount = 1;
    } else {
        newtonSolve(0);
        lblAns[3].setCaption(verdict::ThreeReal);
        RootCount = 3;
        deflate();
    }
}

void frmEqtns::showExtrema()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3], d = Coef[4];
    const double s = std::sqrt(std::max(Discriminant, 0.0)) / 3;
    MaximaX = VertexX - s / a;
    MinimaX = VertexX + s / a;
    MaximaY = Three3(a, b, c, d, MaximaX);
    MinimaY = Three3(a, b, c, d, MinimaX);
    lblFx[1].setCaption("Maxima=" + formatted(MaximaX, ValueFormat) + " , " + formatted(MaximaY, ValueFormat));
    lblFx[2].setCaption("Minima =" + formatted(MinimaX, ValueFormat) + " , " + formatted(MinimaY, ValueFormat));
    lblFx[1].setVisible(true);
    lblFx[2].setVisible(true);
}

// Newton from the start; where it ends beside a root (a cycle, a flat step), bisection over
// the bound of the roots, where the cubic changes sign, finds one.
void frmEqtns::newtonSolve(double start)
{
    const double a = Coef[1], b = Coef[2], c = Coef[3], d = Coef[4];
    Answer1 = start;
    Answer3 = Three3(a, b, c, d, start);
    NewtonSteps = 0;
    PubSlope();
    if (!isCubicRoot(a, b, c, d, Answer1)) {
        const double bound = cubicRootBound(a, b, c, d);
        Answer1 = bisectCubic(a, b, c, d, -bound, bound);
    }
    Answer1 = unsignedZero(Answer1);
    lblAns[0].setCaption(" " + formatted(Answer1, RootFormat));
}

// Three real roots: the two besides Answer1 from the quadratic left after dividing it out.
void frmEqtns::deflate()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3];
    const double r0 = Answer1;
    const double linear = a * r0 + b;
    const double constant = a * r0 * r0 + b * r0 + c;
    Discriminant = linear * linear - 4 * a * constant;
    if (Discriminant < 0) {
        lblAns[3].setCaption(verdict::SomethingWrong);
        return;
    }
    quadraticRoots(a, linear, constant, std::sqrt(Discriminant), Answer2, Answer3);
    Answer2 = unsignedZero(Answer2);
    Answer3 = unsignedZero(Answer3);
    lblAns[1].setCaption(" " + formatted(Answer2, RootFormat));
    lblAns[2].setCaption(" " + formatted(Answer3, RootFormat));
}

void frmEqtns::PubSlope()
{
    const double a = Coef[1], b = Coef[2], c = Coef[3], d = Coef[4];
    double x = Answer1, s = Answer2, f = Answer3;
    // A zero derivative after both restarts leaves no step to take: the iteration ends there.
    auto step = [&](double secondRestart) {
        s = Three2(a, b, c, x);
        if (s == 0) {
            x += 1111;
            s = Three2(a, b, c, x);
            f = Three3(a, b, c, d, x);
        }
        if (s == 0) {
            x += secondRestart;
            s = Three2(a, b, c, x);
            f = Three3(a, b, c, d, x);
        }
        if (s == 0)
            return false;
        x = Three1(x, s, f);
        f = Three3(a, b, c, d, x);
        return std::isfinite(x) && std::isfinite(f);
    };
    while (!(std::abs(f) * 1e7 < 1)) {
        if (!step(-9999))
            break;
        if (++NewtonSteps > 99) {
            NewtonSteps = 0;
            f = 0;
        }
    }
    if (!std::isfinite(x))
        x = 0;
    x = numeric::CDbl(numeric::Format(x, "0.####")).value_or(x);
    f = Three3(a, b, c, d, x);
    NewtonSteps = 0;
    while (!(std::abs(f) * 1e9 < 1)) {
        if (!step(9999))
            break;
        ++NewtonSteps;
        if (NewtonSteps > 99 && std::abs(f) * 1e7 < 1)
            f = 0;
        if (NewtonSteps > 999)
            f = 0;
    }
    if (std::abs(f) < Tiny)
        f = 0;
    Answer1 = x;
    Answer2 = s;
    Answer3 = f;
}

void frmEqtns::solveTwoUnknowns()
{
    const double a1 = Coef[1], b1 = Coef[2], c1 = Coef[3], a2 = Coef[5], b2 = Coef[6], c2 = Coef[7];
    Answer1 = unsignedZero((b1 * c2 - c1 * b2) / Determinant);
    Answer2 = unsignedZero((c1 * a2 - a1 * c2) / Determinant);
    lblAns[0].setCaption(" " + plain(Answer1));
    lblAns[1].setCaption(" " + plain(Answer2));
}

void frmEqtns::solveThreeUnknowns()
{
    const auto& k = Coef;
    Answer1 = unsignedZero(Cramer(k[4], k[2], k[3], k[8], k[6], k[7], k[12], k[10], k[11]) / Determinant);
    Answer2 = unsignedZero(Cramer(k[1], k[4], k[3], k[5], k[8], k[7], k[9], k[12], k[11]) / Determinant);
    Answer3 = unsignedZero(Cramer(k[1], k[2], k[4], k[5], k[6], k[8], k[9], k[10], k[12]) / Determinant);
    lblAns[0].setCaption(" " + plain(Answer1));
    lblAns[1].setCaption(" " + plain(Answer2));
    lblAns[2].setCaption(" " + plain(Answer3));
    lblAns[3].setCaption("      D = " + plain(Determinant));
}

}  // namespace equations
