// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's event rules, on a small window built for the purpose.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_desktop.h"

using namespace ui;

namespace {

class EventForm : public Form {
public:
    explicit EventForm(Desktop& d) : Form(d, "frmEvents")
    {
        setClientSize(4800, 3000);
        txtAmount.onGotFocus = [this] { log.push_back("txtAmount_GotFocus"); };
        txtAmount.onLostFocus = [this] { log.push_back("txtAmount_LostFocus"); };
        txtAmount.onChange = [this] { log.push_back("txtAmount_Change"); };
        cmdCalc.onClick = [this] { log.push_back("cmdCalc_Click"); };
        cmdCalc.onGotFocus = [this] { log.push_back("cmdCalc_GotFocus"); };
        scrRate.setMin(1500);
        scrRate.setMax(0);  // backwards, as the rate sliders run
        scrRate.setValue(1000);
        scrRate.onChange = [this] { log.push_back("scrRate_Change " + std::to_string(scrRate.Value())); };
        optEnd.onClick = [this] { log.push_back("optEnd_Click"); };
        optBegin.onClick = [this] { log.push_back("optBegin_Click"); };
        optOther.onClick = [this] { log.push_back("optOther_Click"); };
        for (int i = 0; i < 3; ++i) {
            auto& b = Number.add(*this, "Number", Rect{240 + 500 * i, 2000, 480, 400}, std::to_string(i), i);
            b.onClick = [this, i] { Number_Click(i); };
        }
        tmrShow.onTimer = [this] { ++ticks; };
    }

    void Form_Load() override
    {
        ++loads;
        txtAmount.setText("0");
        log.clear();
    }
    void Form_KeyPress(int& keyAscii) override
    {
        log.push_back("Form_KeyPress " + std::to_string(keyAscii));
        if (keyAscii == 'x')
            keyAscii = 0;
        if (keyAscii == 'a')
            keyAscii = 'A';
    }
    void Form_KeyDown(int& keyCode, int shift) override
    {
        if (onKeyDown)
            onKeyDown(keyCode, shift);
    }
    void Number_Click(int index) { log.push_back("Number_Click " + std::to_string(index)); }
    Control* escapeKey() override { return escapeTo; }
    std::function<void(int&, int)> onKeyDown;  // the window's KeyDown, as a test sets it
    Control* escapeTo = nullptr;               // the key Escape presses first, as a test sets it

    TextBox txtAmount{*this, "txtAmount", {120, 120, 1800, 315}};
    Button cmdCalc{*this, "cmdCalc", {2040, 120, 1200, 375}, "Calculate"};
    HScrollBar scrRate{*this, "scrRate", {120, 600, 3000, 255}};
    Frame Frame1{*this, "Frame1", {120, 960, 3000, 900}, "Payment"};
    OptionButton optEnd{Frame1, "optEnd", {120, 240, 1400, 255}, "End"};
    OptionButton optBegin{Frame1, "optBegin", {1560, 240, 1400, 255}, "Begin"};
    OptionButton optOther{*this, "optOther", {3300, 960, 1400, 255}, "Other"};
    ControlArray<Button> Number;
    Timer tmrShow{*this, "tmrShow", 2000};

    std::vector<std::string> log;
    int loads = 0;
    int ticks = 0;
    std::string kept;  // a form-level field
};

using Log = std::vector<std::string>;

// Opens the window; what its opening logged (the first control's GotFocus) is cleared.
EventForm& openEvents(testsupport::TestDesktop& d)
{
    auto& f = d.open<EventForm>("frmEvents");
    f.log.clear();
    return f;
}

}  // namespace

TEST(EventRules, OpeningAWindowFocusesItsFirstControlInTabOrder)
{
    testsupport::TestDesktop d;
    auto& f = d.open<EventForm>("frmEvents");
    EXPECT_EQ(f.log, (Log{"txtAmount_GotFocus"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
    d.closeBox(f);
    f.log.clear();
    d.desktop.show("frmEvents");  // every opening does it again
    EXPECT_EQ(f.log, (Log{"txtAmount_GotFocus"}));
    d.desktop.show("frmEvents");  // only brought to the front: the focus stays
    f.cmdCalc.SetFocus();
    d.desktop.show("frmEvents");
    EXPECT_EQ(f.ActiveControl(), &f.cmdCalc);
}

TEST(EventRules, ATextBoxLosesTheFocusBeforeTheClickedButtonsClick)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    d.type(f.txtAmount, "12");
    d.click(f.cmdCalc);
    EXPECT_EQ(f.log, (Log{"txtAmount_Change", "txtAmount_LostFocus", "cmdCalc_GotFocus", "cmdCalc_Click"}));
}

TEST(EventRules, ALostFocusHandlerThatDisablesTheButtonStopsItsClick)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.txtAmount.onLostFocus = [&] { f.cmdCalc.setEnabled(false); };
    d.click(f.cmdCalc);  // the box has had the focus since the window opened
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.ActiveControl(), nullptr);
}

TEST(EventRules, ALostFocusHandlerThatTakesTheFocusBackLeavesTheTargetUntouched)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.scrRate.onGotFocus = [&] { f.log.push_back("scrRate_GotFocus"); };
    f.scrRate.onLostFocus = [&] { f.log.push_back("scrRate_LostFocus"); };
    f.txtAmount.onLostFocus = [&] {
        f.log.push_back("txtAmount_LostFocus");
        f.txtAmount.SetFocus();  // a refused input keeps the focus
    };
    d.focus(f.scrRate);
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "txtAmount_GotFocus"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtAmount);

    // The next moves are the usual ones.
    f.txtAmount.onLostFocus = [&] { f.log.push_back("txtAmount_LostFocus"); };
    f.log.clear();
    d.focus(f.scrRate);
    d.focus(f.cmdCalc);
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "scrRate_GotFocus", "scrRate_LostFocus", "cmdCalc_GotFocus"}));
}

TEST(EventRules, WhenALostFocusRefusesAndTakesTheFocusBackTheActionThatCausedItDoesNothing)
{
    struct Case {
        const char* action;
        std::function<void(testsupport::TestDesktop&, EventForm&)> act;
    };
    const Case cases[] = {
        {"click a button", [](auto& d, auto& f) { d.click(f.cmdCalc); }},
        {"click a button of an array", [](auto& d, auto& f) { d.click(f.Number[1]); }},
        {"click an option", [](auto& d, auto& f) { d.click(f.optBegin); }},
        {"move a scroll bar", [](auto& d, auto& f) { d.scroll(f.scrRate, 700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        testsupport::TestDesktop d;
        auto& f = openEvents(d);
        f.txtAmount.onLostFocus = [&] {
            f.log.push_back("txtAmount_LostFocus");
            if (f.txtAmount.Text() == "0.5") {
                f.MsgBox(" Sorry!  No Decimal Fraction. ", MsgIcon::Exclamation, "Vantorel");
                f.txtAmount.setText("");
                f.txtAmount.SetFocus();
            }
        };
        d.type(f.txtAmount, "0.5");
        f.log.clear();
        c.act(d, f);
        EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "txtAmount_Change", "txtAmount_GotFocus"}));
        EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
        EXPECT_EQ(f.scrRate.Value(), 1000);
        EXPECT_FALSE(f.optBegin.Value());
        EXPECT_EQ(d.messages().size(), 1u);
        // Once the box holds what it accepts, the same action acts.
        f.log.clear();
        c.act(d, f);
        ASSERT_FALSE(f.log.empty());
        EXPECT_EQ(f.log.front(), "txtAmount_LostFocus");
        EXPECT_NE(f.ActiveControl(), &f.txtAmount);
        EXPECT_EQ(d.messages().size(), 1u);
    }
}

TEST(EventRules, AKeyTheWindowsKeyDownEatsOrAnswersBySettingTheFocusGoesNoFurther)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.KeyPreview = true;
    f.onKeyDown = [&](int& key, int) {
        f.log.push_back("Form_KeyDown " + std::to_string(key));
        if (key == keys::Down)
            f.cmdCalc.SetFocus();  // whether the focus moves or is already there
        else if (key == keys::Delete)
            key = 0;
    };
    f.cmdCalc.onKeyDown = [&](int& key, int) { f.log.push_back("cmdCalc_KeyDown " + std::to_string(key)); };
    struct Case {
        int key;
        int left;  // what is left for the toolkit
        Log log;
    };
    const Case cases[] = {
        {keys::Down, 0, {"Form_KeyDown 40", "txtAmount_LostFocus", "cmdCalc_GotFocus"}},
        {keys::Down, 0, {"Form_KeyDown 40"}},  // already there: still answered
        {keys::Delete, 0, {"Form_KeyDown 46"}},
        {keys::Up, keys::Up, {"Form_KeyDown 38", "cmdCalc_KeyDown 38"}},  // not its key: passed on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        f.log.clear();
        EXPECT_EQ(input::keyDown(f, c.key), c.left);
        EXPECT_EQ(f.log, c.log);
        EXPECT_EQ(f.ActiveControl(), &f.cmdCalc);
    }
}

TEST(EventRules, AWindowThatHidesTheFocusedControlGivesTheFocusToTheNextInTabOrderEveryTime)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.optOther.onGotFocus = [&] { f.log.push_back("optOther_GotFocus"); };
    // A button that hides its own page, as a window's "Return" does.
    f.Number[2].onClick = [&] {
        f.log.push_back("Number_Click 2");
        f.Number[2].setVisible(false);
    };
    // An option that hides the frame it lies in.
    f.optBegin.onClick = [&] {
        f.log.push_back("optBegin_Click");
        f.Frame1.setVisible(false);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.Number[2].setVisible(true);
        f.Frame1.setVisible(true);
        f.optBegin.setValue(false);
        d.focus(f.txtAmount);
        f.log.clear();
        d.click(f.Number[2]);  // the last in tab order: the first takes the focus
        EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "Number_Click 2", "txtAmount_GotFocus"}));
        EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
        f.log.clear();
        d.click(f.optBegin);
        EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "optBegin_Click", "optOther_GotFocus"}));
        EXPECT_EQ(f.ActiveControl(), &f.optOther);
    }
    // A disabled control passes the focus on as well, to the nearest in tab order: the option
    // before it lies in the hidden frame, so the key after it.
    f.log.clear();
    f.optOther.onClick = [&] { f.optOther.setEnabled(false); };
    d.click(f.optOther);
    EXPECT_EQ(f.ActiveControl(), &f.Number[0]);
    EXPECT_EQ(f.log, Log{});
}

// Enter or Space on a focused button keeps the focus there, though the window's handler moves
// it, as it does after a click; Enter in a box goes where the handler sends it.
TEST(EventRules, AKeyPressedOnAButtonKeepsTheFocusWhereAClickLetsTheWindowMoveIt)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.Number[1].onGotFocus = [&] { f.log.push_back("Number_GotFocus 1"); };
    f.cmdCalc.onClick = [&] {
        f.log.push_back("cmdCalc_Click");
        f.Number[1].SetFocus();
    };
    for (int key : {keys::Space, keys::Return}) {
        SCOPED_TRACE(key);
        d.focus(f.cmdCalc);
        f.log.clear();
        EXPECT_EQ(input::keyPress(f, key), 0);
        EXPECT_EQ(f.log, Log{"cmdCalc_Click"});
        EXPECT_EQ(f.ActiveControl(), &f.cmdCalc);
    }
    f.log.clear();
    d.click(f.cmdCalc);
    EXPECT_EQ(f.log, (Log{"cmdCalc_Click", "Number_GotFocus 1"}));
    EXPECT_EQ(f.ActiveControl(), &f.Number[1]);
    f.txtAmount.onKeyPress = [&](int& k) {
        if (k == keys::Return)
            f.Number[1].SetFocus();
    };
    d.focus(f.txtAmount);
    f.log.clear();
    input::keyPress(f, keys::Return);
    EXPECT_EQ(f.ActiveControl(), &f.Number[1]);
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "Number_GotFocus 1"}));
}

// From a control the user can no longer work the focus goes to the nearest tab stop in view
// that throws no work away: from a hidden one the next, as Tab goes; from a disabled one,
// which stays in its place, the one before it first. Tab order: txtAmount, cmdCalc, scrRate,
// the options, Number 0, 1, 2.
TEST(EventRules, TheFocusLeavesAnUnavailableControlForTheNearestThatThrowsNothingAway)
{
    struct Case {
        const char* name;
        bool byKey;        // Space on the key, else a click
        bool hides;        // the key hides itself, else it disables itself
        int destructive;   // the Number key that clears or exits, -1 none
        std::string expected;
    };
    const Case cases[] = {
        {"disabled by a key: the one before", true, false, -1, "Number 0"},
        {"disabled by a click: the one before", false, false, -1, "Number 0"},
        {"disabled, the one before clears: the one after", true, false, 0, "Number 2"},
        {"hidden by a key: the next", true, true, -1, "Number 2"},
        {"hidden by a click: the next", false, true, -1, "Number 2"},
        {"hidden, the next exits: round to the first", true, true, 2, "txtAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDesktop d;
        auto& f = openEvents(d);
        if (c.destructive >= 0)
            f.Number[static_cast<size_t>(c.destructive)].setDestructive(true);
        f.Number[1].onClick = [&] {
            if (c.hides)
                f.Number[1].setVisible(false);
            else
                f.Number[1].setEnabled(false);
        };
        d.focus(f.Number[1]);
        if (c.byKey)
            input::keyPress(f, keys::Space);
        else
            d.click(f.Number[1]);
        const Control* now = f.ActiveControl();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->index() >= 0 ? now->name().substr(0, 6) + " " + std::to_string(now->index()) : now->name(),
                  c.expected);
    }
}

TEST(EventRules, SettingAScrollBarRaisesChangeOnlyWhenTheValueChanges)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.scrRate.setValue(1000);   // unchanged
    f.scrRate.setValue(1200);
    f.scrRate.setValue(9999);   // beyond the range: held at its end
    f.scrRate.setValue(-5);
    d.scroll(f.scrRate, 700);
    // The user's move takes the focus from the box first.
    EXPECT_EQ(f.log, (Log{"scrRate_Change 1200", "scrRate_Change 1500", "scrRate_Change 0", "txtAmount_LostFocus",
                          "scrRate_Change 700"}));
    // Narrowing the range moves a value outside it, with Change.
    f.log.clear();
    f.scrRate.setMin(500);
    EXPECT_EQ(f.scrRate.Value(), 500);
    EXPECT_EQ(f.log, (Log{"scrRate_Change 500"}));
}

TEST(EventRules, SettingAnOptionButtonRaisesItsClickAndClearsItsGroupOnly)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.optOther.setValue(true);
    f.optEnd.setValue(true);
    f.optEnd.setValue(true);  // already set: no second Click from code
    d.click(f.optBegin);
    d.click(f.optBegin);      // a user's click on the chosen option still clicks
    EXPECT_EQ(f.log, (Log{"optOther_Click", "optEnd_Click", "txtAmount_LostFocus", "optBegin_Click", "optBegin_Click"}));
    EXPECT_FALSE(f.optEnd.Value());
    EXPECT_TRUE(f.optBegin.Value());
    EXPECT_TRUE(f.optOther.Value());  // another container, another group
}

TEST(EventRules, TheWindowSeesEachKeyBeforeTheFocusedControl)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.KeyPreview = true;
    f.txtAmount.setText("");
    d.focus(f.txtAmount);
    f.txtAmount.onKeyPress = [&](int& k) { f.log.push_back("txtAmount_KeyPress " + std::to_string(k)); };
    f.log.clear();
    d.keys(f, "1xa");
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 49", "txtAmount_KeyPress 49", "txtAmount_Change", "Form_KeyPress 120",
                          "Form_KeyPress 97", "txtAmount_KeyPress 65", "txtAmount_Change"}));
    EXPECT_EQ(f.txtAmount.Text(), "1A");
    d.keyPress(f, keys::Backspace);
    EXPECT_EQ(f.txtAmount.Text(), "1");
}

TEST(EventRules, EnterAndSpacePressTheFocusedButtonAfterTheWindowSawThem)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.KeyPreview = true;
    d.focus(f.cmdCalc);
    f.log.clear();
    EXPECT_EQ(input::keyPress(f, keys::Return), 0);  // nothing left for the toolkit
    EXPECT_EQ(input::keyPress(f, keys::Space), 0);
    d.keyPress(f, 'q');
    d.keyPress(f, keys::Escape);
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 13", "cmdCalc_Click", "Form_KeyPress 32", "cmdCalc_Click", "Form_KeyPress 113",
                          "Form_KeyPress 27"}));
    // Not on a disabled button, and a box takes the blank as text.
    f.cmdCalc.setEnabled(false);
    d.keyPress(f, keys::Return);
    f.txtAmount.setText("");
    d.focus(f.txtAmount);
    f.log.clear();
    d.keyPress(f, keys::Space);
    EXPECT_EQ(f.txtAmount.Text(), " ");
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 32", "txtAmount_Change"}));
}

TEST(EventRules, ADisabledOrHiddenControlGetsNoUserEventButCodeMayCallItsHandler)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.Number[1].setEnabled(false);
    f.Frame1.setVisible(false);
    d.click(f.Number[1]);
    d.click(f.optBegin);  // inside a hidden frame
    d.type(f.txtAmount, "5");
    f.log.clear();
    f.txtAmount.setEnabled(false);
    d.type(f.txtAmount, "6");
    EXPECT_EQ(f.txtAmount.Text(), "5");
    d.click(f.Number[0]);
    f.Number_Click(1);
    d.click(f.Number[2]);
    // The disabled box still held the focus: it loses it to the first button clicked.
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "Number_Click 0", "Number_Click 1", "Number_Click 2"}));
    EXPECT_FALSE(f.optBegin.Value());
}

TEST(Desktop, ShowCreatesOnceLoadsOnOpeningAndCloseRestoresDesignValues)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    EXPECT_EQ(f.loads, 1);
    f.cmdCalc.setCaption("Changed");
    f.scrRate.setValue(300);
    f.kept = "form-level";
    d.desktop.show("frmEvents");  // already open: only brought to the front
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.cmdCalc.Caption(), "Changed");

    d.closeBox(f);
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(d.desktop.running());
    auto& again = d.open<EventForm>("frmEvents");
    EXPECT_EQ(&again, &f);  // the same window object
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.cmdCalc.Caption(), "Calculate");
    EXPECT_EQ(f.scrRate.Value(), 1000);
    EXPECT_EQ(f.kept, "form-level");
    EXPECT_FALSE(d.desktop.show("frmNothing"));
}

namespace {

// Stands for a window whose load shows another one, as the calculator's shows the launcher.
class ShowsOnLoad : public Form {
public:
    explicit ShowsOnLoad(Desktop& d) : Form(d, "frmShowsOnLoad") {}
    void Form_Load() override { desktop().show("frmEvents"); }
};

}  // namespace

TEST(Desktop, AWindowShownAfterItsLoadIsInFrontOfTheWindowsItsLoadShowed)
{
    testsupport::TestDesktop d;
    d.desktop.registerForm("frmEvents", [](Desktop& desk) { return std::make_unique<EventForm>(desk); });
    auto& f = d.open<ShowsOnLoad>("frmShowsOnLoad");
    EXPECT_TRUE(d.desktop.existing("frmEvents")->Loaded());
    EXPECT_EQ(d.desktop.activeForm(), &f);
    d.desktop.show("frmEvents");
    f.Unload();
    d.desktop.show("frmShowsOnLoad");  // opened again while the other is open
    EXPECT_EQ(d.desktop.activeForm(), &f);
}

TEST(Desktop, TimersTickOnlyWhileEnabledAndTheirWindowIsOpen)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    d.tick(f.tmrShow, 3);
    f.tmrShow.setEnabled(false);
    d.tick(f.tmrShow);
    f.tmrShow.setEnabled(true);
    f.Unload();
    d.tick(f.tmrShow);
    EXPECT_EQ(f.ticks, 3);
}

namespace {

// A window with a timer that runs while its window is in view and one that only the active
// window needs.
class WatchedForm : public Form {
public:
    explicit WatchedForm(Desktop& d) : Form(d, "frmWatched")
    {
        tmrInView.onTimer = [this] { ++inViewTicks; };
        tmrActive.onTimer = [this] { ++activeTicks; };
        tmrActive.runOnlyWhileActive();
    }
    Timer tmrInView{*this, "tmrInView", 2000};
    Timer tmrActive{*this, "tmrActive", 25};
    int inViewTicks = 0, activeTicks = 0;
};

}  // namespace

// Where the window stands as the window layer reports it, and the ticks four seconds then bring.
TEST(Desktop, TimersRestWhileTheirWindowIsOutOfViewOrBehindWhenOnlyTheActiveOneNeedsThem)
{
    struct Row {
        const char* name;
        WindowView view;
        int inViewTicks, activeTicks;
    };
    const Row rows[] = {
        {"opened", WindowView::Active, 2, 160},
        {"behind another window", WindowView::Behind, 2, 0},
        {"minimised or covered", WindowView::OutOfView, 0, 0},
        {"active again", WindowView::Active, 2, 160},
        {"out of view from active", WindowView::OutOfView, 0, 0},
        {"in view again behind", WindowView::Behind, 2, 0},
    };
    testsupport::TestDesktop d;
    auto& f = d.open<WatchedForm>("frmWatched");
    for (const Row& row : rows) {
        if (row.view != f.View())
            input::windowView(f, row.view);
        const int inView = f.inViewTicks, active = f.activeTicks;
        EXPECT_EQ(d.elapse(f, 4000), row.inViewTicks + row.activeTicks) << row.name;
        EXPECT_EQ(f.inViewTicks - inView, row.inViewTicks) << row.name;
        EXPECT_EQ(f.activeTicks - active, row.activeTicks) << row.name;
    }
    // Shown by code, a window comes to the front: active again.
    d.desktop.show(f);
    EXPECT_EQ(f.View(), WindowView::Active);
    EXPECT_TRUE(f.tmrActive.running());
}

TEST(Form, OuterGeometryAddsTitleBarAndBorders)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    EXPECT_EQ(f.ScaleHeight(), 3000);
    EXPECT_EQ(f.Height(), 3000 + Form::titleBarTwips() + 2 * f.borderTwips());
    f.setHeight(6060);
    EXPECT_EQ(f.Height(), 6060);
    EXPECT_EQ(f.ScaleHeight(), 6060 - Form::titleBarTwips() - 2 * f.borderTwips());
    f.setHeight(10);  // smaller than its frame: no client area, never negative
    EXPECT_EQ(f.ScaleHeight(), 0);
}

TEST(Grid, CellsFormattingAndResizing)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    Grid g(f, "Table", {0, 0, 4000, 3000}, 3, 4);
    g.setRow(2);
    g.setCol(3);
    g.setText("x");
    g.setCellBackColor(0x80FFFF);
    g.setCellAlignment(Alignment::Right);
    EXPECT_EQ(g.TextMatrix(2, 3), "x");
    EXPECT_EQ(g.CellBackColor(), 0x80FFFFu);
    g.setRows(10);
    EXPECT_EQ(g.TextMatrix(2, 3), "x");
    g.setRows(2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(9, 9), "");     // outside: empty, no crash
    g.setTextMatrix(-1, 50, "ignored");
    g.setRows(5000000);                     // refused: beyond the cells a grid can hold
    EXPECT_EQ(g.Rows(), 2);
    std::vector<int> clicks;
    g.onClick = [&] { clicks.push_back(g.Row() * 10 + g.Col()); };
    d.clickCell(g, 1, 2);
    d.clickCell(g, 7, 0);                   // no such cell
    EXPECT_EQ(clicks, (std::vector<int>{12}));
}

namespace {

// A window whose design values are set after its handlers are attached, as a window that
// attaches them on the declarations does.
class DesignForm : public Form {
public:
    explicit DesignForm(Desktop& d) : Form(d, "frmDesign")
    {
        scrRate.setMax(100);
        scrRate.setValue(40);
        optEnd.setValue(true);
        txtAmount.setText("12");
    }
    void Form_Load() override { log.push_back("Form_Load"); }
    void scrRate_Change() { log.push_back("scrRate_Change"); }
    void optEnd_Click() { log.push_back("optEnd_Click"); }
    void txtAmount_Change() { log.push_back("txtAmount_Change"); }

    std::vector<std::string> log;
    HScrollBar scrRate{*this, "scrRate", {120, 600, 3000, 255}, onChange(*this, &DesignForm::scrRate_Change)};
    OptionButton optEnd{*this, "optEnd", {120, 960, 1400, 255}, "End", onClick(*this, &DesignForm::optEnd_Click)};
    TextBox txtAmount{*this, "txtAmount", {120, 120, 1800, 315}, "", onChange(*this, &DesignForm::txtAmount_Change)};
};

}  // namespace

TEST(EventRules, DesignValuesRaiseNoEventsButLaterSetsDo)
{
    testsupport::TestDesktop d;
    auto& f = d.open<DesignForm>("frmDesign");
    EXPECT_EQ(f.scrRate.Value(), 40);
    EXPECT_TRUE(f.optEnd.Value());
    EXPECT_EQ(f.txtAmount.Text(), "12");
    f.scrRate.setValue(41);
    f.optEnd.setValue(false);
    f.optEnd.setValue(true);
    f.txtAmount.setText("13");
    EXPECT_EQ(f.log, (Log{"Form_Load", "scrRate_Change", "optEnd_Click", "txtAmount_Change"}));
    // Closed and opened again, the window is no longer at design: its Load's sets raise events.
    d.closeBox(f);
    f.scrRate.setValue(5);
    EXPECT_EQ(f.log.back(), "scrRate_Change");
}

// ---- the keyboard: Tab, boxes passed through, grids, pictures ----

namespace {

// Controls in and out of view, tab stops out of creation order, and a box whose GotFocus
// erases what the window shows.
class KeyboardForm : public Form {
public:
    explicit KeyboardForm(Desktop& d) : Form(d, "frmKeyboard")
    {
        setClientSize(6000, 4000);
        txtAmount.setErasesOnEntry(true);
        txtAmount.onGotFocus = [this] {
            log.push_back("txtAmount_GotFocus");
            txtAmount.setText("");
            lblResult.setCaption("");
        };
        txtAmount.onLostFocus = [this] {
            log.push_back("txtAmount_LostFocus");
            if (txtAmount.Text().empty())
                txtAmount.setText("0");
        };
        txtAmount.onChange = [this] { log.push_back("txtAmount_Change " + txtAmount.Text()); };
        txtPlain.onGotFocus = [this] { log.push_back("txtPlain_GotFocus"); };
        txtPlain.onLostFocus = [this] { log.push_back("txtPlain_LostFocus"); };
        Table.onClick = [this] { log.push_back("Table_Click " + std::to_string(Table.Row()) + "," + std::to_string(Table.Col())); };
        imgIcon.onClick = [this] { log.push_back("imgIcon_Click"); };
        oleHelp.onClick = [this] { log.push_back("oleHelp_Click"); };
        cmdOk.onClick = [this] { log.push_back("cmdOk_Click"); };
        lblCover.setBackColor(colors::White);
        lblClear.setTransparent(true);
        int tab = 0;
        for (Control* c : std::initializer_list<Control*>{&cmdOk, &txtAmount, &cmdHidden, &cmdOff, &cmdNoStop,
                                                          &txtPlain, &cmdBeyondWindow, &cmdInFrame, &cmdBeyondFrame,
                                                          &cmdUnderLabel, &cmdUnderTwo, &cmdHalfCovered,
                                                          &cmdUnderClearLabel, &Table, &imgIcon, &imgStill, &oleHelp})
            c->setTabIndex(tab++);
        cmdHidden.setVisible(false);
        cmdOff.setEnabled(false);
        cmdNoStop.setTabStop(false);
        imgIcon.setTabStop(true);
        imgStill.setTabStop(true);  // no Click: it takes no focus
    }

    // Created in tab order's reverse where it matters: creation order is no tab order.
    Grid Table{*this, "Table", {3000, 2400, 2400, 1200}, 4, 3};
    TextBox txtPlain{*this, "txtPlain", {120, 1000, 1200, 315}};
    TextBox txtAmount{*this, "txtAmount", {120, 500, 1800, 315}, "1,000."};
    Label lblResult{*this, "lblResult", {2040, 500, 1200, 315}, "30.48"};
    Button cmdOk{*this, "cmdOk", {120, 120, 900, 315}, "OK"};
    Button cmdHidden{*this, "cmdHidden", {1200, 120, 900, 315}, "Hidden"};
    Button cmdOff{*this, "cmdOff", {2200, 120, 900, 315}, "Off"};
    Button cmdNoStop{*this, "cmdNoStop", {3200, 120, 900, 315}, "No stop"};
    Button cmdBeyondWindow{*this, "cmdBeyondWindow", {6000, 120, 900, 315}, "Beyond"};
    Frame Frame1{*this, "Frame1", {120, 1500, 2000, 600}, "Frame"};
    Button cmdInFrame{Frame1, "cmdInFrame", {1500, 120, 900, 315}, "Half in"};  // its right part is cut
    Button cmdBeyondFrame{Frame1, "cmdBeyondFrame", {2100, 120, 900, 315}, "Cut off"};
    Button cmdUnderLabel{*this, "cmdUnderLabel", {120, 2400, 900, 315}, "Under"};
    Button cmdUnderTwo{*this, "cmdUnderTwo", {1200, 2400, 900, 315}, "Under two"};
    Button cmdHalfCovered{*this, "cmdHalfCovered", {120, 3000, 900, 315}, "Half"};
    Button cmdUnderClearLabel{*this, "cmdUnderClearLabel", {1200, 3000, 900, 315}, "Shows"};
    Label lblCover{*this, "lblCover", {100, 2300, 1000, 600}, ""};
    Label lblLeftHalf{*this, "lblLeftHalf", {1100, 2300, 500, 600}, ""};
    Label lblRightHalf{*this, "lblRightHalf", {1600, 2300, 600, 600}, ""};
    Label lblHalf{*this, "lblHalf", {100, 3000, 500, 400}, ""};
    Label lblClear{*this, "lblClear", {1100, 2950, 1100, 400}, ""};
    Image imgIcon{*this, "imgIcon", {120, 3500, 400, 400}, "pic:icon"};
    Image imgStill{*this, "imgStill", {600, 3500, 400, 400}, "pic:still"};
    Ole oleHelp{*this, "oleHelp", {1200, 3500, 900, 400}, "help.html"};

    std::vector<std::string> log;
};

KeyboardForm& openKeyboard(testsupport::TestDesktop& d)
{
    auto& f = d.open<KeyboardForm>("frmKeyboard");
    f.log.clear();
    return f;
}

std::vector<std::string> tabWalk(Form& f, bool backwards, size_t presses)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < presses; ++i) {
        ui::input::tab(f, backwards);
        out.push_back(f.ActiveControl() ? f.ActiveControl()->name() : "(none)");
    }
    return out;
}

}  // namespace

TEST(TabRules, TabVisitsTheControlsInViewInTabOrderAndShiftTabGoesBack)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    EXPECT_EQ(f.ActiveControl(), &f.cmdOk);  // the first tab stop, whatever was created first
    // Not reached: hidden, disabled, no tab stop, beyond the window, beyond its frame, wholly
    // behind an opaque label or behind two, and a picture that takes no click. Reached: a control
    // cut by its frame, one half covered, one behind a transparent label, the grid, the picture
    // that takes a click and the packaged document.
    const std::vector<std::string> round{"txtAmount", "txtPlain", "cmdInFrame", "cmdHalfCovered",
                                         "cmdUnderClearLabel", "Table", "imgIcon", "oleHelp", "cmdOk"};
    EXPECT_EQ(tabWalk(f, false, round.size()), round);
    std::vector<std::string> back(round.rbegin() + 1, round.rend());
    back.push_back("cmdOk");
    EXPECT_EQ(tabWalk(f, true, back.size()), back);
    // What comes into view joins the round; what leaves it drops out.
    f.lblCover.setVisible(false);
    f.cmdHalfCovered.setLeft(6000);
    f.cmdOk.SetFocus();
    EXPECT_EQ(tabWalk(f, false, 4), (std::vector<std::string>{"txtAmount", "txtPlain", "cmdInFrame", "cmdUnderLabel"}));
    EXPECT_EQ(tabWalk(f, false, 2), (std::vector<std::string>{"cmdUnderClearLabel", "Table"}));
}

TEST(TabRules, TabOnlyPassesThroughABoxWhoseEntryErasesAndTypingEntersIt)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    ui::input::tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
    EXPECT_EQ(f.passingThrough(), &f.txtAmount);
    EXPECT_EQ(f.txtAmount.SelStart, 0);  // typing replaces the whole text
    EXPECT_EQ(f.txtAmount.SelLength, 6);
    ui::input::tab(f);
    ui::input::tab(f, true);
    ui::input::tab(f, true);
    ui::input::tab(f);  // in again
    // Passing in and out raises nothing and changes nothing shown.
    EXPECT_EQ(f.log, (Log{"txtPlain_GotFocus", "txtPlain_LostFocus"}));
    EXPECT_EQ(f.txtAmount.Text(), "1,000.");
    EXPECT_EQ(f.lblResult.Caption(), "30.48");

    struct Case {
        const char* name;
        std::function<void()> edit;
        Log log;
        const char* text;
    };
    const Case cases[] = {
        {"a character", [&] { d.keyPress(f, '7'); },
         {"txtAmount_GotFocus", "txtAmount_Change ", "txtAmount_Change 7"}, "7"},
        {"Backspace", [&] { d.keyPress(f, keys::Backspace); },
         {"txtAmount_GotFocus", "txtAmount_Change "}, ""},
        {"a replaced text (paste, Delete)", [&] { d.type(f.txtAmount, "12"); },
         {"txtAmount_GotFocus", "txtAmount_Change ", "txtAmount_Change 12"}, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.txtAmount.setText("1,000.");
        f.lblResult.setCaption("30.48");
        f.cmdOk.SetFocus();
        ui::input::tab(f);
        // Enter, an arrow or a click on the box it has do not enter it.
        d.keyPress(f, keys::Return);
        d.keyDown(f, keys::Left);
        d.click(f.txtAmount);
        f.log.clear();
        c.edit();
        EXPECT_EQ(f.log, c.log);
        EXPECT_EQ(f.txtAmount.Text(), c.text);
        EXPECT_EQ(f.lblResult.Caption(), "");
        EXPECT_EQ(f.passingThrough(), nullptr);
        f.log.clear();
        ui::input::tab(f);  // entered, it is left as any box is
        EXPECT_EQ(f.log.front(), "txtAmount_LostFocus");
    }
    // A click or code gives the focus as always: GotFocus at once.
    f.log.clear();
    d.click(f.txtAmount);
    EXPECT_EQ(f.log, (Log{"txtPlain_LostFocus", "txtAmount_GotFocus", "txtAmount_Change "}));
    // Tab into a box whose entry erases nothing is entry as always.
    f.log.clear();
    ui::input::tab(f);
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus", "txtAmount_Change 0", "txtPlain_GotFocus"}));
}

// A box whose entry decides what the window offers (a chart's cell) is passed by as well, and
// every key that acts on it enters it: a character, Enter, an arrow.
TEST(TabRules, TabPassesByABoxWhoseEntryDecidesAndItsOwnKeysEnterIt)
{
    struct Case {
        const char* name;
        std::function<int(KeyboardForm&, testsupport::TestDesktop&)> key;
    };
    const Case cases[] = {
        {"a character", [](KeyboardForm& f, testsupport::TestDesktop&) { return ui::input::keyPress(f, '7'); }},
        {"Enter", [](KeyboardForm& f, testsupport::TestDesktop&) { return ui::input::keyPress(f, keys::Return); }},
        {"Down", [](KeyboardForm& f, testsupport::TestDesktop&) { return ui::input::keyDown(f, keys::Down); }},
        {"Left", [](KeyboardForm& f, testsupport::TestDesktop&) { return ui::input::keyDown(f, keys::Left); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDesktop d;
        auto& f = openKeyboard(d);
        f.txtPlain.setPassedByTab(true);
        f.txtAmount.setErasesOnEntry(false);
        f.txtAmount.SetFocus();
        f.log.clear();
        ui::input::tab(f);
        ASSERT_EQ(f.ActiveControl(), &f.txtPlain);
        EXPECT_EQ(f.passingThrough(), &f.txtPlain);
        EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "txtPlain_GotFocus"), 0);
        // Passing on raises nothing for the box passed by.
        ui::input::tab(f);
        ui::input::tab(f, true);
        f.log.clear();
        EXPECT_NE(c.key(f, d), 0);
        EXPECT_EQ(f.log, (Log{"txtPlain_GotFocus"}));
        EXPECT_EQ(f.passingThrough(), nullptr);
        f.log.clear();
        ui::input::tab(f);
        EXPECT_EQ(f.log.front(), "txtPlain_LostFocus");
    }
}

TEST(TabRules, AKeyTypedIntoABoxWhoseEntrySendsTheFocusAwayIsLost)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    f.txtAmount.onGotFocus = [&] { f.cmdOk.SetFocus(); };  // "no pair chosen: back to the grid"
    ui::input::tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.txtAmount);
    EXPECT_EQ(ui::input::keyPress(f, '5'), 0);
    EXPECT_EQ(f.ActiveControl(), &f.cmdOk);
    EXPECT_EQ(f.txtAmount.Text(), "1,000.");
    // Entered, the box had the focus: it loses it as after a click. The key pressed nothing.
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus"}));
    // Tab still passes the box on to the next control.
    ui::input::tab(f);
    ui::input::tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtPlain);
    // A box hidden while Tab had passed into it takes no key and runs no GotFocus; the focus
    // then passes on, as from any hidden control.
    ui::input::tab(f, true);
    ASSERT_EQ(f.passingThrough(), &f.txtAmount);
    f.txtAmount.onGotFocus = [&] { f.log.push_back("txtAmount_GotFocus"); };
    f.txtAmount.setVisible(false);
    f.log.clear();
    EXPECT_EQ(ui::input::keyPress(f, '5'), 0);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "txtAmount_GotFocus"), 0);
    EXPECT_NE(f.ActiveControl(), &f.txtAmount);
    EXPECT_EQ(f.txtAmount.Text(), "1,000.");
}

TEST(KeyRules, ArrowsHomeAndEndMoveAFocusedGridsCurrentCellWithinItsScrollingCells)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    f.Table.setFixedRows(1);
    f.Table.setFixedCols(1);
    d.clickCell(f.Table, 1, 1);
    struct Case {
        int key;
        int row, col;
    };
    // 4 rows and 3 columns, the first of each fixed.
    const Case cases[] = {{keys::Up, 1, 1},   {keys::Left, 1, 1}, {keys::Right, 1, 2}, {keys::Right, 1, 2},
                          {keys::Down, 2, 2}, {keys::Down, 3, 2}, {keys::Down, 3, 2},  {keys::Home, 3, 1},
                          {keys::End, 3, 2},  {keys::Up, 2, 2}};
    for (const Case& c : cases) {
        d.keyDown(f, c.key);
        EXPECT_EQ(f.Table.Row(), c.row) << c.key;
        EXPECT_EQ(f.Table.Col(), c.col) << c.key;
    }
    // A move is no click; the grid's own KeyDown may take the key first.
    EXPECT_EQ(f.log, (Log{"Table_Click 1,1"}));
    f.Table.onKeyDown = [](int& key, int) { key = 0; };
    d.keyDown(f, keys::Down);
    EXPECT_EQ(f.Table.Row(), 2);
    // Another control's arrows leave the grid alone.
    f.Table.onKeyDown = nullptr;
    f.cmdOk.SetFocus();
    d.keyDown(f, keys::Down);
    EXPECT_EQ(f.Table.Row(), 2);
}

TEST(KeyRules, EnterAndSpaceWorkAFocusedGridPictureOrDocumentAsAClick)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    struct Case {
        Control& control;
        const char* clicked;
    };
    d.clickCell(f.Table, 2, 1);
    const Case cases[] = {{f.Table, "Table_Click 2,1"}, {f.imgIcon, "imgIcon_Click"}, {f.oleHelp, "oleHelp_Click"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ui::input::focus(c.control)) << c.control.name();
        for (int key : {int(keys::Return), int(keys::Space)}) {
            f.log.clear();
            EXPECT_EQ(ui::input::keyPress(f, key), 0);
            EXPECT_EQ(f.log, (Log{c.clicked})) << c.control.name() << " " << key;
        }
    }
    // A picture that takes no click takes no focus either.
    EXPECT_FALSE(ui::input::focus(f.imgStill));
}

// Escape presses the window's Cancel button wherever the focus is, without moving it; a
// window without one closes on Escape only when it says so. The window's KeyPress sees the
// key first.
TEST(KeyRules, EscapePressesTheCancelButtonOrClosesAWindowThatClosesOnEscape)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.KeyPreview = true;
    d.focus(f.txtAmount);
    f.log.clear();
    EXPECT_NE(input::keyPress(f, keys::Escape), 0);  // no Cancel button: left to the toolkit
    EXPECT_TRUE(f.Loaded());

    f.cmdCalc.setCancel(true);
    f.log.clear();
    EXPECT_EQ(input::keyPress(f, keys::Escape), 0);
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 27", "cmdCalc_Click"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
    // Not while it is disabled or hidden.
    for (bool hidden : {false, true}) {
        f.cmdCalc.setEnabled(hidden);
        f.cmdCalc.setVisible(!hidden);
        f.log.clear();
        d.keyPress(f, keys::Escape);
        EXPECT_EQ(f.log, (Log{"Form_KeyPress 27"})) << hidden;
    }
    f.cmdCalc.setVisible(true);
    // A window without a Cancel button that closes on Escape closes as by its close box.
    f.cmdCalc.setCancel(false);
    f.CloseOnEscape = true;
    f.log.clear();
    EXPECT_EQ(input::keyPress(f, keys::Escape), 0);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 27"}));
    // With a Cancel button again, the button takes the key before the focused control does.
    d.desktop.show("frmEvents");
    ASSERT_TRUE(f.Loaded());
    f.cmdCalc.setCancel(true);
    d.focus(f.txtAmount);
    f.txtAmount.onKeyPress = [&](int&) { f.log.push_back("txtAmount_KeyPress"); };
    f.log.clear();
    d.keyPress(f, keys::Escape);
    EXPECT_EQ(f.log, (Log{"Form_KeyPress 27", "cmdCalc_Click"}));
    EXPECT_TRUE(f.Loaded());
}

// Escape never closes away what the user typed without asking, by the Cancel button or on a
// window that closes on Escape: the question's default keeps the window, No keeps it with the
// text, Yes closes. Nothing typed since the window opened: it closes at once.
TEST(KeyRules, EscapeAsksBeforeAClosePassesOverTypedWork)
{
    enum class How { Keys, Type };
    for (const bool byCancel : {true, false})
        for (const How how : {How::Keys, How::Type}) {
            SCOPED_TRACE(std::string(byCancel ? "Cancel button" : "closes on Escape") + (how == How::Keys ? ", keys" : ", type"));
            testsupport::TestDesktop d;
            auto& f = openEvents(d);
            f.cmdCalc.onClick = [&f] {
                f.log.push_back("cmdCalc_Click");
                f.Unload();
            };
            f.cmdCalc.setCancel(byCancel);
            f.CloseOnEscape = !byCancel;
            d.keyPress(f, keys::Escape);
            EXPECT_FALSE(f.Loaded());
            EXPECT_TRUE(d.messages().empty());
            // Opened again (a close gives the button its design back), and typed into.
            const auto reopen = [&] {
                d.desktop.show("frmEvents");
                f.cmdCalc.setCancel(byCancel);
            };
            reopen();
            d.focus(f.txtAmount);
            if (how == How::Keys)
                d.keys(f, "12");
            else
                input::type(f.txtAmount, "12");
            const std::string typed = f.txtAmount.Text();
            d.dialogs.answers.push_back(MsgResult::No);
            EXPECT_EQ(input::keyPress(f, keys::Escape), 0);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(d.messages()[0].defaultAnswer, MsgResult::No);
            EXPECT_TRUE(f.Loaded());
            EXPECT_EQ(f.txtAmount.Text(), typed);
            EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
            d.dialogs.answers.push_back(MsgResult::Yes);
            f.log.clear();
            d.keyPress(f, keys::Escape);
            EXPECT_EQ(d.messages().size(), 2u);
            EXPECT_FALSE(f.Loaded());
            EXPECT_EQ(f.log, byCancel ? Log{"cmdCalc_Click"} : Log{});
            reopen();
            d.keyPress(f, keys::Escape);
            EXPECT_FALSE(f.Loaded());
            EXPECT_EQ(d.messages().size(), 2u);
        }
}

// The key a window gives Escape in its present state (a page's way back) is pressed first, as
// its click would, with no question and no close; while it is unavailable Escape does nothing.
TEST(KeyRules, EscapePressesTheWindowsOwnKeyFirst)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    f.CloseOnEscape = true;
    f.escapeTo = &f.Number[1];
    d.focus(f.txtAmount);
    d.keys(f, "5");
    f.log.clear();
    EXPECT_EQ(input::keyPress(f, keys::Escape), 0);
    EXPECT_EQ(f.log, (Log{"Number_Click 1"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtAmount);
    f.Number[1].setEnabled(false);
    f.log.clear();
    EXPECT_EQ(input::keyPress(f, keys::Escape), 0);
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(d.messages().empty());
}

// Arrows in an option group choose, as in a radio group: the next option of the same
// container in tab order (the first after the last), or the one before for Up and Left,
// takes the focus and is chosen, its Click running as a click's would. One the user cannot
// reach is passed over; an option alone in its container stays; other keys go on.
TEST(KeyRules, ArrowsInAnOptionGroupChooseAsAClickDoes)
{
    testsupport::TestDesktop d;
    auto& f = openEvents(d);
    d.click(f.optEnd);
    const struct {
        int key;
        OptionButton* chosen;
        Log log;
    } steps[] = {
        {keys::Right, &f.optBegin, {"optBegin_Click"}},
        {keys::Down, &f.optEnd, {"optEnd_Click"}},  // round to the first
        {keys::Up, &f.optBegin, {"optBegin_Click"}},
        {keys::Left, &f.optEnd, {"optEnd_Click"}},
    };
    for (const auto& s : steps) {
        f.log.clear();
        EXPECT_EQ(input::keyDown(f, s.key), 0) << s.key;
        EXPECT_EQ(f.log, s.log) << s.key;
        EXPECT_TRUE(s.chosen->Value()) << s.key;
        EXPECT_EQ(f.ActiveControl(), s.chosen) << s.key;
        EXPECT_EQ(f.optEnd.Value() + f.optBegin.Value(), 1) << s.key;
        EXPECT_FALSE(f.optOther.Value()) << s.key;
    }
    // The window's KeyDown, which sees other keys first, does not see the group's arrows.
    f.KeyPreview = true;
    f.onKeyDown = [&f](int& code, int) { f.log.push_back("Form_KeyDown " + std::to_string(code)); };
    f.log.clear();
    EXPECT_EQ(input::keyDown(f, keys::Right), 0);
    EXPECT_EQ(f.log, (Log{"optBegin_Click"}));
    EXPECT_EQ(input::keyDown(f, keys::Left), 0);
    f.log.clear();
    EXPECT_EQ(input::keyDown(f, keys::Home), keys::Home);
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 36"}));
    f.onKeyDown = nullptr;
    f.optBegin.setEnabled(false);
    EXPECT_EQ(input::keyDown(f, keys::Down), 0);
    EXPECT_TRUE(f.optEnd.Value());
    EXPECT_EQ(f.ActiveControl(), &f.optEnd);
    d.click(f.optOther);
    f.log.clear();
    EXPECT_EQ(input::keyDown(f, keys::Down), 0);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.ActiveControl(), &f.optOther);
}

namespace {

// An option group and a group of mode keys (the angle unit's), whose Clicks send the focus on
// as a window sends it to its first box after a choice. Tab order: optC, optA, optB (reading
// order A, B, C), cmdDeg, cmdRad, cmdSwap, cmdLast.
class GroupForm : public Form {
public:
    explicit GroupForm(Desktop& d) : Form(d, "frmGroups")
    {
        setClientSize(6000, 3000);
        for (Control* c : std::initializer_list<Control*>{&optC, &optA, &optB, &cmdDeg, &cmdRad, &cmdSwap, &cmdLast})
            c->setTabIndex(tab++);
        for (OptionButton* o : {&optA, &optB, &optC})
            o->onClick = [this, o] {
                log.push_back(o->name() + "_Click");
                cmdLast.SetFocus();
            };
        for (Button* k : {&cmdDeg, &cmdRad}) {
            k->setCheckable(true);
            k->setOneOfGroup(true);
            k->onClick = [this, k] {
                log.push_back(k->name() + "_Click");
                cmdDeg.setChecked(k == &cmdDeg);
                cmdRad.setChecked(k == &cmdRad);
                cmdLast.SetFocus();
            };
        }
        cmdSwap.setCheckable(true);  // a mode key alone, no group's
        cmdDeg.setChecked(true);
        optB.setValue(true);
    }

    int tab = 0;
    Frame fraKind{*this, "fraKind", {120, 120, 2400, 1200}, "Kind"};
    OptionButton optA{fraKind, "optA", {120, 240, 1400, 255}, "A"};
    OptionButton optB{fraKind, "optB", {120, 540, 1400, 255}, "B"};
    OptionButton optC{fraKind, "optC", {120, 840, 1400, 255}, "C"};
    Frame fraUnit{*this, "fraUnit", {2640, 120, 1200, 1200}};
    Button cmdDeg{fraUnit, "cmdDeg", {0, 0, 870, 390}, "Deg"};
    Button cmdRad{fraUnit, "cmdRad", {0, 390, 870, 390}, "Rad"};
    Button cmdSwap{fraUnit, "cmdSwap", {0, 780, 870, 390}, "D<>R"};
    Button cmdLast{*this, "cmdLast", {4000, 2400, 1200, 375}, "Last"};
    std::vector<std::string> log;
};

}  // namespace

// An arrow chooses in the group as a click does, the Click running once, but the focus stays on
// the option chosen where the Click would send it on: the user goes on choosing. The arrows go
// round in the group's tab order, which a window gives as its options read, not by where they
// stand now. Keys that show one of a group's modes are such a group; a key of no group leaves
// its arrows to the window.
TEST(KeyRules, AnArrowChoosesAndTheFocusStaysInTheGroup)
{
    testsupport::TestDesktop d;
    auto& f = d.open<GroupForm>("frmGroups");
    ASSERT_EQ(f.ActiveControl(), &f.optB);  // the chosen option, though optC is first in tab order
    const struct {
        Control* from;
        int key;
        Control* chosen;
    } steps[] = {
        {&f.optB, keys::Down, &f.optC},  // round to the first in tab order, though it reads last
        {&f.optC, keys::Down, &f.optA},   {&f.optA, keys::Right, &f.optB}, {&f.optB, keys::Up, &f.optA},
        {&f.optA, keys::Left, &f.optC},   {&f.optC, keys::Up, &f.optB},    // round to the last
        {&f.cmdDeg, keys::Down, &f.cmdRad}, {&f.cmdRad, keys::Right, &f.cmdDeg}, {&f.cmdDeg, keys::Up, &f.cmdRad},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from->name() + " " + std::to_string(s.key));
        if (!s.from->hasFocus())
            d.focus(*s.from);
        f.log.clear();
        EXPECT_EQ(input::keyDown(f, s.key), 0);
        EXPECT_EQ(f.log, Log{s.chosen->name() + "_Click"});
        EXPECT_TRUE(chosenInGroup(*s.chosen));
        EXPECT_FALSE(chosenInGroup(*s.from));
        EXPECT_EQ(f.ActiveControl(), s.chosen);
    }
    // The mouse lets the Click send the focus on.
    d.click(f.optA);
    EXPECT_EQ(f.ActiveControl(), &f.cmdLast);
    d.focus(f.cmdSwap);
    f.log.clear();
    EXPECT_EQ(input::keyDown(f, keys::Down), keys::Down);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.ActiveControl(), &f.cmdSwap);
}

// Tab and Shift+Tab stop once at each group, at its chosen option (a group with none chosen at
// its first in tab order, whichever way Tab comes), and leave the group they are in, from any of
// its options. A control that becomes unavailable passes the focus to a group's chosen key too.
TEST(TabRules, AnOptionGroupIsOneTabStopEnteredAtItsChosenOption)
{
    testsupport::TestDesktop d;
    auto& f = d.open<GroupForm>("frmGroups");
    ASSERT_EQ(f.ActiveControl(), &f.optB);
    EXPECT_EQ(tabWalk(f, false, 4), (Log{"cmdDeg", "cmdSwap", "cmdLast", "optB"}));
    EXPECT_EQ(tabWalk(f, true, 4), (Log{"cmdLast", "cmdSwap", "cmdDeg", "optB"}));
    d.keyDown(f, keys::Down);  // optC chosen
    d.focus(f.cmdDeg);
    d.keyDown(f, keys::Down);  // Rad chosen
    ASSERT_TRUE(f.cmdRad.checked());
    EXPECT_EQ(tabWalk(f, true, 2), (Log{"optC", "cmdLast"}));
    EXPECT_EQ(tabWalk(f, false, 2), (Log{"optC", "cmdRad"}));
    // From an option not chosen, the group is left either way.
    f.optA.SetFocus();
    EXPECT_EQ(tabWalk(f, false, 1), Log{"cmdRad"});
    f.optA.SetFocus();
    EXPECT_EQ(tabWalk(f, true, 1), Log{"cmdLast"});
    // None chosen: the first in tab order, though A reads first.
    f.optC.setValue(false);
    EXPECT_EQ(tabWalk(f, false, 1), Log{"optC"});
    f.cmdRad.SetFocus();
    EXPECT_EQ(tabWalk(f, true, 1), Log{"optC"});
    // The chosen one disabled: the first where Tab may land.
    f.optA.setValue(true);
    f.optA.setEnabled(false);
    f.cmdLast.SetFocus();
    EXPECT_EQ(tabWalk(f, false, 2), (Log{"optC", "cmdRad"}));
    // Clicked, then disabled by the window, D<>R passes the focus back to the unit chosen, not
    // to the key just before it (the key after it throws work away).
    d.focus(f.cmdRad);
    d.keyDown(f, keys::Up);  // Deg chosen
    f.cmdLast.setDestructive(true);
    f.cmdSwap.onClick = [&f] { f.cmdSwap.setEnabled(false); };
    d.click(f.cmdSwap);
    EXPECT_EQ(f.ActiveControl(), &f.cmdDeg);
}

// The GotFocus of a box that Tab passed by learns that it runs on the user's first key there,
// so that a window that moves on from a box it enters leaves a box Tab put the focus in.
TEST(TabRules, ABoxEnteredAfterTabKnowsItCameByTab)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    std::vector<bool> byTab;
    f.txtPlain.setPassedByTab(true);
    f.txtPlain.onGotFocus = [&] { byTab.push_back(f.enteringFromTab(f.txtPlain)); };
    f.txtAmount.setErasesOnEntry(false);
    f.txtAmount.SetFocus();
    ui::input::tab(f);
    ASSERT_EQ(f.passingThrough(), &f.txtPlain);
    d.keyPress(f, '7');
    EXPECT_FALSE(f.enteringFromTab(f.txtPlain));  // only while its GotFocus runs
    f.cmdOk.SetFocus();
    d.click(f.txtPlain);
    EXPECT_EQ(byTab, (std::vector<bool>{true, false}));
}

// Tab into a box whose entry erases nothing selects its whole text: what is typed replaces it.
// A click leaves the caret where it was.
TEST(TabRules, TabSelectsTheWholeTextOfTheBoxItReaches)
{
    testsupport::TestDesktop d;
    auto& f = openKeyboard(d);
    f.txtPlain.setText("0");
    f.txtAmount.setErasesOnEntry(false);
    f.txtAmount.SetFocus();
    f.txtPlain.SelStart = 1;  // the caret after the zero, as a box left holds it
    f.txtPlain.SelLength = 0;
    ui::input::tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.txtPlain);
    EXPECT_EQ(f.txtPlain.SelStart, 0);
    EXPECT_EQ(f.txtPlain.SelLength, 1);
    d.keys(f, "-5");
    EXPECT_EQ(f.txtPlain.Text(), "-5");
    f.cmdOk.SetFocus();
    f.txtPlain.SelStart = 2;
    f.txtPlain.SelLength = 0;
    d.click(f.txtPlain);
    EXPECT_EQ(f.txtPlain.SelStart, 2);
    EXPECT_EQ(f.txtPlain.SelLength, 0);
}
