// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/metrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cmath>
#include <string>
#include <mutex>
#include <unordered_map>

namespace ui::qt {

namespace {

// Qt's fonts need a GUI application; without one a plain estimate keeps callers working.
bool haveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString resolveFamily(const std::string& name)
{
    // Installed under this name (hasFamily would ask fontconfig for its aliases too, about 2 ms
    // at start-up, to learn what the substitutes below and Qt's own fallback give anyway).
    const QString family = QString::fromStdString(name);
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return family;
    const QString lower = family.toLower();
    if (lower == "ms sans serif" || lower == "arial")
        return QStringLiteral("Liberation Sans");
    if (lower == "courier" || lower == "courier new")
        return QStringLiteral("Liberation Mono");
    if (lower == "times new roman")
        return QStringLiteral("Liberation Serif");
    return family;
}

// Each look-up asks fontconfig (about 0.08 ms), and every control, grid cell, drawn text and
// measure needs one: the few names the windows use are resolved once per application.
QString familyFor(const std::string& name)
{
    if (!haveFonts())
        return QString::fromStdString(name);
    static const QCoreApplication* resolvedFor = nullptr;
    static std::unordered_map<std::string, QString> families;
    // Printouts are drawn on the print thread while the windows draw on theirs.
    static std::mutex guard;
    const std::lock_guard lock(guard);
    if (resolvedFor != QCoreApplication::instance()) {
        families.clear();
        resolvedFor = QCoreApplication::instance();
    }
    auto it = families.find(name);
    if (it == families.end())
        it = families.emplace(name, resolveFamily(name)).first;
    return it->second;
}

// Twips are measured at the screen's logical resolution, where the windows lay text out.
double screenDpi()
{
    if (haveFonts()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchY();
            if (std::isfinite(dpi) && dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

double pointSize(const ui::Font& font) { return std::isfinite(font.Size) && font.Size > 0 ? font.Size : 8.25; }

}  // namespace

QFont toQFont(const ui::Font& font)
{
    QFont f(familyFor(font.Name));
    f.setPointSizeF(pointSize(font));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    return f;
}

QtTextMetrics::Measured& QtTextMetrics::measured(const ui::Font& font) const
{
    const double dpi = screenDpi();
    // The windows use a handful of fonts; a drawing that scales its type makes more.
    if (measuredFor_ != QCoreApplication::instance() || dpi_ != dpi || fonts_.size() >= 64) {
        fonts_.clear();
        measuredFor_ = QCoreApplication::instance();
        dpi_ = dpi;
    }
    for (Measured& m : fonts_)
        if (m.font == font)
            return m;
    // A device at exactly that resolution, so that points and pixels agree with the twips.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    const QFontMetricsF metrics(toQFont(font), &device);
    const double twipsPerPixel = double(ui::TwipsPerInch) / device.logicalDpiY();
    // A print column is the font's average character width as the classic printers counted
    // it: lowercase letters and the blank weighted by how often they occur in text. Qt's own
    // average (the newer fonts' mean over every glyph) runs a quarter wider, and pushes the
    // far tab columns off the page.
    static constexpr int Weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                        56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 166 * metrics.horizontalAdvance(QChar(' '));
    for (int i = 0; i < 26; ++i)
        sum += Weights[i] * metrics.horizontalAdvance(QChar('a' + i));
    fonts_.push_back({font, metrics, twipsPerPixel, metrics.height() * twipsPerPixel, sum / 1000 * twipsPerPixel, {}});
    return fonts_.back();
}

double QtTextMetrics::textWidth(const std::string& text, const ui::Font& font) const
{
    if (!haveFonts())
        return static_cast<double>(QString::fromStdString(text).size()) * averageCharWidth(font);
    // Blanks, captions and headings come back on every line of a long printout.
    Measured& m = measured(font);
    if (const auto it = m.widths.find(text); it != m.widths.end())
        return it->second;
    if (m.widths.size() >= 4096)
        m.widths.clear();
    const double width = m.metrics.horizontalAdvance(QString::fromStdString(text)) * m.twipsPerPixel;
    m.widths.emplace(text, width);
    return width;
}

double QtTextMetrics::textHeight(const ui::Font& font) const
{
    if (!haveFonts())
        return pointSize(font) * 20 * 1.2;
    return measured(font).height;
}

double QtTextMetrics::averageCharWidth(const ui::Font& font) const
{
    if (!haveFonts())
        return pointSize(font) * 20 * 0.5;
    return measured(font).average;
}

}  // namespace ui::qt
