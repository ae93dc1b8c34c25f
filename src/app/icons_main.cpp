// Draws the program's icons from the logo its printouts carry, through the same drawing code:
//   vantorel-icons FOLDER NAME SIZE...
// writes FOLDER/hicolor/<n>x<n>/apps/NAME.png for each size and FOLDER/hicolor/scalable/apps/NAME.svg.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "print/logo.h"
#include "ui/printer.h"
#include "ui/qt/metrics.h"
#include "ui/qt/render.h"

namespace {

// The printer the logo is drawn for: its pens are device pixels at this resolution.
constexpr double PrintedPixelsPerTwip = 600.0 / ui::TwipsPerInch;

class Recorder : public ui::PrintDevice {
public:
    double pageWidth() const override { return 10000; }
    double pageHeight() const override { return 10000; }
    void print(const ui::Document& document) override { pages = document.pages; }
    std::vector<ui::Page> pages;
};

struct Bounds {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    void add(double x, double y, double pen)
    {
        left = std::min(left, x - pen / 2);
        right = std::max(right, x + pen / 2);
        top = std::min(top, y - pen / 2);
        bottom = std::max(bottom, y + pen / 2);
    }
    double side() const { return std::max(right - left, bottom - top); }
};

// The logo as a page, and the square it fills with its pens as printed.
std::pair<ui::Page, Bounds> logo(const ui::TextMetrics& metrics)
{
    Recorder device;
    {
        ui::Printer printer(device, metrics);
        print::PubLogo(printer, numeric::Variant(0.0), numeric::Variant(0.0));
        printer.EndDoc();
    }
    if (device.pages.size() != 1)
        return {};
    Bounds bounds;
    for (const ui::DrawOp& op : device.pages[0]) {
        if (const auto* line = std::get_if<ui::LineOp>(&op)) {
            const double pen = line->width / PrintedPixelsPerTwip;
            bounds.add(line->x1, line->y1, pen);
            bounds.add(line->x2, line->y2, pen);
        } else if (const auto* point = std::get_if<ui::PointOp>(&op)) {
            bounds.add(point->x, point->y, point->width / PrintedPixelsPerTwip);
        } else {
            return {};  // the icon's writers know lines and points only
        }
    }
    return {device.pages[0], bounds};
}

// The logo on a square of `size` pixels with a sixteenth of it free at each side; its pens
// keep their printed thickness against the figure, at least one pixel. Drawn four times as
// fine and scaled down, so that small icons have smooth edges.
QImage png(const ui::Page& page, const Bounds& bounds, int size)
{
    constexpr int Fine = 4;
    const double margin = size / 16.0;
    const double scale = (size - 2 * margin) / bounds.side();
    ui::Page scaled = page;
    for (ui::DrawOp& op : scaled) {
        std::visit(
            [&](auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, ui::LineOp> || std::is_same_v<T, ui::PointOp>) {
                    if constexpr (std::is_same_v<T, ui::LineOp>)
                        o.style = ui::qt::penStyle(o.style, o.width) == Qt::SolidLine ? 0 : o.style;
                    o.width = std::max(Fine, int(std::lround(Fine * o.width * scale / PrintedPixelsPerTwip)));
                }
            },
            op);
    }
    QImage image(size * Fine, size * Fine, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pens are device pixels: the fine drawing scales the twips, not the painter.
    painter.translate(Fine * (margin + ((size - 2 * margin) - (bounds.right - bounds.left) * scale) / 2 - bounds.left * scale),
                      Fine * (margin + ((size - 2 * margin) - (bounds.bottom - bounds.top) * scale) / 2 - bounds.top * scale));
    ui::qt::render(painter, scaled, Fine * scale);
    painter.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The same figure in twips, one path for each pen: lines as segments, points as dots (a
// segment of no length with round ends), drawn in the order the logo draws its pens.
std::string svg(const ui::Page& page, const Bounds& bounds)
{
    struct Pen {
        ui::Color color;
        int width;
        std::ostringstream data;
    };
    std::vector<Pen> pens;
    auto pathFor = [&](ui::Color color, int width) -> std::ostringstream& {
        if (pens.empty() || pens.back().color != color || pens.back().width != width)
            pens.push_back({color, width, {}});
        return pens.back().data;
    };
    for (const ui::DrawOp& op : page) {
        if (const auto* line = std::get_if<ui::LineOp>(&op))
            pathFor(line->color, line->width) << 'M' << line->x1 << ' ' << line->y1 << 'L' << line->x2 << ' ' << line->y2;
        else if (const auto* point = std::get_if<ui::PointOp>(&op))
            pathFor(point->color, point->width) << 'M' << point->x << ' ' << point->y << "h0";
    }
    const double margin = bounds.side() / 14;  // a sixteenth of the whole at each side
    const double side = bounds.side() + 2 * margin;
    const double left = (bounds.left + bounds.right - side) / 2, top = (bounds.top + bounds.bottom - side) / 2;
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"" << left << ' ' << top
         << ' ' << side << ' ' << side << "\">\n";
    for (const Pen& pen : pens) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", ui::red(pen.color), ui::green(pen.color), ui::blue(pen.color));
        text << "<path fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << pen.width / PrintedPixelsPerTwip
             << "\" stroke-linecap=\"round\" d=\"" << pen.data.str() << "\"/>\n";
    }
    text << "</svg>\n";
    return text.str();
}

bool write(const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: vantorel-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    ui::qt::QtTextMetrics metrics;
    const auto [page, bounds] = logo(metrics);
    if (page.empty()) {
        std::fprintf(stderr, "vantorel-icons: the logo is not made of lines and points alone\n");
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096)
            return 2;
        const QString file = folder.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(name));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            if (!buffer.open(QIODevice::WriteOnly) || !png(page, bounds, size).save(&buffer, "PNG"))
                return 1;
        }
        if (!write(file, bytes)) {
            std::fprintf(stderr, "vantorel-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString file = folder.filePath(QStringLiteral("hicolor/scalable/apps/%1.svg").arg(name));
    if (!write(file, QByteArray::fromStdString(svg(page, bounds)))) {
        std::fprintf(stderr, "vantorel-icons: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
