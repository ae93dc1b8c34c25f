// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page: opening it on the selected entry or the gallery, zoom and pan, the drawing of
// the page and the trace of each direction, and the way back to the calculator.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "calc/solver/graph_tracer.h"
#include "numeric/format.h"

namespace calc {

namespace {

const char* const GoDemoCaption = "Go Demo";
const char* const GoEqnGraphCaption = "Go Eqn Graph";

constexpr double FirstScale = 900, FirstOriginX = 5000, OriginY = 3000;
constexpr double LowestScale = 10;
constexpr double ZoomFactor = 1.5, ZoomIn = 2880, ZoomInUntil = 2800, ZoomOut = 70;
constexpr double PanStep = 1000, PanLeft = 300, PanRight = 9800, PanRightUntil = 9750;
constexpr int AxisFrom = 250, AxisTo = 10000;
constexpr int PageWidth = 11640, AssistWidth = 12690;

bool holdsKeys(const EntryRow& row) { return row[column::LastCode].number() > 2; }

// The curve traced off the window's thread: a sketch of the page, and whether f worked at
// InitialT.
struct Sketched {
    explicit Sketched(const ui::DrawingArea& page) : page(page, page.Width(), page.Height()) {}
    ui::Sketch page;
    bool traced = false;
};

}  // namespace

void KavoCalc::cmdGraph_Click()
{
    const EngineAction action(*this);
    const bool opening = !picGraph.Visible();
    if (opening) {
        pageOpener = ActiveControl();
        assistAside = false;
    }
    engine.enterGraphPage(!opening);
    graph.GraphEntry = engine.faces().ScrForm.Value();
    act(&KeyEngine::Cancel_Click);
    const auto entry = static_cast<size_t>(std::clamp(static_cast<int>(graph.GraphEntry.number()), 0, EntryRows - 1));
    engine.useEntry(entry);
    if (holdsKeys(engine.state().EntryTable[entry])) {
        reviewEntry(static_cast<int>(entry));
    } else {
        reviewEntry(static_cast<int>(WorkingRow));
        engine.useEntry(WorkingRow);
    }

    picGraph.Cls();
    graph.GraphShown = 5;
    picGraph.setVisible(true);
    engine.graphPageShown();

    if (graph.GraphScale.isEmpty())
        graph.GraphScale = FirstScale;
    else if (graph.GraphScale.number() < LowestScale)
        graph.GraphScale = LowestScale;
    if (graph.GraphOriginX.isEmpty())
        graph.GraphOriginX = FirstOriginX;
    else
        graph.GraphOriginX = std::clamp(graph.GraphOriginX.number(), PanLeft, PanRight);

    if (engine.state().EntryIndex == static_cast<int16_t>(WorkingRow)) {
        if (graph.GraphMode != 5) {
            graph.GraphMode = 2;
            cmdGoNext.setVisible(true);
            cmdPrior.setVisible(true);
            cmdGoDemo.setCaption(GoEqnGraphCaption);
            cmdGoDemo.setVisible(holdsKeys(engine.state().EntryTable[entry]));
        } else {
            cmdGoDemo.setVisible(false);
            cmdPrior.setVisible(false);
            cmdGoNext.setVisible(false);
        }
        fillGallery();
        showGalleryCurve();
    } else {
        graph.GraphMode = 0;
        cmdGoNext.setVisible(false);
        cmdPrior.setVisible(false);
        cmdGoDemo.setCaption(GoDemoCaption);
        cmdGoDemo.setVisible(true);
        analyseDomain();
        drawGraph();
    }
    setWidth(PageWidth);
    // At the keypad's width the Assist panel beside it would peek in at the edge, its keys
    // a sliver to the eye and Tab stops to the keyboard: it is put aside until the page is left.
    if (frameAssist.Visible()) {
        assistAside = true;
        frameAssist.setVisible(false);
    }
    // The key that opened the page keeps the focus while it shows; else the page takes it,
    // never Exit Graph, which a second press would take for a way out. A key pressed from the
    // keyboard finds the page next in tab order.
    if (opening && !(pageOpener && pageOpener->inView()))
        picGraph.SetFocus();
}

void KavoCalc::cmdExitGraph_Click()
{
    const EngineAction action(*this);
    if (std::exchange(assistAside, false))
        frameAssist.setVisible(true);
    if (frameAssist.Visible())
        setWidth(AssistWidth);
    picGraph.Cls();
    graph.GraphShown = 0;
    picGraph.setVisible(false);
    if (graph.GraphMode == 5) {
        cmdPrior.setVisible(true);
        cmdGoNext.setVisible(true);
        cmdGoDemo.setVisible(true);
    }
    for (ui::Button* key : {&cmdZoomPlus, &cmdZoomMinus, &cmdYaxLeft, &cmdYaxRite})
        key->setEnabled(true);
    lblX.setCaption("T");
    engine.leaveGraphPage();
    reviewEntry(static_cast<int>(std::clamp(graph.GraphEntry.number(), 0.0, static_cast<double>(WorkingRow))));
    engine.graphPageLeft();
    // Back where the user came from: Escape returns to the key that opened the page.
    if (ui::Control* opener = std::exchange(pageOpener, nullptr); opener && opener->inView())
        opener->SetFocus();
}

void KavoCalc::cmdYaxLeft_Click()
{
    const EngineAction action(*this);
    cmdYaxRite.setEnabled(true);
    graph.GraphOriginX = graph.GraphOriginX.number() - PanStep;
    if (graph.GraphOriginX.number() < PanLeft) {
        graph.GraphOriginX = PanLeft;
        cmdYaxLeft.setEnabled(false);
    }
    drawGraph();
}

void KavoCalc::cmdYaxRite_Click()
{
    const EngineAction action(*this);
    if (graph.GraphOriginX.number() < PanRightUntil) {
        graph.GraphOriginX = std::min(graph.GraphOriginX.number() + PanStep, PanRight);
        drawGraph();
        cmdYaxLeft.setEnabled(true);
    } else {
        cmdYaxRite.setEnabled(false);
    }
}

void KavoCalc::cmdZoomPlus_Click()
{
    const EngineAction action(*this);
    if (graph.GraphScale.number() < ZoomInUntil) {
        graph.GraphScale = std::min(graph.GraphScale.number() * ZoomFactor, ZoomIn);
        drawGraph();
        cmdZoomMinus.setEnabled(true);
    } else {
        cmdZoomPlus.setEnabled(false);
    }
}

void KavoCalc::cmdZoomMinus_Click()
{
    const EngineAction action(*this);
    if (graph.GraphScale.number() > ZoomOut) {
        graph.GraphScale = std::max(graph.GraphScale.number() / ZoomFactor, ZoomOut);
        drawGraph();
        cmdZoomPlus.setEnabled(true);
    } else {
        cmdZoomMinus.setEnabled(false);
    }
}

void KavoCalc::drawGraph()
{
    const EngineAction action(*this);
    if (engine.state().EntryIndex == 0)
        reviewEntry(1);
    graph.GraphOriginY = OriginY;
    if (graph.GraphScale.isEmpty())
        graph.GraphScale = FirstScale;
    solver.TraceStep = trace::StepTwips / graph.GraphScale.number();
    picGraph.Cls();

    if (graph.GraphMode.number() < 5) {
        const bool demo = engine.state().EntryIndex == static_cast<int16_t>(WorkingRow);
        lblDemoNbr.setCaption((demo ? " Demo # " : " Scroll # ") +
                              numeric::Format(demo ? graph.DemoNumber.number() : engine.state().EntryIndex, "#0"));
    } else {
        lblDemoNbr.setCaption("");
    }
    const double originX = graph.GraphOriginX.number();
    const bool axis = picGraph.Visible() && originX >= AxisFrom && originX <= AxisTo;
    if (axis) {
        const int x = static_cast<int>(originX);
        lineYY.setPoints(x, lineYY.Y1(), x, lineYY.Y2());
        lblY.setLeft(x);
    }
    lineYY.setVisible(axis);
    lblY.setVisible(axis);
    if (picGraph.Visible())
        annotateGraph();

    engine.startGraphDrawing();
    // A redraw that a click of the mouse on one of the page's keys asked for gives Exit Graph
    // the focus. Whether it does is settled now: a key pressed from the keyboard keeps the
    // focus after the curve comes in as well, and the page's opening leaves it where it put it.
    const ui::Control* asking = ActiveControl();
    const bool toExit = !focusHeld() && asking && &asking->parent() == &picGraph;
    // The printout draws the page in hand at once; on screen the curve is traced off the
    // window's thread onto a sketch of the page, which the page then takes.
    if (graph.GraphToPrinter == -1) {
        if (solvingHere().traceGraph(picGraph, &desktop().printer()) && picGraph.Visible() && toExit)
            cmdExitGraph.SetFocus();
        return;
    }
    const auto sketch = std::make_shared<Sketched>(picGraph);
    solveOffThread([sketch](Solving& s) { sketch->traced = s.traceGraph(sketch->page, nullptr); },
                   [this, sketch, toExit] {
                       picGraph.draw(sketch->page);
                       if (sketch->traced && picGraph.Visible() && toExit)
                           cmdExitGraph.SetFocus();
                   });
}

}  // namespace calc
