// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every kind of event the windows use, sent to real widgets as a user's mouse and keys send
// them: each reaches its handler exactly once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "support/qt_window.h"

using namespace ui;
using testsupport::clickAt;
using testsupport::partOf;
using testsupport::pressKey;
using testsupport::sendMouse;

namespace {

using Runs = std::map<std::string, int>;

// One control of each kind, each handler counting its runs.
class KindsForm : public Form {
public:
    static constexpr const char* Name = "frmKinds";
    explicit KindsForm(Desktop& d) : Form(d, Name)
    {
        setClientSize(7200, 5400);
        KeyPreview = true;
        for (Control* c : std::initializer_list<Control*>{&cmdGo, &cmdNext, &lblNote, &txtNote, &imgLogo, &fraBox,
                                                           &optA, &optB, &picPlot})
            c->onClick = [this, c] { ++runs[c->name() + "_Click"]; };
        cmdShow.onClick = [this] {
            lblNote.setCaption("Shown before the box");
            txtNote.setText("typed");
            MsgBox("Look behind me", MsgIcon::Information, "Kinds");
        };
        cmdHide.onClick = [this] {
            ++runs["cmdHide_Click"];
            cmdHide.setVisible(false);  // it has the focus: the next control takes it
        };
        txtNote.onChange = [this] { ++runs["txtNote_Change"]; };
        txtNote.onKeyPress = [this](int&) { ++runs["txtNote_KeyPress"]; };
        txtNote.onGotFocus = [this] { ++focusRuns["txtNote_GotFocus"]; };
        txtNote.onLostFocus = [this] {
            ++focusRuns["txtNote_LostFocus"];
            if (txtNote.Text() != "0.5")
                return;
            MsgBox(" Sorry!  No Decimal Fraction. ", MsgIcon::Exclamation, "Kinds");
            txtNote.setText("");
            txtNote.SetFocus();
        };
        optA.setValue(true);
        for (ScrollBar* bar : {static_cast<ScrollBar*>(&hsbRate), static_cast<ScrollBar*>(&vsbTerm)}) {
            bar->setMin(0);
            bar->setMax(100);
            bar->setSmallChange(1);
            bar->setLargeChange(10);
            bar->setValue(50);
            bar->onChange = [this, bar] {
                ++runs[bar->name() + "_Change"];
                if (boxOnChange)
                    MsgBox(" Extra Money is more than Lease Amount ! ", MsgIcon::Exclamation, "Kinds");
            };
        }
        int tab = 0;
        for (Control* c : std::initializer_list<Control*>{&txtNote, &cmdGo, &cmdNext, &cmdShow, &optA, &optB, &hsbRate,
                                                           &vsbTerm, &cmdHide})
            c->setTabIndex(tab++);
    }

    void Form_KeyDown(int& keyCode, int) override
    {
        ++runs["Form_KeyDown"];
        if (keyCode == keys::Down && ActiveControl() == &cmdGo)
            cmdNext.SetFocus();
    }
    void Form_KeyPress(int&) override { ++runs["Form_KeyPress"]; }

    TextBox txtNote{*this, "txtNote", {120, 120, 2400, 315}};
    Label lblNote{*this, "lblNote", {120, 600, 2400, 285}, "Note"};
    Image imgLogo{*this, "imgLogo", {120, 1000, 600, 600}};
    Frame fraBox{*this, "fraBox", {120, 1700, 2400, 900}, "Box"};
    OptionButton optA{fraBox, "optA", {120, 300, 1000, 255}, "A"};
    OptionButton optB{fraBox, "optB", {1200, 300, 1000, 255}, "B"};
    Button cmdGo{*this, "cmdGo", {2700, 120, 1200, 375}, "Go"};
    Button cmdNext{*this, "cmdNext", {2700, 600, 1200, 375}, "Next"};
    Button cmdShow{*this, "cmdShow", {2700, 1080, 1200, 375}, "Show"};
    Button cmdHide{*this, "cmdHide", {2700, 1560, 1200, 375}, "Hide"};
    DrawingArea picPlot{*this, "picPlot", {4200, 120, 1500, 1500}};
    HScrollBar hsbRate{*this, "hsbRate", {120, 2800, 3000, 255}};
    VScrollBar vsbTerm{*this, "vsbTerm", {6600, 120, 255, 2400}};

    bool boxOnChange = false;
    Runs runs;       // clicks, changes and keys
    Runs focusRuns;  // GotFocus and LostFocus
};

void registerKinds(Desktop& d)
{
    d.registerForm(KindsForm::Name, [](Desktop& desk) { return std::make_unique<KindsForm>(desk); });
}

class UserEvents : public testsupport::QtWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(activated(f)); }

    QWidget* widget(const Control& c) const { return binder.widget(c); }
    QScrollBar* bar(const ScrollBar& b) const { return qobject_cast<QScrollBar*>(binder.widget(b)); }
    // The control's model and Qt focus, with nothing counted yet.
    void focusOn(Control& c)
    {
        d.focus(c);
        binder.sync();
        f.runs.clear();
        f.focusRuns.clear();
    }

    KindsForm& f = open<KindsForm>(registerKinds);
};

}  // namespace

TEST_F(UserEvents, AClickOnEachKindOfControlRunsItsClickOnce)
{
    struct Case {
        Control* control;
        QPoint at;  // in the widget; the middle when null
    };
    QWidget* frame = widget(f.fraBox);
    const Case cases[] = {
        {&f.cmdGo, {}},   {&f.optB, {}},    {&f.lblNote, {}}, {&f.txtNote, {}},
        {&f.imgLogo, {}}, {&f.fraBox, frame->rect().bottomRight() - QPoint(8, 8)},  // clear of the options
        {&f.picPlot, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        f.runs.clear();
        clickAt(widget(*c.control), c.at.isNull() ? widget(*c.control)->rect().center() : c.at);
        EXPECT_EQ(f.runs, (Runs{{c.control->name() + "_Click", 1}}));
    }
    EXPECT_TRUE(f.optB.Value());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(UserEvents, AKeyTheWindowsKeyDownAnswersByMovingTheFocusMovesItOnce)
{
    focusOn(f.cmdGo);
    ASSERT_EQ(QApplication::focusWidget(), widget(f.cmdGo));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(f.runs, (Runs{{"Form_KeyDown", 1}}));
    EXPECT_EQ(f.ActiveControl(), &f.cmdNext);
    EXPECT_EQ(QApplication::focusWidget(), widget(f.cmdNext));
}

TEST_F(UserEvents, ATypedKeyRunsEachKeyHandlerOnce)
{
    focusOn(f.txtNote);
    pressKey(Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(f.runs, (Runs{{"Form_KeyDown", 1}, {"Form_KeyPress", 1}, {"txtNote_KeyPress", 1}, {"txtNote_Change", 1}}));
    EXPECT_EQ(f.txtNote.Text(), "7");
    EXPECT_EQ(shown(f.txtNote), QStringLiteral("7"));
}

// Arrows and keys step by SmallChange, the trough and the page keys by LargeChange, towards
// the end they point at: right and down raise the value; a dragged thumb changes it once.
TEST_F(UserEvents, EachWayOfMovingAScrollBarChangesItOnce)
{
    const auto click = [this](ScrollBar& b, QStyle::SubControl part) {
        return [this, &b, part] { clickAt(bar(b), partOf(bar(b), part)); };
    };
    const auto key = [this](ScrollBar& b, int k) {
        return [this, &b, k] {
            focusOn(b);
            pressKey(static_cast<Qt::Key>(k));
        };
    };
    const auto drag = [this](ScrollBar& b) {
        return [this, &b] {
            QScrollBar* q = bar(b);
            const QPoint from = partOf(q, QStyle::SC_ScrollBarSlider);
            sendMouse(q, QEvent::MouseButtonPress, from);
            for (int step = 1; step <= 4; ++step)  // beyond the right end at the last move
                sendMouse(q, QEvent::MouseMove, from + QPoint(step * q->width() / 6, 0));
            sendMouse(q, QEvent::MouseButtonRelease, from + QPoint(4 * q->width() / 6, 0));
        };
    };
    struct Case {
        const char* action;
        ScrollBar* model;
        std::function<void()> act;
        int value;
        bool keyed;
    };
    const Case cases[] = {
        {"right arrow", &f.hsbRate, click(f.hsbRate, QStyle::SC_ScrollBarAddLine), 51, false},
        {"left arrow", &f.hsbRate, click(f.hsbRate, QStyle::SC_ScrollBarSubLine), 49, false},
        {"trough right of the thumb", &f.hsbRate, click(f.hsbRate, QStyle::SC_ScrollBarAddPage), 60, false},
        {"trough left of the thumb", &f.hsbRate, click(f.hsbRate, QStyle::SC_ScrollBarSubPage), 40, false},
        {"thumb dragged to the right end", &f.hsbRate, drag(f.hsbRate), 100, false},
        {"Right", &f.hsbRate, key(f.hsbRate, Qt::Key_Right), 51, true},
        {"Left", &f.hsbRate, key(f.hsbRate, Qt::Key_Left), 49, true},
        {"Page Down", &f.hsbRate, key(f.hsbRate, Qt::Key_PageDown), 60, true},
        {"Page Up", &f.hsbRate, key(f.hsbRate, Qt::Key_PageUp), 40, true},
        {"down arrow", &f.vsbTerm, click(f.vsbTerm, QStyle::SC_ScrollBarAddLine), 51, false},
        {"trough above the thumb", &f.vsbTerm, click(f.vsbTerm, QStyle::SC_ScrollBarSubPage), 40, false},
        {"Down", &f.vsbTerm, key(f.vsbTerm, Qt::Key_Down), 51, true},
        {"Up", &f.vsbTerm, key(f.vsbTerm, Qt::Key_Up), 49, true},
        {"Page Down on the vertical bar", &f.vsbTerm, key(f.vsbTerm, Qt::Key_PageDown), 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        c.model->setValue(50);
        binder.sync();
        f.runs.clear();
        c.act();
        EXPECT_EQ(c.model->Value(), c.value);
        Runs expected{{c.model->name() + "_Change", 1}};
        if (c.keyed)
            expected["Form_KeyDown"] = 1;
        EXPECT_EQ(f.runs, expected);
        EXPECT_EQ(bar(*c.model)->value(), c.value);
    }
}

// The box opens while Qt still holds the press of the arrow or the trough: the box is read
// for longer than the press takes to start repeating, and still one click is one step.
TEST_F(UserEvents, AMessageBoxFromAScrollBarsChangeLeavesOneClickOneStep)
{
    testsupport::keepBoxesOpen(d.dialogs, 700);
    f.boxOnChange = true;
    const std::pair<QStyle::SubControl, int> parts[] = {{QStyle::SC_ScrollBarAddLine, 51},
                                                        {QStyle::SC_ScrollBarAddPage, 60}};
    for (const auto& [part, value] : parts) {
        SCOPED_TRACE(part);
        f.boxOnChange = false;
        f.hsbRate.setValue(50);
        f.boxOnChange = true;
        binder.sync();
        f.runs.clear();
        d.dialogs.messages.clear();
        QScrollBar* q = bar(f.hsbRate);
        const QPoint at = partOf(q, part);
        sendMouse(q, QEvent::MouseButtonPress, at);  // the box eats its release
        QApplication::processEvents();
        EXPECT_EQ(f.runs, (Runs{{"hsbRate_Change", 1}}));
        EXPECT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(f.hsbRate.Value(), value);
        EXPECT_EQ(q->value(), value);
        sendMouse(q, QEvent::MouseButtonRelease, at);
    }
}

TEST_F(UserEvents, TheWindowShowsItsStateBeforeAMessageBoxOpens)
{
    QString label, box;
    d.dialogs.whileOpen = [&](const Message&) {
        label = shown(f.lblNote);
        box = shown(f.txtNote);
    };
    clickAt(widget(f.cmdShow));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(label, QStringLiteral("Shown before the box"));
    EXPECT_EQ(box, QStringLiteral("typed"));
}

TEST_F(UserEvents, HidingTheFocusedControlGivesTheNextTheFocusAndRunsItsGotFocusEveryTime)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.cmdHide.setVisible(true);
        focusOn(f.cmdGo);
        clickAt(widget(f.cmdHide));
        EXPECT_EQ(f.runs, (Runs{{"cmdHide_Click", 1}}));
        // The last in tab order: the first takes the focus.
        EXPECT_EQ(f.focusRuns, (Runs{{"txtNote_GotFocus", 1}}));
        EXPECT_EQ(f.ActiveControl(), &f.txtNote);
        EXPECT_EQ(QApplication::focusWidget(), widget(f.txtNote));
    }
}

// The focus Qt gives ahead of the press is refused: the press does nothing, and the box
// keeps the focus with its LostFocus run once.
TEST_F(UserEvents, APressWhoseFocusALostFocusRefusedDoesNothing)
{
    struct Case {
        const char* action;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"button", [this] { clickAt(widget(f.cmdGo)); }},
        {"option", [this] { clickAt(widget(f.optB)); }},
        {"scroll-bar arrow", [this] { clickAt(bar(f.hsbRate), partOf(bar(f.hsbRate), QStyle::SC_ScrollBarAddLine)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        focusOn(f.txtNote);
        pressKey(Qt::Key_0, QStringLiteral("0"));
        pressKey(Qt::Key_Period, QStringLiteral("."));
        pressKey(Qt::Key_5, QStringLiteral("5"));
        ASSERT_EQ(f.txtNote.Text(), "0.5");
        f.runs.clear();
        d.dialogs.messages.clear();
        c.press();
        EXPECT_EQ(f.runs, (Runs{{"txtNote_Change", 1}}));  // emptied by the refusal
        EXPECT_EQ(f.focusRuns, (Runs{{"txtNote_LostFocus", 1}, {"txtNote_GotFocus", 1}}));
        EXPECT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(f.ActiveControl(), &f.txtNote);
        EXPECT_EQ(QApplication::focusWidget(), widget(f.txtNote));
        EXPECT_EQ(f.hsbRate.Value(), 50);
        EXPECT_TRUE(f.optA.Value());
    }
}
