// The operator evaluator: each operator key finishes what its priority allows and leaves the
// rest pending in the record of its parenthesis level; "(" and ")" open and close levels.
// PubOPX does one operation of "+", "-", "X", "/" and "="; PubOPY hands the power class on.
#include <cmath>
#include <string>

#include "calc/engine/kavocalc.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const ParenStillOpen = "   ' ( ' is still open !! ";
const char* const ParenLimit = "  ' ( ) ' is opend 33 times already. Sorry for Maximum 33 times only.";
const char* const NeedOperator = "Need Operating Sign or ... after numbers or ... ";
const char* const ParenNotOpen = "  ' (  ) ' is not opened or closed fully. ";
const char* const ParenDivideByZero = "Can not divide by zero . ";
const char* const DivideByZero = "Can't divide by zero";
const char* const NotAvailable2 = "Sorry, Not Available !! ";
const char* const NotAvailable3 = " Not Available !!! ";
const char* const LogBaseRefused = " x>0,  x<>1   Sorry, Not Available !! ";
const char* const AdjustT = "  Adjust the initial value T  (maybe) ";
const char* const NotWithFormula = "  Not Work with current Formula. ";

// The formula-line texts of the power-class keys 5 to 11.
const char* const PowerText[] = {" C", " P", " ^", " Log(x)Y", " sqrt|X2-Y2|", " sqrt(X2+Y2)", " ^ 1/"};

constexpr double ProductLimit = 308.2;

bool isWhole(double x) { return numeric::Int(x) == x; }

}  // namespace

std::string KavoCalc::logHelpText()
{
    return "  Log x Y = Logarithm to the base x of Y" + numeric::Space(40) + " a=Log x Y   >>>   Y=x^a " +
           numeric::Space(60) + "  x, Y must be > 0,  x<>1  ";
}

void KavoCalc::Operator_Click(int Index)
{
    if (Index < 0 || Index > 11)
        return;
    const bool typingFormula = EqnOpen && EqnState == 3;
    // "=" is what the full log's message asks for, so it is never refused for room.
    if (Index != 2 && !roomInLog(typingFormula ? 2 : 1))
        return;
    const auto PL = [this] { return level(); };
    const auto shown = [this] { return Readout.Caption(); };

    // 1.
    if (Readout.Caption().empty())
        setReadout(numeric::Format(0.0, "0"));

    // 2. LogxY refuses a base of 0 or less or 1 before it records anything.
    if (Index == 8 && (ReadoutValue() <= 0 || ReadoutValue() == 1)) {
        const int16_t last = OrderCount >= 1 && OrderCount <= LogSlots ? Order[static_cast<size_t>(OrderCount - 1)] : 0;
        LogoX = last;
        if (EqnState < 5) {
            lblFormula.setCaption(logHelpText());
            message(LogBaseRefused);
        }
        if (EqnState == 3)
            message(AdjustT);
        else if (EqnState == 4 && TValueInput)
            message(NotWithFormula);
        // The last key is taken back and dispatched again; a local copy survives the replay.
        // With no key in the log (right after "=") there is nothing to take back: Back would
        // be CA there.
        if (OrderCount > 3) {
            cmdBack_Click();
            pubCola(last);
        }
        EvalError = true;
        ++DomainErrorCount;
        return;
    }

    // 3, 4.
    PubSetting();
    if (ParenLevel > 0 && Index == 2 && EqnState < 5) {
        message(ParenStillOpen);
        return;
    }

    // 5. A reviewed result becomes the first operand.
    if (EntryIndex > 0 && !EqnOpen && OrderCount <= 4) {
        ScrForm.setValue(0);
        setReadout(SavedReadout);
        PubIniOrder();
    }

    // 6, 7, 8.
    if (Index == 2 && EqnState < 5) {
        setWidth(frameAssist.Visible() ? 12690 : 11640);
        Percent.setEnabled(true);
    }
    if (Recording) {
        TokenCode = static_cast<int16_t>(token::FirstOperator + Index);
        record(TokenCode);
    }
    if (Index != 2)
        PubSetting();
    else
        cmdBack.setEnabled(false);

    // 9 to 13.
    frameSlide.setVisible(false);
    if (LevelLastOp[PL()] == 2)
        pubNew();
    if (LevelInput[PL()] == "OPS" && (Index < 5 || LevelPowOp[PL()] < 5))
        LevelInput[PL()] = "NUMS";
    if (EqnState < 5) {
        for (int i = 5; i <= 11; ++i)
            Operator[static_cast<size_t>(i)].setEnabled(Index < 5);
    }
    if (Index >= 5 && LevelPowOp[PL()] >= 5) {
        // A power-class key after another: the calculation starts afresh from the display.
        ArgValue = shown();
        pubNew();
        PubReadout(ArgValue);
        Readout.setForeColor(ink::Computed);
        LevelInput[0] = "NUMS";
    }

    // 14 to 17.
    ValueLocked = 0;
    LevelShown[PL()] = shown();
    Readout.setForeColor(ink::Computed);
    if (!FuncShown)
        PubFormula(Variant(shown()));
    if (Index >= 5 && EqnState != 5) {
        FormulaText += PowerText[Index - 5];
    } else if (EqnState < 5) {
        FormulaText += " " + Operator[static_cast<size_t>(Index)].Caption();
        PubFormCut();
    }
    FuncShown = false;
    lblFormula.setCaption(FormulaText);

    // 18 to 21.
    tierStep(Index);
    // A refused operation started a new log, yet the key stays pending on the cleared level:
    // the new log holds the key again, so that Back and replays find it pending too.
    if (Index != 2 && EvalError && OrderCount == 3 && recordsNow())
        record(static_cast<int16_t>(token::FirstOperator + Index));
    LevelInput[PL()] = "OPS";
    LevelPowOp[PL()] = static_cast<float>(Index);
    pubEnableB();
    if (Index != 2)
        CancelEntry.setEnabled(true);

    // 22. nCr and nPr need a whole n of at least 1.
    if (Index == 5 || Index == 6) {
        const double n = ReadoutValue();
        if (!isWhole(n) || n < 1) {
            lblFormula.setCaption(Index == 5 ? combiHelpText() : permuteHelpText());
            if (EqnState < 5)
                message(NotAvailable3);
            FormulaText.clear();
            Cancel_Click();
        }
    }

    // 23. Only a reviewed result put on the display by step 5 gets here.
    if (Index == 8 && (ReadoutValue() <= 0 || ReadoutValue() == 1)) {
        if (EqnState < 5) {
            lblFormula.setCaption(logHelpText());
            message(NotAvailable3);
            FormulaText.clear();
            Cancel_Click();
        } else {
            EvalError = true;
        }
        return;
    }

    // 24. After "=" the key log starts afresh with the result as its start value.
    if (Index == 2) {
        if (!EqnOpen || EqnState == 3) {
            PubIniOrder();
            if (EqnState < 5)
                Recording = true;
        }
        OrderCount = 3;
        LevelInput[PL()] = "OPS";
        if (EqnState < 5)
            PubIniOrder();
    }

    // 25 to 27.
    ExpEntry = false;
    const double x = std::abs(ReadoutValue());
    if (x >= 1000 && x < 1e15)
        setReadout(numeric::Format(ReadoutValue(), "###,##0.####################"));
    if (EqnOpen && !EvalError && EqnState == 3)
        Number_Click(0);
}

void KavoCalc::applyPendingPower()
{
    const size_t pl = level();
    LevelPowRight[pl] = Readout.Caption();
    Variant result = PubOPY(LevelPowOp[pl], LevelPowLeft[pl], LevelPowRight[pl]);
    LevelPowLeft[level()] = result;
    PubReadout(LevelPowLeft[level()]);
    LevelShown[level()] = Readout.Caption();
}

void KavoCalc::tierStep(int Index)
{
    const auto PL = [this] { return level(); };
    if (Index >= 5) {
        LevelPowRight[PL()] = Readout.Caption();
        LevelPowLeft[PL()] = Readout.Caption();
        PubReadout(LevelPowLeft[PL()]);
        LevelShown[PL()] = Readout.Caption();
        return;
    }
    const std::string caption = Operator[static_cast<size_t>(Index)].Caption();
    if (LevelPowOp[PL()] > 4)
        applyPendingPower();
    if (LevelInput[PL()] == "NUMS")
        LevelTermCount[PL()] += 1;
    if (LevelTermCount[PL()] == 1)
        LevelSum[PL()] = Readout.Caption();
    if (LevelTermCount[PL()] == 2) {
        LevelAddend[PL()] = LevelShown[PL()];
        if (Index <= 2) {
            const std::string pending = LevelAddOp[PL()];
            Variant sum = PubOPX(pending, LevelSum[PL()], LevelAddend[PL()]);
            LevelSum[PL()] = sum;
            if (LevelLastOp[PL()] > 2) {
                const float parked = LevelAddIndex[PL()];
                if (parked == 0 || parked == 1) {
                    const std::string op = Operator[parked == 0 ? 0 : 1].Caption();
                    sum = PubOPX(op, LevelAddLeft[PL()], LevelSum[PL()]);
                    LevelSum[PL()] = sum;
                }
            }
            LevelAddIndex[PL()] = static_cast<float>(Index);
            LevelAddLeft[PL()] = LevelSum[PL()];
            LevelAddOp[PL()] = caption;
        } else {
            const std::string pending = LevelAddOp[PL()];
            if (pending == "=") {
                LevelSum[PL()] = LevelAddend[PL()];
            } else if (pending == "+" || pending == "-") {
                LevelAddIndex[PL()] = pending == "+" ? 0.0F : 1.0F;
                LevelAddLeft[PL()] = LevelSum[PL()];
                LevelSum[PL()] = LevelAddend[PL()];
            } else if (pending == "X" || pending == "/") {
                Variant product = PubOPX(pending, LevelSum[PL()], LevelAddend[PL()]);
                LevelSum[PL()] = product;
            }
        }
    }
    LevelLastOp[PL()] = static_cast<int16_t>(Index);
    PubReadout(LevelSum[PL()]);
    LevelTermCount[PL()] = 1;
    LevelAddOp[PL()] = caption;
}

void KavoCalc::cmdOpenP_Click() { openParen(token::OpenParen); }

void KavoCalc::txtKwal_Click()
{
    // The counter box opens a level as "(" does, recording its own code in place of 18, so
    // that a replay of that code opens exactly one level.
    if (!cmdOpenP.Enabled()) {
        if (roomInLog())
            record(token::KwalClick);
        return;
    }
    openParen(token::KwalClick);
    cmdOpenP.SetFocus();
}

void KavoCalc::openParen(int16_t code)
{
    if (ParenLevel >= MaxParenLevel) {
        message(ParenLimit);
        return;
    }
    const int last = OrderCount >= 1 && OrderCount <= LogSlots ? Order[static_cast<size_t>(OrderCount - 1)] : -1;
    const bool multiply = recordsNow() && ((last >= 0 && last < 10) || last == token::CloseParen);
    // Room also for the ")" this level will need.
    if (!roomInLog(multiply ? 3 : 2))
        return;
    PubSetting();
    if (recordsNow()) {
        // A number or a closed parenthesis before "(" is multiplied by what it will hold.
        if (multiply)
            Operator_Click(3);
        record(code);
    }
    if (LevelLastOp[level()] == 2)
        pubNew();
    if (LevelInput[level()] == "NUMS") {
        if (EqnState < 5)
            message(NeedOperator);
    } else {
        ValueLocked = 0;
        if (EqnState < 5) {
            FormulaText += " ( ";
            lblFormula.setCaption(FormulaText);
        }
        Readout.setForeColor(ink::Typing);
        setReadout(numeric::Format(0.0, "0"));
        FuncShown = false;
        const size_t below = level();
        ParenLevel = static_cast<int16_t>(ParenLevel + 1);
        txtKwal.setText(numeric::Format(static_cast<double>(ParenLevel), "0"));
        LevelInput[level()] = LevelInput[below];
        for (int i = 5; i <= 11; ++i)
            Operator[static_cast<size_t>(i)].setEnabled(true);
        cmdCloseP.setEnabled(true);
        if (EqnState < 5)
            Operator[2].setEnabled(false);
        cmdDelete.setEnabled(false);
        CancelEntry.setEnabled(false);
        if (EqnState < 5) {
            cmdExp.setEnabled(false);
            ExpEntry = false;
        }
        if (!EqnOpen) {
            lblRead2.setVisible(false);
            cmdFract.setEnabled(false);
            cmdOctal.setVisible(true);
            cmdOctal.setEnabled(false);
            nFac.setEnabled(false);
            Operator[5].setEnabled(false);
            Operator[6].setEnabled(false);
        }
    }
    frameSlide.setVisible(false);
}

void KavoCalc::cmdCloseP_Click()
{
    // Its own code is part of the room kept for the open levels.
    if (!roomInLog(0))
        return;
    PubSetting();
    if (Recording)
        record(token::CloseParen);
    if (ParenLevel == 0) {
        if (EqnState < 5)
            message(ParenNotOpen);
    } else if (closeLevel()) {
        return;
    }
    cmdOpenP.setEnabled(true);
    ExpEntry = false;
}

bool KavoCalc::closeLevel()
{
    const size_t PL = level();
    LevelInput[PL] = "NUMS";
    if (!FuncShown)
        PubFormula(Variant(Readout.Caption()));
    FuncShown = true;
    ValueLocked = 0;
    if (EqnState < 5) {
        FormulaText += " ) ";
        lblFormula.setCaption(FormulaText);
    }
    LevelShown[PL] = Readout.Caption();
    if (LevelPowOp[PL] > 4) {
        applyPendingPower();
        // A refused operation has cleared the calculation: the level is gone.
        if (level() != PL)
            return true;
    }
    LevelTermCount[PL] += 1;
    if (LevelTermCount[PL] == 1)
        LevelSum[PL] = Readout.Caption();
    if (LevelTermCount[PL] == 2) {
        LevelAddend[PL] = LevelShown[PL];
        if (LevelAddOp[PL] == "/" && LevelAddend[PL] == 0) {
            if (EqnState >= 5) {
                EvalError = true;
                return true;
            }
            message(ParenDivideByZero);
            FormulaText.clear();
            Cancel_Click();
        } else {
            const std::string pending = LevelAddOp[PL];
            Variant sum = PubOPX(pending, LevelSum[PL], LevelAddend[PL]);
            if (level() != PL)
                return true;
            LevelSum[PL] = sum;
            if (LevelLastOp[PL] > 2 && (LevelAddIndex[PL] == 0 || LevelAddIndex[PL] == 1)) {
                const double left = LevelAddLeft[PL].number();
                const double right = LevelSum[PL].number();
                const double parked = LevelAddIndex[PL] == 0 ? left + right : left - right;
                // Computed directly, without the rounding of PubOPX, but never beyond the range.
                if (!std::isfinite(parked)) {
                    refuseOperation(NotAvailable2);
                    return true;
                }
                LevelSum[PL] = parked;
            }
        }
    }
    if (EvalError)
        return true;

    PubReadout(LevelSum[PL]);
    Readout.setForeColor(ink::Computed);
    LevelAddLeft[PL] = 0;
    LevelTermCount[PL] = 0;
    LevelAddOp[PL] = " ";
    LevelPowOp[PL] = 0;
    LevelAddIndex[PL] = 0;
    LevelLastOp[PL] = 0;
    ParenLevel = static_cast<int16_t>(ParenLevel - 1);
    txtKwal.setText(numeric::Format(static_cast<double>(ParenLevel), "0"));
    LevelInput[level()] = "NUMS";
    for (int i = 5; i <= 11; ++i)
        Operator[static_cast<size_t>(i)].setEnabled(true);
    if (ParenLevel == 0 && EqnState < 5) {
        cmdCloseP.setEnabled(false);
        Operator[2].setEnabled(true);
    }
    pubEnableD();
    CancelEntry.setEnabled(false);
    if (LevelPowOp[level()] > 4 && EqnState < 5) {
        for (int i = 5; i <= 11; ++i)
            Operator[static_cast<size_t>(i)].setEnabled(false);
    }
    if (EqnState < 4)
        Sign.setEnabled(false);
    return false;
}

void KavoCalc::refuseOperation(const std::string& text, bool everyState)
{
    if (everyState || EqnState < 5)
        message(text);
    FormulaText.clear();
    Cancel_Click();
}

Variant KavoCalc::PubOPX(const std::string& op, Variant& left, Variant& right)
{
    Variant result;
    if (right.isString() && right.toString().empty())
        right = Variant::ofInteger(0);
    const double l = left.number();
    const double r = right.number();
    if (op == "=") {
        result = r;
    } else if (op == "+" || op == "-") {
        double s = op == "+" ? l + r : l - r;
        if (l != 0 && r != 0) {
            // Keep 15 significant digits of the larger operand, no more than a double holds,
            // so that a sum such as 0.1 + 0.2 leaves no residue.
            const double larger = std::max(std::abs(l), std::abs(r));
            const double scale = std::pow(10.0, 14 - std::floor(std::log10(larger)));
            const double scaled = s * scale;
            // Beyond the double range the scaling cannot round: the sum stays as it is.
            if (std::isfinite(scale) && std::isfinite(scaled) && scale != 0)
                s = numeric::Int(scaled + 0.5) / scale;
        }
        if (!std::isfinite(s)) {
            refuseOperation(NotAvailable2);
            return {};
        }
        result = s;
    } else if (op == "X") {
        if (l == 0 || r == 0)
            return Variant::ofInteger(0);
        const double al = std::abs(l), ar = std::abs(r);
        const bool allowed = (al <= 1 && ar >= 1) || (al >= 1 && ar <= 1) ||
                             (std::log(ar) + std::log(al)) / std::log(10.0) < ProductLimit;
        if (!allowed || !std::isfinite(l * r)) {
            refuseOperation(NotAvailable2);
            return {};
        }
        result = l * r;
    } else if (op == "/") {
        if (r == 0) {
            refuseOperation(DivideByZero);
            return {};
        }
        if (l == 0)
            return Variant::ofInteger(0);
        const double al = std::abs(l), ar = std::abs(r);
        const bool allowed = (al <= 1 && ar <= 1) || (al >= 1 && ar >= 1) ||
                             (std::log(al) - std::log(ar)) / std::log(10.0) < ProductLimit;
        // A subnormal divisor can carry even a small quotient beyond the range.
        if (!allowed || !std::isfinite(l / r)) {
            refuseOperation(NotAvailable2);
            return {};
        }
        result = l / r;
    }
    return result;
}

Variant KavoCalc::PubOPY(float op, Variant& left, Variant& right)
{
    if (op == 5)
        return PubCombi(left, right);
    if (op == 6)
        return PubPermute(left, right);
    if (op == 7)
        return PubPower(left, right);
    if (op == 8)
        return PubLoga(left, right);
    if (op == 9)
        return PubPythaFrom(left, right);
    if (op == 10)
        return PubPythaTo(left, right);
    if (op == 11)
        return PubPowerR(left, right);
    return {};
}

}  // namespace calc
