// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the equation window gives out: the coefficients and the answers as a table a
// spreadsheet reads, and the graph view as a picture.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "equations/frmEqtns.h"
#include "equations/shown.h"

namespace equations {

namespace {

namespace text {
constexpr const char* Table = "Equations";
constexpr const char* Item = "Item";
constexpr const char* Value = "Value";
constexpr const char* Equation = "Equation";
constexpr const char* Graph = "Equation graph";
constexpr const char* ImaginaryPart = "Imaginary part";
constexpr const char* Imaginary = "i x";
}  // namespace text

// "D=12.5" or "D = 12.5": the name and the number as shown; nullopt for anything else.
std::optional<std::pair<std::string, std::string>> namedNumber(const std::string& shown)
{
    const size_t equals = shown.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    std::string name = ui::captionWords(shown.substr(0, equals)), number = ui::captionWords(shown.substr(equals + 1));
    if (name.empty() || name.find(' ') != std::string::npos || !ui::numberOf(ui::plainShown(number)))
        return std::nullopt;
    return std::pair{std::move(name), std::move(number)};
}

// A complex root as a line shows it ("-1. + i x 2.", "+ i x 1." for no real part): the real
// part's text, empty when none is shown, whether i x q is taken away, and q's text.
struct ShownComplex {
    std::string real;
    bool minus = false;
    std::string q;
};

std::optional<ShownComplex> complexRoot(const std::string& shown)
{
    const size_t i = shown.find(text::Imaginary);
    if (i == std::string::npos)
        return std::nullopt;
    std::string before = ui::captionWords(shown.substr(0, i));
    if (before.empty() || (before.back() != '+' && before.back() != '-'))
        return std::nullopt;
    ShownComplex out{ui::captionWords(before.substr(0, before.size() - 1)), before.back() == '-',
                     ui::plainShown(ui::captionWords(shown.substr(i + std::string_view(text::Imaginary).size())))};
    out.real = ui::plainShown(out.real);
    if ((!out.real.empty() && !ui::numberOf(out.real)) || !ui::numberOf(out.q))
        return std::nullopt;
    return out;
}

std::string negated(const std::string& figure)
{
    if (figure.starts_with('-'))
        return figure.substr(1);
    return ui::numberOf(figure) == 0.0 ? figure : "-" + figure;
}

}  // namespace

std::string frmEqtns::answerFigure(const std::string& shown, double kept) const
{
    const std::string digits = ui::plainShown(shown);
    const std::optional<double> value = ui::numberOf(digits);
    if (!value || !std::isfinite(kept))
        return digits;
    // The kept value is the one shown when it lies within half a unit of the last place shown
    // (and the rounding of either to a double); a value left from an earlier solve does not.
    const size_t e = digits.find_first_of("Ee"), point = digits.find('.');
    const size_t mantissa = std::min(e, digits.size());
    const int places = point < mantissa ? static_cast<int>(mantissa - point - 1) : 0;
    const int exponent = e < digits.size() ? std::atoi(digits.c_str() + e + 1) : 0;
    const double half = 0.5 * std::pow(10.0, exponent - places);
    const double larger = std::max(std::abs(kept), std::abs(*value));
    const double ulp = std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger;
    if (std::abs(kept - *value) <= half * (1 + 1e-9) + ulp)
        return ui::plainNumber(unsignedZero(kept));
    return digits;
}

ui::Table frmEqtns::equationsTable() const
{
    ui::Table table{text::Table, {text::Item, text::Value, text::ImaginaryPart}, {}};
    if (EqnKind >= 1 && EqnKind <= 4)
        table.rows.push_back({text::Equation, ui::captionWords(optEqn[EqnKind].Caption()), ""});
    for (int n = 1; n <= 12; ++n)
        if (txtBBB[n].Visible())
            table.rows.push_back({txtBBB[n].ShownName(), ui::plainShown(txtBBB[n].Text()), ""});

    // Each line's value as the solve kept it; a double root of a quadratic shows its one value twice.
    const double kept[3] = {Answer1, EqnKind == 1 && RootCount == 1 ? Answer1 : Answer2, Answer3};
    for (int line = 0; line <= 3; ++line) {
        const std::string shown = ui::captionWords(lblAns[line].Caption());
        if (shown.empty())
            continue;
        const std::string caption = ui::captionWords(lblABS[line].Caption());
        if (const auto named = namedNumber(shown)) {
            // The discriminant of a quadratic, the determinant of three unknowns.
            table.rows.push_back(
                {named->first, answerFigure(named->second, EqnKind == 4 ? Determinant : Discriminant), ""});
        } else if (line < 3 && ui::numberOf(ui::plainShown(shown))) {
            table.rows.push_back({caption, answerFigure(shown, kept[line]), ""});
        } else if (const auto root = line < 2 && EqnKind == 1 ? complexRoot(shown) : std::nullopt) {
            // The pair VertexX + i q, VertexX - i q, each part in a column of its own.
            const std::string q = answerFigure(root->q, ImaginaryPart);
            table.rows.push_back({caption, answerFigure(root->real.empty() ? "0" : root->real, VertexX),
                                  root->minus ? negated(q) : q});
        } else {
            table.rows.push_back({caption, shown, ""});
        }
    }
    return table;
}

ui::Picture frmEqtns::graphPicture() const
{
    return ui::pictureOf(picGraph, desktop().metrics(), text::Graph);
}

void frmEqtns::attachOffers()
{
    auto table = std::make_shared<ui::Offer>(), graph = std::make_shared<ui::Offer>();
    table->table = [this] { return equationsTable(); };
    graph->picture = [this] { return graphPicture(); };
    const std::shared_ptr<const ui::Offer> coefficients = std::move(table), view = std::move(graph);
    // The boxes, the answers, and Solve and Graph, where the focus rests after a solve.
    for (ui::Control* c : {static_cast<ui::Control*>(&fmData), static_cast<ui::Control*>(&fmAns),
                           static_cast<ui::Control*>(&cmdCalc), static_cast<ui::Control*>(&cmdGraph)})
        c->setOffer(coefficients);
    for (int n = 1; n <= 12; ++n)
        txtBBB[n].setOffer(coefficients);
    for (int n = 1; n <= 14; ++n)
        lblCCC[n].setOffer(coefficients);
    for (int i = 0; i <= 3; ++i) {
        lblAns[i].setOffer(coefficients);
        lblABS[i].setOffer(coefficients);
    }
    // The graph and everything on it, its buttons too: the focus rests on them while it shows.
    picGraph.setOffer(view);
    for (ui::Control* c : picGraph.children())
        c->setOffer(view);
}

}  // namespace equations
