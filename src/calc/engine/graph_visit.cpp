// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page as the calculator sees it: the setting kept on entering and brought back on
// leaving, the entry the page shows, and the gallery's curves as the working entry's formula.
#include <algorithm>

#include "calc/engine/key_engine.h"
#include "calc/key_codes.h"
#include "calc/operators.h"
#include "calc/palette.h"

namespace calc {

namespace {

const char* const GraphCaption = "Graph";
constexpr int HeaderCodes = 3;  // a log's start mark, its unit and its start value

}  // namespace

std::array<Face*, 5> KeyEngine::keysUnderPanel()
{
    return {&face.cmdOctal, &face.cmdFract, &face.nFac, &face.Operator[op::Combi], &face.Operator[op::Permute]};
}

void KeyEngine::enterGraphPage(bool alreadyShown)
{
    // The histogram mode may open the page again over itself: the setting is the user's only
    // from outside the page.
    if (alreadyShown)
        return;
    GraphVisit visit{EqnOpen, keySetting(), {}};
    const auto keys = keysUnderPanel();
    for (size_t i = 0; i < keys.size(); ++i)
        visit.underPanel[i] = *keys[i];
    beforeGraph = visit;
}

void KeyEngine::graphPageShown()
{
    EqnState = eqn::Silent;
    EqnOpen = true;
}

void KeyEngine::startGraphDrawing()
{
    Recording = false;
    setReadout("0");
    InitialT = EntryTable[static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1))][column::InitialT];
}

void KeyEngine::leaveGraphPage()
{
    EqnState = eqn::Complete;
    saveEqnState();
    EqnState = eqn::None;
    if (EntryIndex != static_cast<int16_t>(WorkingRow)) {
        const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
        ColorIndex = static_cast<int16_t>(std::clamp(static_cast<int>(EntryTable[r][column::Color].number()), 0, PaletteSize - 1));
        const ui::Color shade = ColorPalette[static_cast<size_t>(ColorIndex)];
        face.Readout.setBackColor(shade);
        face.lblFormula.setBackColor(shade);
        face.cmdGraph.setCaption(GraphCaption);
        face.cmdGraph.setFontSize(12);
        face.lblFormula.setCaption(EntryText[r]);
    }
    // The calculator comes back as the user left it, before its keys are set for a new number.
    if (beforeGraph) {
        EqnOpen = beforeGraph->eqnOpen;
        if (DegreeMode != beforeGraph->setting.degrees)
            showAngleUnit(beforeGraph->setting.degrees);
    }
    enableForNewNumber();
    if (!EqnOpen) {
        face.cmdOctal.setVisible(true);
        face.cmdFract.setVisible(true);
        enableWholeNumberKeys(true);
    }
}

void KeyEngine::graphPageLeft()
{
    const std::optional<GraphVisit> before = std::exchange(beforeGraph, std::nullopt);
    // Under the open equation panel the number views and the whole-number keys come back as
    // they were: shown, the number views would cover the panel's keys.
    if (before && before->eqnOpen) {
        const auto keys = keysUnderPanel();
        for (size_t i = 0; i < keys.size(); ++i) {
            keys[i]->setVisible(before->underPanel[i].Visible());
            keys[i]->setEnabled(before->underPanel[i].Enabled());
        }
    }
    setReadout("0");
    // Armed before the page, Hyp and Arc still wait for their function key; the review of the
    // work in hand disarmed them.
    if (before)
        rearmHypArc(before->setting.hyp, before->setting.arc);
}

void KeyEngine::traceCirclePass(size_t row, int16_t pass)
{
    constexpr int SecondToken = column::Log + 4;  // the key after T in a gallery row
    EntryTable[std::min<size_t>(row, EntryRows - 1)][SecondToken] = pass;
}

void KeyEngine::traceFrom(double t)
{
    EvalT = t;
    EvalError = false;
}

void KeyEngine::galleryOpened() { Recording = false; }

void KeyEngine::galleryCurveShown(const std::string& caption, const Variant& startT, const std::vector<Variant>& roots,
                                  int last, const std::vector<int16_t>& tokens)
{
    auto& row = EntryTable[WorkingRow];
    startKeyLog();
    for (int i = 0; i < HeaderCodes; ++i)
        row[static_cast<size_t>(column::Log + i)] = Order[static_cast<size_t>(i)];
    // Every curve is evaluated in radians: its log says so, and the user's unit stays.
    row[static_cast<size_t>(column::Log + 1)] = token::Radians;
    row[column::AnswerCount] = static_cast<int>(roots.size());
    for (size_t j = 0; j < roots.size(); ++j)
        row[2 * j + 1] = roots[j];
    row[column::LastCode] = last;
    for (size_t i = 0; i < tokens.size(); ++i)
        row[column::Log + HeaderCodes + i] = tokens[i];
    EntryText[WorkingRow] = caption;
    row[column::InitialT] = startT;
    face.cmdTcalcu.setEnabled(true);
}

}  // namespace calc
