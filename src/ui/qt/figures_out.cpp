// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/figures_out.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/qt/render.h"

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor qColor(ui::Color c) { return QColor(ui::red(c), ui::green(c), ui::blue(c)); }

// A length in twips as whole pixels, at least one, at most what an image can hold.
int pixels(double twips, double pixelsPerTwip)
{
    const double n = std::ceil(twips * pixelsPerTwip - 1e-9);
    return std::isfinite(n) ? int(std::clamp(n, 1.0, 16384.0)) : 1;
}

// Some of Qt's generators write the title as it is given, others escape it: a name holding
// "&" or "<" must leave well-formed XML either way.
QString svgTitle(const QString& name)
{
    static const bool escapes = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setTitle("&");
        QPainter painter(&generator);
        painter.end();
        return out.contains("<title>&amp;</title>");
    }();
    return escapes ? name : name.toHtmlEscaped();
}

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
    QImage image(pixels(picture.width, pixelsPerTwip * ratio), pixels(picture.height, pixelsPerTwip * ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Printed, it comes out the size the window shows it.
    const int dotsPerMeter = int(std::lround(pixelsPerTwip * ui::TwipsPerInch * ratio / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(qColor(picture.background));
    QPainter painter(&image);
    render(painter, picture.page, pixelsPerTwip);
    return image;
}

QByteArray QtPictures::svg(const ui::Picture& picture, double pixelsPerTwip)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // The PNG's shape in the window's logical pixels; the SVG's viewport cuts what is drawn
    // beyond it, as the window's edge does.
    const QSize size(pixels(picture.width, pixelsPerTwip), pixels(picture.height, pixelsPerTwip));
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    // Its size is written in millimetres: at 96 to the inch, a logical pixel is a CSS pixel.
    generator.setResolution(96);
    generator.setTitle(svgTitle(qs(picture.name)));
    QPainter painter(&generator);
    painter.fillRect(QRect(QPoint(), size), qColor(picture.background));
    render(painter, picture.page, pixelsPerTwip);
    painter.end();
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
    // Made whole in memory, then written as a table's CSV is, so that a failed write says why.
    QByteArray bytes;
    if (format == ui::PictureFormat::Svg) {
        bytes = svg(picture, pixelsPerTwip_);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image(picture, pixelsPerTwip_, ratio()).save(&buffer, "PNG"))
            return "the image could not be made into a PNG";
    }
    return ui::writeWhole(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace ui::qt
