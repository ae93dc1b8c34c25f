// The translation of a saved formula's keys into a program on doubles, and the program's run.
// The translator plays the keys as a silent replay plays them, on a record of what the replay
// holds: the display's text where the keys fix it (typed digits, a constant), else the register
// that its value comes from at each T. A key that only the value can decide (a zero, a
// refusal) leaves a check in the program, which hands that T to the replay.
#include "calc/engine/formula.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "calc/engine/typed_text.h"
#include "calc/numbers.h"
#include "calc/operators.h"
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
};

// The record of one parenthesis level, as the replay keeps it. Numbers are registers.
struct Level {
    int sum = -1, addend = -1, powLeft = -1, powRight = -1, addLeft = -1;
    int termCount = 0;
    Input input = Input::Operator;
    Operation addOp = Operation::None;
    Shown shown;
    Operation powOp = Operation::None;
    Operation lastOp = Operation::None;
    Operation addIndex = Operation::Plus;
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

class FormulaCompiler {
public:
    FormulaCompiler(const KeyEngine& engine, size_t row, Formula& out) : e_(engine), out_(out), row_(row) {}

    bool compile();

private:
    const KeyEngine& e_;
    Formula& out_;
    size_t row_;
    std::vector<int16_t> codes_;
    int at_ = 0;  // the position of the key being played

    // The replay's state.
    std::array<Level, LevelCount> levels_;
    int paren_ = 0;
    Shown display_;
    bool funcShown_ = false, expEntry_ = false;
    int decimalTyped_ = 0, valueLocked_ = 0;
    bool degrees_ = false, hyp_ = false, arc_ = false;
    bool openEnabled_ = true;  // the "(" key's availability, which the counter box asks
    bool counterSeen_ = false;  // the first counter box code has noted the keypad's "(" availability
    bool unsupported_ = false;

    Level& L() { return levels_[static_cast<size_t>(paren_)]; }
    int16_t lastCode() const { return at_ >= 1 ? codes_[static_cast<size_t>(at_ - 1)] : int16_t{-1}; }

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
        if (s.kind != Kind::NonZero && s.kind != Kind::Zero && s.kind != Kind::CombiCount && s.kind != Kind::LogBase)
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
    void setText(std::string text) { display_ = {std::move(text), -1}; }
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
    int readout()  // ReadoutValue()
    {
        if (!display_.text)
            return display_.reg;
        return constant(e_.numberOf(*display_.text).value_or(0.0));
    }
    std::optional<double> knownReadout() const
    {
        if (!display_.text)
            return std::nullopt;
        return e_.numberOf(*display_.text).value_or(0.0);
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
        display_ = {std::nullopt, reg};
    }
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

    // The replay's routines.
    void disarmHypArc() { hyp_ = arc_ = false; }
    void prepare()
    {
        if (lastCode() != token::T)
            disarmHypArc();
    }
    void clearCalculation()
    {
        if (display_.text && display_.text->empty())
            setText("0");
        const int zero = constant(0);
        for (auto& l : levels_) {
            l.sum = l.addend = l.powLeft = l.powRight = l.addLeft = zero;
            l.termCount = 0;
            l.input = Input::Operator;
            l.addOp = Operation::None;
            l.shown = {std::string("0"), -1};
            l.powOp = Operation::None;
            l.lastOp = Operation::None;
            l.addIndex = Operation::Plus;
        }
        paren_ = 0;
        funcShown_ = false;
        decimalTyped_ = 0;
        valueLocked_ = 0;
        expEntry_ = false;
    }
    void newCalculationTest()
    {
        if (L().lastOp == Operation::Equals && !isPowerClass(L().powOp))
            clearCalculation();
    }
    void settleResult()
    {
        decimalTyped_ = -1;
        valueLocked_ = -1;
        prepare();
    }

    bool playKey(int16_t code);
    bool digit(int d);
    bool point();
    bool sign();
    bool pi();
    bool deleteKey();
    bool exponent();
    bool clearEntry();
    bool openParen();
    bool closeParen();
    bool operatorKey(int index);
    bool tierStep(int index);
    // The level's first term from the display, its second from what the level last showed.
    bool readTerms(Level& l);
    bool applyPendingPower();
    int arithmetic(Operation op, int left, int right);
    bool tKey();
    bool functionKey(int16_t code);
    bool trigKey(int16_t code);
    // A function key on the display: worked out now on a typed argument, else a step.
    bool applyFunction(Step s);
    bool percent();
    bool angleKey();
    bool recallMemory(int m);
    bool recallPasted(int16_t code);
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
    degrees_ = e_.DegreeMode;
    openEnabled_ = e_.face.cmdOpenP.Enabled();
    display_ = {std::string(e_.face.Readout.Caption()), -1};
    clearCalculation();
    out_.angles_ = {false, e_.PiValue, e_.TwoPi, e_.PiLow, e_.PiHigh};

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
    if (code >= 0 && code <= 9)
        return digit(code);
    if (code >= token::FirstOperator && code <= token::FirstOperator + op::Last)
        return operatorKey(code - token::FirstOperator);
    if (code >= token::FirstRecall && code <= token::LastRecall)
        return recallMemory(code - token::FirstRecall + 1);
    if (code >= token::FirstPaste && code <= token::LastPaste)
        return recallPasted(code);
    if (code >= token::CircleDn && code <= token::HistogramQuartic)
        return curve(code);
    switch (code) {
    case token::StartMark: return true;
    case token::Point: return point();
    case token::Sign: return sign();
    case token::Pi: return pi();
    case token::Delete: return deleteKey();
    case token::Exp: return exponent();
    case token::ClearEntry: return clearEntry();
    case token::OpenParen: return openParen();
    case token::CloseParen: return closeParen();
    case token::ParenCounter:
        // The counter box opens a level only while "(" is available: at the start that is the
        // keypad's, which the program checks.
        if (!counterSeen_) {
            counterSeen_ = true;
            out_.openAvailable_ = e_.face.cmdOpenP.Enabled();
        }
        return !openEnabled_ || openParen();
    case token::T: return tKey();
    case token::Tan:
    case token::Cos:
    case token::Sin:
    case token::Cot:
    case token::Sec:
    case token::Csc: return trigKey(code);
    case token::RaDeg: return angleKey();
    case token::Degrees: degrees_ = true; return true;
    case token::Radians: degrees_ = false; return true;
    case token::Hyp: hyp_ = !hyp_; return true;
    case token::Arc: arc_ = !arc_; return true;
    case token::HypOn: hyp_ = true; return true;
    case token::ArcOn: arc_ = true; return true;
    case token::Factorial:
    case token::Area:
    case token::PythaOne:
    case token::PythaPlus:
    case token::Square:
    case token::Cube:
    case token::TenPower:
    case token::EPower:
    case token::SquareRoot:
    case token::CubeRoot:
    case token::NatLog:
    case token::Log:
    case token::Reciprocal: return functionKey(code);
    case token::Percent: return percent();
    case token::StartValue: {
        disarmHypArc();
        clearCalculation();
        setText(e_.EntryStartValue[row_].toString());
        return true;
    }
    // CA is never recorded: a row holding it fails.
    case token::CancelAll: return giveUp();
    default:
        // A code that no key records fails the replay: the formula is the replay's.
        return giveUp();
    }
}

bool FormulaCompiler::digit(int d)
{
    prepare();
    if (funcShown_)
        return true;
    newCalculationTest();
    if (valueLocked_ == -1)
        return true;
    if (L().input != Input::Number) {
        setText("0");
        decimalTyped_ = 0;
    }
    if (!display_.text)
        return giveUp();
    const Typed typed = expEntry_ ? withExponentDigit(*display_.text, d)
                                  : withMantissaDigit(*display_.text, e_.face.Number[static_cast<size_t>(d)].Caption(),
                                                      decimalTyped_);
    setText(typed.text);
    L().input = Input::Number;
    if (display_.text->empty())
        setText("0");
    return true;
}

bool FormulaCompiler::point()
{
    prepare();
    newCalculationTest();
    const bool typedNumber = L().input == Input::Number && valueLocked_ == 0 && !funcShown_;
    if (typedNumber && !display_.text)
        return giveUp();
    if (typedNumber && hasExponent(*display_.text))
        return true;
    if (L().input != Input::Number) {
        setText("0.");
        decimalTyped_ = -1;
        L().input = Input::Number;
    } else if (valueLocked_ == 0 && decimalTyped_ == 0 && !funcShown_) {
        const std::string text = *display_.text + ".";
        if (e_.numberOf(text)) {
            decimalTyped_ = -1;
            setText(text);
            L().input = Input::Number;
        }
    }
    // Grouping leaves a value's number as it is; a typed text is grouped here.
    if (display_.text) {
        const auto x = e_.numberOf(*display_.text);
        if (x && !hasExponent(*display_.text) && std::abs(*x) >= 1000 && std::abs(*x) < 1e15)
            setText(numeric::Format(*x, "###,##0.####################"));
    }
    return true;
}

bool FormulaCompiler::sign()
{
    prepare();
    newCalculationTest();
    if (!funcShown_) {
        if (L().input != Input::Number) {
            if (lastCode() == token::T || lastCode() >= 100) {
                const int x = readout();
                showRegister(step({Kind::Negate, false, false, false, false, 0, -1, x}));
            } else {
                setText("-0");
            }
            L().input = Input::Number;
            decimalTyped_ = 0;
        } else if (!expEntry_) {
            if (display_.text) {
                const std::string& text = *display_.text;
                if (text.empty() || text[0] != '-') {
                    const bool lockedZero = valueLocked_ == -1 && e_.numberOf(text).value_or(0.0) == 0;
                    if (!lockedZero)
                        setText(negated(text));
                } else {
                    setText(negated(text));
                }
            } else {
                // A value's text changes its sign; a 0 is left to the replay.
                mustBeNonZero(display_.reg);
                display_.reg = step({Kind::Negate, false, false, false, false, 0, -1, display_.reg});
            }
        } else {
            if (!display_.text)
                return giveUp();
            setText(withExponentSignChanged(*display_.text).text);
        }
        if (valueLocked_ == -1 && displayIsZeroText())
            L().input = Input::Operator;
    } else {
        if (display_.text) {
            if (*display_.text != "0")
                setText(negated(*display_.text));
        } else {
            mustBeNonZero(display_.reg);
            display_.reg = step({Kind::Negate, false, false, false, false, 0, -1, display_.reg});
        }
    }
    return true;
}

bool FormulaCompiler::pi()
{
    prepare();
    if (funcShown_)
        return true;
    newCalculationTest();
    if (valueLocked_ != 0)
        return true;
    if (L().input == Input::Number) {
        if (!display_.text) {
            // A value on the display: π needs an operator first, unless it is 0.
            mustBeNonZero(display_.reg);
            return true;
        }
        const std::string typed = *display_.text;
        if (typed == "0" || typed == "0.")
            setText(numeric::CStr(e_.PiValue));
        else if (typed == "-0" || typed == "-0.")
            setText(numeric::CStr(-e_.PiValue));
        else
            return true;
    } else {
        setText(numeric::CStr(e_.PiValue));
    }
    settleResult();
    L().input = Input::Number;
    return true;
}

bool FormulaCompiler::deleteKey()
{
    prepare();
    if (valueLocked_ == 0 && L().input == Input::Number && !funcShown_) {
        if (!display_.text)
            return giveUp();
        const Deleted d = deleteLast(*display_.text);
        if (d.pointDropped || d.emptied)
            decimalTyped_ = 0;
        if (d.exponentDropped)
            expEntry_ = false;
        setText(d.text);
    }
    if (!funcShown_ && displayIsZeroText())
        L().input = Input::Operator;
    return true;
}

bool FormulaCompiler::exponent()
{
    prepare();
    if (display_.text) {
        if (e_.numberOf(*display_.text).value_or(0.0) == 0) {
            clearCalculation();
            return true;
        }
    } else {
        mustBeNonZero(display_.reg);
    }
    if (display_.text && display_.text->empty())
        setText("0");
    if (!(valueLocked_ == 0 && L().input == Input::Number))
        return true;
    if (!display_.text)
        return giveUp();
    if (!hasExponent(*display_.text))
        setText(*display_.text + "E+0");
    expEntry_ = true;
    openEnabled_ = false;
    return true;
}

bool FormulaCompiler::clearEntry()
{
    prepare();
    if (funcShown_)
        return true;
    if (L().lastOp == Operation::Equals)
        clearCalculation();
    valueLocked_ = 0;
    setText("0");
    decimalTyped_ = 0;
    expEntry_ = false;
    L().input = Input::Operator;
    return true;
}

bool FormulaCompiler::openParen()
{
    if (paren_ >= MaxParenLevel)
        return true;
    prepare();
    if (L().lastOp == Operation::Equals)
        clearCalculation();
    if (L().input == Input::Number)
        return true;
    valueLocked_ = 0;
    setText("0");
    funcShown_ = false;
    const Input below = L().input;
    ++paren_;
    L().input = below;
    // Percent reads the level's sum before its first operator.
    L().sum = constant(0);
    return true;
}

bool FormulaCompiler::closeParen()
{
    prepare();
    if (paren_ == 0) {
        openEnabled_ = true;
        expEntry_ = false;
        return true;
    }
    Level& l = L();
    l.input = Input::Number;
    funcShown_ = true;
    valueLocked_ = 0;
    l.shown = display_;
    if (isPowerClass(l.powOp) && !applyPendingPower())
        return false;
    l.termCount += 1;
    if (!readTerms(l))
        return false;
    if (l.termCount == 2) {
        if (l.addOp == Operation::Divide)
            mustBeNonZero(l.addend);  // the replay fails on a divisor of 0
        l.sum = arithmetic(l.addOp, l.sum, l.addend);
        if (bindsTighterThanSum(l.lastOp) && (l.addIndex == Operation::Plus || l.addIndex == Operation::Minus))
            l.sum = step({Kind::ParkedSum, l.addIndex == Operation::Plus, false, false, false, 0, -1, l.addLeft, l.sum});
    }
    showRegister(l.sum);
    l.addLeft = constant(0);
    l.termCount = 0;
    l.addOp = Operation::None;
    l.powOp = Operation::None;
    l.addIndex = Operation::Plus;
    l.lastOp = Operation::None;
    --paren_;
    L().input = Input::Number;
    openEnabled_ = true;
    expEntry_ = false;
    return true;
}

int FormulaCompiler::arithmetic(Operation op, int left, int right)
{
    // An operation of no operator of "+" to "/" gives the empty value, which reads as 0.
    const char symbol = arithmeticSymbol(op);
    if (symbol == '\0')
        return constant(0);
    return step({Kind::Arithmetic, false, false, false, false, static_cast<int16_t>(symbol), -1, left, right});
}

bool FormulaCompiler::readTerms(Level& l)
{
    if (l.termCount == 1) {
        const auto s = numberOf(display_);
        if (!s)
            return false;
        l.sum = *s;
    }
    if (l.termCount == 2) {
        const auto a = numberOf(l.shown);
        if (!a)
            return false;
        l.addend = *a;
    }
    return true;
}

bool FormulaCompiler::applyPendingPower()
{
    Level& l = L();
    const auto right = numberOf(display_);
    if (!right)
        return false;
    l.powRight = *right;
    l.powLeft = step({Kind::PowerClass, false, false, false, false, static_cast<int16_t>(indexOf(l.powOp)), -1, l.powLeft, l.powRight});
    showRegister(l.powLeft);
    l.shown = display_;
    return true;
}

bool FormulaCompiler::tierStep(int index)
{
    Level& l = L();
    if (index >= op::FirstPower) {
        const auto r = numberOf(display_);
        if (!r)
            return false;
        l.powRight = *r;
        l.powLeft = l.powRight;
        showRegister(l.powLeft);
        l.shown = display_;
        return true;
    }
    const Operation key = operationOf(index);
    if (isPowerClass(l.powOp) && !applyPendingPower())
        return false;
    if (l.input == Input::Number)
        l.termCount += 1;
    if (!readTerms(l))
        return false;
    if (l.termCount == 2) {
        if (index <= op::Equals) {
            l.sum = arithmetic(l.addOp, l.sum, l.addend);
            if (bindsTighterThanSum(l.lastOp) && (l.addIndex == Operation::Plus || l.addIndex == Operation::Minus))
                l.sum = arithmetic(l.addIndex, l.addLeft, l.sum);
            l.addIndex = key;
            l.addLeft = l.sum;
            l.addOp = key;
        } else if (l.addOp == Operation::Equals) {
            l.sum = l.addend;
        } else if (l.addOp == Operation::Plus || l.addOp == Operation::Minus) {
            l.addIndex = l.addOp;
            l.addLeft = l.sum;
            l.sum = l.addend;
        } else if (l.addOp == Operation::Times || l.addOp == Operation::Divide) {
            l.sum = arithmetic(l.addOp, l.sum, l.addend);
        }
    }
    l.lastOp = key;
    showRegister(l.sum);
    l.termCount = 1;
    l.addOp = key;
    return true;
}

bool FormulaCompiler::operatorKey(int index)
{
    if (display_.text && display_.text->empty())
        setText(numeric::Format(0.0, "0"));
    // LogxY refuses a base of 0 or less or 1 before anything else.
    if (index == op::LogXY) {
        if (const auto x = knownReadout()) {
            if (*x <= 0 || *x == 1)
                return giveUp();
        } else {
            step({Kind::LogBase, false, false, false, false, 0, -1, display_.reg});
        }
    }
    prepare();
    const bool powerKey = index >= op::FirstPower;
    if (L().lastOp == Operation::Equals)
        clearCalculation();
    if (L().input != Input::Number && (!powerKey || !isPowerClass(L().powOp)))
        L().input = Input::Number;
    if (powerKey && isPowerClass(L().powOp)) {
        // A power-class key after another: the calculation starts afresh from the display.
        const auto x = numberOf(display_);
        if (!x)
            return false;
        clearCalculation();
        showRegister(*x);
        levels_[0].input = Input::Number;
    }
    valueLocked_ = 0;
    L().shown = display_;
    funcShown_ = false;
    if (!tierStep(index))
        return false;
    L().input = Input::Operator;
    L().powOp = operationOf(index);
    if (index == op::Equals) {
        // "=" taking a value of T, or anything after "=", is the replay's.
        if (e_.EqnOpen && e_.TValueInput)
            return giveUp();
        if (at_ + 1 < static_cast<int>(codes_.size()))
            return giveUp();
    }
    if (index == op::Combi || index == op::Permute)
        step({Kind::CombiCount, false, false, false, false, 0, -1, readout()});
    expEntry_ = false;
    return true;
}

bool FormulaCompiler::tKey()
{
    prepare();
    if (funcShown_) {
        L().input = Input::Number;
        return true;
    }
    if (L().lastOp == Operation::Equals && !isPowerClass(L().powOp))
        clearCalculation();
    bool shows = valueLocked_ == 0;
    bool negative = false;
    if (shows && L().input == Input::Number) {
        if (!display_.text) {
            mustBeNonZero(display_.reg);
            shows = false;
        } else if (*display_.text == "-0" || *display_.text == "-0.") {
            negative = true;
        } else if (*display_.text != "0" && *display_.text != "0.") {
            shows = false;
        }
    }
    if (shows) {
        showRegister(step({Kind::T, negative}));
        settleResult();
    }
    L().input = Input::Number;
    return true;
}

bool FormulaCompiler::functionKey(int16_t code)
{
    prepare();
    newCalculationTest();
    return applyFunction({Kind::Function, false, false, false, false, code});
}

bool FormulaCompiler::trigKey(int16_t code)
{
    newCalculationTest();
    if (display_.text && display_.text->empty() && code == token::Tan)
        setText("0");
    return applyFunction({Kind::Function, false, hyp_, arc_, degrees_, code});
}

bool FormulaCompiler::applyFunction(Step s)
{
    if (display_.text) {
        // A typed argument: the value is known now.
        keymath::Angles angles = out_.angles_;
        angles.degrees = s.degrees;
        const auto v = keymath::functionValue(s.code, s.hyp, s.arc, angles, *display_.text,
                                              e_.numberOf(*display_.text).value_or(0.0));
        const auto shown = v ? numberShown(*v) : std::nullopt;
        const auto read = shown ? shownValue(*shown) : std::nullopt;
        if (!read)
            return giveUp();
        display_ = {std::nullopt, constant(*read)};
    } else {
        s.a = display_.reg;
        showRegister(step(s));
    }
    funcShown_ = true;
    settleResult();
    return true;
}

bool FormulaCompiler::percent()
{
    // A part of the level's sum after "+" or "-", a hundredth after "X" or at the start of a
    // level (no operator yet counts as "+"); which applies, or whether the key refuses,
    // depends on whether the sum is 0: the program checks it.
    const int s = L().sum;
    const Operation k = L().powOp;
    const bool afterPlus = k == Operation::Plus || k == Operation::None;
    bool ofSum = false;
    if (afterPlus && at_ > 4) {
        ofSum = true;  // the sum's part, or a hundredth where the sum is 0
    } else if (afterPlus && at_ == 4) {
        step({Kind::Zero, false, false, false, false, 0, -1, s});
    } else if ((k == Operation::Minus || k == Operation::Times) && at_ > 4) {
        mustBeNonZero(s);
        ofSum = k == Operation::Minus;
    } else {
        return giveUp();
    }
    prepare();
    newCalculationTest();
    const int x = readout();
    showRegister(step({Kind::Percent, ofSum, false, false, false, 0, -1, x, s}));
    funcShown_ = true;
    settleResult();
    return true;
}

bool FormulaCompiler::angleKey()
{
    newCalculationTest();
    funcShown_ = true;
    const int v = readout();
    showRegister(step({Kind::AngleUnit, degrees_, false, false, false, 0, -1, v}));
    settleResult();
    degrees_ = !degrees_;
    return true;
}

bool FormulaCompiler::recallMemory(int m)
{
    prepare();
    if (L().lastOp == Operation::Equals)
        return giveUp();  // the recall runs CA there
    if (L().input != Input::Number) {
        const Variant& value = e_.Memories[static_cast<size_t>(std::clamp(m, 1, MemoryCount))];
        if (!value.isNumber())
            return giveUp();
        // Whether the memory holds 0 decides what the key does: the program checks it.
        const bool nonZero = value != 0;
        const int r = step({Kind::Memory, nonZero, false, false, false, static_cast<int16_t>(m)});
        if (nonZero) {
            showRegister(r);
            settleResult();
        } else {
            setText("0");
        }
    }
    // A held operand: the key changes nothing.
    L().input = Input::Number;
    return true;
}

bool FormulaCompiler::recallPasted(int16_t code)
{
    prepare();
    if (L().lastOp == Operation::Equals)
        return giveUp();
    if (L().input != Input::Number) {
        const int s = std::clamp(code - token::FirstPaste, 0, PasteSlots + 1);
        showRegister(step({Kind::Pasted, false, false, false, false, static_cast<int16_t>(s)}));
        settleResult();
    }
    L().input = Input::Number;
    return true;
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
    const EntryRow& r = engine.EntryTable[row];
    const int last = lastCodePosition(r);
    codes.reserve(static_cast<size_t>(last + 1));
    for (int p = 0; p <= last; ++p)
        codes.push_back(codeAt(r, p));
    return codes;
}

}  // namespace

bool Formula::translates(const KeyEngine& engine) const
{
    if (engine.rowHoldsFormula(row_) != !codes_.empty() || takesT_ != (engine.EqnOpen && engine.TValueInput))
        return false;
    if (codes_.empty())
        return true;
    const EntryRow& r = engine.EntryTable[row_];
    if (lastCodePosition(r) + 1 != static_cast<int>(codes_.size()))
        return false;
    for (size_t p = 0; p < codes_.size(); ++p)
        if (codeAt(r, static_cast<int>(p)) != codes_[p])
            return false;
    return engine.EntryStartValue[row_].toString() == startText_;
}

Formula::Formula(const KeyEngine& engine, size_t row)
    : row_(row), takesT_(engine.EqnOpen && engine.TValueInput)
{
    if (engine.rowHoldsFormula(row)) {
        codes_ = rowCodes(engine, row);
        startText_ = engine.EntryStartValue[row].toString();
    }
    FormulaCompiler compiler(engine, row, *this);
    compiled_ = compiler.compile();
    for (const Step& s : program_)
        if (s.kind == Step::Kind::Memory || s.kind == Step::Kind::Pasted ||
            (s.kind == Step::Kind::Curve && s.code == token::HistogramQuartic))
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
    if (!compiled_ || (openAvailable_ && engine.face.cmdOpenP.Enabled() != *openAvailable_))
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
    for (const Step& s : program_) {
        switch (s.kind) {
        case Step::Kind::T: r[s.to] = s.flag ? -t : t; break;
        case Step::Kind::Memory: {
            const Variant& m = engine.Memories[static_cast<size_t>(std::clamp<int>(s.code, 1, MemoryCount))];
            if (!m.isNumber() || (m != 0) != s.flag)
                return std::nullopt;
            r[s.to] = m.number();
            break;
        }
        case Step::Kind::Pasted: {
            const Variant& p = engine.PastePool[static_cast<size_t>(s.code)];
            const auto v = numberShown(p);
            if (!v || p.isString())
                return std::nullopt;
            r[s.to] = *v;
            break;
        }
        case Step::Kind::Show: {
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
            const ShownForm form = shownForm(r[s.a]);
            const auto v = keymath::functionValue(s.code, s.hyp, s.arc, angles, form.text, r[s.a]);
            const auto n = v ? numberShown(*v) : std::nullopt;
            if (!n)
                return std::nullopt;
            r[s.to] = *n;
            break;
        }
        case Step::Kind::ParkedSum: {
            const double v = s.flag ? r[s.a] + r[s.b] : r[s.a] - r[s.b];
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
            if (!isWhole(r[s.a]) || r[s.a] < 1)
                return std::nullopt;
            break;
        case Step::Kind::LogBase:
            if (r[s.a] <= 0 || r[s.a] == 1)
                return std::nullopt;
            break;
        case Step::Kind::Percent: {
            const double v = s.flag && r[s.b] != 0 ? r[s.a] * r[s.b] / 100 : r[s.a] / 100;
            if (!std::isfinite(v))
                return std::nullopt;
            r[s.to] = v;
            break;
        }
        case Step::Kind::AngleUnit: {
            const double x = r[s.a];
            const double v = s.flag ? x * std::atan(1.0) / 45 : x * 45 / std::atan(1.0);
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
    if (const auto v = program(t, engine, quartic))
        return {v, {}};
    FormulaValue f;
    f.value = engine.evaluate(row_, t, quartic, &f.after);
    f.replayed = true;
    return f;
}

}  // namespace calc
