// The platform's event rules, on a small window built for the purpose.
#include <gtest/gtest.h>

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
    std::function<void(int&, int)> onKeyDown;  // the window's KeyDown, as a test sets it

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
    // A disabled control keeps the focus until the user moves it.
    f.log.clear();
    f.optOther.onClick = [&] { f.optOther.setEnabled(false); };
    d.click(f.optOther);
    EXPECT_EQ(f.ActiveControl(), &f.optOther);
    EXPECT_EQ(f.log, Log{});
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
    HScrollBar scrRate{*this, "scrRate", {120, 600, 3000, 255}, onChange(&DesignForm::scrRate_Change)};
    OptionButton optEnd{*this, "optEnd", {120, 960, 1400, 255}, "End", onClick(&DesignForm::optEnd_Click)};
    TextBox txtAmount{*this, "txtAmount", {120, 120, 1800, 315}, "", onChange(&DesignForm::txtAmount_Change)};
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
