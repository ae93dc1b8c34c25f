// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_units.h"

#include <QGuiApplication>
#include <QScreen>

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/qt/metrics.h"

namespace ui::qt {

double screenPixelsPerTwip()
{
    double dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (std::isfinite(screen->logicalDotsPerInch()) && screen->logicalDotsPerInch() > 0)
            dpi = screen->logicalDotsPerInch();
    return dpi / ui::TwipsPerInch;
}

QColor toQColor(ui::Color color)
{
    if (color & 0x80000000u) {
        // The platform's system colours, in the classic scheme the windows were drawn for.
        switch (color & 0xFFu) {
        case 0x00:                             // scroll bars
        case 0x0A:                             // active border
        case 0x0B: color = 0xC0C0C0; break;   // inactive border
        case 0x01: color = 0x808000; break;   // desktop
        case 0x02: color = 0x800000; break;   // active title bar
        case 0x03: color = 0x808080; break;   // inactive title bar
        case 0x05: color = 0xFFFFFF; break;   // window background
        case 0x09: color = 0xFFFFFF; break;   // title bar text
        case 0x0C: color = 0x808080; break;   // application workspace
        case 0x0D: color = 0x800000; break;   // highlight
        case 0x0E: color = 0xFFFFFF; break;   // highlight text
        case 0x10: color = 0x808080; break;   // button shadow
        case 0x11: color = 0x808080; break;   // grey text
        case 0x14: color = 0xFFFFFF; break;   // 3D highlight
        case 0x18: color = 0xE1FFFF; break;   // tool tip background
        case 0x04:                             // menu
        case 0x0F:                             // button face
        case 0x16: color = 0xC0C0C0; break;   // 3D light
        default: color = 0x000000; break;     // the text colours, and the rest
        }
    }
    return QColor(ui::red(color), ui::green(color), ui::blue(color));
}

namespace {

// Qt's own widget size limit; coordinates beyond it would overflow Qt's integer geometry.
constexpr double PixelLimit = QWIDGETSIZE_MAX;

int roundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -PixelLimit, PixelLimit)));
}

}  // namespace

int Twips::px(double twips) const
{
    return roundToInt(twips * k_);
}

QRect Twips::rect(const ui::Rect& r) const
{
    const int left = px(r.Left);
    const int top = px(r.Top);
    const int right = px(static_cast<double>(r.Left) + r.Width);
    const int bottom = px(static_cast<double>(r.Top) + r.Height);
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

QSize Twips::size(int width, int height) const
{
    return QSize(std::max(px(width), 0), std::max(px(height), 0));
}

QFont toScreenFont(ui::Font font)
{
    // Beyond the platform's largest size a font only costs memory.
    if (std::isfinite(font.Size))
        font.Size = std::clamp(font.Size, 1.0, 2048.0);
    return toQFont(font);
}

}  // namespace ui::qt
