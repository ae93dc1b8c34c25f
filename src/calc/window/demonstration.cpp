// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The gallery of demonstration curves, each a key log as a user would type it, and the
// functions of the curves that no key offers. Each function replaces the number on the display
// by its value and changes nothing else.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "calc/window/kavocalc.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const GoDemoCaption = "Go Demo";
const char* const GoEqnGraphCaption = "Go Eqn Graph";
constexpr int HistogramCurve = 41;
constexpr double FirstScale = 900, FirstOriginX = 5000;
constexpr int PageWidth = 11640;

struct Curve {
    const char* caption;
    std::initializer_list<int16_t> tokens;  // "=" ends each
    double startT;
    std::initializer_list<double> roots;  // in units of pi when `piRoots`
    bool piRoots = false;
};

// The gallery, curves 1 to 41; curve 41's caption is built from the quartic.
const Curve Gallery[] = {
    {"  T  =", {33, 22}, 0.1, {0}},
    {" 1 / T  =", {33, 51, 22}, 0.1, {}},
    {" T^2  =", {33, 52, 22}, 0.1, {0}},
    {" T^3  =", {33, 53, 22}, 0.1, {0}},
    {" 10 ^ T  =", {33, 54, 22}, 0.1, {}},
    {" e ^ T  =", {33, 55, 22}, 0.1, {}},
    {" Ln (T)  =", {33, 56, 22}, 0.1, {1}},
    {" Log (T)  =", {33, 57, 22}, 0.1, {1}},
    {" SqRt (T)  =", {33, 58, 22}, 0, {0}},
    {" CuRt (T)  =", {33, 59, 22}, 0.1, {0}},
    {" X ^ X =", {33, 27, 33, 22}, 0.1, {}},
    {" X ^ (1/X) =", {33, 31, 33, 22}, 0.1, {}},
    {" Tan (T rad)  =", {33, 34, 22}, 0.1, {0, 1, 2, 3, -1, -2, -3}, true},
    {" Cos (T rad)  =", {33, 35, 22}, 0.1, {0.5, 1.5, 2.5, -0.5, -1.5, -2.5}, true},
    {" Sin (T rad)  =", {33, 36, 22}, 0.1, {0, 1, 2, 3, -1, -2, -3}, true},
    {" Cot (T rad)  =", {33, 37, 22}, 0.1, {0.5, 1.5, 2.5, -0.5, -1.5, -2.5}, true},
    {" Sec (T rad)  =", {33, 38, 22}, 0.1, {}},
    {" Csc (T rad)  = ", {33, 39, 22}, 0.1, {}},
    {" Atan (T rad)  =", {33, 98, 34, 22}, 0.1, {0}},
    {" Acos (T rad)  =", {33, 98, 35, 22}, 0.1, {1}},
    {" Asin (T rad)  =", {33, 98, 36, 22}, 0.1, {0}},
    {" Acot (T rad)  =", {33, 98, 37, 22}, 0, {}},
    {" Asec (T rad)  =", {33, 98, 38, 22}, 1, {1}},
    {" Acsc (T rad)  =", {33, 98, 39, 22}, 1.1, {}},
    {" tanH (T)  = ", {33, 97, 34, 22}, 0.1, {0}},
    {" cosH (T)  =", {33, 97, 35, 22}, 0.1, {}},
    {" sinH (T)  =", {33, 97, 36, 22}, 0.1, {0}},
    {" cotH (T)  =", {33, 97, 37, 22}, 0.1, {}},
    {" secH (T)  = ", {33, 97, 38, 22}, 0.1, {}},
    {" cscH (T)  =", {33, 97, 39, 22}, 0.1, {}},
    {" AtanH (T)  =", {33, 97, 98, 34, 22}, 0.1, {0}},
    {" AcosH (T)  =", {33, 97, 98, 35, 22}, 1.1, {1}},
    {" AsinH (T)  = ", {33, 97, 98, 36, 22}, 0.1, {0}},
    {" AcotH (T)  =", {33, 97, 98, 37, 22}, 1.1, {}},
    {" AsecH (T)  =", {33, 97, 98, 38, 22}, 0.1, {1}},
    {" AcscH (T)  =", {33, 97, 98, 39, 22}, 0.1, {}},
    {" SqRt(1 - T^2) ,    Graph: r^2 = T^2 + Y^2 , r=1   ", {33, 137, 22}, 0.1, {}},
    {" Exp(-T^2/2) / SqRt(2*Pi)   *5 (Y scale) : Norm. Distrib. : Dev. s=1    ", {33, 141, 23, 0, 5, 22}, 0.1, {}},
    {" T * e ^ (-T^2 / 2)   *5 (Y scale) :  Rayleigh Distribution   ", {33, 140, 23, 0, 5, 22}, 0.1, {}},
    {" T * e ^ (-T^2 )   *5 (Y scale) :  Dr. Vask's   ", {33, 139, 23, 0, 5, 22}, 0.1, {}},
    {"", {33, 145, 22}, 0.1, {}},
};
static_assert(std::size(Gallery) == HistogramCurve);

constexpr int HeaderCodes = 3;  // the key log's start, angle unit and start value
constexpr int FirstRootColumn = 4;

std::string coefficient(const Variant& a) { return numeric::Format(a.number(), "0.####"); }

}  // namespace

// Curve 41: a4 X^4 + a3 X^3 + a2 X^2 + a1 X and how its values are scaled (token::HistogramQuartic).
std::string KavoCalc::quarticCaption()
{
    const double a4 = aids.QuarticCoef[1].number();
    std::string caption = coefficient(aids.QuarticCoef[1]) + "X^4 + " + coefficient(aids.QuarticCoef[2]) + "X^3 +" +
                          coefficient(aids.QuarticCoef[3]) + "X^2 + " + coefficient(aids.QuarticCoef[4]);
    const double whole = std::floor(std::abs(a4));
    if (a4 != 0 && whole > 1)
        return caption + "X - M(3),   " + " 1/" + numeric::Str(whole) + " times of  Y    ";
    if (a4 != 0) {
        const double inverseRoot = std::floor(1 / engine.squareRoot(std::abs(a4)).number());
        if (inverseRoot > 2)
            return caption + "X - M(3),   " + numeric::Str(inverseRoot) + " times of  Y    ";
    }
    return caption + "X - M(3)     ";
}

void KavoCalc::fillGallery()
{
    const EngineAction action(*this);
    act(&KeyEngine::Cancel_Click);
    reviewEntry(static_cast<int>(WorkingRow));
    engine.galleryOpened();
    for (auto& row : graph.DemoTokens)
        row.fill(0);
    for (auto& row : graph.DemoTable) {
        row.fill(Variant());
        row[2] = 0.1;
        for (int c = 3; c <= 9; ++c)
            row[static_cast<size_t>(c)] = 0;
    }
    for (size_t k = 1; k <= std::size(Gallery); ++k) {
        const Curve& curve = Gallery[k - 1];
        auto& tokens = graph.DemoTokens[k];
        tokens[0] = static_cast<int16_t>(curve.tokens.size() + HeaderCodes - 1);
        size_t i = 1;
        for (int16_t code : curve.tokens)
            tokens[i++] = code;
        auto& row = graph.DemoTable[k];
        row[1] = static_cast<int>(k) == HistogramCurve ? quarticCaption() : std::string(curve.caption);
        row[2] = curve.startT;
        row[3] = static_cast<int>(curve.roots.size());
        size_t c = FirstRootColumn;
        for (double root : curve.roots)
            row[c++] = curve.piRoots ? root * engine.state().PiValue : root;
    }
    graph.DemoDirection = 0;
}

void KavoCalc::showGalleryCurve()
{
    const EngineAction action(*this);
    for (ui::LineShape* edge : {&line11, &line12, &line13, &line14})
        edge->setVisible(false);
    lblSq.setVisible(false);
    reviewEntry(static_cast<int>(WorkingRow));
    engine.setReadout(numeric::Format(0.0, "0"));
    graph.DemoNumber = graph.DemoNumber.number() + graph.DemoDirection.number();
    // The keys hold the number within 1 to 41; the tables' margins take any slip.
    const auto k = static_cast<size_t>(std::clamp(static_cast<int>(graph.DemoNumber.number()), 0, DemoRows - 1));

    const int roots = std::clamp(static_cast<int>(graph.DemoTable[k][3].number()), 0, DemoTableColumns - FirstRootColumn);
    std::vector<Variant> rootValues;
    for (int j = 1; j <= roots; ++j)
        rootValues.push_back(graph.DemoTable[k][static_cast<size_t>(FirstRootColumn - 1 + j)]);
    const int last = std::clamp<int>(graph.DemoTokens[k][0], 0, DemoTokenColumns - 1 + HeaderCodes - 1);
    std::vector<int16_t> tokens;
    for (int i = 1; i <= last - HeaderCodes + 1; ++i)
        tokens.push_back(graph.DemoTokens[k][static_cast<size_t>(i)]);
    engine.galleryCurveShown(graph.DemoTable[k][1].toString(), graph.DemoTable[k][2], rootValues, last, tokens);
    analyseDomain();
    drawGraph();
}

void KavoCalc::cmdGoNext_Click()
{
    const EngineAction action(*this);
    graph.GraphScale = FirstScale;
    graph.GraphOriginX = FirstOriginX;
    if (graph.DemoNumber.number() >= graph.DemoCount.number())
        graph.DemoNumber = 0;
    graph.DemoDirection = 1;
    showGalleryCurve();
    for (ui::Button* key : {&cmdZoomPlus, &cmdZoomMinus, &cmdYaxLeft, &cmdYaxRite})
        key->setEnabled(true);
    setWidth(PageWidth);
}

void KavoCalc::cmdPrior_Click()
{
    const EngineAction action(*this);
    graph.GraphScale = FirstScale;
    graph.GraphOriginX = FirstOriginX;
    if (graph.DemoNumber.number() <= 1 || graph.DemoNumber.number() > graph.DemoCount.number())
        graph.DemoNumber = graph.DemoCount.number() + 1;
    graph.DemoDirection = -1;
    showGalleryCurve();
    for (ui::Button* key : {&cmdZoomPlus, &cmdZoomMinus, &cmdYaxLeft, &cmdYaxRite})
        key->setEnabled(true);
    setWidth(PageWidth);
}

void KavoCalc::cmdGoDemo_Click()
{
    const EngineAction action(*this);
    if (cmdGoDemo.Caption() == GoDemoCaption) {
        graph.GraphEntry = engine.state().EntryIndex;
        cmdGoDemo.setCaption(GoEqnGraphCaption);
        reviewEntry(static_cast<int>(WorkingRow));
        graph.GraphMode = 2;
        if (graph.DemoNumber == HistogramCurve)
            graph.DemoNumber = 1;
        cmdGoNext.setVisible(true);
        cmdPrior.setVisible(true);
        fillGallery();
        showGalleryCurve();
    } else {
        graph.GraphMode = 0;
        cmdGoNext.setVisible(false);
        cmdPrior.setVisible(false);
        reviewEntry(static_cast<int>(std::clamp(graph.GraphEntry.number(), 0.0, static_cast<double>(WorkingRow))));
        cmdGoDemo.setCaption(GoDemoCaption);
        analyseDomain();
        drawGraph();
    }
}

}  // namespace calc
