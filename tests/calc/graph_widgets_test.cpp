// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph page on real widgets: the curve's ink lies where its points should, under the
// page's keys and labels; pictures of a few curves for a person to look at.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "calc_widgets.h"
#include "calc_keys.h"
#include "calc/window/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/artifacts.h"
#include "support/engine_access.h"
#include "support/qt_window.h"
#include "ui/qt/print_device.h"

using calc::KavoCalc;

namespace {

bool ink(const QColor& c) { return c.blue() > 160 && c.red() < 110 && c.green() < 110; }

class GraphWidgets : public calctest::CalculatorWidgets {
protected:

    // The page as drawn, and whether blue ink lies within a pixel of the page's point (x, y).
    QImage page()
    {
        binder.sync();
        QWidget* w = binder.widget(k().picGraph);
        return w ? w->grab().toImage() : QImage();
    }
    bool inkNear(const QImage& image, double x, double y) const
    {
        // The grab holds device pixels: twice the logical ones on a screen of twice the resolution.
        const auto& twips = binder.twips();
        const double ratio = image.devicePixelRatio();
        const int px = static_cast<int>(std::lround(twips.px(x) * ratio)), py = static_cast<int>(std::lround(twips.px(y) * ratio));
        const int near = static_cast<int>(std::lround(2 * ratio));
        for (int dx = -near; dx <= near; ++dx)
            for (int dy = -near; dy <= near; ++dy) {
                const QPoint p(px + dx, py + dy);
                if (image.valid(p) && ink(image.pixelColor(p)))
                    return true;
            }
        return false;
    }
};

}  // namespace

TEST_F(GraphWidgets, TheCurvesInkLiesOnItsPointsAndNowhereElse)
{
    d.click(k().cmdGraph);
    while (k().graph.DemoNumber.number() != 15)  // sin T
        d.click(k().cmdGoNext);
    const QImage image = page();
    ASSERT_FALSE(image.isNull());
    const auto y = [](double t) { return 3000 - 900 * std::sin(t); };
    int found = 0, probes = 0;
    for (double t = -5; t <= 5.5; t += 0.25) {
        ++probes;
        found += inkNear(image, t * 900 + 5000, y(t));
        // Half a unit above and below the curve the page shows no blue, where neither the curve
        // nor the blue captions at the top left and the line at the bottom right come near.
        for (double off : {450.0, -450.0}) {
            const double x = t * 900 + 5000, there = y(t) + off;
            double nearest = 1e9;
            for (double s = t - 0.06; s <= t + 0.06; s += 0.005)
                nearest = std::min(nearest, std::abs(y(s) - there));
            const bool captions = x < 3000 && there < 800, line = x > 9400 && there > 4500;
            if (nearest > 60 && !captions && !line) {
                EXPECT_FALSE(inkNear(image, x, there)) << "T " << t << " off " << off;
            }
        }
    }
    EXPECT_EQ(found, probes);
    picture(k(), "graph_curve15.png");
}

TEST_F(GraphWidgets, PicturesOfGalleryCurvesAndATypedFormula)
{
    d.click(k().cmdGraph);
    EXPECT_TRUE(inkNear(page(), 1 * 900 + 5000, 3000 - 900));  // curve 1, f = T
    picture(k(), "graph_curve01.png");
    while (k().graph.DemoNumber.number() != 13)
        d.click(k().cmdGoNext);
    EXPECT_TRUE(inkNear(page(), 0.5 * 900 + 5000, 3000 - 900 * std::tan(0.5)));
    picture(k(), "graph_curve13.png");
    d.click(k().cmdPrior);
    while (k().graph.DemoNumber.number() != 37)
        d.click(k().cmdPrior);
    const QImage circle = page();
    EXPECT_TRUE(inkNear(circle, 5000 + 0.6 * 900, 3000 - 0.8 * 900));
    EXPECT_TRUE(inkNear(circle, 5000 + 0.6 * 900, 3000 + 0.8 * 900));
    picture(k(), "graph_curve37.png");
    d.click(k().cmdExitGraph);

    // (T² - 2) × sin T typed with the keys, in radians.
    d.click(k().cmdRad);
    d.click(k().cmdTeqn);
    d.click(k().cmdTform);
    for (ui::Button* key : {&k().cmdOpenP, &k().cmdT, &k().Squar, &k().Operator[1], &k().Number[2], &k().cmdCloseP,
                            &k().Operator[3], &k().cmdT, &k().SSin, &k().Operator[2]})
        d.click(*key);
    d.click(k().cmdGraph);
    ASSERT_EQ(k().graph.GraphMode, 0);
    const auto f = [](double t) { return (t * t - 2) * std::sin(t); };
    EXPECT_TRUE(inkNear(page(), 2 * 900 + 5000, 3000 - 900 * f(2)));
    picture(k(), "graph_formula.png");
    EXPECT_TRUE(d.messageTexts().empty());
}

// The printout of the page rendered as the printer draws it: the curve's ink on paper where
// the screen's points are, 1000 twips right and 2500 down.
TEST_F(GraphWidgets, ThePrintedGraphRendersItsCurveInsideTheFrame)
{
    d.click(k().cmdGraph);
    while (k().graph.DemoNumber.number() != 15)  // sin T
        d.click(k().cmdGoNext);
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    d.click(k().cmdGraPrint);
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const double scale = 0.1;  // pixels per twip: a page of 11520 twips is 1152 pixels wide
    const QImage image =
        ui::qt::QtPrintDevice::renderPage(d.printDevice.documents[0].pages.at(0), QSize(1152, 1512), scale);
    image.save(QString::fromStdString(testsupport::artifactPath("graph_printout.png")));
    int found = 0, probes = 0;
    for (double t = -4; t <= 5; t += 0.5) {
        ++probes;
        const QPoint p(static_cast<int>((t * 900 + 6000) * scale), static_cast<int>((5500 - 900 * std::sin(t)) * scale));
        bool near = false;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                near = near || (image.valid(p + QPoint(dx, dy)) && ink(image.pixelColor(p + QPoint(dx, dy))));
        found += near;
    }
    EXPECT_EQ(found, probes);
}

// The gallery opened from a typed formula: its switching key reads "Go Eqn Graph" whole on
// every page, and so do the page's other texts (run again at twice the resolution by CTest).
TEST_F(GraphWidgets, TheGallerysCaptionsShowWholeOnEveryPage)
{
    calctest::press(k(), calctest::keyList("Eqn Y=f(T) T x2 - 2 ="));
    d.click(k().cmdGraph);
    ASSERT_EQ(k().graph.GraphMode, 0);
    const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const std::string at = std::to_string(static_cast<int>(std::lround(scale))) + "x";
    binder.sync();
    EXPECT_TRUE(textsFit(k())) << "the formula's page at " << at;
    d.click(k().cmdGoDemo);
    ASSERT_EQ(k().cmdGoDemo.Caption(), "Go Eqn Graph");
    std::vector<std::string> cut;  // the curves whose page cuts a text, with the first fault
    for (int page = 1; page <= 41; ++page) {
        binder.sync();
        if (const testing::AssertionResult fit = textsFit(k()); !fit)
            cut.push_back(k().graph.DemoNumber.toString() + ":" + fit.message());
        if (page == 1)
            picture(k(), "graph_gallery_" + at + ".png");
        d.click(k().cmdGoNext);
    }
    EXPECT_EQ(cut, std::vector<std::string>{}) << "at " << at;
    EXPECT_TRUE(d.messageTexts().empty());
}

// With the Assist panel open, Space on Graph narrows the window to the page: the panel's keys,
// which the window no longer holds, are not showing to assistive tools, and the focus is on
// the page, which a reader calls by its name. Left, the window widens and the keys show again.
TEST_F(GraphWidgets, TheAssistKeysBeyondTheNarrowedWindowAreNotShowingAndThePageIsNamed)
{
    const std::vector<const ui::Control*> aids = {&k().cmdSlope, &k().cmdIntegral, &k().cmdLength, &k().cmdXCyl,
                                                  &k().cmdYCol,  &k().cmdXsurf,    &k().cmdYsurf,  &k().cmdMinMax,
                                                  &k().cmdVaskMode, &k().cmdVaskMode2};
    const auto heard = [&](const ui::Control& c) {
        QWidget* w = binder.widget(c);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    };
    // Shown by the widget and by what assistive tools read.
    const auto showing = [&](const ui::Control& c) {
        QAccessibleInterface* a = heard(c);
        return a && binder.widget(c)->isVisible() && !a->state().invisible && !a->state().offscreen;
    };
    // Not inside the window, from the widget's place and size in it.
    const auto outside = [&](const ui::Control& c) {
        QWidget* w = binder.widget(c);
        QWidget* window = binder.window(k());
        return !window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    };
    d.click(k().cmdAssist);
    ASSERT_TRUE(activated(k()));
    for (const ui::Control* aid : aids)
        ASSERT_TRUE(showing(*aid)) << aid->name() << " beside the keypad";

    ui::input::focus(k().cmdGraph);
    ASSERT_TRUE(activated(k()));
    ASSERT_EQ(QApplication::focusWidget(), binder.widget(k().cmdGraph));
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    binder.sync();
    ASSERT_TRUE(k().picGraph.Visible());
    for (const ui::Control* aid : aids) {
        EXPECT_FALSE(showing(*aid)) << aid->name();
        EXPECT_TRUE(outside(*aid)) << aid->name();
    }
    QAccessibleInterface* page = heard(k().picGraph);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->text(QAccessible::Name).trimmed().isEmpty());
    EXPECT_TRUE(page->state().focusable);
    EXPECT_EQ(QApplication::focusWidget(), binder.widget(k().picGraph));
    EXPECT_TRUE(page->state().focused);

    testsupport::pressKey(Qt::Key_Escape);
    binder.sync();
    ASSERT_FALSE(k().picGraph.Visible());
    EXPECT_EQ(QApplication::focusWidget(), binder.widget(k().cmdGraph));
    for (const ui::Control* aid : aids)
        EXPECT_TRUE(showing(*aid)) << aid->name() << " beside the keypad again";
}
