// The scientific calculator window: its controls, its state record and its procedures.
// The procedures are spread over files by topic (display, clearing, availability...).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/assist/aid_frame.h"
#include "calc/assist/assist_state.h"
#include "calc/assist/closed_forms.h"
#include "calc/assist/form_recognition.h"
#include "calc/engine/kavocalc_controls.h"
#include "calc/engine/kavocalc_state.h"
#include "calc/engine/shown_numbers.h"
#include "calc/solver/solver_state.h"
#include "calc/equation_states.h"
#include "ui/desktop.h"
#include "window_names.h"

namespace calc {

class ExactArgument;
class RootMarch;
class RootRefiner;
struct DomainFacts;

class KavoCalc : public ui::Form,
                 public KavoCalcLayout,
                 public KavoCalcState,
                 public SolverState,
                 public GraphState,
                 public AssistState {
public:
    static constexpr const char* Name = window::KavoCalc;
    explicit KavoCalc(ui::Desktop& desktop);

    void Form_Load() override;

    // Display and formula line.
    void PubShow(ui::Control& target, Variant& value);
    void PubReadout(Variant& value);
    void PubReadComma();
    void PubLast();
    void PubFormula2(const Variant& value);
    void PubFormula(const Variant& value);
    void PubFormFunc(const Variant& value);
    void PubFormCut();
    // The display's value by the full conversion; a text that is not a number reads as 0.
    double ReadoutValue() const;

    // Clearing keys and resets.
    void Cancel_Click();
    void CancelEntry_Click();
    void pubNewOri();
    void pubNew();
    void pubNewT();
    // Files the calculation in row 0 of the history: the rows up to lastRow move down by one,
    // the one there drops.
    void fileCalculation(int lastRow = 35);

    // Key availability, colours and preparation.
    void pubEnableA();
    void pubEnableB();
    void pubEnableD();
    void pubCOLOR();
    void PubSetting();
    void PubSettingB();
    void disarmHypArc();

    // Key log: `record` appends a key's code while Recording. A key first asks `roomInLog`
    // for the codes it will append: when the log is full it is refused with a message and
    // must change nothing. "=" needs not ask: room for it and for every ")" is kept.
    void PubIniOrder();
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

    // The trigonometric keys and their routines: a routine shows its result and returns it;
    // a refusal shows its message (when not silent), runs CA and returns an unset value.
    void SSin_Click();
    void Ccos_Click();
    void Ttan_Click();
    void Cotan_Click();
    void Secant_Click();
    void Cosec_Click();
    Variant ZSIN(const Variant& x);
    Variant ZCOS(const Variant& x);
    Variant ZTAN(const Variant& x);
    Variant ZCOT(const Variant& x);
    Variant ZSEC(const Variant& x);
    Variant ZCSC(const Variant& x);
    Variant ZAsin(const Variant& x);
    Variant ZAcos(const Variant& x);
    Variant ZAtan(const Variant& x);
    Variant ZAcot(const Variant& x);
    Variant ZAsec(const Variant& x);
    Variant ZAcsc(const Variant& x);
    Variant ZsinH(const Variant& x);
    Variant ZcosH(const Variant& x);
    Variant ZtanH(const Variant& x);
    Variant ZcotH(const Variant& x);
    Variant ZsecH(const Variant& x);
    Variant ZcscH(const Variant& x);
    Variant zAsinH(const Variant& x);
    Variant zAcosH(const Variant& x);
    Variant zAtanH(const Variant& x);
    Variant zAcotH(const Variant& x);
    Variant zAsecH(const Variant& x);
    Variant zAcscH(const Variant& x);

    // Memory rows. A row addresses memory Index + scrMem's value; other code stores into a
    // memory by scrolling a row to it and calling MMMsub_Click, then MMMin_Click.
    void scrMem_Change();
    void MMMin_Click(int Index);
    void MMMsub_Click(int Index);
    void MMMout_Click(int Index);
    void MMMclear_Click();
    void cmdCoverScroll_Click();
    void recallMemory(int m);  // the replay of a recall code: scrolls a row to memory m

    // Copy, Paste and the replay of a pasted value.
    void cmdCopy_Click();
    void cmdPaste_Click();
    void pubPasteXY();

    // The keyboard map.
    void Form_KeyPress(int& KeyAscii) override;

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
    void txtKwal_Click();
    Variant PubOPX(const std::string& op, Variant& left, Variant& right);
    Variant PubOPY(float op, Variant& left, Variant& right);
    Variant PubCombi(Variant& X, Variant& Y);
    Variant PubPermute(Variant& X, Variant& Y);
    Variant PubPower(Variant& X, Variant& Y);
    Variant PubLoga(Variant& X, Variant& Y);
    Variant PubPythaFrom(Variant& X, Variant& Y);
    Variant PubPythaTo(Variant& X, Variant& Y);
    Variant PubPowerR(Variant& X, Variant& Y);

    // Square and cube roots.
    Variant SqR(const Variant& x);
    static Variant CuRoot(const Variant& x);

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
    void PubFactorial();  // n! from 171 on: shown in the formula line and the history only
    void exp10_Click();
    void Expo_Click();
    void Loga_Click();
    void NatLog_Click();

    // The number views on the second display line; they record nothing.
    void cmdFract_Click();
    void cmdOctal_Click();
    void lblRead2_Click();

    // The equation panel and the variable key T.
    void cmdTeqn_Click();
    void cmdTform_Click();
    void cmdTvalue_Click();
    void cmdTcalcu_Click();
    void cmdT_Click();
    // Saves EqnState into the entry in use.
    void pubFunkWrite();
    // The formula of entry row `row` at T = t, by replaying its keys in `state`: Silent shows
    // nothing and leaves the display, the formula line, the key log being typed, the angle
    // unit, Hyp, Arc and the memory list as they were; Calculating ("calcu") leaves f on the
    // display. Empty when the row holds no formula or a key failed.
    std::optional<double> evaluate(size_t row, double t, int16_t state = eqn::Silent);
    // Called at each replay of a saved formula's keys, by evaluate and by the domain analysis:
    // the unit of work of the solve, the graph page and the aids, which tests and benchmarks count.
    std::function<void()> onFormulaReplay;
    bool rowHoldsFormula(size_t row) const;
    // The domain of the formula of entry EntryIndex into DomainTable, by replays of parts of its
    // keys that leave the user's work as it was; EqnState is Silent afterwards. The gallery's
    // curves 37 to 41 take theirs from a table.
    void PubDomainCk();

    // A root pinned down, tidied and registered with the entry and in a memory. The polish
    // starts from EvalT, where f is `f` (its callers have just evaluated it).
    void pubSolveCross();
    void pubSolveDetail(double f);
    void PubSolveRound();
    void PubSolveFin();
    void PubAnswerWrite();
    void pubAnswerCount();
    // The "solve" key, and its march from InitialT on a domain without or with bounds.
    void cmdTsolve_Click();
    void pubSolveUpDown();
    void pubSolveDomain();

    // The graph page: the curve of the selected entry or of the gallery, traced by replays.
    void cmdGraph_Click();
    void cmdExitGraph_Click();
    void cmdYaxLeft_Click();
    void cmdYaxRite_Click();
    void cmdZoomPlus_Click();
    void cmdZoomMinus_Click();
    void PubGraph();
    void pubDoGraph();  // one direction from TracePrevT, TracePrevY by TraceStep
    void PubCircle();   // the annotations: caption, axis, unit square, pi/2, maximum, roots
    // The gallery of demonstration curves, loaded into the working row.
    void PubDemo();
    void PubDemo3();
    void cmdGoDemo_Click();
    void cmdGoNext_Click();
    void cmdPrior_Click();
    std::string quarticCaption();  // curve 41's caption from QuarticCoef
    // The graph page's printout.
    void cmdGraPrint_Click();
    void PubGraPrint();

    // The demonstration curves' functions: each replaces the display's number x by its value.
    void CircleDn(double x);
    void CircleUp(double x);
    void DrVask(double x);
    void Rayleigh(double x);
    void Gauss(double x, double deviation);  // Gauss1, Gauss2, Gauss3 and Gauss5
    void ModeVask(double x);

    // Key log and replay.
    void pubCola(int16_t code);
    void pubCOCAcola();
    void cmdBack_Click();
    // The Back key asks to wait while a solve or an aid works, and is Back again afterwards.
    void showBusy(bool busy);
    void PubZeroRead();

    // The review bar over the history and the saved formulas.
    void ScrForm_Change();

    // Print: the saved formulas with their answers and the saved calculations, after a question.
    void cmdPrint_Click();

    // The calculus aids: the Assist panel, the set-ups of the aids, the recognition of a standard
    // form and the frame every interval aid runs in.
    void cmdAssist_Click();
    void cmdExitAssist_Click();
    void cmdSlope_Click();
    void cmdIntegral_Click();
    void cmdXCyl_Click();
    void cmdYCol_Click();
    void cmdLength_Click();
    void cmdXsurf_Click();
    void cmdYsurf_Click();
    void cmdMinMax_Click();
    void PubAssistSetUp();
    void PubAssistSlopeSetUp();
    void PubContiCk();
    void PubAssistNew();
    void FindGesu();
    void runIntervalAid(const AidPaths& paths);

    // The histogram mode: three bars in memories 1 to 3 and the interval in 4 (Mode2), or five
    // bars in memories 1 to 5; the amendment of the mode goes to memory 5 or 6.
    void cmdVaskMode2_Click();
    void cmdVaskMode_Click();
    void pubModeGraph();  // the fitted quartic on the graph page

    // Window extras. The slide animation stops its timer once the cover is hidden; what shows
    // the cover again enables the timer.
    void tmrTimer2_Timer();
    void cmdGoCalc_Click();
    void oleHelp_Click();

    // A message of the calculator: exclamation icon, its title. While a saved formula is
    // evaluated none shows, but for the square root's refusal in "calcu".
    void message(const std::string& text, bool inCalcu = false);
    // From the silent state on, the keys show no messages.
    bool silent() const { return eqn::silent(EqnState); }

private:
    // Steps of the aids.
    bool chooseAidFormula();  // false when no row holds a formula to work on
    void refuseAid(const char* text);
    void endAid();
    std::optional<double> aidValue(double x);  // f of the aid's row at x
    std::optional<double> calcFunction(CalcFn fn, double x);
    bool formulaInDegrees(size_t row) const;  // the angle unit the row's keys leave
    void showAidResult(double value);
    // What the interval aids read after the set-up and the recognition.
    aid::FormFit fittedForm() const;
    aid::Arc aidArc() const;
    bool aidInDegrees() const;  // the formula's own angle unit
    bool demoOnShow() const;    // row 33 holds the gallery's curve DemoNumber
    bool fiveTimesHigher() const;  // a gallery curve drawn five times higher is on show
    // The Y-axis aids' test: false, after its message, when M(1) and M(2) lie on either side of 0.
    bool sameSideOfYAxis();
    enum class ArcMeasure { Length, XSurface, YSurface };
    void runArcAid(ArcMeasure measure);

    // The user's own setting of the calculator, which looking at a graph leaves as it was: the
    // page works in equation mode, and the gallery in radians.
    struct UserSetting {
        bool eqnOpen, degrees, hyp, arc;
        // The keys under the open equation panel: the number views and the whole-number keys.
        struct Key {
            ui::Control* key;
            bool visible, enabled;
        };
        std::vector<Key> underPanel;
    };
    UserSetting userSetting();
    std::optional<UserSetting> settingBeforeGraph;  // while the graph page shows
    void putBack(const UserSetting& setting);  // equation mode and the angle unit

    struct CalculationInHand;  // what a silent evaluation keeps of the user's calculation
    struct UserWork;           // what a replay keeps of the user's work
    // Runs replays of entry row `row` that leave the user's work, display included, as it was.
    void keepUserWork(size_t row, const std::function<void()>& replays);
    // The domain analysis's replays of the codes of entry EntryIndex (domain::Replays).
    double replaySpan(int first, int last, double t, bool equals);
    domain::TrigModes replayUpTo(int end);
    // A text's number by the full conversion, kept with the last text read: each key reads
    // the display back several times, and a solve replays thousands of keys.
    std::optional<double> numberOf(const std::string& text) const
    {
        return sameText(text, readText) ? readValue : readNumber(text);
    }
    std::optional<double> readNumber(const std::string& text) const;  // a text other than the last read
    // toDouble, a text through numberOf; inline, since the levels' numbers are read at every operator.
    std::optional<double> valueOf(const Variant& value) const
    {
        const std::string* text = value.text();
        return text ? numberOf(*text) : value.toDouble();
    }
    // A text of the display as a level keeps it: the number it reads as, else the text.
    Variant levelValue(const std::string& text) const;
    mutable std::string readText;
    mutable std::optional<double> readValue;
    // The numbers PubShow wrote lately: their bits, their texts and what those read back as.
    ShownNumbers shownNumbers;
    mutable ShownNumbers readNumbers;  // and the other texts read lately
    Variant& memory(int m);  // M(m), m kept within 1..33
    int pasteSlot(double value) const;
    bool pasteSlotUsed(int s) const;
    void refusePaste(const Variant& slot);

    // Steps of number entry and of the evaluator.
    // ParenLevel as an index, always within 0..33.
    size_t level() const
    {
        return static_cast<size_t>(ParenLevel < 0 ? 0 : ParenLevel > MaxParenLevel ? MaxParenLevel : ParenLevel);
    }
    // The levels above this one are as pubNewOri leaves them: a replay clears only the levels
    // it used. Only "(" and the return to the user's calculation after an evaluation go higher.
    size_t levelsUsed = MaxParenLevel;
    void newCalculationTest();
    void mantissaDigit(int digit);
    void exponentDigit(int digit);
    bool withinLimit(const std::string& text);  // the exponent's limit test; L in ArgValue
    void flipExponentSign();
    void openParen(int16_t code);
    bool closeLevel();  // true when the ")" key ends without closing
    void tierStep(int Index);
    void applyPendingPower();
    void refuseOperation(const std::string& text, bool everyState = false);
    void tooBig(const char* text);
    void endTest();
    void setReadout(const std::string& caption) { Readout.setCaption(caption); }
    void numberViewRule(bool applyRule);
    // n!, nCr and nPr take whole numbers only.
    void enableWholeNumberKeys(bool enabled);
    void enablePowerKeys(bool enabled);  // the power class, Index 5 to 11
    enum class EntrySituation { Typing, NewNumber, Complete };
    void enableKeys(EntrySituation situation);
    void prepare(bool forValue);

    // The log as the key being run sees it: the codes before that key, in the live log or,
    // while a saved formula is replayed, in its row. A key tested against the live log in a
    // replay would see whatever the user typed last.
    int logCount() const;
    int16_t lastCode() const;
    bool rowReplay = false;
    const int16_t* rowCodes = nullptr;  // the codes of the row pubCOCAcola replays, read once
    int replayAt = 0;                   // ReplayPos there
    // Takes the last key back and runs it again, so that a refused key leaves the calculation,
    // and the formula line its help replaced, as they were. In a formula's replay the refused
    // key changed nothing; with no key in the log there is nothing to take back.
    void retakeLastKey(int16_t last, const std::string& formulaBefore);
    // Takes a 0 just typed out of the log while the display shows it alone ("0" or "-0"), so
    // that T or "(" takes its place. False when there is none.
    bool dropLoneZero();
    // Plays Order(0) to Order(count - 1) again, each key seeing the log as it stood when the
    // key was pressed.
    void replayOrder(int count);

    // Steps of "=" besides finishing the calculation; equalsSaving is false when the key ends.
    void equalsFirstSteps();
    bool equalsSaving();
    void saveCalculation();
    void storeFormula();
    bool takeTValue();
    CalcKeys currentKeys() const;
    // The T-value key's caption: the last 7 characters of "T=" and InitialT's first 7.
    std::string tValueCaption() const;
    // Shows InitialT on the T-value key.
    void showTValue();
    // The display as an operator leaves it: its number grouped from 1000 on, else as it is.
    std::string finishedText() const;
    // The solve at a new T where f is 0, near 0 or of the other sign than at the previous T.
    void solveAtNewT(size_t row, double f);
    void endAutoSolve(const std::string& shown);
    RootRefiner refiner();
    RootMarch march();
    DomainFacts domainFacts() const;
    int freeMemory(int from) const;  // the first memory from `from` on that holds 0; 0 if none
    void storeRoot(int m);
    std::optional<std::string> groupedText() const;  // nullopt where it stays as it is

    // Steps of the histogram mode.
    void startHistogramMode(const std::string& formula);
    void showHistogramValue(double v);
    // The peak of the quartic from x = -0.5 to 0.5, sampled through the display; counts the
    // turns of the sampled curve from -2 to 2 into `bends`.
    double scanQuartic(double a4, double a3, double a2, double a1, int& bends);

    // Steps of the equation panel and the T key.
    void openEquationPanel();
    void closeEquationPanel();
    bool recordT();  // false when the log has no room for T
    void tValueToDisplay();
    // A key that computes, pressed while a formula is typed. Refused only because of the value
    // T stands for, it stays in the formula, whose keys are then played again at a T where
    // they work; the value is checked again when T is given.
    void typeFormulaKey(int16_t code, const std::function<void()>& press);
    // A T at which the codes, a formula's log so far, run without a failure, `first` tried
    // first; none if they fail at every T tried.
    std::optional<double> workingT(const std::vector<int16_t>& codes, std::optional<double> first = std::nullopt);
    void guardFormulaKeys();
    void demonstrationFunction(int16_t code);
    void showDemoValue(double y);
    double rootTwoPi();
    void showAngleUnit(bool degrees);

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

    // Steps of the one-operand frame.
    // Most keys prepare first; log and ln after their undo test; 1/x leaves it to its end.
    enum class Prepare { First, AfterUndoTest, AtTheEnd };
    // False when the key goes no further: it undid its inverse by Back, or the log is full.
    bool startFunction(int16_t code, int16_t inverse, Prepare prepare = Prepare::First);
    bool showFunction(double y, const char* tag, bool tagAlways = false);
    void showPythagorean(double y, const char* tag);
    void showView(const std::string& caption);  // on the second display line

    // Steps of the trigonometric keys and routines.
    using TrigRoutine = Variant (KavoCalc::*)(const Variant&);
    struct TrigRoutines {
        TrigRoutine plain, arc, hyp, arcHyp;
    };
    void trigKey(int16_t code, const TrigRoutines& routines, bool tanKey = false);
    double reducedAngle(const Variant& x);  // by whole turns, into ArgValue
    bool nearPi(double a, double num, double den = 1) const;  // within the window of num·π/den
    Variant trigResult(Variant r, const char* tag, bool refreshAlways = true);
    Variant trigRefusal(const char* text);
    void showDefinition(const char* definition, bool everyState);
    void armToggle(bool& flag, ui::Button& key, int16_t code);
    void rearmHypArc(bool hyp, bool arc);
    void refuseTooBig(const char* text);
    // A logarithm of a value it cannot take: the last key is taken back and run again.
    void refuseLogarithm(const std::string& help, const char* mustBe, const char* adjustT);
    // f takes the display's value exactly, and gives its result in extended precision.
    using ExactFunction = long double (*)(const ExactArgument&);
    void logarithmKey(int16_t code, int16_t inverse, ExactFunction f, const char* tag);
    void powerKey(int16_t code, int16_t inverse, double low, double high, ExactFunction f, const char* tag);
};

}  // namespace calc
