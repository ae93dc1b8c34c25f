// What the calculator keeps across a close: the engine's work, and what the saved rows'
// curves, the histogram mode, the graph and the solve read of the window's own state.
#include "calc/window/kavocalc.h"
#include "kept/fields.h"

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

}  // namespace calc
