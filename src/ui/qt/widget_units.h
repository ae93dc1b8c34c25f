// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversions of twips, colours and fonts to Qt's units.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include "ui/types.h"

namespace ui::qt {

// &HBBGGRR, or one of the platform's system colours (high bit set) in its classic value.
QColor toQColor(ui::Color color);

// The model's font for the screen, its size kept within what can be drawn.
QFont toScreenFont(ui::Font font);

// Twips to pixels at one logical resolution.
// Logical pixels per twip at the primary screen's logical resolution (96 dpi without one).
double screenPixelsPerTwip();

class Twips {
public:
    explicit Twips(double pixelsPerTwip) : k_(pixelsPerTwip > 0 ? pixelsPerTwip : 1.0 / 15) {}
    double pixelsPerTwip() const { return k_; }
    int px(double twips) const;
    // Edges are rounded, not sizes, so that controls that touch in twips touch on screen.
    QRect rect(const ui::Rect& r) const;
    QSize size(int width, int height) const;
    double twips(double pixels) const { return pixels / k_; }

private:
    double k_;
};

}  // namespace ui::qt
