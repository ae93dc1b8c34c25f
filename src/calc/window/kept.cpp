// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculator keeps across a close: the engine's work, and what the saved rows'
// curves, the histogram mode, the graph and the solve read of the window's own state.
#include <algorithm>
#include <utility>

#include "calc/window/kavocalc.h"
#include "kept/fields.h"
#include "kept/merge.h"

namespace calc {

namespace {

constexpr const char* Calculations = "calculation";
constexpr const char* Formulas = "formula";

const kept::ListShape& listNamed(const kept::Shape& shape, const char* name)
{
    return *std::find_if(shape.lists.begin(), shape.lists.end(), [&](const kept::ListShape& l) { return l.name == name; });
}

struct ListRow {
    std::string row, identity;
};

// The list's rows, from its first place, as the merge reads them out of the record.
std::vector<ListRow> rowsOf(const kept::ListShape& list, const kept::Tree& record)
{
    std::vector<ListRow> rows;
    for (int i = list.first; i <= list.last; ++i) {
        kept::Tree row = kept::Tree::object();
        for (const std::string& k : list.keys) {
            const auto it = record.find(k);
            row[k] = it != record.end() && it->is_array() && static_cast<size_t>(i) < it->size()
                         ? (*it)[static_cast<size_t>(i)]
                         : kept::Tree();
        }
        const auto text = [](const kept::Tree& t) { return t.dump(-1, ' ', false, kept::Tree::error_handler_t::replace); };
        rows.push_back({text(row), text(list.identity(row))});
    }
    return rows;
}

}  // namespace

void KavoCalc::keepFields(kept::Fields& f)
{
    // Taken into the open window: the entry under review, for keptFieldsTaken to find again.
    if (f.taking() && Loaded())
        reviewedBeforeTake = reviewedRow();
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

std::optional<KavoCalc::ReviewedRow> KavoCalc::reviewedRow()
{
    const int at = engine.faces().ScrForm.Value();
    // 0 is the work in hand; the gallery's curve and a formula being typed stand at 33.
    if (at < 1 || at >= static_cast<int>(WorkingRow))
        return std::nullopt;
    const bool formulas = engine.state().EqnOpen;
    const kept::Shape shape = KeyEngine::keptShape();
    const kept::ListShape& list = listNamed(shape, formulas ? Formulas : Calculations);
    if (at < list.first || at > list.last)
        return std::nullopt;
    kept::Tree record = kept::Tree::object();
    kept::Fields written(record);
    engine.keepFields(written);
    const std::vector<ListRow> rows = rowsOf(list, record);
    const ListRow& shown = rows[static_cast<size_t>(at - list.first)];
    const auto before = rows.begin() + (at - list.first);
    const int occurrence = static_cast<int>(
        std::count_if(rows.begin(), before, [&](const ListRow& r) { return r.identity == shown.identity; }));
    return ReviewedRow{formulas, at, shown.row, shown.identity, occurrence};
}

void KavoCalc::keptFieldsTaken()
{
    const std::optional<ReviewedRow> before = std::exchange(reviewedBeforeTake, std::nullopt);
    if (!Loaded())
        return;  // the load shows what was taken
    const EngineAction action(*this);
    engine.scrMem_Change();
    if (!before)
        return;
    // New rows may have come before the one under review: the review follows that row to its
    // place, so that the display, T= and "calcu" go on with the entry the user was looking at.
    // A row no longer in the list leaves the review on what now stands at its place.
    const kept::Shape shape = KeyEngine::keptShape();
    const kept::ListShape& list = listNamed(shape, before->formulas ? Formulas : Calculations);
    kept::Tree record = kept::Tree::object();
    kept::Fields written(record);
    engine.keepFields(written);
    const std::vector<ListRow> rows = rowsOf(list, record);
    int to = before->at;
    for (int i = 0, seen = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)].identity == before->identity && seen++ == before->occurrence) {
            to = list.first + i;
            break;
        }
    if (to == before->at && rows[static_cast<size_t>(to - list.first)].row == before->row)
        return;
    if (graph.GraphEntry == before->at)
        graph.GraphEntry = to;
    engine.reviewBarMoved(to);
}

std::vector<std::string> KavoCalc::keptFieldsInUse() const
{
    const kept::Shape shape = keptShape();
    std::vector<std::string> names;
    // What a solve or an aid changes comes when it ends: a figure of the other copy's waits
    // until then, so that one both copies changed is told as a conflict rather than replaced.
    if (working()) {
        for (const kept::FieldShape& f : shape.fields)
            names.push_back(f.name);
        for (const kept::ListShape& l : shape.lists)
            names.push_back(l.name);
        return names;
    }
    const KavoCalcState& s = engine.state();
    // Back and the review replay the calculation in hand, its pasted values from their slots.
    std::array<bool, PasteSlots + 1> replayed{};
    for (int i = 3; i < std::min<int>(s.OrderCount, LogSlots); ++i)
        if (const int slot = s.Order[static_cast<size_t>(i)] - token::FirstPaste; slot >= 1 && slot <= PasteSlots)
            replayed[static_cast<size_t>(slot)] = true;
    for (int slot = 1; slot <= PasteSlots; ++slot)
        if (replayed[static_cast<size_t>(slot)])
            names.push_back("pasted value " + std::to_string(slot));
    // A value of T being typed goes at "=" to the saved formula in use, wherever it then stands.
    if (s.EqnOpen && s.TValueInput && s.EntryIndex >= 1 && s.EntryIndex < static_cast<int16_t>(WorkingRow) &&
        engine.rowHoldsFormula(static_cast<size_t>(s.EntryIndex)))
        names.emplace_back(Formulas);
    return names;
}

}  // namespace calc
