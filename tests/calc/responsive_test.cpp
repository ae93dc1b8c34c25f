// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A computation of seconds under one key: the window goes on repainting and answering the
// accessibility bus while it works, and the work's result is the same as without. The work
// ends only when the test lets it, so no machine is too fast or too slow for the test.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "calc_keys.h"
#include "calc_widgets.h"
#include "support/engine_access.h"

namespace {

class Responsive : public calctest::CalculatorWidgets {};

// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(Responsive, ALongLengthRepaintsAndAnswersWhileItWorks)
{
    auto& calc = k();
    // Fifteen terms with no standard form: the aid samples the formula thousands of times.
    constexpr int Terms = 15;
    std::string formula = "T sin";
    for (int i = 2; i <= Terms; ++i)
        formula += " + ( " + std::to_string(i) + " X T ) sin / " + std::to_string(i);
    calctest::press(calc, calctest::keyList("3 M+2 CA Eqn Y=f(T) " + formula + " ="));
    d.click(calc.cmdAssist);
    binder.sync();
    QWidget* length = binder.widget(calc.cmdLength);
    QWidget* readout = binder.widget(calc.Readout);
    ASSERT_TRUE(length && readout);

    PaintCount painted;
    readout->installEventFilter(&painted);
    int ticksWhileBusy = 0, answersWhileBusy = 0, paintsAsked = -1, waitCursors = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (calc.cmdBack.Caption() == "Back")
            return;
        ++ticksWhileBusy;
        if (const QCursor* shape = QGuiApplication::overrideCursor(); shape && shape->shape() == Qt::WaitCursor)
            ++waitCursors;
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(readout); a && !a->text(QAccessible::Name).isEmpty())
            ++answersWhileBusy;
        if (paintsAsked < 0)
            paintsAsked = painted.paints;
        readout->update();
    });
    tick.start();
    d.worker.hold = true;
    QTest::mouseClick(length, Qt::LeftButton);
    ASSERT_EQ(d.worker.held(), 1u);
    // The work waits for the test while the events run: the window must repaint and answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((ticksWhileBusy < 2 || painted.paints <= std::max(paintsAsked, 0)) && std::chrono::steady_clock::now() < deadline)
        QTest::qWait(5);
    d.worker.hold = false;
    d.worker.release();
    QCoreApplication::processEvents();
    tick.stop();
    readout->removeEventFilter(&painted);

    EXPECT_GE(ticksWhileBusy, 2);
    EXPECT_EQ(answersWhileBusy, ticksWhileBusy);
    EXPECT_EQ(waitCursors, ticksWhileBusy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GT(painted.paints, std::max(paintsAsked, 0)) << "no repaint asked during the work was done";
    EXPECT_EQ(calc.cmdBack.Caption(), "Back");
    EXPECT_EQ(d.messages().size(), 1u);
    // The length of a curve is at least the length of its chord, (0,0) to (3, f(3)).
    double f3 = std::sin(3.0);
    for (int i = 2; i <= Terms; ++i)
        f3 += std::sin(i * 3.0) / i;
    EXPECT_GE(calc.engine.state().Memories[3].number(), std::hypot(3.0, f3));
}

}  // namespace
