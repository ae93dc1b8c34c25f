// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys' handlers: each lets the user's engine act, then shows what it decided on the
// controls. The engine never touches a control; this file is where its decisions land.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/messages.h"
#include "calc/window/kavocalc.h"

namespace calc {

namespace {

const char* const ClearAllQuestion = "    Clear All Memories ?  ";
const char* const QuestionTitle = " Orlenta ";

// The window's widths: the keypad's, with the Assist panel beside it, and while % waits for "="
// with the function keys hidden.
constexpr int KeypadWidth = 11640;
constexpr int AssistWidth = 12690;
constexpr int PercentWidth = 7515;
// Room around the second display line's text: its border and the indentation of right-aligned
// text; and the line's right edge, beside the view keys: it grows leftwards over the formula line.
constexpr double LinePadding = 120;
constexpr int LineRight = 7290;

}  // namespace

void KavoCalc::show(const Face& face, ui::Control& control)
{
    control.setCaption(face.Caption());
    control.setVisible(face.Visible());
    control.setEnabled(face.Enabled());
    control.setForeColor(face.ForeColor());
    control.setBackColor(face.BackColor());
    if (control.font().Size != face.FontSize())
        control.setFontSize(face.FontSize());
    if (auto* bar = dynamic_cast<ui::ScrollBar*>(&control))
        bar->setValue(face.Value());
    if (face.widthFit()) {
        // The line is as wide as its text, so the text shows whole.
        const int width = static_cast<int>(desktop().metrics().textWidth(face.Caption(), control.font()) + LinePadding);
        control.Move(LineRight - width, control.Top(), width, control.Height());
    }
}

template <class Faces>
std::vector<std::pair<decltype(&std::declval<Faces&>().Readout), ui::Control*>> KavoCalc::facesOfControls(Faces& f)
{
    std::vector<std::pair<decltype(&f.Readout), ui::Control*>> pairs{
        {&f.Readout, &Readout},       {&f.lblFormula, &lblFormula}, {&f.lblRead2, &lblRead2},
        {&f.txtKwal, &txtKwal},       {&f.txtCopy, &txtCopy},       {&f.txtScroll, &txtScroll},
        {&f.scrMem, &scrMem},         {&f.ScrForm, &ScrForm},       {&f.frameSlide, &frameSlide},
        {&f.frameRD, &frameRD},       {&f.frmEquation, &frmEquation}, {&f.cmdBack, &cmdBack},
        {&f.cmdOpenP, &cmdOpenP},
        {&f.cmdCloseP, &cmdCloseP},   {&f.cmdDeci, &cmdDeci},       {&f.cmdDelete, &cmdDelete},
        {&f.cmdExp, &cmdExp},         {&f.CancelEntry, &CancelEntry}, {&f.cmdDeg, &cmdDeg},
        {&f.cmdRad, &cmdRad},         {&f.cmdRaDeg, &cmdRaDeg},     {&f.cmdHyp, &cmdHyp},
        {&f.cmdArc, &cmdArc},         {&f.cmdFract, &cmdFract},     {&f.cmdOctal, &cmdOctal},
        {&f.cmdGraph, &cmdGraph},     {&f.cmdPaste, &cmdPaste},     {&f.cmdT, &cmdT},
        {&f.cmdTcalcu, &cmdTcalcu},   {&f.cmdTform, &cmdTform},     {&f.cmdTsolve, &cmdTsolve},
        {&f.cmdTvalue, &cmdTvalue},   {&f.Percent, &Percent},       {&f.Pipi, &Pipi},
        {&f.Sign, &Sign},             {&f.nFac, &nFac}};
    for (size_t i = 0; i < f.Number.size(); ++i)
        pairs.emplace_back(&f.Number[i], &Number[i]);
    for (size_t i = 0; i < f.Operator.size(); ++i)
        pairs.emplace_back(&f.Operator[i], &Operator[i]);
    for (size_t i = 1; i < f.MMMin.size(); ++i) {
        pairs.emplace_back(&f.MMMin[i], &MMMin[i]);
        pairs.emplace_back(&f.MMMout[i], &MMMout[i]);
        pairs.emplace_back(&f.MMMsub[i], &MMMsub[i]);
    }
    return pairs;
}

void KavoCalc::takeDesign()
{
    for (auto [shown, control] : facesOfControls(designedFace)) {
        const auto* bar = dynamic_cast<const ui::ScrollBar*>(control);
        shown->take(control->Caption(), control->Visible(), control->Enabled(), control->ForeColor(),
                    control->BackColor(), control->font().Size, bar ? bar->Value() : 0);
        if (bar)
            shown->setRange(bar->Min(), bar->Max());
    }
    designedFace.window.take({}, true, true, 0, BackColor(), 0);
}

void KavoCalc::showFace()
{
    showFace(engine.faces());
    engine.facesShown();
}

void KavoCalc::showFace(const KeypadFace& f)
{
    showingEngine = true;
    for (auto [shown, control] : facesOfControls(f))
        show(*shown, *control);
    setBackColor(f.window.BackColor());
    showModes();
    showingEngine = false;
}

void KavoCalc::MsgBox(const std::string& text, ui::MsgIcon icon, const std::string& title)
{
    if (actionDepth > 0)
        showFace();
    Form::MsgBox(text, icon, title);
}

bool KavoCalc::AskYesNo(const std::string& text, const std::string& title, ui::MsgIcon icon)
{
    if (actionDepth > 0)
        showFace();
    return Form::AskYesNo(text, title, icon);
}

std::optional<std::string> KavoCalc::InputBox(const std::string& prompt)
{
    if (actionDepth > 0)
        showFace();
    return Form::InputBox(prompt);
}

void KavoCalc::followEngine()
{
    applyEngineOutcome();
    if (const std::optional<SolveRequest> solve = takeSolve())
        solveAtNewT(*solve);
}

void KavoCalc::showEngine()
{
    // What the engine asked of the window's own state is taken before the rest is done.
    followEngine();
    showFace();
    showReviewedList();
    const KeypadFace& f = engine.faces();

    const KeyOutcome asked = takeWindowPart();
    for (WidthRequest w : asked.widths) {
        switch (w) {
        case WidthRequest::Keypad: setWidth(frameAssist.Visible() ? AssistWidth : KeypadWidth); break;
        case WidthRequest::KeypadUnlessGraph:
            if (!picGraph.Visible())
                setWidth(frameAssist.Visible() ? AssistWidth : KeypadWidth);
            break;
        case WidthRequest::KeypadIfNarrower:
            if (Width() < 9999)
                setWidth(KeypadWidth);
            break;
        case WidthRequest::Percent: setWidth(PercentWidth); break;
        }
    }
    if (asked.coverTimer)
        tmrTimer2.setEnabled(true);
    // A hidden cover has nothing to move: its timer stops now rather than wake once more to
    // find it hidden. Its count rests, and goes on where it was when the cover shows again.
    if (!frameSlide.Visible())
        tmrTimer2.setEnabled(false);
    const std::vector<EngineMessage>& told = asked.messages;
    for (const EngineMessage& m : told) {
        Readout.setCaption(m.display);
        lblFormula.setCaption(m.formulaLine);
        MsgBox(m.text, m.information ? ui::MsgIcon::Information : ui::MsgIcon::Exclamation, text::Title);
    }
    if (!told.empty()) {
        Readout.setCaption(f.Readout.Caption());
        lblFormula.setCaption(f.lblFormula.Caption());
    }
    tellChanges();
}

void KavoCalc::showModes()
{
    cmdDeg.setChecked(engine.state().DegreeMode);
    cmdRad.setChecked(!engine.state().DegreeMode);
    cmdHyp.setChecked(engine.state().HypOn);
    cmdArc.setChecked(engine.state().ArcOn);
    cmdTform.setChecked(engine.state().FormulaInput);
    cmdTvalue.setChecked(engine.state().TValueInput);
}

void KavoCalc::Operator_Click(int Index) { act(&KeyEngine::Operator_Click, Index); }

// The bars the user moves: the engine takes the new position, then acts on it. A position the
// engine set itself is shown without a second Change.
void KavoCalc::scrMem_Change()
{
    if (showingEngine)
        return;
    const EngineAction action(*this);
    engine.memoryBarMoved(scrMem.Value());  // moved by the user, also within another handler
}

void KavoCalc::reviewEntry(int value) { act([&](KeyEngine& e) { e.scrollReview(value); }); }

void KavoCalc::ScrForm_Change()
{
    if (showingEngine)
        return;
    const EngineAction action(*this);
    engine.reviewBarMoved(ScrForm.Value());
}

void KavoCalc::txtKwal_Click()
{
    bool opened = false;
    {
        const EngineAction action(*this);
        opened = engine.txtKwal_Click();
    }
    if (opened)
        cmdOpenP.SetFocus();
}

void KavoCalc::MMMclear_Click()
{
    const EngineAction action(*this);
    if (engine.anyMemory() && AskYesNo(ClearAllQuestion, QuestionTitle, ui::MsgIcon::None))
        engine.clearMemories();
    engine.scrollMemories(0);
}

void KavoCalc::cmdCoverScroll_Click() {}

void KavoCalc::cmdCopy_Click()
{
    {
        const EngineAction action(*this);
        engine.copyDisplay();
    }
    clipboard().Clear();
    clipboard().SetText(engine.faces().txtCopy.Text());
}

void KavoCalc::cmdPaste_Click()
{
    const EngineAction action(*this);
    engine.pasteText(clipboard().GetText());
}

void KavoCalc::showBusy(bool busy)
{
    engine.showBusy(busy);
    show(engine.faces().cmdBack, cmdBack);
    cmdBack.setWidth(busy ? 1800 : 795);
    if (busy) {
        // The wide sign lies over the keys beside Back: on top, it is read whole.
        cmdBack.ZOrder(0);
        cmdBack.Refresh();
    } else {
        // Back again, so that the pages drawn over the keypad (the graph page) cover it.
        cmdBack.ZOrder(1);
    }
}

std::optional<double> KavoCalc::evaluate(size_t row, double t, int16_t state)
{
    if (!engine.rowHoldsFormula(row))
        return std::nullopt;
    if (state != eqn::Silent) {
        if (onFormulaReplay)
            onFormulaReplay();
        return engine.evaluateShown(row, t, state);
    }
    return silentValue(row, t, onFormulaReplay);
}

Evaluation KavoCalc::formulaOf(size_t row) { return CalcState::formulaOf(row, onFormulaReplay); }

}  // namespace calc
