// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display and the formula line: the display's caption is the value itself.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"

namespace calc {

namespace {

bool isEmptyText(const Variant& v)
{
    return v.isEmpty() || (v.isString() && v.text()->empty());
}

}  // namespace

std::optional<double> KeyEngine::readNumber(const std::string& text) const
{
    // The texts shown or typed lately come back as the replay goes on.
    const auto* known = memo.shownNumbers.byText(text);
    if (!known)
        known = memo.readNumbers.byText(text);
    if (known)
        memo.readValue = known->readBack;
    else
        memo.readValue = memo.readNumbers.add(0, text, numeric::CDbl(text)).readBack;
    memo.readText = text;
    return memo.readValue;
}

Variant KeyEngine::levelValue(const std::string& text) const
{
    // Every reader of a level takes its number by the full conversion: kept as a number, the
    // text is read once, not copied and read again at each operator.
    if (const auto number = numberOf(text))
        return *number;
    return text;
}

double KeyEngine::ReadoutValue() const
{
    return numberOf(face.Readout.Caption()).value_or(0.0);
}

void KeyEngine::showNumber(Face& target, Variant& value)
{
    if (isEmptyText(value))
        value = "0";
    // A text that is not a number leaves the caption as it was.
    double number = 0;
    if (value.type() == Variant::Type::Double) {
        number = value.number();
    } else if (const auto read = valueOf(value)) {
        number = *read;
        value = number;
    } else {
        return;
    }
    // A formula's replay shows the same T and the same results again and again.
    const ShownNumbers::Entry* shown = memo.shownNumbers.byBits(number);
    if (!shown) {
        const ShownForm form = shownForm(number);
        shown = &memo.shownNumbers.add(number, form.text, form.readBack);
    }
    // Kept as the last text read, since the next key reads the display back.
    memo.readText = shown->text;
    memo.readValue = shown->readBack;
    target.setCaption(shown->text);
}

void KeyEngine::showValue(Variant& value)
{
    if (isEmptyText(value))
        value = "0";
    showNumber(face.Readout, value);
    face.Readout.setForeColor(ink::Stored);
}

void KeyEngine::groupDisplayDigits()
{
    const std::string& shown = face.Readout.Caption();
    if (auto grouped = groupedDigits(shown, numberOf(shown)))
        setReadout(std::move(*grouped));
}

void KeyEngine::resultSettled()
{
    face.Readout.setForeColor(ink::Computed);
    if (FormulaText.empty())
        prepareForValue();
    else
        prepareKey();
    enableForResult();
    if (FuncShown)
        face.CancelEntry.setEnabled(false);
    face.frameRD.setVisible(true);
}

void KeyEngine::formulaFunctionValue(const Variant& value)
{
    if (!EqnOpen && EqnState != eqn::Silent) {
        FormulaText += "{";
        writeFormulaValue(value);
        FormulaText += "} ";
    }
    face.lblFormula.setCaption(FormulaText);
}

void KeyEngine::writeFormulaValue(const Variant& value)
{
    // A silent replay writes no formula line.
    if (silent() || isEmptyText(value))
        return;
    bool symbol = false;
    bool typed = false;
    if (EqnState == eqn::Typing && OrderCount >= 2) {
        const int p = Order[static_cast<size_t>(OrderCount - 2)];
        typed = (p >= 0 && p <= 9) || p == token::Point || p == token::Sign || p == token::Delete || p == token::Exp;
        const bool symbolKey = p == 12 || p == 33 || (p >= 61 && p <= 94) || (p >= 40 && p <= 44);
        if (symbolKey) {
            bool positive = true;
            for (int i = OrderCount - 2; i >= 2; --i) {
                const int c = Order[static_cast<size_t>(i)];
                if (c == 12) {
                    positive = !positive;
                } else if (c == 33) {
                    FormulaText += positive ? " T" : " -T";
                    symbol = true;
                    break;
                } else if (c >= 61 && c <= 94) {
                    FormulaText += (positive ? " M" : " -M") + RecalledMemory.toString();
                    symbol = true;
                    break;
                } else if (!(c >= 40 && c <= 44)) {
                    break;
                }
            }
        }
    }
    if (symbol)
        return;
    // A formula keeps its constants as typed, every digit of them: the formula line, the
    // solve's caption and the printout read this text.
    if (typed && value.isString() && numberOf(*value.text())) {
        std::string text = *value.text();
        std::erase(text, ',');
        noteFormulaNumber(FormulaText.size() + 1, text, valueOf(value));
        FormulaText += " " + text;
        face.lblFormula.setCaption(FormulaText);
        cutFormulaAtEquals();
        return;
    }
    const auto number = value.toDouble();
    if (!number)
        return;
    const double a = std::abs(*number);
    const bool whole = shownValue(a).value_or(a) == std::round(a);
    const char* pattern = a > 1e6 ? "0.###e+" : whole ? "0" : a > 100 ? "0.#" : "0.#####";
    const std::string text = numeric::Format(*number, pattern);
    noteFormulaNumber(FormulaText.size() + 1, text, valueOf(value));
    FormulaText += " " + text;
    face.lblFormula.setCaption(FormulaText);
    cutFormulaAtEquals();
}

void KeyEngine::writeFunctionValue(const Variant& value)
{
    writeFormulaValue(value);
    FuncShown = true;
}

void KeyEngine::cutFormulaAtEquals()
{
    const int n = static_cast<int>(FormulaText.size());
    ArgValue = n;
    if (n <= 2)
        return;
    for (int j = n - 2; j >= 1; --j) {
        if (FormulaText.compare(static_cast<size_t>(j - 1), 2, " =") != 0)
            continue;
        if (!silent()) {
            const auto cut = static_cast<size_t>(j + 1);
            FormulaText = FormulaText.substr(cut);
            std::erase_if(FormulaNumbers, [cut](const FormulaNumber& n) { return n.at < cut; });
            for (FormulaNumber& n : FormulaNumbers)
                n.at -= cut;
            face.lblFormula.setCaption(FormulaText);
            break;
        }
        face.lblFormula.setCaption(FormulaText);
    }
}

void KeyEngine::clearFormulaLine()
{
    FormulaText.clear();
    FormulaNumbers.clear();
}

void KeyEngine::noteFormulaNumber(size_t at, const std::string& text, std::optional<double> value)
{
    // The line grows at its end: a number noted at or after this place is gone from it.
    std::erase_if(FormulaNumbers, [at](const FormulaNumber& n) { return n.at >= at; });
    if (value && std::isfinite(*value))
        FormulaNumbers.push_back({at, text, *value});
}

std::vector<FormulaNumber> KeyEngine::formulaNumbers() const
{
    std::vector<FormulaNumber> out;
    size_t end = 0;
    for (const FormulaNumber& n : FormulaNumbers)
        if (n.at >= end && n.at <= FormulaText.size() && FormulaText.compare(n.at, n.text.size(), n.text) == 0) {
            out.push_back(n);
            end = n.at + n.text.size();
        }
    return out;
}

}  // namespace calc
