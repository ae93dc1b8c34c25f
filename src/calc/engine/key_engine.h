// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator's key engine: its state and the key actions that change it, with
// no window. The window holds one engine for the user's work and shows it after each action;
// a saved formula is evaluated in a copy, so nothing an evaluation does reaches the user's
// work.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/engine/calc_rules.h"
#include "calc/engine/face.h"
#include "calc/engine/kavocalc_state.h"
#include "calc/engine/shown_numbers.h"
#include "calc/engine/typed_text.h"
#include "calc/equation_states.h"
#include "ui/types.h"

namespace kept {
class Fields;
struct Shape;
}

namespace calc {

namespace keymath {
struct Angles;
struct Operation;
struct Routine;
}  // namespace keymath

// The controls the engine drives, under the names of the window's controls.
struct KeypadFace {
    Face Readout, lblFormula, lblRead2;
    Face txtKwal, txtCopy, txtScroll;
    Face scrMem, ScrForm;
    Face frameSlide, frameRD, frmEquation;
    Face cmdBack, cmdOpenP, cmdCloseP, cmdDeci, cmdDelete, cmdExp, CancelEntry;
    Face cmdDeg, cmdRad, cmdRaDeg, cmdHyp, cmdArc;
    Face cmdFract, cmdOctal, cmdGraph, cmdPaste;
    Face cmdT, cmdTcalcu, cmdTform, cmdTsolve, cmdTvalue;
    Face Percent, Pipi, Sign, nFac;
    std::array<Face, 10> Number;
    std::array<Face, 12> Operator;
    std::array<Face, 5> MMMin, MMMout, MMMsub;  // rows 1 to 4
    Face window;                                 // its back colour
    bool operator==(const KeypadFace&) const = default;
};

// A message the engine has for the user, shown by the window in the order given: a warning,
// or a piece of information; with the display and the formula line as they were when it came,
// which show while its box is open.
struct EngineMessage {
    std::string text;
    bool information = false;
    std::string display, formulaLine;
    bool operator==(const EngineMessage&) const = default;
};

// The window's width as a key leaves it.
enum class WidthRequest : uint8_t {
    Keypad,             // the keypad's, or the Assist panel's while it shows
    KeypadUnlessGraph,  // the same, but the graph page keeps its own
    KeypadIfNarrower,   // the keypad's where the window is narrower
    Percent,            // % widens the window to show its help
};

// A field that holds another value for a scope, and its own again after it: T's stand-in
// while a formula's keys are played again.
template <class T>
class StandIn {
public:
    StandIn(T& field, T value) : field_(field), own_(std::exchange(field, std::move(value))) {}
    ~StandIn() { field_ = std::move(own_); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    T& field_;
    T own_;
};

// A solve at T where the formula of entry `row` is f.
struct SolveRequest {
    size_t row = 0;
    double f = 0;
    bool operator==(const SolveRequest&) const = default;
};

// What the window must do after an action besides copying the faces: the engine gathers it
// while the action runs and hands it over whole when the window takes it.
struct KeyOutcome {
    std::vector<EngineMessage> messages;  // in the order told
    // In the order the keys asked; a width that depends on nothing drops those before it.
    std::vector<WidthRequest> widths;
    void width(WidthRequest w)
    {
        if (w == WidthRequest::Keypad || w == WidthRequest::Percent)
            widths.clear();
        widths.push_back(w);
    }
    bool coverTimer = false;  // the cover shows again: its slide resumes
    // "=" gave T a new value where f is 0, near 0 or of the other sign than at the previous T:
    // the window solves, and "=" waits for solveFinished.
    std::optional<SolveRequest> solve;
    // What the keys changed of the window's own state. The graph in hand: "=" of a new formula
    // and the review bar put it on the entry shown (0 the entry's own, 2 the gallery's curve);
    // the histogram mode's stays.
    std::optional<int> graphMode;
    bool firstGraphView = false;     // a new formula's graph starts at the first scale and origin
    bool resetAnswerMemory = false;  // CA while silent resets the root memory the solve fills next
    bool cleared = false;            // CA ran: the solve in hand ends
    bool operator==(const KeyOutcome&) const = default;
};

// The histogram mode's quartic a4·x^4 + a3·x^3 + a2·x^2 + a1·x in elements 1 to 4; element 0
// is 2 while its graph is offered.
using Quartic = std::array<Variant, 6>;

// What the keys read of the window's own state, the graph page's and the aids': the window
// gives it with each action, and the engine only reads it.
struct WindowFacts {
    bool assistBusy = false;      // a calculus aid or the histogram mode runs
    bool graphShown = false;      // the graph page shows
    bool histogramGraph = false;  // the graph in hand is the histogram mode's fitted quartic
    bool histogramCurve = false;  // the gallery's curve in hand is that quartic's
    Quartic quartic;              // which that curve's code replays
    bool operator==(const WindowFacts&) const = default;
};

// The value of demonstration curve `code` at x (the histogram mode's curve from its quartic),
// or none where the curve shows none: outside the circle, beyond the double range, or without
// a quartic.
std::optional<double> curveValue(int16_t code, double x, double piValue, const std::array<Variant, 6>& quartic);

class KeyEngine final : private KavoCalcState, public CalcRules<KeyEngine> {
public:
    KeyEngine();
    KeyEngine(const KeyEngine&) = default;
    KeyEngine& operator=(const KeyEngine&) = default;
    KeyEngine(KeyEngine&&) = default;
    KeyEngine& operator=(KeyEngine&&) = default;
    bool operator==(const KeyEngine&) const = default;

    // The state as the keys left it, to read; only the engine's operations change it.
    const KavoCalcState& state() const { return *this; }
    const KeypadFace& faces() const { return face; }
    // Tests set up states no key sequence reaches quickly (tests/calc/engine_access.h).
    struct TestAccess;
    friend struct TestAccess;

    // The window's facts for the keys that follow, given with each action: the keys read them,
    // and what they change of the window's state goes to the outcome.
    void setWindowFacts(const WindowFacts& facts) { given = facts; }
    // What the keys since the last take ask of the window, handed over whole; the engine then
    // gathers afresh.
    KeyOutcome takeOutcome() { return std::exchange(outcome, {}); }
    // "=" that asked for a solve waits for it: only solveFinished, once the window has solved,
    // runs the rest of the key and leaves the wait.
    bool awaitsSolve() const { return awaitedSolve.has_value(); }
    void solveFinished();

    // What a close keeps, visited for the file that carries it to the next run.
    void keepFields(kept::Fields& f);
    static kept::Shape keptShape();
    // The constants and the setting each opening of the window starts from, on the keypad as
    // designed.
    void load(const KeypadFace& designed);
    // Equation mode opened and closed by its key, and the panel's keys that start the key log
    // afresh for a formula in T or for a value of T.
    void openEquationPanel();
    void closeEquationPanel();
    void cmdTform_Click();
    void cmdTvalue_Click();

    // Display and formula line.
    void showNumber(Face& target, Variant& value);
    void showValue(Variant& value);
    void groupDisplayDigits();
    void formulaFunctionValue(const Variant& value);  // a function's value in braces
    void writeFormulaValue(const Variant& value);
    void writeFunctionValue(const Variant& value);
    void cutFormulaAtEquals();
    void clearFormulaLine();
    void noteFormulaNumber(size_t at, const std::string& text, std::optional<double> value);
    // The numbers of the formula line as they stand in it now, with their values.
    std::vector<FormulaNumber> formulaNumbers() const;
    // The display's value by the full conversion; a text that is not a number reads as 0.
    double ReadoutValue() const;
    void setReadout(const std::string& caption) { face.Readout.setCaption(caption); }

    // Clearing keys and resets.
    void Cancel_Click();
    void CancelEntry_Click();
    void startNewCalculation();
    void clearForReplay();
    // Files the calculation in row 0 of the history: the rows up to lastRow move down by one,
    // the one there drops.
    void fileCalculation(int lastRow = 35);

    // Key availability, colours and preparation.
    void enableForTyping();
    void enableForNewNumber();
    void enableForResult();
    void nextColour();
    void prepareKey();
    void prepareForValue();
    void disarmHypArc();
    // n!, nCr and nPr take whole numbers only.
    void enableWholeNumberKeys(bool enabled);
    // A number being typed: the views under the display close, and the keys of whole numbers rest.
    void closeNumberViews();

    // Key log: `record` appends a key's code while Recording. A key first asks `roomInLog`
    // for the codes it will append: when the log is full it is refused with a message and
    // must change nothing. "=" needs not ask: room for it and for every ")" is kept.
    void startKeyLog();  // a new log: its header, the unit, the display as start value
    void record(int16_t code);
    bool roomInLog(int codes = 1);
    bool recordsNow() const;

    // The angle unit, and Hyp and Arc, which arm the next trigonometric key.
    void cmdDeg_Click();
    void cmdRad_Click();
    void cmdRaDeg_Click();
    void cmdHyp_Click();
    void cmdArc_Click();
    void cmdHyp2_Click();
    void cmdArc2_Click();
    void showAngleUnit(bool degrees);
    void rearmHypArc(bool hyp, bool arc);
    // The user's setting of the keys: the angle unit, and Hyp and Arc armed or not.
    struct KeySetting {
        bool degrees = true, hyp = false, arc = false;
        bool operator==(const KeySetting&) const = default;
    };
    KeySetting keySetting() const { return {DegreeMode, HypOn, ArcOn}; }
    void showKeySetting(const KeySetting& setting);

    // The trigonometric keys and their routines: a routine shows its result and returns it;
    // a refusal shows its message (when not silent), runs CA and returns an unset value.
    void SSin_Click();
    void Ccos_Click();
    void Ttan_Click();
    void Cotan_Click();
    void Secant_Click();
    void Cosec_Click();
    Variant sine(const Variant& x);
    Variant cosine(const Variant& x);
    Variant tangent(const Variant& x);
    Variant cotangent(const Variant& x);
    Variant secant(const Variant& x);
    Variant cosecant(const Variant& x);
    Variant arcSine(const Variant& x);
    Variant arcCosine(const Variant& x);
    Variant arcTangent(const Variant& x);
    Variant arcCotangent(const Variant& x);
    Variant arcSecant(const Variant& x);
    Variant arcCosecant(const Variant& x);
    Variant hyperbolicSine(const Variant& x);
    Variant hyperbolicCosine(const Variant& x);
    Variant hyperbolicTangent(const Variant& x);
    Variant hyperbolicCotangent(const Variant& x);
    Variant hyperbolicSecant(const Variant& x);
    Variant hyperbolicCosecant(const Variant& x);
    Variant areaHyperbolicSine(const Variant& x);
    Variant areaHyperbolicCosine(const Variant& x);
    Variant areaHyperbolicTangent(const Variant& x);
    Variant areaHyperbolicCotangent(const Variant& x);
    Variant areaHyperbolicSecant(const Variant& x);
    Variant areaHyperbolicCosecant(const Variant& x);

    // Memory rows. A row addresses memory Index + scrMem's value; other code stores into a
    // memory by scrolling a row to it and calling MMMsub_Click, then MMMin_Click.
    void scrMem_Change();
    void scrollMemories(int top);  // sets scrMem's value, with its Change
    void MMMin_Click(int Index);
    void MMMsub_Click(int Index);
    void MMMout_Click(int Index);
    bool anyMemory() const;
    void clearMemories();  // what Clear All does once the user agrees
    void recallMemory(int m);  // the replay of a recall code: scrolls a row to memory m
    const Variant& memory(int m) const;  // M(m), m kept within 1..33

    // Copy and Paste: the display's text to copy, a pasted text, and its replay.
    void copyDisplay();
    void pasteText(const std::string& clipboardText);
    void recallPasted();
    // A demonstration curve's function, which only a replay runs: replaces the display's
    // number x by its value.
    void demonstrationFunction(int16_t code);

    // Number entry (digits, point, sign, Del, exp).
    void Number_Click(int Index);
    void cmdDeci_Click();
    void Sign_Click();
    void cmdDelete_Click();
    void cmdExp_Click();

    // The operator evaluator, its arithmetic and the two-operand functions.
    void Operator_Click(int Index);
    void cmdOpenP_Click();
    void cmdCloseP_Click();
    bool txtKwal_Click();  // true when it opened a level
    Variant operate(const std::string& op, Variant& left, Variant& right);
    // The power class: its value, or its refusal, then the end test.
    Variant operatePower(Operation op, Variant& left, Variant& right);

    // Square and cube roots. Below 0 squareRoot refuses (its message and CA, or EvalError in a silent
    // replay) and returns an unset value.
    Variant squareRoot(const Variant& x);
    static Variant cubeRoot(const Variant& x);

    // The one-operand keys: each takes the display and leaves a complete value there.
    void Percent_Click();
    void Pipi_Click();
    void Rever_Click();
    void Squar_Click();
    void Cubi_Click();
    void SqRt_Click();
    void CuR_Click();
    void cmdPythaOne_Click();
    void cmdPythaPlus_Click();
    void cmdArea_Click();
    void nFac_Click();
    void showLargeFactorial();  // n! from 171 on: shown in the formula line and the history only
    void exp10_Click();
    void Expo_Click();
    void Loga_Click();
    void NatLog_Click();

    // The number views on the second display line; they record nothing.
    void cmdFract_Click();
    void cmdOctal_Click();
    void lblRead2_Click();

    // The variable key T, and the T-value key's caption.
    void cmdT_Click();
    void showTValue();
    // Saves EqnState into the entry in use.
    void saveEqnState();
    bool rowHoldsFormula(size_t row) const;

    // What a silent evaluation did in its copy that its caller may act on.
    struct Aftermath {
        bool cleared = false;  // a refusal ran CA
        int domainErrors = 0;  // refusals of a logarithm's argument or base
    };
    // The formula of entry row `row` at T = t, replayed in a copy of this engine with the
    // histogram mode's quartic given: Silent shows nothing and leaves this engine as it was.
    // Empty when the row holds no formula or a key failed.
    std::optional<double> evaluate(size_t row, double t, const Quartic& quartic, Aftermath* after = nullptr) const;
    // The same, shown: Calculating ("calcu") and Complete leave f on the display with the
    // calculation that gave it, and their messages; the key log being typed, the angle unit,
    // Hyp, Arc, the memory list, the entry in use, T and the row's state stay this engine's.
    std::optional<double> evaluateShown(size_t row, double t, int16_t state);
    // A T at which the codes, a formula's log so far, run without a failure, `first` tried
    // first; none if they fail at every T tried.
    std::optional<double> workingT(const std::vector<int16_t>& codes, std::optional<double> first = std::nullopt) const;

    // Key log and replay.
    // The key whose code it is, as a replay runs it (key_table.h); a code that no key records
    // sets EvalError.
    void runCode(int16_t code);
    void replayRow();            // the codes of entry EntryIndex, with EvalT for T
    void cmdBack_Click();
    void showStartValue();
    void replayOrder(int count);
    // The domain analysis's replays of the codes of entry EntryIndex: the codes first to last at
    // T = t from a cleared calculation, in the angle unit the codes before them leave, then "="
    // when asked, giving the display's value; and the codes before `end` as they stand.
    double replaySpan(int first, int last, double t, bool equals);
    void replayUpTo(int end);

    // The review bar over the history and the saved formulas.
    void ScrForm_Change();
    void scrollReview(int value);  // sets ScrForm's value, with its Change

    // A warning of the calculator. While a saved formula is evaluated none shows, but for the
    // square root's refusal in "calcu".
    void message(const std::string& text, bool inCalcu = false);
    void tell(const std::string& text, bool information = false);  // in every state
    // From the silent state on, the keys show no messages.
    bool silent() const { return eqn::silent(EqnState); }

    // ParenLevel as an index, always within 0..33.
    size_t level() const
    {
        return static_cast<size_t>(ParenLevel < 0 ? 0 : ParenLevel > MaxParenLevel ? MaxParenLevel : ParenLevel);
    }
    // The display as an operator leaves it: its number grouped from 1000 on, else as it is.
    std::string finishedText() const;
    std::optional<std::string> groupedText() const;  // nullopt where it stays as it is
    // The log as the key being run sees it: the codes before that key, in the live log or,
    // while a saved formula is replayed, in its row.
    int logCount() const;
    int16_t lastCode() const;
    bool inRowReplay() const { return rowReplay; }
    CalcKeys currentKeys() const;

    // A text's number by the full conversion, kept with the last text read: each key reads
    // the display back several times, and a solve replays thousands of keys.
    std::optional<double> numberOf(const std::string& text) const
    {
        return sameText(text, memo.readText) ? memo.readValue : readNumber(text);
    }

    // The calculation in hand cleared at every level, as the aids leave it.
    void clearAllLevels();
    // The keys ready for a new number once an aid has ended, the formula line back on the
    // entry's text.
    void readyKeysAfterAid();
    // Back asks to wait while a solve or an aid works, and is Back again afterwards.
    void showBusy(bool busy);

    // What the window's own work does to the calculator, each step named for what happened.
    // The bars moved by the user: the engine takes the new position, then acts on it.
    void memoryBarMoved(int value);
    void reviewBarMoved(int value);
    void cmdGoCalc_Click();  // the cover gives way to the calculator
    void facesShown();       // the window has shown the faces: a width fitted once stays
    // Lines of the display the window's work writes.
    void showFormulaLine(const std::string& text);
    void showEntryFormula();                  // the entry's formula, on the formula line
    void showOnDisplay(Variant value);        // a number as the display shows numbers
    void showComputed(const std::string& text);  // a computed value, in its ink
    // The work turns to entry `row`.
    void useEntry(size_t row);
    // Work that evaluates silently: the keys speak no more; a failure is forgotten, or kept.
    void beginSilentWork();
    void forgetFailure();
    void failed();
    // A copy of the engine that plays keys silently and records nothing, for work that must
    // leave the user's calculation as it is.
    KeyEngine silentCopy() const;

    // The graph page. Entering keeps the user's setting of the calculator, once per visit;
    // leaving brings it back, and the keys under the open equation panel as they were. The
    // page works on the entry the graph shows, silently, in equation mode.
    void enterGraphPage(bool alreadyShown);
    void graphPageShown();
    void startGraphDrawing();
    void leaveGraphPage();
    void graphPageLeft();  // after the review bar went back to the entry the user had
    // The circle's half a gallery row traces next, and a trace's start at T = t.
    void traceCirclePass(size_t row, int16_t pass);
    void traceFrom(double t);
    // The gallery: the keys record nothing while it shows, and a curve shown is the working
    // entry's formula.
    void galleryOpened();
    void galleryCurveShown(const std::string& caption, const Variant& startT, const std::vector<Variant>& roots,
                           int last, const std::vector<int16_t>& tokens);

    // The equation panel's "calcu": the formula once at its initial T, shown.
    void cmdTcalcu_Click();
    // A key that computes, pressed while a formula is typed, asked first whether it is refused
    // only for the value T stands for: then it stays in the formula, whose keys are played
    // again at a T where they work, the refusal's message told. False when it is not so
    // refused: the key acts as pressed.
    bool typeFormulaKeyAtWorkingT(int16_t code);

    // The solve. The solve key takes the state its entry kept, and its keys; a solve runs
    // silently and ends by showing its answers or none.
    int16_t takeEntryState();
    void startSolve();
    void copyEntryKeys(size_t row);
    void solveStarting();
    void solveEnded(size_t row, const std::string& caption, bool answered);
    void rootFinished();
    void autoSolveEnded(const std::string& shown);
    void answersPlaced(const std::string& caption);
    // The answers kept with entry `row`: its columns from the first answer on, and their count.
    void keepAnswers(size_t row, const std::vector<Variant>& answers, int count);
    // The domain analysis starts on entry `row`, in the silent copy it returns.
    KeyEngine startDomainAnalysis(size_t row);
    void domainAnalysed();

    // The aids: the entry an aid works on is remembered, and the histogram mode's samples run
    // through the display silently, the state CA left coming back after the last.
    void rememberAidEntry();
    void startHistogramMode(const std::string& formula);
    void sampleQuarticAt(double x);
    void quarticSampled(int16_t state, const Variant& t);

private:
    // Stores into memory m, kept within 1..33: what the memory rows' keys do.
    void storeMemory(int m, Variant value);
    WindowFacts given;
    KeyOutcome outcome;
    std::optional<SolveRequest> awaitedSolve;  // the solve "=" waits for

    KeypadFace face;
    // What the calculation's rules ask of the engine besides its fields (calc_rules.h).
    friend class CalcRules<KeyEngine>;
    const std::string& display() const { return face.Readout.Caption(); }
    bool displayEmpty() const { return face.Readout.Caption().empty(); }
    static Variant zero() { return 0; }
    static bool isZero(const Variant& value) { return value == 0; }
    bool refused() const { return EvalError; }
    std::optional<Variant> parkedSum(Operation parked, const Variant& left, const Variant& right);
    size_t clearingCalculation();
    void levelsCleared();
    void calculationCleared();
    void entryCleared();
    void needOperatorBeforeLevel();
    void levelOpening();
    void levelOpened();
    void parenNotOpen();
    void setOpenAvailable(bool available) { face.cmdOpenP.setEnabled(available); }
    void levelClosing();
    void refuseDivisionAtClose();
    void levelClosed();
    void operatorStarting(bool powerKey);
    void restartedFrom(const Variant& start);
    void operatorFormulaLine(int Index);
    void resultSettled();
    void functionOperandWritten();
    bool showResult(std::optional<double> y, const char* tag, bool tagAlways);
    static bool isZeroNumber(const Variant& value) { return value.number() == 0; }
    static bool isZeroNumber(double value) { return value == 0; }
    double readoutValue() const { return ReadoutValue(); }
    static double percentOf(double x, const Variant& sum, bool ofSum) { return percentValue(x, sum.number(), ofSum); }
    void refuse(const char* text);
    int loneZero() const { return loneZeroSign(face.Readout.Caption()); }
    void piShown();
    void percentRefused();
    void percentPrepared();
    void showT(bool negative);
    bool displayIsZeroText() const { return face.Readout.Caption() == "0"; }
    bool displayHasMinus() const { return face.Readout.Caption().starts_with('-'); }
    void negateDisplay();
    void valueNegated();
    void signStarting();
    void showNegatedReadout();
    void signEntered();
    void newNumberAwaited() { enableForNewNumber(); }
    void digitStarting();
    void digitTyped() { enableForTyping(); }
    void digitShown();
    bool displayHasExponent() const { return hasExponent(face.Readout.Caption()); }
    const std::string& displayText() const { return face.Readout.Caption(); }
    std::optional<std::string> withPointAppended() const;
    void pointTyped();
    void entryTyping() { enableForTyping(); }
    void pointAlready();
    void pointRefused();
    Deleted deletedText() const { return calc::deleteLast(face.Readout.Caption()); }
    void characterDeleted(const Deleted& d);
    void deleteRefused();
    void formulaLineCleared();
    void exponentAlready();
    void exponentTyped();
    void exponentStarted();
    static double inOtherUnit(double v, bool toRadians) { return angleUnitValue(v, toRadians); }
    void angleUnitChanged(bool toRadians);
    void settingShown(int16_t code);
    static bool allows(Guard guard, double value) { return guardHolds(guard, value); }
    void refuseLogBase();
    bool operatorAccepted(int Index);
    bool operatorStarted(int Index);
    bool operatorWaiting(int Index);
    void operatorEnding(int Index);
    void refuseCount(int Index);
    void refuseTakenLogBase();
    void equalsEnding();
    void operatorEnded();
    void cancelAll() { Cancel_Click(); }
    // A copy: showing a value may normalise it, and a recall leaves the memory as it is.
    static Variant memoryValue(const Variant& memory) { return memory; }
    static Variant& pastedValue(Variant& slot) { return slot; }
    void memoryHeld(const Variant& value);
    void pasteHeld(const Variant& value) { refusePaste(value); }

    // Where the user stands while a shown evaluation replays a row: the log being typed, the
    // entry in use with its T and state, the setting of the keys and the memories in view.
    void standWhere(const KeyEngine& user, size_t row);
    std::optional<double> readNumber(const std::string& text) const;  // a text other than the last read
    // toDouble, a text through numberOf; inline, since the levels' numbers are read at every operator.
    std::optional<double> valueOf(const Variant& value) const
    {
        const std::string* text = value.text();
        return text ? numberOf(*text) : value.toDouble();
    }
    // A text of the display as a level keeps it: the number it reads as, else the text.
    Variant levelValue(const std::string& text) const;
    // The texts read and the numbers shown lately, to spare their conversions, and the levels a
    // clearing must visit: a memo, no part of the engine's value.
    struct Memo {
        std::string readText;
        std::optional<double> readValue;
        ShownNumbers shownNumbers;  // the numbers showNumber wrote lately
        ShownNumbers readNumbers;   // and the other texts read lately
        // The levels above this one are as clearCalculation leaves them: a replay clears only the
        // levels it used. Only "(" and the return to the user's calculation after an evaluation
        // go higher.
        size_t levelsUsed = MaxParenLevel;
        bool operator==(const Memo&) const { return true; }
    };
    mutable Memo memo;
    int pasteSlot(double value) const;
    bool pasteSlotUsed(int s) const;
    void refusePaste(const Variant& slot);

    void mantissaDigit(int digit);
    void exponentDigit(int digit);
    void flipExponentSign();
    void openParen(int16_t code);
    Variant operate(Operation op, Variant& left, Variant& right);  // "+" to "/"; empty for the others
    void refuseOperation(const std::string& text, bool everyState = false);
    void tooBig(const char* text);
    void refuse(const keymath::Operation& o);  // a refused operation's message and CA
    void refuseSquareRoot();                   // squareRoot's refusal of a value below 0
    void endTest();
    void numberViewRule(bool applyRule);
    void enablePowerKeys(bool enabled);  // the power class, Index 5 to 11
    enum class EntrySituation { Typing, NewNumber, Complete };
    void enableKeys(EntrySituation situation);
    void prepare(bool forValue);

    // The user's setting as the graph page found it, while the page shows.
    struct GraphVisit {
        bool eqnOpen = false;
        KeySetting setting;
        std::array<Face, 5> underPanel;  // the keys the open equation panel covers
        bool operator==(const GraphVisit&) const = default;
    };
    std::optional<GraphVisit> beforeGraph;
    std::array<Face*, 5> keysUnderPanel();

    bool rowReplay = false;
    const int16_t* rowCodes = nullptr;  // the codes of the row replayRow replays, read once
    int replayAt = 0;                   // ReplayPos there
    // Takes the last key back and runs it again, so that a refused key leaves the calculation,
    // and the formula line its help replaced, as they were. In a formula's replay the refused
    // key changed nothing; with no key in the log there is nothing to take back.
    void retakeLastKey(int16_t last, const std::string& formulaBefore);
    // Takes a 0 just typed out of the log while the display shows it alone ("0" or "-0"), so
    // that T or "(" takes its place. False when there is none.
    bool dropLoneZero();
    // The 0 a formula's operator types after it gives way to "(" or a memory, as it does to T:
    // the level waits for an operand again.
    void giveWayToLoneZero();
    // Steps of "=" besides finishing the calculation; equalsSaving is false when the key ends.
    void equalsFirstSteps();
    bool equalsSaving();
    void saveCalculation();
    void storeFormula();
    bool takeTValue();
    // The T-value key's caption: the last 7 characters of "T=" and InitialT's first 7.
    std::string tValueCaption() const;
    // Runs the keys of the row EntryIndex with EvalT standing for T.
    std::optional<double> replayForValue(size_t row, double t, int16_t state);

    bool recordT();  // false when the log has no room for T

    // Steps of the review bar.
    // A key pressed while the bar shows a former calculation goes back to the work in hand
    // before it records, so that its code joins that work's log and acts once. A key that takes
    // the display as its operand takes the shown result along, as the new log's start value,
    // when the work holds at most one key.
    void leaveReview(bool takesShown);
    void reviewCurrentWork();
    void reviewCalculation(size_t r);
    void reviewFormula(size_t r);
    void reviewKeys(size_t r);
    // The graph in hand is the histogram mode's, unless a key of this action has put another.
    bool histogramGraph() const { return given.histogramGraph && !outcome.graphMode; }

    // Steps of the one-operand frame.
    // Most keys prepare first; log and ln after their undo test; 1/x leaves it to its end.
    enum class Prepare { First, AfterUndoTest, AtTheEnd };
    // False when the key goes no further: it undid its inverse by Back, or the log is full.
    bool startFunction(int16_t code, int16_t inverse, Prepare prepare = Prepare::First);
    // The value a started one-operand key shows, from the function a formula's program runs;
    // none where the key refuses it.
    std::optional<double> keyValue(int16_t code) const;
    // A value the display cannot hold (none) is refused.
    bool showFunction(std::optional<double> y, const char* tag, bool tagAlways = false);
    void showPythagorean(double y, const char* tag);
    void showView(const std::string& caption);  // on the second display line

    // Steps of the trigonometric keys and routines.
    void trigKey(int16_t code);
    bool showTrigonometric(int16_t code, bool hyp, bool arc);
    void trigonometricShown();
    keymath::Angles angles() const;
    // A routine's value on the display with its tag, or its refusal with CA; the value it returns.
    Variant showRoutine(const keymath::Routine& r);
    void armToggle(int16_t code);
    void refuseTooBig(const char* text);
    // A logarithm of a value it cannot take: the last key is taken back and run again.
    void refuseLogarithm(const std::string& help, const char* mustBe, const char* adjustT);
    void logarithmKey(int16_t code, int16_t inverse, const char* tag);
    void powerKey(int16_t code, int16_t inverse, const char* tag);
};

}  // namespace calc
