// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the picture families share: the record each picture is listed in, the drawing helpers
// and each family's list.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace artwork {

using Paint = std::function<void(QPainter&)>;

// Each picture is drawn in a fixed design space (its nominal size in pixels) and scaled to the
// size asked, so it is sharp at any size. A key's face keeps its proportions: a key gives its
// picture whatever room its bevel and caption leave, and a stretched root sign looks wrong.
struct Picture {
    std::string key;
    QSizeF design;
    Paint paint;
    bool keepAspect = false;
    std::string words = {};  // the text it shows, for the name of the control that shows it
};

// A sans-serif face in a 100 px design size.
QFont face(bool bold);

struct Run {
    QString text;
    QFont font;
    QColor color;
};

// Text as outlines scaled to the box: the cap height fills the box unless the text is too wide,
// so a row of numerals keeps one height from picture to picture.
void drawRuns(QPainter& p, const QRectF& box, std::initializer_list<Run> runs);
void drawText(QPainter& p, const QRectF& box, const QString& text, bool bold, const QColor& color);

QPen roundPen(const QColor& color, double width);
void fillShape(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& outline, double width);
QPainterPath polygon(std::initializer_list<QPointF> points);
QLinearGradient vertical(double top, double bottom, const QColor& from, const QColor& to);

// The paper crane: a side view facing left, drawn in a 100 x 80 box.
struct CraneColors {
    QColor wingNear, wingFar, body, belly, neck, outline;
};

void drawCrane(QPainter& p, const QRectF& box, const CraneColors& c);

// Each family's pictures, in the order keys() lists them.
std::vector<Picture> launcherPictures();     // the launcher's buttons and icons
std::vector<Picture> aboutPictures();        // the About box
std::vector<Picture> countingPictures();     // the launcher's slideshow
std::vector<Picture> calcKeyPictures();      // the scientific calculator's keys
std::vector<Picture> calcPanelPictures();    // the calculator's thank-you card and slide rule

}  // namespace artwork
