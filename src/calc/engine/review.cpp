// The review bar: 0 is the work in hand, rebuilt by replaying its key log; above 0 are the
// former calculations or, with the equation panel open, the saved formulas, newest first.
#include <algorithm>
#include <cmath>

#include "calc/engine/kavocalc.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const GraphCaption = "Graph";
const char* const DemoGraphCaption = "Demo Graph";
constexpr int HistogramDemo = 41;

size_t paletteIndex(const Variant& index)
{
    return static_cast<size_t>(std::clamp(static_cast<int>(index.number()), 0, PaletteSize - 1));
}

}  // namespace

void KavoCalc::ScrForm_Change()
{
    LastEntry = EntryIndex;
    EqnState = eqn::None;
    EntryIndex = static_cast<int16_t>(std::clamp(ScrForm.Value(), 0, EntryRows - 1));
    const auto r = static_cast<size_t>(EntryIndex);
    pubEnableB();
    lblRead2.setVisible(false);
    Variant result = CalcResult[r];
    PubReadout(result);
    const ui::Color shade = ColorPalette[paletteIndex(CalcColor[r])];
    Readout.setBackColor(shade);
    lblFormula.setBackColor(shade);
    frameSlide.setVisible(false);
    Recording = false;
    TValueInput = false;
    FormulaInput = false;
    for (ui::Button* key : {&cmdTvalue, &cmdTform, &cmdT})
        key->setBackColor(palette::PanelKey);

    if (r == 0)
        reviewCurrentWork();
    else if (!EqnOpen)
        reviewCalculation(r);
    else
        reviewFormula(r);

    txtScroll.setText(numeric::Format(static_cast<double>(ScrForm.Value()), "#0"));
    reviewKeys(r);
    if (!silent())
        Recording = true;
    if (r != 0)
        SavedReadout = Readout.Caption();

    if (r > 0 && r < WorkingRow) {
        const bool complete = EntryTable[r][column::EqnState].number() > eqn::Typing;
        cmdTsolve.setEnabled(complete);
        cmdTcalcu.setEnabled(complete);
        if (complete)
            cmdGraph.setEnabled(true);
        else
            EntryIndex = WorkingRow;
    }
    if (r == 0 || r == WorkingRow) {
        if (LastEntry == 0 || LastEntry == WorkingRow || (r == 0 && EntryTable[1][column::LastCode].number() < 2)) {
            cmdGraph.setCaption(DemoGraphCaption);
            cmdGraph.setFontSize(11);
        }
        cmdTsolve.setEnabled(false);
        cmdGraph.setEnabled(true);
        cmdTcalcu.setEnabled(EntryTable[r][column::LastCode].number() > 3);
    }
    if (EntryIndex == WorkingRow)
        cmdTsolve.setEnabled(false);
}

void KavoCalc::leaveReview(bool takesShown)
{
    if (EqnOpen || EntryIndex <= 0 || silent() || rowReplay || Replaying != 0)
        return;
    const std::string shown = SavedReadout;
    const bool take = takesShown && OrderCount <= 4;
    ScrForm.setValue(0);
    if (!take)
        return;
    // The key then finds what the new log's replay starts from (code 99).
    PubIniOrder();
    EntryStartValue[0] = shown;
    disarmHypArc();
    pubNewT();
    setReadout(shown);
}

void KavoCalc::reviewCurrentWork()
{
    if (!FormulaText.empty() && FormulaText.back() == '=')
        pubCOLOR();
    const ui::Color shade = ColorPalette[static_cast<size_t>(std::clamp<int>(ColorIndex, 0, PaletteSize - 1))];
    Readout.setBackColor(shade);
    lblFormula.setBackColor(shade);
    // The colour number itself: a red of 1 to 7, black to the eye.
    Readout.setForeColor(static_cast<ui::Color>(ColorIndex));
    CalcColor[0] = ColorIndex;
    if (!EqnOpen) {
        // The replay leaves the work as its keys left it; digits typed before any operator
        // stay the number being typed, as Back would rebuild them.
        replayOrder(OrderCount);
        Recording = true;
        if (OrderCount < 4)
            pubNewT();
    } else {
        InitialT = EntryTable[0][column::InitialT];
        showTValue();
        FormulaText.clear();
        lblFormula.setCaption("");
        pubNewT();
    }
}

void KavoCalc::reviewCalculation(size_t r)
{
    if (GraphMode != 5)
        GraphMode = r == WorkingRow ? 2 : 0;
    lblFormula.setCaption(CalcText[r]);
    setReadout(CalcResult[r]);
    if (lblFormula.Caption().empty()) {
        frameSlide.setVisible(true);
        tmrTimer2.setEnabled(true);
        setReadout("0");
    }
    cmdOctal.setVisible(true);
    enableWholeNumberKeys(true);
}

void KavoCalc::reviewFormula(size_t r)
{
    if (GraphMode != 5)
        GraphMode = r == WorkingRow ? 2 : 0;
    const auto& row = EntryTable[r];
    const int last = static_cast<int>(row[column::LastCode].number());
    if (last > 2) {
        EqnState = static_cast<int16_t>(row[column::EqnState].number());
        const ui::Color shade = ColorPalette[paletteIndex(row[column::Color])];
        Readout.setBackColor(shade);
        lblFormula.setBackColor(shade);
        InitialT = row[column::InitialT];
        showTValue();
        FormulaText = EntryText[r];
        EquationText = FormulaText;
        cmdGraph.setCaption(GraphCaption);
        cmdGraph.setFontSize(12);
        setReadout("0");
        ReviewEqn = true;
        const int answers = std::clamp(static_cast<int>(row[column::AnswerCount].number()), 0, 11);
        if (answers != 0) {
            FormulaText = EntryText[r] + " 0 : Ans.";
            for (int j = 1; j <= answers; ++j)
                FormulaText += "#" + numeric::Str(j) + "=" +
                               numeric::Str(row[static_cast<size_t>(2 * j - 1)].number()) + "  ";
        } else if (GraphMode < 1) {
            FormulaText += " 0 : ";
        }
        for (int k = 0; k <= std::min(last, LogSlots - 1 - column::Log); ++k)
            KeyCopy[static_cast<size_t>(k)] = static_cast<int16_t>(row[static_cast<size_t>(column::Log + k)].number());
        const bool histogram = DemoNumber == HistogramDemo && r == WorkingRow;
        lblFormula.setCaption(histogram ? text::HistogramModeFormula : FormulaText);
    } else {
        frameSlide.setVisible(true);
        tmrTimer2.setEnabled(true);
        setReadout("0");
        cmdGraph.setCaption(DemoGraphCaption);
        cmdGraph.setFontSize(11);
    }
    cmdOctal.setVisible(false);
    enableWholeNumberKeys(false);
}

// Which number keys suit the value shown; a shown text that is no number suits none of them.
// The work in hand was rebuilt by its keys, which left the display as they would.
void KavoCalc::reviewKeys(size_t r)
{
    lblRead2.setVisible(false);
    cmdFract.setEnabled(false);
    cmdOctal.setEnabled(false);
    enableWholeNumberKeys(false);
    const bool rebuilt = r == 0 && !EqnOpen;
    if (Readout.Caption().empty()) {
        setReadout("0");
    } else {
        const auto x = numeric::CDbl(Readout.Caption());
        if (x && std::isfinite(*x) && !isWhole(*x)) {
            cmdFract.setEnabled(true);
            cmdOctal.setVisible(false);
        } else if (x && std::isfinite(*x) && !ExpEntry) {
            cmdOctal.setEnabled(true);
            enableWholeNumberKeys(true);
        }
    }
    if (lblFormula.Caption().empty() && !rebuilt)
        setReadout("0");
}

}  // namespace calc
