// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pages painted through the Qt render path: the logo's colours in place, the pen rules,
// and the text metrics and PDF output the printer relies on.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cmath>

#include "print/logo.h"
#include "support/test_desktop.h"
#include "ui/qt/metrics.h"
#include "ui/qt/print_device.h"
#include "ui/qt/render.h"

using ui::qt::QtPrintDevice;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb LightYellow = qRgb(255, 231, 153);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Brown = qRgb(96, 48, 24);
const QRgb Black = qRgb(0, 0, 0);

QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// True when some pixel within `radius` of (x, y) has the colour.
bool near(const QImage& image, int x, int y, QRgb colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && pixel(image, x + dx, y + dy) == colour)
                return true;
    return false;
}

ui::LineOp line(double x1, double y1, double x2, double y2, int width, int style)
{
    return ui::LineOp{x1, y1, x2, y2, 0x0000FF, width, style};
}

}  // namespace

TEST(PrintRender, LogoColoursAtTheirPlaces)
{
    testsupport::TestDesktop d;
    print::PubLogo(d.desktop.printer(), 100, 100);
    d.desktop.printer().EndDoc();
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_EQ(d.printDevice.documents[0].pages.size(), 1u);

    const double scale = 1200.0 / ui::TwipsPerInch;  // a 1200 dpi printer
    const QImage image = QtPrintDevice::renderPage(d.printDevice.documents[0].pages[0], QSize(500, 500), scale);
    ASSERT_FALSE(image.isNull());
    auto at = [&](double x, double y) { return QPoint(int((100 + x) * scale), int((100 + y) * scale)); };

    const struct {
        const char* what;
        double x, y;  // twips from the logo's top-left
        QRgb colour;
    } cases[] = {
        {"upper fill", 160, 20, LightYellow},
        {"lower fill", 160, 60, LightYellow},
        {"fill near the point", 160, 280, LightYellow},
        {"fill beside an eye", 60, 110, LightYellow},
        {"left eye", 128, 110, Brown},
        {"right eye", 192, 110, Brown},
        {"smile", 160, 233.6, Red},
        {"left of the shield", -40, 100, White},
        {"right of the shield", 360, 100, White},
        {"beside the point", 40, 300, White},
        {"below the point", 160, 360, White},
    };
    for (const auto& c : cases) {
        const QPoint p = at(c.x, c.y);
        EXPECT_EQ(pixel(image, p.x(), p.y()), c.colour) << c.what;
    }
    // The outline points: the top of the arc, its left end and the bottom point.
    const struct {
        double x, y;
    } outline[] = {{160, 0}, {0, 43}, {320, 43}, {160, 320}};
    for (const auto& o : outline) {
        const QPoint p = at(o.x, o.y);
        EXPECT_TRUE(near(image, p.x(), p.y(), Black)) << o.x << "," << o.y;
    }
}

TEST(PrintRender, WidePensDrawSolidThinOnesKeepTheirStyle)
{
    const struct {
        int width, style;
        bool solid;
    } cases[] = {
        {1, 0, true}, {1, 1, false}, {1, 2, false}, {1, 3, false}, {1, 4, false},
        {2, 2, true}, {3, 1, true},  {4, 2, true},  {4, 4, true},
    };
    for (const auto& c : cases) {
        const QImage image = QtPrintDevice::renderPage({line(10, 20, 190, 20, c.width, c.style)}, QSize(200, 40), 1.0);
        int coloured = 0, gaps = 0;
        for (int x = 12; x <= 188; ++x)
            (pixel(image, x, 20) == Red ? coloured : gaps) += 1;
        EXPECT_GT(coloured, 0) << c.width << "/" << c.style;
        EXPECT_EQ(gaps == 0, c.solid) << c.width << "/" << c.style;
        if (c.width > 1) {
            EXPECT_EQ(pixel(image, 100, 20 - c.width / 2), Red) << "width " << c.width;
        }
    }
    // A transparent pen draws nothing at any width.
    for (int width : {1, 3}) {
        const QImage image = QtPrintDevice::renderPage({line(10, 20, 190, 20, width, 5)}, QSize(200, 40), 1.0);
        EXPECT_EQ(pixel(image, 100, 20), White) << width;
    }
}

TEST(PrintRender, BoxesCirclesAndPoints)
{
    ui::LineOp outline = line(20, 20, 80, 70, 1, 0);
    outline.box = true;
    ui::LineOp filled = line(180, 70, 120, 20, 1, 0);  // corners in any order
    filled.box = filled.filled = true;
    const ui::CircleOp circle{300, 50, 30, 0x0000FF, 1, 0, 1.0, {}, {}};
    ui::CircleOp upperHalf{400, 50, 30, 0x0000FF, 1, 0, 1.0, {}, {}};
    upperHalf.start = 0.0;
    upperHalf.end = std::acos(-1.0);
    const ui::PointOp point{460, 50, 0x0000FF, 5};
    const QImage image =
        QtPrintDevice::renderPage({outline, filled, circle, upperHalf, point}, QSize(500, 100), 1.0);

    const struct {
        const char* what;
        int x, y;
        QRgb colour;
    } cases[] = {
        {"box top", 50, 20, Red},          {"box left", 20, 45, Red},         {"box inside", 50, 45, White},
        {"filled inside", 150, 45, Red},   {"filled corner", 121, 21, Red},   {"circle right", 330, 50, Red},
        {"circle top", 300, 20, Red},      {"circle centre", 300, 50, White}, {"arc top", 400, 20, Red},
        {"arc bottom", 400, 80, White},    {"point centre", 460, 50, Red},    {"point edge", 461, 51, Red},
        {"beside point", 466, 50, White},
    };
    for (const auto& c : cases) {
        const bool found = c.colour == Red ? near(image, c.x, c.y, Red) : pixel(image, c.x, c.y) == White;
        EXPECT_TRUE(found) << c.what;
    }
}

TEST(PrintRender, TextStartsAtItsTopLeftAndScalesWithThePage)
{
    // At screen scale a 12 point line is 16 pixels high; at twice that scale, 32.
    const ui::TextOp text{600, 450, "Vantorel", ui::Font{"Arial", 12, true}, 0x000000};
    for (int zoom : {1, 2}) {
        const double scale = zoom * 96.0 / ui::TwipsPerInch;
        const QImage image = QtPrintDevice::renderPage({text}, QSize(300, 150), scale);
        int top = image.height(), bottom = -1, left = image.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                }
        ASSERT_GE(bottom, 0) << zoom;
        const int x0 = 40 * zoom, y0 = 30 * zoom, line = 16 * zoom;
        EXPECT_GE(top, y0) << zoom;
        EXPECT_LE(top, y0 + line / 2) << zoom;
        EXPECT_GE(left, x0 - 1) << zoom;
        EXPECT_LE(left, x0 + line / 2) << zoom;
        // Capitals without descenders: the ink is most of the line's height, never more.
        EXPECT_GE(bottom - top + 1, line / 2) << zoom;
        EXPECT_LE(bottom - top + 1, line) << zoom;
    }
}

TEST(PrintRender, NothingOddBreaksThePainting)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ui::CircleOp hugeArc{1e300, 0, 1e300, 0, 1, 0, 1.0, {}, {}};
    hugeArc.start = -1.0;
    hugeArc.end = nan;
    const ui::Page page = {
        line(-1e12, 50, 1e12, 50, 1, 2),  // clipped to the page, still drawn
        line(nan, 0, 10, 10, 1, 0),
        line(0, inf, 10, 10, 100000, 1),
        ui::CircleOp{50, 50, inf, 0, 1, 0, 1.0, {}, {}},
        hugeArc,
        ui::CircleOp{50, 50, 10, 0, 1, 0, 0.0, {}, {}},
        ui::PointOp{nan, 5, 0, 2},
        ui::TextOp{1e200, 1e200, "far", ui::Font{}, 0},
        ui::TextOp{5, 5, "no size", ui::Font{"Nowhere", -3}, 0},
    };
    const QImage image = QtPrintDevice::renderPage(page, QSize(100, 100), 1.0);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(near(image, 50, 50, Red, 0) || near(image, 51, 50, Red, 0));
    EXPECT_TRUE(QtPrintDevice::renderPage(page, QSize(0, 0), 1.0).isNull());
    // A scale that maps nothing draws nothing.
    EXPECT_EQ(pixel(QtPrintDevice::renderPage(page, QSize(100, 100), nan), 50, 50), White);
}

TEST(PrintDevice, PdfHoldsEveryPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("printout.pdf");
    testsupport::TestDesktop d;
    ui::Printer& p = d.desktop.printer();
    print::PubLogo(p, 100, 100);
    p.NewPage();
    p.Print({"second page"});
    p.EndDoc();
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    ASSERT_TRUE(QtPrintDevice::writePdf(d.printDevice.documents[0], name));

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 2);

    EXPECT_FALSE(QtPrintDevice::writePdf(d.printDevice.documents[0], dir.filePath("missing/dir/out.pdf")));
}

TEST(PrintDevice, WithoutPrinterTheLocalesPaperAndPreviewHook)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed; this machine would print for real";
    QtPrintDevice device;
    const QSizeF paper = ui::qt::localePaper(QLocale::system()).size(QPageSize::Inch);
    EXPECT_NEAR(device.pageWidth(), (paper.width() - 0.5) * ui::TwipsPerInch, 1);
    EXPECT_NEAR(device.pageHeight(), (paper.height() - 0.5) * ui::TwipsPerInch, 1);

    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& doc) { previewed.push_back(doc); };
    testsupport::FixedMetrics metrics;
    ui::Printer printer(device, metrics);
    print::PubLogo(printer, 0, 0);
    EXPECT_TRUE(previewed.empty());  // the page stays open until the document ends
    printer.EndDoc();
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pages.size(), 1u);
    EXPECT_EQ(previewed[0].pages[0].size(), 1290u);
}

TEST(TextMetrics, WidthGrowsWithTheTextAndFontsMapToInstalledOnes)
{
    const ui::qt::QtTextMetrics metrics;
    const ui::Font font{"MS Sans Serif", 8.25};
    double previous = 0;
    for (const char* text : {"1", "12", "12,345", "12,345.67 Total"}) {
        const double width = metrics.textWidth(text, font);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    EXPECT_EQ(metrics.textWidth("", font), 0);
    EXPECT_GT(metrics.textHeight(font), 0);
    EXPECT_GT(metrics.averageCharWidth(font), 0);
    // A bigger size measures wider, in proportion roughly.
    const double small = metrics.textWidth("Vantorel", ui::Font{"Arial", 10});
    const double big = metrics.textWidth("Vantorel", ui::Font{"Arial", 20});
    EXPECT_GT(big, 1.7 * small);
    EXPECT_LT(big, 2.3 * small);
    // A print column is the classic weighted average width, 0.44 em in Arial and its metric
    // twin (10 points are 200 twips), not the mean over every glyph.
    if (QFontDatabase::hasFamily("Arial") || QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_NEAR(metrics.averageCharWidth(ui::Font{"Arial", 10}) / 200, 0.441, 0.03);
    }

    const struct {
        const char* name;
        const char* family;
    } mapping[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},           {"Courier", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},   {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& m : mapping) {
        if (QFontDatabase::hasFamily(m.name) || !QFontDatabase::hasFamily(m.family))
            continue;  // installed under its own name, or nothing to map to
        EXPECT_EQ(ui::qt::toQFont(ui::Font{m.name, 10}).family(), QString(m.family)) << m.name;
    }
}
