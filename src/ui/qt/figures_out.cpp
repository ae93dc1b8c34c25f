// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/figures_out.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/qt/metrics.h"
#include "ui/qt/render.h"

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// "CSV files (*.csv)" -> "csv"
QString suffixOf(const QString& filter)
{
    const int star = filter.indexOf("*.");
    if (star < 0)
        return {};
    QString suffix = filter.mid(star + 2);
    const int end = suffix.indexOf(QRegularExpression("[ )]"));
    return end < 0 ? suffix : suffix.left(end);
}

QString colour(ui::Color c) { return QColor(ui::red(c), ui::green(c), ui::blue(c)).name(); }

QString number(double v) { return QString::number(v, 'g', 10); }

const char* dashes(int style, int width)
{
    if (width > 1)
        return nullptr;
    switch (style) {
    case 1: return "6,3";
    case 2: return "1,2";
    case 3: return "6,2,1,2";
    case 4: return "6,2,1,2,1,2";
    default: return nullptr;
    }
}

class SvgWriter {
public:
    SvgWriter(QXmlStreamWriter& xml, double scale) : xml_(xml), k_(scale) {}

    void write(const ui::DrawOp& op)
    {
        std::visit([this](const auto& o) { draw(o); }, op);
    }

private:
    bool finite(std::initializer_list<double> values)
    {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && std::abs(v) < 1e9; });
    }
    void stroke(ui::Color color, int width, int style, bool filled = false)
    {
        xml_.writeAttribute("fill", filled ? colour(color) : QString("none"));
        xml_.writeAttribute("stroke", colour(color));
        xml_.writeAttribute("stroke-width", QString::number(std::clamp(width, 1, 32767)));
        xml_.writeAttribute("stroke-linecap", "round");
        xml_.writeAttribute("stroke-linejoin", "round");
        if (const char* d = dashes(style, width))
            xml_.writeAttribute("stroke-dasharray", d);
    }
    QString xy(double x, double y) { return number(x * k_) + ',' + number(y * k_); }

    void draw(const ui::LineOp& op)
    {
        if (!finite({op.x1, op.y1, op.x2, op.y2}) || op.style == 5)
            return;
        if (!op.box) {
            xml_.writeEmptyElement("path");
            xml_.writeAttribute("d", "M" + xy(op.x1, op.y1) + "L" + xy(op.x2, op.y2));
            stroke(op.color, op.width, op.style);
            return;
        }
        xml_.writeEmptyElement("rect");
        xml_.writeAttribute("x", number(std::min(op.x1, op.x2) * k_));
        xml_.writeAttribute("y", number(std::min(op.y1, op.y2) * k_));
        xml_.writeAttribute("width", number(std::abs(op.x2 - op.x1) * k_));
        xml_.writeAttribute("height", number(std::abs(op.y2 - op.y1) * k_));
        stroke(op.color, op.width, op.style, op.filled);
    }
    // An arc as the screen draws it: counter-clockwise from three o'clock, a negative angle
    // drawing the radius to its end too.
    void draw(const ui::CircleOp& op)
    {
        const double start = op.start.value_or(0.0), end = op.end.value_or(2 * std::numbers::pi);
        if (!finite({op.x, op.y, op.radius, op.aspect, start, end}))
            return;
        const double r = std::abs(op.radius), aspect = std::abs(op.aspect);
        const double rx = aspect > 1 ? r / aspect : r, ry = aspect > 1 ? r : r * aspect;
        if (!op.start && !op.end) {
            xml_.writeEmptyElement("ellipse");
            xml_.writeAttribute("cx", number(op.x * k_));
            xml_.writeAttribute("cy", number(op.y * k_));
            xml_.writeAttribute("rx", number(rx * k_));
            xml_.writeAttribute("ry", number(ry * k_));
            stroke(op.color, op.width, op.style);
            return;
        }
        const double turn = 2 * std::numbers::pi;
        const double from = std::fmod(std::abs(start), turn);
        double span = std::fmod(std::abs(end), turn) - from;
        if (span <= 0)
            span += turn;
        QString d;
        if (start < 0)
            d += "M" + xy(op.x, op.y) + "L";
        else
            d += "M";
        const int steps = std::max(8, int(span / turn * 96));
        for (int i = 0; i <= steps; ++i) {
            const double a = from + span * i / steps;
            d += (i ? "L" : "") + xy(op.x + rx * std::cos(a), op.y - ry * std::sin(a));
        }
        if (end < 0)
            d += "L" + xy(op.x, op.y);
        xml_.writeEmptyElement("path");
        xml_.writeAttribute("d", d);
        stroke(op.color, op.width, op.style);
    }
    void dots(const std::vector<ui::Point>& points, ui::Color color, int width)
    {
        const double w = std::clamp(width, 1, 32767);
        QString d;
        for (const ui::Point& p : points)
            if (finite({p.x, p.y}))
                d += "M" + number(p.x * k_ - w / 2) + ',' + number(p.y * k_ - w / 2) + "h" + number(w) + "v" +
                     number(w) + "h" + number(-w) + "z";
        if (d.isEmpty())
            return;
        xml_.writeEmptyElement("path");
        xml_.writeAttribute("d", d);
        xml_.writeAttribute("fill", colour(color));
    }
    void draw(const ui::PointOp& op) { dots({{op.x, op.y}}, op.color, op.width); }
    void draw(const ui::PointsOp& op) { dots(op.points, op.color, op.width); }
    void draw(const ui::LinesOp& op)
    {
        QString d;
        for (size_t i = 0; i + 1 < op.ends.size(); i += 2) {
            const ui::Point &a = op.ends[i], &b = op.ends[i + 1];
            if (finite({a.x, a.y, b.x, b.y}))
                d += "M" + xy(a.x, a.y) + "L" + xy(b.x, b.y);
        }
        if (d.isEmpty() || op.style == 5)
            return;
        xml_.writeEmptyElement("path");
        xml_.writeAttribute("d", d);
        stroke(op.color, op.width, op.style);
    }
    // At its baseline, a point being 20 twips as the screen draws it.
    void draw(const ui::TextOp& op)
    {
        if (op.text.empty() || !finite({op.x, op.y}))
            return;
        QFont font = toQFont(op.font);
        const double px = font.pointSizeF() * 20 * k_;
        if (!(px > 0) || px > 1e6)
            return;
        font.setPixelSize(std::max(1, int(std::lround(px))));
        const double ascent = QFontMetricsF(font).ascent();
        xml_.writeStartElement("text");
        xml_.writeAttribute("x", number(op.x * k_));
        xml_.writeAttribute("y", number(op.y * k_ + ascent));
        xml_.writeAttribute("font-family", font.family());
        xml_.writeAttribute("font-size", number(px));
        if (op.font.Bold)
            xml_.writeAttribute("font-weight", "bold");
        if (op.font.Italic)
            xml_.writeAttribute("font-style", "italic");
        xml_.writeAttribute("fill", colour(op.color));
        xml_.writeAttribute("xml:space", "preserve");
        xml_.writeCharacters(qs(op.text));
        xml_.writeEndElement();
    }

    QXmlStreamWriter& xml_;
    double k_;
};

std::string written(QSaveFile& file, bool ok)
{
    if (ok && file.commit())
        return {};
    const std::string why = file.errorString().toStdString();
    file.cancelWriting();
    return why.empty() ? "the file could not be written" : why;
}

}  // namespace

namespace {

// The window's caption only where the offer names neither a table nor a graph.
QString figureMenuName(const ui::Control& control)
{
    std::string name;
    if (const auto offer = control.offer()) {
        if (offer->table)
            name = offer->table().name;
        else if (offer->picture)
            name = offer->picture().name;
    }
    return qs(name.empty() ? control.form().Caption() : name).simplified();
}

}  // namespace

void finishFigureMenu(QMenu& menu, const ui::Control& control, const std::vector<QAction*>& figureEntries)
{
    const QString name = figureMenuName(control);
    menu.setTitle(name);
    menu.setAccessibleName(name);
    // As the key does (ui::input): a box with text selected copies that text, else the figure goes.
    const bool ownSelection =
        control.kind() == ui::Kind::TextBox && static_cast<const ui::TextBox&>(control).SelLength > 0;
    const QKeySequence ctrlC(Qt::CTRL | Qt::Key_C);
    const auto isFigures = [&](QAction* a) {
        return std::find(figureEntries.begin(), figureEntries.end(), a) != figureEntries.end();
    };
    QAction* keyed = nullptr;
    for (QAction* action : menu.actions())
        if (!keyed && action->shortcuts().contains(ctrlC) && isFigures(action) != ownSelection)
            keyed = action;
    for (QAction* action : menu.actions()) {
        if (action == keyed || !action->shortcuts().contains(ctrlC))
            continue;
        QList<QKeySequence> others = action->shortcuts();
        others.removeAll(ctrlC);
        action->setShortcuts(others);
    }
}

std::optional<std::string> QtFileChooser::saveFile(const ui::FileRequest& request) { return ask(request, true); }

std::optional<std::string> QtFileChooser::openFile(const ui::FileRequest& request) { return ask(request, false); }

std::optional<std::string> QtFileChooser::ask(const ui::FileRequest& request, bool save)
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(QApplication::activeWindow(), qs(request.title), folder_);
    QStringList filters;
    for (const std::string& f : request.filters)
        filters << qs(f);
    dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(qs(request.suggestedName));
        // A name typed without its ending gets the chosen kind's.
        dialog.setDefaultSuffix(filters.isEmpty() ? QString() : suffixOf(filters.front()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    folder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}

double QtPictures::ratio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::max(2.0, screen ? screen->devicePixelRatio() : 1.0);
}

QImage QtPictures::image(const ui::Picture& picture, double pixelsPerTwip, double ratio)
{
    const auto pixels = [&](double twips) {
        return std::clamp(int(std::ceil(twips * pixelsPerTwip * ratio - 1e-9)), 1, 16384);
    };
    QImage image(pixels(picture.width), pixels(picture.height), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Printed, it comes out the size the window shows it.
    const int dotsPerMeter = int(std::lround(pixelsPerTwip * ui::TwipsPerInch * ratio / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(QColor(ui::red(picture.background), ui::green(picture.background), ui::blue(picture.background)));
    QPainter painter(&image);
    render(painter, picture.page, pixelsPerTwip);
    return image;
}

QByteArray QtPictures::svg(const ui::Picture& picture, double pixelsPerTwip)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    const double w = picture.width * pixelsPerTwip, h = picture.height * pixelsPerTwip;
    xml.writeStartElement("svg");
    xml.writeDefaultNamespace("http://www.w3.org/2000/svg");
    xml.writeAttribute("version", "1.1");
    xml.writeAttribute("width", number(w));
    xml.writeAttribute("height", number(h));
    xml.writeAttribute("viewBox", "0 0 " + number(w) + ' ' + number(h));
    xml.writeTextElement("title", qs(picture.name));
    xml.writeEmptyElement("rect");
    xml.writeAttribute("width", number(w));
    xml.writeAttribute("height", number(h));
    xml.writeAttribute("fill", colour(picture.background));
    // The window's own edge cuts what is drawn beyond it.
    xml.writeStartElement("defs");
    xml.writeStartElement("clipPath");
    xml.writeAttribute("id", "area");
    xml.writeEmptyElement("rect");
    xml.writeAttribute("width", number(w));
    xml.writeAttribute("height", number(h));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement("g");
    xml.writeAttribute("clip-path", "url(#area)");
    SvgWriter writer(xml, pixelsPerTwip);
    for (const ui::DrawOp& op : picture.page)
        writer.write(op);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void QtPictures::copy(const ui::Picture& picture)
{
    auto* data = new QMimeData;
    data->setImageData(image(picture, pixelsPerTwip_, ratio()));
    data->setData("image/svg+xml", svg(picture, pixelsPerTwip_));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string QtPictures::save(const ui::Picture& picture, const std::string& path, ui::PictureFormat format)
{
    QSaveFile file(qs(path));
    if (!file.open(QIODevice::WriteOnly))
        return written(file, false);
    if (format == ui::PictureFormat::Svg) {
        const QByteArray text = svg(picture, pixelsPerTwip_);
        return written(file, file.write(text) == text.size());
    }
    return written(file, image(picture, pixelsPerTwip_, ratio()).save(&file, "PNG"));
}

}  // namespace ui::qt
