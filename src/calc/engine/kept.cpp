// What the engine keeps across a close: the memories, the pasted values, the history of
// calculations, the saved formulas with their answers, and the few fields the window's load
// reads before it sets the rest afresh.
#include "calc/engine/key_engine.h"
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

void KeyEngine::keepFields(kept::Fields& f)
{
    using kept::within;
    f("Memories", Memories);
    f("PastePool", PastePool);
    f("CalcText", CalcText);
    f("CalcResult", CalcResult);
    f("CalcColor", CalcColor);
    f("CalcLog", CalcLog);
    f("LastOrderIndex", within(LastOrderIndex, -1, LogSlots - 1));
    f("EntryTable", EntryTable);
    f("EntryText", EntryText);
    f("EntryStartValue", kept::anyKind(EntryStartValue));  // a text, or 0
    f("SavedReadout", SavedReadout);
    f("EquationText", EquationText);
    // The load files an unfinished calculation and starts the next colour from these.
    f("FormulaText", FormulaText);
    f("EqnState", within(EqnState, eqn::None, eqn::Calculating));
    f("FormulaInput", FormulaInput);
    f("EvalError", EvalError);
    f("ColorPending", ColorPending);
    f("TValueSet", TValueSet);
    f("ReviewEqn", ReviewEqn);
    f("FractShown", within(FractShown, -1, 0));
    f("OctalShown", OctalShown);
}

}  // namespace calc
