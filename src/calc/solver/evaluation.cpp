// One evaluation of a saved formula at a value of T: its keys are replayed with EvalT standing
// for T. The solver, the graph page and the aids evaluate thousands of times per action
// through here, so it keeps only what a replay may disturb, and keeps it by value.
#include <algorithm>
#include <vector>

#include "calc/engine/kavocalc.h"

namespace calc {

namespace {

// What a replay must leave as the user had it: the key log being typed, the angle unit and
// the armed Hyp and Arc, the entry in use and the memory list's position.
struct UserState {
    std::array<int16_t, LogSlots> order;
    int16_t orderCount;
    Variant startValue;
    int16_t eqnState, entryIndex;
    bool recording, degrees, hyp, arc;
    int memoryTop;
};

}  // namespace

// The calculation in hand: its open levels and the state of its operand. The replay starts by
// clearing every level, and the levels above the user's were clear or are cleared when opened.
struct KavoCalc::CalculationInHand {
    struct Level {
        Variant sum, addend, powLeft, powRight, addLeft;
        float termCount, powOp, addIndex;
        std::string input, addOp, shown;
        int16_t lastOp;
    };
    std::vector<Level> levels;
    int16_t parenLevel, decimalTyped, valueLocked;
    bool funcShown, expEntry;
    Variant recalled;

    explicit CalculationInHand(const KavoCalc& k)
        : parenLevel(k.ParenLevel), decimalTyped(k.DecimalTyped), valueLocked(k.ValueLocked),
          funcShown(k.FuncShown), expEntry(k.ExpEntry), recalled(k.RecalledMemory)
    {
        for (size_t i = 0; i <= k.level(); ++i)
            levels.push_back({k.LevelSum[i], k.LevelAddend[i], k.LevelPowLeft[i], k.LevelPowRight[i],
                              k.LevelAddLeft[i], k.LevelTermCount[i], k.LevelPowOp[i], k.LevelAddIndex[i],
                              k.LevelInput[i], k.LevelAddOp[i], k.LevelShown[i], k.LevelLastOp[i]});
    }
    void restore(KavoCalc& k) const
    {
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            k.LevelSum[i] = l.sum;
            k.LevelAddend[i] = l.addend;
            k.LevelPowLeft[i] = l.powLeft;
            k.LevelPowRight[i] = l.powRight;
            k.LevelAddLeft[i] = l.addLeft;
            k.LevelTermCount[i] = l.termCount;
            k.LevelPowOp[i] = l.powOp;
            k.LevelAddIndex[i] = l.addIndex;
            k.LevelInput[i] = l.input;
            k.LevelAddOp[i] = l.addOp;
            k.LevelShown[i] = l.shown;
            k.LevelLastOp[i] = l.lastOp;
        }
        k.ParenLevel = parenLevel;
        k.levelsUsed = std::max(k.levelsUsed, levels.size() - 1);
        k.DecimalTyped = decimalTyped;
        k.ValueLocked = valueLocked;
        k.FuncShown = funcShown;
        k.ExpEntry = expEntry;
        k.RecalledMemory = recalled;
    }
};

std::optional<double> KavoCalc::evaluate(size_t row, double t, int16_t state)
{
    if (!rowHoldsFormula(row))
        return std::nullopt;
    const UserState before{Order,     OrderCount, EntryStartValue[0], EqnState, EntryIndex,
                           Recording, DegreeMode, HypOn,              ArcOn,    scrMem.Value()};
    // The silent evaluations leave the display and the formula line too; "calcu" shows f.
    const bool keepDisplay = state == eqn::Silent;
    const std::string shown = keepDisplay ? Readout.Caption() : std::string();
    const ui::Color ink = Readout.ForeColor();
    const std::string formula = keepDisplay ? FormulaText : std::string();
    const std::string line = keepDisplay ? lblFormula.Caption() : std::string();
    const std::optional<CalculationInHand> inHand =
        keepDisplay ? std::optional<CalculationInHand>(std::in_place, *this) : std::nullopt;

    EqnState = state;
    Recording = false;
    EntryIndex = static_cast<int16_t>(row);
    EvalT = t;
    EvalError = false;
    pubCOCAcola();
    std::optional<double> value;
    if (!EvalError)
        value = numberOf(Readout.Caption());

    Order = before.order;
    OrderCount = before.orderCount;
    EntryStartValue[0] = before.startValue;
    EqnState = before.eqnState;
    EntryIndex = before.entryIndex;
    Recording = before.recording;
    if (DegreeMode != before.degrees)
        showAngleUnit(before.degrees);
    if (HypOn != before.hyp || ArcOn != before.arc)
        rearmHypArc(before.hyp, before.arc);
    if (scrMem.Value() != before.memoryTop)
        scrMem.setValue(before.memoryTop);
    if (inHand)
        inHand->restore(*this);
    if (keepDisplay) {
        setReadout(shown);
        Readout.setForeColor(ink);
        FormulaText = formula;
        lblFormula.setCaption(line);
    }
    if (!value && state == eqn::Silent)
        SolveStep = 0;
    return value;
}

}  // namespace calc
