// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/qt/widget_text.h"

namespace ui::qt {

// A command button drawn the classic way: the caption wrapped to the face and centred
// both ways; graphical with a picture, the picture centred (scaled down to fit) above it.
// Graphical, its face is its back colour, solid within the style's bevel.
class PictureButton : public QPushButton {
public:
    explicit PictureButton(QWidget* parent);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Invalid: the style's own face. Kept out of the palette, so that the bevel's cached
    // pixmaps are shared by every colour.
    void setFaceColor(const QColor& color);

    const QColor& faceColor() const { return faceColor_; }
    // A face of its own opaque colour covers every pixel of the key.
    bool coversWhole() const { return faceColor_.isValid() && faceColor_.alpha() == 255; }
    // The room for the picture: the face less the bevel, and less the caption's lines.
    QSize pictureRoom() const;
    // The caption's lines and font at the present width: a caption that reads as a number
    // is one line, fitted whole (fitText, narrowed rather than cut); any other is wrapped in
    // the button's font.
    QStringList captionLines() const;
    QFont captionFont() const;
    // Where the first caption line's box starts: the lines centred on the face, or resting on
    // its bottom under the picture.
    long long captionTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Caption {
        QString text;
        QFont design;
        int width = 0;
        QStringList lines;
        QFont font;
    };
    void paintFace();
    QRect face() const;
    FittedText fittedNumber() const;
    const Caption& caption() const;
    QPixmap picture_;
    QColor faceColor_;
    mutable std::optional<Caption> caption_;
};

}  // namespace ui::qt
