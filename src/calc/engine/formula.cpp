// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The translation of a saved formula's keys into a program on doubles, and the program's run.
// The translator runs the keys' own rules (calc_rules.h) as a silent replay runs them, on a
// record of what the replay holds: the display's text where the keys fix it (typed digits, a
// constant), else the register that its value comes from at each T. Where a rule asks a
// question only the value answers (a zero, a refusal) the program holds a check, which hands
// that T to the replay.
#include "calc/engine/formula.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "calc/engine/key_table.h"
#include "calc/engine/typed_text.h"
#include "calc/functions/exact_argument.h"
#include "calc/numbers.h"
#include "calc/operators.h"
#include "numeric/digits.h"
#include "numeric/format.h"
#include "numeric/text.h"

namespace calc {

namespace {

using Step = Formula::Step;
using Kind = Step::Kind;

// What the display shows: a text the keys fix, or the value of a register (whose text is that
// value's 15 digits, grouped or not).
struct Shown {
    std::optional<std::string> text;
    int reg = -1;
    Shown() = default;
    Shown(const char* t) : text(t) {}
    Shown(std::string t) : text(std::move(t)) {}
    static Shown value(int reg)
    {
        Shown s;
        s.reg = reg;
        return s;
    }
};

// The value a key's result shows as, before its 15 digits are taken: showNumber's reading of it.
std::optional<double> numberShown(const Variant& v)
{
    if (v.isEmpty() || (v.isString() && v.text()->empty()))
        return 0.0;
    if (v.type() == Variant::Type::Double)
        return v.number();
    return v.toDouble();
}

}  // namespace

class FormulaCompiler : public CalcRules<FormulaCompiler> {
public:
    FormulaCompiler(const KeyEngine& engine, size_t row, Formula& out) : e_(engine), out_(out), row_(row) {}

    bool compile();

private:
    const KeyEngine& e_;
    Formula& out_;
    size_t row_;
    std::vector<int16_t> codes_;
    int at_ = 0;  // the position of the key being played

    // The replay's state, under the engine's names; its numbers are registers.
    friend class CalcRules<FormulaCompiler>;
    template <class T>
    using Levels = KavoCalcState::Levels<T>;
    int16_t ParenLevel = 0;
    Levels<int> LevelSum{}, LevelAddend{}, LevelPowLeft{}, LevelPowRight{}, LevelAddLeft{};
    Levels<int> LevelTermCount{};
    Levels<Input> LevelInput{};
    Levels<Operation> LevelAddOp{}, LevelPowOp{}, LevelLastOp{}, LevelAddIndex{};
    Levels<Shown> LevelShown;
    bool FuncShown = false, ExpEntry = false;
    int16_t DecimalTyped = 0, ValueLocked = 0;
    bool DegreeMode = false, HypOn = false, ArcOn = false;
    double PiValue = 0;
    Shown display_;
    bool openEnabled_ = true;  // the "(" key's availability, which the counter box asks
    bool counterSeen_ = false;  // the first counter box code has noted the keypad's "(" availability
    bool unsupported_ = false;

    size_t level() const { return static_cast<size_t>(std::clamp<int>(ParenLevel, 0, MaxParenLevel)); }
    int16_t lastCode() const { return at_ >= 1 ? codes_[static_cast<size_t>(at_ - 1)] : int16_t{-1}; }
    bool isLast() const { return at_ + 1 >= static_cast<int>(codes_.size()); }

    // Registers and steps. A constant takes one register however often it is used.
    std::unordered_map<uint64_t, int> constants_;
    int constant(double v)
    {
        const auto [at, added] = constants_.try_emplace(std::bit_cast<uint64_t>(v), static_cast<int>(out_.start_.size()));
        if (added) {
            out_.start_.push_back(v);
            constantOf_[at->second] = v;
        }
        return at->second;
    }
    int fresh()
    {
        out_.start_.push_back(0);
        return static_cast<int>(out_.start_.size()) - 1;
    }
    // A step the program holds already gives its register again: every step is a function of
    // its operands, so "T sin" at each of its terms is worked out once per T.
    std::map<std::tuple<Kind, bool, bool, bool, bool, int16_t, int, int>, int> steps_;
    int step(Step s)
    {
        const auto [at, added] = steps_.try_emplace({s.kind, s.flag, s.hyp, s.arc, s.degrees, s.code, s.a, s.b}, -1);
        if (!added)
            return at->second;
        if (!Step::isCheck(s.kind))
            s.to = fresh();
        out_.program_.push_back(s);
        at->second = s.to;
        return s.to;
    }
    bool giveUp()
    {
        unsupported_ = true;
        return false;
    }

    // The display.
    void setReadout(std::string text) { display_ = Shown(std::move(text)); }
    const Shown& display() const { return display_; }
    bool displayEmpty() const { return display_.text && display_.text->empty(); }
    // The value a text reads as: what the replay's levels and keys take from it.
    std::optional<int> numberOf(const Shown& s)
    {
        if (!s.text)
            return s.reg;
        const auto v = e_.numberOf(*s.text);
        if (!v) {
            giveUp();
            return std::nullopt;
        }
        return constant(*v);
    }
    int levelValue(const Shown& s)
    {
        const auto r = numberOf(s);
        return r ? *r : zero();
    }
    int readout()  // ReadoutValue()
    {
        if (!display_.text)
            return display_.reg;
        return constant(e_.numberOf(*display_.text).value_or(0.0));
    }
    // showNumber of a register.
    // A value's 15 digits read back give that value again: a value shown once is shown as it
    // is, and a constant is shown now.
    std::unordered_set<int> shown_;
    std::unordered_map<int, double> constantOf_;
    void showRegister(int reg)
    {
        if (!shown_.contains(reg)) {
            if (const auto c = constantOf_.find(reg); c != constantOf_.end()) {
                const auto v = std::isfinite(c->second) ? shownValue(c->second) : std::nullopt;
                if (!v) {
                    giveUp();
                    return;
                }
                reg = constant(*v);
            } else {
                reg = step({Kind::Show, false, false, false, false, 0, -1, reg});
            }
            shown_.insert(reg);
        }
        display_ = Shown::value(reg);
    }
    void showValue(int reg) { showRegister(reg); }
    // A check that a register's value is not 0, or is.
    void mustBeNonZero(int reg) { step({Kind::NonZero, false, false, false, false, 0, -1, reg}); }
    // Whether the display reads "0": known for a text; for a value, true only at 0, which is
    // left to the replay.
    bool displayIsZeroText()
    {
        if (display_.text)
            return *display_.text == "0";
        mustBeNonZero(display_.reg);
        return false;
    }

    // What the rules ask of the values: the program's steps, and its checks where a rule
    // asks whether a value is 0 (the program takes the answer "no" and checks it).
    int zero() { return constant(0); }
    bool isZero(int reg)
    {
        if (const auto c = constantOf_.find(reg); c != constantOf_.end())
            return c->second == 0;
        if (const auto m = memoryZero_.find(reg); m != memoryZero_.end())
            return m->second;
        mustBeNonZero(reg);
        return false;
    }
    // A guard known now is answered; else the program checks that it holds.
    bool allows(Guard guard, int reg)
    {
        if (const auto c = constantOf_.find(reg); c != constantOf_.end())
            return guardHolds(guard, c->second);
        step({guard == Guard::LogBase ? Kind::LogBase : Kind::CombiCount, false, false, false, false, 0, -1, reg});
        return true;
    }
    int operate(Operation op, int left, int right);
    int operatePower(Operation op, int left, int right)
    {
        return step({Kind::PowerClass, false, false, false, false, static_cast<int16_t>(indexOf(op)), -1, left, right});
    }
    std::optional<int> parkedSum(Operation parked, int left, int right)
    {
        return step({Kind::ParkedSum, parked == Operation::Plus, false, false, false, 0, -1, left, right});
    }
    bool refused() const { return false; }
    void startNewCalculation() { clearCalculation(); }
    void disarmHypArc() { HypOn = ArcOn = false; }
    // What the keys do besides calculating: nothing in a silent replay.
    size_t clearingCalculation() const { return MaxParenLevel; }
    void levelsCleared() {}
    void calculationCleared() {}
    void entryCleared() {}
    void needOperatorBeforeLevel() {}
    void levelOpening() {}
    void levelOpened() {}
    void parenNotOpen() {}
    void setOpenAvailable(bool available) { openEnabled_ = available; }
    void levelClosing() {}
    void refuseDivisionAtClose() { giveUp(); }
    void levelClosed() {}
    void operatorStarting(bool) {}
    void restartedFrom(int) {}
    void operatorFormulaLine(int) {}
    void refuseLogBase() { giveUp(); }
    bool operatorAccepted(int)
    {
        disarmUnlessAfterT();
        return true;
    }
    static bool operatorStarted(int) { return true; }
    // "=" taking a value of T, or anything after "=", is the replay's.
    bool operatorWaiting(int index)
    {
        if (index == op::Equals && ((e_.state().EqnOpen && e_.state().TValueInput) || !isLast()))
            return giveUp();
        return true;
    }
    void operatorEnding(int) {}
    void refuseCount(int) { giveUp(); }
    void refuseTakenLogBase() { giveUp(); }
    void equalsEnding() {}
    void operatorEnded() {}

    void resultSettled() { disarmUnlessAfterT(); }
    void functionOperandWritten() {}
    bool showResult(int reg, const char*, bool)
    {
        showRegister(reg);
        return true;
    }
    bool isZeroNumber(int reg) { return isZero(reg); }
    int readoutValue() { return readout(); }
    int percentOf(int x, int sum, bool ofSum) { return step({Kind::Percent, ofSum, false, false, false, 0, -1, x, sum}); }
    // A refused percent fails the replay.
    void percentRefused() { giveUp(); }
    void percentPrepared() { disarmUnlessAfterT(); }
    void refuse(const char*) {}
    int logCount() const { return at_; }
    // A register's text is "0" only at 0, which is left to the replay.
    int loneZero()
    {
        if (display_.text)
            return loneZeroSign(*display_.text);
        mustBeNonZero(display_.reg);
        return 0;
    }
    void piShown() {}
    void clearForReplay() { clearCalculation(); }
    void showT(bool negative) { showRegister(step({Kind::T, negative})); }
    bool displayHasMinus() const { return display_.text && display_.text->starts_with('-'); }
    // A value's text changes its sign; a 0 is left to the replay.
    void negateDisplay()
    {
        if (display_.text) {
            setReadout(negated(*display_.text));
            return;
        }
        mustBeNonZero(display_.reg);
        display_.reg = step({Kind::Negate, false, false, false, false, 0, -1, display_.reg});
    }
    void valueNegated() {}
    void signStarting() {}
    void showNegatedReadout() { showRegister(step({Kind::Negate, false, false, false, false, 0, -1, readout()})); }
    void flipExponentSign()
    {
        if (!display_.text)
            giveUp();
        else
            setReadout(withExponentSignChanged(*display_.text).text);
    }
    void signEntered() {}
    void newNumberAwaited() {}
    // The typed text's edits, which need the text: a value's the program does not type into.
    const std::string* typedText()
    {
        if (!display_.text)
            giveUp();
        return display_.text ? &*display_.text : nullptr;
    }
    void digitStarting() {}
    void mantissaDigit(int d)
    {
        if (const auto* text = typedText())
            setReadout(withMantissaDigit(*text, e_.faces().Number[static_cast<size_t>(d)].Caption(), DecimalTyped).text);
    }
    void exponentDigit(int d)
    {
        if (const auto* text = typedText())
            if (const Typed typed = withExponentDigit(*text, d); !typed.refused)
                setReadout(typed.text);
    }
    void digitTyped() {}
    void digitShown() {}
    bool displayHasExponent()
    {
        const auto* text = typedText();
        return !text || hasExponent(*text);
    }
    std::string displayText() const { return display_.text.value_or(""); }
    std::optional<std::string> withPointAppended()
    {
        const auto* text = typedText();
        if (!text || !e_.numberOf(*text + "."))
            return std::nullopt;
        return *text + ".";
    }
    void pointTyped() {}
    void entryTyping() {}
    void pointAlready() {}
    void pointRefused() {}
    // Grouping leaves a value's number as it is; a typed text is grouped here.
    void groupDisplayDigits()
    {
        if (!display_.text)
            return;
        if (auto grouped = groupedDigits(*display_.text, e_.numberOf(*display_.text)))
            setReadout(std::move(*grouped));
    }
    Deleted deletedText()
    {
        const auto* text = typedText();
        return text ? calc::deleteLast(*text) : Deleted{};
    }
    void characterDeleted(const Deleted&) {}
    void deleteRefused() {}
    void formulaLineCleared() {}
    void exponentAlready() {}
    void exponentTyped() {}
    void exponentStarted() {}
    int inOtherUnit(int v, bool toRadians) { return step({Kind::AngleUnit, toRadians, false, false, false, 0, -1, v}); }
    void angleUnitChanged(bool) {}
    void settingShown(int16_t) {}
    bool showTrigonometric(int16_t code, bool hyp, bool arc)
    {
        const auto y = functionOf({Kind::Function, false, hyp, arc, DegreeMode, code});
        if (y)
            showRegister(*y);
        return y.has_value();
    }
    void trigonometricShown() {}
    // CA, which a recall after "=" runs, is the replay's.
    void cancelAll() { giveUp(); }
    // Memory m, with whether it holds 0 as it does now: the program checks that it still does.
    std::unordered_map<int, bool> memoryZero_;
    int memoryValue(int m)
    {
        const Variant& value = e_.state().Memories[memorySlot(m)];
        if (!value.isNumber())
            giveUp();
        const bool nonZero = value != 0;
        const int r = step({Kind::Memory, nonZero, false, false, false, static_cast<int16_t>(m)});
        memoryZero_[r] = !nonZero;
        return r;
    }
    int pastedValue(int slot) { return step({Kind::Pasted, false, false, false, false, static_cast<int16_t>(slot)}); }
    void memoryHeld(int) {}
    void pasteHeld(int) {}

    bool playKey(int16_t code);
    bool openParen()
    {
        if (ParenLevel < MaxParenLevel) {
            disarmUnlessAfterT();
            openLevel();
        }
        return true;
    }
    // A one-operand key's value on the display: worked out now on a typed argument, else a step.
    std::optional<int> functionOf(Step s);
    bool curve(int16_t code);
};

bool FormulaCompiler::compile()
{
    if (!e_.rowHoldsFormula(row_))
        return false;
    codes_ = out_.codes_;
    const int last = static_cast<int>(codes_.size()) - 1;
    // A log starts with its header: its mark, its unit and its start value.
    if (codes_.size() < 3 || codes_[0] != token::StartMark || codes_[2] != token::StartValue ||
        (codes_[1] != token::Degrees && codes_[1] != token::Radians))
        return false;

    // What the replay starts from that its keys do not set.
    DegreeMode = e_.state().DegreeMode;
    PiValue = e_.state().PiValue;
    openEnabled_ = e_.faces().cmdOpenP.Enabled();
    display_ = Shown(e_.faces().Readout.Caption());
    clearCalculation();
    out_.angles_ = {false, e_.state().PiValue, e_.state().TwoPi, e_.state().PiLow, e_.state().PiHigh};

    for (at_ = 0; at_ <= last; ++at_)
        if (!playKey(codes_[static_cast<size_t>(at_)]) || unsupported_)
            return false;

    // The value the replay reads off the display at its end.
    if (display_.text) {
        const auto v = e_.numberOf(*display_.text);
        if (!v)
            return false;
        out_.result_ = constant(*v);
    } else {
        out_.result_ = display_.reg;
    }
    return true;
}

bool FormulaCompiler::playKey(int16_t code)
{
    const Key* key = keyOfCode(code);
    // A code the translation does not know is the replay's.
    if (!key)
        return giveUp();
    switch (key->kind) {
    case KeyKind::Header: return true;
    case KeyKind::StartValue: startValue(e_.state().EntryStartValue[row_].toString()); return true;
    case KeyKind::Degrees:
    case KeyKind::Radians:
    case KeyKind::Hyp:
    case KeyKind::Arc:
    case KeyKind::HypOn:
    case KeyKind::ArcOn: settingKey(code); return true;
    case KeyKind::Digit: disarmUnlessAfterT(); digit(code); return true;
    case KeyKind::Point: disarmUnlessAfterT(); point(); return true;
    case KeyKind::Sign: disarmUnlessAfterT(); sign(lastCode()); return true;
    case KeyKind::Pi: disarmUnlessAfterT(); pi(); return true;
    case KeyKind::Delete: disarmUnlessAfterT(); deleteKey(); return true;
    case KeyKind::Exponent: disarmUnlessAfterT(); exponent(); return true;
    case KeyKind::ClearEntry: disarmUnlessAfterT(); clearEntry(); return true;
    // CA is never recorded, and a key that records nothing is no code: a row holding them fails.
    case KeyKind::ClearAll:
    case KeyKind::Unrecorded: return giveUp();
    case KeyKind::OpenParen: return openParen();
    case KeyKind::ParenCounter:
        // The counter box opens a level only while "(" is available: at the start that is the
        // keypad's, which the program checks.
        if (!counterSeen_) {
            counterSeen_ = true;
            out_.openAvailable_ = e_.faces().cmdOpenP.Enabled();
        }
        return !openEnabled_ || openParen();
    case KeyKind::CloseParen: disarmUnlessAfterT(); closeParen(); return true;
    case KeyKind::Operator: operatorKey(code - token::FirstOperator); return true;
    case KeyKind::T: disarmUnlessAfterT(); tKey(); return true;
    case KeyKind::Trig: trigonometric(code); return true;
    case KeyKind::ConvertAngle: angleUnitKey(); return true;
    case KeyKind::Function:
        disarmUnlessAfterT();
        newCalculationTest();
        if (const auto y = functionOf({Kind::Function, false, false, false, false, code}))
            functionResult(*y, nullptr);
        return true;
    case KeyKind::Percent: percentKey(); return true;
    case KeyKind::Recall:
        disarmUnlessAfterT();
        recallStarting();
        recallMemory(code - token::FirstRecall + 1);
        return true;
    case KeyKind::Paste:
        disarmUnlessAfterT();
        recallStarting();
        recallPasted(static_cast<int>(slotOfPasteCode(code)));
        return true;
    case KeyKind::Curve: return curve(code);
    }
    return giveUp();
}

int FormulaCompiler::operate(Operation op, int left, int right)
{
    // An operation of no operator of "+" to "/" gives the empty value, which reads as 0.
    const char symbol = arithmeticSymbol(op);
    if (symbol == '\0')
        return constant(0);
    return step({Kind::Arithmetic, false, false, false, false, static_cast<int16_t>(symbol), -1, left, right});
}

std::optional<int> FormulaCompiler::functionOf(Step s)
{
    if (!display_.text) {
        s.a = display_.reg;
        return step(s);
    }
    // A typed argument: the value is known now.
    keymath::Angles angles = out_.angles_;
    angles.degrees = s.degrees;
    const auto v = keymath::functionValue(s.code, s.hyp, s.arc, angles, *display_.text,
                                          e_.numberOf(*display_.text).value_or(0.0));
    // Shown, it is taken to 15 digits there.
    const auto read = v ? numberShown(*v) : std::nullopt;
    if (!read) {
        giveUp();
        return std::nullopt;
    }
    return constant(*read);
}

bool FormulaCompiler::curve(int16_t code)
{
    const int x = readout();
    showRegister(step({Kind::Curve, false, false, false, false, code, -1, x}));
    return true;
}

namespace {

std::vector<int16_t> rowCodes(const KeyEngine& engine, size_t row)
{
    std::vector<int16_t> codes;
    if (row >= EntryRows)
        return codes;
    const EntryRow& r = engine.state().EntryTable[row];
    const int last = lastCodePosition(r);
    codes.reserve(static_cast<size_t>(last + 1));
    for (int p = 0; p <= last; ++p)
        codes.push_back(codeAt(r, p));
    return codes;
}

}  // namespace

bool Formula::translates(const KeyEngine& engine) const
{
    if (engine.rowHoldsFormula(row_) != !codes_.empty() || takesT_ != (engine.state().EqnOpen && engine.state().TValueInput))
        return false;
    if (codes_.empty())
        return true;
    const EntryRow& r = engine.state().EntryTable[row_];
    if (lastCodePosition(r) + 1 != static_cast<int>(codes_.size()))
        return false;
    for (size_t p = 0; p < codes_.size(); ++p)
        if (codeAt(r, static_cast<int>(p)) != codes_[p])
            return false;
    return engine.state().EntryStartValue[row_].toString() == startText_;
}

Formula::Formula(const KeyEngine& engine, size_t row)
    : row_(row), takesT_(engine.state().EqnOpen && engine.state().TValueInput)
{
    if (engine.rowHoldsFormula(row)) {
        codes_ = rowCodes(engine, row);
        startText_ = engine.state().EntryStartValue[row].toString();
    }
    FormulaCompiler compiler(engine, row, *this);
    compiled_ = compiler.compile();
    for (const Step& s : program_)
        if (s.readsBeyondT())
            readsOnlyT_ = false;
    if (openAvailable_)
        readsOnlyT_ = false;
    if (!compiled_) {
        program_.clear();
        start_.clear();
        result_ = -1;
    }
}

std::optional<double> Formula::program(double t, const KeyEngine& engine, const Quartic& quartic) const
{
    if (!compiled_ || (openAvailable_ && engine.faces().cmdOpenP.Enabled() != *openAvailable_))
        return std::nullopt;
    // Few registers: on the stack where they fit.
    constexpr size_t OnStack = 256;
    std::array<double, OnStack> stack;
    std::vector<double> heap;
    double* r = stack.data();
    if (start_.size() > OnStack) {
        heap = start_;
        r = heap.data();
    } else {
        std::copy(start_.begin(), start_.end(), r);
    }
    // The display's text before a one-operand key: its storage kept from one key to the next.
    std::string shown;
    for (const Step& s : program_) {
        switch (s.kind) {
        case Step::Kind::T: r[s.to] = s.flag ? -t : t; break;
        case Step::Kind::Memory: {
            const Variant& m = engine.state().Memories[memorySlot(s.code)];
            if (!m.isNumber() || (m != 0) != s.flag)
                return std::nullopt;
            r[s.to] = m.number();
            break;
        }
        case Step::Kind::Pasted: {
            const Variant& p = engine.state().PastePool[static_cast<size_t>(s.code)];
            const auto v = numberShown(p);
            if (!v || p.isString())
                return std::nullopt;
            r[s.to] = *v;
            break;
        }
        case Step::Kind::Show: {
            // Most values take the quick digits, read into the register straight: an optional
            // passed on through memory costs a stalled load at every step.
            if (const auto q = numeric::quickDigits(r[s.a], 15)) {
                r[s.to] = q->nearest();
                break;
            }
            if (!std::isfinite(r[s.a]))
                return std::nullopt;
            const auto v = shownValue(r[s.a]);
            if (!v)
                return std::nullopt;
            r[s.to] = *v;
            break;
        }
        case Step::Kind::Arithmetic: {
            const auto v = keymath::arithmeticValue(static_cast<char>(s.code), r[s.a], r[s.b]);
            if (!v)
                return std::nullopt;
            r[s.to] = *v;
            break;
        }
        case Step::Kind::PowerClass: {
            const auto v = keymath::powerClass(s.code, r[s.a], r[s.b]);
            const auto n = v ? numberShown(*v) : std::nullopt;
            if (!n)
                return std::nullopt;
            r[s.to] = *n;
            break;
        }
        case Step::Kind::Function: {
            keymath::Angles angles = angles_;
            angles.degrees = s.degrees;
            // A circular key reads its argument from the 15 digits the display shows, as from
            // their text, without writing it.
            const auto digits = !s.hyp && !s.arc && keymath::isCircular(s.code) ? numeric::quickDigits(r[s.a], 15)
                                                                                 : std::nullopt;
            std::optional<Variant> v;
            if (digits) {
                v = keymath::circularValue(s.code, angles, ExactArgument(*digits));
            } else {
                shownText(r[s.a], shown);
                v = keymath::functionValue(s.code, s.hyp, s.arc, angles, shown, r[s.a]);
            }
            const auto n = v ? numberShown(*v) : std::nullopt;
            if (!n)
                return std::nullopt;
            r[s.to] = *n;
            break;
        }
        case Step::Kind::ParkedSum: {
            const double v = parkedSumValue(s.flag ? Operation::Plus : Operation::Minus, r[s.a], r[s.b]);
            if (!std::isfinite(v))
                return std::nullopt;
            r[s.to] = v;
            break;
        }
        case Step::Kind::Negate: r[s.to] = -r[s.a]; break;
        case Step::Kind::NonZero:
            if (r[s.a] == 0)
                return std::nullopt;
            break;
        case Step::Kind::Zero:
            if (r[s.a] != 0)
                return std::nullopt;
            break;
        case Step::Kind::CombiCount:
            if (!guardHolds(Guard::Count, r[s.a]))
                return std::nullopt;
            break;
        case Step::Kind::LogBase:
            if (!guardHolds(Guard::LogBase, r[s.a]))
                return std::nullopt;
            break;
        case Step::Kind::Percent: {
            const double v = percentValue(r[s.a], r[s.b], s.flag);
            if (!std::isfinite(v))
                return std::nullopt;
            r[s.to] = v;
            break;
        }
        case Step::Kind::AngleUnit: {
            const double v = angleUnitValue(r[s.a], s.flag);
            if (!std::isfinite(v))
                return std::nullopt;
            r[s.to] = v;
            break;
        }
        case Step::Kind::Curve: {
            const auto v = curveValue(s.code, r[s.a], angles_.piValue, quartic);
            if (!v)
                return std::nullopt;
            r[s.to] = *v;
            break;
        }
        }
    }
    return r[result_];
}

FormulaValue Formula::operator()(double t, const KeyEngine& engine, const Quartic& quartic) const
{
    if (const auto v = program(t, engine, quartic)) {
#ifdef VANTOREL_CHECK_FORMULAS
        // Test builds hold a sample of the answers against the replay, so that every test that
        // evaluates a formula tests the program as well.
        static std::atomic<unsigned> answers;
        if (answers.fetch_add(1, std::memory_order_relaxed) % 64 == 0) {
            const auto r = engine.evaluate(row_, t, quartic);
            const bool same = r && (std::bit_cast<uint64_t>(*r) == std::bit_cast<uint64_t>(*v) ||
                                    (std::isnan(*r) && std::isnan(*v)));
            if (!same) {
                char replay[32] = "no value";
                if (r)
                    std::snprintf(replay, sizeof replay, "%.17g", *r);
                std::fprintf(stderr, "The formula of row %zu at T = %.17g: the program gives %.17g, the replay %s\n",
                             row_, t, *v, replay);
                std::abort();
            }
        }
#endif
        return {v, {}};
    }
    FormulaValue f;
    f.value = engine.evaluate(row_, t, quartic, &f.after);
    f.replayed = true;
    return f;
}

}  // namespace calc
