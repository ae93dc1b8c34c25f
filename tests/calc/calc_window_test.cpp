// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator window drawn by the binder on Qt's offscreen platform, at its load size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <string>
#include <vector>

#include "calc_widgets.h"
#include "calc_keys.h"
#include "calc/window/kavocalc.h"
#include "calc/operators.h"
#include "calc/windows.h"
#include "shell/frmMain.h"
#include "shell/windows.h"
#include "support/engine_access.h"
#include "support/qt_window.h"

using calc::KavoCalc;

namespace {

QColor pixelAt(const QImage& image, const ui::qt::Twips& twips, int x, int y)
{
    return image.pixelColor(twips.px(x), twips.px(y));
}

// The calculator opened on its desktop and drawn by the binder.
class CalculatorWindow : public calctest::CalculatorWidgets {
protected:
    KavoCalc& calculator() { return k(); }
    // A mouse click on the key's widget as it shows now.
    void click(ui::Control& c)
    {
        binder.sync();
        testsupport::clickAt(binder.widget(c));
    }
    // The calculator drawn with its cover showing, the cover's timer waking nothing by itself:
    // a test gives its wakes one at a time, each as the timer's would (the tick, then the
    // binder's sync, then the paint).
    struct Cover {
        QWidget* window;
        QWidget* frame;
        QTimer* timer;
    };
    Cover coverDrawn()
    {
        KavoCalc& k = calculator();
        binder.sync();
        QCoreApplication::processEvents();
        const Cover cover{binder.window(k), binder.widget(k.frameSlide), binder.timer(k.tmrTimer2)};
        EXPECT_TRUE(cover.window && cover.frame && cover.timer);
        if (cover.timer)
            cover.timer->blockSignals(true);
        return cover;
    }
    // "Eqn", then T² − 2 typed as a formula and ended with "=".
    void typeTSquaredMinusTwo()
    {
        KavoCalc& k = calculator();
        click(k.cmdTeqn);
        for (ui::Control* key : {&k.cmdTform, &k.cmdT, &k.Squar, &k.Operator[calc::op::Minus], &k.Number[2],
                                 &k.Operator[calc::op::Equals]})
            click(*key);
    }
};

}  // namespace

TEST_F(CalculatorWindow, RendersItsKeypadInViewAndTheRestBelow)
{
    binder.sync();
    KavoCalc& k = calculator();

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const auto& twips = binder.twips();
    EXPECT_EQ(window->size(), designSize(k));
    const int visibleHeight = window->height();

    // The keypad from Copy at (240, 240) to the bottom row at Top 4800 lies in view...
    const QRect copy = binder.widget(k.cmdCopy)->geometry();
    EXPECT_EQ(copy.topLeft(), QPoint(twips.px(240), twips.px(240)));
    for (const ui::Control* key : {static_cast<ui::Control*>(&k.cmdOctal), static_cast<ui::Control*>(&k.cmdTeqn)}) {
        const QRect r = binder.widget(*key)->geometry();
        EXPECT_EQ(r.top(), twips.px(4800)) << key->name();
        EXPECT_LE(r.bottom(), visibleHeight) << key->name();
    }
    // ...while CE and Del lie below the visible part of the window.
    for (const ui::Control* key : {static_cast<ui::Control*>(&k.CancelEntry), static_cast<ui::Control*>(&k.cmdDelete)})
        EXPECT_GE(binder.widget(*key)->geometry().top(), visibleHeight) << key->name();

    EXPECT_TRUE(textsFit(k));
    const QImage image = picture(k, "calculator.png");
    ASSERT_EQ(image.size(), window->size());
    // The window's ground and the display in the first calculation's colours.
    EXPECT_EQ(pixelAt(image, twips, 120, 120), QColor(0x88, 0xFF, 0x88));
    const QColor display = pixelAt(image, twips, k.Readout.Left() + 200, k.Readout.Top() + 100);
    EXPECT_EQ(display, QColor(0xBB, 0xFF, 0xBB));
}

// The second display line sizes to its text and shows it whole beside the keypad.
TEST_F(CalculatorWindow, ShowsTheNumberViewWhole)
{
    KavoCalc& k = calculator();
    for (ui::Button* key : {&k.Number[2], &k.cmdDeci, &k.Number[3], &k.Number[7], &k.Number[5]})
        d.click(*key);
    d.click(k.cmdFract);
    d.click(k.cmdFract);
    binder.sync();
    ASSERT_EQ(k.lblRead2.Caption(), " Bin: 0.011 ");

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const QRect line = binder.widget(k.lblRead2)->geometry();
    EXPECT_TRUE(binder.widget(k.lblRead2)->isVisible());
    // Right-aligned beside the view keys, over the formula line.
    EXPECT_LE(line.right(), binder.widget(k.cmdFract)->geometry().left());
    EXPECT_GE(line.left(), binder.widget(k.lblFormula)->geometry().left());
    EXPECT_LE(line.bottom(), window->height());
    const auto* shown = qobject_cast<QLabel*>(binder.widget(k.lblRead2));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString(" Bin: 0.011 "));  // whole, not cut
    picture(k, "calculator-binary-view.png");
}

namespace {

// A key as Qt delivers it: to the widget that has the focus, or to the window.
void typeKey(QWidget* window, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &release);
}

}  // namespace

// Keys typed on the real window reach the calculator's keyboard map, Ctrl+C and Ctrl+V among
// them (with or without the control character as text); the focus stays where it was until a
// typed "+" takes it.
TEST_F(CalculatorWindow, TypedKeysReachTheKeyboardMapAndOnlyPlusMovesTheFocus)
{
    binder.sync();
    KavoCalc& k = calculator();
    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(activated(k));
    QWidget* first = window->focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, binder.widget(k.Operator[0]));

    const struct {
        int key;
        const char* text;
    } keys[] = {{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_Asterisk, "*"}, {Qt::Key_3, "3"}, {Qt::Key_Equal, "="}};
    for (const auto& key : keys) {
        typeKey(window, key.key, QString::fromLatin1(key.text));
        EXPECT_EQ(window->focusWidget(), first) << key.text;
    }
    EXPECT_EQ(k.Readout.Caption(), "36");
    typeKey(window, Qt::Key_Plus, "+");
    EXPECT_EQ(window->focusWidget(), binder.widget(k.Operator[0]));
    EXPECT_TRUE(k.Operator[0].hasFocus());

    typeKey(window, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(d.clipboard.text, "36");
    typeKey(window, Qt::Key_N, "n");
    EXPECT_EQ(k.Readout.Caption(), "0");
    d.clipboard.text = "2.5";
    typeKey(window, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(k.Readout.Caption(), "2.5");
    // Space presses the focused "+" once, whichever widget held the focus.
    typeKey(window, Qt::Key_Space, " ");
    EXPECT_EQ(k.engine.state().Order[static_cast<size_t>(k.engine.state().OrderCount - 1)], calc::token::FirstOperator);
    EXPECT_EQ(k.engine.state().OrderCount, 5);
    EXPECT_EQ(window->focusWidget(), binder.widget(k.Operator[0]));

    // Memory 1 holds the value for the picture: the rows, the display and the focus on "+".
    d.click(k.MMMin[1]);
    binder.sync();
    picture(k, "calculator-keyboard.png");
}

// 1/x of 0 shows " + - infinity " with its message: the display shows it while the box is
// open, not only once it closes.
TEST_F(CalculatorWindow, TheDisplayShowsTheRefusalsTextBeforeItsBoxOpens)
{
    KavoCalc& k = calculator();
    QString shownWithTheBox;
    d.dialogs.whileOpen = [&](const ui::Message&) { shownWithTheBox = shown(k.Readout); };
    testsupport::clickAt(binder.widget(k.Rever));
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Must not be 0 for 1/X "});
    EXPECT_EQ(shownWithTheBox, QStringLiteral(" + - infinity "));
    EXPECT_EQ(shown(k.Readout), QStringLiteral("0"));
}

// The review bar: a former calculation shown whole in its colour, with the bar's count.
TEST_F(CalculatorWindow, ReviewShowsAFormerCalculationWhole)
{
    KavoCalc& k = calculator();
    // 1234.5 X 2 =, then 7 + 8 =, and back to the first.
    for (ui::Button* key : {&k.Number[1], &k.Number[2], &k.Number[3], &k.Number[4], &k.cmdDeci, &k.Number[5],
                            &k.Operator[3], &k.Number[2], &k.Operator[2], &k.Number[7], &k.Operator[0], &k.Number[8],
                            &k.Operator[2]})
        d.click(*key);
    d.scroll(k.ScrForm, 2);
    binder.sync();
    ASSERT_EQ(k.lblFormula.Caption(), " 1234.5 X 2 =");

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const auto* formula = qobject_cast<QLabel*>(binder.widget(k.lblFormula));
    const auto* display = qobject_cast<QLabel*>(binder.widget(k.Readout));
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(formula->isVisible());
    EXPECT_FALSE(binder.widget(k.frameSlide)->isVisible());  // the slide does not cover it
    EXPECT_EQ(formula->text(), QString(" 1234.5 X 2 ="));
    EXPECT_EQ(display->text(), QString("2,469."));
    EXPECT_LE(display->fontMetrics().horizontalAdvance(display->text()), display->contentsRect().width());
    const auto* count = qobject_cast<QLineEdit*>(binder.widget(k.txtScroll));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QString("2"));
    picture(k, "calculator-review.png");
}

// The keys below the visible part (the Pythagorean keys, Hyp2, Arc2, "open Vantorel", the help
// area) are no tab stops until they come into view; every key in view is one.
TEST_F(CalculatorWindow, TabReachesEveryKeyInViewAndNoneBelow)
{
    EXPECT_TRUE(tabReachesEveryControl(calculator()));
}

// The equation panel used with the mouse on real widgets: a formula in T, a value of T and
// calcu; with the panel open every key in view is still reached by Tab, and its texts fit.
TEST_F(CalculatorWindow, TheEquationPanelEvaluatesAFormulaTypedWithTheMouse)
{
    binder.sync();
    KavoCalc& k = calculator();
    click(k.cmdTeqn);
    ASSERT_TRUE(k.frmEquation.Visible());
    const std::initializer_list<ui::Control*> keys = {
        &k.cmdTform, &k.Number[2], &k.cmdT, &k.Operator[calc::op::Plus], &k.Number[1],
        &k.Operator[calc::op::Equals], &k.cmdTvalue, &k.Number[4], &k.Operator[calc::op::Equals], &k.cmdTcalcu};
    for (ui::Control* key : keys)
        click(*key);
    EXPECT_EQ(k.Readout.Caption(), "9");  // 2 × 4 + 1
    EXPECT_EQ(k.cmdTvalue.Caption(), "T=4");
    EXPECT_TRUE(textsFit(k));
    EXPECT_TRUE(tabReachesEveryControl(k));
    picture(k, "calculator-equation-panel.png");
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{});
}

// A solve with the mouse on real widgets: the roots' caption in the formula line, the roots in
// the memory rows; and the busy Back key, which shows whole behind the box of a bad T value.
TEST_F(CalculatorWindow, SolveShowsItsRootsAndBackAsksToWaitWhileItRuns)
{
    binder.sync();
    KavoCalc& k = calculator();
    typeTSquaredMinusTwo();
    click(k.cmdTsolve);
    binder.sync();
    EXPECT_TRUE(shown(k.lblFormula).endsWith(QStringLiteral(" 0 :   Ans T  from Mem  # 1 : 2 Ans.")))
        << shown(k.lblFormula).toStdString();
    // Within the last bisection's bracket, 10^-13 of the root wide.
    EXPECT_NEAR(std::stod(k.MMMout[1].Caption()), std::sqrt(2.0), 1e-13);
    EXPECT_NEAR(std::stod(k.MMMout[2].Caption()), -std::sqrt(2.0), 1e-13);
    EXPECT_EQ(shown(k.Readout), QStringLiteral("0"));
    EXPECT_TRUE(textsFit(k));

    // ln T at T = -1 cannot start: the box opens while the solve runs.
    QString backWhileOpen;
    bool fitWhileOpen = false;
    d.dialogs.whileOpen = [&](const ui::Message&) {
        backWhileOpen = binder.widget(k.cmdBack)->property("text").toString();
        fitWhileOpen = textsFit(k);
    };
    for (ui::Control* key : {&k.cmdTform, &k.cmdT, &k.NatLog, &k.Operator[calc::op::Equals], &k.cmdTvalue,
                             &k.Number[1], &k.Sign, &k.Operator[calc::op::Equals], &k.cmdTsolve})
        click(*key);
    EXPECT_EQ(backWhileOpen, QStringLiteral("Pls Wait."));
    EXPECT_TRUE(fitWhileOpen);
    binder.sync();
    EXPECT_EQ(binder.widget(k.cmdBack)->property("text").toString(), QStringLiteral("Back"));
    // The T value's own evaluation said why first.
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{"  Must be > 0,   Ln ",
                                                          "  Not work with Initial T value  - better adjust it !  "}));
}

// A solve runs within one click: the busy sign is painted before it starts, not only when a
// box opens or the click ends.
TEST_F(CalculatorWindow, TheBusySignIsPaintedWhileASolveRuns)
{
    binder.sync();
    KavoCalc& k = calculator();
    typeTSquaredMinusTwo();
    QWidget* back = binder.widget(k.cmdBack);
    // As on a screen: the window is exposed, so a paint reaches it at once.
    for (int i = 0; i < 100 && !back->window()->windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(back->window()->windowHandle()->isExposed());
    struct PaintWatch : QObject {
        bool busyPainted = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->property("text").toString() == QStringLiteral("Pls Wait."))
                busyPainted = true;
            return false;
        }
    } watch;
    back->installEventFilter(&watch);
    click(k.cmdTsolve);
    back->removeEventFilter(&watch);
    EXPECT_TRUE(watch.busyPainted);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{});
    binder.sync();
    EXPECT_EQ(back->property("text").toString(), QStringLiteral("Back"));
}

namespace {

// What the screen shows of the window: the platform's copy of what was painted and flushed,
// stale pixels included (a fresh render would hide them).
QImage onScreen(QWidget& window, const QRect& area)
{
    return window.screen()->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height()).toImage();
}

// The Back key as the screen shows it: its widget's caption, and whether the screen holds what
// the widgets as they now stand draw there (nothing stale left from before).
// And whether the pointer shows the wait cursor.
struct BackOnScreen {
    QString caption;
    bool current = false;
    bool waitCursor = false;
    bool whole = false;  // no other key lies over any part of it
};

BackOnScreen backOnScreen(QWidget& back)
{
    QWidget& window = *back.window();
    const QRect area(back.mapTo(&window, QPoint(0, 0)), back.size());
    const QImage shown = onScreen(window, area).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    const QImage alone = back.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {back.property("text").toString(), !shown.isNull() && shown == drawn,
            cursor && cursor->shape() == Qt::WaitCursor, drawn == alone};
}

}  // namespace

// One click that runs a long computation (a solve, an aid's numeric path) shows the busy sign
// on screen from before the work starts, and the caption Back on screen once it has ended; the
// pointer is the wait cursor meanwhile.
class BusySignOnScreen : public CalculatorWindow {
protected:
    void expectBusyWhileTheWorkRuns(ui::Control& key)
    {
        KavoCalc& k = calculator();
        binder.sync();
        QWidget* back = binder.widget(k.cmdBack);
        ASSERT_NE(back, nullptr);
        // As on a screen: the window is exposed, so a paint reaches it at once.
        for (int i = 0; i < 100 && !back->window()->windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(back->window()->windowHandle()->isExposed());
        std::vector<BackOnScreen> during;
        k.onFormulaReplay = [&] {
            if (during.empty() && k.cmdBack.Caption() == "Pls Wait.")
                during.push_back(backOnScreen(*back));
        };
        click(key);
        k.onFormulaReplay = nullptr;
        ASSERT_EQ(during.size(), 1u) << "no evaluation ran under the busy sign";
        EXPECT_EQ(during[0].caption, QStringLiteral("Pls Wait."));
        EXPECT_TRUE(during[0].current) << "the screen still shows what was there before the work";
        EXPECT_TRUE(during[0].waitCursor);
        EXPECT_TRUE(during[0].whole) << "the wide sign is partly covered by the keys beside it";
        binder.sync();
        QCoreApplication::processEvents();
        const BackOnScreen after = backOnScreen(*back);
        EXPECT_EQ(after.caption, QStringLiteral("Back"));
        EXPECT_TRUE(after.current);
        EXPECT_FALSE(after.waitCursor);
    }
};

TEST_F(BusySignOnScreen, WhileASolveRuns)
{
    KavoCalc& k = calculator();
    calctest::press(k, calctest::keyList("Eqn Y=f(T) T x2 - 2 ="));
    expectBusyWhileTheWorkRuns(k.cmdTsolve);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{});
}

// T² sin T in degrees from 0 to 3 has no standard form: the integral takes the numeric path.
TEST_F(BusySignOnScreen, WhileAnAidSamplesTheFormula)
{
    KavoCalc& k = calculator();
    calctest::press(k, calctest::keyList("3 M+2 CA Eqn Y=f(T) T x2 X T sin ="));
    click(k.cmdAssist);
    expectBusyWhileTheWorkRuns(k.cmdIntegral);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Integral (= Area) is at   Memory(3).   "});
}

// The slide rule moved by its timer, tick after tick, shows on screen exactly what a window
// shows that is drawn whole with the pictures placed where the moves have taken them: a move
// that repaints only part of the cover leaves no stale pixel behind.
TEST_F(CalculatorWindow, CoverMovedByItsTimerShowsWhatPicturesPlacedThereShow)
{
    KavoCalc& k = calculator();
    const auto [window, frame, timer] = coverDrawn();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(frame->isVisible());
    const QRect cover = frame->geometry();

    // The same window on a desktop of its own, drawn whole each time after its pictures are placed.
    testsupport::TestDesktop placedDesktop;
    ui::qt::Binder placedBinder{placedDesktop.desktop, pictures};
    placedBinder.quit = [] {};
    shell::registerShellWindows(placedDesktop.desktop);
    calc::registerCalcWindows(placedDesktop.desktop);
    placedDesktop.desktop.show(KavoCalc::Name);
    KavoCalc& placed = *placedDesktop.desktop.form<KavoCalc>(KavoCalc::Name);
    placed.tmrTimer2.setEnabled(false);
    placedBinder.sync();
    QWidget* placedWindow = placedBinder.window(placed);
    ASSERT_NE(placedWindow, nullptr);

    // A whole cycle: the slide and the hairline each step both ways and come to rest.
    int compared = 0;
    for (int wake = 1; wake <= 715; ++wake) {
        d.tick(k.tmrTimer2);
        binder.sync();
        QCoreApplication::processEvents();
        if (wake % 23 != 0 && wake < 710)
            continue;
        placed.imgSlide.setLeft(k.imgSlide.Left());
        placed.imgLine.setLeft(k.imgLine.Left());
        placedBinder.sync();
        placedWindow->repaint();
        ASSERT_EQ(onScreen(*window, cover), onScreen(*placedWindow, cover))
            << "after " << wake << " wakes, slide at " << k.imgSlide.Left() << ", line at " << k.imgLine.Left();
        ++compared;
    }
    EXPECT_EQ(k.imgSlide.Left(), -7590);  // both at rest where the cycle ends
    EXPECT_EQ(k.imgLine.Left(), 1446);
    EXPECT_GT(compared, 30);
}

namespace {

// Events of one type an object receives: paints unless told.
struct PaintCount : QObject {
    explicit PaintCount(QEvent::Type type = QEvent::Paint) : type(type) {}
    QEvent::Type type;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == type;
        return false;
    }
};

}  // namespace

// Each wake of the cover is one paint of its frame, made before the wake ends, also where the
// slide and the hairline move on the same tick; a wake that moves the hairline alone leaves
// nothing for the event loop to do after it; and the cover shows its three pictures as they
// lie, each over the one declared before it, composed here from the pictures themselves.
TEST_F(CalculatorWindow, EachMoveOfTheCoverIsOnePaintShowingItsPicturesWhereTheyLie)
{
    KavoCalc& k = calculator();
    const auto [window, frame, timer] = coverDrawn();
    ASSERT_FALSE(HasFailure());
    const QRect cover = frame->geometry();
    const auto& twips = binder.twips();
    PaintCount framePaints, picturePaints, windowUpdates(QEvent::UpdateRequest);
    frame->installEventFilter(&framePaints);
    window->installEventFilter(&windowUpdates);
    for (ui::Image* picture : {&k.imgSbody, &k.imgSlide, &k.imgLine})
        binder.widget(*picture)->installEventFilter(&picturePaints);

    int together = 0, composed = 0, lineAlone = 0;
    for (int wake = 1; wake <= 715; ++wake) {
        // Where the pictures lie on screen: a step may not take one to another pixel.
        const auto at = [&](const ui::Image& picture) { return twips.rect(picture.rect()).topLeft(); };
        const QPoint slide = at(k.imgSlide), line = at(k.imgLine);
        framePaints.paints = 0;
        d.tick(k.tmrTimer2);
        binder.sync();
        const bool moved = slide != at(k.imgSlide) || line != at(k.imgLine);
        ASSERT_EQ(framePaints.paints, moved ? 1 : 0) << "wake " << wake;
        windowUpdates.paints = 0;
        QCoreApplication::processEvents();
        ASSERT_EQ(framePaints.paints, moved ? 1 : 0) << "wake " << wake;
        if (slide == at(k.imgSlide) && line != at(k.imgLine)) {
            ASSERT_EQ(windowUpdates.paints, 0) << "wake " << wake;
            ++lineAlone;
        }
        const bool both = slide != at(k.imgSlide) && line != at(k.imgLine);
        together += both;
        if (!both && wake % 50 != 0)
            continue;
        QImage expected(cover.size(), QImage::Format_RGB32);
        expected.fill(frame->palette().color(QPalette::Window));
        QPainter painter(&expected);
        for (ui::Image* picture : {&k.imgSbody, &k.imgSlide, &k.imgLine}) {
            const QRect at = twips.rect(picture->rect());
            painter.drawPixmap(at.topLeft(), pictures.pixmap(picture->Picture(), at.size()));
        }
        painter.end();
        ASSERT_EQ(onScreen(*window, cover).convertToFormat(QImage::Format_RGB32), expected)
            << "after " << wake << " wakes, slide at " << k.imgSlide.Left() << ", line at " << k.imgLine.Left();
        ++composed;
    }
    EXPECT_EQ(picturePaints.paints, 0);  // the frame draws them
    EXPECT_GT(together, 30);             // ticks 2001 to 2034 move both
    EXPECT_GT(lineAlone, 200);
    EXPECT_GT(composed, 40);
}

// With the cover hidden by a key typed, its timer stops at its next tick and nothing of the
// cover is painted any more.
TEST_F(CalculatorWindow, TheHiddenCoverWakesNothing)
{
    KavoCalc& k = calculator();
    const auto [window, frame, timer] = coverDrawn();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(timer->isActive());
    ASSERT_TRUE(frame->isVisible());
    d.click(k.Number[7]);
    binder.sync();
    ASSERT_FALSE(k.frameSlide.Visible());
    PaintCount framePaints;
    frame->installEventFilter(&framePaints);
    const int slide = k.imgSlide.Left(), line = k.imgLine.Left();
    d.tick(k.tmrTimer2);  // its next tick
    binder.sync();
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(k.imgSlide.Left(), slide);
    EXPECT_EQ(k.imgLine.Left(), line);
    EXPECT_EQ(framePaints.paints, 0);
}

// The cover wakes no more often than its pictures move a pixel on screen: through a whole
// cycle, every wake moves the slide or the hairline by at least one device pixel, but for the
// exact placings at the start of the cycle and at the ends of a few runs, where the run's last
// step already showed the picture there; and a tick of the slide's own speed (39 twips each
// 25 ms, the design's) crosses at least a device pixel at the screen's scale.
TEST_F(CalculatorWindow, TheCoverMovesAPixelOrMoreEachWakeAtTheSlidesSpeed)
{
    KavoCalc& k = calculator();
    const auto [window, frame, timer] = coverDrawn();
    ASSERT_FALSE(HasFailure());
    const double ratio = frame->devicePixelRatio();
    const double pixelsPerTwip = binder.twips().pixelsPerTwip();
    const double speed = 39.0 / 25.0 * 1000 * pixelsPerTwip;  // logical pixels a second
    const auto x = [&](const ui::Image& picture) { return binder.widget(picture)->x(); };
    int placings = 0, wakes = 0;
    for (int wake = 1; wake <= 715; ++wake) {
        const int slide = x(k.imgSlide), line = x(k.imgLine);
        const int waited = k.tmrTimer2.Interval();
        d.tick(k.tmrTimer2);
        binder.sync();
        const int moved = std::max(std::abs(x(k.imgSlide) - slide), std::abs(x(k.imgLine) - line));
        if (moved == 0) {
            ++placings;
            continue;
        }
        ASSERT_GE(moved * ratio, 1.0) << "wake " << wake;
        // One tick of the slide's speed crosses at least a device pixel: waiting longer than a
        // tick between moves only where nothing moves between them.
        ASSERT_GE(waited / 1000.0 * speed * ratio, 1.0) << "wake " << wake;
        ++wakes;
    }
    EXPECT_LE(placings, 4);
    EXPECT_GT(wakes, 700);
}

// A key that hides the cover stops its timer at once: no wake comes to find it hidden.
TEST_F(CalculatorWindow, TheCoverStopsAsSoonAsItHides)
{
    KavoCalc& k = calculator();
    const auto [window, frame, timer] = coverDrawn();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(timer->isActive());
    click(k.Number[7]);
    binder.sync();
    ASSERT_FALSE(k.frameSlide.Visible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(k.tmrTimer2.running());
}

// The cover's timer runs only while the calculator is the active window: with the launcher
// active it stops and the slide rests however long the events run, while the launcher's own
// timer stops only once the launcher is minimised.
TEST_F(CalculatorWindow, TheCoverRestsWhileTheCalculatorIsNotTheActiveWindow)
{
    KavoCalc& k = calculator();
    auto& launcher = *d.desktop.existing(shell::frmMain::Name);
    ASSERT_TRUE(activated(k));
    QTimer* cover = binder.timer(k.tmrTimer2);
    QTimer* pictures = binder.timer(static_cast<ui::Timer&>(*launcher.find("tmrTimer")));
    ASSERT_TRUE(cover && pictures);
    EXPECT_TRUE(cover->isActive());
    EXPECT_TRUE(pictures->isActive());

    ASSERT_TRUE(activated(launcher));
    EXPECT_EQ(k.View(), ui::WindowView::Behind);
    EXPECT_FALSE(cover->isActive());
    EXPECT_TRUE(pictures->isActive());
    const int slide = k.imgSlide.Left(), line = k.imgLine.Left();
    const numeric::Variant ticks = k.TimerTicks;
    binder.window(launcher)->showMinimized();
    QEventLoop events;
    QTimer::singleShot(300, &events, &QEventLoop::quit);  // twelve of the cover's ticks
    events.exec();
    EXPECT_EQ(launcher.View(), ui::WindowView::OutOfView);
    EXPECT_FALSE(pictures->isActive());
    EXPECT_EQ(k.imgSlide.Left(), slide);
    EXPECT_EQ(k.imgLine.Left(), line);
    EXPECT_EQ(k.TimerTicks, ticks);

    ASSERT_TRUE(activated(k));
    EXPECT_EQ(k.View(), ui::WindowView::Active);
    EXPECT_TRUE(cover->isActive());
    binder.window(k)->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.View(), ui::WindowView::OutOfView);
    EXPECT_FALSE(cover->isActive());
}

// The integral of T² over [1, 1.000001] with the mouse on real widgets: no form means anything
// on so tiny an interval, so the numeric method answers, right to its six digits, and its box
// speaks of the area, as f is positive there.
TEST_F(CalculatorWindow, TheIntegralOverATinyIntervalSaysItIsAnArea)
{
    binder.sync();
    KavoCalc& k = calculator();
    std::vector<ui::Control*> keys = {&k.Number[1], &k.MMMin[1], &k.Cancel, &k.Number[1], &k.cmdDeci};
    for (int i = 0; i < 5; ++i)
        keys.push_back(&k.Number[0]);
    for (ui::Control* key : {&k.Number[1], &k.MMMin[2], &k.Cancel, &k.cmdTeqn, &k.cmdTform, &k.cmdT, &k.Squar,
                             &k.Operator[calc::op::Equals], &k.cmdAssist, &k.cmdIntegral})
        keys.push_back(key);
    for (ui::Control* key : keys)
        click(*key);
    ASSERT_EQ(k.engine.state().Memories[2], 1.000001);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Integral (= Area) is at   Memory(3).   "});
    binder.sync();
    // 1.000001000000333E-06, to six digits.
    EXPECT_NEAR(std::stod(shown(k.Readout).toStdString()), 1.000001000000333e-6, 1e-11);
}

// On the real window: "T=" reached by Tab and pressed with Space or Enter takes the number typed
// next as T, as its click does. f(T) = T X T - 2 at T = 1: 1 - 2 = -1, and solve is offered.
TEST_F(CalculatorWindow, TEqualsPressedFromTheKeyboardTakesTheNextNumberAsT)
{
    KavoCalc& k = calculator();
    for (const auto& [key, text] : {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_Return, "\r"}}) {
        SCOPED_TRACE(text);
        d.click(k.cmdTeqn);
        if (!k.engine.state().EqnOpen)
            d.click(k.cmdTeqn);
        ASSERT_TRUE(k.engine.state().EqnOpen);
        for (const char* name : {"Y=f(T)", "T", "X", "T", "-", "2", "="})
            calctest::press(k, {name}, calctest::Reach::Click);
        ASSERT_TRUE(activated(k));
        for (int i = 0; i < 300 && k.ActiveControl() != &k.cmdTvalue; ++i)
            testsupport::pressTab();
        ASSERT_EQ(k.ActiveControl(), &k.cmdTvalue);
        ASSERT_EQ(k.cmdTvalue.Caption(), "T=1");
        testsupport::pressKey(key, QString::fromLatin1(text));
        EXPECT_EQ(QApplication::focusWidget(), binder.widget(k.cmdTvalue));  // the focus stays
        testsupport::pressKey(Qt::Key_1, QStringLiteral("1"));
        testsupport::pressKey(Qt::Key_Equal, QStringLiteral("="));
        binder.sync();
        EXPECT_EQ(shown(k.Readout), QStringLiteral("-1"));
        EXPECT_TRUE(k.cmdTsolve.Enabled());
        EXPECT_TRUE(binder.widget(k.cmdTsolve)->isEnabled());
        EXPECT_EQ(d.messageTexts(), std::vector<std::string>{});
        d.click(k.Cancel);
    }
}
