// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Solve: the first-degree equation, the quadratic by its formulas, the cubic by its cases
// around the inflection point and the extrema, and the linear systems by Cramer's rule. Every
// verdict is decided exactly on the typed decimals, and every number shown is rounded once
// from 50 digits.
#include <algorithm>
#include <cmath>
#include <string>

#include "equations/arithmetic.h"
#include "equations/exact.h"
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

}  // namespace verdict

constexpr const char* Graph = "Graph";
constexpr const char* NoGraph = "no Graph";

int signOf(const Whole& v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A point's coordinate: one decimal once it is large.
std::string pointText(const Real& v, const std::string& valueFormat, const std::string& bigFormat)
{
    return formatted(v, abs(v) > 10000 ? bigFormat : valueFormat);
}

// The cubic a x^3 + b x^2 + c x + d as typed, in whole numbers of one scale.
struct Cubic {
    explicit Cubic(const std::array<double, 20>& coef)
        : k(scaled({coef[1], coef[2], coef[3], coef[4]})), a(k[0]), b(k[1]), c(k[2]), d(k[3]),
          slopeDisc(b * b - 3 * a * c), e(2 * b * b * b - 9 * a * b * c + 27 * a * a * d),
          p{Real(a), Real(b), Real(c), Real(d)}
    {
    }
    Scaled k;
    Whole a, b, c, d;
    Whole slopeDisc;  // b^2 - 3ac: above 0 the cubic has a maximum and a minimum
    Whole e;          // 27 a^2 times the value at the inflection point
    Real p[4];

    // Above 0 three distinct real roots, 0 a multiple root, below 0 one real root.
    Whole disc() const
    {
        return 18 * a * b * c * d - 4 * b * b * b * d + b * b * c * c - 4 * a * c * c * c - 27 * a * a * d * d;
    }
    Real inflectionX() const { return -Real(b) / (3 * Real(a)); }
    Real inflectionY() const { return Real(e) / (27 * Real(a) * Real(a)) * k.unit(1); }
    // Beyond twice Cauchy's bound the cubic has the sign of its x^3 term by far.
    Real bound() const
    {
        return 2 * (1 + Real(std::max({Whole(abs(b)), Whole(abs(c)), Whole(abs(d))})) / abs(Real(a)));
    }
};

struct Extrema {
    Real maxX, minX, maxY, minY;
};

Extrema extremaOf(const Cubic& q)
{
    const Real root = sqrt(Real(std::max(q.slopeDisc, Whole(0))));
    const Real s = root / (3 * Real(q.a));
    const Real xi = q.inflectionX();
    // 27 a^2 f is e + 2 D^(3/2) at the maximum and e - 2 D^(3/2) at the minimum (D = b^2 - 3ac);
    // where the two nearly cancel, the same value from e^2 - 4 D^3 = -27 a^2 disc.
    const Real twice = 2 * Real(q.slopeDisc) * root;
    const Real e = Real(q.e), disc = Real(q.disc()), a2 = 27 * Real(q.a) * Real(q.a);
    const Real maxY = q.e < 0 ? -disc / (e - twice) : (e + twice) / a2;
    const Real minY = q.e > 0 ? -disc / (e + twice) : (e - twice) / a2;
    return {xi - s, xi + s, maxY * q.k.unit(1), minY * q.k.unit(1)};
}

// The root of bx + c = 0, b != 0.
Real linearRoot(double b, double c)
{
    const Scaled k = scaled({b, c});
    return -Real(k[1]) / Real(k[0]);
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
            Answer1 = firstDegreeRoot();
            lblAns[0].setCaption(" " + plain(linearRoot(b, c)));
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

// The determinant of the current system, exact on the typed decimals: b1 a2 - a1 b2 of two
// rows, or the 3 x 3 one.
double frmEqtns::systemDeterminant() const
{
    if (EqnKind == 3) {
        const Scaled k = scaled({Coef[1], Coef[2], Coef[5], Coef[6]});
        return nearest(Real(Whole(k[1] * k[2] - k[0] * k[3])) * k.unit(2));
    }
    const Scaled k = scaled({Coef[1], Coef[2], Coef[3], Coef[5], Coef[6], Coef[7], Coef[9], Coef[10], Coef[11]});
    return nearest(Real(Cramer(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8])) * k.unit(3));
}

double frmEqtns::firstDegreeRoot() const
{
    return nearest(linearRoot(Coef[2], Coef[3]));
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

void frmEqtns::solveQuadratic()
{
    const Scaled k = scaled({Coef[1], Coef[2], Coef[3]});
    const Whole &a = k[0], &b = k[1], &c = k[2];
    const Whole disc = b * b - 4 * a * c;
    const Real discriminant = Real(disc) * k.unit(2);
    const Real vertexX = -Real(b) / (2 * Real(a));
    const Real vertexY = -Real(disc) / (4 * Real(a)) * k.unit(1);
    const Real focusY = (1 - discriminant) / (4 * Real(a) * k.unit(1));
    VertexX = nearest(vertexX);
    VertexY = nearest(vertexY);
    FocusY = nearest(focusY);
    lblFx[3].setCaption("Focus = " + pointText(vertexX, ValueFormat, BigValueFormat) + " , " +
                        pointText(focusY, ValueFormat, BigValueFormat));
    lblFx[3].setVisible(true);
    Discriminant = nearest(discriminant);
    lblAns[2].setCaption(" D=" + pointText(discriminant, ValueFormat, BigValueFormat));
    lblFx[2].setCaption(std::string(a > 0 ? "Min. = " : "Max. = ") + formatted(vertexY, ValueFormat) + " at x = " +
                        formatted(vertexX, ValueFormat));
    lblFx[2].setVisible(true);
    // The maximum line is a cubic's; this equation has none.
    lblFx[1].setCaption("");

    if (disc == 0) {
        Answer1 = VertexX;
        DiscRoot = 0;
        lblAns[0].setCaption(" " + plain(vertexX));
        lblAns[1].setCaption(" " + plain(vertexX));
        lblAns[3].setCaption(verdict::SameNumbers);
        RootCount = 1;
    } else if (disc > 0) {
        DiscRoot = nearest(sqrt(discriminant));
        Real plusRoot, minusRoot;
        quadraticRoots(a, b, c, disc, plusRoot, minusRoot);
        Answer1 = nearest(plusRoot);
        Answer2 = nearest(minusRoot);
        lblAns[0].setCaption(" " + plain(plusRoot));
        lblAns[1].setCaption(" " + plain(minusRoot));
        lblAns[3].setCaption(verdict::TwoReal);
        RootCount = 2;
    } else {
        DiscRoot = nearest(sqrt(-discriminant));
        const Real imaginary = sqrt(Real(-disc)) / (2 * Real(a));
        ImaginaryPart = nearest(imaginary);
        const std::string q = formatted(imaginary, RootFormat);
        const std::string real = b == 0 ? "" : " " + formatted(vertexX, RootFormat);
        lblAns[0].setCaption(real + "  +  i x " + q);
        lblAns[1].setCaption(real + "  -  i x " + q);
        lblAns[3].setCaption(b == 0 ? verdict::TwoImaginary : verdict::TwoComplex);
        RootCount = 0;
    }
}

double frmEqtns::newtonFrom(double start)
{
    Answer1 = start;
    Answer3 = Three3(Coef[1], Coef[2], Coef[3], Coef[4], start);
    NewtonSteps = 0;
    PubSlope();
    return std::isfinite(Answer1) ? Answer1 : 0.0;
}

void frmEqtns::solveCubic()
{
    for (LoopIndex = 0; LoopIndex <= 3; ++LoopIndex) {
        lblFx[LoopIndex].setCaption("");
        lblAns[LoopIndex].setCaption("");
    }
    RootCount = 0;
    const Cubic q(Coef);
    const int sign = signOf(q.a);
    Discriminant = nearest(Real(q.slopeDisc) * q.k.unit(2));
    const Real xi = q.inflectionX();
    VertexX = nearest(xi);
    FocusY = nearest(q.inflectionY());
    lblFx[3].setCaption("Inflection Point = " + pointText(xi, ValueFormat, BigValueFormat) + " , " +
                        pointText(q.inflectionY(), ValueFormat, BigValueFormat));
    lblFx[3].setVisible(true);

    auto showExtrema = [&] {
        const Extrema x = extremaOf(q);
        MaximaX = nearest(x.maxX);
        MinimaX = nearest(x.minX);
        MaximaY = nearest(x.maxY);
        MinimaY = nearest(x.minY);
        lblFx[1].setCaption("Maxima=" + formatted(x.maxX, ValueFormat) + " , " + formatted(x.maxY, ValueFormat));
        lblFx[2].setCaption("Minima =" + formatted(x.minX, ValueFormat) + " , " + formatted(x.minY, ValueFormat));
        lblFx[1].setVisible(true);
        lblFx[2].setVisible(true);
    };
    auto show = [this](int line, const Real& v) { lblAns[line].setCaption(" " + plain(v)); };
    // The one real root, polished from where the Newton iteration ended.
    auto oneRoot = [&](double start) {
        const Real r = q.bound();
        const Real root = cubicRootBetween(q.p, -r, r, -sign, Real(newtonFrom(start)));
        Answer1 = nearest(root);
        lblAns[0].setCaption(" " + formatted(root, RootFormat));
        RootCount = 1;
    };

    if (q.d == 0) {
        Answer1 = 0;
        lblAns[0].setCaption(" 0 ");
        const Whole r = q.b * q.b - 4 * q.a * q.c;
        if (r == 0) {
            const Real twice = -Real(q.b) / (2 * Real(q.a));
            Answer2 = Answer3 = nearest(twice);
            show(1, twice);
            show(2, twice);
            if (q.b == 0) {
                lblAns[3].setCaption(verdict::ThreeSameReal);
                RootCount = 1;
            } else {
                lblAns[3].setCaption(verdict::TwoSameAtZero);
                RootCount = 2;
                showExtrema();
            }
        } else if (r > 0) {
            Real plusRoot, minusRoot;
            quadraticRoots(q.a, q.b, q.c, r, plusRoot, minusRoot);
            Answer2 = nearest(minusRoot);
            Answer3 = nearest(plusRoot);
            show(1, minusRoot);
            show(2, plusRoot);
            lblAns[3].setCaption(q.c == 0 ? verdict::TwoSameOfThree : verdict::ThreeDifferent);
            RootCount = q.c == 0 ? 2 : 3;
            showExtrema();
        } else {
            lblAns[1].setCaption(" ");
            lblAns[2].setCaption(" ");
            lblAns[3].setCaption(verdict::onlyOneReal(13));
            RootCount = 1;
        }
        return;
    }
    if (q.slopeDisc <= 0) {
        if (q.slopeDisc == 0 && q.e == 0) {
            Answer1 = Answer2 = Answer3 = VertexX;
            for (int line = 0; line <= 2; ++line)
                show(line, xi);
            lblAns[3].setCaption(verdict::ThreeSame);
            RootCount = 1;
        } else {
            oneRoot(0);
            lblAns[3].setCaption(verdict::onlyOneReal(q.slopeDisc == 0 ? 10 : 13));
        }
        return;
    }

    showExtrema();
    const Whole disc = q.disc();
    if (disc == 0) {
        // A double root at the extremum on the axis: the maximum when the inflection point lies
        // below the axis, the minimum when above; the third root makes the sum -b / a.
        const Real twice = Real(Whole(9 * q.a * q.d - q.b * q.c)) / (2 * Real(q.slopeDisc));
        const Real single = -Real(q.b) / Real(q.a) - 2 * twice;
        Answer2 = Answer3 = nearest(twice);
        Answer1 = nearest(single);
        show(0, single);
        show(1, twice);
        show(2, twice);
        lblAns[3].setCaption(verdict::TwoSameAtExtremum);
        RootCount = 2;
        return;
    }
    // The one root lies beyond the extremum on the side where the curve leaves the axis; the
    // start goes there, mirrored when a < 0 turns the curve over.
    const double outward = sign > 0 ? 999 : -999;
    if (disc < 0) {
        // Both extrema on one side of the axis, the side of the inflection point.
        if (q.e < 0) {
            oneRoot(MinimaX + outward);
            lblAns[3].setCaption(verdict::onlyOneReal(15));
        } else {
            oneRoot(MinimaX - outward);
            lblAns[3].setCaption(verdict::onlyOneReal(18));
        }
        return;
    }

    // Three roots, one on each side of the extrema and one between them. The first shown is
    // the one the iteration from 0 went to; the other two in the order of the deflated
    // quadratic's formula.
    const Extrema x = extremaOf(q);
    const Real left = sign > 0 ? x.maxX : x.minX, right = sign > 0 ? x.minX : x.maxX;
    const Real r = q.bound();
    const Real start = Real(newtonFrom(0));
    Real roots[3] = {cubicRootBetween(q.p, -r, left, -sign, start), cubicRootBetween(q.p, left, right, sign, start),
                     cubicRootBetween(q.p, right, r, -sign, start)};
    int first = 0;
    for (int i = 1; i < 3; ++i)
        if (abs(roots[i] - start) < abs(roots[first] - start))
            first = i;
    Real rest[2], *next = rest;
    for (int i = 0; i < 3; ++i)
        if (i != first)
            *next++ = roots[i];
    // rest[1] is the larger; the formula's + root is the larger when a > 0.
    if (sign < 0)
        std::swap(rest[0], rest[1]);
    Answer1 = nearest(roots[first]);
    Answer2 = nearest(rest[1]);
    Answer3 = nearest(rest[0]);
    const Real a = Real(q.a) * q.k.unit(1);
    Discriminant = nearest(a * a * (rest[1] - rest[0]) * (rest[1] - rest[0]));
    lblAns[0].setCaption(" " + formatted(roots[first], RootFormat));
    lblAns[1].setCaption(" " + formatted(rest[1], RootFormat));
    lblAns[2].setCaption(" " + formatted(rest[0], RootFormat));
    lblAns[3].setCaption(verdict::ThreeReal);
    RootCount = 3;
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
    if (std::abs(f) < 1e-13)
        f = 0;
    Answer1 = x;
    Answer2 = s;
    Answer3 = f;
}

void frmEqtns::solveTwoUnknowns()
{
    const Scaled k = scaled({Coef[1], Coef[2], Coef[3], Coef[5], Coef[6], Coef[7]});
    const Whole det = k[1] * k[3] - k[0] * k[4];
    if (det == 0)
        return;
    const Real x = Real(Whole(k[1] * k[5] - k[2] * k[4])) / Real(det);
    const Real y = Real(Whole(k[2] * k[3] - k[0] * k[5])) / Real(det);
    Answer1 = nearest(x);
    Answer2 = nearest(y);
    lblAns[0].setCaption(" " + plain(x));
    lblAns[1].setCaption(" " + plain(y));
}

void frmEqtns::solveThreeUnknowns()
{
    const Scaled k = scaled({Coef[1], Coef[2], Coef[3], Coef[4], Coef[5], Coef[6], Coef[7], Coef[8], Coef[9],
                             Coef[10], Coef[11], Coef[12]});
    const Whole det = Cramer(k[0], k[1], k[2], k[4], k[5], k[6], k[8], k[9], k[10]);
    if (det == 0)
        return;
    const Real unknowns[3] = {
        Real(Cramer(k[3], k[1], k[2], k[7], k[5], k[6], k[11], k[9], k[10])) / Real(det),
        Real(Cramer(k[0], k[3], k[2], k[4], k[7], k[6], k[8], k[11], k[10])) / Real(det),
        Real(Cramer(k[0], k[1], k[3], k[4], k[5], k[7], k[8], k[9], k[11])) / Real(det),
    };
    const Real determinant = Real(det) * k.unit(3);
    Determinant = nearest(determinant);
    Answer1 = nearest(unknowns[0]);
    Answer2 = nearest(unknowns[1]);
    Answer3 = nearest(unknowns[2]);
    for (int line = 0; line <= 2; ++line)
        lblAns[line].setCaption(" " + plain(unknowns[line]));
    lblAns[3].setCaption("      D = " + plain(determinant));
}

}  // namespace equations
