// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scientific calculator window: its controls over the key engine that holds the user's
// work, and the solver, the graph page and the calculus aids, which evaluate in copies of it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "calc/window/aid_frame.h"
#include "calc/assist/closed_forms.h"
#include "calc/assist/form_recognition.h"
#include "calc/window/calc_state.h"
#include "calc/window/kavocalc_controls.h"
#include "calc/window/solving.h"
#include "calc/equation_states.h"
#include "ui/desktop.h"
#include "ui/figures.h"
#include "window_names.h"

namespace kept {
class Fields;
struct Shape;
}

namespace calc {

// The window over the calculator's state (CalcState): the user's engine, whose face the
// controls show, and what the solver, the graph page and the aids keep.
class KavoCalc : public ui::Form, public KavoCalcLayout, public CalcState {
public:
    static constexpr const char* Name = window::KavoCalc;
    explicit KavoCalc(ui::Desktop& desktop);

    // The ticks the cover's slide has run, and where the last printout put the logo.
    Variant TimerTicks;
    Variant LogoX, LogoY;

    // One action on the user's engine, shown on the controls when it ends: a function of the
    // engine, or one of its key actions with its arguments (act(&KeyEngine::MMMin_Click, 2)).
    template <class Action, class... Args>
    decltype(auto) act(Action&& action, Args&&... args)
    {
        const EngineAction shown(*this);
        return std::invoke(std::forward<Action>(action), engine, std::forward<Args>(args)...);
    }

    void Form_Load() override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    // How those fields divide into what a user changes one at a time.
    static kept::Shape keptShape();
    // After fields of another copy were taken into the open window: the memory rows show the
    // memories, and the review shows the entry the user was looking at as it now is; what
    // changed is told as after a key.
    void keptFieldsTaken();
    // The fields (named as in keptShape) that must not be replaced now: a saved formula that a
    // value of T being typed goes to, the pasted values the calculation in hand replays, and
    // every one while a solve or an aid works, whose result may change them.
    std::vector<std::string> keptFieldsInUse() const;

    // The keys' handlers that do more than the engine's action: the other keys act on the
    // engine as the key table says (bindKeys).
    void scrMem_Change();
    void MMMclear_Click();
    void cmdCoverScroll_Click();
    void cmdCopy_Click();
    void cmdPaste_Click();
    void Operator_Click(int Index);
    void txtKwal_Click();
    void ScrForm_Change();

    // The keyboard map, from the key table.
    void Form_KeyPress(int& KeyAscii) override;
    // Escape clears the entry (CE), never the whole calculation; on the graph page it goes
    // back to the keypad, as Exit Graph does.
    ui::Control* escapeKey() override;

    // Copies what the engine decided onto the controls, shows its messages and does what it
    // asked of the window. Every handler ends with it.
    void showEngine();
    // A box opened by a handler shows over what its action has done so far: the display
    // already holds the result the box speaks of.
    void MsgBox(const std::string& text, ui::MsgIcon icon, const std::string& title);
    bool AskYesNo(const std::string& text, const std::string& title, ui::MsgIcon icon = ui::MsgIcon::Question);
    std::optional<std::string> InputBox(const std::string& prompt);
    // What a screen reader is told after an action, the focus staying on the key (spoken.cpp):
    // the display and its second line when they changed (a number typed says itself, key by
    // key, as the display's text changes), the formula line when something other than a key
    // changed it (the solve's answer, a review), and each memory whose value changed or that a
    // root went to. "=" tells the display even where it shows its value already.
    struct Heard {
        std::string display, secondLine, formulaLine;
        std::array<std::string, MemoryCount + 1> memories;
    };
    Heard nowHeard() const;
    void tellChanges();
    // The keys the window heard pressed since it last told (set by the key table's bindings).
    bool keyPressed = false, numberTyped = false, equalsPressed = false;

    // The keys that show a mode by their colour are checked while it is on.
    void showModes();
    // The Back key asks to wait while a solve or an aid works, and is Back again afterwards.
    void showBusy(bool busy);

    // The equation panel.
    void cmdTeqn_Click();
    void cmdTform_Click();
    void cmdTvalue_Click();
    void cmdTcalcu_Click();
    // The formula of entry row `row` at T = t, in a copy of the engine: Silent shows nothing and
    // changes nothing; Calculating ("calcu") and Complete leave f on the display.
    std::optional<double> evaluate(size_t row, double t, int16_t state = eqn::Silent);
    // Called at each replay of a saved formula's keys, by evaluate and by the domain analysis:
    // the unit of work of the solve, the graph page and the aids, which tests and benchmarks count.
    // Always on the window's thread: a job off it counts its replays, which are told when its
    // result comes in, before it is applied.
    std::function<void()> onFormulaReplay;
    // The domain of the formula of entry EntryIndex into DomainTable, by replays of parts of its
    // keys in copies of the engine; EqnState is Silent afterwards. The gallery's curves 37 to 41
    // take theirs from a table.
    void analyseDomain();

    // A root registered with the entry and on the display; counted as a root of the solve in
    // hand, once (the root of "=" goes to its memory at once); the roots the solve counted
    // placed in memories that hold 0, with the caption that names where they went.
    void writeAnswer();
    void countAnswer();
    void placeAnswers();
    // The "solve" key: its march from InitialT runs off the window's thread.
    void cmdTsolve_Click();

    // The graph page: the curve of the selected entry or of the gallery, traced by replays.
    void cmdGraph_Click();
    void cmdExitGraph_Click();
    void cmdYaxLeft_Click();
    void cmdYaxRite_Click();
    void cmdZoomPlus_Click();
    void cmdZoomMinus_Click();
    // The page's annotations, then the curve traced off the window's thread (on the printer
    // too, at once, while the page is printed).
    void drawGraph();
    void annotateGraph();   // the annotations: caption, axis, unit square, pi/2, maximum, roots
    // The gallery of demonstration curves, loaded into the working row.
    void fillGallery();
    void showGalleryCurve();
    void cmdGoDemo_Click();
    void cmdGoNext_Click();
    void cmdPrior_Click();
    std::string quarticCaption();  // curve 41's caption from QuarticCoef
    // The graph page's printout.
    void cmdGraPrint_Click();
    void printGraphPage();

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
    void setUpAid();
    void setUpSlopeAid();
    void checkAidInterval();
    void readyKeysAfterAid();
    void findStandardForm();
    void runIntervalAid(const AidPaths& paths);
    // The frame's steps after the numeric path, which gave `value`, and after the result.
    void endNumericAid(const AidPaths& paths, std::optional<double> value);
    void endIntervalAid(const AidPaths& paths, std::optional<double> result, bool exact);

    // The histogram mode: three bars in memories 1 to 3 and the interval in 4 (Mode2), or five
    // bars in memories 1 to 5; the amendment of the mode goes to memory 5 or 6.
    void cmdVaskMode2_Click();
    void cmdVaskMode_Click();
    void drawFittedQuartic();  // the fitted quartic on the graph page

    // Window extras. The slide animation stops its timer once the cover is hidden; what shows
    // the cover again enables the timer.
    void tmrTimer2_Timer();
    void cmdGoCalc_Click();
    void oleHelp_Click();


private:
    // f of `row`, evaluated silently by its translation, as it stands when the work starts.
    Evaluation formulaOf(size_t row);
    // The solve's steps on the window's own state, their messages shown at once.
    Solving solvingHere();
    // The solve's `work` off the window's thread, on a copy of the state as it stands; what the
    // work changed then becomes the window's (CalcState::takeWork), each figure another copy's
    // take changed meanwhile that the work left staying as taken; its messages show as they came,
    // over the face each came with, and `then` ends the key. A work that throws changes nothing
    // and `then` ends the key all the same.
    void solveOffThread(std::function<void(Solving&)> work, std::function<void()> then);
    // The state a job starts from, which nothing changes: the window's as it stands, what the
    // engine gathered for the window taken by the window first.
    std::shared_ptr<const CalcState> workInput();
    // A job's hook at each replay of the formula, in place of onFormulaReplay: it counts them
    // into `replays`, and it is where the job stops once its stop is asked for. The window then
    // tells the count to onFormulaReplay on its own thread.
    static std::function<void()> countedReplays(long& replays, std::stop_token stop);
    void tellReplays(long replays);
    // Steps of the aids.
    bool chooseAidFormula();  // false when no row holds a formula to work on
    void refuseAid(const char* text);
    void endAid();
    std::optional<double> aidValue(double x);  // f of the aid's row at x
    std::optional<double> aidValue(const Evaluation& f, double x);  // the same through f
    size_t aidRow() const;
    bool formulaInDegrees(size_t row) const;  // the angle unit the row's keys leave
    void showAidResult(double value);
    // What the interval aids read after the set-up and the recognition.
    aid::FormFit fittedForm() const;
    aid::Arc aidArc() const;
    static aid::Arc arcOf(const AssistState& aids);
    bool aidInDegrees() const;  // the formula's own angle unit
    bool demoOnShow() const;    // row 33 holds the gallery's curve DemoNumber
    bool fiveTimesHigher() const;  // a gallery curve drawn five times higher is on show
    // The Y-axis aids' test: false, after its message, when M(1) and M(2) lie on either side of 0.
    bool sameSideOfYAxis();
    enum class ArcMeasure { Length, XSurface, YSurface };
    void runArcAid(ArcMeasure measure);

    // The solve of "=" at a new T where f is 0, near 0 or of the other sign than at the
    // previous T; the engine finishes "=" when it has.
    void solveAtNewT(const SolveRequest& solve);
    // The review bar moved to `value` as an action of its own, so that what the review changed
    // of the graph in hand is the window's before the caller goes on.
    void reviewEntry(int value);

    // What goes out to a spreadsheet or a report (figure_offers.cpp): the saved calculations and
    // formulas, offered on the review bar by the list it reviews, and the graph page's picture,
    // offered on the page and everything on it.
    ui::Table historyTable() const;
    ui::Table formulasTable() const;
    ui::Picture graphPicture() const;
    void attachOffers();
    void showReviewedList();
    std::shared_ptr<const ui::Offer> historyOffer, formulasOffer;

    // The entry under review as the kept record holds it: its list's row, by place and by
    // identity (the how-many-th row of that identity), taken before another copy's fields came.
    struct ReviewedRow {
        bool formulas = false;
        int at = 0;
        std::string row, identity;
        int occurrence = 0;
    };
    std::optional<ReviewedRow> reviewedRow();
    std::optional<ReviewedRow> reviewedBeforeTake;

    // Steps of the histogram mode.
    void startHistogramMode(const std::string& formula);
    void showHistogramValue(double v);
    // The peak of the quartic from x = -0.5 to 0.5, sampled through the display; counts the
    // turns of the sampled curve from -2 to 2 into `bends`.
    double scanQuartic(double a4, double a3, double a2, double a1, int& bends);

    // Steps of the equation panel.
    void openEquationPanel();
    void closeEquationPanel();
    // A key that computes, pressed while a formula is typed: the engine asks first whether the
    // value T stands for refuses it (KeyEngine::typeFormulaKeyAtWorkingT); the value is checked
    // again when T is given.
    void typeFormulaKey(int16_t code, const std::function<void()>& press);
    // The key table's keys on their controls: each click acts on the engine, a key that computes
    // through typeFormulaKey, and each character of the keyboard map presses its key's control.
    void bindKeys();
    std::array<ui::Control*, 128> typedKeys{};
    // Every control the key table binds: the keypad, where Return means "=".
    std::vector<const ui::Control*> keypadKeys;
    // Copies a face onto its control.
    void show(const Face& face, ui::Control& control);
    // Copies the engine's face onto the controls, as it stands, or a face it had.
    void showFace();
    void showFace(const KeypadFace& face);
    // Each face with its control: KeypadFace to take the design, const KeypadFace to show.
    template <class Faces>
    std::vector<std::pair<decltype(&std::declval<Faces&>().Readout), ui::Control*>> facesOfControls(Faces& f);
    // The keypad as designed: each load starts the engine's face from it.
    KeypadFace designedFace;
    void takeDesign();
    bool showingEngine = false;  // a scroll bar set from its face raises no Change of its own
    std::optional<Heard> heard;  // as last told; none while the window opens
    // Applies what the engine has gathered (CalcState::applyEngineOutcome) and starts the solve
    // "=" waits for.
    void followEngine();
    // A handler of the window as one action on the engine: it gives the engine the window's
    // facts, and follows the engine when it ends; the outermost shows the engine when it ends,
    // whichever way it returns.
    int actionDepth = 0;
    struct EngineAction {
        explicit EngineAction(KavoCalc& k) : window(k)
        {
            ++window.actionDepth;
            window.engine.setWindowFacts(window.facts());
        }
        ~EngineAction()
        {
            window.followEngine();
            if (--window.actionDepth == 0)
                window.showEngine();
        }
        EngineAction(const EngineAction&) = delete;
        EngineAction& operator=(const EngineAction&) = delete;
        KavoCalc& window;
    };
};

}  // namespace calc
