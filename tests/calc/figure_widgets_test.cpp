// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's tables and graph out on real widgets: the review bar's menu saves the
// history as CSV; the graph page's menu saves PNG and SVG, read back here.
#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "calc_widgets.h"
#include "support/table_text.h"

namespace {

using testsupport::chooseFromMenu;
using testsupport::rightClick;

class FigureWidgets : public calctest::CalculatorWidgets {
protected:
    void press(const std::string& keys) { calctest::press(k(), calctest::keyList(keys)); }
    QWidget* widget(const ui::Control& c)
    {
        binder.sync();
        return binder.widget(c);
    }
    QTemporaryDir dir;
};

TEST_F(FigureWidgets, TheHistorySavedFromTheReviewBarsMenuReadsBack)
{
    ASSERT_TRUE(dir.isValid());
    press("2 + 3 = 7 X 6 = 1 / 8 =");
    const std::string path = (dir.path() + "/history.csv").toStdString();
    d.files.answers.push_back(path);
    EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(k().ScrForm), {5, 5}); }, "Save table as CSV\u2026"),
              (std::vector<QString>{"Copy table", "Save table as CSV\u2026"}));
    EXPECT_EQ(testsupport::parseCsv(testsupport::readFile(path)), (testsupport::Cells{{"Calc #", "Calculation", "Result"},
                                                                              {"3", " 2 + 3 =", "5"},
                                                                              {"2", " 7 X 6 =", "42"},
                                                                              {"1", " 1 / 8 =", "0.125"}}));
    EXPECT_TRUE(d.messages().empty());
}

// The graph of T x2 - 2 as PNG, at the page's shape and at least the screen's sharpness, with
// the curve's blue where the page draws it and none half a unit off; the SVG parses and holds
// the page's captions as text.
TEST_F(FigureWidgets, TheFunctionGraphSavedAsPngAndSvgReadsBack)
{
    ASSERT_TRUE(dir.isValid());
    press("Eqn Y=f(T) T x2 - 2 =");
    d.click(k().cmdGraph);
    ASSERT_TRUE(k().picGraph.Visible());
    testsupport::SavedGraph graph;
    ASSERT_TRUE(testsupport::saveGraphAndReadBack(d, widget(k().picGraph), {40, 40}, dir.path(), {11070, 5190}, graph));
    const auto blue = [](const QColor& c) { return c.blue() > 160 && c.red() < 110 && c.green() < 110; };
    // The page's origin (5000, 3000) at 900 twips a unit.
    for (double t : {-2.0, -1.5, -0.5, 0.5, 1.0, 1.5, 2.0}) {
        SCOPED_TRACE("T " + std::to_string(t));
        const double x = 5000 + 900 * t, y = 3000 - 900 * (t * t - 2);
        EXPECT_TRUE(graph.near(x, y, blue));
        EXPECT_FALSE(graph.near(x, y + 450, blue));
    }
    EXPECT_TRUE(graph.texts.contains(QString::fromStdString(k().lblEqX.Caption()).simplified()))
        << graph.texts.join('|').toStdString();
    EXPECT_TRUE(graph.texts.contains("T"));
    EXPECT_TRUE(graph.texts.contains("Y"));
}

}  // namespace
