// The keys' handlers: each lets the user's engine act, then shows what it decided on the
// controls. The engine never touches a control; this file is where its decisions land.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/messages.h"
#include "calc/palette.h"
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

void KavoCalc::show(Face& face, ui::Control& control)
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
    if (face.takeWidthFit()) {
        // The line is as wide as its text, so the text shows whole.
        const int width = static_cast<int>(desktop().metrics().textWidth(face.Caption(), control.font()) + LinePadding);
        control.Move(LineRight - width, control.Top(), width, control.Height());
    }
}

std::vector<std::pair<Face*, ui::Control*>> KavoCalc::facesOfControls()
{
    KeypadFace& f = face;
    std::vector<std::pair<Face*, ui::Control*>> pairs{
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

void KavoCalc::takeFaces()
{
    for (auto [shown, control] : facesOfControls()) {
        const auto* bar = dynamic_cast<const ui::ScrollBar*>(control);
        shown->take(control->Caption(), control->Visible(), control->Enabled(), control->ForeColor(),
                    control->BackColor(), control->font().Size, bar ? bar->Value() : 0);
        if (bar)
            shown->setRange(bar->Min(), bar->Max());
    }
    face.window.take({}, true, true, 0, BackColor(), 0);
}

void KavoCalc::showNumber(ui::Control& target, Variant& value)
{
    const EngineAction action(*this);
    for (auto [shown, control] : facesOfControls())
        if (control == &target)
            KeyEngine::showNumber(*shown, value);
}

void KavoCalc::showEngine()
{
    KeypadFace& f = face;
    showingEngine = true;
    for (auto [shown, control] : facesOfControls())
        show(*shown, *control);
    setBackColor(f.window.BackColor());
    showingEngine = false;

    WindowRequests asked = std::exchange(requests, {});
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
    const std::vector<EngineMessage> told = std::exchange(messages, {});
    for (const EngineMessage& m : told) {
        Readout.setCaption(m.display);
        lblFormula.setCaption(m.formulaLine);
        MsgBox(m.text, m.information ? ui::MsgIcon::Information : ui::MsgIcon::Exclamation, text::Title);
    }
    if (!told.empty()) {
        Readout.setCaption(f.Readout.Caption());
        lblFormula.setCaption(f.lblFormula.Caption());
    }
}

void KavoCalc::Cancel_Click() { const EngineAction action(*this); KeyEngine::Cancel_Click(); }
void KavoCalc::CancelEntry_Click() { const EngineAction action(*this); KeyEngine::CancelEntry_Click(); }
void KavoCalc::cmdDeg_Click() { const EngineAction action(*this); KeyEngine::cmdDeg_Click(); }
void KavoCalc::cmdRad_Click() { const EngineAction action(*this); KeyEngine::cmdRad_Click(); }
void KavoCalc::cmdRaDeg_Click() { const EngineAction action(*this); KeyEngine::cmdRaDeg_Click(); }
void KavoCalc::cmdHyp_Click() { const EngineAction action(*this); KeyEngine::cmdHyp_Click(); }
void KavoCalc::cmdArc_Click() { const EngineAction action(*this); KeyEngine::cmdArc_Click(); }
void KavoCalc::cmdHyp2_Click() { const EngineAction action(*this); KeyEngine::cmdHyp2_Click(); }
void KavoCalc::cmdArc2_Click() { const EngineAction action(*this); KeyEngine::cmdArc2_Click(); }
void KavoCalc::SSin_Click() { const EngineAction action(*this); KeyEngine::SSin_Click(); }
void KavoCalc::Ccos_Click() { const EngineAction action(*this); KeyEngine::Ccos_Click(); }
void KavoCalc::Ttan_Click() { const EngineAction action(*this); KeyEngine::Ttan_Click(); }
void KavoCalc::Cotan_Click() { const EngineAction action(*this); KeyEngine::Cotan_Click(); }
void KavoCalc::Secant_Click() { const EngineAction action(*this); KeyEngine::Secant_Click(); }
void KavoCalc::Cosec_Click() { const EngineAction action(*this); KeyEngine::Cosec_Click(); }
void KavoCalc::MMMin_Click(int Index) { const EngineAction action(*this); KeyEngine::MMMin_Click(Index); }
void KavoCalc::MMMsub_Click(int Index) { const EngineAction action(*this); KeyEngine::MMMsub_Click(Index); }
void KavoCalc::MMMout_Click(int Index) { const EngineAction action(*this); KeyEngine::MMMout_Click(Index); }
void KavoCalc::Number_Click(int Index) { const EngineAction action(*this); KeyEngine::Number_Click(Index); }
void KavoCalc::cmdDeci_Click() { const EngineAction action(*this); KeyEngine::cmdDeci_Click(); }
void KavoCalc::Sign_Click() { const EngineAction action(*this); KeyEngine::Sign_Click(); }
void KavoCalc::cmdDelete_Click() { const EngineAction action(*this); KeyEngine::cmdDelete_Click(); }
void KavoCalc::cmdExp_Click() { const EngineAction action(*this); KeyEngine::cmdExp_Click(); }
void KavoCalc::Operator_Click(int Index) { const EngineAction action(*this); KeyEngine::Operator_Click(Index); }
void KavoCalc::cmdOpenP_Click() { const EngineAction action(*this); KeyEngine::cmdOpenP_Click(); }
void KavoCalc::cmdCloseP_Click() { const EngineAction action(*this); KeyEngine::cmdCloseP_Click(); }
void KavoCalc::Percent_Click() { const EngineAction action(*this); KeyEngine::Percent_Click(); }
void KavoCalc::Pipi_Click() { const EngineAction action(*this); KeyEngine::Pipi_Click(); }
void KavoCalc::Rever_Click() { const EngineAction action(*this); KeyEngine::Rever_Click(); }
void KavoCalc::Squar_Click() { const EngineAction action(*this); KeyEngine::Squar_Click(); }
void KavoCalc::Cubi_Click() { const EngineAction action(*this); KeyEngine::Cubi_Click(); }
void KavoCalc::SqRt_Click() { const EngineAction action(*this); KeyEngine::SqRt_Click(); }
void KavoCalc::CuR_Click() { const EngineAction action(*this); KeyEngine::CuR_Click(); }
void KavoCalc::cmdPythaOne_Click() { const EngineAction action(*this); KeyEngine::cmdPythaOne_Click(); }
void KavoCalc::cmdPythaPlus_Click() { const EngineAction action(*this); KeyEngine::cmdPythaPlus_Click(); }
void KavoCalc::cmdArea_Click() { const EngineAction action(*this); KeyEngine::cmdArea_Click(); }
void KavoCalc::nFac_Click() { const EngineAction action(*this); KeyEngine::nFac_Click(); }
void KavoCalc::exp10_Click() { const EngineAction action(*this); KeyEngine::exp10_Click(); }
void KavoCalc::Expo_Click() { const EngineAction action(*this); KeyEngine::Expo_Click(); }
void KavoCalc::Loga_Click() { const EngineAction action(*this); KeyEngine::Loga_Click(); }
void KavoCalc::NatLog_Click() { const EngineAction action(*this); KeyEngine::NatLog_Click(); }
void KavoCalc::cmdFract_Click() { const EngineAction action(*this); KeyEngine::cmdFract_Click(); }
void KavoCalc::cmdOctal_Click() { const EngineAction action(*this); KeyEngine::cmdOctal_Click(); }
void KavoCalc::lblRead2_Click() { const EngineAction action(*this); KeyEngine::lblRead2_Click(); }
void KavoCalc::cmdT_Click() { const EngineAction action(*this); KeyEngine::cmdT_Click(); }
void KavoCalc::cmdBack_Click() { const EngineAction action(*this); KeyEngine::cmdBack_Click(); }

// The engine's procedures called on the window, each as one action shown afterwards.
void KavoCalc::runCode(int16_t code)
{
    const EngineAction action(*this);
    KeyEngine::runCode(code);
}

void KavoCalc::replayRow()
{
    const EngineAction action(*this);
    KeyEngine::replayRow();
}

void KavoCalc::settleResult()
{
    const EngineAction action(*this);
    KeyEngine::settleResult();
}

void KavoCalc::showValue(Variant& value)
{
    const EngineAction action(*this);
    KeyEngine::showValue(value);
}

void KavoCalc::groupDisplayDigits()
{
    const EngineAction action(*this);
    KeyEngine::groupDisplayDigits();
}

void KavoCalc::writeFormulaValue(const Variant& value)
{
    const EngineAction action(*this);
    KeyEngine::writeFormulaValue(value);
}

void KavoCalc::formulaFunctionValue(const Variant& value)
{
    const EngineAction action(*this);
    KeyEngine::formulaFunctionValue(value);
}

void KavoCalc::cutFormulaAtEquals()
{
    const EngineAction action(*this);
    KeyEngine::cutFormulaAtEquals();
}

void KavoCalc::record(int16_t code)
{
    const EngineAction action(*this);
    KeyEngine::record(code);
}

void KavoCalc::clearCalculation()
{
    const EngineAction action(*this);
    KeyEngine::clearCalculation();
}

void KavoCalc::startNewCalculation()
{
    const EngineAction action(*this);
    KeyEngine::startNewCalculation();
}

void KavoCalc::clearForReplay()
{
    const EngineAction action(*this);
    KeyEngine::clearForReplay();
}

void KavoCalc::enableForTyping()
{
    const EngineAction action(*this);
    KeyEngine::enableForTyping();
}

void KavoCalc::enableForNewNumber()
{
    const EngineAction action(*this);
    KeyEngine::enableForNewNumber();
}

void KavoCalc::enableForResult()
{
    const EngineAction action(*this);
    KeyEngine::enableForResult();
}

void KavoCalc::nextColour()
{
    const EngineAction action(*this);
    KeyEngine::nextColour();
}

void KavoCalc::showStartValue()
{
    const EngineAction action(*this);
    KeyEngine::showStartValue();
}

Variant KavoCalc::operate(const std::string& op, Variant& left, Variant& right)
{
    const EngineAction action(*this);
    return KeyEngine::operate(op, left, right);
}

Variant KavoCalc::operatePower(Operation op, Variant& left, Variant& right)
{
    const EngineAction action(*this);
    return KeyEngine::operatePower(op, left, right);
}

Variant KavoCalc::pythagoreanDifference(Variant& X, Variant& Y)
{
    const EngineAction action(*this);
    return KeyEngine::pythagoreanDifference(X, Y);
}

Variant KavoCalc::SqR(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::SqR(x);
}

Variant KavoCalc::ZSIN(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::ZSIN(x);
}

Variant KavoCalc::ZCOS(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::ZCOS(x);
}

Variant KavoCalc::ZTAN(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::ZTAN(x);
}

Variant KavoCalc::zAcosH(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::zAcosH(x);
}

Variant KavoCalc::zAtanH(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::zAtanH(x);
}

Variant KavoCalc::zAcotH(const Variant& x)
{
    const EngineAction action(*this);
    return KeyEngine::zAcotH(x);
}

// The bars the user moves: the engine takes the new position, then acts on it. A position the
// engine set itself is shown without a second Change.
void KavoCalc::scrMem_Change()
{
    if (showingEngine)
        return;
    const EngineAction action(*this);
    face.scrMem.setValue(scrMem.Value());  // moved by the user, also within another handler
    KeyEngine::scrMem_Change();
}

void KavoCalc::ScrForm_Change()
{
    if (showingEngine)
        return;
    const EngineAction action(*this);
    face.ScrForm.setValue(ScrForm.Value());
    KeyEngine::ScrForm_Change();
}

void KavoCalc::txtKwal_Click()
{
    bool opened = false;
    {
        const EngineAction action(*this);
        opened = KeyEngine::txtKwal_Click();
    }
    if (opened)
        cmdOpenP.SetFocus();
}

void KavoCalc::MMMclear_Click()
{
    const EngineAction action(*this);
    if (anyMemory() && AskYesNo(ClearAllQuestion, QuestionTitle, ui::MsgIcon::None))
        clearMemories();
    scrollMemories(0);
}

void KavoCalc::cmdCoverScroll_Click() {}

void KavoCalc::cmdCopy_Click()
{
    {
        const EngineAction action(*this);
        copyDisplay();
    }
    clipboard().Clear();
    clipboard().SetText(face.txtCopy.Text());
}

void KavoCalc::cmdPaste_Click()
{
    const EngineAction action(*this);
    pasteText(clipboard().GetText());
}

void KavoCalc::solveCleared()
{
    resetPhase();
    PrecisionRuns = 0;
}

void KavoCalc::showBusy(bool busy)
{
    face.cmdBack.setCaption(busy ? "Pls Wait." : "Back");
    face.cmdBack.setBackColor(busy ? palette::UnitOn : palette::KeyGrey);
    show(face.cmdBack, cmdBack);
    cmdBack.setWidth(busy ? 1800 : 795);
    if (busy) {
        // The wide sign lies over the keys beside Back: on top, it is read whole.
        cmdBack.ZOrder(0);
        cmdBack.Refresh();
    }
}

std::optional<double> KavoCalc::evaluate(size_t row, double t, int16_t state)
{
    if (!rowHoldsFormula(row))
        return std::nullopt;
    if (state != eqn::Silent) {
        if (onFormulaReplay)
            onFormulaReplay();
        return evaluateShown(row, t, state);
    }
    return silentValue(*translation(row), t);
}

std::shared_ptr<const Formula> KavoCalc::translation(size_t row)
{
    if (!lastTranslation || lastTranslation->row() != row || !lastTranslation->translates(*this))
        lastTranslation = std::make_shared<const Formula>(*this, row);
    return lastTranslation;
}

std::optional<double> KavoCalc::silentValue(const Formula& f, double t, KnownValues* known)
{
    if (onFormulaReplay)
        onFormulaReplay();
    const uint64_t key = std::bit_cast<uint64_t>(t);
    if (known)
        if (const auto found = known->find(key); found != known->end())
            return found->second;
    const FormulaValue v = f(t, *this);
    if (known && !v.replayed)
        known->emplace(key, *v.value);
    if (!v.value)
        resetPhase();
    MarchDomainErrors = static_cast<int16_t>(std::min<int>(MarchDomainErrors + v.after.domainErrors, INT16_MAX));
    if (v.after.cleared)
        solveCleared();
    return v.value;
}

Evaluation KavoCalc::formulaOf(size_t row)
{
    if (!rowHoldsFormula(row))
        return [](double) { return std::optional<double>(); };
    const std::shared_ptr<const Formula> f = translation(row);
    auto known = f->readsOnlyT() ? std::make_shared<KnownValues>() : nullptr;
    return [this, f, known](double t) { return silentValue(*f, t, known.get()); };
}

}  // namespace calc
