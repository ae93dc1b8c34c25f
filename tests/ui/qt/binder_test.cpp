// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The binder on real widgets under Qt's offscreen platform: a user's action on a widget
// reaches the model through the event rules, and what the model changes reaches the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "support/qt_window.h"
#include "support/seeds.h"
#include "support/test_desktop.h"
#include "support/uniform.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/services.h"

using namespace ui;
using testsupport::clickAt;
using testsupport::sendKey;
using testsupport::sendMouse;

namespace {

using Log = std::vector<std::string>;

// One window with many of the control kinds the binder has to map, wired so that a test can act on
// a widget and then read the outcome from the model. Some handlers change another control, which
// must then show in that control's widget; others append to the log, so that which events ran, and
// in what order, can be compared.
class BinderForm : public Form {
public:
    // The controls are members with initialisers, so they are built in the order of their
    // declaration before this body runs. That is why the body may configure them all, and why
    // fraPay has to be declared ahead of the two options that take it as their parent.
    explicit BinderForm(Desktop& d) : Form(d, "frmBinder")
    {
        // The double blank and the trailing one are deliberate: the window title is expected to
        // keep both.
        setCaption("Binder  test ");
        // In twips, 1440 to the inch: 5 by 3.75 inches, or 480 by 360 pixels at 96 dots per inch.
        setClientSize(7200, 5400);
        cmdGo.onClick = [this] { lblOut.setCaption("Clicked"); };
        // Assigns the caption the label already has, an event that runs code and yet changes
        // nothing.
        cmdSame.onClick = [this] { lblOut.setCaption(lblOut.Caption()); };
        cmdRate.onClick = [this] { vsbRate.setValue(3); };
        cmdFront.onClick = [this] { lblBack.ZOrder(0); };
        // Disabled but still given a handler, so that a click which wrongly got through would
        // leave an entry in the log.
        cmdOff.setEnabled(false);
        cmdOff.onClick = [this] { log.push_back("cmdOff_Click"); };
        txtIn.onChange = [this] { log.push_back("txtIn_Change " + txtIn.Text()); };
        // The key comes by reference and 0 means that it was eaten: an "x" adds nothing to the
        // text, and no txtIn_Change is logged for it.
        txtIn.onKeyPress = [](int& k) {
            if (k == 'x')
                k = 0;
        };
        lblOut.setBackColor(rgb(255, 0, 0));
        vsbRate.setMin(10);
        vsbRate.setMax(0);  // backwards: Min at the top
        vsbRate.setValue(10);
        // The blanks around the word matter: the tool tip is expected to keep them, while the
        // accessible name taken from it is expected without them.
        vsbRate.setToolTipText(" Rate ");
        // Hooked up after Min, Max and Value are set, so the log starts empty whatever those
        // assignments raise.
        vsbRate.onChange = [this] { log.push_back("vsbRate_Change " + std::to_string(vsbRate.Value())); };
        optEnd.setValue(true);
        // Column 0 alone gets a width of its own. The others keep the grid's default, which the
        // cell click test expects to be 960 twips.
        grdT.setColWidth(0, 600);
        grdT.setTextMatrix(0, 1, "Month");
        grdT.setTextMatrix(2, 1, "100");
        // Logs the current cell as the handler sees it, so an entry with the clicked cell's row
        // and column shows that the cell moved before the click ran.
        grdT.onClick = [this] { log.push_back("grdT_Click " + std::to_string(grdT.Row()) + "," + std::to_string(grdT.Col())); };
        // Members 0 and 1 stand side by side at 5880 and 6480 twips. Their widgets carry the index
        // in the object name, as in Digit_1.
        for (int i = 0; i < 2; ++i)
            Digit.add(*this, "Digit", Rect{5880 + 600 * i, 2400, 480, 375}, std::to_string(i), i);
        oleHelp.onClick = [this] { log.push_back("oleHelp_Click"); };
        // Left 0, top 100, right 100, bottom 0: y grows upwards, against the direction of pixels,
        // so a mix-up of the axes shows in the logged coordinates.
        picPlot.Scale(0, 100, 100, 0);
        // The coordinates are rounded to whole units, so that the grain of the pixels does not
        // reach the compared text.
        picPlot.onMouseDown = [this](int button, int, double x, double y) {
            log.push_back("picPlot_MouseDown " + std::to_string(button) + " " + std::to_string(std::lround(x)) + " " +
                          std::to_string(std::lround(y)));
        };
        tmrTick.onTimer = [this] { lblOut.setCaption("Tick"); };
    }

    // Logs Return alone, so that the ordinary characters typed into the box do not fill the log
    // when the form previews keys.
    void Form_KeyPress(int& keyAscii) override
    {
        if (keyAscii == keys::Return)
            log.push_back("Form_KeyPress 13");
    }
    // Eats Delete by setting the code to 0, as txtIn's key handler does with a character. It needs
    // eatDelete as well as KeyPreview, so one test can first let a Delete through and then stop
    // one.
    void Form_KeyDown(int& keyCode, int) override
    {
        if (keyCode == keys::Delete && eatDelete)
            keyCode = 0;
    }

    Label lblIn{*this, "lblIn", {120, 120, 1200, 285}, "Amount:"};
    TextBox txtIn{*this, "txtIn", {1440, 120, 1800, 315}};
    Button cmdGo{*this, "cmdGo", {3360, 120, 1200, 375}, "&Go"};
    Button cmdSame{*this, "cmdSame", {3360, 600, 1200, 375}, "Same"};
    Button cmdRate{*this, "cmdRate", {3360, 1080, 1200, 375}, "Rate"};
    Button cmdOff{*this, "cmdOff", {3360, 1560, 1200, 375}, "Off"};
    Button cmdFront{*this, "cmdFront", {3360, 2040, 1200, 375}, "Front"};
    Label lblOut{*this, "lblOut", {120, 600, 2400, 375}, "Ready"};
    VScrollBar vsbRate{*this, "vsbRate", {6600, 120, 255, 1800}};
    Frame fraPay{*this, "fraPay", {120, 1080, 3000, 900}, "Payment"};
    OptionButton optEnd{fraPay, "optEnd", {120, 300, 1200, 255}, "End"};
    OptionButton optBegin{fraPay, "optBegin", {1560, 300, 1200, 255}, "Begin"};
    Label lblSchedule{*this, "lblSchedule", {120, 2100, 1800, 255}, "Schedule"};
    Grid grdT{*this, "grdT", {120, 2400, 3900, 1200}, 4, 3};
    Label lblBack{*this, "lblBack", {4200, 3000, 900, 300}, "Back"};
    Label lblFront{*this, "lblFront", {4500, 3150, 900, 300}, "Front"};
    ControlArray<Button> Digit;
    Ole oleHelp{*this, "oleHelp", {5880, 3000, 1200, 375}, ":/help/launcher.html"};
    DrawingArea picPlot{*this, "picPlot", {120, 3720, 1500, 1500}};
    Timer tmrTick{*this, "tmrTick", 500};

    // Off at first, so that Delete edits the box until a test asks otherwise.
    bool eatDelete = false;
    // What the handlers recorded, oldest first. Tests compare the whole list, so an event that ran
    // twice or did not belong fails them as surely as a missing one.
    Log log;
};

// Closes itself and opens the next window from the same click.
class HandOverForm : public Form {
public:
    explicit HandOverForm(Desktop& d) : Form(d, "frmHandOver")
    {
        // The order is the point: when no other window is open, there is a moment between the two
        // calls with none at all, and the program must not quit over it. The handler still uses
        // this form after Unload, so the form object has to outlive its unloading.
        cmdNext.onClick = [this] {
            Unload();
            desktop().show("frmNext");
        };
    }
    Button cmdNext{*this, "cmdNext", {120, 120, 1200, 375}, "Next"};
};

// An empty window to hand over to. It is registered and shown under this same name, which has to
// match in all three places.
class NextForm : public Form {
public:
    explicit NextForm(Desktop& d) : Form(d, "frmNext") {}
};

// Borders as each kind shows them, on a white ground.
class BorderForm : public Form {
public:
    explicit BorderForm(Desktop& d) : Form(d, "frmBorders")
    {
        setClientSize(6000, 4200);
        setBackColor(rgb(255, 255, 255));
        // Green ground and blue caption are far apart, so a test can count the pixels that are not
        // green as border, shading or text, and the blue ones as caption.
        for (Frame* frame : {&fraFlat, &fraBoxed}) {
            frame->setBackColor(rgb(0, 160, 0));
            frame->setForeColor(rgb(0, 0, 255));
        }
        // The calls from here on set only what departs from a kind's default: frames, text boxes
        // and grids start with a border, labels and pictures without one. One of each pair is left
        // alone, so the default is tested too.
        fraFlat.setBorderStyle(0);
        txtFlat.setBorderStyle(0);
        // Several lines need another widget class, a QPlainTextEdit in place of a QLineEdit, whose
        // border is read in another way.
        txtNotes.setMultiLine(true);
        lblBoxed.setBorderStyle(1);
        imgBoxed.setBorderStyle(1);
        grdFlat.setBorderStyle(0);
    }

    Frame fraFlat{*this, "fraFlat", {120, 120, 2400, 1200}, "Flat"};
    Frame fraBoxed{*this, "fraBoxed", {2760, 120, 2400, 1200}, "Boxed"};
    TextBox txtFlat{*this, "txtFlat", {120, 1500, 1800, 315}, "flat"};
    TextBox txtBoxed{*this, "txtBoxed", {2040, 1500, 1800, 315}, "boxed"};
    TextBox txtNotes{*this, "txtNotes", {3960, 1500, 1800, 900}, "notes"};
    Label lblPlain{*this, "lblPlain", {120, 2000, 1800, 285}, "plain"};
    Label lblBoxed{*this, "lblBoxed", {2040, 2000, 1800, 285}, "boxed"};
    Image imgPlain{*this, "imgPlain", {120, 2500, 600, 600}};
    Image imgBoxed{*this, "imgBoxed", {840, 2500, 600, 600}};
    Grid grdFlat{*this, "grdFlat", {1560, 2500, 1200, 1200}};
    Grid grdBoxed{*this, "grdBoxed", {2880, 2500, 1200, 1200}};
};

// Horizontal lines in each border style on a white ground.
class LineForm : public Form {
public:
    explicit LineForm(Desktop& d) : Form(d, "frmLines")
    {
        setClientSize(4800, 2160);
        setBackColor(rgb(255, 255, 255));
        // The lines lie 360 twips apart, 24 pixels at 96 dots per inch, so a search two pixels
        // above and below one of them does not meet its neighbour.
        lineDash.setBorderStyle(lineStyle::Dash);
        lineDot.setBorderStyle(lineStyle::Dot);
        lineNone.setBorderStyle(lineStyle::Transparent);
        lineWide.setBorderStyle(lineStyle::Dash);
        lineWide.setBorderWidth(3);
    }

    LineShape lineSolid{*this, "lineSolid", 240, 240, 4560, 240};
    LineShape lineDash{*this, "lineDash", 240, 600, 4560, 600};
    LineShape lineDot{*this, "lineDot", 240, 960, 4560, 960};
    LineShape lineNone{*this, "lineNone", 240, 1320, 4560, 1320};
    LineShape lineWide{*this, "lineWide", 240, 1680, 4560, 1680};
};

// Hands the widget a focus event directly, so a test does not depend on the platform making the
// window active. sendEvent returns once the event is handled, which is why the event can live on
// the stack.
void sendFocus(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w, &in);
}

// Opens BinderForm on a desktop with a binder of its own for each test. Tests that change the
// model in code call sync() before they look at the widgets; those that act through a widget look
// at once, since the binder brings the widgets up to date as part of the event.
class BinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces quitting by a count, so that a test can close the last window and go on.
        binder.quit = [this] { ++quits; };
        f = &d.open<BinderForm>("frmBinder");
        // Brings the widgets in line with what the form's constructor set, before a test reads
        // them.
        binder.sync();
    }

    // Finds a widget of the form by its object name, at whatever depth, so the options inside the
    // frame are found too. The result is null when the window is gone, when no widget has the
    // name, or when the one that has it is of another class.
    template <class W>
    W* w(const char* name) const
    {
        QWidget* window = binder.window(*f);
        return window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    // The binder refers to the desktop and the pictures, so both are declared before it and are
    // destroyed after it.
    testsupport::TestDesktop d;
    qt::PictureRegistry pictures;
    qt::Binder binder{d.desktop, pictures};
    BinderForm* f = nullptr;
    // How often the binder asked to quit. The tests want exactly one request, and that only after
    // the last window has gone.
    int quits = 0;
};

TEST_F(BinderTest, TheFormBecomesAWindowInPixelsAtTheScreensResolution)
{
    QWidget* window = binder.window(*f);
    ASSERT_NE(window, nullptr);
    const double k = binder.twips().pixelsPerTwip();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Binder  test "));
    EXPECT_EQ(window->size(), QSize(std::lround(7200 * k), std::lround(5400 * k)));
    EXPECT_TRUE(window->isVisible());
    auto* frame = w<QGroupBox>("fraPay");
    auto* option = w<QRadioButton>("optEnd");
    ASSERT_TRUE(frame && option);
    EXPECT_EQ(option->parentWidget(), frame);  // inside its frame, at the frame's coordinates
    // Both edges are rounded and the size is their difference, so that neighbouring controls meet
    // without a gap. At 96 dots per inch, 15 twips to the pixel, the left edge is 120/15 = 8 and
    // the right 1320/15 = 88, a width of 80; top 20 and bottom 37 give a height of 17.
    EXPECT_EQ(option->geometry(), QRect(std::lround(120 * k), std::lround(300 * k), std::lround(1320 * k) - std::lround(120 * k),
                                        std::lround(555 * k) - std::lround(300 * k)));
    EXPECT_TRUE(option->isChecked());
    EXPECT_EQ(binder.timer(f->tmrTick)->interval(), 500);
    EXPECT_TRUE(binder.timer(f->tmrTick)->isActive());
}

// No sync() between the click and the label's new text: the click itself has to carry the change
// from the model back to the widget. It also makes the button the form's active control.
TEST_F(BinderTest, ClickingTheRealButtonRunsItsClickAndTheLabelShowsTheChange)
{
    auto* go = w<QPushButton>("cmdGo");
    auto* out = w<QLabel>("lblOut");
    ASSERT_TRUE(go && out);
    EXPECT_EQ(out->text(), QStringLiteral("Ready"));
    go->click();
    EXPECT_EQ(f->lblOut.Caption(), "Clicked");
    EXPECT_EQ(out->text(), QStringLiteral("Clicked"));
    EXPECT_EQ(f->ActiveControl(), &f->cmdGo);
}

// One box taken through typing, a caret move, Backspace and Delete, with the widget and the model
// compared as they go. The single log comparison at the end shows that a key which passes through
// both Qt and the model edits the text once.
TEST_F(BinderTest, KeysTypedInTheRealBoxEditTheModelOnceEach)
{
    auto* edit = w<QLineEdit>("txtIn");
    ASSERT_TRUE(edit);
    sendFocus(edit);
    ASSERT_EQ(f->ActiveControl(), &f->txtIn);
    sendKey(edit, Qt::Key_1, "1");
    sendKey(edit, Qt::Key_2, "2");
    sendKey(edit, Qt::Key_X, "x");  // the box's KeyPress eats it
    EXPECT_EQ(f->txtIn.Text(), "12");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    edit->setCursorPosition(1);     // the user puts the caret between the digits
    // With the caret after the 1, the 5 goes in between: "12" becomes "152" and the caret moves to
    // 2. The model has to take the caret from the widget first, or the digit would land elsewhere.
    sendKey(edit, Qt::Key_5, "5");
    EXPECT_EQ(edit->text(), QStringLiteral("152"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    // Removes the 5 just typed and leaves the caret at 1, in front of the 2, which is what the
    // Delete after it removes.
    sendKey(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    // Delete is Qt's own edit; the model takes the result as its text.
    sendKey(edit, Qt::Key_Delete, QString(QChar(127)));
    EXPECT_EQ(f->txtIn.Text(), "1");
    // The form sees a key ahead of the box only while it previews keys, so this is needed as well
    // as eatDelete.
    f->KeyPreview = true;
    f->eatDelete = true;
    // In front of the 1, so that Delete has something to remove. At the end of the text the key
    // would change nothing, whether eaten or not.
    edit->setCursorPosition(0);
    sendKey(edit, Qt::Key_Delete, QString(QChar(127)));  // the window's KeyDown eats it
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    // The line edit leaves Return to its parents; the model sees the key once all the same.
    sendKey(edit, Qt::Key_Return, "\r");
    // Five changes and one Return. The eaten "x" and the eaten Delete leave no entry, and the
    // Return appears once although the line edit passes it on to its parents.
    EXPECT_EQ(f->log, (Log{"txtIn_Change 1", "txtIn_Change 12", "txtIn_Change 152", "txtIn_Change 12", "txtIn_Change 1",
                           "Form_KeyPress 13"}));
}

// With Min 10 and Max 0 the model's value shows at Min + Max - value: 10 is at the bar's 0, 9 at
// 1, 3 at 7 and 0 at 10. The test goes through this from the widget to the model and then from the
// model to the widget.
TEST_F(BinderTest, ABackwardsScrollBarMapsBothWays)
{
    auto* bar = w<QScrollBar>("vsbRate");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), bar->minimum());  // Value = Min: at the top
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step down
    EXPECT_EQ(f->vsbRate.Value(), 9);
    bar->setValue(bar->maximum());  // dragged to the bottom
    EXPECT_EQ(f->vsbRate.Value(), 0);
    // One entry for each move of the bar: the value written back to the widget must not come round
    // as a second change.
    EXPECT_EQ(f->log, (Log{"vsbRate_Change 9", "vsbRate_Change 0"}));
    w<QPushButton>("cmdRate")->click();  // the model sets 3
    EXPECT_EQ(bar->value(), 7);
    EXPECT_EQ(f->ActiveControl(), &f->cmdRate);
}

// The two options share a frame, so setting one clears the other in the model, and the widgets
// have to show the model's answer rather than Qt's own idea of the group.
TEST_F(BinderTest, OptionsFollowTheModelsGrouping)
{
    auto* end = w<QRadioButton>("optEnd");
    auto* begin = w<QRadioButton>("optBegin");
    ASSERT_TRUE(end && begin);
    begin->click();
    EXPECT_TRUE(f->optBegin.Value());
    EXPECT_FALSE(f->optEnd.Value());
    EXPECT_TRUE(begin->isChecked());
    EXPECT_FALSE(end->isChecked());
    begin->click();  // Qt alone would uncheck it
    EXPECT_TRUE(begin->isChecked());
    EXPECT_TRUE(f->optBegin.Value());
}

// A control with a caption is named by it, without the mnemonic marker. One without takes its name
// from elsewhere: the scroll bar from its tool tip, the box and the grid from a label next to
// them. A wrong choice would leave a screen reader user with a nameless or misnamed control.
TEST_F(BinderTest, NamesForCodeAndForAssistiveTools)
{
    // The widget's object name, by which code finds it, and the name expected for assistive tools.
    struct Case {
        const char* object;
        const char* accessible;
    };
    const Case cases[] = {
        {"cmdGo", "Go"},          // the caption, mnemonic aside
        {"txtIn", "Amount:"},     // the label to its left
        {"vsbRate", "Rate"},      // its tool tip
        {"grdT", "Schedule"},     // the label above
        {"optBegin", "Begin"},
        {"fraPay", "Payment"},
        {"Digit_1", "1"},         // an array's member carries its index
    };
    for (const Case& c : cases) {
        QWidget* widget = w<QWidget>(c.object);
        ASSERT_NE(widget, nullptr) << c.object;
        EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(c.accessible)) << c.object;
    }
    EXPECT_EQ(w<QScrollBar>("vsbRate")->toolTip(), QStringLiteral(" Rate "));
}

TEST_F(BinderTest, AnEventThatChangesNothingTouchesNoWidget)
{
    auto* same = w<QPushButton>("cmdSame");
    same->click();  // the focus moves: that is a change
    // Read after the first click, which makes the button the active control and so has something
    // to update. From here on the same click leaves everything as it was.
    const uint64_t before = binder.widgetUpdates();
    same->click();
    // A mouse move over a label without handlers is the commonest event that changes nothing, and
    // must cost no widget update either.
    sendMouse(w<QLabel>("lblBack"), QEvent::MouseMove, {2, 2});
    binder.sync();
    EXPECT_EQ(binder.widgetUpdates(), before);
    // The counterpart: a real change does raise the count, so the equality above is not that of a
    // counter standing still.
    w<QPushButton>("cmdGo")->click();
    EXPECT_GT(binder.widgetUpdates(), before);
}

TEST_F(BinderTest, ADisabledButtonIsDisabledAndItsClickNeverRuns)
{
    auto* off = w<QPushButton>("cmdOff");
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->isEnabled());
    // Qt ignores click() on a disabled button. Enabling the widget behind the model's back then
    // puts the model's own refusal to the test.
    off->click();
    off->setEnabled(true);  // even if Qt let the click through, the model refuses it
    off->click();
    EXPECT_EQ(f->log, Log{});
    // Now the model allows it, and the same widget's click must reach the handler, once.
    f->cmdOff.setEnabled(true);
    binder.sync();
    EXPECT_TRUE(off->isEnabled());
    off->click();
    EXPECT_EQ(f->log, Log{"cmdOff_Click"});
}

// Goes from the widths in pixels to the data of the cells, then to a click and a later change in
// the model. The index taken at the start is still used at the end, so a changed text must not
// make the binder reset the table.
TEST_F(BinderTest, AGridCellClickMovesTheCurrentCellThenClicks)
{
    auto* view = w<QTableView>("grdT");
    ASSERT_TRUE(view);
    const double k = binder.twips().pixelsPerTwip();
    // 600 twips are 40 pixels at 96 dots per inch, and the default 960 are 64.
    EXPECT_EQ(view->columnWidth(0), std::lround(600 * k));
    EXPECT_EQ(view->columnWidth(1), std::lround(960 * k));
    const QModelIndex cell = view->model()->index(2, 1);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("100"));
    // The top row holds headings and is grey; a cell of the body is white.
    EXPECT_EQ(view->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the view around it.
    clickAt(view->viewport(), view->visualRect(cell).center());
    EXPECT_EQ(f->log, Log{"grdT_Click 2,1"});
    EXPECT_EQ(view->currentIndex(), cell);
    f->grdT.setTextMatrix(2, 1, "250");
    binder.sync();
    EXPECT_EQ(cell.data().toString(), QStringLiteral("250"));
}

TEST_F(BinderTest, TheModelsZOrderStacksTheWidgets)
{
    QWidget* back = w<QLabel>("lblBack");
    QWidget* front = w<QLabel>("lblFront");
    // Qt keeps a widget's children in stacking order, the topmost last, so a higher index means
    // further in front. The two labels overlap on the form, where the order can be seen.
    const auto stack = [&](QWidget* x) { return binder.window(*f)->children().indexOf(x); };
    EXPECT_LT(stack(back), stack(front));
    w<QPushButton>("cmdFront")->click();
    EXPECT_GT(stack(back), stack(front));
}

TEST_F(BinderTest, AColouredLabelPaintsItsBackColour)
{
    // Grabs the whole window and looks for the label at its place in it, so the test covers the
    // label's position as well as its colour.
    const QImage image = binder.window(*f)->grab().toImage();
    const QRect label = w<QLabel>("lblOut")->geometry();
    const QPoint corner = label.bottomRight() - QPoint(2, 2);  // clear of the text at the top left
    EXPECT_EQ(QColor(image.pixel(corner)), QColor(255, 0, 0));
}

TEST_F(BinderTest, TheDrawingAreaPaintsItsOperationsAndReportsTheMouseInItsScale)
{
    f->picPlot.Box(0, 100, 50, 50, rgb(0, 0, 255), true);  // the top-left quarter, in the user scale
    binder.sync();
    auto* area = w<QWidget>("picPlot");
    ASSERT_TRUE(area);
    // Looks in the middle of two opposite quarters. The top left one must be blue and the bottom
    // right one still white, which fails if the y axis is taken the wrong way up.
    const QImage image = area->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(image.width() / 4, image.height() / 4)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(image.width() * 3 / 4, image.height() * 3 / 4)), QColor(Qt::white));
    // Half way across is x = 50. A quarter of the way down from 100 at the top to 0 at the bottom
    // is y = 75.
    clickAt(area, QPoint(area->width() / 2, area->height() / 4));
    EXPECT_EQ(f->log, Log{"picPlot_MouseDown 1 50 75"});
}

TEST_F(BinderTest, TheTimerTicksThroughTheModelAndStopsWithIt)
{
    QTimer* timer = binder.timer(f->tmrTick);
    ASSERT_TRUE(timer);
    // Raises the timer's signal directly, so the test need not wait half a second for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_EQ(w<QLabel>("lblOut")->text(), QStringLiteral("Tick"));
    f->tmrTick.setEnabled(false);
    binder.sync();
    EXPECT_FALSE(timer->isActive());
}

// A timer wakes the program only while its window can be seen: minimised or hidden it stops,
// and it runs again when the window is shown, unless the model stopped it meanwhile.
TEST_F(BinderTest, ATimerStopsWhileItsWindowIsMinimisedOrHidden)
{
    QTimer* timer = binder.timer(f->tmrTick);
    QWidget* window = binder.window(*f);
    ASSERT_TRUE(timer && window);
    ASSERT_TRUE(timer->isActive());
    window->showMinimized();
    EXPECT_FALSE(timer->isActive());
    window->showNormal();
    EXPECT_TRUE(timer->isActive());
    window->hide();
    EXPECT_FALSE(timer->isActive());
    // 501 instead of 500: the sync has to take the new interval to a timer that is at rest, and
    // must not start it by doing so. The interval is checked again once the window shows.
    f->tmrTick.setInterval(f->tmrTick.Interval() + 1);  // the model changes it meanwhile
    binder.sync();
    EXPECT_FALSE(timer->isActive());
    window->show();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), f->tmrTick.Interval());
    // The other half of the rule: a timer the model stopped must stay stopped when the window
    // comes back.
    f->tmrTick.setEnabled(false);
    binder.sync();
    window->showMinimized();
    window->showNormal();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(BinderTest, TheHelpAreaTakesClicks)
{
    QWidget* ole = w<QWidget>("oleHelp");
    ASSERT_TRUE(ole);
    clickAt(ole, QPoint(2, 2));
    EXPECT_EQ(f->log, Log{"oleHelp_Click"});
}

TEST_F(BinderTest, TheCloseBoxAsksTheModelAndTheLastWindowQuits)
{
    // Turns null by itself when the widget is destroyed, so the test can tell a deleted window
    // from one that is merely hidden.
    QPointer<QWidget> window = binder.window(*f);
    ASSERT_TRUE(window);
    window->close();
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(binder.window(*f), nullptr);
    EXPECT_EQ(quits, 0);  // not before the events settle
    // The decision to quit waits among the posted events, so that another window may still open
    // within the same event.
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are not delivered by the plain call when no event loop is running. They
    // have to be asked for by type before the window's widget can be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window.isNull());
}

TEST_F(BinderTest, AWindowThatHandsOverToAnotherDoesNotQuit)
{
    d.desktop.registerForm("frmNext", [](Desktop& desk) { return std::make_unique<NextForm>(desk); });
    auto& first = d.open<HandOverForm>("frmHandOver");
    // Leaves the handing-over window as the only one, so that its Unload takes the number of open
    // windows to none before the next one shows.
    f->Unload();
    binder.window(first)->findChild<QPushButton*>("cmdNext")->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(quits, 0);
    EXPECT_NE(binder.window(*d.desktop.existing("frmNext")), nullptr);
    // Now nothing takes its place, and the count shows that a quit held back before is still made
    // when it is due.
    d.desktop.existing("frmNext")->Unload();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(quits, 1);
}

// The way back from pixels to twips. At 96 dots per inch the new size is 600 by 400 pixels, which
// is exactly 9000 by 6000 twips, so the model's scale can be compared without a tolerance.
TEST_F(BinderTest, AUserResizeOfASizableWindowReachesTheModel)
{
    f->setBorderStyle(FormBorder::Sizable);
    binder.sync();
    QWidget* window = binder.window(*f);
    const double k = binder.twips().pixelsPerTwip();
    window->resize(QSize(std::lround(9000 * k), std::lround(6000 * k)));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(f->ScaleWidth(), 9000);
    EXPECT_EQ(f->ScaleHeight(), 6000);
}

// Extreme numbers, broken text and a huge caption all at once, then a sync, drawing and input on
// top. Much of what is tested is that nothing crashes or hangs; the checks at the end cover the
// values that have a definite answer.
TEST_F(BinderTest, OddValuesFromCodeNeverBreakTheWidgets)
{
    constexpr int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    // Min at the largest int and Max at the smallest make a backwards bar over the whole range.
    // The span between them does not fit an int, so a plain Max - Min would overflow.
    f->vsbRate.setMin(big);
    f->vsbRate.setMax(small);
    f->vsbRate.setValue(0);
    f->vsbRate.setLargeChange(-5);
    f->lblOut.Move(big, small, big, big);
    f->lblOut.setFont(Font{"No Such Font", 1e9, true});
    // The bytes FF and FE occur nowhere in valid UTF-8, and the text ends after two bytes of a
    // three-byte character.
    f->txtIn.setText("\xff\xfe broken \xe2\x82");
    // Far past the end of the text, and start plus length is beyond an int as well. The Backspace
    // further down edits with this selection in place.
    f->txtIn.SelStart = big;
    f->txtIn.SelLength = big;
    f->grdT.setRows(1000);
    f->grdT.setRowHeight(999, big);
    f->grdT.setColWidth(2, big);
    // NaN compares false with everything, so a limit written as a plain comparison may let it
    // through.
    f->grdT.setCellFontSize(std::numeric_limits<double>::quiet_NaN());
    f->picPlot.Line(-1e300, 1e300, std::numeric_limits<double>::infinity(), 0);
    f->setClientSize(big, big);
    f->setLeft(small);
    // 120,000 characters with a mnemonic marker in every word, to be wrapped on a button and on an
    // option. Layout whose cost grew with the square of the length would show here.
    std::string words;
    for (int i = 0; i < 20000; ++i)
        words += "&word ";
    f->cmdGo.setCaption(words);
    f->cmdGo.setFont(Font{"Arial", 1e9});
    f->cmdGo.setGraphical(true);
    f->optBegin.setCaption(words);
    binder.sync();
    (void)w<QPushButton>("cmdGo")->grab();
    (void)w<QRadioButton>("optBegin")->grab();
    auto* bar = w<QScrollBar>("vsbRate");
    EXPECT_EQ(bar->minimum(), small);
    EXPECT_EQ(bar->maximum(), big);
    EXPECT_EQ(bar->value(), -1);  // Min + Max - 0: the value mapped backwards
    // The widget's largest value comes back as Min + Max - big, which is the smallest int. Even at
    // the ends of the range, the mapping has to be done without overflow.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f->vsbRate.Value(), small);
    sendFocus(w<QLineEdit>("txtIn"));
    sendKey(w<QLineEdit>("txtIn"), Qt::Key_Backspace, "\b");
    (void)binder.window(*f)->grab(QRect(0, 0, 200, 200));
    // The client width asked for is over 140 million pixels at 96 dots per inch, so the binder has
    // to hold the window to a limit.
    EXPECT_LE(binder.window(*f)->width(), 16384);
}

// Lines are filled as far as the width allows and break at blanks; the blank at a break is
// dropped. For "a b c" with room for "a b" the lines are "a b" and "c". A line end in the text
// breaks it whatever the room, and an empty caption has no lines.
TEST(Captions, WrapGreedilyAtBlanksOnly)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    const QFontMetrics m(font);
    // The width is measured from a text in the same font and not written as a number of pixels, so
    // the cases hold whatever the font's exact metrics are.
    struct Case {
        const char* caption;
        const char* fits;  // the width is this text's, plus slack
        int slack;
        QStringList lines;
    };
    const Case cases[] = {
        {"Demo Graph", "Demo Graph", 2, {"Demo Graph"}},
        {"Demo Graph", "Demo Graph", -3, {"Demo", "Graph"}},
        {"a b c", "a b", 2, {"a b", "c"}},
        {" Octal Hex", " Octal", 2, {" Octal", "Hex"}},                // a leading blank stays
        {"Assist, Intgrl ", "Assist,", 2, {"Assist,", "Intgrl "}},     // so does a trailing one
        {"      tan ", "tan", 2, {"", "tan "}},                        // leading blanks alone make a line
        {"   Max  /  Min ", "   Max  /  Min ", 2, {"   Max  /  Min "}},
        {"Supercalifragilistic", "Super", 0, {"Supercalifragilistic"}},  // a long word is never broken
        {"X-Vol", "X-", 1, {"X-Vol"}},                                  // nor at a hyphen
        {"&Go home", "Go home", 2, {"&Go home"}},                       // the mnemonic marker takes no width
        {"one\r\ntwo", "one two three", 0, {"one", "two"}},
        {"a b", "", -100, {"a", "b"}},
        {"", "x", 0, {}},
    };
    for (const Case& c : cases) {
        // A negative slack makes the room just too small: with -3, "Demo Graph" lacks three pixels
        // and takes two lines. With -100 the width itself is negative, and the text still breaks
        // at its blank.
        const int width = m.horizontalAdvance(QString::fromLatin1(c.fits)) + c.slack;
        EXPECT_EQ(qt::wrapCaption(QString::fromLatin1(c.caption), m, width), c.lines) << c.caption << " in " << width;
    }
}

// A bordered frame draws, pixel for pixel, what a group box of its caption, font and state
// draws, without the style's picture of the frame; a borderless one draws none of it.
TEST(FrameLook, ABorderedFrameIsDrawnAsAGroupBox)
{
    struct Case {
        const char* caption;
        QSize size;
        int pixels;  // the font's
        bool enabled;
    };
    const Case cases[] = {
        {"Payment", {200, 120}, 13, true},
        {"", {150, 80}, 13, true},
        {"&Amount paid", {240, 60}, 17, false},
        {"Rate", {30, 20}, 11, true},
        {"A caption wider than its frame", {60, 90}, 12, true},
    };
    // Draws the binder's frame and a real group box with the same settings into two images and
    // compares them. Then the frame's border is taken away, and what is left has to be the plain
    // back colour.
    for (const Case& c : cases) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(c.pixels);
        qt::FrameWidget frame(nullptr);
        frame.setCaption(QString::fromLatin1(c.caption));
        QGroupBox box(QString::fromLatin1(c.caption));
        // A group box does not fill its own ground unless told to, while the frame does. Without
        // this the two would differ wherever the ground shows.
        box.setAutoFillBackground(true);
        QImage drawn[2];
        int i = 0;
        for (QWidget* w : {static_cast<QWidget*>(&frame), static_cast<QWidget*>(&box)}) {
            w->setFont(font);
            w->resize(c.size);
            w->setEnabled(c.enabled);
            drawn[i] = QImage(c.size, QImage::Format_ARGB32_Premultiplied);
            // A colour neither widget uses, so a pixel that one of them leaves unpainted stands
            // out in the comparison.
            drawn[i].fill(Qt::magenta);
            w->render(&drawn[i]);
            ++i;
        }
        EXPECT_EQ(drawn[0], drawn[1]) << c.caption;
        // The frame's shading differs from the back colour somewhere.
        const QColor back = frame.palette().color(QPalette::Window);
        // Two images could be equal because nothing was drawn in either. One column down the
        // middle crosses the frame's lines, so at least one of its pixels must differ from the
        // ground.
        bool shaded = false;
        for (int y = 0; y < drawn[0].height(); ++y)
            shaded |= drawn[0].pixelColor(c.size.width() / 2, y) != back;
        EXPECT_TRUE(shaded) << c.caption;
        frame.setBordered(false);
        QImage flat(c.size, QImage::Format_ARGB32_Premultiplied);
        flat.fill(Qt::magenta);
        frame.render(&flat);
        QImage plain(c.size, QImage::Format_ARGB32_Premultiplied);
        plain.fill(back);
        EXPECT_EQ(flat, plain) << c.caption;
    }
}

// A frame painted in part, below its caption or across it, has the pixels a group box has
// there: the caption is drawn wherever a paint reaches it, and the frame's shading everywhere.
TEST(FrameLook, APartOfAFrameIsDrawnAsTheGroupBoxsPart)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const QSize size(180, 220);  // taller than Qt fills on one thread
    // Parts as a paint event may bring them, one of them in two pieces, so that what is drawn must
    // follow the region and not just the rectangle around it.
    const QRegion parts[] = {
        QRegion(40, 60, 60, 140),                             // inside, below the caption
        QRegion(0, 0, 180, 12),                               // the caption's rows only
        QRegion(0, 5, 30, 200) + QRegion(150, 100, 30, 120),  // both sides, apart
        QRegion(10, 10, 160, 200),
    };
    for (const QRegion& part : parts) {
        qt::FrameWidget frame(nullptr);
        frame.setCaption(QStringLiteral("Memories"));
        QGroupBox box(QStringLiteral("Memories"));
        box.setAutoFillBackground(true);
        QImage drawn[2];
        int i = 0;
        for (QWidget* w : {static_cast<QWidget*>(&frame), static_cast<QWidget*>(&box)}) {
            w->setFont(font);
            w->resize(size);
            drawn[i] = QImage(size, QImage::Format_ARGB32_Premultiplied);
            drawn[i].fill(Qt::magenta);
            // render() puts the top left of the part at the offset given. Passing the part's own
            // corner keeps it at its place, and the rest of both images stays magenta.
            w->render(&drawn[i], part.boundingRect().topLeft(), part);
            ++i;
        }
        EXPECT_EQ(drawn[0], drawn[1]) << part.boundingRect().x() << "," << part.boundingRect().y();
    }
}

// The binder's scroll bars draw what Qt's own draw, whatever their length, value and state.
TEST(ScrollBarLook, AScrollBarIsDrawnAsQtsOwn)
{
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        int value;  // of 0..100
        bool enabled;
    };
    // Values at both ends and between, enabled and not, in either direction. Two of the bars
    // differ by one pixel in length, 96 and 95, so that rounding of the slider's place is covered
    // for even and odd lengths.
    const Case cases[] = {
        {Qt::Vertical, {38, 176}, 0, true},   {Qt::Vertical, {38, 176}, 100, true}, {Qt::Vertical, {20, 400}, 37, true},
        {Qt::Vertical, {17, 96}, 50, false},  {Qt::Vertical, {17, 95}, 50, true},   {Qt::Horizontal, {300, 20}, 60, true},
        {Qt::Horizontal, {120, 200}, 10, true},
    };
    for (const Case& c : cases) {
        qt::ScrollBarWidget ours(c.orientation, nullptr);
        QScrollBar qts(c.orientation);
        QImage drawn[2];
        int i = 0;
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &qts}) {
            // The range has to come before the value: a new bar runs from 0 to 99, and the case
            // with 100 would be cut to 99.
            bar->setRange(0, 100);
            bar->setPageStep(10);
            bar->setValue(c.value);
            bar->setEnabled(c.enabled);
            bar->resize(c.size);
            drawn[i] = QImage(c.size, QImage::Format_ARGB32_Premultiplied);
            drawn[i].fill(Qt::magenta);
            bar->render(&drawn[i]);
            ++i;
        }
        EXPECT_EQ(drawn[0], drawn[1]) << c.size.width() << "x" << c.size.height() << " at " << c.value;
        // Drawn at all: the bar covers its background.
        EXPECT_NE(drawn[0].pixelColor(c.size.width() / 2, c.size.height() / 2), QColor(Qt::magenta));
    }
}

// A caption laid out before is served as laid out afresh, for every text, font and width, in
// any order; another font, size or width at the same text is laid out for itself.
TEST(Captions, AWrapKeptIsTheWrapLaidOutAfresh)
{
    // Two families, two sizes and two weights make eight fonts. With nine texts and six widths
    // that is 432 wraps in a pass, so a kept wrap has many near misses it could be mistaken for.
    std::vector<QFont> fonts;
    for (const char* family : {"Liberation Sans", "DejaVu Serif"})
        for (const int pixels : {9, 16})
            for (const bool bold : {false, true}) {
                QFont f(QString::fromLatin1(family));
                f.setPixelSize(pixels);
                f.setBold(bold);
                fonts.push_back(f);
            }
    const char* const texts[] = {"Demo Graph", " Octal Hex", "Assist, Intgrl ", "      tan ", "&Go home now",
                                 "one\r\ntwo three", "Supercalifragilistic", "a b c d e f g", "x"};
    // The second pass asks for the same wraps again, when they may come from those kept. Both
    // passes are compared with a layout that uses none.
    for (int pass = 0; pass < 2; ++pass)
        for (const QFont& font : fonts) {
            const QFontMetrics m(font);
            for (const char* text : texts)
                for (const int width : {0, 20, 45, 70, 120, 400}) {
                    const QString caption = QString::fromLatin1(text);
                    EXPECT_EQ(qt::wrapCaption(caption, m, width), qt::wrapCaptionFresh(caption, m, width))
                        << text << " in " << width << ", " << font.toString().toStdString() << ", pass " << pass;
                }
        }
    // One text and width, a font small enough for one line and one too large for it.
    QFont small(QStringLiteral("Liberation Sans")), large = small;
    small.setPixelSize(8);
    large.setPixelSize(30);
    // Just enough for the text at 8 pixels and too little at 30. Text and width are the same in
    // the next three calls, so a wrap kept without regard to the font would give the wrong lines
    // in the second.
    const int width = QFontMetrics(small).horizontalAdvance(QStringLiteral("Demo Graph")) + 2;
    const QString caption = QStringLiteral("Demo Graph");
    EXPECT_EQ(qt::wrapCaption(caption, QFontMetrics(small), width), QStringList{caption});
    EXPECT_EQ(qt::wrapCaption(caption, QFontMetrics(large), width), (QStringList{"Demo", "Graph"}));
    EXPECT_EQ(qt::wrapCaption(caption, QFontMetrics(small), width), QStringList{caption});
    EXPECT_EQ(qt::wrapCaption(caption, QFontMetrics(small), 1), (QStringList{"Demo", "Graph"}));
}

// A text too wide for its room first gets smaller type, down to 8 points. If it still does not
// fit, it is cut with an ellipsis; a number with an exponent keeps the exponent after the
// ellipsis, since without it the value shown would be of another magnitude.
TEST(Captions, ANumberTooWideShrinksToAFloorThenKeepsItsStartAndExponent)
{
    QFont design(QStringLiteral("Liberation Sans"));
    design.setPointSizeF(12);
    // Widths are measured in the design's 12 points, so a case can say how much of the text would
    // have room.
    const auto wide = [&](const char* text) { return QFontMetrics(design).horizontalAdvance(QString::fromLatin1(text)); };
    struct Case {
        const char* text;
        int width;
        double size;        // the font's: 0 for smaller than the design's but above the floor
        const char* start;  // cut short: what comes before the ellipsis and after it; nullptr: whole
        const char* end;
    };
    // Four fifths of the width needs about 9.6 points, above the floor. Room for 4 digits of 20 is
    // a fifth of the width, while 8 points bring the text down to about two thirds, so that one
    // has to be cut.
    const Case cases[] = {
        {"1,234.50", wide("1,234.50"), 12, nullptr, nullptr},
        {"999,999,999.99", wide("999,999,999.99") * 4 / 5, 0, nullptr, nullptr},
        {"12345678901234567890", wide("1234"), 8, "1", ""},  // the floor, then the start
        {"-1.42857142857143E-100", wide("-1.4285714"), 8, "-1.", "E-100"},
        {"6.02214076000001d+23 ", wide("6.0221407"), 8, "6.", "d+23 "},  // blanks after stay with it
        {"98765432109876543210E5", wide("98765432"), 8, "9", "E5"},
        {"1234567890123456789-5", wide("1234"), 8, "1", ""},  // no exponent letter: not a number
        {"Total amount", wide("Total"), 8, "Tot", ""},
    };
    const QChar ellipsis(0x2026);
    for (const Case& c : cases) {
        const qt::FittedText fitted = qt::fitText(QString::fromLatin1(c.text), design, c.width, nullptr);
        // Holds for each case, cut or not: what is shown fits the width, measured in the font that
        // was chosen for it.
        EXPECT_LE(QFontMetrics(fitted.font).horizontalAdvance(fitted.text), c.width) << c.text;
        if (c.size > 0)
            EXPECT_EQ(fitted.font.pointSizeF(), c.size) << c.text;
        else
            EXPECT_TRUE(fitted.font.pointSizeF() < 12 && fitted.font.pointSizeF() > 8) << c.text;
        if (!c.start) {
            EXPECT_EQ(fitted.text, QString::fromLatin1(c.text));
            continue;
        }
        // Greater than 0 means that something is left of the start. What follows the ellipsis must
        // be exactly the exponent with any blanks after it, or nothing.
        const qsizetype cut = fitted.text.indexOf(ellipsis);
        ASSERT_GT(cut, 0) << c.text << " shows " << fitted.text.toStdString();
        EXPECT_TRUE(fitted.text.left(cut).startsWith(QString::fromLatin1(c.start))) << fitted.text.toStdString();
        EXPECT_EQ(fitted.text.mid(cut + 1), QString::fromLatin1(c.end));
    }
}

// Told to narrow, a number too wide at the floor stays whole: narrower type at the floor's
// size first, down to the narrowest; only then smaller type.
TEST(Captions, ANumberToldToNarrowStaysWholeInNarrowerThenSmallerType)
{
    QFont design(QStringLiteral("Liberation Sans"));
    design.setPointSizeF(12);
    design.setBold(true);
    const QString text = QStringLiteral("-1.23456789012345E+300");
    const int wide = QFontMetrics(design).horizontalAdvance(text);
    QFont floor = design;
    floor.setPointSizeF(8);
    // The text's width at the floor's size is where one stage gives way to the next, so the cases
    // below it are written as fractions of this.
    const int wideAtFloor = QFontMetrics(floor).horizontalAdvance(text);
    // The stage that a width should lead to: the font as designed, smaller type down to 8 points,
    // 8 points narrowed to no less than 60 percent, or 60 percent and smaller still. With no width
    // at all the design's font comes back as it was.
    enum Expect { Design, Smaller, Narrower, NarrowestAndSmaller, NoRoom };
    // Nine and seven tenths of the width at 8 points can be met by narrowing alone. A half is
    // below 60 percent, so the size has to fall too, to around 8 x 0.5 / 0.6 = 6.7 points.
    const struct {
        int width;
        Expect expect;
    } cases[] = {
        {wide, Design},
        {wide * 4 / 5, Smaller},
        {wideAtFloor * 9 / 10, Narrower},
        {wideAtFloor * 7 / 10, Narrower},
        {wideAtFloor / 2, NarrowestAndSmaller},
        {wideAtFloor / 10, NarrowestAndSmaller},
        {0, NoRoom},
        {-5, NoRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const qt::FittedText fitted = qt::fitText(text, design, c.width, nullptr, qt::Overflow::Narrow);
        EXPECT_EQ(fitted.text, text);
        // Nothing fits into a width of 0 or less, so the width is not checked there; that the text
        // stays whole is checked in every case.
        if (c.expect != NoRoom) {
            EXPECT_LE(QFontMetrics(fitted.font).horizontalAdvance(text), c.width);
        }
        const double size = fitted.font.pointSizeF();
        const int stretch = fitted.font.stretch();
        switch (c.expect) {
        case Design:
        case NoRoom:
            EXPECT_EQ(fitted.font, design);
            break;
        case Smaller:
            EXPECT_TRUE(size > 8 && size < 12) << size;
            EXPECT_EQ(stretch, design.stretch());
            break;
        case Narrower:
            EXPECT_EQ(size, 8);
            EXPECT_TRUE(stretch >= 60 && stretch < 100) << stretch;
            break;
        case NarrowestAndSmaller:
            EXPECT_LT(size, 8);
            EXPECT_EQ(stretch, 60);
            break;
        }
    }
}

// A window of controls whose captions do or do not fit.
class CaptionForm : public Form {
public:
    explicit CaptionForm(Desktop& d) : Form(d, "frmCaptions")
    {
        setClientSize(7200, 5400);
        // The same bold 12 point type on all the buttons. cmdLong is 900 twips wide, 60 pixels at
        // 96 dots per inch, too little for "Demo Graph" on one line, while "Go" on a button of the
        // same size has room to spare.
        for (Button* b : {&cmdLong, &cmdShort, &cmdPicture, &cmdWide, &cmdBoth})
            b->setFont(Font{"Arial", 12, true});
        // A white ground lets the tests tell picture and text from the button's face by colour
        // alone.
        for (Button* b : {&cmdPicture, &cmdWide, &cmdBoth}) {
            b->setGraphical(true);
            b->setBackColor(colors::White);
        }
        cmdPicture.setPicture("pic:dot");
        cmdWide.setPicture("pic:wide");
        cmdBoth.setPicture("pic:dot");
        optLong.setFont(Font{"Arial", 12, true});
        optLong.setBackColor(colors::White);
        for (Label* l : {&lblWrap, &lblOne}) {
            l->setFont(Font{"Arial", 12, true});
            l->setBackColor(colors::White);
        }
        // Apart from this the two labels have the same size, font and text, so a difference in
        // their lines comes from the word wrap.
        lblOne.setWordWrap(false);
    }
    Button cmdLong{*this, "cmdLong", {120, 120, 900, 750}, "Demo Graph"};
    Button cmdShort{*this, "cmdShort", {1200, 120, 900, 750}, "Go"};
    Button cmdPicture{*this, "cmdPicture", {2280, 120, 900, 600}};
    Button cmdWide{*this, "cmdWide", {3360, 120, 900, 600}};
    Button cmdBoth{*this, "cmdBoth", {4440, 120, 1200, 1500}, "Demo Graph"};
    OptionButton optLong{*this, "optLong", {120, 1800, 1050, 1050}, "Begin of period"};
    Label lblWrap{*this, "lblWrap", {1440, 1800, 900, 1200}, "Demo Graph here"};
    Label lblOne{*this, "lblOne", {2640, 1800, 900, 1200}, "Demo Graph here"};
};

// Where the pixels that match lie, a margin off the edges: their box and the runs of rows
// (lines of text) they fill.
struct Ink {
    // The smallest rectangle around all matching pixels, in the image's coordinates; it is empty
    // when none match.
    QRect box;
    // First and last row of each run, both included. Rows without a match part the runs, so the
    // number of runs is the number of text lines, provided that a blank row lies between the
    // lines.
    std::vector<std::pair<int, int>> rows;
};

// Goes down the image row by row. A row with a match extends the last run if that ended on the row
// just above, and starts a new one otherwise: ink on rows 5 to 9 and 14 to 18 gives (5, 9) and
// (14, 18). The margin keeps a button's bevel, which is dark too, out of the result.
Ink inkOf(const QImage& image, int margin, const std::function<bool(QColor)>& match)
{
    Ink ink;
    for (int y = margin; y < image.height() - margin; ++y) {
        bool any = false;
        for (int x = margin; x < image.width() - margin; ++x)
            if (match(image.pixelColor(x, y))) {
                any = true;
                ink.box |= QRect(x, y, 1, 1);
            }
        if (any && !ink.rows.empty() && ink.rows.back().second == y - 1)
            ink.rows.back().second = y;
        else if (any)
            ink.rows.emplace_back(y, y);
    }
    return ink;
}

// Black text, antialiased: dark and grey, not the blue of the test pictures.
bool dark(QColor c) { return qGray(c.rgb()) < 110 && c.blue() - c.red() < 60; }
// Pure blue has a grey value of only 39 and would pass for dark by that alone. The limit on blue
// less red in dark() keeps the two apart, so picture and caption can be found separately on one
// button.
bool blue(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() > 200; }

// The test pictures: blue all over, as large as asked.
QPixmap solidBlue(QSize size)
{
    QPixmap p(size);
    p.fill(Qt::blue);
    return p;
}

// Shows CaptionForm with two pictures that have sizes of their own. The tests then look at the
// pixels the widgets draw, since where a caption or picture lands is what they are about.
class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drawn at their own size whatever the room.
        pictures.registerPicture("pic:dot", [](QSize) { return solidBlue(QSize(10, 10)); });
        // Much wider than any button on the form, so it has to be scaled down. Its sides are two
        // to one, from which the tests work out the scaled height.
        pictures.registerPicture("pic:wide", [](QSize) { return solidBlue(QSize(300, 150)); });
        binder.quit = [] {};
        // The form is registered and shown after its pictures, so their keys are known by the time
        // it is drawn.
        d.desktop.registerForm("frmCaptions", [](Desktop& desk) { return std::make_unique<CaptionForm>(desk); });
        d.desktop.show("frmCaptions");
        f = static_cast<CaptionForm*>(d.desktop.existing("frmCaptions"));
        binder.sync();
    }

    // Takes the control itself where BinderTest goes by name. The result is null if the control
    // has no widget or one of another class, which the tests check before they use it.
    template <class W>
    W* w(const ui::Control& control) const
    {
        return dynamic_cast<W*>(binder.widget(control));
    }

    testsupport::TestDesktop d;
    qt::PictureRegistry pictures;
    qt::Binder binder{d.desktop, pictures};
    CaptionForm* f = nullptr;
};

// Checks the lines the button says it has against the lines that can be seen in its picture, so
// that neither a wrong wrap nor a line drawn out of place gets by.
TEST_F(CaptionTest, AButtonCaptionThatDoesNotFitWrapsCentredBothWays)
{
    struct Case {
        const Control* button;
        QStringList lines;
    };
    const Case cases[] = {
        {&f->cmdLong, {"Demo", "Graph"}},
        {&f->cmdShort, {"Go"}},
    };
    for (const Case& c : cases) {
        auto* button = w<qt::PictureButton>(*c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->captionLines(), c.lines);
        const QImage image = button->grab().toImage();
        const Ink ink = inkOf(image, 4, dark);
        ASSERT_EQ(ink.rows.size(), static_cast<size_t>(c.lines.size())) << c.button->name();
        // Three pixels are allowed because the ink is smaller than the line it stands in: letters
        // seldom fill the height or the sides of their line evenly.
        const QPoint centre = ink.box.center(), middle = button->rect().center();
        EXPECT_LE(std::abs(centre.x() - middle.x()), 3) << c.button->name();
        EXPECT_LE(std::abs(centre.y() - middle.y()), 3) << c.button->name();
        if (c.lines.size() == 2) {
            EXPECT_LT(ink.rows[0].second, middle.y());  // a line in each half
            EXPECT_GT(ink.rows[1].first, middle.y());
        } else {
            EXPECT_LE(ink.box.height(), button->fontMetrics().height());
        }
    }
}

TEST_F(CaptionTest, ADisabledButtonGreysItsCaption)
{
    // The button is drawn twice, disabled with its caption and then without. The pixels that
    // differ are the caption's, whatever grey the style gives it.
    f->cmdLong.setEnabled(false);
    binder.sync();
    auto* button = w<qt::PictureButton>(f->cmdLong);
    ASSERT_NE(button, nullptr);
    const QImage captioned = button->grab().toImage();
    f->cmdLong.setCaption("");
    binder.sync();
    const QImage bare = button->grab().toImage();
    EXPECT_TRUE(inkOf(captioned, 4, dark).rows.empty());  // no black text...
    int drawn = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            drawn += captioned.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(drawn, 20);  // ...but text all the same
}

TEST_F(CaptionTest, AGraphicalButtonCentresItsPictureScaledToFitAboveItsCaption)
{
    struct Case {
        const Control* button;
        QSize shown;  // invalid: scaled to the face's width at the picture's aspect
    };
    const Case cases[] = {
        {&f->cmdPicture, QSize(10, 10)},
        {&f->cmdWide, QSize()},
    };
    for (const Case& c : cases) {
        auto* button = w<qt::PictureButton>(*c.button);
        ASSERT_NE(button, nullptr);
        // No margin is needed, as nothing in the button's bevel is as blue as the pictures.
        const Ink picture = inkOf(button->grab().toImage(), 0, blue);
        const QSize face = button->rect().adjusted(3, 3, -3, -3).size();
        // The wide picture fills the width of the face, the button less 3 pixels at each side, and
        // is half as high. At 96 dots per inch the button is 60 by 40, the face 54 by 34 and the
        // picture 54 by 27.
        const QSize shown = c.shown.isValid() ? c.shown : QSize(face.width(), face.width() / 2);
        EXPECT_LE(std::abs(picture.box.width() - shown.width()), 1) << c.button->name();
        EXPECT_LE(std::abs(picture.box.height() - shown.height()), 1) << c.button->name();
        const QPoint centre = picture.box.center(), middle = button->rect().center();
        EXPECT_LE(std::abs(centre.x() - middle.x()), 1) << c.button->name();
        EXPECT_LE(std::abs(centre.y() - middle.y()), 1) << c.button->name();
    }
    auto* both = w<qt::PictureButton>(f->cmdBoth);
    ASSERT_NE(both, nullptr);
    const QImage image = both->grab().toImage();
    // Taken from the same image, once by blue and once by dark, to compare where the two lie.
    const Ink picture = inkOf(image, 0, blue), text = inkOf(image, 4, dark);
    ASSERT_EQ(text.rows.size(), 2u);
    EXPECT_LT(picture.box.bottom(), text.box.top());
    EXPECT_GT(text.box.bottom(), both->height() * 3 / 4);  // the caption at the foot
    EXPECT_LE(std::abs(picture.box.center().x() - both->rect().center().x()), 1);
}

TEST_F(CaptionTest, AnOptionCaptionWrapsAndEachOfItsLinesTakesClicks)
{
    auto* option = w<qt::OptionWidget>(f->optLong);
    ASSERT_NE(option, nullptr);
    const qsizetype lines = option->captionLines().size();
    EXPECT_GE(lines, 2);
    // The indicator's dark ring would join a line's rows: the text alone counts its lines.
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    // Where the style starts the text, to the right of the round indicator.
    const int textLeft = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option).left();
    // The copy starts at textLeft, so x positions in the result count from there and have to be
    // moved back before they are used on the widget.
    const Ink text = inkOf(option->grab().toImage().copy(textLeft, 0, option->width() - textLeft, option->height()), 0, dark);
    ASSERT_EQ(text.rows.size(), static_cast<size_t>(lines));
    EXPECT_FALSE(f->optLong.Value());
    // In the middle of the last line, the furthest from the indicator's usual place. If the widget
    // took clicks on its first line alone, this one would be lost.
    clickAt(option, QPoint(textLeft + text.box.center().x(), (text.rows.back().first + text.rows.back().second) / 2));
    EXPECT_TRUE(f->optLong.Value());
    EXPECT_TRUE(option->isChecked());
}

TEST_F(CaptionTest, LabelsWrapOnlyWithWordWrap)
{
    struct Case {
        const Control* label;
        bool wraps;
    };
    const Case cases[] = {
        {&f->lblWrap, true},
        {&f->lblOne, false},
    };
    for (const Case& c : cases) {
        auto* label = w<QLabel>(*c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->wordWrap(), c.wraps) << c.label->name();
        const Ink ink = inkOf(label->grab().toImage(), 0, dark);
        ASSERT_FALSE(ink.rows.empty()) << c.label->name();
        // More than one run of rows if and only if the label wraps. The check after it says the
        // same by height: ink below the first line.
        EXPECT_EQ(ink.rows.size() > 1, c.wraps) << c.label->name();
        EXPECT_EQ(ink.box.bottom() >= label->fontMetrics().height(), c.wraps) << c.label->name();
    }
}

// A registered key draws at the size asked for. An unknown key, a file that is not there, an empty
// key and a size without width all give an empty pixmap, so a caller can test the result and needs
// no other error path.
TEST(Pictures, KeysDrawOrLoadAndUnknownOnesAreEmpty)
{
    qt::PictureRegistry pictures;
    pictures.registerPicture("pic:square", [](QSize size) {
        QPixmap p(size);
        p.fill(Qt::green);
        return p;
    });
    EXPECT_EQ(pictures.pixmap("pic:square", QSize(8, 6)).size(), QSize(8, 6));
    EXPECT_TRUE(pictures.contains("pic:square"));
    EXPECT_TRUE(pictures.pixmap("pic:none", QSize(8, 6)).isNull());
    EXPECT_TRUE(pictures.pixmap(":/no/such.png", QSize(8, 6)).isNull());
    EXPECT_TRUE(pictures.pixmap("", QSize(8, 6)).isNull());
    EXPECT_TRUE(pictures.pixmap("pic:square", QSize(0, 6)).isNull());
}

// The style caches a key's bevel under its palette's identity. Keys of windows opened anew with
// the same colours draw under one shared palette, so that the cache does not grow with each
// opening, and look as the style draws a plain button of those colours.
TEST(PictureButtons, EqualColoursDrawUnderOnePaletteAndLookAsTheStyleDraws)
{
    // Passes all drawing on to the real style and notes the palette's identity each time a push
    // button is drawn. The list is mutable because Qt calls drawControl on a const style.
    class Recorder : public QProxyStyle {
    public:
        mutable std::vector<qint64> keys;
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override
        {
            if (element == CE_PushButton)
                keys.push_back(option->palette.cacheKey());
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    };
    // setStyle does not take ownership, so the style is declared ahead of the buttons and outlives
    // them all.
    Recorder style;
    // Changing a colour gives each window a palette of its own: equal in colours to the other's,
    // but with another identity. Left as they are, the two keys would be cached twice.
    auto coloured = [](QWidget& window) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
        window.setPalette(palette);
    };
    QImage drawn[2];
    std::vector<qint64> keys[2];
    for (int i = 0; i < 2; ++i) {
        QWidget window;
        coloured(window);
        qt::PictureButton button(&window);
        button.setStyle(&style);
        button.resize(90, 40);
        // Forgets any drawing before the grab, so the first entry belongs to the image that is
        // compared.
        style.keys.clear();
        drawn[i] = button.grab().toImage();
        keys[i] = style.keys;
    }
    ASSERT_FALSE(keys[0].empty());
    ASSERT_FALSE(keys[1].empty());
    // The same identity for buttons of two different windows, the first already destroyed when the
    // second is made, so the shared palette has to outlast the window it was first made for.
    EXPECT_EQ(keys[0].front(), keys[1].front());
    EXPECT_EQ(drawn[0], drawn[1]);

    QWidget window;
    coloured(window);
    QPushButton plain(&window);
    plain.setStyle(&style);
    plain.resize(90, 40);
    EXPECT_EQ(plain.grab().toImage(), drawn[0]);
}

// Pictures that take turns in one place: only the one in view is drawn at the opening; each
// other is drawn once, when it first shows.
class TurnsForm : public Form {
public:
    explicit TurnsForm(Desktop& d) : Form(d, "frmTurns")
    {
        setClientSize(3000, 1500);
        // All three lie at one place with one key and one size, and the first alone is visible.
        // Drawing the hidden ones at the opening would be work for nothing.
        for (int i = 0; i < 3; ++i) {
            imgTurn.add(*this, "imgTurn", Rect{120, 120, 900, 900}, "pic:turn", i);
            imgTurn[static_cast<size_t>(i)].setVisible(i == 0);
        }
    }
    ControlArray<Image> imgTurn;
};

TEST(Pictures, AHiddenPictureIsDrawnWhenItFirstShows)
{
    testsupport::TestDesktop d;
    qt::PictureRegistry pictures;
    int drawn = 0;
    // Counts the calls, which is how the tests tell a drawing made from one used again. It draws
    // at the size asked for, so the picture fills its control.
    pictures.registerPicture("pic:turn", [&drawn](QSize size) {
        ++drawn;
        return solidBlue(size);
    });
    qt::Binder binder{d.desktop, pictures};
    binder.quit = [] {};
    auto& f = d.open<TurnsForm>("frmTurns");
    binder.sync();
    EXPECT_EQ(drawn, 1);
    // Hidden, it has no widget yet, or one without a picture.
    auto* second = binder.window(f)->findChild<QLabel*>(QStringLiteral("imgTurn_1"));
    if (second) {
        EXPECT_TRUE(second->pixmap().isNull());
    }
    // The turn passes from the first picture to the second in one sync, as it would in a single
    // event of the program.
    f.imgTurn[1].setVisible(true);
    f.imgTurn[0].setVisible(false);
    binder.sync();
    second = binder.window(f)->findChild<QLabel*>(QStringLiteral("imgTurn_1"));
    ASSERT_TRUE(second);
    // The same picture at the same size: the one drawing serves both.
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(second->pixmap().isNull());
    // Looks at the pixel in the middle as well, since a pixmap that is set might still not be
    // seen.
    const QImage shown = second->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue));
    // Shown again, a picture drawn before is not drawn anew.
    f.imgTurn[0].setVisible(true);
    f.imgTurn[1].setVisible(false);
    binder.sync();
    EXPECT_EQ(drawn, 1);
}

}  // namespace

namespace {

// The text has a character outside ASCII, so it is lost or garbled unless both ways treat the
// program's strings as UTF-8. After Clear the clipboard answers an empty text.
TEST(Clipboard, TextGoesToQtsClipboardAndBack)
{
    qt::QtClipboard clipboard;
    clipboard.SetText("1,234.50 €");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,234.50 €"));
    EXPECT_EQ(clipboard.GetText(), "1,234.50 €");
    clipboard.Clear();
    EXPECT_EQ(clipboard.GetText(), "");
}

}  // namespace

namespace {

// Acts on the dialog that the next call opens, once its own event loop runs (a zero timer:
// nothing here waits on the clock).
void onModal(std::function<void(QWidget*)> act)
{
    // The timer is set before the blocking call and fires inside the dialog's own loop. The action
    // is copied into it, since this function has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Without a dialog there is nothing to act on, so the failure is recorded and the running
        // loop told to end, which keeps the test from hanging.
        if (!modal) {
            ADD_FAILURE() << "no dialog open";
            QCoreApplication::exit();
            return;
        }
        act(modal);
    });
}

TEST(Dialogs, MessageBoxesKeepTheirTitleAndShowTheirIcon)
{
    // What is asked for, the button to press, and what has to come of it: the icon on the box and
    // the answer to the caller. YesNo appears twice, so that both answers are seen to come back as
    // themselves.
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        QMessageBox::Icon shown;
        MsgResult result;
    };
    const Case cases[] = {
        {MsgIcon::Exclamation, MsgButtons::OK, QMessageBox::Ok, QMessageBox::Warning, MsgResult::OK},
        {MsgIcon::Information, MsgButtons::OK, QMessageBox::Ok, QMessageBox::Information, MsgResult::OK},
        {MsgIcon::Critical, MsgButtons::OK, QMessageBox::Ok, QMessageBox::Critical, MsgResult::OK},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Yes, QMessageBox::Question, MsgResult::Yes},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::No, QMessageBox::Question, MsgResult::No},
        {MsgIcon::None, MsgButtons::OK, QMessageBox::Ok, QMessageBox::NoIcon, MsgResult::OK},
    };
    qt::QtDialogs dialogs;
    for (const Case& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The captured locals are still there when this runs, because MsgBox below does not return
        // until the box is answered. The box is read first and clicked last, as the click ends it.
        onModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                modal->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(c.press)->click();
        });
        // The text holds markup characters and the title has blanks at both ends; both are
        // expected back as they were given.
        const MsgResult result = dialogs.MsgBox(Message{"Rate <b>1</b>", "  Loan  ", c.icon, c.buttons});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, QStringLiteral("  Loan  "));
        EXPECT_EQ(text, QStringLiteral("Rate <b>1</b>"));
        EXPECT_EQ(icon, c.shown);
    }
}

// A new box per message would leave its button icons in Qt's pixmap cache, so each kind of
// message keeps its box; a box goes with the window it was shown over.
TEST(Dialogs, EachKindOfMessageReusesOneBoxThatGoesWithItsWindow)
{
    // A box takes the active window as its parent, so the window has to be active before the first
    // message, and the test stops here if it is not.
    auto window = std::make_unique<QWidget>();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());

    qt::QtDialogs dialogs;
    // The pointers turn null when their box is destroyed, which lets the test look for both
    // outcomes: a box kept after its answer, and one gone with its window.
    std::vector<QPointer<QMessageBox>> shown;
    std::vector<bool> yesIsDefault;
    // Sets up the answer to the next message, and so is called before each MsgBox. It notes which
    // box came and whether Yes was its default at that moment, then presses the button.
    auto answer = [&](QMessageBox::StandardButton press) {
        onModal([&shown, &yesIsDefault, press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            shown.emplace_back(box);
            if (!box || !box->button(press)) {
                ADD_FAILURE() << "not a message box with the button";
                modal->close();
                return;
            }
            yesIsDefault.push_back(box->button(QMessageBox::Yes) && box->defaultButton() == box->button(QMessageBox::Yes));
            box->button(press)->click();
        });
    };
    answer(QMessageBox::Ok);
    EXPECT_EQ(dialogs.MsgBox(Message{"one", "A", MsgIcon::Exclamation}), MsgResult::OK);
    answer(QMessageBox::Ok);
    EXPECT_EQ(dialogs.MsgBox(Message{"two", "B", MsgIcon::Exclamation}), MsgResult::OK);
    answer(QMessageBox::No);
    EXPECT_EQ(dialogs.MsgBox(Message{"Sure?", "C", MsgIcon::Question, MsgButtons::YesNo}), MsgResult::No);
    answer(QMessageBox::Yes);
    EXPECT_EQ(dialogs.MsgBox(Message{"Sure?", "C", MsgIcon::Question, MsgButtons::YesNo}), MsgResult::Yes);
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_FALSE(shown[0].isNull());
    // The two exclamations share a box and so do the two questions, but not with each other. The
    // text and title checked further down are those of the second message, so a box used again is
    // filled anew.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[2], shown[3]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_EQ(yesIsDefault, (std::vector<bool>{false, false, true, true}));  // No, answered once, is not the default next
    EXPECT_EQ(shown[1]->text(), QStringLiteral("two"));
    EXPECT_EQ(shown[1]->windowTitle(), QStringLiteral("B"));
    EXPECT_EQ(shown[1]->parentWidget(), window.get());

    // Destroys the window and with it the boxes that are its children. The message after it shows
    // that the dialogs hold on to no box that has gone: a new one is made, now without that
    // window.
    window.reset();
    EXPECT_TRUE(shown[0].isNull());
    answer(QMessageBox::Ok);
    EXPECT_EQ(dialogs.MsgBox(Message{"three", "A", MsgIcon::Exclamation}), MsgResult::OK);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_FALSE(shown[4].isNull());
}

// A question raised while the same kind of question is still up gets a box of its own.
TEST(Dialogs, AMessageWhileItsKindIsUpIsShownAndAnswered)
{
    qt::QtDialogs dialogs;
    MsgResult inner = MsgResult::OK;
    QString innerText;
    onModal([&](QWidget* outer) {
        // Set inside the first box's loop, ahead of the second question, so it acts on the second
        // box. Being nested, both handlers run before the outer MsgBox returns.
        onModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || box == outer) {
                ADD_FAILURE() << "the second question has no box of its own";
                modal->close();
                return;
            }
            innerText = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        inner = dialogs.MsgBox(Message{"Second?", "Q", MsgIcon::Question, MsgButtons::YesNo});
        // Reached after the second question has been answered. The two get different answers, so
        // one passed to the wrong caller would show.
        static_cast<QMessageBox*>(outer)->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.MsgBox(Message{"First?", "Q", MsgIcon::Question, MsgButtons::YesNo}), MsgResult::No);
    EXPECT_EQ(inner, MsgResult::Yes);
    EXPECT_EQ(innerText, QStringLiteral("Second?"));
}

TEST(Dialogs, TheInputBoxAnswersTheTextOrNothingOnCancel)
{
    qt::QtDialogs dialogs;
    onModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        if (!input) {
            ADD_FAILURE() << "not an input box";
            modal->close();
            return;
        }
        // The prompt and the suggested text are there when the box opens. The text is then
        // changed, so that the answer cannot be the suggestion handed back.
        EXPECT_EQ(input->labelText(), QStringLiteral("Months?"));
        EXPECT_EQ(input->textValue(), QStringLiteral("12"));
        input->setTextValue(QStringLiteral("36"));
        input->accept();
    });
    EXPECT_EQ(dialogs.InputBox("Months?", "Loan", "12"), std::optional<std::string>("36"));
    // Cancel gives no value at all, not the suggestion and not an empty text, so a caller can tell
    // it from an empty answer.
    onModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.InputBox("Months?", "Loan", "12"), std::nullopt);
}

TEST(Dialogs, AnInputBoxWithoutATitleOfItsOwnShowsTheProgramsAndOpensEmpty)
{
    qt::QtDialogs dialogs;
    QString title, text;
    onModal([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* input = qobject_cast<QInputDialog*>(modal))
            text = input->textValue();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(dialogs.InputBox(" X - value ???  of the graph. ", "", ""), std::nullopt);
    EXPECT_EQ(title, QGuiApplication::applicationDisplayName());
    // Keeps the comparison above from passing with two empty titles.
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(text.isEmpty());
}

}  // namespace

TEST_F(BinderTest, AFrameWithoutBorderIsAFlatAreaOfItsColourAndOneWithBorderShowsItsCaption)
{
    auto& b = d.open<BorderForm>("frmBorders");
    binder.sync();
    const QColor green(0, 160, 0);
    // Whether the frame shows a border line and its caption; its back colour fills it either way.
    const auto check = [&](const Frame& frame, bool bordered) {
        SCOPED_TRACE(frame.name() + (bordered ? " bordered" : " flat"));
        auto* box = qobject_cast<QGroupBox*>(binder.widget(frame));
        ASSERT_NE(box, nullptr);
        const QImage image = box->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // Three counts over the image: pixels that are not the ground's green, pixels in the
        // caption's blue, and sides of the frame with something other than green at them.
        int other = 0, captionInk = 0, edge = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                other += c != green;
                captionInk += c.blue() > 160 && c.green() < 120;  // the blue fore colour
            }
        // The border is looked for half way down, well clear of the caption at the top, in the
        // three outermost columns on either side.
        const int middle = image.height() / 2;
        for (int x = 0; x < 3; ++x)
            edge += image.pixelColor(x, middle) != green || image.pixelColor(image.width() - 1 - x, middle) != green;
        if (bordered) {
            EXPECT_EQ(box->title(), QString::fromStdString(frame.Caption()));
            EXPECT_GT(captionInk, 0);
            EXPECT_GT(edge, 0);
        } else {
            // No border, no caption, no shading: the back colour right to the edges.
            EXPECT_EQ(other, 0);
            // The title is taken from a flat frame's widget, so the caption is not drawn, while
            // the accessible name keeps it.
            EXPECT_EQ(box->title(), QString());
        }
    };
    check(b.fraFlat, false);
    check(b.fraBoxed, true);
    // A border changed at run time changes the widget.
    b.fraFlat.setBorderStyle(1);
    b.fraBoxed.setBorderStyle(0);
    // The two frames have changed places, so both directions are tested on widgets that exist
    // already: a border gained and a border lost.
    binder.sync();
    check(b.fraFlat, true);
    check(b.fraBoxed, false);
    // The flat frame still names itself for assistive tools.
    EXPECT_EQ(binder.widget(b.fraBoxed)->accessibleName(), QStringLiteral("Boxed"));
}

TEST_F(BinderTest, BoxesLabelsPicturesAndGridsShowTheirBorderStyle)
{
    auto& b = d.open<BorderForm>("frmBorders");
    binder.sync();
    // A line edit is not a QFrame and has a flag of its own. The other kinds are frames and count
    // as bordered when they have both a shape and a width.
    const auto bordered = [&](const Control& c) {
        QWidget* widget = binder.widget(c);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return edit->hasFrame();
        auto* frame = qobject_cast<QFrame*>(widget);
        return frame && frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0;
    };
    Control* const controls[] = {&b.txtFlat, &b.txtBoxed, &b.txtNotes, &b.lblPlain, &b.lblBoxed,
                                 &b.imgPlain, &b.imgBoxed, &b.grdFlat, &b.grdBoxed};
    // In the order of the controls above, and the two lists have to be kept in step.
    const bool designed[] = {false, true, true, false, true, false, true, false, true};
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(binder.widget(b.txtNotes)), nullptr);
    for (size_t i = 0; i < std::size(controls); ++i)
        EXPECT_EQ(bordered(*controls[i]), designed[i]) << controls[i]->name();
    EXPECT_EQ(static_cast<QLabel*>(binder.widget(b.lblBoxed))->frameShape(), QFrame::Panel);
    // Each follows a change at run time.
    for (Control* c : controls)
        c->setBorderStyle(1 - c->BorderStyle());
    binder.sync();
    // Every expected value is the opposite of the designed one, since 1 - style turned 0 into 1
    // and 1 into 0.
    for (size_t i = 0; i < std::size(controls); ++i)
        EXPECT_EQ(bordered(*controls[i]), !designed[i]) << controls[i]->name();
}

// Dashes and dots show on screen as the line's style asks; a wide line is solid, as on paper.
TEST_F(BinderTest, LinesShowTheirStyle)
{
    auto& l = d.open<LineForm>("frmLines");
    binder.sync();
    const QImage image = binder.window(l)->grab().toImage();
    const auto& twips = binder.twips();
    // The share of the line's columns that carry ink within two pixels of it.
    const auto inked = [&](const LineShape& line) {
        const int y = twips.px(line.Y1());
        // Two pixels are left off at each end, where the cap of the line may differ. At 96 dots
        // per inch that leaves the columns from 18 up to 302, 284 of them.
        const int from = twips.px(line.X1()) + 2, to = twips.px(line.X2()) - 2;
        int ink = 0;
        for (int x = from; x < to; ++x) {
            bool any = false;
            for (int dy = -2; dy <= 2; ++dy)
                any = any || QColor(image.pixel(x, y + dy)) != QColor(255, 255, 255);
            ink += any ? 1 : 0;
        }
        return static_cast<double>(ink) / (to - from);
    };
    // Dashes and dots are given wide bounds, as their exact lengths are the drawing's affair: what
    // counts is that there is ink and that there are gaps. A solid line may have next to none, a
    // transparent one must leave the ground untouched.
    EXPECT_GT(inked(l.lineSolid), 0.99);
    EXPECT_GT(inked(l.lineDash), 0.4);
    EXPECT_LT(inked(l.lineDash), 0.9);
    EXPECT_GT(inked(l.lineDot), 0.2);
    EXPECT_LT(inked(l.lineDot), 0.8);
    EXPECT_EQ(inked(l.lineNone), 0.0);
    EXPECT_GT(inked(l.lineWide), 0.99);
    // A style changed at run time is redrawn.
    l.lineDash.setBorderStyle(lineStyle::Solid);
    binder.sync();
    const QImage again = binder.window(l)->grab().toImage();
    const int y = twips.px(l.lineDash.Y1());
    // Looks at the line's own row alone, and after the change to solid not one column may still be
    // white.
    int gaps = 0;
    for (int x = twips.px(l.lineDash.X1()) + 2; x < twips.px(l.lineDash.X2()) - 2; ++x)
        gaps += QColor(again.pixel(x, y)) == QColor(255, 255, 255) ? 1 : 0;
    EXPECT_EQ(gaps, 0);
}

namespace {

// Two pictures alone on a frame, which draws them; the second lies over part of the first. On
// another frame a picture that takes a click.
class StagedForm : public Form {
public:
    explicit StagedForm(Desktop& d) : Form(d, "frmStaged")
    {
        setClientSize(3000, 1500);
        // Neither of these two has a click handler. That is what lets the frame draw them, and it
        // is where they differ from imgKey.
        imgLow.onMouseDown = [this](int, int, double, double) { log.push_back("imgLow_MouseDown"); };
        imgHigh.onMouseDown = [this](int, int, double, double) { log.push_back("imgHigh_MouseDown"); };
        // The x is kept to show whose coordinates a release is given in, which the log's names
        // cannot tell.
        imgLow.onMouseUp = [this](int, int, double x, double) { log.push_back("imgLow_MouseUp"); upX = x; };
        imgHigh.onMouseUp = [this](int, int, double x, double) { log.push_back("imgHigh_MouseUp"); upX = x; };
        imgLow.setToolTipText("low");
        imgHigh.setToolTipText("high");
    }
    Frame fraStage{*this, "fraStage", {120, 120, 2400, 1200}, ""};
    Image imgLow{fraStage, "imgLow", {0, 0, 1200, 900}, "pic:solid"};
    Image imgHigh{fraStage, "imgHigh", {600, 300, 1200, 900}, "pic:solid"};
    Frame fraKeys{*this, "fraKeys", {2640, 120, 300, 300}, ""};
    // The click handler is given at construction and is what earns this picture a widget of its
    // own. The handler does nothing, as having one is enough.
    Image imgKey{fraKeys, "imgKey", {0, 0, 300, 300}, "pic:solid", ui::onClick(*this, &StagedForm::imgKey_Click)};
    void imgKey_Click() {}
    Log log;
    double upX = 0;
};

}  // namespace

// The picture on top where the pointer is hears the mouse and shows its tip, as its own
// widget would, though the frame draws it; where no picture lies the frame has the pointer.
// A button pressed on one picture and let go over another is the first one's, as its widget's
// would be. A picture that takes a click keeps a widget of its own, which the keyboard can reach.
TEST(Pictures, APictureItsFrameDrawsHearsTheMouseAndShowsTheTipWhereItLiesOnTop)
{
    testsupport::TestDesktop d;
    qt::PictureRegistry pictures;
    pictures.registerPicture("pic:solid", solidBlue);
    qt::Binder binder{d.desktop, pictures};
    binder.quit = [] {};
    auto& f = d.open<StagedForm>("frmStaged");
    binder.sync();
    QWidget* frame = binder.widget(f.fraStage);
    auto* low = dynamic_cast<qt::ImageWidget*>(binder.widget(f.imgLow));
    ASSERT_TRUE(frame && low);
    ASSERT_EQ(low->stage(), frame);
    // Points are written in twips inside the frame. The first picture covers 0 to 1200 across and
    // 0 to 900 down, the second 600 to 1800 and 300 to 1200, so 900, 600 lies on both and 2100,
    // 1100 on neither.
    const auto at = [&](int x, int y) { return QPoint(binder.twips().px(x), binder.twips().px(y)); };
    clickAt(frame, at(300, 150));   // the first alone
    clickAt(frame, at(900, 600));   // both, the second on top
    clickAt(frame, at(2100, 1100)); // neither
    EXPECT_EQ(f.log, (Log{"imgLow_MouseDown", "imgLow_MouseUp", "imgHigh_MouseDown", "imgHigh_MouseUp"}));
    f.log.clear();
    sendMouse(frame, QEvent::MouseButtonPress, at(300, 150));  // on the first alone...
    sendMouse(frame, QEvent::MouseButtonRelease, at(1500, 1100));  // ...let go over the second alone
    EXPECT_EQ(f.log, (Log{"imgLow_MouseDown", "imgLow_MouseUp"}));
    // Measured from the first picture's left edge at 0 the release is at 1500; from the second's
    // at 600 it would be 900. The tolerance of 15 twips is one pixel at 96 dots per inch.
    EXPECT_NEAR(f.upX, 1500, 15);  // from the first one's left
    // The same the other way round, so that the result cannot come from the picture on top simply
    // having its way.
    sendMouse(frame, QEvent::MouseButtonPress, at(1500, 1100));
    sendMouse(frame, QEvent::MouseButtonRelease, at(300, 150));
    EXPECT_EQ(f.log, (Log{"imgLow_MouseDown", "imgLow_MouseUp", "imgHigh_MouseDown", "imgHigh_MouseUp"}));
    for (const auto& [where, tip] : {std::pair{at(300, 150), "low"}, std::pair{at(900, 600), "high"}}) {
        // Asks for the tip as Qt does when the pointer rests, at a point of the frame, without
        // waiting for the pointer to do so.
        QHelpEvent help(QEvent::ToolTip, where, frame->mapToGlobal(where));
        QCoreApplication::sendEvent(frame, &help);
        EXPECT_EQ(QToolTip::text(), QString::fromLatin1(tip));
    }
    auto* key = dynamic_cast<qt::ImageWidget*>(binder.widget(f.imgKey));
    ASSERT_TRUE(key);
    // No stage means that the frame does not draw this one: it is a visible widget that can take
    // part in the keyboard's round.
    EXPECT_EQ(key->stage(), nullptr);
    EXPECT_TRUE(key->isVisible());
}

namespace {

// A control that paints every pixel of its place in one colour.
class SolidWidget : public QWidget {
public:
    explicit SolidWidget(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour)
    {
        // A promise to Qt that paintEvent covers every pixel, so Qt need not paint what lies
        // behind. The paintEvent below keeps it by filling the whole rectangle; anything left out
        // would show stale pixels.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

// What the window shows now: its backing store, as Qt last painted and flushed it.
QImage shown(QWidget& window)
{
    // The window's pixels can be read this way only when the backing store paints into a QImage.
    // Otherwise the result is a null image, which the test refuses before it compares.
    auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Takes its parameter as the seed of the random steps, so a run that fails can be repeated.
class WindowColour : public testsupport::Seeded<> {};

}  // namespace

// Each new colour of the window reaches every pixel that no control covers, whatever moved,
// hid, showed or changed its face since the colour before: after each colour the window shows
// what a fresh drawing of it shows. Controls of every kind of cover: painting each pixel, filling
// their back, a key of its own colour; and some that let the window show through.
TEST_P(WindowColour, EachNewColourShowsWhereAFreshDrawingShowsIt)
{
    std::mt19937 rng(GetParam());
    qt::FormWindow window;
    window.resize(240, 160);
    // The window is the parent of them all and deletes them; this list only picks one for each
    // step.
    std::vector<QWidget*> controls;
    for (int i = 0; i < 3; ++i)
        controls.push_back(new SolidWidget(&window, QColor::fromHsv(40 * i, 200, 200)));
    for (int i = 0; i < 2; ++i) {
        auto* filled = new QLabel(&window);
        filled->setAutoFillBackground(true);
        QPalette p = filled->palette();
        p.setColor(QPalette::Window, QColor::fromHsv(200 + 40 * i, 150, 250));
        filled->setPalette(p);
        controls.push_back(filled);
    }
    std::vector<qt::PictureButton*> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back(new qt::PictureButton(&window));
        controls.push_back(keys.back());
    }
    controls.push_back(new QLabel(QStringLiteral("see-through"), &window));
    // Places may reach over the window's edges and over other controls, as the window is 240 by
    // 160. Parts cut off and parts covered twice are where a region worked out from the controls
    // most easily goes wrong.
    const auto place = [&](QWidget* c) {
        c->setGeometry(testsupport::uniformInt(rng, -20, 220), testsupport::uniformInt(rng, -20, 140),
                       testsupport::uniformInt(rng, 1, 90), testsupport::uniformInt(rng, 1, 70));
    };
    for (QWidget* c : controls)
        place(c);
    window.setBackground(Qt::gray);
    window.show();
    QApplication::processEvents();
    // The seven colours the calculator takes in turn.
    const QRgb colours[] = {0xFF8888, 0xFFAA77, 0xFFFF88, 0x88FF88, 0x11FFFF, 0x9999FF, 0xDD99DD};
    // Each step makes at most one change to the controls, then sets a colour, and compares the
    // window with a fresh drawing. The step's number is in the trace, so a failure names the first
    // colour that went wrong.
    for (int step = 0; step < testsupport::actions(60); ++step) {
        SCOPED_TRACE(step);
        QWidget* c = controls[static_cast<size_t>(testsupport::uniformInt(rng, 0, static_cast<int>(controls.size()) - 1))];
        switch (testsupport::uniformInt(rng, 0, 3)) {
        case 0: place(c); break;
        case 1: c->setVisible(c->isHidden()); break;
        case 2: {
            // Switches one key between a face colour of its own and none. An invalid colour stands
            // for none, so whether the key covers the window changes without its moving.
            qt::PictureButton* key = keys[static_cast<size_t>(testsupport::uniformInt(rng, 0, 2))];
            key->setFaceColor(key->faceColor().isValid() ? QColor() : QColor(QRgb(0x80CCFF)));
            break;
        }
        default: break;  // the controls stay as they were
        }
        // The change to the controls is painted first, under the old colour. The new colour then
        // starts from a finished window and has to reach the right pixels by itself.
        QApplication::processEvents();
        window.setBackground(QColor(colours[testsupport::uniformInt(rng, 0, 6)]));
        QApplication::processEvents();
        // Read before the grab, which draws everything anew. The format without alpha on both
        // sides leaves the colours alone to be compared.
        const QImage now = shown(window);
        ASSERT_FALSE(now.isNull());
        ASSERT_EQ(now, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}
// Runs the test once for each seed, with the seed in the test's name.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowColour, testsupport::seeds(), testsupport::seedName);
