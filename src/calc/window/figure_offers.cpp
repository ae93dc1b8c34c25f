// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window gives out for a spreadsheet or a report: the saved calculations and the
// saved formulas, as the review bar and the printout list them, and the graph page's drawing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/solver/solver_state.h"
#include "calc/window/kavocalc.h"
#include "numeric/format.h"
#include "ui/figures.h"

namespace calc {

namespace {

namespace text {
constexpr const char* History = "Calculator history";
constexpr const char* Formulas = "Calculator saved formulas";
constexpr const char* CalculationNumber = "Calc #";
constexpr const char* Calculation = "Calculation";
constexpr const char* Result = "Result";
constexpr const char* EquationNumber = "Eqn #";
constexpr const char* Formula = "Formula";
constexpr const char* TValue = "T value";
constexpr const char* Answer = "Ans# ";
constexpr const char* EqualsZero = " 0";
constexpr const char* FunctionGraph = "Function graph";
constexpr const char* GalleryCurve = "Gallery curve ";
}  // namespace text

// The rows the review bar and the printout reach: 1 up to the first empty one.
constexpr size_t LastListed = WorkingRow;

}  // namespace

ui::Table KavoCalc::historyTable() const
{
    ui::Table table{text::History, {text::CalculationNumber, text::Calculation, text::Result}, {}};
    const KavoCalcState& s = engine.state();
    // The calculation keeps its leading blank, as shown: a spreadsheet would take a text that
    // starts with a sign or "=" for a formula of its own.
    for (size_t r = 1; r <= LastListed && !s.CalcText[r].empty(); ++r)
        table.rows.push_back({std::to_string(r), s.CalcText[r], ui::plainShown(s.CalcResult[r])});
    return table;
}

ui::Table KavoCalc::formulasTable() const
{
    ui::Table table{text::Formulas, {text::EquationNumber, text::Formula, text::TValue}, {}};
    const KavoCalcState& s = engine.state();
    size_t answerColumns = 0;
    for (size_t r = 1; r <= LastListed && engine.rowHoldsFormula(r); ++r) {
        const EntryRow& row = s.EntryTable[r];
        const auto answers = static_cast<size_t>(std::clamp(static_cast<int>(row[column::AnswerCount].number()), 0, MaxAnswers));
        answerColumns = std::max(answerColumns, answers);
        std::vector<std::string> cells{std::to_string(r), s.EntryText[r] + text::EqualsZero,
                                       ui::plainNumber(row[column::InitialT].number())};
        for (size_t j = 1; j <= answers; ++j)
            cells.push_back(ui::plainNumber(row[2 * j - 1].number()));
        table.rows.push_back(std::move(cells));
    }
    for (size_t j = 1; j <= answerColumns; ++j)
        table.header.push_back(text::Answer + std::to_string(j));
    for (auto& cells : table.rows)
        cells.resize(table.header.size());
    return table;
}

ui::Picture KavoCalc::graphPicture() const
{
    const bool gallery = demoOnShow() && graph.GraphMode.number() < 5;
    return ui::pictureOf(picGraph, desktop().metrics(),
                         gallery ? text::GalleryCurve + numeric::Format(graph.DemoNumber.number(), "#0") : text::FunctionGraph);
}

void KavoCalc::attachOffers()
{
    auto history = std::make_shared<ui::Offer>(), formulas = std::make_shared<ui::Offer>(),
         graphPage = std::make_shared<ui::Offer>();
    history->table = [this] { return historyTable(); };
    formulas->table = [this] { return formulasTable(); };
    graphPage->picture = [this] { return graphPicture(); };
    historyOffer = std::move(history);
    formulasOffer = std::move(formulas);
    // The page and everything on it, its keys too: the focus rests on them while it shows.
    picGraph.setOffer(graphPage);
    for (ui::Control* c : picGraph.children())
        c->setOffer(graphPage);
    showReviewedList();
}

void KavoCalc::showReviewedList()
{
    const auto& reviewed = engine.state().EqnOpen ? formulasOffer : historyOffer;
    ScrForm.setOffer(reviewed);
    txtScroll.setOffer(reviewed);
}

}  // namespace calc
