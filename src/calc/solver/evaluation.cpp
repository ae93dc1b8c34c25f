// One evaluation of a saved formula at a value of T: its keys are replayed with EvalT standing
// for T. The solver, the graph page and the aids evaluate thousands of times per action
// through here, so it keeps only what a replay may disturb, and keeps it by value.
#include <algorithm>
#include <vector>

#include "calc/engine/kavocalc.h"

namespace calc {

namespace {

// What a replay must leave as the user had it: the key log being typed, the angle unit and
// the armed Hyp and Arc, the entry in use and the memory list's position; and the user's T and
// the replayed row's state, which a key failing silently resets through CA.
struct UserState {
    std::array<int16_t, LogSlots> order;
    int16_t orderCount;
    Variant startValue;
    int16_t eqnState, entryIndex;
    bool recording, degrees, hyp, arc;
    int memoryTop;
    Variant initialT, rowState;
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

struct KavoCalc::UserWork {
    size_t row;
    UserState before;
    bool keepDisplay;
    std::string shown;
    ui::Color ink;
    std::string formula, line;
    std::optional<CalculationInHand> inHand;

    UserWork(const KavoCalc& k, size_t r, bool keepShown)
        : row(r),
          before{k.Order,     k.OrderCount, k.EntryStartValue[0], k.EqnState, k.EntryIndex,
                 k.Recording, k.DegreeMode, k.HypOn,              k.ArcOn,    k.scrMem.Value(),
                 k.InitialT,  k.EntryTable[r][column::EqnState]},
          keepDisplay(keepShown),
          shown(keepShown ? k.Readout.Caption() : std::string()),
          ink(k.Readout.ForeColor()),
          formula(keepShown ? k.FormulaText : std::string()),
          line(keepShown ? k.lblFormula.Caption() : std::string()),
          inHand(keepShown ? std::optional<CalculationInHand>(std::in_place, k) : std::nullopt)
    {
    }

    void restore(KavoCalc& k) const
    {
        k.Order = before.order;
        k.OrderCount = before.orderCount;
        k.EntryStartValue[0] = before.startValue;
        k.EqnState = before.eqnState;
        k.EntryIndex = before.entryIndex;
        k.Recording = before.recording;
        k.InitialT = before.initialT;
        k.EntryTable[row][column::EqnState] = before.rowState;
        if (k.DegreeMode != before.degrees)
            k.showAngleUnit(before.degrees);
        if (k.HypOn != before.hyp || k.ArcOn != before.arc)
            k.rearmHypArc(before.hyp, before.arc);
        if (k.scrMem.Value() != before.memoryTop)
            k.scrMem.setValue(before.memoryTop);
        if (inHand)
            inHand->restore(k);
        if (keepDisplay) {
            k.setReadout(shown);
            k.Readout.setForeColor(ink);
            k.FormulaText = formula;
            k.lblFormula.setCaption(line);
        }
    }
};

std::optional<double> KavoCalc::evaluate(size_t row, double t, int16_t state)
{
    if (!rowHoldsFormula(row))
        return std::nullopt;
    if (onFormulaReplay)
        onFormulaReplay();
    // The silent evaluations leave the display and the formula line too; "calcu" shows f.
    const UserWork kept(*this, row, state == eqn::Silent);

    EqnState = state;
    Recording = false;
    EntryIndex = static_cast<int16_t>(row);
    EvalT = t;
    EvalError = false;
    pubCOCAcola();
    std::optional<double> value;
    if (!EvalError)
        value = numberOf(Readout.Caption());

    kept.restore(*this);
    if (!value && state == eqn::Silent)
        Phase = SolvePhase::Searching;
    return value;
}

void KavoCalc::keepUserWork(size_t row, const std::function<void()>& replays)
{
    const UserWork kept(*this, row, true);
    replays();
    kept.restore(*this);
}

}  // namespace calc
