// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text measured with Qt's fonts, and the mapping of the windows' font names to installed ones.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/canvas.h"

namespace ui::qt {

// The font a model font stands for, at its point size; the classic names map to their
// metric-compatible free families when those are not installed themselves.
QFont toQFont(const ui::Font& font);

class QtTextMetrics : public ui::TextMetrics {
public:
    double textWidth(const std::string& text, const ui::Font& font) const override;
    double textHeight(const ui::Font& font) const override;
    double averageCharWidth(const ui::Font& font) const override;

private:
    // A font's metrics at the screen's resolution, kept: a printout of hundreds of lines
    // measures each of its few fonts thousands of times.
    struct Measured {
        ui::Font font;
        QFontMetricsF metrics;
        double twipsPerPixel;
        double height;
        double average;
        std::unordered_map<std::string, double> widths;  // the texts measured lately
    };
    // The cache's entry for the font, which a measurement may add to.
    Measured& measured(const ui::Font& font) const;

    mutable std::vector<Measured> fonts_;
    mutable const void* measuredFor_ = nullptr;  // the application the fonts belong to
    mutable double dpi_ = 0;
};

}  // namespace ui::qt
