// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculator keeps across a close: the engine's work, and what the saved rows'
// curves, the histogram mode, the graph and the solve read of the window's own state.
#include "calc/window/kavocalc.h"
#include "kept/fields.h"
#include "kept/merge.h"

namespace calc {

void KavoCalc::keepFields(kept::Fields& f)
{
    engine.keepFields(f);
    // What the saved rows' curves and the histogram mode read.
    f("QuarticCoef", aids.QuarticCoef);
    f("VaskAmend", aids.VaskAmend);
    f("GraphMode", graph.GraphMode);
    f("GraphScale", graph.GraphScale);
    f("GraphOriginX", graph.GraphOriginX);
    f("GraphShown", graph.GraphShown);
    f("AnswerMem", solver.AnswerMem);
    f("AnswerFormula", solver.AnswerFormula);
}

kept::Shape KavoCalc::keptShape()
{
    kept::Shape shape = KeyEngine::keptShape();
    shape.fields.push_back({"quartic's coefficients", {{"QuarticCoef"}}});
    shape.fields.push_back({"histogram's amendment", {{"VaskAmend"}}});
    return shape;
}

}  // namespace calc
