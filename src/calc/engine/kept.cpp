// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the engine keeps across a close: the memories, the pasted values, the history of
// calculations, the saved formulas with their answers, and the few fields the window's load
// reads before it sets the rest afresh.
#include "calc/engine/key_engine.h"
#include "kept/fields.h"
#include "kept/merge.h"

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

// A saved calculation's keys with the values of its line's numbers, as one element of the
// file's "CalcLog": a merge moves them together with their row. The numbers are an optional
// member, so that a file without them still reads (the line's own text then goes out) and
// an earlier program reads the keys alone.
struct KeptCalcLog {
    CalcKeys keys;
    std::vector<FormulaNumber> numbers;
};

static Tree toTree(const KeptCalcLog& row)
{
    Tree out = toTree(row.keys);
    if (row.numbers.empty())
        return out;
    Tree numbers = Tree::array();
    for (const FormulaNumber& n : row.numbers)
        numbers.push_back(Tree::array({n.at, n.text, kept::toTree(n.value)}));
    out["numbers"] = std::move(numbers);
    return out;
}

static void fromTree(const Tree& t, KeptCalcLog& row)
{
    KeptCalcLog read;
    fromTree(t, read.keys);
    if (const auto it = t.find("numbers"); it != t.end()) {
        if (!it->is_array() || it->size() > LogSlots)
            throw Refused("not a calculation's numbers");
        for (const Tree& n : *it) {
            if (!n.is_array() || n.size() != 3)
                throw Refused("not a calculation's number");
            FormulaNumber& number = read.numbers.emplace_back();
            number.at = static_cast<size_t>(kept::wholeNumber(n[0], 0, kept::MaxText));
            kept::fromTree(n[1], number.text);
            kept::fromTree(n[2], number.value);
        }
    }
    row = std::move(read);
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
    std::array<KeptCalcLog, EntryRows> log;
    for (size_t r = 0; r < log.size(); ++r)
        log[r] = {CalcLog[r], CalcNumbers[r]};
    f("CalcLog", log);
    if (f.taking())
        for (size_t r = 0; r < log.size(); ++r) {
            CalcLog[r] = std::move(log[r].keys);
            CalcNumbers[r] = std::move(log[r].numbers);
        }
    f("LastOrderIndex", within(LastOrderIndex, -1, LogSlots - 1));
    f("EntryTable", EntryTable);
    f("EntryText", EntryText);
    f("EntryStartValue", kept::anyKind(EntryStartValue));  // a text, or 0
    f("SavedReadout", SavedReadout);
    f("EquationText", EquationText);
    // The load files an unfinished calculation and starts the next colour from these.
    f("FormulaText", FormulaText);
    if (f.taking())
        FormulaNumbers.clear();  // not in the file: the line's numbers count as shown
    f("EqnState", within(EqnState, eqn::None, eqn::Calculating));
    f("FormulaInput", FormulaInput);
    f("EvalError", EvalError);
    f("ColorPending", ColorPending);
    f("TValueSet", TValueSet);
    f("ReviewEqn", ReviewEqn);
    f("FractShown", within(FractShown, -1, 0));
    f("OctalShown", OctalShown);
}

namespace {

// The saved formula a row of the entry table holds: its text and its keys; null for a row
// that holds none.
Tree savedFormula(const Tree& row)
{
    try {
        EntryRow entry;
        fromTree(row.at("EntryTable"), entry);
        const int last = lastCodePosition(entry);
        if (last <= 3)  // as storeFormula counts a row without a formula
            return nullptr;
        Tree codes = Tree::array();
        for (int p = 0; p <= last; ++p)
            codes.push_back(codeAt(entry, p));
        return Tree{{"text", row.at("EntryText")}, {"codes", std::move(codes)}};
    } catch (const std::exception&) {
        return row;  // not a row this program wrote: known by all it holds
    }
}

std::string textOf(const Tree& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

kept::Shape KeyEngine::keptShape()
{
    kept::Shape shape;
    for (int m = 1; m <= MemoryCount; ++m)
        shape.fields.push_back({"memory " + std::to_string(m), {{"Memories", m}}});
    for (int p = 1; p <= PasteSlots; ++p)
        shape.fields.push_back({"pasted value " + std::to_string(p), {{"PastePool", p}}});
    // A calculation in the history is known by all it holds; a saved formula by its keys, so
    // that its answers and T values are its value, which both copies may change.
    shape.lists.push_back({"calculation",
                           {"CalcText", "CalcResult", "CalcColor", "CalcLog"},
                           1,
                           33,
                           [](const Tree& row) { return textOf(row, "CalcText").empty() ? Tree() : row; },
                           [](const Tree& row) { return textOf(row, "CalcText"); },
                           {{"CalcText", ""}, {"CalcResult", ""}, {"CalcColor", kept::toTree(Variant())},
                            {"CalcLog", toTree(CalcKeys{})}}});
    shape.lists.push_back({"formula",
                           {"EntryTable", "EntryText", "EntryStartValue"},
                           1,
                           32,
                           savedFormula,
                           [](const Tree& row) { return textOf(row, "EntryText"); },
                           {{"EntryTable", toTree(EntryRow{})}, {"EntryText", ""},
                            {"EntryStartValue", kept::toTree(Variant())}}});
    // The calculation in progress and the display: where the user left the window.
    shape.restName = "calculation in progress";
    shape.restQuiet = true;
    return shape;
}

}  // namespace calc
