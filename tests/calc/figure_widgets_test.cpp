// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's tables and graph out on real widgets: the review bar's menu saves the
// history as CSV; the graph page's menu saves PNG and SVG, read back here.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QXmlStreamReader>
#include <cmath>
#include <string>
#include <vector>

#include "calc_keys.h"
#include "calc_widgets.h"
#include "support/table_text.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/widget_units.h"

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
                                                                              {"1", " 1 / 8 =", "0.125"},
                                                                              {"2", " 7 X 6 =", "42"},
                                                                              {"3", " 2 + 3 =", "5"}}));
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
    for (const char* name : {"/graph.png", "/graph.svg"}) {
        d.files.answers.push_back((dir.path() + name).toStdString());
        EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(k().picGraph), {40, 40}); }, "Save picture\u2026"),
                  (std::vector<QString>{"Copy picture", "Save picture\u2026"}));
    }
    ASSERT_EQ(d.pictures.saved.size(), 2u);
    ui::qt::QtPictures out;
    for (const auto& saved : d.pictures.saved)
        ASSERT_EQ(out.save(saved.picture, saved.path, saved.format), "");

    const double perTwip = ui::qt::screenPixelsPerTwip(), ratio = ui::qt::QtPictures::ratio();
    ASSERT_GE(ratio, 1);
    QImage png(dir.path() + "/graph.png");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), int(std::ceil(11070 * perTwip * ratio - 1e-9)));
    EXPECT_EQ(png.height(), int(std::ceil(5190 * perTwip * ratio - 1e-9)));
    const auto blueNear = [&](double x, double y) {
        const int px = int(std::lround(x * perTwip * ratio)), py = int(std::lround(y * perTwip * ratio)), near = int(std::lround(2 * ratio));
        for (int dx = -near; dx <= near; ++dx)
            for (int dy = -near; dy <= near; ++dy) {
                const QPoint p(px + dx, py + dy);
                const QColor c = png.valid(p) ? png.pixelColor(p) : QColor();
                if (png.valid(p) && c.blue() > 160 && c.red() < 110 && c.green() < 110)
                    return true;
            }
        return false;
    };
    // The page's origin (5000, 3000) at 900 twips a unit.
    for (double t : {-2.0, -1.5, -0.5, 0.5, 1.0, 1.5, 2.0}) {
        SCOPED_TRACE("T " + std::to_string(t));
        const double x = 5000 + 900 * t, y = 3000 - 900 * (t * t - 2);
        EXPECT_TRUE(blueNear(x, y));
        EXPECT_FALSE(blueNear(x, y + 450));
    }

    QFile svg(dir.path() + "/graph.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText().simplified();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QString::fromStdString(k().lblEqX.Caption()).simplified())) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("T"));
    EXPECT_TRUE(texts.contains("Y"));
}

}  // namespace
