// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window's table and graph out on real widgets: the menu a right click opens on
// an answer, on a box and on the graph; the table saved as CSV and the graph saved as PNG and
// SVG, read back here.
#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "equations_fixture.h"
#include "support/qt_window.h"
#include "support/table_text.h"

using equations::frmEqtns;

namespace {

using eqtest::squeezed;
using testsupport::chooseFromMenu;
using testsupport::rightClick;

class EquationFigureWidgets : public testsupport::QtWindowTest {
protected:
    frmEqtns& w = open<frmEqtns>(equations::registerEquationWindows);
    QTemporaryDir dir;

    void enter(int n, const char* text) { d.type(w.txtBBB[n], text, &w.cmdCalc); }
    QWidget* widget(const ui::Control& c)
    {
        binder.sync();
        return binder.widget(c);
    }
};

// x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3): its table saved from the first answer's
// menu holds the boxes and the answers as the widgets show them; a box's menu has its own
// edits first, then the table's.
TEST_F(EquationFigureWidgets, TheTableSavedFromAnAnswersMenuReadsBackAsShown)
{
    ASSERT_TRUE(dir.isValid());
    d.click(w.optEqn[2]);
    for (const auto& [n, text] : {std::pair{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}})
        enter(n, text);
    d.click(w.cmdCalc);
    const std::string path = (dir.path() + "/equations.csv").toStdString();
    d.files.answers.push_back(path);
    EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(w.lblAns[0]), {5, 5}); }, "Save table as CSV\u2026"),
              (std::vector<QString>{"Copy table", "Save table as CSV\u2026"}));
    const testsupport::Cells table = testsupport::parseCsv(testsupport::readFile(path));
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"Item", "Value", "Imaginary part"}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(table[1 + n],
                  (std::vector<std::string>{w.txtBBB[n].ShownName(), shown(w.txtBBB[n]).toStdString(), ""}));
    // The roots as the labels on screen show them, in their order, and the verdict.
    for (int line = 0; line <= 2; ++line) {
        EXPECT_EQ(table[6 + line][0], squeezed(shown(w.lblABS[line]).toStdString()));
        EXPECT_EQ(std::stod(table[6 + line][1]), std::stod(shown(w.lblAns[line]).toStdString())) << line;
    }
    EXPECT_EQ(table[9], (std::vector<std::string>{"Note", squeezed(shown(w.lblAns[3]).toStdString()), ""}));
    std::vector<double> roots;
    for (int line = 0; line <= 2; ++line)
        roots.push_back(std::stod(table[6 + line][1]));
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, (std::vector<double>{1, 2, 3}));

    const auto boxMenu = chooseFromMenu([&] { rightClick(widget(w.txtBBB[2]), {5, 5}); }, "Copy table");
    ASSERT_GE(boxMenu.size(), 3u);
    EXPECT_EQ(std::vector<QString>(boxMenu.end() - 2, boxMenu.end()),
              (std::vector<QString>{"Copy table", "Save table as CSV\u2026"}));
    EXPECT_EQ(testsupport::parseTsv(d.clipboard.text), table);
    EXPECT_TRUE(d.messages().empty());
}

// The parabola x^2 - 2x - 3 saved from the graph's menu as PNG, at the panel's shape and at
// least the screen's sharpness, red where the curve runs and not away from it; the SVG parses
// and holds the view's captions as text.
TEST_F(EquationFigureWidgets, TheGraphSavedAsPngAndSvgReadsBack)
{
    ASSERT_TRUE(dir.isValid());
    for (const auto& [n, text] : {std::pair{1, "1"}, {2, "-2"}, {3, "-3"}})
        enter(n, text);
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.picGraph.Visible());
    testsupport::SavedGraph graph;
    ASSERT_TRUE(testsupport::saveGraphAndReadBack(d, widget(w.picGraph), {300, 40}, dir.path(), {6855, 6770}, graph));
    const auto red = [](const QColor& c) { return c.red() > 160 && c.green() < 110 && c.blue() < 110; };
    const double ox = w.OriginX, oy = w.OriginY, s = w.ScaleX;
    const auto row = [&](double column) {
        const double x = (column - ox) / s;
        return oy - s * (x * x - 2 * x - 3);
    };
    // The nearest the curve comes to a place, in twips.
    const auto away = [&](double x, double y) {
        double nearest = 1e300;
        for (double column = 33; column <= 6700; column += 1)
            nearest = std::min(nearest, std::hypot(column - x, row(column) - y));
        return nearest;
    };
    int checked = 0;
    for (double t = -2; t <= 4; t += 0.25) {
        const double x = ox + s * t, y = row(x);
        if (t == 1 || x < 100 || x > 5400 || y < 300 || y > 6500)
            continue;
        SCOPED_TRACE("x " + std::to_string(t));
        EXPECT_TRUE(graph.near(x, y, red));
        if (away(x, y + 450) > 200) {
            EXPECT_FALSE(graph.near(x, y + 450, red));
        }
        ++checked;
    }
    EXPECT_GE(checked, 8);

    for (int i = 2; i <= 3; ++i) {
        ASSERT_TRUE(w.lblFx[i].Visible());
        EXPECT_TRUE(graph.texts.contains(QString::fromStdString(squeezed(w.lblFx[i].Caption()))))
            << graph.texts.join('|').toStdString();
    }
    EXPECT_TRUE(graph.texts.contains("x"));
    EXPECT_TRUE(graph.texts.contains("y"));
    EXPECT_FALSE(graph.texts.contains("Zoom +"));
    EXPECT_TRUE(d.messages().empty());
}

}  // namespace
