// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon: a calculator in the colours of the logo the printouts carry, and from
// 64 pixels up the logo's smiling shield in front of it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <string>
#include <vector>

namespace artwork {

// One shape of the icon: its path filled, then stroked when it has a pen.
struct IconShape {
    QPainterPath path;
    QColor fill;  // invalid: not filled
    QColor pen = {};
    double penWidth = 0;
};

// The icon on a square of `size` pixels, as shapes painted in order. The menu sizes (16, 22,
// 24, 32, 48) have a layout of their own on whole pixels, so that their keys stay crisp.
std::vector<IconShape> iconShapes(int size);

// The icon drawn antialiased on a transparent square; a null image for a size outside 1 to 4096.
QImage iconImage(int size);

// The large icon as an SVG document, 256 units a side.
std::string iconSvg();

}  // namespace artwork
