// What the calculator keeps across a close: the memories, the pasted values, the history of
// calculations, the saved formulas with their answers, and the few fields its load reads
// before it sets the rest afresh.
#include "calc/window/kavocalc.h"
#include "kept/fields.h"

namespace calc {

using kept::Refused;
using kept::Tree;

// In the namespace of the kinds they convert, not a nameless one, so that the kept lists of
// those kinds find them.
static Tree toTree(const CalcKeys& keys)
{
    return Tree{{"codes", keys.codes}, {"start", keys.start}, {"pasted", keys.pasted}};
}

static void fromTree(const Tree& t, CalcKeys& keys)
{
    if (!t.is_object())
        throw Refused("not a calculation's keys");
    CalcKeys read;
    const Tree& codes = t.at("codes");
    const Tree& pasted = t.at("pasted");
    if (!codes.is_array() || codes.size() > LogSlots || !pasted.is_array() || pasted.size() > PasteSlots + 2)
        throw Refused("not a calculation's keys");
    for (const Tree& c : codes)
        read.codes.push_back(static_cast<int16_t>(kept::wholeNumber(c, INT16_MIN, INT16_MAX)));
    kept::fromTree(t.at("start"), read.start);
    for (const Tree& p : pasted)
        kept::fromTree(p, read.pasted.emplace_back());
    keys = std::move(read);
}

// A row's written cells as [column, value] pairs.
static Tree toTree(const EntryRow& row)
{
    Tree out = Tree::array();
    for (size_t c = 0; c < EntryRow::size(); ++c)
        if (!row[c].isEmpty())
            out.push_back(Tree::array({c, kept::toTree(row[c])}));
    return out;
}

static void fromTree(const Tree& t, EntryRow& row)
{
    if (!t.is_array() || t.size() > EntryRow::size())
        throw Refused("not a row");
    EntryRow read;
    for (const Tree& cell : t) {
        if (!cell.is_array() || cell.size() != 2)
            throw Refused("not a row's cell");
        const auto c = static_cast<size_t>(kept::wholeNumber(cell[0], 0, EntryRow::size() - 1));
        numeric::Variant v;
        kept::fromTree(cell[1], kept::anyKind(v));  // the rows hold texts as well
        read[c] = v;
    }
    row = read;
}

void KavoCalc::keepFields(kept::Fields& f)
{
    using kept::within;
    f("Memories", engine.Memories);
    f("PastePool", engine.PastePool);
    f("CalcText", engine.CalcText);
    f("CalcResult", engine.CalcResult);
    f("CalcColor", engine.CalcColor);
    f("CalcLog", engine.CalcLog);
    f("LastOrderIndex", within(engine.LastOrderIndex, -1, LogSlots - 1));
    f("EntryTable", engine.EntryTable);
    f("EntryText", engine.EntryText);
    f("EntryStartValue", kept::anyKind(engine.EntryStartValue));  // a text, or 0
    f("SavedReadout", engine.SavedReadout);
    f("EquationText", engine.EquationText);
    // The load files an unfinished calculation and starts the next colour from these.
    f("FormulaText", engine.FormulaText);
    f("EqnState", within(engine.EqnState, eqn::None, eqn::Calculating));
    f("FormulaInput", engine.FormulaInput);
    f("EvalError", engine.EvalError);
    f("ColorPending", engine.ColorPending);
    f("TValueSet", engine.TValueSet);
    f("ReviewEqn", engine.ReviewEqn);
    f("FractShown", within(engine.FractShown, -1, 0));
    f("OctalShown", engine.OctalShown);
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
