// The graph page: opening it on the selected entry or the gallery, zoom and pan, the drawing of
// the page and the trace of each direction, and the way back to the calculator.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/operators.h"
#include "calc/palette.h"
#include "calc/solver/graph_tracer.h"
#include "numeric/format.h"

namespace calc {

namespace {

const char* const NotAtInitialT = "  Not work with Initial T value  - better adjust it ???  ";
const char* const GoDemoCaption = "Go Demo";
const char* const GoEqnGraphCaption = "Go Eqn Graph";
const char* const GraphCaption = "Graph";

constexpr double FirstScale = 900, FirstOriginX = 5000, OriginY = 3000;
constexpr double LowestScale = 10;
constexpr double ZoomFactor = 1.5, ZoomIn = 2880, ZoomInUntil = 2800, ZoomOut = 70;
constexpr double PanStep = 1000, PanLeft = 300, PanRight = 9800, PanRightUntil = 9750;
constexpr int AxisFrom = 250, AxisTo = 10000;
constexpr int PageWidth = 11640, AssistWidth = 12690;
constexpr int CircleCurve = 37;
constexpr int SecondToken = column::Log + 4;  // the key after T in a gallery row

bool holdsKeys(const EntryRow& row) { return row[column::LastCode].number() > 2; }

}  // namespace

void KavoCalc::cmdGraph_Click()
{
    const EngineAction action(*this);
    // Once per visit: the histogram mode may open the page again over itself.
    if (!picGraph.Visible())
        settingBeforeGraph = userSetting();
    GraphEntry = face.ScrForm.Value();
    Cancel_Click();
    const auto entry = static_cast<size_t>(std::clamp(static_cast<int>(GraphEntry.number()), 0, EntryRows - 1));
    EntryIndex = static_cast<int16_t>(entry);
    if (holdsKeys(EntryTable[entry])) {
        scrollReview(static_cast<int>(entry));
    } else {
        scrollReview(static_cast<int>(WorkingRow));
        EntryIndex = static_cast<int16_t>(WorkingRow);
    }

    picGraph.Cls();
    GraphShown = 5;
    EqnState = eqn::Silent;
    picGraph.setVisible(true);
    EqnOpen = true;

    if (GraphScale.isEmpty())
        GraphScale = FirstScale;
    else if (GraphScale.number() < LowestScale)
        GraphScale = LowestScale;
    if (GraphOriginX.isEmpty())
        GraphOriginX = FirstOriginX;
    else
        GraphOriginX = std::clamp(GraphOriginX.number(), PanLeft, PanRight);

    if (EntryIndex == static_cast<int16_t>(WorkingRow)) {
        if (GraphMode != 5) {
            GraphMode = 2;
            cmdGoNext.setVisible(true);
            cmdPrior.setVisible(true);
            cmdGoDemo.setCaption(GoEqnGraphCaption);
            cmdGoDemo.setVisible(holdsKeys(EntryTable[entry]));
        } else {
            cmdGoDemo.setVisible(false);
            cmdPrior.setVisible(false);
            cmdGoNext.setVisible(false);
        }
        fillGallery();
        showGalleryCurve();
    } else {
        GraphMode = 0;
        cmdGoNext.setVisible(false);
        cmdPrior.setVisible(false);
        cmdGoDemo.setCaption(GoDemoCaption);
        cmdGoDemo.setVisible(true);
        analyseDomain();
        drawGraph();
    }
    setWidth(PageWidth);
}

void KavoCalc::cmdExitGraph_Click()
{
    const EngineAction action(*this);
    if (frameAssist.Visible())
        setWidth(AssistWidth);
    picGraph.Cls();
    EqnState = eqn::Complete;
    saveEqnState();
    GraphShown = 0;
    EqnState = eqn::None;
    picGraph.setVisible(false);
    if (GraphMode == 5) {
        cmdPrior.setVisible(true);
        cmdGoNext.setVisible(true);
        cmdGoDemo.setVisible(true);
    }
    if (EntryIndex != static_cast<int16_t>(WorkingRow)) {
        const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
        ColorIndex = static_cast<int16_t>(std::clamp(static_cast<int>(EntryTable[r][column::Color].number()), 0,
                                                     PaletteSize - 1));
        const ui::Color shade = ColorPalette[static_cast<size_t>(ColorIndex)];
        face.Readout.setBackColor(shade);
        face.lblFormula.setBackColor(shade);
        face.cmdGraph.setCaption(GraphCaption);
        face.cmdGraph.setFontSize(12);
        face.lblFormula.setCaption(EntryText[r]);
    }
    // The calculator comes back as the user left it, before its keys are set for a new number.
    const std::optional<UserSetting> kept = std::exchange(settingBeforeGraph, std::nullopt);
    if (kept)
        putBack(*kept);
    for (ui::Button* key : {&cmdZoomPlus, &cmdZoomMinus, &cmdYaxLeft, &cmdYaxRite})
        key->setEnabled(true);
    enableForNewNumber();
    lblX.setCaption("T");
    if (!EqnOpen) {
        face.cmdOctal.setVisible(true);
        face.cmdFract.setVisible(true);
        enableWholeNumberKeys(true);
    }
    scrollReview(static_cast<int>(std::clamp(GraphEntry.number(), 0.0, static_cast<double>(WorkingRow))));
    // Under the open equation panel the number views and the whole-number keys come back as
    // they were: shown, the number views would cover the panel's keys.
    if (kept && kept->eqnOpen)
        for (const UserSetting::Key& k : kept->underPanel) {
            k.key->setVisible(k.visible);
            k.key->setEnabled(k.enabled);
        }
    setReadout("0");
    // Armed before the page, Hyp and Arc still wait for their function key; the review above
    // replays the work in hand, which disarms them.
    if (kept)
        rearmHypArc(kept->hyp, kept->arc);
}

KavoCalc::UserSetting KavoCalc::userSetting()
{
    UserSetting setting{EqnOpen, DegreeMode, HypOn, ArcOn, {}};
    for (Face* key : {&face.cmdOctal, &face.cmdFract, &face.nFac, &face.Operator[op::Combi],
                      &face.Operator[op::Permute]})
        setting.underPanel.push_back({key, key->Visible(), key->Enabled()});
    return setting;
}

void KavoCalc::putBack(const UserSetting& setting)
{
    EqnOpen = setting.eqnOpen;
    if (DegreeMode != setting.degrees)
        showAngleUnit(setting.degrees);
}

void KavoCalc::cmdYaxLeft_Click()
{
    const EngineAction action(*this);
    cmdYaxRite.setEnabled(true);
    GraphOriginX = GraphOriginX.number() - PanStep;
    if (GraphOriginX.number() < PanLeft) {
        GraphOriginX = PanLeft;
        cmdYaxLeft.setEnabled(false);
    }
    drawGraph();
}

void KavoCalc::cmdYaxRite_Click()
{
    const EngineAction action(*this);
    if (GraphOriginX.number() < PanRightUntil) {
        GraphOriginX = std::min(GraphOriginX.number() + PanStep, PanRight);
        drawGraph();
        cmdYaxLeft.setEnabled(true);
    } else {
        cmdYaxRite.setEnabled(false);
    }
}

void KavoCalc::cmdZoomPlus_Click()
{
    const EngineAction action(*this);
    if (GraphScale.number() < ZoomInUntil) {
        GraphScale = std::min(GraphScale.number() * ZoomFactor, ZoomIn);
        drawGraph();
        cmdZoomMinus.setEnabled(true);
    } else {
        cmdZoomPlus.setEnabled(false);
    }
}

void KavoCalc::cmdZoomMinus_Click()
{
    const EngineAction action(*this);
    if (GraphScale.number() > ZoomOut) {
        GraphScale = std::max(GraphScale.number() / ZoomFactor, ZoomOut);
        drawGraph();
        cmdZoomPlus.setEnabled(true);
    } else {
        cmdZoomMinus.setEnabled(false);
    }
}

void KavoCalc::drawGraph()
{
    const EngineAction action(*this);
    if (EntryIndex == 0)
        scrollReview(1);
    Recording = false;
    GraphOriginY = OriginY;
    if (GraphScale.isEmpty())
        GraphScale = FirstScale;
    TraceStep = trace::StepTwips / GraphScale.number();
    picGraph.Cls();

    if (GraphMode.number() < 5) {
        const bool demo = EntryIndex == static_cast<int16_t>(WorkingRow);
        lblDemoNbr.setCaption((demo ? " Demo # " : " Scroll # ") +
                              numeric::Format(demo ? DemoNumber.number() : EntryIndex, "#0"));
    } else {
        lblDemoNbr.setCaption("");
    }
    const double originX = GraphOriginX.number();
    const bool axis = picGraph.Visible() && originX >= AxisFrom && originX <= AxisTo;
    if (axis) {
        const int x = static_cast<int>(originX);
        lineYY.setPoints(x, lineYY.Y1(), x, lineYY.Y2());
        lblY.setLeft(x);
    }
    lineYY.setVisible(axis);
    lblY.setVisible(axis);
    if (picGraph.Visible())
        annotateGraph();

    setReadout(numeric::Format(0.0, "0"));
    const auto r = static_cast<size_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    InitialT = EntryTable[r][column::InitialT];
    DemoPass = token::CircleDn;
    const bool circle = DemoNumber == CircleCurve && GraphMode.number() > 1;
    for (int pass = 0; pass < (circle ? 2 : 1); ++pass) {
        if (circle) {
            DemoPass = static_cast<int16_t>(token::CircleDn + pass);
            EntryTable[r][SecondToken] = DemoPass;
        }
        for (int direction = 1; direction <= 2; ++direction) {
            EqnState = eqn::Silent;
            if (!circle)
                Cancel_Click();
            TracePrevT = InitialT.number();
            EvalT = TracePrevT;
            EvalError = false;
            const std::optional<double> start = evaluate(r, TracePrevT);
            if (!start) {
                EvalError = true;
                MsgBox(NotAtInitialT, ui::MsgIcon::Exclamation, text::Title);
                return;
            }
            TracePrevY = *start;
            if (direction == 2)
                TraceStep = -TraceStep;
            CrossCount = 0;
            traceOneDirection();
        }
    }
    if (picGraph.Visible())
        cmdExitGraph.SetFocus();
}

void KavoCalc::traceOneDirection()
{
    const EngineAction action(*this);
    EntryIndex = static_cast<int16_t>(std::clamp<int>(EntryIndex, 0, EntryRows - 1));
    const auto r = static_cast<size_t>(EntryIndex);
    analyseDomain();
    const GraphView view{GraphScale.number(), GraphOriginX.number(), GraphOriginY.number(), GraphMode.number() >= 1};
    ui::Canvas* paper = GraphToPrinter == -1 ? &desktop().printer() : nullptr;
    GraphTracer tracer(DomainTable, formulaOf(r), view, picGraph, paper);
    tracer.traceDirection(TracePrevT, TracePrevY, TraceStep);
    EqnState = eqn::Silent;
    TraceCount = tracer.TraceCount;
    StepBroken = tracer.StepBroken;
    TracePrevT = tracer.TracePrevT;
    TracePrevY = tracer.TracePrevY;
    TraceNextT = tracer.TraceNextT;
    TraceNextY = tracer.TraceNextY;
    TraceBackT = tracer.TraceBackT;
    TraceBackY = tracer.TraceBackY;
    SegX1 = tracer.SegX1;
    SegY1 = tracer.SegY1;
    SegX2 = tracer.SegX2;
    SegY2 = tracer.SegY2;
}

}  // namespace calc
